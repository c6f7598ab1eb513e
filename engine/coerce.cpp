// Input coercion by declared type, the repr of inputs in messages, and Python's float().
#include "engine/coerce.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "base/decimal.h"
#include "base/num.h"
#include "base/text.h"
#include "base/typed_decimal.h"
#include "base/typed_number.h"
#include "engine/units.h"
#include "runtime/py.h"

namespace ov {

// ---- Showing values ---------------------------------------------------------------------
//
// Texts are quoted as Python's repr quotes a str (py_str_repr, the runtime's own).

namespace {

// The literal of `value` appended to `out`, stopping once `out` holds more than `limit`
// bytes: a message shows only the first characters of a huge value, so the rest is never
// written out. With no limit (SIZE_MAX) the literal is whole, its texts too.
void append_json_repr(std::string& out, const Json& value, size_t limit) {
  if (out.size() > limit) return;
  switch (value.kind()) {
    case Json::Kind::Null: out += "None"; return;
    case Json::Kind::Bool: out += value.as_bool() ? "True" : "False"; return;
    case Json::Kind::Number: {
      if (auto i = value.as_int64()) {
        out += std::to_string(*i);
        return;
      }
      double d = value.as_double();
      out += std::isfinite(d) ? num_repr(d) : "nan";
      return;
    }
    case Json::Kind::String:
      out += py_str_repr(limit == SIZE_MAX ? value.as_string() : quoted_prefix(value.as_string()));
      return;
    case Json::Kind::Array: {
      out += "[";
      bool first = true;
      for (const Json& item : value.items()) {
        if (out.size() > limit) return;
        if (!first) out += ", ";
        first = false;
        append_json_repr(out, item, limit);
      }
      out += "]";
      return;
    }
    case Json::Kind::Object: {
      out += "{";
      bool first = true;
      for (const auto& [key, item] : value.members()) {
        if (out.size() > limit) return;
        if (!first) out += ", ";
        first = false;
        out += py_str_repr(limit == SIZE_MAX ? key : quoted_prefix(key));
        out += ": ";
        append_json_repr(out, item, limit);
      }
      out += "}";
      return;
    }
  }
  out += "None";
}

}  // namespace

std::string json_repr(const Json& value) {
  std::string out;
  // Room for the quoted characters however many bytes each takes.
  append_json_repr(out, value, 4 * QUOTED_CHARS);
  return quoted_prefix(out);
}

std::string input_repr(const InputValue& value) {
  switch (value.kind) {
    case InputValue::Kind::Text: return py_str_repr(quoted_prefix(value.text_view()));
    case InputValue::Kind::Integer: return std::to_string(value.integer);
    case InputValue::Kind::Float: return num_repr(value.number);
    case InputValue::Kind::Json: return json_repr(value.json);
  }
  return "None";
}

std::string input_text(const InputValue& value) {
  if (value.kind == InputValue::Kind::Text) return std::string(value.text_view());
  if (value.kind == InputValue::Kind::Json) {
    // Read as the value itself (a node's name, a choice), not shown: whole.
    std::string out;
    append_json_repr(out, value.json, SIZE_MAX);
    return out;
  }
  return input_repr(value);
}

// ---- Numbers ----------------------------------------------------------------------------

namespace {

std::string sym_prefix(std::string_view symbol) { return std::string(symbol) + ": "; }

// "{symbol}: {repr} is not a number", and why when the text says more than that.
std::string not_a_number(const InputValue& value, std::string_view symbol, NumberFault fault) {
  std::string m = sym_prefix(symbol) + input_repr(value) + " is not a number";
  if (const std::string_view hint = number_fault_hint(fault); !hint.empty()) m.append(": ").append(hint);
  return m;
}

}  // namespace

void note_typed_input(const InputValue& value, double x) {
  switch (value.kind) {
    case InputValue::Kind::Integer: note_typed_decimal(std::to_string(value.integer), x); return;
    case InputValue::Kind::Float: note_typed_decimal(value.text, x); return;
    case InputValue::Kind::Text:
      // A quantity's text holds its unit too: only the number's own text is the decimal.
      if (auto q = read_typed_quantity(value.text_view())) note_typed_decimal(q->number_text, x);
      return;
    case InputValue::Kind::Json:
      if (value.json.is_number()) note_typed_decimal(value.json.number_text(), x);
      else if (value.json.is_string()) note_typed_decimal(value.json.as_string(), x);
      return;
  }
}

Expected<double, std::string> read_number(const InputValue& value, std::string_view symbol) {
  double x = 0.0;
  switch (value.kind) {
    case InputValue::Kind::Integer:
      x = static_cast<double>(value.integer);
      break;
    case InputValue::Kind::Float:
      x = value.number;
      break;
    case InputValue::Kind::Text: {
      auto v = read_typed_number(value.text);
      if (!v) return unexpected(not_a_number(value, symbol, v.error()));
      x = v->value;
      break;
    }
    case InputValue::Kind::Json: {
      const Json& j = value.json;
      if (j.is_string()) {
        auto v = read_typed_number(j.as_string());
        if (!v) return unexpected(not_a_number(value, symbol, v.error()));
        x = v->value;
      } else if (j.is_number()) {
        x = j.as_double();
        if (!std::isfinite(x))
          return unexpected(sym_prefix(symbol) + input_repr(value) + " is not a number");
      } else if (j.is_bool()) {
        return unexpected(sym_prefix(symbol) + "expected a number, got " + json_repr(j));
      } else {
        return unexpected(sym_prefix(symbol) + json_repr(j) + " is not a number");
      }
      break;
    }
  }
  if (!std::isfinite(x))
    return unexpected(sym_prefix(symbol) + input_repr(value) + " is not a finite number");
  note_typed_input(value, x);
  return x;
}

std::optional<std::vector<InputValue>> input_items(const InputValue& value) {
  if (value.kind != InputValue::Kind::Json) return std::nullopt;
  std::vector<InputValue> out;
  if (value.json.is_array()) {
    out.reserve(value.json.items().size());
    for (const Json& item : value.json.items()) out.push_back(input_value_from_json(item));
    return out;
  }
  if (value.json.is_object()) {
    out.reserve(value.json.members().size());
    for (const auto& member : value.json.members()) out.push_back(InputValue::of_text(member.first));
    return out;
  }
  return std::nullopt;
}

// ---- Coercion by type -------------------------------------------------------------------

namespace {

using Result = Expected<ProcInput, CoerceFailure>;

Unexpected<CoerceFailure> fail(std::string message) {
  return unexpected(CoerceFailure{std::move(message)});
}

Unexpected<CoerceFailure> fail_silently() { return unexpected(CoerceFailure{}); }

// Unicode full lower-casing, independent of the user's locale.
std::string to_lower(std::string_view s) {
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
  u.toLower(icu::Locale::getRoot());
  std::string out;
  u.toUTF8String(out);
  return out;
}

// A list of points whose count of numbers splits into no whole points: what to give instead.
std::string whole_points_needed(int dims) {
  return dims == 2 ? "give an x and a y for every point (an even count of numbers)"
                   : "give an x, a y and a z for every point (a multiple of 3 numbers)";
}

// The count limits shared by "text", "vector" and "edges". A list of points is counted in
// points, as the user typed them: four numbers are two points in the plane, not four entries;
// a count out of its limits that splits into no whole points is no list of points at all, and
// is refused as such. (Such a count within the limits goes on to the procedure, which refuses
// it itself.)
std::optional<std::string> check_count(const InputSpec& spec, uint64_t n) {
  if (spec.point_dims > 0) {
    const uint64_t dims = static_cast<uint64_t>(spec.point_dims);
    const bool below = spec.min_length && n < *spec.min_length, above = spec.max_length && n > *spec.max_length;
    if ((below || above) && n % dims) return sym_prefix(spec.symbol) + whole_points_needed(spec.point_dims);
    if (below)
      return sym_prefix(spec.symbol) + "needs at least " + std::to_string((*spec.min_length + dims - 1) / dims) +
             " points, got " + std::to_string(n / dims);
    if (above)
      return sym_prefix(spec.symbol) + "allows at most " + std::to_string(*spec.max_length / dims) +
             " points, got " + std::to_string(n / dims);
    return std::nullopt;
  }
  if (spec.min_length && n < *spec.min_length)
    return sym_prefix(spec.symbol) + "needs at least " + std::to_string(*spec.min_length) +
           " entries, got " + std::to_string(n);
  if (spec.max_length && n > *spec.max_length)
    return sym_prefix(spec.symbol) + "allows at most " + std::to_string(*spec.max_length) +
           " entries, got " + std::to_string(n);
  return std::nullopt;
}

// The characters of a text, each as a one-character Text.
std::vector<InputValue> characters(std::string_view s) {
  std::vector<InputValue> out;
  for (size_t pos = 0; pos < s.size();) {
    size_t start = pos;
    next_code_point(s, pos);
    out.push_back(InputValue::of_text(std::string(s.substr(start, pos - start))));
  }
  return out;
}

// The part of a list typed as text that holds its entries: white space around it and one
// pair of outer brackets dropped.
std::string_view entries_text(std::string_view text) {
  std::string_view t = trim_white_space(text);
  if (t.size() >= 2 && t.front() == '[' && t.back() == ']') t = t.substr(1, t.size() - 2);
  return t;
}

// Entries of a list typed as text (its entries_text), split at white space, ',' and ';',
// empty pieces dropped. `visit` sees each piece in order and returns false to stop.
template <class Visit>
void for_each_entry_in(std::string_view t, Visit&& visit) {
  size_t begin = std::string_view::npos;
  for (size_t pos = 0; pos < t.size();) {
    const size_t at = pos;
    const unsigned char b = static_cast<unsigned char>(t[pos]);
    bool separator;
    if (b < 0x80) {  // an ASCII byte is a whole character
      pos++;
      separator = b <= ' ' && (b == ' ' || (b >= 0x09 && b <= 0x0D));
      separator = separator || b == ',' || b == ';';
    } else {
      const char32_t c = next_code_point(t, pos);
      separator = is_white_space(c);
    }
    if (separator) {
      if (begin != std::string_view::npos && !visit(t.substr(begin, at - begin))) return;
      begin = std::string_view::npos;
    } else if (begin == std::string_view::npos) {
      begin = at;
    }
  }
  if (begin != std::string_view::npos) visit(t.substr(begin));
}

// A list typed as lists, "[[x1, y1], [x2, y2]]" or "[x1, y1], [x2, y2]", as a list of points
// is shown and copied, and with more lists typed after a pasted one ("[[0, 0], [4, 0]], [5, 5]"):
// the inner lists' entries, each list ended by a blank, and how many entries the first list
// holds. `odd_list` is the first inner list (brackets included) whose count differs from the
// first's: flattened, it would shift every later number into the wrong place, so such a list
// is refused, not read.
struct NestedList {
  std::string entries;
  uint64_t per_list = 0;
  std::string_view first_list;
  std::string_view odd_list;
};

// Points are also read as the ask box reads them, "(1, 1), (4, 5)" or labelled "A(1, 1)",
// "A = (1, 1)": a label (a letter, then letters and digits) stands only before a group in
// parentheses, and such a group must hold at least two entries, else it is not a point but
// maybe a number's own parentheses ("sqrt(2), sqrt(3)"), which the flat reading takes.
//
// None when the text is not such a list: every entry must stand in an inner list (brackets
// or parentheses holding none), with only separators, labels and at most one enclosing pair
// of brackets around the inner lists. It is then read as a flat list, which refuses stray
// brackets as entries that are not numbers.
std::optional<NestedList> nested_list_entries(std::string_view text) {
  const std::string_view t = trim_white_space(text);
  if (t.size() < 2 || (t.find('[', 1) == std::string_view::npos && t.find('(') == std::string_view::npos))
    return std::nullopt;
  NestedList list;
  list.entries.reserve(t.size());
  bool first = true;
  int depth = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    const char b = t[i];
    if (b == ' ' || (b >= '\t' && b <= '\r') || b == ',' || b == ';') continue;
    if (b == ']') {
      if (--depth < 0) return std::nullopt;
      continue;
    }
    if (is_ascii_letter(b)) {  // a point's label: its group in parentheses must follow
      size_t j = i + 1;
      while (j < t.size() && (is_ascii_letter(t[j]) || (t[j] >= '0' && t[j] <= '9'))) ++j;
      while (j < t.size() && (t[j] == ' ' || t[j] == '\t')) ++j;
      if (j < t.size() && t[j] == '=') {
        ++j;
        while (j < t.size() && (t[j] == ' ' || t[j] == '\t')) ++j;
      }
      if (j >= t.size() || t[j] != '(') return std::nullopt;
      i = j;
    }
    const bool paren = t[i] == '(';
    if (paren) {
      if (depth > 1) return std::nullopt;
    } else if (t[i] != '[' || ++depth > 2) {
      return std::nullopt;
    }
    const size_t close = t.find_first_of(paren ? "()[]" : "[]", i + 1);
    if (close == std::string_view::npos) return std::nullopt;
    if (paren && t[close] != ')') return std::nullopt;
    if (t[close] == '[') continue;  // an enclosing bracket: its lists follow
    if (!paren) --depth;
    const std::string_view inner = t.substr(i + 1, close - i - 1);
    uint64_t n = 0;
    for_each_entry_in(inner, [&n](std::string_view) {
      ++n;
      return true;
    });
    if (paren && n < 2) return std::nullopt;
    const std::string_view whole = t.substr(i, close + 1 - i);
    if (first) {
      list.per_list = n;
      list.first_list = whole;
    } else if (n != list.per_list && list.odd_list.empty()) {
      list.odd_list = whole;
    }
    first = false;
    list.entries.append(inner);
    list.entries += ' ';
    i = close;
  }
  if (depth != 0 || first) return std::nullopt;
  return list;
}

template <class Visit>
void for_each_entry(std::string_view text, Visit&& visit) {
  for_each_entry_in(entries_text(text), visit);
}

std::vector<std::string> split_entries(std::string_view text) {
  std::vector<std::string> out;
  for_each_entry(text, [&](std::string_view piece) {
    out.emplace_back(piece);
    return true;
  });
  return out;
}

// A typed entry as a number. A plain decimal (digits, '.', an exponent, a leading '-') reads
// directly, to the same double; anything else (underscores, '+', the minus sign, words such as
// inf) goes the general way with its messages.
Expected<double, std::string> read_entry_number(std::string_view piece, std::string_view symbol) {
  double x = 0.0;
  bool plain = !piece.empty();
  for (char c : piece)
    plain = plain && ((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-');
  if (plain) {
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), x);
    if (ec == std::errc() && end == piece.data() + piece.size() && std::isfinite(x)) {
      note_typed_decimal(piece, x);
      return x;
    }
  }
  return read_number(InputValue::of_text(std::string(piece)), symbol);
}

Result coerce_text(const InputSpec& spec, const InputValue& value) {
  if (value.kind == InputValue::Kind::Text) {
    if (auto m = check_count(spec, code_point_count(value.text))) return fail(*m);
    return ProcInput::of_text(value.text);
  }
  if (value.kind == InputValue::Kind::Json && value.json.is_string())
    return ProcInput::of_text(value.json.as_string());
  return fail(sym_prefix(spec.symbol) + "expected text, got " + input_repr(value));
}

Result coerce_choice(const InputSpec& spec, const InputValue& value) {
  std::string candidate = to_lower(trim_white_space(input_text(value)));
  for (const std::string& choice : spec.choices)
    if (to_lower(choice) == candidate) return ProcInput::of_text(choice);
  std::string list;
  for (size_t i = 0; i < spec.choices.size(); ++i) {
    if (i) list += ", ";
    list += spec.choices[i];
  }
  return fail(sym_prefix(spec.symbol) + "one of " + list + "; got " + input_repr(value));
}

Result coerce_boolean(const InputSpec& spec, const InputValue& value) {
  if (value.kind == InputValue::Kind::Json && value.json.is_bool())
    return ProcInput::of_bool(value.json.as_bool());
  std::string t = to_lower(trim_white_space(input_text(value)));
  if (t == "true" || t == "yes" || t == "1") return ProcInput::of_bool(true);
  if (t == "false" || t == "no" || t == "0") return ProcInput::of_bool(false);
  return fail(sym_prefix(spec.symbol) + "expected true or false, got " + input_repr(value));
}

// A text of digits alone (in groups or not, signed) as its integer, read exactly beyond the
// 2^53 that a double holds; every other value is read as a number.
std::optional<int64_t> typed_whole(const InputValue& value) {
  if (value.kind != InputValue::Kind::Text) return std::nullopt;
  auto x = read_typed_number(value.text);
  return x ? x->whole : std::nullopt;
}

Result coerce_integer(const InputSpec& spec, const InputValue& value) {
  const std::string not_exact =
      sym_prefix(spec.symbol) + "expected a whole number written exactly, got ";
  int64_t n = 0;
  if (value.kind == InputValue::Kind::Json && value.json.is_bool()) {
    return fail(sym_prefix(spec.symbol) + "expected a whole number, got " + json_repr(value.json));
  } else if (value.kind == InputValue::Kind::Integer) {
    n = value.integer;
  } else if (value.kind == InputValue::Kind::Json && value.json.is_number() &&
             value.json.as_int64()) {
    n = *value.json.as_int64();
  } else if (const std::optional<int64_t> whole = typed_whole(value)) {
    n = *whole;
  } else {
    auto x = read_number(value, spec.symbol);
    if (!x) return fail(std::move(x).error());
    if (*x != std::trunc(*x) || std::fabs(*x) > 9007199254740992.0)
      return fail(not_exact + input_repr(value));
    n = static_cast<int64_t>(*x);
  }
  double as_double = static_cast<double>(n);
  if (spec.min && spec.min->value > as_double)
    return fail(sym_prefix(spec.symbol) + "must be at least " + spec.min->text + ", got " +
                num_format_g(as_double, 6));
  if (spec.max && as_double > spec.max->value)
    return fail(sym_prefix(spec.symbol) + "must be at most " + spec.max->text + ", got " +
                num_format_g(as_double, 6));
  return ProcInput::of_integer(n);
}

// A JSON number's text as the finite double it reads as, when that is plain: none for a text
// out of the double range and for a negative zero, which read_number treats its own way
// (the integer -0 is 0.0; an integer text is otherwise the nearest double either way).
std::optional<double> finite_json_number(std::string_view text) {
  const double x = number_text_to_double(text);
  if (!std::isfinite(x) || (x == 0.0 && text[0] == '-')) return std::nullopt;
  return x;
}

// A number of a JSON list, read from its text. A text beyond the double range reads as NaN;
// the message then quotes it as written ('1E400'), as an entry of a text list is quoted,
// rather than naming the NaN it read as.
Expected<double, std::string> read_json_list_number(std::string_view text, std::string_view symbol) {
  const InputValue value = input_value_from_number_text(text);
  if (value.kind == InputValue::Kind::Float && !std::isfinite(value.number))
    return unexpected(sym_prefix(symbol) + py_str_repr(quoted_prefix(text)) + " is not a finite number");
  return read_number(value, symbol);
}

// Whether a number's text is a plain decimal, -?digits[.digits], with few enough digits
// before the point to be finite. Typed or in JSON, such a text always reads as a finite
// number: an entry that is one is known good without being read.
bool plain_finite_decimal(std::string_view t) {
  size_t i = !t.empty() && t[0] == '-' ? 1 : 0;
  const size_t first = i;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
  if (i == first || i - first > 300) return false;
  if (i == t.size()) return true;
  if (t[i] != '.') return false;
  const size_t fraction = ++i;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
  return i == t.size() && i > fraction;
}

enum EntryByte : unsigned char { kOtherByte, kSeparatorByte, kDigitByte };

// The bytes that separate typed entries (ASCII white space, ',' and ';') and the digits.
constexpr std::array<unsigned char, 256> kEntryBytes = [] {
  std::array<unsigned char, 256> c{};
  for (unsigned char b : {' ', '\t', '\n', '\v', '\f', '\r', ',', ';'}) c[b] = kSeparatorByte;
  for (unsigned char b = '0'; b <= '9'; ++b) c[b] = kDigitByte;
  return c;
}();

// The bytes of 64 from `p` as masks, bit k for byte k: separators, digits, '.', '-'; `other`
// has the bit of every byte that is none of these.
struct EntryClasses {
  uint64_t separator = 0, digit = 0, dot = 0, minus = 0, other = 0;
};

EntryClasses entry_classes(const unsigned char* p) {
  EntryClasses c;
#if defined(__SSE2__)
  for (int k = 0; k < 4; ++k) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
    const auto eq = [&v](char b) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(b)); };
    const auto within = [&v](char lo, char hi) {
      return _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(static_cast<char>(lo - 1))),
                           _mm_cmplt_epi8(v, _mm_set1_epi8(static_cast<char>(hi + 1))));
    };
    const auto bits = [k](__m128i m) { return uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(m))} << (16 * k); };
    c.separator |= bits(_mm_or_si128(_mm_or_si128(eq(' '), eq(',')), _mm_or_si128(eq(';'), within('\t', '\r'))));
    c.digit |= bits(within('0', '9'));
    c.dot |= bits(eq('.'));
    c.minus |= bits(eq('-'));
  }
