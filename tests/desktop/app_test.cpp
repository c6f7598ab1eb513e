// The App's actions and the application of worker messages, without a window: opening
// capabilities and readings, starting computes (on threads the test controls), the serial
// rule that keeps only the answer of the page and compute shown, the start options and the
// command line, and the texts the result block builds.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "desktop/internal/app.h"
#include "desktop/internal/app_launch.h"
#include "desktop/internal/keys.h"

namespace ov {
namespace {

// A context without a window. It counts repaint requests and texture uploads and hands back
// textures that carry only a size and a name, so a test can tell whether an upload took place and
// under which name.
class FakeContext final : public UiContext {
 public:
  std::function<void()> repaint_request() override {
    // The returned function points at this context and must not be called once the context is
    // gone. The counter is a plain int, which is enough because the tests that run worker bodies
    // run them on their own thread.
    return [this] { ++repaints; };
  }
  TextureHandle upload_texture(std::string_view name, int width, int height, const uint8_t*) override {
    ++uploads;
    return std::make_shared<const Texture>(Texture{nullptr, width, height, std::string(name)});
  }
  KeyInput& keys() override { return key_input; }

  int repaints = 0;
  int uploads = 0;
  KeyInput key_input;
};

// Worker bodies are kept here until the test runs them.
std::vector<std::function<void()>>& held_bodies() {
  // One list for the whole test program, so bodies left by one test would be counted by the next;
  // the fixture empties it both before and after each test.
  static std::vector<std::function<void()>> bodies;
  return bodies;
}
// Reports a started thread but only stores the body, so the compute stays pending and a page that
// started it stays busy.
bool spawn_held(std::function<void()> body) {
  held_bodies().push_back(std::move(body));
  return true;
}
// Runs the body on the calling thread before returning, so whatever it sends is already waiting in
// the channel when the caller goes on.
bool spawn_inline(std::function<void()> body) {
  body();
  return true;
}
// Drops the body and reports that no thread could be started.
bool spawn_fails(std::function<void()>) { return false; }

// Gives each test a new App whose computes are held instead of run. A test that needs another kind
// of thread replaces app->spawn before it opens a page.
class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    held_bodies().clear();
    app = make_app_state(false);
    // Set before any page can open, so no test in this fixture starts a real thread by accident.
    app->spawn = &spawn_held;
  }
  void TearDown() override { held_bodies().clear(); }

  // A solved answer as a worker would send it, with one row x and two figures. `serial` decides
  // whether the App accepts it, and `value` lets a test tell one answer from another.
  ComputedMessage computed(uint64_t serial, std::string value = "7") {
    ComputedMessage m;
    m.result.outcome = SOLVED;
    m.result.solved = true;
    m.result.rows.push_back(ResultRow{"x", "x of the point", value, value, ""});
    m.request = Request{"line_intersection", {}, std::nullopt};
    m.serial = serial;
    m.dark = false;
    FigureImage f;
    f.slug = "lines";
    f.title = "The two lines";
    // The raster is 2 pixels wide and 1 high at four bytes a pixel, which makes the 8 bytes.
    f.image = std::make_shared<const FigureRaster>(FigureRaster{std::vector<uint8_t>(8, 255), 2, 1});
    m.figures.push_back(f);
    // The second figure has no image, which stands for one that could not be drawn: it must stay
    // in the list but cause no upload.
    FigureImage broken = f;
    broken.slug = "broken";
    broken.image = nullptr;
    m.figures.push_back(broken);
    return m;
  }

  std::unique_ptr<App> app;
  FakeContext ctx;
};

