// The longest line ov-solve and ov-figures read as a request, and their answer to a longer one.
// The most a capability with a limit takes, 100,000 points (nearest_neighbor), is some 4 MB
// written with 17 digits a number; 64 MB holds that many times over, even written with JSON
// escapes, and a path for polyline_length (which has no limit) of well over a million such
// points, while no line, an endless one included, holds more memory than that.
#pragma once

#include <cstddef>
#include <string>

#include "engine/records.h"

namespace ov::tool {

inline constexpr size_t MAX_REQUEST_BYTES = size_t{64} << 20;

// INVALID_INPUT, with the limit in the message, as an answer to any other request says why.
inline Answer request_too_long_answer() {
  return error_answer(INVALID_INPUT, "This request is longer than " + std::to_string(MAX_REQUEST_BYTES >> 20) +
                                         " MB, more than a request may hold, so it was not answered.");
}

}  // namespace ov::tool
