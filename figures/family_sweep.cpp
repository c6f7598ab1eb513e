// The sweep figure: the plotted outputs as one input runs over a range around the user's
// value, every other input as entered, with the regions that admit no answer, the values that
// would take too long, the user's own point and a changing text output all shown.
#include <algorithm>
#include <cmath>
#include <deque>

#include "base/text.h"
#include "figures/internal/families.h"
#include "figures/internal/labels.h"
#include "figures/internal/plot.h"
#include "figures/internal/sorting.h"

namespace ov::figures {

namespace {

// One position of the sweep. A position without an answer is kept too, with an empty value for
// each series, so that curves break there and the caption can count it.
struct SweepPoint {
  double x;
  std::vector<std::optional<double>> values;  // one per plan series
  std::vector<bool> whole;                    // one per plan series: the value written as a whole number
  std::optional<std::string> category;
  // Every finite number of the answer, by symbol: an output that runs off through infinity
  // between two points tells that no answer exists between them.
  std::vector<std::pair<std::string, double>> numbers;

  // A text category alone counts as an answer, so a sweep that follows only a changing text output
  // still has answered points.
  bool answered() const {
    if (category) return true;
    for (const auto& v : values)
      if (v) return true;
    return false;
  }
};

// Collects the positions of one sweep in two lists: `points` for answered and unanswered
// positions, `too_long` for those stopped by the work limit. It keeps references, so the budget,
// context and plan must outlive it.
class Sweep {
 public:
  Sweep(SweepBudget& budget, const FigureContext& ctx, const SweepPlan& plan)
      : budget_(budget), ctx_(ctx), plan_(plan) {}

  // Turns an answer into a point. Both vectors get one entry per plan series, in plan order, even
  // when the value is missing, so a series index is valid in each of them.
  SweepPoint read(double x, const Outputs& result) const {
    SweepPoint p{x, {}, {}, std::nullopt, {}};
    for (const ValueRef& ref : plan_.series) {
      const Json* v = value_ref_json(result, ref);
      p.values.push_back(v ? finite_number(*v) : std::nullopt);
      p.whole.push_back(v && whole_number_text(*v));
    }
    if (plan_.category_output)
      if (const AnswerOutput* o = find_output(result, *plan_.category_output)) p.category = short_text(o->value);
    for (const AnswerOutput& o : result)
      if (auto d = finite_number(o.value)) p.numbers.emplace_back(o.symbol, *d);
    return p;
  }

  // The number of attempted points, the work allowance and the clock each end the solving on their
  // own.
  bool budget_refuses() const {
    return budget_.points_attempted >= budget_.point_cap() || budget_.allowance_used_up() || budget_.clock_exhausted();
  }

  // One solve at x: a point, a no-answer point, or a value that would take too long.
  void solve_at(double x) {
    // `last_hit_limit` describes the latest solve, so it is consulted straight after this call. It
    // separates a value that ran out of work from one whose inputs admit no answer.
    auto answer = resolve_point(budget_, with_plan_value(ctx_.inputs, plan_, x));
    if (answer) points.push_back(read(x, point_result(*budget_.model, budget_.key, *answer)));
    else if (budget_.last_hit_limit) too_long.push_back(x);
    else points.push_back(SweepPoint{x, std::vector<std::optional<double>>(plan_.series.size()), {}, std::nullopt, {}});
  }

  // Solves the positions from coarse to fine, so that a budget that runs out midway leaves points
  // spread over the whole range instead of its left end only. The points come out unsorted;
  // callers sort afterwards.
  void visit(const std::vector<double>& positions) {
    for (uint64_t i : bisection_order(positions.size())) {
      const double x = positions[i];
      // Positions already handled are skipped, which matters for the refinement pass: it visits a
      // second list that may meet the first one, and a repeat would cost a solve and double a
      // point.
      if (std::any_of(points.begin(), points.end(), [&](const SweepPoint& p) { return p.x == x; }) ||
          std::find(too_long.begin(), too_long.end(), x) != too_long.end())
        continue;
      // The user's own value takes the answer already at hand. This stands before the budget test,
      // so the point is recorded even when no further solve is allowed.
      if (same_as_value(x, plan_.value)) {
        points.push_back(read(x, ctx_.outputs));
        continue;
      }
      // The loop goes on after a refusal instead of stopping, because the user's own position may
      // still come later in the order and needs no solve.
      if (budget_refuses()) continue;
      solve_at(x);
    }
  }