// The last argument asks for the example to be computed at once. The body is held, so the page
// must still be busy and exactly one body must be waiting.
TEST_F(AppTest, OpenCapabilityBuildsThePageAndComputesItsExample) {
  open_capability(*app, ctx, "geometry", "line_intersection", true);
  const CapabilityPage* page = capability_page(*app);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->key, "line_intersection");
  EXPECT_EQ(page->title, "Intersection of two lines");
  EXPECT_EQ(page->topic, "Coordinate geometry");
  ASSERT_EQ(page->form.rows.size(), 6u);
  EXPECT_EQ(page->form.rows[0].value, "2");
  ASSERT_NE(page->cap_data, nullptr);
  EXPECT_TRUE(page->busy);
  EXPECT_EQ(held_bodies().size(), 1u);
  EXPECT_TRUE(app->page_changed);
  // ASSERT rather than EXPECT, because the next line dereferences the optional.
  ASSERT_TRUE(app->reveal_capability);
  EXPECT_EQ(app->reveal_capability->key, "line_intersection");
  // The page was opened directly and not from a question, so no reading is tied to it.
  EXPECT_FALSE(app->reading_capability);
}

// Three refusals: a model other than this one, an unknown key and an empty key. The page must stay
// the home page, and a serial still at 0 shows that no compute was even numbered.
TEST_F(AppTest, OpenCapabilityIgnoresOtherModelsAndUnknownKeys) {
  open_capability(*app, ctx, "algebra", "line_intersection", true);
  open_capability(*app, ctx, "geometry", "no_such_capability", true);
  open_capability(*app, ctx, "geometry", "", true);
  EXPECT_TRUE(std::holds_alternative<HomePage>(app->page));
  EXPECT_EQ(app->compute_serial, 0u);
  EXPECT_TRUE(held_bodies().empty());
}

// The first call is made on the home page, the second on the model page. Neither has a form to
// compute, so the serial must not move and no body may be spawned.
TEST_F(AppTest, StartComputeDoesNothingWithoutACapabilityPage) {
  start_compute(*app, ctx);
  app->page = ModelPage{};
  start_compute(*app, ctx);
  EXPECT_EQ(app->compute_serial, 0u);
  EXPECT_TRUE(held_bodies().empty());
}

// The worked example goes through the real compute road: the job runs, its message comes
// back over the channel and the next drain applies it.
TEST_F(AppTest, AComputeJobSendsItsAnswerBackOverTheChannel) {
  // With the inline spawn the job has finished by the time open_capability returns, which is why
  // the repaint is already counted before the drain.
  app->spawn = &spawn_inline;
  open_capability(*app, ctx, "geometry", "line_intersection", true);
  EXPECT_EQ(ctx.repaints, 1);  // the worker asked for a frame after sending
  // The answer only waits in the channel until this call; without it the page would still be busy.
  drain_results(*app, ctx);
  const CapabilityPage* page = capability_page(*app);
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->busy);
  ASSERT_TRUE(page->result);
  ASSERT_TRUE(page->request);
  // The numbers are compared only for a solved result. Any other outcome passes as long as it came
  // back with its request and ended the busy state.
  if (page->result->solved) {
    ASSERT_EQ(page->result->rows.size(), 2u);
    EXPECT_EQ(page->result->rows[0].name, "x");
    EXPECT_EQ(page->result->rows[0].text, "2");
    EXPECT_EQ(page->result->rows[1].text, "1");
  }
}

// The job never runs here, so the App itself has to supply the result. It is looked for after a
// drain, just like an ordinary answer.
TEST_F(AppTest, AThreadThatCannotStartStillEndsTheBusyState) {
  app->spawn = &spawn_fails;
  open_capability(*app, ctx, "geometry", "line_intersection", true);
  drain_results(*app, ctx);
  const CapabilityPage* page = capability_page(*app);
  ASSERT_TRUE(page->result);
  EXPECT_FALSE(page->busy);
  EXPECT_EQ(page->result->outcome, INTERNAL_ERROR);
  EXPECT_EQ(page->result->message, STOPPED_UNEXPECTEDLY);
}

