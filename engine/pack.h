// The question pack: the model's machine-readable description of what it solves (quantity
// kinds, procedures with their inputs, outputs, conditions and check equations, the relations
// of formula models, the documented questions), read once from the embedded JSON and
// read-only afterwards.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/expected.h"
#include "base/json.h"
#include "engine/formula_tree.h"
#include "engine/units.h"

namespace ov {

// A quantity kind: its unit text in the unit grammar ("1" for a pure number), its exponents
// over the base dimensions, and whether it measures differences (conversion then ignores a
// unit's offset: 20 degC is a difference of 20 K, not 293.15 K).
struct Kind {
  std::string name;
  std::string unit;
  Dimensions dim{};
  bool difference = false;
};

// A bound of an integer input with the text the pack wrote for it ("3" for 3).
struct Bound {
  double value = 0.0;
  std::string text;
};

// How an input's value is read: a number (with or without a unit) by the engine itself, the
// others by the coercion of engine/coerce.h. Read once from the pack's word ("" and "number"
// are both Number); a word the reader does not know is Other, refused when a value arrives.
enum class InputType : uint8_t { Number, Text, Edges, Vector, Matrix, Choice, Integer, Boolean, Other };

InputType input_type_of(std::string_view word);

// Whether a capability key can name its figures, their files and their SVG ids as it stands:
// at most MAX_KEY_CHARS ASCII letters, digits and '_' (none: a pack's data is read leniently,
// and a missing key is empty). A pack with any other key is refused.
inline constexpr size_t MAX_KEY_CHARS = 100;
bool usable_key(std::string_view key);

// The sign a relation's quantity must have, read once from the pack's word: "any" (or none),
// "nonnegative", "positive". A word the reader does not know constrains nothing, as "any".
enum class SignRule : uint8_t { Any, Nonnegative, Positive };

SignRule sign_rule_of(std::string_view word);

// Whether v breaks the rule: below 0 for Nonnegative, at most 0 for Positive. A NaN breaks none.
bool breaks_sign(SignRule rule, double v);

// How a condition compares its difference with 0, read once from the pack's word (">", "<",
// ">=", "<=", "!="). A word the reader does not know is Unknown, which no value meets: a
// condition that cannot be judged never lets the inputs through.
enum class CompareOp : uint8_t { Greater, Less, GreaterOrEqual, LessOrEqual, NotEqual, Unknown };

CompareOp compare_op_of(std::string_view word);

// One declared procedure input.
struct NamedValue {
  std::string word;  // in lower case
  double value = 0.0;
};

struct InputSpec {
  std::string symbol;
  std::string kind;     // a kind name for a quantity ("number"), else another word ("text")
  std::string meaning;  // a phrase for messages and forms
  bool required = true;
  InputType type = InputType::Number;
  std::string type_word;  // the pack's word for the type, as written: for messages only
  std::vector<std::string> choices;
  std::optional<Bound> min;
  std::optional<Bound> max;
  std::optional<uint64_t> min_length;
  std::optional<uint64_t> max_length;
  // Not from the pack: the model's own limit on a list, which its procedure refuses past
  // this many entries whatever their values. Coercion reads no value past it (each entry is
  // still checked, and the count's parity kept), so a list far too long is refused as soon
  // as it has been scanned, with the procedure's own message.
  std::optional<uint64_t> refused_past;
  // Not from the pack: a list of points, `point_dims` coordinates each (2: x y pairs in the
  // plane, 3: x y z in space; 0: not a list of points). Its counts are told in points ("needs
  // at least 3 points, got 2") and a count of numbers that splits into no whole points is
  // refused as such.
  int point_dims = 0;
  // Not from the pack: a word a number input also takes for one value, as its hint offers
  // ("'Earth' means 6371 km"); matched in any case, trimmed.
  std::optional<NamedValue> named_value;
};

struct OutputSpec {
  std::string symbol;
  std::string kind;
  std::string meaning;
  std::optional<Formula> expr;  // a closed form over the inputs, when the pack gives one
};

// A condition the inputs must meet: the value of `diff` compared with 0 by `op`.
struct Condition {
  std::string text;  // as shown to the user
  Formula diff;
  CompareOp op = CompareOp::Unknown;
};

// A check equation over inputs and outputs.
struct Equation {
  Formula lhs;
  Formula rhs;
};

struct Procedure {
  std::string key;
  std::string name;
  std::string method;
  std::string primary;
  std::vector<InputSpec> inputs;
  std::vector<OutputSpec> outputs;
  std::vector<Condition> conditions;
  std::vector<Equation> equations;
  std::vector<std::string> assumptions;
  std::string structured_example;
  std::string topic;
  std::vector<std::string> keywords;
  std::vector<std::string> templates;
  std::vector<std::string> questions;
  bool native = false;  // computed by the model's compiled `run` entry
};

struct SymbolDefault {
  double value = 0.0;
  std::string unit;
  std::optional<std::string> assumption;
  std::vector<std::string> unless;
};

struct RelationSymbol {
  std::string name;
  std::string kind;
  std::string role = "plain";
  SignRule sign = SignRule::Any;
  std::string desc;
  std::optional<SymbolDefault> default_value;
};

// One way of solving a relation for one target.
struct RelationForm {
  Formula form;
  std::optional<Formula> alt;
  std::vector<Formula> variants;
  std::vector<Formula> terms;
  std::vector<Formula> bounded_terms;
};

// One equation of a formula model.
struct Relation {
  std::string key;
  std::string name;
  std::string equation;
  std::string lhs;
  std::vector<RelationSymbol> symbols;  // in the relation's "order"
  std::vector<std::string> assumptions;
  std::vector<std::string> requires_;
  std::vector<std::string> excludes;
  std::vector<Formula> residual_terms;
  std::vector<Formula> residual_bounded;
  std::string family;
  std::vector<std::string> examples;
  std::unordered_map<std::string, std::vector<RelationForm>> forms;  // by target symbol
  bool dimensions_consistent = false;
};

// A label: the kind and role a user-written quantity name stands for.
struct Label {
  std::string kind;
  std::string role;
};

// The documented questions, kept as JSON for the question reader. They are more than half of
// the built-in pack's text, and answering a request never reads them: the built-in pack keeps
// their text (which lives as long as the program) and reads it on first use, once, whichever
// thread asks first. Copies share the one list.
class PackForms {
 public:
  PackForms() = default;
  explicit PackForms(std::vector<Json> forms);
  // The forms still as the text of a JSON array, read on first use. The text must outlive
  // every copy, and be valid JSON: should its reading fail, that first use throws
  // std::runtime_error "the bundled model data is valid: "<error>"", as building the model
  // does.
  static PackForms deferred(std::string_view array_text);

