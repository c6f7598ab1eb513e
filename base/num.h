// Doubles as text the way Python writes them: every number a user reads (messages,
// explanations, the runtime's str/repr/format) goes through these; the answer JSON's own layout
// is here too.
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

// A finite double in the answer's own layout: the shortest round-trip digits, positional when
// the leading digit's decimal exponent is in [-5, 15] (always with a point and a digit after
// it: "3.0", "0.00001"), otherwise "d[.ddd]e±X" without exponent padding ("1e+16", "1e-6").
// This is not Python's repr ("1e-05"); use it for every double the answer JSON carries.
std::string answer_number_text(double v);

}  // namespace ov
