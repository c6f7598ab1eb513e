// How deep a reader of nested text follows the nesting (brackets, arrays, prefix operators):
// each level costs the reader a call, and deeper text is refused before it could exhaust the
// stack, with words that name what was read ("the formula is nested more than 512 levels
// deep").
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ov {

inline constexpr size_t MAX_NESTING = 512;

inline std::string nested_too_deep(std::string_view what) {
  return "the " + std::string(what) + " is nested more than " + std::to_string(MAX_NESTING) + " levels deep";
}

}  // namespace ov