// Starts two computes on one page and delivers both answers in order. The serials are read from
// the App rather than assumed to be 1 and 2; what matters is that the second is one more than the
// first.
TEST_F(AppTest, OnlyTheCurrentSerialIsApplied) {
  open_capability(*app, ctx, "geometry", "line_intersection", false);
  start_compute(*app, ctx);
  const uint64_t first = app->compute_serial;
  start_compute(*app, ctx);
  const uint64_t second = app->compute_serial;
  EXPECT_EQ(second, first + 1);

  // This answer belongs to the compute that was overtaken. It must be refused without ending the
  // busy state, since the second compute is still awaited.
  EXPECT_FALSE(apply_worker_message(*app, ctx, computed(first)));
  CapabilityPage* page = capability_page(*app);
  EXPECT_TRUE(page->busy);
  EXPECT_FALSE(page->result);
  EXPECT_EQ(ctx.uploads, 0);  // a dropped message makes no texture

  // `page` was fetched before this call and is read after it, so applying a message has to change
  // the open page in place and not replace it.
  EXPECT_TRUE(apply_worker_message(*app, ctx, computed(second)));
  EXPECT_FALSE(page->busy);
  ASSERT_TRUE(page->result);
  EXPECT_EQ(page->result->rows[0].text, "7");
  ASSERT_EQ(page->figures.size(), 2u);
  EXPECT_TRUE(page->figures[0].texture);
  // The texture's name is "fig-" followed by the figure's slug, here "lines".
  EXPECT_EQ(page->figures[0].texture->name, "fig-lines");
  EXPECT_FALSE(page->figures[1].texture);  // a figure that was not drawn keeps its place
  EXPECT_EQ(ctx.uploads, 1);
}

// Both messages carry the current serial, so accepting the first does not retire that serial: the
// second is applied too and its value is the one left showing.
TEST_F(AppTest, MessagesInOneDrainApplyInArrivalOrder) {
  open_capability(*app, ctx, "geometry", "line_intersection", false);
  start_compute(*app, ctx);
  app->results_tx.send(computed(app->compute_serial, "first"));
  app->results_tx.send(computed(app->compute_serial, "second"));
  drain_results(*app, ctx);
  EXPECT_EQ(capability_page(*app)->result->rows[0].text, "second");
}

// The page is replaced directly, which leaves the serial current. The refusal therefore comes from
// the kind of page shown and not from an outdated serial.
TEST_F(AppTest, MessagesAreDroppedAwayFromACapabilityPage) {
  open_capability(*app, ctx, "geometry", "line_intersection", false);
  start_compute(*app, ctx);
  const uint64_t serial = app->compute_serial;
  app->page = HomePage{};
  EXPECT_FALSE(apply_worker_message(*app, ctx, computed(serial)));
  app->page = ModelPage{};
  EXPECT_FALSE(apply_worker_message(*app, ctx, computed(serial)));
}

// A compute still running when another page opens without computing (a reading of a
// question) must not land on the new page.
TEST_F(AppTest, AnAnswerForThePageLeftNeverReachesTheNextPage) {
  open_capability(*app, ctx, "geometry", "line_intersection", false);
  start_compute(*app, ctx);
  const uint64_t serial = app->compute_serial;
  // Opened without computing, so no new compute on this page can be what outdates the earlier
  // answer.
  open_capability(*app, ctx, "geometry", "angle_between_lines", false);
  EXPECT_FALSE(apply_worker_message(*app, ctx, computed(serial)));
  EXPECT_FALSE(capability_page(*app)->result);
}

// A reading of a question as the capability `key` that still lacks input. It is left unanswered; a
// test that wants the compute started sets `answered` itself.
AskReading reading_for(std::string key, std::vector<AskReadInput> inputs) {
  AskReading r;
  r.capability.key = std::move(key);
  r.capability.title = "t";
  r.inputs = std::move(inputs);
  r.outcome = NEEDS_INPUT;
  return r;
}

