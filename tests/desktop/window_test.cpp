// The window drawn frame by frame. Most cases run the whole frame (update_app) in a bare
// toolkit context with no display and no GL: the font atlas is built in memory, input is
// fed through the same key queue the window uses, and what the pages draw is read back
// through the layout layer's text capture. The last cases open the real window under Xvfb:
// the program itself (title, class, a screenshot, --open, closing) and the window layer
// in this process with the answer of a worked example on screen.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <poll.h>
#include <signal.h>
#include <stb/stb_image_write.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/text.h"
#include "desktop/internal/app.h"
#include "desktop/internal/app_launch.h"
#include "desktop/internal/ask_action.h"
#include "desktop/internal/data.h"
#include "desktop/internal/keys.h"
#include "desktop/internal/names.h"
#include "desktop/internal/search_box.h"
#include "desktop/internal/theme.h"
#include "desktop/internal/ui_fonts.h"
#include "desktop/internal/ui_layout.h"
#include "desktop/internal/window.h"
#include "geometry/geometry_model.h"
#include "reader/ask.h"
#include "reader/search.h"
#include "tests/common/run_command.h"

// After every other header: Xlib's macros (Bool, Status, None, ...) would clash with them.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace ov {
namespace {

using ui::CapturedText;

class FakeContext final : public UiContext {
 public:
  std::function<void()> repaint_request() override {
    return [] {};
  }
  TextureHandle upload_texture(std::string_view name, int width, int height, const uint8_t*) override {
    return std::make_shared<const Texture>(Texture{reinterpret_cast<void*>(1), width, height, std::string(name)});
  }
  KeyInput& keys() override { return key_input; }
  KeyInput key_input;
};

std::vector<std::function<void()>>& held_bodies() {
  static std::vector<std::function<void()>> bodies;
  return bodies;
}
bool spawn_held(std::function<void()> body) {
  held_bodies().push_back(std::move(body));
  return true;
}
bool spawn_inline(std::function<void()> body) {
  body();
  return true;
}

std::string g_clipboard;
void set_clipboard(void*, const char* text) { g_clipboard = text; }

bool has_text(const std::vector<CapturedText>& texts, std::string_view want) {
  for (const CapturedText& t : texts)
    if (t.text == want) return true;
  return false;
}

bool has_text_containing(const std::vector<CapturedText>& texts, std::string_view want) {
  for (const CapturedText& t : texts)
    if (t.text.find(want) != std::string::npos) return true;
  return false;
}

const CapturedText* find_text(const std::vector<CapturedText>& texts, std::string_view want) {
  for (const CapturedText& t : texts)
    if (t.text == want) return &t;
  return nullptr;
}

// Whether the last frame drew the focus ring around `item`: a stroke in the ring's colour just
// left of the item, within its height (a link's own text, in the same colour, starts at its
// left edge).
bool ringed(const CapturedText& item) {
  const ImU32 ring = ImGui::GetColorU32(ImGuiCol_NavHighlight);
  const ImDrawData* draw = ImGui::GetDrawData();
  if (!draw) return false;
  for (int l = 0; l < draw->CmdListsCount; ++l)
    for (const ImDrawVert& v : draw->CmdLists[l]->VtxBuffer)
      if (v.col == ring && v.pos.x < item.min.x - 0.5f && v.pos.x > item.min.x - 6 && v.pos.y > item.min.y - 6 &&
          v.pos.y < item.max.y + 6)
        return true;
  return false;
}

// Whether the side panel's search row whose title is `title` is drawn on the highlight's fill
// (the light theme's).
bool search_row_highlighted(const std::vector<CapturedText>& texts, const std::string& title) {
  Rgba fill = palette_for(false).accent;
  fill.a = scaled(Rgba{0, 0, 0, fill.a}, 0.10).a;
  const CapturedText* t = nullptr;
  for (const CapturedText& c : texts)
    if (c.text == title && c.min.x < 330) t = &c;
  if (!t) return false;
  const ImDrawData* draw = ImGui::GetDrawData();
  for (int l = 0; l < draw->CmdListsCount; ++l)
    for (const ImDrawVert& v : draw->CmdLists[l]->VtxBuffer)
      if (v.col == to_u32(fill) && v.pos.x < t->min.x && v.pos.y > t->min.y - 6 && v.pos.y < t->max.y + 6)
        return true;
  return false;
}

// The side panel's scroll area holding the search results (or the topic tree), as the last
// frame drew it; null before the panel is drawn.
const ImGuiWindow* side_list_window() {
  for (const ImGuiWindow* w : GImGui->Windows)
    if (std::string_view(w->Name).starts_with("##side-panel/side-list")) return w;
  return nullptr;
}

// Whether the side panel's search row whose title is `title` was drawn whole inside the view of
// its scroll area: where the mouse can click it.
bool result_row_shown(const std::vector<CapturedText>& texts, const std::string& title) {
  const ImGuiWindow* list = side_list_window();
  if (!list) return false;
  const ImRect view = list->InnerClipRect;
  for (const CapturedText& t : texts)
    if (t.text == title && t.max.x <= view.Max.x && t.min.y >= view.Min.y && t.max.y <= view.Max.y) return true;
  return false;
}

// A search that lists three capabilities of lines for any query.
std::vector<SearchItem> three_line_rows(std::string_view query, size_t) {
  std::vector<SearchItem> items;
  if (trim_white_space(query).empty()) return items;
  for (const char* key : {"line_intersection", "angle_between_lines", "triangle_coordinates"})
    items.push_back(make_search_item("geometry", key, "", "", 0));
  return items;
}

// The places of the Tab order before the page: the top bar's, then the side panel's search box
// and, with no query, its topic tree (the overview link, each topic, and the capabilities of
// the topic `open_topic_of` is listed in, which the tree shows open).
std::vector<std::string> places_before_the_page(std::string_view open_topic_of = "") {
  std::vector<std::string> order = {"home", "ask", "ask-button", "theme", "about", "search", "overview"};
  const IndexModel* model = find_catalog_model(load_catalog(), "geometry");
  for (const IndexTopic& topic : model->topics) {
    order.push_back("topic-head:" + topic.name);
    const bool open = std::any_of(topic.caps.begin(), topic.caps.end(),
                                  [&](const IndexCap& c) { return c.id == open_topic_of; });
    if (open)
      for (const IndexCap& c : topic.caps) order.push_back("tree:" + topic.name + "/" + c.id);
  }
  return order;
}

// The Compute button: the last text of that name (the inputs card's heading comes first).
const CapturedText* compute_button(const std::vector<CapturedText>& texts) {
  const CapturedText* button = nullptr;
  for (const CapturedText& t : texts)
    if (t.text == "Compute") button = &t;
  return button;
}

class HeadlessWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    held_bodies().clear();
    g_clipboard.clear();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(1320, 860);
    io.DeltaTime = 1.0f / 60.0f;
    io.IniFilename = nullptr;
    io.SetClipboardTextFn = &set_clipboard;
    set_glfw_key_map(io);
    ASSERT_TRUE(install_fonts(io, 1.0f));
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    ASSERT_NE(pixels, nullptr);
    apply_theme(false, 1.0f);
    app = make_app_state(false);
    app->spawn = &spawn_held;
  }
  void TearDown() override {
    app.reset();
    ImGui::DestroyContext();
    held_bodies().clear();
  }

  // One frame as the window draws it; returns the texts drawn.
  std::vector<CapturedText> frame() {
    ImGuiIO& io = ImGui::GetIO();
    ctx.keys().begin_frame(io);
    ImGui::NewFrame();
    ui::capture_begin();
    update_app(*app, ctx);
    std::vector<CapturedText> texts = ui::capture_end();
    ImGui::Render();
    return texts;
  }

  std::vector<CapturedText> frames(int n) {
    std::vector<CapturedText> last;
    for (int i = 0; i < n; ++i) last = frame();
    return last;
  }

  void click(const CapturedText& item) {
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = ImVec2((item.min.x + item.max.x) * 0.5f, (item.min.y + item.max.y) * 0.5f);
    frame();  // hover
    io.MouseDown[0] = true;
    frame();
    io.MouseDown[0] = false;
    frame();
  }

  void tap(int key, int mods = 0) {
    ctx.keys().push(key, GLFW_PRESS, mods);
    ctx.keys().push(key, GLFW_RELEASE, mods);
  }
  void press(int key) { tap(key); }
  void type(std::string_view text) {
    for (char c : text) ctx.keys().push_char(static_cast<unsigned char>(c));
  }
  // A key with a modifier held, as a keyboard sends it: modifier down, key, modifier up.
  void with_modifier(int modifier_key, int mod, int key) {
    ctx.keys().push(modifier_key, GLFW_PRESS, mod);
    tap(key, mod);
    ctx.keys().push(modifier_key, GLFW_RELEASE, 0);
  }
  void ctrl(int key) { with_modifier(GLFW_KEY_LEFT_CONTROL, GLFW_MOD_CONTROL, key); }
  void shifted(int key) { with_modifier(GLFW_KEY_LEFT_SHIFT, GLFW_MOD_SHIFT, key); }
  // Tab (Shift+Tab with GLFW_MOD_SHIFT), and the frames the focus takes to move.
  void tab(int mods) {
    if (mods & GLFW_MOD_SHIFT)
      shifted(GLFW_KEY_TAB);
    else
      tap(GLFW_KEY_TAB);
    frames(4);
  }
  // The place holding the keyboard focus: a text field, or a button; empty for none.
  std::string focused() const { return app->focus.field.value_or(app->focus.button.value_or("")); }

  // Ctrl+V into the focused field with `text` on the clipboard (the test's clipboard
  // function must be installed).
  void paste(std::string text) {
    paste_text() = std::move(text);
    ctx.keys().push(GLFW_KEY_LEFT_CONTROL, GLFW_PRESS, GLFW_MOD_CONTROL);
    frame();
    tap(GLFW_KEY_V, GLFW_MOD_CONTROL);
    frames(2);
    ctx.keys().push(GLFW_KEY_LEFT_CONTROL, GLFW_RELEASE, 0);
    frames(2);
  }
  static std::string& paste_text() {
    static std::string text;
    return text;
  }
  static const char* get_paste(void*) { return paste_text().c_str(); }

  // Questions are read and answered as in the window, computes run at once.
  void read_questions() {
    app->spawn = &spawn_inline;
    app->ask = &run_ask;
    app->read_as = &read_inputs_as;
    frames(2);
  }

  // Each row of the page's form: its symbol and the text of its value field.
  static std::vector<std::pair<std::string, std::string>> fields(const CapabilityPage& page) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const InputRow& row : page.form.rows) out.emplace_back(row.symbol, row.value);
    return out;
  }

  // A question asked in the ask box; the texts of the frames that follow.
  std::vector<CapturedText> ask(std::string question) {
    app->ask_text = std::move(question);
    submit_ask(*app, ctx);
    return frames(3);
  }

  void run_held_bodies() {
    std::vector<std::function<void()>> bodies = std::move(held_bodies());
    held_bodies().clear();
    for (auto& b : bodies) b();
  }

  std::unique_ptr<App> app;
  FakeContext ctx;
};

TEST_F(HeadlessWindowTest, TheHomePageShowsTheModelOverview) {
  auto texts = frames(2);
  EXPECT_TRUE(has_text(texts, "ORVANE"));
  EXPECT_TRUE(has_text(texts, "Geometry"));
  EXPECT_TRUE(has_text(texts, "76 capabilities in 13 topics \u00b7 version 1.0.3"));
  EXPECT_TRUE(has_text(texts, "Overview \u00b7 76 capabilities"));
  EXPECT_TRUE(has_text(texts, "Coordinate geometry"));
  EXPECT_TRUE(has_text(texts, "\u263e Dark"));

  // A topic card's link opens its capability and computes the worked example.
  const CapturedText* link = find_text(texts, "Intersection of two lines");
  ASSERT_NE(link, nullptr);
  click(*link);
  const CapabilityPage* page = capability_page(*app);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->key, "line_intersection");
  EXPECT_TRUE(page->busy);
  EXPECT_EQ(held_bodies().size(), 1u);
}

TEST_F(HeadlessWindowTest, ACapabilityPageShowsTheAnswerOfItsWorkedExample) {
  app->spawn = &spawn_inline;
  apply_open_option(*app, ctx, "geometry/line_intersection");
  auto texts = frames(3);
  EXPECT_TRUE(has_text(texts, "GEOMETRY \u00b7 COORDINATE GEOMETRY"));
  EXPECT_TRUE(has_text(texts, "Intersection of two lines"));
  EXPECT_TRUE(has_text(texts, "HOLDS WHEN"));
  EXPECT_TRUE(has_text(texts, "Fill in the inputs (prefilled with a worked example), then press Compute."));
  EXPECT_TRUE(has_text(texts, "Compute"));
  EXPECT_TRUE(has_text(texts, "Reset"));
  EXPECT_TRUE(has_text_containing(texts, "a1  coefficient of x in line 1"));
  EXPECT_TRUE(has_text(texts, "Answer"));
  EXPECT_TRUE(has_text(texts, "x = 2"));
  EXPECT_TRUE(has_text(texts, "y = 1"));
  EXPECT_TRUE(has_text_containing(texts, "Computed in "));
  EXPECT_TRUE(has_text(texts, "FIGURES FOR THESE INPUTS"));
  EXPECT_FALSE(has_text(texts, "No figure is drawn for these inputs."));
}

// Figures left out because their values leave the doubles are said to be, where the figures
// are listed; an answer whose figures are all drawn says nothing of the kind, values near the
// largest double included.
TEST_F(HeadlessWindowTest, FiguresNotDrawnForValuesBeyondTheDoublesAreSaidToBe) {
  app->spawn = &spawn_inline;
  apply_open_option(*app, ctx, "geometry/great_circle_distance");
  auto texts = frames(3);
  ASSERT_TRUE(has_text(texts, "Answer"));
  EXPECT_FALSE(has_text_containing(texts, "not drawn: "));
  CapabilityPage* page = capability_page(*app);
  ASSERT_NE(page, nullptr);
  const auto radius = std::find_if(page->form.rows.begin(), page->form.rows.end(),
                                   [](const InputRow& row) { return row.symbol == "radius"; });
  ASSERT_NE(radius, page->form.rows.end());
  radius->value = "1e308";
  start_compute(*app, ctx);
  texts = frames(2);
  ASSERT_TRUE(has_text(texts, "Answer"));
  EXPECT_FALSE(has_text_containing(texts, "not drawn: "));
  page = capability_page(*app);
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->figures.empty());
  // What the compute worker says of figures it left out stands below the figures.
  for (const char* note : {"1 figure not drawn: its values leave the range of doubles",
                           "2 figures not drawn: their values leave the range of doubles"}) {
    page->figures_note = note;
    texts = frames(2);
    EXPECT_TRUE(has_text_containing(texts, std::string(note) + ".")) << note;
  }
}

TEST_F(HeadlessWindowTest, APolygonPageShowsItsWorkedExampleAnswer) {
  app->spawn = &spawn_inline;
  apply_open_option(*app, ctx, "geometry/polygon_area");
  auto texts = frames(3);
  EXPECT_TRUE(has_text(texts, "GEOMETRY \u00b7 POLYGONS"));
  EXPECT_TRUE(has_text(texts, "Polygon from vertices: area, perimeter, orientation"));
  EXPECT_TRUE(has_text(texts, "area = 12"));
  EXPECT_TRUE(has_text(texts, "perimeter = 14"));
  EXPECT_TRUE(has_text(texts, "orientation = counterclockwise"));
}

TEST_F(HeadlessWindowTest, ComputeAndResetButtonsStartAJob) {
  open_capability(*app, ctx, "geometry", "line_intersection", false);
  auto texts = frames(2);
  const uint64_t serial = app->compute_serial;
  const CapturedText* compute = find_text(texts, "Compute");
  ASSERT_NE(compute, nullptr);
  // The heading "Compute" comes first; the button is the last text of that name.
  for (const CapturedText& t : texts)
    if (t.text == "Compute") compute = &t;
  CapturedText button = *compute;
  click(button);
  EXPECT_EQ(app->compute_serial, serial + 1);
  ASSERT_EQ(held_bodies().size(), 1u);
  EXPECT_TRUE(capability_page(*app)->busy);

  // While busy the spinner turns and the button is disabled; the answer ends both.
  texts = frame();
  run_held_bodies();
  texts = frames(2);
  EXPECT_FALSE(capability_page(*app)->busy);
  EXPECT_TRUE(has_text(texts, "x = 2"));

  // Reset brings the worked example back and computes it.
  capability_page(*app)->form.rows[0].value = "99";
  const CapturedText* reset = find_text(texts, "Reset");
  ASSERT_NE(reset, nullptr);
  click(*reset);
  EXPECT_EQ(capability_page(*app)->form.rows[0].value, "2");
  EXPECT_EQ(held_bodies().size(), 1u);
}

TEST_F(HeadlessWindowTest, EnterComputesOnlyWhenNoWidgetHasTheFocus) {
  open_capability(*app, ctx, "geometry", "line_intersection", false);
  frames(2);
  uint64_t serial = app->compute_serial;

  // Several Enter presses in one frame compute once.
  ctx.keys().push(GLFW_KEY_ENTER, GLFW_PRESS, 0);
  ctx.keys().push(GLFW_KEY_ENTER, GLFW_REPEAT, 0);
  frames(3);
  EXPECT_EQ(app->compute_serial, serial + 1);
  serial = app->compute_serial;

  // In the search box Enter computes nothing.
  app->focus_search = true;
  frames(3);
  EXPECT_TRUE(ImGui::GetIO().WantTextInput);
  tap(GLFW_KEY_ENTER);
  frames(3);
  EXPECT_EQ(app->compute_serial, serial);

  // Ctrl+Enter computes even then, and the focused field never sees that Enter.
  app->focus_search = true;
  frames(3);
  ASSERT_TRUE(ImGui::GetIO().WantTextInput);
  tap(GLFW_KEY_ENTER, GLFW_MOD_CONTROL);
  frame();
  EXPECT_EQ(app->compute_serial, serial + 1);
  EXPECT_TRUE(ImGui::GetIO().WantTextInput || GImGui->ActiveId != 0);
}

TEST_F(HeadlessWindowTest, EnterInAnInputFieldComputes) {
  open_capability(*app, ctx, "geometry", "line_intersection", false);
  app->focus_input = "c1";  // before the first frame, as after a question read at start-up
  frames(4);
  ASSERT_TRUE(ImGui::GetIO().WantTextInput);
  const uint64_t serial = app->compute_serial;
  tap(GLFW_KEY_ENTER);
  frames(3);
  EXPECT_EQ(app->compute_serial, serial + 1);
}

// Enter in a field computes what the form holds, the keys typed in the same frame included, and
// leaves the field with the keyboard and its text: the keys typed next go on in the field, and
// the next Tab goes on from it. On the sphere's page: Tab, 2, Enter, 0, Enter gives the radius
// 20, computed; typed a key a frame, and all at once (a quick typist's keys share frames).
TEST_F(HeadlessWindowTest, EnterInAFieldComputesAndTheFieldKeepsTheKeyboard) {
  app->spawn = &spawn_inline;
  struct Step {
    std::function<void()> keys;
    const char* radius;
    const char* answer;  // 4/3 pi r**3 (CPython 3.12: 33.510321638291124, 33510.32163829113)
  };
  const std::vector<Step> steps = {
      {[this] { tap(GLFW_KEY_TAB); }, "3", nullptr},
      {[this] { type("2"), tap(GLFW_KEY_ENTER); }, "2", "volume = 33.5103"},
      {[this] { type("0"), tap(GLFW_KEY_ENTER); }, "20", "volume = 33510.3"},
  };
  for (const bool at_once : {false, true}) {
    SCOPED_TRACE(at_once ? "typed at once" : "a key a frame");
    apply_open_option(*app, ctx, "geometry/sphere_measures");
    frames(3);
    ASSERT_EQ(capability_page(*app)->form.rows[0].symbol, "radius");
    const uint64_t opened = app->compute_serial;
    for (size_t i = 0; i < steps.size(); ++i) {
      steps[i].keys();
      if (at_once && i + 1 < steps.size()) continue;
      const auto texts = frames(6);
      EXPECT_EQ(capability_page(*app)->form.rows[0].value, steps[i].radius);
      EXPECT_EQ(focused(), "value:radius") << steps[i].radius;
      EXPECT_TRUE(ImGui::GetIO().WantTextInput) << "the field keeps its caret at " << steps[i].radius;
      if (steps[i].answer) EXPECT_TRUE(has_text_containing(texts, steps[i].answer)) << steps[i].radius;
    }
    EXPECT_EQ(app->compute_serial, opened + 2) << "one compute per Enter";
    EXPECT_FALSE(result_out_of_date(*capability_page(*app)));

    const auto at = std::find(app->focus.order.begin(), app->focus.order.end(), "value:radius");
    ASSERT_TRUE(at != app->focus.order.end() && at + 1 != app->focus.order.end());
    const std::string next = *(at + 1);
    tab(0);
    EXPECT_EQ(focused(), next);
    // The search box takes the keyboard and lets it go before the page opens again: a field
    // the toolkit gives the keyboard back to keeps its caret where it was, and does not select
    // its text as a field Tab reaches does.
    ctrl(GLFW_KEY_K);
    frames(3);
    tap(GLFW_KEY_ESCAPE);
    frames(2);
  }
}

// Escape in a field gives back the value last computed from it: a compute started while the
// field holds the keyboard (Enter, Ctrl+Enter) is the point Escape returns to, not the text the
// field held when it took the keyboard (the radius went back to the 3 it was opened with, and
// the answer of 2 showed as out of date). With no compute since, Escape gives back that text.
TEST_F(HeadlessWindowTest, EscapeGivesBackTheValueLastComputed) {
  app->spawn = &spawn_inline;
  apply_open_option(*app, ctx, "geometry/sphere_measures");
  frames(3);
  ASSERT_EQ(capability_page(*app)->form.rows[0].value, "3");
  struct Step {
    std::function<void()> keys;
    const char* radius;  // the field after the keys
    const char* answer;  // 4/3 pi r**3 (CPython 3.12: 33.510321638291124, 523.5987755982989); null: none new
  };
  const std::vector<Step> steps = {
      {[this] { tab(0); }, "3", nullptr},
      {[this] { ctrl(GLFW_KEY_A), type("2"), tap(GLFW_KEY_ENTER); }, "2", "volume = 33.5103"},
      {[this] { ctrl(GLFW_KEY_A), type("9"), tap(GLFW_KEY_ESCAPE); }, "2", nullptr},
      {[this] { tab(0), tab(GLFW_MOD_SHIFT); }, "2", nullptr},
      {[this] { ctrl(GLFW_KEY_A), type("5"), ctrl(GLFW_KEY_ENTER); }, "5", "volume = 523.599"},
      {[this] { ctrl(GLFW_KEY_A), type("7"), tap(GLFW_KEY_ESCAPE); }, "5", nullptr},
      // No compute since the field took the keyboard: its text then.
      {[this] { tab(0), tab(GLFW_MOD_SHIFT); }, "5", nullptr},
      {[this] { ctrl(GLFW_KEY_A), type("8"), tap(GLFW_KEY_ESCAPE); }, "5", nullptr},
  };
  for (const Step& step : steps) {
    step.keys();
    const auto texts = frames(6);
    const CapabilityPage& page = *capability_page(*app);
    EXPECT_EQ(page.form.rows[0].value, step.radius) << focused();
    EXPECT_FALSE(result_out_of_date(page)) << "the answer shown is of the radius the field holds";
    if (step.answer) EXPECT_TRUE(has_text_containing(texts, step.answer)) << step.radius;
  }
}

// Tab and Shift+Tab walk the window in reading order: the top bar (the brand, the ask box, Ask,
// the theme switch, About), the side panel (the search box, the overview link, each topic and
// the open topic's capabilities), then the page's fields, Compute, Reset and each answer's
// Copy, round from the last to the first. A page just opened holds the focus: the first Tab
// goes to its first field.
TEST_F(HeadlessWindowTest, TabWalksTheWindowInReadingOrder) {
  app->spawn = &spawn_inline;
  apply_open_option(*app, ctx, "geometry/line_intersection");
  frames(3);
  const CapabilityPage* page = capability_page(*app);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->result && page->result->solved);
  std::vector<std::string> order;
  for (const InputFieldRef& f : tab_order(page->form)) order.push_back((f.unit ? "unit:" : "value:") + f.symbol);
  order.insert(order.end(), {"compute", "reset"});
  for (const ResultRow& row : page->result->rows) order.push_back("copy:" + row.name);
  ASSERT_EQ(order.size(), 10u);  // a1 b1 c1 a2 b2 c2, no unit boxes (dimensionless), x and y
  for (const std::string& place : places_before_the_page("line_intersection")) order.push_back(place);

  for (size_t i = 0; i <= order.size(); ++i) {
    tab(0);
    EXPECT_EQ(focused(), order[i % order.size()]) << "Tab " << i + 1;
  }
  // Round once and back on the first field: Shift+Tab goes round backwards.
  tab(GLFW_MOD_SHIFT);
  EXPECT_EQ(focused(), order.back());
  tab(0);
  EXPECT_EQ(focused(), "value:a1");
  for (int i = 0; i < 9; ++i) tab(0);
  ASSERT_EQ(focused(), "copy:y");
  for (const char* expected : {"copy:x", "reset", "compute", "value:c2"}) {
    tab(GLFW_MOD_SHIFT);
    EXPECT_EQ(focused(), expected);
  }
  tab(GLFW_MOD_SHIFT);
  EXPECT_EQ(focused(), "value:b2");
  tab(0);
  tab(0);
  EXPECT_EQ(focused(), "compute");
  EXPECT_FALSE(ImGui::GetIO().WantTextInput) << "a focused button holds no text field";

  // Tabs typed faster than the focus lands each count, from where the one before was going.
  for (int i = 0; i < 3; ++i) tap(GLFW_KEY_TAB);
  frames(8);
  EXPECT_EQ(focused(), "copy:y");
}

