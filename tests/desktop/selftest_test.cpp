// The self-test's parts on small fixtures: what one capability's run adds to its model's row,
// the workers over a stand-in catalog and stand-in roads, the question and formula checks,
// and the report's lines and verdict. The whole self-test of the program is run by
// ProgramTest in window_test.cpp.
#include <gtest/gtest.h>
#include <imgui.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "base/json.h"
#include "desktop/internal/selftest.h"
#include "desktop/internal/ui_fonts.h"
#include "typeset/math_fonts.h"

namespace ov {
namespace {

// Drives the self-test from its smallest parts up to a whole run. Small builders make results,
// figures and runs, which record_capability folds into a SelfTestRow. Workers fill such rows in a
// SelfTestShared by calling three replaceable functions (form, compute, figures), while the
// question and formula checks fill tallies of their own. format_selftest_report turns rows and
// tallies into text and a verdict, and run_selftest chains the lot for MiniSetup. Standard output,
// standard error and the environment belong to the whole process, so tests that capture, break or
// set them have to restore them before the next one runs.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The outcome and message of an unsolved result matter as text: the row joins them after the
// capability's name, as in "geometry/c: INVALID_INPUT a must be positive".
ComputeResult result(bool solved, bool explained = false) {
  ComputeResult r;
  r.solved = solved;
  r.outcome = solved ? SOLVED : INVALID_INPUT;
  r.message = solved ? "" : "a must be positive";
  // A non-empty explanation is what makes the row count a run as explained.
  if (explained) r.explanation = "It is so.";
  return r;
}

// Whether a figure was drawn is told by its image pointer alone: null means not drawn. An empty
// raster is enough, since the row looks at no pixels.
FigureImage figure(std::string slug, bool drawn) {
  FigureImage f;
  f.slug = std::move(slug);
  if (drawn) f.image = std::make_shared<const FigureRaster>();
  return f;
}

CapabilityRun computed(ComputeResult r, std::vector<FigureImage> figures = {}) {
  CapabilityRun run;
  run.end = CapabilityRun::End::Computed;
  run.result = std::move(r);
  run.figures = std::move(figures);
  return run;
}

// ---- One capability's run into the row --------------------------------------------------------

TEST(SelfTestRow, EachEndOfARunGoesToItsCountOrList) {
  CapabilityRun no_form;
  no_form.end = CapabilityRun::End::NoForm;
  SelfTestRow row;
  // Both figures count towards row.figures, drawn or not, which gives 2. The undrawn one is also
  // listed, with its slug after a "#": "geometry/a#pts".
  record_capability(row, "geometry/a", 2.0, computed(result(true, true), {figure("hull", true), figure("pts", false)}));
  record_capability(row, "geometry/b", 5.0, computed(result(true)));
  record_capability(row, "geometry/c", 5.0, computed(result(false)));  // a tie: b stays slowest
  record_capability(row, "geometry/d", 1.0, CapabilityRun{});         // crashed
  record_capability(row, "geometry/e", 1.0, no_form);
  record_capability(row, "geometry/f", 1.0, computed(result(true), {}));  // no figures at all

  EXPECT_EQ(row.capabilities, 6u);
  // The six runs split without overlap: a, b and f solved, c and e not answered, d crashed.
  EXPECT_EQ(row.solved, 3u);
  EXPECT_EQ(row.explained, 1u);
  EXPECT_EQ(row.figures, 2u);
  EXPECT_EQ(row.capabilities_with_figures, 1u);
  EXPECT_EQ(row.figures_not_drawn, std::vector<std::string>{"geometry/a#pts"});
  EXPECT_EQ(row.crashed, std::vector<std::string>{"geometry/d"});
  // A refused input and a form that does not exist share this list, so the words after the colon
  // are what tells them apart.
  EXPECT_EQ(row.not_answered, (std::vector<std::string>{"geometry/c: INVALID_INPUT a must be positive",
                                                        "geometry/e: not in the model's data"}));
  EXPECT_EQ(row.slowest, "geometry/b");
  EXPECT_EQ(row.slowest_ms, 5.0);
}

// ---- Workers ------------------------------------------------------------------------------------

const Model& no_model() { throw std::logic_error("the stand-in roads never build a model"); }
// A row's model_index is the position in this array: "mini" is 0 and "other" is 1. "other" is left
// out of mini_catalog on purpose of the empty-row check below.
const ModelEntry kEntries[] = {{"mini", &no_model, ""}, {"other", &no_model, ""}};

// Two topics, so that catalog order is tested across a topic boundary and not just inside one.
// Apart from "ok", the keys are the ones mini_roads singles out.
Catalog mini_catalog() {
  IndexModel m;
  m.id = "mini";
  m.topics = {IndexTopic{"First", {{"ok", "Ok", "procedure"}, {"boom", "Boom", "procedure"}}},
              IndexTopic{"Second", {{"absent", "Absent", "procedure"}, {"drawn", "Drawn", "procedure"}}}};
  return {m};
}

// Stand-in roads: "boom" throws while computing, "absent" has no form, "drawn" has one figure
// that could not be drawn; the rest solve without figures. `ran` lists the forms asked for.
SelfTestRoads mini_roads(std::vector<std::string>* ran) {
  // The form function keeps the pointer `ran`, so the vector has to outlive the returned roads. It
  // is appended to without a lock: that holds because one worker runs a whole model and "mini" is
  // the one model here with capabilities.
  SelfTestRoads roads;
  roads.form = [ran](std::string_view id) -> std::optional<InputForm> {
    // Noted before the outcome is known, so a capability that has no form or later throws still
    // appears in the order.
    ran->emplace_back(id);
    if (id == "absent") return std::nullopt;
    InputForm f;
    f.key = std::string(id);
    return f;
  };
  roads.compute = [](const ModelEntry&, const InputForm& form) -> Computation {
    // The worker has to catch this itself. An exception that leaves a std::thread's function ends
    // the process through std::terminate, and the capabilities after "boom" would not be run.
    if (form.key == "boom") throw std::runtime_error("boom");
    Computation done;
    done.result = result(true, true);
    // The figures function gets the computation and not the form, so the key travels in the
    // request; without it "drawn" could not be recognised there.
    done.request.key = form.key;
    return done;
  };
  roads.figures = [](const ModelEntry&, const Computation& done) -> std::vector<FigureImage> {
    if (done.request.key == "drawn") return {figure("sketch", false)};
    return {};
  };
  return roads;
}

TEST(SelfTestWorkers, TakeWholeModelsAndRunTheirCapabilitiesInCatalogOrder) {
  std::vector<std::string> ran;
  const Catalog catalog = mini_catalog();
  const SelfTestRoads roads = mini_roads(&ran);
  SelfTestShared shared;
  // The shared state points at locals of this test, which is sound because both threads are joined
  // before any of them goes out of scope.
  shared.models = kEntries;
  shared.catalog = &catalog;
  shared.roads = &roads;
  shared.verbose = true;
  // Capture starts before the threads and is read after both joins, so no progress line is missed.
  testing::internal::CaptureStderr();
  // Two workers: each model is run once, by whichever worker takes it from the counter.
  std::thread a([&] { run_selftest_worker(shared); });
  std::thread b([&] { run_selftest_worker(shared); });
  a.join();
  b.join();
  const std::string err = testing::internal::GetCapturedStderr();

  // Reading `ran` here needs the joins above: they order the worker's appends before this read.
  EXPECT_EQ(ran, (std::vector<std::string>{"ok", "boom", "absent", "drawn"}));
  ASSERT_EQ(shared.rows.size(), 2u);
  // Which worker finishes first is not fixed, so the rows are put in model order before they are
  // read by position.
  std::sort(shared.rows.begin(), shared.rows.end(),
            [](const SelfTestRow& x, const SelfTestRow& y) { return x.model_index < y.model_index; });
  const SelfTestRow& mini = shared.rows[0];
  EXPECT_EQ(mini.capabilities, 4u);
  // "ok" and "drawn". A figure that could not be drawn is listed on its own and does not take away
  // the solved count.
  EXPECT_EQ(mini.solved, 2u);
  EXPECT_EQ(mini.crashed, std::vector<std::string>{"mini/boom"});
  EXPECT_EQ(mini.not_answered, std::vector<std::string>{"mini/absent: not in the model's data"});
  EXPECT_EQ(mini.figures_not_drawn, std::vector<std::string>{"mini/drawn#sketch"});
  // A model that the catalog does not list keeps an empty row.
  EXPECT_EQ(shared.rows[1].model_index, 1u);
  EXPECT_EQ(shared.rows[1].capabilities, 0u);
  // Verbose: each model's progress line, and the caught failure in words.
  EXPECT_NE(err.find("start mini\n"), std::string::npos) << err;
  EXPECT_NE(err.find("start other\n"), std::string::npos) << err;
  EXPECT_NE(err.find("mini/boom failed: boom\n"), std::string::npos) << err;
}

// A processor count of 0 gives 2 workers, more than a count of 1 does. From 1 up the count is used
// as it is, until the cap turns 16 into 8.
TEST(SelfTestWorkers, CountFollowsTheProcessorsUpToEight) {
  EXPECT_EQ(selftest_worker_count(0), 2u);
  EXPECT_EQ(selftest_worker_count(1), 1u);
  EXPECT_EQ(selftest_worker_count(5), 5u);
  EXPECT_EQ(selftest_worker_count(16), 8u);
}

// ---- The question and formula checks -----------------------------------------------------------

CapData cap_with_question(std::string question) {
  CapData c;
  c.question = std::move(question);
  return c;
}

// The default model is the one check_questions takes as the document's own; passing another makes
// an item with a matching key that must not count.
SearchItem item(std::string key, std::string_view model = "geometry") {
  SearchItem s;
  s.key = std::move(key);
  s.model_id = model;
  return s;
}

TEST(SelfTestChecks, QuestionsCountAsOwnOrInTheTopSix) {
  ModelDocument doc;
  doc.caps["hull"] = cap_with_question("hull of these points");       // read as itself
  doc.caps["circle"] = cap_with_question("circle through 3 points");  // itself among the alternatives
  doc.caps["area"] = cap_with_question("area of a shape");            // another capability only
  doc.caps["ring"] = cap_with_question("what is a ring");             // not read
  doc.caps["quiet"] = cap_with_question("");                          // no question: not asked
  std::vector<std::string> asked;
  // Answers are picked by the question's text and not by the call's turn, because the order in
  // which the document's capabilities come up is not fixed.
  AskFn ask = [&](std::string_view q) -> std::variant<AskReading, NotRead> {
    asked.emplace_back(q);
    AskReading r;
    if (q == "hull of these points") r.capability = item("hull");
    if (q == "circle through 3 points") {
      r.capability = item("triangle");
      r.alternatives = {item("arc"), item("circle")};
    }
    if (q == "area of a shape") {
      r.capability = item("polygon_area");
      r.alternatives = {item("area", "solids")};  // the same key in another model is not its own
    }
    // The rows of an unread question do not count, even though "ring" itself is among them: the
    // question adds to the total and to nothing else.
    if (q == "what is a ring") return NotRead{"No model reads this question.", {item("ring")}};
    return r;
  };
  AskTally tally;
  check_questions(doc, ask, tally);
  EXPECT_EQ(asked.size(), 4u);
  EXPECT_EQ(tally.questions, 4u);
  EXPECT_EQ(tally.own, 1u);
  // An own reading counts here too: "hull" as the capability read, "circle" as the second
  // alternative. So top is at least own, and the two are not to be added up.
  EXPECT_EQ(tally.top, 2u);
}

// Typesetting measures glyphs in ImGui's fonts, so each test needs a context with its fonts
// loaded. The order in SetUp matters: context, then fonts, then atlas. If the fonts fail to
// install, the fatal assertion skips the test's body, and TearDown still destroys the context.
class SelfTestFormulas : public ::testing::Test {
 protected:
  void SetUp() override {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Without this ImGui may write its settings file into the directory the tests run in.
    io.IniFilename = nullptr;
    ASSERT_TRUE(install_fonts(io, 1.0f));
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // Called for its side effect: it builds the font atlas, before which the glyphs have no
    // metrics. The pixels and the size are not used.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  }
  void TearDown() override { ImGui::DestroyContext(); }

  // Text that does not parse gives a default Json and no failure at this point, so a mistyped
  // fixture shows up later, in the tallies.
  static Json tree(std::string_view text) {
    auto j = json_parse(text);
    return j ? *j : Json();
  }
};

TEST_F(SelfTestFormulas, EveryTreeIsTypesetAndEachFailureNamed) {
  ModelDocument doc;
  CapData good;
  good.math = tree(R"(["g", [["i", "x"], ["o", "="], ["n", "1"]]])");
  good.conditions = {Json("x is positive"), Json("x is small")};
  // The two lists run in parallel: entry i is the tree of condition i. A missing tree is no
  // failure; the condition just does not count as typeset.
  good.cond_math = {tree(R"(["g", [["i", "x"], ["o", ">"], ["n", "0"]]])"), std::nullopt};
  doc.caps["good"] = good;
  CapData text_only;
  // A formula with text pieces and no tree counts as a formula, but neither as typeset nor as a
  // failure.
  text_only.eq = {EqPiece{"y = 2x", 0}};
  text_only.conditions = {Json("y is real")};
  doc.caps["text_only"] = text_only;
  CapData bad;
  // Both trees of this capability are valid JSON, so they get past json_parse and it is the
  // typesetting that turns them down. The formula and the condition are reported as two failures.
  bad.math = tree(R"(["nope", "x"])");
  bad.cond_math = {tree(R"(["g", 5])")};
  doc.caps["bad"] = bad;

  MathTally tally;
  check_formulas(doc, toolkit_formula_fonts(), tally);
  EXPECT_EQ(tally.formulas, 3u);
  EXPECT_EQ(tally.typeset, 1u);
  EXPECT_EQ(tally.conditions, 3u);
  EXPECT_EQ(tally.conditions_typeset, 1u);
  ASSERT_EQ(tally.failures.size(), 2u);
  std::sort(tally.failures.begin(), tally.failures.end());  // the document's map has no order
  // The condition comes first after sorting because the two names part after "geometry/bad", where
  // a space sorts before a colon.
  EXPECT_EQ(tally.failures[0].rfind("geometry/bad (condition): ", 0), 0u) << tally.failures[0];
  EXPECT_EQ(tally.failures[1].rfind("geometry/bad: ", 0), 0u) << tally.failures[1];
  // Longer than its prefix means that a reason follows the name; the wording is left open.
  EXPECT_GT(tally.failures[1].size(), std::string("geometry/bad: ").size());
}

// ---- The whole self-test on a stand-in setup ------------------------------------------------------

const ModelEntry kGeometry[] = {{"geometry", &no_model, ""}};

// The setup takes a plain function and gets a pointer from it, so the document is a static: built
// on the first call and valid until the process ends. Its key "ok" has to match the catalog's
// capability and the item that MiniSetup's ask returns, or the question would not count as its
// own.
const ModelDocument* mini_document() {
  static const ModelDocument doc = [] {
    ModelDocument d;
    CapData c = cap_with_question("double 2");
    auto math = json_parse(R"(["g", [["i", "y"], ["o", "="], ["n", "2"], ["i", "x"]]])");
    c.math = math ? *math : Json();
    d.caps["ok"] = c;
    return d;
  }();
  return &doc;
}

// The program's shape on a small scale: one model, the mini catalog under the id "geometry",
// figures drawn, every question read as its own capability.
struct MiniSetup {
  // `setup` holds pointers to `ran` and `catalog` in this same object. A copied or moved MiniSetup
  // would still point into the old one, so tests build it in place. Both are declared before
  // `setup` and so are destroyed after it.
  std::vector<std::string> ran;
  Catalog catalog = mini_catalog();
  SelfTestSetup setup;
  MiniSetup() {
    catalog[0].id = "geometry";
    // Cuts the catalog down to the one capability that succeeds, so that the untouched setup
    // passes and each test adds its own fault.
    catalog[0].topics = {IndexTopic{"First", {{"ok", "Ok", "procedure"}}}};
    setup.title = "ORVANE Mini";
    setup.models = kGeometry;
    setup.catalog = &catalog;
    setup.document = &mini_document;
    setup.roads = mini_roads(&ran);
    setup.roads.figures = [](const ModelEntry&, const Computation&) -> std::vector<FigureImage> {
      return {figure("sketch", true)};
    };
    setup.ask = [](std::string_view) -> std::variant<AskReading, NotRead> {
      AskReading r;
      r.capability = item("ok");
      return r;
    };
    // Comes out as "threads=3" in the report, although there is a single model to run.
    setup.processors = 3;
  }
  // Runs the self-test; its exit code, standard output and standard error.
  int run(std::string* out, std::string* err) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = run_selftest(setup);
    *out = testing::internal::GetCapturedStdout();
    *err = testing::internal::GetCapturedStderr();
    return code;
  }
};

TEST(SelfTestRun, PassesWhenEveryPieceWorks) {
  MiniSetup mini;
  std::string out, err;
  EXPECT_EQ(mini.run(&out, &err), 0) << out;
  // rfind with position 0 can match at the very start and nowhere else, so this checks a prefix.
  // The same idiom is used throughout the file.
  EXPECT_EQ(out.rfind("ORVANE Mini 1.2.0 self-test: 1 models\n", 0), 0u) << out;
  EXPECT_NE(out.find("\nASK example_questions=1 read_as_own_capability=1 (100.0%) own_in_top6=1 (100.0%)\n"),
            std::string::npos) << out;
  EXPECT_NE(out.find("\nMATH formulas=1 typeset=1 (100.00%) "), std::string::npos) << out;
  // The time fields that follow differ from run to run, so the summary is matched in two pieces
  // around them.
  EXPECT_NE(out.find("SUMMARY models=1 capabilities=1 solved=1 not_answered=0 crashed=0 figures=1 "
                     "(capabilities with figures 1) figures_not_drawn=0 explained=1 "),
            std::string::npos) << out;
  EXPECT_NE(out.find(" threads=3 => PASS\n"), std::string::npos) << out;
  EXPECT_EQ(err, "");
}

TEST(SelfTestRun, ACrashFailsQuietlyAndAMissingPieceIsNamed) {
  MiniSetup mini;
  // The setup refers to the catalog by pointer, so a capability added after construction is still
  // run. "boom" makes the compute function throw.
  mini.catalog[0].topics[0].caps.push_back({"boom", "Boom", "procedure"});
  // With no ask function the example question is still counted, as 1 with 0 read, and the gap is
  // named on a line of its own.
  mini.setup.ask = nullptr;
  std::string out, err;
  EXPECT_EQ(mini.run(&out, &err), 1) << out;
  EXPECT_NE(out.find("\n  crashed: geometry/boom\n"), std::string::npos) << out;
  EXPECT_NE(out.find("\nASK example_questions=1 read_as_own_capability=0 (0.0%)"), std::string::npos) << out;
  EXPECT_NE(out.find("\n  not built: the ask action"), std::string::npos) << out;
  EXPECT_NE(out.find("=> FAIL\n"), std::string::npos) << out;
  // The caught failure leaves no trace unless ORVANE_SELFTEST_VERBOSE is set.
  EXPECT_EQ(err, "");
}

// A throw while computing is caught per capability and reported as a crash; a throw from the ask
// function is not, and it ends the run. The header has gone out by then, hence the comparison of
// the whole output with that one line.
TEST(SelfTestRun, AFailureOutsideTheGuardsStopsWithOneLineAndCodeOne) {
  MiniSetup mini;
  mini.setup.ask = [](std::string_view) -> std::variant<AskReading, NotRead> {
    throw std::runtime_error("the reader's index is gone");
  };
  std::string out, err;
  EXPECT_EQ(mini.run(&out, &err), 1);
  EXPECT_EQ(err, "self-test stopped before its report: the reader's index is gone\n");
  EXPECT_EQ(out, "ORVANE Mini 1.2.0 self-test: 1 models\n");  // the header only: no report
}

// A standard stream of this process that cannot be written for the length of a scope: pointed
// at /dev/full (a full disk), or closed.
class BrokenStream {
 public:
  enum class How { Full, Closed };
  // The stream's own descriptor is duplicated first, so that the destructor can put it back.
  // Flushing comes before the switch: text still in a buffer would otherwise be written to the
  // broken target, lost, and taken for a failure of the code under test.
  BrokenStream(int fd, How how) : fd_(fd), saved_(dup(fd)) {
    std::fflush(nullptr);
    if (how == How::Full) {
      // Linux's /dev/full opens normally and fails each write with "No space left on device".
      // After dup2 the stream's descriptor refers to it by itself, so the first one can be closed.
      const int full = open("/dev/full", O_WRONLY);
      dup2(full, fd);
      close(full);
    } else {
      close(fd);
    }
  }
  ~BrokenStream() {
    // Works for both kinds of break, since dup2 also fills a descriptor number that is closed.
    dup2(saved_, fd_);
    close(saved_);
    // A failed write leaves the error flag set on the C stream even once the descriptor is back;
    // later checks of that stream would still see it.
    std::clearerr(fd_ == STDOUT_FILENO ? stdout : stderr);
  }
  // A copy would restore the stream and close the saved descriptor a second time.
  BrokenStream(const BrokenStream&) = delete;
  BrokenStream& operator=(const BrokenStream&) = delete;

