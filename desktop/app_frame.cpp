// One frame of the window: worker messages, keys, and the four areas.
#include <GLFW/glfw3.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cfloat>
#include <cstring>

#include "base/text.h"
#include "desktop/internal/app.h"
#include "desktop/internal/app_draw.h"
#include "desktop/internal/ask_action.h"
#include "desktop/internal/focus.h"
#include "desktop/internal/keys.h"
#include "desktop/internal/names.h"
#include "desktop/internal/paste.h"
#include "desktop/internal/ui_fonts.h"
#include "desktop/internal/ui_layout.h"

namespace ov {
namespace {

constexpr ImGuiWindowFlags PANEL_FLAGS =
    ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
    ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
    ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse;

// A panel: a fixed window with its own fill, margins and strokes.
struct PanelStyle {
  ImVec2 margin;
  Rgba fill;
};

void begin_panel(const char* id, ImVec2 pos, ImVec2 size, const PanelStyle& st, ImGuiWindowFlags extra = 0) {
  ImGui::SetNextWindowPos(pos, ImGuiCond_Always);
  ImGui::SetNextWindowSize(size, ImGuiCond_Always);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(px(st.margin.x), px(st.margin.y)));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, to_vec4(st.fill));
  ImGui::Begin(id, nullptr, PANEL_FLAGS | ImGuiWindowFlags_NoResize | extra);
  ImGui::PopStyleColor();
  ImGui::PopStyleVar(3);
}

// Pastes into a field are refused beyond its limit: the toolkit lays a field's whole text out
// on every frame, and a paste of megabytes showed an empty field (while Compute used the
// hidden text) and kept a core busy repainting it.

size_t char_count(const char* s) {
  size_t n = 0;
  for (; *s; ++s) n += (static_cast<unsigned char>(*s) & 0xC0) != 0x80;
  return n;
}

// The clipboard as a field sees it while the field is drawn: the system's clipboard read as
// the field takes it (desktop/internal/paste.h), or nothing when the field refuses it or its
// text is longer than the field can still take (the refusal is noted).
struct PasteGuard {
  const char* (*get)(void*) = nullptr;
  void* user_data = nullptr;
  PasteField field = PasteField::Text;
  size_t max_chars = 0;
  size_t room = 0;  // characters the field can still take
  std::string pasted;
  std::string refusal;
};

const char* guarded_clipboard(void* user_data) {
  auto* guard = static_cast<PasteGuard*>(user_data);
  const char* text = guard->get ? guard->get(guard->user_data) : nullptr;
  if (!text) return nullptr;
  Paste paste = read_paste(text, guard->field);
  if (paste.entries) {
    // The field being pasted into is the active one; its text and selection are the toolkit's.
    const ImGuiInputTextState& state = GImGui->InputTextState;
    if (state.ID == GImGui->ActiveId) {
      const int from = std::min(state.Stb.select_start, state.Stb.select_end);
      const int to = std::max(state.Stb.select_start, state.Stb.select_end);
      const int at = state.HasSelection() ? from : state.Stb.cursor;
      const int end = state.HasSelection() ? to : state.Stb.cursor;
      const char32_t before = at > 0 && at <= state.CurLenW ? state.TextW[at - 1] : 0;
      const char32_t after = end >= 0 && end < state.CurLenW ? state.TextW[end] : 0;
      paste.text = set_apart(std::move(paste.text), before, after);
    }
  }
  if (paste.refusal.empty() && char_count(paste.text.c_str()) > guard->room)
    paste.refusal = "Not pasted: this field takes at most " + std::to_string(guard->max_chars) + " characters.";
  guard->refusal = std::move(paste.refusal);
  guard->pasted = guard->refusal.empty() ? std::move(paste.text) : std::string();
  return guard->pasted.c_str();
}

}  // namespace

size_t field_max_chars(const InputRow& row) {
  if (row.type != InputType::Vector && row.type != InputType::Matrix) return FIELD_MAX_CHARS;
  // "-2.2250738585072014e-308" is the longest shortest text of a double: 24 characters.
  constexpr size_t kNumberChars = 24 + 2;
  constexpr size_t kLongestList = 5000 * 2;
  return std::max(FIELD_MAX_CHARS, kLongestList * kNumberChars);
}

