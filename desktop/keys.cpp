#include "desktop/internal/keys.h"

#include <GLFW/glfw3.h>
#include <imgui.h>

#include <algorithm>
#include <optional>

namespace ov {
namespace {

bool same_key(int a, int b) {
  auto is_enter = [](int k) { return k == GLFW_KEY_ENTER || k == GLFW_KEY_KP_ENTER; };
  return a == b || (is_enter(a) && is_enter(b));
}

bool key_in_range(int key) { return key >= 0 && key < IM_ARRAYSIZE(ImGuiIO{}.KeysDown); }

bool is_modifier(int key) {
  return key == GLFW_KEY_LEFT_CONTROL || key == GLFW_KEY_RIGHT_CONTROL || key == GLFW_KEY_LEFT_SHIFT ||
         key == GLFW_KEY_RIGHT_SHIFT || key == GLFW_KEY_LEFT_ALT || key == GLFW_KEY_RIGHT_ALT ||
         key == GLFW_KEY_LEFT_SUPER || key == GLFW_KEY_RIGHT_SUPER;
}

void update_modifiers(ImGuiIO& io) {
  io.KeyCtrl = io.KeysDown[GLFW_KEY_LEFT_CONTROL] || io.KeysDown[GLFW_KEY_RIGHT_CONTROL];
  io.KeyShift = io.KeysDown[GLFW_KEY_LEFT_SHIFT] || io.KeysDown[GLFW_KEY_RIGHT_SHIFT];
  io.KeyAlt = io.KeysDown[GLFW_KEY_LEFT_ALT] || io.KeysDown[GLFW_KEY_RIGHT_ALT];
  io.KeySuper = io.KeysDown[GLFW_KEY_LEFT_SUPER] || io.KeysDown[GLFW_KEY_RIGHT_SUPER];
}

// A press that a text field acts on: what it does depends on the characters before it.
bool edits_text(const KeyEvent& ev) {
  switch (ev.key) {
    case GLFW_KEY_LEFT:
    case GLFW_KEY_RIGHT:
    case GLFW_KEY_UP:
    case GLFW_KEY_DOWN:
    case GLFW_KEY_PAGE_UP:
    case GLFW_KEY_PAGE_DOWN:
    case GLFW_KEY_HOME:
    case GLFW_KEY_END:
    case GLFW_KEY_INSERT:
    case GLFW_KEY_DELETE:
    case GLFW_KEY_BACKSPACE:
    case GLFW_KEY_ENTER:
    case GLFW_KEY_KP_ENTER:
    case GLFW_KEY_ESCAPE: return true;
    default: return (ev.mods & (GLFW_MOD_CONTROL | GLFW_MOD_SUPER)) != 0 && !is_modifier(ev.key);
  }
}

}  // namespace

void KeyInput::push(int key, int action, int mods) {
  if (!key_in_range(key)) return;
  pending_.push_back(KeyEvent{key, mods, action != GLFW_RELEASE, 0});
}

void KeyInput::push_char(unsigned int ch) {
  if (ch == 0) return;
  pending_.push_back(KeyEvent{0, 0, true, ch});
}

void KeyInput::push_mouse(int button, bool press, float x, float y) {
  if (button < 0 || button >= MOUSE_BUTTONS) return;
  drives_mouse_ = true;
  KeyEvent ev;
  ev.button = button;
  ev.press = press;
  ev.x = x;
  ev.y = y;
  pending_.push_back(ev);
}

void KeyInput::begin_frame(ImGuiIO& io) {
  frame_.clear();
  std::vector<int> pressed, released;
  const KeyEvent* mouse_event = nullptr;  // the last mouse event this frame applies
  bool edit_pressed = false;
  bool tab_pressed = false;
  std::optional<int> edit_mods;
  auto seen = [](const std::vector<int>& keys, int key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); };
  size_t i = 0;
  for (; i < pending_.size(); ++i) {
    const KeyEvent& ev = pending_[i];
    if (ev.button >= 0) {
      // A press acts on what was typed before it: it waits for a frame that takes nothing else
      // before it, and ends the frame, so that it is seen for a whole frame before its release
      // and what comes after it goes where it lands.
      if (ev.press && i > 0) break;
      mouse_down_[ev.button] = ev.press;
      mouse_event = &ev;
      if (!ev.press) continue;
      ++i;
      break;
    }
    if (ev.ch != 0) {
      if (edit_pressed || hold_chars_) break;
      io.AddInputCharacter(ev.ch);
    } else if (ev.key == GLFW_KEY_TAB) {
      // Never in the toolkit's key state; the press is the frame's, the release ends nothing.
      if (ev.press) {
        if (edit_pressed) break;
        pressed.push_back(ev.key);
        frame_.push_back(ev);
        edit_pressed = tab_pressed = true;
        edit_mods = ev.mods;
      }
    } else if (ev.press) {
      // The place Tab goes to takes the focus when this frame draws it: a key pressed behind
      // the Tab (a Space for the button it reaches) is that place's from the next frame on.
      if (tab_pressed && !is_modifier(ev.key)) break;
      if (io.KeysDown[ev.key]) {  // an auto-repeat of a key held down
        frame_.push_back(ev);
        continue;
      }
      // A key up and down again in one frame would look held to the toolkit, and a second
      // editing key would act before the first: both wait.
      if (seen(released, ev.key) || (edit_pressed && edits_text(ev))) break;
      io.KeysDown[ev.key] = true;
      frame_.push_back(ev);
      pressed.push_back(ev.key);
      if (edits_text(ev)) {
        edit_pressed = true;
        edit_mods = ev.mods;
      }
    } else {
      // The press must be seen for a whole frame before the key goes up again; keep the
      // rest in order behind it.
      if (seen(pressed, ev.key)) break;
      io.KeysDown[ev.key] = false;
      released.push_back(ev.key);
    }
  }
  if (drives_mouse_) {
    for (int b = 0; b < MOUSE_BUTTONS; ++b) io.MouseDown[b] = mouse_down_[b];
    // A button acts where it went down or up, wherever the pointer is by the time its frame
    // comes; until then the pointer stays where the first event still waiting was made.
    const auto waiting = std::find_if(pending_.begin() + static_cast<std::ptrdiff_t>(i), pending_.end(),
                                      [](const KeyEvent& e) { return e.button >= 0; });
    if (mouse_event)
      io.MousePos = ImVec2(mouse_event->x, mouse_event->y);
    else if (waiting != pending_.end())
      io.MousePos = ImVec2(waiting->x, waiting->y);
  }
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(i));
  update_modifiers(io);
  // An editing key (and Tab) acts with the modifiers its own event carries: the window system's state
  // when the key went down. A modifier's own press can reach us out of step with it (the
  // window system drops a press it takes for a duplicate), and a Ctrl+A read without Ctrl
  // would type nothing and select nothing.
  if (edit_mods) {
    io.KeyCtrl = (*edit_mods & GLFW_MOD_CONTROL) != 0;
    io.KeyShift = (*edit_mods & GLFW_MOD_SHIFT) != 0;
    io.KeyAlt = (*edit_mods & GLFW_MOD_ALT) != 0;
    io.KeySuper = (*edit_mods & GLFW_MOD_SUPER) != 0;
  }
}

