// The capability page's formula and condition widgets: a formula typeset at 21 points, broken
// at its wide spaces into lines when it does not fit and then shrunk (never below 0.7 of its
// size); a condition typeset at 15.5 points and shrunk to fit (never below 0.75). They
// typeset again on every frame and keep nothing.
//
// The line breaking and shrinking are pure (sizes in pixels), so they are tested headless;
// the draw functions add one item per line at the cursor of the current toolkit window.
#pragma once

#include <vector>

#include "base/json.h"
#include "typeset/formula_box.h"

struct ImDrawList;

namespace ov {

inline constexpr float FORMULA_SIZE = 21.0f;    // points
inline constexpr float CONDITION_SIZE = 15.5f;  // points
inline constexpr float MIN_FORMULA_AVAIL = 80.0f;  // points: a narrower area is taken as this wide

// The lines of a display formula of `size` pixels for `avail` pixels: one line when it fits;
// else a group is cut into chunks at its spaces of at least 0.99 em, the chunks are filled
// greedily into lines joined by a 1-em space, and a line still too wide is set again at the
// size that fits, but not below 0.7 of `size`.
std::vector<FormulaBox> formula_lines(const TypesetContext& ctx, const Json& math, float size, float avail);

// A condition of `size` pixels (not display style), set again smaller when wider than
// `avail`, but not below 0.75 of `size`.
FormulaBox condition_box(const TypesetContext& ctx, const Json& tree, float size, float avail);

// Draws the formula's lines in `colour`. False, drawing nothing, when `math` is absent or not
// a valid tree: the caller shows the formula's text instead.
bool draw_formula_tree(const Json* math, Colour colour);

// Draws a valid condition tree in `colour` as one item at the cursor.
void draw_condition_formula(const Json& tree, Colour colour);

// Paints a box's shapes with its baseline origin at (x, y) on the screen.
void paint_shapes(ImDrawList& painter, float x, float y, const std::vector<BoxShape>& shapes, Colour colour);

}  // namespace ov
