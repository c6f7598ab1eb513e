// Differential tables per topic: random valid requests in three bands (ordinary, offset,
// scaled by powers of ten) against their exact answers (data/gen_trust_cases.py, whose
// trust_topics/ module of each topic lists its capabilities); and one table of values at the
// edges of the doubles across the topics (data/gen_extreme_cases.py).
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

// 1e308, 1e-300, subnormals and aspect ratios of 1e250: the right answer, or refused as out of
// the range computed where an output leaves the normal doubles; never a defect.
TEST(TrustDifferential, ValuesAtTheEdgesOfTheDoubles) { testing::expect_trust_table("extreme_cases.txt"); }

}  // namespace
}  // namespace ov
