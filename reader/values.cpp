// Closeness of numbers and number lists, the lenient list reader and the unit reader.
#include "reader/internal/values.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstddef>

#include "base/decimal.h"
#include "base/num.h"
#include "base/text.h"
#include "base/typed_number.h"
#include "engine/records.h"
#include "reader/internal/number_notation.h"

namespace ov {

namespace {

constexpr size_t MAX_LIST_ITEMS = 2000;

// A number at any depth, arrays only while shallower than three levels.
bool is_number_tree(const Json& v, int depth) {
  if (v.is_number()) return true;
  if (!v.is_array() || depth >= 3 || v.size() > MAX_LIST_ITEMS) return false;
  for (const Json& item : v.items())
    if (!is_number_tree(item, depth + 1)) return false;
  return true;
}

bool is_loose_number_char(char32_t c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
}

// A plain number's text as JSON writes it ("+.5e-400" as "0.5e-400", "007." as "7"): the
// sign, the digits and the exponent stay as written.
std::string json_number_text(std::string_view written) {
  std::string out;
  size_t i = 0;
  if (i < written.size() && (written[i] == '+' || written[i] == '-')) {
    if (written[i] == '-') out += '-';
    ++i;
  }
  const auto digits_from = [&](size_t k) {
    while (k < written.size() && written[k] >= '0' && written[k] <= '9') ++k;
    return k;
  };
  size_t end = digits_from(i);
  std::string_view whole = written.substr(i, end - i);
  while (whole.size() > 1 && whole[0] == '0') whole.remove_prefix(1);
  out += whole.empty() ? std::string_view("0") : whole;
  i = end;
  if (i < written.size() && written[i] == '.') {
    end = digits_from(i + 1);
    if (end > i + 1) out += written.substr(i, end - i);
    i = end;
  }
  out += written.substr(i);
  return out;
}

// A bracketed list of plain numbers that JSON would refuse ("[1e3,-2.5]", "[.5, 1.]"). An item
// beyond the doubles keeps its digits, as one JSON reads does ("[.5, 1e-400]"): it is refused
// for them where it is placed, never computed as the 0 or the infinity it is held as.
std::optional<Json> parse_loose_list(const std::u32string& s, size_t& pos, int depth) {
  auto skip_space = [&] {
    while (pos < s.size() && is_white_space(s[pos])) ++pos;
  };
  if (depth > 3 || pos >= s.size() || s[pos] != '[') return std::nullopt;
  ++pos;
  JsonArray items;
  while (true) {
    skip_space();
    if (pos >= s.size()) return std::nullopt;
    if (s[pos] == ']') {
      ++pos;
      return Json(std::move(items));
    }
    if (s[pos] == '[') {
      std::optional<Json> inner = parse_loose_list(s, pos, depth + 1);
      if (!inner) return std::nullopt;
      items.push_back(std::move(*inner));
    } else {
      std::string run;
      while (pos < s.size() && is_loose_number_char(s[pos])) run.push_back(static_cast<char>(s[pos++]));
      const std::optional<double> d = read_decimal_double(run);
      if (!d || std::isnan(*d)) return std::nullopt;
      const Token written = make_token(run, TokenKind::Number, false, *d);
      items.push_back(beyond_doubles_reason(written) ? Json::number_text(json_number_text(run)) : Json::number(*d));
    }
    if (items.size() > MAX_LIST_ITEMS) return std::nullopt;
    skip_space();
    if (pos < s.size() && s[pos] == ',') {
      ++pos;
      continue;
    }
    if (pos < s.size() && s[pos] == ']') {
      ++pos;
      return Json(std::move(items));
    }
    return std::nullopt;
  }
}

constexpr std::string_view UNIT_SYMBOLS = "/^*()\u00b0%-";

// Number words up to ninety-nine: the units and teens, and the tens that a unit may follow
// after a dash ("twenty-five").
constexpr std::array<std::string_view, 20> UNIT_WORDS = {
    "zero",    "one",     "two",       "three",    "four",     "five",    "six",
    "seven",   "eight",   "nine",      "ten",      "eleven",   "twelve",  "thirteen",
    "fourteen", "fifteen", "sixteen",  "seventeen", "eighteen", "nineteen"};
constexpr std::array<std::string_view, 8> TEN_WORDS = {"twenty", "thirty",  "forty",  "fifty",
                                                       "sixty",  "seventy", "eighty", "ninety"};

std::optional<int> table_value(std::string_view w) {
  if (w == "nought" || w == "naught") return 0;  // "nought point six"
  for (size_t i = 0; i < UNIT_WORDS.size(); ++i)
    if (UNIT_WORDS[i] == w) return static_cast<int>(i);
  for (size_t i = 0; i < TEN_WORDS.size(); ++i)
    if (TEN_WORDS[i] == w) return static_cast<int>(20 + 10 * i);
  return std::nullopt;
}

std::optional<int> number_word_value(std::string_view w) {
  const size_t dash = w.find('-');
  if (dash == std::string_view::npos) return table_value(w);
  const std::optional<int> tens = table_value(w.substr(0, dash));
  const std::optional<int> unit = table_value(w.substr(dash + 1));
  if (!tens || !unit || *tens < 20 || *tens % 10 != 0 || *unit < 1 || *unit > 9) return std::nullopt;
  return *tens + *unit;
}

// Units written as words ("20 metres", "a ninety degree angle", "6 hours", "2 litres"), as the
// unit symbol they spell; an inch has no symbol of its own, so it is a twelfth of a foot, and
// the decimetre and steradian, which the engine's table lacks, are a tenth of a metre and a
// square radian. The litre's small "l" and the areas and volumes the table has no symbol for
// (the acre, the hectare, the US gallon) are here so that a value in them is told from a length
// and a result asked in them is known for one no capability gives.
struct UnitWord {
  std::string_view word;
  std::string_view symbol;
};
constexpr std::array<UnitWord, 69> UNIT_NAMES = {{{"degree", "deg"},       {"degrees", "deg"},
                                                  {"l", "L"},              {"ml", "mL"},
                                                  {"acre", "acre"},        {"acres", "acre"},
                                                  {"hectare", "ha"},       {"hectares", "ha"},
                                                  {"gallon", "gal"},       {"gallons", "gal"},
                                                  {"hour", "h"},           {"hrs", "h"},
                                                  {"hours", "h"},
                                                  {"minute", "min"},       {"minutes", "min"},
                                                  {"second", "s"},         {"seconds", "s"},
                                                  {"litre", "L"},          {"litres", "L"},
                                                  {"liter", "L"},          {"liters", "L"},
                                                  {"millilitre", "mL"},    {"millilitres", "mL"},
                                                  {"milliliter", "mL"},    {"milliliters", "mL"},
                                                  {"gram", "g"},           {"grams", "g"},
                                                  {"kilogram", "kg"},      {"kilograms", "kg"},
                                                  {"steradian", "sr"},     {"steradians", "sr"},
                                                  {"sr", "sr"},
                                                  {"dm", "dm"},            {"decimetre", "dm"},
                                                  {"decimetres", "dm"},    {"decimeter", "dm"},
                                                  {"decimeters", "dm"},
                                                  {"radian", "rad"},       {"radians", "rad"},
                                                  {"metre", "m"},          {"metres", "m"},
                                                  {"meter", "m"},          {"meters", "m"},
                                                  {"centimetre", "cm"},    {"centimetres", "cm"},
                                                  {"centimeter", "cm"},    {"centimeters", "cm"},
                                                  {"millimetre", "mm"},    {"millimetres", "mm"},
                                                  {"millimeter", "mm"},    {"millimeters", "mm"},
                                                  {"kilometre", "km"},     {"kilometres", "km"},
                                                  {"kilometer", "km"},     {"kilometers", "km"},
                                                  {"foot", "ft"},          {"feet", "ft"},
                                                  {"inch", "in"},          {"inches", "in"},
                                                  {"yard", "yd"},          {"yards", "yd"},
                                                  {"mile", "mi"},          {"miles", "mi"},
                                                  // Symbols written with a plural s.
                                                  {"yds", "yd"},           {"cms", "cm"},
                                                  {"mms", "mm"},           {"kms", "km"},
                                                  {"mtr", "m"},            {"mtrs", "m"}}};

std::optional<UnitReading> unit_named(std::string_view word) {
  for (const UnitWord& u : UNIT_NAMES) {
    if (u.word != word) continue;
    if (u.symbol == "in") {
      Expected<Unit, std::string> foot = units_parse("ft");
      foot->factor /= 12.0;
      return UnitReading{std::string(u.symbol), 1, *foot};
    }
    if (u.symbol == "sr") return UnitReading{std::string(u.symbol), 1, *units_parse("rad^2")};
    if (u.symbol == "dm") {
      Expected<Unit, std::string> metre = units_parse("m");
      metre->factor = 0.1;
      return UnitReading{std::string(u.symbol), 1, *metre};
    }
    // The international acre is 4840 square yards, the US gallon 231 cubic inches.
    const auto scaled = [&](std::string_view si, double factor) {
      Expected<Unit, std::string> unit = units_parse(si);
      unit->factor = factor;
      return UnitReading{std::string(u.symbol), 1, *unit};
    };
    if (u.symbol == "acre") return scaled("m^2", 4840 * 0.9144 * 0.9144);
    if (u.symbol == "ha") return scaled("m^2", 1e4);
    if (u.symbol == "gal") return scaled("m^3", 231 * 0.0254 * 0.0254 * 0.0254);
    return UnitReading{std::string(u.symbol), 1, *units_parse(u.symbol)};
  }
  return std::nullopt;
}

// Fractions written as words ("one half", "a third", "three quarters"): the denominator a
// word names.
struct FractionWord {
  std::string_view word;
  int denominator;
};
constexpr std::array<FractionWord, 20> FRACTION_WORDS = {{{"half", 2},     {"halves", 2},   {"third", 3},
                                                          {"thirds", 3},   {"quarter", 4},  {"quarters", 4},
                                                          {"fourth", 4},   {"fourths", 4},  {"fifth", 5},
                                                          {"fifths", 5},   {"sixth", 6},    {"sixths", 6},
                                                          {"seventh", 7},  {"sevenths", 7}, {"eighth", 8},
                                                          {"eighths", 8},  {"ninth", 9},    {"ninths", 9},
                                                          {"tenth", 10},   {"tenths", 10}}};

// The nouns of a quantity after which a number word is its value ("radius two centred at",
// "side length six", "a factor of one half"), whatever follows it.
constexpr std::array<std::string_view, 18> QUANTITY_NOUNS = {
    "radius", "diameter", "height", "length", "width",   "depth",  "side",   "edge",  "angle",
    "factor", "pitch",    "base",   "apothem", "altitude", "chord", "distance", "ratio", "scale"};

}  // namespace

bool names_a_value_before(const std::vector<Token>& tokens, size_t i) {
  size_t p = i;
  if (p > 0 && (tokens[p - 1].lower == "of" || tokens[p - 1].lower == "is" || tokens[p - 1].text == "=")) --p;
  if (p == 0 || tokens[p - 1].kind != TokenKind::Word) return false;
  // "half-angle 30": a compound names its last part's quantity.
  const std::string_view noun = split_at_dashes(tokens[p - 1].lower).back();
  return std::find(QUANTITY_NOUNS.begin(), QUANTITY_NOUNS.end(), noun) != QUANTITY_NOUNS.end();
}

bool is_operator(const Token& t) {
  return t.kind == TokenKind::Symbol && (t.text == "+" || t.text == "-" || t.text == "*" || t.text == "/" || t.text == "^");
}

namespace {

// Words after a number word that still leave it a value: a preposition that opens the next
// phrase ("semi-axes three and two at the end", "a cap of height two on a sphere").
constexpr std::array<std::string_view, 9> PHRASE_OPENERS = {"at", "on", "in", "with", "by", "from", "to", "towards", "when"};

// Words before a number word that make it a pronoun or a count ("which one", "the three").
constexpr std::array<std::string_view, 12> COUNTING_WORDS = {
    "the", "which", "each", "every", "this", "that", "any", "no", "other", "another", "only", "some"};

// What may follow a number word that stands for a value: the end, a sentence or list mark,
// "and"/"or", a unit, or the count nouns the reader reads ("twelve sides", "eight-sided").
bool ends_number_word(const std::vector<Token>& tokens, size_t next) {
  if (next >= tokens.size()) return true;
  const Token& t = tokens[next];
  if (t.kind == TokenKind::Symbol) {
    if (t.text == "-") return next + 1 < tokens.size() && tokens[next + 1].lower == "sided";
    return t.text.size() == 1 && std::string_view(".,?!;:)").find(t.text[0]) != std::string_view::npos;
  }
  if (t.kind != TokenKind::Word) return false;
  if (t.lower == "and" || t.lower == "or" || t.lower == "sides" || t.lower == "sided") return true;
  return unit_named(t.lower) || (!is_stopword(t.lower) && units_parse(t.text).has_value());
}

// Whether a word after a number word is a plural noun, the things it counts ("two circles").
bool counts_next(const std::vector<Token>& tokens, size_t next) {
  if (next >= tokens.size()) return false;
  const Token& t = tokens[next];
  if (t.kind == TokenKind::Symbol) return t.text == "-";
  return t.kind == TokenKind::Word && normalize_word(t.lower) != t.lower && !unit_named(t.lower);
}

// Whether the number words from `first` to `last` stand where a value does: followed by an
// end, a unit or a count noun the reader reads; followed by a preposition (not the "one" of
// "one at a time"); or right after the noun of the quantity they give, unless a plural noun
// follows ("the area of two circles").
// Whether the lone "one" at `k` stands for a thing named before it: "the outer one", "this
// one", "the larger one", not a value.
bool one_is_pronoun(const std::vector<Token>& tokens, size_t k) {
  if (tokens[k].lower != "one" || k == 0 || tokens[k - 1].kind != TokenKind::Word) return false;
  static constexpr std::array<std::string_view, 10> POINTERS = {"the",   "this", "that", "which", "each",
                                                                "every", "another", "other", "any", "no"};
  static constexpr std::array<std::string_view, 13> SORTS = {"outer", "inner", "larger", "smaller", "bigger",
                                                             "other", "same",  "new",    "original", "big",
                                                             "small", "longer", "shorter"};
  const std::string& before = tokens[k - 1].lower;
  if (std::find(POINTERS.begin(), POINTERS.end(), before) != POINTERS.end()) return true;
  return k >= 2 && std::find(SORTS.begin(), SORTS.end(), before) != SORTS.end() &&
         std::find(POINTERS.begin(), POINTERS.end(), tokens[k - 2].lower) != POINTERS.end();
}

bool stands_for_value(const std::vector<Token>& tokens, size_t first, size_t last) {
  const size_t next = last + 1;
  if (first == last && one_is_pronoun(tokens, first)) return false;
  if (ends_number_word(tokens, next)) return true;
  if (next < tokens.size() && (first != last || tokens[first].lower != "one") &&
      std::find(PHRASE_OPENERS.begin(), PHRASE_OPENERS.end(), tokens[next].lower) != PHRASE_OPENERS.end())
    return true;
  // "one" right after a noun is mostly a pronoun or an ordinal ("the radius of one circle").
  if (first == last && tokens[first].lower == "one") return false;
  return names_a_value_before(tokens, first) && !counts_next(tokens, next);
}

// "one half", "a third", "two thirds" at `i`: the fraction's value; none for any other words.
std::optional<double> fraction_words(const std::vector<Token>& tokens, size_t i) {
  if (i + 1 >= tokens.size() || tokens[i + 1].kind != TokenKind::Word) return std::nullopt;
  const std::optional<int> count =
      tokens[i].lower == "a" || tokens[i].lower == "an" ? std::optional<int>(1) : number_word_value(tokens[i].lower);
  if (!count || *count < 1 || *count > 9) return std::nullopt;
  for (const FractionWord& f : FRACTION_WORDS) {
    if (f.word != tokens[i + 1].lower) continue;
    // "a half" and "one half" are one; "two half" and "one thirds" are no fraction.
    if ((*count == 1) != (f.word.back() != 's' || f.word == "halves")) return std::nullopt;
    if (*count >= f.denominator) return std::nullopt;
    return static_cast<double>(*count) / f.denominator;
  }
  return std::nullopt;
}

// The scale a word multiplies the words before it by ("two hundred"); 0 for any other word.
double scale_of(std::string_view w) {
  if (w == "hundred") return 100.0;
  if (w == "thousand") return 1000.0;
  if (w == "million") return 1e6;
  return 0.0;
}

bool is_word_at(const std::vector<Token>& tokens, size_t k) { return k < tokens.size() && tokens[k].kind == TokenKind::Word; }

bool is_digit_word(const std::vector<Token>& tokens, size_t k) {
  if (!is_word_at(tokens, k)) return false;
  const std::optional<int> v = number_word_value(tokens[k].lower);
  return v && *v <= 9;
}

// "oh" said for a nought among the digits of a decimal ("point oh five").
bool is_oh(const std::vector<Token>& tokens, size_t k) {
  return is_word_at(tokens, k) && (tokens[k].lower == "oh" || tokens[k].lower == "o");
}

// The number words that write one number from the number word at `i`: a tens word and its
// unit ("twenty five"), hundreds and thousands ("two hundred and fifty"), a decimal point
// ("two point five"), a fraction after "and" ("two and a half"). `last` is the last word of
// them (`i` when the word stands alone); `value` is none when they write no number this
// reader reads whole, and then none of them is a value.
struct WordNumber {
  size_t last = 0;
  std::optional<double> value;
};

WordNumber read_word_number(const std::vector<Token>& tokens, size_t i) {
  if (!number_word_value(tokens[i].lower)) return {i, std::nullopt};
  size_t last = i;
  bool decimal = false;
  std::optional<double> fraction;
  size_t fraction_at = tokens.size();
  while (is_word_at(tokens, last + 1)) {
    const size_t n = last + 1;
    const std::string& w = tokens[n].lower;
    const std::string& before = tokens[last].lower;
    const std::optional<int> v = number_word_value(w);
    const std::optional<int> before_value = number_word_value(before);
    const bool tens_before = before_value && *before_value >= 20 && *before_value % 10 == 0 && before.find('-') == std::string::npos;
    if (decimal) {
      if (!is_digit_word(tokens, n) && !is_oh(tokens, n)) break;
      last = n;
    } else if (w == "point" && (is_digit_word(tokens, n + 1) || is_oh(tokens, n + 1))) {
      decimal = true;
      last = n + 1;
    } else if (w == "and") {
      if (const std::optional<double> f = fraction_words(tokens, n + 1)) {
        fraction = f;
        fraction_at = n;
        last = n + 2;
        break;
      }
      if (scale_of(before) == 0.0 || !is_word_at(tokens, n + 1) || !number_word_value(tokens[n + 1].lower)) break;
      last = n;
    } else if (scale_of(w) > 0.0) {
      last = n;
    } else if (v && ((tens_before && *v >= 1 && *v <= 9) || scale_of(before) > 0.0 || before == "and")) {
      last = n;
    } else {
      break;
    }
  }
  WordNumber out{last, std::nullopt};
  if (last == i) return out;
  double total = 0.0, current = 0.0;
  std::string decimals;  // the digits after the point, read as written
  bool in_decimals = false;
  for (size_t k = i; k <= last && k < fraction_at; ++k) {
    const std::string& w = tokens[k].lower;
    if (w == "and") continue;
    if (w == "point") {
      in_decimals = true;
      continue;
    }
    const double scale = scale_of(w);
    const std::optional<int> v = number_word_value(w);
    if (in_decimals) {
      decimals += v ? static_cast<char>('0' + *v) : '0';  // "oh"
    } else if (scale == 100.0) {
      if (current < 1.0 || current >= 100.0) return out;
      current *= 100.0;
    } else if (scale > 0.0) {
      if (current < 1.0) return out;
      total += current * scale;
      current = 0.0;
    } else if (static_cast<int>(current) % 100 == 0) {
      current += *v;
    } else if (static_cast<int>(current) % 10 == 0 && static_cast<int>(current) % 100 >= 20 && *v < 10) {
      current += *v;
    } else {
      return out;
    }
  }
  const double whole = total + current;
  out.value = decimals.empty() ? whole
                               : read_decimal_double(std::to_string(static_cast<int64_t>(whole)) + "." + decimals).value_or(whole);
  *out.value += fraction.value_or(0.0);
  return out;
}

// A share of a whole turn written in words at `i`: "a quarter turn", "half a turn", "a full
// turn", "one complete revolution", "a right angle", "a straight angle"; its degrees and its
// last word.
struct TurnShare {
  size_t last = 0;
  double degrees = 0.0;
};

std::optional<TurnShare> turn_share_at(const std::vector<Token>& tokens, size_t i) {
  const auto word = [&](size_t k, std::string_view w) { return k < tokens.size() && tokens[k].lower == w; };
  const auto turn = [&](size_t k) { return word(k, "turn") || word(k, "revolution"); };
  if (const std::optional<double> fraction = fraction_words(tokens, i); fraction && turn(i + 2))
    return TurnShare{i + 2, *fraction * 360.0};
  if (word(i, "half") && (word(i + 1, "a") || word(i + 1, "one")) && turn(i + 2)) return TurnShare{i + 2, 180.0};
  if (!word(i, "a") && !word(i, "one")) return std::nullopt;
  // "the length of one full turn of a helix", "rising 9 ft per full turn": a turn counted, not
  // an angle turned.
  if (i > 0 && (word(i - 1, "is") || word(i - 1, "of") || word(i - 1, "for") || word(i - 1, "in") ||
                word(i - 1, "per") || word(i - 1, "each") || word(i - 1, "every")))
    if (word(i + 1, "full") || word(i + 1, "complete") || word(i + 1, "whole")) return std::nullopt;
  if ((word(i + 1, "full") || word(i + 1, "complete") || word(i + 1, "whole")) && turn(i + 2)) return TurnShare{i + 2, 360.0};
  if (word(i + 1, "right") && word(i + 2, "angle")) return TurnShare{i + 2, 90.0};
  if (word(i + 1, "straight") && word(i + 2, "angle")) return TurnShare{i + 2, 180.0};
  return std::nullopt;
}

// Counts in the words of a dozen or a score where a value stands: "half a dozen sides", "a
// dozen sides", "a score of inches"; "a couple of inches", which may mean two or a few, has
// no value. `last` is the last word the count spans.
struct Dozens {
  size_t last = 0;
  std::optional<double> value;
};

std::optional<Dozens> dozens_at(const std::vector<Token>& tokens, size_t i) {
  const auto word = [&](size_t k, std::string_view w) { return k < tokens.size() && tokens[k].lower == w; };
  if (word(i, "half") && (word(i + 1, "a") || word(i + 1, "one")) && word(i + 2, "dozen") &&
      stands_for_value(tokens, i, i + 2))
    return Dozens{i + 2, 6.0};
  if ((word(i, "a") || word(i, "one")) && word(i + 1, "dozen") && stands_for_value(tokens, i, i + 1))
    return Dozens{i + 1, 12.0};
  if (!word(i, "a") || !word(i + 2, "of") || i + 3 >= tokens.size()) return std::nullopt;
  const Token& unit = tokens[i + 3];
  const bool measured = unit.kind == TokenKind::Word && (unit_named(unit.lower) || unit.lower == "sides");
  if (!measured) return std::nullopt;
  if (word(i + 1, "score")) return Dozens{i + 2, 20.0};
  if (word(i + 1, "couple")) return Dozens{i + 2, std::nullopt};
  return std::nullopt;
}

// A decimal written from its point at `i` ("point five", "oh point two five", "point oh five"):
// "oh" before the point or among the digits is a nought. `first` is its first word and `last`
// its last; `value` is none where a word after the point is a number word but no digit ("point
// twenty", "point five hundred"), for then it writes no decimal this reader reads. None where
// `i` is no such point: another word after it, or an article before it ("the point one unit
// away" is a point).
struct PointDecimal {
  size_t first = 0;
  size_t last = 0;
  std::optional<double> value;
};

std::optional<PointDecimal> point_decimal_at(const std::vector<Token>& tokens, size_t i) {
  if (tokens[i].lower != "point" || !is_word_at(tokens, i + 1) ||
      !(number_word_value(tokens[i + 1].lower) || is_oh(tokens, i + 1)))
    return std::nullopt;
  PointDecimal out{i, i, std::nullopt};
  if (i > 0 && is_oh(tokens, i - 1)) {
    out.first = i - 1;
  } else if (i > 0 && (tokens[i - 1].lower == "a" || tokens[i - 1].lower == "an" ||
                       std::find(COUNTING_WORDS.begin(), COUNTING_WORDS.end(), tokens[i - 1].lower) != COUNTING_WORDS.end())) {
    return std::nullopt;
  }
  std::string digits;
  size_t k = i + 1;
  for (; is_digit_word(tokens, k) || is_oh(tokens, k); ++k)
    digits += is_oh(tokens, k) ? '0' : static_cast<char>('0' + *number_word_value(tokens[k].lower));
  out.last = k - 1;
  const bool more = is_word_at(tokens, k) && (number_word_value(tokens[k].lower) || scale_of(tokens[k].lower) > 0.0);
  if (digits.empty() || more) {
    while (is_word_at(tokens, k) && (number_word_value(tokens[k].lower) || scale_of(tokens[k].lower) > 0.0)) ++k;
    out.last = k - 1;
    return out;
  }
  out.value = read_decimal_double("0." + digits);
  return out;
}

}  // namespace

std::optional<UnitReading> read_unit_word(std::string_view word) { return unit_named(word); }

std::optional<UnitReading> read_unit_word_after(const std::vector<Token>& tokens, size_t index) {
  if (index + 1 >= tokens.size() || tokens[index + 1].kind != TokenKind::Word) return std::nullopt;
  return unit_named(tokens[index + 1].lower);
}

std::optional<UnitReading> value_unit_after(const std::vector<Token>& tokens, size_t v) {
  std::optional<UnitReading> unit = read_unit_after(tokens, tokens.size(), v);
  if (!unit) unit = read_unit_word_after(tokens, v);
  if (!unit) return std::nullopt;
  // Only a letter labels: "5 ft 6 in" is a length in two parts.
  if (unit->span != 1 || tokens[v + 1].kind != TokenKind::Word || code_point_count(tokens[v + 1].text) != 1 ||
      v + 2 >= tokens.size())
    return unit;
  const Token& next = tokens[v + 2];
  const bool value_follows =
      v + 3 < tokens.size() && (tokens[v + 3].kind == TokenKind::Number || tokens[v + 3].kind == TokenKind::List);
  const bool sign = next.kind == TokenKind::Symbol && (next.text == "=" || next.text == ":");
  if (next.kind == TokenKind::Number || (sign && value_follows)) return std::nullopt;
  return unit;
}

std::optional<int> count_word_value(std::string_view word) { return number_word_value(word); }

bool is_count_word(std::string_view word) { return number_word_value(word).has_value(); }

std::vector<std::string> read_number_words(std::vector<Token>& tokens) {
  std::vector<std::string> doubts;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Word) continue;
    if (const std::optional<Dozens> dozens = dozens_at(tokens, i)) {
      if (!dozens->value) {
        const std::string text = tokens[i].text + " " + tokens[i + 1].text + " " + tokens[i + 2].text;
        doubts.push_back("stated but not read: " + text + " " + tokens[dozens->last + 1].text +
                         " ('a couple' may be two or a few: write the value)");
        tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                     tokens.begin() + static_cast<std::ptrdiff_t>(dozens->last) + 1);
        tokens[i] = make_token(text, TokenKind::Symbol, tokens[i].after_space);
        continue;
      }
      const double v = *dozens->value;
      tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                   tokens.begin() + static_cast<std::ptrdiff_t>(dozens->last) + 1);
      tokens[i] = make_token(std::to_string(static_cast<int>(v)), TokenKind::Number, tokens[i].after_space, v);
      continue;
    }
    // "eight-sided" is written as one word: split it as "8-sided" reads.
    if (tokens[i].lower.ends_with("-sided") && number_word_value(tokens[i].lower.substr(0, tokens[i].lower.size() - 6))) {
      const std::string number = tokens[i].lower.substr(0, tokens[i].lower.size() - 6);
      const Token dash = make_token("-", TokenKind::Symbol, false);
      const Token sided = make_token("sided", TokenKind::Word, false);
      tokens[i].text = tokens[i].lower = number;
      tokens[i].norm = normalize_word(number);
      tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(i) + 1, {dash, sided});
    }
    // "point five", "oh point two five": a decimal written from its point, read whole or not at
    // all; "five" alone would be 5.
    if (const std::optional<PointDecimal> point = point_decimal_at(tokens, i)) {
      std::string text;
      for (size_t k = point->first; k <= point->last; ++k) text += (k > point->first ? " " : "") + tokens[k].text;
      const bool after_space = tokens[point->first].after_space;
      if (point->value && !stands_for_value(tokens, point->first, point->last)) {
        i = point->last;
        continue;
      }
      tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(point->first) + 1,
                   tokens.begin() + static_cast<std::ptrdiff_t>(point->last) + 1);
      if (point->value) {
        tokens[point->first] = make_token(num_repr(*point->value), TokenKind::Number, after_space, *point->value);
      } else {
        doubts.push_back("stated but not read: " + text + " (a decimal written with 'point' is read only from digits)");
        tokens[point->first] = make_token(text, TokenKind::Symbol, after_space);
      }
      i = point->first;
      continue;
    }
    const bool counted = i > 0 && tokens[i - 1].kind == TokenKind::Word &&
                         std::find(COUNTING_WORDS.begin(), COUNTING_WORDS.end(), tokens[i - 1].lower) != COUNTING_WORDS.end();
    if (counted) continue;
    // "a quarter turn", "half a turn", "a full turn", "a right angle": a share of a whole turn
    // is that many degrees.
    if (const std::optional<TurnShare> turn = turn_share_at(tokens, i)) {
      const bool after_space = tokens[i].after_space;
      tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                   tokens.begin() + static_cast<std::ptrdiff_t>(turn->last) + 1);
      tokens[i] = make_token(num_repr(turn->degrees), TokenKind::Number, after_space, turn->degrees);
      tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(i) + 1, make_token("\u00b0", TokenKind::Symbol, false));
      continue;
    }
    // Number words that write one number are read whole or not at all: "radius two and a
    // half" is never the radius 2, "two hundred" never 2.
    if (const WordNumber whole = read_word_number(tokens, i); whole.last > i) {
      if (!whole.value || !stands_for_value(tokens, i, whole.last)) {
        i = whole.last;
        continue;
      }
      const double v = *whole.value;
      tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                   tokens.begin() + static_cast<std::ptrdiff_t>(whole.last) + 1);
      const std::string text = v == std::trunc(v) && v < 1e15 ? std::to_string(static_cast<int64_t>(v)) : num_repr(v);
      tokens[i] = make_token(text, TokenKind::Number, tokens[i].after_space, v);
      continue;
    }
    // "one half", "a third": the two words are one number; "two fifths of 20" is a part of
    // what follows, which the notations read.
    if (const std::optional<double> fraction = fraction_words(tokens, i);
        fraction && (stands_for_value(tokens, i, i + 1) || (i + 2 < tokens.size() && tokens[i + 2].lower == "of"))) {
      tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      Token& t = tokens[i];
      t.kind = TokenKind::Number;
      t.text = t.lower = num_repr(*fraction);
      t.norm.clear();
      t.value = *fraction;
      continue;
    }
    Token& t = tokens[i];
    const std::optional<int> value = number_word_value(t.lower);
    if (!value || !stands_for_value(tokens, i, i)) continue;
    t.kind = TokenKind::Number;
    t.text = t.lower = std::to_string(*value);
    t.norm.clear();
    t.value = static_cast<double>(*value);
  }
  return doubts;
}

