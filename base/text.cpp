// Unicode text helpers (see text.h).
#include "base/text.h"

#include <unicode/uchar.h>

namespace ov {

// Walks UTF-8 text one code point at a time through next_code_point, on which the counting,
// quoting, escaping and white-space trimming are built. The caller's position carries the walk: it
// moves by at least one byte per step, so loops that run while it is below the text's size end
// even on malformed bytes. No function keeps state between calls. The trims return views into the
// caller's text, which must outlive them.
bool is_white_space(char32_t c) {
  switch (c) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20: case 0x85: case 0xA0:
    case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

bool is_alphabetic(char32_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC);
}

bool is_numeric(char32_t c) {
  if (c < 0x80) return c >= '0' && c <= '9';
  // The general category decides, so U+00BD (one half, an other number) counts although it is no
  // decimal digit.
  int8_t t = u_charType(static_cast<UChar32>(c));
  return t == U_DECIMAL_DIGIT_NUMBER || t == U_LETTER_NUMBER || t == U_OTHER_NUMBER;
}

char32_t next_code_point(std::string_view s, size_t& pos) {
  const size_t start = pos;
  // decode_utf8 accepts a surrogate and has then moved pos three bytes, hence the restart from
  // start: ED A0 80 comes out as three U+FFFD, one per byte. pos must be below s.size(), as the
  // decoder reads its lead byte unchecked.
  if (std::optional<char32_t> c = decode_utf8(s, pos); c && !(*c >= 0xD800 && *c <= 0xDFFF)) return *c;
  pos = start + 1;
  return 0xFFFD;
}

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // U+20AC, for example, is written as E2 82 AC.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

size_t utf8_sequence_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

size_t code_point_count(std::string_view s) {
  size_t n = 0;
  for (size_t pos = 0; pos < s.size(); ++n) next_code_point(s, pos);
  return n;
}

std::string quoted_prefix(std::string_view text, size_t max_chars) {
  size_t end = 0;
  // end lands only between code points, so the cut never splits a sequence. "abc" with max_chars 3
  // reaches the end and stays whole; with 2 it becomes "ab…".
  for (size_t n = 0; end < text.size() && n < max_chars; ++n) next_code_point(text, end);
  return end < text.size() ? std::string(text.substr(0, end)) + "\u2026" : std::string(text);
}

std::string printable_text(std::string_view text) {
  static constexpr char HEX[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    const char32_t c = next_code_point(text, pos);
    if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c < 0x20 || c == 0x7F) {
      out += "\\x";
      // c is at most 0x7F here, so both indexes stay within HEX: 0x1B gives "1" and "b".
      out += HEX[c >> 4];
      out += HEX[c & 15];
    } else {
      append_utf8(out, c);
    }
  }
  return out;
}

std::string join(std::span<const std::string> parts, std::string_view sep) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += sep;
    out += parts[i];
  }
  return out;
}

std::string_view trim_white_space(std::string_view s) {
  size_t begin = 0;
  while (begin < s.size()) {
    size_t next = begin;
    if (!is_white_space(next_code_point(s, next))) break;
    begin = next;
  }
  // An ASCII byte is always a whole character, even in malformed UTF-8: when the text ends in
  // ASCII white space after an ASCII character, the end is found from the back.
  size_t back = s.size();
  while (back > begin && (s[back - 1] == ' ' || (s[back - 1] >= 0x09 && s[back - 1] <= 0x0D))) back--;
  if (back > begin && static_cast<unsigned char>(s[back - 1]) < 0x80) return s.substr(begin, back - begin);
  // Otherwise walk forward once more to find the end of the last non-space character: UTF-8
  // cannot be decoded backwards safely when it may be malformed.
  size_t end = begin;
  for (size_t pos = begin; pos < s.size();) {
    char32_t c = next_code_point(s, pos);
    // For "a" followed by U+00A0 the last byte is not ASCII, so this walk decides: end stays at 1.
    if (!is_white_space(c)) end = pos;
  }
  return s.substr(begin, end - begin);
}

std::string_view trim_ascii_space(std::string_view s) {
  const char* ws = " \t\r\n\f\v";
  size_t b = s.find_first_not_of(ws);
  if (b == std::string_view::npos) return {};
  // A non-space byte exists once b is found, so the search from the back cannot fail.
  return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

bool equals_ascii_lowercase(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lower[i]) return false;
  }
  return true;
}

}  // namespace ov
