// Input coercion: a supplied input (`InputValue`) turned into what a procedure receives
// (`ProcInput`) by the input's declared type ("text", "edges", "vector", "matrix", "choice",
// "integer", "boolean"), reading the forms people write ('1, 2; 3', 'A-B 4, B-C 2', 'yes')
// and JSON lists alike, and checking the declared limits. Also how inputs are shown inside
// messages (Python's repr style) and the decimal reader behind the runtime's float().
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/expected.h"
#include "base/json.h"
#include "engine/pack.h"
#include "engine/records.h"

namespace ov {

// A refused input. Without a message the caller words it ("{symbol}: expected a {type},
// got {repr}"). Messages begin with the symbol and carry no final full stop.
struct CoerceFailure {
  std::optional<std::string> message;
};

Expected<ProcInput, CoerceFailure> coerce_input(const InputSpec& spec, const InputValue& value);

// The text messages show for a value: a Text as Python's repr of a str, an Integer in
// decimal, a Float as Python's float repr, a JSON value as a Python literal. A long text or
// value shows its first characters and "…" (see quoted_prefix): a message never copies a
// huge value whole.
std::string input_repr(const InputValue& value);
// A JSON value as a Python literal: None, True, False, 3, 2.5, 'a', [1, 2], {'a': 1};
// shortened as input_repr shortens.
std::string json_repr(const Json& value);
// Plain text of a value: a Text unchanged, numbers as in input_repr, JSON as json_repr.
std::string input_text(const InputValue& value);

// One entry of a list input as a finite double, or the message naming the symbol. A text is
// read as a typed number (base/typed_number.h), as every field reads one.
Expected<double, std::string> read_number(const InputValue& value, std::string_view symbol);

// The items of a JSON list (converted like request values) or the keys of a JSON object (as
// Texts); none for anything else.
std::optional<std::vector<InputValue>> input_items(const InputValue& value);

}  // namespace ov
