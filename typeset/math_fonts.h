// The formula families in the toolkit's font atlas, and the metrics the typesetter reads
// from them.
//
// Dear ImGui 1.86 has no font families and draws a font only at the size it was baked at
// (other sizes are scaled from it). So each family is baked as one merged font per size, in
// its fallback order (a glyph missing from the first face comes from the next):
//   math     DejaVu Serif, DejaVu Sans
//   math-it  DejaVu Serif Italic, DejaVu Serif, DejaVu Sans
//   math-bf  DejaVu Serif Bold, DejaVu Serif, DejaVu Sans
//   prose    DejaVu Sans
// at sizes spread over what formulas use (scripts of conditions up to display-size sums).
#pragma once

#include <imgui.h>

#include <string_view>

#include "typeset/internal/formula_box.h"

namespace ov {

// Adds the formula families to `atlas` at `scale` pixels per point, covering every character
// of the model document plus Latin-1, Greek and the usual mathematical symbols. The embedded font
// bytes stay the program's (never freed by the atlas). The atlas still has to be built.
// False when a face is missing from the embedded data.
bool add_math_fonts(ImFontAtlas& atlas, float scale);

// Adds one embedded face (an asset name such as "DejaVuSans.ttf") to the atlas at `pixels`,
// covering `ranges`, rasterised `oversample` times wider for finer placement; merged into
// the last font added when `merge`. The bytes stay the program's, never freed by the atlas.
// Null when no such face is embedded.
ImFont* add_embedded_face(ImFontAtlas& atlas, std::string_view asset, float pixels, bool merge,
                          const ImWchar* ranges, int oversample = 2);

// The pixels per point the families were last baked at (1 before add_math_fonts).
float math_font_scale();

// The baked font of `family` for text of `pixels`: the smallest baked size at least as
// large, else the largest. Null before add_math_fonts.
ImFont* math_font(MathFamily family, float pixels);

// Metrics of the baked families, for the window and for checks in a headless context. Valid
// while the atlas that add_math_fonts filled lives.
const FormulaFonts& toolkit_formula_fonts();

}  // namespace ov