// Tab in the search box leaves it for the side panel's first row: what is typed next is not
// the box's. The window's first Tab goes to the brand, the second to the ask box; after Escape
// let the box go, Tab goes on from the box, and after a click from the top.
TEST_F(HeadlessWindowTest, TabLeavesTheSearchBox) {
  frames(2);
  // Tab, Tab and a question typed before the first frame: the question waits for the ask box.
  tap(GLFW_KEY_TAB);
  tap(GLFW_KEY_TAB);
  type("area");
  frames(12);
  EXPECT_EQ(app->search_text, "");
  EXPECT_EQ(app->ask_text, "area");
  EXPECT_EQ(focused(), "ask");

  app->focus_search = true;
  frames(3);
  type("sphere");
  frames(2);
  ASSERT_EQ(app->search_text, "sphere");
  tab(0);
  type("7");
  frames(2);
  EXPECT_EQ(app->search_text, "sphere");
  EXPECT_EQ(app->ask_text, "area");
  EXPECT_EQ(focused(), "overview") << "this App lists no search rows: the tree stays";

  // Escape empties the box and lets the keyboard go; Tab goes on from the box, not from the top.
  app->focus_search = true;
  frames(3);
  tap(GLFW_KEY_ESCAPE);
  frames(2);
  ASSERT_EQ(app->search_text, "");
  ASSERT_EQ(focused(), "");
  tab(0);
  EXPECT_EQ(focused(), "overview");
  // So does a click: Tab then starts from the top again.
  ImGui::GetIO().MousePos = ImVec2(1300, 850);
  ImGui::GetIO().MouseDown[0] = true;
  frame();
  ImGui::GetIO().MouseDown[0] = false;
  frames(2);
  tab(0);
  EXPECT_EQ(focused(), "home");
}

// Enter or Space press the focused button, once, and the frame's Enter computes nothing more.
TEST_F(HeadlessWindowTest, EnterOrSpacePressTheFocusedButton) {
  app->spawn = &spawn_inline;
  apply_open_option(*app, ctx, "geometry/line_intersection");
  frames(3);
  CapabilityPage* page = capability_page(*app);
  ASSERT_NE(page, nullptr);
  auto focus_on = [&](const char* name) {
    app->focus.request = name;
    frames(2);
    ASSERT_EQ(focused(), name);
  };
  struct Case {
    const char* button;
    int key;
  };
  for (const Case& c : {Case{"compute", GLFW_KEY_ENTER}, Case{"compute", GLFW_KEY_SPACE},
                        Case{"reset", GLFW_KEY_ENTER}, Case{"reset", GLFW_KEY_SPACE}}) {
    page = capability_page(*app);
    page->form.rows[0].value = "7";
    focus_on(c.button);
    const uint64_t serial = app->compute_serial;
    tap(c.key);
    frames(3);
    EXPECT_EQ(app->compute_serial, serial + 1) << c.button << " " << c.key;
    EXPECT_EQ(capability_page(*app)->form.rows[0].value, std::string(c.button) == "reset" ? "2" : "7") << c.button;
  }
  focus_on("copy:x");
  tap(GLFW_KEY_SPACE);
  frames(2);
  EXPECT_EQ(g_clipboard, "2.0");
  // A click elsewhere takes the focus off the button: Enter then computes as on a bare page.
  ImGui::GetIO().MousePos = ImVec2(1300, 850);
  ImGui::GetIO().MouseDown[0] = true;
  frame();
  ImGui::GetIO().MouseDown[0] = false;
  frames(2);
  EXPECT_EQ(focused(), "");
}

// A formula form with every kind of menu: the quantity to find, a choice and an optional
// yes/no input, beside a number with a unit box.
InputForm menu_form() {
  auto row = [](std::string symbol, std::string meaning, InputType type, std::string kind_unit, std::string value) {
    InputRow r;
    r.symbol = std::move(symbol);
    r.meaning = std::move(meaning);
    r.type = type;
    r.kind_unit = std::move(kind_unit);
    r.value = std::move(value);
    return r;
  };
  InputForm form;
  form.key = "menus";
  form.is_formula = true;
  form.rows = {row("t", "time", InputType::Number, "s", ""), row("r", "radius", InputType::Number, "m", "2"),
               row("shape", "shape of the base", InputType::Choice, "", "circle"),
               row("flag", "closed", InputType::Boolean, "", "")};
  form.rows[2].choices = {"square", "circle", "triangle"};
  form.rows[3].required = false;
  form.target = form.example_target = "t";
  return form;
}

// The menus (the quantity to find, a choice, a yes/no input) are places of the Tab order,
// ringed as the fields are. Enter or Space opens the list at the entry chosen; the arrows move
// along it, stopping at its ends; Enter or Space picks; Escape closes it unchanged; Tab closes
// it and moves on. The Enter that picks computes nothing.
TEST_F(HeadlessWindowTest, MenusAreTabStopsThatTheKeyboardOpensAndPicksIn) {
  open_capability(*app, ctx, "geometry", "platonic_solid", false);
  frames(2);
  capability_page(*app)->form = menu_form();
  frames(2);
  // Tabs typed faster than the focus lands, from the page just opened: the fields passed on
  // the way keep no keyboard.
  for (int i = 0; i < 4; ++i) tap(GLFW_KEY_TAB);
  frames(12);
  EXPECT_EQ(focused(), "value:shape");
  EXPECT_FALSE(ImGui::GetIO().WantTextInput);

  std::vector<std::string> order = {"target", "value:r", "unit:r", "value:shape", "value:flag", "compute", "reset"};
  for (const std::string& place : places_before_the_page("platonic_solid")) order.push_back(place);
  for (size_t i = 1; i <= order.size() + 2; ++i) {
    tab(0);
    EXPECT_EQ(focused(), order[(i + 3) % order.size()]) << "Tab " << i + 4;
  }

  auto tab_to = [&](const char* name) {
    for (size_t i = 0; i < order.size() && focused() != name; ++i) tab(0);
    ASSERT_EQ(focused(), name);
  };

  // The ring is around the focused menu and no other.
  struct Ring {
    const char* menu;
    const char* shown;
  };
  for (const Ring& r : {Ring{"target", "t \u2014 time"}, Ring{"value:shape", "circle"},
                        Ring{"value:flag", "\u2014 default \u2014"}}) {
    tab_to(r.menu);
    const auto texts = frame();
    for (const Ring& other : {Ring{"target", "t \u2014 time"}, Ring{"value:shape", "circle"},
                              Ring{"value:flag", "\u2014 default \u2014"}}) {
      const CapturedText* shown = find_text(texts, other.shown);
      ASSERT_NE(shown, nullptr) << other.shown;
      EXPECT_EQ(ringed(*shown), other.menu == r.menu) << other.menu << " with the focus on " << r.menu;
    }
  }

  // Keys typed on a focused menu, all before the next frame, and what the form then holds.
  struct Case {
    const char* menu;
    std::vector<int> keys;
    const char* expected;
  };
  const Case cases[] = {
      {"value:shape", {GLFW_KEY_SPACE, GLFW_KEY_DOWN, GLFW_KEY_ENTER}, "triangle"},
      {"value:shape", {GLFW_KEY_ENTER, GLFW_KEY_UP, GLFW_KEY_UP, GLFW_KEY_UP, GLFW_KEY_ENTER}, "square"},
      {"value:shape", {GLFW_KEY_ENTER, GLFW_KEY_DOWN, GLFW_KEY_DOWN, GLFW_KEY_SPACE}, "triangle"},
      {"value:shape", {GLFW_KEY_SPACE, GLFW_KEY_DOWN, GLFW_KEY_ESCAPE}, "circle"},
      // The optional yes/no input: "— default —", "true", "false".
      {"value:flag", {GLFW_KEY_SPACE, GLFW_KEY_DOWN, GLFW_KEY_DOWN, GLFW_KEY_ENTER}, "false"},
      {"value:flag", {GLFW_KEY_ENTER, GLFW_KEY_DOWN, GLFW_KEY_SPACE}, "true"},
      // The quantity to find: "t", "r", "shape", "flag".
      {"target", {GLFW_KEY_ENTER, GLFW_KEY_DOWN, GLFW_KEY_DOWN, GLFW_KEY_ENTER}, "shape"},
      {"target", {GLFW_KEY_SPACE, GLFW_KEY_UP, GLFW_KEY_ENTER}, "t"},
  };
  const uint64_t serial = app->compute_serial;
  auto value_of = [&](std::string_view menu) -> std::string {
    const InputForm& form = capability_page(*app)->form;
    if (menu == "target") return form.target.value_or("");
    for (const InputRow& row : form.rows)
      if ("value:" + row.symbol == menu) return row.value;
    return "<no row>";
  };
  for (const Case& c : cases) {
    capability_page(*app)->form = menu_form();
    tab_to(c.menu);
    for (int key : c.keys) tap(key);
    frames(12);
    EXPECT_EQ(value_of(c.menu), c.expected) << c.menu << " after " << c.keys.size() << " keys";
    EXPECT_EQ(focused(), c.menu) << "the menu keeps the focus";
    EXPECT_FALSE(app->focus.list) << "the list is closed";
  }
  EXPECT_EQ(app->compute_serial, serial) << "picking in a list computes nothing";

  // Tab in an open list closes it, unchanged, and moves on.
  capability_page(*app)->form = menu_form();
  tab_to("value:shape");
  tap(GLFW_KEY_SPACE);
  frames(2);
  ASSERT_EQ(app->focus.list, std::optional<std::string>("value:shape"));
  tap(GLFW_KEY_DOWN);
  tab(0);
  EXPECT_EQ(focused(), "value:flag");
  EXPECT_FALSE(app->focus.list);
  EXPECT_EQ(value_of("value:shape"), "circle");
}

// A Tab moves the focus onto a place that takes it when the frame draws it. Keys typed behind
// the Tab before the next frame (a slow frame gathers them) act on the place it reaches: a
// Space opens the menu or presses the button there, as Enter does, and is not lost on the way.
TEST_F(HeadlessWindowTest, KeysTypedBehindATabActWhereItLands) {
  open_capability(*app, ctx, "geometry", "platonic_solid", false);
  frames(2);
  struct Case {
    const char* from;
    int tab_mods;  // GLFW_MOD_SHIFT for Shift+Tab
    std::vector<int> keys;
    const char* lands;
    const char* symbol;  // the input the keys change, or none
    const char* value;
    bool computes;
  };
  const Case cases[] = {
      {"value:shape", 0, {GLFW_KEY_SPACE, GLFW_KEY_DOWN, GLFW_KEY_ENTER}, "value:flag", "flag", "true", false},
      {"value:flag", GLFW_MOD_SHIFT, {GLFW_KEY_SPACE, GLFW_KEY_DOWN, GLFW_KEY_ENTER}, "value:shape", "shape",
       "triangle", false},
      {"value:flag", 0, {GLFW_KEY_SPACE}, "compute", nullptr, nullptr, true},
      {"reset", GLFW_MOD_SHIFT, {GLFW_KEY_SPACE}, "compute", nullptr, nullptr, true},
      {"reset", GLFW_MOD_SHIFT, {GLFW_KEY_ENTER}, "compute", nullptr, nullptr, true},
  };
  for (const Case& c : cases) {
    capability_page(*app)->form = menu_form();
    for (size_t i = 0; i < app->focus.order.size() && focused() != c.from; ++i) tab(0);
    ASSERT_EQ(focused(), c.from);
    const uint64_t serial = app->compute_serial;
    if (c.tab_mods & GLFW_MOD_SHIFT)
      shifted(GLFW_KEY_TAB);
    else
      tap(GLFW_KEY_TAB);
    for (int key : c.keys) tap(key);
    frames(12);
    const std::string keys = std::string(c.tab_mods ? "Shift+Tab" : "Tab") + " from " + c.from + " and " +
                             std::to_string(c.keys.size()) + " keys";
    EXPECT_EQ(focused(), c.lands) << keys;
    EXPECT_FALSE(app->focus.list) << keys << ": the list is closed";
    if (c.symbol) {
      const InputForm& form = capability_page(*app)->form;
      const auto row = std::find_if(form.rows.begin(), form.rows.end(),
                                    [&](const InputRow& r) { return r.symbol == c.symbol; });
      ASSERT_NE(row, form.rows.end());
      EXPECT_EQ(row->value, c.value) << keys;
    }
    EXPECT_EQ(app->compute_serial, serial + (c.computes ? 1 : 0)) << keys;
    run_held_bodies();  // the job ends, so the next case finds Compute ready
    frames(2);
  }
}

// The home page's topic cards have a link per capability, each a place of the Tab order in
// reading order (card by card, in the catalog's order), ringed when focused; Enter opens it
// and computes its worked example, as a click does.
TEST_F(HeadlessWindowTest, TopicLinksAreTabStopsThatEnterOpens) {
  frames(2);
  std::vector<std::string> order = places_before_the_page();
  const IndexModel* model = find_catalog_model(load_catalog(), "geometry");
  ASSERT_NE(model, nullptr);
  for (const IndexTopic& topic : model->topics)
    for (const IndexCap& c : topic.caps) order.push_back("topic:" + c.id);
  for (size_t i = 0; i <= order.size(); ++i) {
    tab(0);
    ASSERT_EQ(focused(), order[i % order.size()]) << "Tab " << i + 1;
  }
  tab(GLFW_MOD_SHIFT);
  EXPECT_EQ(focused(), order.back()) << "Shift+Tab from the brand goes round to the last link";

  app->focus.request = "topic:line_intersection";
  frames(2);
  const auto texts = frame();
  const CapturedText* focused_link = find_text(texts, "Intersection of two lines");
  const CapturedText* other_link = find_text(texts, "Angle between two lines");
  ASSERT_TRUE(focused_link && other_link);
  EXPECT_TRUE(ringed(*focused_link));
  EXPECT_FALSE(ringed(*other_link));
  tap(GLFW_KEY_ENTER);
  frames(2);
  const CapabilityPage* page = capability_page(*app);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->key, "line_intersection");
  EXPECT_TRUE(page->busy);
  EXPECT_EQ(held_bodies().size(), 1u);
}

// Ctrl+K, a query, Enter, Tab and a digit: Enter opens the highlighted result, the page that
// opened holds the focus, so Tab goes to its first field and the digit lands there, not in the
// search box. Typed with frames between the keys, as a person types, and all before one frame.
TEST_F(HeadlessWindowTest, TabAfterASearchOpenedAPageGoesToItsFirstField) {
  app->search = &search_capabilities;
  const std::vector<SearchItem> rows = search_capabilities("sphere", SEARCH_ROWS);
  ASSERT_FALSE(rows.empty());
  for (const bool at_once : {false, true}) {
    app->page = HomePage{};
    app->search_text.clear();
    frames(2);
    const std::vector<std::function<void()>> keys = {
        [&] { ctrl(GLFW_KEY_K); }, [&] { type("sphere"); }, [&] { tap(GLFW_KEY_ENTER); },
        [&] { tap(GLFW_KEY_TAB); }, [&] { type("7"); }};
    for (const auto& k : keys) {
      k();
      if (!at_once) frames(4);
    }
    frames(12);
    const char* how = at_once ? "typed at once" : "typed a frame apart";
    EXPECT_EQ(app->search_text, "sphere") << how;
    const CapabilityPage* page = capability_page(*app);
    ASSERT_NE(page, nullptr) << how;
    EXPECT_EQ(page->key, rows[0].key) << how;
    const InputFieldRef first = tab_order(page->form).front();
    EXPECT_EQ(focused(), "value:" + first.symbol) << how;
    EXPECT_EQ(page->form.rows[0].value, "7") << how;
  }
}

// The top bar's brand, Ask, theme switch and About, and the side panel's overview link, topics,
// capabilities and search rows are places of the Tab order, ringed when focused; Enter or Space
// does what a click does.
TEST_F(HeadlessWindowTest, TheTopBarAndTheSidePanelAreTabStopsThatEnterPresses) {
  std::vector<std::string> asked;
  app->ask = [&asked](std::string_view q) -> std::variant<AskReading, NotRead> {
    asked.emplace_back(q);
    return NotRead{};
  };
  app->search = &three_line_rows;
  frames(2);
  auto focus_on = [&](const std::string& name) {
    app->focus.request = name;
    frames(2);
    ASSERT_EQ(focused(), name);
  };

  // Ringed while focused, and pressed by Enter as by Space.
  struct Ring {
    const char* place;
    const char* label;
  };
  const IndexTopic& topic = find_catalog_model(load_catalog(), "geometry")->topics.front();
  for (const Ring& r : {Ring{"home", "ORVANE"}, Ring{"ask-button", "Ask"}, Ring{"theme", "\u263e Dark"},
                        Ring{"about", "About"}, Ring{"overview", "Overview \u00b7 76 capabilities"},
                        Ring{"topic-head:", topic.name.c_str()}}) {
    const std::string place = std::string(r.place) == "topic-head:" ? r.place + topic.name : r.place;
    focus_on(place);
    const auto texts = frame();
    const CapturedText* item = find_text(texts, r.label);
    ASSERT_NE(item, nullptr) << r.label;
    EXPECT_TRUE(ringed(*item)) << place;
  }
  focus_on("theme");
  tap(GLFW_KEY_ENTER);
  frames(2);
  EXPECT_TRUE(app->dark);
  tap(GLFW_KEY_SPACE);
  frames(2);
  EXPECT_FALSE(app->dark);
  focus_on("about");
  tap(GLFW_KEY_SPACE);
  frames(2);
  EXPECT_TRUE(app->about_open);
  tap(GLFW_KEY_ESCAPE);
  frames(2);
  EXPECT_FALSE(app->about_open);

  app->ask_text = "area of a circle";
  focus_on("ask-button");
  tap(GLFW_KEY_ENTER);
  frames(2);
  EXPECT_EQ(asked, std::vector<std::string>{"area of a circle"});

  // A topic opens and closes from the keyboard; its capabilities are then places of the order.
  const std::string head = "topic-head:" + topic.name;
  const std::string row = "tree:" + topic.name + "/" + topic.caps.front().id;
  auto listed = [&](const std::string& place) {
    return std::find(app->focus.order.begin(), app->focus.order.end(), place) != app->focus.order.end();
  };
  ASSERT_FALSE(listed(row));
  focus_on(head);
  tap(GLFW_KEY_ENTER);
  frames(2);
  EXPECT_TRUE(listed(row));
  tab(0);
  EXPECT_EQ(focused(), row);
  const auto texts = frame();
  const CapturedText* title = find_text(texts, topic.caps.front().title);
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(ringed(*title));
  tap(GLFW_KEY_ENTER);
  frames(2);
  ASSERT_NE(capability_page(*app), nullptr);
  EXPECT_EQ(capability_page(*app)->key, topic.caps.front().id);
  EXPECT_TRUE(capability_page(*app)->busy);
  focus_on(head);
  tap(GLFW_KEY_SPACE);
  frames(2);
  EXPECT_FALSE(listed(row));

  focus_on("home");
  tap(GLFW_KEY_ENTER);
  frames(2);
  EXPECT_TRUE(std::holds_alternative<HomePage>(app->page));
  focus_on("overview");
  tap(GLFW_KEY_SPACE);
  frames(2);
  EXPECT_TRUE(std::holds_alternative<ModelPage>(app->page));

  // Search rows follow the search box in the order; Enter opens one and highlights it.
  app->search_text = "line";
  frames(2);
  const std::vector<std::string>& order = app->focus.order;
  const auto search = std::find(order.begin(), order.end(), "search");
  ASSERT_NE(search, order.end());
  const std::vector<std::string> after_search(search + 1, search + 4);
  EXPECT_EQ(after_search,
            (std::vector<std::string>{"result:line_intersection", "result:angle_between_lines",
                                      "result:triangle_coordinates"}));
  focus_on("result:angle_between_lines");
  tap(GLFW_KEY_ENTER);
  frames(2);
  ASSERT_NE(capability_page(*app), nullptr);
  EXPECT_EQ(capability_page(*app)->key, "angle_between_lines");
  EXPECT_EQ(app->search_selection, 1u);
}

// "Or read as" links are places of the Tab order, the first of a page opened from a question;
// Enter or Space on one opens that reading as a click does. So are the closest capabilities
// offered for a question that was not read.
TEST_F(HeadlessWindowTest, OrReadAsLinksAreTabStopsThatEnterOpens) {
  app->ask = &run_ask;
  app->read_as = &read_inputs_as;
  frames(2);
  for (const int key : {GLFW_KEY_ENTER, GLFW_KEY_SPACE}) {
    ask("Find the volume of a cone with radius 5.");
    ASSERT_TRUE(app->reading.has_value());
    ASSERT_NE(app->reading->capability.key, "cone_measures") << "the reader's own reading is not the one picked";
    std::vector<std::string> links;
    std::string cone_title;
    for (const SearchItem& a : app->reading->alternatives) {
      links.push_back("read-as:" + a.key);
      if (a.key == "cone_measures") cone_title = a.title;
    }
    ASSERT_FALSE(links.empty());
    const std::vector<std::string>& order = app->focus.order;
    ASSERT_LE(app->focus.page_first + links.size(), order.size());
    const auto first = order.begin() + static_cast<std::ptrdiff_t>(app->focus.page_first);
    EXPECT_EQ(std::vector<std::string>(first, first + static_cast<std::ptrdiff_t>(links.size())), links)
        << "the page's first places are its other readings";
    // From the input the reading is waiting in, back to the link.
    ASSERT_TRUE(ImGui::GetIO().WantTextInput);
    for (size_t i = 0; i < order.size() && focused() != "read-as:cone_measures"; ++i) tab(GLFW_MOD_SHIFT);
    ASSERT_EQ(focused(), "read-as:cone_measures");
    const auto texts = frame();
    const CapturedText* link = nullptr;
    for (const CapturedText& t : texts)  // the reading card's, after the side panel's
      if (t.text == cone_title) link = &t;
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(ringed(*link));
    tap(key);
    frames(3);
    const CapabilityPage* page = capability_page(*app);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->key, "cone_measures");
    EXPECT_EQ(page->form.rows[0].value, "5.0") << "the reading as cone_measures, not its worked example";
    EXPECT_EQ(focused(), "value:height") << "the missing value waits for its input";
  }

  ask("area of a circle with radius -2");
  ASSERT_TRUE(app->not_read.has_value());
  ASSERT_FALSE(app->not_read->closest.empty());
  const std::string closest = "closest:" + app->not_read->closest.front().key;
  const std::vector<std::string>& order = app->focus.order;
  ASSERT_LT(app->focus.page_first, order.size());
  EXPECT_EQ(order[app->focus.page_first], closest) << "the not-read card comes first on the page";
  tap(GLFW_KEY_ESCAPE);  // the input that had the keyboard lets it go
  frames(2);
  app->focus.request = closest;
  frames(2);
  ASSERT_EQ(focused(), closest);
  const std::string key = app->not_read->closest.front().key;
  tap(GLFW_KEY_ENTER);
  frames(2);
  ASSERT_NE(capability_page(*app), nullptr);
  EXPECT_EQ(capability_page(*app)->key, key);
  EXPECT_FALSE(app->not_read.has_value());
}

// Reset brings back the worked example and takes the reading card away: it would go on quoting
// the values read from the question over a form that no longer holds them.
TEST_F(HeadlessWindowTest, ResetTakesTheReadingCardAway) {
  app->spawn = &spawn_inline;
  app->ask = &run_ask;
  frames(2);
  auto texts = ask("Find the volume of a cone with radius 7 and height 5.");
  const CapabilityPage* page = capability_page(*app);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->key, "cone_measures");
  EXPECT_TRUE(has_text_containing(texts, "Read from the question: radius = 7"));
  EXPECT_TRUE(has_text_containing(texts, "height = 5"));
  EXPECT_TRUE(has_text_containing(texts, "Read as:"));
  click(*find_text(texts, "Reset"));
  texts = frames(2);
  page = capability_page(*app);
  EXPECT_EQ(page->form.rows[0].value, "3");
  EXPECT_EQ(page->form.rows[1].value, "4");
  EXPECT_FALSE(has_text_containing(texts, "Read from the question:"));
  EXPECT_FALSE(has_text_containing(texts, "Read as:"));
  EXPECT_FALSE(has_text_containing(texts, "Your question:"));
  EXPECT_TRUE(has_text_containing(texts, "volume = 37.699"));  // pi * 3**2 * 4 / 3 = 37.69911184307752 (CPython 3.12)
}

