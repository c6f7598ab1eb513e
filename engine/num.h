// Doubles as text the way Python writes them: every number a user reads (messages,
// explanations, the runtime's str/repr/format) goes through these two functions.
#pragma once

#include <string>

namespace ov {

// Python's repr of a float: the shortest round-trip digits, positional when the leading
// digit's decimal exponent is in [-4, 15] ("0.0001", "1000000000000000.0"), otherwise with a
// signed exponent of at least two digits ("1e-05", "1e+16"); "nan", "inf", "-inf", "-0.0".
std::string num_repr(double x);

// Python's '%.{n}g': n significant digits (0 counts as 1), correctly rounded from the double's
// exact value with ties to even, trailing zeros removed; "nan", "inf", "-inf", "0", "-0".
std::string num_format_g(double x, unsigned n);

}  // namespace ov