  // Walks outward from the user's value in whole steps: v, v-1, v+1, v-2, v+2 and so on, up to 400
  // away. It ends early at 16 answered points, the user's own included, at the limit on tries, or
  // when the budget refuses.
  void integer_walk(uint64_t n) {
    const double v = plan_.value;
    points.push_back(read(v, ctx_.outputs));
    uint64_t tries = 0, answered = points.back().answered() ? 1 : 0;
    // Unanswered steps use up tries as well, so a sparse range cannot run on for long: n = 10
    // allows 4 * 24 = 96 tries and n = 30 allows 120.
    const uint64_t max_tries = 4 * std::max<uint64_t>(24, n);
    for (int d = 1; d <= 400; ++d) {
      for (double x : {v - d, v + d}) {
        // A step outside a bound costs no try, so when one side is closed the walk continues on
        // the other.
        if ((plan_.lower_bound && x < *plan_.lower_bound) || (plan_.upper_bound && x > *plan_.upper_bound)) continue;
        if (answered >= 16 || tries >= max_tries || budget_refuses()) return;
        ++tries;
        // The size is compared because a solve that takes too long adds nothing to `points`;
        // `back()` would then be an older point and could be counted as answered twice.
        const size_t before = points.size();
        solve_at(x);
        if (points.size() > before && points.back().answered()) ++answered;
      }
    }
  }

  void sort() {
    stable_sort_by(points, [](const SweepPoint& a, const SweepPoint& b) { return a.x < b.x; });
  }

  std::vector<SweepPoint> points;
  std::vector<double> too_long;

