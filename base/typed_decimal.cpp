// The decimals a request typed, for the solve in progress (see typed_decimal.h).
#include "base/typed_decimal.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/text.h"
#include "base/typed_number.h"

namespace ov {

namespace {

// A decimal's digits with the point and exponent folded into one power of ten:
// value = sign * digits * 10^exp10, digits without leading zeros.
struct DecimalParts {
  bool negative = false;
  std::string digits;
  long exp10 = 0;
};

// U+2212, the minus sign a typed number may carry.
constexpr std::string_view MINUS_SIGN = "\xE2\x88\x92";

// Reads text into d, reusing its storage (a solve notes thousands of numbers); false for a
// fraction, a word or a text with no digit.
bool read_decimal_parts(std::string_view text, DecimalParts& d) {
  d.negative = false;
  d.exp10 = 0;
  // The digits are written in place (no more than the text has), then cut to their count.
  d.digits.resize(text.size());
  char* const first = d.digits.data();
  char* out = first;
  bool point = false, any_digit = false;
  long frac_digits = 0;
  size_t k = 0;
  for (; k < text.size(); ++k) {
    const char c = text[k];
    if (c >= '0' && c <= '9') {
      any_digit = true;
      frac_digits += point;
      *out = c;
      out += c != '0' || out != first;
    } else if (c == '.') {
      point = true;
    } else if (c == 'e' || c == 'E') {
      break;
    } else if (c == '-' && !any_digit) {
      d.negative = true;
    } else if (text.substr(k, MINUS_SIGN.size()) == MINUS_SIGN && !any_digit) {
      d.negative = true;
      k += MINUS_SIGN.size() - 1;
    } else if (c == '/' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      d.digits.clear();
      return false;  // a fraction or a word: not one decimal
    }
    // Anything else separates digit groups ('_', ',', White_Space) or is a '+'.
  }
  d.digits.resize(static_cast<size_t>(out - first));
  if (!any_digit) return false;
  long exponent = 0;
  bool exp_negative = false;
  for (++k; k < text.size(); ++k) {
    const char c = text[k];
    if (c >= '0' && c <= '9') {
      // Far beyond the doubles at either end: no double this solve computes with.
      if (exponent > 100000000) return false;
      exponent = exponent * 10 + (c - '0');
    } else if (c == '-' || text.substr(k, MINUS_SIGN.size()) == MINUS_SIGN) {
      exp_negative = true;
    }
  }
  d.exp10 = (exp_negative ? -exponent : exponent) - frac_digits;
  // Trailing zeros go into the exponent, so the digit count is the significant one and the
  // parts are the decimal's one canonical form: equal parts, equal values.
  while (!d.digits.empty() && d.digits.back() == '0') {
    d.digits.pop_back();
    ++d.exp10;
  }
  return true;
}

bool same_parts(const DecimalParts& a, const DecimalParts& b) {
  return a.negative == b.negative && a.exp10 == b.exp10 && a.digits == b.digits;
}

Rational parts_value(bool negative, std::string_view digits, long exp10) {
  if (digits.empty()) return Rational(0);
  mpz_class n(std::string(digits), 10), p;
  mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(std::labs(exp10)));
  Rational q = exp10 >= 0 ? Rational(n * p) : rational_make(n, p);
  return negative ? Rational(-q) : q;
}

// The value of one typing: a decimal's parts, or the exact value of a fraction, or of a root
// (its square with its sign, Kind::Root).
struct TypingValue {
  DecimalParts parts;
  Rational exact;
  bool decimal = true;
};

// A typing noted: its double and its text in Record::texts.
struct Noted {
  uint64_t bits = 0;
  size_t at = 0, size = 0;
};

// Each double's first typing, by bits: open addressing over a table of a power of two slots,
// at least twice the doubles held. A slot is empty unless it carries the current solve's
// stamp, so a new solve empties the table by taking the next stamp.
struct Slot {
  uint64_t bits = 0;
  uint32_t noted = 0;  // the group's typing compared against (see check_repeats)
  uint32_t stamp = 0;
};

// A request may type thousands of numbers, and the exact routes ask about a few of them: a
// typing is noted as its double and a copy of its text, entered in the table by its double when
// a value is first asked for, and read (its digits, whether it is the shortest decimal) only
// where a question needs it. A double typed more than once is a repeat, matched against its
// first typing then.
struct Record {
  bool open = false;
  std::vector<Noted> noted;
  std::string texts;
  size_t indexed = 0;  // noted typings entered in the table
  std::vector<Slot> slots;
  size_t held = 0;
  uint32_t stamp = 0;
  std::vector<uint32_t> repeats;  // the noted typings of doubles noted before, in order
  size_t repeats_checked = 0;
  bool binary = false;  // some double was typed as two different decimals
  size_t scanned = 0;  // noted typings read by any_typed_decimal
  bool any_typed = false;  // some typing read is not its double's shortest decimal
  std::unordered_map<uint64_t, Rational> values;  // the typed values asked for so far, by bits
  TypingValue reads[2];                           // scratch of typing_of
  DecimalParts shortest_parts;
  // The roots typed, noted whatever else the solve reads (see typed_root), by bits: the first
  // typing of each double as a root.
  std::vector<TypedRoot> roots;
  std::unordered_map<uint64_t, size_t> root_at;
};

thread_local Record record;

void forget_typings() {
  record.noted.clear();
  record.texts.clear();
  record.indexed = 0;
  record.held = 0;
  if (++record.stamp == 0) {  // the stamps came round: empty the table for real
    record.slots.assign(record.slots.size(), Slot{});
    record.stamp = 1;
  }
  record.repeats.clear();
  record.repeats_checked = 0;
  record.binary = false;
  record.scanned = 0;
  record.any_typed = false;
  record.values.clear();
  record.roots.clear();
  record.root_at.clear();
}

size_t slot_of(uint64_t bits, size_t mask) { return static_cast<size_t>((bits * 0x9E3779B97F4A7C15u) >> 32) & mask; }

// The slot of bits: the one holding it, or the empty one where it would go.
Slot& find_slot(uint64_t bits) {
  const size_t mask = record.slots.size() - 1;
  for (size_t k = slot_of(bits, mask);; k = (k + 1) & mask) {
    Slot& s = record.slots[k];
    if (s.stamp != record.stamp || s.bits == bits) return s;
  }
}

void grow_slots() {
  std::vector<Slot> old(std::max<size_t>(64, 2 * record.slots.size()));
  old.swap(record.slots);
  for (const Slot& s : old)
    if (s.stamp == record.stamp) find_slot(s.bits) = s;
}

// Enters the typings noted since the last question in the table, each double's first typing
// in its slot and the others among the repeats.
void index_noted() {
  for (; record.indexed < record.noted.size(); ++record.indexed) {
    if (2 * (record.held + 1) > record.slots.size()) grow_slots();
    const uint64_t bits = record.noted[record.indexed].bits;
    Slot& slot = find_slot(bits);
    if (slot.stamp == record.stamp) {
      record.repeats.push_back(static_cast<uint32_t>(record.indexed));
      continue;
    }
    slot = Slot{bits, static_cast<uint32_t>(record.indexed), record.stamp};
    ++record.held;
  }
}

enum class Kind { None, Shortest, Other, Root };

// Whether a noted text writes a fraction or a square root, which no decimal writes.
// One pass over the bytes: every number typed is noted, and find_first_of calls memchr for each
// of them.
bool written_exactly(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '/' || c == 'q' || c == 'Q') return true;
    if (c == '\xE2' && text.substr(i).starts_with("\u221a")) return true;
  }
  return false;
}

