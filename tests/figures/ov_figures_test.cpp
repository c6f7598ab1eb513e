// The ov-figures command: requests in, figure lines out, against the built-in model or a pack
// given with --pack, with the rasters written where --png says.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "base/json.h"
#include "engine/pack.h"
#include "figure_checks.h"
#include "figures/make.h"
#include "fixtures/fixture_runs.h"
#include "tests/common/run_command.h"

namespace {

// The answer lines of ov-figures given `input`, one request a line, and its exit status.
std::pair<std::vector<std::string>, int> run_ov_figures(const std::string& args, const std::string& input) {
  const std::string command =
      "printf '%s\\n' '" + input + "' | " + ov::test::tool("ov-figures") + " " + args + " 2>/dev/null";
  const ov::test::Output r = ov::test::run(command);
  // Every answer is a whole line.
  EXPECT_TRUE(r.out.empty() || r.out.back() == '\n') << r.out.substr(0, 300);
  return {ov::test::lines_of(r.out), r.status};
}

const std::string kRelationsPack = std::string(OV_TEST_DATA_DIR) + "/../../engine/data/relations_pack.json";

TEST(OvFigures, PackOptionSolvesAgainstThatPackOnly) {
  auto [lines, status] = run_ov_figures("--pack " + kRelationsPack,
                                        R"({"key":"kinetic_energy","inputs":{"m":"3 kg","v":"14.4 km/h"}}' )"
                                        R"('{"key":"annulus_area","inputs":{"outer":5,"inner":3}})");
  EXPECT_EQ(status, 0);
  ASSERT_EQ(lines.size(), 2u);
  auto first = ov::json_parse(lines[0]);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->find("outcome")->as_string(), "SOLVED");
  const ov::Json* figures = first->find("figures");
  ASSERT_TRUE(figures && figures->is_array() && figures->size() > 0) << lines[0];
  EXPECT_EQ(figures->items()[0].find("slug")->as_string(), "kinetic-energy-live-1");
  // The built-in model is not there as well.
  EXPECT_EQ(lines[1],
            "{\"outcome\":\"INVALID_INPUT\",\"message\":\"unknown capability 'annulus_area'\",\"figures\":[]}");
}

TEST(OvFigures, PngOptionWritesEachFigure) {
  const auto dir = std::filesystem::temp_directory_path() / ("ov_figures_png_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto [lines, status] = run_ov_figures("--pack " + kRelationsPack + " --png " + dir.string(),
                                        R"({"key":"kinetic_energy","inputs":{"m":"3 kg","v":"14.4 km/h"}})");
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / "kinetic-energy-live-1.png"));
  std::filesystem::remove_all(dir);
}

// The folder --png names may hold what others put there: a link under a figure's name is
// replaced, its target untouched; a FIFO there is replaced, not opened. A slug that comes again
// in the run gets a numbered file of its own. Nothing else is left in the folder.
TEST(OvFigures, PngFilesInAFolderOthersWriteIn) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("ov_figures_hostile_" + std::to_string(::getpid()));
  const fs::path target = dir.string() + "_target";
  fs::create_directories(dir);
  std::ofstream(target) << "keep";
  fs::create_symlink(target, dir / "kinetic-energy-live-1.png");
  ASSERT_EQ(mkfifo((dir / "kinetic-energy-live-2.png").c_str(), 0600), 0);
  const std::string request = R"({"key":"kinetic_energy","inputs":{"m":"3 kg","v":"14.4 km/h"}})";
  auto [lines, status] = run_ov_figures("--pack " + kRelationsPack + " --png " + dir.string(),
                                        request + "' '" + request + "' '" + request);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(lines.size(), 3u);
  std::ifstream in(target);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
    names.push_back(e.path().filename().string());
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(e.path()))) << names.back();
    std::ifstream png(e.path(), std::ios::binary);
    char magic[8] = {};
    png.read(magic, 8);
    EXPECT_EQ(std::string(magic, 8), "\x89PNG\r\n\x1a\n") << names.back();
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"kinetic-energy-live-1-2.png", "kinetic-energy-live-1-3.png",
                                             "kinetic-energy-live-1.png", "kinetic-energy-live-2-2.png",
                                             "kinetic-energy-live-2-3.png", "kinetic-energy-live-2.png"}));
  fs::remove_all(dir);
  fs::remove(target);
}

