// Placing a question's values into a capability's inputs.
//
// [SECTION] Kinds and values
// [SECTION] Linear equations
// [SECTION] Polynomial equations
// [SECTION] Dimension words
// [SECTION] Stated assignments
// [SECTION] Lists
// [SECTION] Numbers
// [SECTION] Documented phrases
// [SECTION] Counts and sizes
// [SECTION] Choices
#include "reader/internal/placing.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "base/num.h"
#include "base/text.h"
#include "reader/internal/asked_output.h"
#include "reader/internal/assignment.h"
#include "reader/internal/equations.h"
#include "reader/internal/number_notation.h"
#include "reader/internal/phrases.h"
#include "reader/internal/question_guards.h"
#include "reader/internal/value_roles.h"
#include "reader/internal/values.h"
#include "reader/internal/word_context.h"

namespace ov {

namespace {

// Whether no stage has read tokens `begin`..`end` yet (an equation read as another's is not
// read again).
bool span_free(const ReadingState& state, size_t begin, size_t end) {
  for (size_t t = begin; t < end; ++t)
    if (state.consumed[t]) return false;
  return true;
}

// [SECTION] Kinds and values

// The kind of an input when it has a dimension; none for a pure number or a kind the pack
// does not know.
const Kind* dimensioned_kind(const Pack& pack, const InputSpec& input) {
  const Kind* kind = pack.find_kind(input.kind);
  return kind != nullptr && !is_dimensionless(kind->dim) ? kind : nullptr;
}

bool takes_number(const InputSpec& input) { return input_in_class(input, InputClass::Numbers); }

bool is_whole(double v) { return std::isfinite(v) && v == std::trunc(v); }

// The value of an input that takes whole numbers: the double as a 64-bit integer where one
// holds it; a number beyond that range ("1e30 sides") stays the double as written, so that the
// refusal names the number the question gave rather than the range's end.
InputValue whole_input_value(double v) {
  if (!std::isfinite(v) || v >= 9223372036854775807.0 || v < -9223372036854775808.0) return InputValue::of_float(v);
  return InputValue::of_integer(static_cast<int64_t>(v));
}

// "3 cm": the number as written and the unit read after it.
InputValue quantity_text(const Token& number, const UnitReading& unit) {
  return InputValue::of_text(number.text + " " + unit.unit_text);
}

// A value stored anew was read from no number until its reader says so.
void store(ReadingState& state, const std::string& symbol, InputValue value) {
  state.read_values.insert_or_assign(symbol, std::move(value));
  state.value_positions.erase(symbol);
  state.beyond_numbers.erase(symbol);
}

// Notes that the value just stored for `symbol` was worked out from the number at token `at`
// (none: nothing) where that number is beyond the doubles, so that the input is refused for it.
void note_beyond(ReadingState& state, const std::string& symbol, const std::vector<Token>& tokens,
                 std::optional<size_t> at) {
  if (at && *at < tokens.size() && beyond_doubles_reason(tokens[*at])) state.beyond_numbers[symbol] = {tokens[*at], at};
}

// An item of a tuple into the input of one coordinate, noted as `note_beyond` notes a number
// beyond the doubles.
void store_item(ReadingState& state, const std::string& symbol, const Json& item) {
  store(state, symbol, InputValue::of_float(item.as_double()));
  const Token number = list_item_token(item);
  if (beyond_doubles_reason(number)) state.beyond_numbers[symbol] = {number, std::nullopt};
}

void doubt(ReadingState& state, std::string text) { state.candidate.doubts.push_back(std::move(text)); }

// Takes the value read for `symbol` back out of the form, noted as stated but not placed.
void withhold(ReadingState& state, const std::string& symbol, std::string stated, std::string why) {
  state.read_values.erase(symbol);
  state.value_positions.erase(symbol);
  state.beyond_numbers.erase(symbol);
  state.candidate.unplaced.push_back({std::move(stated), std::move(why)});
}

// Polygons named by their word: the noun and its adjective. A triangle is regular only when
// the words say so; a square always is.
struct PolygonName {
  std::string_view noun;
  std::string_view adjective;
  int64_t sides;
};
constexpr std::array<PolygonName, 11> POLYGON_NAMES = {{{"triangle", "triangular", 3},
                                                        {"square", "square", 4},
                                                        {"pentagon", "pentagonal", 5},
                                                        {"hexagon", "hexagonal", 6},
                                                        {"heptagon", "heptagonal", 7},
                                                        {"octagon", "octagonal", 8},
                                                        {"nonagon", "nonagonal", 9},
                                                        {"decagon", "decagonal", 10},
                                                        {"hendecagon", "hendecagonal", 11},
                                                        {"undecagon", "undecagonal", 11},
                                                        {"dodecagon", "dodecagonal", 12}}};

// The number of vertices of the polygon a noun names ("square" 4); none for any other word.
std::optional<int64_t> named_vertices(std::string_view noun) {
  for (const PolygonName& name : POLYGON_NAMES)
    if (noun == name.noun) return name.sides;
  return std::nullopt;
}

// Tuples that no rule read into a list or a point.
constexpr std::string_view LOOSE_TUPLES = "points written as pairs are read only by a documented form";

bool is_one_of(const Token& t, std::string_view chars) { return t.text.size() == 1 && chars.find(t.text[0]) != std::string_view::npos; }

bool is_angle_unit(const std::optional<UnitReading>& unit) {
  Dimensions angle{};
  angle[7] = Exponent{1, 1};
  return unit && unit->unit.dim == angle;
}

// Whether the input is a latitude or a longitude, by its meaning.
bool names_place_on_globe(const InputSpec& input) {
  const std::vector<std::string> words = key_words(input.meaning);
  return std::any_of(words.begin(), words.end(), [](const std::string& w) { return w == "latitude" || w == "longitude"; });
}

}  // namespace

bool counts_degrees(const InputSpec& input) {
  const std::vector<std::string> words = key_words(input.meaning);
  return std::any_of(words.begin(), words.end(),
                     [](const std::string& w) { return w == "degree" || w == "latitude" || w == "longitude"; });
}

namespace {

// A pure number that the input counts in degrees, written with an angle's unit: "90°", "90
// deg", "90 degrees", "1.5 rad".
bool degrees_of(const InputSpec& input, const std::optional<UnitReading>& unit) {
  return is_angle_unit(unit) && counts_degrees(input);
}

// The number in degrees: as written after "°" or "deg", converted from any other angle unit
// ("1.5 rad" is 85.94...).
double in_degrees(double value, const UnitReading& unit) {
  constexpr double DEGREE = 0.017453292519943295;  // pi / 180, the factor of "deg"
  return unit.unit.factor == DEGREE ? value : value * unit.unit.factor / DEGREE;
}

bool is_length_unit(const std::optional<UnitReading>& unit) { return unit && is_length(unit->unit); }

// Whether every number of the question carries a unit and the lengths are in one and the same
// unit ("a cylinder 12 cm tall with a radius of 3.5 cm"): a pure-number input then takes its
// length as written, and the answer is in that unit. Lengths in mixed units ("3 cm and 20 mm")
// and a bare number beside a unit never are. An angle is no rival of a length ("radius 3 cm,
// angle 40°"), nor a unit of another kind, which no pure-number input takes.
bool one_unit_throughout(const std::vector<Token>& tokens) {
  std::optional<std::string> unit;
  for (size_t t = 0; t < tokens.size(); ++t) {
    if (tokens[t].kind != TokenKind::Number || (t > 0 && tokens[t - 1].text == "^")) continue;
    const std::optional<UnitReading> u = value_unit_after(tokens, t);
    if (!u) return false;
    if (!is_length_unit(u)) continue;
    if (unit && *unit != u->unit_text) return false;
    unit = u->unit_text;
  }
  return unit.has_value();
}

// Whether the input is a ratio, which a percent may give ("scale factor", "ratio"): a length, a
// coordinate or an angle given as a percent of nothing the question states has no value.
bool takes_percent(const InputSpec& input) {
  const std::vector<std::string> words = key_words(input.meaning);
  return input.type == InputType::Number && std::any_of(words.begin(), words.end(), [](const std::string& w) {
           return w == "factor" || w == "ratio" || w == "percent" || w == "percentage" || w == "fraction" ||
                  w == "proportion";
         });
}

bool is_percent(const std::optional<UnitReading>& unit) { return unit && unit->unit_text == "%"; }

constexpr std::string_view PERCENT_OF_NOTHING = "a percent of nothing the question states";

// Whether a number with `unit` may be the value of a pure-number input: without a unit or
// with a pure one (a percent only where the input is a ratio); with an angle's unit where the
// input counts degrees; with a length's where every length of the question is in that one unit,
// for an input that is neither an angle nor a count.
bool unit_fits_number_input(const InputSpec& input, const std::optional<UnitReading>& unit, bool one_unit) {
  if (is_percent(unit)) return takes_percent(input);
  if (!unit || is_dimensionless(unit->unit) || degrees_of(input, unit)) return true;
  return one_unit && is_length_unit(unit) && !counts_degrees(input) && input.type != InputType::Integer;
}

// Why a number with `unit` goes to no pure-number input: a unit of another kind than a length
// or an angle, an angle where no input takes one, or lengths in more than one unit. None for a
// unit it may take.
std::optional<std::string> refused_unit(const std::optional<UnitReading>& unit, bool one_unit, bool takes_an_angle) {
  if (is_percent(unit)) return std::string(PERCENT_OF_NOTHING);
  if (!unit || is_dimensionless(unit->unit)) return std::nullopt;
  if (is_angle_unit(unit))
    return takes_an_angle ? std::nullopt : std::optional<std::string>("an angle, which no input of this capability takes");
  if (is_length_unit(unit))
    return one_unit ? std::nullopt
                    : std::optional<std::string>("a length is read only where every value of the question is written "
                                                 "in one unit of length: write them in one unit");
  return "a unit of " + measured_kind(unit->unit) + ", which no input of this capability takes";
}

bool is_letter_word(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

// The inputs whose meanings name a one-letter label, in pack order: "major radius R" names
// R, "start x" and "the x-coordinate of the point" name x. `other_case` tells whether some
// meaning writes the letter in the other case.
std::vector<const InputSpec*> inputs_naming(const Procedure& procedure, std::string_view label, bool& other_case) {
  std::vector<const InputSpec*> named;
  other_case = false;
  if (label.size() != 1 || !is_letter_word(label)) return named;
  const std::string lower = lower_case(label);
  for (const InputSpec& in : procedure.inputs) {
    for (const Token& t : model_text_tokens(in.meaning)) {
      if (t.kind != TokenKind::Word) continue;
      const std::string_view head = split_at_dashes(t.text).front();
      if (head.size() != 1 || lower_case(head) != lower) continue;
      if (head == label) {
        if (named.empty() || named.back() != &in) named.push_back(&in);
      } else {
        other_case = true;
      }
    }
  }
  return named;
}

// The input a one-letter label stands for: the one whose meaning names that letter ("major
// radius R" for R), else the one one-word symbol that begins with it ("r" for radius, "h" for
// height). A letter that some meaning writes in the other case stays unread: "r" of a
// spherical cap whose meaning calls the sphere's radius "R" may be the base's radius.
const InputSpec* labelled_input(const Procedure& procedure, std::string_view label) {
  if (label.size() != 1 || !is_letter_word(label)) return nullptr;
  const std::string lower = lower_case(label);
  bool other_case = false;
  const std::vector<const InputSpec*> named = inputs_naming(procedure, label, other_case);
  if (named.size() == 1) return named[0];
  if (named.size() > 1 || other_case) return nullptr;
  const InputSpec* first = nullptr;
  for (const InputSpec& in : procedure.inputs) {
    if (!input_in_class(in, InputClass::Numbers) || lower_case(in.symbol.substr(0, 1)) != lower) continue;
    if (first != nullptr || in.symbol.size() < 2 || !is_letter_word(in.symbol)) return nullptr;
    first = &in;
  }
  return first;
}

// The letters formulas name an angle by ("θ = 120°", "alpha = 30"): the one number input
// that is an angle, by its meaning.
constexpr std::array<std::string_view, 4> ANGLE_LETTERS = {"theta", "alpha", "phi", "\u03c6"};

const InputSpec* angle_label_input(const Procedure& procedure, std::string_view label) {
  const std::string name = normalize_word(lower_case(label));
  if (std::find(ANGLE_LETTERS.begin(), ANGLE_LETTERS.end(), name) == ANGLE_LETTERS.end()) return nullptr;
  const InputSpec* angle = nullptr;
  for (const InputSpec& in : procedure.inputs) {
    if (!takes_number(in)) continue;
    const std::vector<std::string> words = key_words(in.meaning);
    if (std::find(words.begin(), words.end(), "angle") == words.end()) continue;
    if (angle != nullptr) return nullptr;
    angle = &in;
  }
  return angle;
}

// The inputs an assumption orders, "0 < inner < outer": the smaller and the larger.
std::optional<std::pair<const InputSpec*, const InputSpec*>> ordered_inputs(const Procedure& procedure) {
  const auto find = [&](const Token& t) -> const InputSpec* {
    for (const InputSpec& in : procedure.inputs)
      if (t.kind == TokenKind::Word && in.symbol == t.text) return &in;
    return nullptr;
  };
  for (const std::string& assumption : procedure.assumptions) {
    const std::vector<Token> t = tokenize_question(assumption);
    if (t.size() != 5 || t[0].text != "0" || t[1].text != "<" || t[3].text != "<") continue;
    const InputSpec* small = find(t[2]);
    const InputSpec* large = find(t[4]);
    if (small != nullptr && large != nullptr) return std::make_pair(small, large);
  }
  return std::nullopt;
}

// Whether some word of `text` is the letter as written, case kept.
bool writes_letter(std::string_view text, std::string_view letter) {
  const std::vector<Token> tokens = tokenize_question(text);
  return std::any_of(tokens.begin(), tokens.end(), [&](const Token& t) { return t.kind == TokenKind::Word && t.text == letter; });
}

// A letter written in both cases as labels ("R = 10, r = 6") where the capability's formulas
// write it so ("pi (R^2 - r^2)") and an assumption orders two inputs that the letter begins
// a word of ("0 < inner < outer", both radii): the capital is the larger, the small letter
// the smaller. No input's meaning may name the letter itself; one case alone says nothing.
const InputSpec* sized_label_input(const Procedure& procedure, const std::vector<Token>& tokens, std::string_view label) {
  if (label.size() != 1 || !is_letter_word(label)) return nullptr;
  const std::string lower = lower_case(label);
  const std::string upper(1, static_cast<char>(lower[0] - 'a' + 'A'));
  const auto labels = [&](const std::string& l) {
    for (size_t i = 0; i + 1 < tokens.size(); ++i)
      if (tokens[i].kind == TokenKind::Word && tokens[i].text == l && (tokens[i + 1].text == "=" || tokens[i + 1].text == ":"))
        return true;
    return false;
  };
  if (!labels(lower) || !labels(upper)) return nullptr;
  bool other_case = false;
  if (!inputs_naming(procedure, lower, other_case).empty() || other_case) return nullptr;
  const bool formulas = std::any_of(procedure.outputs.begin(), procedure.outputs.end(), [&](const OutputSpec& o) {
    return writes_letter(o.meaning, lower) && writes_letter(o.meaning, upper);
  });
  const std::optional<std::pair<const InputSpec*, const InputSpec*>> order = ordered_inputs(procedure);
  if (!formulas || !order) return nullptr;
  for (const InputSpec* in : {order->first, order->second}) {
    const std::vector<std::string> words = key_words(in->meaning);
    if (std::none_of(words.begin(), words.end(), [&](const std::string& w) { return w.starts_with(lower); })) return nullptr;
  }
  return label == upper ? order->second : order->first;
}


// The words that tell one input of a family from another: ordinals, single letters, digits.
constexpr std::array<std::string_view, 6> ORDINAL_WORDS = {"first", "second", "third", "one", "other", "another"};

// An input's meaning without the words that tell it from its like inputs: "first parallel
// side" and "second parallel side" are both "parallel side".
std::vector<std::string> family_meaning(const InputSpec& input) {
  std::vector<std::string> out;
  // A list's layout after its colon ("first set: x1 y1, x2 y2, ...") is no word of what it is.
  const std::string_view meaning = input_in_class(input, InputClass::Lists)
                                       ? std::string_view(input.meaning).substr(0, input.meaning.find(':'))
                                       : std::string_view(input.meaning);
  for (std::string& w : key_words(meaning)) {
    if (code_point_count(w) <= 1 || std::find(ORDINAL_WORDS.begin(), ORDINAL_WORDS.end(), w) != ORDINAL_WORDS.end())
      continue;
    if (std::all_of(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
    out.push_back(std::move(w));
  }
  return out;
}

// Whether the symbols name members of one family: single letters in alphabet order (a, b, c)
// or one stem with the digits 1, 2, 3 (d1, d2) or 0, 1, 2 (x0, x1).
bool family_symbols(const std::vector<const InputSpec*>& members) {
  for (size_t i = 0; i < members.size(); ++i) {
    const std::string& s = members[i]->symbol;
    const std::string& first = members[0]->symbol;
    const bool letter = s.size() == 1 && first.size() == 1 && s[0] == first[0] + static_cast<char>(i);
    const bool digit = s.size() >= 2 && s.size() == first.size() && s.back() == static_cast<char>(first.back() + i) &&
                       (first.back() == '0' || first.back() == '1') &&
                       s.compare(0, s.size() - 1, first, 0, first.size() - 1) == 0;
    if (!letter && !digit) return false;
  }
  return true;
}

int number_way(const std::vector<Token>& tokens, size_t p);  // with the numbers, below

// One label given once for each input of a numbered family that its letter names ("x = -1
// and x = 3" for the start x0 and the end x1): the values in question order, when they are
// as many as the family's members, pure numbers for pure-number inputs. The label's first
// assignment is at `i`. Whether it read them.
bool read_label_in_turn(const Pack& pack, const Procedure& procedure, const std::vector<Token>& tokens, size_t i,
                        ReadingState& state) {
  bool other_case = false;
  std::vector<const InputSpec*> family = inputs_naming(procedure, tokens[i].text, other_case);
  // Inputs already read are no longer open: "coefficient of x" of a curve read from its equation.
  std::erase_if(family, [&](const InputSpec* in) { return state.read_values.contains(in->symbol); });
  if (family.size() < 2 || other_case || !family_symbols(family)) return false;
  std::vector<size_t> values;
  for (size_t k = 0; k + 2 < tokens.size(); ++k) {
    if (tokens[k].text != tokens[i].text || tokens[k + 1].text != "=") continue;
    if (k < i) return false;  // its first assignment was not read: none of them is
    const size_t v = k + 2;
    if (tokens[v].kind != TokenKind::Number) return false;
    const std::optional<UnitReading> unit = value_unit_after(tokens, v);
    if ((unit && !is_dimensionless(unit->unit)) || (v + 1 < tokens.size() && tokens[v + 1].text == "%")) return false;
    values.push_back(k);
  }
  if (values.size() != family.size()) return false;
  for (const InputSpec* in : family)
    if (!takes_number(*in) || dimensioned_kind(pack, *in) != nullptr || in->type == InputType::Integer) return false;
  // The start and the end of a way ("start x", "end x") as the words put them: "to x = 2 from
  // x = 0" starts at 0.
  if (family.size() == 2 && value_role(procedure, family[0]->meaning, true).kind !=
                                value_role(procedure, family[1]->meaning, true).kind) {
    const int first = number_way(tokens, values[0]), second = number_way(tokens, values[1]);
    if (first == second && first != 0) return false;
    if (first == 1 || second == -1) std::swap(values[0], values[1]);
  }
  for (size_t k = 0; k < values.size(); ++k) {
    store(state, family[k]->symbol, InputValue::of_float(tokens[values[k] + 2].value));
    note_beyond(state, family[k]->symbol, tokens, values[k] + 2);
    for (size_t t = values[k]; t <= values[k] + 2; ++t) state.consumed[t] = 1;
  }
  return true;
}

}  // namespace

// [SECTION] Linear equations

namespace {

// The tokens [begin, end) of an equation read into the inputs. The noun just before it names
// what the equation is ("the curve y = ...", "the graph y = ..."): a value, not the asked
// result. "line" and "plane" stay words of the question, for they tell a line's capability
// from a plane's, which reads "3x + 4y = 10" as well.
void read_equation_tokens(const std::vector<Token>& tokens, size_t begin, size_t end, ReadingState& state) {
  for (size_t t = begin; t < end; ++t) state.consumed[t] = 1;
  state.candidate.equation_read = true;
  if (begin == 0) return;
  const Token& noun = tokens[begin - 1];
  if (noun.kind == TokenKind::Word && code_point_count(noun.text) >= 3 && noun.norm != "line" && noun.norm != "plane")
    insert_word(state.candidate.value_words, noun.norm);
}

// The coefficient inputs of one line or plane a x + b y (+ c z) + d = 0: a1, b1, c1 of line 1.
struct CoefficientGroup {
  std::string id;                           // the symbols' common digits ("1", "2", "")
  std::array<const InputSpec*, 4> slots{};  // x, y, z and the constant
};

// The slot an input's meaning gives it: "coefficient of x", "x-coefficient", "constant".
std::optional<size_t> coefficient_slot(std::string_view meaning) {
  const std::string m = lower_case(meaning);
  for (size_t v = 0; v < 3; ++v) {
    const char var = static_cast<char>('x' + v);
    const std::string of = std::string("coefficient of ") + var;
    const size_t at = m.find(of);
    if (at != std::string::npos) {
      const size_t next = at + of.size();
      if (next == m.size() || m[next] == ' ' || m[next] == ',') return v;
      return std::nullopt;  // "coefficient of x^2", "coefficient of xy"
    }
    if (m.starts_with(std::string(1, var) + "-coefficient")) return v;
  }
  if (m.starts_with("constant")) return 3;
  return std::nullopt;
}

std::vector<CoefficientGroup> coefficient_groups(const Procedure& procedure) {
  std::vector<CoefficientGroup> groups;
  for (const InputSpec& in : procedure.inputs) {
    if (!takes_number(in)) continue;
    const std::string m = lower_case(in.meaning);
    if (m.find("coefficient of") != std::string::npos && !coefficient_slot(m)) return {};  // a curve or a conic
    const std::optional<size_t> slot = coefficient_slot(m);
    if (!slot) continue;
    const size_t digits = in.symbol.find_first_of("0123456789");
    const std::string id = digits == std::string::npos ? std::string() : in.symbol.substr(digits);
    auto it = std::find_if(groups.begin(), groups.end(), [&](const CoefficientGroup& g) { return g.id == id; });
    if (it == groups.end()) it = groups.insert(groups.end(), CoefficientGroup{id, {}});
    if (it->slots[*slot] != nullptr) return {};
    it->slots[*slot] = &in;
  }
  std::erase_if(groups, [](const CoefficientGroup& g) { return g.slots[0] == nullptr || g.slots[1] == nullptr; });
  return groups;
}

// Whether the words right before the tuple at `p` call it a normal: "normal (1, 1, 0)",
// "normal vectors (1, 1, 0) and ...", "the normals (1, 2, 2), ...".
bool called_normal(const std::vector<Token>& tokens, size_t p) {
  if (p == 0 || tokens[p - 1].kind != TokenKind::Word) return false;
  size_t w = p - 1;
  if ((tokens[w].norm == "vector" || tokens[w].norm == "vectors") && w > 0 && tokens[w - 1].kind == TokenKind::Word) --w;
  return tokens[w].norm == "normal";
}

// The planes (lines) of a capability that takes only their normals' coefficients, given by
// their normal vectors: "normal vectors (1, 1, 0) and (0, 1, 1)" into a1, b1, c1 and a2, b2, c2,
// in question order, when the tuples are as many as the planes, of their size, and each is
// called a normal or they stand in one run after the word. A plane with a constant term is
// not written by its normal alone.
void read_normal_vectors(const std::vector<CoefficientGroup>& groups, const std::vector<Token>& tokens,
                         ReadingState& state) {
  const size_t size = groups[0].slots[2] != nullptr ? 3 : 2;
  for (const CoefficientGroup& g : groups)
    if (g.slots[3] != nullptr || (g.slots[2] != nullptr) != (size == 3)) return;
  std::vector<std::pair<size_t, Json>> normals;
  for (size_t p = 0; p < tokens.size(); ++p) {
    if (tokens[p].kind != TokenKind::List || !tokens[p].text.starts_with("(") || state.consumed[p]) continue;
    std::optional<Json> v = parse_number_list(tokens[p].text);
    if (!v || list_depth(*v) != 1 || v->size() != size) return;
    normals.emplace_back(p, std::move(*v));
  }
  if (normals.size() != groups.size() || !called_normal(tokens, normals[0].first)) return;
  for (size_t k = 1; k < normals.size(); ++k) {
    bool joined = true;
    for (size_t t = normals[k - 1].first + 1; t < normals[k].first; ++t)
      joined = joined && (tokens[t].text == "," || tokens[t].lower == "and");
    if (!joined && !called_normal(tokens, normals[k].first)) return;
  }
  for (size_t g = 0; g < groups.size(); ++g) {
    for (size_t slot = 0; slot < size; ++slot)
      store_item(state, groups[g].slots[slot]->symbol, normals[g].second.items()[slot]);
    state.consumed[normals[g].first] = 1;
  }
}

}  // namespace

void read_unread_equations(const std::vector<Token>& tokens, ReadingState& state) {
  for (const UnreadEquation& eq : find_unread_equations(tokens)) {
    doubt(state, "stated but not read: " + join(eq.terms, ", ") + " (" + (eq.terms.size() == 1 ? "a term" : "terms") +
                     " of the equation '" + stated_text(tokens, eq.begin, eq.end - 1) +
                     "' that this reader does not work out: an equation is read whole or not at all)");
    for (size_t t = eq.begin; t < eq.end; ++t) state.consumed[t] = 1;
  }
}

void read_linear_equations(const Procedure& procedure, const std::vector<Token>& tokens, ReadingState& state) {
  std::vector<CoefficientGroup> groups = coefficient_groups(procedure);
  if (groups.empty()) return;
  const bool plane = groups[0].slots[2] != nullptr;
  std::vector<LinearEquation> equations;
  const auto add_free = [&](const std::vector<LinearEquation>& found) {
    for (const LinearEquation& eq : found) {
      if (span_free(state, eq.begin, eq.end) && (plane || !eq.has_z)) equations.push_back(eq);
    }
  };
  add_free(find_linear_equations(tokens));
  const size_t written = equations.size();
  // Equations in x and y alone are lines of the plane: they are planes in space only where
  // the question says so ("the planes x + y = 1 and x - y = 3").
  const auto names_planes = [&] {
    return std::any_of(tokens.begin(), tokens.end(), [](const Token& t) {
      return t.kind == TokenKind::Word && (t.norm == "plane" || t.norm.ends_with("-plane"));
    });
  };
  if (plane && written > 0 && std::none_of(equations.begin(), equations.end(), [](const LinearEquation& eq) {
        return eq.has_z;
      }) && !names_planes())
    return;
  add_free(find_named_flats(tokens, plane));
  std::sort(equations.begin(), equations.end(),
            [](const LinearEquation& a, const LinearEquation& b) { return a.begin < b.begin; });
  // The equations and the named lines ("the y-axis") name the lines (planes) in the order the
  // capability numbers them; any other count leaves them to the form.
  if (equations.empty()) read_normal_vectors(groups, tokens, state);
  if (equations.size() != groups.size()) return;
  for (size_t g = 0; g < groups.size(); ++g) {
    const LinearEquation& eq = equations[g];
    for (size_t slot = 0; slot < 4; ++slot)
      if (const InputSpec* in = groups[g].slots[slot]) {
        store(state, in->symbol, InputValue::of_float(eq.coefficients[slot] + 0.0));
        if (!eq.written[slot].empty()) state.written_numbers.emplace_back(eq.coefficients[slot], eq.written[slot]);
        note_beyond(state, in->symbol, tokens, eq.beyond[slot]);
      } else if (eq.beyond[slot] && is_too_large_to_hold(tokens[*eq.beyond[slot]])) {
        // A term no input takes ("= 1e400" of a plane whose angle alone is asked) is still a
        // number the question states and no computation holds. One too small withholds every
        // value read, as it does wherever no input takes it.
        const Token& number = tokens[*eq.beyond[slot]];
        doubt(state, "stated but not read: " + number.text + " (" + too_large_reason(number) + ")");
      }
    read_equation_tokens(tokens, eq.begin, eq.end, state);
  }
  // A named line is a value: "axis" and its letters say nothing about what is asked.
  if (equations.size() != written)
    for (const LinearEquation& eq : equations)
      for (size_t t = eq.begin; t < eq.end; ++t)
        for (std::string_view part : split_at_dashes(tokens[t].lower))
          if (!part.empty()) insert_word(state.candidate.value_words, normalize_word(part));
}

// [SECTION] Polynomial equations

namespace {

using Powers = std::array<int, 3>;

int degree(const Powers& powers) { return powers[0] + powers[1] + powers[2]; }

// The variables the terms use, one bit each for x, y and z.
unsigned variables_of(const std::vector<PolynomialTerm>& terms) {
  unsigned bits = 0;
  for (const PolynomialTerm& t : terms)
    for (size_t v = 0; v < 3; ++v)
      if (t.powers[v] > 0) bits |= 1u << v;
  return bits;
}

// The lone variable a side is ("y" of "y = x^2"): its index, or none.
std::optional<size_t> lone_variable(const std::vector<PolynomialTerm>& side) {
  if (side.size() != 1 || side[0].coefficient != 1.0 || degree(side[0].powers) != 1) return std::nullopt;
  return static_cast<size_t>(std::find(side[0].powers.begin(), side[0].powers.end(), 1) - side[0].powers.begin());
}

// The variable a capability's name writes as a graph's ("... surface z = f(x, y)"): its index,
// or none.
std::optional<size_t> graph_variable(const Procedure& procedure) {
  const std::vector<Token> name = model_text_tokens(procedure.name);
  for (size_t p = 0; p + 1 < name.size(); ++p)
    if (name[p].kind == TokenKind::Word && name[p].lower.size() == 1 && name[p].lower[0] >= 'x' &&
        name[p].lower[0] <= 'z' && name[p + 1].text == "=")
      return static_cast<size_t>(name[p].lower[0] - 'x');
  return std::nullopt;
}

// The curve or surface an equation writes, as terms over the capability's variables: "y = f"
// or "z = f" is f when the capability has no coefficient for the variable on the left (the
// graph of f); an equation in two variables or more that the capability's coefficients all
// cover is left minus right (a conic "x^2 + 4y^2 = 16"), unless the capability is the graph
// of a variable its name writes, whose equation is that variable's alone. None when it is
// neither: "x = 3" says where, not what curve.
std::optional<std::vector<PolynomialTerm>> curve_terms(const PolynomialEquation& eq, unsigned own_variables,
                                                       std::optional<size_t> graph) {
  if (const std::optional<size_t> v = lone_variable(eq.left)) {
    if ((own_variables >> *v & 1u) == 0 && (variables_of(eq.right) >> *v & 1u) == 0 && (!graph || *graph == *v))
      return eq.right;
  }
  if (graph) return std::nullopt;
  const unsigned used = variables_of(eq.left) | variables_of(eq.right);
  if ((used & ~own_variables) != 0 || std::popcount(used) < 2) return std::nullopt;
  return left_minus_right(eq);
}

// The one free equation of the question that `read` takes; none when there are none or more.
template <class Read>
std::optional<size_t> one_curve(const std::vector<PolynomialEquation>& equations, const ReadingState& state, Read read) {
  std::optional<size_t> found;
  for (size_t e = 0; e < equations.size(); ++e) {
    if (!span_free(state, equations[e].begin, equations[e].end) || !read(equations[e])) continue;
    if (found) return std::nullopt;
    found = e;
  }
  return found;
}

}  // namespace

void read_polynomial_equations(const Procedure& procedure, const std::vector<Token>& tokens, ReadingState& state) {
  // The coefficients named one by one ("coefficient of x^2", ..., "constant term"), of a curve
  // or surface of degree 2 or more; a line's are read as a line.
  std::vector<std::pair<Powers, const InputSpec*>> named;
  unsigned own_variables = 0;
  int top = 0;
  const InputSpec* from_highest = nullptr;  // the coefficients as one list, highest power first
  for (const InputSpec& in : procedure.inputs) {
    if (state.read_values.contains(in.symbol)) continue;
    const std::string m = lower_case(in.meaning);
    if (in.type == InputType::Vector && m.starts_with("coefficients") && m.find("highest power") != std::string::npos) {
      from_highest = &in;
      continue;
    }
    if (!takes_number(in)) continue;
    const std::optional<Powers> powers = coefficient_monomial(in.meaning);
    if (!powers) continue;
    for (const auto& [p, other] : named)
      if (p == *powers) return;  // two inputs for one term: not a polynomial's coefficients
    named.emplace_back(*powers, &in);
    top = std::max(top, degree(*powers));
    for (size_t v = 0; v < 3; ++v)
      if ((*powers)[v] > 0) own_variables |= 1u << v;
  }
  if (top < 2 && from_highest == nullptr) return;
  const std::vector<PolynomialEquation> equations = find_polynomial_equations(tokens);
  if (top >= 2) {
    std::optional<size_t> graph = graph_variable(procedure);
    if (graph && (own_variables >> *graph & 1u) != 0) graph.reset();
    const auto covered = [&](const PolynomialEquation& eq) {
      const std::optional<std::vector<PolynomialTerm>> terms = curve_terms(eq, own_variables, graph);
      if (!terms) return false;
      for (const PolynomialTerm& t : *terms) {
        const bool has_input = std::any_of(named.begin(), named.end(), [&](const auto& n) { return n.first == t.powers; });
        if (!has_input && t.coefficient != 0.0) return false;
      }
      return true;
    };
    if (const std::optional<size_t> e = one_curve(equations, state, covered)) {
      const std::vector<PolynomialTerm> terms = *curve_terms(equations[*e], own_variables, graph);
      // A term the equation does not write is 0 times it.
      for (const auto& [powers, in] : named) {
        double c = 0.0;
        std::optional<size_t> beyond;
        for (const PolynomialTerm& t : terms) {
          if (t.powers != powers) continue;
          c = t.coefficient;
          beyond = t.beyond;
          if (std::string text = written_text(t); !text.empty()) state.written_numbers.emplace_back(c, std::move(text));
        }
        store(state, in->symbol, InputValue::of_float(c + 0.0));
        note_beyond(state, in->symbol, tokens, beyond);
      }
      read_equation_tokens(tokens, equations[*e].begin, equations[*e].end, state);
    }
    return;
  }
  // "y = x^3 - 2x^2 + 1": the graph of a polynomial in x, as its coefficients from the highest
  // power down to the constant.
  const auto graph = [](const PolynomialEquation& eq) {
    const std::optional<size_t> v = lone_variable(eq.left);
    return v && *v != 0 && (variables_of(eq.right) & ~1u) == 0;
  };
  const std::optional<size_t> e = one_curve(equations, state, graph);
  if (!e) return;
  int power = 0;
  for (const PolynomialTerm& t : equations[*e].right) power = std::max(power, t.powers[0]);
  std::vector<double> coefficients(static_cast<size_t>(power) + 1, 0.0);
  std::optional<size_t> beyond;
  for (const PolynomialTerm& t : equations[*e].right) {
    coefficients[static_cast<size_t>(power - t.powers[0])] += t.coefficient;
    if (std::string text = written_text(t); !text.empty()) state.written_numbers.emplace_back(t.coefficient, std::move(text));
    if (!beyond) beyond = t.beyond;
  }
  Json list = Json::array();
  for (double c : coefficients) list.push_back(Json::number(c + 0.0));
  store(state, from_highest->symbol, InputValue::of_json(std::move(list)));
  note_beyond(state, from_highest->symbol, tokens, beyond);
  read_equation_tokens(tokens, equations[*e].begin, equations[*e].end, state);
}

void read_circle_equations(const Procedure& procedure, const std::vector<Token>& tokens, ReadingState& state) {
  const std::vector<CircleEquation> circles = find_circle_equations(tokens);
  if (circles.empty()) return;
  // The inputs of one circle: its radius, and its centre where the capability takes one.
  const InputSpec* inputs[3] = {nullptr, nullptr, nullptr};
  for (const InputSpec& in : procedure.inputs) {
    if (state.read_values.contains(in.symbol)) continue;
    const std::string m = lower_case(in.meaning);
    if (m == "x of the centre") inputs[0] = &in;
    if (m == "y of the centre") inputs[1] = &in;
    if (m == "radius" || m == "radius of the circle") inputs[2] = &in;
  }
  const bool centre = inputs[0] != nullptr && inputs[1] != nullptr;
  for (const CircleEquation& eq : circles) {
    if (!span_free(state, eq.begin, eq.end)) continue;  // read already, as a conic's coefficients
    if (!eq.circle) {
      doubt(state, "the equation of the circle is not read whole: write it as (x - a)^2 + (y - b)^2 = r^2");
    } else if (inputs[2] == nullptr || circles.size() > 1) {
      state.not_the_question = "the circle is written by its equation, and this capability takes no circle of that equation";
    } else {
      for (size_t v = centre ? 0 : 2; v < 3; ++v) {
        store(state, inputs[v]->symbol, InputValue::of_float((*eq.circle)[v]));
        note_beyond(state, inputs[v]->symbol, tokens, eq.beyond[v]);
        const std::string& text = v == 2 ? eq.radius_text : eq.centre_text[v];
        if (!text.empty() && !eq.beyond[v]) state.written_numbers.emplace_back((*eq.circle)[v], text);
      }
    }
    read_equation_tokens(tokens, eq.begin, eq.end, state);
  }
}

namespace {

// The monomial as written: "x^3", "xyz", "x^2y", "1" for the constant.
std::string monomial_text(const Powers& powers) {
  std::string text;
  for (size_t v = 0; v < 3; ++v) {
    if (powers[v] == 0) continue;
    text += static_cast<char>('x' + v);
    if (powers[v] > 1) text += "^" + std::to_string(powers[v]);
  }
  return text.empty() ? "1" : text;
}

// The terms of the equation that the capability takes no coefficient of; none at all when it
// takes no coefficients and no circle. A variable alone on one side that the capability has
// no coefficient of is the graph's ("y" of "y = x^2"), a list of coefficients from the highest
// power down takes every power of x, and a circle's centre and radius take the terms of
// x^2 + y^2 + D x + E y + F.
std::optional<std::vector<std::string>> terms_not_taken(const Procedure& procedure, const PolynomialEquation& eq) {
  std::vector<Powers> taken;
  bool powers_of_x = false;
  for (const InputSpec& in : procedure.inputs) {
    const std::string m = lower_case(in.meaning);
    if (m == "radius of the circle" || m == "x of the centre") {
      taken.insert(taken.end(), {{2, 0, 0}, {0, 2, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}});
    } else if (const std::optional<Powers> monomial = coefficient_monomial(in.meaning)) {
      taken.push_back(*monomial);
    } else if (const std::optional<size_t> slot = coefficient_slot(in.meaning)) {
      Powers p{};
      if (*slot < 3) p[*slot] = 1;
      taken.push_back(p);
    } else if (coefficient_degree(in.meaning) == MAX_POLYNOMIAL_POWER) {
      powers_of_x = true;
    }
  }
  if (taken.empty() && !powers_of_x) return std::nullopt;
  for (const std::vector<PolynomialTerm>* side : {&eq.left, &eq.right})
    if (const std::optional<size_t> v = lone_variable(*side)) {
      Powers p{};
      p[*v] = 1;
      if (std::find(taken.begin(), taken.end(), p) == taken.end()) taken.push_back(p);
    }
  std::vector<std::string> named;
  for (const PolynomialTerm& t : left_minus_right(eq)) {
    const bool of_x = powers_of_x && t.powers[1] == 0 && t.powers[2] == 0;
    if (t.coefficient == 0.0 || of_x || std::find(taken.begin(), taken.end(), t.powers) != taken.end()) continue;
    named.push_back(monomial_text(t.powers));
  }
  return named;
}

}  // namespace

void leave_equations(const Procedure& procedure, const std::vector<Token>& tokens, ReadingState& state) {
  for (const PolynomialEquation& eq : find_polynomial_equations(tokens)) {
    const bool value = lone_variable(eq.left) && eq.right.size() == 1 && degree(eq.right[0].powers) == 0;
    if (value || !span_free(state, eq.begin, eq.end)) continue;
    // A capability that reads no equation leaves its numbers unplaced, as any it does not read.
    const std::optional<std::vector<std::string>> named = terms_not_taken(procedure, eq);
    if (!named) continue;
    if (!named->empty())
      doubt(state, "stated but not read: " + join(*named, ", ") + " (" + (named->size() == 1 ? "a term" : "terms") +
                       " of the equation '" + stated_text(tokens, eq.begin, eq.end - 1) +
                       "' that this capability does not take)");
    for (size_t t = eq.begin; t < eq.end; ++t) state.consumed[t] = 1;
  }
}

bool reads_an_equation(const Procedure& procedure, const std::vector<Token>& tokens) {
  ReadingState state;
  state.consumed.assign(tokens.size(), 0);
  read_linear_equations(procedure, tokens, state);
  read_polynomial_equations(procedure, tokens, state);
  return state.candidate.equation_read;
}

// [SECTION] Dimension words

void read_dimension_words(const std::vector<Token>& tokens, ReadingState& state) {
  // "plane 1: 3x + 4z = 12, plane 2: z = 0": the digit after a noun and before the colon that
  // opens the object's values names the object; it is no value.
  for (size_t i = 1; i + 2 < tokens.size(); ++i) {
    const Token& noun = tokens[i - 1];
    const Token& digit = tokens[i];
    if (noun.kind != TokenKind::Word || code_point_count(noun.text) < 3 || is_stopword(noun.lower)) continue;
    if (digit.kind != TokenKind::Number || digit.text.size() != 1 || digit.text[0] < '1' || tokens[i + 1].text != ":") continue;
    const Token& next = tokens[i + 2];
    const bool values = next.kind == TokenKind::Number || next.kind == TokenKind::List ||
                        (next.kind == TokenKind::Word && next.lower.size() == 1 && next.lower[0] >= 'x' && next.lower[0] <= 'z');
    if (values) state.consumed[i] = 1;
  }
  for (size_t i = 0; i + 1 < tokens.size(); ++i) {
    const Token& n = tokens[i];
    const Token& d = tokens[i + 1];
    if (n.kind != TokenKind::Number || d.kind != TokenKind::Word || d.after_space || d.lower != "d") continue;
    if (n.text != "2" && n.text != "3") continue;
    if (i + 2 < tokens.size() && !tokens[i + 2].after_space) continue;  // "3d2" is no word
    state.consumed[i] = state.consumed[i + 1] = 1;
  }
}

void read_numbered_objects(const Procedure& procedure, const std::vector<Token>& tokens, ReadingState& state) {
  // The words of the inputs: "radius 1 ... radius 2" gives two radii, not two numbered radii.
  WordSet quantities;
  for (const InputSpec& in : procedure.inputs)
    for (const std::string& w : input_words(in)) insert_word(quantities, std::string(w));
  const auto numeral = [&](size_t p) -> int {
    const Token& t = tokens[p];
    if (t.kind == TokenKind::Word) return t.lower == "one" ? 1 : 0;
    return t.kind == TokenKind::Number && t.text.size() == 1 && t.text[0] >= '1' ? t.text[0] - '0' : 0;
  };
  const auto numbered = [&](size_t p) {
    return p > 0 && numeral(p) > 0 && tokens[p - 1].kind == TokenKind::Word && code_point_count(tokens[p - 1].text) >= 3 &&
           !is_stopword(tokens[p - 1].lower) && !quantities.contains(tokens[p - 1].norm) && !value_unit_after(tokens, p);
  };
  // The noun at each numbering, 1 first: a number k of a noun counts only after its k - 1.
  std::vector<std::pair<std::string, int>> seen;
  for (size_t i = 1; i < tokens.size(); ++i) {
    if (!numbered(i) || state.consumed[i]) continue;
    const std::string& noun = tokens[i - 1].norm;
    const int k = numeral(i);
    const bool follows = k == 1 || std::find(seen.begin(), seen.end(), std::make_pair(noun, k - 1)) != seen.end();
    if (!follows) continue;
    seen.emplace_back(noun, k);
    if (k >= 2) state.consumed[i] = 1;
  }
  // The "1" of a numbering that goes on: "segment 1 ... segment 2".
  for (size_t i = 1; i < tokens.size(); ++i)
    if (numbered(i) && numeral(i) == 1 && tokens[i].kind == TokenKind::Number &&
        std::find(seen.begin(), seen.end(), std::make_pair(tokens[i - 1].norm, 2)) != seen.end())
      state.consumed[i] = 1;
}

// [SECTION] Stated assignments

namespace {

// A label written right before its value, without "=": a word of one or two characters ("r",
// "R", "h", "d1") before a lone number that no other number follows ("A 0 0" is a labelled
// point) and no unit ("a 14 cm base" is an article); "x" and "by" between numbers join sizes.
bool is_bare_label(const std::vector<Token>& tokens, size_t i) {
  const Token& t = tokens[i];
  if (t.kind != TokenKind::Word || code_point_count(t.text) > 2 || i + 1 >= tokens.size()) return false;
  if (tokens[i + 1].kind != TokenKind::Number || t.lower == "x" || t.lower == "by") return false;
  if (i + 2 < tokens.size() && tokens[i + 2].kind == TokenKind::Number) return false;
  // "a 6 by 8 base": the number opens a run of sizes, and the word before it is an article.
  if (i + 2 < tokens.size() && (tokens[i + 2].lower == "by" || tokens[i + 2].lower == "x" || tokens[i + 2].text == "*"))
    return false;
  return !value_unit_after(tokens, i + 1) || !is_stopword(t.lower);
}

std::vector<size_t> coordinate_run(const std::vector<Token>& tokens, const std::vector<unsigned char>& consumed,
                                   size_t p);

// The list a list input's name is given ("A = {(0,0), (1,1)}", "A = (0,0), (1,1)", "A = 0 0, 2
// 0, 5 0"): the tuples of one size joined by commas or a last "and", inside braces when they
// open; or a run of coordinates. Their positions and the last position the list spans; none
// when the value is no such list.
struct StatedList {
  Json value = Json::array();
  std::vector<size_t> positions;
  size_t last = 0;
};

std::optional<StatedList> stated_list(const std::vector<Token>& tokens, const std::vector<unsigned char>& consumed,
                                      size_t v) {
  StatedList list;
  if (tokens[v].kind == TokenKind::Number) {
    list.positions = coordinate_run(tokens, consumed, v);
    if (list.positions.empty()) return std::nullopt;
    for (size_t k : list.positions) list.value.push_back(Json::number(tokens[k].value));
    list.last = list.positions.back();
    return list;
  }
  const bool braces = tokens[v].text == "{";
  size_t p = braces ? v + 1 : v;
  size_t size = 0;
  while (p < tokens.size() && is_tuple(tokens[p]) && !consumed[p]) {
    const std::optional<Json> point = parse_number_list(tokens[p].text);
    if (!point || list_depth(*point) != 1 || (size != 0 && point->size() != size)) return std::nullopt;
    size = point->size();
    for (const Json& x : point->items()) list.value.push_back(x);
    list.positions.push_back(p);
    size_t q = p + 1;
    while (q < tokens.size() && (tokens[q].text == "," || tokens[q].lower == "and")) ++q;
    if (q == p + 1 || q >= tokens.size() || !is_tuple(tokens[q])) break;
    p = q;
  }
  if (list.positions.empty()) return std::nullopt;
  list.last = list.positions.back();
  if (braces) {
    if (list.last + 1 >= tokens.size() || tokens[list.last + 1].text != "}") return std::nullopt;
    ++list.last;
  }
  return list;
}

// How many different words stand as such labels.
size_t bare_labels(const std::vector<Token>& tokens) {
  WordSet labels;
  for (size_t i = 0; i < tokens.size(); ++i)
    if (is_bare_label(tokens, i)) insert_word(labels, tokens[i].text);
  return labels.size();
}

// A separator of a listed run: ",", "and" or ", and".
size_t list_separator(const std::vector<Token>& tokens, size_t p) {
  size_t q = p;
  if (q < tokens.size() && is_one_of(tokens[q], ",")) ++q;
  if (q < tokens.size() && tokens[q].kind == TokenKind::Word && tokens[q].lower == "and") ++q;
  return q;
}

// The input a label names by its symbol as written ("a", "d1"); none for any other word.
const InputSpec* symbol_input(const Procedure& procedure, const Token& t) {
  if (t.kind != TokenKind::Word) return nullptr;
  for (const InputSpec& in : procedure.inputs)
    if (lower_case(in.symbol) == t.lower) return &in;
  return nullptr;
}

// The inputs a run of labels from `p` names ("a, b and c"), each by its symbol; `p` moves
// past the run. A label of a measure with a unit, or a word that labels no input, ends it.
std::vector<const InputSpec*> label_run(const Pack& pack, const Procedure& procedure, const std::vector<Token>& tokens,
                                        const ReadingState& state, size_t& p) {
  std::vector<const InputSpec*> labels;
  while (p < tokens.size() && !state.consumed[p]) {
    const InputSpec* in = symbol_input(procedure, tokens[p]);
    if (in == nullptr || !takes_number(*in) || dimensioned_kind(pack, *in) != nullptr) break;
    labels.push_back(in);
    const size_t next = list_separator(tokens, p + 1);
    if (next == p + 1) {
      ++p;
      break;
    }
    p = next;
  }
  return labels;
}

// The plain numbers listed from `v` ("5, 5 and 6"), at most `most`; `v` moves past the run.
// A number with a unit or a percent ends it.
std::vector<size_t> value_run(const std::vector<Token>& tokens, const ReadingState& state, size_t& v, size_t most) {
  std::vector<size_t> values;
  while (v < tokens.size() && tokens[v].kind == TokenKind::Number && !state.consumed[v] && values.size() < most) {
    if (value_unit_after(tokens, v) || (v + 1 < tokens.size() && tokens[v + 1].text == "%")) break;
    values.push_back(v);
    v = list_separator(tokens, v + 1);
  }
  return values;
}

// Stores the values in the order of their labels, when no label is written twice, and takes
// the tokens [first, last) as read.
bool store_listed(const std::vector<Token>& tokens, const std::vector<const InputSpec*>& labels,
                  const std::vector<size_t>& values, size_t first, size_t last, ReadingState& state) {
  std::vector<std::string> symbols;
  for (const InputSpec* in : labels) symbols.push_back(in->symbol);
  std::sort(symbols.begin(), symbols.end());
  if (std::adjacent_find(symbols.begin(), symbols.end()) != symbols.end()) return false;
  for (size_t k = 0; k < labels.size(); ++k) {
    if (state.read_values.contains(labels[k]->symbol)) doubt(state, labels[k]->symbol + " is given twice");
    store(state, labels[k]->symbol, InputValue::of_float(tokens[values[k]].value));
  }
  for (size_t k = first; k < last && k < tokens.size(); ++k) state.consumed[k] = 1;
  return true;
}

// "sides 7, 8 and 9 (c, b and a in that order)": plain numbers listed, then their labels in
// brackets, as many, with words after them; the letters name the values in their order.
// The position of the closing bracket when read, else `i`.
size_t read_labels_after(const Pack& pack, const Procedure& procedure, const std::vector<Token>& tokens, size_t i,
                         ReadingState& state) {
  const size_t n = tokens.size();
  if (i > 0 && (tokens[i - 1].kind == TokenKind::Number || is_one_of(tokens[i - 1], ",") ||
                (tokens[i - 1].kind == TokenKind::Word && tokens[i - 1].lower == "and")))
    return i;  // not the run's first number
  size_t v = i;
  const std::vector<size_t> values = value_run(tokens, state, v, n);
  if (values.size() < 2 || v >= n || !is_one_of(tokens[v], "(") || list_separator(tokens, values.back() + 1) != v) return i;
  size_t p = v + 1;
  const std::vector<const InputSpec*> labels = label_run(pack, procedure, tokens, state, p);
  if (labels.empty()) return i;
  if (labels.size() != values.size()) {
    // "7, 8 and 9 (b, a)": which value each letter names is not said.
    doubt(state, "the letters in brackets name " + std::to_string(labels.size()) + " of the " +
                     std::to_string(values.size()) + " values before them");
    return i;
  }
  while (p < n && tokens[p].kind == TokenKind::Word) ++p;  // "in that order", "respectively"
  if (p >= n || !is_one_of(tokens[p], ")")) return i;
  return store_listed(tokens, labels, values, i, p + 1, state) ? p : i;
}

// "sides a, b and c are 5, 5 and 6": labels listed, then as many plain numbers listed, pair
// in order; or the numbers first and their labels in brackets after them. Numbers with
// units, or runs of unequal length, are left to the other readers.
void read_listed_labels(const Pack& pack, const Procedure& procedure, const std::vector<Token>& tokens,
                        ReadingState& state) {
  const size_t n = tokens.size();
  for (size_t i = 0; i < n; ++i) {
    if (tokens[i].kind == TokenKind::Number && !state.consumed[i]) {
      i = read_labels_after(pack, procedure, tokens, i, state);
      continue;
    }
    size_t p = i;
    const std::vector<const InputSpec*> labels = label_run(pack, procedure, tokens, state, p);
    if (labels.size() < 2 || p >= n) continue;
    const bool verb = tokens[p].lower == "are" || is_one_of(tokens[p], "=:");
    if (!verb) continue;
    size_t v = p + 1;
    const std::vector<size_t> values = value_run(tokens, state, v, labels.size());
    if (values.size() != labels.size() || (v < n && tokens[v].kind == TokenKind::Number)) continue;
    if (store_listed(tokens, labels, values, i, v, state)) i = v;
  }
}

}  // namespace

void read_stated_assignments(const AskIndex& index, const Pack& pack, const Procedure& procedure,
                             const std::vector<Token>& tokens, ReadingState& state) {
  read_listed_labels(pack, procedure, tokens, state);
  const size_t n = tokens.size();
  const bool one_unit = one_unit_throughout(tokens);
  const size_t bare = bare_labels(tokens);
  const std::vector<ParametricLine> lines = find_parametric_lines(tokens);
  const std::string members = member_letters(procedure);
  for (size_t i = 0; i + 1 < n; ++i) {
    if (state.consumed[i] || tokens[i].kind != TokenKind::Word) continue;
    // "the median from C: 5, 6, 8", "the altitude to side c = 8": the letter says which
    // result is asked; the values are the figure's, in their order.
    if (names_figure_part(tokens, i, members)) continue;
    const bool sign = i + 2 < n && is_one_of(tokens[i + 1], "=:");
    // "r 6 h 2", "torus R 10 r 2": a label may stand right before its value; "a" only beside
    // another such label, for "a 5 cm radius" is an article.
    if (!sign && !(is_bare_label(tokens, i) && (bare >= 2 || !is_stopword(tokens[i].lower)))) continue;
    const size_t v = sign ? i + 2 : i + 1;
    const Token& value_token = tokens[v];
    // "r = (2, 0, 0) + t(1, 1, 1)" names a line, not a value of r.
    if (std::any_of(lines.begin(), lines.end(), [&](const ParametricLine& l) { return l.point == v; })) continue;
    const InputSpec* input = nullptr;
    for (const InputSpec& in : procedure.inputs)
      if (lower_case(in.symbol) == tokens[i].lower) {
        input = &in;
        break;
      }
    // A list named by its input ("A = {(0,0), (1,1)}", "B = 0 1, 5 1").
    if (input != nullptr && sign && input_in_class(*input, InputClass::Lists) && value_token.kind != TokenKind::List) {
      if (std::optional<StatedList> list = stated_list(tokens, state.consumed, v)) {
        if (state.read_values.contains(input->symbol)) doubt(state, input->symbol + " is given twice");
        store(state, input->symbol, InputValue::of_json(std::move(list->value)));
        for (size_t k = i; k <= list->last; ++k) state.consumed[k] = 1;
      }
      continue;
    }
    // A point labelled by a letter ("P = (3, 2)", "A = (1, 1)", "q = (4, 4)") is read with the
    // tuples, as "P(3, 2)" is; only an input of that very name takes it here.
    if (input == nullptr && is_tuple(value_token) && code_point_count(tokens[i].text) == 1) continue;
    if (input == nullptr) input = labelled_input(procedure, tokens[i].text);
    if (input != nullptr && is_tuple(value_token) && lower_case(input->symbol) != tokens[i].lower) continue;
    if (input == nullptr && read_label_in_turn(pack, procedure, tokens, i, state)) continue;
    if (input == nullptr) input = sized_label_input(procedure, tokens, tokens[i].text);
    if (input == nullptr && sign) input = angle_label_input(procedure, tokens[i].text);
    if (input == nullptr) {
      // Another capability's input name: this capability cannot place the value. Points after
      // a result of this one are what that result is of ("minimum enclosing circle radius:
      // (0, 0), (6, 0), ..."), for the lists to read.
      const bool value_like = value_token.kind == TokenKind::Number || value_token.kind == TokenKind::List;
      const bool own_result = value_token.kind == TokenKind::List &&
                              std::any_of(procedure.outputs.begin(), procedure.outputs.end(),
                                          [&](const OutputSpec& o) { return lower_case(o.symbol) == tokens[i].lower; });
      if (index.input_symbols.contains(tokens[i].lower) && value_like && !own_result) {
        state.consumed[v] = 1;
        ++state.candidate.unread;
        state.candidate.free_numbers.push_back(
            {stated_text(tokens, i, v), "'" + tokens[i].text + "' names no input of this capability"});
        ++state.candidate.unread_quoted;
      }
      continue;
    }
    const Kind* kind = dimensioned_kind(pack, *input);
    const std::optional<UnitReading> unit = value_unit_after(tokens, v);
    InputValue value;
    switch (value_token.kind) {
      case TokenKind::Number: {
        if (!takes_number(*input)) continue;
        if (kind != nullptr) {
          if (!unit || unit->unit.dim != kind->dim) {
            doubt(state, input->symbol + " needs a unit of its kind");
            continue;
          }
          for (size_t k = v + 1; k <= v + unit->span && k < n; ++k) state.consumed[k] = 1;
          value = quantity_text(value_token, *unit);
        } else {
          if (is_percent(unit) && !takes_percent(*input)) {
            // The percent is this input's, which it gives no value; no other input may take it.
            doubt(state, input->symbol + " is given as " + std::string(PERCENT_OF_NOTHING));
            state.consumed[v] = 1;
            ++state.candidate.unread;
            continue;
          }
          if (!unit_fits_number_input(*input, unit, one_unit)) {
            doubt(state, input->symbol + " is a pure number, but a unit is written after it");
            continue;
          }
          if (unit) for (size_t k = v + 1; k <= v + unit->span && k < n; ++k) state.consumed[k] = 1;
          if (v + 1 < n && tokens[v + 1].text == "%") {
            state.consumed[v + 1] = 1;
            value = InputValue::of_float(value_token.value / 100.0);
          } else if (degrees_of(*input, unit)) {
            value = InputValue::of_float(in_degrees(value_token.value, *unit));
          } else {
            value = InputValue::of_float(value_token.value);
          }
        }
        break;
      }
      case TokenKind::List: {
        if (takes_number(*input)) continue;
        if (is_tuple(value_token) && sign && input_in_class(*input, InputClass::Lists)) {
          // "A = (0, 0), (1, 1)": the run of tuples is the list.
          std::optional<StatedList> list = stated_list(tokens, state.consumed, v);
          if (!list) continue;
          for (size_t k = v; k <= list->last; ++k) state.consumed[k] = 1;
          value = InputValue::of_json(std::move(list->value));
          break;
        }
        std::optional<Json> list = parse_number_list(value_token.text);
        if (!list) continue;
        value = InputValue::of_json(std::move(*list));
        break;
      }
      case TokenKind::Word: {
        if (input->type != InputType::Choice && input->type != InputType::Text) continue;
        const bool ends = v + 1 >= n || is_one_of(tokens[v + 1], "!,.;?") || tokens[v + 1].lower == "and";
        if (!ends) {
          doubt(state, input->symbol + " is written as an expression this reader does not read");
          continue;
        }
        value = InputValue::of_text(value_token.text);
        break;
      }
      case TokenKind::Symbol: continue;
    }
    if (state.read_values.contains(input->symbol)) doubt(state, input->symbol + " is given twice");
    store(state, input->symbol, std::move(value));
    if (value_token.kind == TokenKind::Number) state.value_positions[input->symbol] = v;
    for (size_t k = i; k <= v; ++k) state.consumed[k] = 1;
  }
}

namespace {

// The figures a "unit" names: their radius is 1.
constexpr std::array<std::string_view, 6> UNIT_FIGURES = {"sphere", "circle", "ball", "disc", "disk", "globe"};

}  // namespace

bool defaults_to_one(const InputSpec& input) {
  const size_t at = input.meaning.find("default 1");
  const size_t next = at + std::string_view("default 1").size();
  return at != std::string::npos &&
         !(next < input.meaning.size() && ((input.meaning[next] >= '0' && input.meaning[next] <= '9') ||
                                           input.meaning[next] == '.'));
}

void read_unit_figures(const Procedure& procedure, const std::vector<Token>& tokens, ReadingState& state) {
  bool said = false;
  for (size_t p = 0; p + 1 < tokens.size() && !said; ++p)
    said = tokens[p].lower == "unit" && tokens[p + 1].kind == TokenKind::Word &&
           std::find(UNIT_FIGURES.begin(), UNIT_FIGURES.end(), tokens[p + 1].norm) != UNIT_FIGURES.end();
  if (!said) return;
  const InputSpec* radius = nullptr;
  for (const InputSpec& in : procedure.inputs) {
    const std::vector<std::string> words = key_words(in.meaning);
    if (!takes_number(in) || std::find(words.begin(), words.end(), "radius") == words.end()) continue;
    if (radius != nullptr) return;  // two radii: which one the figure's is, is not said
    radius = &in;
  }
  if (radius != nullptr && !defaults_to_one(*radius) && !state.read_values.contains(radius->symbol))
    store(state, radius->symbol, InputValue::of_float(1.0));
}

// [SECTION] Lists

namespace {

constexpr size_t MAX_RUN = 2000;

// The positions of a run of numbers starting at `p` ("0, 0, 4, 0, 0 and 3"): separated by
// commas, the last one possibly by "and"; "1, 2 and 3, 4" stops before "and".
std::vector<size_t> number_run(const std::vector<Token>& tokens, const std::vector<unsigned char>& consumed, size_t p) {
  const size_t n = tokens.size();
  std::vector<size_t> run{p};
  size_t q = p;
  while (true) {
    const bool sep = q + 1 < n && tokens[q + 1].text == ",";
    size_t r = q + 1 + (sep ? 1 : 0);
    bool last = false;
    if (r < n && tokens[r].lower == "and") {
      ++r;
      if (r + 1 < n && tokens[r + 1].text == ",") break;
      last = true;
    } else if (!sep) {
      break;
    }
    if (r >= n || tokens[r].kind != TokenKind::Number || consumed[r] || run.size() >= MAX_RUN) break;
    run.push_back(r);
    q = r;
    if (last) break;
  }
  return run;
}

// The numbers standing side by side from `p` ("3 0 0"), unconsumed.
size_t group_size(const std::vector<Token>& tokens, const std::vector<unsigned char>& consumed, size_t p) {
  size_t q = p;
  while (q < tokens.size() && tokens[q].kind == TokenKind::Number && !consumed[q] && q - p < MAX_RUN) ++q;
  return q - p;
}

// A run of coordinates written as the pack writes its lists ("0 0, 8 0, 8 3"): groups of the
// same size of two or more numbers side by side, separated by commas; an "and" joins the last
// group, except before a group that a comma follows ("0 0, 1 0 and 0 2, 2 2" is two lists).
// Empty when the numbers at `p` are no such run of two groups or more.
std::vector<size_t> coordinate_run(const std::vector<Token>& tokens, const std::vector<unsigned char>& consumed,
                                   size_t p) {
  const size_t n = tokens.size();
  const size_t k = group_size(tokens, consumed, p);
  if (k < 2) return {};
  std::vector<size_t> run;
  for (size_t i = 0; i < k; ++i) run.push_back(p + i);
  size_t q = p + k;  // just after the last group taken
  while (q < n && run.size() < MAX_RUN) {
    size_t r = q;
    bool last = false;
    if (tokens[r].text == ",") ++r;
    if (r < n && tokens[r].lower == "and") {
      ++r;
      last = true;
    } else if (r == q) {
      break;
    }
    if (r >= n || group_size(tokens, consumed, r) != k) break;
    if (last && r + k < n && tokens[r + k].text == ",") break;
    for (size_t i = 0; i < k; ++i) run.push_back(r + i);
    q = r + k;
    if (last) break;
  }
  if (run.size() < 2 * k) return {};
  return run;
}

}  // namespace

// [SECTION] Points written as tuples

namespace {

// The coordinates of one point among a capability's number inputs: px, py (, pz); x1, y1;
// cx, cy; each symbol its point's name with one axis letter.
struct CoordinatePoint {
  std::vector<const InputSpec*> axes;  // x, y (, z) in order; latitude, longitude
  WordSet words;                       // what the meanings call the point ("point", "centre")
  bool required = true;
  std::string name;                    // the symbols with the axis left out: "p_", "_1"
  std::vector<std::string> labels;     // capitals the meanings name it by: "A" of "x of A"
};


// The axis a coordinate's symbol names and the point's name without it: "px" is (0, "p_"),
// "z2" (2, "_2"), "lat1" (0, "_1") and "lon1" (1, "_1"); none for any other symbol.
std::optional<std::pair<size_t, std::string>> symbol_axis(const std::string& symbol) {
  for (size_t a = 0; a < 2; ++a) {
    const std::string_view stem = a == 0 ? "lat" : "lon";
    if (!symbol.starts_with(stem)) continue;
    const std::string rest = symbol.substr(stem.size());
    if (rest.size() > 1 || (!rest.empty() && (rest[0] < '0' || rest[0] > '9'))) return std::nullopt;
    return std::make_pair(a, "_" + rest);
  }
  if (symbol.size() > 3) return std::nullopt;
  const size_t axis = symbol.find_first_of("xyz");
  if (axis == std::string::npos || symbol.find_first_of("xyz", axis + 1) != std::string::npos) return std::nullopt;
  std::string name = symbol;
  name[axis] = '_';
  return std::make_pair(static_cast<size_t>(symbol[axis] - 'x'), name);
}

std::vector<CoordinatePoint> coordinate_points(const Procedure& procedure, const ReadingState& state) {
  std::vector<std::pair<std::string, CoordinatePoint>> found;
  for (const InputSpec& in : procedure.inputs) {
    if (!takes_number(in) || state.read_values.contains(in.symbol)) continue;
    const std::optional<std::pair<size_t, std::string>> named = symbol_axis(in.symbol);
    if (!named) continue;
    const size_t axis = named->first;  // not a structured binding: the lambda below captures it
    const std::string& name = named->second;
    auto it = std::find_if(found.begin(), found.end(), [&](const auto& f) { return f.first == name; });
    if (it == found.end()) {
      found.emplace_back(name, CoordinatePoint{});
      it = std::prev(found.end());
    }
    CoordinatePoint& point = it->second;
    point.name = name;
    if (point.axes.size() != axis) {
      point.axes.clear();  // an axis out of order: no point
      point.required = false;
      continue;
    }
    point.axes.push_back(&in);
    point.required = point.required && in.required;
    for (std::string& w : key_words(in.meaning))
      if (code_point_count(w) > 1) insert_word(point.words, std::move(w));
    for (const Token& t : model_text_tokens(in.meaning))
      if (t.kind == TokenKind::Word && t.text.size() == 1 && t.text[0] >= 'A' && t.text[0] <= 'Z' &&
          std::find(point.labels.begin(), point.labels.end(), t.text) == point.labels.end())
        point.labels.push_back(t.text);
  }
  std::vector<CoordinatePoint> points;
  for (auto& [name, point] : found)
    if (point.axes.size() >= 2) points.push_back(std::move(point));
  return points;
}

// The position of the one-letter label of a tuple: "P(1, 5)", "P = (1, 5)", "P: (1, 5)".
std::optional<size_t> label_position(const std::vector<Token>& tokens, size_t p) {
  if (p >= 1 && is_capital_label(tokens[p - 1])) return p - 1;
  if (p >= 2 && (tokens[p - 1].text == "=" || tokens[p - 1].text == ":") && is_capital_label(tokens[p - 2])) return p - 2;
  return std::nullopt;
}

// The position of the word before a tuple, a one-letter label passed over ("the point P (3, 2)").
std::optional<size_t> word_position_before(const std::vector<Token>& tokens, size_t p) {
  while (p > 0) {
    const Token& t = tokens[--p];
    if (t.text == "{") continue;  // "the set {(0, 0), (1, 1)}"
    if (t.kind != TokenKind::Word) return std::nullopt;
    if (code_point_count(t.text) == 1 && t.text != t.lower) continue;
    return p;
  }
  return std::nullopt;
}

// The word before a tuple as written, a one-letter label passed over ("the point P (3, 2)").
std::optional<std::string> word_before(const std::vector<Token>& tokens, size_t p) {
  const std::optional<size_t> at = word_position_before(tokens, p);
  if (!at) return std::nullopt;
  return without_apostrophes(tokens[*at].lower);  // as written: "points" names a list, not a point
}

// The word that names the point a tuple is: the word before it, where "centred at (0, 0)" and
// "center (0, 0)" say "centre". A plural ("centres", "centers") stays as written: it names
// several points, not one.
std::optional<std::string> point_word(const std::vector<Token>& tokens, size_t p) {
  const std::optional<size_t> at = word_position_before(tokens, p);
  if (!at) return std::nullopt;
  std::string w = without_apostrophes(tokens[*at].lower);
  // "a rotation around (2, 3)", "dilated about (1, 1)": the centre the point turns or scales about.
  // "the circle (2, 3) with radius 4": a round figure written by a point is written by its centre.
  if (w == "center" || w == "around" || w == "about" || w == "circle" || w == "sphere") return std::string("centre");
  // "about the point (1, 1)": the point turned or scaled about is the centre, not the point moved.
  if (w == "point" && *at > 0) {
    size_t q = *at - 1;
    if (q > 0 && (tokens[q].lower == "the" || tokens[q].lower == "a" || tokens[q].lower == "fixed")) --q;
    if (tokens[q].lower == "around" || tokens[q].lower == "about" || tokens[q].lower == "round")
      return std::string("centre");
  }
  // "travels along (1, 1, -2)": the way it goes.
  if (w == "along") return std::string("direction");
  // "the line through (1, 2, 3)": a point of the figure named before "through".
  if (w == "through" && *at > 0 && tokens[*at - 1].kind == TokenKind::Word) return tokens[*at - 1].norm;
  if (w == "at" && *at > 0 && tokens[*at - 1].kind == TokenKind::Word) {
    const std::string before = normalize_word(tokens[*at - 1].lower);
    if (before == "centred" || before == "centre") return std::string("centre");
  }
  return w;
}

// Between two tuples of one run: ",", "and", "-", "to", the words of a way ("then", "via",
// "on to"), a one-letter label ("A(0,0) B(5,0)", "A = (1, 1), B = (5, 1)"). An "and" joins the
// last tuple of a run, not one that a comma and another tuple follow: "(1,1), (3,3) and (1,2),
// (6,6)" is two runs, as "1, 2 and 3, 4" is two runs of numbers. `to` is the later tuple's
// position.
bool joins_tuples(const std::vector<Token>& tokens, size_t from, size_t to) {
  bool and_word = false;
  for (size_t i = from; i < to; ++i) {
    const Token& t = tokens[i];
    const bool label_sign = (t.text == "=" || t.text == ":") && i > from && is_capital_label(tokens[i - 1]);
    const bool sep = t.text == "," || t.text == "-" || t.text == ">" || t.text == "->" || t.text == "\u2192" ||
                     t.lower == "and" || t.lower == "to" || t.lower == "then" || t.lower == "via" ||
                     t.lower == "on" || is_capital_label(t) || label_sign;
    if (!sep) return false;
    and_word = and_word || t.lower == "and";
  }
  if (!and_word) return true;
  // The tuple after "and" opens a run when a comma and another tuple follow it.
  size_t next = to + 2;
  if (to + 1 >= tokens.size() || tokens[to + 1].text != ",") return true;
  if (next < tokens.size() && is_capital_label(tokens[next])) ++next;
  if (next < tokens.size() && (tokens[next].text == "=" || tokens[next].text == ":")) ++next;
  return next >= tokens.size() || !is_tuple(tokens[next]);
}

void store_point(ReadingState& state, const CoordinatePoint& point, const Json& value, size_t at) {
  for (size_t a = 0; a < point.axes.size(); ++a) store_item(state, point.axes[a]->symbol, value.items()[a]);
  state.consumed[at] = 1;
  state.placed_points.emplace_back(at, point.axes[0]->symbol);
}

// The role of a point among the capability's points; a point of a family numbered 1, 2, ...
// ("x1, y1", "lat2, lon2") is of that family.
ValueRole point_role(const Procedure& procedure, const CoordinatePoint& point) {
  ValueRole role = value_role(procedure, point.axes[0]->meaning, true);
  const char last = point.name.empty() ? '\0' : point.name.back();
  if (point.name.size() == 2 && point.name[0] == '_' && last >= '1' && last <= '9') role.family = "_";
  return role;
}

// The one open point of `size` whose meaning says `word` and not `other`; none if not one.
std::optional<size_t> point_named(const std::vector<CoordinatePoint>& points, const std::vector<unsigned char>& taken,
                                  size_t size, const std::string& word, const std::string& other) {
  std::optional<size_t> found;
  for (size_t i = 0; i < points.size(); ++i) {
    if (taken[i] || points[i].axes.size() != size || !points[i].words.contains(word) || points[i].words.contains(other))
      continue;
    if (found) return std::nullopt;
    found = i;
  }
  return found;
}

// "(x, y, z) = (0, 0, 0) + t(1, 1, 1)": the point into the point on the line, the direction
// into the direction, when the capability takes one of each of that size.
void read_parametric_lines(const std::vector<Token>& tokens, const std::vector<CoordinatePoint>& points,
                           std::vector<unsigned char>& taken, ReadingState& state) {
  for (const ParametricLine& line : find_parametric_lines(tokens)) {
    if (state.consumed[line.point] || state.consumed[line.direction]) continue;
    const std::optional<Json> p = parse_number_list(tokens[line.point].text);
    const std::optional<Json> d = parse_number_list(tokens[line.direction].text);
    if (!p || !d || list_depth(*p) != 1 || p->size() != d->size()) continue;
    const std::optional<size_t> at = point_named(points, taken, p->size(), "point", "direction");
    const std::optional<size_t> along = point_named(points, taken, d->size(), "direction", "point");
    if (!at || !along) continue;
    store_point(state, points[*at], *p, line.point);
    store_point(state, points[*along], *d, line.direction);
    taken[*at] = taken[*along] = 1;
    for (size_t t = line.begin; t < line.end; ++t) state.consumed[t] = 1;
  }
}

// The way a word at `at` marks: -1 for a start ("from", "starting at"), +1 for an end ("to",
// "towards"), 0 for any other word.
int way_word(const std::vector<Token>& tokens, size_t at) {
  const std::string& w = tokens[at].lower;
  if (w == "from") return -1;
  if (w == "to" || w == "towards") return 1;
  if (w == "at" && at >= 1 && tokens[at - 1].kind == TokenKind::Word) {
    const std::string& before = tokens[at - 1].lower;
    if (before == "start" || before == "starting" || before == "starts") return -1;
  }
  return 0;
}

// Where the words before a tuple put it on a way from one point to another: -1 for its start
// ("from (0, 0)", "starting at (51.5, 0)", "from the point (51.5, 0)"), +1 for its end ("to
// (8, 0)", "heading towards", "to the point B (8, 0)"), 0 when they say neither.
int way_mark(const std::vector<Token>& tokens, size_t p) {
  const std::optional<size_t> at = word_position_before(tokens, p);
  if (!at) return 0;
  if (const int mark = way_word(tokens, *at)) return mark;
  // The noun that names the tuple, after its article: the way word stands before them.
  if (*at < 2 || tokens[*at - 2].kind != TokenKind::Word) return 0;
  const std::string& article = tokens[*at - 1].lower;
  if (article != "the" && article != "a" && article != "an") return 0;
  return way_word(tokens, *at - 2);
}

// The points of one family numbered from 1 ("x1, y1" and "x2, y2"; "lat1, lon1" and "lat2,
// lon2"): their indices in `points`, by number; empty when the open points of that size are
// anything else, for then the order of the tuples tells nothing.
std::vector<size_t> numbered_family(const std::vector<CoordinatePoint>& points, const std::vector<unsigned char>& taken,
                                    size_t size, bool others = false) {
  std::vector<size_t> family;
  std::string stem;
  for (size_t i = 0; i < points.size(); ++i) {
    if (taken[i] || points[i].axes.size() != size) continue;
    const std::string& name = points[i].name;
    const char digit = name.empty() ? '\0' : name.back();
    if (others && (digit < '0' || digit > '9')) continue;  // a point of its own beside the family
    if (!points[i].required || digit != static_cast<char>('1' + family.size())) return {};
    if (family.empty()) stem = name.substr(0, name.size() - 1);
    if (name.compare(0, name.size() - 1, stem) != 0) return {};
    family.push_back(i);
  }
  return family.size() >= 2 ? family : std::vector<size_t>{};
}

// Where the words since the tuple before put a tuple among several: its ordinal ("the first
// circle", "the second centre"), -1 for the start of a way ("from"), +1 for its end ("to",
// "towards"); 0 for each the words do not say.
struct TupleMarks {
  size_t ordinal = 0;
  int way = 0;
};

TupleMarks tuple_marks(const std::vector<Token>& tokens, size_t from, size_t to) {
  TupleMarks marks;
  for (size_t i = from; i < to; ++i) {
    const std::string& w = tokens[i].lower;
    if (tokens[i].kind != TokenKind::Word) continue;
    if (w == "first") marks.ordinal = 1;
    if (w == "second") marks.ordinal = 2;
    if (w == "third") marks.ordinal = 3;
    if (w == "from") marks.way = -1;
    if (w == "to" || w == "towards") marks.way = 1;
  }
  return marks;
}

// Whether one word names each open tuple alike, a word that every point of the family says
// ("the circle centred at (0,0) with radius 3 and the circle centred at (4,0) with radius 2":
// "centre" of x1, y1 and x2, y2), and the words give no order but the question's: none that
// puts the second first ("the second circle ... the first"), no way from or to another tuple
// than the first and last ("to the point ... from the point").
bool named_alike_in_order(const std::vector<Token>& tokens, const std::vector<CoordinatePoint>& points,
                          const std::vector<size_t>& family, const std::vector<std::pair<size_t, Json>>& tuples,
                          const std::vector<size_t>& open) {
  std::optional<std::string> word;
  for (size_t t : open) {
    const std::optional<std::string> w = point_word(tokens, tuples[t].first);
    if (!w || (word && *w != *word)) return false;
    word = w;
  }
  for (size_t i : family)
    if (!points[i].words.contains(*word)) return false;
  for (size_t k = 0; k < open.size(); ++k) {
    // The words since the tuple before it, of any size: they describe this one.
    const size_t from = open[k] == 0 ? 0 : tuples[open[k] - 1].first + 1;
    const TupleMarks marks = tuple_marks(tokens, from, tuples[open[k]].first);
    if (marks.ordinal != 0 && marks.ordinal != k + 1) return false;
    if ((marks.way == -1 && k != 0) || (marks.way == 1 && k + 1 != open.size())) return false;
  }
  return true;
}

// The open tuples of one size read into a numbered family of points: by the way the words
// run ("from (0, 0) to (8, 0)", "starting at ... heading to ..."), else in question order when
// they stand in one run ("(0,0)-(6,0)", "(0, 0) and (8, 0)") or one word names each alike
// ("centred at (0,0) ... and centred at (4,0)"), as the like numbers of the same figures are
// read. Tuples named apart, out of one run, stay unread.
// Whether the two tuples are written as the two ends of one thing: "from (0, 0) to (10, 0)",
// "(0,0)-(6,0)", "(0, 0) to (10, 0)", "(0, 2) and (6, 8)": only the joining word or sign
// between them.
bool written_as_ends(const std::vector<Token>& tokens, size_t a, size_t b) {
  if (b != a + 2) return false;
  const Token& j = tokens[a + 1];
  return j.lower == "to" || j.lower == "and" || j.text == "-" || j.text == "->" || j.text == "\u2192";
}

// Two ends of a numbered pair of points among more tuples than the pair ("a house at (2, 6)
// ... a pipeline running from (0, 0) to (10, 0)" into x1, y1, x2, y2 beside px, py): the one
// pair of tuples written as ends, when the points of their size outside the pair are as many
// as the tuples left for them. Two pairs that could be the ends ("from (6, 2) to (0, 2) and
// (6, 8)") read none: which tuple is the lone point is not clear.
void read_ends_among_points(const std::vector<Token>& tokens, const std::vector<CoordinatePoint>& points,
                            std::vector<unsigned char>& taken, const std::vector<std::pair<size_t, Json>>& tuples,
                            size_t size, ReadingState& state) {
  const std::vector<size_t> family = numbered_family(points, taken, size, true);
  if (family.size() != 2) return;
  size_t others = 0;
  for (size_t i = 0; i < points.size(); ++i)
    if (!taken[i] && points[i].axes.size() == size) ++others;
  others -= family.size();
  std::vector<size_t> open;
  for (size_t t = 0; t < tuples.size(); ++t)
    if (!state.consumed[tuples[t].first] && tuples[t].second.size() == size) open.push_back(t);
  if (others == 0 || open.size() != family.size() + others) return;
  std::optional<size_t> pair;
  for (size_t k = 0; k + 1 < open.size(); ++k) {
    if (!written_as_ends(tokens, tuples[open[k]].first, tuples[open[k + 1]].first)) continue;
    if (pair) return;
    pair = k;
  }
  if (!pair) return;
  // A tuple left that the pair's own noun names ("the segment from (0, 4)") is another such
  // thing's end, not the lone point.
  const auto noun = [&](size_t p) -> std::string {
    while (p > 0 && (tokens[p - 1].lower == "from" || tokens[p - 1].lower == "to" || tokens[p - 1].lower == "at" ||
                     tokens[p - 1].lower == "between"))
      --p;
    return p > 0 && tokens[p - 1].kind == TokenKind::Word ? tokens[p - 1].norm : std::string();
  };
  const std::string named = noun(tuples[open[*pair]].first);
  for (size_t k = 0; k < open.size() && !named.empty(); ++k)
    if ((k < *pair || k > *pair + 1) && noun(tuples[open[k]].first) == named) return;
  for (size_t k = 0; k < 2; ++k)
    store_point(state, points[family[k]], tuples[open[*pair + k]].second, tuples[open[*pair + k]].first);
  for (size_t i : family) taken[i] = 1;
}

void read_numbered_points(const Procedure& procedure, const std::vector<Token>& tokens,
                          const std::vector<CoordinatePoint>& points, std::vector<unsigned char>& taken,
                          const std::vector<std::pair<size_t, Json>>& tuples, size_t size, ReadingState& state) {
  const std::vector<size_t> family = numbered_family(points, taken, size);
  if (family.empty()) {
    read_ends_among_points(tokens, points, taken, tuples, size, state);
    return;
  }
  std::vector<size_t> open;
  for (size_t t = 0; t < tuples.size(); ++t)
    if (!state.consumed[tuples[t].first] && tuples[t].second.size() == size) open.push_back(t);
  if (open.size() != family.size()) return;
  if (open.size() == 2) {
    const int first = way_mark(tokens, tuples[open[0]].first), second = way_mark(tokens, tuples[open[1]].first);
    if (first == 1 && second == -1) std::swap(open[0], open[1]);  // "to B from A"
    if (first != 0 && second != 0 && first != second) {
      for (size_t k = 0; k < 2; ++k) store_point(state, points[family[k]], tuples[open[k]].second, tuples[open[k]].first);
      for (size_t i : family) taken[i] = 1;
      return;
    }
  }
  // Points the family names by different nouns ("the start", "the destination") are no like
  // points: the order they are written in does not say which is which.
  std::vector<std::string> nouns;
  const std::string kind = point_role(procedure, points[family[0]]).kind;
  bool alike = true;
  for (size_t i : family) {
    const ValueRole role = point_role(procedure, points[i]);
    alike = alike && role.kind == kind;
    nouns.push_back(role.noun);
  }
  if (!alike) {
    std::vector<std::string> written;
    for (size_t t : open) written.push_back(tokens[tuples[t].first].text);
    doubt(state,
          "the words before " + join(written, " and ") + " do not say which is the " + join(nouns, " and which is the "));
    return;
  }
  bool one_run = true;
  for (size_t k = 0; k + 1 < open.size() && one_run; ++k)
    one_run = joins_tuples(tokens, tuples[open[k]].first + 1, tuples[open[k + 1]].first);
  if (!one_run && !named_alike_in_order(tokens, points, family, tuples, open)) return;
  for (size_t k = 0; k < open.size(); ++k) store_point(state, points[family[k]], tuples[open[k]].second, tuples[open[k]].first);
  for (size_t i : family) taken[i] = 1;
}

// The tuples (and the origins named as points) into the points, rule by rule: a parametric
// line, a capital label, the word before, the numbered families, the one tuple left.
void read_point_tuple_rules(const Procedure& procedure, const std::vector<Token>& tokens,
                            const std::vector<CoordinatePoint>& points, const std::vector<std::pair<size_t, Json>>& tuples,
                            ReadingState& state) {
  std::vector<unsigned char> taken(points.size(), 0);
  read_parametric_lines(tokens, points, taken, state);
  // By the capital that labels the tuple: "P(1, 5) ... about C(3, 1)" into px, py and cx,
  // cy, the point whose symbols the letter begins; "segment A(0, 0) to B(0, 8)" into the
  // points whose meanings name A and B.
  for (auto& [p, value] : tuples) {
    if (state.consumed[p]) continue;
    const std::optional<size_t> at = label_position(tokens, p);
    if (!at) continue;
    const Token& label = tokens[*at];
    if (label.text.size() != 1 || label.text[0] < 'A' || label.text[0] > 'Z') continue;
    size_t match = points.size(), count = 0;
    for (size_t i = 0; i < points.size(); ++i) {
      if (taken[i] || points[i].axes.size() != value.size()) continue;
      const bool named = std::find(points[i].labels.begin(), points[i].labels.end(), label.text) != points[i].labels.end();
      if (named || points[i].name == label.lower + "_") match = i, ++count;
    }
    if (count != 1) continue;
    // The words name the points first: in "C(3, 1) is dilated about Q(1, 5)" the centre is Q,
    // whatever symbol C begins.
    const auto names_point = [&](const std::string& w) {
      return std::any_of(points.begin(), points.end(), [&](const CoordinatePoint& c) { return c.words.contains(w); });
    };
    const std::optional<std::string> own = point_word(tokens, p);
    const bool named_otherwise =
        (own && names_point(*own) && !points[match].words.contains(*own)) ||
        std::any_of(tuples.begin(), tuples.end(), [&, at = p](const auto& other) {
          if (other.first == at) return false;
          const std::optional<std::string> w = point_word(tokens, other.first);
          return w && points[match].words.contains(*w);
        });
    if (named_otherwise) continue;
    store_point(state, points[match], value, p);
    taken[match] = 1;
  }
  // By the word before the tuple: the one point of that size whose meaning says it.
  for (auto& [p, value] : tuples) {
    if (state.consumed[p]) continue;
    const std::optional<std::string> w = point_word(tokens, p);
    if (!w) continue;
    size_t match = points.size(), count = 0;
    for (size_t i = 0; i < points.size(); ++i)
      if (!taken[i] && points[i].axes.size() == value.size() && points[i].words.contains(*w)) match = i, ++count;
    if (count != 1) continue;
    store_point(state, points[match], value, p);
    taken[match] = 1;
  }
  // One tuple left goes to the one required point of its size left. Where a list input could
  // take it instead, only a lone tuple of the question does, beside a list written otherwise
  // ("the nearest neighbour of (0, 0) among 3 4, -2 1, 5 -5"): tuples of a list and a point
  // written alike are told apart by their runs, when the lists are found. Several are read in
  // order only into points numbered 1, 2, ...: "the tangent from (4, 6) to a circle centred at
  // (2, 2)" names the centre second, though the capability takes it first.
  const bool list_input = std::any_of(procedure.inputs.begin(), procedure.inputs.end(), [&](const InputSpec& in) {
    return input_in_class(in, InputClass::Lists) && !state.read_values.contains(in.symbol);
  });
  if (list_input) {
    size_t left = 0;
    for (size_t p = 0; p < tokens.size(); ++p) left += is_tuple(tokens[p]) && !state.consumed[p] ? 1 : 0;
    if (left != 1) return;
  } else {
    for (size_t size = 2; size <= 3; ++size) read_numbered_points(procedure, tokens, points, taken, tuples, size, state);
  }
  for (size_t size = 2; size <= 3; ++size) {
    std::vector<size_t> open_points, open_tuples;
    for (size_t i = 0; i < points.size(); ++i)
      if (!taken[i] && points[i].axes.size() == size) {
        if (!points[i].required) continue;
        open_points.push_back(i);
      }
    for (size_t t = 0; t < tuples.size(); ++t)
      if (!state.consumed[tuples[t].first] && tuples[t].second.size() == size) open_tuples.push_back(t);
    if (open_tuples.size() != 1 || open_points.size() != 1) continue;
    store_point(state, points[open_points[0]], tuples[open_tuples[0]].second, tuples[open_tuples[0]].first);
  }
}

void read_origin_of_lone_point(const std::vector<Token>& tokens, const std::vector<CoordinatePoint>& points,
                               const std::vector<std::pair<size_t, Json>>& tuples, ReadingState& state) {
  // "the origin" as the coordinates of the one point still open, required, when no other
  // point is open, optional or not, no tuple is left, and the word before names a place of a
  // point ("from", "to", "at", "of", "and", "between"): "the distance from the origin to the
  // plane x + 2y + 2z = 9". "Rotate the point about the origin" leaves the point open beside
  // a centre that may be the origin's, and "the line through the origin" is no point.
  std::optional<size_t> origin;
  for (size_t p = 0; p < tokens.size(); ++p) {
    if (tokens[p].kind != TokenKind::Word || tokens[p].norm != "origin" || state.consumed[p]) continue;
    if (origin) return;
    origin = p;
  }
  if (!origin) return;
  const std::optional<std::string> before = word_before(tokens, *origin > 0 && tokens[*origin - 1].lower == "the" ? *origin - 1 : *origin);
  constexpr std::array<std::string_view, 6> PLACE_WORDS = {"from", "to", "at", "of", "and", "between"};
  if (!before || std::find(PLACE_WORDS.begin(), PLACE_WORDS.end(), *before) == PLACE_WORDS.end()) return;
  for (const auto& [p, value] : tuples)
    if (!state.consumed[p]) return;
  const CoordinatePoint* open = nullptr;
  for (const CoordinatePoint& point : points) {
    if (state.read_values.contains(point.axes[0]->symbol)) continue;
    if (open != nullptr || !point.required) return;
    open = &point;
  }
  if (open == nullptr) return;
  Json zeros = Json::array();
  for (size_t a = 0; a < open->axes.size(); ++a) zeros.push_back(Json::number(0.0));
  store_point(state, *open, zeros, *origin);
  insert_word(state.candidate.value_words, "origin");
}

// The points read whole, each where the words before it put it: a point that its words make
// another ("rotate (1, 1) about the point (5, 2)" read the other way round), or two points of
// different roles whose words name neither ("the line through (1, 0, 0) and (2, 2, 3)", whose
// second point is no direction), leave the form without them, and say why.
void check_point_roles(const Procedure& procedure, const std::vector<Token>& tokens,
                       const std::vector<CoordinatePoint>& points, ReadingState& state) {
  std::vector<ValueRole> roles;
  for (const CoordinatePoint& point : points) roles.push_back(point_role(procedure, point));
  std::vector<PlacedValue> placed;
  const std::vector<ParametricLine> lines = find_parametric_lines(tokens);
  for (const auto& point_at : state.placed_points) {
    const auto at = point_at.first;
    const auto& symbol = point_at.second;
    const auto point = std::find_if(points.begin(), points.end(), [&](const CoordinatePoint& c) {
      return c.axes[0]->symbol == symbol;
    });
    if (point == points.end()) continue;
    // A line written "(0, 0, 0) + t(1, 1, 1)" gives its point and direction their roles.
    if (std::any_of(lines.begin(), lines.end(), [&](const ParametricLine& l) { return l.begin <= at && at < l.end; }))
      continue;
    const size_t last = is_tuple(tokens[at]) || tokens[at].lower != "the" ? at : at + 1;  // "the origin"
    PlacedValue v{at, stated_text(tokens, at, last), static_cast<size_t>(point - points.begin()), point_word(tokens, at)};
    const std::optional<size_t> label = label_position(tokens, at);
    v.labelled = label && (std::find(point->labels.begin(), point->labels.end(), tokens[*label].text) != point->labels.end() ||
                           point->name == tokens[*label].lower + "_");
    placed.push_back(std::move(v));
  }
  std::sort(placed.begin(), placed.end(), [](const PlacedValue& a, const PlacedValue& b) { return a.position < b.position; });
  // The ends of a way ("from (0, 0) to (10, 0)", "(0,0)-(6,0)") are the numbered family's,
  // as their words put them; two tuples of a longer run ("(3, 4), (0, 0) and (10, 0)") are no
  // pair of ends.
  const auto ends = [&](size_t a, size_t b) {
    if (!written_as_ends(tokens, a, b)) return false;
    const bool run_before = a >= 2 && is_tuple(tokens[a - 2]) && joins_tuples(tokens, a - 1, a);
    const bool run_after = b + 2 < tokens.size() && is_tuple(tokens[b + 2]) && joins_tuples(tokens, b + 1, b + 2);
    return !run_before && !run_after;
  };
  for (PlacedValue& v : placed) {
    if (roles[v.role].family.empty()) continue;
    const bool way = way_mark(tokens, v.position) != 0 || std::any_of(placed.begin(), placed.end(), [&](const PlacedValue& w) {
                       return roles[w.role].family == roles[v.role].family && w.role != v.role &&
                              ends(std::min(v.position, w.position), std::max(v.position, w.position));
                     });
    v.labelled = v.labelled || way;
  }
  for (const RoleDoubt& d : role_doubts(procedure, tokens, roles, placed)) {
    std::string stated;
    for (size_t v : d.values) {
      for (const InputSpec* axis : points[placed[v].role].axes) {
        state.read_values.erase(axis->symbol);
        state.value_positions.erase(axis->symbol);
      }
      stated += (stated.empty() ? "" : ", ") + placed[v].text;
    }
    state.candidate.unplaced.push_back({std::move(stated), d.why});
  }
}

}  // namespace

void read_point_tuples(const Procedure& procedure, const std::vector<Token>& tokens, ReadingState& state) {
  std::vector<CoordinatePoint> points = coordinate_points(procedure, state);
  if (points.empty()) return;
  std::vector<std::pair<size_t, Json>> tuples;
  for (size_t p = 0; p < tokens.size(); ++p)
    if (is_tuple(tokens[p]) && !state.consumed[p])
      if (std::optional<Json> v = parse_number_list(tokens[p].text); v && list_depth(*v) == 1)
        tuples.emplace_back(p, std::move(*v));
  // "centred at the origin": the origin is the tuple of zeros of the required point the words
  // before it name, read as a written tuple would be. An optional centre ("about the origin")
  // is left to its default, which is the origin.
  std::vector<size_t> origins;
  for (size_t p = 0; p < tokens.size(); ++p) {
    if (tokens[p].kind != TokenKind::Word || tokens[p].norm != "origin" || state.consumed[p]) continue;
    const size_t anchor = p > 0 && tokens[p - 1].lower == "the" ? p - 1 : p;
    const std::optional<std::string> w = point_word(tokens, anchor);
    if (!w || state.consumed[anchor]) continue;
    std::optional<size_t> size;
    for (const CoordinatePoint& point : points) {
      if (!point.required || !point.words.contains(*w)) continue;
      if (size && *size != point.axes.size()) size = 0;
      else size = point.axes.size();
    }
    if (!size || *size == 0) continue;
    Json zeros = Json::array();
    for (size_t a = 0; a < *size; ++a) zeros.push_back(Json::number(0.0));
    const auto at = std::find_if(tuples.begin(), tuples.end(), [&](const auto& t) { return t.first > anchor; });
    tuples.emplace(at, anchor, std::move(zeros));
    origins.push_back(p);
  }
  read_point_tuple_rules(procedure, tokens, points, tuples, state);
  for (size_t p : origins) {
    const size_t anchor = p > 0 && tokens[p - 1].lower == "the" ? p - 1 : p;
    if (!state.consumed[anchor]) continue;
    state.consumed[p] = 1;
    insert_word(state.candidate.value_words, "origin");
  }
  read_origin_of_lone_point(tokens, points, tuples, state);
  check_point_roles(procedure, tokens, points, state);
}

namespace {

// A query point and the list it is asked about ("which of the points (1,1), (6,2), (4,7) is
// closest to (5,5)?"; "is (3, 2) inside the triangle (0,0), (6,0), (0,6)?"): when one point
// is left open and the tuples stand in exactly two runs, one a single tuple of the point's
// size, the single one is the point; the other run is left to be the list. The query point is
// never merged into the list, and a single run ("(5, 5), (0, 0), (4, 1)") says nothing of
// which tuple is the query.
void read_query_point(const Procedure& procedure, const std::vector<Token>& tokens, std::vector<size_t>& tuples,
                      ReadingState& state) {
  const std::vector<CoordinatePoint> points = coordinate_points(procedure, state);
  if (points.size() != 1 || !points[0].required) return;
  std::vector<std::vector<size_t>> runs;
  for (size_t i = 0; i < tuples.size(); ++i) {
    if (i == 0 || !joins_tuples(tokens, tuples[i - 1] + 1, tuples[i])) runs.emplace_back();
    runs.back().push_back(tuples[i]);
  }
  if (runs.size() != 2 || (runs[0].size() == 1) == (runs[1].size() == 1)) return;
  const size_t single = runs[0].size() == 1 ? runs[0][0] : runs[1][0];
  const std::optional<Json> value = parse_number_list(tokens[single].text);
  if (!value || list_depth(*value) != 1 || value->size() != points[0].axes.size()) return;
  store_point(state, points[0], *value, single);
  std::erase(tuples, single);
}

// The runs of tuples as the lists of as many list inputs, one list each, when each run is
// named by a word of its own ("the square (0,0), (4,0), (4,4), (0,4) and the square (2,2),
// ..."): the runs are never merged, and any other layout (one run, a run named by no noun,
// a run of tuples of mixed sizes) reads nothing.
void read_named_runs(const Procedure& procedure, const std::vector<Token>& tokens, const std::vector<size_t>& tuples,
                     size_t list_inputs, ReadingState& state) {
  std::vector<std::vector<size_t>> runs;
  for (size_t i = 0; i < tuples.size(); ++i) {
    if (i == 0 || !joins_tuples(tokens, tuples[i - 1] + 1, tuples[i])) runs.emplace_back();
    runs.back().push_back(tuples[i]);
  }
  if (runs.size() != list_inputs) return;
  // A run after "and" is named by a plural noun before the first: "the triangles A(0,0), B(4,0),
  // C(2,4) and D(0,2), E(2,-2), F(4,2)", "the point sets (1,1), (3,3) and (1,2), (6,6)".
  std::vector<std::string> nouns;
  for (const std::vector<size_t>& run : runs) {
    std::optional<std::string> noun = word_before(tokens, run[0]);
    if (noun && *noun == "and" && !nouns.empty() && normalize_word(nouns[0]) != nouns[0]) noun = nouns[0];
    if (!noun || is_stopword(*noun) || code_point_count(*noun) < 3) return;
    nouns.push_back(std::move(*noun));
  }
  std::vector<Json> lists;
  for (const std::vector<size_t>& run : runs) {
    Json merged = Json::array();
    size_t size = 0;
    for (size_t p : run) {
      const std::optional<Json> v = parse_number_list(tokens[p].text);
      if (!v || list_depth(*v) != 1 || (size != 0 && v->size() != size)) return;
      size = v->size();
      for (const Json& x : v->items()) merged.push_back(x);
    }
    lists.push_back(std::move(merged));
  }
  // A polygon named by its kind with as many vertices ("the square" of four) names the values
  // of a polygon input: its word says nothing the capability lacks.
  const bool polygons = std::all_of(procedure.inputs.begin(), procedure.inputs.end(), [&](const InputSpec& in) {
    return !input_in_class(in, InputClass::Lists) || state.read_values.contains(in.symbol) ||
           in.meaning.find("polygon") != std::string::npos;
  });
  // Every run the noun names must have its count: "the square (0,0), (4,0), (4,4)" is none,
  // and a reading of it would answer for another figure than the one named. (A figure named
  // alone is counted by the question's guards; one plural names each run after it.)
  WordSet fits, misfits;
  for (size_t r = 0; r < runs.size(); ++r) {
    std::string noun = normalize_word(nouns[r]);
    const std::optional<int64_t> vertices = named_vertices(noun);
    if (!vertices) continue;
    if (static_cast<size_t>(*vertices) != runs[r].size() && noun != nouns[r])
      doubt(state, "the question calls " + std::to_string(runs[r].size()) + " points a " + noun);
    if (polygons) insert_word(static_cast<size_t>(*vertices) == runs[r].size() ? fits : misfits, std::move(noun));
  }
  for (const std::string& noun : fits)
    if (!misfits.contains(noun)) insert_word(state.candidate.value_words, noun);
  for (size_t r = 0; r < runs.size(); ++r) {
    for (size_t p : runs[r]) state.consumed[p] = 1;
    state.found_lists.emplace_back(runs[r][0], std::move(lists[r]));
  }
}

}  // namespace

namespace {

// Lines written "r = (0,0,0) + t(1,2,2)" into list inputs: each line's point into the next open
// input of a point, its direction into the next of a direction, when the lines are as many as
// each ("a point on line 1", "direction of line 1", ...).
void read_parametric_lists(const Procedure& procedure, const std::vector<Token>& tokens, ReadingState& state) {
  std::vector<const InputSpec*> at, along;
  for (const InputSpec& in : procedure.inputs) {
    if (!input_in_class(in, InputClass::Lists) || state.read_values.contains(in.symbol)) continue;
    const std::vector<std::string> words = key_words(in.meaning);
    const auto says = [&](std::string_view w) { return std::find(words.begin(), words.end(), w) != words.end(); };
    if (says("direction")) along.push_back(&in);
    else if (says("point")) at.push_back(&in);
  }
  std::vector<ParametricLine> lines = find_parametric_lines(tokens);
  std::erase_if(lines, [&](const ParametricLine& l) { return state.consumed[l.point] || state.consumed[l.direction]; });
  if (lines.empty() || lines.size() != at.size() || lines.size() != along.size()) return;
  std::vector<std::pair<Json, Json>> values;
  for (const ParametricLine& line : lines) {
    std::optional<Json> p = parse_number_list(tokens[line.point].text);
    std::optional<Json> d = parse_number_list(tokens[line.direction].text);
    if (!p || !d || list_depth(*p) != 1 || p->size() != d->size()) return;
    values.emplace_back(std::move(*p), std::move(*d));
  }
  for (size_t k = 0; k < lines.size(); ++k) {
    store(state, at[k]->symbol, InputValue::of_json(std::move(values[k].first)));
    store(state, along[k]->symbol, InputValue::of_json(std::move(values[k].second)));
    for (size_t t = lines[k].begin; t < lines[k].end; ++t) state.consumed[t] = 1;
  }
}

// The capitals a list input's meaning names its points by, before its layout: "the endpoints
// A, B, C, D: ..." names four.
size_t named_points(const InputSpec& input) {
  size_t count = 0;
  for (const Token& t : tokenize_question(std::string_view(input.meaning).substr(0, input.meaning.find(':'))))
    count += t.kind == TokenKind::Word && t.text.size() == 1 && t.text[0] >= 'A' && t.text[0] <= 'Z' ? 1 : 0;
  return count;
}

// How many numbers a point of a list input's layout has: "xA yA, xB yB" has 2; 0 when the
// meaning writes no layout.
size_t point_layout_size(const InputSpec& input) {
  const size_t colon = input.meaning.find(':');
  if (colon == std::string::npos) return 0;
  const std::string_view layout = std::string_view(input.meaning).substr(colon + 1);
  size_t words = 0;
  for (const Token& t : tokenize_question(layout.substr(0, layout.find(',')))) words += t.kind == TokenKind::Word ? 1 : 0;
  return words;
}

// Tuples written as segments, two ends to a dash, the pairs parted by a comma or "and"
// ("(0,0)-(6,0) and (2,0)-(8,0)"): several segments, never the points of one path, which
// runs on from dash to dash ("(0,0)-(6,0)-(8,0)").
bool written_as_segments(const std::vector<Token>& tokens, const std::vector<size_t>& tuples) {
  if (tuples.size() < 4 || tuples.size() % 2 != 0) return false;
  const auto dash = [&](size_t p) { return tokens[p].text == "-" || tokens[p].text == "->" || tokens[p].text == "\u2192"; };
  for (size_t i = 0; i < tuples.size(); i += 2) {
    if (tuples[i + 1] != tuples[i] + 2 || !dash(tuples[i] + 1)) return false;
    if (i > 0 && tuples[i] == tuples[i - 1] + 2 && dash(tuples[i - 1] + 1)) return false;
  }
  return true;
}

// Segments written each by its two ends ("the segment (0,0)-(3,0) ... the segment (3,0)-(3,5)",
// "segment one runs from (0,0) to (4,2), segment two from (0,3) to (4,-1)") are the points of
// the one list input whose meaning names as many points, in question order. Runs of another
// length never are: a lone query point or a polygon is no pair of ends.
bool pairs_of_ends(const Procedure& procedure, const std::vector<Token>& tokens, const std::vector<size_t>& tuples,
                   const ReadingState& state) {
  const auto input = std::find_if(procedure.inputs.begin(), procedure.inputs.end(), [&](const InputSpec& in) {
    return input_in_class(in, InputClass::Lists) && !state.read_values.contains(in.symbol);
  });
  if (input == procedure.inputs.end() || tuples.size() % 2 != 0 || named_points(*input) != tuples.size()) return false;
  std::optional<size_t> size;
  for (size_t p : tuples) {
    const std::optional<Json> v = parse_number_list(tokens[p].text);
    if (!v || list_depth(*v) != 1 || (size && *size != v->size())) return false;
    size = v->size();
  }
  if (written_as_segments(tokens, tuples)) return true;
  for (size_t i = 0; i < tuples.size(); i += 2) {
    if (!written_as_ends(tokens, tuples[i], tuples[i + 1])) return false;
    if (i > 0 && joins_tuples(tokens, tuples[i - 1] + 1, tuples[i])) return false;  // one run: not parted
  }
  return true;
}

// A rotation axis named as a coordinate axis ("about the y-axis", "around the z axis") into
// the capability's axis direction, when the question names one axis.
void read_axis_direction(const Procedure& procedure, const std::vector<Token>& tokens, ReadingState& state) {
  const auto input = std::find_if(procedure.inputs.begin(), procedure.inputs.end(), [&](const InputSpec& in) {
    if (!input_in_class(in, InputClass::Lists) || state.read_values.contains(in.symbol)) return false;
    const std::vector<std::string> words = key_words(in.meaning);
    return words.size() >= 2 && words[0] == "axis" && words[1] == "direction";
  });
  if (input == procedure.inputs.end()) return;
  std::optional<size_t> axis;
  double sign = 1.0;
  std::vector<size_t> at;
  for (size_t p = 0; p < tokens.size(); ++p) {
    const std::string& w = tokens[p].lower;
    if (tokens[p].kind != TokenKind::Word || state.consumed[p]) continue;
    size_t end = p;
    if (w.size() == 6 && w.ends_with("-axis") && w[0] >= 'x' && w[0] <= 'z') {
      end = p + 1;
    } else if (w.size() == 1 && w[0] >= 'x' && w[0] <= 'z' && p + 1 < tokens.size() && tokens[p + 1].norm == "axis") {
      end = p + 2;
    } else {
      continue;
    }
    // The axis's half it turns about: "the negative z-axis", "the -z axis" point the other way.
    size_t first = p;
    double s = 1.0;
    if (p > 0 && (tokens[p - 1].lower == "negative" || tokens[p - 1].lower == "minus" ||
                  tokens[p - 1].lower == "positive" || tokens[p - 1].lower == "plus" ||
                  (tokens[p - 1].kind == TokenKind::Symbol && (tokens[p - 1].text == "-" || tokens[p - 1].text == "+") &&
                   !tokens[p].after_space))) {
      first = p - 1;
      s = tokens[p - 1].lower == "negative" || tokens[p - 1].lower == "minus" || tokens[p - 1].text == "-" ? -1.0 : 1.0;
    }
    const size_t a = static_cast<size_t>(w[0] - 'x');
    if (axis && (*axis != a || sign != s)) return;
    axis = a;
    sign = s;
    for (size_t t = first; t < end; ++t) at.push_back(t);
  }
  if (!axis) return;
  Json direction = Json::array();
  for (size_t a = 0; a < 3; ++a) direction.push_back(Json::number(a == *axis ? sign : 0.0));
  store(state, input->symbol, InputValue::of_json(std::move(direction)));
  // The named axis is a value: "axis" and its letter say nothing about what is asked.
  for (size_t t : at) {
    state.consumed[t] = 1;
    for (std::string_view part : split_at_dashes(tokens[t].lower))
      if (!part.empty()) insert_word(state.candidate.value_words, normalize_word(part));
  }
}

}  // namespace

void find_lists(const Procedure& procedure, const std::vector<Token>& tokens, ReadingState& state) {
  read_parametric_lists(procedure, tokens, state);
  read_axis_direction(procedure, tokens, state);
  const bool has_list_input = std::any_of(procedure.inputs.begin(), procedure.inputs.end(),
                                          [](const InputSpec& in) { return input_in_class(in, InputClass::Lists); });
  // Two tuples or more may be the points of one list, or of several lists and points. They
  // are one list only when they stand in one run and one list input and no point input is
  // left that they could also belong to: "nearest to (5, 5) among (0, 0), (4, 1), (6, 6)"
  // never merges the query point into the list, nor two polygons into one.
  std::vector<size_t> tuples;
  for (size_t p = 0; p < tokens.size(); ++p)
    if (is_tuple(tokens[p]) && !state.consumed[p]) tuples.push_back(p);
  if (tuples.size() >= 2) {
    size_t list_inputs = 0;
    for (const InputSpec& in : procedure.inputs)
      if (input_in_class(in, InputClass::Lists) && !state.read_values.contains(in.symbol)) ++list_inputs;
    if (list_inputs == 1) read_query_point(procedure, tokens, tuples, state);
    bool one_run = list_inputs == 1 && coordinate_points(procedure, state).empty() && !written_as_segments(tokens, tuples);
    Json merged = Json::array();
    size_t size = 0;
    for (size_t i = 0; one_run && i < tuples.size(); ++i) {
      std::optional<Json> v = parse_number_list(tokens[tuples[i]].text);
      one_run = v && list_depth(*v) == 1 && (i == 0 || v->size() == size) &&
                (i == 0 || joins_tuples(tokens, tuples[i - 1] + 1, tuples[i]));
      if (!one_run) break;
      size = v->size();
      for (const Json& x : v->items()) merged.push_back(x);
    }
    if (!one_run && list_inputs == 1 && coordinate_points(procedure, state).empty()) {
      one_run = pairs_of_ends(procedure, tokens, tuples, state);
      if (one_run) {
        merged = Json::array();
        for (size_t p : tuples) {
          const std::optional<Json> v = parse_number_list(tokens[p].text);  // checked by pairs_of_ends
          for (const Json& x : v->items()) merged.push_back(x);
        }
      }
    }
    if (one_run) {
      for (size_t p : tuples) state.consumed[p] = 1;
      state.found_lists.emplace_back(tuples[0], std::move(merged));
    } else if (list_inputs >= 2 && coordinate_points(procedure, state).empty()) {
      read_named_runs(procedure, tokens, tuples, list_inputs, state);
    }
  }
  size_t tuples_left = 0;
  for (size_t p : tuples) tuples_left += state.consumed[p] ? 0 : 1;
  size_t p = 0;
  while (p < tokens.size()) {
    const Token& t = tokens[p];
    if (t.kind == TokenKind::List && !state.consumed[p]) {
      if (is_tuple(t) && tuples_left >= 2) doubt(state, std::string(LOOSE_TUPLES));
      if (std::optional<Json> value = parse_number_list(t.text))
        state.found_lists.emplace_back(p, std::move(*value));
      else
        doubt(state, "a list that is not a list of numbers");
      state.consumed[p] = 1;
      ++p;
      continue;
    }
    if (has_list_input && t.kind == TokenKind::Number && !state.consumed[p]) {
      std::vector<size_t> run = coordinate_run(tokens, state.consumed, p);
      if (run.empty()) run = number_run(tokens, state.consumed, p);
      if (run.size() < 3) {
        ++p;
        continue;
      }
      Json value = Json::array();
      for (size_t k : run) {
        value.push_back(Json::number(tokens[k].value));
        state.consumed[k] = 1;
      }
      state.found_lists.emplace_back(p, std::move(value));
      p = run.back() + 1;
      continue;
    }
    ++p;
  }
}

namespace {

// Lists of like inputs numbered 1, 2 ("through (0,0,0) with direction (1,2,3) and through
// (1,1,1) with direction (2,4,6)" into p1, d1, p2, d2): the words before each list pick the
// family of its input (the points or the directions) by a margin, and a family takes its
// lists in question order, as many as it has members. The pairs (list, input); none unless
// every list is placed so.
std::vector<std::pair<size_t, size_t>> lists_by_family(const std::vector<std::pair<size_t, Json>>& lists,
                                                       const std::vector<const InputSpec*>& inputs,
                                                       const std::vector<std::vector<float>>& scores) {
  std::vector<std::vector<size_t>> families;
  for (size_t j = 0; j < inputs.size(); ++j) {
    auto it = std::find_if(families.begin(), families.end(), [&](const std::vector<size_t>& f) {
      return family_meaning(*inputs[f[0]]) == family_meaning(*inputs[j]);
    });
    if (it == families.end()) it = families.insert(families.end(), std::vector<size_t>{});
    it->push_back(j);
  }
  for (const std::vector<size_t>& f : families) {
    std::vector<const InputSpec*> members;
    for (size_t j : f) members.push_back(inputs[j]);
    if (members.size() >= 2 && !family_symbols(members)) return {};
  }
  // Each list's family where its words decide by a margin; the undecided ones ("through
  // (0,0,0)", where the words meet the points and the directions alike) go to the one family
  // the decided lists leave open, when they fill it exactly.
  const size_t none = families.size();
  std::vector<size_t> family_of(scores.size(), none);
  std::vector<size_t> count(families.size(), 0);
  size_t undecided = 0;
  for (size_t l = 0; l < scores.size(); ++l) {
    size_t best = none;
    float first = 0.0f, second = 0.0f;
    for (size_t f = 0; f < families.size(); ++f) {
      float s = 0.0f;
      for (size_t j : families[f]) s = std::max(s, scores[l][j]);
      if (s > first) {
        second = first, first = s, best = f;
      } else if (s > second) {
        second = s;
      }
    }
    if (best != none && first > 1.25f * second) {
      family_of[l] = best;
      ++count[best];
    } else {
      ++undecided;
    }
  }
  if (undecided > 0) {
    size_t open = none;
    for (size_t f = 0; f < families.size(); ++f) {
      if (count[f] == families[f].size()) continue;
      if (open != none) return {};
      open = f;
    }
    if (open == none || count[open] + undecided != families[open].size()) return {};
    for (size_t l = 0; l < scores.size(); ++l)
      if (family_of[l] == none) family_of[l] = open, ++count[open];
  }
  std::vector<size_t> taken(families.size(), 0);
  std::vector<std::pair<size_t, size_t>> pairs;
  for (size_t l = 0; l < scores.size(); ++l) {
    const size_t f = family_of[l];
    if (taken[f] == families[f].size()) return {};
    const size_t j = families[f][taken[f]++];
    if (!fits_list_input(lists[l].second, *inputs[j])) return {};
    pairs.emplace_back(l, j);
  }
  for (size_t f = 0; f < families.size(); ++f)
    if (taken[f] != 0 && taken[f] != families[f].size()) return {};
  return pairs;
}

// Whether the list inputs are single points or directions of different roles ("the point
// x y z" and "axis direction"), none of a kind another has.
bool single_values_of_roles(const Procedure& procedure, const std::vector<const InputSpec*>& inputs) {
  if (inputs.size() < 2) return false;
  std::vector<std::string> kinds;
  for (const InputSpec* in : inputs) {
    if (in->type != InputType::Vector || !in->min_length || in->min_length != in->max_length) return false;
    std::string kind = value_role(procedure, in->meaning, false).kind;
    if (kind.empty() || std::find(kinds.begin(), kinds.end(), kind) != kinds.end()) return false;
    kinds.push_back(std::move(kind));
  }
  return true;
}

// Single points or directions of different roles: each list goes where the words before it
// put it, a list no word puts into the first role left, in order; the words after a list
// ("(2, 0, 5) through 90 degrees", "...: z") say nothing of its role. Lists whose words give
// them another role than they can take, or that no word tells apart, are not placed, and the
// reading says why.
void place_lists_by_role(const Procedure& procedure, const std::vector<Token>& tokens,
                         const std::vector<const InputSpec*>& inputs, ReadingState& state) {
  std::vector<ValueRole> roles;
  for (const InputSpec* in : inputs) roles.push_back(value_role(procedure, in->meaning, false));
  std::vector<std::pair<size_t, Json>>& lists = state.found_lists;
  std::vector<std::optional<size_t>> input_of(lists.size());
  std::vector<unsigned char> taken(inputs.size(), 0);
  for (size_t l = 0; l < lists.size(); ++l) {
    const std::optional<std::string> kind =
        role_kind_before(procedure, tokens, lists[l].first, roles, point_word(tokens, lists[l].first));
    for (size_t j = 0; kind && j < inputs.size(); ++j)
      if (!taken[j] && roles[j].kind == *kind && fits_list_input(lists[l].second, *inputs[j])) {
        input_of[l] = j;
        taken[j] = 1;
      }
  }
  for (size_t l = 0; l < lists.size(); ++l)
    for (size_t j = 0; !input_of[l] && j < inputs.size(); ++j)
      if (!taken[j] && fits_list_input(lists[l].second, *inputs[j])) {
        input_of[l] = j;
        taken[j] = 1;
      }
  std::vector<PlacedValue> placed;
  std::vector<size_t> placed_list;
  for (size_t l = 0; l < lists.size(); ++l) {
    if (!input_of[l]) {
      ++state.candidate.unread;
      continue;
    }
    const size_t at = lists[l].first;
    placed.push_back({at, tokens[at].text, *input_of[l], point_word(tokens, at)});
    placed_list.push_back(l);
  }
  std::vector<unsigned char> refused(placed.size(), 0);
  for (const RoleDoubt& d : role_doubts(procedure, tokens, roles, placed)) {
    std::string stated;
    for (size_t v : d.values) {
      refused[v] = 1;
      stated += (stated.empty() ? "" : ", ") + placed[v].text;
    }
    state.candidate.unplaced.push_back({std::move(stated), d.why});
  }
  for (size_t v = 0; v < placed.size(); ++v)
    if (!refused[v]) store(state, inputs[placed[v].role]->symbol, InputValue::of_json(lists[placed_list[v]].second));
  lists.clear();
  std::erase(state.candidate.doubts, std::string(LOOSE_TUPLES));
}

}  // namespace

void place_lists(const AskIndex& index, const Procedure& procedure, const std::vector<Token>& tokens,
                 ReadingState& state) {
  std::vector<const InputSpec*> inputs;
  auto it = procedure.inputs.cbegin();
  while (const InputSpec* in = next_unread_input(it, procedure.inputs.cend(), InputClass::Lists, state.read_values))
    inputs.push_back(in);
  std::vector<std::pair<size_t, Json>>& lists = state.found_lists;
  const std::string members = member_letters(procedure);
  if (!lists.empty() && single_values_of_roles(procedure, inputs)) {
    place_lists_by_role(procedure, tokens, inputs, state);
    return;
  }

  if (lists.size() >= 2) {
    std::vector<WordSet> words;
    for (const InputSpec* in : inputs) words.push_back(input_words(*in));
    std::vector<std::vector<float>> scores(lists.size(), std::vector<float>(inputs.size(), 0.0f));
    bool any_score = false;
    for (size_t l = 0; l < lists.size(); ++l) {
      const std::vector<WeightedWord> context = read_context_words(tokens, lists[l].first, 0, 0, 0, members);
      for (size_t j = 0; j < inputs.size(); ++j) {
        if (!fits_list_input(lists[l].second, *inputs[j])) continue;
        scores[l][j] = score_context_words(context, words[j], index.word_weights);
        any_score = any_score || scores[l][j] > 0.0f;
      }
    }
    Assignment result = assign_unambiguous(scores, 1.25f);
    if (!result.free_rows.empty() || result.pairs.size() != lists.size()) result.pairs = lists_by_family(lists, inputs, scores);
    if (!result.pairs.empty()) {
      for (const auto& [l, j] : result.pairs) store(state, inputs[j]->symbol, InputValue::of_json(lists[l].second));
      lists.clear();
      // Each list went where its words put it: tuples among them are read.
      std::erase(state.candidate.doubts, std::string(LOOSE_TUPLES));
      return;
    }
    if (any_score) doubt(state, "which list is which is not clear from the words before them");
  }

  // Segments each written as a run of its two ends ("the line segments 1 1, 5 5 and 1 5, 5 1")
  // are the points of the one list input whose meaning names as many, in question order.
  if (lists.size() >= 2 && inputs.size() == 1) {
    const size_t layout = point_layout_size(*inputs[0]);
    bool pairs = layout >= 2 && named_points(*inputs[0]) == 2 * lists.size();
    for (size_t l = 0; pairs && l < lists.size(); ++l)
      pairs = list_depth(lists[l].second) == 1 && lists[l].second.size() == 2 * layout;
    if (pairs) {
      Json merged = Json::array();
      for (const auto& [position, value] : lists)
        for (const Json& x : value.items()) merged.push_back(x);
      store(state, inputs[0]->symbol, InputValue::of_json(std::move(merged)));
      lists.clear();
      return;
    }
  }

  // In question order, each list into the next list input it fits; an optional input that
  // it does not fit is passed over, a required one stops the search.
  size_t c = 0;
  for (const auto& [position, value] : lists) {
    bool placed = false;
    for (size_t k = c; k < inputs.size(); ++k) {
      if (fits_list_input(value, *inputs[k])) {
        store(state, inputs[k]->symbol, InputValue::of_json(value));
        c = k + 1;
        placed = true;
        break;
      }
      if (inputs[k]->required) {
        c = k;
        break;
      }
    }
    if (!placed) {
      ++state.candidate.unread;
      // Its numbers, a list of points by its points: "(0, 0), (4, 0), (4, 1)".
      std::vector<std::string> items;
      if (value.is_array())
        for (const Json& item : value.items())
          items.push_back(item.is_array() ? "(" + stated_text(item, state.candidate.written) + ")"
                                          : stated_text(item, state.candidate.written));
      const std::string text = value.is_array() ? join(items, ", ") : stated_text(value, state.candidate.written);
      state.candidate.free_numbers.push_back({text, "no input of this capability left takes the list"});
      ++state.candidate.unread_quoted;
      // Nor would any computation take it, which is said as of a list placed.
      if (const std::optional<Token> number = value.is_array() ? number_beyond_doubles(value) : std::nullopt)
        if (const std::string why = *beyond_doubles_reason(*number);
            std::find(state.candidate.doubts.begin(), state.candidate.doubts.end(), why) == state.candidate.doubts.end())
          doubt(state, why);
    }
  }
  lists.clear();
}

void check_point_labels(const Procedure& procedure, const std::vector<Token>& tokens, ReadingState& state) {
  std::vector<std::string> labels = point_labels(tokens);
  if (labels.empty()) return;
  // A letter of one of the capability's own points ("P" of px, py) labels that point, not a
  // vertex of the list: "P(1, 3) ... the triangle A(0,0), B(4,0), C(0,8)".
  for (const CoordinatePoint& point : coordinate_points(procedure, ReadingState{})) {
    std::erase_if(labels, [&](const std::string& l) {
      return std::find(point.labels.begin(), point.labels.end(), l) != point.labels.end() ||
             point.name == lower_case(l) + "_";
    });
  }
  for (const InputSpec& in : procedure.inputs) {
    if (!input_in_class(in, InputClass::Lists) || !state.read_values.contains(in.symbol)) continue;
    // The letters the meaning names before its layout: "triangle vertices A, B, C: x1 y1, ...".
    std::vector<std::string> letters;
    for (const Token& t : tokenize_question(std::string_view(in.meaning).substr(0, in.meaning.find(':'))))
      if (t.kind == TokenKind::Word && t.text.size() == 1 && t.text[0] >= 'A' && t.text[0] <= 'Z') letters.push_back(t.text);
    const bool shared = std::any_of(labels.begin(), labels.end(), [&](const std::string& l) {
      return std::find(letters.begin(), letters.end(), l) != letters.end();
    });
    if (shared && labels != letters)
      doubt(state, "the points are labelled in another order than " + join(letters, ", ") + " of the capability");
  }
}

// [SECTION] Numbers

namespace {

struct FreeNumber {
  size_t position = 0;
  std::optional<UnitReading> unit;
  bool percent = false;
  std::vector<WeightedWord> context;
};

// The number as the question writes it, with its unit: "8", "10 cm", "20 degrees", "20%".
std::string stated_number(const std::vector<Token>& tokens, const FreeNumber& number) {
  const size_t span = number.percent ? 1 : number.unit ? number.unit->span : 0;
  std::string text = tokens[number.position].text;
  for (size_t k = number.position + 1; k <= number.position + span && k < tokens.size(); ++k)
    text += (tokens[k].after_space ? " " : "") + tokens[k].text;
  return text;
}

// Whether the number may go to the input by its unit (and, for an integer, its value).
bool is_sides_count(const InputSpec& input) {
  return input.type == InputType::Integer && lower_case(input.meaning).starts_with("number of sides");
}

// "a square of side 5", "side length 5", "side = 5": a number after the singular "side" is a
// side's length. A count of sides is written "5 sides" or "5-sided", and is read apart.
bool measures_one_side(const std::vector<Token>& tokens, size_t p) {
  size_t q = p;
  if (q > 0 && (tokens[q - 1].lower == "of" || tokens[q - 1].lower == "is" || tokens[q - 1].text == "=")) --q;
  if (q > 0 && tokens[q - 1].lower == "length") --q;
  return q > 0 && tokens[q - 1].lower == "side";
}

bool may_take(const Pack& pack, const InputSpec& input, const Token& token, const FreeNumber& number, bool one_unit) {
  const Kind* kind = dimensioned_kind(pack, input);
  // An angle goes only where an angle is taken, whatever the other numbers' units.
  const bool unit_fits = kind == nullptr ? unit_fits_number_input(input, number.unit, one_unit)
                                         : number.unit && number.unit->unit.dim == kind->dim;
  if (!unit_fits) return false;
  return input.type != InputType::Integer || (is_whole(token.value) && !number.percent);
}

// The words of a number input: "35.68°" reads "degrees" after the number, and a latitude or
// longitude is counted in them whether or not its meaning says so.
WordSet number_input_words(const InputSpec& input) {
  WordSet words = input_words(input);
  if (counts_degrees(input)) insert_word(words, normalize_word("degrees"));
  return words;
}

WordSet meaning_words(std::string_view meaning) {
  WordSet set;
  for (std::string& w : key_words(meaning)) insert_word(set, std::move(w));
  return set;
}

// The words of an output's meaning and of its symbol's "_" parts.
WordSet output_words(const OutputSpec& output) {
  WordSet set = meaning_words(output.meaning);
  for (std::string& part : symbol_parts(output.symbol))
    if (!part.empty()) insert_word(set, std::move(part));
  return set;
}

// An input described only by generic nouns ("the value"), which a lone number may fill.
bool has_only_generic_words(const InputSpec& input) {
  for (const std::string& w : key_words(input.meaning))
    if (!is_generic_noun(w) && code_point_count(w) != 1) return false;
  return true;
}

// The other name a meaning gives its input in brackets right after its symbol: "length" of
// "height (length) of the prism".
std::vector<std::string> other_name(const InputSpec& input) {
  const std::vector<Token> meaning = model_text_tokens(input.meaning);
  const std::vector<std::string> own = symbol_parts(input.symbol);
  if (meaning.size() < 4 || meaning[0].kind != TokenKind::Word || meaning[1].text != "(" ||
      std::find(own.begin(), own.end(), meaning[0].norm) == own.end())
    return {};
  std::vector<std::string> words;
  for (size_t i = 2; i < meaning.size() && meaning[i].text != ")"; ++i)
    if (meaning[i].kind == TokenKind::Word) words.push_back(meaning[i].norm);
  return words;
}

// A word that several inputs' words share tells them apart only where it is the input's own
// symbol: "rectangle" of "length of the rectangle" and "width of the rectangle" counts for
// neither, "base" of "length of the base" (symbol base) and "height perpendicular to the base"
// only for base. So does a word of the capability's name, the solid or figure every input
// belongs to, among several inputs: "prism" of "height (length) of the prism" says nothing in
// "an octagonal prism with side 2".
void keep_telling_words(const Procedure& procedure, const std::vector<const InputSpec*>& inputs,
                        std::vector<WordSet>& words) {
  WordSet shared = inputs.size() >= 2 ? content_word_set(procedure.name) : WordSet();
  for (size_t a = 0; a < words.size(); ++a)
    for (const std::string& w : words[a])
      for (size_t b = a + 1; b < words.size(); ++b)
        if (words[b].contains(w)) insert_word(shared, w);
  for (size_t a = 0; a < words.size(); ++a) {
    std::vector<std::string> own = symbol_parts(inputs[a]->symbol);
    for (std::string& w : other_name(*inputs[a])) own.push_back(std::move(w));
    for (const std::string& w : shared)
      if (std::find(own.begin(), own.end(), w) == own.end()) words[a].erase(w);
  }
}

// Words that tell like members apart by size alone, which the family's meanings leave open.
constexpr std::array<std::string_view, 2> SIZE_WORDS = {"major", "minor"};

// Whether the words right before the number at `value` are the whole label of a like family
// ("semi-minor axis" for "one semi-axis"): each word of the label, and besides only a size
// word. With `joined`, only "," and "and" stand between `from` and the label.
bool labelled_member(const std::vector<Token>& tokens, const std::vector<std::string>& label, size_t from, size_t value,
                     bool joined) {
  const auto label_word = [&](std::string_view w) {
    return std::find(label.begin(), label.end(), w) != label.end() ||
           std::find(SIZE_WORDS.begin(), SIZE_WORDS.end(), w) != SIZE_WORDS.end();
  };
  WordSet said;
  size_t t = value;
  while (t > from && tokens[t - 1].kind == TokenKind::Word && value - t < 4) {
    std::vector<std::string> parts;
    for (std::string_view part : split_at_dashes(tokens[t - 1].lower)) parts.push_back(normalize_word(part));
    if (!std::all_of(parts.begin(), parts.end(), label_word)) break;
    --t;
    for (std::string& w : parts) insert_word(said, std::move(w));
  }
  for (size_t u = from; joined && u < t; ++u)
    if (tokens[u].text != "," && tokens[u].lower != "and") return false;
  return !label.empty() && std::all_of(label.begin(), label.end(), [&](const std::string& w) {
    return w.find('-') != std::string::npos || said.contains(w);
  });
}

// Whether the members' meanings differ by an ordinal alone ("one semi-axis", "the other
// semi-axis"), so that no order of theirs is wrong; "semi-axis along x" and "along y" differ.
bool same_but_ordinal(const std::vector<const InputSpec*>& family) {
  const auto words = [](const InputSpec& in) {
    std::vector<std::string> w = key_words(in.meaning);
    std::erase_if(w, [](const std::string& x) { return std::find(ORDINAL_WORDS.begin(), ORDINAL_WORDS.end(), x) != ORDINAL_WORDS.end(); });
    return w;
  };
  return std::all_of(family.begin(), family.end(), [&](const InputSpec* in) { return words(*in) == words(*family[0]); });
}

// Like inputs given in one run ("sides 5, 7 and 5", "diagonals 10 and 16"): when the free
// numbers of one run are as many as the free inputs of one family (a, b, c; d1, d2; r1, r2)
// whose meanings differ only by their ordinal, and nothing in the run's words points to
// another input, the run is read in order, as the question lists them. Inputs that are not
// like ("outer radius" and "inner radius") never are: "radii 3 and 7" stays unread.
void read_like_inputs(const std::vector<Token>& tokens, const std::vector<FreeNumber>& numbers,
                      const std::vector<const InputSpec*>& inputs, const std::vector<std::vector<float>>& scores,
                      const std::vector<std::vector<unsigned char>>& takes, Assignment& result) {
  if (result.free_rows.size() < 2 || result.free_columns.size() < 2) return;
  std::vector<const InputSpec*> family;
  std::vector<size_t> columns;
  for (size_t c : result.free_columns) {
    if (!family.empty() && family_meaning(*inputs[c]) != family_meaning(*family[0])) {
      if (inputs[c]->required) return;  // a required input of another kind is left too
      continue;
    }
    if (!inputs[c]->required) continue;
    family.push_back(inputs[c]);
    columns.push_back(c);
  }
  if (family.size() < 2 || !family_symbols(family)) return;
  const std::vector<size_t>& run = result.free_rows;  // in question order
  if (run.size() != family.size()) return;
  const std::vector<std::string> label = family_meaning(*family[0]);
  for (size_t k = 0; k + 1 < run.size(); ++k) {
    // One run: only ",", "and" and the number's own unit between two numbers, or the
    // family's whole label before each number ("semi-major axis 60 m and semi-minor axis 40 m").
    const FreeNumber& number = numbers[run[k]];
    const size_t after = number.position + 1 + (number.unit ? number.unit->span : 0) + (number.percent ? 1 : 0);
    const size_t next = numbers[run[k + 1]].position;
    bool plain = true;
    for (size_t t = after; t < next; ++t)
      plain = plain && (tokens[t].text == "," || tokens[t].lower == "and");
    if (!plain && !(same_but_ordinal(family) && labelled_member(tokens, label, after, next, true) &&
                    labelled_member(tokens, label, 0, number.position, false)))
      return;
  }
  for (size_t k = 0; k < run.size(); ++k) {
    if (!takes[run[k]][columns[k]]) return;
    for (size_t c = 0; c < inputs.size(); ++c)
      if (scores[run[k]][c] > 0.0f && std::find(columns.begin(), columns.end(), c) == columns.end()) return;
  }
  for (size_t k = 0; k < run.size(); ++k) result.pairs.emplace_back(run[k], columns[k]);
  result.free_rows.clear();
  result.free_columns.clear();
}

// A percent left free goes to the one free input that takes a percent, a ratio ("dilate (2, 3) by
// 200%" gives the scale factor 2): no other input may take it.
void read_percent_ratio(const std::vector<FreeNumber>& numbers, const std::vector<std::vector<unsigned char>>& takes,
                        Assignment& result) {
  for (size_t k = 0; k < result.free_rows.size(); ++k) {
    const size_t r = result.free_rows[k];
    if (!numbers[r].percent) continue;
    std::vector<size_t> ratios;
    for (size_t c : result.free_columns)
      if (takes[r][c]) ratios.push_back(c);
    if (ratios.size() != 1) continue;
    result.pairs.emplace_back(r, ratios[0]);
    std::erase(result.free_columns, ratios[0]);
    result.free_rows.erase(result.free_rows.begin() + static_cast<std::ptrdiff_t>(k--));
  }
}

// The stem of a numbered symbol ("lat" of lat1, "x" of x0); empty for any other symbol.
std::string_view numbered_stem(std::string_view symbol) {
  if (symbol.size() < 2 || symbol.back() < '0' || symbol.back() > '9') return {};
  return symbol.substr(0, symbol.size() - 1);
}

// Labels repeated for each member of numbered families ("latitude 40.7, longitude -74.0 and
// latitude 34.05, longitude -118.25" into lat1, lon1, lat2, lon2): when the words of every
// free number pick one family (lat1, lat2; lon1, lon2) by a margin, and each family picked
// gets as many numbers as it has free members, each family takes its numbers in question
// order. Words that name the order ("the second circle has radius 2, the first 3") leave
// them unread.
void read_families_in_turn(const std::vector<FreeNumber>& numbers, const std::vector<const InputSpec*>& inputs,
                           const WordWeights& weights, const std::vector<std::vector<unsigned char>>& takes,
                           Assignment& result) {
  if (result.free_rows.size() < 2) return;
  std::vector<std::vector<size_t>> families;  // free columns, in pack order
  for (size_t c : result.free_columns) {
    const std::string_view stem = numbered_stem(inputs[c]->symbol);
    auto it = families.end();
    if (!stem.empty())
      it = std::find_if(families.begin(), families.end(),
                        [&](const std::vector<size_t>& f) { return numbered_stem(inputs[f[0]]->symbol) == stem; });
    if (it == families.end()) it = families.insert(families.end(), std::vector<size_t>{});
    it->push_back(c);
  }
  for (const std::vector<size_t>& f : families) {
    std::vector<const InputSpec*> members;
    for (size_t c : f) members.push_back(inputs[c]);
    if (members.size() >= 2 && !family_symbols(members)) return;
  }
  std::vector<std::vector<size_t>> rows(families.size());
  for (size_t r : result.free_rows) {
    for (const WeightedWord& w : numbers[r].context)
      if (std::find(ORDINAL_WORDS.begin(), ORDINAL_WORDS.end(), w.word) != ORDINAL_WORDS.end() || w.word == "last" ||
          w.word == "latter" || w.word == "former")
        return;
    size_t best = families.size();
    float first = 0.0f, second = 0.0f;
    for (size_t f = 0; f < families.size(); ++f) {
      // Every word of the members counts here, also the one they share ("latitude").
      float s = 0.0f;
      for (size_t c : families[f]) s = std::max(s, score_context_words(numbers[r].context, number_input_words(*inputs[c]), weights));
      if (s > first) {
        second = first, first = s, best = f;
      } else if (s > second) {
        second = s;
      }
    }
    if (best == families.size() || first <= 1.5f * second) return;
    rows[best].push_back(r);
  }
  std::vector<std::pair<size_t, size_t>> pairs;
  for (size_t f = 0; f < families.size(); ++f) {
    if (rows[f].empty()) continue;
    if (rows[f].size() != families[f].size()) return;
    for (size_t k = 0; k < rows[f].size(); ++k) {
      if (!takes[rows[f][k]][families[f][k]]) return;
      pairs.emplace_back(rows[f][k], families[f][k]);
    }
  }
  for (const auto& pair : pairs) {
    result.pairs.push_back(pair);
    std::erase(result.free_columns, pair.second);
  }
  result.free_rows.clear();
}

// A compound of the input's meaning ("half-angle") that the number's words meet only by one
// of its parts ("apex angle 180"), while the question says none of its other parts: the
// number may be another quantity of that noun.
std::optional<std::string> half_a_compound(const InputSpec& input, const std::vector<WeightedWord>& context,
                                           const WordSet& question) {
  for (const Token& t : model_text_tokens(input.meaning)) {
    if (t.kind != TokenKind::Word || t.lower.find('-') == std::string::npos) continue;
    std::vector<std::string> parts;
    for (std::string_view part : split_at_dashes(t.lower))
      if (!part.empty()) parts.push_back(normalize_word(part));
    const auto in_context = [&](const std::string& p) {
      return std::any_of(context.begin(), context.end(), [&](const WeightedWord& w) { return w.word == p; });
    };
    if (std::none_of(parts.begin(), parts.end(), in_context)) continue;
    const bool all_said = std::all_of(parts.begin(), parts.end(), [&](const std::string& p) { return question.contains(p); });
    if (!all_said) return t.lower;
  }
  return std::nullopt;
}

// The word right before the number at `p`, past "of", "is", "=" and the like: its normal
// form, a measure's adjective as its noun ("high" as "height").
std::optional<std::string> label_before(const std::vector<Token>& tokens, size_t p) {
  while (p > 0) {
    const Token& t = tokens[--p];
    if (t.kind == TokenKind::Symbol && is_one_of(t, "=:")) continue;
    if (t.kind != TokenKind::Word) return std::nullopt;
    if (is_stopword(t.lower)) continue;
    return std::string(measure_noun(t.norm));
  }
  return std::nullopt;
}

InputValue number_value(const Pack& pack, const InputSpec& input, const Token& token, const FreeNumber& number) {
  if (dimensioned_kind(pack, input) != nullptr) return quantity_text(token, *number.unit);
  if (number.percent && lower_case(input.meaning).find("percent") == std::string::npos)
    return InputValue::of_float(token.value / 100.0);
  if (degrees_of(input, number.unit)) return InputValue::of_float(in_degrees(token.value, *number.unit));
  if (input.type == InputType::Integer) return whole_input_value(token.value);
  return InputValue::of_float(token.value);
}

// Whether the word right before the number at `p` says it is a latitude or a longitude
// ("latitude 52.5°", also as a compass point writes it), which only such an input takes.
bool placed_on_the_globe(const std::vector<Token>& tokens, size_t p) {
  const std::optional<std::string> label = label_before(tokens, p);
  return label && (*label == "latitude" || *label == "longitude") && p > 0 && tokens[p - 1].kind == TokenKind::Word;
}

// An angle given by a bare number where the question names its unit of angles apart ("Using
// radians, a sector has angle 0.6", "the radian measure of the angle is 0.6"): the number may be
// in that unit or in degrees, which an angle input counts, so it is left out of the form. An
// angle written with its unit ("0.6 rad", "0.6 (radians)") was read into degrees already.
void check_angles_stated_apart(const Procedure& procedure, const std::vector<Token>& tokens, ReadingState& state) {
  const std::optional<std::string> apart = angle_unit_apart(tokens);
  if (!apart) return;
  for (const InputSpec& in : procedure.inputs) {
    const auto at = state.value_positions.find(in.symbol);
    if (!takes_number(in) || !counts_degrees(in) || at == state.value_positions.end()) continue;
    const size_t p = at->second;
    if (is_angle_unit(read_unit_after(tokens, tokens.size(), p)) || is_angle_unit(read_unit_word_after(tokens, p)))
      continue;
    withhold(state, in.symbol, tokens[p].text,
             "the question gives its angles in " + *apart + ", but writes no unit after " + tokens[p].text);
  }
}

// The way the words before the number at `p` put it: -1 for a start ("from latitude 51.5",
// "from x = 0"), +1 for an end ("to x = 2"), 0 when no word of a way stands among the three
// words before it.
int number_way(const std::vector<Token>& tokens, size_t p) {
  size_t words = 0;
  for (size_t q = p; q-- > 0 && words < 3;) {
    const Token& t = tokens[q];
    if (t.kind == TokenKind::Number || t.kind == TokenKind::List || is_one_of(t, ",;.?!:")) return 0;
    if (t.kind != TokenKind::Word) continue;
    if (const int mark = way_word(tokens, q)) return mark;
    ++words;
  }
  return 0;
}

// Numbers read into the start and the end of a way, inputs numbered in turn whose meanings name
// them apart ("latitude of the start", "latitude of the destination"; "start x", "end x"): a
// number whose words put it at the other end ("to latitude 48.9 from latitude 51.5" read in
// question order) leaves the way's values out of the form, and says why.
void check_way_numbers(const Procedure& procedure, const std::vector<Token>& tokens, ReadingState& state) {
  for (const InputSpec& first : procedure.inputs) {
    const std::string_view stem = numbered_stem(first.symbol);
    if (stem.empty() || !takes_number(first)) continue;
    for (const InputSpec& second : procedure.inputs) {
      if (numbered_stem(second.symbol) != stem || second.symbol.back() != first.symbol.back() + 1) continue;
      const ValueRole start = value_role(procedure, first.meaning, true);
      const ValueRole end = value_role(procedure, second.meaning, true);
      if (start.kind.empty() || end.kind.empty() || start.kind == end.kind) continue;
      const auto at_start = state.value_positions.find(first.symbol);
      const auto at_end = state.value_positions.find(second.symbol);
      if (at_start == state.value_positions.end() || at_end == state.value_positions.end()) continue;
      const size_t p = at_start->second, q = at_end->second;
      std::optional<std::string> why;
      if (number_way(tokens, p) == 1)
        why = "the words before " + tokens[p].text + " make it the " + end.noun + ", not the " + start.noun;
      else if (number_way(tokens, q) == -1)
        why = "the words before " + tokens[q].text + " make it the " + start.noun + ", not the " + end.noun;
      if (!why) continue;
      // Every input of the two ends goes: "lon1" and "lon2" beside "lat1" and "lat2".
      for (const InputSpec& in : procedure.inputs) {
        const bool of_way = !numbered_stem(in.symbol).empty() &&
                            (in.symbol.back() == first.symbol.back() || in.symbol.back() == second.symbol.back());
        if (of_way && state.read_values.erase(in.symbol) > 0) state.value_positions.erase(in.symbol);
      }
      state.candidate.unplaced.push_back({tokens[p].text + ", " + tokens[q].text, std::move(*why)});
      return;
    }
  }
}

}  // namespace

void read_ranges(const Pack& pack, const Procedure& procedure, const std::vector<Token>& tokens, ReadingState& state) {
  const InputSpec* start = nullptr;
  const InputSpec* end = nullptr;
  for (const InputSpec& in : procedure.inputs) {
    if (!takes_number(in) || state.read_values.contains(in.symbol) || dimensioned_kind(pack, in) != nullptr) continue;
    if (in.meaning.starts_with("start ")) start = &in;
    if (in.meaning.starts_with("end ")) end = &in;
  }
  if (start == nullptr || end == nullptr || start->meaning.substr(6) != end->meaning.substr(4)) return;
  std::optional<size_t> found;
  for (size_t p = 1; p + 2 < tokens.size(); ++p) {
    const std::string& opener = tokens[p - 1].lower;
    const std::string_view joiner = opener == "from" ? "to" : opener == "between" ? "and" : "";
    if (joiner.empty() || tokens[p + 1].lower != joiner) continue;
    if (tokens[p].kind != TokenKind::Number || tokens[p + 2].kind != TokenKind::Number || state.consumed[p] ||
        state.consumed[p + 2] || value_unit_after(tokens, p) || value_unit_after(tokens, p + 2))
      continue;
    if (found) return;  // two ranges: which one the inputs take is not clear
    found = p;
  }
  if (!found) return;
  store(state, start->symbol, InputValue::of_float(tokens[*found].value));
  store(state, end->symbol, InputValue::of_float(tokens[*found + 2].value));
  note_beyond(state, start->symbol, tokens, *found);
  note_beyond(state, end->symbol, tokens, *found + 2);
  state.consumed[*found] = state.consumed[*found + 2] = 1;
}

void place_numbers(const AskIndex& index, const Pack& pack, const Procedure& procedure,
                   const std::vector<Token>& tokens, ReadingState& state) {
  const size_t n = tokens.size();
  const bool one_unit = one_unit_throughout(tokens);
  const std::string members = member_letters(procedure);
  std::vector<FreeNumber> numbers;
  for (size_t t = 0; t < n; ++t) {
    if (tokens[t].kind != TokenKind::Number || state.consumed[t]) continue;
    if (t > 0 && tokens[t - 1].kind == TokenKind::Symbol && tokens[t - 1].text == "^") continue;  // an exponent
    FreeNumber number;
    number.position = t;
    number.unit = value_unit_after(tokens, t);
    number.percent = t + 1 < n && tokens[t + 1].text == "%";
    const size_t extra = number.percent ? 1 : (number.unit ? number.unit->span : 0);
    number.context = read_context_words(tokens, t, extra, 0, 0, members);
    numbers.push_back(std::move(number));
  }
  std::vector<const InputSpec*> inputs;
  auto it = procedure.inputs.cbegin();
  while (const InputSpec* in = next_unread_input(it, procedure.inputs.cend(), InputClass::Numbers, state.read_values))
    inputs.push_back(in);
  std::vector<WordSet> words;
  for (const InputSpec* in : inputs) words.push_back(number_input_words(*in));
  keep_telling_words(procedure, inputs, words);

  std::vector<std::vector<float>> scores(numbers.size(), std::vector<float>(inputs.size(), 0.0f));
  std::vector<std::vector<unsigned char>> takes(numbers.size(), std::vector<unsigned char>(inputs.size(), 0));
  for (size_t r = 0; r < numbers.size(); ++r)
    for (size_t c = 0; c < inputs.size(); ++c)
      if (may_take(pack, *inputs[c], tokens[numbers[r].position], numbers[r], one_unit) &&
          !(is_sides_count(*inputs[c]) && measures_one_side(tokens, numbers[r].position)) &&
          !(placed_on_the_globe(tokens, numbers[r].position) && !names_place_on_globe(*inputs[c]))) {
        takes[r][c] = 1;
        scores[r][c] = score_context_words(numbers[r].context, words[c], index.word_weights);
      }
  // "side length 4": a measure noun after an input's own symbol measures that input, whatever
  // other input the noun alone may name ("height (length) of the prism").
  for (size_t r = 0; r < numbers.size(); ++r) {
    const size_t p = numbers[r].position;
    if (p < 2 || tokens[p - 1].kind != TokenKind::Word || !is_measure_noun(tokens[p - 1].norm)) continue;
    const auto named = std::find_if(inputs.begin(), inputs.end(), [&](const InputSpec* in) {
      const std::vector<std::string> own = symbol_parts(in->symbol);
      return std::find(own.begin(), own.end(), tokens[p - 2].norm) != own.end();
    });
    if (named == inputs.end()) continue;
    for (size_t c = 0; c < inputs.size(); ++c)
      if (inputs[c] != *named) scores[r][c] = 0.0f;
  }
  Assignment result = assign_unambiguous(scores, 1.5f);

  read_like_inputs(tokens, numbers, inputs, scores, takes, result);
  read_families_in_turn(numbers, inputs, index.word_weights, takes, result);
  read_percent_ratio(numbers, takes, result);

  // The lone number: one number left, one required input left, described only by generic
  // nouns, and nothing in the number's words pointing anywhere else.
  size_t free_numbers = result.free_rows.size();
  if (result.free_rows.size() == 1) {
    std::vector<size_t> required;
    for (size_t c : result.free_columns)
      if (inputs[c]->required) required.push_back(c);
    const size_t r = result.free_rows[0];
    if (required.size() == 1) {
      const size_t c = required[0];
      const FreeNumber& number = numbers[r];
      const InputSpec& input = *inputs[c];
      bool lone = std::all_of(scores[r].begin(), scores[r].end(), [](float s) { return s == 0.0f; }) &&
                  dimensioned_kind(pack, input) == nullptr &&
                  (input.type != InputType::Integer || is_whole(tokens[number.position].value)) &&
                  (!number.unit || is_dimensionless(number.unit->unit)) && has_only_generic_words(input) &&
                  (!number.percent || takes_percent(input));
      for (size_t o = 0; lone && o < procedure.outputs.size(); ++o)
        lone = score_context_words(number.context, meaning_words(procedure.outputs[o].meaning), index.word_weights) <= 0.0f;
      if (lone) {
        result.pairs.emplace_back(r, c);
        free_numbers = 0;
      }
    }
  }
  // A number whose unit no input takes is refused by what the unit measures, and the ask says
  // so ("2 m³" for a radius, "30°" for a length).
  const bool takes_an_angle = std::any_of(procedure.inputs.begin(), procedure.inputs.end(),
                                          [](const InputSpec& in) { return takes_number(in) && counts_degrees(in); });
  // Every other number left is quoted by the ask too, with why: no input left that takes it,
  // or words that do not tell which of those left it is (the words an input shares with its
  // siblings tell none of them: "radius" of r1 and r2).
  std::vector<std::string> left[2];  // no input left; none told
  for (size_t k = 0; k < result.free_rows.size() && free_numbers > 0; ++k) {
    const size_t r = result.free_rows[k];
    const bool taken = std::any_of(takes[r].begin(), takes[r].end(), [](unsigned char t) { return t != 0; });
    if (const std::optional<std::string> why = taken ? std::nullopt : refused_unit(numbers[r].unit, one_unit, takes_an_angle)) {
      state.candidate.unplaced.push_back({stated_number(tokens, numbers[r]), *why});
      ++state.candidate.unread_quoted;
      continue;
    }
    const bool input_left = std::any_of(result.free_columns.begin(), result.free_columns.end(),
                                        [&](size_t c) { return takes[r][c] != 0; });
    left[input_left ? 1 : 0].push_back(stated_number(tokens, numbers[r]));
  }
  state.candidate.unread += free_numbers;
  for (size_t why = 0; why < 2; ++why) {
    if (left[why].empty()) continue;
    const bool one = left[why].size() == 1;
    const std::string them = one ? "it" : "them";
    const std::string text = why == 0 ? "this capability has no input left for " + them
                                      : "the words around " + them + " do not tell which input of this capability " +
                                            (one ? "it is" : "they are");
    state.candidate.free_numbers.push_back({join(left[why], ", "), text});
    state.candidate.unread_quoted += left[why].size();
  }

  std::vector<WordSet> outputs;
  // An output whose meaning lists its values ("equilateral / isosceles / scalene") is named
  // by its symbol only: "sides 5, 7, 5 isosceles or scalene?" says the values, no result noun.
  // "sides 5, 12 and 13 by its angles": the criterion written after "by" describes no number.
  const std::optional<std::string> criterion = written_criterion(procedure, tokens);
  for (const OutputSpec& o : procedure.outputs) {
    if (o.meaning.find(" / ") == std::string::npos) {
      outputs.push_back(output_words(o));
      continue;
    }
    if (criterion && *criterion == o.symbol) continue;
    WordSet named;
    for (std::string& part : symbol_parts(o.symbol))
      if (!part.empty()) insert_word(named, std::move(part));
    outputs.push_back(std::move(named));
  }
  // The asked phrase names a result by design ("the volume of a sphere with radius 6"): its
  // words say nothing about the numbers after it. A result's noun elsewhere ("a diameter of
  // 12") still does.
  const PhraseWords asked = read_asked_phrase(tokens).words;
  const WordSet question = question_word_set(tokens);
  for (const auto& [r, c] : result.pairs) {
    const FreeNumber& number = numbers[r];
    const Token& token = tokens[number.position];
    const InputSpec& input = *inputs[c];
    const size_t extra = number.percent ? 1 : (number.unit ? number.unit->span : 0);
    const std::vector<WeightedWord> context =
        read_context_words(tokens, number.position, extra, asked.begin, asked.end, members);
    const WordSet own = input_words(input);
    const float s_in = score_context_words(context, own, index.word_weights);
    // A word of the input right before the number ("a chord in a circle of radius 8") names
    // it, whatever result the words further back name.
    const std::optional<std::string> label = label_before(tokens, number.position);
    const bool labelled = label && own.contains(*label);
    // A number whose words name another quantity is not this input's value: it stays out of
    // the inputs, so that the form of an unanswered question is not filled with it. The
    // question's own noun ("the diameter") says best why.
    std::optional<std::string> why = misnamed_number(tokens, number.position, input, asked.begin, asked.end);
    if (!why)
      if (std::optional<std::string> compound = half_a_compound(input, number.context, question))
        why = "the words before " + token.text + " say only part of '" + *compound + "' (" + input.symbol + ")";
    for (size_t o = 0; o < outputs.size() && !why; ++o) {
      if (labelled && !outputs[o].contains(*label)) continue;
      if (s_in < score_context_words(context, outputs[o], index.word_weights))
        why = "the words before " + token.text + " describe a result, not " + input.symbol;
    }
    if (why) {
      state.candidate.unplaced.push_back({stated_number(tokens, number), std::move(*why)});
      continue;
    }
    store(state, input.symbol, number_value(pack, input, token, number));
    state.value_positions[input.symbol] = number.position;
  }
  check_angles_stated_apart(procedure, tokens, state);
  check_way_numbers(procedure, tokens, state);
}

// [SECTION] Documented phrases

namespace {

// A phrase the capability's own text gives a value: "'end of the major/minor axis' means t
// = 0 / 90 degrees" (an assumption, for the input t) or "'Earth' means 6371 km" (in the
// meaning of the input it sets). A word written "a/b" gives one phrase per choice, each
// with the value in the same place.
struct DocumentedPhrase {
  std::vector<std::string> words;  // the phrase's content words, normalised
  const InputSpec* input = nullptr;
  double value = 0.0;
};

std::vector<std::string> content_words_of(std::string_view text) {
  std::vector<std::string> out;
  for (std::string& w : split_word_tokens(model_text_tokens(lower_case(text))))
    if (!is_stopword(w)) out.push_back(normalize_word(w));
  return out;
}

// The phrases of one text; `own` is the input whose meaning the text is, else null.
void documented_phrases(const Procedure& procedure, std::string_view text, const InputSpec* own,
                        std::vector<DocumentedPhrase>& out) {
  const size_t open = text.find('\'');
  const size_t close = open == std::string_view::npos ? open : text.find('\'', open + 1);
  constexpr std::string_view MEANS = "' means ";
  if (close == std::string_view::npos || text.compare(close, MEANS.size(), MEANS) != 0) return;
  const std::string_view phrase = text.substr(open + 1, close - open - 1);
  std::vector<Token> rest = model_text_tokens(text.substr(close + MEANS.size()));
  const InputSpec* input = own;
  size_t p = 0;
  if (input == nullptr) {
    if (rest.size() < 3 || rest[1].text != "=") return;
    for (const InputSpec& in : procedure.inputs)
      if (in.symbol == rest[0].text && takes_number(in)) input = &in;
    p = 2;
  }
  if (input == nullptr) return;
  std::vector<double> values;
  for (; p < rest.size() && rest[p].kind == TokenKind::Number; p += 2) {
    values.push_back(rest[p].value);
    if (p + 1 >= rest.size() || rest[p + 1].text != "/") break;
  }
  // The choices of the one word written "a/b": as many as the values, or none.
  const size_t slash = phrase.find('/');
  if (slash == std::string_view::npos) {
    if (values.size() == 1) out.push_back({content_words_of(phrase), input, values[0]});
    return;
  }
  const size_t begin = phrase.rfind(' ', slash) == std::string_view::npos ? 0 : phrase.rfind(' ', slash) + 1;
  const size_t end = std::min(phrase.find(' ', slash), phrase.size());
  std::vector<std::string_view> choices;
  for (size_t from = begin; from <= end;) {
    const size_t to = std::min(phrase.find('/', from), end);
    choices.push_back(phrase.substr(from, to - from));
    from = to + 1;
  }
  if (choices.size() != values.size()) return;
  for (size_t k = 0; k < choices.size(); ++k) {
    const std::string written = std::string(phrase.substr(0, begin)) + std::string(choices[k]) + std::string(phrase.substr(end));
    out.push_back({content_words_of(written), input, values[k]});
  }
}

}  // namespace

void read_documented_phrases(const Procedure& procedure, const std::vector<Token>& tokens, ReadingState& state) {
  std::vector<DocumentedPhrase> phrases;
  for (const std::string& a : procedure.assumptions) documented_phrases(procedure, a, nullptr, phrases);
  for (const InputSpec& in : procedure.inputs) documented_phrases(procedure, in.meaning, &in, phrases);
  if (phrases.empty()) return;
  std::vector<std::string> question;
  for (std::string& w : split_word_tokens(tokens))
    if (!is_stopword(w)) question.push_back(normalize_word(w));
  // Each input the question's words give one value: two phrases of one input that both stand
  // ("the end of the major axis ... of the minor axis") give it none.
  for (const DocumentedPhrase& phrase : phrases) {
    if (state.read_values.contains(phrase.input->symbol) || !has_word_run(question, phrase.words)) continue;
    const bool other = std::any_of(phrases.begin(), phrases.end(), [&](const DocumentedPhrase& o) {
      return o.input == phrase.input && o.value != phrase.value && has_word_run(question, o.words);
    });
    if (other) continue;
    store(state, phrase.input->symbol, InputValue::of_float(phrase.value));
    // "the end of the minor axis" is where it is only when the larger semi-axis is the one the
    // capability takes first.
    const auto sized = std::find_if(phrase.words.begin(), phrase.words.end(), [](const std::string& w) { return w == "major" || w == "minor"; });
    if (sized != phrase.words.end() && sized + 1 != phrase.words.end()) state.sized_noun = *(sized + 1);
  }
}

namespace {

// The sense of turning the word at `k` states: -1 clockwise ("clockwise", "cw", "deasil"), +1
// counterclockwise ("counterclockwise", "anti-clockwise", "ccw", "widdershins"); "counter" or
// "anti" written before "clockwise" as a word of its own turns it round, as its dashed and
// one-word spellings do. The sign of a direction ("in the negative direction", "the positive
// sense") and a turn "to the right" or "to the left" say the same. `first` is the first token of
// the words that say it, `last` the last; a sense of 0 for any other words.
struct Sense {
  int sense = 0;
  size_t first = 0;
  size_t last = 0;
};

Sense sense_at(const std::vector<Token>& tokens, size_t k) {
  const auto word = [&](size_t i, std::string_view w) {
    return i < tokens.size() && tokens[i].kind == TokenKind::Word && tokens[i].lower == w;
  };
  if (tokens[k].kind != TokenKind::Word) return {};
  std::string joined;
  for (std::string_view part : split_at_dashes(tokens[k].lower)) joined += part;
  for (std::string_view w : {"clockwise", "cw", "deasil", "deosil", "sunwise"}) {
    if (joined != w) continue;
    if (k > 0 && (word(k - 1, "counter") || word(k - 1, "anti") || word(k - 1, "contra"))) return {1, k - 1, k};
    return {-1, k, k};
  }
  for (std::string_view w : {"counterclockwise", "anticlockwise", "contraclockwise", "ccw", "acw", "widdershins",
                             "withershins"})
    if (joined == w) return {1, k, k};
  const std::string& w = tokens[k].lower;
  const int sign = w == "negative" || w == "negatively" ? -1 : w == "positive" || w == "positively" ? 1 : 0;
  if (sign != 0 && w.ends_with("ly")) return {sign, k, k};
  if (sign != 0)
    for (std::string_view noun : {"direction", "sense", "orientation", "rotation", "way"})
      if (word(k + 1, noun)) return {sign, k, k + 1};
  if ((w == "right" || w == "left") && k >= 2 && word(k - 1, "the") && (word(k - 2, "to") || word(k - 2, "towards")))
    return {w == "right" ? -1 : 1, k - 2, k};
  return {};
}

// The angle input whose positive sense is counterclockwise, by the capability's words ("angle in
// degrees, counterclockwise positive", "positive angle: counterclockwise looking from the axis
// tip"): a sense of turning the question states is that angle's sign. None when the capability
// says no sense or has no one angle.
const InputSpec* sensed_angle(const Procedure& procedure) {
  const auto says = [](std::string_view text) { return lower_case(text).find("counterclockwise") != std::string::npos; };
  const InputSpec* angle = nullptr;
  bool sensed = std::any_of(procedure.assumptions.begin(), procedure.assumptions.end(), says);
  for (const InputSpec& in : procedure.inputs) {
    if (!takes_number(in) || !counts_degrees(in)) continue;
    if (angle != nullptr) return nullptr;
    angle = &in;
    sensed = sensed || says(in.meaning);
  }
  return sensed ? angle : nullptr;
}

// Reads the sense of turning into the angle's sign: clockwise makes a counterclockwise angle
// negative. Both senses stated leave the angle out of the form, for one of them is not the
// question's.
void read_turn_sense(const Procedure& procedure, const std::vector<Token>& tokens, ReadingState& state) {
  const InputSpec* angle = sensed_angle(procedure);
  if (angle == nullptr) return;
  int sense = 0;
  bool both = false;
  std::vector<size_t> said;
  for (size_t k = 0; k < tokens.size(); ++k) {
    const Sense s = sense_at(tokens, k);
    if (s.sense == 0) continue;
    both = both || (sense != 0 && s.sense != sense);
    sense = s.sense;
    for (size_t t = s.first; t <= s.last; ++t) said.push_back(t);
    k = s.last;
  }
  if (sense == 0) return;
  // The words of a sense are a value: they say nothing about what is asked.
  for (size_t t : said)
    for (std::string_view part : split_at_dashes(tokens[t].lower))
      if (!part.empty()) insert_word(state.candidate.value_words, normalize_word(part));
  const auto it = state.read_values.find(angle->symbol);
  if (it == state.read_values.end() || it->second.kind != InputValue::Kind::Float) return;
  if (both) {
    const auto at = state.value_positions.find(angle->symbol);
    withhold(state, angle->symbol, at == state.value_positions.end() ? num_repr(it->second.number) : tokens[at->second].text,
             "the question turns both clockwise and counterclockwise");
    return;
  }
  if (sense < 0) it->second.number = -it->second.number;
}

}  // namespace

void read_documented_signs(const Procedure& procedure, const std::vector<Token>& tokens, ReadingState& state) {
  read_turn_sense(procedure, tokens, state);
  constexpr std::string_view NEGATES = "' in a question makes it negative";
  for (const std::string& assumption : procedure.assumptions) {
    const size_t end = assumption.find(NEGATES);
    const size_t open = end == std::string::npos ? end : assumption.rfind('\'', end - 1);
    if (open == std::string::npos) continue;
    const std::string word = assumption.substr(open + 1, end - open - 1);
    // A sense of turning is read above, with every spelling of it and of the other sense.
    const std::vector<Token> written = tokenize_question(word);
    if (written.size() == 1 && sense_at(written, 0).sense != 0) continue;
    // "it" is the input the assumption is about, named first.
    const InputSpec* input = nullptr;
    for (const Token& t : model_text_tokens(assumption)) {
      if (t.kind != TokenKind::Word) continue;
      for (const InputSpec& in : procedure.inputs)
        if (in.symbol == t.text) input = &in;
      break;
    }
    if (input == nullptr) continue;
    const bool said = std::any_of(tokens.begin(), tokens.end(), [&](const Token& t) { return t.lower == word; });
    const auto it = state.read_values.find(input->symbol);
    if (!said || it == state.read_values.end() || it->second.kind != InputValue::Kind::Float) continue;
    it->second.number = -it->second.number;
  }
}

void check_phrase_sizes(const Procedure& procedure, ReadingState& state) {
  if (state.sized_noun.empty()) return;
  std::optional<double> before;
  for (const InputSpec& in : procedure.inputs) {
    const std::vector<std::string> words = key_words(in.meaning);
    if (std::find(words.begin(), words.end(), state.sized_noun) == words.end()) continue;
    const auto it = state.read_values.find(in.symbol);
    if (it == state.read_values.end() || it->second.kind != InputValue::Kind::Float) continue;
    if (before && it->second.number > *before) {
      doubt(state, "the major and minor " + state.sized_noun + " are the larger and the smaller, but the larger is not given first");
      return;
    }
    before = it->second.number;
  }
}

// [SECTION] Counts and sizes

namespace {

// Words after "square" that make it a unit or an operation, not the polygon.
constexpr std::array<std::string_view, 6> NOT_A_SQUARE = {"root", "roots", "unit", "units", "of", "number"};

const InputSpec* sides_input(const Procedure& procedure, const ReadingState& state) {
  for (const InputSpec& in : procedure.inputs)
    if (is_sides_count(in) && !state.read_values.contains(in.symbol))
      return &in;
  return nullptr;
}

// The number of sides a word names at `p` ("hexagon", "octagonal", "equilateral triangle").
std::optional<int64_t> polygon_sides(const std::vector<Token>& tokens, size_t p) {
  const Token& t = tokens[p];
  if (t.kind != TokenKind::Word) return std::nullopt;
  const std::string& w = t.norm;
  for (const PolygonName& name : POLYGON_NAMES) {
    if (w != name.noun && w != name.adjective) continue;
    const std::string before = p > 0 && tokens[p - 1].kind == TokenKind::Word ? tokens[p - 1].lower : std::string();
    if (name.sides == 3 && before != "equilateral" && before != "regular") return std::nullopt;
    if (name.sides == 4) {
      if (p > 0 && tokens[p - 1].kind == TokenKind::Number) return std::nullopt;  // "25 square cm"
      if (p + 1 < tokens.size() && tokens[p + 1].kind == TokenKind::Word &&
          (std::find(NOT_A_SQUARE.begin(), NOT_A_SQUARE.end(), tokens[p + 1].lower) != NOT_A_SQUARE.end() ||
           units_parse(tokens[p + 1].text).has_value() || read_unit_word(tokens[p + 1].lower).has_value()))
        return std::nullopt;
    }
    return name.sides;
  }
  return std::nullopt;
}

// The count noun right after the number at `p`: "sides" of "8 sides", "12-sided" and "12-gon".
std::optional<std::string> count_noun(const std::vector<Token>& tokens, size_t p) {
  size_t q = p + 1;
  if (q < tokens.size() && tokens[q].text == "-") ++q;
  if (q >= tokens.size() || tokens[q].kind != TokenKind::Word) return std::nullopt;
  if (tokens[q].lower == "sided" || (tokens[q].lower == "gon" && q != p + 1)) return std::string("sides");  // "a 12-gon"
  if (q != p + 1 || !tokens[q].lower.ends_with("s")) return std::nullopt;
  return tokens[q].lower;
}

bool is_size_joint(const Token& t) { return t.lower == "x" || t.lower == "by" || t.text == "*"; }

// The numbers of "2 x 3 x 4", "3 by 4 by 12", "2 cm x 3 cm": two or more numbers, each with
// the same unit or none, joined by "x", "by" or "*". Empty when `p` opens no such run.
std::vector<size_t> size_run(const std::vector<Token>& tokens, const std::vector<unsigned char>& consumed, size_t p) {
  std::vector<size_t> run;
  std::optional<std::string> unit;
  size_t q = p;
  while (q < tokens.size() && tokens[q].kind == TokenKind::Number && !consumed[q]) {
    const std::optional<UnitReading> u = value_unit_after(tokens, q);
    const std::string text = u ? u->unit_text : std::string();
    if (!run.empty() && text != *unit) return {};
    unit = text;
    run.push_back(q);
    const size_t next = q + 1 + (u ? u->span : 0);
    if (next + 1 >= tokens.size() || !is_size_joint(tokens[next])) break;
    q = next + 1;
  }
  return run.size() >= 2 ? run : std::vector<size_t>{};
}

constexpr std::array<std::string_view, 4> SIZE_SYMBOLS = {"length", "width", "height", "depth"};

}  // namespace

void read_counts_and_sizes(const Pack& pack, const Procedure& procedure, const std::vector<Token>& tokens,
                           ReadingState& state) {
  const size_t n = tokens.size();
  const bool one_unit = one_unit_throughout(tokens);
  // "8 sides", "12-sided": the count of the things the noun names.
  for (size_t p = 0; p < n; ++p) {
    if (tokens[p].kind != TokenKind::Number || state.consumed[p] || !is_whole(tokens[p].value) || tokens[p].value < 1)
      continue;
    const std::optional<std::string> noun = count_noun(tokens, p);
    if (!noun) continue;
    for (const InputSpec& in : procedure.inputs) {
      if (in.type != InputType::Integer || state.read_values.contains(in.symbol)) continue;
      // The noun whole: "3 s" (seconds) counts no sides.
      const std::string meaning = lower_case(in.meaning);
      const std::string counted = "number of " + *noun;
      if (!meaning.starts_with(counted) || (meaning.size() > counted.size() && std::isalpha(static_cast<unsigned char>(meaning[counted.size()]))))
        continue;
      store(state, in.symbol, whole_input_value(tokens[p].value));
      state.consumed[p] = 1;
      break;
    }
  }
  // A named polygon: its number of sides, when every name the question writes agrees.
  if (const InputSpec* sides = sides_input(procedure, state)) {
    std::optional<int64_t> named;
    bool agree = true;
    std::vector<size_t> at;
    for (size_t p = 0; p < n; ++p) {
      const std::optional<int64_t> v = polygon_sides(tokens, p);
      if (!v) continue;
      agree = agree && (!named || *named == *v);
      named = v;
      at.push_back(p);
    }
    if (named && agree) {
      store(state, sides->symbol, InputValue::of_integer(*named));
      for (size_t p : at) insert_word(state.candidate.value_words, tokens[p].norm);
    }
  }
  // "2 x 3 x 4": the sizes in the order length, width, height.
  std::vector<const InputSpec*> sizes;
  for (const InputSpec& in : procedure.inputs)
    if (in.required && takes_number(in) && !state.read_values.contains(in.symbol) &&
        std::find(SIZE_SYMBOLS.begin(), SIZE_SYMBOLS.end(), in.symbol) != SIZE_SYMBOLS.end())
      sizes.push_back(&in);
  for (size_t p = 0; p < n && sizes.size() >= 2; ++p) {
    const std::vector<size_t> run = size_run(tokens, state.consumed, p);
    if (run.empty()) continue;
    if (run.size() > sizes.size()) return;
    // "length 2 x 3": a product written for the one size its label names, no sizes in order.
    const std::optional<std::string> label = label_before(tokens, run[0]);
    if (label && std::any_of(sizes.begin(), sizes.end(), [&](const InputSpec* in) { return in->symbol == *label; })) return;
    std::vector<FreeNumber> numbers;
    for (size_t k : run) {
      FreeNumber number;
      number.position = k;
      number.unit = value_unit_after(tokens, k);
      if (!may_take(pack, *sizes[numbers.size()], tokens[k], number, one_unit)) return;
      numbers.push_back(std::move(number));
    }
    for (size_t k = 0; k < run.size(); ++k) {
      store(state, sizes[k]->symbol, number_value(pack, *sizes[k], tokens[run[k]], numbers[k]));
      note_beyond(state, sizes[k]->symbol, tokens, run[k]);
      // The number, its unit and the joint after it ("x", "by"), not the word after the last.
      const size_t span = (numbers[k].unit ? numbers[k].unit->span : 0) + (k + 1 < run.size() ? 1 : 0);
      for (size_t t = run[k]; t <= run[k] + span && t < n; ++t) state.consumed[t] = 1;
    }
    return;
  }
}

// [SECTION] Choices

void read_choices(const Procedure& procedure, const std::vector<Token>& tokens, ReadingState& state) {
  const std::vector<std::string> question = split_word_tokens(tokens);
  std::vector<const InputSpec*> inputs;
  auto it = procedure.inputs.cbegin();
  while (const InputSpec* in = next_unread_input(it, procedure.inputs.cend(), InputClass::Choices, state.read_values))
    inputs.push_back(in);
  for (const InputSpec* input : inputs) {
    const std::string* found = nullptr;
    size_t count = 0;
    for (const std::string& choice : input->choices) {
      if (!has_word_run(question, read_symbol_words(choice))) continue;
      if (count++ == 0) found = &choice;
    }
    if (count == 1)
      store(state, input->symbol, InputValue::of_text(*found));
    else if (count >= 2)
      doubt(state, "several values of " + input->symbol + " are written");
  }
}

}  // namespace ov