// The exact value of the double's shortest decimal, as num_repr writes it.
Rational shortest_value(uint64_t bits) {
  char buf[64];
  const auto end = std::to_chars(buf, buf + sizeof buf, std::bit_cast<double>(bits), std::chars_format::scientific).ptr;
  return decimal_text_value(std::string_view(buf, static_cast<size_t>(end - buf))).value_or(Rational(0));
}

// A fraction's or a root's text as a typing, its exact value in v: a root of a rational's
// square is that rational. None when no exact value is worked out (parts far beyond the
// doubles, see typed_number.h).
Kind exact_typing_of(std::string_view text, uint64_t bits, TypingValue& v) {
  const Expected<TypedNumber, NumberFault> t = read_typed_number(text);
  if (!t || !t->exact) return Kind::None;
  v.decimal = false;
  std::optional<Rational> value = rational_value(*t);
  if (!value) {
    v.exact = *t->exact;
    return Kind::Root;
  }
  v.exact = std::move(*value);
  return v.exact == shortest_value(bits) ? Kind::Shortest : Kind::Other;
}

// What a noted text types. A text of at most 15 digits, or of at most 15 significant ones, is
// its double's shortest decimal; it is a typing too: the same double typed elsewhere as a
// longer decimal ("12" and "12.0000000000000000000001") is a second typing, and reading the
// long one at the short one's place would mix two values of one number. A fraction or a root
// is its exact value (Shortest where that is the shortest decimal's). A text that is no
// number worked out exactly (a word) is no typing (None). Other: the value, in v.
Kind typing_of(const Noted& n, TypingValue& v) {
  const std::string_view text = std::string_view(record.texts).substr(n.at, n.size);
  if (written_exactly(text)) return exact_typing_of(text, n.bits, v);
  v.decimal = true;
  DecimalParts& d = v.parts;
  size_t digits = 0;
  for (char c : text) digits += c >= '0' && c <= '9';
  if (digits <= 15) return Kind::Shortest;
  if (!read_decimal_parts(text, d)) return Kind::None;
  if (d.digits.size() <= 15) return Kind::Shortest;
  // The shortest decimal's digits, as num_repr writes them.
  char buf[64];
  const auto end = std::to_chars(buf, buf + sizeof buf, std::bit_cast<double>(n.bits), std::chars_format::scientific).ptr;
  const bool shortest = read_decimal_parts(std::string_view(buf, static_cast<size_t>(end - buf)), record.shortest_parts) &&
                        same_parts(record.shortest_parts, d);
  return shortest ? Kind::Shortest : Kind::Other;
}