namespace {

bool is_whole_number(double v) { return std::isfinite(v) && v == std::trunc(v); }

}  // namespace

std::vector<std::string> read_pi_angles(std::vector<Token>& tokens) {
  std::vector<std::string> doubts;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Word || (tokens[i].lower != "pi" && tokens[i].lower != "\u03c0")) continue;
    // "2π/3", "2 pi/3", "0.5π": a multiple written right before it, as a whole number or a
    // decimal; one written as a fraction ("1/2π") may be over 2π, and is read by nothing.
    size_t first = i;
    double times = 1.0;
    const bool multiple = i > 0 && tokens[i - 1].kind == TokenKind::Number;
    const bool operand = i >= 2 && !tokens[i - 1].after_space && tokens[i - 2].kind == TokenKind::Symbol &&
                         (tokens[i - 2].text == "/" || tokens[i - 2].text == "*" || tokens[i - 2].text == "^");
    const bool exact = multiple && !operand && tokens[i - 1].text.find_first_of("/eE") == std::string::npos &&
                       std::isfinite(tokens[i - 1].value);
    if (exact) {
      first = i - 1;
      times = tokens[i - 1].value;
    }
    size_t last = i;
    double over = 1.0;
    if (i + 2 < tokens.size() && tokens[i + 1].text == "/" && tokens[i + 2].kind == TokenKind::Number &&
        is_whole_number(tokens[i + 2].value) && tokens[i + 2].value > 0) {
      last = i + 2;
      over = tokens[i + 2].value;
    }
    const bool radians = last + 1 < tokens.size() && (tokens[last + 1].lower == "rad" || tokens[last + 1].lower == "radians");
    // "π" alone may be the number itself ("a radius of π"); a fraction of it or its unit makes
    // it an angle.
    if ((last == i && !radians) || (multiple && !exact)) {
      // "pitch 2 pi" is no typed number, and its first digits alone are no value: neither is
      // placed, and the ask says why.
      if (multiple) {
        std::string text = tokens[i - 1].text + (tokens[i].after_space ? " " : "") + tokens[i].text;
        doubts.push_back("'" + text + "' is not a number this reader reads: write its value");
        tokens[i - 1] = make_token(std::move(text), TokenKind::Symbol, tokens[i - 1].after_space);
        tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i));
        --i;
      }
      continue;
    }
    // "π/2°": a share of pi with a degree sign says two units at once.
    if (last + 1 < tokens.size() && (tokens[last + 1].text == "\u00b0" || tokens[last + 1].lower == "degrees" ||
                                     tokens[last + 1].lower == "degree" || tokens[last + 1].lower == "deg")) {
      std::string text;
      for (size_t k = first; k <= last + 1; ++k) text += (k > first && tokens[k].after_space ? " " : "") + tokens[k].text;
      doubts.push_back("stated but not read: " + text + " (pi in degrees: write the angle in radians or in degrees)");
      tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(first) + 1, tokens.begin() + static_cast<std::ptrdiff_t>(last) + 2);
      tokens[first] = make_token(std::move(text), TokenKind::Symbol, tokens[first].after_space);
      i = first;
      continue;
    }
    if (radians) ++last;
    // "-π/2": the sign written before it, where no value stands before the sign.
    if (first > 0 && tokens[first - 1].text == "-" &&
        (first == 1 || (tokens[first - 2].kind != TokenKind::Number && tokens[first - 2].text != ")"))) {
      --first;
      times = -times;
    }
    const double degrees = 180.0 * times / over;
    Token number = make_token(num_repr(degrees), TokenKind::Number, tokens[first].after_space, degrees);
    Token sign = make_token("\u00b0", TokenKind::Symbol, false);
    tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(first), tokens.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(first), {number, sign});
    i = first + 1;
  }
  return doubts;
}

