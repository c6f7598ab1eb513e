// The desktop window's state and what changes it.
//
// `App` holds everything the window shows: the page, the two ends of the result channel,
// the search and ask boxes, what the last question gave, the compute serial and a few
// one-frame flags. It lives on the UI thread and is never shared: workers get copies of
// what they need and a sender, and their one message per job comes back over the channel,
// where the frame takes it only if it belongs to the page and the compute now shown.
//
// The actions (`open_capability`, `open_reading`, `start_compute`, `submit_ask`) are what
// every button, link, key and start option goes through; `update_app` is one frame.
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
#include <variant>
#include <vector>

#include "desktop/internal/app_reading.h"
#include "desktop/internal/compute.h"
#include "desktop/internal/data.h"
#include "desktop/internal/focus.h"
#include "desktop/internal/window.h"

namespace ov {

inline constexpr std::string_view GEOMETRY_ID = "geometry";

// The most rows the side panel lists for a search.
inline constexpr size_t SEARCH_ROWS = 60;
// A search selection past every row: nothing is highlighted, and Down starts at the first.
inline constexpr size_t NO_SEARCH_ROW = SIZE_MAX;

// The three start options; each absent when missing or when its option is the last argument.
struct LaunchOptions {
  std::optional<std::string> open;
  std::optional<std::string> theme;
  std::optional<std::string> ask;
};

// One figure of a capability page with its uploaded texture (none when it was not drawn).
struct ShownFigure {
  TextureHandle texture;
  FigureImage figure;
};

// What a form held when it was computed: every row's value and unit, and the target.
struct FormValues {
  std::vector<std::pair<std::string, std::string>> fields;
  std::optional<std::string> target;
  bool operator==(const FormValues&) const = default;
};
FormValues form_values(const InputForm& form);

// The state of one open capability page.
struct CapabilityPage {
  std::string key;
  std::string title;  // the document's name, else the key with "_" as blanks
  std::string topic;  // the first catalog topic listing the key; empty when none does
  InputForm form;
  std::vector<ShownFigure> figures;
  std::string figures_note;  // why figures of the result shown were left out; empty when none was
  std::optional<ComputeResult> result;
  std::optional<Request> request;  // the request of the result shown
  const ModelEntry* model_entry = nullptr;
  const CapData* cap_data = nullptr;
  bool figures_dark = false;  // the theme `figures` were drawn for
  bool busy = false;          // a compute was started and its result has not come back
  // The compute serial of the result (and so of the figures) shown; 0 before the first.
  // Re-rendered figures carry it, so only figures of the answer shown are ever applied.
  uint64_t result_serial = 0;
  bool rerender_running = false;  // a re-render of the shown figures is on its way
  // What the question read as this capability when the user picked it over the reader's own
  // reading; none on any other page.
  std::optional<AskReadAs> picked_reading;
  // The form as the compute last started had it, and as the result shown had it: a result
  // whose inputs are no longer the form's is marked out of date until the next compute.
  FormValues computing_values;
  FormValues result_values;
  // The serial of the compute last started on this page, and the one whose values the input
  // fields last took as what Escape gives back.
  uint64_t computing_serial = 0;
  uint64_t fields_serial = 0;
};

// The page shows a result computed from other inputs than the form holds now.
bool result_out_of_date(const CapabilityPage& page);

// The inputs a question gave (`read`) whose rows no longer hold what it gave them: another value,
// or another unit in a row with a unit box. In the question's order; an input no row takes, the
// later of two of one name, the target's row (it is not shown) and a value not taken do not count.
std::vector<std::string> changed_since_read(const InputForm& form, const std::vector<AskReadInput>& read);

// The required rows without a value (white space only counts as none), the target left
// out, in row order.
std::vector<const InputRow*> missing_rows(const InputForm& form);

struct HomePage {};
struct ModelPage {
  std::string_view model_id = GEOMETRY_ID;
};
using Page = std::variant<HomePage, ModelPage, std::unique_ptr<CapabilityPage>>;

// A capability of a model: the model id (static text) and the key.
struct CapabilityRef {
  std::string_view model_id;
  std::string key;
  bool operator==(const CapabilityRef&) const = default;
};

// Starts a body on a worker thread; replaced in tests.
using SpawnFn = bool (*)(std::function<void()> body);

// The question reader's two services as the window uses them: ranking capabilities for the
// search box, and reading a question in words. An empty one (a test's App, or the ask box
// while questions in words are not read) leaves its box taking text and reading nothing.
using SearchFn = std::function<std::vector<SearchItem>(std::string_view query, size_t limit)>;
using AskFn = std::function<std::variant<AskReading, NotRead>(std::string_view question)>;
// Reads a question again as one given capability: what another reading picked on the page
// fills in. None when nothing can be read that way.
using ReadAsFn = std::function<std::optional<AskReadAs>(std::string_view question, std::string_view key)>;

// One place of a capability page's inputs: the row's value (a text field or, for a choice or
// a yes/no row, a menu) or its unit box.
struct InputFieldRef {
  std::string symbol;
  bool unit = false;
  bool operator==(const InputFieldRef&) const = default;
};

// The page's inputs in the order Tab walks them: each shown row's value (field or menu) and
// then its unit box, the target of a formula left out (its menu, "Find", comes before them).
std::vector<InputFieldRef> tab_order(const InputForm& form);

// One grid row of a capability page's inputs: indices into the form's rows, laid out in
// `columns` equal columns.
struct InputGridRow {
  std::vector<size_t> cells;
  int columns = 1;
  bool operator==(const InputGridRow&) const = default;
};

// The grid rows of a form's shown inputs (the target of a formula left out) at `columns` per
// row. The inputs of one object (a run of two or three consecutive symbols ending in the same
// digit, a1 b1 c1 or x1 y1 r1; a circle cx cy r or its centre cx cy, a point px py [pz], a
// direction dx dy dz, a plane a b c d or a line a b c) start a grid row of their own, so that
// the object reads across one row and never shares it; such a row takes up to
// `object_columns` columns when that is more than `columns` (a narrow page still keeps the
// three numbers of a line together), else the object wraps. The other inputs fill rows as usual.
std::vector<InputGridRow> input_grid(const InputForm& form, int columns, int object_columns);

struct App {
  Page page = HomePage{};
  ResultSender results_tx;
  ResultReceiver results_rx;
  std::string search_text;
  size_t search_selection = 0;
  // The query and highlighted row the result list last scrolled to: the list brings the
  // highlight into view only when it differs, so that the wheel and the scrollbar stay free to
  // move the list away from it.
  std::optional<std::pair<std::string, size_t>> search_scrolled_to;
  std::string ask_text;
  std::optional<AskReading> reading;
  std::optional<NotRead> not_read;
  std::optional<std::string> focus_input;
  bool focus_input_unit = false;  // focus_input names the unit box of its row, not its value
  // The field that held the keyboard focus in the frame drawn last, for Tab: an input row's
  // value or unit box on a capability page, or the search box.
  std::optional<InputFieldRef> active_field;
  bool search_active = false;
  FocusState focus;  // where Tab has the keyboard focus, across the window's areas
  std::optional<CapabilityRef> reading_capability;
  std::optional<CapabilityRef> reveal_capability;
  uint64_t compute_serial = 0;
  bool dark = false;
  bool focus_search = false;
  bool about_open = false;
  bool page_changed = false;
  // A question was asked while this build cannot read questions; cleared by the next page.
  bool ask_unavailable = false;
  // The side panel's width as the user last dragged it (pixels; 0: the default). A window
  // too narrow for it squeezes the panel for the moment only.
  float side_width = 0;
  SpawnFn spawn = &spawn_worker;
  SearchFn search;
  AskFn ask;
  ReadAsFn read_as;
};

// The capability page shown, or null.
CapabilityPage* capability_page(App& app);
const CapabilityPage* capability_page(const App& app);

// ---- Creation ----------------------------------------------------------------------------

// Builds the App: fonts and theme into the current toolkit context (at `ui_scale` pixels
// per point), the result channel, the warm-up thread, then the --ask or --open option.
std::unique_ptr<App> create_app(UiContext& ctx, const LaunchOptions& options, float ui_scale);

// The state alone, without fonts, theme, warm-up or start options (tests build on it).
std::unique_ptr<App> make_app_state(bool dark);

// The body of the warm-up thread: builds the geometry model before anyone needs it.
void warm_up();

// The theme chosen by --theme: dark or light when it says exactly so, else the toolkit's
// current theme (light when there is no preference to follow).
bool choose_dark(const std::optional<std::string>& theme_option);

// Splits an --open value at its first "/" and applies it: a capability of "geometry" opens
// and computes, "geometry" alone (or with an empty capability) opens the model page, any
// other model is ignored.
void apply_open_option(App& app, UiContext& ctx, std::string_view open);

// ---- Actions ------------------------------------------------------------------------------

// Shows the home page or a model page from its top.
void open_overview(App& app, Page page);
void open_capability(App& app, UiContext& ctx, std::string_view model_id, std::string_view key,
                     bool compute_now);
void open_reading(App& app, UiContext& ctx, std::string_view model_id, std::string_view key);
void start_compute(App& app, UiContext& ctx);
void submit_ask(App& app, UiContext& ctx);

// Re-renders the shown figures for the App's theme on a worker when they were drawn for the
// other one and no re-render is on its way. True when one was started.
bool rerender_if_needed(App& app, UiContext& ctx);

// ---- Frame ---------------------------------------------------------------------------------

// Applies one worker message if it belongs to the page and compute shown; drops it
// otherwise. True when applied.
bool apply_worker_message(App& app, UiContext& ctx, WorkerMessage message);

// Takes every waiting message off the channel, in arrival order, without waiting.
void drain_results(App& app, UiContext& ctx);

// Turns figures into shown figures, uploading a texture for each one that has an image.
std::vector<ShownFigure> upload_figure_textures(UiContext& ctx, std::vector<FigureImage> figures);

// One frame: messages, keys, then the top bar, the side panel, the central page and the
// About window. Runs between ImGui::NewFrame and ImGui::Render.
void update_app(App& app, UiContext& ctx);

// The text "Copy" puts on the clipboard: the full value, and the unit after a blank.
std::string copy_text(const ResultRow& row);

// "Computed in {} on this computer." time: 0.50 ms, 12.3 ms, 251 ms.
std::string elapsed_text(double ms);

// The result card's heading for an outcome code.
std::string_view outcome_heading(Outcome outcome);

// A count with "," between groups of three digits.
std::string group_digits(uint64_t count);

// Content width and side margin of the central column for an available width (pixels).
struct ColumnLayout {
  float content;
  float margin;
};
ColumnLayout central_column(float available, float scale);

// The window as the toolkit sees it: the App and its frame.
class AppWindow final : public WindowApp {
 public:
  explicit AppWindow(std::unique_ptr<App> app) : app_(std::move(app)) {}
  void update(UiContext& ctx) override { update_app(*app_, ctx); }
  App& app() { return *app_; }

 private:
  std::unique_ptr<App> app_;
};

}  // namespace ov
