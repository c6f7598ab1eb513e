#include "desktop/internal/ui_fonts.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "typeset/math_fonts.h"

namespace ov {
namespace {

float g_scale = 1.0f;

BakedFonts<FontFamily> g_fonts;  // by logical points

// Every size the pages draw at, per family (logical points).
constexpr float PROPORTIONAL_SIZES[] = {12.0f, 13.5f, 14.0f, 14.5f, 16.0f, 20.0f};
constexpr float BOLD_SIZES[] = {11.5f, 14.0f, 14.5f, 15.0f, 17.0f, 19.0f, 22.0f, 24.0f, 26.0f};
constexpr float MONO_SIZES[] = {14.0f, 17.0f};

// Characters the window writes itself, beyond Latin-1.
constexpr const char* WINDOW_CHARACTERS =
    "…—–·•↑↓←→☀☾≤≥≠≈−×÷°√πθλΣ∑∞±′″“”‘’";

const ImWchar* glyph_ranges() {
  static ImVector<ImWchar> ranges;
  if (ranges.empty()) {
    static const ImWchar latin[] = {0x0020, 0x00FF, 0};
    build_glyph_ranges(ranges, latin, WINDOW_CHARACTERS, {"catalog.json", "model_document.json", "question_pack.json"});
  }
  return ranges.Data;
}

ImFont* add_face(ImGuiIO& io, std::string_view asset, float pixels, bool merge) {
  return add_embedded_face(*io.Fonts, asset, pixels, merge, glyph_ranges());
}

}  // namespace

float ui_scale() { return g_scale; }

bool install_fonts(ImGuiIO& io, float scale) {
  g_scale = scale > 0 ? scale : 1.0f;
  io.Fonts->Clear();
  g_fonts.clear();
  bool ok = true;
  auto bake = [&](FontFamily family, float size, std::string_view face) {
    float pixels = size * g_scale;
    ImFont* font = add_face(io, face, pixels, false);
    if (!font) {
      ok = false;
      return;
    }
    // What the bold and monospace faces lack (arrows, symbols) comes from DejaVu Sans.
    if (family != FontFamily::Proportional) add_face(io, "DejaVuSans.ttf", pixels, true);
    g_fonts.add(family, size, font);
  };
  // The body text style first: the atlas's first font is the toolkit's default.
  bake(FontFamily::Proportional, BODY_TEXT.size, "DejaVuSans.ttf");
  for (float s : PROPORTIONAL_SIZES)
    if (s != BODY_TEXT.size) bake(FontFamily::Proportional, s, "DejaVuSans.ttf");
  for (float s : BOLD_SIZES) bake(FontFamily::Bold, s, "DejaVuSans-Bold.ttf");
  for (float s : MONO_SIZES) bake(FontFamily::Mono, s, "DejaVuSansMono.ttf");
  // The formula families: serif faces, each in its own fallback order.
  ok = add_math_fonts(*io.Fonts, g_scale) && ok;
  if (!ok || g_fonts.empty()) return false;
  io.FontDefault = g_fonts.first();
  return true;
}

ImFont* font_for(FontFamily family, float size) {
  ImFont* font = g_fonts.pick(family, size);
  return font ? font : g_fonts.first();  // a family never baked: the default font
}

}  // namespace ov