#else
  for (int k = 0; k < 64; ++k) {
    const uint64_t bit = uint64_t{1} << k;
    if (kEntryBytes[p[k]] == kSeparatorByte) c.separator |= bit;
    else if (kEntryBytes[p[k]] == kDigitByte) c.digit |= bit;
    else if (p[k] == '.') c.dot |= bit;
    else if (p[k] == '-') c.minus |= bit;
  }
#endif
  c.other = ~(c.separator | c.digit | c.dot | c.minus);
  return c;
}

// How many entries `t` (from a separator or an entry's start on) holds when every one of them
// is a plain decimal, -?digits[.digits] (see plain_finite_decimal) between ASCII separators;
// none when some entry may be anything else (then each is looked at on its own). Sixty-four
// bytes at a time as bit masks, the bits of the block before carried in: a '-' only opens an
// entry, a '.' stands between digits, a digit follows each of them, and the digits after a
// '.' run to a separator (adding the first bit of such a run carries past its end, which must
// not be a '.'). A run of 64 digits, which a run of more than 300 always holds, is left to
// the entry by entry reading.
std::optional<uint64_t> plain_decimal_entries(std::string_view t) {
  uint64_t count = 0;
  uint64_t separator_before = 1, digit_before = 0, dot_before = 0, minus_before = 0, carry = 0;
  unsigned char tail[64];
  for (size_t at = 0; at < t.size(); at += 64) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(t.data()) + at;
    if (t.size() - at < 64) {
      std::memset(tail, ' ', sizeof tail);
      std::memcpy(tail, p, t.size() - at);
      p = tail;
    }
    const EntryClasses c = entry_classes(p);
    if (c.other || c.digit == ~uint64_t{0}) return std::nullopt;
    const uint64_t after_separator = c.separator << 1 | separator_before, after_digit = c.digit << 1 | digit_before;
    const uint64_t after_dot = c.dot << 1 | dot_before, after_minus = c.minus << 1 | minus_before;
    if ((c.minus & ~after_separator) | (c.dot & ~after_digit) | ((after_dot | after_minus) & ~c.digit))
      return std::nullopt;
    const unsigned __int128 sum = static_cast<unsigned __int128>(c.digit) + after_dot + carry;
    if (static_cast<uint64_t>(sum) & ~c.digit & c.dot) return std::nullopt;
    carry = static_cast<uint64_t>(sum >> 64);
    count += static_cast<uint64_t>(std::popcount(~c.separator & after_separator));
    separator_before = c.separator >> 63, digit_before = c.digit >> 63;
    dot_before = c.dot >> 63, minus_before = c.minus >> 63;
  }
  if (dot_before | minus_before) return std::nullopt;
  return count;
}