// The side panel's highlighted row is the page shown: the row clicked or opened, and none when
// the page shown is not listed. Typing a query highlights the first row again, and Down then
// starts from the first.
TEST_F(HeadlessWindowTest, TheSidePanelHighlightFollowsThePageShown) {
  app->search = &three_line_rows;
  const auto highlighted = &search_row_highlighted;
  const std::string a = "Intersection of two lines", b = "Angle between two lines";
  frames(2);
  app->search_text = "line";
  auto texts = frames(2);
  EXPECT_TRUE(highlighted(texts, a));
  EXPECT_FALSE(highlighted(texts, b));

  const CapturedText* row_b = nullptr;
  for (const CapturedText& c : texts)
    if (c.text == b && c.min.x < 330) row_b = &c;
  ASSERT_NE(row_b, nullptr);
  click(*row_b);
  texts = frames(2);
  ASSERT_NE(capability_page(*app), nullptr);
  EXPECT_EQ(capability_page(*app)->key, "angle_between_lines");
  EXPECT_FALSE(highlighted(texts, a));
  EXPECT_TRUE(highlighted(texts, b));

  open_capability(*app, ctx, "geometry", "sphere_measures", false);  // not listed
  texts = frames(2);
  EXPECT_FALSE(highlighted(texts, a));
  EXPECT_FALSE(highlighted(texts, b));

  app->focus_search = true;
  frames(3);
  tap(GLFW_KEY_DOWN);
  texts = frames(2);
  EXPECT_TRUE(highlighted(texts, a));
  type("s");
  tap(GLFW_KEY_DOWN);
  frames(3);
  EXPECT_EQ(app->search_selection, 1u);
}

// Ctrl+A, Shift+Home and Shift+End select in every text field, and quick presses each count:
// keys and typed characters reach the field in the order they were typed, however many
// arrive between two frames.
TEST_F(HeadlessWindowTest, EditingKeysActInTheOrderTheyWereTyped) {
  open_capability(*app, ctx, "geometry", "line_intersection", false);
  frames(2);
  struct Field {
    const char* name;
    std::function<std::string()> text;
  };
  const Field fields[] = {
      {"search", [&] { return app->search_text; }},
      {"ask", [&] { return app->ask_text; }},
      {"value:c1", [&] { return capability_page(*app)->form.rows[2].value; }},
  };
  struct Edit {
    std::function<void()> keys;
    std::string expected;
  };
  const Edit edits[] = {
      {[&] { type("cone"); ctrl(GLFW_KEY_A); type("circle"); }, "circle"},
      {[&] { type("abc"); press(GLFW_KEY_HOME); shifted(GLFW_KEY_END); type("x"); }, "x"},
      {[&] { type("abc"); shifted(GLFW_KEY_HOME); type("y"); }, "y"},
      {[&] {
         type("abcdefghijklmnopqrstuvwxyz0123456789ABCD");
         for (int i = 0; i < 30; ++i) press(GLFW_KEY_BACKSPACE);
       },
       "abcdefghij"},
  };
  for (const Field& f : fields) {
    for (const Edit& e : edits) {
      app->focus.request = f.name;
      frames(3);
      ASSERT_EQ(focused(), f.name);
      ctrl(GLFW_KEY_A);
      press(GLFW_KEY_DELETE);
      frames(6);
      ASSERT_EQ(f.text(), "") << f.name;
      e.keys();  // all before one frame
      frames(80);
      EXPECT_EQ(f.text(), e.expected) << f.name;
    }
  }
}
// Another reading picked under a question fills what the question states for it and nothing
// else: no row keeps the worked example, nothing is computed, and the card says what is missing.
TEST_F(HeadlessWindowTest, AnotherReadingFillsOnlyTheStatedValues) {
  app->ask = &run_ask;
  app->read_as = &read_inputs_as;
  frames(2);
  auto texts = ask("Find the volume of a cone with radius 5.");
  ASSERT_TRUE(app->reading.has_value());
  ASSERT_NE(app->reading->capability.key, "cone_measures") << "the reader's own reading is not the one picked";
  const SearchItem* cone = nullptr;
  for (const SearchItem& a : app->reading->alternatives)
    if (a.key == "cone_measures") cone = &a;
  ASSERT_NE(cone, nullptr);
  // The reading card's link: the last text of that title (the side panel's tree lists it too).
  const CapturedText* link = nullptr;
  for (const CapturedText& t : texts)
    if (t.text == cone->title) link = &t;
  ASSERT_NE(link, nullptr);
  const uint64_t serial = app->compute_serial;
  click(*link);
  texts = frames(3);
  const CapabilityPage* page = capability_page(*app);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->key, "cone_measures");
  const std::vector<std::pair<std::string, std::string>> values = fields(*page);
  // The read value as the reader writes a number, as in a reading of its own.
  const std::vector<std::pair<std::string, std::string>> expected = {{"radius", "5.0"}, {"height", ""}};
  EXPECT_EQ(values, expected);
  EXPECT_TRUE(held_bodies().empty()) << "nothing is computed";
  EXPECT_EQ(app->compute_serial, serial + 1) << "only the page's own serial";
  EXPECT_FALSE(page->result.has_value());
  EXPECT_TRUE(has_text(texts, "The question does not give height. Fill it in, then press Compute."));
  EXPECT_TRUE(has_text_containing(texts, "(your choice)"));
  EXPECT_EQ(app->active_field, (InputFieldRef{"height", false})) << "the focus waits in the missing field";

  // Filled in, the note goes.
  capability_page(*app)->form.rows[1].value = "4";
  texts = frames(1);
  EXPECT_FALSE(has_text_containing(texts, "The question does not give"));
}

// Another reading picked fills what the question states for it: the chord question, which the
// reader leaves between the circular segment and the sector, read as the sector fills its radius
// and angle and answers with the chord first, where the card had said the question did not give
// them. Where the picked capability cannot place what the question states, the card says which
// values and why, and never that the question does not give them.
TEST_F(HeadlessWindowTest, AReadingPickedTakesTheValuesTheQuestionStates) {
  read_questions();
  struct Case {
    const char* question;
    const char* pick;
    std::vector<std::pair<std::string, std::string>> rows;
    const char* message;  // the card's message, whole; nullptr: none
    const char* answer;   // the first line of the answer; nullptr: nothing computed
    const char* read;     // the line of the values read, whole; nullptr: none
  };
  const Case cases[] = {
      // 2 * 10 * sin(60 degrees) = 17.320508075688775 (CPython 3.12)
      {"chord of a circle with radius 10 and central angle 120 degrees", "sector_measures",
       {{"radius", "10.0"}, {"angle", "120.0"}}, nullptr, "chord = 17.3205",
       "Read from the question: radius = 10.0, angle = 120.0."},
      {"A cone has base diameter 8 and height 3. Find its volume.", "cylinder_measures",
       {{"radius", ""}, {"height", ""}},
       "The question could not be read completely as this capability (stated but not placed: 8 (the words before 8 "
       "name the diameter, not radius); stated but not placed: 3 (the question asks about 'cone', which this "
       "capability does not mention)). Fill in radius, height, then press Compute.",
       nullptr, nullptr},
      // Three sides read as a base and a height: the values left out are listed, with why.
      {"area of a triangle with sides 7, 8 and 9", "triangle_area_base_height", {{"base", ""}, {"height", ""}},
       "The question could not be read completely as this capability (stated but not placed: 7, 8, 9 (the words "
       "around them do not tell which input of this capability they are)). Fill in base, height, then press Compute.",
       nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    auto texts = ask(c.question);
    ASSERT_TRUE(app->reading.has_value());
    ASSERT_NE(app->reading->capability.key, c.pick) << "the reader's own reading is not the one picked";
    const SearchItem* picked = nullptr;
    for (const SearchItem& a : app->reading->alternatives)
      if (a.key == c.pick) picked = &a;
    ASSERT_NE(picked, nullptr);
    const CapturedText* link = nullptr;
    for (const CapturedText& t : texts)  // the reading card's, after the side panel's
      if (t.text == picked->title) link = &t;
    ASSERT_NE(link, nullptr);
    click(*link);
    texts = frames(3);
    const CapabilityPage* page = capability_page(*app);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->key, c.pick);
    EXPECT_EQ(fields(*page), c.rows);
    EXPECT_TRUE(has_text_containing(texts, "(your choice)"));
    EXPECT_FALSE(has_text_containing(texts, "does not give"));
    if (c.message) {
      EXPECT_TRUE(has_text(texts, c.message));
    } else {
      EXPECT_FALSE(has_text_containing(texts, "could not be read"));
    }
    if (c.read) {
      EXPECT_TRUE(has_text(texts, c.read));
    } else {
      EXPECT_FALSE(has_text_containing(texts, "Read from the question:"));
    }
    EXPECT_FALSE(has_text_containing(texts, "stated value(s) could not be placed")) << "the values are listed";
    if (c.answer) {
      ASSERT_TRUE(page->result.has_value());
      ASSERT_TRUE(page->result->solved) << page->result->message;
      EXPECT_EQ(page->result->rows.front().name, "chord") << "the result the question asks for leads";
      EXPECT_TRUE(has_text_containing(texts, c.answer));
    } else {
      EXPECT_FALSE(page->result.has_value());
    }
  }
}

// The cards name the question they are about, as it was asked: typing another question into the
// ask box, not yet asked, leaves them as they are, so the new words never sit over the old
// question's reading or answer. A question over the box's limit is told why it was not read.
TEST_F(HeadlessWindowTest, TheCardsNameTheQuestionTheyAreAbout) {
  app->spawn = &spawn_inline;
  app->ask = &run_ask;
  frames(2);
  struct Case {
    std::string question;
    const char* card;     // "Read as:" or "Not read"
    std::string message;  // a part of the card's message; empty: none looked for
  };
  const Case cases[] = {
      {"volume of a cone with radius 3 and height 4", "Read as:", ""},
      {"area of a circle with radius -2", "Not read", ""},
      {std::string(2847, 'a'), "Not read", "The question is longer than 2000 characters."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question.substr(0, 60));
    auto texts = ask(c.question);
    const std::string echo =
        "Your question: " + (c.question.size() > MAX_QUESTION_CHARS ? c.question.substr(0, MAX_QUESTION_CHARS) + "\u2026"
                                                                    : c.question);
    EXPECT_TRUE(has_text_containing(texts, c.card));
    EXPECT_TRUE(has_text(texts, echo));
    if (!c.message.empty()) {
      EXPECT_TRUE(has_text(texts, c.message));
      EXPECT_FALSE(has_text_containing(texts, "No model reads this question"));
    }
    app->ask_text = "area of a circle with radius 7";
    texts = frames(2);
    EXPECT_TRUE(has_text(texts, echo)) << "the card still names the question asked";
    EXPECT_FALSE(has_text(texts, "Your question: area of a circle with radius 7"));
  }
}

// An answer whose inputs differ from the form's is dimmed under a note until the next compute.
TEST_F(HeadlessWindowTest, AnEditedFormMarksItsAnswerOutOfDate) {
  app->spawn = &spawn_inline;
  apply_open_option(*app, ctx, "geometry/cone_measures");
  auto texts = frames(3);
  ASSERT_TRUE(has_text(texts, "Answer"));
  const std::string note = "Inputs changed: press Compute";
  EXPECT_FALSE(has_text(texts, note));
  CapabilityPage* page = capability_page(*app);
  ASSERT_EQ(page->form.rows[0].symbol, "radius");
  struct Step {
    const char* radius;
    bool marked;
  };
  // Edited, edited back to what was computed, edited again.
  for (const Step& step : {Step{"10", true}, Step{"3", false}, Step{"3.5", true}}) {
    page->form.rows[0].value = step.radius;
    texts = frames(1);
    EXPECT_EQ(has_text(texts, note), step.marked) << step.radius;
    EXPECT_TRUE(has_text(texts, "Answer")) << "the old answer stays readable";
    EXPECT_EQ(result_out_of_date(*page), step.marked);
  }
  page->form.rows[0].value = "10";
  texts = frames(1);
  click(*find_text(texts, "Reset"));  // the worked example again, computed
  texts = frames(2);
  EXPECT_FALSE(has_text(texts, note));
  page = capability_page(*app);
  page->form.rows[0].value = "10";
  start_compute(*app, ctx);
  texts = frames(2);
  EXPECT_FALSE(has_text(texts, note)) << "computed: the answer is the form's again";
  EXPECT_TRUE(has_text_containing(texts, "volume = 418.879"));  // pi * 10**2 * 4 / 3 = 418.8790204786391 (CPython 3.12)
}

// The reading card keeps saying what the question gave, and once the form holds something else
// for one of those inputs it says so: edited and computed, the answer of radius 20 is not shown
// beside a plain "radius = 3.0"; edited back, the card is as it was.
TEST_F(HeadlessWindowTest, TheReadingCardSaysWhichReadInputsWereChanged) {
  app->spawn = &spawn_inline;
  app->ask = &run_ask;
  frames(2);
  auto texts = ask("Find the volume of a sphere with radius 3.");
  ASSERT_EQ(capability_page(*app)->key, "sphere_measures");
  const std::string read = "Read from the question: radius = 3.0.";
  ASSERT_TRUE(has_text(texts, read));
  struct Step {
    const char* radius;
    std::string line;
    const char* answer;  // 4/3 pi r**3 (CPython 3.12: 33510.32163829113, 113.09733552923254)
  };
  for (const Step& step : {Step{"20", read + " Changed since: radius.", "volume = 33510.3"},
                           Step{"3.0", read, "volume = 113.097"}}) {
    capability_page(*app)->form.rows[0].value = step.radius;
    texts = frames(1);
    EXPECT_TRUE(has_text(texts, step.line)) << step.radius;
    EXPECT_TRUE(has_text_containing(texts, "Read as:")) << "the card stays, its other readings too";
    start_compute(*app, ctx);
    texts = frames(2);
    EXPECT_TRUE(has_text(texts, step.line)) << step.radius << ", computed";
    EXPECT_TRUE(has_text_containing(texts, step.answer)) << step.radius;
  }
}

// A stated number beyond the doubles is refused by the engine, and no field can hold it: the
// card names it with the refusal, where it had shown "radius = ." and then computed the empty
// form into "A value is missing". Its field waits, focused, and nothing is computed. "NaN" and
// "inf" are refused the same way (they were left out, and the radius asked for as if the
// question gave none); a number the doubles hold only as 0 is refused by the reader, with why,
// where it had been answered "radius must be positive".
TEST_F(HeadlessWindowTest, TheReadingCardNamesAValueItCouldNotTake) {
  app->spawn = &spawn_inline;
  app->ask = &run_ask;
  frames(2);
  struct Case {
    std::string question;
    const char* capability;
    std::string not_read;  // the card's line of the values not taken, whole; empty: none
    const char* read;      // the line of the values read, whole; null: none
    const char* message;   // a part of the reader's message on the card; null: none shown
    std::vector<std::pair<std::string, std::string>> rows;
    const char* focus;
  };
  const std::string radius = "radius: not read (radius must be a finite number).";
  const std::string height = "height: not read (height must be a finite number).";
  // A number written in digits is finite: too large for the doubles, as 1e-400 is too small.
  const auto too_large = [](const char* input, const char* written) {
    return std::string(input) + ": not read (" + written + " is too large to compute with).";
  };
  const std::string fill_it = " Fill it in, then press Compute.";
  const char* needs_radius_small = "could not be read completely (it needs: height; radius: 1e-400 is too small";
  std::vector<Case> cases = {
      {"volume of a cylinder radius 2 height 1e400", "cylinder_measures", too_large("height", "1e400") + fill_it,
       "Read from the question: radius = 2.0.", nullptr, {{"radius", "2.0"}, {"height", ""}}, "height"},
      {"volume of a cylinder radius 1e400 height -1e999", "cylinder_measures",
       too_large("radius", "1e400") + " " + too_large("height", "-1e999") + " Fill them in, then press Compute.",
       nullptr, nullptr, {{"radius", ""}, {"height", ""}}, "radius"},
      // The engine names the first value it refuses; the second is said in the same words.
      {"volume of a cylinder radius nan height -inf", "cylinder_measures",
       radius + " " + height + " Fill them in, then press Compute.", nullptr, nullptr,
       {{"radius", ""}, {"height", ""}}, "radius"},
      {"volume of a cylinder radius 1e400", "cylinder_measures", too_large("radius", "1e400") + fill_it, nullptr,
       "could not be read completely (it needs: height; radius: 1e400 is too large to compute with)",
       {{"radius", ""}, {"height", ""}}, "radius"},
      {"volume of a cylinder radius 2 height nan", "cylinder_measures", height + fill_it,
       "Read from the question: radius = 2.0.", nullptr, {{"radius", "2.0"}, {"height", ""}}, "height"},
      {"volume of a cylinder radius 1e-400", "cylinder_measures",
       "radius: not read (1e-400 is too small to compute with)." + fill_it, nullptr, needs_radius_small,
       {{"radius", ""}, {"height", ""}}, "radius"},
  };
  // The circle's radius written every way no double computes with, and why the card says it was
  // not read.
  const std::pair<const char*, std::string> radii[] = {
      {"1e400", too_large("radius", "1e400")},
      {"-1e999", too_large("radius", "-1e999")},
      {"2e308 m", too_large("radius", "2e308")},
      {"NaN", radius},
      {"nan", radius},
      {"inf", radius},
      {"-inf", radius},
      {"Infinity", radius},
      {"1e-400", "radius: not read (1e-400 is too small to compute with)."},
      {"-1e-400", "radius: not read (-1e-400 is too small to compute with)."},
  };
  for (const auto& [written, why] : radii)
    cases.push_back({std::string("area of a circle radius ") + written, "circle_measures", why + fill_it, nullptr,
                     nullptr, {{"radius", ""}}, "radius"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    ImGui::ClearActiveID();
    const auto texts = ask(c.question);
    const CapabilityPage* page = capability_page(*app);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->key, c.capability);
    if (!c.not_read.empty()) {
      EXPECT_TRUE(has_text(texts, c.not_read));
    } else {
      EXPECT_FALSE(has_text_containing(texts, ": not read ("));
    }
    if (c.read) {
      EXPECT_TRUE(has_text(texts, c.read));
    } else {
      EXPECT_FALSE(has_text_containing(texts, "Read from the question:"));
    }
    if (c.message) {
      EXPECT_TRUE(has_text_containing(texts, c.message));
    } else {
      EXPECT_FALSE(has_text_containing(texts, "could not be read"));
    }
    EXPECT_FALSE(has_text_containing(texts, "= .")) << "no value is shown blank";
    EXPECT_FALSE(has_text_containing(texts, "= ,"));
    const std::vector<std::pair<std::string, std::string>> values = fields(*page);
    EXPECT_EQ(values, c.rows);
    EXPECT_EQ(focused(), std::string("value:") + c.focus);
    EXPECT_FALSE(page->result.has_value()) << page->result->message;
    EXPECT_FALSE(page->busy);
    EXPECT_FALSE(has_text_containing(texts, "A value is missing"));
  }

  // Filled in, the value answers; the card still says what the question stated, without the
  // request to fill it in, and the value typed is no change to the values read.
  ImGui::ClearActiveID();
  ask("volume of a cylinder radius 2 height 1e400");
  CapabilityPage* page = capability_page(*app);
  ASSERT_NE(page, nullptr);
  ImGui::ClearActiveID();  // as typing does: the focused field would keep its own text
  page->form.rows[1].value = "5";
  start_compute(*app, ctx);
  const auto texts = frames(2);
  EXPECT_TRUE(has_text(texts, too_large("height", "1e400")));
  EXPECT_TRUE(has_text(texts, "Read from the question: radius = 2.0."));
  EXPECT_TRUE(has_text_containing(texts, "volume = 62.83"));  // pi * 2**2 * 5 = 62.83185307179586 (CPython 3.12)
}

// The card shows the question whole, wrapped to the card's width, as far as the reader reads a
// question (2000 characters); a longer one, never read, is echoed to that length and "…". The
// question asked stays whole.
TEST_F(HeadlessWindowTest, TheCardShowsTheWholeQuestionWrapped) {
  std::vector<std::string> asked;
  app->ask = [&asked](std::string_view q) -> std::variant<AskReading, NotRead> {
    asked.emplace_back(q);
    return NotRead{};
  };
  frames(2);
  struct Case {
    std::string question, echo;
    bool wrapped;  // drawn on more than one line
  };
  const std::string long_question =
      "Find the volume of a sphere whose radius is the distance from the origin to the point (3, 4, 12), and then the "
      "surface area of the same sphere, written in square centimetres with two decimals, please";
  std::string most(MAX_QUESTION_CHARS, 'x');
  for (size_t i = 7; i + 1 < most.size(); i += 8) most[i] = ' ';
  const Case cases[] = {
      {"area of a circle", "Your question: area of a circle", false},
      {long_question, "Your question: " + long_question, true},
      {most, "Your question: " + most, true},
      {most + "yyyy", "Your question: " + most + "\u2026", true},
  };
  float one_line = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question.substr(0, 80));
    asked.clear();
    const auto texts = ask(c.question);
    const CapturedText* echo = find_text(texts, c.echo);
    ASSERT_NE(echo, nullptr);
    const float height = echo->max.y - echo->min.y;
    if (!c.wrapped) one_line = height;
    if (c.wrapped) EXPECT_GT(height, 1.5f * one_line) << "wrapped, not cut";
    EXPECT_LE(echo->max.x, ImGui::GetIO().DisplaySize.x) << "within the window";
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], c.question) << "the question asked is whole";
    EXPECT_EQ(app->ask_text, c.question);
  }
}

// A question that is not read takes the page's answer away; a successful compute then takes
// the card that said so away, and the complaint of a reading the user completed.
TEST_F(HeadlessWindowTest, AFailedQuestionLeavesNoOtherAnswerUnderIt) {
  app->spawn = &spawn_inline;
  app->ask = &run_ask;
  apply_open_option(*app, ctx, "geometry/sphere_measures");
  auto texts = frames(3);
  ASSERT_TRUE(has_text(texts, "Answer"));
  app->ask_text = "area of a circle with radius -2";
  submit_ask(*app, ctx);
  texts = frames(2);
  ASSERT_TRUE(app->not_read.has_value());
  EXPECT_TRUE(has_text(texts, "Not read"));
  EXPECT_FALSE(has_text(texts, "Answer"));
  EXPECT_FALSE(has_text_containing(texts, "volume = "));
  ASSERT_NE(capability_page(*app), nullptr) << "the page and its form stay";

  start_compute(*app, ctx);
  texts = frames(2);
  EXPECT_TRUE(has_text(texts, "Answer"));
  EXPECT_FALSE(has_text(texts, "Not read"));
  EXPECT_FALSE(app->not_read.has_value());

  // A reading that could not place every value: its complaint stays until an answer comes.
  app->ask_text = "Find the volume of a cone with radius 5.";
  submit_ask(*app, ctx);
  texts = frames(2);
  ASSERT_TRUE(app->reading.has_value());
  const std::string complaint = app->reading->message;
  ASSERT_FALSE(complaint.empty());
  EXPECT_TRUE(has_text(texts, complaint));
  CapabilityPage* page = capability_page(*app);
  for (InputRow& row : page->form.rows) row.value = row.example_value;
  start_compute(*app, ctx);
  texts = frames(2);
  EXPECT_TRUE(has_text(texts, "Answer"));
  EXPECT_FALSE(has_text(texts, complaint));
}

// A question the reader cannot answer opens its form with what it read: a value whose words
// the reader doubts stays out of it (the card says which and why), so one press of Compute
// never shows another question's answer; a reading whose values are all right keeps them, and
// Compute answers the question. Expected: a cap of sphere radius 10 and height 4 has the base
// radius sqrt(4 * (20 - 4)) = 8.
TEST_F(HeadlessWindowTest, AQuestionsFormHoldsOnlyTheValuesItsReaderTrusts) {
  read_questions();
  struct Case {
    const char* question;
    const char* capability;
    std::vector<std::pair<std::string, std::string>> rows;  // the form's fields after the question
    const char* card;      // a part of the reading card's message
    const char* computed;  // a part of the answer after one Compute; empty: nothing is solved
  };
  const Case cases[] = {
      {"What is the area of a circle with a diameter of 8?", "circle_measures", {{"radius", ""}},
       "stated but not placed: 8 (the words before 8 name the diameter, not radius)", ""},
      {"A cone has radius 4 and slant height 10. What is its volume?", "cone_measures",
       {{"radius", "4.0"}, {"height", ""}}, "the words before 10 name the slant height, not height", ""},
      {"What is the area of a parallelogram with base 6 and height 4?", "triangle_area_base_height",
       {{"base", ""}, {"height", ""}}, "the question is about 'parallelogram', which this capability does not compute",
       ""},
      {"What is the sum of the exterior angles of an octagon?", "regular_polygon_angles", {{"n", ""}},
       "the question asks for the 'sum of the exterior angles'", ""},
      // A word the capability does not know says the question is not its own: the form stays
      // empty, though these values would have computed the asked radius.
      {"A sphere of radius 10 is sliced by a plane to leave a cap 4 high. What is the radius of the cap's base circle?",
       "spherical_cap", {{"radius", ""}, {"height", ""}}, "stated but not placed: 10, 4 (the question asks about 'plane'",
       ""},
      // A bound the reader does not read leaves the points, which are the question's.
      {"How many corners of the polygon 0 0, 8 0, 8 8, 4 2, 0 8 have an interior angle bigger than 180\u00b0?",
       "polygon_interior_angles", {{"points", "0.0, 0.0, 8.0, 0.0, 8.0, 8.0, 4.0, 2.0, 0.0, 8.0"}},
       "could not be read completely", "reflex_vertices = 1"},
  };
  for (const Case& c : cases) {
    // Typing the question takes the keyboard focus from the field the last reading focused.
    ImGui::ClearActiveID();
    app->ask_text = c.question;
    submit_ask(*app, ctx);
    auto texts = frames(3);
    const CapabilityPage* page = capability_page(*app);
    ASSERT_NE(page, nullptr) << c.question;
    EXPECT_EQ(page->key, c.capability) << c.question;
    const std::vector<std::pair<std::string, std::string>> values = fields(*page);
    EXPECT_EQ(values, c.rows) << c.question;
    EXPECT_TRUE(has_text_containing(texts, c.card)) << c.question;
    start_compute(*app, ctx);
    texts = frames(2);
    page = capability_page(*app);
    ASSERT_TRUE(page->result.has_value()) << c.question;
    if (*c.computed == '\0') {
      EXPECT_FALSE(page->result->solved) << c.question;
    } else {
      EXPECT_TRUE(page->result->solved) << c.question;
      EXPECT_TRUE(has_text_containing(texts, c.computed)) << c.question;
    }
  }
}

