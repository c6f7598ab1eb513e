// Unicode text helpers that every reader shares (white space, letters and digits, UTF-8
// walking, ASCII case-blind words), so that every reader trims and splits alike.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ov {

// Unicode White_Space.
bool is_white_space(char32_t c);
// Unicode Alphabetic.
bool is_alphabetic(char32_t c);
// Unicode numeric (general categories Nd, Nl, No).
bool is_numeric(char32_t c);

// The one UTF-8 decoder: the well-formed sequence at `pos` (shortest form, at most U+10FFFF;
// surrogate code points pass), advancing `pos` past it; none, leaving `pos`, when the bytes
// there are not one. The walkers below and the runtime's str choose what a bad byte becomes.
inline std::optional<char32_t> decode_utf8(std::string_view s, size_t& pos) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  size_t len;
  char32_t c, min;
  if (lead >= 0xC2 && lead <= 0xDF) {
    len = 2, c = lead & 0x1F, min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    len = 3, c = lead & 0x0F, min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    len = 4, c = lead & 0x07, min = 0x10000;
  } else {
    return std::nullopt;
  }
  if (s.size() - pos < len) return std::nullopt;
  for (size_t k = 1; k < len; ++k) {
    if ((byte(pos + k) & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (byte(pos + k) & 0x3F);
  }
  if (c < min || c > 0x10FFFF) return std::nullopt;
  pos += len;
  return c;
}

// Decodes the code point at `pos` and advances `pos` past it. A malformed byte (a surrogate
// code point's included) decodes as U+FFFD and advances by one byte, so every text can be
// walked.
char32_t next_code_point(std::string_view s, size_t& pos);
void append_utf8(std::string& out, char32_t c);
// The byte length of the UTF-8 sequence that `lead` starts by its bit pattern alone (1 for an
// ASCII or stray byte), for stepping through text already known to be well formed.
size_t utf8_sequence_length(unsigned char lead);
// The number of code points.
size_t code_point_count(std::string_view s);

// A text as a message quotes it: whole, or when longer than `max_chars` code points its first
// `max_chars` and "…". A message about a huge text is not a copy of it.
inline constexpr size_t QUOTED_CHARS = 60;
std::string quoted_prefix(std::string_view text, size_t max_chars = QUOTED_CHARS);

// A text from outside the program as a message or an answer line writes it: each byte that is
// not part of well-formed UTF-8 is U+FFFD and each control character is its escape (\t, \n,
// \r, else \x00 ... \x1f and \x7f), so that what is written is one line of UTF-8 for any
// reader and a terminal takes none of it for a command. The one home of that escaping.
std::string printable_text(std::string_view text);

// The parts with `sep` between each two.
std::string join(std::span<const std::string> parts, std::string_view sep);

// The text without White_Space at either end.
std::string_view trim_white_space(std::string_view s);
// The text without ASCII white space (space, \t, \n, \v, \f, \r) at either end.
std::string_view trim_ascii_space(std::string_view s);

// Whether `text` equals `lower` (ASCII lower case) with ASCII letters compared case-blind.
bool equals_ascii_lowercase(std::string_view text, std::string_view lower);

// ASCII letters only: a byte of a multi-byte sequence is never a letter here, and the case
// changes leave every other byte as it is.
inline bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
inline char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
inline char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace ov
