// The token dispatcher, the horizontal layout of a group with its spacing rules, and the
// checking entry point.
//
// [SECTION] Dispatch
// [SECTION] Groups
// [SECTION] Checking
#include "typeset/typeset.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "base/text.h"
#include "typeset/internal/constructions.h"
#include "typeset/math_tree.h"

namespace ov {
namespace {

// A pointer to argument k, or null when the node lacks it or it is JSON null.
const Json* optional_arg(const Json& node, size_t k) {
  // The pointer leads into the tree itself, so it is good only as long as the tree is.
  const Json& a = math_arg(node, k);
  return a.is_null() ? nullptr : &a;
}

}  // namespace

// [SECTION] Dispatch ------------------------------------------------------------------------

FormulaBox typeset_token(const TypesetContext& ctx, const Json& node, const TypesetStyle& style) {
  // Anything that is not a node becomes an empty box: this function reports no errors, which is
  // why check_formula validates first.
  if (!is_math_node(node)) return {};
  const std::string& kind = node.items()[0].as_string();
  const float size = style.size;
  if (kind == "^_") return typeset_scripts(ctx, math_arg(node, 1), &math_arg(node, 2), &math_arg(node, 3), style);
  if (kind.size() != 1) return {};
  // Empty for kinds whose first argument is not text; those cases do not use it.
  const std::string& text = math_arg_text(node, 1);
  switch (kind[0]) {
    case 'n': case 'o': case 'p': case 'r':
      return typeset_glyphs(ctx, text, MathFamily::Math, size, ctx.ink);
    case 'k':
      return typeset_glyphs(ctx, text, MathFamily::MathBf, size, ctx.ink);
    case 'i': {
      FormulaBox b = typeset_glyphs(ctx, text, MathFamily::MathIt, size, ctx.ink);
      // Counted in code points, so a two-byte letter such as "α" still counts as one character.
      b.single_char = code_point_count(text) == 1;
      return b;
    }
    case 't':
      // Prose is set slightly smaller than the mathematics around it and in the context's text
      // colour, not its ink.
      return typeset_glyphs(ctx, text, MathFamily::Prose, 0.94f * size, ctx.text);
    case 's': {
      const Json& a = math_arg(node, 1);
      const double em = a.is_number() ? a.as_double() : 0.0;
      // A negative width passes through and moves what follows to the left; a non-finite one would
      // spoil every later position, so it becomes 0.
      return space_box(std::isfinite(em) ? static_cast<float>(em) * size : 0.0f);
    }
    case 'g': {
      const Json& row = math_arg(node, 1);
      // Static, so both branches yield a reference and the row is not copied.
      static const JsonArray none;
      return typeset_group(ctx, row.is_array() ? row.items() : none, style);
    }
    case 'f': {
      // Only an explicit integer 0 takes the bar away.
      const Json& flag = math_arg(node, 3);
      const bool bar = !(flag.is_number() && flag.as_int64() == 0);
      return typeset_fraction(ctx, math_arg(node, 1), math_arg(node, 2), bar, style);
    }
    case '^':
      return typeset_scripts(ctx, math_arg(node, 1), nullptr, &math_arg(node, 2), style);
    case '_':
      return typeset_scripts(ctx, math_arg(node, 1), &math_arg(node, 2), nullptr, style);
    case 'q':
      // The size includes the kind, so 3 means that an index follows the body.
      return typeset_radical(ctx, math_arg(node, 1), node.size() >= 3 ? &math_arg(node, 2) : nullptr, style);
    case 'a':
      return typeset_accent(ctx, text, math_arg(node, 2), style);
    case 'L':
      return typeset_large_operator(ctx, text, optional_arg(node, 2), optional_arg(node, 3), style);
    case 'd':
      // The body is laid out first, since its height and depth decide how the delimiters are
      // drawn.
      return typeset_delimited(ctx, text, math_arg_text(node, 2), typeset_token(ctx, math_arg(node, 3), style),
                               size);
    case 'm': {
      const Json& align = math_arg(node, 4);
      return typeset_matrix(ctx, math_arg(node, 1), math_arg_text(node, 2), math_arg_text(node, 3),
                            align.is_string() ? std::string_view(align.as_string()) : std::string_view("c"), size,
                            style.base_size);
    }
    default:
      return {};
  }
}

FormulaBox typeset_formula(const TypesetContext& ctx, const Json& node, float size, bool display) {
  // Both sizes start equal. Scripts lower the first and keep the second, and typeset_group
  // compares the two to tighten its spacing.
  return typeset_token(ctx, node, TypesetStyle{size, size, display});
}

// [SECTION] Groups ----------------------------------------------------------------------------

namespace {

// One-character operators that take binary spacing (or none, as a sign).
constexpr std::u32string_view BINARY_OPERATORS = U"+−·×÷±∓∩∪∖∧∨⊕⊗⊙∘∗∙⊔";

bool is_binary_operator(std::string_view text) {
  size_t i = 0;
  if (text.empty()) return false;
  const char32_t c = next_code_point(text, i);
  // The first code point must also be the last, so a longer operator that merely starts with "+"
  // is spaced as a relation.
  return i == text.size() && BINARY_OPERATORS.find(c) != std::u32string_view::npos;
}

// A function name such as "sin" or "atan": two or more letters and nothing else.
bool is_word(std::string_view text) {
  size_t i = 0, n = 0;
  while (i < text.size()) {
    const char32_t c = next_code_point(text, i);
    // One character that is not a letter rules the word out: "sin" passes, "log2" and "x" do not.
    if (!is_alphabetic(c)) return false;
    ++n;
  }
  return n >= 2;
}

// Kinds after which, and before which, a function name takes a thin space.
bool spaced_from_word(std::string_view kind) {
  // Kinds such as "o" and "p" are left out because the group already gives them space of its own.
  static constexpr std::string_view kinds[] = {"^_", "^", "_", "a", "d", "f", "g", "i", "k", "n", "q"};
  for (std::string_view k : kinds)
    if (kind == k) return true;
  return false;
}

// What the last laid-out element was, for the spacing of the next one.
enum class Prev { None, Open, Close, Kind };

}  // namespace

FormulaBox typeset_group(const TypesetContext& ctx, const JsonArray& nodes, const TypesetStyle& style) {
  FormulaBox box;
  float x = 0;
  const float size = style.size;
  // True at full size or in display style; the 0.99 absorbs rounding. In a script group of size 14
  // under a base of 20 it is false, and a relation's gap shrinks from 3.9 to 2.4.
  const bool big = size >= 0.99f * style.base_size || style.display;
  Prev prev = Prev::None;
  // Views the kind inside the tree, which outlives this call, so nothing is copied.
  std::string_view prev_kind;
  auto prev_is = [&](std::string_view k) { return prev == Prev::Kind && prev_kind == k; };

  for (size_t at = 0; at < nodes.size(); ++at) {
    const Json& element = nodes[at];
    // A skipped element leaves prev as it was, so spacing behaves as if it were not there.
    if (!is_math_node(element)) continue;
    const std::string& kind = element.items()[0].as_string();
    const std::string& text = math_arg_text(element, 1);
    if (kind == "o") {
      float gap = 0.28f;  // relations, arrows and operator words
      if (is_binary_operator(text)) {
        // An operator with no operand before it is a sign and sits tight: the minus in "(−b" or "=
        // −1" gets no space, while in "a − b" at size 20 it gets 4.4 on each side.
        const bool sign = prev == Prev::None || prev == Prev::Open || prev_is("o") || prev_is("p") || prev_is("s");
        gap = sign ? 0.0f : 0.22f;
      }
      const float s = gap * size * (big ? 1.0f : 0.6f);
      append_space(box, s, x);
      // Set here and not through typeset_token, which knows nothing of the neighbours that decide
      // the gap.
      append_at(box, typeset_glyphs(ctx, text, MathFamily::Math, size, ctx.ink), x);
      append_space(box, s, x);
      prev = Prev::Kind;
      prev_kind = kind;
      continue;
    }
    const bool word = kind == "r" && is_word(text);
    const bool after_close = prev == Prev::Close;
    // The thin space before a name, as in "2 sin" or ") sin": 4 at size 20. At the start of a
    // group or after an operator none is added.
    if (word && (after_close || (prev == Prev::Kind && spaced_from_word(prev_kind)))) append_space(box, 0.2f * size, x);
    append_at(box, typeset_token(ctx, element, style), x);
    // The space goes after punctuation only, so a comma stays close to what precedes it.
    if (kind == "p") append_space(box, 0.17f * size, x);
    // Looks ahead because the space depends on the next node: "sin" before an "i" node is spaced,
    // but before a bracket written as an "r" node it is not.
    if (word && at + 1 < nodes.size() && is_math_node(nodes[at + 1]) &&
        spaced_from_word(nodes[at + 1].items()[0].as_string()))
      append_space(box, 0.2f * size, x);
    // One byte is enough for the ASCII brackets compared below; a bracket such as "⟨" takes three
    // bytes and counts as an ordinary element.
    if (kind == "r" && text.size() == 1 && math_arg(element, 1).is_string()) {
      const char c = text[0];
      // Open turns a following plus or minus into a sign; Close lets a following function name
      // take its space.
      prev = (c == '(' || c == '[' || c == '{') ? Prev::Open : (c == ')' || c == ']' || c == '}') ? Prev::Close : Prev::Kind;
    } else {
      prev = Prev::Kind;
    }
    prev_kind = kind;
  }
  // The pen's final position, so trailing spaces and "s" nodes count towards the width.
  box.width = x;
  // Holds even for a group of one letter: ["g", [["i", "x"]]] is not a single character, though
  // the letter alone is.
  box.single_char = false;
  return box;
}

// [SECTION] Checking --------------------------------------------------------------------------

namespace {

// The shortest text that reads back as the same float, never with an exponent.
std::string float_text(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  // Room enough for fixed notation: the largest float has 39 digits, and the smallest needs about
  // 47 characters.
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  return ec == std::errc() ? std::string(buf, end) : fmt::format("{}", v);
}

}  // namespace

// Stops at the first code point the family lacks and names it with the family.
Expected<void, std::string> check_glyphs(const FormulaFonts& fonts, std::string_view text, MathFamily family) {
  for (size_t i = 0; i < text.size();) {
    const char32_t c = next_code_point(text, i);
    if (!fonts.has_glyph(family, c))
      return unexpected(fmt::format("no glyph for U+{:04X} in {}", static_cast<uint32_t>(c), math_family_name(family)));
  }
  return {};
}

Expected<FormulaExtent, std::string> check_formula(const FormulaFonts& fonts, const Json& node, float size) {
  // Must come before the layout, which would silently leave out malformed nodes.
  if (auto valid = check_math_node(node); !valid) return unexpected(valid.error());
  const TypesetContext ctx{fonts};
  // Checked in display style, where large operators have their greatest size.
  const FormulaBox box = typeset_formula(ctx, node, size, true);
  const FormulaExtent extent{box.width, box.height, box.depth};
  // A valid tree can still be blank: ["g", []] has width 0 and is refused here.
  if (!std::isfinite(extent.width) || !std::isfinite(extent.height) || !std::isfinite(extent.depth) ||
      !(extent.width > 0))
    return unexpected(fmt::format("empty or not finite: {} x {}+{}", float_text(extent.width),
                                  float_text(extent.height), float_text(extent.depth)));
  // Looks at the shapes actually placed, each with the family it was set in. A delimiter drawn as
  // strokes has no text shape, so it needs no glyph.
  for (const BoxShape& shape : box.shapes) {
    if (const auto* t = std::get_if<TextShape>(&shape)) {
      if (auto drawn = check_glyphs(fonts, t->text, t->family); !drawn) return unexpected(drawn.error());
    }
  }
  return extent;
}

}  // namespace ov