// The grid rows of a form written "columns:symbols|...".
std::string grid_text(const InputForm& form, int columns, int object_columns) {
  std::string got;
  for (const InputGridRow& row : input_grid(form, columns, object_columns)) {
    if (!got.empty()) got += "|";
    got += std::to_string(row.columns) + ":";
    for (size_t k = 0; k < row.cells.size(); ++k) got += (k ? " " : "") + form.rows[row.cells[k]].symbol;
  }
  return got;
}

// The inputs of an object (a line, a circle, a point, a place) read across one grid row of
// their own; other inputs fill rows as before. Each grid row is written "columns:symbols".
TEST(InputGrid, EachObjectOnItsOwnRow) {
  struct Case {
    std::vector<std::string> symbols;
    const char* target;
    int columns, object_columns;
    const char* expected;
  };
  const Case cases[] = {
      {{"a1", "b1", "c1", "a2", "b2", "c2"}, nullptr, 2, 3, "3:a1 b1 c1|3:a2 b2 c2"},
      {{"a1", "b1", "c1", "a2", "b2", "c2"}, nullptr, 3, 3, "3:a1 b1 c1|3:a2 b2 c2"},
      {{"a1", "b1", "c1", "a2", "b2", "c2"}, nullptr, 1, 2, "2:a1 b1|2:c1|2:a2 b2|2:c2"},
      {{"a1", "b1", "c1", "a2", "b2", "c2"}, nullptr, 1, 1, "1:a1|1:b1|1:c1|1:a2|1:b2|1:c2"},
      {{"x1", "y1", "r1", "x2", "y2", "r2"}, nullptr, 2, 3, "3:x1 y1 r1|3:x2 y2 r2"},
      {{"lat1", "lon1", "lat2", "lon2", "radius"}, nullptr, 3, 3, "3:lat1 lon1|3:lat2 lon2|3:radius"},
      {{"px", "py", "x1", "y1", "x2", "y2"}, nullptr, 2, 3, "2:px py|2:x1 y1|2:x2 y2"},
      // A circle (cx cy r), a point (px py) and a line (a b c) by their letters.
      {{"cx", "cy", "r", "a", "b", "c"}, nullptr, 2, 3, "3:cx cy r|3:a b c"},
      {{"cx", "cy", "r", "a", "b", "c"}, nullptr, 1, 2, "2:cx cy|2:r|2:a b|2:c"},
      {{"cx", "cy", "r", "px", "py"}, nullptr, 2, 3, "3:cx cy r|2:px py"},
      {{"cx", "cy", "r", "px", "py"}, nullptr, 3, 3, "3:cx cy r|3:px py"},
      // A point and a centre apart from the angle between them, at every width.
      {{"px", "py", "angle", "cx", "cy"}, nullptr, 2, 3, "2:px py|2:angle|2:cx cy"},
      {{"px", "py", "angle", "cx", "cy"}, nullptr, 3, 3, "3:px py|3:angle|3:cx cy"},
      {{"px", "py", "angle", "cx", "cy"}, nullptr, 1, 3, "2:px py|1:angle|2:cx cy"},
      // A point in space, a direction and a plane: four numbers wrap where four columns do not fit.
      {{"px", "py", "pz", "a", "b", "c", "d"}, nullptr, 2, 4, "3:px py pz|4:a b c d"},
      {{"px", "py", "pz", "a", "b", "c", "d"}, nullptr, 1, 3, "3:px py pz|3:a b c|3:d"},
      {{"x0", "y0", "z0", "dx", "dy", "dz", "a", "b", "c", "d"}, nullptr, 2, 4, "3:x0 y0 z0|3:dx dy dz|4:a b c d"},
      // One object alone keeps its row too.
      {{"A", "B", "C", "D", "E", "x0", "y0", "F"}, nullptr, 3, 3, "3:A B C|3:D E|3:x0 y0|3:F"},
      {{"px", "py", "points"}, nullptr, 3, 3, "3:px py|3:points"},
      {{"cx", "cy", "r", "h"}, nullptr, 2, 3, "3:cx cy r|2:h"},
      {{"cx", "cy", "a", "b", "c"}, nullptr, 2, 3, "2:cx cy|3:a b c"},
      {{"a1", "b1", "c"}, nullptr, 2, 3, "2:a1 b1|2:c"},
      // No object: the ordinary grid.
      {{"r1", "r2", "height"}, nullptr, 2, 3, "2:r1 r2|2:height"},
      {{"a", "b", "x0", "x1", "c"}, nullptr, 3, 3, "3:a b x0|3:x1 c"},
      {{"p11", "q11", "p12", "q12"}, nullptr, 3, 3, "3:p11 q11 p12|3:q12"},
      // Four inputs ending in one digit are no object of two or three.
      {{"a1", "b1", "c1", "d1", "a2", "b2"}, nullptr, 3, 3, "3:a1 b1 c1|3:d1|3:a2 b2"},
      // The target of a formula is left out before the objects are found.
      {{"a1", "b1", "t", "a2", "b2"}, "t", 1, 3, "2:a1 b1|2:a2 b2"},
  };
  for (const Case& c : cases) {
    InputForm form;
    for (const std::string& symbol : c.symbols) {
      InputRow r;
      r.symbol = symbol;
      form.rows.push_back(r);
    }
    if (c.target) form.target = c.target;
    EXPECT_EQ(grid_text(form, c.columns, c.object_columns), c.expected) << c.symbols.front() << " at " << c.columns << " columns";
  }
}

// Every form of the geometry model laid out on the page of the window as it opens (two columns
// a row, up to four for an object) and at the smallest window (one column, up to three for an
// object): each object on a row of its own, never split nor sharing its row (a plane's four
// numbers wrap where four columns do not fit); the forms without an object fill rows as usual.
TEST(InputGrid, EveryFormKeepsEachObjectOnOneRow) {
  struct Layouts {
    const char* wide;
    const char* narrow;
  };
  const std::map<std::string, Layouts> with_objects = {
      {"point_segment_distance", {"2:px py|2:x1 y1|2:x2 y2", "2:px py|2:x1 y1|2:x2 y2"}},
      {"nearest_neighbor", {"2:px py|2:points", "2:px py|1:points"}},
      {"point_in_polygon", {"2:px py|2:points", "2:px py|1:points"}},
      {"angle_between_lines", {"3:a1 b1 c1|3:a2 b2 c2", "3:a1 b1 c1|3:a2 b2 c2"}},
      {"barycentric_coordinates", {"2:px py|2:points", "2:px py|1:points"}},
      {"circle_line_intersection", {"3:cx cy r|3:a b c", "3:cx cy r|3:a b c"}},
      {"circle_circle_intersection", {"3:x1 y1 r1|3:x2 y2 r2", "3:x1 y1 r1|3:x2 y2 r2"}},
      {"line_intersection", {"3:a1 b1 c1|3:a2 b2 c2", "3:a1 b1 c1|3:a2 b2 c2"}},
      {"tangent_from_point", {"3:cx cy r|2:px py", "3:cx cy r|2:px py"}},
      {"triangle_classify", {"3:a b c", "3:a b c"}},
      {"triangle_cevians", {"3:a b c", "3:a b c"}},
      {"angle_between_planes", {"3:a1 b1 c1|3:a2 b2 c2", "3:a1 b1 c1|3:a2 b2 c2"}},
      {"skew_lines_distance", {"2:p1 d1|2:p2 d2", "2:p1 d1|2:p2 d2"}},
      {"point_plane_distance", {"3:px py pz|4:a b c d", "3:px py pz|3:a b c|3:d"}},
      {"line_plane_intersection", {"3:x0 y0 z0|3:dx dy dz|4:a b c d", "3:x0 y0 z0|3:dx dy dz|3:a b c|3:d"}},
      {"great_circle_distance", {"2:lat1 lon1|2:lat2 lon2|2:radius", "2:lat1 lon1|2:lat2 lon2|1:radius"}},
      {"initial_bearing", {"2:lat1 lon1|2:lat2 lon2", "2:lat1 lon1|2:lat2 lon2"}},
      {"surface_curvature", {"2:A B|2:C D|2:E|2:x0 y0|2:F", "1:A|1:B|1:C|1:D|1:E|2:x0 y0|1:F"}},
      {"dilate_point", {"2:px py|2:k|2:cx cy", "2:px py|1:k|2:cx cy"}},
      {"reflect_point_line", {"2:px py|3:a b c", "2:px py|3:a b c"}},
      {"rotate_point", {"2:px py|2:angle|2:cx cy", "2:px py|1:angle|2:cx cy"}},
  };
  const IndexModel* model = find_catalog_model(load_catalog(), "geometry");
  ASSERT_NE(model, nullptr);
  size_t seen = 0;
  for (const IndexTopic& topic : model->topics)
    for (const IndexCap& cap : topic.caps) {
      std::optional<InputForm> form = build_input_form(cap.id);
      ASSERT_TRUE(form) << cap.id;
      std::string two, one;
      for (size_t i = 0; i < form->rows.size(); ++i) {
        two += (i == 0 ? "2:" : i % 2 == 0 ? "|2:" : " ") + form->rows[i].symbol;
        one += (i == 0 ? "1:" : "|1:") + form->rows[i].symbol;
      }
      const auto objects = with_objects.find(cap.id);
      const bool listed = objects != with_objects.end();
      seen += listed;
      EXPECT_EQ(grid_text(*form, 2, 4), listed ? objects->second.wide : two) << cap.id;
      EXPECT_EQ(grid_text(*form, 1, 3), listed ? objects->second.narrow : one) << cap.id;
    }
  EXPECT_EQ(seen, with_objects.size()) << "a form of the table is no capability";
}

TEST(TabOrder, ValuesMenusAndUnitBoxesWithoutTheTarget) {
  InputForm form;
  auto row = [](std::string symbol, std::string type, std::string kind_unit) {
    InputRow r;
    r.symbol = std::move(symbol);
    r.type = input_type_of(type);
    r.kind_unit = std::move(kind_unit);
    return r;
  };
  form.rows = {row("r", "number", "m"), row("n", "integer", "1"), row("mode", "choice", ""),
               row("flag", "boolean", ""), row("t", "number", "s"), row("v", "vector", "")};
  form.target = "t";
  const std::vector<InputFieldRef> expected = {{"r", false}, {"r", true},     {"n", false},
                                               {"mode", false}, {"flag", false}, {"v", false}};
  EXPECT_EQ(tab_order(form), expected);
  form.target.reset();
  EXPECT_EQ(tab_order(form).size(), 8u);
}

TEST_F(HeadlessWindowTest, CtrlKFocusesTheSearchBox) {
  frames(2);
  EXPECT_FALSE(ImGui::GetIO().WantTextInput);
  ctx.keys().push(GLFW_KEY_LEFT_CONTROL, GLFW_PRESS, GLFW_MOD_CONTROL);
  ctx.keys().push(GLFW_KEY_K, GLFW_PRESS, GLFW_MOD_CONTROL);
  frames(3);
  EXPECT_FALSE(app->focus_search);
  EXPECT_TRUE(ImGui::GetIO().WantTextInput);
  ctx.keys().push(GLFW_KEY_LEFT_CONTROL, GLFW_RELEASE, 0);

  // A Tab typed right behind Ctrl+K, before the box has the keyboard, counts from the box, even
  // on a page just opened (whose first field a Tab from nowhere would reach).
  for (const int mods : {0, GLFW_MOD_SHIFT}) {
    open_capability(*app, ctx, "geometry", "cone_measures", false);
    frames(2);
    ctrl(GLFW_KEY_K);
    if (mods)
      shifted(GLFW_KEY_TAB);
    else
      tap(GLFW_KEY_TAB);
    frames(12);
    EXPECT_EQ(focused(), mods ? "about" : "overview");
  }
}

TEST_F(HeadlessWindowTest, TheSearchBoxMovesItsHighlightWithTheArrows) {
  std::vector<std::string> queries;
  app->search = [&queries](std::string_view q, size_t limit) {
    queries.emplace_back(q);
    EXPECT_EQ(limit, 60u);
    std::vector<SearchItem> items;
    if (q.find("zzz") != std::string_view::npos) return items;
    for (const char* key : {"line_intersection", "angle_between_lines", "triangle_coordinates"})
      items.push_back(SearchItem{key, std::string("title of ") + key, "Coordinate geometry", "Geometry"});
    return items;
  };
  // Asked for before the first frame, as a start option would: the box still gets the focus.
  app->focus_search = true;
  frames(3);
  ImGui::GetIO().AddInputCharactersUTF8("line");
  auto texts = frames(2);
  EXPECT_EQ(app->search_text, "line");
  EXPECT_EQ(app->search_selection, 0u);
  EXPECT_TRUE(has_text(texts, "title of angle_between_lines"));
  EXPECT_TRUE(has_text(texts, "Geometry \u00b7 Coordinate geometry"));

  tap(GLFW_KEY_UP);  // on the first row: nothing
  frames(2);
  EXPECT_EQ(app->search_selection, 0u);
  for (int i = 0; i < 4; ++i) {
    tap(GLFW_KEY_DOWN);
    frames(2);
  }
  EXPECT_EQ(app->search_selection, 2u);  // never past the last row
  tap(GLFW_KEY_UP);
  frames(2);
  EXPECT_EQ(app->search_selection, 1u);

  // Typing puts the highlight back on the first row.
  ImGui::GetIO().AddInputCharactersUTF8("s");
  frames(2);
  EXPECT_EQ(app->search_selection, 0u);

  // Escape empties the box and the tree comes back.
  tap(GLFW_KEY_ESCAPE);
  texts = frames(2);
  EXPECT_EQ(app->search_text, "");
  EXPECT_TRUE(has_text(texts, "Overview \u00b7 76 capabilities"));

  // Enter opens the highlighted row and computes it.
  app->focus_search = true;
  frames(3);
  ImGui::GetIO().AddInputCharactersUTF8("tri");
  frames(2);
  tap(GLFW_KEY_DOWN);
  frames(2);
  tap(GLFW_KEY_ENTER);
  frames(2);
  const CapabilityPage* page = capability_page(*app);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->key, "angle_between_lines");
  EXPECT_TRUE(page->busy);

  // No rows: the line for no matches, and Enter opens nothing.
  app->page = HomePage{};
  app->focus_search = true;
  frames(3);
  ImGui::GetIO().AddInputCharactersUTF8("zzz");
  texts = frames(2);
  EXPECT_TRUE(has_text(texts, "Nothing matches. Try fewer or shorter words."));
  tap(GLFW_KEY_ENTER);
  frames(2);
  EXPECT_EQ(capability_page(*app), nullptr);
}

// Without a question reader the boxes take text and read nothing, and say so.
TEST_F(HeadlessWindowTest, WithoutAReaderTheBoxesSayTheyCannotReadYet) {
  auto texts = frames(2);
  app->ask_text = "  ";
  texts = frames(1);
  const CapturedText* ask = find_text(texts, "Ask");
  ASSERT_NE(ask, nullptr);
  click(*ask);  // disabled for a blank question
  EXPECT_FALSE(app->ask_unavailable);

  app->ask_text = "Where do 2x + y = 5 and x - y = 1 meet?";
  texts = frames(1);
  click(*find_text(texts, "Ask"));
  EXPECT_TRUE(app->ask_unavailable);
  texts = frames(1);
  EXPECT_TRUE(has_text_containing(texts, "Questions in words are not read in this build yet."));
  EXPECT_TRUE(std::holds_alternative<HomePage>(app->page));

  app->focus_search = true;
  frames(3);
  ImGui::GetIO().AddInputCharactersUTF8("circle");
  texts = frames(2);
  EXPECT_EQ(app->search_text, "circle");
  EXPECT_TRUE(has_text(texts, "Overview \u00b7 76 capabilities"));  // the tree stays usable
  EXPECT_FALSE(has_text(texts, "Nothing matches. Try fewer or shorter words."));
}

// The ask box's example is a question of the open model: its first documented question.
// Typed into the box and asked, it opens the capability it documents, read and answered.
TEST_F(HeadlessWindowTest, TheAskBoxsExampleIsAnsweredWhenAsked) {
  const std::string& example = ask_example_question();
  ASSERT_FALSE(example.empty());
  EXPECT_EQ(ask_hint(example), "Ask in words, e.g. " + example);
  EXPECT_EQ(ask_hint(""), "Ask in words");
  std::string documented_key;
  for (const Json& form : geometry_model().pack.forms)
    if (form.find("q")->as_string() == example && form.find("key")) documented_key = form.find("key")->as_string();
  ASSERT_FALSE(documented_key.empty()) << example;

  app->ask = &run_ask;
  app->spawn = &spawn_inline;
  auto texts = frames(2);
  app->ask_text = example;
  texts = frames(1);
  click(*find_text(texts, "Ask"));
  texts = frames(3);
  ASSERT_TRUE(app->reading.has_value());
  EXPECT_EQ(app->reading->outcome, SOLVED) << app->reading->message;
  EXPECT_TRUE(app->reading->answered);
  EXPECT_EQ(app->reading->capability.key, documented_key);
  const CapabilityPage* page = capability_page(*app);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->key, documented_key);
  EXPECT_TRUE(has_text(texts, "Answer"));
  EXPECT_FALSE(app->not_read.has_value());
}

// The window's own search: rows ranked by the question reader as the query is typed, and
// Enter opens the first.
TEST_F(HeadlessWindowTest, TypingInTheSearchBoxListsRankedCapabilities) {
  app->search = &search_capabilities;
  frames(2);
  auto ctrl_k = [this] {
    ctx.keys().push(GLFW_KEY_LEFT_CONTROL, GLFW_PRESS, GLFW_MOD_CONTROL);
    tap(GLFW_KEY_K, GLFW_MOD_CONTROL);
    ctx.keys().push(GLFW_KEY_LEFT_CONTROL, GLFW_RELEASE, 0);
    frames(3);
  };
  ctrl_k();
  ImGui::GetIO().AddInputCharactersUTF8("orthocen");  // a word still being typed
  auto texts = frames(2);
  EXPECT_FALSE(has_text(texts, "Overview \u00b7 76 capabilities"));
  const std::vector<SearchItem> partial = search_capabilities("orthocen", 60);
  ASSERT_FALSE(partial.empty());
  EXPECT_EQ(partial[0].key, "triangle_orthocenter");
  EXPECT_TRUE(has_text(texts, partial[0].title));

  tap(GLFW_KEY_ESCAPE);
  frames(2);
  ctrl_k();
  ImGui::GetIO().AddInputCharactersUTF8("circle");
  texts = frames(2);
  ASSERT_EQ(app->search_text, "circle");
  const std::vector<SearchItem> rows = search_capabilities("circle", 60);
  ASSERT_FALSE(rows.empty());
  EXPECT_NE(rows[0].key.find("circle"), std::string::npos);
  for (const SearchItem& row : rows) EXPECT_TRUE(has_text(texts, row.title)) << row.key;
  tap(GLFW_KEY_ENTER);
  frames(2);
  const CapabilityPage* page = capability_page(*app);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->key, rows[0].key);
  EXPECT_TRUE(page->busy);

  // Nonsense lists nothing (the box no longer has the focus: Enter gave it up).
  app->search_text = "zzzq";
  texts = frames(2);
  EXPECT_TRUE(has_text(texts, "Nothing matches. Try fewer or shorter words."));
  // White space of any kind is no query: the tree is back.
  app->search_text = " \u3000\u00a0";
  texts = frames(2);
  EXPECT_FALSE(has_text(texts, "Nothing matches. Try fewer or shorter words."));
  EXPECT_TRUE(has_text_containing(texts, "Overview \u00b7 "));
}

// The side panel lists the reader's rows in the reader's order, top to bottom: Cone first for
// "cone", not the capabilities whose score is higher (Solid angle of a cone, Frustum).
TEST_F(HeadlessWindowTest, TheSidePanelListsTheReadersOrder) {
  app->search = &search_capabilities;
  frames(2);
  force_geometry_model();
  for (const char* query : {"cone", "circle", "triangle"}) {
    std::vector<std::string> reader;
    for (const SearchRow& row : rank_capabilities(geometry_model(), query, 60))
      reader.push_back(make_search_item("geometry", row.key, row.name, row.topic, 0).title);
    app->search_text = query;
    const auto texts = frames(2);
    // The panel's row titles as drawn, top to bottom (the page beside it lists titles too).
    const ImGuiWindow* panel = ImGui::FindWindowByName("##side-panel");
    ASSERT_NE(panel, nullptr);
    const float panel_right = panel->Rect().Max.x;
    std::vector<const CapturedText*> rows;
    for (const CapturedText& t : texts)
      if (t.max.x <= panel_right && std::find(reader.begin(), reader.end(), t.text) != reader.end()) rows.push_back(&t);
    std::stable_sort(rows.begin(), rows.end(), [](const CapturedText* a, const CapturedText* b) { return a->min.y < b->min.y; });
    ASSERT_GE(rows.size(), 5u) << query;
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]->text, reader[i]) << query << " row " << i;
  }
}

// The wheel moves a long result list away from its highlight and the list stays where it was
// moved, so that the rows below the view can be clicked; the list goes to the highlight only
// when it moves (a key, a new query), and a row reached with Tab comes into view. The list used
// to be brought back to the highlighted row in every frame.
TEST_F(HeadlessWindowTest, TheWheelScrollsTheResultsAndOnlyAMovedHighlightBringsThemBack) {
  app->search = &search_capabilities;
  frames(2);
  app->focus_search = true;
  frames(3);
  ImGui::GetIO().AddInputCharactersUTF8("triangle");
  auto texts = frames(3);
  const std::vector<SearchItem> rows = search_capabilities("triangle", 60);
  ASSERT_GE(rows.size(), 3u);
  const std::string& first = rows.front().title;
  const std::string& last = rows.back().title;
  ASSERT_TRUE(result_row_shown(texts, first));
  ASSERT_FALSE(result_row_shown(texts, last)) << "the list must be longer than its view";

  const ImGuiWindow* list = side_list_window();
  ASSERT_NE(list, nullptr);
  ImGuiIO& io = ImGui::GetIO();
  auto wheel = [&](float notches) {
    io.MousePos = list->InnerClipRect.GetCenter();
    frame();  // hover
    io.MouseWheel = notches;
    frame();
    io.MouseWheel = 0;
    return frames(4);  // the list stays where the wheel left it
  };
  // Down to the end of the list: its last rows are in view and the highlighted first row is not.
  texts = wheel(-40);
  EXPECT_TRUE(result_row_shown(texts, last));
  EXPECT_FALSE(result_row_shown(texts, first));
  EXPECT_EQ(app->search_selection, 0u);

  // A click on the last row opens it; the list stays where it is.
  const CapturedText* last_row = nullptr;
  for (const CapturedText& t : texts)
    if (t.text == last && t.max.x <= list->InnerClipRect.Max.x) last_row = &t;
  ASSERT_NE(last_row, nullptr);
  click(*last_row);
  texts = frames(2);
  ASSERT_NE(capability_page(*app), nullptr);
  EXPECT_EQ(capability_page(*app)->key, rows.back().key);
  EXPECT_EQ(app->search_selection, rows.size() - 1);
  EXPECT_TRUE(result_row_shown(texts, last));

  // Back up by the wheel, away from the highlighted last row: Up in the box moves the highlight
  // to the row before it, which comes into view.
  texts = wheel(40);
  EXPECT_TRUE(result_row_shown(texts, first));
  EXPECT_FALSE(result_row_shown(texts, rows[rows.size() - 2].title));
  app->focus_search = true;
  frames(3);
  tap(GLFW_KEY_UP);
  texts = frames(3);
  EXPECT_EQ(app->search_selection, rows.size() - 2);
  EXPECT_TRUE(result_row_shown(texts, rows[rows.size() - 2].title));
  EXPECT_FALSE(result_row_shown(texts, first));

  // A new query puts the highlight on its first row, and the list on it.
  texts = wheel(-40);
  ASSERT_FALSE(result_row_shown(texts, first));
  app->focus_search = true;
  frames(3);
  tap(GLFW_KEY_BACKSPACE);
  texts = frames(3);
  ASSERT_EQ(app->search_text, "triangl");
  const std::vector<SearchItem> edited = search_capabilities("triangl", 60);
  ASSERT_FALSE(edited.empty());
  EXPECT_EQ(app->search_selection, 0u);
  EXPECT_TRUE(result_row_shown(texts, edited.front().title));

  // The same query typed again after the tree was shown starts at its first row too: the tree
  // is scrolled in the same area (in the smallest window its open topic takes it past its view).
  io.DisplaySize = ImVec2(760, 520);
  tap(GLFW_KEY_ESCAPE);
  texts = frames(2);
  ASSERT_TRUE(has_text_containing(texts, "Overview \u00b7 "));
  wheel(-40);
  ASSERT_GT(side_list_window()->Scroll.y, 0.0f);
  app->focus_search = true;
  frames(3);
  ImGui::GetIO().AddInputCharactersUTF8("triangl");
  texts = frames(3);
  ASSERT_EQ(app->search_text, "triangl");
  EXPECT_TRUE(result_row_shown(texts, edited.front().title));

  // Tab walks the rows from the box; the row it reaches comes into view, however far down.
  app->focus_search = true;
  frames(3);
  for (size_t i = 0; i < edited.size(); ++i) tab(0);
  EXPECT_EQ(focused(), "result:" + edited.back().key);
  texts = frames(2);
  EXPECT_TRUE(result_row_shown(texts, edited.back().title));
}