bool text_field(const char* id, const char* hint, std::string* text, float width_px, float margin_x,
                float margin_y, size_t max_chars, PasteField paste) {
  const float font_px = ImGui::GetFontSize();
  const float pad_y = std::max(px(margin_y), (px(MIN_INTERACT_HEIGHT) - font_px) * 0.5f);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(px(margin_x), pad_y));
  ImGui::SetNextItemWidth(width_px);
  ImGuiIO& io = ImGui::GetIO();
  PasteGuard guard{io.GetClipboardTextFn, io.ClipboardUserData, paste, max_chars,
                   max_chars - std::min(char_count(text->c_str()), max_chars)};
  io.GetClipboardTextFn = &guarded_clipboard;
  io.ClipboardUserData = &guard;
  bool changed = hint ? ImGui::InputTextWithHint(id, hint, text) : ImGui::InputText(id, text);
  io.GetClipboardTextFn = guard.get;
  io.ClipboardUserData = guard.user_data;
  ImGui::PopStyleVar();
  // The refusal is said while the field keeps the focus, until it is edited. Only the field
  // with the keyboard takes a paste, so one refusal is kept at a time.
  static struct {
    ImGuiID field = 0;
    std::string text;
  } shown;
  const ImGuiID field = ImGui::GetItemID();
  if (!guard.refusal.empty()) shown = {field, std::move(guard.refusal)};
  if (shown.field == field && (!ImGui::IsItemActive() || changed)) shown = {};
  if (shown.field == field && !shown.text.empty()) {
    ImGui::SetTooltip("%s", shown.text.c_str());
    ui::capture(shown.text);
  }
  return changed;
}

void set_field_revert_text(const char* id, std::string_view text) {
  const ImGuiID field = ImGui::GetID(id);
  ImGuiInputTextState* state = ImGui::GetInputTextState(field);
  if (ImGui::GetActiveID() != field || state == nullptr) return;
  // The toolkit compares and copies it as a C string.
  state->InitialTextA.resize(static_cast<int>(text.size()) + 1);
  std::memcpy(state->InitialTextA.Data, text.data(), text.size());
  state->InitialTextA[static_cast<int>(text.size())] = '\0';
}

bool button(std::string_view label, TextStyle style, float min_w, float min_h) {
  ImGui::PushFont(font_for(style));
  std::string l(label);
  ImVec2 ts = ImGui::CalcTextSize(l.c_str(), nullptr, true);
  const ImGuiStyle& s = ImGui::GetStyle();
  ImVec2 size(std::max(ts.x + s.FramePadding.x * 2, px(min_w)),
              std::max({ts.y + s.FramePadding.y * 2, px(min_h), px(MIN_INTERACT_HEIGHT)}));
  bool pressed = ImGui::Button(l.c_str(), size);
  ImGui::PopFont();
  ui::capture(label);
  return pressed;
}

// ---- Top bar --------------------------------------------------------------------------------

void draw_theme_switch(App& app, UiContext& ctx) {
  const char* theme_label = app.dark ? "\u2600 Light" : "\u263E Dark";
  const float spacing = ImGui::GetStyle().ItemSpacing.x;
  ImGui::PushFont(font_for(BUTTON_TEXT));
  const float w_about = ui::button_width("About");
  const float w_theme = ui::button_width(theme_label);
  ImGui::PopFont();
  const float right = ImGui::GetCurrentWindow()->ContentRegionRect.Max.x;
  ImGui::SameLine();
  const ImVec2 cur = ImGui::GetCursorScreenPos();
  ImGui::SetCursorScreenPos(ImVec2(std::max(cur.x, right - w_about - spacing - w_theme), cur.y));
  bool switched = button(theme_label, BUTTON_TEXT);
  switched = focus::after_button("theme", FocusArea::TopBar) || switched;
  if (switched) {
    app.dark = !app.dark;
    apply_theme(app.dark, ui_scale());
    rerender_if_needed(app, ctx);
  }
  ui::hover_text("Switch theme");
  ImGui::SameLine(0.0f, spacing);
  bool about = button("About", BUTTON_TEXT);
  about = focus::after_button("about", FocusArea::TopBar) || about;
  if (about) app.about_open = true;
}

