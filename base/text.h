// Unicode text helpers that every reader shares (white space, letters and digits, UTF-8
// walking, ASCII case-blind words), so that every reader trims and splits alike.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ov {

// Unicode White_Space.
bool is_white_space(char32_t c);
// Unicode Alphabetic.
bool is_alphabetic(char32_t c);
// Unicode numeric (general categories Nd, Nl, No).
bool is_numeric(char32_t c);

// Decodes the code point at `pos` and advances `pos` past it. A malformed byte decodes as
// U+FFFD and advances by one byte, so every text can be walked.
char32_t next_code_point(std::string_view s, size_t& pos);
void append_utf8(std::string& out, char32_t c);
// The number of code points.
size_t code_point_count(std::string_view s);

// The text without White_Space at either end.
std::string_view trim_white_space(std::string_view s);

// Whether `text` equals `lower` (ASCII lower case) with ASCII letters compared case-blind.
bool equals_ascii_lowercase(std::string_view text, std::string_view lower);

}  // namespace ov
