// The per-frame key queue in front of the toolkit: every press is seen for one whole frame
// even when it is released before the frame starts, events keep their order, several
// repeats in one frame count once, and a press taken by the frame reaches no widget.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>
#include <imgui.h>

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
