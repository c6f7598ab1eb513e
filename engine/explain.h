// Explanation templates: English sentences with {in:NAME}, {out:NAME}, {val:NAME} and
// {unit:NAME} placeholders, filled from a solved request's inputs and outputs; and the display
// text of one JSON value, which the desktop also uses for the values it lists.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/json.h"

namespace ov {

struct Placeholder {
  std::string ns;       // "in", "out", "val" or "unit"
  std::string name;     // ASCII letter or "_", then letters, digits or "_"
  size_t length = 0;    // characters consumed after the "{", the closing "}" included
};

// `rest` is the template just after a "{". None when no placeholder starts there.
std::optional<Placeholder> parse_placeholder(std::string_view rest);

// Fills every placeholder from `context` ({"inputs": {...}, "outputs": {...}}, each member
// {"value": v, "unit": u}). None when any placeholder cannot be filled: never half an
// explanation. Text that is not a placeholder is copied as it is.
std::optional<std::string> render_explanation(std::string_view tmpl, const Json& context);

// A JSON value as display text: yes/no, integers unchanged, other numbers with 6 significant
// digits, strings bare, {"re", "im"} pairs as "3 - 4i", lists and objects spelled out.
// None for null (or a container holding one).
std::optional<std::string> value_text(const Json& v);

}  // namespace ov
