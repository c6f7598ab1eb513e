// The records at the solve engine's boundaries: a supplied input (`InputValue`), a coerced
// procedure input (`ProcInput`, `Edge`), the engine's result (`Answer` with its `OutputValue`s
// and `ReadInput`s), the outcome codes, and the answer's JSON text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/json.h"

namespace ov {

// ---- Outcome codes ----------------------------------------------------------------------

// How a request or a question ended. Written as its code ("SOLVED", ...) only where text
// leaves the program (the answer's JSON, the ask result's JSON, the tools' lines).
enum class Outcome { Solved, InvalidInput, NeedsInput, InternalError, OutOfScope, UnrecognizedFormat, Ambiguous };

inline constexpr Outcome SOLVED = Outcome::Solved;
inline constexpr Outcome INVALID_INPUT = Outcome::InvalidInput;
inline constexpr Outcome NEEDS_INPUT = Outcome::NeedsInput;
inline constexpr Outcome INTERNAL_ERROR = Outcome::InternalError;
inline constexpr Outcome OUT_OF_SCOPE = Outcome::OutOfScope;
inline constexpr Outcome UNRECOGNIZED_FORMAT = Outcome::UnrecognizedFormat;
inline constexpr Outcome AMBIGUOUS = Outcome::Ambiguous;

// The outcome's code: "SOLVED", "INVALID_INPUT", ...
std::string_view outcome_code(Outcome outcome);
// The outcome of a code as written (case and all); nothing for any other text.
std::optional<Outcome> outcome_of_code(std::string_view code);

// ---- Supplied inputs --------------------------------------------------------------------

// One supplied input value as the request carried it. Exactly one payload field is
// meaningful, chosen by `kind`; the others stay at their defaults.
struct InputValue {
  enum class Kind {
    Json,     // null, boolean, array or object, kept whole (key order kept)
    Text,     // a JSON string
    Integer,  // a JSON number whose text reads as a signed 64-bit integer
    Float,    // any other JSON number (NaN when its text is not a finite double)
  };

  Kind kind = Kind::Json;
  ov::Json json;      // Kind::Json; a Text borrowed from the request: its string
  // Kind::Text, unless borrowed; Kind::Float: the number's text when it has 16 or more digits,
  // which its double may not hold (the exact routes read such an input as typed).
  std::string text;
  int64_t integer = 0;  // Kind::Integer
  double number = 0.0;  // Kind::Float

  static InputValue of_json(ov::Json v);
  static InputValue of_text(std::string s);
  // A Text that stays where the request's reader found it: `s`, a string read with
  // JsonText::Borrowed. Only a list's coercion reads it there (text_view); every other
  // reading is given with_own_text() first, as `text` is empty.
  static InputValue of_borrowed_text(ov::Json s);
  bool borrows_text() const { return kind == Kind::Text && json.is_borrowed(); }
  std::string_view text_view() const { return borrows_text() ? json.text_view() : std::string_view(text); }
  InputValue with_own_text() const;
  static InputValue of_integer(int64_t i);
  static InputValue of_float(double d, std::string_view text = {});

  bool is_json() const { return kind == Kind::Json; }
  bool is_text() const { return kind == Kind::Text; }
  bool is_integer() const { return kind == Kind::Integer; }
  bool is_float() const { return kind == Kind::Float; }
};

// The inputs of one request: (symbol, value) pairs; order and duplicates stay as supplied.
using InputList = std::vector<std::pair<std::string, InputValue>>;

// Never fails. A number becomes Integer when its decimal text is a whole signed 64-bit
// integer (so "-0" is Integer 0), else Float (NaN when the text does not read as a finite
// double, e.g. "1e400"); a string becomes Text; everything else stays Json.
InputValue input_value_from_json(const Json& v);
// The same for a JSON number given by its text alone.
InputValue input_value_from_number_text(std::string_view text);

// An input value as JSON: integers with their digits, doubles shortest (null when not
// finite), texts as texts, JSON as it is.
Json input_value_to_json(const InputValue& v);

// The standard decimal reading of a JSON number's text (an optional sign, as from_chars
// reads): NaN when the text does not read whole, or reads to an infinity ("1e400").
double read_number_text(std::string_view text);

// ---- Procedure inputs -------------------------------------------------------------------

// One edge of a graph input. Within one Edges value either every edge has a weight or none.
struct Edge {
  std::string u;
  std::string v;
  std::optional<double> weight;

  friend bool operator==(const Edge&, const Edge&) = default;
};

// A procedure input as the model's procedures receive it. Exactly one payload field is
// meaningful, chosen by `kind`.
struct ProcInput {
  enum class Kind { Number, Integer, Text, Bool, Vector, Matrix, Edges };

  Kind kind = Kind::Number;
  double number = 0.0;                       // Number: the SI value
  int64_t integer = 0;                       // Integer
  std::string text;                          // Text (types "text" and "choice")
  bool flag = false;                         // Bool
  std::vector<double> vector;                // Vector
  std::vector<std::vector<double>> matrix;   // Matrix: >= 1 row, all rows the same non-zero length
  std::vector<Edge> edges;                   // Edges

  static ProcInput of_number(double d);
  static ProcInput of_integer(int64_t i);
  static ProcInput of_text(std::string s);
  static ProcInput of_bool(bool b);
  static ProcInput of_vector(std::vector<double> v);
  static ProcInput of_matrix(std::vector<std::vector<double>> m);
  static ProcInput of_edges(std::vector<Edge> e);

  friend bool operator==(const ProcInput&, const ProcInput&) = default;
};

// ---- Answers ----------------------------------------------------------------------------

// Whether a unit text stands for no unit: empty, or "1", the unit of a pure number. Such a
// unit is never shown beside a value.
inline bool is_no_unit(std::string_view unit) { return unit.empty() || unit == "1"; }

// One computed output, in the order the procedure produced it.
struct OutputValue {
  std::string symbol;
  Json value;        // written to the answer unchanged (numbers keep their decimal text)
  std::string unit;  // empty for a pure number
};

// One input as the engine read it; kept in the answer for its callers, never written out.
struct ReadInput {
  std::string symbol;
  std::string unit;   // the unit text of the input's kind for a quantity, else empty
  double si = 0.0;    // the SI value of a quantity; NaN for a text input
  std::string text;   // a text or choice input's value, or a formula quantity's shown text
};

// The engine's result for one request. Every field is owned by the record.
struct Answer {
  Outcome outcome = Outcome::InternalError;
  std::string message;                 // empty on success
  std::optional<double> value;         // the main computed value
  std::optional<std::string> unit;     // present (maybe empty) on answers built from outputs
  std::optional<std::string> solved_for;
  std::vector<std::pair<std::string, double>> si;  // numeric inputs in SI
  std::vector<OutputValue> values;
  std::optional<std::string> target;
  std::string phrase;
  std::vector<std::string> assumptions;
  std::string name;
  std::string equation;
  std::vector<ReadInput> read_inputs;  // never written to JSON
};

// An answer with that outcome and message; every optional absent, every text and list empty.
Answer error_answer(Outcome outcome, std::string_view message);

// A deep copy of every field, read_inputs included.
Answer clone_answer(const Answer& a);

// The compact JSON text of an answer: "outcome", "message", "value" and "unit" always (null
// when absent, "value" also null when not finite); then "solved_for", "si", "values",
// "target", "phrase", "assumptions", "name", "equation", each only when present / non-empty.
std::string answer_to_json(const Answer& a);

// A JSON number holding `v` in the answer's layout, or null when `v` is not finite.
Json answer_number_json(double v);

}  // namespace ov
