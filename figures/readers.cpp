// The readers of answer values and supplied inputs (see readers.h).
#include "figures/internal/readers.h"

#include <cctype>
#include <cmath>
#include <string>

#include "base/num.h"
#include "base/text.h"
#include "base/typed_number.h"
#include "runtime/pystr.h"

namespace ov::figures {

// Reads JSON answer values and supplied inputs as numbers, short texts or complex pairs, and
// writes them back as compact text. finite_number is the gate beneath the list, complex and
// reference readers, so a value that is not a finite number comes out as nullopt. output_line
// tries these readers in turn to describe one output, and value_ref_json resolves a reference that
// value_ref_number then reads. full_turn works on prose instead, scanning a meaning for a range
// that spans a whole circle. The functions share no mutable state and can be called in any order.
std::string g4(double x) {
  // A whole number a double holds exactly (every one up to 2^53) reads in full: a count of
  // 12345 is 12345, not 1.234e+04.
  constexpr double kExactWhole = 9007199254740992.0;
  // The size limit also keeps the cast to int64_t in range. Other values, such as fractions, get
  // four significant digits.
  if (x != 0 && x == std::trunc(x) && std::fabs(x) <= kExactWhole) return std::to_string(static_cast<int64_t>(x));
  return num_format_g(x, 4);
}

std::optional<double> finite_number(const Json& v) {
  if (!v.is_number()) return std::nullopt;
  double d = read_number_text(v.number_text());
  if (!std::isfinite(d)) return std::nullopt;
  return d;
}

// All or nothing: one item that is not a finite number rejects the whole list. An empty array
// gives an empty list, not nullopt.
std::optional<std::vector<double>> number_list(const JsonArray& items) {
  std::vector<double> out;
  out.reserve(items.size());
  for (const Json& item : items) {
    auto d = finite_number(item);
    if (!d) return std::nullopt;
    out.push_back(*d);
  }
  return out;
}

std::optional<std::vector<double>> number_list_value(const Json& v) {
  if (!v.is_array()) return std::nullopt;
  return number_list(v.items());
}

// The length limit counts code points, not bytes, so accented text is not cut off early. Empty
// text is refused.
std::optional<std::string> short_text(const Json& v) {
  if (v.is_bool()) return std::string(v.as_bool() ? "yes" : "no");
  if (!v.is_string()) return std::nullopt;
  size_t n = code_point_count(v.as_string());
  if (n < 1 || n > 48) return std::nullopt;
  return v.as_string();
}

// A plain number is accepted as well, with imaginary part 0, so callers that must tell the two
// apart have to try finite_number first.
std::optional<std::pair<double, double>> complex_value(const Json& v) {
  if (auto d = finite_number(v)) return std::make_pair(*d, 0.0);
  if (!v.is_object()) return std::nullopt;
  const Json* re = v.find("re");
  const Json* im = v.find("im");
  if (!re || !im) return std::nullopt;
  auto r = finite_number(*re);
  auto i = finite_number(*im);
  if (!r || !i) return std::nullopt;
  return std::make_pair(*r, *i);
}

// The sign is written as the operator and the magnitude after it: 3 and -2 give "3 - 2i".
std::string complex_text(double re, double im) {
  if (im == 0) return g4(re);
  return g4(re) + (im < 0 ? " - " : " + ") + g4(std::fabs(im)) + "i";
}

// The order matters: complex_value also accepts plain numbers but its line carries no unit, so the
// plain number is tried first. A list that is too long or not fully numeric ends as nullopt, since
// short_text refuses arrays.
std::optional<std::string> output_line(const AnswerOutput& out) {
  std::string unit_suffix;
  if (!is_no_unit(out.unit)) unit_suffix = " " + out.unit;
  if (auto d = finite_number(out.value)) return out.symbol + " = " + g4(*d) + unit_suffix;
  if (auto c = complex_value(out.value)) return out.symbol + " = " + complex_text(c->first, c->second);
  if (out.value.is_array() && !out.value.items().empty() && out.value.items().size() <= 400) {
    if (auto list = number_list(out.value.items())) {
      std::string joined;
      // Four entries at most are written; a fifth shows only as the ellipsis.
      for (size_t i = 0; i < list->size() && i < 4; ++i) {
        if (i) joined += ", ";
        joined += g4((*list)[i]);
      }
      return out.symbol + " = [" + joined + (list->size() >= 5 ? ", ..." : "") + "]" + unit_suffix;
    }
  }
  if (auto t = short_text(out.value)) return out.symbol + " = " + *t;
  return std::nullopt;
}

// Booleans are spelled true and false here, unlike the yes and no of short_text. JSON numbers,
// arrays, objects and null give nullopt.
std::optional<std::string> input_text(const InputValue& v) {
  switch (v.kind) {
    case InputValue::Kind::Text: return v.text;
    case InputValue::Kind::Integer: return std::to_string(v.integer);
    case InputValue::Kind::Float: return num_repr(v.number);
    case InputValue::Kind::Json:
      if (v.json.is_bool()) return std::string(v.json.as_bool() ? "true" : "false");
      if (v.json.is_string()) return v.json.as_string();
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<uint64_t> plain_unsigned(std::string_view text) {
  if (text.starts_with("+")) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  uint64_t out = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const uint64_t d = static_cast<uint64_t>(c - '0');
    // Tested before multiplying, because unsigned overflow would wrap silently. With
    // 1844674407370955161 read so far, a next digit of 5 gives exactly UINT64_MAX and passes,
    // while 6 is refused.
    if (out > (UINT64_MAX - d) / 10) return std::nullopt;
    out = out * 10 + d;
  }
  return out;
}

std::optional<std::pair<double, std::string>> split_number_unit(std::string_view text) {
  auto q = read_typed_quantity(text);
  if (!q || !std::isfinite(q->number.value)) return std::nullopt;
  // A "unit" that begins with an operator makes the text an expression ("2*x"), and one that
  // begins with a point a malformed number ("1.2.3"), not a number with a unit.
  if (!q->unit.empty() && std::string_view("(*+-/^.").find(q->unit[0]) != std::string_view::npos)
    return std::nullopt;
  return std::make_pair(q->number.value, std::string(q->unit));
}

// The first match wins. The pointer refers into the given outputs, so it is valid only while they
// live unchanged.
const AnswerOutput* find_output(const Outputs& outputs, std::string_view symbol) {
  for (const AnswerOutput& o : outputs)
    if (o.symbol == symbol) return &o;
  return nullptr;
}

// Without an entry the whole value is returned. Entries count from 0, and one past the end gives
// null rather than a read out of range.
const Json* value_ref_json(const Outputs& outputs, const ValueRef& ref) {
  const AnswerOutput* o = find_output(outputs, ref.name);
  if (!o) return nullptr;
  if (!ref.entry) return &o->value;
  if (!o->value.is_array() || o->value.items().size() <= *ref.entry) return nullptr;
  return &o->value.items()[*ref.entry];
}

std::optional<double> value_ref_number(const Outputs& outputs, const ValueRef& ref) {
  const Json* v = value_ref_json(outputs, ref);
  return v ? finite_number(*v) : std::nullopt;
}

// Judges the number as written, not its value: "12" and "-3" pass, while "3.0" and "1e3" do not.
bool whole_number_text(const Json& v) {
  if (!v.is_number()) return false;
  std::string_view t = v.number_text();
  if (t.starts_with("-")) t.remove_prefix(1);
  return !t.empty() && t.find_first_not_of("0123456789") == std::string_view::npos;
}

namespace {

// The numbers a meaning writes, in order, with where each starts and ends: decimals with an
// optional sign, and multiples of pi ("pi", "2 pi", "2pi", "-pi", "π").
struct MeaningNumber {
  double value;
  // Byte offsets, with the end one past the last byte; full_turn cuts the text between two numbers
  // with them.
  size_t from, to;
};

std::vector<MeaningNumber> meaning_numbers(std::string_view m) {
  constexpr double kPi = 3.14159265358979323846;
  std::vector<MeaningNumber> out;
  auto pi_at = [&](size_t i) -> size_t {  // the length of "pi" or "π" at i, else 0
    if (m.substr(i, 2) == "pi" && (i + 2 >= m.size() || !std::isalpha(static_cast<unsigned char>(m[i + 2])))) return 2;
    if (m.substr(i, 2) == "\xcf\x80") return 2;
    return 0;
  };
  for (size_t i = 0; i < m.size();) {
    const size_t from = i;
    // A number may not start right after a letter or digit, so the 2 in "x2" is not taken.
    if (i > 0 && std::isalnum(static_cast<unsigned char>(m[i - 1]))) {
      ++i;
      continue;
    }
    size_t j = i;
    if (m[j] == '-' || m[j] == '+') ++j;
    size_t digits = j;
    while (digits < m.size() && (std::isdigit(static_cast<unsigned char>(m[digits])) || m[digits] == '.')) ++digits;
    double value = 1;
    bool number = false;
    if (digits > j) {
      value = read_number_text(m.substr(j, digits - j));
      number = std::isfinite(value);
      j = digits;
    }
    size_t k = j;
    while (number && k < m.size() && m[k] == ' ') ++k;
    // Spaces are passed over only between a number and pi, so "2 pi" becomes one value. If no pi
    // follows, the end stays at the last digit. A bare pi multiplies the starting value of 1.
    if (const size_t p = pi_at(number ? k : j)) {
      value *= kPi;
      j = (number ? k : j) + p;
      number = true;
    }
    if (!number) {
      i = from + 1;
      continue;
    }
    // The digits were read without their sign, so it is applied here, which also covers "-pi".
    if (m[from] == '-') value = -value;
    out.push_back({value, from, j});
    i = j;
  }
  return out;
}

}  // namespace

// Returns the size of the circle in the meaning's own measure. A written range decides first:
// "-180 to 180" spans 360, and "-pi to pi" spans two pi. Only when no range fits do the direction
// words count.
std::optional<double> full_turn(std::string_view meaning) {
  constexpr double kTurn = 6.28318530717958647692;
  const std::string m = str_lower(meaning);
  const std::vector<MeaningNumber> numbers = meaning_numbers(m);
  for (size_t i = 1; i < numbers.size(); ++i) {
    // Two numbers written as a range: a comma, "to" or ".." between them and nothing else.
    std::string_view between = std::string_view(m).substr(numbers[i - 1].to, numbers[i].from - numbers[i - 1].to);
    while (!between.empty() && between.front() == ' ') between.remove_prefix(1);
    while (!between.empty() && between.back() == ' ') between.remove_suffix(1);
    if (between != "," && between != "to" && between != "..") continue;
    const double span = numbers[i].value - numbers[i - 1].value;
    if (span == 360) return 360.0;
    // Multiples of pi carry rounding error, so this span needs a tolerance where 360 can be
    // compared exactly.
    if (std::fabs(span - kTurn) < 1e-9) return kTurn;
  }
  // These words imply degrees unless "radian" appears somewhere in the meaning.
  for (std::string_view word : {"bearing", "azimuth", "heading", "longitude"})
    if (m.find(word) != std::string::npos) return m.find("radian") != std::string::npos ? kTurn : 360.0;
  return std::nullopt;
}

// Entries are stored from 0 but shown from 1, so entry 0 of "x" reads "x[1]".
std::string value_ref_label(const ValueRef& ref) {
  if (!ref.entry) return ref.name;
  return ref.name + "[" + std::to_string(*ref.entry + 1) + "]";
}

// The suffix must end the symbol, but "form" counts anywhere in it.
bool is_hidden_output(std::string_view symbol) {
  return symbol.ends_with("_exact") || symbol.find("form") != std::string_view::npos;
}

}  // namespace ov::figures
