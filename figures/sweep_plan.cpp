// Sweep ranges, positions and labels (see sweep_plan.h).
#include "figures/internal/sweep_plan.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "figures/internal/labels.h"
#include "figures/internal/sorting.h"

namespace ov::figures {

int64_t round_to_int64(double x) {
  if (std::isnan(x)) return 0;
  double r = std::round(x);  // halves away from zero
  if (r >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
  if (r <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(r);
}

uint64_t saturating_u64(double x) {
  if (!(x > 0)) return 0;
  if (x >= 18446744073709551615.0) return std::numeric_limits<uint64_t>::max();
  return static_cast<uint64_t>(x);
}

bool same_as_value(double x, double v) {
  return std::fabs(x - v) <= std::max(std::fabs(v), 1e-300) * 1e-12;
}

Span sweep_range(const SweepPlan& plan) {
  const double v = plan.value;
  double lo, hi;
  if (plan.step) {
    lo = v - 8 * *plan.step;
    hi = v + 8 * *plan.step;
  } else if (plan.scale_mode == ScaleMode::Logarithmic && v > 0) {
    lo = v / 10;
    hi = v * 10;
  } else if (plan.scale_mode == ScaleMode::TwoSided) {
    double w = v == 0 ? 3 : 2 * std::fabs(v);
    lo = v - w;
    hi = v + w;
  } else if (plan.integer && v >= 10) {
    lo = v - 20;
    hi = v + 20;
  } else if (plan.integer) {
    double w = std::max(std::ceil(0.75 * std::fabs(v)), 4.0);
    hi = v + w;
    lo = v < 0 ? v - w : std::max(v - w, 0.0);
  } else if (v != 0 || std::isnan(v)) {
    double a = 0.25 * v, b = 1.75 * v;
    lo = std::min(a, b);
    hi = std::max(a, b);
    if (std::isnan(v)) lo = hi = v;
  } else {
    lo = -1;
    hi = 1;
  }
  // A range past the largest double stops at it: the positions stay numbers to solve at.
  if (std::isinf(lo)) lo = std::copysign(std::numeric_limits<double>::max(), lo);
  if (std::isinf(hi)) hi = std::copysign(std::numeric_limits<double>::max(), hi);
  if (plan.lower_bound && !std::isnan(*plan.lower_bound)) lo = std::max(lo, *plan.lower_bound);
  if (plan.upper_bound && !std::isnan(*plan.upper_bound)) hi = std::min(hi, *plan.upper_bound);
  if (!(hi > lo)) return {lo, lo + (plan.integer ? 4.0 : 1.0)};
  return {lo, hi};
}

std::vector<double> sweep_positions(const SweepPlan& plan, uint64_t count) {
  const auto [lo, hi] = sweep_range(plan);
  const double v = plan.value;
  std::vector<double> out;
  if (plan.explicit_positions) {
    for (double x : *plan.explicit_positions) {
      if (!std::isfinite(x)) continue;
      out.push_back(x);
      if (out.size() == 64) break;
    }
    if (out.empty()) return out;
  } else if (plan.step) {
    const double s = *plan.step;
    int64_t h = count <= 1 ? 1 : count < 16 ? static_cast<int64_t>(count / 2) : 8;
    for (int64_t k = -h; k <= h; ++k) {
      double p = v + static_cast<double>(k) * s;
      if (lo <= p && p <= hi) out.push_back(p);
    }
  } else if (plan.integer) {
    const double span = std::floor(hi - lo) + 1;
    const double stride = std::max(std::ceil(span / static_cast<double>(count)), 1.0);
    const uint64_t number = saturating_u64(std::ceil(span / stride));
    for (uint64_t i = 0; i < number && i < 100000; ++i) out.push_back(lo + static_cast<double>(i) * stride);
  } else if (count == 0) {
    // nothing
  } else if (plan.scale_mode == ScaleMode::Logarithmic && lo > 0) {
    if (count == 1) {
      out.push_back(lo);
    } else {
      for (uint64_t i = 0; i < count; ++i)
        out.push_back(lo * std::pow(hi / lo, static_cast<double>(i) / static_cast<double>(count - 1)));
    }
  } else if (count == 1) {
    out.push_back(lo);
  } else {
    const double last = static_cast<double>(count - 1);
    // A range wider than the largest double (from near -max to near max) is stepped by the
    // parts of its ends, which stay finite.
    const bool wide = !std::isfinite(hi - lo);
    for (uint64_t i = 0; i < count; ++i) {
      const double k = static_cast<double>(i);
      out.push_back(wide ? lo + k * (hi / last - lo / last) : lo + k * (hi - lo) / last);
    }
  }
  bool present = false;
  for (double p : out) present |= same_as_value(p, v);
  if (!present) out.push_back(v);
  sort_doubles(out);
  return out;
}

bool explores_beyond_the_doubles(const SweepPlan& plan) {
  return std::isfinite(plan.value) && !std::isfinite(plan.value * kWidestReach);
}

std::string sweep_input_label(const SweepPlan& plan) {
  switch (plan.element_kind) {
    case ElementKind::Whole: return plan.symbol;
    case ElementKind::VectorEntry:
      return plan.symbol + "[" + std::to_string(plan.element_index + 1) + "]";
    case ElementKind::MatrixCell: {
      uint64_t cols = std::max<uint64_t>(plan.matrix_columns, 1);
      return plan.symbol + "[" + std::to_string(plan.element_index / cols + 1) + "," +
             std::to_string(plan.element_index % cols + 1) + "]";
    }
    case ElementKind::NumberInText: return "the number in " + plan.symbol;
  }
  return plan.symbol;
}

std::string sweep_axis_label(const SweepPlan& plan) {
  std::string label = shorten_label(capitalize_first(plan.display_name), 52);
  if (!is_no_unit(plan.unit)) label += " (" + plan.unit + ")";
  return label;
}

}  // namespace ov::figures