namespace {

bool is_symbol(const Token& t, std::string_view text) { return t.kind == TokenKind::Symbol && t.text == text; }

bool is_sign_symbol(const Token& t) { return is_symbol(t, "-") || is_symbol(t, "+"); }

// Whether the token at `i` is written against the one before it.
bool glued(const std::vector<Token>& tokens, size_t i) { return i < tokens.size() && !tokens[i].after_space; }

bool is_digit_run(std::string_view s, size_t from) {
  return from < s.size() && std::all_of(s.begin() + static_cast<std::ptrdiff_t>(from), s.end(),
                                        [](char c) { return (c >= '0' && c <= '9') || c == '_'; });
}

// Whether the tokens from `first` to `last` stand among the items of a list written with
// commas ("0,0, 4,0, 4,3"): a "," with a number or a tuple beyond it on either side.
bool among_list_items(const std::vector<Token>& tokens, size_t first, size_t last) {
  const auto item = [&](size_t k) {
    return k < tokens.size() && (tokens[k].kind == TokenKind::Number || tokens[k].kind == TokenKind::List);
  };
  if (first >= 2 && is_symbol(tokens[first - 1], ",") && item(first - 2)) return true;
  return last + 2 < tokens.size() && is_symbol(tokens[last + 1], ",") && item(last + 2);
}

// The last token that the grammar of a typed number reads with the Number at `i`, counting
// the commas met: digits after a "," ("1,5", "1,000"), an "_" and digits ("1_000"), a power
// ("2^10"), a lone exponent letter ("4e", "4e-"), a second fraction ("1.2.3"), a fraction
// ("3/2"). The tokenizer cuts all of these after the first digits.
size_t glued_number_end(const std::vector<Token>& tokens, size_t i, size_t& commas) {
  size_t last = i;
  bool fraction = false;
  // Inside a bracket, a comma against a fraction parts the items ("(1/3,1/3)", "(1,5/2)"): no
  // decimal comma is written beside a fraction's bar. Three digits after the comma may still be
  // a group of thousands ("(1,000/3)"), which is read as before.
  size_t opening = i;
  if (opening > 0 && is_sign_symbol(tokens[opening - 1])) --opening;
  const bool item = opening > 0 && (is_symbol(tokens[opening - 1], "(") || is_symbol(tokens[opening - 1], ","));
  while (glued(tokens, last + 1)) {
    const size_t n = last + 1;
    const Token& t = tokens[n];
    const bool number_next = glued(tokens, n + 1) && tokens[n + 1].kind == TokenKind::Number;
    if (item && is_symbol(t, ",") && number_next &&
        (fraction || (tokens[n + 1].text.size() != 3 && glued(tokens, n + 2) && is_symbol(tokens[n + 2], "/"))))
      break;
    if (is_symbol(t, ",") && number_next && tokens[n + 1].text[0] >= '0' && tokens[n + 1].text[0] <= '9') {
      last = n + 1;
      ++commas;
    } else if (t.kind == TokenKind::Number || (t.kind == TokenKind::Word && t.text[0] == '_' && is_digit_run(t.text, 0))) {
      last = n;
    } else if (is_symbol(t, "^") && (number_next || (glued(tokens, n + 1) && is_sign_symbol(tokens[n + 1]) &&
                                                     glued(tokens, n + 2) && tokens[n + 2].kind == TokenKind::Number))) {
      last = number_next ? n + 1 : n + 2;  // "10^-3" as "10^3"
    } else if (is_symbol(t, "*") && number_next && glued(tokens, n + 2) && is_symbol(tokens[n + 2], "^")) {
      last = n + 1;  // "2*10^3", "2×10^3": a power of ten that no field reads
    } else if (is_symbol(t, "/") && number_next && !fraction &&
               !(glued(tokens, n + 2) && tokens[n + 2].kind == TokenKind::Word)) {
      // "1/2" is the fraction a field reads; "1/2x" is left to the equations.
      fraction = true;
      last = n + 1;
    } else if (t.kind == TokenKind::Word && (t.text == "e" || t.text == "E")) {
      // "2e^x" and "2ex" go on as an expression; an exponent letter that ends the number
      // ("4e", "4e.", "4e-") is a number cut short.
      size_t end = n;
      if (glued(tokens, end + 1) && is_sign_symbol(tokens[end + 1])) ++end;
      const size_t after = end + 1;
      const bool ends = !glued(tokens, after) ||
                        (tokens[after].kind == TokenKind::Symbol && tokens[after].text.size() == 1 &&
                         std::string_view(".,?!;:)").find(tokens[after].text[0]) != std::string_view::npos);
      if (!ends) break;
      last = end;
    } else {
      break;
    }
  }
  return last;
}

// Whether the word from `first` to `last` is an operand of an operation on a number ("inf/2",
// "2/inf", "3**NaN", "5 - inf"): the number is then part of an operation, which is left unread
// whole, rather than a value whose operation is a formula's word.
bool is_operand_word(const std::vector<Token>& tokens, size_t first, size_t last) {
  const auto number = [&](size_t k) { return k < tokens.size() && tokens[k].kind == TokenKind::Number; };
  size_t before = first;
  for (size_t signs = 0; signs < 2 && before > 0 && is_operator(tokens[before - 1]); ++signs) --before;
  if (before < first && before > 0 && number(before - 1)) return true;
  size_t after = last + 1;
  for (size_t signs = 0; signs < 2 && after < tokens.size() && is_operator(tokens[after]); ++signs) ++after;
  return after > last + 1 && number(after);
}

// Whether the tokens from `first` to `last` are an item of a bracketed tuple whose other items
// are numbers or such words ("(NaN, 2)", "(1, 0, -inf)"): a coordinate, not a word of what is
// asked.
bool is_tuple_item(const std::vector<Token>& tokens, size_t first, size_t last) {
  const auto item = [&](size_t k) {
    return tokens[k].kind == TokenKind::Number ||
           (tokens[k].kind == TokenKind::Word &&
            (read_typed_number(tokens[k].text).has_value() || number_word_value(tokens[k].lower).has_value()));
  };
  // The items from `k` out to the bracket, going by `step`: commas and items alternate, a sign
  // written against an item ("-inf") taken with it. None when anything else stands between.
  const auto items_out = [&](size_t k, std::ptrdiff_t step, std::string_view bracket) -> std::optional<size_t> {
    const auto move = [&](size_t at) { return static_cast<size_t>(static_cast<std::ptrdiff_t>(at) + step); };
    size_t items = 0;
    while (k < tokens.size() && is_symbol(tokens[k], ",")) {
      k = move(k);
      if (step > 0 && k < tokens.size() && is_sign_symbol(tokens[k]) && glued(tokens, k + 1)) ++k;
      if (k >= tokens.size() || !item(k)) return std::nullopt;
      if (step < 0 && k > 0 && is_sign_symbol(tokens[k - 1]) && glued(tokens, k)) --k;
      ++items;
      k = move(k);
    }
    if (k >= tokens.size() || !is_symbol(tokens[k], bracket)) return std::nullopt;
    return items;
  };
  if (first == 0) return false;
  const std::optional<size_t> before = items_out(first - 1, -1, "(");
  const std::optional<size_t> after = items_out(last + 1, 1, ")");
  return before && after && *before + *after >= 1;
}

}  // namespace