  const std::vector<Json>& list() const;
  auto begin() const { return list().begin(); }
  auto end() const { return list().end(); }
  size_t size() const { return list().size(); }
  bool empty() const { return list().empty(); }
  const Json& operator[](size_t i) const { return list()[i]; }

 private:
  struct State;
  std::shared_ptr<State> state_;
};

struct Pack {
  std::string model;
  std::string distribution;
  std::string version;
  std::vector<Relation> relations;
  std::vector<Procedure> procedures;
  PackForms forms;
  Json terms;               // null when absent
  std::unordered_map<std::string, Kind> kinds;
  std::unordered_map<std::string, Label> labels;

  const Kind* find_kind(std::string_view name) const;
  const Label* find_label(std::string_view name) const;
  const Procedure* find_procedure(std::string_view key) const;
  const Relation* find_relation(std::string_view key) const;

  // The two units of a kind, which differ on purpose for "number". The unit an input form
  // starts with: the kind's own unit text ("1" for "number", a pure number), "" for a word
  // that names no kind ("text"). The unit an answer shows next to a value: the same, except
  // that a plain "number" shows none ("").
  std::string form_unit_of_kind(std::string_view kind) const;
  std::string answer_unit_of_kind(std::string_view kind) const;
};

// The built-in question pack, parsed; or the first error met (the JSON reader's description,
// "no kinds", "bad dimension of " + kind, "no relations", "no symbols", key + ": bad default",
// "cannot parse float from empty string", "invalid float literal", "no forms", "bad forms",
// "expected a list", a formula reader's error, or what makes a key, a record or a procedure
// unusable: a field given twice, say). Parses on every call: the model's
// one-time initialiser is its one caller. Its documented questions are read on first use.
Expected<Pack, std::string> load_pack();

// Whether the text read outlives the pack and every copy of it (Lasting: the built-in pack's,
// part of the program). The documented questions of a lasting text are read on first use.
enum class PackText { Copied, Lasting };

// The same reading over any pack text (the built-in one, or another model's). Its documented
// questions read the same either way; with Lasting, a text that is not JSON in their part
// gives no error here, but fails their first use (see PackForms::deferred).
Expected<Pack, std::string> load_pack_text(std::string_view text, PackText keep = PackText::Copied);

// The most bytes a pack file may hold (the built-in pack is under 1 MB): a larger file, or
// one that never ends, is refused rather than read into memory without bound.
inline constexpr size_t MAX_PACK_BYTES = size_t{16} << 20;

// A pack from a file (another model's, in place of the built-in one): "cannot read " + path
// and the system's reason (a directory, say), path + " is larger than 16 MB, …", "not enough
// memory to read " + path, or the reading's first error.
Expected<Pack, std::string> load_pack_file(const std::string& path);

}  // namespace ov
