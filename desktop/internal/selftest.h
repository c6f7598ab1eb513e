// The self-test behind --selftest: every capability of every built-in model through its
// worked example's form, the computation and its figures on worker threads; every documented
// question through the ask action; every formula and condition through the typesetter in a
// headless toolkit context; then one report on standard output and the verdict.
#pragma once

#ifndef OV_INSIDE_DESKTOP
#error "desktop/internal/ is the desktop layer's own: include the layer's public headers"
#endif

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "desktop/internal/app_reading.h"
#include "desktop/internal/compute.h"
#include "desktop/internal/data.h"

namespace ov {

struct FormulaFonts;

// Runs the whole self-test of the program and prints its report. 0 when the verdict is PASS,
// 1 otherwise; also 1, with one line on standard error, when something outside a capability's
// guard stops it before its report.
int run_selftest();

// ---- What the workers record ---------------------------------------------------------------

// One model's results.
struct SelfTestRow {
  uint64_t model_index = 0;
  std::vector<std::string> not_answered;  // in the order the capabilities ran
  std::vector<std::string> crashed;
  std::vector<std::string> figures_not_drawn;
  double slowest_ms = 0.0;
  std::string slowest;  // the key ("geometry/convex_hull") of the slowest capability
  uint64_t capabilities = 0;
  uint64_t solved = 0;
  uint64_t figures = 0;
  uint64_t capabilities_with_figures = 0;
  uint64_t explained = 0;
  double ms = 0.0;  // the model's whole time
};

// How one capability's run ended.
struct CapabilityRun {
  enum class End { Crashed, NoForm, Computed } end = End::Crashed;
  ComputeResult result;              // End::Computed
  std::vector<FigureImage> figures;  // End::Computed and solved
};

// Adds one capability's run, which took `ms`, to the row.
void record_capability(SelfTestRow& row, std::string_view key, double ms, const CapabilityRun& run);

// The roads a capability takes: the program's own in the self-test, stand-ins in tests.
// `figures` is empty while the program draws no figures.
struct SelfTestRoads {
  std::function<std::optional<InputForm>(std::string_view capability_id)> form;
  std::function<Computation(const ModelEntry&, const InputForm&)> compute;
  std::function<std::vector<FigureImage>(const ModelEntry&, const Computation&)> figures;
};

// What the workers share. Rows are appended under `mutex`, once per model.
struct SelfTestShared {
  std::span<const ModelEntry> models;
  const Catalog* catalog = nullptr;
  const SelfTestRoads* roads = nullptr;
  bool verbose = false;
  std::atomic<uint64_t> next_model{0};
  std::mutex mutex;
  std::vector<SelfTestRow> rows;
};

// The whole body of a self-test thread: takes models from the shared counter until none is
// left, runs each model's capabilities in catalog order and appends the model's row.
void run_selftest_worker(SelfTestShared& shared);

// How many workers to start for `processors` processors (0: unknown).
unsigned selftest_worker_count(unsigned processors);

// ---- The question and formula checks ----------------------------------------------------------

struct AskTally {
  uint64_t questions = 0;
  uint64_t own = 0;  // read as the capability that documents the question
  uint64_t top = 0;  // that capability read or among the alternatives
};

// The ask action: what a question in words reads as.
using AskFn = std::function<std::variant<AskReading, NotRead>(std::string_view question)>;

// Asks every documented question of `document` (its map's own order) and adds what the
// answers read as to `tally`.
void check_questions(const ModelDocument& document, const AskFn& ask, AskTally& tally);

struct MathTally {
  uint64_t formulas = 0;
  uint64_t typeset = 0;
  uint64_t conditions = 0;
  uint64_t conditions_typeset = 0;
  std::vector<std::string> failures;  // "geometry/<id>: error", "geometry/<id> (condition): error"
};

// Typesets every formula and condition tree of `document` with `fonts`, adding to `tally`.
void check_formulas(const ModelDocument& document, const FormulaFonts& fonts, MathTally& tally);

// ---- The whole self-test ----------------------------------------------------------------------

// What a self-test runs over: the program's own (program_selftest_setup) or a test's.
struct SelfTestSetup {
  std::string title;  // the report's heading
  std::span<const ModelEntry> models;
  const Catalog* catalog = nullptr;
  const ModelDocument* (*document)() = nullptr;  // the "geometry" model's document
  SelfTestRoads roads;
  AskFn ask;  // empty while the program has no ask action
  unsigned processors = 0;  // 0: unknown
};
SelfTestSetup program_selftest_setup();

// run_selftest over `setup`.
int run_selftest(const SelfTestSetup& setup);

// ---- The report ------------------------------------------------------------------------------

// "<title> 1.2.0 self-test: <n> models" and its line break.
std::string selftest_header(std::string_view title, size_t models);

struct SelfTestReport {
  std::string text;  // every line after the header
  bool pass = false;
};

// The report from the rows (any order; sorted here by model index), the two checks, the
// seconds since the start and the number of workers. `model_ids` names each model index.
// `not_built` lists the pieces the program lacks; each one fails the verdict, since the
// self-test cannot vouch for what it could not run.
SelfTestReport format_selftest_report(std::vector<SelfTestRow> rows,
                                      std::span<const std::string_view> model_ids,
                                      const AskTally& ask, const MathTally& math, double seconds,
                                      unsigned threads, std::span<const std::string> not_built = {});

}  // namespace ov