// The words the grammar reads as numbers no double computes with ("NaN", "inf", "-Infinity"),
// written where a quantity's value stands ("radius NaN", "n = -inf", "inf cm high") or as an
// item of a tuple ("(NaN, 2)"): each becomes the Number it writes, so that it is placed and
// refused as a number beyond the doubles is, rather than left out as a word and the input
// asked for as though the question gave none. An operand of an operation on a number ("inf/2")
// becomes one too, so that the operation is left unread whole. Elsewhere ("a line running to
// infinity") such a word stays a word.
void read_value_words(std::vector<Token>& tokens) {
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Word) continue;
    size_t first = i;
    // A sign written against it, where it signs no term before it ("5-inf" is a difference).
    if (i > 0 && glued(tokens, i) && is_sign_symbol(tokens[i - 1]) &&
        (i == 1 || tokens[i - 1].after_space || (tokens[i - 2].kind == TokenKind::Symbol && tokens[i - 2].text != ")")))
      first = i - 1;
    std::string text;
    for (size_t k = first; k <= i; ++k) text += tokens[k].text;
    const Expected<TypedNumber, NumberFault> typed = read_typed_number(text);
    if (!typed) continue;
    const bool assigned = first > 0 && is_symbol(tokens[first - 1], "=");
    const bool measured = read_unit_after(tokens, tokens.size(), i) || read_unit_word_after(tokens, i);
    if (!assigned && !measured && !names_a_value_before(tokens, first) && !is_operand_word(tokens, first, i) &&
        !is_tuple_item(tokens, first, i))
      continue;
    const bool after_space = tokens[first].after_space;
    tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(first) + 1, tokens.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    tokens[first] = make_token(std::move(text), TokenKind::Number, after_space, typed->value);
    i = first;
  }
}

