#include "desktop/internal/window.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <GL/gl.h>
#include <imgui.h>
#include <imgui_impl_glfw.h>
#include <imgui_impl_opengl3.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "desktop/internal/keys.h"
#include "desktop/internal/ui_layout.h"

namespace ov {
namespace {

std::string g_glfw_error;

void on_glfw_error(int, const char* description) {
  g_glfw_error = description ? description : "unknown error";
}

// Workers outlive the window: their repaint requests go through this flag, which is cleared
// before GLFW is shut down. `held` counts the requests workers still hold: while one is
// held, the window does not wait long for events (see LONGEST_WAIT_FOR_WORKERS).
struct RepaintGate {
  std::mutex mutex;
  bool open = true;
  int held = 0;
};

class GlfwContext final : public UiContext {
 public:
  explicit GlfwContext(std::shared_ptr<RepaintGate> gate) : gate_(std::move(gate)) {}

  std::function<void()> repaint_request() override {
    {
      std::lock_guard<std::mutex> lock(gate_->mutex);
      ++gate_->held;
    }
    // Held until the last copy of the request goes (with the job that carried it).
    std::shared_ptr<RepaintGate> hold(gate_.get(), [gate = gate_](RepaintGate*) {
      std::lock_guard<std::mutex> lock(gate->mutex);
      --gate->held;
    });
    return [hold = std::move(hold)] {
      std::lock_guard<std::mutex> lock(hold->mutex);
      if (hold->open) glfwPostEmptyEvent();
    };
  }

  bool workers_hold_requests() const {
    std::lock_guard<std::mutex> lock(gate_->mutex);
    return gate_->held > 0;
  }

  TextureHandle upload_texture(std::string_view name, int width, int height,
                               const uint8_t* rgba) override {
    if (width <= 0 || height <= 0 || !rgba) return nullptr;
    GLint max_size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
    if (max_size > 0 && (width > max_size || height > max_size)) return nullptr;
    GLuint tex = 0;
    glGenTextures(1, &tex);
    if (!tex) return nullptr;
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, 0x812F /* GL_CLAMP_TO_EDGE */);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, 0x812F);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    auto* t = new Texture{reinterpret_cast<void*>(static_cast<uintptr_t>(tex)), width, height,
                          std::string(name)};
    return TextureHandle(t, [](const Texture* p) {
      GLuint id = static_cast<GLuint>(reinterpret_cast<uintptr_t>(p->id));
      glDeleteTextures(1, &id);
      delete p;
    });
  }

  KeyInput& keys() override { return keys_; }

 private:
  std::shared_ptr<RepaintGate> gate_;
  KeyInput keys_;
};

GlfwContext* g_context = nullptr;  // for the key, character and mouse button callbacks

// Events the window system has handed over since the window opened: keys and characters
// (through our own callbacks), and the mouse, focus and size (through callbacks the toolkit's
// own pass on). The loop compares the count around each read of the queue.
unsigned g_window_events = 0;

// A button's press and release reach the toolkit through the key queue, in their place among
// the keys typed (KeyInput): the toolkit's own callback, which runs this one first, only
// records a press for the next frame, whatever is typed before it.
void on_mouse_button(GLFWwindow* window, int button, int action, int) {
  ++g_window_events;
  if (!g_context || action == GLFW_REPEAT) return;
  double x = 0.0, y = 0.0;
  glfwGetCursorPos(window, &x, &y);
  g_context->keys().push_mouse(button, action == GLFW_PRESS, static_cast<float>(x), static_cast<float>(y));
}
void count_scroll(GLFWwindow*, double, double) { ++g_window_events; }
void count_cursor_pos(GLFWwindow*, double, double) { ++g_window_events; }
void count_cursor_enter(GLFWwindow*, int) { ++g_window_events; }
void count_focus(GLFWwindow*, int) { ++g_window_events; }
void count_size(GLFWwindow*, int, int) { ++g_window_events; }

void on_key(GLFWwindow*, int key, int, int action, int mods) {
  ++g_window_events;
  if (g_context) g_context->keys().push(key, action, mods);
}

void on_char(GLFWwindow*, unsigned int ch) {
  ++g_window_events;
  if (g_context) g_context->keys().push_char(ch);
}