// The exact value of a typing of kind Other or Root.
Rational value_of(const TypingValue& v) {
  return v.decimal ? parts_value(v.parts.negative, v.parts.digits, v.parts.exp10) : v.exact;
}

// Whether two typings of one double, of one kind, type one value.
bool same_typing(Kind kind, const TypingValue& a, const TypingValue& b) {
  if (kind == Kind::Shortest) return true;
  if (a.decimal && b.decimal) return same_parts(a.parts, b.parts);
  return value_of(a) == value_of(b);
}

// Matches the repeats noted since the last question against their doubles' first typings (the
// first that is a typing at all, the group's slot keeps it). Two typings of one double that are
// not the same decimal: neither is the value of every place the double stands in, so no
// reading of the decimals exists on doubles; every number is read as its double then.
void check_repeats() {
  for (; !record.binary && record.repeats_checked < record.repeats.size(); ++record.repeats_checked) {
    const uint32_t r = record.repeats[record.repeats_checked];
    const Kind kr = typing_of(record.noted[r], record.reads[0]);
    if (kr == Kind::None) continue;
    Slot& slot = find_slot(record.noted[r].bits);
    const Kind kf = typing_of(record.noted[slot.noted], record.reads[1]);
    if (kf == Kind::None) {
      slot.noted = r;
      continue;
    }
    if (kr != kf || !same_typing(kr, record.reads[0], record.reads[1])) record.binary = true;
  }
}

}  // namespace

TypedDecimalScope::TypedDecimalScope() {
  forget_typings();
  record.open = true;
}

TypedDecimalScope::~TypedDecimalScope() {
  forget_typings();
  record.open = false;
}

