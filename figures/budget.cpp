// The sweep budget and point solving (see budget.h).
#include "figures/internal/budget.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "base/num.h"
#include "engine/engine.h"

namespace ov {

int64_t steady_clock_micros() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace ov

namespace ov::figures {

namespace {
constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
constexpr uint64_t kBaseFloor = 2000;
constexpr uint64_t kBaseSolveLimit = 200'000'000;
}  // namespace

uint64_t sat_add(uint64_t a, uint64_t b) { return a > kMax - b ? kMax : a + b; }
uint64_t sat_mul(uint64_t a, uint64_t b) { return a != 0 && b > kMax / a ? kMax : a * b; }

uint64_t SweepBudget::point_cap() const {
  if (ms && base_known && base_cost >= 20000) return MAX_POINTS;
  return point_budget;
}

uint64_t SweepBudget::allowance() const {
  if (ms) return saturating_u64(std::min(450.0 / *ms, 400.0) * static_cast<double>(base_cost));
  uint64_t product = sat_mul(base_cost, point_budget);
  return sat_mul(product, 3) / 2;
}

int64_t SweepBudget::elapsed() const { return (*clock)() - start; }

bool SweepBudget::would_admit() const {
  return points_attempted < point_cap() && !allowance_used_up() && !clock_exhausted();
}

SweepBudget make_budget(const Model& model, const FigureRequest& request, const FigureClock& clock) {
  SweepBudget b;
  if (request.ms && std::isfinite(*request.ms) && *request.ms > 0) b.ms = request.ms;
  b.clock = &clock;
  b.start = clock();
  b.model = &model;
  b.key = request.key;
  b.target = request.target;
  b.point_budget = request.budget ? std::clamp<uint64_t>(*request.budget, 1, MAX_POINTS) : MAX_POINTS;
  return b;
}

std::optional<Answer> resolve_point(SweepBudget& budget, InputList inputs) {
  budget.last_hit_limit = false;
  if (!budget.would_admit()) return std::nullopt;
  budget.points_attempted += 1;
  const uint64_t b = budget.base_cost;
  const uint64_t allowance = budget.allowance();
  uint64_t limit;
  if (budget.base_known) {
    uint64_t remaining = allowance > budget.steps_used ? allowance - budget.steps_used : 0;
    limit = std::min(std::max(allowance / 8, sat_add(b, b / 2)), remaining);
    if (limit == 0) limit = 1;
  } else {
    // The base solve of a request without its answer: its cost is not known yet, so no
    // allowance can be derived from it. It still runs under a limit, a generous one that any
    // answer the desktop can show stays far below, so that a request no compute preceded
    // (the command-line tool, a stray figure request) cannot run unbounded.
    limit = kBaseSolveLimit;
  }
  MeteredAnswer solved =
      solve_metered(*budget.model, Request{budget.key, std::move(inputs), budget.target}, limit);
  const uint64_t diff = solved.steps;
  const bool hit = solved.limit_hit;
  if (budget.base_known) {
    budget.last_hit_limit = hit;
    budget.steps_used = sat_add(budget.steps_used, diff);
    budget.point_steps = sat_add(budget.point_steps, diff);
    budget.points_measured += 1;
    if (hit) return std::nullopt;
  } else {
    budget.last_hit_limit = hit;
    budget.base_cost = std::max(diff, kBaseFloor);
    budget.base_known = true;
    budget.steps_used = budget.base_cost;
    if (hit) return std::nullopt;
  }
  if (solved.answer.outcome != SOLVED) return std::nullopt;
  return std::move(solved.answer);
}

uint64_t points_allowed(const SweepBudget& budget) {
  uint64_t p;
  bool allowance_test;
  if (budget.ms && budget.base_known && budget.base_cost >= 20000) {
    p = MAX_POINTS > budget.points_attempted ? MAX_POINTS - budget.points_attempted : 0;
    allowance_test = true;
  } else {
    p = budget.point_budget > budget.points_attempted ? budget.point_budget - budget.points_attempted : 0;
    allowance_test = budget.base_known;
  }
  if (allowance_test) {
    uint64_t c = budget.points_measured > 0 ? std::max<uint64_t>(budget.point_steps / budget.points_measured, 1)
                                            : budget.base_cost;
    uint64_t allowance = budget.allowance();
    uint64_t left = allowance > budget.steps_used ? allowance - budget.steps_used : 0;
    p = std::min(p, c == 0 ? left : left / c);
  }
  const int64_t e = budget.elapsed();
  if (e >= WALL_CLOCK_MICROS) return 0;
  if (budget.points_attempted == 0) return p;
  int64_t t = e / static_cast<int64_t>(budget.points_attempted);
  if (t <= 0) t = 1;
  return std::min<uint64_t>(p, static_cast<uint64_t>((WALL_CLOCK_MICROS - std::max<int64_t>(e, 0)) / t));
}

InputList with_plan_value(const InputList& inputs, const SweepPlan& plan, double x) {
  std::string text;
  if (plan.element_kind == ElementKind::NumberInText && plan.text) {
    const std::string& t = *plan.text;
    size_t a = std::min<uint64_t>(plan.number_start, t.size());
    size_t b = std::clamp<uint64_t>(plan.number_end, a, t.size());
    text = t.substr(0, a) + std::to_string(round_to_int64(x)) + t.substr(b);
  } else if (plan.element_kind == ElementKind::VectorEntry || plan.element_kind == ElementKind::MatrixCell) {
    std::vector<double> entries = plan.entries;
    if (plan.element_index < entries.size()) entries[plan.element_index] = x;
    if (plan.element_kind == ElementKind::MatrixCell) {
      const uint64_t cols = std::max<uint64_t>(plan.matrix_columns, 1);
      for (size_t i = 0; i < entries.size(); ++i) {
        if (i) text += i % cols == 0 ? "; " : " ";
        text += num_repr(entries[i]);
      }
    } else {
      for (size_t i = 0; i < entries.size(); ++i) {
        if (i) text += ", ";
        text += num_repr(entries[i]);
      }
    }
  } else if (plan.integer) {
    text = std::to_string(round_to_int64(x));
  } else {
    text = num_repr(x);
    if (!plan.typed_unit.empty()) text += " " + plan.typed_unit;
  }
  return with_input_text(inputs, plan.symbol, text);
}

InputList with_input_text(const InputList& inputs, std::string_view symbol, std::string_view text) {
  InputList out;
  out.reserve(inputs.size());
  for (const auto& [name, value] : inputs) {
    if (name == symbol) out.emplace_back(name, InputValue::of_text(std::string(text)));
    else out.emplace_back(name, value);
  }
  return out;
}

Outputs point_result(const Model& model, std::string_view key, const Answer& answer) {
  Outputs out;
  if (const Procedure* proc = model.pack.find_procedure(key)) {
    for (const OutputValue& v : answer.values) {
      std::string meaning;
      for (const OutputSpec& spec : proc->outputs)
        if (spec.symbol == v.symbol) {
          meaning = spec.meaning;
          break;
        }
      out.push_back({v.symbol, v.unit, std::move(meaning), v.value});
    }
    return out;
  }
  if (!answer.value) return out;
  AnswerOutput single;
  single.symbol = answer.solved_for.value_or("");
  single.unit = answer.unit.value_or("");
  if (const Relation* rel = model.pack.find_relation(key)) {
    for (const RelationSymbol& s : rel->symbols)
      if (s.name == single.symbol) {
        single.meaning = s.desc;
        break;
      }
  }
  single.value = Json::number(*answer.value);
  out.push_back(std::move(single));
  return out;
}

}  // namespace ov::figures
