// Which output of a capability a question asks for, named by the output's symbol.
#pragma once

#ifndef OV_INSIDE_READER
#error "reader/internal/ is the reader layer's own: include the layer's public headers"
#endif

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/pack.h"
#include "reader/internal/phrases.h"
#include "reader/internal/words.h"

namespace ov {

// The symbol of the output that the question's asked phrase (or, without a usable asked
// word, its asked clause) names; none when no output, or no single output, fits.
// A noun of a measure that names no quantity by itself ("length" of "chord length").
bool is_measure_noun(std::string_view w);

// "slant side", "arc edge": a side or edge named by the word before it as an output's line.
bool is_edge_of(std::string_view before, std::string_view w);

// A noun that asks for a classification ("kind", "type"): the result that is one of listed values.
bool is_kind_noun(std::string_view w);

// "What curve does x^2 + y^2 = 4 describe?", "which conic is ...": the asked noun, right after
// "what" or "which", is the capability's object or a general class of figures (curve, shape,
// figure), and the capability names its kind by one output of listed values.
bool asks_which_kind(const Procedure& procedure, const std::vector<Token>& tokens, const PhraseWords& phrase);

// Whether the asked noun is an equation that the capability gives as its coefficients and
// constant term ("Give its equation" of a plane through three points).
bool asks_for_equation(const Procedure& procedure, std::string_view word);

// The output whose symbol is `symbol`; none where the capability gives no such output.
const OutputSpec* find_output(const Procedure& procedure, std::string_view symbol);

// The axis an output gives a coordinate of: "x of the image", "y", "its z"; none for any other.
std::optional<char> output_axis(const OutputSpec& output);

// The output that classifies by the criterion the question writes after "by" ("by sides",
// "by its angles": by_sides, by_angles); none when it writes none, or two.
std::optional<std::string> written_criterion(const Procedure& procedure, const std::vector<Token>& tokens);

// "the second barycentric coordinate", "the first principal curvature": the member an ordinal
// opening the asked phrase names of the capability's one numbered family of results (l1, l2,
// l3); none where it numbers none or two families (x1, y1, x2, y2).
std::optional<std::string> numbered_output(const Procedure& procedure, const std::vector<Token>& tokens);

// The point the question names where a result is asked, before its values or after them, by
// the name the capability gives it ("x of the centroid") that no input goes by: "triangle
// centroid: (2, 1), ...", "circumcentre: (1, 1), ...", "foot: (3, 1, 2), plane ...". Where the
// capability gives one point, "point" and "coordinates" name it too ("ellipse point: a 8 b 3
// at t = 60", "Give its coordinates"), and "y coordinate" its y. The point's first coordinate,
// from which the answer shows it, or the one so named; none when the question names no point
// so, or two.
std::optional<std::string> point_written(const Procedure& procedure, const std::vector<Token>& tokens);

std::optional<std::string> find_asked_output(const Procedure& procedure, const std::vector<Token>& tokens);

}  // namespace ov
