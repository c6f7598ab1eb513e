// A capability's formula and conditions on its page: typeset from their token trees, or, for
// a formula or condition without a tree that checks, as plain text (the formula's pieces in
// order with superscripts raised and subscripts lowered; a condition's words after its bullet).
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>

#include "base/json.h"
#include "base/json.h"
#include "desktop/internal/app_draw.h"
#include "desktop/internal/ui_fonts.h"
#include "desktop/internal/ui_layout.h"
#include "typeset/formula_widgets.h"
#include "typeset/math_tree.h"

namespace ov {
namespace {

constexpr float LINE_SIZE = 20.0f;    // a piece of style 0
constexpr float SCRIPT_SIZE = 13.2f;  // superscripts and subscripts

// A piece of the formula laid out: a word of a line piece (lines may break between its
// words), or a whole superscript or subscript (which never starts a line of its own).
struct PlacedPiece {
  std::string_view text;
  float size;
  float shift;  // upwards from the line's baseline, pixels
  float x;
  size_t line;
};

// The formula's plain text, for the text capture of a typeset formula.
std::string eq_text(const CapData& cap) {
  std::string all;
  for (const EqPiece& p : cap.eq) all += p.text;
  return all;
}

}  // namespace

void draw_formula(const CapData& cap, const Palette& palette) {
  if (draw_formula_tree(cap.math ? &*cap.math : nullptr, to_u32(palette.text))) {
    ui::capture(eq_text(cap));
    return;
  }
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  if (window->SkipItems) return;
  ImFont* font = font_for(FontFamily::Proportional, LINE_SIZE);
  if (!font) return;
  const float line_px = px(LINE_SIZE), script_px = px(SCRIPT_SIZE);
  const float ascent = font->Ascent * (line_px / font->FontSize);
  const float descent = -font->Descent * (line_px / font->FontSize);
  const float script_ascent = font->Ascent * (script_px / font->FontSize);
  const float raise = line_px * 0.42f, lower = line_px * 0.22f;
  const float wrap = std::max(px(80), ui::width_left());

  std::vector<PlacedPiece> placed;
  std::string all;
  float x = 0;
  size_t line = 0;
  auto width_of = [&](std::string_view t, float size) {
    return font->CalcTextSizeA(size, FLT_MAX, 0.0f, t.data(), t.data() + t.size()).x;
  };
  for (const EqPiece& p : cap.eq) {
    all += p.text;
    const bool sup = p.style == 1, sub = p.style == 2;
    if (sup || sub) {
      const float w = width_of(p.text, script_px);
      placed.push_back({p.text, script_px, sup ? raise : -lower, x, line});
      x += w;
      continue;
    }
    // A line piece breaks after its blanks when the next word does not fit.
    std::string_view rest = p.text;
    while (!rest.empty()) {
      size_t word_end = rest.find(' ');
      word_end = word_end == std::string_view::npos ? rest.size() : word_end;
      size_t next = rest.find_first_not_of(' ', word_end);
      next = next == std::string_view::npos ? rest.size() : next;
      const std::string_view word = rest.substr(0, word_end);
      const std::string_view token = rest.substr(0, next);
      if (x > 0 && !word.empty() && x + width_of(word, line_px) > wrap) {
        ++line;
        x = 0;
      }
      placed.push_back({token, line_px, 0.0f, x, line});
      x += width_of(token, line_px);
      rest.remove_prefix(next);
    }
  }
  const float top_room = std::max(ascent, script_ascent + raise);
  const float bottom_room = std::max(descent, lower + descent * (script_px / line_px));
  const float line_h = top_room + bottom_room;
  float width = 0;
  for (const PlacedPiece& pp : placed) width = std::max(width, pp.x + width_of(pp.text, pp.size));
  const ImVec2 pos = window->DC.CursorPos;
  const ImVec2 size(std::min(width, wrap), line_h * static_cast<float>(line + 1));
  ImGui::ItemSize(size, 0.0f);
  const bool visible = ImGui::ItemAdd(ImRect(pos, ImVec2(pos.x + size.x, pos.y + size.y)), 0);
  ui::capture(all);
  if (!visible) return;
  const ImU32 color = to_u32(palette.text);
  for (const PlacedPiece& pp : placed) {
    const float baseline = pos.y + line_h * static_cast<float>(pp.line) + top_room - pp.shift;
    const float piece_ascent = font->Ascent * (pp.size / font->FontSize);
    window->DrawList->AddText(font, pp.size, ImVec2(pos.x + pp.x, baseline - piece_ascent), color, pp.text.data(),
                              pp.text.data() + pp.text.size());
  }
}

void draw_condition(Rgba text_color, Rgba bullet_color, const Json* tree, const Json& condition) {
  if (tree && check_math_node(*tree)) {
    ui::text("\u2022", BODY_TEXT, to_u32(bullet_color));
    ImGui::SameLine();
    draw_condition_formula(*tree, to_u32(text_color));
    ui::capture(condition.is_string() ? condition.as_string() : json_write(condition));
    return;
  }
  const std::string text = condition.is_string() ? condition.as_string() : json_write(condition);
  ui::rich_text({{"\u2022  ", FontFamily::Proportional, BODY_TEXT.size, to_u32(bullet_color)},
                 {text, FontFamily::Proportional, BODY_TEXT.size, to_u32(text_color)}});
}

}  // namespace ov
