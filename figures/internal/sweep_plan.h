// A sweep plan: one input that a sweep varies, the span around the user's value it covers,
// the values at which it is solved, and the labels that name it.
#pragma once

#ifndef OV_INSIDE_FIGURES
#error "figures/internal/ is the figures layer's own: include the layer's public headers"
#endif

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "figures/internal/readers.h"

namespace ov::figures {

enum class ElementKind { Whole, VectorEntry, MatrixCell, NumberInText };
enum class ScaleMode { Linear = 0, TwoSided = 1, Logarithmic = 2, IntegerWalk = 3 };

struct SweepPlan {
  ElementKind element_kind = ElementKind::Whole;
  uint64_t element_index = 0;
  uint64_t matrix_columns = 0;           // 0 is read as 1
  std::vector<double> entries;           // a vector's or matrix's entries (row by row)
  std::optional<std::string> text;       // a number inside a text: the text as typed
  uint64_t number_start = 0, number_end = 0;  // byte range of that number in `text`
  std::string typed_unit;                // unit typed after a whole number, else empty
  std::optional<double> lower_bound, upper_bound;
  std::optional<double> step;            // whole steps around the value (set by probing)
  std::string symbol;
  std::string display_name;
  std::string unit;                      // shown in texts; "" and "1" mean none
  std::vector<ValueRef> series;          // set by probing
  std::optional<std::string> category_output;
  std::optional<std::vector<double>> explicit_positions;
  double value = 0.0;
  bool integer = false;
  ScaleMode scale_mode = ScaleMode::Linear;
};

struct Span {
  double lo, hi;
};
// The range a plan sweeps around its value; a range past the largest double stops at it.
Span sweep_range(const SweepPlan& plan);
// How far from 0 the probes and sweeps of a value reach, at most: ten times it.
inline constexpr double kWidestReach = 10;
// Whether the values a candidate's probes and sweeps reach around its (finite) value leave
// the range of doubles: a figure of it cannot show its neighbourhood.
bool explores_beyond_the_doubles(const SweepPlan& plan);
// Ascending, always holding the user's value exactly once; count >= 2 from every caller.
std::vector<double> sweep_positions(const SweepPlan& plan, uint64_t count);
std::string sweep_input_label(const SweepPlan& plan);
std::string sweep_axis_label(const SweepPlan& plan);

// Whether |x - v| is within 1e-12 of v's size: x stands for the user's own value.
bool same_as_value(double x, double v);

// Rounded half away from zero and converted with saturation (NaN gives 0).
int64_t round_to_int64(double x);
// A double converted to an unsigned count with saturation (negative or NaN gives 0).
uint64_t saturating_u64(double x);

}  // namespace ov::figures