std::vector<std::string> read_typed_numbers(std::vector<Token>& tokens) {
  std::vector<std::string> doubts;
  read_value_words(tokens);
  for (size_t i = 0; i < tokens.size(); ++i) {
    // An exponent ("x^2/3") belongs to what it raises.
    if (tokens[i].kind != TokenKind::Number || (i > 0 && glued(tokens, i) && is_symbol(tokens[i - 1], "^"))) continue;
    // Signs written against each other before it ("--2", "+-2"), where they sign no term
    // before them ("x--2" is a difference).
    size_t first = i;
    if (i >= 2 && glued(tokens, i) && is_sign_symbol(tokens[i - 1]) && glued(tokens, i - 1) &&
        is_sign_symbol(tokens[i - 2])) {
      size_t f = i - 2;
      while (f > 0 && glued(tokens, f) && is_sign_symbol(tokens[f - 1])) --f;
      if (f == 0 || tokens[f].after_space || tokens[f - 1].kind == TokenKind::Symbol) first = f;
    }
    size_t commas = 0;
    const size_t last = glued_number_end(tokens, i, commas);
    if (first == i && last == i) continue;
    if (commas > 0 && among_list_items(tokens, first, last)) {
      i = last;
      continue;
    }
    std::string text;
    for (size_t k = first; k <= last; ++k) text += tokens[k].text;
    const Expected<TypedNumber, NumberFault> typed = read_typed_number(text);
    // "1,5,7" written without blanks is a list: no decimal comma makes three numbers.
    if (!typed && commas >= 2 && typed.error() == NumberFault::LooseComma) {
      i = last;
      continue;
    }
    const bool after_space = tokens[first].after_space;
    tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(first) + 1,
                 tokens.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    // "3 1/2": a whole number before a fraction is a mixed number, which no field reads; the 3
    // alone is no value either.
    const bool mixed = typed && text.find('/') != std::string::npos && first > 0 &&
                       tokens[first - 1].kind == TokenKind::Number && after_space &&
                       tokens[first - 1].text.find_first_not_of("0123456789") == std::string::npos;
    if (mixed) {
      text = tokens[first - 1].text + " " + text;
      doubts.push_back("'" + text + "' is not a number this reader reads: write its value");
      tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(first));
      --first;
      tokens[first] = make_token(std::move(text), TokenKind::Symbol, tokens[first].after_space);
    } else if (typed) {
      tokens[first] = make_token(text, TokenKind::Number, after_space, typed->value);
    } else {
      std::string doubt = "'" + text + "' is not a number";
      if (const std::string_view hint = number_fault_hint(typed.error()); !hint.empty()) doubt.append(": ").append(hint);
      doubts.push_back(std::move(doubt));
      tokens[first] = make_token(std::move(text), TokenKind::Symbol, after_space);
    }
    i = first;
  }
  return doubts;
}

