// Golden SVG texts of one figure per family, made with a clock that never moves, and every
// worked example's figures checked as XML and rendered. To refresh the goldens after a
// deliberate change: OV_UPDATE_GOLDEN=1 build/tests/... --gtest_filter='Golden.*', then read
// the diff.
#include <gtest/gtest.h>

#include <functional>

#include "figures/internal/families.h"
#include "figures/make.h"
#include "fixture_support.h"
#include "geometry/geometry_model.h"

namespace ov::figures {
namespace {

std::vector<Figure> figures_for(const std::string& request_text) {
  return test::figures_for(geometry_model(), request_text);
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
  for (const GoldenCase& c : golden_cases()) {
    SCOPED_TRACE(c.name);
    const Figure fig = c.make();
    ASSERT_FALSE(fig.svg.empty());
    test::expect_golden(c.name, fig);
  }
}

// Every worked example that is solved gets figures that parse and render; the examples that
// sweep give at least one sweep. Drawn from the answer the caller solved (as the window and
// ov-figures draw them), they are byte for byte the figures the builder draws when it solves
// the request itself: the answer handed over and its work steps change nothing.
TEST(WorkedExamples, EveryFigureParsesAndRenders) {
  size_t requests = 0, with_sweep = 0;
  for (const std::string& line : test::worked_examples()) {
    ++requests;
    SCOPED_TRACE(line);
    const std::vector<Figure> figs = figures_for(line);
    const std::vector<Figure> own = figures_of_request(geometry_model(), *json_parse(line), test::frozen_clock);
    ASSERT_EQ(figs.size(), own.size());
    for (size_t i = 0; i < figs.size(); ++i) {
      EXPECT_EQ(figs[i].svg, own[i].svg) << figs[i].slug;
      EXPECT_EQ(figs[i].caption, own[i].caption) << figs[i].slug;
    }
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