// A paste of megabytes is refused with a message; a field shows what it holds.
TEST_F(HeadlessWindowTest, AHugePasteIsRefusedAndAShortOneTaken) {
  ImGui::GetIO().GetClipboardTextFn = &get_paste;
  open_capability(*app, ctx, "geometry", "line_intersection", false);
  app->focus_input = "c1";
  frames(4);
  ASSERT_TRUE(ImGui::GetIO().WantTextInput);
  CapabilityPage* page = capability_page(*app);
  ASSERT_NE(page, nullptr);
  auto c1 = [&] {
    for (const InputRow& r : page->form.rows)
      if (r.symbol == "c1") return r.value;
    return std::string("?");
  };
  const std::string before = c1();
  paste(std::string(2400000, '9'));
  EXPECT_EQ(c1(), before);
  ImGuiWindow* tooltip = ImGui::FindWindowByName("##Tooltip_00");
  ASSERT_NE(tooltip, nullptr);
  EXPECT_TRUE(tooltip->Active);
  paste("12");
  EXPECT_NE(c1(), before);
  EXPECT_NE(c1().find("12"), std::string::npos);
  EXPECT_FALSE(ImGui::FindWindowByName("##Tooltip_00")->Active);
}

// A legal 5000-point list written with long decimals (about 200,000 characters) is taken by
// a list field; a paste far beyond any legal list is still refused.
TEST_F(HeadlessWindowTest, AListFieldTakesTheLongestLegalList) {
  ImGui::GetIO().GetClipboardTextFn = &get_paste;
  open_capability(*app, ctx, "geometry", "convex_hull", false);
  app->focus_input = "points";
  frames(4);
  ASSERT_TRUE(ImGui::GetIO().WantTextInput);
  CapabilityPage* page = capability_page(*app);
  ASSERT_NE(page, nullptr);
  InputRow* points = nullptr;
  for (InputRow& r : page->form.rows)
    if (r.symbol == "points") points = &r;
  ASSERT_NE(points, nullptr);
  std::string list;
  for (int i = 0; i < 5000; ++i)
    list += "1234.5678901234567 -8765.4321098765432" + std::string(i + 1 < 5000 ? ", " : "");
  ASSERT_GT(list.size(), 125000u);
  paste(list);
  // The field's text is the example with the list pasted into it (compared without printing
  // 200,000 characters on a failure).
  EXPECT_TRUE(points->value.size() >= list.size() && points->value.find(list) != std::string::npos)
      << points->value.size() << " characters after pasting " << list.size();
  EXPECT_FALSE(ImGui::FindWindowByName("##Tooltip_00") && ImGui::FindWindowByName("##Tooltip_00")->Active);
  const std::string after = points->value;
  paste(std::string(2400000, '9'));
  EXPECT_TRUE(points->value == after) << "a paste beyond any legal list is refused";
  EXPECT_TRUE(ImGui::FindWindowByName("##Tooltip_00")->Active);
}

TEST_F(HeadlessWindowTest, CopyPutsTheFullValueAndItsUnitOnTheClipboard) {
  open_capability(*app, ctx, "geometry", "line_intersection", false);
  start_compute(*app, ctx);
  ComputedMessage m;
  m.result.outcome = SOLVED;
  m.result.solved = true;
  m.result.rows.push_back(ResultRow{"r", "radius", "1.5", "1.50000000000001", "m"});
  m.result.rows.push_back(ResultRow{"long", "", std::string(1501, '7'), std::string(1501, '7'), ""});
  m.serial = app->compute_serial;
  app->results_tx.send(std::move(m));
  auto texts = frames(2);
  EXPECT_TRUE(has_text(texts, "r = 1.5 m"));
  EXPECT_TRUE(has_text(texts, "long = " + std::string(1500, '7') + " \u2026"));
  const CapturedText* copy = find_text(texts, "Copy");
  ASSERT_NE(copy, nullptr);
  click(*copy);
  EXPECT_EQ(g_clipboard, "1.50000000000001 m");
}

// A Copy says "Copied" for a moment, and a copied list of points pastes back into a points
// field and computes the same answer.
TEST_F(HeadlessWindowTest, CopySaysCopiedAndACopiedPointListPastesBack) {
  ImGui::GetIO().GetClipboardTextFn = &get_paste;
  app->spawn = &spawn_inline;
  apply_open_option(*app, ctx, "geometry/convex_hull");
  auto texts = frames(3);
  ASSERT_TRUE(has_text(texts, "hull = [[0, 0], [4, 0], [3, 3], [2, 4]]"));
  const CapturedText* copy = find_text(texts, "Copy");
  ASSERT_NE(copy, nullptr);
  click(*copy);
  EXPECT_EQ(g_clipboard, "[[0.0,0.0],[4.0,0.0],[3.0,3.0],[2.0,4.0]]");
  texts = frames(1);
  EXPECT_TRUE(has_text(texts, "Copied"));
  texts = frames(static_cast<int>(1.0 / ImGui::GetIO().DeltaTime));
  EXPECT_TRUE(has_text(texts, "Copied")) << "a second after the click";
  frames(static_cast<int>(1.0 / ImGui::GetIO().DeltaTime));
  texts = frames(1);
  EXPECT_FALSE(has_text(texts, "Copied")) << "the feedback is brief";
  EXPECT_TRUE(has_text(texts, "Copy"));

  CapabilityPage* page = capability_page(*app);
  ASSERT_NE(page, nullptr);
  page->form.rows[0].value.clear();
  app->focus_input = "points";
  frames(4);
  paste(g_clipboard + ", [5, 5]");  // one more point, typed after the paste
  EXPECT_EQ(page->form.rows[0].value, "[[0.0,0.0],[4.0,0.0],[3.0,3.0],[2.0,4.0]], [5, 5]");
  texts = frames(1);
  click(*compute_button(texts));
  texts = frames(3);
  ASSERT_TRUE(page->result && page->result->solved) << (page->result ? page->result->message : "no result");
  EXPECT_TRUE(has_text(texts, "hull = [[0, 0], [4, 0], [5, 5], [2, 4]]"));
}

// A column of points copied from a text file or a spreadsheet (one point a line, the values
// between blanks, tabs or commas, the lines ended by LF or CRLF) pastes into a points field one
// point a row and computes the pentagon it holds: area 20, not the 1140 of its digits run
// together ("0 04 04 42 60 4"). Pasted after or before points already there, it is kept apart
// from them.
TEST_F(HeadlessWindowTest, APastedColumnOfPointsIsReadOnePointARow) {
  ImGui::GetIO().GetClipboardTextFn = &get_paste;
  app->spawn = &spawn_inline;
  apply_open_option(*app, ctx, "geometry/polygon_area");
  frames(3);
  CapabilityPage* page = capability_page(*app);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->form.rows[0].symbol, "points");
  struct Case {
    const char* field;  // the field's text before the paste
    int key;            // a key that moves the cursor or selects first (Ctrl+A selects all), or 0
    const char* column;
  };
  for (const Case& c : {Case{"", 0, "0 0\n4 0\n4 4\n2 6\n0 4"},
                        Case{"", 0, "0\t0\r\n4\t0\r\n4\t4\r\n2\t6\r\n0\t4\r\n"},
                        Case{"", 0, "0,0\n4,0\n4,4\n2,6\n0,4\n"},
                        Case{"9 9", GLFW_KEY_A, "0 0\n4 0\n4 4\n2 6\n0 4"},
                        Case{"0 0, 4 0", GLFW_KEY_END, "4 4\n2 6\n0 4\n"},
                        Case{"2 6, 0 4", GLFW_KEY_HOME, "0 0\r\n4 0\r\n4 4\r\n"}}) {
    page->form.rows[0].value = c.field;
    app->focus_input = "points";
    frames(4);
    if (c.key == GLFW_KEY_A)
      ctrl(c.key);
    else if (c.key)
      press(c.key);
    frames(2);
    paste(c.column);
    EXPECT_EQ(page->form.rows[0].value, "0 0, 4 0, 4 4, 2 6, 0 4") << c.field << " + " << c.column;
    click(*compute_button(frames(1)));
    const auto texts = frames(3);
    ASSERT_TRUE(page->result && page->result->solved) << (page->result ? page->result->message : "no result");
    EXPECT_TRUE(has_text(texts, "area = 20")) << c.column;
  }
}

// A field of one number refuses a paste of several lines or columns, says why while it has the
// keyboard, and keeps what it held; a value its page's Copy put on the clipboard pastes back
// into it as copied.
TEST_F(HeadlessWindowTest, AFieldOfOneNumberRefusesAPastedColumn) {
  ImGui::GetIO().GetClipboardTextFn = &get_paste;
  app->spawn = &spawn_inline;
  apply_open_option(*app, ctx, "geometry/rotate_point");
  auto texts = frames(3);
  CapabilityPage* page = capability_page(*app);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->form.rows[0].symbol, "px");
  InputRow& px = page->form.rows[0];
  const std::string before = px.value;
  struct Case {
    const char* clipboard;
    const char* refusal;
  };
  for (const Case& c :
       {Case{"0 0\n4 0\n4 4\n2 6\n0 4", "Not pasted: this field takes one number, and the clipboard holds 5 lines."},
        Case{"1\t1\r\n4\t5\r\n7\t1\r\n", "Not pasted: this field takes one number, and the clipboard holds 3 lines."},
        Case{"1\t5", "Not pasted: this field takes one number, and the clipboard holds 2 values separated by tabs."}}) {
    app->focus_input = "px";
    frames(4);
    paste(c.clipboard);
    EXPECT_EQ(px.value, before) << c.clipboard;
    EXPECT_TRUE(has_text(frames(1), c.refusal)) << c.clipboard;
  }
  // A cell copied from a spreadsheet ends in a line break: one number, taken.
  px.value.clear();
  app->focus_input = "px";
  frames(4);
  paste("7\r\n");
  EXPECT_EQ(px.value, "7");
  EXPECT_FALSE(has_text_containing(frames(1), "Not pasted"));

  click(*compute_button(frames(1)));
  texts = frames(3);
  ASSERT_TRUE(page->result && page->result->solved) << (page->result ? page->result->message : "no result");
  const CapturedText* copy = find_text(texts, "Copy");
  ASSERT_NE(copy, nullptr);
  click(*copy);
  ASSERT_EQ(g_clipboard, page->result->rows[0].full_text);
  px.value.clear();
  app->focus_input = "px";
  frames(4);
  paste(g_clipboard);
  EXPECT_EQ(px.value, page->result->rows[0].full_text);
}

// Whether the last frame drew a vertex in the light theme's colour for bad news on the edge of
// `field`'s rectangle: the outline of a refused or missing input.
bool outlined_in_bad(const CapturedText& field) {
  const ImU32 bad = to_u32(palette_for(false).bad);
  const ImDrawData* data = ImGui::GetDrawData();
  for (int l = 0; l < data->CmdListsCount; ++l)
    for (const ImDrawVert& v : data->CmdLists[l]->VtxBuffer)
      if (v.col == bad && v.pos.x >= field.min.x - 4 && v.pos.x <= field.max.x + 4 && v.pos.y >= field.min.y - 4 &&
          v.pos.y <= field.max.y + 4)
        return true;
  return false;
}

// The refused input's field is outlined in the theme's colour for bad news while its message
// shows, and no longer once the form computes.
TEST_F(HeadlessWindowTest, ARefusedInputIsOutlinedBesideItsMessage) {
  app->spawn = &spawn_inline;
  apply_open_option(*app, ctx, "geometry/convex_hull");
  frames(3);
  CapabilityPage* page = capability_page(*app);
  ASSERT_NE(page, nullptr);
  // Whether the field the refusal is about is outlined.
  auto outlined = [&](const std::vector<CapturedText>& texts) {
    const CapturedText* field = find_text(texts, page->form.rows[0].value);
    EXPECT_NE(field, nullptr);
    if (!field) return false;
    return outlined_in_bad(*field);
  };
  struct Case {
    const char* points;
    const char* message;  // empty: solved
  };
  for (const Case& c : {Case{"0 0, 2 1", "points: needs at least 3 points, got 2."},
                        Case{"0 0, 2 1, 4 0, 5",
                             "Convex hull of points in the plane: points: give an x and a y for every point (an even "
                             "count of numbers)."},
                        Case{"0 0, 2", "points: give an x and a y for every point (an even count of numbers)."},
                        Case{"0 0, 4 0, 2 3", ""}}) {
    page->form.rows[0].value = c.points;
    auto texts = frames(1);
    click(*compute_button(texts));
    texts = frames(3);
    ASSERT_TRUE(page->result.has_value());
    if (*c.message) {
      EXPECT_EQ(page->result->message, c.message) << c.points;
      EXPECT_TRUE(has_text(texts, c.message)) << c.points;
      EXPECT_TRUE(outlined(texts)) << c.points;
    } else {
      EXPECT_TRUE(page->result->solved) << page->result->message;
      EXPECT_FALSE(outlined(texts)) << c.points;
    }
  }
}

// An empty required field is named by its label and outlined, not sent to the engine (whose
// message would show program syntax); every empty required field is named and outlined, and
// typing in one takes its outline away. Filling them computes, with neither message nor outline left.
TEST_F(HeadlessWindowTest, AnEmptyRequiredFieldIsNamedAndOutlined) {
  app->spawn = &spawn_inline;
  apply_open_option(*app, ctx, "geometry/cone_measures");
  frames(3);
  CapabilityPage* page = capability_page(*app);
  ASSERT_NE(page, nullptr);
  InputRow* radius = nullptr;
  InputRow* height = nullptr;
  for (InputRow& row : page->form.rows) {
    if (row.symbol == "radius") radius = &row;
    if (row.symbol == "height") height = &row;
  }
  ASSERT_TRUE(radius && height);
  // Whether the row's value field is outlined: the first capture after the row's label that
  // holds the row's value.
  auto outlined = [&](const std::vector<CapturedText>& texts, const InputRow& row) {
    const CapturedText* field = nullptr;
    bool after_label = false;
    for (const CapturedText& t : texts) {
      if (t.text.starts_with(row.symbol + "  ")) {
        after_label = true;
      } else if (after_label && t.text == row.value) {
        field = &t;
        break;
      }
    }
    EXPECT_NE(field, nullptr) << row.symbol;
    if (!field) return false;
    return outlined_in_bad(*field);
  };
  auto compute = [&] {
    click(*compute_button(frames(1)));
    return frames(3);
  };

  radius->value.clear();
  auto texts = compute();
  ASSERT_TRUE(page->result.has_value());
  EXPECT_FALSE(page->result->solved);
  const std::string one = "Enter radius (radius of the base).";
  EXPECT_EQ(page->result->message, one);
  EXPECT_TRUE(has_text(texts, one));
  EXPECT_TRUE(outlined(texts, *radius));
  EXPECT_FALSE(outlined(texts, *height));

  // Spaces are no value; every empty row is named by its label and outlined.
  radius->value = "  ";
  height->value.clear();
  texts = compute();
  const std::string both = "Enter radius (radius of the base) and height (perpendicular height).";
  EXPECT_EQ(page->result->message, both);
  EXPECT_TRUE(has_text(texts, both));
  EXPECT_TRUE(outlined(texts, *radius));
  EXPECT_TRUE(outlined(texts, *height));
  radius->value = "3";
  texts = frames(2);
  EXPECT_FALSE(outlined(texts, *radius)) << "typed in: no longer outlined";
  EXPECT_TRUE(outlined(texts, *height));

  height->value = "4";
  texts = compute();
  ASSERT_TRUE(page->result->solved) << page->result->message;
  EXPECT_FALSE(has_text_containing(texts, "Enter "));
  EXPECT_FALSE(outlined(texts, *radius));
  EXPECT_FALSE(outlined(texts, *height));
}

// The sphere's field is headed "radius" once (its meaning only repeats the symbol), and a radius
// too small to compute with, whose refusal names no input, outlines the field it came from.
TEST_F(HeadlessWindowTest, ARadiusBeyondTheArithmeticOutlinesItsField) {
  app->spawn = &spawn_inline;
  apply_open_option(*app, ctx, "geometry/sphere_measures");
  auto texts = frames(3);
  CapabilityPage* page = capability_page(*app);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->form.rows[0].symbol, "radius");
  EXPECT_TRUE(has_text(texts, "radius  ")) << "the heading: the symbol alone";
  EXPECT_FALSE(has_text_containing(texts, "radius  radius"));
  page->form.rows[0].value = "1e-320";
  click(*compute_button(frames(1)));
  texts = frames(3);
  ASSERT_TRUE(page->result.has_value());
  EXPECT_EQ(page->result->message,
            "Sphere: volume and surface area: the numbers are too large or too small to compute with.");
  const CapturedText* field = find_text(texts, "1e-320");
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(outlined_in_bad(*field));
}

TEST_F(HeadlessWindowTest, UnsuccessfulOutcomesShowTheirHeadingAndMessage) {
  open_capability(*app, ctx, "geometry", "line_intersection", false);
  start_compute(*app, ctx);
  ComputedMessage m;
  m.result.outcome = INVALID_INPUT;
  m.result.message = "line_intersection: the lines are parallel.";
  m.serial = app->compute_serial;
  app->results_tx.send(std::move(m));
  auto texts = frames(2);
  EXPECT_TRUE(has_text(texts, "An input cannot be used"));
  EXPECT_TRUE(has_text(texts, "line_intersection: the lines are parallel."));
  EXPECT_FALSE(has_text_containing(texts, "Computed in"));
  EXPECT_FALSE(has_text(texts, "No figure is drawn for these inputs."));
  EXPECT_FALSE(has_text(texts, "Copy the whole message")) << "a short message is shown whole";
}

TEST_F(HeadlessWindowTest, ALongMessageIsCutButCopiedWhole) {
  open_capability(*app, ctx, "geometry", "line_intersection", false);
  start_compute(*app, ctx);
  ComputedMessage m;
  m.result.outcome = INVALID_INPUT;
  // A refusal quoting a long input: 2000 characters, the middle marked so a cut shows.
  m.result.message = "points: cannot read " + std::string(990, '1') + "MIDDLE" + std::string(984, '2');
  const std::string whole = m.result.message;
  m.serial = app->compute_serial;
  app->results_tx.send(std::move(m));
  auto texts = frames(2);
  EXPECT_FALSE(has_text_containing(texts, "MIDDLE")) << "the card shows the message cut";
  const CapturedText* copy = find_text(texts, "Copy the whole message");
  ASSERT_NE(copy, nullptr);
  click(*copy);
  EXPECT_EQ(g_clipboard, whole);
}

TEST_F(HeadlessWindowTest, FiguresAreShownInCardsAndAFailedOneSaysSo) {
  open_capability(*app, ctx, "geometry", "line_intersection", false);
  start_compute(*app, ctx);
  ComputedMessage m;
  m.result.outcome = SOLVED;
  m.result.solved = true;
  FigureImage drawn{"lines", "The two lines", "Where they meet.", "<svg/>",
                    std::make_shared<const FigureRaster>(FigureRaster{std::vector<uint8_t>(32, 200), 4, 2})};
  FigureImage failed{"zoom", "Close up", "", "<svg/>", nullptr};
  m.figures = {drawn, failed};
  m.serial = app->compute_serial;
  app->results_tx.send(std::move(m));
  auto texts = frames(2);
  EXPECT_TRUE(has_text(texts, "FIGURES FOR THESE INPUTS"));
  EXPECT_TRUE(has_text(texts, "The two lines"));
  EXPECT_TRUE(has_text(texts, "Where they meet."));
  EXPECT_TRUE(has_text(texts, "This figure could not be drawn."));
  EXPECT_FALSE(has_text(texts, "No figure is drawn for these inputs."));
}

TEST_F(HeadlessWindowTest, TheThemeSwitchAndTheAboutWindow) {
  auto texts = frames(2);
  const CapturedText* theme = find_text(texts, "\u263e Dark");
  ASSERT_NE(theme, nullptr);
  click(*theme);
  EXPECT_TRUE(app->dark);
  EXPECT_TRUE(theme_is_dark());
  texts = frames(1);
  EXPECT_TRUE(has_text(texts, "\u2600 Light"));

  const CapturedText* about = find_text(texts, "About");
  ASSERT_NE(about, nullptr);
  click(*about);
  EXPECT_TRUE(app->about_open);
  texts = frames(3);
  EXPECT_TRUE(has_text(texts, "Version 1.2.0"));
  EXPECT_TRUE(has_text_containing(texts, "76 capabilities in 13 topics (model version 1.0.3)."));
  EXPECT_TRUE(has_text(texts, "Everything is computed on this computer. The app makes no network connection."));
}

// About closes with its close button, with Esc and with a click outside it, not with a click
// inside; its keyboard line names Tab.
TEST_F(HeadlessWindowTest, AboutClosesWithEscOrAClickOutside) {
  auto texts = frames(2);
  const CapturedText about = *find_text(texts, "About");
  auto open_about = [&] {
    click(about);
    auto shown = frames(3);
    EXPECT_TRUE(app->about_open);
    return shown;
  };
  texts = open_about();
  const CapturedText* keyboard = nullptr;
  for (const CapturedText& t : texts)
    if (t.text.rfind("Keyboard: ", 0) == 0) keyboard = &t;
  ASSERT_NE(keyboard, nullptr);
  EXPECT_NE(keyboard->text.find("Tab"), std::string::npos) << keyboard->text;

  click(*keyboard);  // inside
  EXPECT_TRUE(app->about_open);
  tap(GLFW_KEY_ESCAPE);
  frames(2);
  EXPECT_FALSE(app->about_open);

  open_about();
  app->search_text = "cone";  // Esc closes About and leaves the search alone
  app->focus_search = true;
  frames(3);
  tap(GLFW_KEY_ESCAPE);
  frames(2);
  EXPECT_FALSE(app->about_open);
  EXPECT_EQ(app->search_text, "cone");

  app->search_text.clear();
  texts = frames(2);
  open_about();
  ImGui::GetIO().MousePos = ImVec2(1300, 850);  // the page's empty corner
  ImGui::GetIO().MouseDown[0] = true;
  frame();
  ImGui::GetIO().MouseDown[0] = false;
  frames(2);
  EXPECT_FALSE(app->about_open);
}

// A click outside the About window only closes it: nothing behind it acts on that click (a topic
// stays shut, the theme stays, the brand leaves the page open, a Copy copies nothing). Closed so,
// or by Esc, after it was opened with the mouse, the focus goes back where it was before the
// click on "About": the field that had the keyboard takes it back, a focused button is focused
// again, and a page just opened still holds the focus; the next Tab goes on from there.
TEST_F(HeadlessWindowTest, AClickOutsideAboutOnlyClosesIt) {
  app->spawn = &spawn_inline;
  const std::string title = "About " + make_window_title();
  const IndexModel* model = find_catalog_model(load_catalog(), "geometry");
  const IndexTopic& topic = model->topics.back();
  ASSERT_TRUE(std::none_of(topic.caps.begin(), topic.caps.end(),
                           [](const IndexCap& c) { return c.id == "sphere_measures"; }));
  const std::string topic_row = "tree:" + topic.name + "/" + topic.caps.front().id;
  auto listed = [&](const std::string& place) {
    return std::find(app->focus.order.begin(), app->focus.order.end(), place) != app->focus.order.end();
  };
  // The page opened afresh, with nothing holding the focus.
  auto open_sphere = [&] {
    if (ImGui::GetIO().WantTextInput) tap(GLFW_KEY_ESCAPE);
    apply_open_option(*app, ctx, "geometry/sphere_measures");
    auto texts = frames(3);
    EXPECT_EQ(focused(), "");
    return texts;
  };
  // Opens About with a click on its button; the window's rectangle on the screen.
  auto open_about = [&](const std::vector<CapturedText>& texts) {
    click(*find_text(texts, "About"));
    frames(2);
    EXPECT_TRUE(app->about_open);
    const ImGuiWindow* about = ImGui::FindWindowByName(title.c_str());
    return about ? about->Rect() : ImRect();
  };

  struct Behind {
    const char* text;
    std::function<bool()> acted;
  };
  const std::vector<Behind> behind = {
      {topic.name.c_str(), [&] { return listed(topic_row); }},
      {"\u263e Dark", [&] { return app->dark; }},
      {"ORVANE", [&] { return capability_page(*app) == nullptr; }},
      {"Copy", [&] { return !g_clipboard.empty(); }},
  };
  for (const Behind& b : behind) {
    SCOPED_TRACE(b.text);
    const auto texts = open_sphere();
    const CapturedText* place = nullptr;
    for (const CapturedText& t : texts)
      if (t.text == b.text && !place) place = &t;
    ASSERT_NE(place, nullptr);
    const CapturedText target = *place;
    const ImRect about = open_about(texts);
    ASSERT_FALSE(about.Contains(ImVec2((target.min.x + target.max.x) / 2, (target.min.y + target.max.y) / 2)));
    ASSERT_FALSE(b.acted());
    click(target);
    frames(3);
    EXPECT_FALSE(app->about_open);
    EXPECT_FALSE(b.acted());
  }

  const CapturedText page_corner{"", ImVec2(1300, 850), ImVec2(1300, 850)};
  struct Close {
    const char* how;
    std::function<void()> close;
  };
  const std::vector<Close> closes = {
      {"Esc", [&] { tap(GLFW_KEY_ESCAPE), frames(4); }},
      {"a click outside", [&] { click(page_corner), frames(3); }},
  };
  // Where the focus was: a field with the keyboard, a button Tab reached, or nowhere on a page
  // just opened (whose first place the next Tab goes to).
  for (const char* was : {"value:radius", "compute", ""}) {
    for (const Close& c : closes) {
      SCOPED_TRACE(std::string(was) + ", closed by " + c.how);
      const auto texts = open_sphere();
      if (*was) {
        app->focus.request = was;
        frames(3);
        ASSERT_EQ(focused(), was);
      }
      open_about(texts);
      EXPECT_EQ(focused(), "about:close");
      c.close();
      EXPECT_FALSE(app->about_open);
      EXPECT_EQ(focused(), was);
      EXPECT_EQ(ImGui::GetIO().WantTextInput, std::string_view(was) == "value:radius");
      const auto at = std::find(app->focus.order.begin(), app->focus.order.end(), *was ? was : "value:radius");
      ASSERT_TRUE(at != app->focus.order.end() && at + 1 != app->focus.order.end());
      const std::string next = *was ? *(at + 1) : *at;
      tab(0);
      EXPECT_EQ(focused(), next);
    }
  }
}

