/*
 * Holds the two colour palettes and turns the chosen one into a complete toolkit style.
 * apply_theme records the choice and has write_theme rebuild the live style: stock values first,
 * then sizes in unscaled points and colours, and one scaling of the sizes at the end. Small
 * converters carry the Rgba colours into the toolkit's own formats.
 */
#include "desktop/internal/theme.h"

#include <imgui.h>

#include <cmath>

namespace ov {

// The values fill Palette's members by position, so a member moved or inserted there shifts the
// colours here and in LIGHT_PALETTE without a compile error.
const Palette DARK_PALETTE{
    {18, 17, 23, 255},   {23, 22, 29, 255},   {29, 28, 37, 255},  {48, 46, 59, 255},
    {232, 230, 239, 255}, {160, 157, 172, 255}, {255, 92, 147, 255}, {61, 214, 155, 255},
    {255, 138, 122, 255}, {20, 19, 26, 255}};

const Palette LIGHT_PALETTE{
    {245, 244, 248, 255}, {238, 236, 243, 255}, {255, 255, 255, 255}, {224, 222, 232, 255},
    {29, 27, 38, 255},    {107, 104, 120, 255}, {224, 48, 111, 255},  {18, 138, 94, 255},
    {180, 58, 42, 255},   {250, 249, 252, 255}};

namespace {

bool g_dark = false;

Rgba rgb(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) { return Rgba{r, g, b, a}; }

// The toolkit blends in straight alpha: a colour given premultiplied (as the selection fill
// is) is turned back into its straight form before it is handed over.
ImVec4 from_premultiplied(Rgba c) {
  if (c.a == 0) return ImVec4(0, 0, 0, 0);
  float a = c.a / 255.0f;
  // Dividing by alpha undoes the premultiplication: 41 at alpha 115 becomes 41/115, about 0.36.
  // The cap at 1 covers a channel larger than its alpha.
  return ImVec4(std::min(1.0f, c.r / 255.0f / a), std::min(1.0f, c.g / 255.0f / a),
                std::min(1.0f, c.b / 255.0f / a), a);
}

// Widget looks by state: fill, outline, text.
struct WidgetLook {
  Rgba fill;
  Rgba stroke;
  Rgba text;
  float rounding;
};

}  // namespace

ImU32 to_u32(Rgba c) { return IM_COL32(c.r, c.g, c.b, c.a); }
ImVec4 to_vec4(Rgba c) { return ImVec4(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f); }

Rgba scaled(Rgba c, double f) {
  auto ch = [f](uint8_t v) {
    // Rounds to nearest and clamps before the cast, since converting an out-of-range double to
    // uint8_t is undefined: 200 at 1.5 gives 300, stored as 255.
    double x = std::floor(v * f + 0.5);
    return static_cast<uint8_t>(x < 0 ? 0 : x > 255 ? 255 : x);
  };
  return Rgba{ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

// Scaling all four channels by one factor makes the result premultiplied: in the dark theme an
// opaque alpha gives 255 * 0.45 + 0.5 = 115.25, stored as 115. It has to pass through
// from_premultiplied before it becomes a style colour.
Rgba selection_fill(bool dark) {
  const Rgba& a = palette_for(dark).accent;
  double f = dark ? 0.45 : 0.25;
  auto ch = [f](uint8_t v) { return static_cast<uint8_t>(v * f + 0.5); };
  return Rgba{ch(a.r), ch(a.g), ch(a.b), ch(a.a)};
}

bool theme_is_dark() { return g_dark; }

Rgba window_stroke(bool dark) { return dark ? rgb(60, 60, 60) : rgb(190, 190, 190); }

// These are unscaled points: on a style that has already been through ScaleAllSizes they would
// undo the scaling of these three fields.
void apply_text_styles(ImGuiStyle& style) {
  style.ItemSpacing = ImVec2(8.0f, 7.0f);
  style.FramePadding = ImVec2(10.0f, 5.0f);
  style.ItemInnerSpacing = ImVec2(6.0f, 4.0f);
}

void write_theme(ImGuiStyle& style, bool dark, float ui_scale) {
  const Palette& p = palette_for(dark);
  // Without the reset, sizes not set below would be scaled again by each further call.
  style = ImGuiStyle();
  // The stock colours go in first so that slots not assigned below still suit the light or dark
  // choice.
  if (dark)
    ImGui::StyleColorsDark(&style);
  else
    ImGui::StyleColorsLight(&style);

  // Shapes.
  style.WindowRounding = 10.0f;
  style.ChildRounding = 0.0f;
  style.PopupRounding = 6.0f;
  style.FrameRounding = 6.0f;
  style.GrabRounding = 6.0f;
  style.TabRounding = 6.0f;
  style.ScrollbarRounding = 6.0f;
  style.WindowBorderSize = 1.0f;
  style.PopupBorderSize = 1.0f;
  style.FrameBorderSize = 1.0f;
  style.ChildBorderSize = 0.0f;
  style.WindowPadding = ImVec2(12.0f, 12.0f);
  style.WindowTitleAlign = ImVec2(0.0f, 0.5f);
  style.ScrollbarSize = 12.0f;
  style.GrabMinSize = 12.0f;
  style.IndentSpacing = 18.0f;
  style.DisplaySafeAreaPadding = ImVec2(3.0f, 3.0f);  // clip rectangle margin
  apply_text_styles(style);

  WidgetLook inactive = dark ? WidgetLook{rgb(60, 60, 60), p.border, p.text, 6}
                             : WidgetLook{rgb(230, 230, 230), p.border, p.text, 6};
  WidgetLook hovered = dark ? WidgetLook{rgb(70, 70, 70), rgb(150, 150, 150), rgb(240, 240, 240), 6}
                            : WidgetLook{rgb(220, 220, 220), rgb(105, 105, 105), rgb(0, 0, 0), 6};
  WidgetLook active = dark ? WidgetLook{rgb(55, 55, 55), rgb(255, 255, 255), rgb(255, 255, 255), 6}
                           : WidgetLook{rgb(165, 165, 165), rgb(0, 0, 0), rgb(0, 0, 0), 6};
  Rgba selection = selection_fill(dark);

  ImVec4* c = style.Colors;
  c[ImGuiCol_Text] = to_vec4(p.text);
  c[ImGuiCol_TextDisabled] = to_vec4(p.muted);
  c[ImGuiCol_WindowBg] = to_vec4(p.card);
  c[ImGuiCol_ChildBg] = ImVec4(0, 0, 0, 0);
  c[ImGuiCol_PopupBg] = to_vec4(p.card);
  c[ImGuiCol_Border] = to_vec4(p.border);
  c[ImGuiCol_BorderShadow] = ImVec4(0, 0, 0, 0);
  c[ImGuiCol_FrameBg] = to_vec4(p.inset);
  c[ImGuiCol_FrameBgHovered] = to_vec4(p.inset);
  c[ImGuiCol_FrameBgActive] = to_vec4(p.inset);
  c[ImGuiCol_TitleBg] = to_vec4(p.card);
  c[ImGuiCol_TitleBgActive] = to_vec4(p.card);
  c[ImGuiCol_TitleBgCollapsed] = to_vec4(p.card);
  c[ImGuiCol_MenuBarBg] = to_vec4(p.surface);
  c[ImGuiCol_ScrollbarBg] = ImVec4(0, 0, 0, 0);
  c[ImGuiCol_ScrollbarGrab] = to_vec4(inactive.fill);
  c[ImGuiCol_ScrollbarGrabHovered] = to_vec4(hovered.fill);
  c[ImGuiCol_ScrollbarGrabActive] = to_vec4(active.fill);
  c[ImGuiCol_CheckMark] = to_vec4(p.accent);
  c[ImGuiCol_SliderGrab] = to_vec4(p.accent);
  c[ImGuiCol_SliderGrabActive] = to_vec4(p.accent);
  c[ImGuiCol_Button] = to_vec4(inactive.fill);
  c[ImGuiCol_ButtonHovered] = to_vec4(hovered.fill);
  c[ImGuiCol_ButtonActive] = to_vec4(active.fill);
  c[ImGuiCol_Header] = from_premultiplied(selection);
  c[ImGuiCol_HeaderHovered] = to_vec4(Rgba{hovered.fill.r, hovered.fill.g, hovered.fill.b, 160});
  c[ImGuiCol_HeaderActive] = to_vec4(Rgba{active.fill.r, active.fill.g, active.fill.b, 200});
  c[ImGuiCol_Separator] = to_vec4(p.border);
  c[ImGuiCol_SeparatorHovered] = to_vec4(p.accent);
  c[ImGuiCol_SeparatorActive] = to_vec4(p.accent);
  c[ImGuiCol_ResizeGrip] = ImVec4(0, 0, 0, 0);
  c[ImGuiCol_ResizeGripHovered] = to_vec4(hovered.stroke);
  c[ImGuiCol_ResizeGripActive] = to_vec4(p.accent);
  c[ImGuiCol_TextSelectedBg] = from_premultiplied(selection);
  c[ImGuiCol_NavHighlight] = to_vec4(p.accent);
  c[ImGuiCol_ModalWindowDimBg] = ImVec4(0, 0, 0, dark ? 96 / 255.0f : 25 / 255.0f);
  c[ImGuiCol_PlotLines] = to_vec4(p.accent);
  c[ImGuiCol_PlotHistogram] = to_vec4(p.accent);
  c[ImGuiCol_Tab] = to_vec4(inactive.fill);
  c[ImGuiCol_TabHovered] = to_vec4(hovered.fill);
  c[ImGuiCol_TabActive] = to_vec4(active.fill);

  // Comes last because it multiplies the sizes set above: 12 points of window padding become 18
  // pixels at 1.5.
  style.ScaleAllSizes(ui_scale);
}

// Needs a current ImGui context, whose style it overwrites; write_theme alone fills a style
// without touching g_dark.
void apply_theme(bool dark, float ui_scale) {
  g_dark = dark;
  write_theme(ImGui::GetStyle(), dark, ui_scale);
}

}  // namespace ov