// Counts the entries of `t` (entries_text from a separator or an entry's start on) in
// `count`, and checks each of them while `count` is below `most` with `check` (false to
// stop), reading no value. Plain decimals between ASCII separators are known good by one
// pass over their bytes; from the first other entry on, each entry goes to `check`.
template <class Check>
void check_entries(std::string_view t, uint64_t& count, uint64_t most, Check&& check) {
  if (const std::optional<uint64_t> plain = plain_decimal_entries(t)) {
    count += *plain;
    return;
  }
  const unsigned char* p = reinterpret_cast<const unsigned char*>(t.data());
  const size_t n = t.size();
  size_t i = 0;
  while (true) {
    while (i < n && kEntryBytes[p[i]] == kSeparatorByte) ++i;
    if (i == n) return;
    const size_t start = i;
    if (p[i] == '-') ++i;
    const size_t digits = i;
    while (i < n && kEntryBytes[p[i]] == kDigitByte) ++i;
    bool plain = i > digits && i - digits <= 300;
    if (plain && i < n && p[i] == '.') {
      const size_t fraction = ++i;
      while (i < n && kEntryBytes[p[i]] == kDigitByte) ++i;
      plain = i > fraction;
    }
    if (!plain || (i < n && kEntryBytes[p[i]] != kSeparatorByte)) {
      // Another entry between ASCII separators is checked alone; past a byte beyond ASCII
      // (which may be white space that separates), entry by entry to the end.
      while (i < n && kEntryBytes[p[i]] != kSeparatorByte && p[i] < 0x80) ++i;
      if (i < n && p[i] >= 0x80) {
        for_each_entry_in(t.substr(start), [&](std::string_view piece) { return count++ >= most || check(piece); });
        return;
      }
      if (count++ < most && !check(t.substr(start, i - start))) return;
      continue;
    }
    ++count;
  }
}

