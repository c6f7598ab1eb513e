#include "desktop/internal/focus.h"

#include <GLFW/glfw3.h>
#include <imgui_internal.h>

#include <algorithm>

#include "desktop/internal/keys.h"
#include "desktop/internal/ui_layout.h"

namespace ov::focus {
namespace {

// The state of the frame being drawn; null outside a frame.
FocusState* g_state = nullptr;
KeyInput* g_keys = nullptr;
// A request lands within two frames; a few more cover a window that appears meanwhile.
constexpr int SETTLING_FRAMES = 4;
ImU32 g_ring = 0;
FocusArea g_field_area = FocusArea::Page;

// The ring around `min`..`max`, `pad` pixels outside it (inside for a negative pad).
// A row as wide as a list's scroll area (the side panel's) would lose the ring's sides to the
// area's clipping: the ring may reach past the area's sides, never above or below it, unless
// `unclipped` (a place outside the window's content, such as its title bar).
void draw_ring_at(ImVec2 min, ImVec2 max, float pad, bool unclipped) {
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const float reach = pad + 2.0f;
  const ImVec2 clip_min = dl->GetClipRectMin(), clip_max = dl->GetClipRectMax();
  if (unclipped)
    dl->PushClipRectFullScreen();
  else
    dl->PushClipRect(ImVec2(std::min(clip_min.x, min.x - reach), clip_min.y),
                     ImVec2(std::max(clip_max.x, max.x + reach), clip_max.y));
  dl->AddRect(ImVec2(min.x - pad, min.y - pad), ImVec2(max.x + pad, max.y + pad), g_ring,
              ImGui::GetStyle().FrameRounding + pad, 0, 2.0f);
  dl->PopClipRect();
}

// The ring around the last item.
void draw_ring(float pad = 2.0f) { draw_ring_at(ImGui::GetItemRectMin(), ImGui::GetItemRectMax(), pad, false); }

// Drops the toolkit's keyboard focus requests still on their way to a text field.
void cancel_keyboard_requests() {
  ImGuiContext& g = *GImGui;
  ImGui::NavMoveRequestCancel();
  g.NavNextActivateId = 0;
  g.NavActivateId = g.NavActivateDownId = g.NavActivatePressedId = g.NavActivateInputId = 0;
}

// A place that has just taken the focus is scrolled into view.
void bring_into_view() { ImGui::ScrollToBringRectIntoView(ImGui::GetCurrentWindow(), GImGui->LastItemData.Rect); }

// The same, with the window scrolled down at most to `limit` (the toolkit, giving a field the
// keyboard, may have scrolled it further already): the field's bottom comes as near the view's
// bottom as that allows.
void bring_into_view_within(float limit) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const ImRect item = GImGui->LastItemData.Rect;
  const float spacing = ImGui::GetStyle().ItemSpacing.y;
  float scroll = window->Scroll.y;
  if (item.Max.y > window->InnerRect.Max.y) scroll += item.Max.y - window->InnerRect.Max.y + spacing;
  if (item.Min.y < window->InnerRect.Min.y) scroll -= window->InnerRect.Min.y - item.Min.y + spacing;
  scroll = std::max(0.0f, std::min(scroll, limit));
  if (scroll != window->Scroll.y) ImGui::SetScrollY(window, scroll);
}

}  // namespace

