// Python's str() and repr() of every value, the str literal quoting shared with the
// engine's messages, and the decimal text of big ints with its 4300-digit limit.
#include <algorithm>
#include <cmath>

#include "base/num.h"
#include "runtime/py.h"
#include "runtime/internal/pympf.h"
#include "runtime/pysym.h"

namespace ov {

namespace {

// The limit counts digits only, without the minus sign: a value of exactly 4300 digits is still
// written out, and one of 4301 is refused by bigint_to_decimal.
constexpr size_t INT_MAX_STR_DIGITS = 4300;
// Bit lengths whose decimal length is certainly within / certainly past the limit.
constexpr uint64_t DIGITS_SURELY_FIT_BITS = 14284;
// 10^4300 lies between 2^14284 and 2^14285. A value of at most 14284 bits therefore has at most
// 4300 digits, and one of more than 14288 bits has more than that. Only the lengths in between
// need their digits counted.
constexpr uint64_t DIGITS_SURELY_EXCEED_BITS = 14288;

// Nesting depth of the current repr; a container holding itself is cut off with "...".
thread_local int repr_depth = 0;
// Only containers count towards this depth. A list whose sole item is itself prints 1000 opening
// brackets, then "...", then the closing brackets.
constexpr int REPR_DEPTH_LIMIT = 1000;

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so the two bytes of "é" count
// as one.
size_t code_points(std::string_view s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

void repr_into(std::string& out, const PyValue& v);

void join_into(std::string& out, const std::vector<PyValue>& items) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out += ", ";
    repr_into(out, items[i]);
  }
}

std::string complex_text(PyComplex c) {
  std::string im = complex_part_text(c.im);
  // Only a positive zero real part is left out, giving "2j". A real part of -0.0 keeps the
  // parenthesised form, so its sign is not lost.
  if (c.re == 0.0 && !std::signbit(c.re)) return im + "j";
  std::string out = "(";
  out += complex_part_text(c.re);
  // A negative imaginary part brings its own minus sign. "inf" and "nan" bring none and get the
  // plus.
  if (im[0] != '-') out += '+';
  out += im;
  out += "j)";
  return out;
}

void repr_into(std::string& out, const PyValue& v) {
  switch (v.tag()) {
    case PyTag::None: out += "None"; return;
    case PyTag::Bool: out += v.bool_value() ? "True" : "False"; return;
    case PyTag::Int: out += std::to_string(v.int_value()); return;
    case PyTag::BigInt: {
      auto t = bigint_to_decimal(v.bigint());
      if (t) {
        out += *t;
      } else {
        // repr has no way to return an error, so an int past the digit limit is shown by its bit
        // length instead.
        out += "<int of " + std::to_string(bigint_bit_length(v.bigint())) + " bits>";
      }
      return;
    }
    case PyTag::Float: out += num_repr(v.float_value()); return;
    case PyTag::Complex: out += complex_text(v.complex_value()); return;
    case PyTag::Fraction:
      out += "Fraction(" + v.fraction().get_num().get_str() + ", " + v.fraction().get_den().get_str() + ")";
      return;
    case PyTag::Str: out += py_str_repr(v.str()); return;
    case PyTag::Function: out += "<function>"; return;
    case PyTag::Pattern: out += "re.compile(" + py_str_repr(static_cast<PyPatternObj*>(v.obj())->pattern) + ")"; return;
    case PyTag::Match: {
      const auto* m = static_cast<PyMatchObj*>(v.obj());
      std::string_view s = m->subject_text();
      // Byte offsets kept inside the text whatever the producer stored.
      size_t b0 = static_cast<size_t>(std::clamp<int64_t>(m->start, 0, static_cast<int64_t>(s.size())));
      // The lower bound is b0, not 0, so b1 - b0 cannot wrap around: a stored start of 5 and end
      // of 3 give an empty match at 5.
      size_t b1 = static_cast<size_t>(std::clamp<int64_t>(m->end, static_cast<int64_t>(b0), static_cast<int64_t>(s.size())));
      std::string_view matched = s.substr(b0, b1 - b0);
      // The stored offsets are bytes but the span is shown in code points: a match that begins
      // after "é" starts at byte 2 and is reported as 1.
      size_t start = code_points(s.substr(0, b0));
      size_t end = start + code_points(matched);
      out += "<re.Match object; span=(" + std::to_string(start) + ", " + std::to_string(end) +
             "), match=" + py_str_repr(matched) + ">";
      return;
    }
    case PyTag::Expr: out += sym_to_string(py_expr_obj(v).e); return;
    case PyTag::Poly: {
      const Poly& p = py_poly_obj(v).p;
      out += "Poly(" + sym_to_string(poly_as_expr(p)) + ", " + p->gen + ", domain='QQ')";
      return;
    }
    // The value passes through a double, so digits beyond double precision do not appear.
    case PyTag::Mpf: out += "mpf('" + num_repr(mpf_to_f64(py_mpf_obj(v))) + "')"; return;
    default: break;
  }
  // Containers.
  if (repr_depth >= REPR_DEPTH_LIMIT) {
    out += "...";
    return;
  }
  // Paired with the decrement after the switch. A case in this switch must leave by break, since a
  // return would keep the depth raised for the rest of the thread.
  ++repr_depth;
  switch (v.tag()) {
    case PyTag::List:
      out += '[';
      join_into(out, v.items());
      out += ']';
      break;
    case PyTag::Tuple:
      out += '(';
      join_into(out, v.items());
      // Without the comma, "(1)" would read as a parenthesised number and not as a tuple.
      if (v.items().size() == 1) out += ',';
      out += ')';
      break;
    case PyTag::Set:
      // "{}" is the text of an empty dict, so an empty set needs its own form.
      if (v.items().empty()) {
        out += "set()";
      } else {
        out += '{';
        join_into(out, v.items());
        out += '}';
      }
      break;
    case PyTag::Dict: {
      out += '{';
      bool first = true;
      for (const auto& [k, val] : v.dict_items()) {
        if (!first) out += ", ";
        first = false;
        repr_into(out, k);
        out += ": ";
        repr_into(out, val);
      }
      out += '}';
      break;
    }
    default: break;
  }
  --repr_depth;
}

}  // namespace

