// The figure builder and renderer: build_figures for the worked example of every capability,
// its answer given (with a clock that never moves, so the sweeps' point counts are those of
// the work budget alone; "figures" counts the figures made), and render_figure of a 520 x 340
// figure at scale 2 for the screen (target: under 15 ms).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "figures/make.h"
#include "geometry/geometry_model.h"
#include "bench/worked_examples.h"

namespace {

int64_t frozen_clock() { return 0; }

// The request solved once, outside the timing, as the page's compute does before it asks for
// the figures; the loop times the figures alone (target: under 5 ms).
void BM_BuildFigures(benchmark::State& state, const std::string& request_text) {
  const ov::Model& model = ov::geometry_model();
  const ov::Json request = *ov::json_parse(request_text);
  const ov::SolvedWithFigures solved = ov::solve_with_figures(model, ov::Json(request), frozen_clock);
  const ov::FigureRequest figure_request = ov::read_figure_request(request);
  size_t figures = 0;
  for (auto _ : state) {
    figures = ov::build_figures(model, figure_request, &solved.solved, frozen_clock).size();
    benchmark::DoNotOptimize(figures);
  }
  state.counters["figures"] = static_cast<double>(figures);
}

void BM_RenderFigure(benchmark::State& state) {
  const ov::Model& model = ov::geometry_model();
  const std::string request = R"({"key":"circle_measures","inputs":{"radius":"3"},"target":null})";
  const std::string svg = ov::solve_with_figures(model, *ov::json_parse(request), frozen_clock).figures.at(0).svg;
  ov::render_figure(svg, false, 2.0f);  // fonts load once per process, outside the timing
  for (auto _ : state) benchmark::DoNotOptimize(ov::render_figure(svg, false, 2.0f));
}
BENCHMARK(BM_RenderFigure)->Unit(benchmark::kMillisecond);

const int registered = [] {
  for (const std::string& line : worked_examples()) {
    const std::string key = worked_example_key(line);
    benchmark::RegisterBenchmark(("BM_BuildFigures/" + key).c_str(), BM_BuildFigures, line)
        ->Unit(benchmark::kMillisecond);
  }
  return 0;
}();

}  // namespace