bool numbers_close(double a, double b) {
  if (!std::isfinite(a) || !std::isfinite(b)) return false;
  return std::fabs(a - b) <= 1e-9 * std::fmax(std::fmax(std::fabs(a), std::fabs(b)), 1e-300);
}

bool values_close(const Json& a, const Json& b) {
  if (a.is_array() && b.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!values_close(a.items()[i], b.items()[i])) return false;
    return true;
  }
  if (a.is_number() && b.is_number()) return numbers_close(read_number_text(a.text()), read_number_text(b.text()));
  return false;
}

Token list_item_token(const Json& item) {
  return make_token(item.number_text(), TokenKind::Number, false, item.as_double());
}

std::optional<Token> number_beyond_doubles(const Json& list) {
  for (const Json& item : list.items()) {
    if (item.is_array())
      if (std::optional<Token> inner = number_beyond_doubles(item)) return inner;
    if (!item.is_number()) continue;
    const Token number = list_item_token(item);
    if (beyond_doubles_reason(number)) return number;
  }
  return std::nullopt;
}

std::optional<Json> parse_number_list(std::string_view text) {
  std::string t(trim_white_space(text));
  if (t.size() >= 2 && t.front() == '(' && t.back() == ')') {
    t.front() = '[';
    t.back() = ']';
  }
  std::optional<Json> value;
  if (Expected<Json, JsonError> parsed = json_parse(t)) {
    value = std::move(*parsed);
  } else {
    std::u32string chars;
    for (size_t pos = 0; pos < t.size();) chars.push_back(next_code_point(t, pos));
    size_t pos = 0;
    value = parse_loose_list(chars, pos, 0);
    if (value && pos != chars.size()) value.reset();
  }
  if (!value || !value->is_array() || value->size() > MAX_LIST_ITEMS) return std::nullopt;
  for (const Json& item : value->items())
    if (!is_number_tree(item, 1)) return std::nullopt;
  return value;
}