// Opens the same reading three times: with a named missing input, with none named, and as
// answered. The first two decide where the focus goes, the third starts the compute.
TEST_F(AppTest, AReadingFillsWhatItReadAndEmptiesTheRest) {
  // a1 comes twice, with 3 and then 9, and its first entry has a unit although the row is
  // dimensionless. b1 is left out on purpose, so that its example value has to disappear.
  AskReading r = reading_for("line_intersection", {{"a1", "3", "m"}, {"b2", "4", ""}, {"a1", "9", ""}});
  r.needs = {"c1"};
  // open_reading gets only the model and the key as arguments and takes the values from here, so
  // the reading must be stored again before each call.
  app->reading = r;
  open_reading(*app, ctx, "geometry", "line_intersection");
  const CapabilityPage* page = capability_page(*app);
  ASSERT_NE(page, nullptr);
  const auto& rows = page->form.rows;
  EXPECT_EQ(rows[0].symbol, "a1");
  EXPECT_EQ(rows[0].value, "3");  // the first input of a name counts
  EXPECT_EQ(rows[0].unit, "1");   // a dimensionless row keeps its unit
  EXPECT_EQ(rows[1].value, "");   // b1 was not read: its example is removed
  EXPECT_EQ(rows[4].symbol, "b2");
  EXPECT_EQ(rows[4].value, "4");
  EXPECT_FALSE(page->busy);  // not answered: nothing computed
  // The input the reading names as needed wins over the form's order: b1 is empty and comes
  // earlier, yet the focus goes to c1.
  EXPECT_EQ(app->focus_input, std::optional<std::string>("c1"));
  EXPECT_EQ(app->reading_capability, (CapabilityRef{"geometry", "line_intersection"}));

  // With no needed input named, the focus falls back to the form: a1 holds 3, so b1 is the first
  // empty row.
  r.needs.clear();
  app->reading = r;
  open_reading(*app, ctx, "geometry", "line_intersection");
  EXPECT_EQ(app->focus_input, std::optional<std::string>("b1"));  // the first empty required row

  // The inputs are the same as before and b1 is still unread, so it is `answered` and not a
  // complete form that starts this compute.
  r.answered = true;
  app->reading = r;
  open_reading(*app, ctx, "geometry", "line_intersection");
  EXPECT_TRUE(capability_page(*app)->busy);
}

// Which inputs a question gave the form holds no longer: another value, or another unit where
// the row has a unit box; in the question's order; the target's row, an input no row takes and
// the second input of one name do not count.
TEST(ChangedSinceRead, TheInputsTheFormNoLongerHoldsAsRead) {
  // An empty kind_unit makes a row without a unit box, and the unit of such a row is not compared.
  auto row = [](std::string symbol, std::string kind_unit, std::string value, std::string unit) {
    InputRow r;
    r.symbol = std::move(symbol);
    r.kind_unit = std::move(kind_unit);
    r.value = std::move(value);
    r.unit = std::move(unit);
    return r;
  };
  // As a reading of {r = 2 m, shape = circle} leaves a formula's form whose target is t.
  InputForm as_read;
  // The edits in the cases below reach the rows by position: 0 is the target t, 1 is r, 2 is shape
  // and 3 is flag. Keep this order when adding a row.
  as_read.is_formula = true;
  as_read.rows = {row("t", "s", "", "s"), row("r", "m", "2", "m"), row("shape", "", "circle", ""),
                  row("flag", "", "", "")};
  as_read.target = "t";
  const std::vector<AskReadInput> read = {{"r", "2", "m"}, {"shape", "circle", ""}};

  // `read` is what the question gave, `edit` changes a copy of the form, and `want` lists the
  // names that must be reported, in the order of `read`.
  struct Case {
    const char* what;
    std::vector<AskReadInput> read;
    std::function<void(InputForm&)> edit;
    std::vector<std::string> want;
  };
  // With r read as 2 m, setting row 1 to 5 reports r, while changing flag reports nothing because
  // the question never gave it. An input that carries a reason for not being taken put no value in
  // the form, so typing one there is no change. In the last case r becomes the target and stops
  // counting, while t, read as 9 s, is now an ordinary row that is empty, so t is reported.
  const std::vector<Case> cases = {
      {"as read", read, [](InputForm&) {}, {}},
      {"a value", read, [](InputForm& f) { f.rows[1].value = "5"; }, {"r"}},
      {"a unit", read, [](InputForm& f) { f.rows[1].unit = "cm"; }, {"r"}},
      {"emptied", read, [](InputForm& f) { f.rows[2].value.clear(); }, {"shape"}},
      {"the question's order", {{"shape", "circle", ""}, {"r", "2", "m"}},
       [](InputForm& f) { f.rows[1].value = "5", f.rows[2].value = "square"; }, {"shape", "r"}},
      {"a unit in a row without a unit box", {{"flag", "true", ""}},
       [](InputForm& f) { f.rows[3].value = "true", f.rows[3].unit = "x"; }, {}},
      {"a row the question did not give", read, [](InputForm& f) { f.rows[3].value = "false"; }, {}},
      {"an input no row takes", {{"colour", "red", ""}}, [](InputForm&) {}, {}},
      {"a value not taken, typed in", {{"r", "", "", "r must be a finite number"}},
       [](InputForm& f) { f.rows[1].value = "5"; }, {}},
      {"two of one name", {{"r", "2", "m"}, {"r", "7", "m"}}, [](InputForm&) {}, {}},
      {"the target's row", {{"t", "9", "s"}}, [](InputForm&) {}, {}},
      {"the target moved onto a read row, off one the question gave", {{"t", "9", "s"}, {"r", "2", "m"}},
       [](InputForm& f) { f.target = "r"; }, {"t"}},
  };
  for (const Case& c : cases) {
    // A new copy for each case, so that one edit cannot leak into the next.
    InputForm form = as_read;
    c.edit(form);
    EXPECT_EQ(changed_since_read(form, c.read), c.want) << c.what;
  }
}

