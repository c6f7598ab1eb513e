// The typesetter's constructions, internal to typeset/: large operators, delimiters and
// matrices (which grow with their content), and fractions, scripts, radicals and accents
// (which stack vertically). Each takes validated nodes and returns one box; F below is the
// size of the style it is called with.
#pragma once

#ifndef OV_INSIDE_TYPESET
#error "typeset/internal/ is the typeset layer's own: include the layer's public headers"
#endif

#include <optional>
#include <string_view>

#include "base/json.h"
#include "typeset/formula_box.h"

namespace ov {

// ---- Growing constructions (stretchy.cpp) --------------------------------------------------

FormulaBox typeset_large_operator(const TypesetContext& ctx, std::string_view op, const Json* lower,
                                  const Json* upper, const TypesetStyle& style);
FormulaBox typeset_delimited(const TypesetContext& ctx, std::string_view left, std::string_view right,
                             FormulaBox&& body, float size);
// A delimiter drawn as strokes reaching h above and d below the baseline; a delimiter with no
// stroked form is its glyph at `size`, unstretched.
FormulaBox tall_delimiter(const TypesetContext& ctx, std::string_view delimiter, float h, float d, float size);
FormulaBox typeset_matrix(const TypesetContext& ctx, const Json& rows, std::string_view left,
                          std::string_view right, std::string_view alignment, float size, float base_size);

// ---- Vertical constructions (vertical.cpp) -------------------------------------------------

FormulaBox typeset_fraction(const TypesetContext& ctx, const Json& numerator, const Json& denominator, bool bar,
                            const TypesetStyle& style);
FormulaBox typeset_scripts(const TypesetContext& ctx, const Json& base, const Json* sub, const Json* sup,
                           const TypesetStyle& style);
FormulaBox typeset_radical(const TypesetContext& ctx, const Json& body, const Json* index,
                           const TypesetStyle& style);
// The node ["g", elements]: what remains of a superscript after its prime.
Json make_group_node(JsonArray elements);

FormulaBox typeset_accent(const TypesetContext& ctx, std::string_view accent, const Json& body,
                          const TypesetStyle& style);

}  // namespace ov