std::optional<UnitReading> read_unit_after(const std::vector<Token>& tokens, size_t count, size_t index) {
  std::optional<UnitReading> result;
  std::string text;
  for (size_t i = 1; i <= 7; ++i) {
    if (index + i >= count) break;
    const Token& t = tokens[index + i];
    if (i >= 2 && t.after_space) break;
    if (t.kind == TokenKind::List) break;
    if (t.kind == TokenKind::Symbol) {
      if (UNIT_SYMBOLS.find(t.text) == std::string_view::npos) break;
      if (i == 1 && t.text != "%" && t.text != "\u00b0") break;
    }
    if (t.kind == TokenKind::Number && i == 1) break;
    text += t.text;
    const char last = text.back();
    if (last == '(' || last == '*' || last == '-' || last == '/' || last == '^') continue;
    if (Expected<Unit, std::string> u = units_parse(text)) result = UnitReading{text, i, *u};
  }
  return result;
}

size_t list_depth(const Json& v) {
  size_t depth = 0;
  for (const Json* item = &v; item->is_array(); item = &item->items()[0]) {
    ++depth;
    if (item->size() == 0) break;
  }
  return depth;
}

namespace {

// Whether a word of a list's layout names one coordinate: "x", "y1", "zA", "lat1", "lon".
bool is_axis_word(std::string_view w) {
  for (std::string_view stem : {"lat", "lon", "x", "y", "z"}) {
    if (!w.starts_with(stem)) continue;
    const std::string_view rest = w.substr(stem.size());
    return rest.empty() || (rest.size() == 1 && ((rest[0] >= '0' && rest[0] <= '9') || (rest[0] >= 'A' && rest[0] <= 'Z')));
  }
  return false;
}

// How many numbers one point of a list input takes, by the layout its meaning writes after its
// last ":" ("the points: x1 y1, x2 y2, ..." 2; "the three points: x y z for each" 3); 1 when
// the meaning writes none.
size_t point_arity(std::string_view meaning) {
  const size_t colon = meaning.rfind(':');
  if (colon == std::string_view::npos) return 1;
  size_t count = 0, p = colon + 1;
  while (p < meaning.size()) {
    while (p < meaning.size() && meaning[p] == ' ') ++p;
    size_t q = p;
    while (q < meaning.size() && meaning[q] != ' ' && meaning[q] != ',') ++q;
    if (q == p || !is_axis_word(meaning.substr(p, q - p))) break;
    ++count;
    if (q < meaning.size() && meaning[q] == ',') break;  // the first point ends at its comma
    p = q;
  }
  return count >= 2 ? count : 1;
}

}  // namespace