// Another reading that the question gives no value for shows an empty form: the worked
// example is never computed under the user's question.
TEST_F(AppTest, AnotherReadingWithoutSharedInputsComputesNothing) {
  // The only input read is `points`, which no row of the other capability takes, so nothing can be
  // carried over to its form.
  AskReading r = reading_for("line_intersection", {{"points", "0 0, 1 1", ""}});
  r.alternatives.push_back(SearchItem{"angle_between_lines", "Angle between two lines", "", "Geometry"});
  app->reading = r;
  open_reading(*app, ctx, "geometry", "angle_between_lines");
  const CapabilityPage* page = capability_page(*app);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->key, "angle_between_lines");
  EXPECT_FALSE(page->busy);
  for (const InputRow& row : page->form.rows) EXPECT_EQ(row.value, "") << row.symbol;
  // With every row empty and no needed input named, the focus goes to the first row.
  EXPECT_EQ(app->focus_input, std::optional<std::string>(page->form.rows[0].symbol));

  // The question read again as the picked capability: what that reading places is filled in,
  // and a complete form is computed.
  std::vector<std::pair<std::string, std::string>> asked;
  // Stands in for the reader and records what it was asked. It fills the rows of the page open at
  // that moment, so open_reading must build the new page before it calls this. A value for every
  // row makes the form complete.
  app->read_as = [&](std::string_view question, std::string_view key) {
    asked.emplace_back(question, key);
    AskReadAs read;
    for (const InputRow& row : capability_page(*app)->form.rows) read.inputs.push_back({row.symbol, "2", ""});
    return std::optional<AskReadAs>(std::move(read));
  };
  r.question = "the angle between 2x + 2y = 2 and 2x - 2y = 2";
  app->reading = r;
  open_reading(*app, ctx, "geometry", "angle_between_lines");
  // Comparing the whole list also checks that the reader was asked exactly once, with the question
  // first and the key second.
  const std::vector<std::pair<std::string, std::string>> expected = {{r.question, "angle_between_lines"}};
  EXPECT_EQ(asked, expected);
  // The reading itself is still not answered; the compute starts because the second reading left
  // no row empty.
  EXPECT_TRUE(capability_page(*app)->busy);
}

