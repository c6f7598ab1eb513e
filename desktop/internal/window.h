// The native window: GLFW with an OpenGL 3 context, Dear ImGui drawn every frame, textures
// for figures, and the one thing workers may ask of the window: a new frame.
//
// The window sleeps until something happens: input, a repaint request from a worker, or a
// short timer that the page asked for (a spinner turning, a hover text waiting to show).
#pragma once

#ifndef OV_INSIDE_DESKTOP
#error "desktop/internal/ is the desktop layer's own: include the layer's public headers"
#endif

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/expected.h"

namespace ov {

class KeyInput;

// A texture the toolkit draws from. Dropping the last handle frees it.
struct Texture {
  void* id = nullptr;  // the toolkit's ImTextureID
  int width = 0;
  int height = 0;
  std::string name;
};
using TextureHandle = std::shared_ptr<const Texture>;

// What the application may ask of the window and its toolkit.
class UiContext {
 public:
  virtual ~UiContext() = default;
  // A callable that asks for a new frame. It may be called from any thread, also after the
  // window has closed (it then does nothing).
  virtual std::function<void()> repaint_request() = 0;
  // Uploads `width` x `height` RGBA pixels with straight alpha as a texture with linear
  // filtering and clamped edges. Null when no texture could be made.
  virtual TextureHandle upload_texture(std::string_view name, int width, int height,
                                       const uint8_t* rgba) = 0;
  // The keyboard of the frame being drawn.
  virtual KeyInput& keys() = 0;
};

// The application object the window drives; created once the window and its context exist.
class WindowApp {
 public:
  virtual ~WindowApp() = default;
  virtual void update(UiContext& ctx) = 0;  // one frame, between NewFrame and Render
};
using AppFactory = std::function<std::unique_ptr<WindowApp>(UiContext& ctx, float ui_scale)>;

struct WindowOptions {
  std::string title;
  std::string app_id;  // the X11 class and instance name
  // Logical points. The window opens at this size where the screen holds it (place_window).
  int width = 1320, height = 860;
  int min_width = 760, min_height = 520;  // what the layout needs
  std::string_view icon_png;  // PNG bytes; empty or undecodable: no icon
  // Called after each frame; returning true closes the window (tests drive the window).
  std::function<bool()> after_frame;
};

// A rectangle of the screen, in the window system's screen coordinates.
struct ScreenRect {
  int x = 0, y = 0;
  int width = 0, height = 0;
};

// What the window system draws around a window's content: its title bar and borders.
struct FrameExtents {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// The size a window opens at and the least size it may be made, both of its content, in
// screen coordinates; and where its content's top-left corner goes, when the program places it.
struct WindowPlacement {
  int width = 0, height = 0;
  int min_width = 0, min_height = 0;
  std::optional<std::pair<int, int>> position;
  bool operator==(const WindowPlacement&) const = default;
};

// Opens a window of `width` x `height` (of content, with `frame` around it) on a monitor whose
// work area is `work_area` (the screen less its panels): as large as asked where it fits,
// else as large as the work area holds, and never smaller than `min_width` x `min_height`
// where the work area holds that much. A window that had to shrink fills the work area in that
// direction, so it goes to the work area's top-left corner (anywhere else a part would be off
// the screen); one that fits is placed by the window system. An empty work area (none known)
// opens the window as asked.
WindowPlacement place_window(ScreenRect work_area, FrameExtents frame, int width, int height, int min_width,
                             int min_height);

// Opens the window, creates the application and runs frames until the window is closed.
// The error names what could not be created (the window, its graphics context).
Expected<void, std::string> run_window(const WindowOptions& options, const AppFactory& create);

// Decodes a PNG into 8-bit RGBA; false when it does not decode.
bool decode_png_rgba(std::string_view png, int* width, int* height, std::basic_string<uint8_t>* rgba);

}  // namespace ov