void draw_top_bar(App& app, UiContext& ctx, const Palette& palette) {
  KeyInput& keys = ctx.keys();

  // The brand: a frameless button.
  ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0, 0, 0, 0));
  ImGui::PushStyleColor(ImGuiCol_ButtonHovered, ImVec4(0, 0, 0, 0));
  ImGui::PushStyleColor(ImGuiCol_ButtonActive, ImVec4(0, 0, 0, 0));
  ImGui::PushStyleColor(ImGuiCol_Text, to_vec4(palette.accent));
  ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(0.0f, ImGui::GetStyle().FramePadding.y));
  bool home = button("ORVANE", TextStyle{19.0f, FontFamily::Bold});
  ImGui::PopStyleVar(2);
  ImGui::PopStyleColor(4);
  home = focus::after_button("home", FocusArea::TopBar) || home;
  if (home) {
    open_overview(app, HomePage{});
    app.reading.reset();
  }
  if (ImGui::IsItemHovered()) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
  ui::hover_text("Home");

  // The ask box.
  ImGui::SameLine(0.0f, px(10) + ImGui::GetStyle().ItemSpacing.x);
  const float w = std::max(ui::width_left() - px(190), px(160));
  // The example is a question of the open model that reads and answers as typed. A narrow
  // window shortens it with "…" (whole on hover) rather than cutting a word.
  static const std::string full_hint = ask_hint(ask_example_question());
  const std::string hint = ui::fit_text(full_hint, w - px(70) - 2 * px(8) - ImGui::GetStyle().ItemInnerSpacing.x);
  focus::before_field("ask", FocusArea::TopBar);
  text_field("##ask", hint.c_str(), &app.ask_text, w - px(70), 8, 5);
  focus::after_field();
  if (hint != full_hint && app.ask_text.empty()) ui::hover_text(full_hint);
  const bool ask_entered = ImGui::IsItemDeactivated() && keys.has_press(GLFW_KEY_ENTER);
  ImGui::SameLine();
  const bool can_ask = !trim_ascii_space(app.ask_text).empty();
  ImGui::BeginDisabled(!can_ask);
  bool ask_clicked = button("Ask", BUTTON_TEXT);
  ImGui::EndDisabled();
  ask_clicked = focus::after_button("ask-button", FocusArea::TopBar) || ask_clicked;
  if (ask_clicked || ask_entered) submit_ask(app, ctx);

  draw_theme_switch(app, ctx);
}

// ---- Central page -----------------------------------------------------------------------------

void draw_central_page(App& app, UiContext& ctx, const Palette& palette) {
  if (app.page_changed) {
    ImGui::SetNextWindowScroll(ImVec2(-1.0f, 0.0f));
    app.page_changed = false;
  }
  ImGui::BeginChild("page-scroll", ImVec2(0, 0), false, ImGuiWindowFlags_NoSavedSettings);
  const ColumnLayout col = central_column(ui::width_left(), ui_scale());
  const ImVec2 start = ImGui::GetCursorScreenPos();
  ImGui::SetCursorScreenPos(ImVec2(start.x + col.margin, start.y));
  ImGui::BeginGroup();
  {
    ui::Region region(start.x + col.margin + col.content);
    draw_page_body(app, ctx, palette);
  }
  ImGui::EndGroup();
  ImGui::EndChild();
}

// ---- The frame ----------------------------------------------------------------------------------