void begin_frame(FocusState& state, KeyInput& keys, ImGuiIO& io, ImU32 ring) {
  g_state = &state;
  g_keys = &keys;
  g_ring = ring;
  state.drawn.clear();
  state.drawn_field.reset();
  state.drawn_list.reset();
  state.press = false;
  state.close_list = false;
  if (io.MouseClicked[0] || io.MouseClicked[1]) {
    // A click outside an open dialog never gets here (take_click_outside_dialog).
    // The click says where the keyboard goes now: a request still on its way to a field (the
    // one a picked reading sends to its first empty input) would land after it, and take the
    // keyboard from the field just clicked.
    if (state.settling > 0) {
      cancel_keyboard_requests();
      state.settling = 0;
      state.moving_to.reset();
      state.landing_scroll_limit.reset();
    }
    if (state.field)
      state.before_click = state.field;
    else if (state.button)
      state.before_click = state.button;
    else
      state.before_click = state.page_start ? std::nullopt : state.last;
    state.button.reset();
    state.last.reset();
  }

  if (keys.has_press(GLFW_KEY_TAB) && !io.KeyCtrl && !io.KeyAlt) {
    keys.take_press(io, GLFW_KEY_TAB, false);
    const std::vector<std::string>& order = state.order;
    if (!order.empty()) {
      std::optional<std::string> at = state.moving_to ? state.moving_to : state.field ? state.field : state.button;
      if (!at && !state.page_start) at = state.last;
      const auto found = at ? std::find(order.begin(), order.end(), *at) : order.end();
      size_t next;
      if (found == order.end() && state.page_start) {
        const size_t first = std::min(state.page_first, order.size());
        next = io.KeyShift ? (first + order.size() - 1) % order.size() : first % order.size();
      } else if (found == order.end()) {
        next = io.KeyShift ? order.size() - 1 : 0;
      } else {
        const size_t i = static_cast<size_t>(found - order.begin());
        next = io.KeyShift ? (i + order.size() - 1) % order.size() : (i + 1) % order.size();
      }
      state.request = order[next];
      state.moving_to = order[next];
      state.landing_scroll_limit.reset();
      state.page_start = false;
      state.button.reset();
      state.close_list = state.list.has_value();
      state.settling = SETTLING_FRAMES;
      // The text field that has the keyboard gives it up now; a field Tab goes to asks for it
      // when it is drawn.
      if (state.field) ImGui::ClearActiveID();
      // A field an earlier Tab sent the keyboard to may not have taken it yet (the toolkit's
      // request takes two frames): it must not take it now, from the place this Tab goes to.
      cancel_keyboard_requests();
    }
  }

  // Enter or Space press a focused button or pick in an open list (Ctrl+Enter still computes)
  // and reach nothing else.
  if ((state.button || state.list) && !state.close_list && !io.WantTextInput && !io.KeyCtrl &&
      (keys.has_press(GLFW_KEY_ENTER) || keys.has_press(GLFW_KEY_SPACE))) {
    keys.take_press(io, GLFW_KEY_ENTER, false);
    keys.take_press(io, GLFW_KEY_SPACE, false);
    state.press = true;
  }
}

void end_frame() {
  if (!g_state) return;
  FocusState& state = *g_state;
  std::stable_sort(state.drawn.begin(), state.drawn.end(),
                   [](const FocusState::Drawn& a, const FocusState::Drawn& b) { return a.area < b.area; });
  // A dialog owns the keyboard: the places behind it leave the order while it is drawn.
  const auto first_in_dialog = std::find_if(state.drawn.begin(), state.drawn.end(),
                                            [](const FocusState::Drawn& d) { return d.area == FocusArea::Dialog; });
  const bool dialog = first_in_dialog != state.drawn.end();
  if (dialog) state.drawn.erase(state.drawn.begin(), first_in_dialog);
  if (dialog && !state.dialog) {
    // Opened: the focus moves in, onto its first place, and what held the keyboard behind it
    // lets it go; where the focus was is kept for the close. Opened by a click, which let go of
    // the focus, it is where the focus was before that click.
    const std::optional<std::string> held = state.drawn_field ? state.drawn_field : state.button;
    state.return_to = held ? held : state.last ? state.last : state.before_click;
    state.return_to_page_start = !state.return_to && state.page_start;
    if (state.drawn_field) ImGui::ClearActiveID();
    state.drawn_field.reset();
    cancel_keyboard_requests();
    state.request.reset();
    state.moving_to.reset();
    state.settling = 0;
    state.page_start = false;
    state.button = state.drawn.front().name;
  } else if (!dialog && state.dialog) {
    // Closed: the focus goes back where it was (a place no longer drawn is dropped below).
    // A Tab still settling inside the dialog is over: the next Tab goes on from where the
    // focus went back to, not from a place that is gone (which restarts the order).
    if (state.return_to) state.request = std::move(state.return_to);
    state.return_to.reset();
    state.page_start = state.page_start || state.return_to_page_start;
    state.return_to_page_start = false;
    state.dialog_window = 0;
    cancel_keyboard_requests();
    state.moving_to.reset();
    state.settling = 0;
  }
  state.dialog = dialog;
  state.order.clear();
  state.page_first = state.drawn.size();
  for (FocusState::Drawn& d : state.drawn) {
    if (d.area == FocusArea::Page && state.page_first == state.drawn.size()) state.page_first = state.order.size();
    state.order.push_back(std::move(d.name));
  }
  state.drawn.clear();
  // Typed characters wait while a focus request is on its way; a field that has just taken
  // the keyboard ends the wait.
  // A field on the way (a first Tab's, passed by a second) does not end the wait.
  if (state.drawn_field && state.drawn_field != state.field && (!state.moving_to || state.moving_to == state.drawn_field))
    state.settling = 0;
  else if (state.settling > 0)
    --state.settling;
  if (state.settling == 0) {
    state.moving_to.reset();
    state.landing_scroll_limit.reset();
  }
  if (g_keys) g_keys->hold_chars(state.settling > 0);
  // A request lands frames after it is made: those frames are drawn now, not when the next
  // event comes (which may be a click elsewhere, and find the request landing under it).
  if (state.settling > 0) ui::repaint_after(0);
  state.field = state.drawn_field;
  state.list = std::move(state.drawn_list);
  state.drawn_list.reset();
  auto drawn = [&](const std::optional<std::string>& name) {
    return name && std::find(state.order.begin(), state.order.end(), *name) != state.order.end();
  };
  // A text field that took the keyboard (a click, Ctrl+K) takes the focus off a button, and a
  // button or a request for a place no longer drawn is forgotten.
  if (state.field || !drawn(state.button)) state.button.reset();
  if (state.field || state.button) state.page_start = false;
  if (state.field)
    state.last = state.field;
  else if (state.button)
    state.last = state.button;
  if (!drawn(state.request)) state.request.reset();
  g_state = nullptr;
  g_keys = nullptr;
}

