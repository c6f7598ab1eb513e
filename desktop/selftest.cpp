// The self-test: workers that run every capability, the question and formula checks on the
// calling thread, and the report.
//
// [SECTION] The failure handler
// [SECTION] Workers
// [SECTION] The question check
// [SECTION] The formula check
// [SECTION] The report
// [SECTION] run_selftest
#include "desktop/internal/selftest.h"

#include <fmt/format.h>
#include <imgui.h>
#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <stdexcept>
#include <thread>

#include "base/console.h"
#include "desktop/internal/app_launch.h"
#include "desktop/internal/ask_action.h"
#include "desktop/internal/names.h"
#include "desktop/internal/ui_fonts.h"
#include "figures/make.h"
#include "typeset/formula_widgets.h"
#include "typeset/math_fonts.h"
#include "typeset/typeset.h"

namespace ov {
namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The description of the exception being handled.
std::string current_failure_text() {
  try {
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an unknown failure";
  }
}

// ---------------------------------------------------------------------------------------------
// [SECTION] The failure handler
// ---------------------------------------------------------------------------------------------

// What happens to a failure that a capability's guard caught. The default writes it to
// standard error; while the workers of a quiet self-test run, a silent one takes its place so
// that the console shows the report and nothing else. Process-wide: swapped only while no
// worker runs.
using FailureHandler = void (*)(std::string_view key, std::string_view what);

// Whether a line meant for standard error (the progress, a caught failure) could not be
// written: the run then ends with 1, as for a report that cannot be written, though the
// report itself still goes out. Set by any worker; read after they have all ended.
std::atomic<bool> g_progress_lost{false};

void write_progress(const std::string& line) {
  if (!write_console(stderr, line)) g_progress_lost.store(true);
}

void write_failure(std::string_view key, std::string_view what) {
  write_progress(fmt::format("{} failed: {}\n", key, what));
}
void drop_failure(std::string_view, std::string_view) {}

std::atomic<FailureHandler> g_failure_handler{&write_failure};

}  // namespace

// ---------------------------------------------------------------------------------------------
// [SECTION] Workers
// ---------------------------------------------------------------------------------------------

void record_capability(SelfTestRow& row, std::string_view key, double ms, const CapabilityRun& run) {
  ++row.capabilities;
  // Ties keep the capability that ran first.
  if (ms > row.slowest_ms) {
    row.slowest_ms = ms;
    row.slowest = key;
  }
  switch (run.end) {
    case CapabilityRun::End::Crashed:
      row.crashed.emplace_back(key);
      return;
    case CapabilityRun::End::NoForm:
      row.not_answered.push_back(fmt::format("{}: not in the model's data", key));
      return;
    case CapabilityRun::End::Computed:
      break;
  }
  if (run.result.solved) {
    ++row.solved;
    if (run.result.explanation) ++row.explained;
  } else {
    row.not_answered.push_back(fmt::format("{}: {} {}", key, outcome_code(run.result.outcome), run.result.message));
  }
  if (!run.figures.empty()) {
    ++row.capabilities_with_figures;
    row.figures += run.figures.size();
    for (const FigureImage& f : run.figures)
      if (!f.image) row.figures_not_drawn.push_back(fmt::format("{}#{}", key, f.slug));
  }
}

namespace {

// The form, the computation and the figures of one capability; whatever escapes them is a
// crash, handed to the failure handler and otherwise dropped.
CapabilityRun run_capability(const SelfTestRoads& roads, const ModelEntry& entry, std::string_view id,
                             std::string_view key) {
  CapabilityRun run;
  try {
    std::optional<InputForm> form = roads.form(id);
    if (!form) {
      run.end = CapabilityRun::End::NoForm;
      return run;
    }
    Computation done = roads.compute(entry, *form);
    if (done.result.solved && roads.figures) run.figures = roads.figures(entry, done);
    run.result = std::move(done.result);
    run.end = CapabilityRun::End::Computed;
  } catch (...) {
    g_failure_handler.load()(key, current_failure_text());
    return CapabilityRun{};
  }
  return run;
}

}  // namespace

void run_selftest_worker(SelfTestShared& shared) {
  for (;;) {
    const uint64_t index = shared.next_model.fetch_add(1);
    if (index >= shared.models.size()) return;
    const ModelEntry& entry = shared.models[index];
    if (shared.verbose) write_progress(fmt::format("start {}\n", entry.id));

    SelfTestRow row;
    row.model_index = index;
    const auto model_start = Clock::now();
    if (const IndexModel* model = find_catalog_model(*shared.catalog, entry.id)) {
      for (const IndexTopic& topic : model->topics) {
        for (const IndexCap& cap : topic.caps) {
          const std::string key = fmt::format("{}/{}", entry.id, cap.id);
          const auto start = Clock::now();
          CapabilityRun run = run_capability(*shared.roads, entry, cap.id, key);
          record_capability(row, key, ms_since(start), run);
        }
      }
    }
    row.ms = ms_since(model_start);

    std::lock_guard lock(shared.mutex);
    shared.rows.push_back(std::move(row));
  }
}