// Goes through the ways a question can end: blank text, no reader, a reader that finds no model,
// and a reading that opens its page.
TEST_F(AppTest, AskingNeedsAQuestionAndAReader) {
  // Blank text is dropped before the reader is looked for, so not even the missing reader is
  // reported.
  app->ask_text = "   ";
  submit_ask(*app, ctx);
  EXPECT_FALSE(app->ask_unavailable);

  app->ask_text = "where do the lines meet?";
  submit_ask(*app, ctx);
  EXPECT_TRUE(app->ask_unavailable);  // no reader in this build: said so, nothing read
  EXPECT_FALSE(app->reading);
  EXPECT_FALSE(app->not_read);
  EXPECT_TRUE(std::holds_alternative<HomePage>(app->page));

  // A NotRead answer is stored for display and leaves the current page as it is.
  app->ask = [](std::string_view q) -> std::variant<AskReading, NotRead> {
    EXPECT_EQ(q, "where do the lines meet?");
    return NotRead{"No model reads this question.", {}};
  };
  submit_ask(*app, ctx);
  ASSERT_TRUE(app->not_read);
  EXPECT_TRUE(std::holds_alternative<HomePage>(app->page));

  // An answered reading replaces the earlier refusal, opens its capability and starts the compute,
  // all within submit_ask.
  app->ask = [](std::string_view) -> std::variant<AskReading, NotRead> {
    AskReading r;
    r.capability.key = "line_intersection";
    r.answered = true;
    return r;
  };
  submit_ask(*app, ctx);
  EXPECT_FALSE(app->not_read);
  ASSERT_TRUE(app->reading);
  ASSERT_NE(capability_page(*app), nullptr);
  EXPECT_TRUE(capability_page(*app)->busy);
}

// Names must match exactly, including case. A trailing slash still means the model alone, while a
// third part after the capability opens nothing and leaves the home page.
TEST_F(AppTest, TheOpenOptionOpensACapabilityOrTheModelPage) {
  struct Case {
    const char* open;
    const char* key;  // expected capability page, or null
    bool model_page;
  };
  const Case cases[] = {
      {"geometry/line_intersection", "line_intersection", false},
      {"geometry", nullptr, true},
      {"geometry/", nullptr, true},
      {"geometry/line_intersection/x", nullptr, false},
      {"algebra/line_intersection", nullptr, false},
      {"Geometry/line_intersection", nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.open);
    // Each row needs an App that is still on its home page, or a page opened by the row before
    // would be taken for this row's. The new App needs the held spawn set again.
    app = make_app_state(false);
    app->spawn = &spawn_held;
    apply_open_option(*app, ctx, c.open);
    const CapabilityPage* page = capability_page(*app);
    if (c.key) {
      ASSERT_NE(page, nullptr);
      EXPECT_EQ(page->key, c.key);
      EXPECT_TRUE(page->busy);
    } else {
      EXPECT_EQ(page, nullptr);
      EXPECT_EQ(std::holds_alternative<ModelPage>(app->page), c.model_page);
    }
  }
}

// The order on the command line does not matter: version wins over help, and help over the
// self-test. {"--help", "--version"} gives Version although help comes first.
TEST(LaunchTest, ConsoleRequestsAndTheirPrecedence) {
  using V = std::vector<std::string>;
  EXPECT_EQ(find_console_request(V{"--help", "--version"}), ConsoleRequest::Version);
  EXPECT_EQ(find_console_request(V{"-V", "-h"}), ConsoleRequest::Version);
  EXPECT_EQ(find_console_request(V{"--selftest", "--help"}), ConsoleRequest::Help);
  EXPECT_EQ(find_console_request(V{"--selftest"}), ConsoleRequest::SelfTest);
  // Near misses are no console requests: another case, a value joined with '=', a missing dash, or
  // an ordinary start option.
  for (const char* ordinary : {"--Version", "-v", "-H", "--help=1", "--open", "version"})
    EXPECT_EQ(find_console_request(V{ordinary}), ConsoleRequest::None) << ordinary;
  EXPECT_EQ(version_line(), "ORVANE Geometry 1.2.0 (model geometry)\n");
  EXPECT_EQ(usage_line(),
            "usage: orvane-geometry [--open <model>/<capability>] [--theme dark|light] [--ask \"question\"] | "
            "--selftest | --version\n");
}