void request_keyboard(std::optional<std::string> target) {
  ImGui::SetKeyboardFocusHere();
  if (!g_state) return;
  g_state->settling = SETTLING_FRAMES;
  g_state->moving_to = std::move(target);
}

void keep_in_view_while_landing(float top_y) {
  if (!g_state) return;
  const ImGuiWindow* window = ImGui::GetCurrentWindow();
  g_state->landing_scroll_limit =
      std::max(0.0f, top_y - window->InnerRect.Min.y + window->Scroll.y - ImGui::GetStyle().ItemSpacing.y);
}

void before_field(std::string_view name, FocusArea area) {
  if (!g_state) return;
  g_state->next_field = std::string(name);
  g_field_area = area;
  if (g_state->request && *g_state->request == name) {
    request_keyboard(std::string(name));
    g_state->request.reset();
  }
}

void after_field() {
  if (!g_state) return;
  g_state->drawn.push_back({g_field_area, g_state->next_field});
  if (ImGui::IsItemActive()) {
    g_state->drawn_field = g_state->next_field;
    if (g_state->field != g_state->drawn_field) {
      if (g_state->landing_scroll_limit)
        bring_into_view_within(*g_state->landing_scroll_limit);
      else
        bring_into_view();
      g_state->landing_scroll_limit.reset();
    }
    draw_ring();
  }
}

namespace {

// A place just drawn at `min`..`max`: noted, focused when a request lands on it, ringed while
// it holds the focus. True when Enter or Space pressed it in this frame.
bool note_place(std::string_view name, FocusArea area, ImVec2 min, ImVec2 max, bool in_content, bool disabled) {
  FocusState& state = *g_state;
  state.drawn.push_back({area, std::string(name)});
  if (area == FocusArea::Dialog) state.dialog_window = ImGui::GetCurrentWindow()->RootWindow->ID;
  if (state.request && *state.request == name) {
    state.button = std::string(name);
    state.request.reset();
    if (in_content) bring_into_view();
  }
  if (!state.button || *state.button != name) return false;
  draw_ring_at(min, max, 2.0f, !in_content);
  if (!state.press || disabled) return false;
  state.press = false;
  return true;
}

}  // namespace

bool after_button(std::string_view name, FocusArea area) {
  if (!g_state) return false;
  const bool disabled = (GImGui->LastItemData.InFlags & ImGuiItemFlags_Disabled) != 0;
  return note_place(name, area, ImGui::GetItemRectMin(), ImGui::GetItemRectMax(), true, disabled);
}

