// The figure fixture packs (tests/figures/data/*_pack.json) through ov-solve and ov-figures:
// every procedure's worked example is solved, and an input its compiled procedure reads, left
// out, is asked for by name, whether the pack calls that input required, optional or does not
// declare it at all: one answer line each, exit status 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/json.h"
#include "tests/common/run_command.h"

namespace {

using ov::Json;
using ov::JsonArray;
using ov::JsonObject;

// Beside this folder's own data folder (which need not exist, so the path is made by its
// names alone).
const std::string kFixtureData =
    (std::filesystem::path(OV_TEST_DATA_DIR).parent_path().parent_path() / "figures" / "data").string();

// The named arguments of a worked example, "solve('key', a='text', n=3)": each name with its
// value as a JSON value (a quoted value a text, any other a number).
JsonObject example_arguments(const std::string& example) {
  static const std::regex kArgument(R"((\w+)=(?:'([^']*)'|([^,\s)]+)))");
  JsonObject out;
  for (auto it = std::sregex_iterator(example.begin(), example.end(), kArgument); it != std::sregex_iterator(); ++it)
    out.emplace_back((*it)[1], (*it)[2].matched ? Json((*it)[2].str()) : Json::number_text((*it)[3]));
  return out;
}

std::string request(const std::string& key, JsonObject inputs) {
  return ov::json_write(Json(JsonObject{{"key", Json(key)}, {"inputs", Json(std::move(inputs))}}));
}

// A text member of an answer; the empty text when it has none (ov-figures writes no message
// beside its figures).
std::string member(const Json& answer, std::string_view name) {
  const Json* m = answer.find(name);
  return m && m->is_string() ? m->as_string() : std::string();
}

// One request and the outcome and message its answer must carry.
struct Asked {
  std::string request;
  std::string outcome;
  std::string message;
};

// The ways a pack is given to the tools.
enum class Variant { AsWritten, AllOptional, NoInputs };

// The pack with every input of every procedure made optional, or none declared at all.
Json changed(Json pack, Variant variant) {
  for (Json& proc : pack.find("procedures")->items()) {
    if (variant == Variant::NoInputs) proc.set("inputs", Json::array());
    else
      for (Json& in : proc.find("inputs")->items()) in.set("required", Json(false));
  }
  return pack;
}

TEST(FixturePacks, AnInputLeftOutIsAskedForByName) {
  namespace fs = std::filesystem;
  size_t packs = 0;
  for (const fs::directory_entry& file : fs::directory_iterator(kFixtureData)) {
    const std::string name = file.path().filename().string();
    if (!name.ends_with("_pack.json")) continue;
    ++packs;
    SCOPED_TRACE(name);
    std::ifstream in(file.path());
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    auto pack = ov::json_parse(text);
    ASSERT_TRUE(pack) << pack.error().description();

    // The requests of each variant: as written, the worked examples are solved and an input
    // left out is a required one missing; made optional, the procedure asks for it the same
    // way; with no inputs declared, it asks for its first input, which has no meaning to show.
    std::vector<Asked> asked[3];
    for (const Json& proc : pack->find("procedures")->items()) {
      const std::string key = proc.find("key")->as_string();
      const std::string example = proc.find("structured_example")->as_string();
      const std::string see = " Example: " + example + ".";
      SCOPED_TRACE(example);
      const JsonObject all = example_arguments(example);
      ASSERT_FALSE(all.empty());
      asked[0].push_back({request(key, all), "SOLVED", ""});
      const JsonArray& declared = proc.find("inputs")->items();
      for (size_t i = 0; i < all.size(); ++i) {
        const std::string& symbol = all[i].first;
        const Json* spec = nullptr;
        for (const Json& d : declared)
          if (d.find("symbol")->as_string() == symbol) spec = &d;
        // The example names the procedure's own inputs.
        if (!spec) {
          ADD_FAILURE() << symbol << " is not an input of " << key;
          continue;
        }
        JsonObject rest = all;
        rest.erase(rest.begin() + static_cast<ptrdiff_t>(i));
        const Asked missing = {request(key, rest), "NEEDS_INPUT",
                               key + " needs " + symbol + " (" + spec->find("meaning")->as_string() + ")." + see};
        asked[0].push_back(missing);
        asked[1].push_back(missing);
      }
      asked[2].push_back({request(key, {}), "NEEDS_INPUT",
                          key + " needs " + declared.at(0).find("symbol")->as_string() + "." + see});
    }

    const struct {
      Variant variant;
      const char* tool;
      const char* what;
    } runs[] = {
        {Variant::AsWritten, "ov-solve", "the pack as written"},
        {Variant::AllOptional, "ov-solve", "every input optional"},
        {Variant::AllOptional, "ov-figures", "every input optional"},
        {Variant::NoInputs, "ov-solve", "no input declared"},
        {Variant::NoInputs, "ov-figures", "no input declared"},
    };
    for (const auto& run : runs) {
      const int v = static_cast<int>(run.variant);
      SCOPED_TRACE(std::string(run.tool) + ", " + run.what);
      std::string path = kFixtureData + "/" + name;
      if (run.variant != Variant::AsWritten) {
        path = ov::test::temp_path(std::to_string(v) + "_" + name);
        std::ofstream(path) << ov::json_write(changed(*pack, run.variant));
      }
      std::string input;
      for (const Asked& a : asked[v]) input += a.request + "\n";
      const ov::test::Output r = ov::test::feed(input, ov::test::tool(run.tool) + " --pack " + path + " 2>/dev/null");
      if (run.variant != Variant::AsWritten) std::remove(path.c_str());
      EXPECT_EQ(r.status, 0);
      const std::vector<std::string> lines = ov::test::lines_of(r.out);
      // A run that ends early (a crash) has answered fewer lines than it was asked.
      EXPECT_EQ(lines.size(), asked[v].size()) << r.out.substr(0, 300);
      for (size_t i = 0; i < std::min(lines.size(), asked[v].size()); ++i) {
        SCOPED_TRACE(asked[v][i].request);
        auto answer = ov::json_parse(lines[i]);
        ASSERT_TRUE(answer) << lines[i];
        EXPECT_EQ(member(*answer, "outcome"), asked[v][i].outcome) << lines[i].substr(0, 300);
        EXPECT_EQ(member(*answer, "message"), asked[v][i].message);
      }
    }
  }
  // The packs were found where they are kept.
  EXPECT_NE(packs, 0u);
}

}  // namespace
