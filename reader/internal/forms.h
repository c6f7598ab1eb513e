// Documented questions prepared for matching: the records (`DocumentedForm`, `FormSlot`,
// `FormLink`), the filler trim shared with asked questions, and `score_form`, which lays an
// asked question over one documented question and reads its values, all or nothing.
#pragma once

#ifndef OV_INSIDE_READER
#error "reader/internal/ is the reader layer's own: include the layer's public headers"
#endif

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/json.h"
#include "engine/pack.h"
#include "engine/records.h"
#include "reader/ask.h"
#include "reader/internal/words.h"

namespace ov {

// How a question token carries an input's value.
struct FormLink {
  enum class Kind : uint8_t {
    Plain,          // the Number's value; an integer when `integer`
    Percent,        // the Number's value / 100
    QuantityText,   // "{number} {unit}" as a text; the number negated when `negated`
    UnitConverted,  // the Number's value in the unit `unit`, to SI
    Element,        // item `element` of a List; an integer when `integer`
    WholeList,      // the List as a JSON array
    ListText,       // the List's inner text, in "[...]" when `bracketed`
  };
  Kind kind = Kind::Plain;
  bool integer = false;
  std::string unit;
  bool negated = false;
  size_t element = 0;
  bool bracketed = false;
};

// One input of a documented question: linked to a token, or a literal passed as it stands.
struct FormSlot {
  std::string symbol;
  std::optional<size_t> position;  // linked when set
  FormLink link;
  Json literal;
};

struct DocumentedForm {
  std::vector<Token> tokens;              // the question inside its trimmed range
  std::vector<unsigned char> unit_marks;  // 1 for a unit token after a linked number
  std::optional<Outcome> outcome;         // none when the pack gives no known outcome code
  std::string key;                        // empty unless the form is SOLVED
  std::vector<FormSlot> slots;            // one per documented input, in order
  std::optional<std::string> target;
};

// The range [start, end) of the question without its leading fillers ("can you", "find",
// "the", ...; at least one token stays) and its trailing ".", "?", "!".
std::pair<size_t, size_t> trim_question_filler(const std::vector<Token>& tokens, size_t count);

// The values that the question (its trimmed tokens) gives the form's inputs, in slot
// order; none when the question is not written like the form.
std::optional<InputList> score_form(const DocumentedForm& form, const std::vector<Token>& tokens, size_t count);

// The inputs whose number the question writes beyond the doubles where the form has a number
// ("1e400" for its "4", "(0, 1e400)" for its "(0, 3)"), each with why it is refused, as the
// number is refused wherever it is written.
std::vector<RefusedValue> slots_beyond_doubles(const DocumentedForm& form, const std::vector<Token>& tokens);

// A Word that looks like a symbol: not a stopword, and short or capitalised inside ("x",
// "AB", "aB"); such words must match exactly.
bool is_symbol_word(const Token& token);

// The text without its white-space characters.
std::string strip_white_space(std::string_view s);

// The documented question `form` (one entry of the pack's "forms") prepared for matching,
// or none when it is left out of the index.
std::optional<DocumentedForm> index_documented_forms(const Json& form, const Pack& pack);

// Whether two documented values agree within a relative 1e-6 (texts read as lists or
// token by token; "si" members for a formula capability).
bool values_match(const Json& a, const Json& b, bool formula);

}  // namespace ov