// A raster that cannot be written fails the run with the system's reason, a file-size limit as
// a full disk, while every line is still answered in full.
TEST(OvFigures, PngThatCannotBeWrittenFailsTheRun) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("ov_figures_unwritable_" + std::to_string(::getpid()));
  const std::string file = (dir / "kinetic-energy-live-1.png").string();
  struct Case {
    std::string what;
    std::string before;  // the shell's commands before the tool
    bool make_dir;       // the folder exists, with a folder under the figure's name
    std::string reason;
  };
  const Case cases[] = {
      {"no such folder", "", false, "No such file or directory"},
      {"a folder under the name", "", true, "Is a directory"},
      {"a file-size limit", "ulimit -f 1; ", false, "File too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    if (c.make_dir || !c.before.empty()) fs::create_directories(c.make_dir ? fs::path(file) : dir);
    const std::string request = R"({"key":"kinetic_energy","inputs":{"m":"3 kg","v":"14.4 km/h"}})";
    const std::string errors = dir.string() + "_errors";
    const std::string command = "(" + c.before + ov::test::tool("ov-figures") + " --pack " + kRelationsPack +
                                " --png " + dir.string() + " 2>" + errors + "; echo $?)";
    const ov::test::Output r = ov::test::feed(request + "\n", command);
    const std::vector<std::string> lines = ov::test::lines_of(r.out);
    ASSERT_EQ(lines.size(), 2u) << r.out.substr(0, 300);
    EXPECT_NE(lines[0].find("\"slug\":\"kinetic-energy-live-1\""), std::string::npos) << lines[0].substr(0, 300);
    EXPECT_EQ(lines[1], "1");
    std::ifstream in(errors);
    std::string message;
    std::getline(in, message);
    EXPECT_EQ(message, "ov-figures: cannot write " + file + ": " + c.reason);
    fs::remove(errors);
  }
  fs::remove_all(dir);
}

TEST(OvFigures, UnreadablePackOrUnknownOptionStops) {
  EXPECT_NE(run_ov_figures("--pack " + kRelationsPack + ".missing", "").second, 0);
  EXPECT_NE(run_ov_figures("--pack", "").second, 0);
  EXPECT_NE(run_ov_figures("--nonsense", "").second, 0);
}

}  // namespace

namespace {

// Each figure fixture pack through the command: its native procedures are computed by the
// fixtures' runs, and the answer gets a figure of the family the fixture is made for. Most of
// these families solve the request again, as many times as the builder's quarter second
// allows, so the figures are compared where the clock stands still: the pack loaded as the
// command loads it, drawn by the builder the command calls.
struct FixtureCase {
  const char* pack;
  const char* request;
  const char* title;  // of one of the answer's figures
};

const FixtureCase kFixtureCases[] = {
    {"alphabet_shift_pack.json", R"({"key":"caesar_shift","inputs":{"message":"Hello, World!","shift":3}})",
     "How far each letter of message moves"},
    {"genotype_pack.json", R"({"key":"genotype_cross","inputs":{"mother":"AaBb","father":"AaBb"}})",
     "Share of offspring showing every dominant trait for each genotype of each gene of father"},
    {"truth_table_pack.json", R"({"key":"logic_value","inputs":{"formula":"a and not b","values":"a = 1, b = 0"}})",
     "Truth table: value for every value of a, b"},
    {"truth_table_pack.json",
     R"({"key":"logic_value","inputs":{"formula":"(a and b) or (c and not d) or e","values":"a=1, b=0, c=1, d=0, e=0"}})",
     "Truth table: value for every value of a, b, c, d, e"},
    {"network_pack.json", R"({"key":"route_distances","inputs":{"edges":"A-B 4, B-C 2, A-C 5","start":"A"}})",
     "The network of edges (3 nodes, 3 edges)"},
    {"roots_pack.json", R"({"key":"mirrored_roots","inputs":{"b":"1","c":"1"}})", "The roots in the complex plane as b varies"},
    {"prefix_pack.json", R"({"key":"vowel_share","inputs":{"w":"strengthening"}})",
     "Share of vowels among the letters for growing prefixes of w"},
    {"prefix_pack.json", R"({"key":"edit_distance","inputs":{"a":"kitten","b":"sitting"}})",
     "Edit distance between the words for the prefixes of a and b"},
};

TEST(OvFigures, EachFixturePackDrawsItsFamily) {
  for (const FixtureCase& c : kFixtureCases) {
    SCOPED_TRACE(c.request);
    const std::string pack_path = std::string(OV_TEST_DATA_DIR) + "/" + c.pack;
    auto [lines, status] = run_ov_figures("--pack " + pack_path, c.request);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(lines.size(), 1u);
    auto answer = ov::json_parse(lines[0]);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->find("outcome")->as_string(), "SOLVED") << lines[0];

    auto pack = ov::load_pack_file(pack_path);
    ASSERT_TRUE(pack) << pack.error();
    ov::Model model;
    model.run = ov::fixtures::fixture_run(pack->model);
    model.pack = std::move(*pack);
    const ov::SolvedWithFigures done = ov::solve_with_figures(model, *ov::json_parse(c.request), ov::test::frozen_clock);
    EXPECT_EQ(done.solved.answer.outcome, ov::SOLVED);
    bool found = false;
    for (const ov::Figure& f : done.figures) found |= f.title == c.title;
    EXPECT_TRUE(found) << c.title;
  }
}