 private:
  SweepBudget& budget_;
  const FigureContext& ctx_;
  const SweepPlan& plan_;
};

std::string unit_part(const std::string& unit) { return is_no_unit(unit) ? "" : " " + unit; }

// Takes the first number under that symbol, or nothing when this point's answer lacks it.
std::optional<double> number_named(const SweepPoint& p, const std::string& symbol) {
  for (const auto& [s, v] : p.numbers)
    if (s == symbol) return v;
  return std::nullopt;
}

// Whether no answer exists somewhere between the answered neighbours a and b (the points
// before a and after b, when answered, are outer_a and outer_b): an output changes sign
// between them while its size grows towards them from both sides, so it runs off through
// infinity rather than through zero. So runs the far centre of a triangle whose vertex
// crosses the line through the other two: the vertices are collinear there, the exact test
// refuses them and no circle exists, though both neighbours have one.
bool answer_breaks_between(const SweepPoint* outer_a, const SweepPoint& a, const SweepPoint& b,
                           const SweepPoint* outer_b) {
  // Growth towards the break has to be seen on both sides, so without an answered outer neighbour
  // on each side no break is claimed.
  if (!outer_a || !outer_b) return false;
  for (const auto& [symbol, va] : a.numbers) {
    const auto vb = number_named(b, symbol);
    const auto oa = number_named(*outer_a, symbol), ob = number_named(*outer_b, symbol);
    // Only an output with a number at all four points and a sign change in the middle is judged;
    // the others are passed over.
    if (!vb || !oa || !ob || !(va * *vb < 0)) continue;
    // Values 2, 10, -12, -3 count as a break: each outer value has the sign of its neighbour and
    // the sizes grow inward. Values 5, 1, -1, -5 do not, since they shrink towards zero and simply
    // cross it.
    if (*oa * va > 0 && *ob * *vb > 0 && std::fabs(va) > std::fabs(*oa) && std::fabs(*vb) > std::fabs(*ob)) return true;
  }
  return false;
}

}  // namespace

// Lists the indices 0 to m-1 once each: both ends first, then the midpoints of ever smaller
// intervals, level by level. For m = 5 the order is 0, 4, 2, 1, 3.
std::vector<uint64_t> bisection_order(uint64_t m) {
  std::vector<uint64_t> out;
  if (m == 0) return out;
  out.push_back(0);
  if (m == 1) return out;
  out.push_back(m - 1);
  // First in, first out is what makes the order go level by level; a stack would finish one half
  // before touching the other.
  std::deque<std::pair<uint64_t, uint64_t>> queue{{0, m - 1}};
  while (!queue.empty()) {
    auto [a, b] = queue.front();
    queue.pop_front();
    const uint64_t h = a + (b - a) / 2;
    // Neighbouring indices have no index between them: for 2 and 3 the midpoint is 2 again, and
    // the interval is dropped, which ends the loop.
    if (h != a && h != b) {
      out.push_back(h);
      queue.emplace_back(a, h);
      queue.emplace_back(h, b);
    }
  }
  return out;
}

// Prefers the output's meaning, then its symbol, and gives back the name itself when no such
// output exists.
std::string output_display_name(const Outputs& outputs, std::string_view name) {
  const AnswerOutput* o = find_output(outputs, name);
  if (!o) return std::string(name);
  return o->meaning.empty() ? o->symbol : o->meaning;
}

// Runs in stages: solve the positions, refine a sparse range, decide whether anything is worth
// plotting, trim the range, build curves and bands, then write the labels and caption from the
// same trimmed points.
MaybeBody sweep_figure(SweepBudget& budget, const FigureContext& ctx, const SweepPlan& plan, uint64_t n) {
  if (plan.series.empty() && !plan.category_output) return std::nullopt;
  const double v = plan.value;
  Sweep sweep(budget, ctx, plan);
  if (plan.scale_mode == ScaleMode::IntegerWalk) {
    sweep.integer_walk(n);
  } else {
    sweep.visit(sweep_positions(plan, std::max<uint64_t>(3, n)));
    // Refinement: most of the range gave no answer, so fill the answered stretch.
    if (!plan.integer && !plan.step && !plan.explicit_positions) {
      // The visit left the points in bisection order; `first` and `last` below are only meaningful
      // as neighbours once the points are sorted by x.
      sweep.sort();
      const auto& pts = sweep.points;
      size_t answered = 0, first = pts.size(), last = 0;
      for (size_t i = 0; i < pts.size(); ++i)
        if (pts[i].answered()) {
          ++answered;
          first = std::min(first, i);
          last = i;
        }
      const uint64_t k = points_allowed(budget);
      // Refines only when fewer than half of the points answered and at least 8 more solves are
      // allowed: 5 answered of 24 qualifies, 12 of 24 does not.
      if (answered > 0 && 2 * answered < pts.size() && k >= 8) {
        // The stretch reaches one point beyond the answered ones on each side, where there is one,
        // because the edge of the answered region lies somewhere in that step.
        const double a = pts[first > 0 ? first - 1 : 0].x;
        const double b = pts[last + 1 < pts.size() ? last + 1 : pts.size() - 1].x;
        // The number of parts is half the remaining points, held between 8 and 25: k = 10 gives 8,
        // k = 30 gives 15, k = 60 gives 25. Only the s-1 inner positions are visited, as the ends
        // exist already.
        const uint64_t s = std::min<uint64_t>(std::max<uint64_t>(std::min<uint64_t>(k, 8), k / 2), 25);
        std::vector<double> refine;
        for (uint64_t i = 1; i < s; ++i)
          refine.push_back(a + (b - a) * static_cast<double>(i) / static_cast<double>(s));
        sweep.visit(refine);
      }
    }
  }
  // The walk and the refinement both append out of order, and everything below relies on ascending
  // x.
  sweep.sort();
  std::vector<SweepPoint>& pts = sweep.points;

  // These pointers refer to elements of `pts`. The erase further down moves elements, so after it
  // only the size of this list may be used.
  std::vector<const SweepPoint*> answered;
  for (const SweepPoint& p : pts)
    if (p.answered()) answered.push_back(&p);
  const bool discrete = plan.integer || plan.step;
  // Whole or stepped inputs can show a change with two points; a continuous curve needs three.
  if (answered.size() < (discrete ? 2u : 3u)) return std::nullopt;

  std::vector<std::string> categories;
  for (const SweepPoint* p : answered)
    if (p->category && std::find(categories.begin(), categories.end(), *p->category) == categories.end())
      categories.push_back(*p->category);
  // One category shows no change and more than four would not be shaded, so bands appear only for
  // two to four distinct texts.
  const bool shading = categories.size() >= 2 && categories.size() <= 4;

  std::vector<double> ys;
  for (const SweepPoint* p : answered)
    for (const auto& y : p->values)
      if (y) ys.push_back(*y);
  // Starts true so that a sweep without numeric values counts as flat. The tolerance is relative:
  // for values near 1000 a spread up to about 1e-9 is taken as rounding, not as a curve.
  bool flat = true;
  if (auto mm = min_max(ys)) flat = mm->second - mm->first <= std::max(std::fabs(mm->second), std::fabs(mm->first)) * 1e-12;
  if (flat && !shading) return std::nullopt;

  double x_min = answered.front()->x, x_max = answered.front()->x;
  for (const SweepPoint* p : answered) {
    x_min = std::min(x_min, p->x);
    x_max = std::max(x_max, p->x);
  }
  // The range is widened to hold the user's value even if it lies outside the answered points, so
  // that its mark falls inside the plot. The caption still quotes `x_min` and `x_max`.
  const double x_lo = std::min(x_min, v), x_hi = std::max(x_max, v);
  // Only unanswered points can fall outside this range, so no curve loses a value. Indices into
  // `pts` are fixed from here on.
  std::erase_if(pts, [&](const SweepPoint& p) { return p.x < x_lo || p.x > x_hi; });

  // Where no answer exists between two answered neighbours, every curve has a gap.
  std::vector<bool> gap_after(pts.size(), false);
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    if (!pts[i].answered() || !pts[i + 1].answered()) continue;
    // An unanswered outer neighbour is passed as null, which makes the break test decline.
    const SweepPoint* before = i > 0 && pts[i - 1].answered() ? &pts[i - 1] : nullptr;
    const SweepPoint* after = i + 2 < pts.size() && pts[i + 2].answered() ? &pts[i + 2] : nullptr;
    gap_after[i] = answer_breaks_between(before, pts[i], pts[i + 1], after);
  }

