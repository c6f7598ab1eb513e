// The str methods of the runtime, first as functions over UTF-8 text (positions, widths and
// counts are code points, never bytes), then py_str_method, which binds them to values.
// Unicode properties and case mappings come from ICU (full mappings: ß upper-cases to SS,
// a capital sigma at the end of a word lower-cases to the final ς).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/expected.h"

namespace ov {

// --- UTF-8 -----------------------------------------------------------------------------------
// Decodes the code point at byte offset i and advances i past it. A byte that does not start a
// well-formed sequence counts as one code point (its own value), so every text can be walked.
char32_t utf8_next(std::string_view s, size_t& i);
size_t utf8_length(std::string_view s);
// Byte offset of code point number k (s.size() when k is at or past the end).
size_t utf8_offset(std::string_view s, size_t k);

// --- Text-level methods ----------------------------------------------------------------------
// find from code point `start` (0 <= start <= length): code-point position or -1.
int64_t str_find(std::string_view s, std::string_view sub, size_t start = 0);
int64_t str_count(std::string_view s, std::string_view sub, size_t start = 0);
std::string str_upper(std::string_view s);
std::string str_lower(std::string_view s);
std::string str_title(std::string_view s);
enum class StripSide { Both, Left, Right };
// chars absent: whitespace.
std::string str_strip(std::string_view s, const std::optional<std::string_view>& chars, StripSide side);
std::vector<std::string> str_split_whitespace(std::string_view s);
std::vector<std::string> str_split(std::string_view s, std::string_view sep);
std::string str_replace(std::string_view s, std::string_view old_text, std::string_view new_text);
std::string str_zfill(std::string_view s, int64_t width);
enum class PadKind { Left, Right, Center };  // ljust, rjust, center
std::string str_pad(std::string_view s, int64_t width, char32_t fill, PadKind kind);
bool str_isdigit(std::string_view s);
bool str_isascii(std::string_view s);
bool str_isalpha(std::string_view s);
bool str_isupper(std::string_view s);
bool str_islower(std::string_view s);
bool str_isspace(std::string_view s);

}  // namespace ov

// --- Bound to values -------------------------------------------------------------------------
namespace ov {

class PyValue;
struct PyError;

// s.name(*args) for a str receiver s: the 22 str methods; any other name fails with
// Unsupported "str.{name}". Arguments past those a method reads are ignored.
Expected<PyValue, PyError> py_str_method(std::string_view s, std::string_view name,
                                         std::span<const PyValue> args);

}  // namespace ov
