// The two themes: the ten page colours (`Palette`) and the toolkit visuals derived from them,
// so the toolkit's own widgets (buttons, text fields, selections, windows) match the pages.
#pragma once

#ifndef OV_INSIDE_DESKTOP
#error "desktop/internal/ is the desktop layer's own: include the layer's public headers"
#endif

#include <cstdint>

struct ImGuiStyle;
typedef unsigned int ImU32;
struct ImVec4;

namespace ov {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const Rgba&) const = default;
};

struct Palette {
  Rgba bg;       // central page fill; the toolkit's panel fill
  Rgba surface;  // top bar and side panel fill
  Rgba card;     // framed boxes on the pages; window fill
  Rgba border;   // panel and box strokes; widget outlines
  Rgba text;
  Rgba muted;    // secondary text
  Rgba accent;   // top bar accent, links, selection
  Rgba good;
  Rgba bad;
  Rgba inset;    // text fields and inset boxes
  bool operator==(const Palette&) const = default;
};

extern const Palette DARK_PALETTE;
extern const Palette LIGHT_PALETTE;

inline const Palette& palette_for(bool dark) { return dark ? DARK_PALETTE : LIGHT_PALETTE; }

// The toolkit works in straight-alpha floats; the page colours are 8-bit.
ImU32 to_u32(Rgba c);
ImVec4 to_vec4(Rgba c);

// `c` with each of its four channels times `f`, to the nearest whole number (halves up).
Rgba scaled(Rgba c, double f);

// The selection fill: the accent at 45 % (dark) or 25 % (light) strength, each channel
// truncated after adding 0.5.
Rgba selection_fill(bool dark);

// The stroke of floating windows (the About window), which differs from the page strokes.
Rgba window_stroke(bool dark);

// Text styles that both themes share; sizes in logical points.
enum class FontFamily { Proportional, Bold, Mono };
struct TextStyle {
  float size;
  FontFamily family;
};
inline constexpr TextStyle HEADING_TEXT{22.0f, FontFamily::Bold};
inline constexpr TextStyle BODY_TEXT{14.5f, FontFamily::Proportional};
inline constexpr TextStyle BUTTON_TEXT{14.0f, FontFamily::Proportional};
inline constexpr TextStyle SMALL_TEXT{12.0f, FontFamily::Proportional};
inline constexpr TextStyle MONO_TEXT{14.0f, FontFamily::Mono};

// Interactive widgets are at least this high (logical points).
inline constexpr float MIN_INTERACT_HEIGHT = 26.0f;

// The theme now installed; light until apply_theme says otherwise.
bool theme_is_dark();

// Installs a theme into the current toolkit context: its colours, corner radii, strokes and
// (through apply_text_styles) its spacing, all scaled by `ui_scale` (pixels per point).
void apply_theme(bool dark, float ui_scale);

// The same, into a given style (what apply_theme does to the context's style).
void write_theme(ImGuiStyle& style, bool dark, float ui_scale);

// Spacing that both themes share: 8 x 7 between widgets, 10 x 5 inside buttons.
void apply_text_styles(ImGuiStyle& style);

}  // namespace ov