  const Outputs& base = ctx.outputs;
  PlotArea area;
  std::vector<ValueRef> kept_refs;
  // When the values are flat, only the shading carries information, so no curve is added.
  if (!flat) {
    for (size_t s = 0; s < plan.series.size(); ++s) {
      PlotSeries series{value_ref_label(plan.series[s]), {}};
      size_t present = 0, whole = 0;
      for (size_t i = 0; i < pts.size(); ++i) {
        const SweepPoint& p = pts[i];
        if (p.values[s]) {
          series.points.push_back(XY{p.x, *p.values[s]});
          ++present;
          // `whole` may be read here only because the value is present: a point without an answer
          // has an empty `whole` vector.
          whole += p.whole[s];
        } else {
          series.points.push_back(std::nullopt);
        }
        // The extra empty entry breaks the line after this point while both neighbours stay drawn.
        if (gap_after[i]) series.points.push_back(std::nullopt);
      }
      // A single value makes no curve. `kept_refs` grows together with `area.series`, so the axis
      // label reflects the curves really drawn.
      if (present < 2) continue;
      series.whole = whole == present;
      if (const AnswerOutput* o = find_output(base, plan.series[s].name)) series.turn = full_turn(o->meaning);
      area.series.push_back(std::move(series));
      kept_refs.push_back(plan.series[s]);
    }
  }
  if (shading) {
    // Points without a category are passed too, so that a stretch without an answer is not covered
    // by a neighbour's band.
    for (const SweepPoint& p : pts) area.bands.push_back({p.x, p.category});
    std::vector<std::string> shown(categories.begin(), categories.begin() + std::min<size_t>(categories.size(), 4));
    const std::vector<size_t> colours = ctx.colours.assign(shown);
    for (size_t k = 0; k < shown.size(); ++k) area.band_colours.emplace_back(shown[k], colours[k]);
  }