std::optional<Rational> decimal_text_value(std::string_view text) {
  DecimalParts d;
  if (!read_decimal_parts(text, d)) return std::nullopt;
  return parts_value(d.negative, d.digits, d.exp10);
}

// Notes a root's typing among the roots, whatever else the solve reads: no exact route may
// take its double for its value. A root of a rational's square is that rational, no root.
void note_root(std::string_view text, double value) {
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  if (record.root_at.contains(bits)) return;  // a second typing is matched by check_repeats
  TypingValue v;
  const Expected<TypedNumber, NumberFault> t = read_typed_number(text);
  if (t && t->form != NumberForm::Root) return;
  const Kind kind = exact_typing_of(text, bits, v);
  if (kind == Kind::Shortest || kind == Kind::Other) return;
  record.root_at.emplace(bits, record.roots.size());
  record.roots.push_back(TypedRoot{kind == Kind::Root ? v.exact : Rational(0), std::string(trim_white_space(text)),
                                   kind == Kind::Root});
}

void note_typed_decimal(std::string_view text, double value) {
  if (!record.open || value == 0 || !std::isfinite(value)) return;
  if (written_exactly(text)) note_root(text, value);
  if (record.binary) return;
  // A subnormal keeps fewer digits the smaller it is: "9.88e-322" is 200 * 2^-1074, whose
  // shortest text is "9.9e-322", and "2e-322" and "1.98e-322" are one double. Its decimal, typed
  // or shortest, can lie a good part of a step from the double that the arithmetic and the
  // check compute with, so it is read as that double; and then so is every number: the other
  // numbers' decimals beside one double's binary value are a third figure, of neither reading,
  // which a nearly degenerate one shows (a thin triangle's orthocentre lands far from both).
  if (std::fpclassify(value) == FP_SUBNORMAL) {
    record.binary = true;
    return;
  }
  record.noted.push_back({std::bit_cast<uint64_t>(value), record.texts.size(), text.size()});
  record.texts += text;
}

std::optional<Rational> typed_decimal(double x) {
  if (!record.binary) {
    if (record.noted.empty()) return std::nullopt;
    index_noted();
    check_repeats();
  }
  if (record.binary) {
    // A whole double below 2^53 is written out in full by its shortest text, so that text's
    // value is its binary value already. Above, the shortest text may drop digits: 1e23's is
    // "1e+23", while the double is 99999999999999991611392.
    if (!std::isfinite(x) || (x == std::trunc(x) && std::fabs(x) < 0x1p53)) return std::nullopt;
    return Rational(x);
  }
  const uint64_t bits = std::bit_cast<uint64_t>(x);
  const Slot& slot = find_slot(bits);
  if (slot.stamp != record.stamp) return std::nullopt;
  TypingValue& v = record.reads[0];
  if (typing_of(record.noted[slot.noted], v) != Kind::Other) return std::nullopt;
  auto [value, made] = record.values.try_emplace(bits);
  if (made) value->second = value_of(v);
  return value->second;
}

std::optional<TypedRoot> typed_root(double x) {
  if (record.roots.empty()) return std::nullopt;
  const auto at = record.root_at.find(std::bit_cast<uint64_t>(x));
  if (at == record.root_at.end()) return std::nullopt;
  // A root typed where another typing of its double says otherwise reads as the doubles do.
  if (!record.binary) {
    index_noted();
    check_repeats();
  }
  TypedRoot root = record.roots[at->second];
  root.readable = root.readable && !record.binary;
  return root;
}

bool typed_otherwise(double x) {
  return any_typed_decimal() && (typed_root(x).has_value() || typed_decimal(x).has_value());
}

bool any_typed_decimal() {
  if (record.binary || !record.roots.empty()) return true;
  // Two different typings of one double are never both its shortest decimal: a double read
  // as its binary value has some typing of another kind too.
  for (; !record.any_typed && record.scanned < record.noted.size(); ++record.scanned)
    record.any_typed = typing_of(record.noted[record.scanned], record.reads[0]) == Kind::Other;
  return record.any_typed;
}

}  // namespace ov