// A command line the window cannot start from: the reason, which the program prints with the
// usage line before it exits with 2. Every start option takes the argument after it.
TEST(LaunchTest, CommandLinesThatCannotStartTheWindow) {
  using V = std::vector<std::string>;
  // `error` is the exact reason expected, or nullopt when the window can start.
  struct Case {
    V args;
    std::optional<std::string> error;
  };
  // An argument after an option is its value even if it looks like an option itself. In {"--ask",
  // "--theme", "dark"} the word --theme is the question and also an option with the value dark, so
  // nothing is left over. In {"--theme", "dark", "light"} the word light follows no option and is
  // reported. Short forms are reported by their long names, as with -h and --help.
  const Case cases[] = {
      {V{}, std::nullopt},
      {V{"--open", "geometry/line_intersection", "--theme", "dark"}, std::nullopt},
      {V{"--open", "geometry"}, std::nullopt},
      {V{"--ask", "--theme", "dark"}, std::nullopt},
      {V{"--ask", ""}, std::nullopt},
      {V{"--selftest", "--help"}, std::nullopt},
      // An option given twice is refused, as every tool refuses it; -V and --version are one.
      {V{"--open", "geometry/sphere_measures", "--open", "geometry/convex_hull"}, "--open given twice"},
      {V{"--theme", "dark", "--theme", "light"}, "--theme given twice"},
      {V{"-V", "--version"}, "--version given twice"},
      {V{"--help", "-h"}, "--help given twice"},
      {V{"--selftest", "--selftest"}, "--selftest given twice"},
      // A mistake beside a console request is still a mistake.
      {V{"--frobnicate", "--selftest"}, "unknown option '--frobnicate'"},
      {V{"--version", "--bogus"}, "unknown option '--bogus'"},
      {V{"--help", "--theme", "purple"}, "unknown theme 'purple' (dark or light)"},
      {V{"--bogus"}, "unknown option '--bogus'"},
      {V{"--theme", "dark", "light"}, "unknown option 'light'"},
      {V{"--theme=dark"}, "unknown option '--theme=dark'"},
      {V{"--theme", "purple"}, "unknown theme 'purple' (dark or light)"},
      {V{"--theme", "Dark"}, "unknown theme 'Dark' (dark or light)"},
      {V{"--open", "nosuch/thing"}, "no capability 'nosuch/thing' to open"},
      {V{"--open", "geometry/nosuch"}, "no capability 'geometry/nosuch' to open"},
      {V{"--open"}, "--open needs a value"},
      {V{"--ask", "q", "--theme"}, "--theme needs a value"},
      // A long argument is quoted by its first 60 characters.
      {V{std::string(100000, 'z')}, "unknown option '" + std::string(60, 'z') + "\u2026'"},
  };
  for (const Case& c : cases) {
    // An empty command line has no first argument to name, and the cut at 40 characters keeps the
    // very long argument out of a failure's trace.
    SCOPED_TRACE(c.args.empty() ? std::string("(none)") : c.args[0].substr(0, 40));
    EXPECT_EQ(launch_error(c.args), c.error);
  }
}

TEST(LaunchTest, StartOptionsTakeTheArgumentAfterTheirFirstOccurrence) {
  using V = std::vector<std::string>;
  // --theme is taken as the question and still read as an option of its own, giving dark. Of the
  // two --open values the first one, a, counts.
  LaunchOptions o = parse_launch_options(V{"--ask", "--theme", "dark", "--open", "a", "--open", "b"});
  EXPECT_EQ(o.ask, std::optional<std::string>("--theme"));
  EXPECT_EQ(o.theme, std::optional<std::string>("dark"));
  EXPECT_EQ(o.open, std::optional<std::string>("a"));
  // A stray argument is passed over here, and an option with nothing after it stays unset;
  // reporting either as a mistake is left to launch_error.
  o = parse_launch_options(V{"x", "--open"});
  EXPECT_FALSE(o.open);
  o = parse_launch_options(V{"--ask", ""});
  // An empty argument is a value that was given, which differs from an option that is absent.
  EXPECT_EQ(o.ask, std::optional<std::string>(""));
  // Bytes that are not UTF-8 arrive as U+FFFD, one for each such byte.
  o = parse_launch_options(V{"--ask", "area \xff\xc3 of \xe2\x82 \u03b8?"});
  // \xff can start no character, and \xc3 needs a second byte but meets a space. \xe2\x82 is a
  // three-byte character cut short and gives two marks, one for each byte. The complete theta at
  // the end is kept.
  EXPECT_EQ(o.ask, std::optional<std::string>("area \ufffd\ufffd of \ufffd\ufffd \u03b8?"));
  // These three bytes would spell U+D800, which UTF-8 does not allow, so none of them is kept.
  EXPECT_EQ(with_replacement_chars("\xed\xa0\x80"), "\ufffd\ufffd\ufffd");  // a surrogate
  EXPECT_EQ(with_replacement_chars("\xf0\x9f\x93\x90x"), "\U0001F4D0x");

  // Only the exact word "dark" chooses the dark theme; another case or no option at all gives the
  // light one.
  EXPECT_TRUE(choose_dark(std::string("dark")));
  EXPECT_FALSE(choose_dark(std::string("light")));
  EXPECT_FALSE(choose_dark(std::string("Dark")));
  EXPECT_FALSE(choose_dark(std::nullopt));
}

