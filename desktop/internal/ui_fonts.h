// The window's fonts: the embedded DejaVu faces baked into the toolkit's font atlas at every
// size the pages use, and the scale between logical points and pixels.
//
// Dear ImGui 1.86 draws a font only at the pixel size it was baked at; there are no font
// families and no sizes chosen at draw time. This layer bakes each (family, size) pair the
// pages ask for once, at the window's pixels per point, and hands back the baked font that
// fits a requested size (text of another size is scaled from the next larger one).
#pragma once

#ifndef OV_INSIDE_DESKTOP
#error "desktop/internal/ is the desktop layer's own: include the layer's public headers"
#endif

#include "desktop/internal/theme.h"

struct ImGuiIO;
struct ImFont;

namespace ov {

// Pixels per logical point (the window's content scale; 1 in tests).
float ui_scale();
inline float px(float points) { return points * ui_scale(); }

// Replaces the atlas's fonts with the embedded faces at `scale` pixels per point, covering
// every character of the built-in data and of the window's own texts, and makes the body
// text style the default font. The atlas still has to be built (by the renderer, or by
// GetTexDataAsRGBA32). False when a face is missing from the embedded data.
bool install_fonts(ImGuiIO& io, float scale);

// The baked font for text of `size` points in `family`: the smallest baked size at least as
// large, else the largest. Null before install_fonts.
ImFont* font_for(FontFamily family, float size);
inline ImFont* font_for(TextStyle style) { return font_for(style.family, style.size); }

}  // namespace ov