// The spots drawn in the focus ring's colour on the title bar of `window` (a few pixels
// around it, as a ring reaches past what it rings): their bounding box, or an empty box.
ImRect ring_on_title_bar(const char* window_name) {
  const ImU32 ring = ImGui::GetColorU32(ImGuiCol_NavHighlight);
  const ImGuiWindow* window = ImGui::FindWindowByName(window_name);
  if (!window) return ImRect();
  const ImRect bar = window->TitleBarRect();
  ImRect box(FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX);
  for (const ImDrawVert& v : window->DrawList->VtxBuffer)
    if (v.col == ring && v.pos.y > bar.Min.y - 6 && v.pos.y < bar.Max.y + 6) box.Add(v.pos);
  return box.Min.x <= box.Max.x ? box : ImRect();
}

// A dialog owns the keyboard while it is open. Opened from the keyboard, the About window's
// close button holds the focus, ringed; no key reaches the window behind it (Tab and Shift+Tab
// stay inside, Enter and Space compute nothing and open no topic, Ctrl+K waits); Enter on
// its close button closes it, as Esc does, and the focus goes back where it was.
TEST_F(HeadlessWindowTest, TheAboutWindowOwnsTheKeyboard) {
  app->spawn = &spawn_inline;
  open_capability(*app, ctx, "geometry", "line_intersection", true);
  frames(3);
  const std::string title = "About " + make_window_title();
  auto focus_on = [&](const std::string& name) {
    app->focus.request = name;
    frames(2);
    ASSERT_EQ(focused(), name);
  };
  auto open_about_from = [&](const std::string& place) {
    focus_on(place);
    app->about_open = true;
    frames(2);
    ASSERT_EQ(app->focus.order, std::vector<std::string>{"about:close"});
    ASSERT_EQ(focused(), "about:close");
  };

  struct Keys {
    const char* what;
    std::function<void()> send;
  };
  const std::vector<Keys> kept_inside = {
      {"Tab", [&] { tab(0); }},
      {"Shift+Tab", [&] { tab(GLFW_MOD_SHIFT); }},
      {"Tab twice", [&] { tab(0), tab(0); }},
      {"Ctrl+K", [&] { ctrl(GLFW_KEY_K), frames(3); }},
      {"Ctrl+Enter", [&] { ctrl(GLFW_KEY_ENTER), frames(3); }},
  };
  open_about_from("about");
  const uint64_t serial = app->compute_serial;
  for (const Keys& k : kept_inside) {
    k.send();
    EXPECT_TRUE(app->about_open) << k.what;
    EXPECT_EQ(focused(), "about:close") << k.what;
    EXPECT_EQ(app->compute_serial, serial) << k.what;
    EXPECT_FALSE(app->search_active) << k.what;
  }

  // The ring is drawn around the title bar's close button: a click inside it closes the window.
  const ImRect ring = ring_on_title_bar(title.c_str());
  ASSERT_GT(ring.GetWidth(), 4.0f);
  CapturedText close_spot;
  close_spot.min = close_spot.max = ring.GetCenter();
  click(close_spot);
  frames(2);
  EXPECT_FALSE(app->about_open);

  // With nothing of the dialog focused (a click inside it let go of the close button), Enter
  // and Space still act nowhere behind it: no compute on the bare page.
  open_about_from("about");
  const auto texts = frames(1);
  const CapturedText* version = find_text(texts, "Version 1.2.0");
  ASSERT_NE(version, nullptr);
  click(*version);
  EXPECT_EQ(focused(), "");
  for (int key : {GLFW_KEY_ENTER, GLFW_KEY_SPACE}) {
    tap(key);
    frames(3);
    EXPECT_TRUE(app->about_open);
    EXPECT_EQ(app->compute_serial, serial) << key;
  }
  tab(GLFW_MOD_SHIFT);
  EXPECT_EQ(focused(), "about:close");
  tap(GLFW_KEY_ESCAPE);
  frames(3);
  EXPECT_FALSE(app->about_open);
  EXPECT_EQ(focused(), "about");

  // Keys typed quickly, each acted on as soon as its frame comes: a Tab inside the dialog,
  // Esc right behind it, then Tab and Tab again as soon as the focus is back on "about". The
  // Tabs go on from "about", not from the dialog's close button the first Tab was still
  // settling on (which is gone, and restarted the order at its first place).
  open_about_from("about");
  tap(GLFW_KEY_TAB);
  tap(GLFW_KEY_ESCAPE);
  for (int i = 0; i < 3 && (app->about_open || focused() != "about"); ++i) frame();
  ASSERT_FALSE(app->about_open);
  ASSERT_EQ(focused(), "about");
  const auto at_about = std::find(app->focus.order.begin(), app->focus.order.end(), "about");
  ASSERT_TRUE(at_about != app->focus.order.end() && at_about + 2 < app->focus.order.end());
  tap(GLFW_KEY_TAB);
  frame();
  tap(GLFW_KEY_TAB);
  frames(4);
  EXPECT_EQ(focused(), *(at_about + 2));

  // Opened over a focused topic: Enter closes the dialog and leaves the topic shut; the focus
  // is back on the topic, where Tab goes on as before.
  const IndexTopic& topic = find_catalog_model(load_catalog(), "geometry")->topics.back();
  const std::string head = "topic-head:" + topic.name;
  const std::string row = "tree:" + topic.name + "/" + topic.caps.front().id;
  auto listed = [&](const std::string& place) {
    return std::find(app->focus.order.begin(), app->focus.order.end(), place) != app->focus.order.end();
  };
  ASSERT_FALSE(listed(row));
  open_about_from(head);
  tab(0);
  tap(GLFW_KEY_ENTER);
  frames(3);
  EXPECT_FALSE(app->about_open);
  EXPECT_FALSE(listed(row));
  EXPECT_EQ(focused(), head);
  EXPECT_EQ(app->compute_serial, serial);

  // Opened while a text field had the keyboard: the field lets it go, and takes it back.
  const std::string field = "value:" + capability_page(*app)->form.rows[0].symbol;
  const std::string before = capability_page(*app)->form.rows[0].value;
  focus_on(field);
  app->about_open = true;
  frames(2);
  EXPECT_EQ(focused(), "about:close");
  type("9");
  frames(2);
  EXPECT_EQ(capability_page(*app)->form.rows[0].value, before);
  tap(GLFW_KEY_ESCAPE);
  frames(4);
  EXPECT_EQ(focused(), field);
}

// Every way home (the brand clicked or pressed) opens the overview as any page opens: from its
// top, and with no search result highlighted, although the page left was one of them.
TEST_F(HeadlessWindowTest, TheBrandOpensTheOverviewFromItsTopWithNoRowHighlighted) {
  app->search = &three_line_rows;
  ImGui::GetIO().DisplaySize = ImVec2(800, 600);
  const std::string b = "Angle between two lines";
  auto page_scroll = [] {
    for (ImGuiWindow* w : GImGui->Windows)
      if (std::string_view(w->Name).find("page-scroll") != std::string_view::npos) return w;
    return static_cast<ImGuiWindow*>(nullptr);
  };
  struct Way {
    const char* what;
    std::function<void(const std::vector<CapturedText>&)> go;
  };
  const std::vector<Way> ways = {
      {"click", [&](const std::vector<CapturedText>& texts) { click(*find_text(texts, "ORVANE")); }},
      {"Enter", [&](const std::vector<CapturedText>&) {
         app->focus.request = "home";
         frames(2);
         tap(GLFW_KEY_ENTER);
       }},
  };
  for (const Way& way : ways) {
    app->page = HomePage{};
    app->search_text = "line";
    auto texts = frames(2);
    const CapturedText* row = nullptr;
    for (const CapturedText& c : texts)
      if (c.text == b && c.min.x < 330) row = &c;
    ASSERT_NE(row, nullptr);
    click(*row);
    texts = frames(2);
    ASSERT_NE(capability_page(*app), nullptr);
    ASSERT_TRUE(search_row_highlighted(texts, b)) << way.what;
    ImGuiWindow* scroll = page_scroll();
    ASSERT_NE(scroll, nullptr);
    ImGui::SetScrollY(scroll, scroll->ScrollMax.y);
    texts = frames(2);
    ASSERT_GT(scroll->Scroll.y, 40) << way.what;

    way.go(texts);
    texts = frames(3);
    EXPECT_TRUE(std::holds_alternative<HomePage>(app->page)) << way.what;
    for (const char* listed : {"Intersection of two lines", "Angle between two lines", "Coordinates of a triangle"})
      EXPECT_FALSE(search_row_highlighted(texts, listed)) << way.what << " " << listed;
    EXPECT_EQ(scroll->Scroll.y, 0) << way.what;
    const CapturedText* heading = find_text(texts, "Geometry");
    ASSERT_NE(heading, nullptr);
    EXPECT_GE(heading->min.y, scroll->InnerRect.Min.y) << way.what;
    // Down in the box starts at the first row again.
    app->focus_search = true;
    frames(3);
    tap(GLFW_KEY_DOWN);
    frames(2);
    EXPECT_EQ(app->search_selection, 0u) << way.what;
    app->search_text.clear();
    ImGui::GetIO().MousePos = ImVec2(790, 590);
    ImGui::GetIO().MouseDown[0] = true;
    frame();
    ImGui::GetIO().MouseDown[0] = false;
    frames(2);
  }
}

// A result row's Copy button shows its hover text beside it, never over another row's Copy.
TEST_F(HeadlessWindowTest, TheCopyHoverTextLeavesTheOtherCopyButtonsClear) {
  app->spawn = &spawn_inline;
  open_capability(*app, ctx, "geometry", "line_intersection", true);
  auto texts = frames(3);
  std::vector<CapturedText> copies;
  for (const CapturedText& t : texts)
    if (t.text == "Copy") copies.push_back(t);
  ASSERT_GE(copies.size(), 2u);
  for (size_t i = 0; i < copies.size(); ++i) {
    ImGui::GetIO().MousePos = ImVec2((copies[i].min.x + copies[i].max.x) * 0.5f, (copies[i].min.y + copies[i].max.y) * 0.5f);
    frames(45);  // the hover text waits for the pointer to rest
    const ImGuiWindow* tip = nullptr;
    for (ImGuiWindow* w : GImGui->Windows)
      if ((w->Flags & ImGuiWindowFlags_Tooltip) && w->Active) tip = w;
    ASSERT_NE(tip, nullptr) << i;
    const ImRect shown(tip->Pos, ImVec2(tip->Pos.x + tip->Size.x, tip->Pos.y + tip->Size.y));
    for (const CapturedText& c : copies)
      EXPECT_FALSE(shown.Overlaps(ImRect(c.min, c.max))) << "hovering Copy " << i;
    EXPECT_GE(shown.Min.x, 0) << i;
  }
}

// A question asked in a low window opens its page with the reading card's top in view, while
// the keyboard goes to the first input the question left out, lower down.
TEST_F(HeadlessWindowTest, AReadingInALowWindowShowsTheTopOfItsCard) {
  app->ask = &run_ask;
  app->read_as = &read_inputs_as;
  ImGui::GetIO().DisplaySize = ImVec2(800, 600);
  frames(2);
  const auto texts = ask("Find the volume of a cone with radius 5.");
  EXPECT_EQ(focused(), "value:r1");
  const CapturedText* head = nullptr;
  for (const CapturedText& t : texts)
    if (t.text.rfind("Read as:", 0) == 0) head = &t;
  ASSERT_NE(head, nullptr);
  const ImGuiWindow* scroll = nullptr;
  for (ImGuiWindow* w : GImGui->Windows)
    if (std::string_view(w->Name).find("page-scroll") != std::string_view::npos) scroll = w;
  ASSERT_NE(scroll, nullptr);
  EXPECT_GE(head->min.y, scroll->InnerRect.Min.y);
  EXPECT_LE(head->max.y, scroll->InnerRect.Max.y);
  // The field has the keyboard: what is typed lands there.
  type("7");
  frames(2);
  ASSERT_NE(capability_page(*app), nullptr);
  EXPECT_EQ(capability_page(*app)->form.rows[0].value, "7");
}

// Without a window manager the window can be made narrower than its minimum: the side panel
// squeezes for those frames and takes its chosen width back when the window grows.
TEST_F(HeadlessWindowTest, TheSidePanelWidthRecoversWhenTheWindowGrows) {
  auto side_width = [] { return ImGui::FindWindowByName("##side-panel")->Size.x; };
  ImGuiIO& io = ImGui::GetIO();
  frames(2);
  EXPECT_FLOAT_EQ(side_width(), 330);
  app->side_width = 400;  // as the user's drag of its edge leaves it
  frames(2);
  EXPECT_FLOAT_EQ(side_width(), 400);
  io.DisplaySize = ImVec2(500, 860);
  frames(2);
  EXPECT_FLOAT_EQ(side_width(), 300);  // leaves the page 200
  io.DisplaySize = ImVec2(300, 860);
  frames(2);
  EXPECT_FLOAT_EQ(side_width(), 250);  // never below its minimum
  io.DisplaySize = ImVec2(1320, 860);
  frames(2);
  EXPECT_FLOAT_EQ(side_width(), 400);
}

// The window as it opens on small screens (see WindowPlacement), and smaller: the top bar's
// Ask, theme switch and About stay inside it, and a click reaches each.
TEST_F(HeadlessWindowTest, TheTopBarsButtonsAreReachableOnSmallScreens) {
  app->ask = [](std::string_view) -> std::variant<AskReading, NotRead> { return NotRead{"not read", {}}; };
  for (const ImVec2 size : {ImVec2(1320, 703), ImVec2(1024, 640), ImVec2(976, 610), ImVec2(636, 448),
                            ImVec2(480, 360)}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y)));
    ImGui::GetIO().DisplaySize = size;
    app->ask_text = "a question";
    app->not_read.reset();
    const bool dark = app->dark;
    auto texts = frames(2);
    for (const char* name : {"Ask", dark ? "\u2600 Light" : "\u263e Dark", "About"}) {
      const CapturedText* button = find_text(texts, name);
      ASSERT_NE(button, nullptr) << name;
      EXPECT_GE(button->min.x, 0.0f) << name;
      EXPECT_LE(button->max.x, size.x) << name;
      EXPECT_LE(button->max.y, size.y) << name;
    }
    click(*find_text(texts, "Ask"));
    EXPECT_TRUE(app->not_read.has_value());
    click(*find_text(texts, dark ? "\u2600 Light" : "\u263e Dark"));
    EXPECT_NE(app->dark, dark);
    click(*find_text(frames(1), "About"));
    EXPECT_TRUE(app->about_open);
    tap(GLFW_KEY_ESCAPE);
    frames(2);
  }
}

TEST_F(HeadlessWindowTest, TopicCardLinksFitTheirCardsAtTheSmallestWindow) {
  ImGui::GetIO().DisplaySize = ImVec2(760, 520);
  const auto texts = frames(3);
  size_t whole = 0, cut = 0;
  for (const IndexModel& model : load_catalog())
    for (const IndexTopic& topic : model.topics)
      for (const IndexCap& c : topic.caps) {
        if (has_text(texts, c.title)) {
          ++whole;
          continue;
        }
        // Not whole: a start of the title with "…" after it, narrower than the window's
        // half (the cards stand two or more to a row beside the side panel).
        const CapturedText* shown = nullptr;
        for (const CapturedText& t : texts)
          if (t.text.size() > 3 && t.text.ends_with("…") &&
              c.title.compare(0, t.text.size() - 3, t.text, 0, t.text.size() - 3) == 0)
            shown = &t;
        ASSERT_NE(shown, nullptr) << c.title;
        EXPECT_LT(shown->max.x - shown->min.x, 760.0f / 2) << c.title;
        ++cut;
      }
  EXPECT_GT(whole, 0u);
  EXPECT_GT(cut, 0u) << "at 760 px some titles are too long for their card";
}

TEST_F(HeadlessWindowTest, LongTitlesEndInAnEllipsisThatFits) {
  ImGui::NewFrame();
  const std::string title = "Circumcircle of a triangle: circumcentre and circumradius";
  const float whole = ImGui::CalcTextSize(title.c_str()).x;
  EXPECT_EQ(ui::fit_text(title, whole), title);
  for (float width : {0.9f * whole, 0.5f * whole, 60.0f}) {
    const std::string cut = ui::fit_text(title, width);
    ASSERT_GE(cut.size(), 3u);
    EXPECT_EQ(cut.substr(cut.size() - 3), "\u2026");
    EXPECT_EQ(title.compare(0, cut.size() - 3, cut, 0, cut.size() - 3), 0) << cut;
    EXPECT_NE(cut[cut.size() - 4], ' ') << cut;
    EXPECT_LE(ImGui::CalcTextSize(cut.c_str()).x, width);
  }
  EXPECT_EQ(ui::fit_text(title, 1), "\u2026");
  ImGui::EndFrame();
}

TEST_F(HeadlessWindowTest, TheOverviewLinkAndTheTreeOpenPages) {
  auto texts = frames(2);
  const CapturedText* overview = find_text(texts, "Overview \u00b7 76 capabilities");
  ASSERT_NE(overview, nullptr);
  click(*overview);
  EXPECT_TRUE(std::holds_alternative<ModelPage>(app->page));

  // Opening a capability from elsewhere opens its topic in the tree.
  open_capability(*app, ctx, "geometry", "angle_between_lines", true);
  texts = frames(2);
  const CapturedText* row = nullptr;
  for (const CapturedText& t : texts)
    if (t.text == "Angle between two lines" && t.min.x < 330) row = &t;
  ASSERT_NE(row, nullptr) << "the row is listed in the side panel";
  EXPECT_FALSE(app->reveal_capability);
  const CapturedText* other = nullptr;
  for (const CapturedText& t : texts)
    if (t.text == "Intersection of two lines" && t.min.x < 330) other = &t;
  ASSERT_NE(other, nullptr);
  click(*other);
  ASSERT_NE(capability_page(*app), nullptr);
  EXPECT_EQ(capability_page(*app)->key, "line_intersection");
}

// Every size is baked for every character of the built-in data: at two pixels per point
// the atlas must still fit the texture size any OpenGL 3 driver offers in practice.
// The window opens as large as asked (1320 x 860 points, at least 760 x 520) where the monitor's
// work area holds it with the window system's frame around it, else as large as the work area
// holds, at its top-left corner; below the least size only where the work area is smaller still.
// Screen coordinates, the content scale applied (2 on the HiDPI rows).
TEST(WindowPlacement, TheWindowFitsTheWorkArea) {
  struct Row {
    const char* screen;
    ScreenRect work_area;
    FrameExtents frame;
    int width, height, min_width, min_height;
    WindowPlacement want;
  };
  using Pos = std::pair<int, int>;
  const std::vector<Row> rows = {
      // 1920 x 1080 under a 27-pixel panel, a 37-pixel title bar and 1-pixel borders: fits.
      {"1920x1080", {0, 27, 1920, 1053}, {1, 37, 1, 1}, 1320, 860, 760, 520, {1320, 860, 760, 520, std::nullopt}},
      // A 1366 x 768 laptop: 741 - 37 - 1 = 703 high, at the work area's corner inside the frame.
      {"1366x768", {0, 27, 1366, 741}, {1, 37, 1, 1}, 1320, 860, 760, 520, {1320, 703, 760, 520, Pos{1, 64}}},
      // 1024 x 640 with no window manager: no frame, the whole screen.
      {"1024x640 bare", {0, 0, 1024, 640}, {0, 0, 0, 0}, 1320, 860, 760, 520, {1024, 640, 760, 520, Pos{0, 0}}},
      // 1024 x 640 with a 48-pixel dock on the left and a 30-pixel title bar.
      {"1024x640 dock", {48, 0, 976, 640}, {0, 30, 0, 0}, 1320, 860, 760, 520, {976, 610, 760, 520, Pos{48, 30}}},
      // Narrower than asked only across: the height is as asked, the window at the corner.
      {"1280x1024", {0, 0, 1280, 1024}, {2, 30, 2, 2}, 1320, 860, 760, 520, {1276, 860, 760, 520, Pos{2, 30}}},
      // Smaller than the least size: the work area, which the user may not grow past either.
      {"640x480", {0, 0, 640, 480}, {2, 30, 2, 2}, 1320, 860, 760, 520, {636, 448, 636, 448, Pos{2, 30}}},
      {"700x900", {0, 0, 700, 900}, {0, 0, 0, 0}, 1320, 860, 760, 520, {700, 860, 700, 520, Pos{0, 0}}},
      // A second monitor right of the first.
      {"second 1366x768", {1920, 0, 1366, 768}, {1, 37, 1, 1}, 1320, 860, 760, 520,
       {1320, 730, 760, 520, Pos{1921, 37}}},
      // Content scale 2: 2640 x 1720 asked, 1520 x 1040 at least.
      {"3840x2160 scale 2", {0, 0, 3840, 2160}, {2, 60, 2, 2}, 2640, 1720, 1520, 1040,
       {2640, 1720, 1520, 1040, std::nullopt}},
      {"2560x1440 scale 2", {0, 64, 2560, 1376}, {0, 74, 0, 0}, 2640, 1720, 1520, 1040,
       {2560, 1302, 1520, 1040, Pos{0, 138}}},
      // Exactly the work area less the frame: fits, placed by the window system.
      {"exact", {0, 0, 1322, 899}, {1, 37, 1, 2}, 1320, 860, 760, 520, {1320, 860, 760, 520, std::nullopt}},
      // No work area known, or a frame that leaves none of it: as asked.
      {"no work area", {0, 0, 0, 0}, {0, 0, 0, 0}, 1320, 860, 760, 520, {1320, 860, 760, 520, std::nullopt}},
      {"frame past the area", {0, 0, 400, 300}, {0, 300, 0, 0}, 1320, 860, 760, 520,
       {1320, 860, 760, 520, std::nullopt}},
      // Frame extents a window system got wrong (below 0) count as none.
      {"negative frame", {0, 0, 1024, 640}, {-5, -30, -5, -5}, 1320, 860, 760, 520,
       {1024, 640, 760, 520, Pos{0, 0}}},
  };
  for (const Row& r : rows)
    EXPECT_EQ(place_window(r.work_area, r.frame, r.width, r.height, r.min_width, r.min_height), r.want) << r.screen;
}

TEST(FontsTest, TheAtlasCoversTheDataAndFitsATexture) {
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  ASSERT_TRUE(install_fonts(io, 2.0f));
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  std::printf("font atlas at scale 2: %d x %d\n", w, h);
  EXPECT_LE(w, 8192);
  EXPECT_LE(h, 8192);
  ImFont* body = font_for(BODY_TEXT);
  ASSERT_NE(body, nullptr);
  EXPECT_FLOAT_EQ(body->FontSize, 29.0f);
  for (ImWchar c : {ImWchar(0x03b8), ImWchar(0x2211), ImWchar(0x2026), ImWchar(0x2600), ImWchar(0x263e)})
    EXPECT_NE(body->FindGlyphNoFallback(c), nullptr) << std::hex << c;
  // The bold faces borrow what they lack from DejaVu Sans.
  EXPECT_NE(font_for(FontFamily::Bold, 19.0f)->FindGlyphNoFallback(0x263e), nullptr);
  EXPECT_EQ(font_for(FontFamily::Bold, 18.0f), font_for(FontFamily::Bold, 19.0f));
  install_fonts(io, 1.0f);  // back to one pixel per point for the cases after this one
  ImGui::DestroyContext();
}