  if (plan.series.empty()) {
    area.y_label = "Value";
  } else if (kept_refs.size() == 1) {
    std::string label = axis_label(base, kept_refs[0]);
    // A label of 35 code points or more gives way to the short reference label with the unit.
    // Counting code points keeps accented or Greek letters from counting more than once.
    if (code_point_count(label) < 35) {
      area.y_label = label;
    } else {
      const AnswerOutput* o = find_output(base, kept_refs[0].name);
      area.y_label = value_ref_label(kept_refs[0]) + (o && !is_no_unit(o->unit) ? " (" + o->unit + ")" : "");
    }
  } else if (kept_refs.size() > 1) {
    const AnswerOutput* o = find_output(base, plan.series[0].name);
    area.y_label = !plan.series[0].entry && o && !is_no_unit(o->unit) ? "Value (" + o->unit + ")" : "Value";
  }

  std::optional<double> y0;
  // The user's value comes from the original answer, not from the sweep. With it the plot marks a
  // point on the curve; without it only the position x is marked.
  if (!flat && !plan.series.empty()) y0 = value_ref_number(base, plan.series[0]);
  const std::string input_label = sweep_input_label(plan);
  if (y0) {
    area.marker = XY{v, *y0};
    area.marker_text = value_ref_label(plan.series[0]) + " = " + g4(*y0) + " at " + input_label + " = " + g4(v);
  }
  if (!y0) {
    area.user_x = v;
    area.user_text = "your " + input_label + " = " + g4(v);
  }
  area.x_lo = x_lo;
  area.x_hi = x_hi;
  area.x_label = sweep_axis_label(plan);
  area.note = ctx.headline;
  area.discrete = discrete;
  area.log_allowed = plan.scale_mode == ScaleMode::Logarithmic;

  FigureBody out;
  out.body = plot_area(area);
  // The title and the caption name the plotted value alike, in words.
  const std::optional<ValueRef> subject = !plan.series.empty() && !flat ? std::optional(plan.series[0])
                                          : plan.category_output ? std::optional(ValueRef::output(*plan.category_output))
                                                                 : std::nullopt;
  const std::string title_words = subject ? title_subject(base, *subject, 60) : std::string();
  out.title = title_words + " as " + lowercase_first(shorten_keeping_entry(plan.display_name, 50)) + " varies";

  size_t no_answer = 0;
  // Counted after the trimming, so the number and the total in the caption concern the plotted
  // range only.
  for (const SweepPoint& p : pts) no_answer += !p.answered();
  size_t too_long = 0;
  // `too_long` was not trimmed with the points, so the same range is applied here.
  for (double x : sweep.too_long) too_long += x >= x_lo && x <= x_hi;
  const std::string units = unit_part(plan.unit);
  std::string& cap = out.caption;
  cap = capitalize_first(subject ? quantity_words(base, *subject) : std::string()) + " as " + input_label + " runs from " + g4(x_min) + " to " +
        g4(x_max) + units + ", every other input as you entered it (" + std::to_string(answered.size()) + " solutions).";
  if (no_answer > 0)
    cap += " Values in this range where the inputs admit no answer (" + std::to_string(no_answer) + " of " +
           std::to_string(pts.size()) + ") are left out.";
  if (too_long > 0)
    cap += " " + std::to_string(too_long) + " value" + (too_long == 1 ? "" : "s") +
           " that would take too long to compute here " + (too_long == 1 ? "is" : "are") + " left out.";
  if (y0)
    cap += " Marked: your " + input_label + " = " + g4(v) + units + " gives " + value_ref_label(plan.series[0]) + " = " +
           g4(*y0) + ".";
  if (shading) {
    std::vector<std::string> shown(categories.begin(), categories.begin() + std::min<size_t>(categories.size(), 4));
    cap += " Shaded by " + lowercase_first(output_display_name(base, plan.category_output.value_or(""))) + ": " +
           join(shown, ", ") + ".";
  }
  return out;
}

}  // namespace ov::figures