TEST(ResultTextsTest, ElapsedTimeHeadingsCopyTextAndGrouping) {
  EXPECT_EQ(elapsed_text(0.5), "0.50 ms");
  EXPECT_EQ(elapsed_text(0.0), "0.00 ms");
  EXPECT_EQ(elapsed_text(12.34), "12.3 ms");
  // The number of decimals follows from the value before rounding: 99.96 keeps one decimal place
  // and so reads 100.0, whereas 250.6 has none and reads 251.
  EXPECT_EQ(elapsed_text(99.96), "100.0 ms");
  EXPECT_EQ(elapsed_text(250.6), "251 ms");

  const std::pair<Outcome, const char*> headings[] = {
      {SOLVED, "Answer"},
      {AMBIGUOUS, "More than one reading"},
      {OUT_OF_SCOPE, "Outside this model"},
      {NEEDS_INPUT, "A value is missing"},
      {INVALID_INPUT, "An input cannot be used"},
      {UNRECOGNIZED_FORMAT, "Not understood"},
      {INTERNAL_ERROR, "Not computed"},
  };
  // The outcome's code is added to a failure so that it names the row of the table.
  for (auto [outcome, heading] : headings) EXPECT_EQ(outcome_heading(outcome), heading) << outcome_code(outcome);

  // The copied text is the row's fourth field, the fuller number, and not the shorter one beside
  // it. A unit follows after a space, and an empty unit adds nothing, not even the space.
  EXPECT_EQ(copy_text(ResultRow{"x", "", "1.5", "1.50000000000001", ""}), "1.50000000000001");
  EXPECT_EQ(copy_text(ResultRow{"r", "", "2", "2.0", "m"}), "2.0 m");

  // Digits are grouped in threes from the right. 123456 checks that a number whose length is a
  // multiple of three gets no comma in front.
  EXPECT_EQ(group_digits(0), "0");
  EXPECT_EQ(group_digits(76), "76");
  EXPECT_EQ(group_digits(1234), "1,234");
  EXPECT_EQ(group_digits(1234567), "1,234,567");
  EXPECT_EQ(group_digits(123456), "123,456");

  // The column leaves at least 7 on each side and is at most 1180 wide: 500 - 2 * 7 gives 486, and
  // 1194 is the width at which 1180 just fits. Beyond that only the margins grow, so 1400 gives
  // (1400 - 1180) / 2 = 110.
  ColumnLayout c = central_column(500, 1);
  EXPECT_FLOAT_EQ(c.content, 486);
  EXPECT_FLOAT_EQ(c.margin, 7);
  c = central_column(1194, 1);
  EXPECT_FLOAT_EQ(c.content, 1180);
  EXPECT_FLOAT_EQ(c.margin, 7);
  c = central_column(1400, 1);
  EXPECT_FLOAT_EQ(c.content, 1180);
  EXPECT_FLOAT_EQ(c.margin, 110);
}

}  // namespace
}  // namespace ov