TEST(LayoutTest, GridColumnsAndCutTexts) {
  EXPECT_EQ(ui::grid_columns(659, 330, 3), 1);
  EXPECT_EQ(ui::grid_columns(660, 330, 3), 2);
  EXPECT_EQ(ui::grid_columns(989, 330, 3), 2);
  EXPECT_EQ(ui::grid_columns(990, 330, 3), 3);
  EXPECT_EQ(ui::grid_columns(5000, 330, 3), 3);
  EXPECT_EQ(ui::grid_columns(10, 330, 3), 1);
  EXPECT_EQ(ui::grid_columns(1080, 360, 3), 3);
  EXPECT_EQ(ui::grid_columns(719, 360, 3), 1);

  EXPECT_EQ(ui::cut_text(std::string(1500, 'a'), 1500), std::string(1500, 'a'));
  EXPECT_EQ(ui::cut_text(std::string(1501, 'a'), 1500), std::string(1500, 'a') + " \u2026");
  // Characters, not bytes: θ is two bytes.
  std::string thetas;
  for (int i = 0; i < 4; ++i) thetas += "\u03b8";
  EXPECT_EQ(ui::cut_text(thetas, 4), thetas);
  EXPECT_EQ(ui::cut_text(thetas, 3), "\u03b8\u03b8\u03b8 \u2026");

  // Start, end and length; characters, not bytes.
  EXPECT_EQ(ui::shorten_text("abcdefghij", 10), "abcdefghij");
  EXPECT_EQ(ui::shorten_text("abcdefghijk", 6), "abcd \u2026 jk (11 characters)");
  EXPECT_EQ(ui::shorten_text(thetas + "xyz", 3), "\u03b8\u03b8 \u2026 z (7 characters)");
  const std::string huge = "got '" + std::string(1 << 20, '7') + "'.";
  EXPECT_LT(ui::shorten_text(huge, 600).size(), 650u);
}

// ---- The real window under Xvfb ---------------------------------------------------------

// How long the real-window tests wait for anything the display server or the window does. A
// loaded machine (software GL, a sanitizer build, two cores shared with other windows under
// test) takes tens of seconds for the first frame and seconds for a later one. Every wait
// ends as soon as what it waits for holds, so only a failing test waits this long; a
// fixed pause would be too short under load or slow for nothing.
constexpr std::chrono::seconds kPatience{120};

// Polls `done` every `every` until it holds or kPatience has passed; whether it held.
bool wait_until(const std::function<bool()>& done,
                std::chrono::milliseconds every = std::chrono::milliseconds(100)) {
  const auto until = std::chrono::steady_clock::now() + kPatience;
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(every);
  }
}

// The toolkit's OpenGL loader (Dear ImGui 1.86) stores one entry past its table, which a
// build with the undefined-behaviour sanitizer stops at; such a run says so and is skipped.
bool stopped_in_gl_loader(const std::string& err) {
  return err.find("imgui_impl_opengl3_loader.h") != std::string::npos && err.find("runtime error") != std::string::npos;
}

// Xvfb on a free display; the display number, or -1 when it cannot run here.
// Other test runs share the machine, each with servers of its own, and two things let one
// server disturb another. A server picking its number itself (-displayfd) takes no lock file,
// yet it unlinks /tmp/.X11-unix/X<n> when it tries n and again when it stops, so a socket
// file may belong to a server that is gone or be missing for one that runs; this one listens
// on the abstract socket alone, which is bound atomically and released only by its holder.
// And a server resets when its last client leaves (wait_for_display's probe is such a client):
// on a loaded machine the reset takes so long, or leaves the server not answering, that the
// next client fails to open the display; -noreset keeps the server as it started.
class Xvfb {
 public:
  explicit Xvfb(const char* screen = "1400x940x24") {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      int devnull = open("/dev/null", O_RDWR);
      dup2(devnull, 1);
      dup2(devnull, 2);
      std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp",
             "-nolisten", "unix", "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    if (pid_ < 0) {
      close(fds[0]);
      return;
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < deadline) {
      if (poll(&p, 1, 200) > 0) {
        char buf[32];
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        number.append(buf, static_cast<size_t>(n));
        if (number.find('\n') != std::string::npos) break;
      }
    }
    close(fds[0]);
    if (!number.empty() && number.find('\n') != std::string::npos) display_ = std::stoi(number);
  }
  ~Xvfb() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  int display() const { return display_; }
  std::string name() const { return ":" + std::to_string(display_); }

 private:
  pid_t pid_ = -1;
  int display_ = -1;
};

// The output of a command run with DISPLAY set.
std::string command_output(const std::string& display, const std::string& command) {
  return test::run("DISPLAY=" + display + " " + command + " 2>/dev/null").out;
}

// The few Xlib calls the test needs, loaded at run time (the test program does not link
// the X library itself).
struct Xlib {
  void* handle = nullptr;
  Display* (*open)(const char*) = nullptr;
  int (*close)(Display*) = nullptr;
  Atom (*intern)(Display*, const char*, Bool) = nullptr;
  Status (*send)(Display*, Window, Bool, long, XEvent*) = nullptr;
  int (*flush)(Display*) = nullptr;
  XImage* (*get_image)(Display*, Drawable, int, int, unsigned, unsigned, unsigned long, int) = nullptr;
  Status (*attributes)(Display*, Window, XWindowAttributes*) = nullptr;
  XErrorHandler (*set_error_handler)(XErrorHandler) = nullptr;

  // A window that is gone makes calls on it fail; that must not end the test program.
  static int ignore_error(Display*, XErrorEvent*) { return 0; }

  Xlib() {
    handle = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!handle) return;
    open = reinterpret_cast<decltype(open)>(dlsym(handle, "XOpenDisplay"));
    close = reinterpret_cast<decltype(close)>(dlsym(handle, "XCloseDisplay"));
    intern = reinterpret_cast<decltype(intern)>(dlsym(handle, "XInternAtom"));
    send = reinterpret_cast<decltype(send)>(dlsym(handle, "XSendEvent"));
    flush = reinterpret_cast<decltype(flush)>(dlsym(handle, "XFlush"));
    get_image = reinterpret_cast<decltype(get_image)>(dlsym(handle, "XGetImage"));
    attributes = reinterpret_cast<decltype(attributes)>(dlsym(handle, "XGetWindowAttributes"));
    set_error_handler = reinterpret_cast<decltype(set_error_handler)>(dlsym(handle, "XSetErrorHandler"));
    if (set_error_handler) set_error_handler(&ignore_error);
  }
  bool ok() const { return open && close && intern && send && flush && get_image && attributes && set_error_handler; }
};

// Saves the window's pixels as a PNG and returns how many distinct colours it has (0 when
// no picture could be taken); `corner` gets the pixel at (4, 4).
size_t screenshot(const Xlib& x, const std::string& display, unsigned long window, const std::string& path,
                  uint32_t* corner) {
  Display* d = x.open(display.c_str());
  if (!d) return 0;
  XWindowAttributes a{};
  size_t colours = 0;
  if (x.attributes(d, window, &a) && a.width > 8 && a.height > 8) {
    XImage* img = x.get_image(d, window, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height),
                              AllPlanes, ZPixmap);
    if (img) {
      std::vector<uint8_t> rgb(static_cast<size_t>(a.width) * static_cast<size_t>(a.height) * 3);
      std::set<uint32_t> seen;
      for (int y = 0; y < a.height; ++y)
        for (int xx = 0; xx < a.width; ++xx) {
          unsigned long p = XGetPixel(img, xx, y);
          uint8_t* o = &rgb[(static_cast<size_t>(y) * static_cast<size_t>(a.width) + static_cast<size_t>(xx)) * 3];
          o[0] = static_cast<uint8_t>((p >> 16) & 255);
          o[1] = static_cast<uint8_t>((p >> 8) & 255);
          o[2] = static_cast<uint8_t>(p & 255);
          if (seen.size() < 100000) seen.insert(static_cast<uint32_t>(p & 0xFFFFFF));
          if (xx == 4 && y == 4) *corner = static_cast<uint32_t>(p & 0xFFFFFF);
        }
      XDestroyImage(img);
      stbi_write_png(path.c_str(), a.width, a.height, 3, rgb.data(), a.width * 3);
      colours = seen.size();
    }
  }
  x.close(d);
  return colours;
}

// A display server just started may not take clients yet on a loaded machine: a program
// starts once the display answers.
void wait_for_display(const Xlib& x, const std::string& display) {
  if (!x.ok()) return;
  wait_until([&] {
    Display* d = x.open(display.c_str());
    if (d) x.close(d);
    return d != nullptr;
  });
}

// The id of the window of class orvane-geometry once it is mapped (a window found before
// that takes no keyboard focus), as xdotool prints it. Empty when none appeared: the program
// `pid` has then ended and been waited for, or is killed.
std::string wait_for_window(const std::string& display, pid_t pid) {
  std::string id;
  bool ended = false;
  wait_until([&] {
    id = command_output(display, "xdotool search --onlyvisible --classname orvane-geometry");
    ended = id.empty() && waitpid(pid, nullptr, WNOHANG) == pid;
    return !id.empty() || ended;
  });
  if (id.empty() && !ended) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  return id.substr(0, id.find('\n'));
}

void ask_to_close(const Xlib& x, const std::string& display, unsigned long window) {
  Display* d = x.open(display.c_str());
  if (!d) return;
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = window;
  ev.xclient.message_type = x.intern(d, "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = static_cast<long>(x.intern(d, "WM_DELETE_WINDOW", False));
  ev.xclient.data.l[1] = CurrentTime;
  x.send(d, window, False, NoEventMask, &ev);
  x.flush(d);
  x.close(d);
}

// Waits for a child; its exit code, or -1 after the timeout (the child is then killed).
int wait_exit(pid_t pid, std::chrono::seconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

const std::string kProgram = std::string(OV_BIN_DIR) + "/orvane-geometry";

// Runs the program to its end with a given DISPLAY; its exit code, standard output and error.
int run_program_with(const std::vector<std::string>& args, const char* display, std::string* out, std::string* err) {
  int out_fds[2], err_fds[2];
  if (pipe(out_fds) != 0 || pipe(err_fds) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out_fds[1], 1);
    dup2(err_fds[1], 2);
    close(out_fds[0]);
    close(err_fds[0]);
    if (display)
      setenv("DISPLAY", display, 1);
    else
      unsetenv("DISPLAY");
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    std::vector<char*> argv{const_cast<char*>(kProgram.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(kProgram.c_str(), argv.data());
    _exit(127);
  }
  close(out_fds[1]);
  close(err_fds[1]);
  auto drain = [](int fd, std::string* to) {
    char buf[4096];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0) to->append(buf, static_cast<size_t>(n));
    close(fd);
  };
  drain(out_fds[0], out);
  drain(err_fds[0], err);
  return wait_exit(pid, std::chrono::seconds(60));
}

TEST(ProgramTest, ConsoleAnswersAndAWindowThatCannotOpen) {
  std::string out, err;
  EXPECT_EQ(run_program_with({"-h", "--version"}, nullptr, &out, &err), 0);
  EXPECT_EQ(out, "ORVANE Geometry 1.2.0 (model geometry)\n");
  out.clear();
  EXPECT_EQ(run_program_with({"--selftest", "--help"}, nullptr, &out, &err), 0);
  EXPECT_EQ(out.rfind("usage: orvane-geometry [--open", 0), 0u);

  // A command line the window cannot start from: the reason and the usage line, exit 2,
  // and no window is tried.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--bogus"},
                                               std::vector<std::string>{"--frobnicate", "--selftest"},
                                               std::vector<std::string>{"--version", "-V"},
                                               std::vector<std::string>{"--open", "geometry/\x1b[2J"},
                                               std::vector<std::string>{"--theme", "purple"},
                                               std::vector<std::string>{"--open", "nosuch/thing"}}) {
    SCOPED_TRACE(args[0]);
    out.clear();
    err.clear();
    EXPECT_EQ(run_program_with(args, "", &out, &err), 2);
    EXPECT_EQ(err.rfind("orvane-geometry: ", 0), 0u) << err;
    EXPECT_NE(err.find("\nusage: orvane-geometry [--open"), std::string::npos) << err;
    EXPECT_TRUE(out.empty());
  }
  EXPECT_NE(err.find("no capability 'nosuch/thing' to open"), std::string::npos) << err;

  // A control character of an argument is written escaped.
  err.clear();
  EXPECT_EQ(run_program_with({"--open", "geometry/\x1b[2J\r"}, "", &out, &err), 2);
  EXPECT_EQ(err.rfind("orvane-geometry: no capability 'geometry/\\x1b[2J\\r' to open\n", 0), 0u) << err;

  // Console text to a full disk: the reason, exit status 1; the self-test stops before it runs.
  for (const char* option : {"--version", "--help", "--selftest"}) {
    SCOPED_TRACE(option);
    const ov::test::Output r = ov::test::run(kProgram + " " + option + " 2>&1 >/dev/full");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "orvane-geometry: cannot write standard output: No space left on device\n");
  }
  // A file-size limit is said alike, not a death by SIGXFSZ.
  const std::string limited_file = "/tmp/ov_console_size_limited_" + std::to_string(::getpid());
  for (const char* option : {"--version", "--selftest"}) {
    SCOPED_TRACE(std::string("ulimit -f 0, ") + option);
    const ov::test::Output r = ov::test::run("(ulimit -f 0; " + kProgram + " " + option + " 2>&1 >" + limited_file + ")");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "orvane-geometry: cannot write standard output: File too large\n");
  }
  std::remove(limited_file.c_str());

  out.clear();
  err.clear();
  EXPECT_EQ(run_program_with({"--open", "geometry/line_intersection"}, "", &out, &err), 1);
  EXPECT_EQ(err.rfind("ORVANE could not open its window: ", 0), 0u) << err;
  EXPECT_TRUE(out.empty());
}

// The whole self-test, as from a console without a display: every capability solved, every
// formula typeset, the questions asked, and the verdict in the exit code.
TEST(ProgramTest, SelfTestPassesWithoutADisplay) {
  std::string out, err;
  const int code = run_program_with({"--selftest"}, "", &out, &err);
  EXPECT_EQ(out.rfind("ORVANE Geometry 1.2.0 self-test: 1 models\n", 0), 0u) << out;
  EXPECT_NE(out.find("\nSUMMARY models=1 capabilities=76 solved=76 not_answered=0 crashed=0 "), std::string::npos)
      << out;
  EXPECT_NE(out.find("figures_not_drawn=0 "), std::string::npos) << out;
  EXPECT_NE(out.find("\nASK example_questions=76 "), std::string::npos) << out;
  EXPECT_NE(out.find("\nMATH formulas=76 "), std::string::npos) << out;
  EXPECT_NE(out.find(" failed=0\n"), std::string::npos) << out;
  EXPECT_NE(out.find("\nASK example_questions=76 read_as_own_capability="), std::string::npos) << out;
  EXPECT_EQ(out.find("  not built: "), std::string::npos) << out;
  EXPECT_NE(out.find(" => PASS\n"), std::string::npos) << out;
  EXPECT_EQ(code, 0) << out;
  // Quiet: nothing on standard error unless ORVANE_SELFTEST_VERBOSE is set.
  EXPECT_EQ(err, "");
}

// Runs the program under Xvfb with `option` `value` (--open a capability, --ask a question),
// checks its window, saves a screenshot as build/`shot_name` (to look at) and closes it
// through the window manager's close message.
// With no option the program opens on its home page; with a size the window is resized to
// it before the screenshot.
struct WindowSize {
  int width, height;
};
// Opens the program with `option` and `value` on a display of its own (`screen`, as Xvfb takes
// it), checks its window's names and that it opens at `opens_at`, resizes it to `size` when given,
// saves a screenshot as build/`shot_name` (to look at) and closes it.
void open_screenshot_and_close(const std::string& value, const std::string& shot_name,
                               const char* option = "--open", std::optional<WindowSize> size = std::nullopt,
                               const char* screen = "1400x940x24", WindowSize opens_at = {1320, 860}) {
  Xvfb xvfb(screen);
  if (xvfb.display() < 0) GTEST_SKIP() << "Xvfb cannot run here; the real window is not tested";
  const std::string display = xvfb.name();
  if (command_output(display, "command -v xdotool").empty() || command_output(display, "command -v xprop").empty())
    GTEST_SKIP() << "xdotool and xprop are needed to find the window (scripts/setup installs them)";

  // The real-window tests run side by side, each on its own display: each keeps its own
  // record of what the program wrote on standard error.
  const std::string err_path = test::temp_path(shot_name + ".err");
  Xlib x;
  wait_for_display(x, display);
  pid_t pid = fork();
  if (pid == 0) {
    setenv("DISPLAY", display.c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    // Mesa and X11 keep allocations to the end; they are not the program's leaks.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    int devnull = open("/dev/null", O_RDWR);
    dup2(devnull, 1);
    int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err >= 0) dup2(err, 2);
    if (option) execl(kProgram.c_str(), kProgram.c_str(), option, value.c_str(), static_cast<char*>(nullptr));
    else execl(kProgram.c_str(), kProgram.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  ASSERT_GT(pid, 0);
  auto program_err = [&err_path] {
    std::string text;
    if (FILE* f = std::fopen(err_path.c_str(), "r")) {
      char buf[4096];
      while (size_t n = std::fread(buf, 1, sizeof buf, f)) text.append(buf, n);
      std::fclose(f);
    }
    return text;
  };

  std::string id = wait_for_window(display, pid);
  if (id.empty()) {
    if (stopped_in_gl_loader(program_err())) GTEST_SKIP() << "the sanitizer stops in the toolkit's GL loader";
    FAIL() << "no window of class orvane-geometry appeared\n" << program_err();
  }
  const std::string props = command_output(display, "xprop -id " + id + " WM_NAME WM_CLASS _NET_WM_NAME");
  EXPECT_NE(props.find("WM_NAME(STRING) = \"ORVANE Geometry\""), std::string::npos) << props;
  EXPECT_NE(props.find("WM_CLASS(STRING) = \"orvane-geometry\", \"orvane-geometry\""), std::string::npos) << props;
  const std::string geometry = command_output(display, "xdotool getwindowgeometry " + id);
  const std::string opened = std::to_string(opens_at.width) + "x" + std::to_string(opens_at.height);
  EXPECT_NE(geometry.find(opened), std::string::npos) << geometry;
  if (size) {
    const std::string wh = std::to_string(size->width) + " " + std::to_string(size->height);
    command_output(display, "xdotool windowsize " + id + " " + wh);
    const std::string resized = command_output(display, "xdotool getwindowgeometry " + id);
    EXPECT_NE(resized.find(std::to_string(size->width) + "x" + std::to_string(size->height)), std::string::npos)
        << resized;
  }

  const unsigned long window = std::stoul(id);
  if (!x.ok()) {
    std::printf("libX11 cannot be loaded: no screenshot, and the window is killed instead of closed\n");
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return;
  }
  // The first frames: the window is shot until it shows more than its first blank fill.
  const std::string shot = std::string(OV_BIN_DIR) + "/../" + shot_name;
  uint32_t corner = 0;
  size_t colours = 0;
  bool ended = false;
  wait_until(
      [&] {
        ended = waitpid(pid, nullptr, WNOHANG) == pid;
        if (!ended) colours = screenshot(x, display, window, shot, &corner);
        return ended || colours > 20;
      },
      std::chrono::milliseconds(500));
  if (ended) {
    if (stopped_in_gl_loader(program_err())) GTEST_SKIP() << "the sanitizer stops in the toolkit's GL loader";
    FAIL() << "the program ended by itself\n" << program_err();
  }
  // One frame more, so the answer has arrived too.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  colours = screenshot(x, display, window, shot, &corner);
  std::printf("screenshot: %s (%zu colours)\n", shot.c_str(), colours);
  EXPECT_GT(colours, 20u) << "the window shows more than a blank fill";
  EXPECT_EQ(corner, 0xEEECF3u) << "the top bar's light surface colour";

  ask_to_close(x, display, window);
  EXPECT_EQ(wait_exit(pid, kPatience), 0);
}

TEST(RealWindowTest, TheProgramOpensItsWindowAndClosesCleanly) {
  open_screenshot_and_close("geometry/line_intersection", "window-test.png");
}

// The home page at the smallest window: the topic cards' links end in "…" where they do not
// fit (look at the screenshot).
TEST(RealWindowTest, TheHomePageAtTheSmallestWindow) {
  open_screenshot_and_close("", "home-760x520.png", nullptr, WindowSize{760, 520});
}

// On a screen smaller than the window's size it opens as large as the screen holds (there is no
// window manager here, so no frame), with the top bar's Ask, theme switch and About in it (look
// at the screenshot, build/small-screen-test.png).
TEST(RealWindowTest, TheWindowOpensWithinASmallScreen) {
  open_screenshot_and_close("geometry/sphere_measures", "small-screen-test.png", "--open", std::nullopt,
                            "1024x640x24", {1024, 640});
}

// A formula with a fraction and a radical, typeset (look at the screenshot).
TEST(RealWindowTest, AFormulaWithAFractionAndARadicalIsTypeset) {
  open_screenshot_and_close("geometry/cone_measures", "formula-test.png");
}

// A question read into cone_measures with its inputs filled in and its answer shown (look at
// the screenshot).
TEST(RealWindowTest, AQuestionAskedAtStartOpensItsReading) {
  open_screenshot_and_close("Find the volume of a cone with radius 7 and height 4.", "ask-test.png", "--ask");
}

// The ask box's example question asked at start: read and answered (look at the screenshot).
TEST(RealWindowTest, TheAskBoxsExampleAskedAtStartIsAnswered) {
  force_geometry_model();
  open_screenshot_and_close(ask_example_question(), "hint-test.png", "--ask");
}

// The program's window options, in a child that draws on `display` with software GL.
WindowOptions child_window_options(const std::string& display) {
  setenv("DISPLAY", display.c_str(), 1);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  WindowOptions options;
  options.title = "ORVANE Geometry";
  options.app_id = "orvane-geometry";
  return options;
}

// Runs `body` in a child whose standard error goes to `*err_fd` (read it with read_all).
pid_t fork_child(const std::function<int()>& body, int* err_fd) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    dup2(fds[1], 2);
    const int code = body();
    std::fflush(nullptr);
    _exit(code);
  }
  close(fds[1]);
  *err_fd = fds[0];
  return pid;
}

