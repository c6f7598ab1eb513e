// The reader of expression texts behind S() of a str: school notation (2x^2 + 3x - 1,
// sin²(x), (x+1)(x-1)) rewritten into Python syntax, tokenized, parsed into a weighted
// syntax tree and converted into one canonical expression in x, y, z, t, or refused with
// a single English message.
#pragma once

#ifndef OV_INSIDE_SYMBOLIC
#error "symbolic/internal/ is the symbolic layer's own: include the layer's public headers"
#endif

#include <string>
#include <string_view>

#include "base/expected.h"
#include "runtime/pysym.h"
#include "symbolic/internal/symsyntax.h"

namespace ov {

// The expression, or the refusal message.
Expected<Expr, std::string> parse_expression(std::string_view text);
// The last stage: the tree to an expression; raw (the reader's input) fills the messages.
Expected<Expr, std::string> syntax_to_expr(const SyntaxNode& node, std::string_view raw);

// The reader's refusal of a text it reads but does not support: "unsupported syntax in {repr}".
std::string unsupported_syntax(std::string_view raw);

}  // namespace ov
