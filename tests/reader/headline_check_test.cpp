// The last check of an answer's headline: a question names the result the answer leads with,
// or no result at all; a question that names another result is never shown that answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/geometry_model.h"
#include "reader/ask.h"
#include "reader/internal/headline_check.h"
#include "reader/internal/marks.h"
#include "tests/reader/json_lines.h"

namespace ov {
namespace {

std::vector<Token> question_tokens(const std::string& question) {
  std::vector<Token> tokens = tokenize_question(question);
  drop_marks(tokens);
  return tokens;
}

HeadlineCheck check(const std::string& key, const std::string& question, const std::string& headline) {
  const Procedure* p = geometry_model().pack.find_procedure(key);
  EXPECT_NE(p, nullptr) << key;
  return check_headline(geometry_model().pack, *p, question_tokens(question), headline);
}

// The x, y and z of one point ("gx", "gy"; "x1", "y1"): a question that asks for the point is
// answered led by its x, and names its y as much.
bool same_point(const std::string& a, const std::string& b) {
  if (a.size() != b.size() || a == b) return false;
  size_t differ = 0;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) {
      if (std::string("xyz").find(a[i]) == std::string::npos || std::string("xyz").find(b[i]) == std::string::npos) return false;
      ++differ;
    }
  return differ == 1;
}

// Every result of every capability with more than one, named in the questions of the asked-
// results tables (their answers worked out in Python): the check lets that result lead, and
// refuses each other result of the capability as the headline. The other tables ask in
// everyday words as well ("how long is the shortest connection"), which name no result: there
// the named result still leads.
TEST(HeadlineCheck, EachNamedResultAloneMayLead) {
  for (const char* table : {"asked_results.jsonl", "asked_points.jsonl", "asked_objects.jsonl"}) {
    const bool named = std::string(table) == "asked_results.jsonl";
    for (const Json& row : test::read_json_lines(std::string(OV_TEST_DATA_DIR) + "/" + table)) {
      const Json* value = row.find("value");
      const Json* key = row.find("capability");
      if (value == nullptr || !value->is_number() || key == nullptr || !key->is_string()) continue;
      const Procedure* p = geometry_model().pack.find_procedure(key->as_string());
      if (p == nullptr || p->outputs.size() < 2) continue;
      const std::string q = row.find("q")->as_string();
      const std::string target = row.find("target")->as_string();
      const bool whole_point = row.find("point") != nullptr;
      EXPECT_TRUE(check(p->key, q, target).passes) << q << " -> " << target;
      if (!named) continue;
      for (const OutputSpec& o : p->outputs) {
        if (o.symbol == target || (whole_point && same_point(o.symbol, target))) continue;
        EXPECT_FALSE(check(p->key, q, o.symbol).passes) << q << " -> " << o.symbol << " instead of " << target;
      }
    }
  }
}

// The families of questions whose answers led with another result than the one named: each
// asked in the words people type, read as its capability with the result named and with the
// result a reading had shown.
TEST(HeadlineCheck, TheFamiliesAskedBesideMarksAndLetters) {
  struct Case {
    const char* question;
    const char* capability;
    const char* named;  // passes
    const char* shown;  // refused, the words quoted in the reason
    const char* words;
  };
  for (const Case& c : {
           Case{"triangle (1,1), (9,1), (3,7) -> centroid", "triangle_coordinates", "gx", "area", "'centroid'"},
           Case{"centroid triangle (1,1), (9,1), (3,7)", "triangle_coordinates", "gx", "area", "'centroid'"},
           Case{"triangle (1,1), (9,1), (3,7), centroid = ?", "triangle_coordinates", "gy", "perimeter", "'centroid'"},
           Case{"incircle centre: triangle (0,0), (4,0), (0,3)", "triangle_incircle", "ix", "radius", "'incircle centre'"},
           Case{"intersection points: circle centre (0,0) radius 4 and circle centre (5,0) radius 3",
                "circle_circle_intersection", "x1", "count", "'intersection points'"},
           Case{"smallest enclosing circle (0,0), (6,0), (1,2), (3,5) -> centre", "min_enclosing_circle", "cx", "radius",
                "'centre'"},
           Case{"plane x + y + z = 6 and the line through (0, 0, 0) with direction (1, 1, 1) | intersection point",
                "line_plane_intersection", "x", "t", "'intersection point'"},
           Case{"Voronoi vertex count of points (0, 0), (4, 1), (1, 5), (6, 6), (3, 2)", "delaunay_voronoi_counts",
                "voronoi_vertices", "unbounded_cells", "'Voronoi vertex count'"},
           Case{"length of the arc of a sector with radius 10 and angle 36 degrees", "sector_measures", "arc_length",
                "sector_area", "'length of the arc'"},
           Case{"y = x^3 + x curvature at x = 1", "curvature_of_graph", "curvature", "slope", "'curvature'"},
           Case{"y = x^3 - 2x, radius of curvature at x = 1", "curvature_of_graph", "radius_of_curvature", "curvature",
                "'radius of curvature'"},
           Case{"sum of interior angles 9 sided polygon", "regular_polygon_angles", "interior_sum", "interior_angle",
                "'sum of interior angles'"},
           Case{"median to side c of a triangle with sides 5, 6 and 7", "triangle_cevians", "median_c", "median_a",
                "'median to side c'"},
           Case{"h_b of the triangle with sides 5, 6 and 7", "triangle_cevians", "altitude_b", "median_a", "'h_b'"},
           Case{"the bisector of angle C, triangle with sides 5, 6, 7", "triangle_cevians", "bisector_c", "median_a",
                "'bisector of angle C'"},
           Case{"triangle with vertices A(0,0), B(7,0), C(2,5): angle at B", "triangle_coordinates", "angle_B", "angle_A",
                "'angle at B'"},
           Case{"\"slant height\" of a cone with radius 5 and height 12", "cone_measures", "slant_height", "volume",
                "'slant height'"},
           Case{"[surface area] tetrahedron with vertices (0, 0, 0), (2, 0, 0), (0, 2, 0), (0, 0, 2)",
                "tetrahedron_measures", "surface_area", "volume", "'surface area'"},
           Case{"cylinder of radius 3 and height 7 => lateral area", "cylinder_measures", "lateral_area", "total_area",
                "'lateral area'"},
           // The centre of a circumscribed or inscribed circle is its circumcentre or incentre.
           Case{"centre of the circle through (1, 1), (7, 3) and (2, 8)", "triangle_circumcircle", "cx", "radius",
                "'centre'"},
           Case{"x coordinate of the centre of the circle through (1, 1), (7, 3) and (2, 8)", "triangle_circumcircle",
                "cx", "cy", "'x coordinate of the centre'"},
       }) {
    EXPECT_TRUE(check(c.capability, c.question, c.named).passes) << c.question;
    const HeadlineCheck refused = check(c.capability, c.question, c.shown);
    EXPECT_FALSE(refused.passes) << c.question;
    const Procedure* p = geometry_model().pack.find_procedure(c.capability);
    const std::string reason = headline_reason(*p, refused, c.shown);
    EXPECT_NE(reason.find(c.words), std::string::npos) << c.question << "\n" << reason;
  }
}

// A result the capability does not give, an item of a list, a result of another capability:
// whatever the capability leads with, the question is not answered by it.
TEST(HeadlineCheck, AResultNotGivenRefusesEveryHeadline) {
  struct Case {
    const char* question;
    const char* capability;
    const char* words;
  };
  for (const Case& c : {
           Case{"triangle with sides a = 5, b = 5, c = 6; altitude to side c", "triangle_classify", "'altitude to side c'"},
           Case{"The triangle with vertices (0, 0), (7, 0), (2, 5), taken as A, B and C in that order: find angle A.",
                "polygon_interior_angles", "'angle A'"},
           Case{"the angle at D of the polygon (0,0), (4,0), (4,3), (0,3)", "polygon_interior_angles", "'angle'"},
           Case{"the largest angle of the polygon (0,0), (4,0), (4,3), (0,3)", "polygon_interior_angles", "'angle'"},
           Case{"sum of exterior angles of a 9 sided polygon", "regular_polygon_angles", "'sum of exterior angles'"},
           Case{"number of vertices of a cylinder with radius 3 and height 7", "cylinder_measures", "'number of vertices'"},
           Case{"the volume of a circle with radius 2", "circle_measures", "'volume'"},
           Case{"base area of a cone with radius 3 and height 4", "cone_measures", "'base area'"},
       }) {
    const Procedure* p = geometry_model().pack.find_procedure(c.capability);
    ASSERT_NE(p, nullptr) << c.capability;
    for (const OutputSpec& o : p->outputs) {
      const HeadlineCheck refused = check(c.capability, c.question, o.symbol);
      EXPECT_FALSE(refused.passes) << c.question << " -> " << o.symbol;
      EXPECT_NE(headline_reason(*p, refused, o.symbol).find(c.words), std::string::npos) << c.question;
    }
  }
}

// Words that name results and ask for none: a value's label, a measure of what is described,
// the object itself, a list of results asked together, a result that describes a value.
TEST(HeadlineCheck, NamesThatAskNothing) {
  struct Case {
    const char* question;
    const char* capability;
    const char* headline;
  };
  for (const Case& c : {
           Case{"area of a circle with diameter 10", "circle_measures", "area"},
           Case{"a 10 cm diameter circle: area?", "circle_measures", "area"},
           Case{"Find the volume and surface area of a box 3 by 4 by 12.", "cuboid_measures", "volume"},
           Case{"How many faces, edges and vertices does a dodecahedron with edge 2 have?", "platonic_solid", "faces"},
           Case{"area of the convex hull of (0,0), (4,0), (4,3), (1,1)", "convex_hull", "area"},
           Case{"width of the minimum area rectangle around (0,0), (4,1), (3,5), (-1,4)", "min_area_rectangle", "width"},
           Case{"What is the length of the shorter side of the minimum-area bounding rectangle of (0,0), (6,0), (6,2)?",
                "min_area_rectangle", "width"},
           Case{"Find the area of the circular segment cut off by a chord in a circle of radius 8 when the central "
                "angle is 90 degrees.",
                "circular_segment", "area"},
           Case{"A rectangle has width 3 and a length 3 times its diagonal. Find its area.", "rectangle_measures", "area"},
           Case{"What is the Gaussian curvature of a torus with major radius 4 and tube radius 1 at v = 0?",
                "torus_curvature", "gaussian"},
           Case{"Find the area of the triangle with vertices (0,0), (4,0), (0,3).", "polygon_area", "area"},
           Case{"What is the total surface area of a sphere of radius 2?", "sphere_measures", "surface_area"},
           Case{"The lines y = 4x - 5 and y = -2x + 7 meet at a point. What is its y-coordinate?", "line_intersection",
                "y"},
           Case{"sphere radius 3", "sphere_measures", "volume"},
       }) {
    const HeadlineCheck result = check(c.capability, c.question, c.headline);
    EXPECT_TRUE(result.passes) << c.question << ": " << (result.other.empty() ? "" : result.other.front());
  }
}

// The reading of one capability picked over the reader's own fills the form only where the
// question asks for what that capability leads with.
TEST(HeadlineCheck, AReadingAsAnotherCapabilityKeepsNoValuesForAnotherResult) {
  const std::string question = "the centroid of the polygon (1,1), (9,1), (3,7), (0,5)";
  const std::optional<CapabilityReading> area = read_question_as(geometry_model(), question, "polygon_area");
  ASSERT_TRUE(area.has_value());
  EXPECT_TRUE(area->inputs.empty());
  EXPECT_EQ(area->needs, std::vector<std::string>{"points"});
  const std::optional<CapabilityReading> centroid = read_question_as(geometry_model(), question, "polygon_centroid");
  ASSERT_TRUE(centroid.has_value());
  EXPECT_EQ(centroid->inputs.size(), 1u);
  EXPECT_EQ(centroid->target.value_or(""), "cx");
}

}  // namespace
}  // namespace ov
