// The two themes: the palettes' colours, the translucent selection and highlight fills, and
// what apply_theme writes into the toolkit's style (colours follow the theme, sizes do not).
#include <gtest/gtest.h>

#include <imgui.h>

#include "desktop/internal/theme.h"

namespace ov {
namespace {

ImVec4 rgb(int r, int g, int b, int a = 255) { return ImVec4(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f); }

void expect_color(const ImVec4& got, const ImVec4& want) {
  EXPECT_NEAR(got.x, want.x, 1e-3);
  EXPECT_NEAR(got.y, want.y, 1e-3);
  EXPECT_NEAR(got.z, want.z, 1e-3);
  EXPECT_NEAR(got.w, want.w, 1e-3);
}

TEST(ThemeTest, PalettesHoldTheTenColours) {
  EXPECT_EQ(DARK_PALETTE.bg, (Rgba{18, 17, 23, 255}));
  EXPECT_EQ(DARK_PALETTE.accent, (Rgba{255, 92, 147, 255}));
  EXPECT_EQ(DARK_PALETTE.inset, (Rgba{20, 19, 26, 255}));
  EXPECT_EQ(LIGHT_PALETTE.text, (Rgba{29, 27, 38, 255}));
  EXPECT_EQ(LIGHT_PALETTE.bad, (Rgba{180, 58, 42, 255}));
  EXPECT_EQ(LIGHT_PALETTE.card, (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(&palette_for(true), &DARK_PALETTE);
  EXPECT_EQ(&palette_for(false), &LIGHT_PALETTE);
}

TEST(ThemeTest, TranslucentFillsOfTheAccent) {
  EXPECT_EQ(selection_fill(true), (Rgba{115, 41, 66, 115}));
  EXPECT_EQ(selection_fill(false), (Rgba{56, 12, 28, 64}));
  // The highlighted search row: each channel times the strength, halves up.
  EXPECT_EQ(scaled(DARK_PALETTE.accent, 0.22), (Rgba{56, 20, 32, 56}));
  EXPECT_EQ(scaled(LIGHT_PALETTE.accent, 0.10), (Rgba{22, 5, 11, 26}));
}

TEST(ThemeTest, ApplyThemeWritesTheThemesColoursAndKeepsSizes) {
  ImGui::CreateContext();
  apply_theme(false, 1.0f);
  EXPECT_FALSE(theme_is_dark());
  ImGuiStyle light = ImGui::GetStyle();
  expect_color(light.Colors[ImGuiCol_Text], rgb(29, 27, 38));
  expect_color(light.Colors[ImGuiCol_WindowBg], rgb(255, 255, 255));
  expect_color(light.Colors[ImGuiCol_FrameBg], rgb(250, 249, 252));
  expect_color(light.Colors[ImGuiCol_Button], rgb(230, 230, 230));
  expect_color(light.Colors[ImGuiCol_ButtonHovered], rgb(220, 220, 220));
  // The premultiplied selection (56, 12, 28, 64) is the accent at 25 %.
  expect_color(light.Colors[ImGuiCol_TextSelectedBg], ImVec4(56 / 64.0f, 12 / 64.0f, 28 / 64.0f, 64 / 255.0f));

  apply_theme(true, 1.0f);
  EXPECT_TRUE(theme_is_dark());
  const ImGuiStyle& dark = ImGui::GetStyle();
  expect_color(dark.Colors[ImGuiCol_Text], rgb(232, 230, 239));
  expect_color(dark.Colors[ImGuiCol_WindowBg], rgb(29, 28, 37));
  expect_color(dark.Colors[ImGuiCol_Button], rgb(60, 60, 60));
  expect_color(dark.Colors[ImGuiCol_CheckMark], rgb(255, 92, 147));

  // Spacing and shapes are the same in both themes, so nothing moves at a switch.
  EXPECT_EQ(dark.ItemSpacing.x, 8.0f);
  EXPECT_EQ(dark.ItemSpacing.y, 7.0f);
  EXPECT_EQ(dark.FramePadding.x, 10.0f);
  EXPECT_EQ(dark.FramePadding.y, 5.0f);
  EXPECT_EQ(dark.ItemSpacing.x, light.ItemSpacing.x);
  EXPECT_EQ(dark.FramePadding.y, light.FramePadding.y);
  EXPECT_EQ(dark.WindowRounding, 10.0f);
  EXPECT_EQ(dark.PopupRounding, 6.0f);
  EXPECT_EQ(dark.FrameRounding, light.FrameRounding);

  // At two pixels per point every size doubles once, however often the theme is applied.
  apply_theme(true, 2.0f);
  apply_theme(false, 2.0f);
  EXPECT_EQ(ImGui::GetStyle().ItemSpacing.y, 14.0f);
  EXPECT_EQ(ImGui::GetStyle().WindowRounding, 20.0f);
  ImGui::DestroyContext();
}

TEST(ThemeTest, FloatingWindowStrokes) {
  EXPECT_EQ(window_stroke(true), (Rgba{60, 60, 60, 255}));
  EXPECT_EQ(window_stroke(false), (Rgba{190, 190, 190, 255}));
}

}  // namespace
}  // namespace ov