std::string complex_part_text(double d) {
  if (std::isnan(d)) return "nan";
  if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
  std::string s = num_repr(d);
  // The size test comes first because size() - 2 is unsigned and would wrap on a shorter text.
  if (s.size() >= 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
  return s;
}

Expected<std::string, PyError> bigint_to_decimal(const mpz_class& v) {
  uint64_t bits = bigint_bit_length(v);
  // Rejecting by bit length first avoids the costly decimal conversion of a huge number.
  if (bits > DIGITS_SURELY_EXCEED_BITS) return unexpected(py_value_error(pymsg::INT_STR_LIMIT));
  std::string s = v.get_str();
  if (bits > DIGITS_SURELY_FIT_BITS) {
    size_t digits = s.size() - (s[0] == '-' ? 1 : 0);
    if (digits > INT_MAX_STR_DIGITS) return unexpected(py_value_error(pymsg::INT_STR_LIMIT));
  }
  return s;
}

std::string py_str_repr(std::string_view text) {
  bool has_single = text.find('\'') != std::string_view::npos;
  bool has_double = text.find('"') != std::string_view::npos;
  // Double quotes are chosen only when the text holds a single quote and no double one: it's
  // becomes "it's". Text with both kinds stays in single quotes, with its single quotes escaped.
  char quote = (has_single && !has_double) ? '"' : '\'';
  static const char* hex = "0123456789abcdef";
  std::string out;
  out.reserve(text.size() + 2);
  out += quote;
  for (unsigned char c : text) {
    switch (c) {
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\\': out += "\\\\"; break;
      default:
        if (c == static_cast<unsigned char>(quote)) {
          out += '\\';
          out += quote;
        } else if (c < 32 || c == 127) {
          out += "\\x";
          out += hex[c >> 4];
          out += hex[c & 15];
        } else {
          // Bytes from 128 up are copied unchanged, so UTF-8 sequences stay whole.
          out += static_cast<char>(c);
        }
    }
  }
  out += quote;
  return out;
}

std::string py_repr(const PyValue& v) {
  std::string out;
  repr_into(out, v);
  return out;
}

std::string py_str(const PyValue& v) {
  // Only a string at the top level is returned bare. Strings inside a container go through
  // repr_into and keep their quotes.
  if (v.is_str()) return v.str();
  if (v.is_fraction()) {
    const Rational& q = v.fraction();
    if (q.get_den() == 1) return q.get_num().get_str();
    return q.get_num().get_str() + "/" + q.get_den().get_str();
  }
  return py_repr(v);
}

}  // namespace ov