bool after_place(std::string_view name, FocusArea area, ImVec2 min, ImVec2 max) {
  if (!g_state) return false;
  return note_place(name, area, min, max, false, false);
}

bool take_press(std::string_view name) {
  if (!g_state || !g_state->press || !g_state->button || *g_state->button != name) return false;
  g_state->press = false;
  return true;
}

std::optional<size_t> menu(std::string_view name, FocusArea area, const char* id, const std::string& preview,
                           const std::vector<std::string>& entries, std::optional<size_t> selected) {
  FocusState* state = g_state;
  const ImGuiID popup_id = ImHashStr("##ComboPopup", 0, ImGui::GetCurrentWindow()->GetID(id));
  const bool was_open = ImGui::IsPopupOpen(popup_id, ImGuiPopupFlags_None);
  bool arrived = false;
  if (state && state->request && *state->request == name) {
    state->button = std::string(name);
    state->request.reset();
    arrived = true;
  }
  const bool focused = state && state->button && *state->button == name;
  // Enter or Space on the menu opens its list; the toolkit draws it open from this frame on.
  if (focused && !was_open && state->press) {
    state->press = false;
    ImGui::OpenPopupEx(popup_id);
  }

  std::optional<size_t> picked;
  if (ImGui::BeginCombo(id, preview.c_str())) {
    // A list that opened in this frame (by a click or by a key) starts at the entry chosen.
    const bool opened = !state || !state->list || *state->list != name;
    bool moved = opened;
    if (state) {
      state->drawn_list = std::string(name);
      if (opened) state->list_entry = selected.value_or(0);
      if (state->list_entry >= entries.size()) state->list_entry = 0;
      if (state->close_list) {
        ImGui::CloseCurrentPopup();
      } else if (g_keys) {
        ImGuiIO& io = ImGui::GetIO();
        if (g_keys->take_press(io, GLFW_KEY_DOWN, false) && state->list_entry + 1 < entries.size()) {
          ++state->list_entry;
          moved = true;
        }
        if (g_keys->take_press(io, GLFW_KEY_UP, false) && state->list_entry > 0) {
          --state->list_entry;
          moved = true;
        }
        if (g_keys->take_press(io, GLFW_KEY_ESCAPE, false)) {
          ImGui::CloseCurrentPopup();
        } else if (state->press && !entries.empty()) {
          state->press = false;
          picked = state->list_entry;
          ImGui::CloseCurrentPopup();
        }
      }
    }
    for (size_t i = 0; i < entries.size(); ++i) {
      ImGui::PushID(static_cast<int>(i));
      if (ImGui::Selectable(entries[i].c_str(), selected && *selected == i)) picked = i;
      ImGui::PopID();
      if (!state || i != state->list_entry) continue;
      // Inside the entry: the list's window clips what lies past its edges.
      draw_ring(-1.0f);
      if (moved) bring_into_view();
    }
    ImGui::EndCombo();
  }

  if (!state) return picked;
  state->drawn.push_back({area, std::string(name)});
  if (arrived) bring_into_view();
  if (focused) draw_ring();
  return picked;
}

std::optional<std::string> current() {
  if (!g_state) return std::nullopt;
  return g_state->field ? g_state->field : g_state->button;
}

bool take_click_outside_dialog(const FocusState& state, ImGuiIO& io) {
  if (!state.dialog) return false;
  // The window under the pointer as the toolkit found it when the frame began, among the
  // windows the last frame drew.
  const ImGuiWindow* hovered = GImGui->HoveredWindow;
  if (hovered && hovered->RootWindow->ID == state.dialog_window) return false;
  bool taken = false;
  for (int b = 0; b < IM_ARRAYSIZE(io.MouseClicked); ++b) {
    if (!io.MouseClicked[b]) continue;
    // A widget acts on a press it saw; without one, the button's release and the frames it is
    // held act on nothing.
    io.MouseClicked[b] = false;
    io.MouseDoubleClicked[b] = false;
    io.MouseClickedCount[b] = 0;
    taken = true;
  }
  return taken;
}

bool dialog_open(const FocusState& state) { return state.dialog; }

}  // namespace ov::focus