// The frames drawn after input: a press acts in the frame that hands it to the toolkit, and
// what it sets off (a field asked to take the keyboard, a list opening) lands in the next.
constexpr int SETTLE_FRAMES = 3;
// The longest wait for an event while a worker may still ask for a repaint. GLFW 3.3 on X11
// can miss the wake-up a worker posts while this thread waits (glfw/glfw#1281), and then
// every event behind it until the next one: a worker's answer would sit unseen, and keys
// typed meanwhile unread. With no worker under way nothing else posts, and the window sleeps
// until an event comes.
constexpr double LONGEST_WAIT_FOR_WORKERS = 0.1;

}  // namespace

bool decode_png_rgba(std::string_view png, int* width, int* height, std::basic_string<uint8_t>* rgba) {
  if (png.empty() || png.size() > static_cast<size_t>(INT32_MAX)) return false;
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(png.data()),
                                                static_cast<int>(png.size()), &w, &h, &channels, 4);
  if (!pixels) return false;
  rgba->assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(pixels);
  *width = w;
  *height = h;
  return true;
}

WindowPlacement place_window(ScreenRect work_area, FrameExtents frame, int width, int height, int min_width,
                             int min_height) {
  WindowPlacement placed{width, height, min_width, min_height, std::nullopt};
  const int room_w = work_area.width - std::max(frame.left, 0) - std::max(frame.right, 0);
  const int room_h = work_area.height - std::max(frame.top, 0) - std::max(frame.bottom, 0);
  if (room_w <= 0 || room_h <= 0) return placed;
  // Below the layout's least size only where the screen is smaller still: the top bar keeps its
  // buttons in a window down to about 420 points wide, and the panel and the page scroll.
  placed.min_width = std::min(min_width, room_w);
  placed.min_height = std::min(min_height, room_h);
  placed.width = std::max(std::min(width, room_w), placed.min_width);
  placed.height = std::max(std::min(height, room_h), placed.min_height);
  if (width > room_w || height > room_h)
    placed.position = std::make_pair(work_area.x + std::max(frame.left, 0), work_area.y + std::max(frame.top, 0));
  return placed;
}

