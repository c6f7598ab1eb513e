// The plane figure procedures through `run`: every case of data/plane_figures_cases.txt (made
// by data/gen_plane_polygon_cases.py from data/plane_polygon_reference.py, a plain-Python
// rendering of the procedures and their checks, run once with CPython 3.12) gives the same
// outcome, the same rounded outputs in the same order, the same refusal text and the very same
// residual.
#include <gtest/gtest.h>

#include "case_table.h"
#include "tests/geometry/solve_rows.h"
#include "tests/geometry/wrong_answers.h"

namespace ov {
namespace {

// Tests the plane figure procedures from three sides: against a table of reference cases, as whole
// requests to the engine, and by feeding each check wrong answers. The tests share no mutable
// state, so they pass or fail on their own and in any order. The expected values live here or in
// the table file, while the comparing is left to the helpers in the testing namespace. Each
// procedure in SOLVE_ROWS also has a call in the wrong-answer test, so a new procedure belongs in
// both places.
TEST(PlaneFigures, TableFromReference) {
  // Exact holds the residual to equality and not to a tolerance. Rewriting a check's
  // floating-point arithmetic, even just its order of operations, can therefore fail here while
  // the rounded outputs stay the same.
  testing::expect_case_table("plane_figures_cases.txt", testing::Residuals::Exact);
}

// Each capability end to end through the engine: its worked example, a refusal and a missing
// input, from the request text to the answer.
const testing::SolveRow SOLVE_ROWS[] = {
    {R"({"key":"triangle_area_base_height","inputs":{"base":10,"height":6}})",
     "SOLVED", R"([["area",30.0,""]])"},
    {R"({"key":"triangle_area_base_height","inputs":{"base":0,"height":6}})",
     "INVALID_INPUT", R"(Area of a triangle from base and height: base must be positive.)"},
    {R"({"key":"triangle_area_base_height","inputs":{"base":10}})",
     "NEEDS_INPUT", R"(triangle_area_base_height needs height)"},
    {R"({"key":"annulus_area","inputs":{"outer":5,"inner":3}})",
     "SOLVED", R"([["area",50.2654824574,""]])"},
    {R"({"key":"annulus_area","inputs":{"outer":3,"inner":5}})",
     "INVALID_INPUT", R"(Area of an annulus (ring): the inner radius must be smaller than the outer radius.)"},
    {R"({"key":"annulus_area","inputs":{"outer":5}})",
     "NEEDS_INPUT", R"(annulus_area needs inner)"},
    {R"({"key":"circle_measures","inputs":{"radius":3}})",
     "SOLVED", R"([["area",28.2743338823,""],["circumference",18.8495559215,""],["diameter",6.0,""]])"},
    {R"({"key":"circle_measures","inputs":{"radius":-2}})",
     "INVALID_INPUT", R"(Circle: area, circumference and diameter: radius must be positive.)"},
    {R"({"key":"circle_measures","inputs":{}})",
     "NEEDS_INPUT", R"(circle_measures needs radius)"},
    {R"({"key":"sector_measures","inputs":{"radius":6,"angle":60}})",
     "SOLVED", R"([["arc_length",6.28318530718,""],["sector_area",18.8495559215,""],["chord",6.0,""]])"},
    {R"({"key":"sector_measures","inputs":{"radius":4,"angle":400}})",
     "INVALID_INPUT", R"(Circular sector: arc length, area and chord: the central angle must be between 0 and 360 degrees.)"},
    {R"({"key":"sector_measures","inputs":{"radius":4}})",
     "NEEDS_INPUT", R"(sector_measures needs angle)"},
    {R"({"key":"circular_segment","inputs":{"radius":10,"angle":60}})",
     "SOLVED", R"([["area",9.05860737061,""],["chord",10.0,""],["height",1.33974596216,""],["arc_length",10.471975512,""]])"},
    {R"({"key":"circular_segment","inputs":{"radius":10,"angle":360}})",
     "INVALID_INPUT", R"(Circular segment: area, chord, height, arc: the central angle must be between 0 and 360 degrees (exclusive).)"},
    {R"({"key":"circular_segment","inputs":{"radius":10}})",
     "NEEDS_INPUT", R"(circular_segment needs angle)"},
    {R"({"key":"triangle_classify","inputs":{"a":3,"b":4,"c":5}})",
     "SOLVED", R"([["by_sides","scalene",""],["by_angles","right",""]])"},
    {R"({"key":"triangle_classify","inputs":{"a":1,"b":1,"c":3}})",
     "INVALID_INPUT", R"(Classify a triangle by its sides and angles: the sides violate the triangle inequality (each side must be shorter than the sum of the other two).)"},
    {R"({"key":"triangle_classify","inputs":{"a":3,"b":4}})",
     "NEEDS_INPUT", R"(triangle_classify needs c)"},
    {R"({"key":"triangle_cevians","inputs":{"a":3,"b":4,"c":5}})",
     "SOLVED", R"([["median_a",4.27200187266,""],["median_b",3.60555127546,""],["median_c",2.5,""],["altitude_a",4.0,""],["altitude_b",3.0,""],["altitude_c",2.4,""],["bisector_a",4.21637021356,""],["bisector_b",3.35410196625,""],["bisector_c",2.42436610693,""]])"},
    {R"({"key":"triangle_cevians","inputs":{"a":2,"b":3,"c":9}})",
     "INVALID_INPUT", R"(Medians, altitudes and angle bisectors of a triangle: the sides violate the triangle inequality (each side must be shorter than the sum of the other two).)"},
    {R"({"key":"triangle_cevians","inputs":{"a":3,"c":5}})",
     "NEEDS_INPUT", R"(triangle_cevians needs b)"},
    {R"({"key":"rectangle_measures","inputs":{"length":8,"width":5}})",
     "SOLVED", R"([["area",40.0,""],["perimeter",26.0,""],["diagonal",9.43398113206,""]])"},
    {R"({"key":"rectangle_measures","inputs":{"length":-3,"width":4}})",
     "INVALID_INPUT", R"(Rectangle: area, perimeter and diagonal: length must be positive.)"},
    {R"({"key":"rectangle_measures","inputs":{"length":3}})",
     "NEEDS_INPUT", R"(rectangle_measures needs width)"},
    {R"({"key":"rhombus_measures","inputs":{"d1":6,"d2":8}})",
     "SOLVED", R"([["area",24.0,""],["side",5.0,""],["perimeter",20.0,""]])"},
    {R"({"key":"rhombus_measures","inputs":{"d1":0,"d2":8}})",
     "INVALID_INPUT", R"(Rhombus from its diagonals: area, side, perimeter: d1 must be positive.)"},
    {R"({"key":"rhombus_measures","inputs":{}})",
     "NEEDS_INPUT", R"(rhombus_measures needs d1, d2)"},
    {R"({"key":"trapezoid_measures","inputs":{"a":6,"b":10,"height":4}})",
     "SOLVED", R"([["area",32.0,""],["midsegment",8.0,""]])"},
    {R"({"key":"trapezoid_measures","inputs":{"a":6,"b":10,"height":-4}})",
     "INVALID_INPUT", R"(Trapezoid: area and midsegment: height must be positive.)"},
    {R"({"key":"trapezoid_measures","inputs":{"a":6,"b":10}})",
     "NEEDS_INPUT", R"(trapezoid_measures needs height)"},
};

// The third field of a row depends on the second: a JSON list of name, value and a trailing string
// for SOLVED, otherwise the message text. Output order, punctuation and the title before each
// refusal are part of the expectation, so rewording a title or message means editing its rows.
TEST(PlaneFigures, WorkedExamplesRefusalsAndMissingInputs) {
  // Expected numbers carry at most 12 significant digits: the annulus with radii 5 and 3 has area
  // pi * (25 - 9) = 50.26548245743..., written 50.2654824574.
  for (const testing::SolveRow& row : SOLVE_ROWS) testing::expect_solve_row(row);
}

// Each check fails an answer with any one output wrong in its fifth digit (or the other label).
TEST(PlaneFigures, ChecksFailWrongAnswers) {
  // Builds the inputs directly, without request text, so the names must be spelled exactly as the
  // procedure expects. Every value goes in as a double through of_number, which suits these
  // figures because none of them takes a count.
  auto numbers = [](std::initializer_list<std::pair<const char*, double>> kv) {
    ProcInputs in;
    for (const auto& [k, v] : kv) in.set(k, ProcInput::of_number(v));
    return in;
  };
  // A word has no fifth digit to alter, so each right label is mapped to a wrong one. The keys are
  // the labels of the 3, 4, 5 triangle used below; other sides may need other keys.
  const std::map<std::string, std::string> other = {{"scalene", "isosceles"}, {"right", "acute"}};
  testing::expect_checks_catch_wrong_answers("triangle_area_base_height", numbers({{"base", 10}, {"height", 6}}));
  testing::expect_checks_catch_wrong_answers("annulus_area", numbers({{"outer", 5}, {"inner", 3}}));
  // All three outputs follow from one radius (9 pi, 6 pi and 6), yet each must be caught when it
  // alone is wrong, so a check that tests just one of them fails here.
  testing::expect_checks_catch_wrong_answers("circle_measures", numbers({{"radius", 3}}));
  testing::expect_checks_catch_wrong_answers("sector_measures", numbers({{"radius", 6}, {"angle", 60}}));
  // The area is a difference of two larger numbers, sector 52.3599 minus triangle 43.3013 =
  // 9.0586, so an error in either part weighs more in the result.
  testing::expect_checks_catch_wrong_answers("circular_segment", numbers({{"radius", 10}, {"angle", 60}}));
  testing::expect_checks_catch_wrong_answers("triangle_classify", numbers({{"a", 3}, {"b", 4}, {"c", 5}}), other);
  // Sides 13, 14, 15 give area sqrt(21 * 8 * 7 * 6) = 84 and altitudes 168/13, 12 and 11.2. Unlike
  // in the 3, 4, 5 row, no altitude coincides with a side.
  testing::expect_checks_catch_wrong_answers("triangle_cevians", numbers({{"a", 13}, {"b", 14}, {"c", 15}}));
  testing::expect_checks_catch_wrong_answers("rectangle_measures", numbers({{"length", 8}, {"width", 5}}));
  // Diagonals 7 and 8 give side sqrt(3.5^2 + 4^2) = 5.315..., an irrational value, where the 6 and
  // 8 of the worked example give exactly 5.
  testing::expect_checks_catch_wrong_answers("rhombus_measures", numbers({{"d1", 7}, {"d2", 8}}));
  // The outputs are linked: midsegment (6 + 10) / 2 = 8, and area 8 * 4 = 32.
  testing::expect_checks_catch_wrong_answers("trapezoid_measures", numbers({{"a", 6}, {"b", 10}, {"height", 4}}));
}

}  // namespace
}  // namespace ov