// Numbers are read one entry at a time, never all entries first; past the greatest count
// allowed the entries are only counted, so a list far too long costs no memory for its
// numbers (the refusal still names how many were given). Past the count the model's
// procedure refuses (refused_past), entries are checked but not read: two more than that
// count are kept, or one more where the count given is odd, so the procedure sees a list
// that is too long (or uneven) just as the whole one is, and refuses it the same way.
Result coerce_vector(const InputSpec& spec, const InputValue& value) {
  const uint64_t most = spec.max_length ? *spec.max_length : UINT64_MAX;
  const uint64_t keep = spec.refused_past ? std::min(most, *spec.refused_past + 2) : most;
  std::vector<double> numbers;
  std::optional<std::string> error;
  uint64_t count = 0;
  auto good = [&](Expected<double, std::string> x) {
    if (!x) error = std::move(x).error();
    return x.has_value();
  };
  auto take = [&](Expected<double, std::string> x) {
    if (x) numbers.push_back(*x);
    return good(std::move(x));
  };
  if (value.kind == InputValue::Kind::Text) {
    const std::optional<NestedList> nested = nested_list_entries(value.text_view());
    const bool point_list = spec.point_dims > 0;
    const bool not_points = point_list && nested && nested->per_list != static_cast<uint64_t>(spec.point_dims);
    if (nested && (!nested->odd_list.empty() || not_points)) {
      const std::string_view odd = nested->odd_list.empty() ? nested->first_list : nested->odd_list;
      std::string m = sym_prefix(spec.symbol);
      if (point_list)
        m += spec.point_dims == 2 ? "give each point as [x, y]" : "give each point as [x, y, z]";
      else
        m += "give every inner list " + std::to_string(nested->per_list) + " numbers";
      if (odd.size() <= 40) m += ", got " + std::string(odd);
      return fail(std::move(m));
    }
    const std::string_view t = nested ? std::string_view(nested->entries) : entries_text(value.text_view());
    size_t stop = t.size();
    for_each_entry_in(t, [&](std::string_view piece) {
      if (count >= keep) {
        stop = static_cast<size_t>(piece.data() - t.data());
        return false;
      }
      return count++ >= most || take(read_entry_number(piece, spec.symbol));
    });
    if (!error && stop < t.size())
      check_entries(t.substr(stop), count, most, [&](std::string_view piece) {
        return plain_finite_decimal(piece) || good(read_entry_number(piece, spec.symbol));
      });
  } else if (const JsonNumberRun* run = value.kind == InputValue::Kind::Json ? value.json.number_run() : nullptr) {
    // A long list of numbers, read from their texts without a node each; its count is known.
    auto read = [&](std::string_view text, auto&& with) {
      if (auto x = finite_json_number(text)) {
        note_typed_decimal(text, *x);
        return with(*x);
      }
      return with(read_json_list_number(text, spec.symbol));
    };
    const size_t n = static_cast<size_t>(std::min<uint64_t>(run->size(), most));
    const size_t kept = static_cast<size_t>(std::min<uint64_t>(n, keep));
    numbers.reserve(kept);
    size_t i = 0, at = 0;
    while (i < kept && read(run->next_text(at), take)) ++i;
    // JSON's grammar leaves a number without an exponent plain, good when short enough: only
    // the others are read, none when the reader saw that every number is such, and else
    // those with an exponent, found by looking for it, when it saw that no other is too long.
    if (i == kept && kept < n && !run->plain) {
      const std::string_view texts = run->texts;
      if (run->short_numbers) {
        const size_t last = n == run->size() ? texts.size() : run->end_of(n - 1);
        // The next 'e' and the next 'E' are each looked for again only once the reading has
        // passed them, so the text is searched once for each, however many numbers have one.
        const std::string_view head = texts.substr(0, last);
        size_t e = head.find('e', at), E = head.find('E', at);
        for (size_t x = std::min(e, E); x != std::string_view::npos; x = std::min(e, E)) {
          at = x;
          while (at > 0 && !JsonNumberRun::separates(texts[at - 1])) --at;
          if (!read(run->next_text(at), good)) break;
          if (e < at) e = head.find('e', at);
          if (E < at) E = head.find('E', at);
        }
      } else {
        for (size_t k = kept; k < n; ++k) {
          const std::string_view text = run->next_text(at);
          const bool exponent = text.find_first_of("eE") != std::string_view::npos;
          if ((exponent || text.size() > 300) && !read(text, good)) break;
        }
      }
    }
    count = run->size();
  } else if (value.kind == InputValue::Kind::Json && value.json.is_array()) {
    numbers.reserve(std::min<uint64_t>(value.json.items().size(), keep));
    for (const Json& item : value.json.items()) {
      if (count >= most) break;
      Expected<double, std::string> x = item.is_number() ? read_json_list_number(item.number_text(), spec.symbol)
                                                          : read_number(input_value_from_json(item), spec.symbol);
      if (!(count++ < keep ? take(std::move(x)) : good(std::move(x)))) break;
    }
    count = value.json.items().size();
  } else {
    auto items = input_items(value);
    if (!items) return fail_silently();
    for (const InputValue& e : *items) {
      if (count >= most) break;
      Expected<double, std::string> x = read_number(e, spec.symbol);
      if (!(count++ < keep ? take(std::move(x)) : good(std::move(x)))) break;
    }
    count = items->size();
  }
  if (error) return fail(std::move(*error));
  if (auto m = check_count(spec, count)) return fail(*m);
  if (count > numbers.size() && (count - numbers.size()) % 2) numbers.pop_back();
  return ProcInput::of_vector(std::move(numbers));
}

