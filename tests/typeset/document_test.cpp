// The built-in model document's formulas with the real fonts, in a bare toolkit context (the
// font atlas built in memory, no display): every tree checks and typesets, every character
// of a formula is drawn by a font of its family rather than the toolkit's fallback box, and
// the widgets lay the formulas out on the page.
#include <gtest/gtest.h>
#include <imgui.h>

#include <string>

#include "assets/assets.h"
#include "base/json.h"
#include "typeset/formula_widgets.h"
#include "typeset/math_fonts.h"
#include "typeset/math_tree.h"
#include "typeset/typeset.h"

namespace ov {
namespace {

class WithFonts : public ::testing::Test {
 protected:
  void SetUp() override {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(1200, 800);
    io.DeltaTime = 1.0f / 60.0f;
    io.IniFilename = nullptr;
    ASSERT_TRUE(add_math_fonts(*io.Fonts, 1.0f));
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    ASSERT_NE(pixels, nullptr);
  }
  void TearDown() override { ImGui::DestroyContext(); }

  // The capabilities of the built-in document, by key.
  static const JsonObject& caps() {
    static const Json doc = [] {
      auto bytes = asset_bytes("model_document.json");
      auto parsed = bytes ? json_parse(*bytes) : json_parse("null");
      return parsed.has_value() ? *parsed : Json();
    }();
    static const JsonObject none;
    const Json* c = doc.find("caps");
    return c && c->is_object() ? c->members() : none;
  }
  static const Json* tree_of(const std::string& key) {
    for (const auto& [k, cap] : caps())
      if (k == key) return cap.find("math");
    return nullptr;
  }

  // Height taken by the formula widget in a window `width` wide.
  static float drawn_height(const Json& math, float width, bool* drawn) {
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(width, 780));
    ImGui::Begin("formula", nullptr, ImGuiWindowFlags_NoDecoration);
    const float top = ImGui::GetCursorPosY();
    *drawn = draw_formula_tree(&math, 0xFFFFFFFF);
    const float height = ImGui::GetCursorPosY() - top;
    ImGui::End();
    ImGui::Render();
    return height;
  }
};

TEST_F(WithFonts, EveryFormulaAndConditionOfTheModelDocumentTypesets) {
  ASSERT_FALSE(caps().empty());
  const FormulaFonts& fonts = toolkit_formula_fonts();
  for (const auto& [key, cap] : caps()) {
    const Json* math = cap.find("math");
    if (math && !math->is_null()) {
      auto r = check_formula(fonts, *math, FORMULA_SIZE);
      EXPECT_TRUE(r) << key << ": " << (r ? "" : r.error());
    }
    const Json* cond = cap.find("cond_math");
    if (cond && cond->is_array()) {
      const Json* conditions = cap.find("conditions");
      EXPECT_TRUE(conditions && conditions->is_array() && conditions->size() >= cond->size())
          << key << ": a condition tree without its condition";
      for (const Json& c : cond->items()) {
        if (c.is_null()) continue;
        auto r = check_formula(fonts, c, CONDITION_SIZE);
        EXPECT_TRUE(r) << key << " condition: " << (r ? "" : r.error());
      }
    }
    // The text fallback is drawn in the proportional family.
    if (const Json* eq = cap.find("eq"); eq && eq->is_array()) {
      for (const Json& piece : eq->items()) {
        if (!piece.is_array() || piece.size() == 0 || !piece.items()[0].is_string()) continue;
        auto r = check_glyphs(fonts, piece.items()[0].as_string(), MathFamily::Prose);
        EXPECT_TRUE(r) << key << " eq: " << (r ? "" : r.error());
      }
    }
  }
}

TEST_F(WithFonts, TheFamiliesFallBackInTheirOrder) {
  const FormulaFonts& fonts = toolkit_formula_fonts();
  // Greek italics come from the serif italic face; "∑" and arrows from DejaVu Sans behind it.
  for (MathFamily f : {MathFamily::Math, MathFamily::MathIt, MathFamily::MathBf, MathFamily::Prose})
    for (char32_t c : {U'x', U'θ', U'∑', U'≠', U'→', U'′', U'⌈'}) EXPECT_TRUE(fonts.has_glyph(f, c)) << int(c);
  EXPECT_FALSE(fonts.has_glyph(MathFamily::Math, 0xE000));
  EXPECT_FALSE(fonts.has_glyph(MathFamily::Math, 0x1D400));  // beyond the toolkit's 16-bit characters
  // Each family starts with its own face: the ink of the same letter differs between them
  // (DejaVu Serif and its italic share their advances, so widths cannot tell them apart).
  std::vector<std::pair<float, float>> ink;
  for (MathFamily f : {MathFamily::Math, MathFamily::MathIt, MathFamily::MathBf, MathFamily::Prose}) {
    const ImFontGlyph* g = math_font(f, 21)->FindGlyphNoFallback('f');
    ASSERT_NE(g, nullptr);
    ink.emplace_back(g->X0, g->X1);
  }
  for (size_t i = 0; i < ink.size(); ++i)
    for (size_t j = i + 1; j < ink.size(); ++j) EXPECT_NE(ink[i], ink[j]) << i << " " << j;
  // Sizes between the baked ones scale linearly.
  EXPECT_NEAR(fonts.measure("x+y", MathFamily::Math, 42).width, 2 * fonts.measure("x+y", MathFamily::Math, 21).width,
              0.5f);
}

TEST_F(WithFonts, TheWidgetBreaksALongFormulaIntoLinesOnANarrowPage) {
  const Json* math = tree_of("line_intersection");
  ASSERT_NE(math, nullptr);
  bool drawn = false;
  const float wide = drawn_height(*math, 1100, &drawn);
  EXPECT_TRUE(drawn);
  const float narrow = drawn_height(*math, 200, &drawn);
  EXPECT_TRUE(drawn);
  EXPECT_GT(narrow, 1.8f * wide);
  // A tree that does not check is left to the caller's text.
  const Json bad = *json_parse(R"j(["g", [["i"]]])j");
  EXPECT_FLOAT_EQ(drawn_height(bad, 1100, &drawn), 0);
  EXPECT_FALSE(drawn);
}

}  // namespace
}  // namespace ov
