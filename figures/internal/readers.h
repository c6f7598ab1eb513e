// The figure builder's readers: what an answer value or a supplied input is as a number, a
// list of numbers, a complex number, a short text or a display line. A value that is not of
// the kind asked for reads as nothing; the caller decides what that means (a missing point, a
// blank cell, a family that does not apply).
#pragma once

#ifndef OV_INSIDE_FIGURES
#error "figures/internal/ is the figures layer's own: include the layer's public headers"
#endif

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/json.h"
#include "engine/records.h"

namespace ov::figures {

// One computed output as the figure builder sees it.
struct AnswerOutput {
  std::string symbol;
  std::string unit;     // possibly empty
  std::string meaning;  // the capability's declared meaning of the output, empty when none
  Json value;
};
using Outputs = std::vector<AnswerOutput>;

// A plotted value: a whole output, or one entry (0-based) of a list output.
struct ValueRef {
  std::string name;
  std::optional<uint64_t> entry;  // none: the whole output

  static ValueRef output(std::string n) { return {std::move(n), std::nullopt}; }
  static ValueRef entry_of(std::string n, uint64_t i) { return {std::move(n), i}; }
  friend bool operator==(const ValueRef&, const ValueRef&) = default;
};

// A JSON number's value when it is finite.
std::optional<double> finite_number(const Json& v);
// Every element a finite number (an empty array reads as an empty list).
std::optional<std::vector<double>> number_list(const JsonArray& items);
// A JSON array read by number_list.
std::optional<std::vector<double>> number_list_value(const Json& v);
// A bool as "yes"/"no", a string of 1 to 48 characters as itself.
std::optional<std::string> short_text(const Json& v);
std::optional<std::pair<double, double>> complex_value(const Json& v);
std::string complex_text(double re, double im);
// The display line of one output ("r = 2.5 cm", "xs = [1, 2, 3, 4, ...] cm").
std::optional<std::string> output_line(const AnswerOutput& out);
// The text of a supplied input; none for JSON null, numbers, arrays and objects.
std::optional<std::string> input_text(const InputValue& v);
// ASCII digits after at most one "+" ("+12") as an unsigned integer; none for anything else
// or a value beyond 64 bits.
std::optional<uint64_t> plain_unsigned(std::string_view text);
// "12.5 cm" as (12.5, "cm"); none for what is not a number with an optional unit.
std::optional<std::pair<double, std::string>> split_number_unit(std::string_view text);
std::optional<double> value_ref_number(const Outputs& outputs, const ValueRef& ref);
// The JSON value a ref names (an output, or one entry of a list output), or null.
const Json* value_ref_json(const Outputs& outputs, const ValueRef& ref);
// A JSON number written as a whole number ("2", not "2.0"): the engine writes the outputs
// that count (points, vertices, the position in a list) so, and every measure with a point.
bool whole_number_text(const Json& v);
// The full turn of an output that is an angle read round a circle, told by its meaning: a
// range of one turn ("[0, 360)", "-180 to 180", "[0, 2 pi)"), or a bearing, azimuth, heading
// or longitude (360, or 2 pi when the meaning says radians). None for any other output.
std::optional<double> full_turn(std::string_view meaning);
std::string value_ref_label(const ValueRef& ref);
// Outputs that are never shown or picked as a text answer (exact forms, form texts).
bool is_hidden_output(std::string_view symbol);
// The first output of that symbol, or null.
const AnswerOutput* find_output(const Outputs& outputs, std::string_view symbol);

// Numbers as the figures write them in texts: a whole number up to 2^53 in full, any other
// with 4 significant digits (3 in heat cells).
std::string g4(double x);

}  // namespace ov::figures
