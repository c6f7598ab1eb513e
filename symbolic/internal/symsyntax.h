// The expression reader's tokens and syntax tree: the tokenizer (Python's lexical rules for
// one logical line), the judge of number literals, and the recursive-descent parser of
// Python expressions that builds real nodes only for what the converter can use and keeps
// everything else as an Unsupported node of some weight. Refusals carry no detail.
#pragma once

#ifndef OV_INSIDE_SYMBOLIC
#error "symbolic/internal/ is the symbolic layer's own: include the layer's public headers"
#endif

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gmpxx.h>

namespace ov {

enum class ExprTokenKind : uint32_t { Number, Name, String, Op, End };
struct ExprToken {
  ExprTokenKind kind;
  std::string text;  // empty for String and End
  friend bool operator==(const ExprToken&, const ExprToken&) = default;
};

// The tokens, ending with End, or none.
std::optional<std::vector<ExprToken>> tokenize_expression(std::string_view text);

enum class SyntaxKind : uint8_t { Int, Float, Constant, Name, BinOp, UnaryOp, Call, Unsupported };
struct SyntaxNode {
  explicit SyntaxNode(SyntaxKind k = SyntaxKind::Constant) : kind(k) {}
  SyntaxKind kind;
  mpz_class integer;            // Int
  double real = 0.0;            // Float
  std::string name;             // Name, Call
  char op = 0;                  // BinOp: + - * / or ^ for the power; UnaryOp: + or -
  std::vector<SyntaxNode> kids; // BinOp: left, right; UnaryOp: operand; Call: positional arguments
  uint64_t weight = 0;          // Unsupported: its weight; Call: the keyword weight
};

// Int, Float or Constant (an imaginary literal), or none.
std::optional<SyntaxNode> parse_number_literal(std::string_view text);
// The text without its digit separators, or none when one is misplaced.
std::optional<std::string> strip_digit_separators(std::string_view text);
std::optional<SyntaxNode> parse_syntax(const std::vector<ExprToken>& tokens);
uint64_t syntax_weight(const SyntaxNode& node);

}  // namespace ov
