// The formula typesetter's entry points: a validated token tree to a box, and the checking
// entry that validates, lays out and reports what a formula would look like.
#pragma once

#include <string>

#include "base/expected.h"
#include "base/json.h"
#include "typeset/formula_box.h"

namespace ov {

// The box of one node. The node must have passed check_math_node; anything else (a value
// that is not a node, an unknown kind, a missing argument) becomes an empty box.
FormulaBox typeset_token(const TypesetContext& ctx, const Json& node, const TypesetStyle& style);

// A row of nodes laid out left to right with the spacing of operators, punctuation and
// function names. Elements that are not nodes are skipped.
FormulaBox typeset_group(const TypesetContext& ctx, const JsonArray& nodes, const TypesetStyle& style);

// The whole formula as the window shows it: `size` is its size, in display style.
FormulaBox typeset_formula(const TypesetContext& ctx, const Json& node, float size, bool display);

struct FormulaExtent {
  float width = 0, height = 0, depth = 0;
};

// Validates the tree, lays it out in display style at `size` and returns its extent; draws
// nothing. Errors: the validator's texts; "empty or not finite: W x H+D" for a box without
// width or with an extent that is not finite; "no glyph for U+XXXX in <family>" for a
// character that no font of the family drawing it has (the toolkit would draw its fallback
// box and the formula would look fine to every check but the reader's eye).
Expected<FormulaExtent, std::string> check_formula(const FormulaFonts& fonts, const Json& node, float size);

// The first character of `text` that the family's fonts lack, as "no glyph for U+XXXX in
// <family>", or nothing.
Expected<void, std::string> check_glyphs(const FormulaFonts& fonts, std::string_view text, MathFamily family);

}  // namespace ov