// Rows of a matrix typed as text: "[[1,2],[3,4]]" style cut at "]" + optional ',' + "[",
// otherwise "1 2; 3 4" style cut at ';'.
std::vector<std::string> matrix_text_rows(std::string_view text) {
  std::string_view t = trim_white_space(text);
  std::vector<std::string> rows;
  if (t.size() >= 2 && t.starts_with("[[")) {
    while (!t.empty() && (t.front() == '[' || t.front() == ']')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == '[' || t.back() == ']')) t.remove_suffix(1);
    std::string row;
    size_t i = 0;
    while (i < t.size()) {
      if (t[i] == ']') {
        // Look for optional white space, an optional ',', optional white space and '['.
        size_t j = i + 1;
        auto skip_ws = [&]() {
          while (j < t.size()) {
            size_t next = j;
            if (!is_white_space(next_code_point(t, next))) break;
            j = next;
          }
        };
        skip_ws();
        if (j < t.size() && t[j] == ',') ++j;
        skip_ws();
        if (j < t.size() && t[j] == '[') {
          rows.push_back(std::move(row));
          row.clear();
          i = j + 1;
          continue;
        }
      }
      row += t[i];
      ++i;
    }
    rows.push_back(std::move(row));
  } else {
    std::string row;
    for (char c : t) {
      if (c == ';') {
        rows.push_back(std::move(row));
        row.clear();
      } else {
        row += c;
      }
    }
    rows.push_back(std::move(row));
  }
  std::vector<std::string> kept;
  for (std::string& r : rows)
    if (!trim_white_space(r).empty()) kept.push_back(std::move(r));
  return kept;
}

