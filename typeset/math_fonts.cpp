// Baking the formula families and measuring text in them.
#include "typeset/math_fonts.h"

#include <cfloat>
#include <string_view>
#include <vector>

#include "assets/assets.h"

namespace ov {
namespace {

BakedFonts<MathFamily> g_baked;  // by pixels
float g_scale = 1.0f;

// Sizes in points. Formulas are set at 21 and conditions at 15.5; scripts go down to half
// of those, large operators up to 1.45 x 21, and shrunk lines down to 0.7 x 21. Text between
// baked sizes is scaled down from the next larger one. Every baked glyph costs start-up time
// (the atlas is rasterised before the first frame), so the rarer families get fewer sizes.
constexpr float MATH_SIZES[] = {15.5f, 21.0f, 31.0f};
constexpr float ITALIC_SIZES[] = {15.5f, 21.0f};
constexpr float BOLD_SIZES[] = {21.0f};
constexpr float PROSE_SIZES[] = {20.0f};

// Characters formulas may use beyond Latin-1, Greek and the model document's own: the ones
// the typesetter treats specially (binary operators, primes, large operators, delimiters)
// and the common relations, arrows and symbols. The whole mathematical blocks would triple
// the atlas and its start-up time for characters no formula carries.
constexpr const char* FORMULA_CHARACTERS =
    "+−·×÷±∓∩∪∖∧∨⊕⊗⊙∘∗∙⊔′″‴∑∏∐∫∬∭∮∯√∛∜‖⌊⌋⌈⌉⟨⟩"
    "=≠≈≡≤≥≪≫∝∼≅≃∈∉∋⊂⊃⊆⊇∀∃∄∅∞∂∇△∠∡⊥∥∦°…⋯⋮⋱"
    "→←↔⇒⇐⇔↦↑↓ℓℝℕℤℚℂ";

const ImWchar* glyph_ranges() {
  static ImVector<ImWchar> ranges;
  if (ranges.empty()) {
    static const ImWchar blocks[] = {
        0x0020, 0x00FF,  // Basic Latin, Latin-1
        0x0370, 0x03FF,  // Greek
        0,
    };
    build_glyph_ranges(ranges, blocks, FORMULA_CHARACTERS, {"model_document.json"});
  }
  return ranges.Data;
}

class ToolkitFonts final : public FormulaFonts {
 public:
  TextMetrics measure(std::string_view text, MathFamily family, float size) const override {
    ImFont* font = math_font(family, size);
    if (!font) return {};
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.data(), text.data() + text.size());
    return {extent.x, font->Ascent * (size / font->FontSize)};
  }
  bool has_glyph(MathFamily family, char32_t c) const override {
    ImFont* font = math_font(family, 0);
    if (!font || c > IM_UNICODE_CODEPOINT_MAX) return false;
    return font->FindGlyphNoFallback(static_cast<ImWchar>(c)) != nullptr;
  }
};

}  // namespace

void build_glyph_ranges(ImVector<ImWchar>& out, const ImWchar* blocks, const char* characters,
                        std::initializer_list<std::string_view> assets) {
  ImFontGlyphRangesBuilder builder;
  builder.AddRanges(blocks);
  builder.AddText(characters);
  for (std::string_view name : assets)
    if (auto bytes = asset_bytes(name)) builder.AddText(bytes->data(), bytes->data() + bytes->size());
  builder.BuildRanges(&out);
}

ImFont* add_embedded_face(ImFontAtlas& atlas, std::string_view asset, float pixels, bool merge,
                          const ImWchar* ranges, int oversample) {
  auto bytes = asset_bytes(asset);
  if (!bytes) return nullptr;
  ImFontConfig config;
  config.FontDataOwnedByAtlas = false;  // the bytes are the program's own, never freed
  config.OversampleH = oversample;
  config.OversampleV = 1;
  config.MergeMode = merge;
  return atlas.AddFontFromMemoryTTF(const_cast<char*>(bytes->data()), static_cast<int>(bytes->size()), pixels,
                                    &config, ranges);
}

bool add_math_fonts(ImFontAtlas& atlas, float scale) {
  g_baked.clear();
  g_scale = scale > 0 ? scale : 1.0f;
  scale = g_scale;
  bool ok = true;
  auto bake = [&](MathFamily family, float points, std::initializer_list<std::string_view> faces) {
    const float pixels = points * scale;
    ImFont* font = nullptr;
    for (std::string_view face : faces) {
      ImFont* added = add_embedded_face(atlas, face, pixels, font != nullptr, glyph_ranges(), 1);
      if (!added) {
        ok = false;
        return;
      }
      if (!font) font = added;
    }
    g_baked.add(family, pixels, font);
  };
  for (float s : MATH_SIZES) bake(MathFamily::Math, s, {"DejaVuSerif.ttf", "DejaVuSans.ttf"});
  for (float s : ITALIC_SIZES)
    bake(MathFamily::MathIt, s, {"DejaVuSerif-Italic.ttf", "DejaVuSerif.ttf", "DejaVuSans.ttf"});
  for (float s : BOLD_SIZES) bake(MathFamily::MathBf, s, {"DejaVuSerif-Bold.ttf", "DejaVuSerif.ttf", "DejaVuSans.ttf"});
  for (float s : PROSE_SIZES) bake(MathFamily::Prose, s, {"DejaVuSans.ttf"});
  return ok;
}

float math_font_scale() { return g_scale; }

ImFont* math_font(MathFamily family, float pixels) { return g_baked.pick(family, pixels); }

const FormulaFonts& toolkit_formula_fonts() {
  static const ToolkitFonts fonts;
  return fonts;
}

}  // namespace ov
