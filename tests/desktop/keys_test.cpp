// The per-frame key queue in front of the toolkit: every press is seen for one whole frame
// even when it is released before the frame starts, events keep their order, several
// repeats in one frame count once, and a press taken by the frame reaches no widget.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>
#include <imgui.h>

#include <string>
#include <vector>

#include "desktop/internal/keys.h"

namespace ov {
namespace {

TEST(KeyInputTest, APressReleasedBeforeTheFrameIsSeenForOneFrame) {
  ImGuiIO io;
  KeyInput keys;
  keys.push(GLFW_KEY_ENTER, GLFW_PRESS, 0);
  keys.push(GLFW_KEY_ENTER, GLFW_RELEASE, 0);
  keys.begin_frame(io);
  EXPECT_TRUE(io.KeysDown[GLFW_KEY_ENTER]);
  EXPECT_TRUE(keys.has_press(GLFW_KEY_ENTER));
  EXPECT_TRUE(keys.has_pending());  // the release waits for the next frame
  keys.begin_frame(io);
  EXPECT_FALSE(io.KeysDown[GLFW_KEY_ENTER]);
  EXPECT_FALSE(keys.has_press(GLFW_KEY_ENTER));
  EXPECT_FALSE(keys.has_pending());
}

TEST(KeyInputTest, EventsBehindAHeldBackReleaseKeepTheirOrder) {
  ImGuiIO io;
  KeyInput keys;
  // Down tapped twice before one frame: one press per frame, in order.
  keys.push(GLFW_KEY_DOWN, GLFW_PRESS, 0);
  keys.push(GLFW_KEY_DOWN, GLFW_RELEASE, 0);
  keys.push(GLFW_KEY_DOWN, GLFW_PRESS, 0);
  keys.push(GLFW_KEY_DOWN, GLFW_RELEASE, 0);
  int frames_with_press = 0;
  for (int i = 0; i < 4; ++i) {
    keys.begin_frame(io);
    if (keys.has_press(GLFW_KEY_DOWN)) ++frames_with_press;
  }
  EXPECT_EQ(frames_with_press, 2);
  EXPECT_FALSE(io.KeysDown[GLFW_KEY_DOWN]);
}

TEST(KeyInputTest, RepeatsInOneFrameAreOnePress) {
  ImGuiIO io;
  KeyInput keys;
  keys.push(GLFW_KEY_DOWN, GLFW_PRESS, 0);
  keys.push(GLFW_KEY_DOWN, GLFW_REPEAT, 0);
  keys.push(GLFW_KEY_DOWN, GLFW_REPEAT, 0);
  keys.begin_frame(io);
  EXPECT_TRUE(keys.has_press(GLFW_KEY_DOWN));
  EXPECT_FALSE(keys.has_pending());
}

TEST(KeyInputTest, CtrlPressesAndBothEnterKeys) {
  ImGuiIO io;
  KeyInput keys;
  keys.push(GLFW_KEY_LEFT_CONTROL, GLFW_PRESS, GLFW_MOD_CONTROL);
  keys.push(GLFW_KEY_KP_ENTER, GLFW_PRESS, GLFW_MOD_CONTROL);
  keys.push(GLFW_KEY_K, GLFW_PRESS, 0);
  keys.begin_frame(io);
  EXPECT_TRUE(io.KeyCtrl);
  EXPECT_TRUE(keys.has_press(GLFW_KEY_ENTER));  // the keypad's Enter is an Enter
  EXPECT_TRUE(keys.has_ctrl_press(GLFW_KEY_ENTER));
  EXPECT_TRUE(keys.has_press(GLFW_KEY_K));
  EXPECT_FALSE(keys.has_ctrl_press(GLFW_KEY_K));  // K came without Ctrl in its modifiers
}

TEST(KeyInputTest, ATakenPressIsGoneForTheWidgets) {
  ImGuiIO io;
  KeyInput keys;
  keys.push(GLFW_KEY_ENTER, GLFW_PRESS, GLFW_MOD_CONTROL);
  keys.begin_frame(io);
  io.KeysDownDuration[GLFW_KEY_ENTER] = 0.0f;  // what NewFrame makes of a fresh press
  EXPECT_FALSE(keys.take_press(io, GLFW_KEY_K, true));
  EXPECT_TRUE(keys.take_press(io, GLFW_KEY_ENTER, true));
  EXPECT_FALSE(io.KeysDown[GLFW_KEY_ENTER]);
  EXPECT_LT(io.KeysDownDuration[GLFW_KEY_ENTER], 0.0f);
  EXPECT_FALSE(keys.has_press(GLFW_KEY_ENTER));
  EXPECT_FALSE(keys.take_press(io, GLFW_KEY_ENTER, true));  // once per press

  // Without Ctrl the press is not taken when Ctrl is asked for.
  keys.push(GLFW_KEY_ENTER, GLFW_PRESS, 0);
  keys.begin_frame(io);
  EXPECT_FALSE(keys.take_press(io, GLFW_KEY_ENTER, true));
  EXPECT_TRUE(keys.has_press(GLFW_KEY_ENTER));
}

// What one frame takes from a queue typed faster than frames are drawn: the text field reads a
// frame's characters before its keys, so characters behind an editing key, a second editing
// key, and a key down again after its release all wait for a later frame.
TEST(KeyInputTest, AFrameTakesWhatItsFieldsReadInTypedOrder) {
  struct Event {
    int key;  // 0: the character ch
    int action;
    int mods;
    unsigned ch;
  };
  constexpr int P = GLFW_PRESS, R = GLFW_RELEASE, CTRL = GLFW_MOD_CONTROL;
  struct Case {
    const char* what;
    std::vector<Event> events;
    std::string first_frame_chars;
    size_t first_frame_presses;
    bool backspace_held = false;  // down before the frame
  };
  const Case cases[] = {
      {"characters then an editing key: one frame", {{0, P, 0, 'a'}, {0, P, 0, 'b'}, {GLFW_KEY_BACKSPACE, P, 0, 0}}, "ab", 1},
      {"Ctrl+A then characters: the characters wait",
       {{GLFW_KEY_LEFT_CONTROL, P, CTRL, 0}, {GLFW_KEY_A, P, CTRL, 0}, {0, P, 0, 'c'}}, "", 2},
      {"a letter key and its character: one frame", {{GLFW_KEY_C, P, 0, 0}, {0, P, 0, 'c'}, {GLFW_KEY_C, R, 0, 0}}, "c", 1},
      {"two editing keys: the second waits", {{GLFW_KEY_HOME, P, 0, 0}, {GLFW_KEY_END, P, 0, 0}}, "", 1},
      {"a key up and down again: the second press waits",
       {{GLFW_KEY_BACKSPACE, R, 0, 0}, {GLFW_KEY_BACKSPACE, P, 0, 0}}, "", 0, true},
      {"Tab then Space: the Space waits for the place Tab reaches",
       {{GLFW_KEY_TAB, P, 0, 0}, {GLFW_KEY_TAB, R, 0, 0}, {GLFW_KEY_SPACE, P, 0, 0}, {0, P, 0, ' '}}, "", 1},
  };
  for (const Case& c : cases) {
    ImGuiIO io;
    io.KeysDown[GLFW_KEY_BACKSPACE] = c.backspace_held;
    KeyInput keys;
    for (const Event& e : c.events) {
      if (e.key == 0)
        keys.push_char(e.ch);
      else
        keys.push(e.key, e.action, e.mods);
    }
    keys.begin_frame(io);
    std::string chars;
    for (ImWchar w : io.InputQueueCharacters) chars += static_cast<char>(w);
    EXPECT_EQ(chars, c.first_frame_chars) << c.what;
    size_t presses = 0;
    for (int k : {GLFW_KEY_LEFT_CONTROL, GLFW_KEY_A, GLFW_KEY_C, GLFW_KEY_HOME, GLFW_KEY_END, GLFW_KEY_BACKSPACE,
                  GLFW_KEY_TAB, GLFW_KEY_SPACE})
      presses += keys.has_press(k);
    EXPECT_EQ(presses, c.first_frame_presses) << c.what;
    for (int i = 0; i < 4; ++i) keys.begin_frame(io);
    EXPECT_FALSE(keys.has_pending()) << c.what << ": everything arrives";
  }
}

// A click waits behind every key typed before it, so that it acts on what they typed: the
// window takes a typed letter a frame (its release waits for the next), and a click sampled by
// the toolkit at once overtook them. The press gets a frame of its own at the place it was
// made; what comes after it waits for the next frame.
TEST(KeyInputTest, AClickActsAfterTheKeysTypedBeforeIt) {
  ImGuiIO io;
  io.MousePos = ImVec2(500, 500);  // where the pointer is by the time the frames come
  KeyInput keys;
  for (char c : std::string("ab")) {
    keys.push(GLFW_KEY_A + (c - 'a'), GLFW_PRESS, 0);
    keys.push_char(static_cast<unsigned>(c));
    keys.push(GLFW_KEY_A + (c - 'a'), GLFW_RELEASE, 0);
  }
  keys.push_mouse(0, true, 40, 20);
  keys.push_mouse(0, false, 40, 20);
  keys.push_char('c');
  std::string before, with, after;  // the characters of the frames before the click, its own, after it
  int click_frame = -1, release_frame = -1;
  for (int frame = 0; frame < 8; ++frame) {
    io.InputQueueCharacters.resize(0);
    keys.begin_frame(io);
    if (io.MouseDown[0] && click_frame < 0) {
      click_frame = frame;
      EXPECT_EQ(io.MousePos.x, 40.0f);
      EXPECT_EQ(io.MousePos.y, 20.0f);
    } else if (!io.MouseDown[0] && click_frame >= 0 && release_frame < 0) {
      release_frame = frame;
    } else if (click_frame < 0) {
      EXPECT_EQ(io.MousePos.x, 40.0f) << "the pointer waits where the click waiting was made";
    }
    std::string& to = click_frame < 0 ? before : click_frame == frame ? with : after;
    for (ImWchar w : io.InputQueueCharacters) to += static_cast<char>(w);
  }
  ASSERT_GE(click_frame, 0);
  EXPECT_EQ(release_frame, click_frame + 1) << "the press is seen for a whole frame";
  EXPECT_EQ(before, "ab");
  EXPECT_EQ(with, "") << "a frame of its own";
  EXPECT_EQ(after, "c");
  EXPECT_FALSE(keys.has_pending());
}

// A queue that was never given a mouse event leaves the toolkit's mouse buttons as they are.
TEST(KeyInputTest, WithoutMouseEventsTheButtonsAreLeftAlone) {
  ImGuiIO io;
  KeyInput keys;
  io.MouseDown[0] = true;
  keys.push_char('x');
  keys.begin_frame(io);
  EXPECT_TRUE(io.MouseDown[0]);
}

// Tab moves the window's own focus: its presses are the frame's, never the toolkit's key state.
TEST(KeyInputTest, TabNeverReachesTheToolkit) {
  ImGuiIO io;
  KeyInput keys;
  keys.push(GLFW_KEY_TAB, GLFW_PRESS, 0);
  keys.push(GLFW_KEY_TAB, GLFW_RELEASE, 0);
  keys.push(GLFW_KEY_TAB, GLFW_PRESS, 0);
  int frames_with_tab = 0;
  for (int i = 0; i < 3; ++i) {
    keys.begin_frame(io);
    EXPECT_FALSE(io.KeysDown[GLFW_KEY_TAB]);
    frames_with_tab += keys.has_press(GLFW_KEY_TAB);
  }
  EXPECT_EQ(frames_with_tab, 2);
}

TEST(KeyInputTest, KeysOutsideTheToolkitsRangeAreIgnored) {
  ImGuiIO io;
  KeyInput keys;
  keys.push(GLFW_KEY_UNKNOWN, GLFW_PRESS, 0);
  keys.push(100000, GLFW_PRESS, 0);
  keys.begin_frame(io);
  EXPECT_FALSE(keys.has_pending());
}

}  // namespace
}  // namespace ov
