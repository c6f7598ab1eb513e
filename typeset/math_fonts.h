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

#include <initializer_list>
#include <string_view>
#include <vector>

#include "typeset/formula_box.h"

namespace ov {

// The fonts baked into an atlas for one set of families (the window's text families, the
// formula families): each (family, size) baked once. The font for text of a size is the
// smallest baked size at least as large (text is scaled down from it), else the largest;
// null when the family has none.
template <class Family>
class BakedFonts {
 public:
  void clear() { baked_.clear(); }
  void add(Family family, float size, ImFont* font) { baked_.push_back({family, size, font}); }
  bool empty() const { return baked_.empty(); }
  ImFont* first() const { return baked_.empty() ? nullptr : baked_.front().font; }

  ImFont* pick(Family family, float size) const {
    const Baked* best = nullptr;
    const Baked* largest = nullptr;
    for (const Baked& b : baked_) {
      if (b.family != family) continue;
      if (!largest || b.size > largest->size) largest = &b;
      if (b.size + 1e-3f >= size && (!best || b.size < best->size)) best = &b;
    }
    return best ? best->font : largest ? largest->font : nullptr;
  }

 private:
  struct Baked {
    Family family;
    float size;
    ImFont* font;
  };
  std::vector<Baked> baked_;
};

// The glyph ranges of an atlas's fonts: the code point `blocks` (pairs, ended by 0), every
// character of `characters`, and every character of the embedded `assets`. Built by the
// caller once and kept: the atlas reads the ranges until it is built.
void build_glyph_ranges(ImVector<ImWchar>& out, const ImWchar* blocks, const char* characters,
                        std::initializer_list<std::string_view> assets);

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