void update_app(App& app, UiContext& ctx) {
  // 1. Finished work.
  drain_results(app, ctx);
  rerender_if_needed(app, ctx);

  // 2. The frame's colours.
  const Palette palette = palette_for(app.dark);

  // 3. Ctrl+K.
  ImGuiIO& io = ImGui::GetIO();
  KeyInput& keys = ctx.keys();
  // An open dialog owns the keyboard: Ctrl+K and the compute keys wait until it closes.
  const bool dialog = focus::dialog_open(app.focus);
  if (keys.take_press(io, GLFW_KEY_K, true) && !dialog) app.focus_search = true;

  // Esc closes the About window before any field sees it; a click outside it only closes it.
  if (app.about_open && keys.take_press(io, GLFW_KEY_ESCAPE, false)) app.about_open = false;
  if (app.about_open && focus::take_click_outside_dialog(app.focus, io)) app.about_open = false;

  // 3b. Tab and Shift+Tab move the focus through the window in reading order; Enter or Space
  // press a focused button.
  focus::begin_frame(app.focus, keys, io, ImGui::GetColorU32(ImGuiCol_NavHighlight));
  app.active_field.reset();

  // 4. Compute keys. The focus is the one the previous frame left.
  const bool focused = io.WantTextInput || GImGui->ActiveId != 0;
  if (dialog) {
    // What the dialog's buttons left acts nowhere.
    keys.take_press(io, GLFW_KEY_ENTER, false);
    keys.take_press(io, GLFW_KEY_SPACE, false);
  } else if (keys.take_press(io, GLFW_KEY_ENTER, true)) {
    start_compute(app, ctx);
  } else if (capability_page(app) && !focused && keys.has_press(GLFW_KEY_ENTER)) {
    start_compute(app, ctx);
  }

  const ImGuiViewport* vp = ImGui::GetMainViewport();
  const ImVec2 origin = vp->Pos;
  const ImVec2 size = vp->Size;

  // 5. Top bar.
  const float row_h = std::max(px(MIN_INTERACT_HEIGHT), px(19.0f) + ImGui::GetStyle().FramePadding.y * 2);
  const float top_h = std::floor(row_h + px(9) * 2);
  begin_panel("##top-bar", origin, ImVec2(size.x, top_h), {ImVec2(14, 9), palette.surface});
  draw_top_bar(app, ctx, palette);
  ImGui::GetWindowDrawList()->AddLine(ImVec2(origin.x, origin.y + top_h - 0.5f),
                                      ImVec2(origin.x + size.x, origin.y + top_h - 0.5f),
                                      to_u32(palette.border), std::max(1.0f, px(1)));
  ImGui::End();

  // 6. Side panel: resizable from its right edge. The width the user chose is kept in the App
  // and only clamped to the window for this frame, so it comes back when the window grows
  // again (the toolkit would keep the clamped width for good).
  const float body_h = std::max(1.0f, size.y - top_h);
  const float min_w = px(250), max_w = std::max(min_w, std::min(px(560), size.x - px(200)));
  if (app.side_width <= 0) app.side_width = px(330);
  const float set_w = std::clamp(app.side_width, min_w, max_w);
  ImGui::SetNextWindowPos(ImVec2(origin.x, origin.y + top_h), ImGuiCond_Always);
  ImGui::SetNextWindowSize(ImVec2(set_w, body_h), ImGuiCond_Always);
  ImGui::SetNextWindowSizeConstraints(ImVec2(min_w, body_h), ImVec2(max_w, body_h));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(px(12), px(12)));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, to_vec4(palette.surface));
  ImGui::Begin("##side-panel", nullptr, PANEL_FLAGS);
  ImGui::PopStyleColor();
  ImGui::PopStyleVar(3);
  const float side_w = ImGui::GetWindowWidth();
  if (side_w != set_w) app.side_width = side_w;  // dragged by the user in this frame
  draw_side_panel(app, ctx, palette);
  {
    const ImVec2 wp = ImGui::GetWindowPos();
    ImDrawList* dl = ImGui::GetWindowDrawList();
    dl->PushClipRectFullScreen();
    dl->AddLine(ImVec2(wp.x + side_w - 0.5f, wp.y), ImVec2(wp.x + side_w - 0.5f, wp.y + body_h),
                to_u32(palette.border), std::max(1.0f, px(1)));
    dl->PopClipRect();
  }
  ImGui::End();

  // 7. Central page.
  begin_panel("##central-page", ImVec2(origin.x + side_w, origin.y + top_h),
              ImVec2(std::max(1.0f, size.x - side_w), body_h), {ImVec2(20, 14), palette.bg});
  draw_central_page(app, ctx, palette);
  ImGui::End();

  // 8. About window.
  if (app.about_open) {
    bool open = true;
    const std::string title = "About " + make_window_title();
    ImGui::SetNextWindowSizeConstraints(ImVec2(px(420), 0), ImVec2(px(420), FLT_MAX));
    ImGui::SetNextWindowPos(ImVec2(origin.x + size.x * 0.5f, origin.y + size.y * 0.4f), ImGuiCond_Appearing,
                            ImVec2(0.5f, 0.5f));
    ImGui::PushStyleColor(ImGuiCol_Border, to_vec4(window_stroke(app.dark)));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(px(16), px(14)));
    ImGui::Begin(title.c_str(), &open,
                 ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoScrollbar);
    ImGui::PopStyleVar();
    ImGui::PopStyleColor();
    // The title bar's close button, where the toolkit lays it out: a square of the font's
    // size and the frame's padding around it, one padding in from the bar's right end.
    {
      const ImGuiStyle& st = ImGui::GetStyle();
      const ImRect bar = ImGui::GetCurrentWindow()->TitleBarRect();
      const float side = ImGui::GetFontSize();
      const ImVec2 min(bar.Max.x - side - st.FramePadding.x * 2.0f, bar.Min.y);
      const ImVec2 max(min.x + side + st.FramePadding.x * 2.0f, min.y + side + st.FramePadding.y * 2.0f);
      if (focus::after_place("about:close", FocusArea::Dialog, min, max)) open = false;
    }
    draw_about(palette);
    ImGui::End();
    app.about_open = open;
  }
  focus::end_frame();
}

}  // namespace ov