bool fits_list_input(const Json& value, const InputSpec& input) {
  if (!value.is_array()) return false;
  const size_t depth = list_depth(value);
  if (input.type != InputType::Vector) return depth == 2;
  if (depth != 1) return false;
  const uint64_t n = value.size();
  // Nine numbers are three points in space, never points of the plane.
  if (n % point_arity(input.meaning) != 0) return false;
  return (!input.min_length || n >= *input.min_length) && (!input.max_length || n <= *input.max_length);
}

bool dims_equal(const Unit& a, const Unit& b) { return a.dim == b.dim; }

bool is_dimensionless(const Dimensions& dim) {
  for (const Exponent& e : dim)
    if (e.num != 0 || e.den != 1) return false;
  return true;
}

bool is_dimensionless(const Unit& u) { return is_dimensionless(u.dim); }

std::string measured_kind(const Unit& unit) {
  const auto only = [&](size_t k, int64_t e) {
    for (size_t d = 0; d < unit.dim.size(); ++d)
      if (unit.dim[d] != Exponent{d == k ? e : 0, 1}) return false;
    return true;
  };
  if (only(1, 1)) return "length";
  if (only(7, 1)) return "angle";
  if (only(1, 2)) return "area";
  if (only(1, 3)) return "volume";
  if (only(0, 1)) return "mass";
  if (only(2, 1)) return "time";
  if (only(4, 1)) return "temperature";
  if (only(7, 2)) return "solid angle";
  return "another kind";
}

bool is_length(const Unit& u) {
  for (size_t k = 0; k < u.dim.size(); ++k)
    if (u.dim[k] != Exponent{k == 1 ? 1 : 0, 1}) return false;
  return true;
}

}  // namespace ov
