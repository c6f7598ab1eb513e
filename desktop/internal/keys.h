// The keyboard, one frame at a time, in front of the toolkit.
//
// Dear ImGui 1.86 samples key state once per frame (io.KeysDown): a key pressed and released
// between two frames is never seen, and nothing can take a press away from the widgets once
// the frame has started. The application needs both: Ctrl+K, Ctrl+Enter and Enter must each
// act exactly once per press, and Ctrl+Enter must never reach the text field that has focus.
//
// KeyInput queues the window's key events as they arrive (the window layer calls `push` from
// its own key callback, which replaces the toolkit's), and `begin_frame` hands them to the
// toolkit in order before the frame starts. A release of a key that was pressed in the same
// frame, and every event after it, waits for the next frame, so each press is seen for one
// whole frame. After ImGui::NewFrame the frame's presses can be asked for and taken away.
//
// Typed characters go through the same queue (`push_char`), because a text field reads a
// frame's characters before its keys: "cone", Ctrl+A, "circle" typed within one frame would
// give "conecircle" with everything selected. So characters behind a press of an editing key
// (an arrow, Home, End, Backspace, Delete, Enter, Escape, or a key with Ctrl), a second
// editing key, and a key pressed again after its release in the same frame, each wait for the
// next frame: every press is a press the toolkit sees, in the order it was typed.
//
// Tab is the window's own: it moves the focus between the window's areas (desktop/focus),
// which the toolkit's Tab, bound to the text fields of one window, cannot. Its presses are
// kept for the frame and never reach the toolkit's key state; a key pressed behind it waits for
// the next frame, when the place it moved to holds the focus, and what is typed after it waits
// (`hold_chars`) until the field it moved to has the keyboard.
//
// The mouse buttons go through the same queue (`push_mouse`), since the toolkit samples them
// once per frame too: a click made while typed characters still wait for their frames would
// act first, on a field that does not hold them yet (the ask box asked with half its question,
// the rest typed into the page the click opened). A press waits behind every event queued
// before it and gets a frame of its own, at the place it was made; what comes after it waits
// for the next frame, when the place clicked has the keyboard.
#pragma once

#ifndef OV_INSIDE_DESKTOP
#error "desktop/internal/ is the desktop layer's own: include the layer's public headers"
#endif

#include <vector>

struct ImGuiIO;

namespace ov {

// Key codes and modifier bits are GLFW's (the toolkit's key map uses the same numbers).
struct KeyEvent {
  int key = 0;
  int mods = 0;
  bool press = false;  // a press or an auto-repeat; false for a release
  unsigned int ch = 0;  // a typed character (key is then 0)
  int button = -1;      // a mouse button (key and ch are then 0), pressed at (x, y)
  float x = 0.0f, y = 0.0f;
};

class KeyInput {
 public:
  // One event from the window system. `action` is GLFW_PRESS, GLFW_REPEAT or GLFW_RELEASE.
  void push(int key, int action, int mods);
  // One typed character (a Unicode code point) from the window system.
  void push_char(unsigned int ch);
  // One press or release of a mouse button (GLFW's numbering), with the pointer's place in the
  // window. From the first one on, the queue sets the toolkit's mouse buttons.
  void push_mouse(int button, bool press, float x, float y);

  // Before ImGui::NewFrame (after the backend's frame start): applies the queued events to io
  // (key state, modifiers, mouse buttons and the pointer's place for a button's event) and
  // makes their presses this frame's presses. Events held back stay queued.
  void begin_frame(ImGuiIO& io);

  // Whether this frame holds a press of `key` (Enter stands for both Enter keys), with any
  // modifiers, or only with Ctrl held. Several presses count as one.
  bool has_press(int key) const;
  bool has_ctrl_press(int key) const;

  // After ImGui::NewFrame: removes this frame's presses of `key` with Ctrl held (or with any
  // modifiers when `need_ctrl` is false) from the frame and from the toolkit's key state, so
  // no widget sees them. True when there was one.
  bool take_press(ImGuiIO& io, int key, bool need_ctrl);

  // Events still waiting for a later frame.
  bool has_pending() const { return !pending_.empty(); }

  // While set, typed characters (and every event behind them) wait: the keyboard focus is on
  // its way to another field, and what is typed belongs there.
  void hold_chars(bool hold) { hold_chars_ = hold; }

 private:
  std::vector<KeyEvent> pending_;
  std::vector<KeyEvent> frame_;
  bool hold_chars_ = false;
  static constexpr int MOUSE_BUTTONS = 5;  // as many as the toolkit tracks
  bool mouse_down_[MOUSE_BUTTONS] = {};
  bool drives_mouse_ = false;
};

// Points the toolkit's key map at GLFW's key codes, as the GLFW backend does; for contexts
// that run without a window (tests).
void set_glfw_key_map(ImGuiIO& io);

}  // namespace ov