 private:
  int fd_;
  int saved_;
};

// Progress that cannot be written ends the run with 1 and never aborts it (the formatting
// library's print threw from a worker thread); the report still goes out. A report that
// cannot be written is said on standard error, and the self-test stops at its header.
TEST(SelfTestRun, AStreamThatCannotBeWrittenEndsWithOneNotAnAbort) {
  using How = BrokenStream::How;
  const std::string unwritten = "orvane-geometry: cannot write standard output: ";
  struct Case {
    const char* name;
    bool verbose;
    int broken_fd;  // -1: none
    How how;
    int code;
    std::string err;  // standard error whole, when it is not the broken stream
  };
  // The broken stream matters when something is written to it: a quiet run with a full standard
  // error writes nothing there and ends with 0, while the same stream with progress on ends with
  // 1.
  const Case cases[] = {
      {"verbose, every stream open", true, -1, How::Full, 0, "start geometry\n"},
      {"quiet, standard error full", false, STDERR_FILENO, How::Full, 0, ""},
      {"verbose, standard error full", true, STDERR_FILENO, How::Full, 1, ""},
      {"verbose, standard error closed", true, STDERR_FILENO, How::Closed, 1, ""},
      {"verbose, standard output full", true, STDOUT_FILENO, How::Full, 1, unwritten + "No space left on device\n"},
      {"quiet, standard output closed", false, STDOUT_FILENO, How::Closed, 1, unwritten + "Bad file descriptor\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MiniSetup mini;
    if (c.verbose) setenv("ORVANE_SELFTEST_VERBOSE", "1", 1);
    // The streams kept are captured before the other is broken, so that a capture's file
    // cannot take the closed stream's descriptor.
    const bool out_kept = c.broken_fd != STDOUT_FILENO, err_kept = c.broken_fd != STDERR_FILENO;
    if (out_kept) testing::internal::CaptureStdout();
    if (err_kept) testing::internal::CaptureStderr();
    int code = -1;
    {
      // Inside its own scope, so that the stream works again before the captures are read and
      // before a failed check has to print.
      std::optional<BrokenStream> broken;
      if (c.broken_fd >= 0) broken.emplace(c.broken_fd, c.how);
      code = run_selftest(mini.setup);
    }
    const std::string out = out_kept ? testing::internal::GetCapturedStdout() : "";
    const std::string err = err_kept ? testing::internal::GetCapturedStderr() : "";
    // Unset before the checks, so that the next case, and the later tests that expect an empty
    // standard error, start quiet.
    unsetenv("ORVANE_SELFTEST_VERBOSE");
    EXPECT_EQ(code, c.code);
    if (out_kept) {
      // The whole report, whatever became of the progress.
      EXPECT_EQ(out.rfind("ORVANE Mini 1.2.0 self-test: 1 models\n", 0), 0u) << out;
      // PASS is expected even in the cases that end with 1: progress that could not be written
      // changes the exit code, not the verdict in the report.
      EXPECT_NE(out.find(" threads=3 => PASS\n"), std::string::npos) << out;
    }
    // Compared whole. In the verbose case with standard output full there is no "start geometry"
    // line, which shows that the run ended at the header, before any worker started.
    if (err_kept) EXPECT_EQ(err, c.err);
  }
}

// ---- The report -----------------------------------------------------------------------------------

const std::string_view kIds[] = {"geometry"};

SelfTestRow passing_row() {
  SelfTestRow row;
  row.capabilities = 76;
  row.solved = 76;
  row.figures = 120;
  row.capabilities_with_figures = 70;
  row.explained = 75;
  row.ms = 1234.4;
  row.slowest_ms = 310.4;
  row.slowest = "geometry/convex_hull";
  return row;
}

MathTally typeset_all() {
  MathTally m;
  m.formulas = 76;
  m.typeset = 70;
  m.conditions = 150;
  m.conditions_typeset = 90;
  return m;
}

TEST(SelfTestReport, LinesFollowTheirTemplates) {
  // In the order questions, own, top: 60 of 76 prints as 78.9% and 70 of 76 as 92.1%. The formulas
  // get two decimals, 92.11%, and the 6 shown as text are the 76 less the 70 typeset, with no
  // failures.
  AskTally ask{76, 60, 70};
  SelfTestReport r = format_selftest_report({passing_row()}, kIds, ask, typeset_all(), 2.04, 8);
  EXPECT_TRUE(r.pass);
  EXPECT_EQ(lines_of(r.text),
            (std::vector<std::string>{
                "model                       caps  solved  figures  explain        ms",
                "geometry                      76      76      120       75      1234",
                "ASK example_questions=76 read_as_own_capability=60 (78.9%) own_in_top6=70 (92.1%)",
                "MATH formulas=76 typeset=70 (92.11%) shown_as_text=6 conditions=150 "
                "conditions_with_typeset_math=90 failed=0",
                "SUMMARY models=1 capabilities=76 solved=76 not_answered=0 crashed=0 figures=120 "
                "(capabilities with figures 70) figures_not_drawn=0 explained=75 slowest=310ms "
                "(geometry/convex_hull) total=2.0s threads=8 => PASS",
            }));
  EXPECT_EQ(selftest_header("ORVANE Geometry", 1), "ORVANE Geometry 1.2.0 self-test: 1 models\n");
}

// Every case spoils a fresh passing row and fresh tallies, so a changed verdict comes from that
// one fault. The last two cases fix what is not a fault: having no figures, as against having an
// undrawn one, and questions that are not read as their own.
TEST(SelfTestReport, EachFaultFailsTheVerdictAndOnlyThose) {
  struct Case {
    const char* name;
    void (*spoil)(SelfTestRow&, MathTally&, AskTally&);
    bool pass;
  };
  const Case cases[] = {
      {"nothing wrong", [](SelfTestRow&, MathTally&, AskTally&) {}, true},
      {"a not-answered capability",
       [](SelfTestRow& r, MathTally&, AskTally&) {
         r.solved -= 1;
         r.not_answered = {"geometry/x: not in the model's data"};
       },
       false},
      {"a crashed capability",
       [](SelfTestRow& r, MathTally&, AskTally&) {
         r.solved -= 1;
         r.crashed = {"geometry/x"};
       },
       false},
      {"an undrawn figure", [](SelfTestRow& r, MathTally&, AskTally&) { r.figures_not_drawn = {"geometry/x#a"}; },
       false},
      {"a formula failure", [](SelfTestRow&, MathTally& m, AskTally&) { m.failures = {"geometry/x: bad"}; }, false},
      {"no figures at all",
       [](SelfTestRow& r, MathTally&, AskTally&) {
         r.figures = 0;
         r.capabilities_with_figures = 0;
       },
       true},
      {"no question read as its own", [](SelfTestRow&, MathTally&, AskTally& a) { a = {76, 0, 0}; }, true},
  };
  for (const Case& c : cases) {
    SelfTestRow row = passing_row();
    MathTally math = typeset_all();
    AskTally ask{76, 76, 76};
    c.spoil(row, math, ask);
    SelfTestReport r = format_selftest_report({row}, kIds, ask, math, 1.0, 2);
    EXPECT_EQ(r.pass, c.pass) << c.name;
    EXPECT_NE(r.text.find(c.pass ? "=> PASS\n" : "=> FAIL\n"), std::string::npos) << c.name << "\n" << r.text;
  }
}

TEST(SelfTestReport, APieceNotBuiltIsNamedAndFails) {
  const std::string missing[] = {"figures: none drawn"};
  // The row and the formulas pass and an empty ask tally is no fault, so the failing verdict can
  // come from the missing piece alone.
  SelfTestReport r = format_selftest_report({passing_row()}, kIds, AskTally{}, typeset_all(), 1.0, 2, missing);
  EXPECT_FALSE(r.pass);
  EXPECT_NE(r.text.find("  not built: figures: none drawn\n"), std::string::npos) << r.text;
}

TEST(SelfTestReport, ListsAreCutAndTheSummaryCountsThemWhole) {
  SelfTestRow row = passing_row();
  row.solved = 31;
  for (int i = 0; i < 45; ++i) row.not_answered.push_back("geometry/n" + std::to_string(i) + ": not in the model's data");
  for (int i = 0; i < 45; ++i) row.crashed.push_back("geometry/c" + std::to_string(i));
  // 41 and, below, 21 are one above the limits of 40 and 20 lines, so a limit off by one would
  // show.
  for (int i = 0; i < 41; ++i) row.figures_not_drawn.push_back("geometry/f#" + std::to_string(i));
  MathTally math = typeset_all();
  for (int i = 0; i < 21; ++i) math.failures.push_back("geometry/m" + std::to_string(i) + ": bad");
  SelfTestReport r = format_selftest_report({row}, kIds, AskTally{}, math, 1.0, 2);
  auto count = [&](std::string_view prefix) {
    size_t n = 0;
    for (const std::string& l : lines_of(r.text)) n += l.rfind(prefix, 0) == 0;
    return n;
  };
  EXPECT_EQ(count("  not answered: "), 40u);
  // Crashes are not cut: 45 go in and 45 lines come out, where the not-answered list of the same
  // length stops at 40.
  EXPECT_EQ(count("  crashed: "), 45u);
  EXPECT_EQ(count("  figure not drawn: "), 40u);
  EXPECT_EQ(count("  formula not typeset: "), 20u);
  EXPECT_NE(r.text.find("not_answered=45 crashed=45 "), std::string::npos) << r.text;
  EXPECT_NE(r.text.find("figures_not_drawn=41 "), std::string::npos);
  EXPECT_NE(r.text.find(" failed=21\n"), std::string::npos);
  EXPECT_FALSE(r.pass);
}

TEST(SelfTestReport, RowsInModelOrderAndEmptyChecks) {
  SelfTestRow first;
  first.model_index = 0;
  first.slowest_ms = 7.0;
  first.slowest = "geometry/a";
  SelfTestRow second = first;  // the same time later: the first keeps the slowest
  second.model_index = 1;
  second.slowest = "other/b";
  const std::string_view ids[] = {"geometry", "other"};
  // Passed in reverse on purpose. The report has to sort by model_index before it looks for the
  // slowest, or the tie at 7 ms would go to "other/b", which comes first in the argument.
  SelfTestReport r = format_selftest_report({second, first}, ids, AskTally{}, MathTally{}, 0.0, 2);
  const std::vector<std::string> lines = lines_of(r.text);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[1].rfind("geometry ", 0), 0u);
  EXPECT_EQ(lines[2].rfind("other ", 0), 0u);
  // With no questions asked the share prints as 0.0% and not as the result of dividing by zero.
  EXPECT_NE(r.text.find("ASK example_questions=0 read_as_own_capability=0 (0.0%) own_in_top6=0 (0.0%)\n"),
            std::string::npos);
  EXPECT_NE(r.text.find("MATH formulas=0 typeset=0 (0.00%) shown_as_text=0 "), std::string::npos);
  EXPECT_NE(r.text.find("slowest=7ms (geometry/a) total=0.0s threads=2 => PASS\n"), std::string::npos) << r.text;

  SelfTestReport none = format_selftest_report({}, kIds, AskTally{}, MathTally{}, 0.0, 2);
  // The model count comes from the ids and not from the rows: one id and no rows still give
  // models=1. With no run to name, the slowest one is left blank.
  EXPECT_NE(none.text.find("models=1 capabilities=0 solved=0 "), std::string::npos);
  EXPECT_NE(none.text.find("slowest=0ms () "), std::string::npos) << none.text;
}

}  // namespace
}  // namespace ov