// Inputs near the doubles' limits make sweeps whose values overflow or whose range spans more
// than the doubles hold: every attribute of every figure is still a finite number.
TEST(OvFigures, HugeInputsGiveOnlyFiniteAttributes) {
  const char* requests[] = {
      R"({"key":"rotate_point","inputs":{"px":"1e308","py":"4","angle":"90"}})",
      R"({"key":"rotate_point","inputs":{"px":"1.7e308","py":"-1.7e308","angle":"180"}})",
      R"({"key":"dilate_point","inputs":{"px":"1e308","py":"-1e308","k":"1.5"}})",
      R"({"key":"dilate_point","inputs":{"px":"1e308","py":"-1e308","k":"-1.7"}})",
      R"({"key":"line_intersection","inputs":{"a1":"1e-300","b1":"1","c1":"-1e300","a2":"1","b2":"-1e-300","c2":"1e300"}})",
  };
  for (const char* request : requests) {
    auto [lines, status] = run_ov_figures("", request);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(lines.size(), 1u) << request;
    auto answer = ov::json_parse(lines[0]);
    ASSERT_TRUE(answer) << lines[0];
    const ov::Json* figures = answer->find("figures");
    ASSERT_TRUE(figures && figures->is_array() && figures->size() > 0) << request;
    for (const ov::Json& figure : figures->items()) {
      const std::string svg = figure.find("svg")->as_string();
      for (size_t at = svg.find("=\""); at != std::string::npos; at = svg.find("=\"", at + 2)) {
        const std::string value = svg.substr(at + 2, svg.find('"', at + 2) - at - 2);
        EXPECT_EQ(value.find("nan"), std::string::npos) << request << " " << value;
        EXPECT_EQ(value.find("inf"), std::string::npos) << request << " " << value;
      }
    }
  }
}

// A SOLVED answer shows its figures, or says in its "message" why one was left out: values
// beyond the doubles, or no figure at all. A figure that can be drawn is not left out for the
// size of its numbers (a sweep whose values reach the largest double is drawn).
TEST(OvFigures, AFigureLeftOutIsSaidSo) {
  const std::string beyond = "1 figure not drawn: its values leave the range of doubles";
  const std::string none = "no figure drawn: nothing in this answer changes for inputs near yours, and it has no "
                           "number to chart";
  const struct {
    const char* request;
    const char* title;    // a figure the answer shows, or "" for none
    std::string message;  // the answer's "message", or "" for none
  } cases[] = {
      {R"({"key":"sphere_measures","inputs":{"radius":2}})", "volume as radius varies", ""},
      {R"({"key":"sphere_measures","inputs":{"radius":3.5e102}})", "volume as radius varies", ""},
      {R"({"key":"point_in_polygon","inputs":{"px":2,"py":3,"points":"0 0, 5 0, 5 5, 0 5"}})",
       "location as x of the point varies", ""},
      {R"({"key":"point_in_polygon","inputs":{"px":1e308,"py":3,"points":"0 0, 5 0, 5 5, 0 5"}})", "", beyond},
      {R"({"key":"point_in_polygon","inputs":{"px":1e5,"py":3,"points":"0 0, 5 0, 5 5, 0 5"}})", "", none},
      {R"({"key":"conic_classify","inputs":{"A":1,"B":1e200,"C":4,"D":0,"E":0,"F":-4}})", "", none},
      {R"({"key":"triangle_classify","inputs":{"a":1.79e308,"b":1.79e308,"c":1.79e308}})", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    auto [lines, status] = run_ov_figures("", c.request);
    ASSERT_EQ(lines.size(), 1u);
    auto answer = ov::json_parse(lines[0]);
    ASSERT_TRUE(answer) << lines[0];
    EXPECT_EQ(answer->find("outcome")->as_string(), "SOLVED");
    const ov::Json* message = answer->find("message");
    const ov::Json* figures = answer->find("figures");
    ASSERT_TRUE(figures && figures->is_array());
    if (!c.message.empty()) EXPECT_EQ(message ? message->as_string() : "(none)", c.message) << lines[0].substr(0, 300);
    // Every answer shows a figure or says why it shows none.
    EXPECT_TRUE(figures->size() > 0 || message) << lines[0].substr(0, 300);
    if (*c.title) {
      EXPECT_FALSE(message) << lines[0].substr(0, 300);
      bool found = false;
      for (const ov::Json& f : figures->items()) found |= f.find("title")->as_string() == c.title;
      EXPECT_TRUE(found) << lines[0].substr(0, 300);
    }
  }
}

}  // namespace
