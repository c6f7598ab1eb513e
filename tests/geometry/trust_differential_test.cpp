// Differential tables per topic: random valid requests in three bands (ordinary, offset,
// scaled by powers of ten) against their exact answers (data/gen_trust_cases.py, whose
// trust_topics/ module of each topic lists its capabilities).
#include <gtest/gtest.h>

#include "trust_table.h"

namespace ov {
namespace {

TEST(TrustDifferential, ComputationalGeometry) { testing::expect_trust_table("trust_computational_cases.txt"); }
TEST(TrustDifferential, ConicSections) { testing::expect_trust_table("trust_conics_cases.txt"); }
TEST(TrustDifferential, CoordinateGeometry) { testing::expect_trust_table("trust_coordinate_cases.txt"); }
TEST(TrustDifferential, Curves) { testing::expect_trust_table("trust_curves_cases.txt"); }
TEST(TrustDifferential, PlaneFigures) { testing::expect_trust_table("trust_plane_figures_cases.txt"); }
TEST(TrustDifferential, Polygons) { testing::expect_trust_table("trust_polygons_cases.txt"); }
TEST(TrustDifferential, Polyhedra) { testing::expect_trust_table("trust_polyhedra_cases.txt"); }
TEST(TrustDifferential, SolidCoordinateGeometry) { testing::expect_trust_table("trust_solid_coordinate_cases.txt"); }
TEST(TrustDifferential, SolidGeometry) { testing::expect_trust_table("trust_solid_geometry_cases.txt"); }
TEST(TrustDifferential, Solids) { testing::expect_trust_table("trust_solids_cases.txt"); }
TEST(TrustDifferential, SphericalGeometry) { testing::expect_trust_table("trust_spherical_cases.txt"); }
TEST(TrustDifferential, Surfaces) { testing::expect_trust_table("trust_surfaces_cases.txt"); }
TEST(TrustDifferential, Transformations) { testing::expect_trust_table("trust_transformations_cases.txt"); }

}  // namespace
}  // namespace ov
