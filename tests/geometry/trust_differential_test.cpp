// Differential tables per topic: random valid requests in three bands (ordinary, offset,
// scaled by powers of ten) against their exact answers (data/gen_trust_cases.py, whose
// trust_topics/ module of each topic lists its capabilities); and one table of values at the
// edges of the doubles across the topics (data/gen_extreme_cases.py).
#include <gtest/gtest.h>

#include <vector>

#include "trust_table.h"
#include "wrong_answers.h"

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

// The checks that admit the rounding of far vertices and mixed scales still reject a wrong
// answer at those scales: each right answer passes, and with the one output changed it fails.
TEST(TrustDifferential, WrongAnswersAtTheEdgesOfTheDoublesFailTheirChecks) {
  constexpr double M = 1.7976931348623157e308;
  struct Case {
    const char* id;
    std::vector<std::pair<const char*, std::vector<double>>> inputs;  // one number: a scalar input
    const char* output;
    double wrong;
  };
  const Case cases[] = {
      // the centroid 100 off (1e-8 of the reach), where the right one had missed by 8e-9 in doubles
      {"polygon_centroid", {{"points", {-2, 6, -7, 5, -9137104737.0, 6735516183.0}}}, "cx", -3045701482.0},
      {"polygon_centroid", {{"points", {0, 0, 9922849978.0, -2287687506.0, 4, 2, 0, 2}}}, "cy", -762562601.123},
      {"polygon_area", {{"points", {0, 0, 4e-216, 0, 4e240, 3e134, 0, 3e-214}}}, "area", 6.00000001e26},
      {"polygon_area", {{"points", {0, 0, 4e284, 0, 4e-22, 3e-74, 0, 3e-280}}}, "area", 6.00000001e210},
      {"rotate_point_3d", {{"point", {M, M, M}}, {"axis", {0, 0, 1}}, {"angle", {90}}}, "x", M},
      {"rotate_point_3d", {{"point", {M, M, M}}, {"axis", {0, 0, 1}}, {"angle", {90}}}, "z", 1.7976931e308},
      {"torus_measures", {{"major", {1e257}}, {"minor", {1e-173}}}, "volume", 1.97392089e-88},
      {"torus_measures", {{"major", {1e257}}, {"minor", {1e-173}}}, "surface_area", 3.9478418e85},
      // slid along AB by 1e-8 of the crossing: within 1e-199 of both segments, yet not where they cross
      {"segment_intersection", {{"points", {0, 0, 4e-62, 4e-132, 0, 4e-260, 4e299, 0}}}, "x", 4.00000004e-190},
      {"segment_intersection", {{"points", {0, 0, 4e-133, 4e-220, 0, 4e-285, 4e256, 0}}}, "x", 3.99999996e-198},
      // touching at 5e-324: among the subnormals the next double up is no rounding of it
      {"segment_intersection", {{"points", {5e-324, -5e-324, -5e-324, 5e-324, 5e-324, 4, 5e-324, -5e-324}}}, "x", 1e-323},
      {"triangle_incircle", {{"points", {0, 0, 4e-198, 0, 0, 3e117}}}, "radius", 2.00000001e-198},
      // three points inside a vertex 1.79e308 away, and not four
      {"pick_lattice_points", {{"points", {0, 0, -1.79e308, -1.79e308, 4, 3, 0, 3}}}, "interior_points", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " " + c.output);
    ProcInputs in;
    for (const auto& [name, values] : c.inputs)
      in.set(name, values.size() == 1 ? ProcInput::of_number(values[0]) : ProcInput::of_vector(values));
    const ProcResult right = run(c.id, in);
    ASSERT_EQ(right.kind, ProcResult::Kind::Outputs);
    EXPECT_LE(right.residual, 1e-9);
    std::vector<std::pair<PyValue, PyValue>> changed;
    bool found = false;
    for (const auto& [name, value] : right.outputs) {
      const bool wrong = name == c.output;
      found = found || wrong;
      changed.emplace_back(py_str_from(name), wrong ? py_float(c.wrong)
                                              : value.is_string() ? py_str_from(value.as_string())
                                                                  : py_float(value.as_double()));
    }
    ASSERT_TRUE(found);
    const double r = testing::residual_for(c.id, in, py_dict_from_pairs(std::move(changed)));
    EXPECT_FALSE(r <= 1e-9) << r;
  }
}

}  // namespace
}  // namespace ov
