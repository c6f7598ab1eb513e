// What the symbolic layer can tell a program about an expression besides building it: the
// limits of the expression reader, whether an expression came out undefined, and why an
// expression is not a polynomial in a generator (Poly() itself only says that it is not).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/pysym.h"

namespace ov {

// The reader's limits: the characters of one expression text, counted before trimming, and
// the weight of its syntax tree (a tree of this weight or more is refused as too complex).
inline constexpr size_t EXPRESSION_MAX_CHARACTERS = 300;
inline constexpr uint64_t EXPRESSION_MAX_WEIGHT = 160;

// Whether ComplexInfinity or NaN occurs anywhere in the expression.
bool sym_contains_undefined(const Expr& e);

// Why `e` is not a polynomial in `gen`: the first part of it that keeps it from being one and
// what is wrong with that part, as "x is in a denominator (1/x)"; none when it is one.
std::optional<std::string> poly_obstacle(const Expr& e, std::string_view gen);

}  // namespace ov
