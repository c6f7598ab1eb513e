// Closeness of numbers and number lists, the lenient list reader and the unit reader.
#include "reader/internal/values.h"

#include <cmath>

#include "base/decimal.h"
#include "base/text.h"
#include "engine/records.h"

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

// A bracketed list of plain numbers that JSON would refuse ("[1e3,-2.5]", "[.5, 1.]").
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
      if (!d || !std::isfinite(*d)) return std::nullopt;
      items.push_back(Json::number(*d));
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

}  // namespace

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

std::optional<Json> parse_number_list(std::string_view text) {
  std::string t(trim_white_space(text));
  if (t.size() >= 2 && t.front() == '(' && t.back() == ')') t = "[" + t.substr(1, t.size() - 2) + "]";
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

bool dims_equal(const Unit& a, const Unit& b) { return a.dim == b.dim; }

bool is_dimensionless(const Dimensions& dim) {
  for (const Exponent& e : dim)
    if (e.num != 0 || e.den != 1) return false;
  return true;
}

bool is_dimensionless(const Unit& u) { return is_dimensionless(u.dim); }

}  // namespace ov