Expected<void, std::string> run_window(const WindowOptions& options, const AppFactory& create) {
  g_glfw_error.clear();
  glfwSetErrorCallback(on_glfw_error);
  if (!glfwInit()) {
    std::string why = g_glfw_error.empty() ? "the window system could not be reached" : g_glfw_error;
    return unexpected(why);
  }

  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
  glfwWindowHintString(GLFW_X11_CLASS_NAME, options.app_id.c_str());
  glfwWindowHintString(GLFW_X11_INSTANCE_NAME, options.app_id.c_str());
  // Hidden until it has its size: the frame the window system puts around it is known only
  // once the window exists.
  glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
  GLFWwindow* window = glfwCreateWindow(options.width, options.height, options.title.c_str(), nullptr, nullptr);
  if (!window) {
    std::string why = g_glfw_error.empty() ? "the window or its OpenGL context could not be created" : g_glfw_error;
    glfwTerminate();
    return unexpected(why);
  }

  float xscale = 1.0f, yscale = 1.0f;
  glfwGetWindowContentScale(window, &xscale, &yscale);
  float scale = (std::isfinite(xscale) && xscale > 0.25f) ? xscale : 1.0f;
  {
    auto scaled = [scale](int points) { return static_cast<int>(std::lround(points * scale)); };
    ScreenRect work_area;
    if (GLFWmonitor* monitor = glfwGetPrimaryMonitor())
      glfwGetMonitorWorkarea(monitor, &work_area.x, &work_area.y, &work_area.width, &work_area.height);
    FrameExtents frame;
    glfwGetWindowFrameSize(window, &frame.left, &frame.top, &frame.right, &frame.bottom);
    const WindowPlacement placed = place_window(work_area, frame, scaled(options.width), scaled(options.height),
                                                scaled(options.min_width), scaled(options.min_height));
    glfwSetWindowSizeLimits(window, placed.min_width, placed.min_height, GLFW_DONT_CARE, GLFW_DONT_CARE);
    glfwSetWindowSize(window, placed.width, placed.height);
    if (placed.position) glfwSetWindowPos(window, placed.position->first, placed.position->second);
  }

  int icon_w = 0, icon_h = 0;
  std::basic_string<uint8_t> icon_pixels;
  if (decode_png_rgba(options.icon_png, &icon_w, &icon_h, &icon_pixels)) {
    GLFWimage image{icon_w, icon_h, icon_pixels.data()};
    glfwSetWindowIcon(window, 1, &image);
  }

  glfwShowWindow(window);
  glfwMakeContextCurrent(window);
  glfwSwapInterval(1);

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // the program keeps no files
  io.LogFilename = nullptr;
  io.ConfigWindowsMoveFromTitleBarOnly = true;

  // Before the toolkit's backend installs its callbacks, which pass every event on to these.
  glfwSetMouseButtonCallback(window, on_mouse_button);
  glfwSetScrollCallback(window, count_scroll);
  glfwSetCursorEnterCallback(window, count_cursor_enter);
  glfwSetWindowFocusCallback(window, count_focus);
  // The backend reads the pointer's position each frame and installs no callback for it.
  glfwSetCursorPosCallback(window, count_cursor_pos);
  glfwSetWindowSizeCallback(window, count_size);
  ImGui_ImplGlfw_InitForOpenGL(window, true);
  ImGui_ImplOpenGL3_Init("#version 130");

  auto gate = std::make_shared<RepaintGate>();
  auto context = std::make_unique<GlfwContext>(gate);
  g_context = context.get();
  // Our key and character callbacks replace the toolkit's: keys and typed text reach the
  // toolkit through KeyInput, in the order they were typed.
  glfwSetKeyCallback(window, on_key);
  glfwSetCharCallback(window, on_char);

  std::unique_ptr<WindowApp> app = create(*context, scale);

  int settle_frames = SETTLE_FRAMES;
  bool closing = false;
  while (!glfwWindowShouldClose(window) && !closing) {
    const unsigned events_before = g_window_events;
    if (settle_frames > 0 || context->keys().has_pending()) {
      glfwPollEvents();
    } else {
      double wait = ui::take_repaint_after();
      if (io.WantTextInput) wait = (wait < 0) ? 0.5 : std::min(wait, 0.5);  // cursor blink
      const bool asked = wait >= 0;
      const bool workers = context->workers_hold_requests();
      if (workers) wait = asked ? std::min(wait, LONGEST_WAIT_FOR_WORKERS) : LONGEST_WAIT_FOR_WORKERS;
      if (wait < 0) {
        glfwWaitEvents();
        settle_frames = SETTLE_FRAMES;
      } else {
        wait = std::max(wait, 1.0 / 120.0);
        const double since = glfwGetTime();
        glfwWaitEventsTimeout(wait);
        // A wait that ran out with nothing asked for (only looking out for a worker) draws one
        // frame; anything else (an event, a wake-up, a repaint asked for) the frames input gets.
        settle_frames = (asked || glfwGetTime() - since < wait * 0.9) ? SETTLE_FRAMES : 1;
      }
    }
    // Input read now, or keys still queued for later frames, is followed by frames of its own:
    // input read in the last frame before a wait would otherwise sit half done until the next
    // event (a Tab whose field takes the keyboard one frame later).
    if (g_window_events != events_before || context->keys().has_pending()) settle_frames = SETTLE_FRAMES;
    --settle_frames;

    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    // After the backend's frame start, which sets the modifiers from the keys held now: the
    // queue's modifiers are those of the keys it hands to this frame (a Ctrl+A typed between
    // two frames is up again by now).
    context->keys().begin_frame(io);
    ImGui::NewFrame();
    app->update(*context);
    ImGui::Render();

    int fb_w = 0, fb_h = 0;
    glfwGetFramebufferSize(window, &fb_w, &fb_h);
    glViewport(0, 0, fb_w, fb_h);
    const ImVec4 clear = ImGui::GetStyle().Colors[ImGuiCol_WindowBg];
    glClearColor(clear.x, clear.y, clear.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    glfwSwapBuffers(window);

    if (options.after_frame && options.after_frame()) closing = true;
  }

  // The application (and its textures) goes while the GL context is still current.
  app.reset();
  {
    std::lock_guard<std::mutex> lock(gate->mutex);
    gate->open = false;
  }
  g_context = nullptr;
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplGlfw_Shutdown();
  ImGui::DestroyContext();
  glfwDestroyWindow(window);
  glfwTerminate();
  return {};
}

}  // namespace ov
