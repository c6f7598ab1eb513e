// Sweep ranges and positions, the visiting order, and the budget's arithmetic.
#include <gtest/gtest.h>

#include "figures/internal/budget.h"
#include "figures/internal/families.h"
#include "figures/internal/sweep_plan.h"
#include "figure_checks.h"
#include "geometry/geometry_model.h"

namespace ov::figures {
namespace {

// Checks how the figures vary one input around the user's value. A SweepPlan yields a range and
// the positions in it, bisection_order says in which order to visit them, with_plan_value writes a
// position back into the input texts, and a SweepBudget limits how many positions get solved. The
// tests of the limits set the base cost and the attempted points by hand, so no solve is needed;
// another test lets resolve_point fill them in.
SweepPlan plan_of(double value, bool integer = false) {
  SweepPlan p;
  p.symbol = "x";
  p.value = value;
  p.integer = integer;
  return p;
}

TEST(SweepRange, TheSpansAroundAValue) {
  struct Case {
    SweepPlan plan;
    double lo, hi;
  };
  SweepPlan bounded = plan_of(10, true);
  bounded.lower_bound = 1;
  SweepPlan log = plan_of(5);
  log.scale_mode = ScaleMode::Logarithmic;
  SweepPlan crossed = plan_of(2);
  crossed.lower_bound = 100;
  SweepPlan crossed_int = plan_of(2, true);
  crossed_int.lower_bound = 100;
  // Integer plans spread wider for larger values: 12 reaches 20 to each side, -3 only 4. A value
  // below its own lower bound starts the span at the bound, 100 to 101 for a real and 100 to 104
  // for an integer.
  Case cases[] = {
      {plan_of(0), -1, 1},        {plan_of(4), 1, 7},          {plan_of(-4), -7, -1},
      {plan_of(3, true), 0, 7},   {plan_of(-3, true), -7, 1},  {plan_of(12, true), -8, 32},
      {bounded, 1, 30},           {log, 0.5, 50},              {crossed, 100, 101},
      {crossed_int, 100, 104},
  };
  for (const Case& c : cases) {
    Span s = sweep_range(c.plan);
    EXPECT_DOUBLE_EQ(s.lo, c.lo) << c.plan.value;
    EXPECT_DOUBLE_EQ(s.hi, c.hi) << c.plan.value;
  }
}

TEST(SweepPositions, StepsIntegersAndTheUsersValue) {
  SweepPlan stepped = plan_of(2);
  stepped.step = 0.5;
  auto p = sweep_positions(stepped, 41);
  // Eight steps of 0.5 to each side of 2 give -2 to 6, which is 17 positions although 41 were
  // allowed.
  ASSERT_EQ(p.size(), 17u);
  EXPECT_EQ(p.front(), -2);
  EXPECT_EQ(p.back(), 6);
  EXPECT_EQ(sweep_positions(plan_of(3, true), 3), (std::vector<double>{0, 3, 6}));
  // Whole steps of 3 miss the 4, so it is inserted and the list is one longer than the 3
  // requested.
  EXPECT_EQ(sweep_positions(plan_of(4, true), 3), (std::vector<double>{0, 3, 4, 6}));
  // The user's value once, however the spread falls.
  for (double v : {0.3, 7.0, -2.5, 1e-9}) {
    auto q = sweep_positions(plan_of(v), 9);
    EXPECT_EQ(std::count_if(q.begin(), q.end(), [&](double x) { return same_as_value(x, v); }), 1) << v;
    EXPECT_TRUE(std::is_sorted(q.begin(), q.end()));
  }
}

TEST(SweepPlan, Labels) {
  SweepPlan v = plan_of(1);
  v.symbol = "v";
  v.element_kind = ElementKind::VectorEntry;
  // The index counts from 0 and row by row: 2 reads as v[3] in a vector and, with two columns, as
  // row 2, column 1 of a matrix.
  v.element_index = 2;
  EXPECT_EQ(sweep_input_label(v), "v[3]");
  v.element_kind = ElementKind::MatrixCell;
  v.matrix_columns = 2;
  EXPECT_EQ(sweep_input_label(v), "v[2,1]");
  v.display_name = "radius of the circle";
  v.unit = "cm";
  EXPECT_EQ(sweep_axis_label(v), "Radius of the circle (cm)");
}

TEST(BisectionOrder, EndsFirstThenMidpoints) {
  EXPECT_EQ(bisection_order(0), (std::vector<uint64_t>{}));
  EXPECT_EQ(bisection_order(5), (std::vector<uint64_t>{0, 4, 2, 1, 3}));
  EXPECT_EQ(bisection_order(9), (std::vector<uint64_t>{0, 8, 4, 2, 6, 1, 3, 5, 7}));
}

// The budget's allowances, caps and its saturating arithmetic.
TEST(SweepBudget, AllowancesAndCaps) {
  const Model& model = geometry_model();
  FigureClock clock = test::frozen_clock;
  FigureRequest req;
  req.key = "circle_measures";
  req.ms = 1.5;
  SweepBudget b = make_budget(model, req, clock);
  b.base_known = true;
  b.base_cost = 50000;
  EXPECT_EQ(b.point_cap(), 400u);
  EXPECT_EQ(b.allowance(), 15000000u);
  req.budget = 1000;
  EXPECT_EQ(make_budget(model, req, clock).point_budget, 400u);
  // A budget of 0 is raised to one point, just as the 1000 above is cut to 400.
  req.budget = 0;
  SweepBudget one = make_budget(model, req, clock);
  EXPECT_EQ(one.point_budget, 1u);
  one.ms.reset();
  one.base_known = true;
  one.base_cost = 2000;
  EXPECT_EQ(one.point_cap(), 1u);
  EXPECT_EQ(one.allowance(), 3000u);
  // 400 points at this cost overflow 64 bits, so a plain product would wrap to a wrong allowance.
  one.base_cost = UINT64_MAX / 2;
  one.point_budget = 400;
  EXPECT_EQ(one.allowance(), UINT64_MAX / 2);
  EXPECT_EQ(sat_add(UINT64_MAX - 1, 5), UINT64_MAX);
}

TEST(SweepBudget, TheWallClockAndTheTimePerPoint) {
  const Model& model = geometry_model();
  int64_t now = 0;
  // The lambda reads now by reference, so the assignments below move the budget's clock on from
  // the 0 at which it was made.
  FigureClock clock = [&] { return now; };
  FigureRequest req;
  req.key = "circle_measures";
  SweepBudget b = make_budget(model, req, clock);
  b.base_known = true;
  b.base_cost = 2000;
  b.points_attempted = 10;
  now = 50000;
  // Ten points in 50000 make 5000 each, and 40 more of them reach 250000, the time at which no
  // point is allowed.
  EXPECT_EQ(points_allowed(b), 40u);
  now = 250000;
  EXPECT_EQ(points_allowed(b), 0u);
  EXPECT_FALSE(resolve_point(b, {{"radius", InputValue::of_text("3")}}));
  // A refused point is not counted as attempted.
  EXPECT_EQ(b.points_attempted, 10u);
}

TEST(SweepBudget, TheBaseSolveWithoutACachedAnswer) {
  const Model& model = geometry_model();
  FigureClock clock = test::frozen_clock;
  FigureRequest req;
  req.key = "circle_measures";
  req.budget = 0;
  SweepBudget b = make_budget(model, req, clock);
  auto answer = resolve_point(b, {{"radius", InputValue::of_text("3")}});
  ASSERT_TRUE(answer);
  EXPECT_TRUE(b.base_known);
  EXPECT_GE(b.base_cost, 2000u);
  EXPECT_EQ(b.steps_used, b.base_cost);
  EXPECT_EQ(b.points_attempted, 1u);
  // Budget 0 allows exactly one point: the base solve was it.
  EXPECT_FALSE(resolve_point(b, {{"radius", InputValue::of_text("4")}}));
}

TEST(WithPlanValue, TextsOfEachElement) {
  InputList in{{"n", InputValue::of_text("pack 12 boxes")}, {"v", InputValue::of_text("1, 2")}};
  SweepPlan t = plan_of(12, true);
  t.symbol = "n";
  t.element_kind = ElementKind::NumberInText;
  t.text = "pack 12 boxes";
  t.number_start = 5;
  t.number_end = 7;
  // The number occupies characters 5 up to but not including 7, and 2.5 rounds away from zero to 3
  // because the plan is for an integer; the -2.5 below becomes -3.
  EXPECT_EQ(with_plan_value(in, t, 2.5)[0].second.text, "pack 3 boxes");
  SweepPlan m = plan_of(1);
  m.symbol = "v";
  m.element_kind = ElementKind::MatrixCell;
  m.matrix_columns = 2;
  m.entries = {1, 2, 3, 4};
  m.element_index = 1;
  // The whole matrix is rewritten from the plan's entries, so nothing of the typed "1, 2" remains.
  EXPECT_EQ(with_plan_value(in, m, 2.5)[1].second.text, "1.0 2.5; 3.0 4.0");
  SweepPlan i = plan_of(3, true);
  i.symbol = "n";
  EXPECT_EQ(with_plan_value(in, i, -2.5)[0].second.text, "-3");
  SweepPlan u = plan_of(3);
  u.symbol = "n";
  u.typed_unit = "cm";
  EXPECT_EQ(with_plan_value(in, u, 12.5)[0].second.text, "12.5 cm");
  EXPECT_EQ(with_input_text(in, "zz", "1").size(), 2u);
}

}  // namespace
}  // namespace ov::figures