// One cell of a matrix before it is read: a JSON number keeps its text, so that a number out
// of the double range is quoted as written ('1E400'), not as the NaN it reads as.
struct MatrixCell {
  InputValue value;
  const Json* number = nullptr;
};

std::vector<MatrixCell> matrix_cells(std::vector<InputValue> values) {
  std::vector<MatrixCell> cells;
  cells.reserve(values.size());
  for (InputValue& v : values) cells.push_back(MatrixCell{std::move(v), nullptr});
  return cells;
}

Result coerce_matrix(const InputSpec& spec, const InputValue& value) {
  std::vector<std::vector<MatrixCell>> rows;
  if (value.kind == InputValue::Kind::Text) {
    for (const std::string& r : matrix_text_rows(value.text)) {
      std::vector<MatrixCell> row;
      for (std::string& e : split_entries(r)) row.push_back(MatrixCell{InputValue::of_text(std::move(e)), nullptr});
      rows.push_back(std::move(row));
    }
  } else if (value.kind == InputValue::Kind::Json && value.json.is_array()) {
    for (const Json& item : value.json.items()) {
      if (item.is_string()) {
        rows.push_back(matrix_cells(characters(item.as_string())));
      } else if (item.is_array()) {
        std::vector<MatrixCell> row;
        row.reserve(item.items().size());
        for (const Json& cell : item.items())
          row.push_back(cell.is_number() ? MatrixCell{InputValue(), &cell} : MatrixCell{input_value_from_json(cell), nullptr});
        rows.push_back(std::move(row));
      } else {
        auto cells = input_items(input_value_from_json(item));
        if (!cells) return fail_silently();
        rows.push_back(matrix_cells(std::move(*cells)));
      }
    }
  } else {
    auto items = input_items(value);
    if (!items) return fail_silently();
    for (const InputValue& item : *items) {
      if (item.kind == InputValue::Kind::Text) {
        rows.push_back(matrix_cells(characters(item.text)));
      } else {
        auto cells = input_items(item);
        if (!cells) return fail_silently();
        rows.push_back(matrix_cells(std::move(*cells)));
      }
    }
  }
  std::vector<std::vector<double>> matrix;
  matrix.reserve(rows.size());
  for (const auto& row : rows) {
    std::vector<double> numbers;
    numbers.reserve(row.size());
    for (const MatrixCell& cell : row) {
      auto x = cell.number ? read_json_list_number(cell.number->number_text(), spec.symbol)
                           : read_number(cell.value, spec.symbol);
      if (!x) return fail(std::move(x).error());
      numbers.push_back(*x);
    }
    matrix.push_back(std::move(numbers));
  }
  bool rectangular = !matrix.empty() && !matrix[0].empty();
  for (const auto& row : matrix)
    if (row.size() != matrix[0].size()) rectangular = false;
  if (!rectangular)
    return fail(sym_prefix(spec.symbol) + "expected a rectangular matrix (rows of equal length)");
  return ProcInput::of_matrix(std::move(matrix));
}

