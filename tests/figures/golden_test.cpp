// Golden SVG texts of one figure per family, made with a clock that never moves, and every
// worked example's figures checked as XML and rendered. To refresh the goldens after a
// deliberate change: OV_UPDATE_GOLDEN=1 build/tests/... --gtest_filter='Golden.*', then read
// the diff.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/engine.h"
#include "figures/families.h"
#include "figures/make.h"
#include "figure_checks.h"
#include "geometry/model.h"

namespace ov::figures {
namespace {

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<Figure> figures_for(const std::string& request_text) {
  const Model& model = geometry_model();
  solve_request(model, request_text);  // as the desktop does: the answer is cached first
  return figures_of_request(model, *json_parse(request_text), test::frozen_clock);
}

// A context with only the given outputs, for the families that solve nothing.
FigureContext context_of(Outputs outputs) {
  FigureContext ctx;
  ctx.outputs = std::move(outputs);
  ctx.headline = "h = 1";
  return ctx;
}

Figure wrapped(const MaybeBody& body, std::string_view stem) {
  std::vector<Figure> list;
  svg_document(" Your inputs: x = 1.", stem, list, body);
  return list.empty() ? Figure{} : list[0];
}

Json parse(std::string_view text) { return *json_parse(text); }

struct GoldenCase {
  std::string name;
  std::function<Figure()> make;
};

std::vector<GoldenCase> golden_cases() {
  return {
      {"sweep", [] { return figures_for(R"({"key":"circle_measures","inputs":{"radius":"3"},"target":null})").at(0); }},
      {"side_by_side",
       [] { return figures_for(R"({"key":"circle_measures","inputs":{"radius":"3"},"target":null})").at(1); }},
      {"keyed_values",
       [] {
         return wrapped(keyed_values_figure(context_of({{"kinds", "", "angle counts", parse(R"({"acute":2,"obtuse":1})")}}), 2),
                        "triangle-kinds");
       }},
      {"matrix_heat_map",
       [] {
         return wrapped(matrix_heat_map(context_of({{"m", "", "", parse("[[1,-2],[3.5,0],[0.25,4]]")}})), "matrix");
       }},
  };
}

TEST(Golden, OneFigurePerFamily) {
  const bool update = std::getenv("OV_UPDATE_GOLDEN") != nullptr;
  for (const GoldenCase& c : golden_cases()) {
    SCOPED_TRACE(c.name);
    const Figure fig = c.make();
    ASSERT_FALSE(fig.svg.empty());
    EXPECT_TRUE(test::well_formed_xml(fig.svg));
    auto raster = render_figure(fig.svg, false, 2.0f);
    ASSERT_TRUE(raster);
    EXPECT_EQ(raster->width, 1040u);
    EXPECT_EQ(raster->height, 680u);
    const std::string path = std::string(OV_TEST_DATA_DIR) + "/golden/" + c.name + ".svg";
    if (update) {
      std::ofstream(path, std::ios::binary) << fig.svg;
      continue;
    }
    EXPECT_EQ(fig.svg, read_file(path)) << "golden " << path;
  }
}

// Every worked example that is solved gets figures that parse and render; the examples that
// sweep give at least one sweep.
TEST(WorkedExamples, EveryFigureParsesAndRenders) {
  std::ifstream in(std::string(OV_TEST_DATA_DIR) + "/worked_examples.jsonl");
  std::string line;
  size_t requests = 0, with_sweep = 0;
  while (std::getline(in, line)) {
    ++requests;
    SCOPED_TRACE(line);
    const std::vector<Figure> figs = figures_for(line);
    EXPECT_LE(figs.size(), 4u);
    bool sweep = false;
    for (const Figure& f : figs) {
      EXPECT_TRUE(test::well_formed_xml(f.svg)) << f.slug;
      EXPECT_TRUE(render_figure(f.svg, true, 1.0f)) << f.slug;
      sweep |= f.title.ends_with(" varies");
    }
    with_sweep += sweep;
  }
  EXPECT_EQ(requests, 76u);
  EXPECT_GE(with_sweep, 70u);
}

}  // namespace
}  // namespace ov::figures