unsigned selftest_worker_count(unsigned processors) {
  return processors == 0 ? 2 : std::min(processors, 8u);
}

namespace {

// A joinable thread with the desktop's worker stack; the computations recurse deeply.
class StackThread {
 public:
  explicit StackThread(std::function<void()> body) : body_(std::make_unique<std::function<void()>>(std::move(body))) {
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) return;
    if (pthread_attr_setstacksize(&attr, WORKER_STACK_BYTES) == 0)
      started_ = pthread_create(&thread_, &attr, &entry, body_.get()) == 0;
    pthread_attr_destroy(&attr);
  }
  StackThread(const StackThread&) = delete;
  StackThread& operator=(const StackThread&) = delete;
  ~StackThread() { join(); }

  bool started() const { return started_; }
  void join() {
    if (started_) pthread_join(thread_, nullptr);
    started_ = false;
  }

 private:
  static void* entry(void* arg) {
    (*static_cast<std::function<void()>*>(arg))();
    return nullptr;
  }
  std::unique_ptr<std::function<void()>> body_;
  pthread_t thread_{};
  bool started_ = false;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// [SECTION] The question check
// ---------------------------------------------------------------------------------------------

void check_questions(const ModelDocument& document, const AskFn& ask, AskTally& tally) {
  auto is_own = [](const SearchItem& item, std::string_view id) {
    return item.model_id == "geometry" && item.key == id;
  };
  for (const auto& [id, cap] : document.caps) {
    if (cap.question.empty()) continue;
    ++tally.questions;
    const std::variant<AskReading, NotRead> answer = ask(cap.question);
    const AskReading* reading = std::get_if<AskReading>(&answer);
    if (!reading) continue;
    if (is_own(reading->capability, id)) {
      ++tally.own;
      ++tally.top;
    } else if (std::any_of(reading->alternatives.begin(), reading->alternatives.end(),
                           [&](const SearchItem& item) { return is_own(item, id); })) {
      ++tally.top;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// [SECTION] The formula check
// ---------------------------------------------------------------------------------------------

void check_formulas(const ModelDocument& document, const FormulaFonts& fonts, MathTally& tally) {
  for (const auto& [id, cap] : document.caps) {
    if (!cap.eq.empty() || cap.math) ++tally.formulas;
    if (cap.math) {
      auto r = check_formula(fonts, *cap.math, FORMULA_SIZE);
      if (r)
        ++tally.typeset;
      else
        tally.failures.push_back(fmt::format("geometry/{}: {}", id, r.error()));
    }
    tally.conditions += cap.conditions.size();
    for (const std::optional<Json>& tree : cap.cond_math) {
      if (!tree) continue;
      auto r = check_formula(fonts, *tree, CONDITION_SIZE);
      if (r)
        ++tally.conditions_typeset;
      else
        tally.failures.push_back(fmt::format("geometry/{} (condition): {}", id, r.error()));
    }
  }
}

namespace {

// The formula check of the built-in document inside one pass of a headless toolkit context:
// the fonts the window would bake, measured without a display.
MathTally check_formulas_headless(const Catalog& catalog, const ModelDocument& document) {
  // Its own context, leaving the caller's current one (a test's) as it was.
  struct Context {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGuiContext* ctx = ImGui::CreateContext();
    ~Context() {
      ImGui::DestroyContext(ctx);
      ImGui::SetCurrentContext(previous);
    }
  } context;
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.DisplaySize = ImVec2(1320, 860);
  io.DeltaTime = 1.0f / 60.0f;
  if (!install_fonts(io, 1.0f)) throw std::runtime_error("the embedded fonts are missing");
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  if (!pixels) throw std::runtime_error("the font atlas could not be built");
  ImGui::NewFrame();
  MathTally tally;
  for (const IndexModel& model : catalog)
    if (model.id == "geometry")
      check_formulas(document, toolkit_formula_fonts(), tally);
  ImGui::EndFrame();
  return tally;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// [SECTION] The report
// ---------------------------------------------------------------------------------------------

std::string selftest_header(std::string_view title, size_t models) {
  return fmt::format("{} {} self-test: {} models\n", title, PROGRAM_VERSION, models);
}

namespace {

double percent(uint64_t part, uint64_t whole) {
  return 100.0 * static_cast<double>(part) / static_cast<double>(std::max<uint64_t>(whole, 1));
}

}  // namespace

SelfTestReport format_selftest_report(std::vector<SelfTestRow> rows,
                                      std::span<const std::string_view> model_ids,
                                      const AskTally& ask, const MathTally& math, double seconds,
                                      unsigned threads, std::span<const std::string> not_built) {
  std::stable_sort(rows.begin(), rows.end(),
                   [](const SelfTestRow& a, const SelfTestRow& b) { return a.model_index < b.model_index; });
  std::string out;
  auto line = [&out](std::string_view text) {
    out += text;
    out += '\n';
  };

  line(fmt::format("{:<26} {:>5} {:>7} {:>8} {:>8} {:>9}", "model", "caps", "solved", "figures", "explain", "ms"));
  SelfTestRow total;
  for (SelfTestRow& row : rows) {
    std::string_view id = row.model_index < model_ids.size() ? model_ids[row.model_index] : "?";
    line(fmt::format("{:<26} {:>5} {:>7} {:>8} {:>8} {:>9.0f}", id, row.capabilities, row.solved,
                     row.figures, row.explained, row.ms));
    total.capabilities += row.capabilities;
    total.solved += row.solved;
    total.figures += row.figures;
    total.capabilities_with_figures += row.capabilities_with_figures;
    total.explained += row.explained;
    auto append = [](std::vector<std::string>& to, std::vector<std::string>& from) {
      to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
    };
    append(total.not_answered, row.not_answered);
    append(total.crashed, row.crashed);
    append(total.figures_not_drawn, row.figures_not_drawn);
    if (row.slowest_ms > total.slowest_ms) {
      total.slowest_ms = row.slowest_ms;
      total.slowest = row.slowest;
    }
  }

  for (size_t i = 0; i < total.not_answered.size() && i < 40; ++i)
    line(fmt::format("  not answered: {}", total.not_answered[i]));
  for (const std::string& key : total.crashed) line(fmt::format("  crashed: {}", key));
  for (size_t i = 0; i < total.figures_not_drawn.size() && i < 40; ++i)
    line(fmt::format("  figure not drawn: {}", total.figures_not_drawn[i]));

  line(fmt::format("ASK example_questions={} read_as_own_capability={} ({:.1f}%) own_in_top6={} ({:.1f}%)",
                   ask.questions, ask.own, percent(ask.own, ask.questions), ask.top,
                   percent(ask.top, ask.questions)));

  for (size_t i = 0; i < math.failures.size() && i < 20; ++i)
    line(fmt::format("  formula not typeset: {}", math.failures[i]));
  line(fmt::format("MATH formulas={} typeset={} ({:.2f}%) shown_as_text={} conditions={} "
                   "conditions_with_typeset_math={} failed={}",
                   math.formulas, math.typeset, percent(math.typeset, math.formulas),
                   math.formulas - std::min(math.typeset, math.formulas), math.conditions,
                   math.conditions_typeset, math.failures.size()));

  for (const std::string& piece : not_built) line(fmt::format("  not built: {}", piece));

  // Questions read as another capability never fail the test; an unanswered capability fails
  // it through the solved count.
  const bool pass = total.solved == total.capabilities && total.crashed.empty() &&
                    total.figures_not_drawn.empty() && math.failures.empty() && not_built.empty();
  line(fmt::format("SUMMARY models={} capabilities={} solved={} not_answered={} crashed={} figures={} "
                   "(capabilities with figures {}) figures_not_drawn={} explained={} slowest={:.0f}ms ({}) "
                   "total={:.1f}s threads={} => {}",
                   model_ids.size(), total.capabilities, total.solved, total.not_answered.size(),
                   total.crashed.size(), total.figures, total.capabilities_with_figures,
                   total.figures_not_drawn.size(), total.explained, total.slowest_ms, total.slowest, seconds,
                   threads, pass ? "PASS" : "FAIL"));
  return SelfTestReport{std::move(out), pass};
}

// ---------------------------------------------------------------------------------------------
// [SECTION] run_selftest
// ---------------------------------------------------------------------------------------------

namespace {

// Something outside a capability's guard failed: the self-test cannot report.
struct Stopped : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The pieces of the program that `setup` lacks: the self-test cannot run them, so it names
// them and cannot pass.
std::vector<std::string> pieces_not_built(const SelfTestSetup& setup) {
  std::vector<std::string> missing;
  if (!setup.roads.figures) missing.emplace_back("figures: a solved answer comes without figures, so none were drawn");
  if (!setup.ask) missing.emplace_back("the ask action: documented questions are not read, so none were asked");
  return missing;
}

// Runs the workers over the models; the number started.
unsigned run_workers(SelfTestShared& shared, unsigned processors) {
  const unsigned count = selftest_worker_count(processors);
  std::mutex stop_mutex;
  std::string stopped;  // the first failure that escaped a worker, outside every guard
  std::vector<std::unique_ptr<StackThread>> threads;
  bool all_started = true;
  for (unsigned i = 0; i < count && all_started; ++i) {
    threads.push_back(std::make_unique<StackThread>([&] {
      try {
        run_selftest_worker(shared);
      } catch (...) {
        std::lock_guard lock(stop_mutex);
        if (stopped.empty()) stopped = current_failure_text();
      }
    }));
    all_started = threads.back()->started();
  }
  for (auto& t : threads) t->join();
  if (!all_started) throw Stopped("a worker thread could not be started");
  if (!stopped.empty()) throw Stopped(stopped);
  return count;
}

// The question check over the catalog's "geometry" entries. Without the ask action the
// questions are counted and none is read.
AskTally check_questions_of_catalog(const SelfTestSetup& setup) {
  AskTally tally;
  for (const IndexModel& model : *setup.catalog) {
    if (model.id != "geometry") continue;
    const ModelDocument& document = *setup.document();
    if (setup.ask) {
      check_questions(document, setup.ask, tally);
      continue;
    }
    for (const auto& [id, cap] : document.caps)
      if (!cap.question.empty()) ++tally.questions;
  }
  return tally;
}

int run_selftest_unguarded(const SelfTestSetup& setup) {
  const auto start = Clock::now();
  // A report that cannot be written (a full disk) is no verdict: said at once.
  if (console_print(selftest_header(setup.title, setup.models.size()), 0) != 0) return 1;
  g_progress_lost.store(false);

  SelfTestShared shared;
  shared.models = setup.models;
  shared.catalog = setup.catalog;
  shared.roads = &setup.roads;
  shared.verbose = std::getenv("ORVANE_SELFTEST_VERBOSE") != nullptr;

  // Workers catch their failures; unless asked to be verbose, those leave no trace.
  if (!shared.verbose) g_failure_handler.store(&drop_failure);
  unsigned threads = 0;
  try {
    threads = run_workers(shared, setup.processors);
  } catch (...) {
    g_failure_handler.store(&write_failure);
    throw;
  }
  g_failure_handler.store(&write_failure);

  const AskTally ask = check_questions_of_catalog(setup);
  const MathTally math = check_formulas_headless(*setup.catalog, *setup.document());

  std::vector<std::string_view> ids;
  for (const ModelEntry& entry : setup.models) ids.push_back(entry.id);
  const std::vector<std::string> not_built = pieces_not_built(setup);
  SelfTestReport report = format_selftest_report(std::move(shared.rows), ids, ask, math,
                                                 ms_since(start) / 1000.0, threads, not_built);
  const int code = console_print(report.text, report.pass ? 0 : 1);
  return g_progress_lost.load() ? 1 : code;
}

}  // namespace

SelfTestSetup program_selftest_setup() {
  SelfTestSetup setup;
  setup.title = make_window_title();
  setup.models = MODELS;
  setup.catalog = &load_catalog();
  setup.document = [] { return &load_model_document(GEOMETRY_MODEL_INDEX); };
  setup.roads.form = [](std::string_view id) { return build_input_form(id); };
  setup.roads.compute = [](const ModelEntry& entry, const InputForm& form) { return run_compute(entry, form); };
  // The light theme at one raster pixel per SVG unit: drawn only to see that it can be.
  setup.roads.figures = [](const ModelEntry& entry, const Computation& done) {
    return make_figures(entry.accessor(), figure_request(done.request), done.solved, false, 1.0f);
  };
  setup.ask = &run_ask;
  setup.processors = std::thread::hardware_concurrency();
  return setup;
}

int run_selftest(const SelfTestSetup& setup) {
  try {
    return run_selftest_unguarded(setup);
  } catch (...) {
    std::fflush(stdout);
    write_console(stderr, fmt::format("self-test stopped before its report: {}\n", current_failure_text()));
    return 1;
  }
}

int run_selftest() {
  try {
    return run_selftest(program_selftest_setup());
  } catch (...) {
    // Building the setup loads the built-in data; a failure there is reported the same way.
    write_console(stderr, fmt::format("self-test stopped before its report: {}\n", current_failure_text()));
    return 1;
  }
}

}  // namespace ov