// ---- Edge lists typed as text -----------------------------------------------------------
//
// The edge reader's patterns, read by hand with the same results as a backtracking regex
// engine in Unicode mode (\s: Unicode white space, \d: Unicode decimal digits):
//   split:  [;,]\s*
//   dash:   \s*([^\s\-–]+)\s*[-–]\s*([^\s\-–]+)(?:\s+(W))?\s*
//   space:  \s*(\S+)\s+(\S+)(?:\s+(W))?\s*
//   W:      [-+−]?[\d.]+(?:[eE][-+]?\d+)?
// Each name group is followed by white space, a dash or the end, so in any full match it is
// the longest run it can take; the optional weight must then be the whole last word.

// \s of the regex engine in Unicode mode: White_Space and the Mongolian vowel separator.
bool is_regex_space(char32_t c) { return is_white_space(c) || c == 0x180E; }

bool is_regex_digit(char32_t c) {
  if (c < 0x80) return c >= '0' && c <= '9';
  return u_charType(static_cast<UChar32>(c)) == U_DECIMAL_DIGIT_NUMBER;
}

bool is_dash(char32_t c) { return c == '-' || c == 0x2013; }

struct Cursor {
  std::string_view s;
  size_t pos = 0;
  bool at_end() const { return pos >= s.size(); }
  char32_t peek() const {
    size_t p = pos;
    return next_code_point(s, p);
  }
  void advance() { next_code_point(s, pos); }
  size_t skip_spaces() {
    size_t n = 0;
    while (!at_end() && is_regex_space(peek())) advance(), ++n;
    return n;
  }
};

// The weight pattern W over a whole word.
bool is_weight_word(std::string_view w) {
  Cursor c{w};
  if (!c.at_end()) {
    char32_t ch = c.peek();
    if (ch == '-' || ch == '+' || ch == 0x2212) c.advance();
  }
  size_t body = 0;
  while (!c.at_end() && (is_regex_digit(c.peek()) || c.peek() == '.')) c.advance(), ++body;
  if (body == 0) return false;
  if (c.at_end()) return true;
  char32_t e = c.peek();
  if (e != 'e' && e != 'E') return false;
  c.advance();
  if (!c.at_end() && (c.peek() == '-' || c.peek() == '+')) c.advance();
  size_t digits = 0;
  while (!c.at_end() && is_regex_digit(c.peek())) c.advance(), ++digits;
  return digits > 0 && c.at_end();
}

// After the two names: nothing but white space, or white space, a weight word and white
// space. Appends the weight when there is one.
bool read_weight_tail(Cursor& c, std::vector<std::string>& groups) {
  size_t spaces = c.skip_spaces();
  if (c.at_end()) return true;
  if (spaces == 0) return false;
  size_t start = c.pos;
  while (!c.at_end() && !is_regex_space(c.peek())) c.advance();
  std::string_view word = c.s.substr(start, c.pos - start);
  c.skip_spaces();
  if (!c.at_end() || !is_weight_word(word)) return false;
  groups.emplace_back(word);
  return true;
}

std::optional<std::vector<std::string>> match_dash_form(std::string_view piece) {
  Cursor c{piece};
  std::vector<std::string> groups;
  auto name = [&]() {
    size_t start = c.pos;
    while (!c.at_end() && !is_regex_space(c.peek()) && !is_dash(c.peek())) c.advance();
    return piece.substr(start, c.pos - start);
  };
  c.skip_spaces();
  std::string_view u = name();
  if (u.empty()) return std::nullopt;
  c.skip_spaces();
  if (c.at_end() || !is_dash(c.peek())) return std::nullopt;
  c.advance();
  c.skip_spaces();
  std::string_view v = name();
  if (v.empty()) return std::nullopt;
  groups.emplace_back(u);
  groups.emplace_back(v);
  if (!read_weight_tail(c, groups)) return std::nullopt;
  return groups;
}

