// Sweep plan probing (see probe.h).
#include "figures/internal/probe.h"

#include <cmath>

#include "figures/internal/sorting.h"

namespace ov::figures {

namespace {

// Finds out which candidate sweeps make the answer move, by solving the model at trial values and
// comparing the results with the base outputs held in the context. probe_plans tries the probes of
// each candidate in order, record_point gathers what changed, and the first probe with a response
// settles the plan's scale, step and series. The surviving plans come back ranked by score. The
// candidates draw on one shared budget, so their order matters: early ones can use up what later
// ones would need. With a budget of 9 points or fewer nothing is probed and only the first
// candidate is returned.
constexpr double kResponds = 1e-9;
// Checked between probes, not inside one, so a candidate can pass it: a continuous whole value of
// 8 has spent 12 solves before its logarithmic probe and ends at 16. The integer walk is exempt.
constexpr uint64_t kMaxProbeSolves = 14;

struct Probe {
  std::vector<double> values;
  std::optional<double> step = std::nullopt;
  ScaleMode mode = ScaleMode::Linear;

  static Probe linear(std::vector<double> v) { return {std::move(v), std::nullopt, ScaleMode::Linear}; }
};

struct Ranked {
  SweepPlan plan;
  double score;
};

// The order is a preference, since probe_plans stops at the first probe that responds: plain
// linear neighbours come before the wider or special scales.
std::vector<Probe> probes_for(const SweepPlan& c) {
  const double v = c.value;
  std::vector<Probe> out;
  const bool whole = c.element_kind == ElementKind::Whole;
  if (!c.integer) {
    if (v != 0) {
      out.push_back(Probe::linear({0.6 * v, 1.4 * v}));
      out.push_back(Probe::linear({0.9 * v, 1.1 * v}));
      out.push_back(Probe::linear({0.99 * v, 1.01 * v}));
    } else {
      out.push_back(Probe::linear({-0.5, 0.5}));
      out.push_back(Probe::linear({-0.05, 0.05}));
    }
    // Only for values on the half-integer grid: 2.5 gives 2 and 3 with step 0.5, then 1.5 and 3.5
    // with step 1.
    if (whole && std::fabs(v) <= 50 && 2 * v == std::trunc(2 * v)) {
      out.push_back({{v - 0.5, v + 0.5}, 0.5, ScaleMode::Linear});
      out.push_back({{v - 1, v + 1}, 1.0, ScaleMode::Linear});
    }
    // Twice the magnitude carries one end past zero to the other sign: 4 gives -4 and 12. Zero has
    // no magnitude to scale, so it uses 3.
    const double w = v == 0 ? 3 : 2 * std::fabs(v);
    out.push_back({{v - w, v + w}, std::nullopt, ScaleMode::TwoSided});
    if (v > 0 && c.element_kind != ElementKind::NumberInText && c.element_kind != ElementKind::MatrixCell)
      out.push_back({{v / 10, 10 * v, v / 3, 3 * v}, std::nullopt, ScaleMode::Logarithmic});
    return out;
  }
  // At least 1, so that small values still move: 10 gives a distance of 4 (6 and 14), while 0
  // gives 1.
  const double d = std::max(std::round(0.4 * std::fabs(v)), 1.0);
  for (double k : {d, 1.0, 2.0, 3.0, 4.0, 6.0}) out.push_back(Probe::linear({v - k, v + k}));
  // Alternates below and above the value, nearest first, up to 40 away. It is for models that
  // answer only at scattered integers; the caller stops it after 8 answers.
  if (whole && std::fabs(v) >= 10) {
    Probe walk;
    walk.mode = ScaleMode::IntegerWalk;
    for (int k = 1; k <= 40; ++k) {
      walk.values.push_back(v - k);
      walk.values.push_back(v + k);
    }
    out.push_back(std::move(walk));
  }
  return out;
}

struct ProbeOutcome {
  bool answered = false;
  double score = 0;
  std::vector<double> change;      // per series: the largest relative change
  std::vector<bool> text_changed;  // per text output
};

// The ratio runs from 0 to 1: 2 to 3 gives 1/5 = 0.2, and opposite signs give 1. The tiny addend
// keeps two zeros from dividing 0 by 0.
double relative_change(double y0, double y) {
  const double r = std::fabs(y - y0) / (std::fabs(y0) + std::fabs(y) + 1e-300);
  if (!std::isnan(r) && std::isfinite(std::fabs(y0) + std::fabs(y))) return r;
  // Values near the largest double: their sum or difference overflows, which would read as
  // no change at all (or none measurable); their halves measure the same ratio.
  return std::fabs(y / 2 - y0 / 2) / (std::fabs(y0) / 2 + std::fabs(y) / 2);
}

// Called once per solved point, so the outcome keeps the largest change over the whole probe. A
// series without a number on either side is skipped and keeps the change it had.
void record_point(const FigureContext& ctx, const Outputs& result, ProbeOutcome& o) {
  o.answered = true;
  for (size_t s = 0; s < ctx.series.size(); ++s) {
    auto y0 = value_ref_number(ctx.outputs, ctx.series[s]);
    auto y = value_ref_number(result, ctx.series[s]);
    if (!y0 || !y) continue;
    const double r = relative_change(*y0, *y);
    if (!std::isnan(r) && r > o.change[s]) o.change[s] = r;
  }
  for (size_t t = 0; t < ctx.text_outputs.size(); ++t) {
    const AnswerOutput* out = find_output(result, ctx.text_outputs[t]);
    auto text = out ? short_text(out->value) : std::nullopt;
    // A text output that is now missing, or no longer a short text, counts as changed too.
    if (!text || *text != ctx.text_output_base[t]) o.text_changed[t] = true;
  }
}

// The few-points rule: too little budget to probe, so the first candidate is swept as it is.
SweepPlan few_points_plan(SweepPlan p, const FigureContext& ctx, uint64_t k) {
  p.series = ctx.series;
  p.category_output = ctx.first_text_output;
  const double v = p.value;
  // Large integers get fractions of the value, all below it: 64 gives 32, 16, 48, 8, 24, 4, 56, 2.
  // Positions the plan already has are kept.
  if (p.element_kind == ElementKind::Whole && p.integer && v >= 16 && !p.explicit_positions && k <= 2) {
    const double floor = p.lower_bound.value_or(0.0);
    std::vector<double> positions;
    for (double f : {0.5, 0.25, 0.75, 0.125, 0.375, 0.0625, 0.875, 0.03125}) {
      const double x = static_cast<double>(round_to_int64(f * v));
      if (x >= floor && x < v && std::find(positions.begin(), positions.end(), x) == positions.end())
        positions.push_back(x);
    }
    p.explicit_positions = std::move(positions);
    p.scale_mode = ScaleMode::Logarithmic;
  } else if (!p.integer && v != 0 && k <= 5) {
    p.explicit_positions = std::vector<double>{0.7 * v, 1.3 * v};
  }
  return p;
}

}  // namespace

std::vector<SweepPlan> probe_plans(std::vector<SweepPlan> candidates, const FigureContext& ctx, SweepBudget& budget) {
  if (candidates.empty()) return {};
  const uint64_t k0 = points_allowed(budget);
  if (k0 <= 9) return {few_points_plan(std::move(candidates[0]), ctx, k0)};

  std::vector<Ranked> ranked;
  for (SweepPlan& cand : candidates) {
    // Candidates not reached by now are dropped from the result, not returned unprobed.
    if (points_allowed(budget) < 3) break;
    const Span range = sweep_range(cand);
    const double v = cand.value;
    uint64_t solves = 0;
    for (const Probe& probe : probes_for(cand)) {
      const bool walk = probe.mode == ScaleMode::IntegerWalk;
      if (points_allowed(budget) < 3 || (!walk && solves >= kMaxProbeSolves)) break;
      ProbeOutcome o;
      o.change.assign(ctx.series.size(), 0.0);
      o.text_changed.assign(ctx.text_outputs.size(), false);
      uint64_t walk_answers = 0;
      for (double x : probe.values) {
        if (walk) {
          // The walk skips values outside the plan's own bounds without solving them, and ends
          // while points are still left in the budget.
          if (walk_answers >= 8 || points_allowed(budget) <= 2 || budget.clock_exhausted()) break;
          if ((cand.lower_bound && x < *cand.lower_bound) || (cand.upper_bound && x > *cand.upper_bound)) continue;
        } else if (cand.integer && (x < range.lo || x > range.hi || x == v)) {
          continue;
        }
        // Failed solves count here as well, so a candidate that never answers still runs into the
        // limit.
        ++solves;
        auto answer = resolve_point(budget, with_plan_value(ctx.inputs, cand, x));
        if (!answer) continue;
        ++walk_answers;
        record_point(ctx, point_result(*budget.model, budget.key, *answer), o);
      }
      if (!o.answered) continue;
      double best = 0;
      for (double c : o.change) best = std::max(best, c);
      bool any_text = false;
      for (bool t : o.text_changed) any_text |= t;
      // A changed text adds 1, the most a numeric change can reach, so a text change never ranks
      // below a purely numeric one.
      const double score = best + (any_text ? 1.0 : 0.0);
      if (!(score > kResponds)) continue;

      SweepPlan plan = cand;
      plan.scale_mode = probe.mode;
      plan.step = probe.step;
      // The series stay together when the first one responds or is an entry of a list. Otherwise
      // only the strongest responder is kept, the later one on a tie; if only texts changed, the
      // candidate's own series stand.
      if ((!o.change.empty() && o.change[0] > kResponds) || (!ctx.series.empty() && ctx.series[0].entry)) {
        plan.series = ctx.series;
      } else {
        std::optional<size_t> pick;
        for (size_t s = 0; s < o.change.size(); ++s)
          if (o.change[s] > kResponds && (!pick || o.change[s] >= o.change[*pick])) pick = s;
        if (pick) plan.series = {ctx.series[*pick]};
      }
      plan.category_output = ctx.first_text_output;
      for (size_t t = 0; t < o.text_changed.size(); ++t)
        if (o.text_changed[t]) {
          plan.category_output = ctx.text_outputs[t];
          break;
        }
      ranked.push_back({std::move(plan), score});
      break;
    }
  }
  // Stable, so candidates with equal scores keep the order they came in.
  stable_sort_by(ranked, [](const Ranked& a, const Ranked& b) { return a.score > b.score; });
  std::vector<SweepPlan> out;
  for (Ranked& r : ranked) out.push_back(std::move(r.plan));
  return out;
}

}  // namespace ov::figures