// Everything left to read from `fd`, which is then closed.
std::string read_all(int fd) {
  std::string text;
  char buf[4096];
  ssize_t n;
  while ((n = read(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
  close(fd);
  return text;
}

// The window layer in a child of this process, so that what the GL driver keeps to the end
// stays out of this process; 0 when the answer was on screen.
int run_window_child(const std::string& display) {
  WindowOptions options = child_window_options(display);
  LaunchOptions launch;
  launch.open = "geometry/line_intersection";
  bool texture_made = false;
  bool answer_shown = false;
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  options.after_frame = [&] {
    std::vector<CapturedText> texts = ui::capture_end();
    if (has_text(texts, "x = 2") && has_text(texts, "y = 1")) answer_shown = true;
    ui::capture_begin();
    return answer_shown || std::chrono::steady_clock::now() > deadline;
  };
  auto result = run_window(options, [&](UiContext& ctx, float scale) -> std::unique_ptr<WindowApp> {
    const uint8_t pixels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 0};
    texture_made = ctx.upload_texture("fig-test", 2, 2, pixels) != nullptr;
    auto app = std::make_unique<AppWindow>(create_app(ctx, launch, scale));
    ui::capture_begin();
    return app;
  });
  ui::capture_end();
  if (!result) {
    std::fprintf(stderr, "window: %s\n", result.error().c_str());
    return 2;
  }
  if (!texture_made) return 3;
  return answer_shown ? 0 : 4;
}

TEST(RealWindowTest, TheWindowShowsTheAnswerOfTheOpenedCapability) {
  Xvfb xvfb;
  if (xvfb.display() < 0) GTEST_SKIP() << "Xvfb cannot run here; the real window is not tested";
  Xlib x;
  wait_for_display(x, xvfb.name());
  int err_fd = -1;
  const pid_t pid = fork_child([&] { return run_window_child(xvfb.name()); }, &err_fd);
  ASSERT_GT(pid, 0);
  const std::string err = read_all(err_fd);
  const int code = wait_exit(pid, kPatience);
  if (code != 0 && stopped_in_gl_loader(err)) GTEST_SKIP() << "the sanitizer stops in the toolkit's GL loader";
  EXPECT_EQ(code, 0) << "2: no window, 3: no texture, 4: no answer on screen\n" << err;
}


// The window layer in a child, with keys typed by xdotool through the window system: what the
// fields hold and where the focus is are written to `state_path` after every frame that
// changed them, for the test to read. Ends when the window is asked to close, or after a
// frame drawn well past every wait of the test (the test is then gone).
// `open` is the capability the window opens with ("" for the home page). With a `hold_path`,
// the window's second frame ends by writing "held=yes" and waiting until that file exists:
// what the test types meanwhile is read in the third frame, the last the window draws
// after it opens before it waits for events. Each text of `places` drawn in the frame is
// written as "at:<text>=x y", the screen point at its middle (the last drawn of that text: a
// page's own, after the side panel's), for the mouse to go to.
int run_keyboard_child(const std::string& display, const std::string& state_path, const std::string& open,
                       const std::string& hold_path, const std::vector<std::string>& places) {
  WindowOptions options = child_window_options(display);
  LaunchOptions launch;
  if (!open.empty()) launch.open = open;
  AppWindow* window = nullptr;
  std::string written;
  int frames = 0;
  const auto deadline = std::chrono::steady_clock::now() + 10 * kPatience;
  options.after_frame = [&] {
    const App& app = window->app();
    const bool hold = !hold_path.empty() && ++frames == 2;
    std::string state = std::string(hold ? "held=yes\n" : "") + "search=" + app.search_text + "\nask=" + app.ask_text +
                        "\nfocus=" + app.focus.field.value_or(app.focus.button.value_or("")) +
                        "\nlist=" + app.focus.list.value_or("") + "\ndark=" + (app.dark ? "yes" : "no") +
                        "\nabout=" + (app.about_open ? "yes" : "no") +
                        "\nselection=" + std::to_string(app.search_selection) +
                        "\nreading=" + (app.reading_capability ? app.reading_capability->key : "") + "\n";
    // Which of the side panel's search rows the mouse can reach: the first, the last and the
    // highlighted one, each drawn whole in the list's view or not.
    const std::vector<CapturedText> texts = ui::capture_end();
    ui::capture_begin();
    for (const CapturedText& t : texts)
      if (t.text.starts_with("Your question: ")) state += "question=" + t.text + "\n";
    for (const std::string& place : places) {
      const CapturedText* at = nullptr;
      for (const CapturedText& t : texts)
        if (t.text == place) at = &t;
      if (at)
        state += "at:" + place + "=" + std::to_string(static_cast<int>((at->min.x + at->max.x) / 2)) + " " +
                 std::to_string(static_cast<int>((at->min.y + at->max.y) / 2)) + "\n";
    }
    if (app.search) {
      const std::vector<SearchItem> rows = app.search(app.search_text, 60);
      auto shown = [&](size_t i) { return i < rows.size() && result_row_shown(texts, rows[i].title) ? "yes" : "no"; };
      state += std::string("first_row_shown=") + shown(0) + "\nlast_row_shown=" + shown(rows.size() - 1) +
               "\nhighlight_shown=" + shown(app.search_selection) + "\n";
    }
    if (const CapabilityPage* page = capability_page(app)) {
      state += "page=" + page->key + "\n";
      for (const InputRow& row : page->form.rows) state += row.symbol + "=" + row.value + "\n";
      state += std::string("out_of_date=") + (result_out_of_date(*page) ? "yes" : "no") + "\n";
      state += std::string("answer=") + (page->result && page->result->solved ? page->result->rows[0].text : "") + "\n";
    }
    if (state != written) {
      const std::string tmp = state_path + ".tmp";
      if (FILE* f = std::fopen(tmp.c_str(), "w")) {
        std::fwrite(state.data(), 1, state.size(), f);
        std::fclose(f);
        std::rename(tmp.c_str(), state_path.c_str());
        written = state;
      }
    }
    if (hold) {
      const auto until = std::chrono::steady_clock::now() + kPatience;
      while (access(hold_path.c_str(), F_OK) != 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::chrono::steady_clock::now() > deadline;
  };
  auto result = run_window(options, [&](UiContext& ctx, float scale) -> std::unique_ptr<WindowApp> {
    auto app = std::make_unique<AppWindow>(create_app(ctx, launch, scale));
    window = app.get();
    ui::capture_begin();
    return app;
  });
  ui::capture_end();
  if (!result) {
    std::fprintf(stderr, "window: %s\n", result.error().c_str());
    return 2;
  }
  return 0;
}

std::string read_text_file(const std::string& path) {
  std::string text;
  if (FILE* f = std::fopen(path.c_str(), "r")) {
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, f)) text.append(buf, n);
    std::fclose(f);
  }
  return text;
}

// One step typed at the real window: an xdotool command, and the lines the window's state
// (run_keyboard_child) holds after it.
struct KeyStep {
  std::string xdotool;
  std::vector<std::string> want;
  std::string clipboard;  // put on the system clipboard (by xclip) before the keys, when not empty
};

// Opens the window layer on `open` in a child under Xvfb, gives it the keyboard focus, waits
// until its state holds every line of `ready`, then types each step with xdotool and waits
// until the state holds every line the step wants; then saves a screenshot as
// build/`shot_name` (to look at) and closes the window. A step types into what the steps
// before it left, so the first step whose state never comes ends the typing. With `hold`, the
// first step is typed while the window is held in its second frame (run_keyboard_child). A
// step's "{text}" for a text of `places` is the point the window last drew it at.
void type_at_window(const std::string& open, const std::vector<std::string>& ready,
                    const std::vector<KeyStep>& steps, const std::string& shot_name, bool hold = false,
                    const std::vector<std::string>& places = {}) {
  Xvfb xvfb;
  if (xvfb.display() < 0) GTEST_SKIP() << "Xvfb cannot run here; the real window is not tested";
  const std::string display = xvfb.name();
  if (command_output(display, "command -v xdotool").empty())
    GTEST_SKIP() << "xdotool is needed to type at the window (scripts/setup installs it)";
  const bool pastes = std::any_of(steps.begin(), steps.end(), [](const KeyStep& s) { return !s.clipboard.empty(); });
  if (pastes && command_output(display, "command -v xclip").empty())
    GTEST_SKIP() << "xclip is needed to put text on the clipboard (scripts/setup installs it)";
  const std::string state_path = test::temp_path(shot_name + ".state");
  std::remove(state_path.c_str());
  Xlib x;
  wait_for_display(x, display);
  int err_fd = -1;
  const std::string hold_path = hold ? test::temp_path(shot_name + ".go") : std::string();
  if (hold) std::remove(hold_path.c_str());
  const pid_t pid =
      fork_child([&] { return run_keyboard_child(display, state_path, open, hold_path, places); }, &err_fd);
  ASSERT_GT(pid, 0);
  auto child_err = [&] { return read_all(err_fd); };

  const std::string id = wait_for_window(display, pid);
  if (id.empty()) {
    const std::string err = child_err();
    if (stopped_in_gl_loader(err)) GTEST_SKIP() << "the sanitizer stops in the toolkit's GL loader";
    FAIL() << "no window appeared\n" << err;
  }
  // xdotool types at the window holding the keyboard focus; the display server has to say
  // it is this one before the first key goes.
  const bool focused = wait_until([&] {
    command_output(display, "xdotool windowfocus " + id);
    return command_output(display, "xdotool getwindowfocus") == id + "\n";
  });
  EXPECT_TRUE(focused) << "the window never took the keyboard focus";

  // Waits until the window's state holds every line of `want`; the lines it still lacks (none
  // when it holds them all), and the state last read in `state`.
  std::string state;
  auto wait_for = [&](const std::vector<std::string>& want) {
    std::vector<std::string> lacking;
    wait_until([&] {
      state = "\n" + read_text_file(state_path);
      lacking.clear();
      for (const std::string& w : want)
        if (state.find("\n" + w + "\n") == std::string::npos) lacking.push_back(w);
      return lacking.empty();
    });
    std::string lines;
    for (const std::string& w : lacking) lines += "\n  " + w;
    return lines;
  };
  if (focused) {
    std::vector<std::string> ready_lines = ready;
    if (hold) ready_lines.push_back("held=yes");
    const std::string lacking = wait_for(ready_lines);
    EXPECT_EQ(lacking, "") << "before typing, the window never held these lines" << "\n" << state;
    for (size_t i = 0; lacking.empty() && i < steps.size(); ++i) {
      if (!steps[i].clipboard.empty()) {
        // xclip stays behind to hand the text to whoever pastes it, until the display ends.
        const std::string clip_path = test::temp_path(shot_name + ".clip");
        if (FILE* f = std::fopen(clip_path.c_str(), "wb")) {
          std::fwrite(steps[i].clipboard.data(), 1, steps[i].clipboard.size(), f);
          std::fclose(f);
        }
        command_output(display, "xclip -selection clipboard -i " + clip_path + " >/dev/null");
        std::remove(clip_path.c_str());
      }
      std::string command = steps[i].xdotool;
      for (const std::string& place : places) {
        const std::string mark = "{" + place + "}";
        const size_t line = state.find("\nat:" + place + "=");
        const size_t at = command.find(mark);
        if (at == std::string::npos) continue;
        EXPECT_NE(line, std::string::npos) << "the window never drew " << place << "\n" << state;
        if (line == std::string::npos) break;
        const size_t from = line + 5 + place.size();
        command.replace(at, mark.size(), state.substr(from, state.find('\n', from) - from));
      }
      command_output(display, "xdotool " + command);
      if (hold && i == 0) {
        // The keys are the display server's once xdotool has ended; a moment more for them
        // to reach the window's queue, then the window goes on.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        if (FILE* f = std::fopen(hold_path.c_str(), "w")) std::fclose(f);
      }
      const std::string after = wait_for(steps[i].want);
      EXPECT_EQ(after, "") << "after xdotool " << steps[i].xdotool << ", the window never held these lines\n"
                           << state;
      if (!after.empty()) break;
    }
  }

  if (x.ok()) {
    uint32_t corner = 0;
    const std::string shot = std::string(OV_BIN_DIR) + "/../" + shot_name;
    EXPECT_GT(screenshot(x, display, std::stoul(id), shot, &corner), 20u);
    std::printf("screenshot: %s\n", shot.c_str());
    ask_to_close(x, display, std::stoul(id));
  } else {
    kill(pid, SIGTERM);
  }
  const int code = wait_exit(pid, kPatience);
  const std::string err = child_err();
  EXPECT_EQ(code, 0) << err;
  if (hold) std::remove(hold_path.c_str());
}

// Each step is one xdotool command: its keys follow each other 12 ms apart (30 ms for the
// Backspaces), faster than the window draws its frames.
std::string keys_of(std::string_view text) {
  std::string keys;
  for (char c : text) keys += std::string(" ") + c;
  return keys;
}

// Keys typed at the real window as a user types them, quickly: Ctrl+A and Shift+Home/End
// select, 30 Backspaces 30 ms apart remove 30 characters, Tab leaves the search box and walks
// the page in reading order, Space presses the focused Compute, and an edited form marks its
// answer out of date until then (look at the screenshot, build/keyboard-test.png).
TEST(RealWindowTest, KeysTypedAtTheWindowActAsTyped) {
  std::string thirty_backspaces = "key --delay 30";
  for (int i = 0; i < 30; ++i) thirty_backspaces += " BackSpace";
  const std::string forty = "abcdefghijklmnopqrstuvwxyz0123456789abcd";
  type_at_window("geometry/cone_measures",
                 // the worked example's answer (pi * 3**2 * 4 / 3 = 37.69911184307752)
                 {"answer=37.6991"},
                 {
                     {"key ctrl+k" + keys_of("cone"), {"search=cone", "focus=search"}},
                     {"key ctrl+a" + keys_of("circle"), {"search=circle"}},
                     {"key Home shift+End x", {"search=x"}},
                     {"key a b c shift+Home y", {"search=y"}},
                     {"key ctrl+a" + keys_of(forty), {"search=" + forty}},
                     {thirty_backspaces, {"search=abcdefghij"}},
                     // Nothing matches: Tab goes from the box straight to the page's first field.
                     {"key Tab 7", {"search=abcdefghij", "focus=value:radius", "radius=7"}},
                     {"key ctrl+a 1 0", {"radius=10", "out_of_date=yes"}},
                     {"key Tab", {"focus=value:height"}},
                     {"key Tab", {"focus=compute"}},
                     {"key Tab Tab", {"focus=copy:volume"}},
                     {"key shift+Tab", {"focus=reset"}},
                     {"key shift+Tab", {"focus=compute"}},
                     {"key space", {"out_of_date=no", "answer=418.879"}},  // pi * 10**2 * 4 / 3 = 418.8790204786391
                 },
                 "keyboard-test.png");
}

// Enter in a field at the real window computes and leaves the field with the keyboard: on the
// sphere's page Tab, 2, Enter, 0, Enter typed at once give the radius 20, computed, with the
// field still holding the keyboard, and the next Tab goes on from it to Compute (look at the
// screenshot, build/enter-field-test.png).
TEST(RealWindowTest, EnterInAFieldComputesAndKeepsTheField) {
  type_at_window("geometry/sphere_measures",
                 // 4/3 pi r**3 (CPython 3.12: 113.09733552923254, 33510.32163829113)
                 {"radius=3", "answer=113.097"},
                 {
                     {"key Tab 2 Return 0 Return",
                      {"radius=20", "focus=value:radius", "out_of_date=no", "answer=33510.3"}},
                     {"key Tab", {"focus=compute"}},
                 },
                 "enter-field-test.png");
}

// A choice input is a Tab stop at the real window: Space opens its list, Down and Enter pick
// the next solid, and Tab, Enter on Compute give that solid's answer (an octahedron has 6
// vertices). The screenshot (build/menu-keys-test.png) shows the list open on the ring.
TEST(RealWindowTest, AChoiceInputIsPickedFromTheKeyboard) {
  type_at_window("geometry/platonic_solid", {"solid=cube", "answer=8"},
                 {
                     {"key Tab", {"focus=value:solid"}},
                     {"key space", {"list=value:solid"}},
                     {"key Down Return", {"solid=octahedron", "list=", "focus=value:solid", "out_of_date=yes"}},
                     {"key Tab Tab Return", {"out_of_date=no", "answer=6"}},
                     {"key shift+Tab shift+Tab space Down", {"focus=value:solid", "list=value:solid"}},
                 },
                 "menu-keys-test.png");
}

// The home page's topic links are Tab stops at the real window: past the top bar and the side
// panel, Tab reaches the first capability of the first topic, and Enter opens it with its
// worked example computed.
TEST(RealWindowTest, ATopicLinkIsOpenedFromTheKeyboard) {
  const IndexModel* model = find_catalog_model(load_catalog(), "geometry");
  ASSERT_TRUE(model && !model->topics.empty() && !model->topics[0].caps.empty());
  const std::string first = model->topics[0].caps[0].id, second = model->topics[0].caps[1].id;
  std::string tabs = "key";
  for (size_t i = 0; i <= places_before_the_page().size(); ++i) tabs += " Tab";
  type_at_window("", {"focus="},
                 {
                     {tabs, {"focus=topic:" + first}},
                     {"key Tab shift+Tab", {"focus=topic:" + first}},
                     {"key Return", {"page=" + first, "out_of_date=no"}},
                 },
                 "topic-keys-test.png");
}

// The keyboard path from a search into the page it opened, at the real window: Ctrl+K, a query,
// Enter, Tab and a digit put the digit in the page's first field, not in the search box; typed
// at once (one xdotool command) and a step at a time.
TEST(RealWindowTest, TabAfterASearchGoesIntoThePageItOpened) {
  type_at_window("", {"focus="},
                 {
                     {"key ctrl+k" + keys_of("cone") + " Return Tab 8",
                      {"search=cone", "page=cone_measures", "focus=value:radius", "radius=8", "selection=0"}},
                     {"key ctrl+k", {"focus=search"}},
                     {"key ctrl+a" + keys_of("sphere"), {"search=sphere"}},
                     {"key Return", {"page=sphere_measures", "focus="}},
                     {"key Tab 7", {"search=sphere", "focus=value:radius", "radius=7"}},
                 },
                 "search-tab-test.png");
}

// Everything a click reaches is reached by Tab at the real window, in reading order, and pressed
// by Enter or Space: the top bar's theme switch and About, the side panel's topics and
// capabilities, the ask box's Ask button and a question's "Or read as" links. Reset then takes
// the reading card away (look at the screenshot, build/panel-keys-test.png).
TEST(RealWindowTest, TheTopBarThePanelAndTheReadingsAreReachedByTab) {
  const IndexModel* model = find_catalog_model(load_catalog(), "geometry");
  ASSERT_TRUE(model && !model->topics.empty() && !model->topics[0].caps.empty());
  const std::string topic = model->topics[0].name, first = model->topics[0].caps[0].id;
  type_at_window("", {"focus="},
                 {
                     {"key Tab", {"focus=home"}},
                     {"key Tab Tab Tab", {"focus=theme"}},
                     {"key Return", {"dark=yes", "focus=theme"}},
                     {"key Tab space", {"about=yes", "focus=about:close"}},
                     {"key Tab shift+Tab Tab", {"about=yes", "focus=about:close"}},
                     {"key Escape", {"about=no", "focus=about"}},
                     {"key Tab Tab", {"focus=overview"}},
                     {"key Tab", {"focus=topic-head:" + topic}},
                     {"key Return Tab", {"focus=tree:" + topic + "/" + first}},
                     {"key space", {"page=" + first}},
                     {"key ctrl+k shift+Tab", {"focus=about"}},
                     {"key shift+Tab shift+Tab shift+Tab", {"focus=ask"}},
                     // The reader reads this as frustum_measures, with four other readings, and
                     // waits in the first missing input.
                     {"type --delay 12 'Find the volume of a cone with radius 5.'",
                      {"ask=Find the volume of a cone with radius 5."}},
                     {"key Tab Return", {"page=frustum_measures", "focus=value:r1"}},
                     {"key shift+Tab", {"focus=read-as:sphere_measures"}},
                     {"key shift+Tab shift+Tab shift+Tab", {"focus=read-as:cone_measures"}},
                     {"key Return", {"page=cone_measures", "radius=5.0", "height=", "focus=value:height",
                                     "reading=cone_measures"}},
                     {"key 4 Tab Tab", {"height=4", "focus=reset"}},
                     {"key space", {"radius=3", "height=4", "reading="}},
                 },
                 "panel-keys-test.png");
}

// A question's card at the real window names the question it read while another is typed into
// the ask box and not yet asked; it changes when that one is asked. After another reading is
// picked with the mouse, whose form sends the keyboard to its missing input, one click on the
// ask box takes the keyboard at once: what is typed next goes into the box, never into the
// form, also when the click comes right after the pick (look at the screenshot,
// build/ask-box-click-test.png).
TEST(RealWindowTest, AClickOnTheAskBoxTakesTheKeyboardAndTheCardKeepsItsQuestion) {
  const std::string cone = "Cone: volume, slant height and surface area";
  const std::string question = "Find the volume of a cone with radius 5.";
  const std::string asked = "question=Your question: " + question;
  const std::string ask_box = "mousemove 400 20 click 1";  // the top bar's ask box, left of its button
  type_at_window(
      "", {"focus="},
      {
          {ask_box + " type --delay 12 '" + question + "'", {"focus=ask", "ask=" + question}},
          // Read as the frustum, waiting in its first input.
          {"key Return", {"page=frustum_measures", "focus=value:r1", asked}},
          {"mousemove {" + cone + "} click 1",
           {"page=cone_measures", "reading=cone_measures", "radius=5.0", "height=", "focus=value:height", asked}},
          {ask_box + " key ctrl+a type --delay 12 'area of a circle with radius 7'",
           {"focus=ask", "ask=area of a circle with radius 7", "height=", "page=cone_measures", asked}},
          // pi * 7**2 = 153.93804002589985 (CPython 3.12)
          {"key Return",
           {"page=circle_measures", "question=Your question: area of a circle with radius 7", "answer=153.938"}},
          {ask_box + " key ctrl+a type --delay 12 '" + question + "'", {"focus=ask", "ask=" + question}},
          {"key Return", {"page=frustum_measures", "focus=value:r1", asked}},
          // The click on the box right behind the pick, before its input need have taken the
          // keyboard: the pick is waited for, its keyboard request is not.
          {"mousemove {" + cone + "} click 1", {"page=cone_measures", "reading=cone_measures"}},
          {ask_box + " key ctrl+a type --delay 12 'sphere'", {"focus=ask", "ask=sphere", "height=", asked}},
      },
      "ask-box-click-test.png", false, {cone});
}

// The mouse wheel over a long list of search results at the real window scrolls it to its last
// rows, which stay in view (they used to snap back to the highlighted first row at once), and a
// click on the last row opens it. Scrolled back up, Up in the box brings the highlight it moves
// into view, and Tab the row it reaches (look at the screenshot, build/result-wheel-test.png).
TEST(RealWindowTest, TheWheelReachesTheLastSearchResults) {
  const std::vector<SearchItem> rows = search_capabilities("triangle", 60);
  ASSERT_GE(rows.size(), 3u);
  // The window opens at 1320x860 at the screen's corner; the list runs to its bottom, where
  // the last row is once the list is scrolled to its end.
  const std::string over_list = "mousemove 160 400";
  const std::string over_last_row = "mousemove 160 830";
  type_at_window("", {"focus="},
                 {
                     {"key ctrl+k" + keys_of("triangle"),
                      {"search=triangle", "selection=0", "highlight_shown=yes", "last_row_shown=no"}},
                     {over_list + " click --repeat 30 --delay 20 5", {"last_row_shown=yes", "highlight_shown=no"}},
                     // A list that snapped back could show its last rows for a frame, which the
                     // wait above takes: the click shows that they stayed in view.
                     {over_last_row + " click 1",
                      {"page=" + rows.back().key, "selection=" + std::to_string(rows.size() - 1),
                       "last_row_shown=yes"}},
                     {over_list + " click --repeat 30 --delay 20 4", {"first_row_shown=yes", "highlight_shown=no"}},
                     {"key ctrl+k Up", {"selection=" + std::to_string(rows.size() - 2), "highlight_shown=yes",
                                        "first_row_shown=no"}},
                     {"key Tab", {"focus=result:" + rows.front().key, "first_row_shown=yes"}},
                 },
                 "result-wheel-test.png");
}

// A click never overtakes keys typed before it: the window takes typed characters a frame at a
// time, and keys sent faster than it draws frames, then a click on Ask, used to ask with the
// question cut where the click came ("volume of a cyli", read as a sphere) and the rest typed into
// the page's radius field. Now every key goes into the ask box before the click acts: the whole
// question is read as the cylinder, and the radius field holds the radius read (look at the
// screenshot, build/click-after-keys-test.png).
TEST(RealWindowTest, KeysTypedBeforeAClickGoWhereTheyWereTyped) {
  const std::string question = "volume of a cylinder with radius 2 and height 5";
  type_at_window("", {"focus="},
                 {
                     {"mousemove 400 20 click 1", {"focus=ask"}},
                     // xdotool sends the keys 1 ms apart, the click right behind them.
                     {"type --delay 1 --args 1 '" + question + "' mousemove {Ask} click 1",
                      // pi * 2**2 * 5 = 62.83185307179586 (CPython 3.12)
                      {"ask=" + question, "page=cylinder_measures", "question=Your question: " + question,
                       "radius=2.0", "height=5.0", "answer=62.8319"}},
                 },
                 "click-after-keys-test.png", false, {"Ask"});
}

// Escape in a field after Enter computed its value gives that value back, not the one the field
// held when it was clicked: the radius 10 typed and computed stays when 99 is typed and Escape
// pressed, and the answer is not marked out of date. Likewise after Ctrl+Enter (look at the
// screenshot, build/escape-computed-test.png).
TEST(RealWindowTest, EscapeGivesBackTheValueLastComputed) {
  const std::string question = "area of a circle with radius 4";
  type_at_window("", {"focus="},
                 {
                     {"mousemove 400 20 click 1 type --delay 12 '" + question + "'", {"ask=" + question}},
                     // pi * 4**2 = 50.26548245743669, pi * 10**2 = 314.1592653589793,
                     // pi * 3**2 = 28.274333882308138 (CPython 3.12)
                     {"key Return", {"page=circle_measures", "radius=4.0", "answer=50.2655", "out_of_date=no"}},
                     {"mousemove {4.0} click 1", {"focus=value:radius"}},
                     {"key ctrl+a 1 0 Return", {"radius=10", "answer=314.159", "focus=value:radius", "out_of_date=no"}},
                     {"key ctrl+a 9 9", {"radius=99", "out_of_date=yes"}},
                     {"key Escape", {"radius=10", "out_of_date=no", "answer=314.159"}},
                     {"mousemove {10} click 1", {"focus=value:radius"}},
                     {"key ctrl+a 3 ctrl+Return", {"radius=3", "answer=28.2743", "focus=value:radius"}},
                     {"key ctrl+a 8 Escape", {"radius=3", "out_of_date=no", "answer=28.2743"}},
                 },
                 "escape-computed-test.png", false, {"4.0", "10"});
}

// A column of points on the system clipboard, as a spreadsheet (tabs, CRLF) or a text file (one
// point a line) puts it there, pastes into the polygon page's points field at the real window one
// point a row, by Ctrl+V or Shift+Insert, and Enter computes the polygon it holds: the
// triangle's area 6, the pentagon's 20 (look at the screenshot, build/paste-column-test.png).
// A key read in the last frame the window draws before it waits for events still finishes
// what it started: the Tab's field takes the keyboard in a frame after the Tab's. It used to
// sit half done (no field had the keyboard) until the next event came.
TEST(RealWindowTest, AKeyReadJustBeforeTheWindowWaitsIsCarriedThrough) {
  type_at_window("geometry/polygon_area", {"page=polygon_area"},
                 {
                     {"key Tab", {"focus=value:points"}},
                     {"key ctrl+a ctrl+v", {"points=1 1, 5 1, 1 4"}, "1 1\n5 1\n1 4\n"},
                     {"key Return", {"out_of_date=no", "answer=6"}},
                 },
                 "held-tab-test.png", true);
}

TEST(RealWindowTest, AColumnOfPointsPastesFromTheSystemClipboard) {
  // The worked example: a 4 by 3 rectangle.
  type_at_window("geometry/polygon_area", {"page=polygon_area", "answer=12"},
                 {
                     {"key Tab", {"focus=value:points"}},
                     {"key ctrl+a ctrl+v", {"points=1 1, 5 1, 1 4", "out_of_date=yes"}, "1\t1\r\n5\t1\r\n1\t4\r\n"},
                     {"key Return", {"out_of_date=no", "answer=6"}},
                     {"key Tab", {"focus=compute"}},
                     {"key shift+Tab", {"focus=value:points"}},
                     {"key ctrl+a shift+Insert", {"points=0 0, 4 0, 4 4, 2 6, 0 4", "out_of_date=yes"},
                      "0 0\n4 0\n4 4\n2 6\n0 4\n"},
                     {"key Return", {"out_of_date=no", "answer=20"}},
                 },
                 "paste-column-test.png");
}
}  // namespace
}  // namespace ov
