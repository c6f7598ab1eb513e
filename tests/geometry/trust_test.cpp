// Numbers a user can trust: each answer below is right to 1e-9 of its magnitude (of the
// figure's size for a coordinate that can be 0) against the exact value of the typed inputs,
// computed once with Python's fractions and 50-digit decimals, or refused in words; and each
// check still refuses a deliberately wrong value where it was made more accurate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "base/json.h"
#include "base/num.h"
#include "base/typed_decimal.h"
#include "engine/engine.h"
#include "geometry/geometry_model.h"
#include "geometry/internal/procedure_rows.h"
#include "geometry/internal/protocol.h"
#include "geometry/internal/run.h"
#include "solve_rows.h"
#include "runtime/py.h"

namespace ov {
namespace {

struct Want {
  const char* name;
  double exact;
};

// A request whose answer must be SOLVED with these values; `size` is the floor of the
// tolerance for coordinates (0: every value relative to itself).
struct RightRow {
  const char* request;
  std::vector<Want> want;
  double size;
};

void expect_right(const RightRow& row) {
  SCOPED_TRACE(row.request);
  auto answer = json_parse(solve_request(geometry_model(), row.request));
  ASSERT_TRUE(answer.has_value());
  ASSERT_EQ(answer->find("outcome")->as_string(), "SOLVED") << json_write(*answer);
  const Json* values = answer->find("values");
  ASSERT_NE(values, nullptr);
  for (const Want& w : row.want) {
    bool found = false;
    for (const Json& v : values->items()) {
      if (v.items()[0].as_string() != w.name) continue;
      found = true;
      const double got = v.items()[1].as_double();
      const double tol = 1e-9 * std::max(std::fabs(w.exact), row.size);
      EXPECT_LE(std::fabs(got - w.exact), tol) << w.name << " shown " << got << ", exact " << w.exact;
    }
    EXPECT_TRUE(found) << w.name;
  }
}

// The residual of a procedure's check for the given inputs and outputs.
double check_residual(std::string_view id, const PyValue& inputs, const PyValue& outputs) {
  for (const ProcedureRow* row : procedure_rows())
    if (row->id == id) return residual_of(row->check(inputs, outputs));
  ADD_FAILURE() << "no procedure " << id;
  return 0.0;
}

PyValue floats(std::initializer_list<std::pair<std::string_view, double>> pairs) {
  std::vector<std::pair<std::string_view, PyValue>> v;
  std::vector<std::pair<PyValue, PyValue>> items;
  for (const auto& [k, x] : pairs) items.emplace_back(py_str_from(k), py_float(x));
  return py_dict_from_pairs(std::move(items));
}

// A check that was made accurate at some scale: the right outputs pass it, outputs wrong in
// a way the old check let through (or wrong by a part in a million) fail it.
struct CheckRow {
  const char* id;
  PyValue inputs, right, wrong;
};

void expect_check_tells(const CheckRow& row) {
  SCOPED_TRACE(row.id);
  EXPECT_LE(check_residual(row.id, row.inputs, row.right), 1e-9);
  EXPECT_FALSE(check_residual(row.id, row.inputs, row.wrong) <= 1e-9);
}

// ---- A snap to zero is relative to the figure's size ----

TEST(Trust, SnapsAreRelativeToTheFigure) {
  const RightRow rows[] = {
      {R"({"key":"rotate_point","inputs":{"px":"3e-14","py":"4e-14","angle":"90"}})", {{"x", -4e-14}, {"y", 3e-14}}, 5e-14},
      {R"({"key":"rotate_point","inputs":{"px":"3.417e-29","py":"3.355079e-32","angle":"5.8"}})",
       {{"x", 3.39916833020747e-29}, {"y", 3.48647270847824e-30}}, 3.417e-29},
      {R"({"key":"rotate_point","inputs":{"px":"-8.9e-85","py":"-7.756e-81","angle":"54.96","cx":"-5.5784e-80","cy":"-4.6776644e-84"}})",
       {{"x", -1.74098232216599e-80}, {"y", 4.12174149050848e-80}}, 5.578311e-80},
      {R"({"key":"line_intersection","inputs":{"a1":1,"b1":0,"c1":-1e-14,"a2":0,"b2":1,"c2":0}})", {{"x", 1e-14}, {"y", 0}}, 1e-14},
      {R"({"key":"line_intersection","inputs":{"a1":"1e-200","b1":"0","c1":"-3e-214","a2":"0","b2":"2e-190","c2":"-8e-204"}})",
       {{"x", 3e-14}, {"y", 4e-14}}, 4e-14},
      {R"({"key":"reflect_point_line","inputs":{"px":"1e-14","py":"0","a":"0","b":"1","c":"0"}})", {{"x", 1e-14}, {"y", 0}}, 1e-14},
  };
  for (const RightRow& row : rows) expect_right(row);
  // Quarter turns of an ordinary point still come out exact.
  expect_right({R"({"key":"rotate_point","inputs":{"px":"3","py":"4","angle":"90"}})", {{"x", -4}, {"y", 3}}, 0});
}

// ---- Lines: the intersection of the written lines, exactly ----

TEST(Trust, LineIntersectionOfTheWrittenCoefficients) {
  const RightRow rows[] = {
      // Nearly parallel: the determinant in doubles is wrong in its fifth digit.
      {R"({"key":"line_intersection","inputs":{"a1":"1","b1":"1","c1":"-1","a2":"1.000000000001","b2":"1","c2":"-2"}})",
       {{"x", 1000000000000.0}, {"y", -999999999999.0}}, 1e12},
      {R"({"key":"line_intersection","inputs":{"a1":1,"b1":1,"c1":-1,"a2":1,"b2":1.0000000000000002,"c2":-1.1}})",
       {{"x", -499999999999999.0}, {"y", 500000000000000.0}}, 5e14},
      // Coefficients whose products leave the doubles.
      {R"({"key":"line_intersection","inputs":{"a1":"9e-148","b1":"5.17e-146","c1":"9e-279","a2":"1.6404e292","b2":"4.6021516e295","c2":"-2.8167e159"}})",
       {{"x", -1.0212625578988423e-131}, {"y", 3.7014124001852973e-135}}, 1.0212625578988423e-131},
      {R"({"key":"line_intersection","inputs":{"a1":"1e-300","b1":"1","c1":"-1e300","a2":"1","b2":"-1e-300","c2":"1e300"}})",
       {{"x", -1e300}, {"y", 1e300}}, 1e300},
      // One line nearly parallel to an axis by a huge or tiny coefficient: a coordinate far
      // below the point's size is shown as 0, and the check took the snap for a miss (withheld).
      {R"({"key":"line_intersection","inputs":{"a1":"9.1251e-2","b1":"-3.28e-2","c1":"2.409e-1","a2":"3e-3","b2":"9e148","c2":"-1.7245668e-3"}})",
       {{"x", -2.639971068810204819673209060723}, {"y", 1.071608889603401606557736353574e-151}}, 2.64},
      {R"({"key":"line_intersection","inputs":{"a1":"9.1251e98","b1":"-3.28e-2","c1":"2.409e-1","a2":"3e-3","b2":"9e-2","c2":"-1.7245668e-3"}})",
       {{"x", -2.633083376737423882112707440649e-100}, {"y", 1.916185333333333333333333333333e-2}}, 1.9e-2},
      {R"({"key":"line_intersection","inputs":{"a1":"900.27648","b1":"-4","c1":"0.07614527","a2":"4.5e202","b2":"63.8953","c2":"-545.3645"}})",
       {{"x", 1.209218152849871666666666666667e-200}, {"y", 1.903631750000000000000000000000e-2}}, 1.9e-2},
  };
  for (const RightRow& row : rows) expect_right(row);
  // The snap admitted on the lines is 1e-13 of the point's size: a point off by a part in a
  // million along the steep line, or across it, still fails.
  auto lines = floats({{"a1", 9.1251e-2}, {"b1", -3.28e-2}, {"c1", 2.409e-1}, {"a2", 3e-3}, {"b2", 9e148}, {"c2", -1.7245668e-3}});
  expect_check_tells({"line_intersection", lines, floats({{"x", -2.63997106881}, {"y", 0.0}}),
                      floats({{"x", -2.63997370878}, {"y", 0.0}})});
  expect_check_tells({"line_intersection", lines, floats({{"x", -2.63997106881}, {"y", 0.0}}),
                      floats({{"x", -2.63997106881}, {"y", 2.64e-6}})});
}

// ---- Barycentric weights of a small triangle seen from afar ----

TEST(Trust, BarycentricWeightsOfASmallTriangleFarAway) {
  // Exact weights of the typed values (fractions): (B - P) x (C - P) in doubles lost B and C
  // against P, l1 came out 0 and the answer was withheld.
  const RightRow rows[] = {
      {R"({"key":"barycentric_coordinates","inputs":{"points":"-2.6e-100 1.82e-99, 1.17e-99 1.58e-99, 2.03e-99 3.62e-99","px":"-8","py":"-1.2"}})",
       {{"l1", 4.894352669996158278908951210142e99}, {"l2", -3.730311179408374951978486361890e99},
        {"l3", -1.164041490587783326930464848252e99}}, 0},
  };
  for (const RightRow& row : rows) expect_right(row);
  // Weights 1e99 beyond the point's own are still refused by the check when off by a part in
  // a million.
  auto weights = [](double l1) {
    return floats({{"l1", l1}, {"l2", -3.73031117941e99}, {"l3", -1.16404149059e99}});
  };
  auto inputs = py_dict_from_pairs(
      {{py_str_from("points"),
        py_list_from_floats(std::vector<double>{-2.6e-100, 1.82e-99, 1.17e-99, 1.58e-99, 2.03e-99, 3.62e-99})},
       {py_str_from("px"), py_float(-8)},
       {py_str_from("py"), py_float(-1.2)}});
  expect_check_tells({"barycentric_coordinates", inputs, weights(4.89435267e99), weights(4.8943575643e99)});
}

// ---- Convex polygons far apart in size: one inside the other, or apart ----

TEST(Trust, ConvexOverlapsOfPolygonsFarApartInSize) {
  // In the pair's frame the small polygon lost its shape: 5e-7 was shown as 0.0, 3e-300 (the
  // exact area of the written triangle) was withheld, and so was the 0 of two polygons apart.
  const RightRow rows[] = {
      {R"({"key":"convex_polygon_intersection","inputs":{"p":"-1e10 -1e10, 1e10 -1e10, 1e10 1e10, -1e10 1e10","q":"0 0, 1e-3 0, 0 1e-3"}})",
       {{"area", 5e-7}}, 0},
      {R"({"key":"convex_polygon_intersection","inputs":{"p":"-25 -25, 25 -25, 25 25, -25 25","q":"1e-150 1e-150, 3e-150 1e-150, 1e-150 4e-150"}})",
       {{"area", 3e-300}}, 0},
      {R"({"key":"convex_polygon_intersection","inputs":{"p":"-23.83 -9.04, -11.57 -10.7, 12.35 17.37, -6.86 24.68, -25.75 19.39","q":"-8.67e-150 3.493e-149, 8.5e-150 9.18e-150, 3.21e-150 3.667e-149"}})",
       {{"area", 0}}, 1},
  };
  for (const RightRow& row : rows) expect_right(row);
  auto pair = [](std::vector<double> p, std::vector<double> q) {
    return py_dict_from_pairs({{py_str_from("p"), py_list_from_floats(p)}, {py_str_from("q"), py_list_from_floats(q)}});
  };
  const CheckRow checks[] = {
      {"convex_polygon_intersection", pair({-1e10, -1e10, 1e10, -1e10, 1e10, 1e10, -1e10, 1e10}, {0, 0, 1e-3, 0, 0, 1e-3}),
       floats({{"area", 5e-7}}), floats({{"area", 5.000005e-7}})},
      {"convex_polygon_intersection", pair({-1e10, -1e10, 1e10, -1e10, 1e10, 1e10, -1e10, 1e10}, {0, 0, 1e-3, 0, 0, 1e-3}),
       floats({{"area", 5e-7}}), floats({{"area", 0}})},
      {"convex_polygon_intersection",
       pair({-23.83, -9.04, -11.57, -10.7, 12.35, 17.37, -6.86, 24.68, -25.75, 19.39},
            {-8.67e-150, 3.493e-149, 8.5e-150, 9.18e-150, 3.21e-150, 3.667e-149}),
       floats({{"area", 0}}), floats({{"area", 1e-300}})},
  };
  for (const CheckRow& row : checks) expect_check_tells(row);
}

// ---- Nearest neighbour: distances ordered at every scale ----

TEST(Trust, NearestNeighbourAtEveryScale) {
  const RightRow rows[] = {
      // Squared distances underflow to 0 here.
      {R"({"key":"nearest_neighbor","inputs":{"px":"0","py":"0","points":"3e-300 3e-300, 1e-300 1e-300, 2e-300 2e-300"}})",
       {{"index", 2}, {"distance", 1.4142135623730951e-300}, {"nx", 1e-300}, {"ny", 1e-300}}, 3e-300},
      // And overflow here.
      {R"({"key":"nearest_neighbor","inputs":{"px":"1e300","py":"0","points":"-1e300 0, 3e299 4e299, 2e300 0"}})",
       {{"index", 2}, {"distance", 8.06225774829855e299}, {"nx", 3e299}, {"ny", 4e299}}, 2e300},
      {R"({"key":"nearest_neighbor","inputs":{"px":"0","py":"0","points":"1 1, 1e200 0"}})",
       {{"index", 1}, {"distance", 1.4142135623730951}, {"nx", 1}, {"ny", 1}}, 1e200},
  };
  for (const RightRow& row : rows) expect_right(row);
}

// ---- Triangle in space: the area of the cross product of the written values ----

TEST(Trust, TriangleAreaInSpace) {
  const RightRow rows[] = {
      // Squares of the sides underflow in doubles; the area itself is a normal double.
      {R"({"key":"triangle_area_3d","inputs":{"points":"1e-150 0 0, 0 2e-150 0, 0 0 3e-150"}})",
       {{"area", 3.5e-300}, {"perimeter", 9.003896913132158e-150}}, 0},
      // Nearly collinear: Heron's product in doubles gives 0.
      {R"({"key":"triangle_area_3d","inputs":{"points":"0 0 0, 7.4 6.7 3.1, 14.06 12.73 5.890000000000001"}})",
       {{"area", 4.991242330322181e-15}, {"perimeter", 39.72045316962031}}, 0},
      {R"({"key":"triangle_area_3d","inputs":{"points":"0 0 0, 1 0 0, 2 1e-9 0"}})", {{"area", 5e-10}, {"perimeter", 4.0}}, 0},
      {R"({"key":"triangle_area_3d","inputs":{"points":"1e150 0 0, 0 1e150 0, 0 0 1e150"}})",
       {{"area", 8.660254037844386e299}, {"perimeter", 4.242640687119285e150}}, 0},
  };
  for (const RightRow& row : rows) expect_right(row);
  // Typed exactly collinear stays refused; an area beyond the doubles is refused in words.
  const testing::SolveRow refusals[] = {
      {R"({"key":"triangle_area_3d","inputs":{"points":"0 0 0, 1 2 3, 2 4 6"}})", "INVALID_INPUT",
       "Triangle in space: area and perimeter from vertices: the three points are collinear."},
      {R"({"key":"triangle_area_3d","inputs":{"points":"1e300 0 0, 0 1e300 0, 0 0 1e300"}})", "INVALID_INPUT",
       "Triangle in space: area and perimeter from vertices: the numbers are too large or too small to compute with."},
  };
  for (const testing::SolveRow& row : refusals) testing::expect_solve_row(row);
}

// ---- Point and plane: distance and foot exactly on the written values ----

TEST(Trust, PointPlaneDistanceAtEveryScaleAndPlace) {
  const RightRow rows[] = {
      // The foot was shown as 4.35e186.
      {R"({"key":"point_plane_distance","inputs":{"px":"8.576370942131724e-84","py":"-3.5022166850347208e+202","pz":"-1.093512371189241e+50","a":"3.4255367210467755e-103","b":"-9.653884297268736e-20","c":"1.8840301565748727e-109","d":"-3.14946011955385e-96"}})",
       {{"distance", 3.5022166850347208e+202}, {"fx", -1.2427093064543265e+119}, {"fy", -4.4095684511689495e+35},
        {"fz", -6.834846623686876e+112}}, 3.5022166850347208e+202},
      // Far from the origin: the plane's value at the point cancels in doubles.
      {R"({"key":"point_plane_distance","inputs":{"px":"1000000000003.5","py":"-2000000000001.25","pz":"7","a":"0.3","b":"0.4","c":"-1.2","d":"500000000000.1"}})",
       {{"distance", 5.961538461538462}, {"fx", 1000000000004.8757}, {"fy", -1999999999999.4158}, {"fz", 1.4970414201183433}}, 2e12},
      // A normal of length 4e-62: the check's relations are relative to it.
      {R"({"key":"point_plane_distance","inputs":{"px":"-9e130","py":"8.2875365e131","pz":"-3.976e134","a":"-4.011821e-65","b":"-4e-62","c":"-7.5368199e-63","d":"8.8189369e70"}})",
       {{"distance", 7.497277810232393e+133}, {"fx", -1.6105958799829789e+130}, {"fy", 7.450506293714936e+133},
        {"fz", -3.8371787315015145e+134}}, 3.976e134},
      {R"({"key":"point_plane_distance","inputs":{"px":"1","py":"2","pz":"3","a":"1e-200","b":"0","c":"0","d":"0"}})",
       {{"distance", 1}, {"fx", 0}, {"fy", 2}, {"fz", 3}}, 3},
  };
  for (const RightRow& row : rows) expect_right(row);
}

// ---- Measures at every scale: products with their exponents apart ----

TEST(Trust, MeasuresWhoseTrueValuesAreNormalDoubles) {
  // Exact values from 40-digit decimals of the typed inputs.
  const RightRow rows[] = {
      {R"({"key":"cone_measures","inputs":{"radius":"1","height":"1e300"}})",
       {{"volume", 1.047197551196597746e300}, {"slant_height", 1e300}, {"lateral_area", 3.141592653589793238e300},
        {"total_area", 3.141592653589793238e300}}, 0},
      // (pi r) r underflows; the volume is 4.3e-304.
      {R"({"key":"cone_measures","inputs":{"radius":"4.77245e-171","height":"1.815711e37"}})",
       {{"volume", 4.330700167658842233e-304}, {"slant_height", 1.815711e37}, {"lateral_area", 2.722312544495285796e-133},
        {"total_area", 2.722312544495285796e-133}}, 0},
      // l w underflows; the volume is 6.1e-299.
      {R"({"key":"cuboid_measures","inputs":{"length":"2.97055e-155","width":"5.7021044e-170","height":"3.58e25"}})",
       {{"volume", 6.06394226870036e-299}, {"surface_area", 2.1269138000000040827e-129}, {"space_diagonal", 3.58e25}}, 0},
      {R"({"key":"cuboid_measures","inputs":{"length":"1e200","width":"1e100","height":"1e-250"}})",
       {{"volume", 1e50}, {"surface_area", 2e300}, {"space_diagonal", 1e200}}, 0},
      {R"({"key":"rectangle_measures","inputs":{"length":"1e300","width":"1"}})",
       {{"area", 1e300}, {"perimeter", 2e300}, {"diagonal", 1e300}}, 0},
      // 4 pi r^3 overflows; the volume, its third, is 9.2e307 (it was refused).
      {R"({"key":"sphere_measures","inputs":{"radius":"2.801e102"}})",
       {{"volume", 9.2050878111113941221e+307}, {"surface_area", 9.8590729858386941686e+205}}, 0},
      // Three times the volume, 5.4e308, overflows; the volume is 1.79e308 (it was refused).
      {R"({"key":"frustum_measures","inputs":{"r1":"2.204e107","r2":"6.3937e65","height":"3.518146e93"}})",
       {{"volume", 1.7896399118926963271124528e+308}, {"slant_height", 2.204e107},
        {"lateral_area", 1.5260650739560237071847952e+215}, {"total_area", 3.0521301479120474143695904e+215}}, 0},
      // sin^2 of the half-angle is a subnormal; the solid angle is 1.5e-306.
      {R"({"key":"solid_angle_cone","inputs":{"half_angle":"4e-152"}})",
       {{"solid_angle", 1.531174157051842971628460003313649145789E-306},
        {"fraction_of_sphere", 1.218469679146834397386974197515574214236E-307}}, 0},
      // w^2 / 4 overflowed in the check (withheld).
      {R"({"key":"pyramid_measures","inputs":{"length":"5.89e-99","width":"5.72e166","height":"2.438e-292"}})",
       {{"volume", 2.7379390133333333333e-224}, {"lateral_area", 3.36908e68}, {"total_area", 6.73816e68}}, 0},
      // r1^2 underflows; the volume is 3.1e-264 (it was shown as 0).
      {R"({"key":"frustum_measures","inputs":{"r1":"7.3771173e-199","r2":"9.2e-250","height":"5.44402e132"}})",
       {{"volume", 3.1025708518109138028e-264}, {"slant_height", 5.44402e132},
        {"lateral_area", 1.2617004958607261685e-65}, {"total_area", 1.2617004958607261685e-65}}, 0},
      // (pi r) r underflows; the volume is 6.7e-265 (it was shown as 0).
      {R"({"key":"cylinder_measures","inputs":{"radius":"6e-166","height":"5.88531e65"}})",
       {{"volume", 6.6561287976354765759e-265}, {"lateral_area", 2.2187095992118255253e-99},
        {"total_area", 2.2187095992118255253e-99}}, 0},
      // 4 pi a^2 c overflows; its third, the volume, is 1.29e308.
      {R"({"key":"spheroid_measures","inputs":{"a":"6.7067494e103","c":"6.87269e99"}})",
       {{"volume", 1.294909814422582116046167581945744374087e308}}, 0},
  };
  for (const RightRow& row : rows) expect_right(row);
  // A volume below the normal doubles is refused, never shown as 0 or a subnormal.
  const testing::SolveRow refusals[] = {
      {R"({"key":"cuboid_measures","inputs":{"length":"1e-160","width":"1e-160","height":"1"}})", "INVALID_INPUT",
       "Cuboid (rectangular box): volume, surface area, space diagonal: the numbers are too large or too small to compute with."},
      {R"({"key":"cone_measures","inputs":{"radius":"3e-170","height":"4e-170"}})", "INVALID_INPUT",
       "Cone: volume, slant height and surface area: the numbers are too large or too small to compute with."},
      {R"({"key":"rectangle_measures","inputs":{"length":"1e-160","width":"1e-160"}})", "INVALID_INPUT",
       "Rectangle: area, perimeter and diagonal: the numbers are too large or too small to compute with."},
  };
  for (const testing::SolveRow& row : refusals) testing::expect_solve_row(row);
  // The checks see a tiny volume shown as 0 and an area off by a part in a million.
  const CheckRow checks[] = {
      {"cuboid_measures", floats({{"length", 2.97055e-155}, {"width", 5.7021044e-170}, {"height", 3.58e25}}),
       floats({{"volume", 6.06394226870036e-299}, {"surface_area", 2.126913800000004e-129}, {"space_diagonal", 3.58e25}}),
       floats({{"volume", 0.0}, {"surface_area", 2.126913800000004e-129}, {"space_diagonal", 3.58e25}})},
      {"cone_measures", floats({{"radius", 1}, {"height", 1e300}}),
       floats({{"volume", 1.0471975511966e300}, {"slant_height", 1e300}, {"lateral_area", 3.14159265358979e300},
               {"total_area", 3.14159265358979e300}}),
       floats({{"volume", 1.0471975511966e300}, {"slant_height", 1e300}, {"lateral_area", 3.14159579518245e300},
               {"total_area", 3.14159265358979e300}})},
      {"rectangle_measures", floats({{"length", 1e300}, {"width", 1}}),
       floats({{"area", 1e300}, {"perimeter", 2e300}, {"diagonal", 1e300}}),
       floats({{"area", 1e300}, {"perimeter", 2e300}, {"diagonal", 1.000001e300}})},
      {"frustum_measures", floats({{"r1", 7.3771173e-199}, {"r2", 9.2e-250}, {"height", 5.44402e132}}),
       floats({{"volume", 3.1025708518109138e-264}, {"slant_height", 5.44402e132},
               {"lateral_area", 1.2617004958607262e-65}, {"total_area", 1.2617004958607262e-65}}),
       floats({{"volume", 0.0}, {"slant_height", 5.44402e132}, {"lateral_area", 1.2617004958607262e-65},
               {"total_area", 1.2617004958607262e-65}})},
      {"cylinder_measures", floats({{"radius", 6e-166}, {"height", 5.88531e65}}),
       floats({{"volume", 6.6561287976354766e-265}, {"lateral_area", 2.2187095992118255e-99},
               {"total_area", 2.2187095992118255e-99}}),
       floats({{"volume", 0.0}, {"lateral_area", 2.2187095992118255e-99}, {"total_area", 2.2187095992118255e-99}})},
  };
  for (const CheckRow& row : checks) expect_check_tells(row);
}

// ---- Reflections and planes whose coefficients' squares leave the doubles ----

TEST(Trust, ReflectionsAndPlanesThroughPointsAtEveryScale) {
  const RightRow rows[] = {
      // a^2 + b^2 = 3e304 against a step of 1e-46: the step underflowed and the point was
      // shown as its own image.
      {R"({"key":"reflect_point_line","inputs":{"px":"5.867e-199","py":"-3.010925e-201","a":"1.76652e152","b":"-6e149","c":"-6.96901e-52"}})",
       {{"x", -5.8669902651663955436e-199}, {"y", 9.7453463764907123960e-202}}, 5.867e-199},
      // a^2 underflows: the mirror x = 0 was refused as too large or too small.
      {R"({"key":"reflect_point_line","inputs":{"px":"1","py":"1","a":"1e-170","b":"0","c":"0"}})",
       {{"x", -1}, {"y", 1}}, 1},
      // The normal's square underflows or overflows: refused before, answered now.
      {R"({"key":"plane_through_points","inputs":{"points":"0 0 0, 1e-170 0 0, 0 1e-170 0"}})",
       {{"a", 0}, {"b", 0}, {"c", 1}, {"d", 0}}, 1e-170},
      {R"({"key":"plane_through_points","inputs":{"points":"8.06e111 9.21e107 -7.0771e110, -4e108 -1e108 -7e106, 8.94e108 2e110 -8.1830289e108"}})",
       {{"a", 8.7356646653335533978e-2}, {"b", 3.4560961183510476380e-2}, {"c", 9.9557739842141663787e-1},
        {"d", 4.5367796568635177694e+107}}, 1},
  };
  for (const RightRow& row : rows) expect_right(row);
  // The old image (the point itself) and, at 1e-200, an image off by a part in a million: the
  // check judges the figure at its own size, with no floor of 1.
  auto reflect = [](double px, double py, double a, double b, double c) {
    return floats({{"px", px}, {"py", py}, {"a", a}, {"b", b}, {"c", c}});
  };
  const CheckRow checks[] = {
      {"reflect_point_line", reflect(5.867e-199, -3.010925e-201, 1.76652e152, -6e149, -6.96901e-52),
       floats({{"x", -5.8669902651663955e-199}, {"y", 9.7453463764907124e-202}}),
       floats({{"x", 5.867e-199}, {"y", -3.010925e-201}})},
      {"reflect_point_line", reflect(3e-200, 4e-200, 1, 0, 0), floats({{"x", -3e-200}, {"y", 4e-200}}),
       floats({{"x", -3.000003e-200}, {"y", 4e-200}})},
  };
  for (const CheckRow& row : checks) expect_check_tells(row);
}

// ---- Curvatures of z = f(x, y) far out on the surface ----

TEST(Trust, SurfaceCurvatureOnExactSlopes) {
  const RightRow rows[] = {
      // Slopes of 2e12 terms that cancel to about 1: shown off by 7.5e-5 before.
      {R"({"key":"surface_curvature","inputs":{"A":"498.5944","B":"-0.00582668","C":"-2.1","D":"4302501833939.375","E":"-485193876.1953125","x0":"-4314631765","y0":"-109536643","F":"-268.26933"}})",
       {{"gaussian", -8.0000136578578605007e-1}, {"mean", 7.9688172835138300492e+0}}, 0},
      // z = x^2 + y^2 at (10000, 10000): right, and withheld before because the check's
      // g11 g22 - g12^2 cancelled.
      {R"({"key":"surface_curvature","inputs":{"A":1,"B":0,"C":1,"D":0,"E":0,"x0":10000,"y0":10000}})",
       {{"gaussian", 6.2499999843750000293e-18}, {"mean", 3.5355339081424463070e-5}}, 0},
  };
  for (const RightRow& row : rows) expect_right(row);
  // The answer shown before, and the paraboloid's mean off by a part in a million.
  const CheckRow checks[] = {
      {"surface_curvature",
       floats({{"A", 498.5944}, {"B", -0.00582668}, {"C", -2.1}, {"D", 4302501833939.375}, {"E", -485193876.1953125},
               {"x0", -4314631765}, {"y0", -109536643}}),
       floats({{"gaussian", -0.800001365786}, {"mean", 7.96881728351}}),
       floats({{"gaussian", -0.799941364114}, {"mean", 7.96835976337}})},
      {"surface_curvature",
       floats({{"A", 1}, {"B", 0}, {"C", 1}, {"D", 0}, {"E", 0}, {"x0", 10000}, {"y0", 10000}}),
       floats({{"gaussian", 6.24999998438e-18}, {"mean", 3.53553390814e-05}}),
       floats({{"gaussian", 6.24999998438e-18}, {"mean", 3.53553744367e-05}})},
  };
  for (const CheckRow& row : checks) expect_check_tells(row);
}

// ---- Lines in space: directions and offset scaled near 1 ----

TEST(Trust, SkewLinesAtEveryScale) {
  const RightRow rows[] = {
      // Directions of 1e-263 and 1e145: the cross product underflowed, the distance showed 0.
      {R"({"key":"skew_lines_distance","inputs":{"p1":"1.91816e-260 3.89e-260 -7.9821e-260","d1":"4.637e-266 -9.780147e-263 -4.88477e-263","p2":"9.5864355e-261 2.2e-258 -2.425e-259","d2":"5.9077137e142 1.0175e145 -2.623139e144"}})",
       {{"distance", 1.887058652029090822e-260}}, 2.2e-258},
      {R"({"key":"skew_lines_distance","inputs":{"p1":"-2.1e99 3.1e98 4e99","d1":"-5e54 -7.22e53 8.7e51","p2":"3.62761e97 2e98 3.4192e95","d2":"-1.68e-206 -2.42592e-207 2.9232e-209"}})",
       {{"distance", 4.017445335135215038e99}}, 4e99},
      {R"({"key":"skew_lines_distance","inputs":{"p1":"0 0 0","d1":"1 0 0","p2":"0 0 1e-80","d2":"0 1 0"}})", {{"distance", 1e-80}}, 1e-80},
      // Parallel, with directions 1e-300 and 1e300.
      {R"({"key":"skew_lines_distance","inputs":{"p1":"0 0 0","d1":"1e-300 0 0","p2":"0 3e-80 4e-80","d2":"1e300 0 0"}})",
       {{"distance", 5e-80}}, 4e-80},
  };
  for (const RightRow& row : rows) expect_right(row);
  auto lines = [](std::vector<double> p2) {
    return py_dict_from_pairs({{py_str_from("p1"), py_list_from_floats(std::vector<double>{0, 0, 0})},
                               {py_str_from("d1"), py_list_from_floats(std::vector<double>{1, 0, 0})},
                               {py_str_from("p2"), py_list_from_floats(p2)},
                               {py_str_from("d2"), py_list_from_floats(std::vector<double>{0, 1, 0})}});
  };
  auto distance = [](double d) {
    return py_dict_from_pairs({{py_str_from("distance"), py_float(d)}, {py_str_from("parallel"), py_str_from("no")}});
  };
  // At 1e-80 a distance off by a part in a million fails (a floor of 1 let it pass).
  expect_check_tells({"skew_lines_distance", lines({0, 0, 1e-80}), distance(1e-80), distance(1.00000556646e-80)});
  expect_check_tells({"skew_lines_distance", lines({0, 0, 1e280}), distance(1e280), distance(1.000001e280)});
  // Nearly parallel, near the origin and at 4e8: the check's normal equations lost every digit
  // (withheld). Exact values from fractions of the typed inputs (the second is 1 / sqrt(20)).
  const RightRow near_parallel[] = {
      {R"({"key":"skew_lines_distance","inputs":{"p1":"0 0 0","d1":"1 0 0","p2":"0 1 1","d2":"1 1e-9 0"}})", {{"distance", 1}}, 0},
      {R"({"key":"skew_lines_distance","inputs":{"p1":"4e8 4e8 4e8","d1":"1 0 0","p2":"4e8 400000001 400000001","d2":"1 1e-9 0"}})",
       {{"distance", 1}}, 0},
      {R"({"key":"skew_lines_distance","inputs":{"p1":"400000000.1 0 0","d1":"1 2 3","p2":"400000001 1.3 0","d2":"1 2 3.000001"}})",
       {{"distance", 0.22360679774997896964091736687312762}}, 0},
  };
  for (const RightRow& row : near_parallel) expect_right(row);
  auto far_lines = py_dict_from_pairs({{py_str_from("p1"), py_list_from_floats(std::vector<double>{4e8, 4e8, 4e8})},
                                       {py_str_from("d1"), py_list_from_floats(std::vector<double>{1, 0, 0})},
                                       {py_str_from("p2"), py_list_from_floats(std::vector<double>{4e8, 400000001, 400000001})},
                                       {py_str_from("d2"), py_list_from_floats(std::vector<double>{1, 1e-9, 0})}});
  expect_check_tells({"skew_lines_distance", far_lines, distance(1), distance(1.000001)});
  // Lines that are not parallel reported as parallel fail whatever the distance.
  expect_check_tells({"skew_lines_distance", far_lines, distance(1),
                      py_dict_from_pairs({{py_str_from("distance"), py_float(1)}, {py_str_from("parallel"), py_str_from("yes")}})});
}

// ---- Plane centres, polygons and circles: in the figure's own units at every scale and place ----

TEST(Trust, PlaneCentresAtEveryScaleAndPlace) {
  const RightRow rows[] = {
      // A small triangle far from the origin: its centre's rounding was taken for an error.
      {R"({"key":"triangle_incircle","inputs":{"points":"100000.1 100000.2, 100004.3 100000.1, 100000.2 100003.3"}})",
       {{"ix", 100001.17542746359}, {"iy", 100001.21677610517}, {"radius", 1.0420861869199327}}, 100004.3},
      {R"({"key":"triangle_circumcircle","inputs":{"points":"-15061725009.71875 -7432499622.671875, -15061725010.8125 -7432499628.515625, -15061725012.703125 -7432499626.28125"}})",
       {{"cx", -15061725009.741037}, {"cy", -7432499625.691935}, {"radius", 3.0201421945736873}}, 15061725012.703125},
      {R"({"key":"triangle_orthocenter","inputs":{"points":"100000000.1 100000000.2, 100000004.3 100000000.1, 100000000.2 100000003.3"}})",
       {{"hx", 100000000.12701458}, {"hy", 100000000.23461244}}, 100000004.3},
      // Products that overflow or underflow: the incircle read "-inf + inf in fsum", the
      // orthocentre and circumcircle were refused, the centroid at 1e-108 was 1% off.
      {R"({"key":"triangle_incircle","inputs":{"points":"2e255 6.3e252, 3.11115e252 7e253, -4.1457609e255 9.2e251"}})",
       {{"ix", 2.861753486702913e+252}, {"iy", 3.727151485306998e+253}, {"radius", 3.27197974321748e+253}}, 4.1457609e255},
      {R"({"key":"triangle_incircle","inputs":{"points":"-9.57775e-160 -1.2208e-158, 9.0024355e-158 5e-160, 7.08637e-160 -3.752578e-160"}})",
       {{"ix", 5.464044083833626e-159}, {"iy", -5.793449679285174e-159}, {"radius", 5.464530560652028e-159}}, 9.0024355e-158},
      {R"({"key":"triangle_circumcircle","inputs":{"points":"3.8e200 3.695e202, -2.5e202 4.4219451e202, -1e202 -3.485588e198"}})",
       {{"cx", -1.7613186072964522e+202}, {"cy", 2.2069591065248386e+202}, {"radius", 2.334911808017082e+202}}, 4.4219451e202},
      {R"({"key":"triangle_orthocenter","inputs":{"points":"1e200 2e200, 4.3e200 1e200, 2e200 3.3e200"}})",
       {{"hx", 1.8695652173913042e+200}, {"hy", 2.8695652173913042e+200}}, 4.3e200},
      {R"({"key":"triangle_orthocenter","inputs":{"points":"1e-14 2e-14, 4.3e-14 1e-14, 2e-14 3.3e-14"}})",
       {{"hx", 1.8695652173913044e-14}, {"hy", 2.8695652173913046e-14}}, 4.3e-14},
      {R"({"key":"polygon_centroid","inputs":{"points":"1e-160 1e-160, 3e-160 1e-160, 3e-160 2e-160, 1e-160 2e-160"}})",
       {{"cx", 2e-160}, {"cy", 1.5e-160}}, 3e-160},
      {R"({"key":"polygon_centroid","inputs":{"points":"-2.57073e-108 -4.91863e-108, -2.89684e-108 -4.9144e-108, -2.92562e-108 -5.97619e-108, -4.22174e-108 -5.68071e-108, -6.48446e-108 -5.24854e-108, -5.49651e-108 -3.45019e-108, -4.06227e-108 -3.2203e-108, -2.3679e-108 -4.13783e-108"}})",
       {{"cx", -4.319371905098904e-108}, {"cy", -4.570804230895054e-108}}, 6.48446e-108},
      {R"({"key":"barycentric_coordinates","inputs":{"px":"1e-200","py":"1e-200","points":"0 0, 4e-200 0, 0 4e-200"}})",
       {{"l1", 0.5}, {"l2", 0.25}, {"l3", 0.25}}, 0},
      // A right triangle at 1e8 read as area 0 with angles 180, 0, 0.
      {R"({"key":"triangle_coordinates","inputs":{"points":"1e8 1e8, 100000001 1e8, 1e8 100000001"}})",
       {{"area", 0.5}, {"angle_A", 90}, {"angle_B", 45}, {"angle_C", 45}}, 0},
      // Circles 1e155 apart: their squares leave the doubles, the points do not.
      {R"({"key":"circle_circle_intersection","inputs":{"x1":0,"y1":0,"r1":5e155,"x2":8e155,"y2":0,"r2":5e155}})",
       {{"count", 2}, {"x1", 4e155}, {"y1", -3e155}, {"x2", 4e155}, {"y2", 3e155}}, 8e155},
      {R"({"key":"angle_between_lines","inputs":{"a1":"-9.483e-159","b1":"-5.2016606e-160","c1":"4.3e-185","a2":"4.7992e-218","b2":"3.690273e-216","c2":"3.4e114"}})",
       {{"angle", 86.11524119502505}}, 0},
      {R"({"key":"polygon_area","inputs":{"points":"0 0, 1e-150 0, 1e-150 1e-150, 0 1e-150"}})", {{"area", 1e-300}}, 0},
      {R"({"key":"segment_intersection","inputs":{"points":"1000000000.1 1000000000.2, 1000000004.3 1000000003.1, 1000000000.2 1000000003.3, 1000000003.7 1000000000.1"}})",
       {{"x", 1000000002.088724}, {"y", 1000000001.5731666}}, 1000000004.3},
      {R"({"key":"segment_intersection","inputs":{"points":"1e-200 1e-200, 3e-200 3e-200, 1e-200 3e-200, 3e-200 1e-200"}})",
       {{"x", 2e-200}, {"y", 2e-200}}, 3e-200},
  };
  for (const RightRow& row : rows) expect_right(row);
  // The orientation of a tiny counterclockwise square, and an area below the doubles refused.
  const testing::SolveRow refused[] = {
      {R"({"key":"polygon_area","inputs":{"points":"0 0, 1e-305 0, 1e-305 1e-305, 0 1e-305"}})", "INVALID_INPUT",
       "Polygon from vertices: area, perimeter, orientation: the numbers are too large or too small to compute with."},
  };
  for (const testing::SolveRow& row : refused) testing::expect_solve_row(row);
  auto answer = json_parse(solve_request(geometry_model(), R"({"key":"polygon_area","inputs":{"points":"0 0, 1e-150 0, 1e-150 1e-150, 0 1e-150"}})"));
  ASSERT_TRUE(answer.has_value());
  EXPECT_NE(json_write(*answer).find(R"(["orientation","counterclockwise",""])"), std::string::npos) << json_write(*answer);
}

TEST(Trust, PlaneChecksStillRefuseWrongValues) {
  auto points = [](std::vector<double> xy) { return py_dict_from_pairs({{py_str_from("points"), py_list_from_floats(xy)}}); };
  const PyValue far_tri = points({100000.1, 100000.2, 100004.3, 100000.1, 100000.2, 100003.3});
  const PyValue tiny_rect = points({1e-160, 1e-160, 3e-160, 1e-160, 3e-160, 2e-160, 1e-160, 2e-160});
  const PyValue right_1e8 = points({1e8, 1e8, 100000001, 1e8, 1e8, 100000001});
  auto tri_coords = [](double angle_a, double angle_b) {
    return floats({{"area", 0.5}, {"perimeter", 3.414213562373095}, {"gx", 100000000.33333333}, {"gy", 100000000.33333333},
                   {"angle_A", angle_a}, {"angle_B", angle_b}, {"angle_C", 45}});
  };
  const CheckRow rows[] = {
      // A centre far from the origin off by a part in a million of the radius.
      {"triangle_incircle", far_tri, floats({{"ix", 100001.17542746359}, {"iy", 100001.21677610517}, {"radius", 1.0420861869199327}}),
       floats({{"ix", 100001.17542746359 + 1.1e-6}, {"iy", 100001.21677610517}, {"radius", 1.0420861869199327}})},
      {"triangle_orthocenter", points({100000000.1, 100000000.2, 100000004.3, 100000000.1, 100000000.2, 100000003.3}),
       floats({{"hx", 100000000.12701458}, {"hy", 100000000.23461244}}),
       floats({{"hx", 100000000.12701458 + 1e-4}, {"hy", 100000000.23461244}})},
      // The centroid at 1e-160 shown as the first vertex passed a check with an absolute floor.
      {"polygon_centroid", tiny_rect, floats({{"cx", 2e-160}, {"cy", 1.5e-160}}), floats({{"cx", 1e-160}, {"cy", 1e-160}})},
      {"polygon_centroid", tiny_rect, floats({{"cx", 2e-160}, {"cy", 1.5e-160}}), floats({{"cx", 2.000002e-160}, {"cy", 1.5e-160}})},
      // A square at 1e-150 with its area off by a part in a million, or read clockwise.
      {"polygon_area", points({0, 0, 1e-150, 0, 1e-150, 1e-150, 0, 1e-150}),
       py_dict_from_pairs({{py_str_from("area"), py_float(1e-300)}, {py_str_from("perimeter"), py_float(4e-150)},
                           {py_str_from("orientation"), py_str_from("counterclockwise")}}),
       py_dict_from_pairs({{py_str_from("area"), py_float(1.000001e-300)}, {py_str_from("perimeter"), py_float(4e-150)},
                           {py_str_from("orientation"), py_str_from("counterclockwise")}})},
      {"polygon_area", points({0, 0, 1e-150, 0, 1e-150, 1e-150, 0, 1e-150}),
       py_dict_from_pairs({{py_str_from("area"), py_float(1e-300)}, {py_str_from("perimeter"), py_float(4e-150)},
                           {py_str_from("orientation"), py_str_from("counterclockwise")}}),
       py_dict_from_pairs({{py_str_from("area"), py_float(1e-300)}, {py_str_from("perimeter"), py_float(4e-150)},
                           {py_str_from("orientation"), py_str_from("clockwise")}})},
      // The old answer at 1e8 (area 0, angles 180, 0, 0), and a right angle shown as 90.0012.
      {"triangle_coordinates", right_1e8, tri_coords(90, 45),
       floats({{"area", 0}, {"perimeter", 3.414213562373095}, {"gx", 100000000.33333333}, {"gy", 100000000.33333333},
               {"angle_A", 180}, {"angle_B", 0}, {"angle_C", 0}})},
      {"triangle_coordinates", right_1e8, tri_coords(90, 45), tri_coords(90.0012, 44.9988)},
      // A crossing far from the origin off by a part in a million of the segments; one at
      // 1e-200 shown at an end passed a check with an absolute floor.
      {"segment_intersection",
       points({1000000000.1, 1000000000.2, 1000000004.3, 1000000003.1, 1000000000.2, 1000000003.3, 1000000003.7, 1000000000.1}),
       py_dict_from_pairs({{py_str_from("status"), py_str_from("point")}, {py_str_from("x"), py_float(1000000002.088724)},
                           {py_str_from("y"), py_float(1000000001.5731666)}}),
       py_dict_from_pairs({{py_str_from("status"), py_str_from("point")}, {py_str_from("x"), py_float(1000000002.088724 + 5e-6)},
                           {py_str_from("y"), py_float(1000000001.5731666)}})},
      {"segment_intersection", points({1e-200, 1e-200, 3e-200, 3e-200, 1e-200, 3e-200, 3e-200, 1e-200}),
       py_dict_from_pairs({{py_str_from("status"), py_str_from("point")}, {py_str_from("x"), py_float(2e-200)}, {py_str_from("y"), py_float(2e-200)}}),
       py_dict_from_pairs({{py_str_from("status"), py_str_from("point")}, {py_str_from("x"), py_float(1e-200)}, {py_str_from("y"), py_float(1e-200)}})},
      // Circles 1e155 apart with a point off by a part in a million.
      {"circle_circle_intersection", floats({{"x1", 0}, {"y1", 0}, {"r1", 5e155}, {"x2", 8e155}, {"y2", 0}, {"r2", 5e155}}),
       py_dict_from_pairs({{py_str_from("count"), py_int(2)}, {py_str_from("x1"), py_float(4e155)}, {py_str_from("y1"), py_float(-3e155)},
                           {py_str_from("x2"), py_float(4e155)}, {py_str_from("y2"), py_float(3e155)}}),
       py_dict_from_pairs({{py_str_from("count"), py_int(2)}, {py_str_from("x1"), py_float(4.000004e155)}, {py_str_from("y1"), py_float(-3e155)},
                           {py_str_from("x2"), py_float(4e155)}, {py_str_from("y2"), py_float(3e155)}})},
  };
  for (const CheckRow& row : rows) expect_check_tells(row);
}

// ---- Hulls and overlaps in their own units ----

TEST(Trust, HullsAndOverlapsFarFromTheOriginAndAtEveryScale) {
  // Exact values from fractions and 40-digit decimals; the absolute shoelace at 6.47e8 and the
  // clipping at 1e8 showed these areas as 0.
  const RightRow rows[] = {
      {R"({"key":"convex_hull","inputs":{"points":"647000000 -730000000, 647000002 -729999999, 647000004 -730000000, 647000003 -729999997, 647000001 -729999998, 647000002 -729999996"}})",
       {{"area", 9}, {"perimeter", 13.04862717754105377361892960610496908317}}, 0},
      {R"({"key":"convex_hull","inputs":{"points":"100000000.25 100000000.5, 100000003.75 100000000.25, 100000002.5 100000002.75, 100000002 100000001"}})",
       {{"area", 4.21875}, {"perimeter", 9.485982699118750887945132061987677398224}}, 0},
      {R"({"key":"convex_polygon_intersection","inputs":{"p":"97900000 98600000, 97900002.5 98600000, 97900000 98600002.5","q":"97900000.5 98600000.5, 97900001.5 98600000.5, 97900001.5 98600001.5, 97900000.5 98600001.5"}})",
       {{"area", 0.875}}, 0},
      {R"({"key":"convex_polygon_intersection","inputs":{"p":"0 0, 2e-150 0, 2e-150 2e-150, 0 2e-150","q":"1e-150 1e-150, 3e-150 1e-150, 3e-150 3e-150, 1e-150 3e-150"}})",
       {{"area", 1e-300}}, 0},
  };
  for (const RightRow& row : rows) expect_right(row);
  // Areas beyond the doubles are refused (the overlap at 1e-300 read its squares as clockwise
  // and showed 0; the one at 1e165 showed 0 for 1e330).
  const testing::SolveRow refusals[] = {
      {R"({"key":"convex_hull","inputs":{"points":"0 0, 4e-300 0, 0 3e-300"}})", "INVALID_INPUT",
       "Convex hull of points in the plane: the numbers are too large or too small to compute with."},
      {R"({"key":"convex_polygon_intersection","inputs":{"p":"0 0, 2e-300 0, 2e-300 2e-300, 0 2e-300","q":"1e-300 1e-300, 3e-300 1e-300, 3e-300 3e-300, 1e-300 3e-300"}})",
       "INVALID_INPUT", "Area of the intersection of two convex polygons: the numbers are too large or too small to compute with."},
      {R"({"key":"convex_polygon_intersection","inputs":{"p":"0 0, 2e165 0, 2e165 2e165, 0 2e165","q":"1e165 1e165, 3e165 1e165, 3e165 3e165, 1e165 3e165"}})",
       "INVALID_INPUT", "Area of the intersection of two convex polygons: the numbers are too large or too small to compute with."},
  };
  for (const testing::SolveRow& row : refusals) testing::expect_solve_row(row);
  // The checks see the old areas of 0, and an area off by a part in a million.
  auto vertex = [](double x, double y) { return py_list_from_floats(std::vector<double>{x, y}); };
  auto hull = [&](double area) {
    return py_dict_from_pairs({{py_str_from("hull"), py_list_from_vec({vertex(647000000, -730000000), vertex(647000004, -730000000),
                                                                       vertex(647000003, -729999997), vertex(647000002, -729999996)})},
                               {py_str_from("n_vertices"), py_int(4)},
                               {py_str_from("area"), py_float(area)},
                               {py_str_from("perimeter"), py_float(13.048627177541054)}});
  };
  auto list = [](std::vector<double> xy) { return py_list_from_floats(xy); };
  const PyValue far_points = py_dict_from_pairs({{py_str_from("points"), list({647000000, -730000000, 647000002, -729999999, 647000004, -730000000,
                                                                               647000003, -729999997, 647000001, -729999998, 647000002, -729999996})}});
  const PyValue far_squares = py_dict_from_pairs(
      {{py_str_from("p"), list({97900000, 98600000, 97900002.5, 98600000, 97900000, 98600002.5})},
       {py_str_from("q"), list({97900000.5, 98600000.5, 97900001.5, 98600000.5, 97900001.5, 98600001.5, 97900000.5, 98600001.5})}});
  const CheckRow checks[] = {
      {"convex_hull", far_points, hull(9), hull(0)},
      {"convex_hull", far_points, hull(9), hull(9.000009)},
      {"convex_polygon_intersection", far_squares, floats({{"area", 0.875}}), floats({{"area", 0}})},
      {"convex_polygon_intersection", far_squares, floats({{"area", 0.875}}), floats({{"area", 0.8750009}})},
  };
  for (const CheckRow& row : checks) expect_check_tells(row);
}

// ---- Distances from a point to a segment that cancel ----

TEST(Trust, PointSegmentDistancesThatCancel) {
  // Exact values of the decimals from fractions and a 40-digit square root (CPython 3.12). The
  // doubles' projection showed the first 0.11 off (a point 2e-17 from the line), the second
  // 0.19 off (1620000.5 from the origin), the third 2.9e-5 off (at 1e135), the fifth 0.13 off (a
  // point 2e-14 from the segment's end); the fourth, 6e-5 from an end at 2.3e11, was withheld.
  const RightRow rows[] = {
      {R"({"key":"point_segment_distance","inputs":{"px":-0.002918241860292589,"py":0.05802546722697499,"x1":0.060000303108055084,"y1":0.06809273872426462,"x2":-0.06583678682864026,"y2":0.0479581957296854}})",
       {{"distance", 1.9590802579723655443e-17}, {"qx", -0.002918241860292592}, {"qy", 0.05802546722697501}}, 0.13},
      {R"({"key":"point_segment_distance","inputs":{"px":1620000.500012679,"py":-3070000.26864179,"x1":1620000.6856217661,"y1":-3070000.9129963727,"x2":1620000.314403592,"y2":-3069999.62428721}})",
       {{"distance", 3.2563271813129998973e-10}, {"qx", 1620000.5000126788}, {"qy", -3070000.26864179}}, 3e6},
      {R"({"key":"point_segment_distance","inputs":{"px":4.876794870981402e+135,"py":3.789589154251878e+134,"x1":6.162602861e+134,"y1":-4.00441107114754e+135,"x2":9.137329455893061e+135,"y2":4.762328902e+135}})",
       {{"distance", 1.0121986563302063771e+124}, {"qx", 4.87679487098866e+135}, {"qy", 3.789589154181329e+134}}, 9e135},
      {R"({"key":"point_segment_distance","inputs":{"px":234000000000.01834,"py":-468000000000.0173,"x1":234000000000.0184,"y1":-468000000000.0173,"x2":234000000000.00906,"y2":-467999999999.9807}})",
       {{"distance", 5.8136844401712334e-05}, {"qx", 234000000000.0184}, {"qy", -468000000000.0173}}, 4.7e11},
      {R"({"key":"point_segment_distance","inputs":{"px":-7.771946164117978,"py":60.4008174282513,"x1":-56.01,"y1":18.3542698167,"x2":-7.771946164117978,"y2":60.40081742825133}})",
       {{"distance", 2.2614839946067907124e-14}, {"qx", -7.771946164117993}, {"qy", 60.400817428251315}}, 60},
  };
  for (const RightRow& row : rows) expect_right(row);
  // The check holds the distance to its own 1e-9: the old values are refused, beside the right.
  auto segment = [](double px, double py, double x1, double y1, double x2, double y2) {
    return floats({{"px", px}, {"py", py}, {"x1", x1}, {"y1", y1}, {"x2", x2}, {"y2", y2}});
  };
  auto answer = [](double d, double qx, double qy) { return floats({{"distance", d}, {"qx", qx}, {"qy", qy}}); };
  const CheckRow checks[] = {
      {"point_segment_distance",
       segment(-0.002918241860292589, 0.05802546722697499, 0.060000303108055084, 0.06809273872426462, -0.06583678682864026, 0.0479581957296854),
       answer(1.95908025797e-17, -0.00291824186029, 0.058025467227), answer(1.73472347598e-17, -0.00291824186029, 0.058025467227)},
      {"point_segment_distance",
       segment(1620000.500012679, -3070000.26864179, 1620000.6856217661, -3070000.9129963727, 1620000.314403592, -3069999.62428721),
       answer(3.25632718131e-10, 1620000.50001, -3070000.26864), answer(3.86684202297e-10, 1620000.50001, -3070000.26864)},
      {"point_segment_distance",
       segment(1620000.500012679, -3070000.26864179, 1620000.6856217661, -3070000.9129963727, 1620000.314403592, -3069999.62428721),
       answer(3.25632718131e-10, 1620000.50001, -3070000.26864), answer(3.25633e-10, 1620000.50001, -3070000.26864)},
      // The right distance with the foot shown at an end from which the segment runs towards P.
      {"point_segment_distance", segment(3, 4, 0, 0, 6, 0), answer(4, 3, 0), answer(4, 0, 0)},
  };
  for (const CheckRow& row : checks) expect_check_tells(row);
}

// ---- Hulls and segment meetings on the decimals ----

TEST(Trust, FlatAndFarHullsAndNearMissesOfSegments) {
  // Exact values of the decimals' hull from fractions and 40-digit square roots (CPython 3.12).
  // The shoelace on doubles showed the first area a third off (a hull of 1e-3 at 1.7e11), the
  // second 1.5e-8 off (nearly collinear), the third 1.8e-6 off (flat, at 1.5e6).
  const RightRow rows[] = {
      {R"({"key":"convex_hull","inputs":{"points":"-169000000000.02252 380999999999.9888, -169000000002.97955 380999999998.5102, -169000000005.7653 380999999997.1174, -169000000001.45947 380999999999.27026, -168999999991.0125 381000000004.4938, -169000000008.669 380999999995.66547, -169000000004.41406 380999999997.79297, -169000000009.1822 380999999995.40894"}})",
       {{"area", 9.6947025000000003076e-04}, {"perimeter", 40.628693278656407988}}, 0},
      {R"({"key":"convex_hull","inputs":{"points":"-0.009264572078155758 -0.004632286025274535, 0.0146011998787 0.0073006, 0.0235212844827 0.011760642"}})",
       {{"area", 3.8126696329524618373e-12}, {"perimeter", 0.07331140374241486113}}, 0},
      {R"({"key":"convex_hull","inputs":{"points":"827000.0063 -1509999.99685051, 827000.060483637 -1509999.9697581818, 826999.9918384543 -1510000.0040807729, 826999.9393 -1510000.03037, 827000.0019370455 -1509999.9990314771, 826999.9292303185 -1510000.0353848408, 827000.06761645 -1509999.966191775, 827000.0691085192 -1509999.9654457404, 826999.944 -1510000.028, 826999.9873311118 -1510000.006334444"}})",
       {{"area", 1.39879127263893998322e-06}, {"perimeter", 0.31277718070569406799}}, 0},
  };
  for (const RightRow& row : rows) expect_right(row);
  // Segments that miss by far less than 1e-9 of their length, or by 1e-10 with an end at 1e10,
  // were withheld: the check took them as meeting.
  const char* none = R"([["status","none",""],["x",null,""],["y",null,""]])";
  const testing::SolveRow meetings[] = {
      {R"({"key":"segment_intersection","inputs":{"points":"0 0, 4 4, 0 4, 4 1e10"}})", "SOLVED", none},
      {R"({"key":"segment_intersection","inputs":{"points":"0 0, 4 4, 0 4, 1.999999999999 2.000000000001"}})", "SOLVED", none},
      {R"({"key":"segment_intersection","inputs":{"points":"6.864 -1.7300363994, -3.384554134 -0.987738660072818, -3.384554134 -0.98773866, 2.021846506447197 7.425"}})",
       "SOLVED", none},
      {R"({"key":"segment_intersection","inputs":{"points":"0 0, 4 4, 0 4, 2.000000000001 1.999999999999"}})", "SOLVED",
       R"([["status","point",""],["x",2.0,""],["y",2.0,""]])"},
  };
  for (const testing::SolveRow& row : meetings) testing::expect_solve_row(row);
  // The checks: the old hull area, and one off by a part in a million; "none" for segments that
  // cross 1e-12 past an end, and "overlap" for parallel segments 1e-12 apart.
  auto vertex = [](double x, double y) { return py_list_from_floats(std::vector<double>{x, y}); };
  auto flat_hull = [&](double area) {
    return py_dict_from_pairs({{py_str_from("hull"), py_list_from_vec({vertex(-0.009264572078155758, -0.004632286025274535),
                                                                       vertex(0.0235212844827, 0.011760642), vertex(0.0146011998787, 0.0073006)})},
                               {py_str_from("n_vertices"), py_int(3)},
                               {py_str_from("area"), py_float(area)},
                               {py_str_from("perimeter"), py_float(0.0733114037424)}});
  };
  auto points = [](std::vector<double> xy) { return py_dict_from_pairs({{py_str_from("points"), py_list_from_floats(xy)}}); };
  auto status = [](const char* s) {
    return py_dict_from_pairs({{py_str_from("status"), py_str_from(s)}, {py_str_from("x"), PyValue()}, {py_str_from("y"), PyValue()}});
  };
  const PyValue flat = points({-0.009264572078155758, -0.004632286025274535, 0.0146011998787, 0.0073006, 0.0235212844827, 0.011760642});
  const CheckRow checks[] = {
      {"convex_hull", flat, flat_hull(3.81266963295e-12), flat_hull(3.81266968951e-12)},
      {"convex_hull", flat, flat_hull(3.81266963295e-12), flat_hull(3.81267344562e-12)},
      {"segment_intersection", points({0, 0, 4, 4, 0, 4, 1.999999999999, 2.000000000001}), status("none"), status("point")},
      {"segment_intersection", points({0, 0, 4, 4, 0, 4, 2.000000000001, 1.999999999999}),
       py_dict_from_pairs({{py_str_from("status"), py_str_from("point")}, {py_str_from("x"), py_float(2)}, {py_str_from("y"), py_float(2)}}),
       status("none")},
      {"segment_intersection", points({0, 0, 4, 4, 1, 1.000000000001, 5, 5.000000000001}), status("none"), status("overlap")},
  };
  for (const CheckRow& row : checks) expect_check_tells(row);
}

// ---- Rectangles of flat hulls, and point sets of far-apart sizes ----

TEST(Trust, FlatRectanglesAndDistancesBesideHugeOnes) {
  // Exact values of the decimals from fractions and 40-digit square roots (CPython 3.12). The
  // first rectangle (width 6e-8 at 4.8e7) was shown 2.6% off; the second (at 1e157, area near
  // the largest double) was withheld; the Hausdorff distance of 1 beside 1e200 was withheld.
  const RightRow rows[] = {
      {R"({"key":"min_area_rectangle","inputs":{"points":"48399997.9364448 -22800001.031777613, 48400001.2785038 -22799999.360748097, 48399999.505233504 -22800000.247383248, 48400000.713 -22799999.6435, 48399999.53672609 -22800000.231636956, 48399999.351266 -22800000.32436706, 48399998.79567204 -22800000.60216398, 48399999.35166299 -22800000.3241685, 48399998.035407476 -22800000.982296266, 48400001.68599031 -22799999.157004844"}})",
       {{"area", 2.43710279892993176120e-07}, {"width", 5.81353393779544419978e-08}, {"length", 4.19211932880554893899}}, 0},
      {R"({"key":"min_area_rectangle","inputs":{"points":"2.4874158053518058e+157 -3.662e+149, 3.39119e+157 -4.6949291e+149, -3.500672482e+157 4.33876805981342e+149, 2.72037406949e+157 9.468168631483841e+148, -3.23e+157 2.13146e+149, -4.795428787e+157 -5.27871166333e+149, 3.977605731115915e+157 8.814546286914638e+148, 1.1095104413330158e+157 3.7609211718964934e+149, 3.348365599749e+157 -4.54679130229e+149, -2.596126186e+157 2.057e+149, -1.7984258940474235e+157 -1.247e+148, 4.04e+157 -4.143e+149, 1.673514194434341e+157 3.54e+149, -1.826948094788281e+157 -3.52e+149, 3.262903996220353e+157 2.6136800259319617e+149, 1.9563295367324727e+157 2.577165485e+149, -2.4957084896307623e+157 -3.6818692869918603e+149, -2.4e+157 -1.1334258416536519e+149, 3.4855334176794147e+157 3.4e+149, -4.045e+157 -5.146277526521099e+149, 4.854e+157 -6.79251392643001e+148, -3.16e+157 4.91858e+149, -9.895640603894522e+156 -1.60690575973e+149, 1.604973058e+157 -4.0189779e+149, -2.3778806045465172e+157 -3.476789849813469e+149, 2.07165041849105e+157 -2.32503e+149, -1.11519e+157 -2.3762640043e+149, -3.385e+157 -2.3645470999915394e+149, -3.10401581753519e+157 3.940645296950192e+149, -2.911564178308591e+157 -7.07698e+148, 1.591222263e+157 -1.304723e+149, -1.901e+156 2.5162564e+149, 4.066e+157 -1.79e+149, -5.06107577738608e+157 1.073560837e+149, -3.4671901e+157 -1.892e+149, 1.61142e+157 -1.023e+149, -3.854448485e+157 -3.50796e+149"}})",
       {{"area", 9.99506097110051399916e+307}, {"width", 1.00806702797943933998e+150}, {"length", 9.91507577738608008620e+157}}, 0},
      {R"({"key":"hausdorff_distance","inputs":{"a":"0 0, 1 0","b":"0 0, 1e200 0"}})", {{"distance", 1e200}, {"from_a", 1}, {"from_b", 1e200}}, 0},
  };
  for (const RightRow& row : rows) expect_right(row);
  // The checks refuse the old rectangle and one off by a part in a million, and a directed
  // distance of 1 shown as 0 or off by a part in a million.
  const PyValue flat = py_dict_from_pairs({{py_str_from("points"), py_list_from_floats(std::vector<double>{48399997.9364448, -22800001.031777613, 48400001.2785038, -22799999.360748097, 48399999.505233504, -22800000.247383248, 48400000.713, -22799999.6435, 48399999.53672609, -22800000.231636956, 48399999.351266, -22800000.32436706, 48399998.79567204, -22800000.60216398, 48399999.35166299, -22800000.3241685, 48399998.035407476, -22800000.982296266, 48400001.68599031, -22799999.157004844})}});
  auto rectangle = [](double area, double width, double length) { return floats({{"area", area}, {"width", width}, {"length", length}}); };
  const PyValue sets = py_dict_from_pairs({{py_str_from("a"), py_list_from_floats(std::vector<double>{0, 0, 1, 0})},
                                           {py_str_from("b"), py_list_from_floats(std::vector<double>{0, 0, 1e200, 0})}});
  auto hausdorff = [](double from_a) { return floats({{"distance", 1e200}, {"from_a", from_a}, {"from_b", 1e200}}); };
  const CheckRow checks[] = {
      {"min_area_rectangle", flat, rectangle(2.43710279893e-07, 5.8135339378e-08, 4.19211932881),
       rectangle(2.37450048286e-07, 5.6642139957e-08, 4.19211932881)},
      {"min_area_rectangle", flat, rectangle(2.43710279893e-07, 5.8135339378e-08, 4.19211932881),
       rectangle(2.43710523603e-07, 5.8135397513e-08, 4.19211932881)},
      {"hausdorff_distance", sets, hausdorff(1), hausdorff(0)},
      {"hausdorff_distance", sets, hausdorff(1), hausdorff(1.000001)},
  };
  for (const CheckRow& row : checks) expect_check_tells(row);
}

// ---- Rectangles tied at the least area with different sides ----

TEST(Trust, RectanglesTiedAtTheLeastArea) {
  // Three vertices within 1e-310 of the origin beside (4, 0) and (-1e-310, -2): the edges bear
  // rectangles 2 by 4 and sqrt(3.2) by sqrt(20), whose areas are exactly equal (fractions,
  // CPython 3.12). The check took the other tie than the body's and withheld the answer. Either
  // tie passes; a rectangle of that area with other sides, or an area off by a part in a
  // million, does not.
  const PyValue tied = py_dict_from_pairs({{py_str_from("points"),
                                            py_list_from_floats(std::vector<double>{1e-310, 1e-310, -1e-310, 1e-310, 4, 0, -1e-310, -2})}});
  auto rectangle = [](double area, double width, double length) { return floats({{"area", area}, {"width", width}, {"length", length}}); };
  const CheckRow checks[] = {
      {"min_area_rectangle", tied, rectangle(8, 2, 4), rectangle(8, 1.9, 8 / 1.9)},
      {"min_area_rectangle", tied, rectangle(8, 1.7888543819998317571, 4.4721359549995793928),
       rectangle(8, 1.7888543819998317571 * 1.000001, 4.4721359549995793928 / 1.000001)},
      {"min_area_rectangle", tied, rectangle(8, 2, 4), rectangle(8 * 1.000001, 2 * 1.000001, 4)},
  };
  for (const CheckRow& row : checks) expect_check_tells(row);
}

// ---- Caps and rectangles whose true measures are normal doubles ----

TEST(Trust, CapsAndRectanglesAtEveryScaleAndPlace) {
  // Exact values from 50-digit decimals. The cap's (pi h) h was subnormal and the check refused
  // the volume; the rectangle's projections at 5e8 lost its width's ninth digit and were withheld.
  const RightRow rows[] = {
      {R"({"key":"spherical_cap","inputs":{"radius":"1e200","height":"1e-160"}})",
       {{"volume", 3.1415926535897932384626433832795028841970e-120}, {"cap_area", 6.283185307179586476925286766559005768394e40},
        {"base_radius", 141421356237309504880.16887242096980785696718753769}}, 0},
      {R"({"key":"min_area_rectangle","inputs":{"points":"530000000.25 -610000000.5, 530000003.5 -610000000.25, 530000002.75 -609999997.75, 530000000.125 -609999998.5"}})",
       {{"area", 8.3125}, {"width", 2.55015858791750670305745652099435743352423}, {"length", 3.25960120260132435729148577871459220826404}}, 0},
      {R"({"key":"min_area_rectangle","inputs":{"points":"-52900000 -59800000, -52899998 -59799998, -52899996 -59800000, -52899998 -59800002"}})",
       {{"area", 8}, {"width", 2.828427124746190097603377448419396157139344}, {"length", 2.828427124746190097603377448419396157139344}}, 0},
  };
  for (const RightRow& row : rows) expect_right(row);
  // Measures beyond the doubles are refused: this cap showed volume, area and base radius 0.0,
  // and this rectangle an area of 0.0.
  const testing::SolveRow refusals[] = {
      {R"({"key":"spherical_cap","inputs":{"radius":"5e-300","height":"2e-300"}})", "INVALID_INPUT",
       "Spherical cap: volume, curved area, base radius: the numbers are too large or too small to compute with."},
      {R"({"key":"min_area_rectangle","inputs":{"points":"0 0, 2e-160 2e-160, 4e-160 0, 2e-160 -2e-160"}})", "INVALID_INPUT",
       "Minimum-area enclosing rectangle: the numbers are too large or too small to compute with."},
  };
  for (const testing::SolveRow& row : refusals) testing::expect_solve_row(row);
  // The cap's check is relative to the values themselves: a base radius of 0 at 1e-150 and a
  // tiny volume off by a part in a million no longer pass under an absolute floor of 1.
  auto cap = [](double volume, double area, double base) {
    return floats({{"volume", volume}, {"cap_area", area}, {"base_radius", base}});
  };
  const CheckRow checks[] = {
      {"spherical_cap", floats({{"radius", 5e-100}, {"height", 2e-100}}), cap(5.445427266222308e-299, 6.283185307179586e-199, 4e-100),
       cap(5.445427266222308e-299, 6.283185307179586e-199, 0)},
      {"spherical_cap", floats({{"radius", 5e-100}, {"height", 2e-100}}), cap(5.445427266222308e-299, 6.283185307179586e-199, 4e-100),
       cap(5.445432711649574e-299, 6.283185307179586e-199, 4e-100)},
  };
  for (const CheckRow& row : checks) expect_check_tells(row);
}

// ---- Polylines at every scale ----

TEST(Trust, PolylinesAtEveryScale) {
  // Lengths at 1e165 were withheld by a check whose squares overflowed.
  const RightRow rows[] = {
      {R"({"key":"polyline_length","inputs":{"points":"0 0, 3e165 4e165, 3e165 1e166"}})", {{"length", 1.1e166}}, 0},
      {R"({"key":"polyline_length","inputs":{"points":"0 0, 3e-300 4e-300, 3e-300 1e-299"}})", {{"length", 1.1e-299}}, 0},
  };
  for (const RightRow& row : rows) expect_right(row);
  // The polyline's check is relative to the length: at 1e-300 a length of 0 passed under an
  // absolute floor of 1.
  auto polyline = [](double length) {
    return py_dict_from_pairs({{py_str_from("length"), py_float(length)}, {py_str_from("segments"), py_int(2)}});
  };
  const PyValue tiny = py_dict_from_pairs({{py_str_from("points"), py_list_from_floats(std::vector<double>{0, 0, 3e-300, 4e-300, 3e-300, 1e-299})}});
  const CheckRow checks[] = {
      {"polyline_length", tiny, polyline(1.1e-299), polyline(0)},
      {"polyline_length", tiny, polyline(1.1e-299), polyline(1.1000011e-299)},
  };
  for (const CheckRow& row : checks) expect_check_tells(row);
}

// ---- Smallest enclosing circles of small sets ----

TEST(Trust, EnclosingCirclesOfSmallSets) {
  // Within 1 of the origin the set is worked in units of its own size: an absolute slack of
  // 1e-12 held every point of these sets, the first point came back as the circle and the
  // check withheld it.
  const RightRow rows[] = {
      {R"({"key":"min_enclosing_circle","inputs":{"points":"0 0, 4e-200 0, 2e-200 1e-200"}})",
       {{"cx", 2e-200}, {"cy", 0}, {"radius", 2e-200}}, 2e-200},
      {R"({"key":"min_enclosing_circle","inputs":{"points":"0 0, 1e-13 0"}})", {{"cx", 5e-14}, {"cy", 0}, {"radius", 5e-14}}, 5e-14},
  };
  for (const RightRow& row : rows) expect_right(row);
}

// ---- Smallest enclosing circles far from the origin ----

// The circle comes from its support points exactly, on the typed decimals: far from the
// origin the doubles' centre was withheld for its 12-digit rounding, and at
// "1000000 1000000, 1000000.001 1000000" the radius from the doubles was wrong by 6e-8 of
// itself (1000000.001 lies 6e-11 from its double). Each shown value is the exact one rounded
// to 12 digits (exact values from fractions, CPython 3.12).
TEST(Trust, EnclosingCirclesFarFromTheOrigin) {
  struct Row {
    const char* points;
    double cx, cy, radius;
  };
  const Row rows[] = {
      {"1000000 1000000, 1000000.001 1000000", 1000000.0005, 1000000, 0.0005},
      {"123456789.125 987654321.5, 123456793.25 987654322.75, 123456790.5 987654325.125", 123456790.959, 987654322.877,
       2.29405288134},  // exact 2.2940528813419326649...
      // Four concyclic points: the support is any three, or two opposite ones.
      {"100000000.1 200000000.2, 100000003.1 200000000.2, 100000000.1 200000004.2, 100000003.1 200000004.2", 100000001.6,
       200000002.2, 2.5},
      // Exact centre (-3999999999999.05, 1000000000000.5), radius 1.6918924315688630...
      {"-4000000000000.7 1000000000000.3, -3999999999998.1 1000000000001.9, -3999999999999.4 1000000000000.35, "
       "-4000000000000 999999999999.1",
       -4000000000000.0, 1000000000000.0, 1.69189243157},
      {"1.23e299 -4.5e298, 1.29e299 -3.9e298, 1.25e299 -4.0e298, 1.24e299 -4.4e298", 1.26e299, -4.2e298, 4.24264068712e297},
      {"3.1e-300 2.7e-300, 3.6e-300 2.2e-300, 3.3e-300 2.9e-300", 3.45e-300, 2.55e-300, 3.80788655293e-301},
  };
  for (const Row& row : rows) {
    const std::string request = std::string(R"({"key":"min_enclosing_circle","inputs":{"points":")") + row.points + R"("}})";
    SCOPED_TRACE(request);
    auto answer = json_parse(solve_request(geometry_model(), request));
    ASSERT_TRUE(answer.has_value());
    ASSERT_EQ(answer->find("outcome")->as_string(), "SOLVED") << json_write(*answer);
    const std::pair<const char*, double> want[] = {{"cx", row.cx}, {"cy", row.cy}, {"radius", row.radius}};
    for (size_t k = 0; k < std::size(want); k++) {
      const Json& shown = answer->find("values")->items()[k];
      EXPECT_EQ(shown.items()[0].as_string(), want[k].first);
      EXPECT_EQ(shown.items()[1].as_double(), want[k].second) << want[k].first;
    }
  }
}

// The check verifies the circle the support points give, exactly: a radius off by 6e-8 of
// itself, a centre one unit off in its 12th digit, a support that leaves a point outside or
// whose circle is not the smallest around it, fail; the right answers pass.
TEST(Trust, EnclosingCircleCheckTellsWrongCircles) {
  auto points = [](std::vector<double> xy) {
    return py_dict_from_pairs({{py_str_from("points"), py_list_from_floats(std::move(xy))}});
  };
  auto circle = [](double cx, double cy, double r, std::vector<std::array<double, 2>> support) {
    std::vector<PyValue> on;
    for (const auto& p : support) on.push_back(py_list_from_floats(std::vector<double>{p[0], p[1]}));
    return py_dict_from_pairs({{py_str_from("cx"), py_float(cx)},
                               {py_str_from("cy"), py_float(cy)},
                               {py_str_from("radius"), py_float(r)},
                               {py_str_from("_support"), py_list_from_vec(std::move(on))}});
  };
  const PyValue trap = points({1000000, 1000000, 1000000.001, 1000000});
  const PyValue far = points({123456789.125, 987654321.5, 123456793.25, 987654322.75, 123456790.5, 987654325.125});
  const std::vector<std::array<double, 2>> far_support = {
      {123456789.125, 987654321.5}, {123456793.25, 987654322.75}, {123456790.5, 987654325.125}};
  const PyValue obtuse = points({0, 0, 4, 0, 2, 1});
  const CheckRow checks[] = {
      {"min_enclosing_circle", trap, circle(1000000.0005, 1000000, 0.0005, {{1000000, 1000000}, {1000000.001, 1000000}}),
       circle(1000000.0005, 1000000, 0.000500000023749, {{1000000, 1000000}, {1000000.001, 1000000}})},
      {"min_enclosing_circle", far, circle(123456790.959, 987654322.877, 2.29405288134, far_support),
       circle(123456790.96, 987654322.877, 2.29405288134, far_support)},
      // The diameter of the first two leaves the third outside.
      {"min_enclosing_circle", far, circle(123456790.959, 987654322.877, 2.29405288134, far_support),
       circle(123456791.1875, 987654322.125, 2.1551174562, {{123456789.125, 987654321.5}, {123456793.25, 987654322.75}})},
      // The circle through all three holds them, but its centre (2, -1.5) is outside the
      // obtuse triangle: the diameter's circle is smaller.
      {"min_enclosing_circle", obtuse, circle(2, 0, 2, {{0, 0}, {4, 0}}), circle(2, -1.5, 2.5, {{0, 0}, {4, 0}, {2, 1}})},
      // A support point that is not an input point.
      {"min_enclosing_circle", obtuse, circle(2, 0, 2, {{0, 0}, {4, 0}}), circle(2, 0, 2, {{0, 0}, {4, 0.0000001}})},
  };
  for (const CheckRow& row : checks) expect_check_tells(row);
}
// ---- Spheres through four points at every scale ----

TEST(Trust, SpheresThroughFourPointsAtEveryScale) {
  // The squared radius underflowed to 0 at 1e-200 (withheld) and overflowed at 1e165 (refused),
  // though the radius, sqrt(3)/2 of the edge, is a double.
  const RightRow rows[] = {
      {R"({"key":"sphere_four_points","inputs":{"points":"1e-200 0 0, 0 1e-200 0, 0 0 1e-200, 0 0 0"}})",
       {{"cx", 5e-201}, {"cy", 5e-201}, {"cz", 5e-201}, {"radius", 8.660254037844386467637231707529361834714e-201}}, 0},
      {R"({"key":"sphere_four_points","inputs":{"points":"1e165 0 0, 0 1e165 0, 0 0 1e165, 0 0 0"}})",
       {{"cx", 5e164}, {"cy", 5e164}, {"cz", 5e164}, {"radius", 8.660254037844386467637231707529361834714e164}}, 0},
      // A sphere of radius 2.6 about 1e12 from the origin: the centre's own double is 2e-4 of
      // a step wide, and the equidistance check withheld it.
      {R"({"key":"sphere_four_points","inputs":{"points":"987654321012 -123456789012 456789012345, 987654321014.5 -123456789011.875 456789012344.25, 987654321012.375 -123456789008.75 456789012345.5, 987654321011.5 -123456789010.875 456789012347.875"}})",
       {{"cx", 987654321013.75870985630243996528}, {"cy", -123456789010.75142853698524447873},
        {"cz", 456789012346.51837809817725913781}, {"radius", 2.6377003442268696104873778739969984}}, 3.5},
  };
  for (const RightRow& row : rows) expect_right(row);
  // Its right answer passes; a radius a part in a million off (well inside the centre's
  // rounding) and a centre off by 1e-3 fail.
  auto far_points = [] {
    return py_dict_from_pairs({{py_str_from("points"),
                                py_list_from_floats(std::vector<double>{
                                    987654321012, -123456789012, 456789012345, 987654321014.5, -123456789011.875,
                                    456789012344.25, 987654321012.375, -123456789008.75, 456789012345.5, 987654321011.5,
                                    -123456789010.875, 456789012347.875})}});
  };
  auto sphere = [](double cx, double r) {
    return floats({{"cx", cx}, {"cy", -123456789010.75143}, {"cz", 456789012346.5184}, {"radius", r}});
  };
  const CheckRow checks[] = {
      {"sphere_four_points", far_points(), sphere(987654321013.7587, 2.63770034422687),
       sphere(987654321013.7587, 2.63770034422687 * (1 + 1e-6))},
      {"sphere_four_points", far_points(), sphere(987654321013.7587, 2.63770034422687),
       sphere(987654321013.7597, 2.63770034422687)},
  };
  for (const CheckRow& row : checks) expect_check_tells(row);
}

// ---- Flat spheroids: the check's quadrature graded toward the bend of its integrand ----

TEST(Trust, FlatSpheroidsAreAnswered) {
  // Exact values from 85-digit decimals (artanh of the eccentricity).
  const RightRow rows[] = {
      {R"({"key":"spheroid_measures","inputs":{"a":"1","c":"0.001"}})",
       {{"surface_area", 6.2832330650805499062}, {"volume", 4.1887902047863913649e-3}}, 0},
      {R"({"key":"spheroid_measures","inputs":{"a":"66.887","c":"0.006"}})",
       {{"surface_area", 2.8110161346695484099e4}, {"volume", 1.1244063632800414609e2}}, 0},
      {R"({"key":"spheroid_measures","inputs":{"a":"1","c":"0.000002"}})",
       {{"surface_area", 6.2831853075268080389}, {"volume", 8.3775804095727827704e-6}}, 0},
      {R"({"key":"spheroid_measures","inputs":{"a":"0.7384525","c":"0.00005666641"}})",
       {{"surface_area", 3.4262971467531664338}, {"volume", 1.2943729818295991903e-4}}, 0},
  };
  for (const RightRow& row : rows) expect_right(row);
  auto measures = [](double S, double V) { return floats({{"surface_area", S}, {"volume", V}}); };
  // A surface wrong by a part in a million, for a flat, a round and a long spheroid.
  const CheckRow checks[] = {
      {"spheroid_measures", floats({{"a", 1}, {"c", 0.001}}), measures(6.28323306508055, 4.18879020478639e-3),
       measures(6.28323306508055 * (1 + 1e-6), 4.18879020478639e-3)},
      {"spheroid_measures", floats({{"a", 1}, {"c", 0.000002}}), measures(6.28318530752681, 8.37758040957278e-6),
       measures(6.28318530752681 * (1 - 1e-6), 8.37758040957278e-6)},
      {"spheroid_measures", floats({{"a", 1}, {"c", 100}}), measures(987.00937292, 418.879020479),
       measures(987.00937292 * (1 + 1e-6), 418.879020479)},
  };
  for (const CheckRow& row : checks) expect_check_tells(row);
}

// ---- Flat ellipses and steep parabolas: quadrature graded toward the bend ----

TEST(Trust, FlatEllipsesAndSteepParabolasAreAnswered) {
  // Exact values from 50-digit decimals (the arithmetic-geometric mean; the closed form).
  const RightRow rows[] = {
      {R"({"key":"ellipse_perimeter","inputs":{"a":"1000","b":"1"}})",
       {{"perimeter", 4.0000155881046880495e3}, {"area", 3.1415926535897933718e3}}, 0},
      {R"({"key":"ellipse_perimeter","inputs":{"a":1,"b":0.001}})",
       {{"perimeter", 4.0000155881046879358}, {"area", 3.1415926535897933068e-3}}, 0},
      {R"({"key":"parabola_arc_length","inputs":{"a":"2000","b":"0","x0":"0","x1":"1"}})",
       {{"length", 2.0000011858996035699e3}}, 0},
      {R"({"key":"parabola_arc_length","inputs":{"a":"22000","b":"0","x0":"0","x1":"1"}})",
       {{"length", 2.2000000135057864100e4}}, 0},
      {R"({"key":"parabola_arc_length","inputs":{"a":"700","b":"3","x0":"-1","x1":"1"}})",
       {{"length", 1.4000124552660456629e3}}, 0},
  };
  for (const RightRow& row : rows) expect_right(row);
  const CheckRow checks[] = {
      {"ellipse_perimeter", floats({{"a", 1000}, {"b", 1}}), floats({{"perimeter", 4000.0155881}, {"area", 3141.59265359}}),
       floats({{"perimeter", 4000.0155881 * (1 + 1e-6)}, {"area", 3141.59265359}})},
      {"parabola_arc_length", floats({{"a", 2000}, {"b", 0}, {"x0", 0}, {"x1", 1}}), floats({{"length", 2000.0011859}}),
       floats({{"length", 2000.0011859 * (1 - 1e-6)}})},
      // A short arc: a floor of 1 let any error below 1e-9 pass.
      {"parabola_arc_length", floats({{"a", 1}, {"b", 0}, {"x0", 0}, {"x1", 1e-12}}), floats({{"length", 1e-12}}),
       floats({{"length", 1.000001e-12}})},
  };
  for (const CheckRow& row : checks) expect_check_tells(row);
  // The least axis ratio is decided on the axes as written: a ratio a hair below 0.001, which
  // B / A in doubles rounds to 0.001 itself, was answered.
  const testing::SolveRow below_the_limit[] = {
      {R"({"key":"ellipse_perimeter","inputs":{"a":22.612677082436008,"b":0.022612677082436007}})", "INVALID_INPUT",
       "Perimeter of an ellipse (exact, by the complete elliptic integral): the axis ratio must be at least 0.001."},
      {R"({"key":"ellipse_perimeter","inputs":{"a":0.022612677082436007,"b":22.612677082436008}})", "INVALID_INPUT",
       "Perimeter of an ellipse (exact, by the complete elliptic integral): the axis ratio must be at least 0.001."},
      {R"({"key":"ellipse_perimeter","inputs":{"a":2.7131445292013075e+43,"b":2.713144529201307e+40}})",
       "INVALID_INPUT",
       "Perimeter of an ellipse (exact, by the complete elliptic integral): the axis ratio must be at least 0.001."},
  };
  for (const testing::SolveRow& row : below_the_limit) testing::expect_solve_row(row);
}

// ---- Circles whose squares leave the doubles: answered in their own units ----

TEST(Trust, HugeAndFarCirclesAreAnswered) {
  const RightRow rows[] = {
      {R"({"key":"circle_line_intersection","inputs":{"cx":0,"cy":0,"r":5e155,"a":1,"b":0,"c":-3e155}})",
       {{"count", 2}, {"x1", 3e155}, {"y1", -4e155}, {"x2", 3e155}, {"y2", 4e155}}, 5e155},
      {R"({"key":"circle_line_intersection","inputs":{"cx":0,"cy":0,"r":1,"a":1e-200,"b":0,"c":0}})",
       {{"count", 2}, {"x1", 0}, {"y1", -1}, {"x2", 0}, {"y2", 1}}, 1},
      // Far from the origin the line's value at the centre cancelled, and the check withheld.
      {R"({"key":"circle_line_intersection","inputs":{"cx":1000000000.5,"cy":1000000000.25,"r":5,"a":1,"b":1,"c":-2000000001}})",
       {{"count", 2}, {"x1", 999999997.0916765}, {"y1", 1000000003.9083235}, {"x2", 1000000004.1583235}, {"y2", 999999996.8416765}},
       1000000004.2},
  };
  for (const RightRow& row : rows) expect_right(row);
  auto line_inputs = floats({{"cx", 1000000000.5}, {"cy", 1000000000.25}, {"r", 5}, {"a", 1}, {"b", 1}, {"c", -2000000001}});
  auto line_points = [](double x1) {
    return py_dict_from_pairs({{py_str_from("count"), py_int(2)}, {py_str_from("x1"), py_float(x1)},
                               {py_str_from("y1"), py_float(1000000003.9083235)}, {py_str_from("x2"), py_float(1000000004.1583235)},
                               {py_str_from("y2"), py_float(999999996.8416765)}});
  };
  // A point off by a part in a million of the radius.
  expect_check_tells({"circle_line_intersection", line_inputs, line_points(999999997.0916765),
                      line_points(999999997.0916765 + 5e-6)});
}

TEST(Trust, AccurateChecksStillRefuseWrongValues) {
  const PyValue near_points = py_list_from_floats(std::vector<double>{3e-300, 3e-300, 1e-300, 1e-300, 2e-300, 2e-300});
  auto nearest_inputs = [&] {
    return py_dict_from_pairs({{py_str_from("px"), py_float(0)}, {py_str_from("py"), py_float(0)},
                               {py_str_from("points"), near_points}});
  };
  auto nearest_outputs = [](int64_t index, double d, double x) {
    return py_dict_from_pairs({{py_str_from("index"), py_int(index)}, {py_str_from("distance"), py_float(d)},
                               {py_str_from("nx"), py_float(x)}, {py_str_from("ny"), py_float(x)}});
  };
  // The nearest of three points at 1e-300, and its distance off by a part in a million.
  expect_check_tells({"nearest_neighbor", nearest_inputs(), nearest_outputs(2, 1.4142135623730951e-300, 1e-300),
                      nearest_outputs(1, 4.242640687119285e-300, 3e-300)});
  expect_check_tells({"nearest_neighbor", nearest_inputs(), nearest_outputs(2, 1.4142135623730951e-300, 1e-300),
                      nearest_outputs(2, 1.4142149765866575e-300, 1e-300)});

  const CheckRow rows[] = {
      // A rotation at 5e-14 shown as the origin, and one at 1e-200 off by a part in a million.
      {"rotate_point", floats({{"px", 3e-14}, {"py", 4e-14}, {"angle", 90}}), floats({{"x", -4e-14}, {"y", 3e-14}}),
       floats({{"x", 0}, {"y", 0}})},
      {"rotate_point", floats({{"px", 3e-200}, {"py", 4e-200}, {"angle", 90}}), floats({{"x", -4e-200}, {"y", 3e-200}}),
       floats({{"x", -4.000004e-200}, {"y", 3e-200}})},
      {"line_intersection", floats({{"a1", 1}, {"b1", 0}, {"c1", -1e-14}, {"a2", 0}, {"b2", 1}, {"c2", 0}}),
       floats({{"x", 1e-14}, {"y", 0}}), floats({{"x", 0}, {"y", 0}})},
      // On both lines to rounding, at the wrong place along them.
      {"line_intersection",
       floats({{"a1", 1}, {"b1", 1}, {"c1", -1}, {"a2", 1.000000000001}, {"b2", 1}, {"c2", -2}}),
       floats({{"x", 1e12}, {"y", -999999999999.0}}), floats({{"x", 999911108135.0}, {"y", -999911108134.0}})},
  };
  for (const CheckRow& row : rows) expect_check_tells(row);
  // A nearly collinear triangle shown with area 0, and one at 1e-300 off by a part in a million.
  auto triangle = [](std::vector<double> xyz) {
    return py_dict_from_pairs({{py_str_from("points"), py_list_from_floats(xyz)}});
  };
  auto area = [](double a, double p) { return floats({{"area", a}, {"perimeter", p}}); };
  expect_check_tells({"triangle_area_3d", triangle({0, 0, 0, 7.4, 6.7, 3.1, 14.06, 12.73, 5.890000000000001}),
                      area(4.991242330322181e-15, 39.72045316962031), area(0.0, 39.72045316962031)});
  // A foot off the origin by 7e-6 of the figure, and a distance off by a part in a million.
  auto plane_inputs = floats({{"px", 1000000000003.5}, {"py", -2000000000001.25}, {"pz", 7}, {"a", 0.3}, {"b", 0.4},
                              {"c", -1.2}, {"d", 500000000000.1}});
  auto plane_outputs = [](double d, double fx) {
    return floats({{"distance", d}, {"fx", fx}, {"fy", -1999999999999.4158}, {"fz", 1.4970414201183433}});
  };
  expect_check_tells({"point_plane_distance", plane_inputs, plane_outputs(5.961538461538462, 1000000000004.8757),
                      plane_outputs(5.961538461538462, 1000000000004.8757 + 14000000.0)});
  expect_check_tells({"point_plane_distance", plane_inputs, plane_outputs(5.961538461538462, 1000000000004.8757),
                      plane_outputs(5.961544423076923, 1000000000004.8757)});
  expect_check_tells({"triangle_area_3d", triangle({1e-150, 0, 0, 0, 2e-150, 0, 0, 0, 3e-150}),
                      area(3.5e-300, 9.003896913132158e-150), area(3.5000035e-300, 9.003896913132158e-150)});
}

// ---- Tetrahedra and helices whose squares leave the doubles ----

TEST(Trust, TetrahedronAndHelixInTheirOwnUnits) {
  // Exact values from 50-digit decimals of the typed inputs.
  const RightRow rows[] = {
      // Each face's cross product squares to 1e-400: the surface showed 0.0.
      {R"({"key":"tetrahedron_measures","inputs":{"points":"0 0 0, 1e-100 0 0, 0 1e-100 0, 0 0 1e-100"}})",
       {{"volume", 1.6666666666666666666666666666666666666667e-301}, {"surface_area", 2.3660254037844386467637e-200}}, 0},
      // Faces 3, 1, 1.5 and 3.5 (the slanted one's normal is (3, 2, 6) / 2), in units of 1e-200.
      {R"({"key":"tetrahedron_measures","inputs":{"points":"0 0 0, 2e-100 0 0, 0 3e-100 0, 0 0 1e-100"}})",
       {{"volume", 1e-300}, {"surface_area", 9e-200}}, 0},
      {R"({"key":"tetrahedron_measures","inputs":{"points":"1e9 1e9 1e9, 1000000001 1e9 1e9, 1e9 1000000001 1e9, 1e9 1e9 1000000001"}})",
       {{"volume", 1.0 / 6}, {"surface_area", 2.3660254037844386467637}}, 0},
      // r^2 + c^2 = 2e-320 is subnormal: the curvature showed 5.00005566471e159.
      {R"({"key":"helix_measures","inputs":{"radius":"1e-160","pitch":"6.283185307179586e-160"}})",
       {{"curvature", 5.0000000000000003795250843720878e159},
        {"torsion", 4.9999999999999999999999999999999856e159},
        {"length_per_turn", 8.8857658763167321567946575881487e-160}}, 0},
      // r^2 underflows to 0: the old body divided by zero.
      {R"({"key":"helix_measures","inputs":{"radius":"1e-170","pitch":"0"}})",
       {{"curvature", 1e170}, {"length_per_turn", 6.2831853071795864769252867665590e-170}}, 0},
  };
  for (const RightRow& row : rows) expect_right(row);
  // Measures that are themselves beyond the doubles are refused.
  const testing::SolveRow refusals[] = {
      {R"({"key":"tetrahedron_measures","inputs":{"points":"1e200 0 0, 0 1e200 0, 0 0 1e200, 0 0 0"}})", "INVALID_INPUT",
       "Tetrahedron from four vertices: volume and surface area: the numbers are too large or too small to compute with."},
      {R"({"key":"tetrahedron_measures","inputs":{"points":"1e-170 0 0, 0 1e-170 0, 0 0 1e-170, 0 0 0"}})", "INVALID_INPUT",
       "Tetrahedron from four vertices: volume and surface area: the numbers are too large or too small to compute with."},
      {R"({"key":"tetrahedron_measures","inputs":{"points":"0 0 0, 1 0 0, 0 1 0, 1 1 0"}})", "INVALID_INPUT",
       "Tetrahedron from four vertices: volume and surface area: the four points are coplanar: they do not form a tetrahedron."},
  };
  for (const testing::SolveRow& row : refusals) testing::expect_solve_row(row);
  // The helix's check sees the old wrong curvature, off by 1.1e-5.
  const CheckRow checks[] = {
      {"helix_measures", floats({{"radius", 1e-160}, {"pitch", 6.283185307179586e-160}}),
       floats({{"curvature", 5e159}, {"torsion", 5e159}, {"length_per_turn", 8.885765876316732e-160}}),
       floats({{"curvature", 5.00005566471e159}, {"torsion", 5.00005566471e159}, {"length_per_turn", 8.885765876316732e-160}})},
  };
  for (const CheckRow& row : checks) expect_check_tells(row);
}

// ---- Plane figures and curves at every scale ----

TEST(Trust, PlaneFiguresAndEllipsePointsAtEveryScale) {
  // Exact values from 85-digit decimals of the typed inputs.
  const RightRow rows[] = {
      // The parameter of many turns: its radians kept 1e-6 of a turn, and the point moved.
      {R"({"key":"ellipse_curvature","inputs":{"a":"100","b":"9.33972","t":"-292074000110.28125"}})",
       {{"curvature", 0.1313789478445876}, {"radius_of_curvature", 7.6115695581831915},
        {"x", 98.56482782888038}, {"y", 1.5766562638684667}}, 100},
      // The squares of a and b underflowed: refused as too small.
      {R"({"key":"ellipse_curvature","inputs":{"a":"6e-133","b":"8e-130","t":"90"}})",
       {{"curvature", 2.2222222222222222e135}, {"radius_of_curvature", 4.5e-136}, {"x", 0}, {"y", 8e-130}}, 8e-130},
      // Radii that nearly cancel: the check's difference of squares lost 3e-9 and withheld it.
      {R"({"key":"annulus_area","inputs":{"outer":"74358297.38671875","inner":"74358297.01171875"}})",
       {{"area", 175202610.16088408}}, 0},
      // Diagonals 1e416 apart: the check's squares overflowed.
      {R"({"key":"rhombus_measures","inputs":{"d1":"4.3e231","d2":"2e-185"}})",
       {{"area", 4.3e46}, {"side", 2.15e231}, {"perimeter", 8.6e231}}, 0},
      // A huge radius and a tiny angle: r^2 overflowed, and 1 - cos t was 0 in the check.
      {R"({"key":"sector_measures","inputs":{"radius":"8.042e146","angle":"9.4867e-110"}})",
       {{"arc_length", 1.3315473154978242e36}, {"sector_area", 5.354151755616751e182},
        {"chord", 1.3315473154978242e36}}, 0},
      {R"({"key":"circular_segment","inputs":{"radius":"1.1e280","angle":"3.9525472e-154"}})",
       {{"area", 3.310300514629035e93}, {"chord", 7.58834587285311e124}, {"height", 6.54352194159623e-32},
        {"arc_length", 7.58834587285311e124}}, 0},
      // height / radius is a subnormal 7e-317: the check lost its digits (withheld).
      {R"({"key":"circular_segment","inputs":{"radius":"5e205","angle":"1.35919e-156"}})",
       {{"area", 2.781194598703163342989794793760e-63}, {"chord", 1.186117033009086408829455627811e48},
        {"height", 3.517184039985695443907300968385e-111}, {"arc_length", 1.186117033009086408829455627811e48}}, 0},
      // A thin triangle: the check's 1 - cos^2 C kept no digits (withheld), and with it mended
      // the bisectors to the long sides, their last factor b + c - a cancelled, were shown 4e-5 off.
      {R"({"key":"triangle_cevians","inputs":{"a":"156.3","b":"156.3","c":"0.00677"}})",
       {{"median_a", 78.15000014661837}, {"altitude_a", 0.006769999998412338}, {"altitude_c", 156.2999999633454},
        {"bisector_a", 0.009573914805661422}}, 0},
      {R"({"key":"triangle_cevians","inputs":{"a":"899395817816.875","b":"899395817810.0","c":"7.248260498046875"}})",
       {{"median_a", 449697908901.5625}, {"altitude_a", 2.296008546914936}, {"altitude_b", 2.296008546932487},
        {"bisector_a", 2.3261510369931275}, {"bisector_b", 14.308673675081856}}, 0},
      // y'' by the Taylor shift at x0: a constant term of 1e8 drowned the finite differences
      // (withheld), and so did steps of 0.001 on a graph drawn at 1e-27.
      {R"({"key":"curvature_of_graph","inputs":{"coefficients":"1 0 100000000","x0":"0"}})",
       {{"curvature", 2}, {"radius_of_curvature", 0.5}, {"slope", 0}}, 1},
      {R"({"key":"curvature_of_graph","inputs":{"coefficients":"-7.8341e57 -4.22e28 -63.601915 -9.3647e-32","x0":"6.5321e-27"}})",
       {{"curvature", 303994574227739.5}, {"radius_of_curvature", 3.2895323955711246e-15}, {"slope", -1003418.812949943}}, 0},
      // Products of four sides underflowed: refused as too small.
      {R"({"key":"triangle_cevians","inputs":{"a":"3e-160","b":"4e-160","c":"5e-160"}})",
       {{"median_a", 4.2720018726587655e-160}, {"median_c", 2.5e-160}, {"altitude_c", 2.4e-160},
        {"bisector_a", 4.216370213557839e-160}}, 0},
  };
  for (const RightRow& row : rows) expect_right(row);
  // The mended checks still see the old wrong point and values off by a part in a million.
  const CheckRow checks[] = {
      {"ellipse_curvature", floats({{"a", 100}, {"b", 9.33972}, {"t", -292074000110.28125}}),
       floats({{"curvature", 0.1313789478445876}, {"radius_of_curvature", 7.6115695581831915},
               {"x", 98.56482782888038}, {"y", 1.5766562638684667}}),
       floats({{"curvature", 0.131378107452}, {"radius_of_curvature", 7.61161824746},
               {"x", 98.5648197604}, {"y", 1.57666066379}})},
      {"annulus_area", floats({{"outer", 74358297.38671875}, {"inner", 74358297.01171875}}),
       floats({{"area", 175202610.16088408}}), floats({{"area", 175202610.16088408 * (1 + 1e-7)}})},
      {"rhombus_measures", floats({{"d1", 4.3e231}, {"d2", 2e-185}}),
       floats({{"area", 4.3e46}, {"side", 2.15e231}, {"perimeter", 8.6e231}}),
       floats({{"area", 4.3e46}, {"side", 2.150002e231}, {"perimeter", 8.600008e231}})},
      {"sector_measures", floats({{"radius", 8.042e146}, {"angle", 9.4867e-110}}),
       floats({{"arc_length", 1.3315473154978242e36}, {"sector_area", 5.354151755616751e182},
               {"chord", 1.3315473154978242e36}}),
       floats({{"arc_length", 1.3315473154978242e36}, {"sector_area", 5.354151755616751e182},
               {"chord", 1.3315486e36}})},
      {"circular_segment", floats({{"radius", 1.1e280}, {"angle", 3.9525472e-154}}),
       floats({{"area", 3.310300514629035e93}, {"chord", 7.58834587285311e124}, {"height", 6.54352194159623e-32},
               {"arc_length", 7.58834587285311e124}}),
       floats({{"area", 3.3103038e93}, {"chord", 7.58834587285311e124}, {"height", 6.54352194159623e-32},
               {"arc_length", 7.58834587285311e124}})},
      {"circular_segment", floats({{"radius", 1.1e280}, {"angle", 3.9525472e-154}}),
       floats({{"area", 3.310300514629035e93}, {"chord", 7.58834587285311e124}, {"height", 6.54352194159623e-32},
               {"arc_length", 7.58834587285311e124}}),
       floats({{"area", 3.310300514629035e93}, {"chord", 7.58834587285311e124}, {"height", 6.5435285e-32},
               {"arc_length", 7.58834587285311e124}})},
      {"circular_segment", floats({{"radius", 5e205}, {"angle", 1.35919e-156}}),
       floats({{"area", 2.781194598703163e-63}, {"chord", 1.1861170330090864e48}, {"height", 3.517184039985695e-111},
               {"arc_length", 1.1861170330090864e48}}),
       floats({{"area", 2.781194598703163e-63}, {"chord", 1.1861170330090864e48}, {"height", 3.5171875e-111},
               {"arc_length", 1.1861170330090864e48}})},
      {"triangle_cevians", floats({{"a", 3e-160}, {"b", 4e-160}, {"c", 5e-160}}),
       floats({{"median_a", 4.2720018726587655e-160}, {"median_b", 3.6055512754639896e-160}, {"median_c", 2.5e-160},
               {"altitude_a", 4e-160}, {"altitude_b", 3e-160}, {"altitude_c", 2.4e-160},
               {"bisector_a", 4.216370213557839e-160}, {"bisector_b", 3.3541019662496844e-160},
               {"bisector_c", 2.4243661069253058e-160}}),
       floats({{"median_a", 4.2720018726587655e-160}, {"median_b", 3.6055512754639896e-160}, {"median_c", 2.5e-160},
               {"altitude_a", 4e-160}, {"altitude_b", 3e-160}, {"altitude_c", 2.4000024e-160},
               {"bisector_a", 4.216370213557839e-160}, {"bisector_b", 3.3541019662496844e-160},
               {"bisector_c", 2.4243661069253058e-160}})},
  };
  for (const CheckRow& row : checks) expect_check_tells(row);
  // The Taylor shift still sees a curvature off by a part in a million, large or small.
  auto graph = [](std::vector<double> c, double x0) {
    return py_dict_from_pairs({{py_str_from("coefficients"), py_list_from_floats(c)}, {py_str_from("x0"), py_float(x0)}});
  };
  auto curvature = [](double k, double slope) {
    return floats({{"curvature", k}, {"radius_of_curvature", 1 / k}, {"slope", slope}});
  };
  expect_check_tells({"curvature_of_graph", graph({1, 0, 100000000}, 0), curvature(2, 0), curvature(2.000002, 0)});
  expect_check_tells({"curvature_of_graph", graph({-7.8341e57, -4.22e28, -63.601915, -9.3647e-32}, 6.5321e-27),
                      curvature(303994574227739.5, -1003418.812949943), curvature(303994878222313.7, -1003418.812949943)});
  // The thin triangle's old bisector passed Stewart's relation; the split area sees it.
  auto thin = [](double bisector_a) {
    return floats({{"median_a", 449697908901.5625}, {"median_b", 449697908911.875}, {"median_c", 899395817813.4375},
                   {"altitude_a", 2.296008546914936}, {"altitude_b", 2.296008546932487},
                   {"altitude_c", 284898767824.85077}, {"bisector_a", bisector_a},
                   {"bisector_b", 14.308673675081856}, {"bisector_c", 899395817813.4375}});
  };
  expect_check_tells({"triangle_cevians",
                      floats({{"a", 899395817816.875}, {"b", 899395817810.0}, {"c", 7.248260498046875}}),
                      thin(2.3261510369931275), thin(2.32624612748)});
}

// ---- Planes through three points: the ends of the doubles and a tiny first component ----

// Exact values from 50-digit decimals of the typed points' exact normal (fractions).
TEST(Trust, PlanesThroughPointsAtTheEndsOfTheDoubles) {
  const RightRow rows[] = {
      // d against the scaled normal left the doubles: refused as too large or too small.
      {R"({"key":"plane_through_points","inputs":{"points":"1.7e308 0 0, 0 1.7e308 0, 0 0 1.7e308"}})",
       {{"a", 0.57735026918962576450914878050195745564760175127013},
        {"b", 0.57735026918962576450914878050195745564760175127013},
        {"c", 0.57735026918962576450914878050195745564760175127013},
        {"d", -9.8149545762236379966555292685332767460092297715922e307}}, 0},
      {R"({"key":"plane_through_points","inputs":{"points":"1.7e308 1.7e308 1.7e308, 1.7e308 -1.7e308 1.7e308, -1.7e308 1.7e308 1.7e308"}})",
       {{"a", 0}, {"b", 0}, {"c", 1}, {"d", -1.7e308}}, 0},
      // The first nonzero component is 2e-16: the check's threshold of 1e-12 passed over it,
      // read c = -1 as the first, and withheld the plane.
      {R"({"key":"plane_through_points","inputs":{"points":"0 0 1, 1 0 1, 0 1 1.0000000000000002"}})",
       {{"a", 0}, {"b", 1.99999999999999999999999999999996e-16}, {"c", -0.99999999999999999999999999999998},
        {"d", 0.99999999999999999999999999999998}}, 0},
      {R"({"key":"plane_through_points","inputs":{"points":"0 0 0, 0 0 1, 1 1e-13 0"}})",
       {{"a", 9.99999999999999999999999995e-14}, {"b", -0.999999999999999999999999995}, {"c", 0}, {"d", 0}}, 0},
  };
  for (const RightRow& row : rows) expect_right(row);
  auto points = [](std::vector<double> xyz) {
    return py_dict_from_pairs({{py_str_from("points"), py_list_from_floats(xyz)}});
  };
  auto plane = [](double a, double b, double c, double d) { return floats({{"a", a}, {"b", b}, {"c", c}, {"d", d}}); };
  const CheckRow checks[] = {
      // The normal turned the other way passed the old sign rule (its c = 1 came first).
      {"plane_through_points", points({0, 0, 1, 1, 0, 1, 0, 1, 1.0000000000000002}), plane(0, 2e-16, -1, 1),
       plane(0, -2e-16, 1, -1)},
      // A figure at 1e-300: against a floor of 1 any d below 1e-9 passed.
      {"plane_through_points", points({1e-300, 0, 0, 0, 1e-300, 0, 0, 0, 1e-300}),
       plane(0.57735026919, 0.57735026919, 0.57735026919, -5.7735026919e-301),
       plane(0.57735026919, 0.57735026919, 0.57735026919, -5.7735026919e-301 * (1 + 1e-6))},
      {"plane_through_points", points({1.7e308, 0, 0, 0, 1.7e308, 0, 0, 0, 1.7e308}),
       plane(0.57735026919, 0.57735026919, 0.57735026919, -9.81495457622e+307),
       plane(0.57735026919, 0.57735026919, 0.57735026919, -9.81495457622e+307 * (1 - 1e-6))},
  };
  for (const CheckRow& row : checks) expect_check_tells(row);
}

// ---- Planes and lines in space whose products leave the doubles ----

TEST(Trust, PlanesAndLinesInSpaceAtEveryScale) {
  // Exact values from 50-digit decimals and fractions of the typed inputs.
  const RightRow rows[] = {
      // The normals' products underflow to 0: the angle was withheld.
      {R"({"key":"angle_between_planes","inputs":{"a1":"0","b1":"0","c1":"1e-300","a2":"1e-300","b2":"0","c2":"1e-300"}})",
       {{"angle", 45}}, 0},
      {R"({"key":"angle_between_planes","inputs":{"a1":"3e-300","b1":"-2e-301","c1":"5e-300","a2":"1e300","b2":"2e300","c2":"-1.5e300"}})",
       {{"angle", 71.825496244897753512865869669410799}}, 0},
      // The check's products of coordinates and coefficients at 1e210 overflowed.
      {R"({"key":"line_plane_intersection","inputs":{"x0":"1e210","y0":"0","z0":"0","dx":"1e210","dy":"2e210","dz":"3e210","a":"1e210","b":"1e210","c":"1e210","d":"-7e210"}})",
       {{"x", 8.333333333333334e+209}, {"y", -3.3333333333333336e+209}, {"z", -5e+209}, {"t", -0.16666666666666666}}, 1e210},
      {R"({"key":"line_plane_intersection","inputs":{"x0":"1e210","y0":"0","z0":"0","dx":"1","dy":"2","dz":"3","a":"1","b":"1","c":"1","d":"-7e210"}})",
       {{"x", 2e210}, {"y", 2e210}, {"z", 3e210}, {"t", 1e210}}, 3e210},
  };
  for (const RightRow& row : rows) expect_right(row);
  // The checks still see a point off the plane and an angle off by a part in a million.
  const CheckRow checks[] = {
      {"line_plane_intersection",
       floats({{"x0", 1e210}, {"y0", 0}, {"z0", 0}, {"dx", 1}, {"dy", 2}, {"dz", 3}, {"a", 1}, {"b", 1}, {"c", 1}, {"d", -7e210}}),
       floats({{"x", 2e210}, {"y", 2e210}, {"z", 3e210}, {"t", 1e210}}),
       floats({{"x", 2e210}, {"y", 2e210}, {"z", 3.000003e210}, {"t", 1e210}})},
      {"angle_between_planes", floats({{"a1", 0}, {"b1", 0}, {"c1", 1e-300}, {"a2", 1e-300}, {"b2", 0}, {"c2", 1e-300}}),
       floats({{"angle", 45}}), floats({{"angle", 45.000045}})},
  };
  for (const CheckRow& row : checks) expect_check_tells(row);
  // Solid angles do not depend on the triangle's size: at 1e-150 the triple product
  // underflowed (withheld), at 1e300 it overflowed (refused); a vertex 1e-170 from the
  // observer was taken for one at the observer. Each is a quarter of the sphere's 4 pi
  // (tan(omega / 2) = 1 exactly, from the typed values).
  const RightRow solid[] = {
      {R"({"key":"solid_angle_triangle","inputs":{"points":"1e-150 0 0, 0 1e-150 0, 0 0 1e-150"}})",
       {{"solid_angle", 1.5707963267948966192313216916397514}}, 0},
      {R"({"key":"solid_angle_triangle","inputs":{"points":"1e300 0 0, 0 1e300 0, 0 0 1e300"}})",
       {{"solid_angle", 1.5707963267948966192313216916397514}}, 0},
      {R"({"key":"solid_angle_triangle","inputs":{"points":"1e-170 0 0, 0 1 0, 0 0 1"}})",
       {{"solid_angle", 1.5707963267948966192313216916397514}}, 0},
  };
  for (const RightRow& row : solid) expect_right(row);
  expect_check_tells({"solid_angle_triangle",
                      py_dict_from_pairs({{py_str_from("points"),
                                           py_list_from_floats(std::vector<double>{1e-150, 0, 0, 0, 1e-150, 0, 0, 0, 1e-150})}}),
                      floats({{"solid_angle", 1.5707963267949}}), floats({{"solid_angle", 1.5707978975912}})});
  // Far from the observer the triple product of the vertices cancelled to noise and an angle
  // 260 times the true one was shown; the check now sees that one (exact value from the typed
  // decimals, 60 digits).
  expect_right({R"({"key":"solid_angle_triangle","inputs":{"points":"12788095462.375 10260256131.640625 -6502069213.78125, 12788095463.375 10260256135.640625 -6502069210.78125, 12788095460.375 10260256131.640625 -6502069218.78125"}})",
                {{"solid_angle", 2.8982182659285453256169210339546717e-20}}, 0});
  expect_check_tells({"solid_angle_triangle",
                      py_dict_from_pairs({{py_str_from("points"),
                                           py_list_from_floats(std::vector<double>{
                                               12788095462.375, 10260256131.640625, -6502069213.78125, 12788095463.375,
                                               10260256135.640625, -6502069210.78125, 12788095460.375,
                                               10260256131.640625, -6502069218.78125})}}),
                      floats({{"solid_angle", 2.89821826593e-20}}), floats({{"solid_angle", 7.53943216741e-18}})});
}

// ---- Tangents to a small circle far from the origin, and at every scale ----

TEST(Trust, TangentsFarFromTheOriginAndAtEveryScale) {
  // Exact values from 50-digit decimals of the typed inputs; the points to the figure's size.
  const RightRow rows[] = {
      {R"({"key":"tangent_from_point","inputs":{"cx":"6e7","cy":"6e7","r":"3","px":"60000005.1","py":"60000000.3"}})",
       {{"length", 4.1352146256270665303867737658802526}, {"x1", 60000001.616027081874928740331490559797},
        {"y1", 60000002.527539608126211414364660483447}, {"x2", 60000001.901214297435416087254716336754},
        {"y2", 59999997.679356943597926516669822275173}}, 6e7},
      {R"({"key":"tangent_from_point","inputs":{"cx":"6e7","cy":"0","r":"0.5","px":"60000000.6","py":"0"}})",
       {{"length", 0.33166247903553998491149327366706867}, {"x1", 60000000.416666666666666666666666666667},
        {"y1", -0.27638539919628332075957772805589056}, {"x2", 60000000.416666666666666666666666666667},
        {"y2", 0.27638539919628332075957772805589056}}, 0},
      // |P - C|^2 = 2.25e308 is beyond the doubles while r^2 and the gap are not: the overflow
      // was lost, both points shown at the centre (then withheld by the check).
      {R"({"key":"tangent_from_point","inputs":{"cx":"0","cy":"0","r":"1.2e154","px":"1.5e154","py":"0"}})",
       {{"length", 9e153}, {"x1", 9.6e153}, {"y1", -7.2e153}, {"x2", 9.6e153}, {"y2", 7.2e153}}, 1.5e154},
      // Squares underflow.
      {R"({"key":"tangent_from_point","inputs":{"cx":"1e-300","cy":"2e-300","r":"3e-300","px":"6e-300","py":"2e-300"}})",
       {{"length", 4e-300}, {"x1", 2.8e-300}, {"y1", 4.4e-300}, {"x2", 2.8e-300}, {"y2", -4e-301}}, 6e-300},
      // A radius of 1e-300 seen from 1e300: in units of the largest number the radius
      // underflowed, both points fell on the centre and the answer was withheld. The points
      // are to the radius's size (x1 and x2 are 1e-900, shown as 0).
      {R"({"key":"tangent_from_point","inputs":{"cx":"0","cy":"0","r":"1e-300","px":"1e300","py":"0"}})",
       {{"length", 1e300}, {"x1", 0}, {"y1", 1e-300}, {"x2", 0}, {"y2", -1e-300}}, 1e-300},
      {R"({"key":"tangent_from_point","inputs":{"cx":"0","cy":"0","r":"1e-300","px":"1e300","py":"1e300"}})",
       {{"length", 1.41421356237309504880168872420969807856967e300},
        {"x1", -7.07106781186547524400844362104849039284836e-301},
        {"y1", 7.07106781186547524400844362104849039284836e-301},
        {"x2", 7.07106781186547524400844362104849039284836e-301},
        {"y2", -7.07106781186547524400844362104849039284836e-301}}, 0},
      // A unit circle at 1e300, the point 2 from its centre: |P - C|^2 in units of 1e300
      // underflowed (refused as too large or too small).
      {R"({"key":"tangent_from_point","inputs":{"cx":"1e300","cy":"0","r":"1","px":"1e300","py":"2"}})",
       {{"length", 1.73205080756887729352744634150587236694281}, {"x1", 1e300}, {"y1", 0.5}, {"x2", 1e300},
        {"y2", 0.5}}, 1},
  };
  for (const RightRow& row : rows) expect_right(row);
  // The admitted rounding is a few units in the last place of 6e7: a tangent point off by a
  // part in a million of the radius, or a length off by as much, still fails.
  const PyValue inputs = floats({{"cx", 6e7}, {"cy", 6e7}, {"r", 3}, {"px", 60000005.1}, {"py", 60000000.3}});
  auto tangent = [](double length, double y1) {
    return floats({{"length", length}, {"x1", 60000001.616027081}, {"y1", y1}, {"x2", 60000001.901214297},
                   {"y2", 59999997.679356944}});
  };
  const PyValue tiny = floats({{"cx", 0}, {"cy", 0}, {"r", 1e-300}, {"px", 1e300}, {"py", 0}});
  auto tiny_tangent = [](double y1, double y2) {
    return floats({{"length", 1e300}, {"x1", 0}, {"y1", y1}, {"x2", 0}, {"y2", y2}});
  };
  const CheckRow checks[] = {
      {"tangent_from_point", inputs, tangent(4.1352146256270665, 60000002.527539608),
       tangent(4.1352146256270665, 60000002.527539608 + 3e-6)},
      {"tangent_from_point", inputs, tangent(4.1352146256270665, 60000002.527539608),
       tangent(4.1352187608416921, 60000002.527539608)},
      // Seen from 1e300 a unit in the last place of P is 1e284, and once admitted around the
      // centre too it let any point within it pass: a tangent point off by a part in a
      // million of the radius, or both at the centre (the old answer), fail.
      {"tangent_from_point", tiny, tiny_tangent(1e-300, -1e-300), tiny_tangent(1.000001e-300, -1e-300)},
      {"tangent_from_point", tiny, tiny_tangent(1e-300, -1e-300), tiny_tangent(0, 0)},
  };
  for (const CheckRow& row : checks) expect_check_tells(row);
}

// ---- Parabola arcs on one side of the vertex, and nearly flat ones ----

TEST(Trust, ParabolaArcsWithoutCancellation) {
  // Exact values from 80-digit decimals of the closed form on the typed inputs.
  const RightRow rows[] = {
      // F(u1) - F(u0) of two values near 8.45e19 kept 6 digits: withheld.
      {R"({"key":"parabola_arc_length","inputs":{"a":"1","b":"0","x0":"6500000000","x1":"6500000001"}})",
       {{"length", 13000000001.000000000038461538458579882}}, 0},
      {R"({"key":"parabola_arc_length","inputs":{"a":"-0.5","b":"3","x0":"-7e9","x1":"-7000000000.25"}})",
       {{"length", 1750000000.7812500000178571428491709184}}, 0},
      // A tiny a: the closed form lost its digits (shown 1.41420208877, withheld).
      {R"({"key":"parabola_arc_length","inputs":{"a":"1e-12","b":"1","x0":"0","x1":"1"}})",
       {{"length", 1.4142135623738021555828755074363593}}, 0},
      {R"({"key":"parabola_arc_length","inputs":{"a":"1e-6","b":"1","x0":"0","x1":"1"}})",
       {{"length", 1.4142142694801119374328320516648780}}, 0},
      // 2 a x underflows to 0: the length was 0, withheld.
      {R"({"key":"parabola_arc_length","inputs":{"a":"1e-300","b":"0","x0":"0","x1":"1e-300"}})", {{"length", 1e-300}}, 0},
      {R"({"key":"parabola_arc_length","inputs":{"a":"3","b":"1e-10","x0":"1e-11","x1":"2e-11"}})",
       {{"length", 1.0000000000000000000182e-11}}, 0},
      {R"({"key":"parabola_arc_length","inputs":{"a":"1e300","b":"0","x0":"0","x1":"1e-300"}})",
       {{"length", 1.4789428575445974338279060194339144e-300}}, 0},
  };
  for (const RightRow& row : rows) expect_right(row);
  // The check's quadrature still sees a length off by a part in a million far out.
  expect_check_tells({"parabola_arc_length", floats({{"a", 1}, {"b", 0}, {"x0", 6500000000.0}, {"x1", 6500000001.0}}),
                      floats({{"length", 13000000001.0}}), floats({{"length", 13000013001.0}})});
}

// ---- Parabola arcs beside a vertex far from the origin, and over widths of 1e-300 ----

// Exact values from the closed form (G(u1) - G(u0)) / 4a, G(u) = u sqrt(1 + u^2) + asinh u, in
// 1400-digit decimals of the typed inputs (CPython 3.12).
TEST(Trust, ParabolaArcsBesideAFarVertexAndOverTinyWidths) {
  const RightRow rows[] = {
      // 2ax + b in doubles cancelled to an error of 1e-6 in the slope: shown off by 1.1e-6 or
      // 5.5e-4 of itself, then withheld.
      {R"({"key":"parabola_arc_length","inputs":{"a":0.3,"b":-6000000000.1,"x0":1e10,"x1":10000000001}})",
       {{"length", 1.033801378787472781357956753699627239}}, 0},
      {R"({"key":"parabola_arc_length","inputs":{"a":5,"b":1e10,"x0":-1000000000,"x1":-999999999.9999}})",
       {{"length", 1.000000166666641666675595233754962803e-4}}, 0},
      {R"({"key":"parabola_arc_length","inputs":{"a":0.5,"b":-10000000000,"x0":10000000000,"x1":10000000000.5}})",
       {{"length", 5.201144097172754358000261653035937410e-1}}, 0},
      // 2 a w 2^-s underflowed to 0 and the length with it: refused as too small.
      {R"({"key":"parabola_arc_length","inputs":{"a":1,"b":1e300,"x0":0,"x1":1e-300}})", {{"length", 1}}, 0},
      {R"({"key":"parabola_arc_length","inputs":{"a":1e-200,"b":1e-5,"x0":0,"x1":1e-200}})",
       {{"length", 1.000000000049999999998750000000062500e-200}}, 0},
      {R"({"key":"parabola_arc_length","inputs":{"a":1e308,"b":0,"x0":10,"x1":10.000001}})", {{"length", 2.0000001e303}}, 0},
  };
  for (const RightRow& row : rows) expect_right(row);
  // The check integrates the exact slope: the old lengths, and one off by a part in a million,
  // fail.
  const PyValue far = floats({{"a", 0.3}, {"b", -6000000000.1}, {"x0", 1e10}, {"x1", 10000000001.0}});
  const PyValue near_vertex = floats({{"a", 5}, {"b", 1e10}, {"x0", -1e9}, {"x1", -999999999.9999}});
  const CheckRow checks[] = {
      {"parabola_arc_length", far, floats({{"length", 1.03380137879}}), floats({{"length", 1.0338002406745415}})},
      {"parabola_arc_length", near_vertex, floats({{"length", 1.00000016667e-4}}),
       floats({{"length", 9.994508499858844e-05}})},
      {"parabola_arc_length", near_vertex, floats({{"length", 1.00000016667e-4}}),
       floats({{"length", 1.00000016667e-4 * (1 + 1e-6)}})},
  };
  for (const CheckRow& row : checks) expect_check_tells(row);
}

// ---- Steep parabolas and graphs: the slope's square leaves the doubles, the answer does not ----

TEST(Trust, SteepSlopesWhoseSquaresOverflow) {
  // Exact values from 90-digit decimals of the closed forms on the typed inputs; each was
  // refused as too large or too small (u^2 or (1 + y'^2)^(3/2) overflowed).
  const RightRow rows[] = {
      {R"({"key":"parabola_arc_length","inputs":{"a":"1e200","b":"0","x0":"0","x1":"1"}})", {{"length", 1e200}}, 0},
      {R"({"key":"parabola_arc_length","inputs":{"a":"1e200","b":"3","x0":"1","x1":"1.5"}})", {{"length", 1.25e200}}, 0},
      // The vertex between the ends, u from -4.2e200 to 1.2e201.
      {R"({"key":"parabola_arc_length","inputs":{"a":"-3e250","b":"1e100","x0":"-2e-50","x1":"7e-51"}})",
       {{"length", 1.347e151}}, 0},
      // u itself overflows at x1 (2e308), the length does not.
      {R"({"key":"parabola_arc_length","inputs":{"a":"1e308","b":"-1e308","x0":"0.5","x1":"1"}})",
       {{"length", 2.5e307}}, 0},
      {R"({"key":"parabola_arc_length","inputs":{"a":"0","b":"1e200","x0":"0","x1":"1"}})", {{"length", 1e200}}, 0},
      {R"({"key":"curvature_of_graph","inputs":{"coefficients":"1e30 0 0","x0":"5e79"}})",
       {{"curvature", 2e-300}, {"radius_of_curvature", 5e299}, {"slope", 1e110}}, 0},
      {R"({"key":"curvature_of_graph","inputs":{"coefficients":"1e200 0 0","x0":"-1e-90"}})",
       {{"curvature", 2.5e-131}, {"radius_of_curvature", 4e130}, {"slope", -2e110}}, 0},
      {R"({"key":"curvature_of_graph","inputs":{"coefficients":"3 -2 5 1","x0":"1e60"}})",
       {{"curvature", 2.4691358024691358024691358024691358e-302}, {"radius_of_curvature", 4.05e301}, {"slope", 9e120}}, 0},
      {R"({"key":"curvature_of_graph","inputs":{"coefficients":"-7.5 1e-40 0 2","x0":"-3.25e45"}})",
       {{"curvature", 1.0895524824775668000111588688085776e-230},
        {"radius_of_curvature", 9.17808013916015625e229},
        {"slope", -2.3765625e92}}, 0},
  };
  for (const RightRow& row : rows) expect_right(row);
  // Beyond the doubles themselves: a length of 1e310, a curvature of 2e-423 (which underflowed
  // to 0 and would have been shown as a straight graph), a slope of 2e310, a curvature 2e-310.
  const testing::SolveRow refusals[] = {
      {R"({"key":"parabola_arc_length","inputs":{"a":"1e300","b":"0","x0":"-1e5","x1":"1e4"}})", "INVALID_INPUT",
       "Arc length of a parabola: the numbers are too large or too small to compute with."},
      {R"({"key":"curvature_of_graph","inputs":{"coefficients":"1e30 0 0","x0":"5e120"}})", "INVALID_INPUT",
       "Curvature of a polynomial graph at a point: the numbers are too large or too small to compute with."},
      {R"({"key":"curvature_of_graph","inputs":{"coefficients":"1e300 0 0","x0":"1e10"}})", "INVALID_INPUT",
       "Curvature of a polynomial graph at a point: the numbers are too large or too small to compute with."},
      {R"({"key":"curvature_of_graph","inputs":{"coefficients":"1e-310 0 0","x0":"0"}})", "INVALID_INPUT",
       "Curvature of a polynomial graph at a point: the numbers are too large or too small to compute with."},
  };
  for (const testing::SolveRow& row : refusals) testing::expect_solve_row(row);
  // The checks, scaled alike, still see values off by a part in a million.
  auto graph = [](std::vector<double> c, double x0) {
    return py_dict_from_pairs({{py_str_from("coefficients"), py_list_from_floats(c)}, {py_str_from("x0"), py_float(x0)}});
  };
  auto curvature = [](double k, double slope) {
    return floats({{"curvature", k}, {"radius_of_curvature", 1 / k}, {"slope", slope}});
  };
  const CheckRow checks[] = {
      {"parabola_arc_length", floats({{"a", 1e200}, {"b", 0}, {"x0", 0}, {"x1", 1}}), floats({{"length", 1e200}}),
       floats({{"length", 1.000001e200}})},
      {"curvature_of_graph", graph({1e30, 0, 0}, 5e79), curvature(2e-300, 1e110), curvature(2.000002e-300, 1e110)},
      {"curvature_of_graph", graph({1e200, 0, 0}, -1e-90), curvature(2.5e-131, -2e110), curvature(2.5e-131, -2.000002e110)},
  };
  for (const CheckRow& row : checks) expect_check_tells(row);
}

// ---- Polygon angles at every scale ----

TEST(Trust, PolygonAnglesAtEveryScale) {
  // The angles of the dented pentagon from 60-digit decimals: atan2(8, 12) and 360 less
  // atan2(12, 5) degrees, shown to 12 digits. Its edges' products underflowed at 1e-300 (the
  // square read as clockwise, withheld) and overflow at 1e300.
  const testing::SolveRow rows[] = {
      {R"({"key":"polygon_interior_angles","inputs":{"points":"0 0, 4e-300 0, 4e-300 4e-300, 0 4e-300"}})", "SOLVED",
       R"([["angles",[90.0,90.0,90.0,90.0],""],["angle_sum",360.0,""],["reflex_vertices",0,""]])"},
      {R"({"key":"polygon_interior_angles","inputs":{"points":"0 0, 4e-300 0, 4e-300 4e-300, 2e-300 1e-300, 0 4e-300"}})", "SOLVED",
       R"([["angles",[90.0,90.0,33.690067526,292.619864948,33.690067526],""],["angle_sum",540.0,""],["reflex_vertices",1,""]])"},
      {R"({"key":"polygon_interior_angles","inputs":{"points":"0 0, 4e300 0, 4e300 4e300, 2e300 1e300, 0 4e300"}})", "SOLVED",
       R"([["angles",[90.0,90.0,33.690067526,292.619864948,33.690067526],""],["angle_sum",540.0,""],["reflex_vertices",1,""]])"},
  };
  for (const testing::SolveRow& row : rows) testing::expect_solve_row(row);
  auto square = py_dict_from_pairs(
      {{py_str_from("points"), py_list_from_floats(std::vector<double>{0, 0, 4e-300, 0, 4e-300, 4e-300, 0, 4e-300})}});
  auto angles = [](std::vector<double> a) {
    return py_dict_from_pairs({{py_str_from("angles"), py_list_from_floats(a)},
                               {py_str_from("angle_sum"), py_float(360)},
                               {py_str_from("reflex_vertices"), py_int(0)}});
  };
  // An angle off by a part in a million (the sum kept) still fails at 1e-300.
  expect_check_tells({"polygon_interior_angles", square, angles({90, 90, 90, 90}), angles({90.00009, 89.99991, 90, 90})});
}

// ---- Measures that are themselves beyond the doubles: refused in words, never withheld ----

TEST(Trust, MeasuresBeyondTheDoublesAreRefused) {
  // K of the torus is 2.5e-331, the areas 3.5e-600, 6e-600 and 5e-319: below the normal doubles.
  const testing::SolveRow refusals[] = {
      {R"({"key":"torus_curvature","inputs":{"major":"3e165","minor":"1e165","v":"0"}})", "INVALID_INPUT",
       "Curvature of a torus at a point: the numbers are too large or too small to compute with."},
      {R"({"key":"triangle_area_3d","inputs":{"points":"1e-300 0 0, 0 2e-300 0, 0 0 3e-300"}})", "INVALID_INPUT",
       "Triangle in space: area and perimeter from vertices: the numbers are too large or too small to compute with."},
      {R"({"key":"triangle_coordinates","inputs":{"points":"0 0, 4e-300 0, 0 3e-300"}})", "INVALID_INPUT",
       "Triangle from vertex coordinates: area, perimeter, centroid, angles: the numbers are too large or too small to "
       "compute with."},
      // The solid angle of a cone of half-angle 1e-160 degrees is 9.6e-324 (it was shown as 0).
      {R"({"key":"solid_angle_cone","inputs":{"half_angle":"1e-160"}})", "INVALID_INPUT",
       "Solid angle of a cone: the numbers are too large or too small to compute with."},
      // 16 pi 1e-320 is a subnormal.
      {R"({"key":"annulus_area","inputs":{"outer":"5e-160","inner":"3e-160"}})", "INVALID_INPUT",
       "Area of an annulus (ring): the numbers are too large or too small to compute with."},
      // Areas near 1e-479 and 1e-599, each shown as 0.0 before.
      {R"({"key":"circle_measures","inputs":{"radius":"3e-240"}})", "INVALID_INPUT",
       "Circle: area, circumference and diameter: the numbers are too large or too small to compute with."},
      {R"({"key":"ellipse_perimeter","inputs":{"a":"2e-240","b":"2e-240"}})", "INVALID_INPUT",
       "Perimeter of an ellipse (exact, by the complete elliptic integral): the numbers are too large or too small to compute with."},
      {R"({"key":"triangle_area_base_height","inputs":{"base":"1e-299","height":"6e-300"}})", "INVALID_INPUT",
       "Area of a triangle from base and height: the numbers are too large or too small to compute with."},
      {R"({"key":"rhombus_measures","inputs":{"d1":"6e-300","d2":"8e-300"}})", "INVALID_INPUT",
       "Rhombus from its diagonals: area, side, perimeter: the numbers are too large or too small to compute with."},
      {R"({"key":"trapezoid_measures","inputs":{"a":"6e-300","b":"1e-299","height":"4e-300"}})", "INVALID_INPUT",
       "Trapezoid: area and midsegment: the numbers are too large or too small to compute with."},
      {R"({"key":"regular_polygon_measures","inputs":{"n":"6","side":"4e-300"}})", "INVALID_INPUT",
       "Regular polygon: area, perimeter, apothem, circumradius: the numbers are too large or too small to compute with."},
  };
  for (const testing::SolveRow& row : refusals) testing::expect_solve_row(row);
  // Just inside the doubles they are answered: K = 1 / (r (R + r / 2)) / 2 at v = 60.
  const RightRow rows[] = {
      {R"({"key":"torus_curvature","inputs":{"major":"3e150","minor":"1e150","v":"60"}})",
       {{"gaussian", 1.4285714285714285714285714285714286e-301}, {"k1", 1e-150},
        {"k2", 1.4285714285714285714285714285714286e-151}}, 0},
      {R"({"key":"triangle_coordinates","inputs":{"points":"0 0, 4e-150 0, 0 3e-150"}})",
       {{"area", 6e-300}, {"perimeter", 1.2e-149}, {"angle_A", 90}}, 0},
      {R"({"key":"annulus_area","inputs":{"outer":"5e-150","inner":"3e-150"}})",
       {{"area", 5.0265482457436691815402294132472045e-299}}, 0},
      {R"({"key":"circle_measures","inputs":{"radius":"1e-150"}})",
       {{"area", 3.1415926535897932384626433832795029e-300}, {"diameter", 2e-150}}, 0},
      {R"({"key":"regular_polygon_measures","inputs":{"n":"6","side":"1e-150"}})",
       {{"area", 2.59807621135331594029116951225881e-300}, {"apothem", 8.66025403784438646763723170752936e-151},
        {"circumradius", 1e-150}, {"perimeter", 6e-150}}, 0},
      // Only the plain product base x height (3e308) or the sum a + b (3.2e308) overflows.
      {R"({"key":"triangle_area_base_height","inputs":{"base":"2e200","height":"1.5e108"}})", {{"area", 1.5e308}}, 0},
      {R"({"key":"rhombus_measures","inputs":{"d1":"3e200","d2":"1e108"}})", {{"area", 1.5e308}, {"side", 1.5e200}}, 0},
      {R"({"key":"trapezoid_measures","inputs":{"a":"1.5e308","b":"1.7e308","height":"1e-10"}})",
       {{"area", 1.6e298}, {"midsegment", 1.6e308}}, 0},
  };
  for (const RightRow& row : rows) expect_right(row);
  // Measured relative to themselves, these checks see small areas off by a part in a million
  // (a floor of 1 let any area below 1e-9 pass).
  auto hexagon = [](double area) {
    return floats({{"area", area}, {"perimeter", 6e-150}, {"apothem", 8.660254037844386e-151}, {"circumradius", 1e-150}});
  };
  const CheckRow checks[] = {
      {"triangle_area_base_height", floats({{"base", 3e-20}, {"height", 4e-20}}), floats({{"area", 6e-40}}),
       floats({{"area", 6.000006e-40}})},
      {"trapezoid_measures", floats({{"a", 6e-5}, {"b", 1e-4}, {"height", 4e-5}}),
       floats({{"area", 3.2e-9}, {"midsegment", 8e-5}}), floats({{"area", 3.2000032e-9}, {"midsegment", 8e-5}})},
      {"circle_measures", floats({{"radius", 1e-150}}),
       floats({{"area", 3.141592653589793e-300}, {"circumference", 6.283185307179586e-150}, {"diameter", 2e-150}}),
       floats({{"area", 3.141595795e-300}, {"circumference", 6.283185307179586e-150}, {"diameter", 2e-150}})},
      {"regular_polygon_measures", floats({{"n", 6}, {"side", 1e-150}}), hexagon(2.598076211353316e-300),
       hexagon(2.598078809e-300)},
  };
  for (const CheckRow& row : checks) expect_check_tells(row);
}

// ---- Small spherical triangles ----

TEST(Trust, SmallSphericalTrianglesKeepTheirExcess) {
  // L'Huilier's product on the arcs lost the excess of a small triangle (shown 5.5e-5 too large,
  // and passed by a check that compared within 1e-9 absolute). Exact value from 85-digit sines
  // and cosines of the typed degrees.
  expect_right({R"({"key":"spherical_triangle_area","inputs":{"points":"0 0, 0 1, 1e-6 0.5"}})",
                {{"excess", 8.7267016414031331945789328697454581e-9}, {"area", 1.5230967648167818598583341385887815e-10}},
                0});
  const CheckRow checks[] = {
      {"spherical_triangle_area",
       py_dict_from_pairs({{py_str_from("points"), py_list_from_floats(std::vector<double>{0, 0, 0, 1, 1e-6, 0.5})},
                           {py_str_from("radius"), py_float(1.0)}}),
       floats({{"excess", 8.7267016414e-09}, {"area", 1.52309676482e-10}}),
       floats({{"excess", 8.72718617975e-09}, {"area", 1.52318133271e-10}})},
  };
  for (const CheckRow& row : checks) expect_check_tells(row);
}

// ---- Solids: every output from one reading, and measures beyond the normal doubles ----
// Exact values from Python's fractions and 60-digit decimals of the typed inputs (sines and
// arctangents by the differential checker's 85-digit series), computed once with CPython 3.12.

TEST(Trust, SpaceMeasuresFromTheWrittenValues) {
  const RightRow rows[] = {
      // Far from the origin: the area came from the written values, the perimeter from the
      // doubles' differences (shown 9.50845814425, another triangle).
      {R"({"key":"triangle_area_3d","inputs":{"points":"-112000000000.09361 97600000001.866 135000000000.83588, -112000000001.80913 97600000002.09955 134999999999.48346, -112000000000.03241 97599999998.7 134999999999.405"}})",
       {{"area", 3.77789799599615510485053144044459923e0}, {"perimeter", 9.50846386515228768160443903427223270}}, 0},
      // Nearly flat tetrahedra: the triple product in doubles lost 3.8e-9 and 7e-8 of the volume.
      {R"({"key":"tetrahedron_measures","inputs":{"points":"-0.0795550676288 0.0883881836231954 -0.077041463, -0.11606579 0.078706 -0.16267326451047034, 0.047936852 0.163852901541 0.159097245819538, -0.24355770718237799 0.0032413030876703997 -0.39881197104433874"}})",
       {{"volume", 6.91400571671719024195608818222694437e-12}, {"surface_area", 0.0100042475206966984152939900146106599}}, 0},
      {R"({"key":"tetrahedron_measures","inputs":{"points":"-0.0202242943189673 0.0137145507276 -0.0083311016, 0.0222589045222 -0.0235343016410966 -0.00171540167303, 0.0114296184222 -0.01297666222406986 0.001397669863235869, -0.00939500821898 0.003156911310524823 -0.011444172909754902"}})",
       {{"volume", 1.70630085763969458874915101512085325e-15}, {"surface_area", 0.000559053055259680419401598859626088456}}, 0},
  };
  for (const RightRow& row : rows) expect_right(row);
  auto points = [](std::vector<double> xs) { return py_dict_from_pairs({{py_str_from("points"), py_list_from_floats(xs)}}); };
  const CheckRow checks[] = {
      {"triangle_area_3d",
       points({-112000000000.09361, 97600000001.866, 135000000000.83588, -112000000001.80913, 97600000002.09955,
               134999999999.48346, -112000000000.03241, 97599999998.7, 134999999999.405}),
       floats({{"area", 3.77789799599616}, {"perimeter", 9.50846386515229}}),
       floats({{"area", 3.77789799599616}, {"perimeter", 9.50845814425}})},
      {"tetrahedron_measures",
       points({-0.0795550676288, 0.0883881836231954, -0.077041463, -0.11606579, 0.078706, -0.16267326451047034,
               0.047936852, 0.163852901541, 0.159097245819538, -0.24355770718237799, 0.0032413030876703997,
               -0.39881197104433874}),
       floats({{"volume", 6.91400571672e-12}, {"surface_area", 0.0100042475207}}),
       floats({{"volume", 6.91400569067e-12}, {"surface_area", 0.0100042475207}})},
  };
  for (const CheckRow& row : checks) expect_check_tells(row);
}

TEST(Trust, SolidMeasuresBelowTheNormalDoublesAreRefused) {
  // Each was shown as volume 0.0 (true volumes 1e-341 to 1e-641).
  const testing::SolveRow refusals[] = {
      {R"({"key":"sphere_measures","inputs":{"radius":"2.5495663127349666e-115"}})", "INVALID_INPUT",
       "Sphere: volume and surface area: the numbers are too large or too small to compute with."},
      {R"({"key":"torus_measures","inputs":{"major":"2.787e-145","minor":"1.355e-145"}})", "INVALID_INPUT",
       "Torus: volume and surface area: the numbers are too large or too small to compute with."},
      {R"({"key":"regular_prism","inputs":{"n":200,"side":"6.15e-216","height":"2.9571542178610834e-214"}})", "INVALID_INPUT",
       "Right prism on a regular polygon base: volume and surface area: the numbers are too large or too small to "
       "compute with."},
      {R"({"key":"spheroid_measures","inputs":{"a":"1.7963109542211837e-128","c":"1.46235195462e-130"}})", "INVALID_INPUT",
       "Spheroid (ellipsoid of revolution): surface area and volume: the numbers are too large or too small to compute "
       "with."},
      {R"({"key":"platonic_solid","inputs":{"solid":"cube","edge":"9.83534635022506e-143"}})", "INVALID_INPUT",
       "Platonic solids: counts, Euler characteristic, volume, surface, radii: the numbers are too large or too small "
       "to compute with."},
      {R"({"key":"spherical_triangle_area","inputs":{"points":"-37.6527035916309 143.54318183655846, -33.3699402903032 115.524963066554, -42.3373 -140.7","radius":"3.692889e-164"}})",
       "INVALID_INPUT", "Area and spherical excess of a spherical triangle: the numbers are too large or too small to compute with."},
  };
  for (const testing::SolveRow& row : refusals) testing::expect_solve_row(row);
  // Just inside: r^3 and a^3 are subnormal while the volumes are normal doubles; volumes near
  // the largest double, whose bodies or checks took 3 V (beyond it) and refused or withheld them.
  const RightRow rows[] = {
      {R"({"key":"sphere_measures","inputs":{"radius":"1.9e-103"}})",
       {{"volume", 2.87309120146298557634870279545521470e-308}, {"surface_area", 4.53645979178366143634005704545560216e-205}}, 0},
      {R"({"key":"platonic_solid","inputs":{"solid":"dodecahedron","edge":"1.5e-103"}})",
       {{"volume", 2.58630264921081328944166819809441003e-308}}, 0},
      {R"({"key":"platonic_solid","inputs":{"solid":"dodecahedron","edge":"2.27406633e102"}})",
       {{"volume", 9.01187069347675218226546630768832093e307}, {"surface_area", 1.06766861000630466246785845847052887e206}}, 0},
      // (2 R - h, which cancels, is taken on the doubles of the inputs: the values for them.)
      {R"({"key":"spherical_cap","inputs":{"radius":"2.480759982947366e+102","height":"4.96151996589473e+102"}})",
       {{"volume", 6.39503392034492044083944882859525507e307}, {"cap_area", 7.73355822123554555593179903092716417e205},
        {"base_radius", 9.93474542592922469891006258949478255e94}}, 0},
      // pi r^2 h = 2.9e308 leaves the doubles: the cone was refused as too large.
      {R"({"key":"cone_measures","inputs":{"radius":"1.07384204402215e+103","height":"8.034654449976228e+101"}})",
       {{"volume", 9.70234312069530813825882162792807966646534e307},
        {"slant_height", 1.07684367608428727719596565375274063841041e103},
        {"lateral_area", 3.63281212557438468412104704772918071293444e206},
        {"total_area", 7.25549802243607770987608260503214446449494e206}}, 0},
      // l w h = 3.3e308: the pyramid was refused as too large.
      {R"({"key":"pyramid_measures","inputs":{"length":"1.2740042605553978e+100","width":"4.892e+103","height":"5.362855258047876e+104"}})",
       {{"volume", 1.11412045963817020591303316672853792e308}}, 0},
  };
  for (const RightRow& row : rows) expect_right(row);
  // The Platonic check measures each value relative to itself: a small volume off by a part in
  // a million failed to fail against a floor of 1.
  auto cube = [](double volume) {
    return floats({{"vertices", 8}, {"edges", 12}, {"faces", 6}, {"euler_characteristic", 2}, {"volume", volume},
                   {"surface_area", 6e-10}, {"circumradius", 8.660254037844386e-06}, {"inradius", 5e-06}});
  };
  auto cone = [](double volume) {
    return floats({{"volume", volume}, {"slant_height", 1.07684367608e+103}, {"lateral_area", 3.63281212557e+206},
                   {"total_area", 7.25549802244e+206}});
  };
  const CheckRow checks[] = {
      {"platonic_solid",
       py_dict_from_pairs({{py_str_from("solid"), py_str_from("cube")}, {py_str_from("edge"), py_float(1e-5)}}),
       cube(1e-15), cube(1.000001e-15)},
      // Its check compares quarters of 3 V and of pi r^2 h, both doubles: a volume off by a
      // part in a million still fails.
      {"cone_measures", floats({{"radius", 1.07384204402215e+103}, {"height", 8.034654449976228e+101}}),
       cone(9.7023431207e+307), cone(9.7023431207e+307 * (1 + 1e-6))},
      {"pyramid_measures",
       floats({{"length", 1.2740042605553978e+100}, {"width", 4.892e+103}, {"height", 5.362855258047876e+104}}),
       floats({{"volume", 1.11412045964e+308}, {"lateral_area", 2.62419273275e+208}, {"total_area", 2.62425505704e+208}}),
       floats({{"volume", 1.11412045964e+308 * (1 - 1e-6)}, {"lateral_area", 2.62419273275e+208},
               {"total_area", 2.62425505704e+208}})},
  };
  for (const CheckRow& row : checks) expect_check_tells(row);
}

TEST(Trust, LongSpheroidsAndSmallSphericalTriangles) {
  const RightRow rows[] = {
      // asin(e) beside e = 1 - 2e-16 lost the area's ninth digit (shown 493480219.717); from
      // c / a = 2e7 the check's panels lost their grading and withheld right areas.
      {R"({"key":"spheroid_measures","inputs":{"a":1,"c":5e7}})",
       {{"surface_area", 493480220.054468029637766885371341439}, {"volume", 209439510.239319549230842892218633526}}, 0},
      {R"({"key":"spheroid_measures","inputs":{"a":1,"c":1e8}})",
       {{"surface_area", 986960440.108935911231470686555391430}, {"volume", 418879020.478639098461685784437267051}}, 0},
      // Sides of 1e-4 degrees (11 m on the Earth) were refused as "on one great circle".
      {R"({"key":"spherical_triangle_area","inputs":{"points":"80.7229 115.2908418, 80.723 115.2908418, 80.7229 115.2909418","radius":29.6450817287}})",
       {{"excess", 1.40681724456826766407206850326597228e-11}, {"area", 2.15784554197267135802718205879132818e-10}}, 0},
      {R"({"key":"spherical_triangle_area","inputs":{"points":"0 0, 0 1, 1e-9 0.5"}})",
       {{"excess", 8.72670164140313297305792720528672702e-12}, {"area", 1.52309676481678182119562502685064126e-13}}, 0},
  };
  for (const RightRow& row : rows) expect_right(row);
  // Three points of one meridian stay refused.
  testing::expect_solve_row({R"({"key":"spherical_triangle_area","inputs":{"points":"10 20, 10.0001 20, 10.0002 20"}})",
                             "INVALID_INPUT",
                             "Area and spherical excess of a spherical triangle: the vertices lie on one great circle (or two "
                             "coincide): no spherical triangle."});
  const CheckRow checks[] = {
      {"spheroid_measures", floats({{"a", 1}, {"c", 1e8}}),
       floats({{"surface_area", 986960440.109}, {"volume", 418879020.479}}),
       floats({{"surface_area", 986961427.069}, {"volume", 418879020.479}})},
  };
  for (const CheckRow& row : checks) expect_check_tells(row);
}

TEST(Trust, CancellingAnglesAndCurvaturesExactly) {
  const RightRow rows[] = {
      // B^2 close to 4 A C: K was shown 0.0.
      {R"({"key":"surface_curvature","inputs":{"A":3.39899726675461,"B":5.956296932719866,"C":2.609407302098411,"D":0.933502675828893,"E":-1.4955400913608594,"x0":-2.25,"y0":0.2839230002,"F":1}})",
       {{"gaussian", -3.71597574074321575492311179236742423e-20}, {"mean", 0.00383428323399747851975497474222794826}}, 0},
      // Nearly parallel normals: the cross product in doubles lost 1.6e-6 and 7e-6 of the angle.
      {R"({"key":"angle_between_planes","inputs":{"a1":-1.2609020935,"b1":1.7726910409671173,"c1":1.580261509,"a2":-1.260902093496893,"b2":1.772691041,"c2":1.5802615091718806}})",
       {{"angle", 2.68990800539356036566902847109288984e-9}}, 0},
      {R"({"key":"angle_between_planes","inputs":{"a1":0.0002597213274692003,"b1":0.009773444781869348,"c1":0.0012374221991533537,"a2":0.0002597213274692003,"b2":0.009773444782,"c2":0.0012374221991558285}})",
       {{"angle", 8.35444232545406002007128574333441579e-11}}, 0},
      // Proportional normals are parallel planes exactly.
      {R"({"key":"angle_between_planes","inputs":{"a1":0.1,"b1":0.2,"c1":0.3,"a2":0.3,"b2":0.6,"c2":0.9}})", {{"angle", 0}}, 0},
  };
  for (const RightRow& row : rows) expect_right(row);
  auto planes = [](double a1, double b1, double c1, double a2, double b2, double c2) {
    return floats({{"a1", a1}, {"b1", b1}, {"c1", c1}, {"a2", a2}, {"b2", b2}, {"c2", c2}});
  };
  auto patch = floats({{"A", 3.39899726675461}, {"B", 5.956296932719866}, {"C", 2.609407302098411}, {"D", 0.933502675828893},
                       {"E", -1.4955400913608594}, {"x0", -2.25}, {"y0", 0.2839230002}});
  // The old wrong values, which the old checks (absolute in the sine, floored at the size of
  // the cancelling terms) let through.
  const CheckRow checks[] = {
      {"surface_curvature", patch, floats({{"gaussian", -3.71597574074e-20}, {"mean", 0.00383428323400}}),
       floats({{"gaussian", 0.0}, {"mean", 0.00383428323400}})},
      {"surface_curvature", patch, floats({{"gaussian", -3.71597574074e-20}, {"mean", 0.00383428323400}}),
       floats({{"gaussian", 3.71597574074e-20}, {"mean", 0.00383428323400}})},
      {"angle_between_planes",
       planes(-1.2609020935, 1.7726910409671173, 1.580261509, -1.260902093496893, 1.772691041, 1.5802615091718806),
       floats({{"angle", 2.68990800539e-9}}), floats({{"angle", 2.68990378579e-09}})},
      {"angle_between_planes", planes(1, 0, 0, 1, 1, 0), floats({{"angle", 45}}), floats({{"angle", 45.000045}})},
      {"angle_between_planes", planes(0.1, 0.2, 0.3, 0.3, 0.6, 0.9), floats({{"angle", 0}}), floats({{"angle", 2.1e-15}})},
  };
  for (const CheckRow& row : checks) expect_check_tells(row);
}

TEST(Trust, GreatCirclesAndBearingsBesideThePoles) {
  // cos 89.9999999 degrees through the radians is 6e-8 off itself: the distances were wrong in
  // the eighth digit, or withheld by a check that shared the fault.
  const RightRow rows[] = {
      {R"({"key":"great_circle_distance","inputs":{"lat1":"89.9999999","lon1":"90","lat2":"89.9999999","lon2":"180"}})",
       {{"central_angle", 1.41421356237309504844269365221181333e-7}, {"distance", 1.57253373327816396403071445901640898e-5}}, 0},
      {R"({"key":"great_circle_distance","inputs":{"lat1":"89.9999999","lon1":"0","lat2":"90","lon2":"90"}})",
       {{"central_angle", 1e-7}, {"distance", 1.11194926644558737345808338860409516e-5}}, 0},
      {R"({"key":"great_circle_distance","inputs":{"lat1":"89.9999999","lon1":"0","lat2":"89.9999999","lon2":"179.9999999"}})",
       {{"central_angle", 1.99999999999999999923845645053322850e-7}, {"distance", 2.22389853289117474606936898601224487e-5}}, 0},
      // Points 1e-7 degrees apart were refused as coinciding; the far pole was withheld.
      {R"({"key":"initial_bearing","inputs":{"lat1":"89.9999999","lon1":"179.9999999","lat2":"89.9999999","lon2":"180"}})",
       {{"bearing", 89.9999999500000000000000000761543549}}, 0},
      {R"({"key":"initial_bearing","inputs":{"lat1":89.9999999,"lon1":90.0,"lat2":-90.0,"lon2":180.0}})", {{"bearing", 180}}, 0},
      {R"({"key":"initial_bearing","inputs":{"lat1":"0","lon1":"0","lat2":"0","lon2":"1e-11"}})", {{"bearing", 90}}, 0},
      // Next to the antipode.
      {R"({"key":"initial_bearing","inputs":{"lat1":"10","lon1":"20","lat2":"-9.9999999","lon2":"-159.9999999"}})",
       {{"bearing", 360 - 44.5614514263477600813572449454945265}}, 0},
  };
  for (const RightRow& row : rows) expect_right(row);
  // Coinciding and antipodal points on their written values stay refused.
  const char* const refusal =
      "Initial bearing (forward azimuth) along a great circle: the points coincide or are antipodal: the initial "
      "bearing is not unique.";
  const testing::SolveRow refusals[] = {
      {R"({"key":"initial_bearing","inputs":{"lat1":"10","lon1":"20","lat2":"10","lon2":"-340"}})", "INVALID_INPUT", refusal},
      {R"({"key":"initial_bearing","inputs":{"lat1":"10","lon1":"20","lat2":"-10","lon2":"-160"}})", "INVALID_INPUT", refusal},
  };
  for (const testing::SolveRow& row : refusals) testing::expect_solve_row(row);
  const CheckRow checks[] = {
      {"great_circle_distance", floats({{"lat1", 89.9999999}, {"lon1", 90}, {"lat2", 89.9999999}, {"lon2", 180}}),
       floats({{"central_angle", 1.41421356237e-07}, {"distance", 1.57253373328e-05}}),
       floats({{"central_angle", 1.4142135816e-07}, {"distance", 1.572533754e-05}})},
      {"initial_bearing", floats({{"lat1", 10}, {"lon1", 20}, {"lat2", -9.9999999}, {"lon2", -159.9999999}}),
       floats({{"bearing", 315.438548574}}), floats({{"bearing", 315.438863}})},
  };
  for (const CheckRow& row : checks) expect_check_tells(row);
}

TEST(Trust, AnglesOfManyTurns) {
  // The radians of 1e12 or 1e20 degrees carry roundings of 2e-6 and more: the values were
  // wrong or withheld. 10^12 and 10^20 are 280 degrees past whole turns; the double of 1e300 is
  // a whole number of turns.
  const RightRow rows[] = {
      {R"({"key":"torus_curvature","inputs":{"major":3,"minor":1,"v":1e12}})",
       {{"gaussian", 0.0547156357434004351572228855598347358}, {"k2", 0.0547156357434004351572228855598347358},
        {"k1", 1}, {"mean", 0.527357817871700217578611442779917368}}, 0},
      {R"({"key":"rotate_point","inputs":{"px":1,"py":2,"angle":1e20}})",
       {{"x", 2.14326368369134646758520267594836082}, {"y", -0.637511397678347361663309771050893422}}, 2},
      {R"({"key":"rotate_point","inputs":{"px":1,"py":2,"angle":1e300}})", {{"x", 1}, {"y", 2}}, 2},
      {R"({"key":"rotate_point_3d","inputs":{"point":"1 2 3","axis":"0 0 1","angle":1e300}})", {{"x", 1}, {"y", 2}, {"z", 3}}, 3},
  };
  for (const RightRow& row : rows) expect_right(row);
  const CheckRow checks[] = {
      {"rotate_point", floats({{"px", 1}, {"py", 2}, {"angle", 1e20}}), floats({{"x", 2.14326368369}, {"y", -0.637511397678}}),
       floats({{"x", 2.14326582695}, {"y", -0.637511397678}})},
  };
  for (const CheckRow& row : checks) expect_check_tells(row);
}

// ---- Special angles: quarter turns exact, and 1e-12 beside them ----

TEST(Trust, SpecialAnglesAreExactBeforeAnyTrigonometry) {
  // Exact values from fractions of the inputs with 90-digit decimal sines and cosines taken after
  // an exact reduction by quarter turns (CPython 3.12). cos 90 degrees through the radians is
  // 6e-17: the curvature at a = 1e-8, b = 1e8, t = 90 showed 6.2e23. Vertices nearly on one
  // great circle, or 1e-12 degrees beside a pole, were refused as no triangle or withheld; the
  // spherical excess is that of the typed degrees' doubles (90.000000000001 lies 1.00044e-12 past
  // 90), the great-circle angle that of the typed decimals.
  const RightRow rows[] = {
      {R"({"key":"ellipse_curvature","inputs":{"a":1e-8,"b":1e8,"t":90}})",
       {{"curvature", 1e24}, {"radius_of_curvature", 1e-24}, {"x", 0}, {"y", 1e8}}, 1e8},
      {R"({"key":"ellipse_curvature","inputs":{"a":1e-8,"b":1e8,"t":"90.0000000000000142108547152020037174224853515625"}})",
       {{"curvature", 5.22860802933900690864293555985711923e22}, {"radius_of_curvature", 1.91255491784573218190482848779516305e-23}}, 0},
      {R"({"key":"ellipse_curvature","inputs":{"a":5816702.52022,"b":2.44191177274e-08,"t":540}})",
       {{"curvature", 9.75476735520839355447985257272487188e21}, {"x", -5816702.52022}, {"y", 0}}, 5816702.52022},
      {R"({"key":"ellipse_curvature","inputs":{"a":2.147988176602e-07,"b":7594802.853194,"t":-270}})",
       {{"curvature", 1.64608679833255661030162755328088540e20}, {"x", 0}, {"y", 7594802.853194}}, 7594802.853194},
      {R"({"key":"spherical_triangle_area","inputs":{"points":"0.0 -270.000000000001, -90 -74.876, 89.999999999999 -180.00000000000000","radius":52255.0}})",
       {{"excess", 180.000000000001051603248924948275089}, {"area", 8578385854.54235202678365453598412898}}, 0},
      {R"({"key":"spherical_triangle_area","inputs":{"points":"-1e-12 359.999999999999, -1e-12 1e-12, 9.17996969794628 270.000000000001","radius":0.049468994140625}})",
       {{"excess", 3.22770452549559632889087899102455364e-13}, {"area", 1.37859690298466911723090393492445004e-17}}, 0},
      {R"({"key":"spherical_triangle_area","inputs":{"points":"90.0 -89.999999999999, 89.999999999999 90.000000000001, -50.35338470740141 -139.93918160289593"}})",
       {{"excess", 2.11203783437813738905227040487170137e-12}, {"area", 3.68620141365891826631373612962405144e-14}}, 0},
      {R"({"key":"spherical_triangle_area","inputs":{"points":"0 0, 0 90, 90 0"}})", {{"excess", 90}, {"area", 1.57079632679489661923132169163975144}}, 0},
      {R"({"key":"great_circle_distance","inputs":{"lat1":89.99999999999999,"lon1":-106.3090449,"lat2":89.999999999999,"lon2":-10.50388756,"radius":31055.78125}})",
       {{"central_angle", 1.00106089573548477091012154823357851e-12}, {"distance", 5.42600667275881932469794195254287522e-10}}, 0},
      {R"({"key":"great_circle_distance","inputs":{"lat1":89.99999999999999,"lon1":35.2192807,"lat2":90,"lon2":-104.059018,"radius":0.244140625}})",
       {{"central_angle", 1e-14}, {"distance", 4.26105774412678119366135441525540213e-17}}, 0},
  };
  for (const RightRow& row : rows) expect_right(row);
  // Vertices exactly on one great circle through quarter turns stay refused.
  const char* const refusal =
      "Area and spherical excess of a spherical triangle: the vertices lie on one great circle (or two coincide): no "
      "spherical triangle.";
  const testing::SolveRow refusals[] = {
      {R"({"key":"spherical_triangle_area","inputs":{"points":"0 0, 0 90, 0 -270"}})", "INVALID_INPUT", refusal},
      {R"({"key":"spherical_triangle_area","inputs":{"points":"90 0, 0 -270, -90 17"}})", "INVALID_INPUT", refusal},
      {R"({"key":"spherical_triangle_area","inputs":{"points":"0 -360, 0 180, 45 90"}})", "INVALID_INPUT", refusal},
  };
  for (const testing::SolveRow& row : refusals) testing::expect_solve_row(row);
  // The check of the excess still tells a value off in its sixth digit where only its own
  // precise frame can judge it.
  const CheckRow checks[] = {
      {"spherical_triangle_area",
       py_dict_from_pairs({{py_str_from("points"),
                            py_list_from_floats(std::vector<double>{90.0, -89.999999999999, 89.999999999999, 90.000000000001,
                                                                    -50.35338470740141, -139.93918160289593})},
                           {py_str_from("radius"), py_float(1.0)}}),
       floats({{"excess", 2.11203783438e-12}, {"area", 3.68620141366e-14}}),
       floats({{"excess", 2.11204e-12}, {"area", 3.6862078e-14}})},
  };
  for (const CheckRow& row : checks) expect_check_tells(row);
}

// ---- Curvatures of a torus and of z = f(x, y) whose true values are normal doubles ----

TEST(Trust, CurvaturesAtQuarterTurnsAndHugeCoefficients) {
  // Exact values from fractions of the typed inputs. On a torus's top and bottom circles
  // (v = +-90, 270) k2 and K are exactly 0: the cosine of 90 degrees in radians, 6e-17, made a
  // tiny torus's k1 k2 overflow (refused). At coefficients near 1e157 rt - s^2 overflowed
  // (refused) while K is -3.8e304; a plane at slope 1e200 has both curvatures 0.
  const RightRow rows[] = {
      {R"({"key":"torus_curvature","inputs":{"major":"4.2e-252","minor":"1.8e-255","v":"-270"}})",
       {{"gaussian", 0}, {"k2", 0}, {"k1", 5.5555555555555555555555556e+254}, {"mean", 2.7777777777777777777777778e+254}}, 0},
      {R"({"key":"torus_curvature","inputs":{"major":"6e190","minor":"5.344347e186","v":"90"}})",
       {{"gaussian", 0}, {"k2", 0}, {"k1", 1.8711359872403494758106089e-187}, {"mean", 9.3556799362017473790530443e-188}}, 0},
      {R"({"key":"torus_curvature","inputs":{"major":3,"minor":1,"v":90}})",
       {{"gaussian", 0}, {"k2", 0}, {"k1", 1}, {"mean", 0.5}}, 0},
      // The inner side of a tube nearly as wide as its ring of 3.6e7: R + r cos v cancels to 3.6,
      // and k2 was shown 1.25e-9 of itself off.
      {R"({"key":"torus_curvature","inputs":{"major":"35622640.845703125","minor":"35622638.896484375","v":"180.01751708984375"}})",
       {{"gaussian", -7.7674354397455767879236324e-9}, {"mean", -1.3834825987488802107946325e-1},
        {"k1", 2.8072035957411643397726363e-8}, {"k2", -2.7669654782181199957056989e-1}}, 0},
      {R"({"key":"surface_curvature","inputs":{"A":"-9.3e156","B":"9.61e157","C":"2e155","D":"0.00539","E":"443.854","x0":"9.544393e-160","y0":"5.639214e-156","F":"3.4303e-158"}})",
       {{"gaussian", -3.8063473157711391251549113e+304}, {"mean", -7.2359956313750335963329435e+154}}, 0},
      {R"({"key":"surface_curvature","inputs":{"A":0,"B":0,"C":0,"D":1e200,"E":0,"x0":0,"y0":0}})",
       {{"gaussian", 0}, {"mean", 0}}, 0},
  };
  for (const RightRow& row : rows) expect_right(row);
  // Half a degree off the top circle K is 2.7e-380: beyond the doubles.
  testing::expect_solve_row({R"({"key":"torus_curvature","inputs":{"major":"6e190","minor":"5.344347e186","v":"90.5"}})",
                             "INVALID_INPUT",
                             "Curvature of a torus at a point: the numbers are too large or too small to compute with."});
  // Below: wrong by a part in a million where every curvature is far below 1, which floors of 1
  // (the torus's mean) and of 1e-6 (the patch's K at coefficients of 1e-100) let through.
  const CheckRow checks[] = {
      // The answer shown before for the wide tube.
      {"torus_curvature", floats({{"major", 35622640.845703125}, {"minor", 35622638.896484375}, {"v", 180.01751708984375}}),
       floats({{"gaussian", -7.76743543975e-09}, {"mean", -0.138348259875}, {"k1", 2.80720359574e-08}, {"k2", -0.276696547822}}),
       floats({{"gaussian", -7.76743544949e-09}, {"mean", -0.138348260048}, {"k1", 2.80720359574e-08}, {"k2", -0.276696548169}})},
      {"torus_curvature", floats({{"major", 6e190}, {"minor", 5.344347e186}, {"v", 90}}),
       floats({{"gaussian", 0}, {"mean", 9.3556799362e-188}, {"k1", 1.87113598724e-187}, {"k2", 0}}),
       floats({{"gaussian", 0}, {"mean", 9.3556892918e-188}, {"k1", 1.87113598724e-187}, {"k2", 0}})},
      {"surface_curvature", floats({{"A", 1e-100}, {"B", 0}, {"C", 2e-100}, {"D", 0}, {"E", 0}, {"x0", 0}, {"y0", 0}}),
       floats({{"gaussian", 8e-200}, {"mean", 3e-100}}), floats({{"gaussian", 8.000008e-200}, {"mean", 3e-100}})},
      {"surface_curvature",
       floats({{"A", -9.3e156}, {"B", 9.61e157}, {"C", 2e155}, {"D", 0.00539}, {"E", 443.854}, {"x0", 9.544393e-160},
               {"y0", 5.639214e-156}}),
       floats({{"gaussian", -3.80634731577e+304}, {"mean", -7.23599563138e+154}}),
       floats({{"gaussian", -3.80634731577e+304}, {"mean", -7.23600286738e+154}})},
  };
  for (const CheckRow& row : checks) expect_check_tells(row);
}

// ---- Great circles: nearby, antipodal and tiny ----

TEST(Trust, GreatCirclesNearbyAntipodalAndTiny) {
  // Exact values from 85-digit sines and cosines of the typed degrees. The haversine form put
  // 1e-7 degrees 4e-8 of itself off (and the check, absolute, passed it), lost the antipode's
  // last digits (withheld) and showed two points 7e-166 degrees apart as 0.
  const RightRow rows[] = {
      {R"({"key":"great_circle_distance","inputs":{"lat1":"45.0000001","lon1":"0","lat2":"45","lon2":"0","radius":"1"}})",
       {{"central_angle", 1e-7}, {"distance", 1.745329251994329576923690768488612713e-9}}, 0},
      {R"({"key":"great_circle_distance","inputs":{"lat1":"-78.6121826171875","lon1":"-53.887969970703125","lat2":"78.6121826172","lon2":"126.112060546875","radius":"600"}})",
       {{"central_angle", 179.99999397433765}, {"distance", 1884.9555290532874}}, 0},
      {R"({"key":"great_circle_distance","inputs":{"lat1":"-8.344e-168","lon1":"-4.36e-229","lat2":"-3.753e-194","lon2":"-6.84018e-166","radius":"5.787919e-99"}})",
       {{"central_angle", 6.8406889028810546313843405e-166}, {"distance", 6.9103437653787520261268233e-266}}, 0},
      // Across the date line, 2e-7 degrees of longitude apart: the double of -359.9999998 kept
      // 7 digits of it.
      {R"({"key":"great_circle_distance","inputs":{"lat1":"10","lon1":"179.9999999","lat2":"10","lon2":"-179.9999999","radius":"1"}})",
       {{"central_angle", 1.9696155060244161821840665e-07}, {"distance", 3.4376275578460272020825200e-09}}, 0},
      // Two longitudes of the north pole are one point (shown 7e-15 degrees apart before).
      {R"({"key":"great_circle_distance","inputs":{"lat1":"90","lon1":"10","lat2":"90","lon2":"-170"}})",
       {{"central_angle", 0}, {"distance", 0}}, 0},
      {R"({"key":"initial_bearing","inputs":{"lat1":"10","lon1":"179.9999999","lat2":"10.0000001","lon2":"-179.9999999"}})",
       {{"bearing", 63.082488813111343740717470298}}, 0},
      // Near points: the old answer 35.2643890395 was withheld, and the right one 4e-5 of a
      // degree away near the pole too, by a check whose q - (p . q) p cancelled.
      {R"({"key":"initial_bearing","inputs":{"lat1":"45","lon1":"45","lat2":"45.000001","lon2":"45.000001"}})",
       {{"bearing", 35.264389093498999555735911662}}, 0},
      {R"({"key":"initial_bearing","inputs":{"lat1":"85.81646728515625","lon1":"-30.04803466796875","lat2":"85.81646728515625","lon2":"-30.048004150390625"}})",
       {{"bearing", 89.999984781868205225791001857}}, 0},
  };
  for (const RightRow& row : rows) expect_right(row);
  // Two points 1e-160 degrees apart on a sphere of 1e-150: the distance is 3e-312.
  testing::expect_solve_row({R"({"key":"great_circle_distance","inputs":{"lat1":"1e-160","lon1":"0","lat2":"0","lon2":"0","radius":"1e-150"}})",
                             "INVALID_INPUT",
                             "Great-circle distance between two points on a sphere: the numbers are too large or too small to compute with."});
  // The answers shown before, now refused by the check.
  auto circle = [](double lat1, double lon1, double lat2, double lon2, double r) {
    return floats({{"lat1", lat1}, {"lon1", lon1}, {"lat2", lat2}, {"lon2", lon2}, {"radius", r}});
  };
  const CheckRow checks[] = {
      {"great_circle_distance", circle(45.0000001, 0, 45, 0, 1), floats({{"central_angle", 1e-7}, {"distance", 1.74532925199e-09}}),
       floats({{"central_angle", 1.00000004212e-07}, {"distance", 1.74532932551e-09}})},
      {"great_circle_distance", circle(-8.344e-168, -4.36e-229, -3.753e-194, -6.84018e-166, 5.787919e-99),
       floats({{"central_angle", 6.84068890288e-166}, {"distance", 6.91034376538e-266}}),
       floats({{"central_angle", 0.0}, {"distance", 0.0}})},
      {"great_circle_distance", circle(90, 10, 90, -170, 6371), floats({{"central_angle", 0.0}, {"distance", 0.0}}),
       floats({{"central_angle", 7.01670929853e-15}, {"distance", 7.80222475737e-13}})},
  };
  for (const CheckRow& row : checks) expect_check_tells(row);
  // The bearing between points 3e-5 degrees apart near the pole, and one 1e-6 degrees off it.
  const CheckRow bearings[] = {
      {"initial_bearing",
       floats({{"lat1", 85.81646728515625}, {"lon1", -30.04803466796875}, {"lat2", 85.81646728515625},
               {"lon2", -30.048004150390625}}),
       floats({{"bearing", 89.9999847819}}), floats({{"bearing", 89.9999857819}})},
  };
  for (const CheckRow& row : bearings) expect_check_tells(row);
}

// The image of a dilation is a normal double though P - C, or k (P - C), overflows; an image
// beyond the doubles is still refused.
TEST(Trust, DilationsWhoseDifferencesOverflow) {
  // Exact on the typed decimals: -1e308 + 0.5 (2e308) = 0, -1e308 + 0.9 (2e308) = 8e307 and
  // 1.5e308 + 0.25 (-3e308) = 7.5e307.
  const RightRow rows[] = {
      {R"({"key":"dilate_point","inputs":{"px":"1e308","py":"4","k":"0.5","cx":"-1e308","cy":"0"}})",
       {{"x", 0.0}, {"y", 2.0}}, 1e308},
      {R"({"key":"dilate_point","inputs":{"px":"1e308","py":"1","k":"0.9","cx":"-1e308","cy":"1"}})",
       {{"x", 8e307}, {"y", 1.0}}, 1e308},
      {R"({"key":"dilate_point","inputs":{"px":"-1.5e308","py":"1e308","k":"0.25","cx":"1.5e308","cy":"-1e308"}})",
       {{"x", 7.5e307}, {"y", -5e307}}, 1e308},
  };
  for (const RightRow& row : rows) expect_right(row);
  testing::expect_solve_row({R"({"key":"dilate_point","inputs":{"px":"1e308","py":"0","k":"1.5","cx":"-1e308","cy":"0"}})",
                             "INVALID_INPUT",
                             "Dilation (enlargement) of a point: the numbers are too large or too small to compute with."});
  // Off by 1e-8 of the figure where the differences overflow: the check still sees it.
  const CheckRow check = {"dilate_point",
                          floats({{"px", 1e308}, {"py", 4}, {"k", 0.5}, {"cx", -1e308}, {"cy", 0}}),
                          floats({{"x", 0.0}, {"y", 2.0}}), floats({{"x", 1e300}, {"y", 2.0}})};
  expect_check_tells(check);
}

// ---- Nearly degenerate plane figures: values that cancel, computed where they do not ----

// A point list as a check's inputs.
PyValue points_input(std::vector<double> xy) {
  return py_dict_from_pairs({{py_str_from("points"), py_list_from_floats(xy)}});
}

// Exact values from data/gen_near_degenerate_values.py (fractions, 60-digit decimals), for the
// typed decimals, or for the vertices' doubles where the answer describes the triangle its
// doubles give (areas and radii of nearly collinear triangles: all outputs one triangle).
TEST(Trust, NearlyDegenerateFiguresKeepTheirDigits) {
  const RightRow rows[] = {
      // Exactly parallel on the typed decimals, though not in doubles (2.1e-15 was shown).
      {R"({"key":"angle_between_lines","inputs":{"a1":0.007040352596,"b1":-0.02105,"c1":-0.00637,"a2":0.021121057788,"b2":-0.06315,"c2":-0.01274}})",
       {{"angle", 0.0}}, 0},
      // Nearly parallel: 2.44240292165e-12 was shown.
      {R"({"key":"angle_between_lines","inputs":{"a1":1.036389998,"b1":-1.844,"c1":-0.008989441317183763,"a2":1.0363899980001035,"b2":-1.844,"c2":0.9910105586828163}})",
       {{"angle", 2.443909885055882267085386e-12}}, 0},
      // 4.0382974742e-13 was shown.
      {R"({"key":"triangle_coordinates","inputs":{"points":"21.370188953253994 0.8683725972, 21.64640400409911 1.0064801226110485, 21.5745880908794 0.970572166001261"}})",
       {{"area", 4.038293080886971143374120e-13}}, 0},
      // 2.94424340117e-10 was shown; "0 0, 4 0, 0 1e-20" was withheld.
      {R"({"key":"triangle_incircle","inputs":{"points":"-42.70916358 9.866253181076033, -42.6282228 9.906723570842894, -42.649267401469224 9.896201269510547"}})",
       {{"radius", 2.944243388222013853355663e-10}}, 0},
      {R"({"key":"triangle_incircle","inputs":{"points":"0 0, 4 0, 0 1e-20"}})",
       {{"ix", 0.0}, {"iy", 0.0}, {"radius", 4.999999999999999725760107e-21}}, 4},
      // A hair short of the full turn (for the angle's double): 5.31696362772e-07 and
      // 3.54909232573e-09 were shown.
      {R"({"key":"circular_segment","inputs":{"radius":30.463957796452,"angle":359.999999}})",
       {{"chord", 5.316963653942796529846647e-7}}, 0},
      {R"({"key":"sector_measures","inputs":{"radius":2.033479872,"angle":359.9999999}})",
       {{"chord", 3.549092701952760072870449e-9}}, 0},
      // r r x overflows where the area does not (was refused as too large).
      {R"({"key":"circular_segment","inputs":{"radius":3.076e154,"angle":72.2}})",
       {{"area", 1.457105590159990689914962e+308}}, 0},
      // The centre of a nearly collinear triangle is far but finite (both were withheld).
      {R"({"key":"triangle_circumcircle","inputs":{"points":"-18.5598186831 17.8299952345, -18.5213 17.82999523456229, -18.540560412167075 17.829995234552356"}})",
       {{"cx", -18.52642084657608058312283}, {"cy", -8742897.684715710783167937}, {"radius", 8742915.514710945346957612}},
       8742915.5},
      {R"({"key":"triangle_orthocenter","inputs":{"points":"1009999979.29 -2259999998.539913, 1010000044.7189963 -2260000045.306965, 1009999996.03672 -2260000006.4527526"}})",
       {{"hx", 1010000193.825451889189368}, {"hy", -2259999729.738321103238923}}, 0},
  };
  for (const RightRow& row : rows) expect_right(row);

  // The checks judge these values relative to themselves: the old wrong ones fail.
  auto lines = [](double a2) {
    return floats({{"a1", 1.036389998}, {"b1", -1.844}, {"c1", -0.008989441317183763}, {"a2", a2}, {"b2", -1.844},
                   {"c2", 0.9910105586828163}});
  };
  auto parallel = floats({{"a1", 0.007040352596}, {"b1", -0.02105}, {"c1", -0.00637}, {"a2", 0.021121057788},
                          {"b2", -0.06315}, {"c2", -0.01274}});
  auto flat = points_input({21.370188953253994, 0.8683725972, 21.64640400409911, 1.0064801226110485, 21.5745880908794,
                            0.970572166001261});
  auto flat_outputs = [](double area, double angle_a) {
    return floats({{"area", area}, {"perimeter", 0.617635630088}, {"gx", 21.5303936827}, {"gy", 0.948474961937},
                   {"angle_A", angle_a}, {"angle_B", 1.86626118307e-09}, {"angle_C", 179.999999997}});
  };
  auto thin = points_input({-42.70916358, 9.866253181076033, -42.6282228, 9.906723570842894, -42.649267401469224,
                            9.896201269510547});
  // The centre unrounded: its twelve digits alone move it by a part of the radius.
  auto incircle = [](double r) { return floats({{"ix", -42.649267401600895}, {"iy", 9.896201269773888}, {"radius", r}}); };
  auto segment = floats({{"radius", 30.463957796452}, {"angle", 359.999999}});
  auto segment_outputs = [](double chord) {
    return floats({{"area", 2915.56362182}, {"chord", chord}, {"height", 60.9279155929}, {"arc_length", 191.410691494}});
  };
  auto sector = floats({{"radius", 2.033479872}, {"angle", 359.9999999}});
  auto sector_outputs = [](double chord) {
    return floats({{"arc_length", 12.7767308506}, {"sector_area", 12.9906125074}, {"chord", chord}});
  };
  auto far = points_input({1009999979.29, -2259999998.539913, 1010000044.7189963, -2260000045.306965, 1009999996.03672,
                           -2260000006.4527526});
  const CheckRow checks[] = {
      {"angle_between_lines", lines(1.0363899980001035), floats({{"angle", 2.44390988506e-12}}),
       floats({{"angle", 2.44240292165e-12}})},
      {"angle_between_lines", parallel, floats({{"angle", 0.0}}), floats({{"angle", 2.10148532677e-15}})},
      {"triangle_coordinates", flat, flat_outputs(4.03829308089e-13, 6.55713388659e-10),
       flat_outputs(4.0382974742e-13, 6.55713388659e-10)},
      {"triangle_coordinates", flat, flat_outputs(4.03829308089e-13, 6.55713388659e-10),
       flat_outputs(4.03829308089e-13, 6.55714102018e-10)},
      {"triangle_incircle", thin, incircle(2.944243388222014e-10), incircle(2.94424340117e-10)},
      {"circular_segment", segment, segment_outputs(5.31696365394e-07), segment_outputs(5.31696362772e-07)},
      {"sector_measures", sector, sector_outputs(3.54909270195e-09), sector_outputs(3.54909232573e-09)},
      // A full turn has no chord: 2.4e-16 of the radius (the sine of a rounded 2 pi) is wrong.
      {"sector_measures", floats({{"radius", 1.0}, {"angle", 360.0}}),
       floats({{"arc_length", 6.28318530718}, {"sector_area", 3.14159265359}, {"chord", 0.0}}),
       floats({{"arc_length", 6.28318530718}, {"sector_area", 3.14159265359}, {"chord", 2.44929359829e-16}})},
      // The orthocentre 1e9 from the origin, moved by a part in a million of the figure.
      {"triangle_orthocenter", far, floats({{"hx", 1010000193.8254519}, {"hy", -2259999729.7383213}}),
       floats({{"hx", 1010000193.8257819}, {"hy", -2259999729.7383213}})},
  };
  for (const CheckRow& row : checks) expect_check_tells(row);
}

// Nearly collinear triangles whose incentre lies within the radius of the obtuse vertex, at
// ordinary size and at both ends of the doubles (all three were withheld). Exact values on the
// vertices' doubles, which the area is taken on (the decimals of the tiny one differ by 1e-6 of
// the radius).
TEST(Trust, IncentresOfNearlyCollinearTriangles) {
  const RightRow rows[] = {
      {R"({"key":"triangle_incircle","inputs":{"points":"-83.5647762 -46.88403016194986, 17.6003 3.6985, -8.702635924972569 -9.452960023458061"}})",
       {{"ix", -8.7026347499460303680507423}, {"iy", -9.4529623735118466498761336}, {"radius", 2.6274398480250930918518306e-06}},
       0},
      {R"({"key":"triangle_incircle","inputs":{"points":"-1.8782952104531483e-165 -5.5939191184924e-166, 2.3441730492670798e-166 4.969643458406883e-166, -3.148879491e-166 2.2231171884195768e-166"}})",
       {{"ix", -3.1488794909707534422366652e-166},
        {"iy", 2.2231171883610832041842778e-166},
        {"radius", 6.5397965250381887592324777e-177}},
       0},
      {R"({"key":"triangle_incircle","inputs":{"points":"-3.3038036192283316e+231 -2.4349446e+231, 3.12706624353204e+231 7.80490322289e+230, 1.45504007921e+231 -5.552249680339758e+229"}})",
       {{"ix", 1.4550401313509784879152409e+231},
        {"iy", -5.5522601085365472302845280e+229},
        {"radius", 1.1659078208945837755875416e+224}},
       0},
  };
  for (const RightRow& row : rows) expect_right(row);

  auto ordinary = points_input({-83.5647762, -46.88403016194986, 17.6003, 3.6985, -8.702635924972569, -9.452960023458061});
  auto tiny = points_input({-1.8782952104531483e-165, -5.5939191184924e-166, 2.3441730492670798e-166, 4.969643458406883e-166,
                            -3.148879491e-166, 2.2231171884195768e-166});
  auto huge = points_input({-3.3038036192283316e+231, -2.4349446e+231, 3.12706624353204e+231, 7.80490322289e+230,
                            1.45504007921e+231, -5.552249680339758e+229});
  auto centre = [](double ix, double iy, double r) { return floats({{"ix", ix}, {"iy", iy}, {"radius", r}}); };
  const CheckRow checks[] = {
      // The weighted mean of the vertices put the centre 1.7e-14 off: 6e-9 of the radius.
      {"triangle_incircle", ordinary, centre(-8.70263474994603, -9.452962373511847, 2.6274398480250935e-06),
       centre(-8.702634749946014, -9.452962373511845, 2.6274398480250935e-06)},
      // The radius of the decimals beside the centre of their doubles: two triangles in one answer.
      {"triangle_incircle", tiny, centre(-3.1488794909707534e-166, 2.2231171883610832e-166, 6.539796525038188e-177),
       centre(-3.1488794909707534e-166, 2.2231171883610832e-166, 6.539788480111793e-177)},
      // The centre moved by a part in a million of the radius.
      {"triangle_incircle", huge, centre(1.4550401313509785e+231, -5.552260108536547e+229, 1.165907820894584e+224),
       centre(1.4550401313509785e+231 + 1.165907820894584e+218, -5.552260108536547e+229, 1.165907820894584e+224)},
  };
  for (const CheckRow& row : checks) expect_check_tells(row);
}

// A triangle with one vertex at 1e300 beside two near 1: the law of cosines cancelled in
// doubles and 90 degrees was shown for 139.154 (and for 40.846), or the answer was withheld.
// Exact values on the vertices' doubles (atan2 of the exact cross and dot products).
TEST(Trust, TrianglesWithOneVertexAtTheEndOfTheDoubles) {
  const RightRow rows[] = {
      {R"({"key":"triangle_coordinates","inputs":{"points":"1e+300 -1.0, 1.004056141600926 1.0399353567343, -2.382069084 -1.8876368"}})",
       {{"area", 1.4637860783671500303765981e+300},
        {"angle_A", 1.6773752880088730414760615e-298},
        {"angle_B", 1.3915400102026367790131189e+02},
        {"angle_C", 4.0845998979736314993260748e+01}},
       0},
      {R"({"key":"triangle_coordinates","inputs":{"points":"0.39 -0.703, 0.3802965721277276 0.30316629166433073, -0.77488 -1e+300"}})",
       {{"area", 4.8517139361362039186156870e+297},
        {"angle_A", 1.7944745890075802208230016e+02},
        {"angle_B", 5.5254109924197247760702112e-01},
        {"angle_C", 5.5596546389081732447455021e-301}},
       0},
  };
  for (const RightRow& row : rows) expect_right(row);
  // The angle at (1e300, 0) is 5.7e-599 degrees: beyond the doubles, never shown as 0.
  testing::expect_solve_row({R"({"key":"triangle_coordinates","inputs":{"points":"0 0, 1e300 0, 0 1e-300"}})", "INVALID_INPUT",
                             "Triangle from vertex coordinates: area, perimeter, centroid, angles: the numbers are too "
                             "large or too small to compute with."});

  auto far = points_input({1e300, -1.0, 1.004056141600926, 1.0399353567343, -2.382069084, -1.8876368});
  auto shown = [](double angle_b, double angle_c) {
    return floats({{"area", 1.46378607837e+300}, {"perimeter", 2e+300}, {"gx", 3.33333333333e+299},
                   {"gy", -0.615900481089}, {"angle_A", 1.67737528801e-298}, {"angle_B", angle_b}, {"angle_C", angle_c}});
  };
  const CheckRow checks[] = {
      {"triangle_coordinates", far, shown(139.15400102, 40.8459989797), shown(90.0, 90.0)},
      // A part in a million moved from one angle to the other: the sum still 180.
      {"triangle_coordinates", far, shown(139.15400102, 40.8459989797), shown(139.154140174, 40.8458598257)},
  };
  for (const CheckRow& row : checks) expect_check_tells(row);
}

// A helix of radius 1e-302 with a subnormal pitch: c = p / (2 pi) taken at the pitch's scale
// kept 26 bits, and the torsion was shown 5e-9 off. One of radius 1e300 showed torsion 0 for
// 7e-602. Exact values on the inputs' doubles.
TEST(Trust, HelixTorsionFromASubnormalPitchOrBeyondTheDoubles) {
  expect_right({R"({"key":"helix_measures","inputs":{"radius":9.11520477e-303,"pitch":1.55853562e-315}})",
                {{"curvature", 1.0970680585160349080479900e+302},
                 {"torsion", 2.9854101486935347459951495e+288},
                 {"length_per_turn", 5.7272520682797277572337545e-302}},
                0});
  testing::expect_solve_row({R"({"key":"helix_measures","inputs":{"radius":1e300,"pitch":-0.458922659666257}})",
                             "INVALID_INPUT",
                             "Helix: curvature, torsion and length per turn: the numbers are too large or too small to "
                             "compute with."});
  auto helix = floats({{"radius", 9.11520477e-303}, {"pitch", 1.55853562e-315}});
  auto shown = [](double torsion) {
    return floats({{"curvature", 1.09706805852e+302}, {"torsion", torsion}, {"length_per_turn", 5.72725206828e-302}});
  };
  expect_check_tells({"helix_measures", helix, shown(2.98541014869e+288), shown(2.98541013614e+288)});
}

// A torus whose volume is near the largest double: its check took 2 V, beyond it, and withheld
// the answer. A tiny torus is judged relative to its own volume, not against a floor of 1.
TEST(Trust, TorusVolumesAtTheEndsOfTheDoubles) {
  expect_right({R"({"key":"torus_measures","inputs":{"major":3.19e+102,"minor":1.4992487e+102}})",
                {{"volume", 1.4153628297340037159078060e+308}, {"surface_area", 1.8880961240573412708180945e+206}},
                0});
  auto tiny = floats({{"major", 3e-100}, {"minor", 1e-100}});
  const CheckRow checks[] = {
      {"torus_measures", tiny, floats({{"volume", 5.92176264065e-299}, {"surface_area", 1.18435252813e-198}}),
       floats({{"volume", 5.92176264065e-299 * (1 + 1e-6)}, {"surface_area", 1.18435252813e-198 * (1 + 1e-6)}})},
      {"torus_measures", floats({{"major", 3.19e+102}, {"minor", 1.4992487e+102}}),
       floats({{"volume", 1.41536282973e+308}, {"surface_area", 1.88809612406e+206}}),
       floats({{"volume", 1.41536282973e+308}, {"surface_area", 1.88809612406e+206 * (1 - 1e-6)}})},
  };
  for (const CheckRow& row : checks) expect_check_tells(row);
}

// Seen from a query point at 1e20 (or 1e300) the squared distances of points near the origin
// share one double, and the first point was named nearest though another is nearer.
TEST(Trust, NearestNeighbourOfAFarQueryPoint) {
  const char* points = "-4.465723087 -1.985, 2.1427237 -3.63333907361";
  for (const char* q : {R"("px":1e20,"py":-3.7983099)", R"("px":0.5917,"py":-1e300)"}) {
    const std::string request =
        std::string(R"({"key":"nearest_neighbor","inputs":{)") + q + R"(,"points":")" + points + R"("}})";
    expect_right({request.c_str(), {{"index", 2}, {"nx", 2.1427237}, {"ny", -3.63333907361}}, 0});
  }
  const std::vector<double> xy = {-4.465723087, -1.985, 2.1427237, -3.63333907361};
  auto inputs = py_dict_from_pairs({{py_str_from("px"), py_float(1e20)},
                                    {py_str_from("py"), py_float(-3.7983099)},
                                    {py_str_from("points"), py_list_from_floats(xy)}});
  auto named = [](int64_t index, double nx, double ny) {
    return py_dict_from_pairs({{py_str_from("index"), py_int(index)}, {py_str_from("distance"), py_float(1e20)},
                               {py_str_from("nx"), py_float(nx)}, {py_str_from("ny"), py_float(ny)}});
  };
  expect_check_tells({"nearest_neighbor", inputs, named(2, 2.1427237, -3.63333907361), named(1, -4.465723087, -1.985)});
}

// A vertex at the end of the doubles beside two near the observer: the solid angle is that of
// the directions (an octant here), and a common scale sent the near ones below the doubles, so
// 0.0 was shown. Values: pi/2, pi/4 and 2 atan(1 / (3 - sqrt 2)) of the exact directions.
TEST(Trust, SolidAnglesWithOneVertexAtTheEndOfTheDoubles) {
  const RightRow rows[] = {
      {R"({"key":"solid_angle_triangle","inputs":{"points":"1e300 0 0, 0 1 0, 0 0 1"}})",
       {{"solid_angle", 1.5707963267948966}}, 0},
      {R"({"key":"solid_angle_triangle","inputs":{"points":"1e300 1e300 0, 0 1 0, 0 0 1"}})",
       {{"solid_angle", 0.7853981633974483}}, 0},
      {R"({"key":"solid_angle_triangle","inputs":{"points":"-1e300 2 1, 1 1 0, 0 1 1"}})",
       {{"solid_angle", 1.1252350728515703}}, 0},
  };
  for (const RightRow& row : rows) expect_right(row);
}

// Circles a hair apart, with integer data, are told apart exactly; a small pair far from the
// origin meets where its typed values meet (both were withheld); and so for a line.
TEST(Trust, NearlyTangentCirclesAnsweredExactly) {
  const RightRow rows[] = {
      {R"({"key":"circle_circle_intersection","inputs":{"x1":49.0,"y1":44.0,"r1":35.0,"x2":67.07692307692308,"y2":87.38461538461539,"r2":12.0}})",
       {{"count", 0}}, 0},
      {R"({"key":"circle_circle_intersection","inputs":{"x1":3430000035.27,"y1":4799999995.754289,"r1":0.860670386488,"x2":3430000035.2824,"y2":4799999995.783799,"r2":0.829328873289543}})",
       {{"count", 2}, {"x1", 3430000035.438436315951335}, {"y1", 4799999996.598316678246481},
        {"x2", 3430000035.754986911462643}, {"y2", 4799999996.465303212155657}}, 0},
  };
  for (const RightRow& row : rows) expect_right(row);
  // Apart by 6e-13 in the squared distance: one touching point is wrong however close.
  auto apart = floats({{"x1", 49.0}, {"y1", 44.0}, {"r1", 35.0}, {"x2", 67.07692307692308}, {"y2", 87.38461538461539}, {"r2", 12.0}});
  auto answer = [](int64_t count, PyValue x1, PyValue y1) {
    return py_dict_from_pairs({{py_str_from("count"), py_int(count)}, {py_str_from("x1"), x1}, {py_str_from("y1"), y1},
                               {py_str_from("x2"), py_none()}, {py_str_from("y2"), py_none()}});
  };
  expect_check_tells({"circle_circle_intersection", apart, answer(0, py_none(), py_none()),
                      answer(1, py_float(62.4615384615), py_float(76.3076923077))});
  // Far from the origin, where a unit in the last place is 1e-6 of the radius, a point ten
  // units off across the circles still fails.
  auto far = floats({{"x1", 3430000035.27}, {"y1", 4799999995.754289}, {"r1", 0.860670386488}, {"x2", 3430000035.2824},
                     {"y2", 4799999995.783799}, {"r2", 0.829328873289543}});
  auto points = [](double y1) {
    return py_dict_from_pairs({{py_str_from("count"), py_int(2)}, {py_str_from("x1"), py_float(3430000035.4384365)},
                               {py_str_from("y1"), py_float(y1)}, {py_str_from("x2"), py_float(3430000035.754987)},
                               {py_str_from("y2"), py_float(4799999996.465303)}});
  };
  expect_check_tells({"circle_circle_intersection", far, points(4799999996.598316), points(4799999996.598326)});
  // A line that misses a small circle far from the origin by a hair (was withheld): touching it
  // is wrong.
  auto line = floats({{"cx", -333000000007.0805}, {"cy", -320000000021.1069}, {"r", 73.8415652364}, {"a", -0.0201741},
                      {"b", 0.00765670418}, {"c", -4267829963.974603}});
  expect_check_tells({"circle_line_intersection", line, answer(0, py_none(), py_none()),
                      answer(1, py_float(-333000000076.1), py_float(-320000000047.3))});
}

// A polygon's vertex nearly straight, or a spike: the side exactly, the angle from the exact
// cross product (values from data/gen_near_degenerate_values.py, on the vertices' doubles).
TEST(Trust, PolygonVerticesNearlyStraightOrSpiked) {
  // (b - a) x (c - b) = -3.6e-19 at the second vertex: 4.5e-10 degrees past straight, reflex
  // though its angle rounds to 180 (counted 0 before).
  const char* hexagon =
      "0.0386277662513073 0.00644, 0.038627766251307274 0.025751844, 0.038627766251307274 0.0386, -0.006437961042 "
      "0.0643796104188, -0.0644 -0.00643796104188455, 0.006438 -0.0193139";
  expect_right({(std::string(R"({"key":"polygon_interior_angles","inputs":{"points":")") + hexagon + R"("}})").c_str(),
                {{"reflex_vertices", 1}}, 0});
  const std::vector<double> star = {
      0.0769765, -0.019244119, 0.02886617825, -0.0288661782474, 0.07697647532632479, -0.08659853474,
      0.0288661782473718, -0.0288661782474, 0.009622059415790599, -0.0962205941579, 0, -0.0384882,
      -0.03848823766, -0.0769764753263, -0.0192, -0.028866178, -0.05773235649474359, -0.0289,
      -0.07697647532632479, -0.009622059415790599, -0.09622059415790599, 0, -0.0385, 0,
      -0.038488238, 0.009622, -0.038488238, 0.02886617825, -0.07697647532632479, 0.0866,
      -0.038488237663162395, 0.05773235649474359, -0.009622, 0.06735441591053419, 0, 0.0288661782474,
      0.009622059415790599, 0.02886617825, 0.0288661782474, 0.0481, 0.019244118831581197, 0.0192441188316};
  std::string text;
  for (size_t i = 0; i < star.size(); i += 2)
    text += (i ? ", " : "") + num_repr(star[i]) + " " + num_repr(star[i + 1]);
  auto answer = json_parse(solve_request(geometry_model(), R"({"key":"polygon_interior_angles","inputs":{"points":")" + text + R"("}})"));
  ASSERT_TRUE(answer.has_value());
  ASSERT_EQ(answer->find("outcome")->as_string(), "SOLVED") << json_write(*answer);
  for (const Json& v : answer->find("values")->items())
    if (v.items()[0].as_string() == "angles") {
      // The spike at the third vertex: 1.53934820446e-09 was shown. Exact for the decimals as
      // typed (the vertices' doubles give 1.539339386550276e-9).
      const double exact = 1.539339538145780237133468e-9;
      EXPECT_LE(std::fabs(v.items()[1].items()[2].as_double() - exact), 1e-9 * exact);
    }
  // The check counts reflex vertices on the exact sides and judges a spike relative to itself.
  const PyValue hexagon_in = points_input({0.0386277662513073, 0.00644, 0.038627766251307274, 0.025751844,
                                           0.038627766251307274, 0.0386, -0.006437961042, 0.0643796104188, -0.0644,
                                           -0.00643796104188455, 0.006438, -0.0193139});
  auto hexagon_out = [](int64_t reflex) {
    return py_dict_from_pairs(
        {{py_str_from("angles"),
          py_list_from_floats(std::vector<double>{128.662073261, 180.0, 119.771486155, 99.5278008372, 61.0026645823, 131.035975165})},
         {py_str_from("angle_sum"), py_float(720.0)},
         {py_str_from("reflex_vertices"), py_int(reflex)}});
  };
  expect_check_tells({"polygon_interior_angles", hexagon_in, hexagon_out(1), hexagon_out(0)});
  auto star_out = [](double spike) {
    std::vector<double> angles = {44.9999829709, 298.495644461, spike, 304.249033006, 25.4077120476, 305.537711889,
                                  23.1532818748, 291.89698178, 134.899403543, 198.485253589, 26.5650511771,
                                  269.929961274, 180.070038726, 213.689396149, 19.4393102206, 235.306207074,
                                  85.601246778, 255.963839794, 224.984667061, 26.5742506041, 254.751025979};
    return py_dict_from_pairs({{py_str_from("angles"), py_list_from_floats(angles)},
                               {py_str_from("angle_sum"), py_float(3420.0)},
                               {py_str_from("reflex_vertices"), py_int(12)}});
  };
  expect_check_tells({"polygon_interior_angles", points_input(star), star_out(1.53933953815e-09), star_out(1.53934820446e-09)});
}

// One extreme coefficient in an ordinary request: the line x = -1e-20 meets 2x + y = 5 at a
// point shown as (0, 5), its x snapped against the point's size (was withheld); a line
// x = -1e-11 is beyond the snap, and 0 there is still refused.
TEST(Trust, LineIntersectionWithAnExtremeCoefficient) {
  expect_right({R"({"key":"line_intersection","inputs":{"a1":2,"b1":1,"c1":-5,"a2":1,"b2":0,"c2":1e-20}})",
                {{"x", 0.0}, {"y", 5.0}}, 5});
  expect_check_tells({"line_intersection",
                      floats({{"a1", 2}, {"b1", 1}, {"c1", -5}, {"a2", 1}, {"b2", 0}, {"c2", 1e-11}}),
                      floats({{"x", -1e-11}, {"y", 5.00000000002}}), floats({{"x", 0.0}, {"y", 5.00000000002}})});
}

// ---- Thin figures of the near-degenerate tables ----

// Figures nearly flat in ordinary size, from the tables' near bands (data/trust_topics/near.py):
// exact values from fractions of the typed decimals. Each was shown wrong or withheld: a
// polygon's area 2.32775033737e-06, a cubic's curvature beside its inflection 4.03708203118e-10
// (both cancel in doubles); the centroid of a thin triangle, the weights of a point beside a
// thin triangle, a triangle seen nearly edge-on around its observer and a sliver where two
// polygons overlap were withheld by checks that lost the same digits.
TEST(Trust, ThinFiguresAnsweredFromTheirDecimals) {
  const RightRow rows[] = {
      {R"({"key":"polygon_area","inputs":{"points":"14.0284156609 191.2320607203, 21.211788467 175.3823401636, 24.1566179804 168.8847342809, 28.9606406535 158.2849199486, 52.2598160489 106.8765588426"}})",
       {{"area", 2.3277507040649100000000000e-6}, {"perimeter", 1.8522948655833622203369053e+2}}, 0},
      {R"({"key":"polygon_centroid","inputs":{"points":"-0.347722082907355 -0.488776163871053, -0.349033806752018 -0.489792744971301, -0.443299295411256 -0.562848148000172"}})",
       {{"cx", -3.8001839502354300000000000e-1}, {"cy", -5.1380568561417533333333333e-1}}, 0},
      {R"({"key":"curvature_of_graph","inputs":{"coefficients":"-0.338447333283888 -1.90056984429304 1.74993916776067 1.36923017466586","x0":"-1.87185192415118"}})",
       {{"curvature", 4.0370820520459230547200527e-10}, {"slope", 5.3075244282579086310891816}}, 0},
      {R"({"key":"barycentric_coordinates","inputs":{"px":"-0.049466125534","py":"-0.117144286082","points":"-0.011793793666 -0.273585320037, -0.049133014487 -0.291965102581, -0.054693925342 -0.294702393498"}})",
       {{"l1", 4.3713485410677830026295534e+7}, {"l2", -3.3723149386957472393108969e+8}}, 0},
      {R"({"key":"solid_angle_triangle","inputs":{"points":"-3.290024356263 31.141303275667 62.271727940141, 33.777128066605 78.376989735699 11.453801813234, -13.222439497675 -32.507450496381 -7.468510521904"}})",
       {{"solid_angle", 6.2831776360575407171948347}}, 0},
      {R"({"key":"convex_polygon_intersection","inputs":{"p":"19.53219551409 2.71015985504, 30.04389920864 -0.18446211803, 25.62036503983 1.03365243094","q":"12.68731436983 -4.27995348601, 22.58884696525 2.33606146201, 19.16902507803 9.91253506975, 15.11041351319 9.10122885537"}})",
       {{"area", 5.7890812024056005898164091e-11}}, 0},
  };
  for (const RightRow& row : rows) expect_right(row);

  // The checks hold these to their own 1e-9: the old wrong values, or a part in a million off, fail.
  auto sliver = points_input({14.0284156609, 191.2320607203, 21.211788467, 175.3823401636, 24.1566179804, 168.8847342809,
                              28.9606406535, 158.2849199486, 52.2598160489, 106.8765588426});
  auto sliver_out = [](double area) {
    return py_dict_from_pairs({{py_str_from("area"), py_float(area)}, {py_str_from("perimeter"), py_float(185.229486558)},
                               {py_str_from("orientation"), py_str_from("clockwise")}});
  };
  auto thin = points_input({-0.347722082907355, -0.488776163871053, -0.349033806752018, -0.489792744971301,
                            -0.443299295411256, -0.562848148000172});
  auto cubic = py_dict_from_pairs(
      {{py_str_from("coefficients"), py_list_from_floats(std::vector<double>{-0.338447333283888, -1.90056984429304, 1.74993916776067, 1.36923017466586})},
       {py_str_from("x0"), py_float(-1.87185192415118)}});
  auto weights_in = py_dict_from_pairs(
      {{py_str_from("px"), py_float(-0.049466125534)}, {py_str_from("py"), py_float(-0.117144286082)},
       {py_str_from("points"), py_list_from_floats(std::vector<double>{-0.011793793666, -0.273585320037, -0.049133014487,
                                                                       -0.291965102581, -0.054693925342, -0.294702393498})}});
  // A wrong mix across the thin triangle that still sums to 1.
  auto weights = [](double l2) {
    return floats({{"l1", 43713485.4107}, {"l2", l2}, {"l3", 1 - 43713485.4107 - l2}});
  };
  auto edge_on = points_input({-3.290024356263, 31.141303275667, 62.271727940141, 33.777128066605, 78.376989735699,
                               11.453801813234, -13.222439497675, -32.507450496381, -7.468510521904});
  auto overlap = py_dict_from_pairs(
      {{py_str_from("p"), py_list_from_floats(std::vector<double>{19.53219551409, 2.71015985504, 30.04389920864, -0.18446211803,
                                                                  25.62036503983, 1.03365243094})},
       {py_str_from("q"), py_list_from_floats(std::vector<double>{12.68731436983, -4.27995348601, 22.58884696525, 2.33606146201,
                                                                  19.16902507803, 9.91253506975, 15.11041351319, 9.10122885537})}});
  const CheckRow checks[] = {
      {"polygon_area", sliver, sliver_out(2.32775070406e-06), sliver_out(2.32775033737e-06)},
      // Off by a part in a million of the triangle's size (0.13) across it.
      {"polygon_centroid", thin, floats({{"cx", -0.380018395024}, {"cy", -0.513805685614}}),
       floats({{"cx", -0.380018395024}, {"cy", -0.513805815614}})},
      {"curvature_of_graph", cubic,
       floats({{"curvature", 4.03708205205e-10}, {"radius_of_curvature", 2477036599.97}, {"slope", 5.30752442826}}),
       floats({{"curvature", 4.03708203118e-10}, {"radius_of_curvature", 2477036612.77}, {"slope", 5.30752442826}})},
      {"barycentric_coordinates", weights_in, weights(-337231493.87), weights(-337231830.0)},
      {"solid_angle_triangle", edge_on, floats({{"solid_angle", 6.28317763606}}), floats({{"solid_angle", 6.28318391923}})},
      {"convex_polygon_intersection", overlap, floats({{"area", 5.78908120241e-11}}), floats({{"area", 5.78908699149e-11}})},
  };
  for (const CheckRow& row : checks) expect_check_tells(row);
}

// A point list's text as a check's input: its numbers as the request writes them.
PyValue numbers_of(const char* text) {
  std::vector<double> out;
  for (const char* p = text; *p != '\0';) {
    char* end = nullptr;
    out.push_back(std::strtod(p, &end));
    p = end;
    while (*p == ',' || *p == ' ') ++p;
  }
  return py_list_from_floats(out);
}

// Valid requests of the probe's adversarial bands that were withheld, refused or wrong: exact
// values from fractions of the typed decimals (square roots and pi at 60 digits). A pyramid of
// volume 1.1e308 whose l w h overflows (refused as too large); a half-turn sector whose arc r
// overflows in the check; circles at 1e229 meeting at two points closer than twelve digits tell
// apart (the same point twice was taken for a wrong answer); a polygon far from the origin whose
// decimals' perimeter the check measured on the doubles; a thin overlap at 3.7e11 shown as
// 0.000323097559017.
TEST(Trust, ExtremeOrFarFiguresOfTheAdversarialBands) {
  const char* far_polygon =
      "154000000000.56308 141999999999.9527, 154000000000.6022 141999999999.94028, 154000000000.32288 141999999999.28983, "
      "154000000000.18478 141999999999.1432, 154000000000.01004 141999999999.792, 153999999999.81183 141999999999.80807, "
      "153999999999.3418 141999999999.4647, 153999999999.73416 141999999999.98474, 153999999999.3707 142000000000.3238, "
      "153999999999.5954 142000000000.41885, 153999999999.51758 142000000000.62714, 153999999999.85397 142000000000.298, "
      "153999999999.99243 142000000000.7727, 154000000000.1198 142000000000.2068, 154000000000.11523 142000000000.17764, "
      "154000000000.15298 142000000000.17654, 154000000000.4006 142000000000.3428, 154000000000.25986 142000000000.12097, "
      "154000000000.345 142000000000.11435, 154000000000.7933 142000000000.24774, 154000000000.86884 142000000000.1421";
  const char* far_p =
      "-275000000000.0058 374999999999.9885, -275000000000.0062 374999999999.9888, -275000000000.0128 374999999999.9989, "
      "-275000000000.01276 375000000000.00146, -275000000000.0125 375000000000.00305, -275000000000.0068 375000000000.0109, "
      "-275000000000.0025 375000000000.01263, -275000000000.0024 375000000000.01263, -274999999999.9928 375000000000.0107, "
      "-274999999999.9897 375000000000.0077, -274999999999.9889 375000000000.0065, -274999999999.9888 375000000000.0063";
  const char* far_q =
      "-275000000000.0504 375000000000.02496, -275000000000.0247 374999999999.98596, -275000000000.01404 374999999999.97107, "
      "-274999999999.9843 374999999999.95593, -274999999999.99634 375000000000.0474";
  const std::string polygon_request = std::string(R"({"key":"polygon_area","inputs":{"points":")") + far_polygon + R"("}})";
  const std::string overlap_request =
      std::string(R"({"key":"convex_polygon_intersection","inputs":{"p":")") + far_p + R"(","q":")" + far_q + R"("}})";
  const RightRow rows[] = {
      {R"({"key":"pyramid_measures","inputs":{"length":1.2740042605553978e+100,"width":4.892e+103,"height":5.362855258047876e+104}})",
       {{"volume", 1.1141204596381701407833546e+308}, {"lateral_area", 2.6241927327508359871257974e+208}}, 0},
      {R"({"key":"sector_measures","inputs":{"radius":9.6290968e+153,"angle":180.0}})",
       {{"sector_area", 1.4564345816490667160482508e+308}, {"arc_length", 3.0250699767584988662547982e+154}}, 0},
      {R"({"key":"circle_circle_intersection","inputs":{"x1":1.5e+229,"y1":7e+228,"r1":4.2e+229,"x2":2.8076923076923076e+229,"y2":3.8384615384615385e+229,"r2":8e+228}})",
       {{"count", 2}, {"x1", 3.1153846153846150484376539e+229}, {"y1", 4.5769230769230769478745467e+229},
        {"x2", 3.1153846153846150484376539e+229}, {"y2", 4.5769230769230769478745467e+229}}, 4.2e229},
      {polygon_request.c_str(), {{"area", 8.1685273550000003783821967e-01}, {"perimeter", 7.2341398870716382418777357}}, 0},
      {overlap_request.c_str(), {{"area", 3.2265942641739541428547167e-04}}, 0},
  };
  for (const RightRow& row : rows) expect_right(row);

  auto circles = [](double x2) {
    return floats({{"x1", 0}, {"y1", 0}, {"r1", 5}, {"x2", x2}, {"y2", 0}, {"r2", 5}});
  };
  auto meeting = [](double y1, double y2) {
    return py_dict_from_pairs({{py_str_from("count"), py_int(2)}, {py_str_from("x1"), py_float(3)}, {py_str_from("y1"), py_float(y1)},
                               {py_str_from("x2"), py_float(3)}, {py_str_from("y2"), py_float(y2)}});
  };
  auto pyramid = floats({{"length", 1.2740042605553978e+100}, {"width", 4.892e+103}, {"height", 5.362855258047876e+104}});
  auto pyramid_out = [](double volume) {
    return floats({{"volume", volume}, {"lateral_area", 2.62419273275e+208}, {"total_area", 2.62425505704e+208}});
  };
  auto sector = floats({{"radius", 9.6290968e+153}, {"angle", 180.0}});
  auto sector_out = [](double area) {
    return floats({{"arc_length", 3.02506997676e+154}, {"sector_area", area}, {"chord", 1.92581936e+154}});
  };
  auto far_overlap = py_dict_from_pairs({{py_str_from("p"), numbers_of(far_p)}, {py_str_from("q"), numbers_of(far_q)}});
  auto far_area = py_dict_from_pairs({{py_str_from("points"), numbers_of(far_polygon)}});
  auto far_area_out = [](double perimeter) {
    return py_dict_from_pairs({{py_str_from("area"), py_float(0.8168527355)}, {py_str_from("perimeter"), py_float(perimeter)},
                               {py_str_from("orientation"), py_str_from("clockwise")}});
  };
  const CheckRow checks[] = {
      // Two distinct meeting points shown as one, twice, is still wrong.
      {"circle_circle_intersection", circles(6), meeting(-4, 4), meeting(4, 4)},
      {"pyramid_measures", pyramid, pyramid_out(1.11412045964e+308), pyramid_out(1.11412157376e+308)},
      {"sector_measures", sector, sector_out(1.45643458165e+308), sector_out(1.45643603808e+308)},
      {"convex_polygon_intersection", far_overlap, floats({{"area", 0.000322659426417}}), floats({{"area", 0.000323097559017}})},
      {"polygon_area", far_area, far_area_out(7.23413988707), far_area_out(7.23414712121)},
  };
  for (const CheckRow& row : checks) expect_check_tells(row);
}

// ---- Figures of the probe's adversarial bands, seeds beyond the first two ----

// Exact values from data/gen_adversarial_values.py (fractions of the typed decimals, 80-digit
// arctangents and square roots). A triangle near 1.2e154 whose edges' dot product overflows at
// its first vertex (read as 0 degrees there, withheld); a point set whose least rectangle lies
// 3e-18 of its area below another edge's, whose sides were shown (125.668088122 twice, the
// other edge's square, 1.1e-9 off).
TEST(Trust, HugeAnglesAndNearlyTiedRectangles) {
  const char* huge_triangle = "-9.592e+153 9.592224e+153, -1.199e+154 -1.2e+154, -5.995e+153 -8.3932e+153";
  const char* tied =
      "-31.41702203061048 -62.83404406122096, -52.3617033843508 -62.83404406122096, 0 10.4723406769, "
      "52.3617033843508 31.42, -62.834044 -20.9446813537, -52.3617033844 0, 52.3617033843508 -31.41702203, "
      "-31.41702203061048 52.3617033843508, 0 62.8, 10.4723406768702 -10.47234068, 52.3617033843508 0, "
      "31.41702203 20.9446813537403, -62.834 0, 0 0, -52.3617033843508 20.9, 41.8893627075 -62.834044061221, "
      "-41.88936271 41.889363, 20.944681353740318 -41.9, -31.4170220306105 52.3617033843508, "
      "-41.8893627074806 31.417022, 31.41702203061048 62.83404406122096, -62.83404406122096 -62.83404406122096, "
      "10.472340676870159 -41.8894, 62.834044061221 31.41702203061048, 10.47 -20.944681353740318, "
      "-10.47234068 -52.36, 10.472341 62.83404406122096, -10.4723 41.89, 41.889363 -31.41702203061048, "
      "41.889362707480636 31.41702203061048, 62.834 31.4170220306105, 20.944681353740318 10.47234068, "
      "-52.36 -62.834044061221, -62.834044 -52.4, 20.944681 10.472340676870159, 0 10.472341, "
      "-10.4723406768702 -31.41702203061048";
  const std::string angles_request = std::string(R"({"key":"polygon_interior_angles","inputs":{"points":")") + huge_triangle + R"("}})";
  const std::string tied_request = std::string(R"({"key":"min_area_rectangle","inputs":{"points":")") + tied + R"("}})";
  testing::expect_solve_row({angles_request.c_str(), "SOLVED",
                             R"([["angles",[17.6468867896,52.6302105631,109.722902647],""],["angle_sum",180.0,""],["reflex_vertices",0,""]])"});
  expect_right({tied_request.c_str(),
                {{"area", 15792.46837234983294390714}, {"width", 125.6680879846947998659217}, {"length", 125.6680882601890798656565}},
                0});

  auto triangle = py_dict_from_pairs({{py_str_from("points"), numbers_of(huge_triangle)}});
  auto angles = [](double first, double second) {
    return py_dict_from_pairs({{py_str_from("angles"), py_list_from_floats(std::vector<double>{first, second, 109.722902647})},
                               {py_str_from("angle_sum"), py_float(180)},
                               {py_str_from("reflex_vertices"), py_int(0)}});
  };
  auto rectangle = [](double width, double length) {
    return floats({{"area", 15792.4683723}, {"width", width}, {"length", length}});
  };
  auto tied_in = py_dict_from_pairs({{py_str_from("points"), numbers_of(tied)}});
  const CheckRow checks[] = {
      // The first angle a part in a million off, the sum kept, where the dot product overflows.
      {"polygon_interior_angles", triangle, angles(17.6468867896, 52.6302105631), angles(17.6469044365, 52.6302105631 - 1.76469e-5)},
      // The other edge's sides: its area agrees to 3e-18, its width does not.
      {"min_area_rectangle", tied_in, rectangle(125.668087985, 125.66808826), rectangle(125.668088122, 125.668088122)},
  };
  for (const CheckRow& row : checks) expect_check_tells(row);
}

// Measures near the top of the doubles whose intermediate products leave them (exact values
// from data/gen_adversarial_values.py, 80-digit series): a segment's r^2 t^3 overflows for a
// radius of 1.2e163 and 1e-4 degrees, and for 1e232 and 1e-50 degrees (both withheld by the
// check); a triangle's n s a overflows where its area of 1.06e308 does not (refused as too
// large).
TEST(Trust, MeasuresWhoseProductsOverflowBeforeTheirHalf) {
  const RightRow rows[] = {
      {R"({"key":"circular_segment","inputs":{"radius":1.1875027675238991e+163,"angle":0.0001}})",
       {{"area", 6.247699281319692632574951e+307}, {"chord", 2.072583316983420004821028e+157},
        {"height", 4.521675362908535590827023e+150}, {"arc_length", 2.072583316983683065230325e+157}}, 0},
      {R"({"key":"circular_segment","inputs":{"radius":1e232,"angle":1e-50}})",
       {{"area", 4.430480778506490079943461e+307}, {"chord", 1.745329251994329576923691e+180},
        {"height", 3.807717747333857491834294e+127}, {"arc_length", 1.745329251994329576923691e+180}}, 0},
      {R"({"key":"regular_polygon_measures","inputs":{"n":3,"side":1.5652678205415684e+154}})",
       {{"area", 1.060908551000540539178301e+308}, {"perimeter", 4.695803461624705200000000e+154},
        {"apothem", 4.518538987717666742768318e+153}, {"circumradius", 9.037077975435333485536636e+153}}, 0},
  };
  for (const RightRow& row : rows) expect_right(row);
  // The segment's check, now on the twelfth taken inside, still refuses an area a part in a
  // million off.
  auto segment = [](double area) {
    return floats({{"area", area}, {"chord", 2.07258331698e+157}, {"height", 4.52167536291e+150}, {"arc_length", 2.07258331698e+157}});
  };
  const CheckRow check{"circular_segment", floats({{"radius", 1.1875027675238991e+163}, {"angle", 0.0001}}),
                       segment(6.24769928132e+307), segment(6.24770552902e+307)};
  expect_check_tells(check);
}

// ---- Exact degeneracies typed with many digits: the decisions read the decimals in full ----
//
// Each figure is exactly degenerate in the decimals typed, which have more digits than their
// doubles' shortest texts (67.237884521484375 is a double whose shortest text is
// 67.23788452148438): a midpoint, a point on an edge or on a circle, a tangent line, parallel
// lines. Facts and values from Python's fractions (CPython 3.12) on the texts as typed.
TEST(Trust, ExactDegeneraciesTypedWithManyDigits) {
  const char* const midpoint =
      "67.237884521484375 74.020721435546875, 56.125335693359375 81.6585693359375, 45.012786865234375 89.296417236328125";
  const std::string circumcircle = std::string(R"({"key":"triangle_circumcircle","inputs":{"points":")") + midpoint + "\"}}";
  const std::string incircle = std::string(R"({"key":"triangle_incircle","inputs":{"points":")") + midpoint + "\"}}";
  const std::string orthocentre = std::string(R"({"key":"triangle_orthocenter","inputs":{"points":")") + midpoint + "\"}}";
  const std::string barycentric =
      std::string(R"({"key":"barycentric_coordinates","inputs":{"px":1,"py":1,"points":")") + midpoint + "\"}}";
  const testing::SolveRow rows[] = {
      // Collinear: a circumcircle of radius 6.4e16, an orthocentre at -7e16 and weights of 3e16
      // were shown; the incircle failed its check (an internal error).
      {circumcircle.c_str(), "INVALID_INPUT",
       "Circumcircle of a triangle: circumcentre and circumradius: the three points are collinear: they do not form a "
       "triangle."},
      {incircle.c_str(), "INVALID_INPUT",
       "Incircle of a triangle: incentre and inradius: the three points are collinear: they do not form a triangle."},
      {orthocentre.c_str(), "INVALID_INPUT",
       "Orthocentre of a triangle: the three points are collinear: they do not form a triangle."},
      {barycentric.c_str(), "INVALID_INPUT",
       "Barycentric coordinates of a point in a triangle: the three points are collinear: they do not form a triangle."},
      {R"({"key":"plane_through_points","inputs":{"points":"67.237884521484375 74.020721435546875 1, 56.125335693359375 81.6585693359375 2, 45.012786865234375 89.296417236328125 3"}})",
       "INVALID_INPUT", "Plane through three points: the three points are collinear: they do not determine a plane."},
      // Short decimals keep their own values: 0.1, 0.2, 0.3 are collinear as typed.
      {R"({"key":"triangle_circumcircle","inputs":{"points":"0.1 0.1, 0.2 0.2, 0.3 0.3"}})", "INVALID_INPUT",
       "Circumcircle of a triangle: circumcentre and circumradius: the three points are collinear: they do not form a "
       "triangle."},
      // Parallel as typed (a2 b1 - a1 b2 = 0): they met at x = 3e15.
      {R"({"key":"line_intersection","inputs":{"a1":"67.237884521484375","b1":"74.020721435546875","c1":"1","a2":"134.47576904296875","b2":"148.04144287109375","c2":"5"}})",
       "INVALID_INPUT",
       "Intersection of two lines: the lines are parallel (or the same line): there is no single intersection point."},
      {R"({"key":"line_intersection","inputs":{"a1":-2.005822572289954,"b1":-63.27784790820535,"c1":-0.1758233515022073,"a2":-8.023290289159816,"b2":-253.1113916328214,"c2":222.9073664869458}})",
       "INVALID_INPUT",
       "Intersection of two lines: the lines are parallel (or the same line): there is no single intersection point."},
      // On the first edge exactly: it was "inside".
      {R"({"key":"point_in_polygon","inputs":{"px":-0.4619140625,"py":0.61065673828125,"points":"-0.47602081298828125 0.58652496337890625, -0.4337005615234375 0.6589202880859375, -0.44671630859375 0.71007537841796875, -0.5048828125 0.6908111572265625, -0.54268646240234375 0.640228271484375, -0.55416107177734375 0.62259674072265625, -0.6085052490234375 0.70461273193359375, -0.67955780029296875 0.62847137451171875, -0.63619232177734375 0.5692138671875, -0.65096282958984375 0.542449951171875, -0.6092071533203125 0.535247802734375, -0.63396453857421875 0.4875030517578125, -0.59223175048828125 0.46977996826171875, -0.59253692626953125 0.43724822998046875, -0.5661163330078125 0.381317138671875, -0.51311492919921875 0.39475250244140625, -0.450103759765625 0.41930389404296875, -0.39125823974609375 0.4422149658203125, -0.40756988525390625 0.5428466796875, -0.37078094482421875 0.5526885986328125"}})", "SOLVED", R"([["location","boundary",""]])"},
      // Tangent exactly (r^2 (a^2 + b^2) = (a cx + b cy + c)^2): it had 0 crossings.
      {R"({"key":"circle_line_intersection","inputs":{"cx":-0.0317603360726328,"cy":0.0409507273648192,"r":0.0019972142847859,"a":336,"b":45,"c":9.5057458315301769}})",
       "SOLVED", R"([["count",1,""],["x1",-0.0337398758947,""],["y1",0.0406856104244,""],["x2",null,""],["y2",null,""]])"},
      // On the circle exactly: a tangent of length 0 at the point itself (it was "inside" in one
      // reading and 1.4e-4 long in another).
      {R"({"key":"tangent_from_point","inputs":{"cx":0,"cy":0,"r":336.189422607421875,"px":201.713653564453125,"py":268.9515380859375}})",
       "SOLVED", R"([["length",0.0,""],["x1",201.713653564,""],["y1",268.951538086,""],["x2",201.713653564,""],["y2",268.951538086,""]])"},
      {R"({"key":"tangent_from_point","inputs":{"cx":-14375.720942554008,"cy":-9885.478837770004,"r":20406.39406845962,"px":-19398.833328636376,"py":9893.02618242932}})",
       "SOLVED", R"([["length",0.0,""],["x1",-19398.8333286,""],["y1",9893.02618243,""],["x2",-19398.8333286,""],["y2",9893.02618243,""]])"},
  };
  for (const testing::SolveRow& row : rows) testing::expect_solve_row(row);
}

// ---- Decimals longer than a double: every digit typed, or the double's own value ----
//
// 1000000000.2509765625 and 2000000000.501953125 are doubles that no 17-digit text holds; a
// decimal of 19 or more digits is no double. Values from Python's fractions and 50-digit
// decimals (CPython 3.12) on the texts as typed.
TEST(Trust, DecimalsLongerThanTheirDoubles) {
  const testing::SolveRow rows[] = {
      // (0, 0), B and 2B are collinear: the path doubles back (an area of 50 was shown).
      {R"({"key":"polygon_area","inputs":{"points":"0 0, 1000000000.2509765625 1000000000.25, 2000000000.501953125 2000000000.5"}})",
       "INVALID_INPUT",
       "Polygon from vertices: area, perimeter, orientation: points: the polygon is not simple (an edge doubles back)."},
      // Area 1024000000257 / 20480000000 = 50.0000000125488..., perimeter 5656854250.90935603...
      {R"({"key":"polygon_area","inputs":{"points":"0 0, 1000000000.2509765625 1000000000.25, 2000000000.501953125 2000000000.5000001"}})",
       "SOLVED",
       R"([["area",50.0000000125,""],["perimeter",5656854250.91,""],["orientation","counterclockwise",""]])"},
      // Two typings of one double (the last two points): no reading of the decimals exists on
      // doubles, and the answer is the doubles' (both are (0.5, 0.5), inside the hull).
      {R"({"key":"convex_hull","inputs":{"points":"0 0, 1 0, 0 1, 0.50000000000000000001 0.49999999999999999999, 0.50000000000000000002 0.49999999999999999999"}})",
       "SOLVED",
       R"([["hull",[[0.0,0.0],[1.0,0.0],[0.0,1.0]],""],["n_vertices",3,""],["area",0.5,""],["perimeter",3.41421356237,""]])"},
  };
  for (const testing::SolveRow& row : rows) testing::expect_solve_row(row);
}

// ---- Small polygons far from the origin: the angles of the decimals as typed ----
//
// Thin figures typed with 17 digits about 1e8 to 1e12, where each double lies up to 1e-4 of a
// side from its decimal: in doubles the first two triangles are straight (0, 0 and 180 were
// shown). Expected values from CPython 3.12: the cross and dot products of the edges in
// fractions of the typed decimals, atan2 of them in 80-digit decimals, rounded to 12 digits.
TEST(Trust, FarThinPolygonsTakeTheirTypedDecimals) {
  const testing::SolveRow rows[] = {
      // 1.052612904477564e-7, 1.052612898375768e-7, 179.9999997894774.
      {R"({"key":"polygon_interior_angles","inputs":{"points":"161539611.70251465 1189999998.034912, 161539619.08642578 1190000002.71521, 161539615.3944702 1190000000.375061"}})",
       "SOLVED", R"([["angles",[1.05261290448e-7,1.05261289838e-7,179.999999789],""],["angle_sum",180.0,""],["reflex_vertices",0,""]])"},
      // 8.274757712727232e-8, 8.274757684728603e-8, 179.9999998345048.
      {R"({"key":"polygon_interior_angles","inputs":{"points":"-72599999999.53622 21699999.9586792, -72599999999.8281 21700000.300598145, -72599999999.68216 21700000.129638672"}})",
       "SOLVED", R"([["angles",[8.27475771273e-8,8.27475768473e-8,179.999999835],""],["angle_sum",180.0,""],["reflex_vertices",0,""]])"},
      // At 1e12: 0.4030819818022023, 178.8231218424314, 0.7737961757664446.
      {R"({"key":"polygon_interior_angles","inputs":{"points":"-945144647333.9951 56209501.00073242, -945144647333.9932 56209500.99975586, -945144647333.9922 56209500.99926758"}})",
       "SOLVED", R"([["angles",[0.403081981802,178.823121842,0.773796175766],""],["angle_sum",180.0,""],["reflex_vertices",0,""]])"},
      // A dart whose second vertex lies 3e-8 above the base as typed, 2.98e-8 in doubles: reflex,
      // 180.0000008594366927 (the doubles' 180.000000854 and 36.869897219 were shown).
      // 36.86989721612567 at the base's ends, 106.2602047083120 at the top.
      {R"({"key":"polygon_interior_angles","inputs":{"points":"200000000 100000000, 200000004 100000000.00000003, 200000008 100000000, 200000004 100000003"}})",
       "SOLVED", R"([["angles",[36.8698972161,180.000000859,36.8698972161,106.260204708],""],["angle_sum",360.0,""],["reflex_vertices",1,""]])"},
  };
  for (const testing::SolveRow& row : rows) testing::expect_solve_row(row);

  // The check reads the typed decimals where its doubles cannot settle: the right angles of the
  // first triangle pass (they were withheld when it read the doubles), angles wrong by a part in
  // a million fail.
  const TypedDecimalScope scope;
  const char* const typed[] = {"161539611.70251465", "1189999998.034912", "161539619.08642578",
                               "1190000002.71521",   "161539615.3944702", "1190000000.375061"};
  std::vector<double> xy;
  for (const char* text : typed) {
    xy.push_back(std::strtod(text, nullptr));
    note_typed_decimal(text, xy.back());
  }
  auto out = [](double first, double second) {
    return py_dict_from_pairs({{py_str_from("angles"), py_list_from_floats(std::vector<double>{first, second, 179.999999789})},
                               {py_str_from("angle_sum"), py_float(180.0)},
                               {py_str_from("reflex_vertices"), py_int(0)}});
  };
  expect_check_tells({"polygon_interior_angles", points_input(xy), out(1.05261290448e-7, 1.05261289838e-7),
                      out(1.05261395709e-7, 1.05261184577e-7)});
}

// ---- Degenerate or nearly degenerate inputs get an answer or a plain refusal ----

TEST(Trust, NearlyPerpendicularPlanesAreAnswered) {
  // The normals' dot product is 5e-14 of their lengths' product: 90 - 2.9e-12 degrees, whose
  // double's own rounding the check took for an error (withheld).
  const RightRow rows[] = {
      {R"({"key":"angle_between_planes","inputs":{"a1":1,"b1":1,"c1":0,"a2":1,"b2":-1.0000000000001,"c2":0}})",
       {{"angle", 89.99999999999713521}}, 0},
      {R"({"key":"angle_between_planes","inputs":{"a1":-58.1361474907421,"b1":2.49230595980909,"c1":-21.5280643227017,"a2":0,"b2":-21.5280643227018,"c2":-2.49230595980909}})",
       {{"angle", 89.99999999999998938}}, 0},
  };
  for (const RightRow& row : rows) expect_right(row);
}

// ---- One double typed short in one place and long in another ----
//
// b1 = 12 and a2 = 12.00000000000000000000010 are one double: read as the long decimal at both
// places, the lines met at x = 12076.83 (the decimals' own meeting point is x = 0, the doubles'
// lines are parallel). The solve reads every number as its double, and refuses as the doubles do.
TEST(Trust, OneDoubleTypedShortAndLongIsReadAsItsDouble) {
  const testing::SolveRow rows[] = {
      {R"({"key":"line_intersection","inputs":{"a1":-6,"b1":12,"c1":144921.9727899278445846108,"a2":12.00000000000000000000010,"b2":-24,"c2":-289843.9455798556891692216}})",
       "INVALID_INPUT",
       "Intersection of two lines: the lines are parallel (or the same line): there is no single intersection point."},
  };
  for (const testing::SolveRow& row : rows) testing::expect_solve_row(row);
}

// ---- A patch nearly minimal at the point: the mean curvature's terms cancel ----
//
// (1 + q^2) f_xx - 2 p q f_xy + (1 + p^2) f_yy cancels below the doubles' rounding of its terms:
// the mean was shown as 0. Values from Python's fractions and 60-digit decimals (CPython 3.12)
// on the texts as typed.
TEST(Trust, NearlyMinimalPatchesTakeTheMeanCurvatureExactly) {
  const RightRow rows[] = {
      {R"({"key":"surface_curvature","inputs":{"A":-1,"B":-0.625000000000000,"C":1,"D":6.2683510250000001,"E":-3.544720687500000,"x0":2.35074770000000,"y0":2.506969,"F":1}})",
       {{"gaussian", -4.39062499999999999999999999999991218750}, {"mean", 9.99999999999999999999999999999985e-33}}, 0},
      {R"({"key":"surface_curvature","inputs":{"A":1,"B":0,"C":-1,"D":0,"E":0,"x0":0.1,"y0":0.1000000000000001}})",
       {{"gaussian", -3.42935528120713255093227658385388970742}, {"mean", 7.12778110110649369178090697970818791624e-17}}, 0},
      // An ordinary saddle, whose terms do not cancel, is unchanged.
      {R"({"key":"surface_curvature","inputs":{"A":1,"B":0,"C":1,"D":0,"E":0,"x0":10000,"y0":10000}})",
       {{"gaussian", 6.2499999843750000293e-18}, {"mean", 3.5355339081424463070e-5}}, 0},
  };
  for (const RightRow& row : rows) expect_right(row);
  // The mean shown before (0) fails the check, whose floor of the terms' size let it through.
  const CheckRow checks[] = {
      {"surface_curvature", floats({{"A", 1}, {"B", 0}, {"C", -1}, {"D", 0}, {"E", 0}, {"x0", 0.1}, {"y0", 0.1000000000000001}}),
       floats({{"gaussian", -3.42935528121}, {"mean", 7.12778110111e-17}}),
       floats({{"gaussian", -3.42935528121}, {"mean", 0.0}})},
  };
  for (const CheckRow& row : checks) expect_check_tells(row);
}

// ---- A line crossing a small circle far from the origin at one double ----
//
// The half chord (3.5e-5, 9.8e-6) is below the doubles' spacing there (1.2e-4, 6.1e-5): both
// crossings are one double, and the check took the repeated point for a miss (withheld). Values
// from Python's fractions and 50-digit decimals (CPython 3.12) on the texts as typed.
TEST(Trust, CrossingsCloserThanTheirDoublesAreAnswered) {
  const RightRow rows[] = {
      {R"({"key":"circle_line_intersection","inputs":{"cx":932000000000.0171,"cy":71400000.05957031,"r":0.1787109375,"a":0,"b":1.25,"c":-89249999.85107422}})",
       {{"count", 2},
        {"x1", 932000000000.01706463085313087125},
        {"y1", 71399999.880859376},
        {"x2", 932000000000.01713536914686912875},
        {"y2", 71399999.880859376}},
       9.32e11},
      {R"({"key":"circle_line_intersection","inputs":{"cx":294000000000.20654,"cy":-16100000.025146484,"r":0.127197265625,"a":0,"b":8,"c":128799999.18359375}})",
       {{"count", 2},
        {"x1", 294000000000.20653023281263217885},
        {"y1", -16099999.89794921875},
        {"x2", 294000000000.20654976718736782115},
        {"y2", -16099999.89794921875}},
       2.94e11},
  };
  for (const RightRow& row : rows) expect_right(row);
  // A chord the doubles can tell still needs two points: the unit circle cut by y = 0.
  auto points = [](double x1, double x2) {
    return py_dict_from_pairs({{py_str_from("count"), py_int(2)}, {py_str_from("x1"), py_float(x1)}, {py_str_from("y1"), py_float(0)},
                               {py_str_from("x2"), py_float(x2)}, {py_str_from("y2"), py_float(0)}});
  };
  expect_check_tells({"circle_line_intersection", floats({{"cx", 0}, {"cy", 0}, {"r", 1}, {"a", 0}, {"b", 1}, {"c", 0}}),
                      points(-1, 1), points(1, 1)});
}

// ---- A bearing a hair east of north ----
//
// 360 added to a bearing of 8.4e-6 degrees before the turn was taken off kept 7 of its digits.
// Values from 60-digit decimals (CPython 3.12: Machin's pi, Taylor series) on the typed degrees.
TEST(Trust, BearingsJustEastOfNorthKeepTheirDigits) {
  const RightRow rows[] = {
      {R"({"key":"initial_bearing","inputs":{"lat1":63.917327880859375,"lon1":-51.765869140625,"lat2":84.459259033203125,"lon2":-51.765838623046875}})",
       {{"bearing", 8.39737871296752739632287333494e-6}}, 0},
      {R"({"key":"initial_bearing","inputs":{"lat1":-61.55307769775390625,"lon1":-131.1513671875,"lat2":40.267303466796875,"lon2":-131.1513519287109375}})",
       {{"bearing", 1.18952694060417022479869222490e-5}}, 0},
      {R"({"key":"initial_bearing","inputs":{"lat1":10,"lon1":20,"lat2":10.5,"lon2":20.5}})",
       {{"bearing", 44.4949180498589708429908224274}}, 0},
  };
  for (const RightRow& row : rows) expect_right(row);
}

// ---- Solid angles of triangles whose plane passes nearly through the observer ----
//
// Two directions nearly antipodal make the denominator abc + (a.b)c + (a.c)b + (b.c)a cancel
// in doubles, and long decimals may be degenerate in one reading and not in the other. The
// answer is the typed decimals' (Van Oosterom and Strackee on Python's fractions, square roots
// and atan2 in 120-digit decimals, CPython 3.12), or the plain refusal where they are
// degenerate.
TEST(Trust, SolidAnglesOfTrianglesNearlyThroughTheObserver) {
  const RightRow rows[] = {
      // Nearly antipodal in exact doubles: 0.631424219939 was shown.
      {R"({"key":"solid_angle_triangle","inputs":{"points":"1789.2470703125 1138.8330078125 2305.9345703125, 3924.7861328125 -4722.2822265625 2663.7001953125, -3924.7861328125 4722.283203125 -2663.7001953125"}})",
       {{"solid_angle", 0.6314242206874349046964828}}, 0},
      // Nearly antipodal, or nearly a plane through the observer: withheld.
      {R"({"key":"solid_angle_triangle","inputs":{"points":"3.58325125538860 -4.6867892020896 -3.0130557548255, -2.2313233795230000 -1.8705448201703 1.76853501652050, -1.79162562769430 2.3433946010448 1.506527877412700"}})",
       {{"solid_angle", 4.165502568665665723814096}}, 0},
      {R"({"key":"solid_angle_triangle","inputs":{"points":"-0.00358069936994177 0.00881913375527172 -0.00637880667405176, -0.0035525697918461 0.0012193717890751 0.00075768165317284, 0.00179034968497089 -0.00440956687763586 0.00318940333702588"}})",
       {{"solid_angle", 5.497179961908890473093790}}, 0},
      {R"({"key":"solid_angle_triangle","inputs":{"points":"-386.067108154296875 394.92852783203125 -244.618133544921875, 7.199371337890625 295.496490478515625 428.63006591796875, -14.398773193359375 -590.99298095703125 -857.2601318359375"}})",
       {{"solid_angle", 1.752917830790454053388840}}, 0},
      // Antipodal vertices in the doubles, not as typed (an internal error).
      {R"({"key":"solid_angle_triangle","inputs":{"points":"60804.1449138826568780 -2696.265973877550938 -38869.8754344172238250000, 60156.3561623341619690 -13961.93013410293460100 34655.523930084315453, -60804.1449138826568780 2696.2659738775509390 38869.87543441722382500000"}})",
       {{"solid_angle", 3.549998770596323321016847}}, 0},
      {R"({"key":"solid_angle_triangle","inputs":{"points":"89.7070384985349841 348.407116380516622 -399.2600250250765848, -89.7070384985349841 -348.407116380516622 399.2600250250765849, 572.4665450806567531 -532.5565649431132069 -481.6514599241651209"}})",
       {{"solid_angle", 4.576345988971298636735027}}, 0},
      // The second vertex -2 times the first in the doubles, not as typed (its last digit):
      // pi was shown.
      {R"({"key":"solid_angle_triangle","inputs":{"points":"-178.0029622507279934733170 279.825265496532564804398 -380.734550978693768061635, 356.005924501455986946634 -559.650530993065129608796 761.469101957387536123269, 193.580624527585624544952 -194.169657528066683155513 -104.6301312603209731278160"}})",
       {{"solid_angle", 0.4301700458593455633358630}}, 0},
  };
  for (const RightRow& row : rows) expect_right(row);
  const testing::SolveRow degenerate[] = {
      // Exactly -2 times the first vertex as typed.
      {R"({"key":"solid_angle_triangle","inputs":{"points":"-178.0029622507279934733170 279.825265496532564804398 -380.734550978693768061635, 356.005924501455986946634 -559.650530993065129608796 761.469101957387536123270, 193.580624527585624544952 -194.169657528066683155513 -104.6301312603209731278160"}})",
       "INVALID_INPUT",
       "Solid angle subtended by a triangle: the triangle's plane passes through the origin: it subtends no solid angle."},
      // c = a + b as typed; the doubles' triple product is -3.9e-17.
      {R"({"key":"solid_angle_triangle","inputs":{"points":"0.1234567890123456789012 -0.9876543210987654321098 0.5555555555555555555557, 0.3433333333333333333331 0.7777777777777777777779 -0.2222222222222222222221, 0.4667901223456790122343 -0.2098765433209876543319 0.3333333333333333333336"}})",
       "INVALID_INPUT",
       "Solid angle subtended by a triangle: the triangle's plane passes through the origin: it subtends no solid angle."},
  };
  for (const testing::SolveRow& row : degenerate) testing::expect_solve_row(row);
  // The check confirms the right angle at higher precision where its doubles cannot, and still
  // refuses the one shown before and one a part in a million off.
  const CheckRow checks[] = {
      {"solid_angle_triangle",
       points_input({1789.2470703125, 1138.8330078125, 2305.9345703125, 3924.7861328125, -4722.2822265625,
                     2663.7001953125, -3924.7861328125, 4722.283203125, -2663.7001953125}),
       floats({{"solid_angle", 0.631424220687}}), floats({{"solid_angle", 0.631424219939}})},
      {"solid_angle_triangle",
       points_input({3.5832512553886, -4.6867892020896, -3.0130557548255, -2.231323379523, -1.8705448201703,
                     1.7685350165205, -1.7916256276943, 2.3433946010448, 1.5065278774127}),
       floats({{"solid_angle", 4.16550256867}}), floats({{"solid_angle", 4.16550673417}})},
  };
  for (const CheckRow& row : checks) expect_check_tells(row);
}

}  // namespace
}  // namespace ov
