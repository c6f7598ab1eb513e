#include "desktop/internal/ui_fonts.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "assets/assets.h"
#include "typeset/math_fonts.h"

namespace ov {
namespace {

float g_scale = 1.0f;

struct Baked {
  FontFamily family;
  float size;
  ImFont* font;
};
std::vector<Baked> g_fonts;

// Every size the pages draw at, per family (logical points).
constexpr float PROPORTIONAL_SIZES[] = {12.0f, 13.5f, 14.0f, 14.5f, 16.0f, 20.0f};
constexpr float BOLD_SIZES[] = {11.5f, 14.0f, 14.5f, 15.0f, 17.0f, 19.0f, 22.0f, 24.0f, 26.0f};
constexpr float MONO_SIZES[] = {14.0f, 17.0f};

// Characters the window writes itself, beyond Latin-1.
constexpr const char* WINDOW_CHARACTERS =
    "…—–·•↑↓←→☀☾≤≥≠≈−×÷°√πθλΣ∑∞±′″“”‘’";

const ImWchar* glyph_ranges() {
  static ImVector<ImWchar> ranges;
  if (!ranges.empty()) return ranges.Data;
  ImFontGlyphRangesBuilder builder;
  static const ImWchar latin[] = {0x0020, 0x00FF, 0};
  builder.AddRanges(latin);
  builder.AddText(WINDOW_CHARACTERS);
  for (const char* name : {"catalog.json", "model_document.json", "question_pack.json"}) {
    if (auto bytes = asset_bytes(name)) builder.AddText(bytes->data(), bytes->data() + bytes->size());
  }
  builder.BuildRanges(&ranges);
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
    g_fonts.push_back(Baked{family, size, font});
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
  io.FontDefault = g_fonts.front().font;
  return true;
}

ImFont* font_for(FontFamily family, float size) {
  const Baked* best = nullptr;
  const Baked* largest = nullptr;
  for (const Baked& b : g_fonts) {
    if (b.family != family) continue;
    if (!largest || b.size > largest->size) largest = &b;
    if (b.size + 1e-3f >= size && (!best || b.size < best->size)) best = &b;
  }
  if (best) return best->font;
  if (largest) return largest->font;
  return g_fonts.empty() ? nullptr : g_fonts.front().font;
}

}  // namespace ov