bool KeyInput::has_press(int key) const {
  return std::any_of(frame_.begin(), frame_.end(),
                     [&](const KeyEvent& e) { return same_key(e.key, key); });
}

bool KeyInput::has_ctrl_press(int key) const {
  return std::any_of(frame_.begin(), frame_.end(), [&](const KeyEvent& e) {
    return same_key(e.key, key) && (e.mods & GLFW_MOD_CONTROL) != 0;
  });
}

bool KeyInput::take_press(ImGuiIO& io, int key, bool need_ctrl) {
  bool taken = false;
  std::vector<int> keys;
  auto matches = [&](const KeyEvent& e) {
    return same_key(e.key, key) && (!need_ctrl || (e.mods & GLFW_MOD_CONTROL) != 0);
  };
  for (const KeyEvent& e : frame_)
    if (matches(e)) {
      taken = true;
      keys.push_back(e.key);
    }
  if (!taken) return false;
  frame_.erase(std::remove_if(frame_.begin(), frame_.end(), matches), frame_.end());
  for (int k : keys) {
    // Widgets ask "pressed this frame" through the down duration: -1 means not down at all.
    io.KeysDown[k] = false;
    io.KeysDownDuration[k] = -1.0f;
  }
  return true;
}

void set_glfw_key_map(ImGuiIO& io) {
  io.KeyMap[ImGuiKey_Tab] = GLFW_KEY_TAB;
  io.KeyMap[ImGuiKey_LeftArrow] = GLFW_KEY_LEFT;
  io.KeyMap[ImGuiKey_RightArrow] = GLFW_KEY_RIGHT;
  io.KeyMap[ImGuiKey_UpArrow] = GLFW_KEY_UP;
  io.KeyMap[ImGuiKey_DownArrow] = GLFW_KEY_DOWN;
  io.KeyMap[ImGuiKey_PageUp] = GLFW_KEY_PAGE_UP;
  io.KeyMap[ImGuiKey_PageDown] = GLFW_KEY_PAGE_DOWN;
  io.KeyMap[ImGuiKey_Home] = GLFW_KEY_HOME;
  io.KeyMap[ImGuiKey_End] = GLFW_KEY_END;
  io.KeyMap[ImGuiKey_Insert] = GLFW_KEY_INSERT;
  io.KeyMap[ImGuiKey_Delete] = GLFW_KEY_DELETE;
  io.KeyMap[ImGuiKey_Backspace] = GLFW_KEY_BACKSPACE;
  io.KeyMap[ImGuiKey_Space] = GLFW_KEY_SPACE;
  io.KeyMap[ImGuiKey_Enter] = GLFW_KEY_ENTER;
  io.KeyMap[ImGuiKey_Escape] = GLFW_KEY_ESCAPE;
  io.KeyMap[ImGuiKey_KeyPadEnter] = GLFW_KEY_KP_ENTER;
  io.KeyMap[ImGuiKey_A] = GLFW_KEY_A;
  io.KeyMap[ImGuiKey_C] = GLFW_KEY_C;
  io.KeyMap[ImGuiKey_V] = GLFW_KEY_V;
  io.KeyMap[ImGuiKey_X] = GLFW_KEY_X;
  io.KeyMap[ImGuiKey_Y] = GLFW_KEY_Y;
  io.KeyMap[ImGuiKey_Z] = GLFW_KEY_Z;
}

}  // namespace ov
