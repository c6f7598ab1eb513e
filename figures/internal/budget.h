// The sweep budget: every extra solve of a figure request, in every family, goes through
// `resolve_point`, which charges it to the request's budget: a cap on points, an allowance of
// work steps derived from the user's own solve, and a quarter of a second of wall clock.
#pragma once

#ifndef OV_INSIDE_FIGURES
#error "figures/internal/ is the figures layer's own: include the layer's public headers"
#endif

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/model.h"
#include "engine/records.h"
#include "figures/figures.h"
#include "figures/internal/readers.h"
#include "figures/internal/sweep_plan.h"

namespace ov::figures {

inline constexpr uint64_t MAX_POINTS = 400;
inline constexpr int64_t WALL_CLOCK_MICROS = 250000;

struct SweepBudget {
  std::optional<double> ms;  // present only when positive and finite
  bool base_known = false;
  uint64_t base_cost = 0;    // at least 2000 once known
  int64_t start = 0;         // microseconds on `clock`
  const Model* model = nullptr;
  std::string key;
  std::optional<std::string> target;
  uint64_t points_attempted = 0;
  uint64_t point_budget = MAX_POINTS;
  uint64_t point_steps = 0;
  uint64_t points_measured = 0;
  uint64_t steps_used = 0;
  bool last_hit_limit = false;
  const FigureClock* clock = nullptr;

  uint64_t point_cap() const;
  uint64_t allowance() const;  // meaningful once base_known
  int64_t elapsed() const;     // microseconds since start
  bool clock_exhausted() const { return elapsed() >= WALL_CLOCK_MICROS; }
  bool allowance_used_up() const { return base_known && steps_used >= allowance(); }
  // The point cap, allowance and wall-clock tests of resolve_point, without solving.
  bool would_admit() const;
};

// A budget for a request; `clock` must outlive it (so a temporary clock does not compile).
SweepBudget make_budget(const Model& model, const FigureRequest& request, const FigureClock& clock);
SweepBudget make_budget(const Model& model, const FigureRequest& request, FigureClock&& clock) = delete;

// Solves the budget's request with `inputs` when the budget allows; only a SOLVED answer.
std::optional<Answer> resolve_point(SweepBudget& budget, InputList inputs);
// How many more points the budget would admit now (a prediction).
uint64_t points_allowed(const SweepBudget& budget);
// The inputs with the plan's input set to x, written as the engine reads that input.
InputList with_plan_value(const InputList& inputs, const SweepPlan& plan, double x);
InputList with_input_text(const InputList& inputs, std::string_view symbol, std::string_view text);
// The answer's outputs in the builder's form.
Outputs point_result(const Model& model, std::string_view key, const Answer& answer);

// Saturating unsigned arithmetic.
uint64_t sat_add(uint64_t a, uint64_t b);
uint64_t sat_mul(uint64_t a, uint64_t b);

}  // namespace ov::figures