std::optional<std::vector<std::string>> match_space_form(std::string_view piece) {
  Cursor c{piece};
  std::vector<std::string> groups;
  auto word = [&]() {
    size_t start = c.pos;
    while (!c.at_end() && !is_regex_space(c.peek())) c.advance();
    return piece.substr(start, c.pos - start);
  };
  c.skip_spaces();
  std::string_view u = word();
  if (u.empty()) return std::nullopt;
  if (c.skip_spaces() == 0) return std::nullopt;
  std::string_view v = word();
  if (v.empty()) return std::nullopt;
  groups.emplace_back(u);
  groups.emplace_back(v);
  if (!read_weight_tail(c, groups)) return std::nullopt;
  return groups;
}

// Python's re.split(r"[;,]\s*", text).
std::vector<std::string_view> split_edge_pieces(std::string_view text) {
  std::vector<std::string_view> pieces;
  Cursor c{text};
  size_t start = 0;
  while (!c.at_end()) {
    char32_t ch = c.peek();
    if (ch == ';' || ch == ',') {
      pieces.push_back(text.substr(start, c.pos - start));
      c.advance();
      c.skip_spaces();
      start = c.pos;
    } else {
      c.advance();
    }
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

std::string parts_repr(const std::vector<InputValue>& parts) {
  std::string out = "[";
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += ", ";
    out += input_repr(parts[i]);
    if (out.size() > 4 * QUOTED_CHARS) return quoted_prefix(out);
  }
  return out + "]";
}

Result coerce_edges(const InputSpec& spec, const InputValue& value) {
  std::vector<std::vector<InputValue>> all_parts;
  if (value.kind == InputValue::Kind::Text) {
    for (std::string_view piece : split_edge_pieces(trim_white_space(value.text))) {
      std::string_view trimmed = trim_white_space(piece);
      if (trimmed.empty()) continue;
      auto groups = match_dash_form(piece);
      if (!groups) groups = match_space_form(piece);
      if (!groups)
        return fail(sym_prefix(spec.symbol) + "cannot read the edge " + py_str_repr(quoted_prefix(trimmed)) +
                    "; write 'A-B 4' or 'A B 4'");
      std::vector<InputValue> parts;
      for (std::string& g : *groups) parts.push_back(InputValue::of_text(std::move(g)));
      all_parts.push_back(std::move(parts));
    }
  } else {
    auto items = input_items(value);
    if (!items) return fail_silently();
    for (const InputValue& item : *items) {
      if (item.kind == InputValue::Kind::Text) {
        all_parts.push_back(characters(item.text));
      } else {
        auto parts = input_items(item);
        if (!parts) return fail_silently();
        all_parts.push_back(std::move(*parts));
      }
    }
  }
  // A weight given as a JSON number is read from its text, so that one out of the double
  // range is quoted as written ('1E400'), not as the NaN it reads as.
  auto json_weight = [&](size_t k) -> const Json* {
    if (value.kind != InputValue::Kind::Json || !value.json.is_array()) return nullptr;
    const Json& item = value.json.items()[k];
    return item.is_array() && item.items().size() == 3 && item.items()[2].is_number() ? &item.items()[2] : nullptr;
  };
  std::vector<Edge> edges;
  edges.reserve(all_parts.size());
  for (size_t k = 0; k < all_parts.size(); ++k) {
    const std::vector<InputValue>& parts = all_parts[k];
    if (parts.size() != 2 && parts.size() != 3)
      return fail(sym_prefix(spec.symbol) + "each edge is (u, v) or (u, v, weight); got " +
                  parts_repr(parts));
    Edge e;
    e.u = std::string(trim_white_space(input_text(parts[0])));
    e.v = std::string(trim_white_space(input_text(parts[1])));
    if (e.u.empty() || e.v.empty())
      return fail(sym_prefix(spec.symbol) + "an edge needs two node names; got " + parts_repr(parts));
    if (parts.size() == 3) {
      const Json* number = json_weight(k);
      auto w = number ? read_json_list_number(number->number_text(), spec.symbol) : read_number(parts[2], spec.symbol);
      if (!w) return fail(std::move(w).error());
      e.weight = *w;
    }
    edges.push_back(std::move(e));
  }
  size_t weighted = 0;
  for (const Edge& e : edges) weighted += e.weight.has_value();
  if (weighted != 0 && weighted != edges.size())
    return fail(sym_prefix(spec.symbol) + "give a weight for every edge or for none");
  if (auto m = check_count(spec, edges.size())) return fail(*m);
  return ProcInput::of_edges(std::move(edges));
}

}  // namespace

Expected<ProcInput, CoerceFailure> coerce_input(const InputSpec& spec, const InputValue& value) {
  switch (spec.type) {
    case InputType::Text: return coerce_text(spec, value);
    case InputType::Edges: return coerce_edges(spec, value);
    case InputType::Vector: return coerce_vector(spec, value);
    case InputType::Matrix: return coerce_matrix(spec, value);
    case InputType::Choice: return coerce_choice(spec, value);
    case InputType::Integer: return coerce_integer(spec, value);
    case InputType::Boolean: return coerce_boolean(spec, value);
    case InputType::Number:  // read by the engine, with its unit: never coerced here
    case InputType::Other: break;
  }
  return fail(sym_prefix(spec.symbol) + "unknown input type " + py_str_repr(spec.type_word));
}

}  // namespace ov
