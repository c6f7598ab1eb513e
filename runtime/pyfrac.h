// Exact rational helpers of the runtime: Fraction literals read from text, round(x, n)
// for numbers, and round-half-even of a rational to an integer.
#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/py.h"

namespace ov {

// "3/4", "-0.5", "1e3", " .5 " ... (Python's Fraction(str)).
Expected<Rational, PyError> pyfrac_parse(std::string_view text);
// round(value, ndigits) for numbers.
PyResult py_round(const PyValue& v, int64_t ndigits);
// The integer nearest to x, halfway cases to even.
mpz_class rational_round_half_even(const Rational& x);

}  // namespace ov
