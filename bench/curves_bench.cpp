// The conic, curve, surface and transformation capabilities through the engine: one
// solve_request per iteration for each worked example. Target: under 20 us per request on one
// core, the ellipse perimeter (its AGM and its 4096-sample check) included.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/engine.h"
#include "geometry/geometry_model.h"

namespace {

const char* const WORKED_EXAMPLES[] = {
    R"({"key":"conic_classify","inputs":{"A":1,"B":0,"C":4,"D":0,"E":0,"F":-4}})",
    R"({"key":"ellipse_perimeter","inputs":{"a":2,"b":2}})",
    R"({"key":"parabola_arc_length","inputs":{"a":1,"b":0,"x0":0,"x1":1}})",
    R"({"key":"curvature_of_graph","inputs":{"coefficients":"1 0 0","x0":0}})",
    R"({"key":"ellipse_curvature","inputs":{"a":5,"b":3,"t":0}})",
    R"({"key":"helix_measures","inputs":{"radius":1,"pitch":6.283185307179586}})",
    R"({"key":"torus_curvature","inputs":{"major":3,"minor":1,"v":0}})",
    R"({"key":"surface_curvature","inputs":{"A":1,"B":0,"C":1,"D":0,"E":0,"x0":0,"y0":0}})",
    R"({"key":"dilate_point","inputs":{"px":2,"py":3,"k":3}})",
    R"({"key":"reflect_point_line","inputs":{"px":3,"py":4,"a":1,"b":-1,"c":0}})",
    R"({"key":"rotate_point","inputs":{"px":3,"py":4,"angle":90}})",
    R"({"key":"rotate_point_3d","inputs":{"point":"1 0 0","axis":"0 0 1","angle":90}})",
    // the documented ellipse, whose AGM runs five rounds, and the flattest one shown
    R"({"key":"ellipse_perimeter","inputs":{"a":5,"b":3}})",
    R"({"key":"ellipse_perimeter","inputs":{"a":1,"b":0.0015}})",
};

void BM_WorkedExample(benchmark::State& state) {
  const ov::Model& model = ov::geometry_model();
  const std::string request = WORKED_EXAMPLES[state.range(0)];
  state.SetLabel(request.substr(8, request.find('"', 8) - 8));
  for (auto _ : state) benchmark::DoNotOptimize(ov::solve_request(model, request));
}
BENCHMARK(BM_WorkedExample)->DenseRange(0, std::size(WORKED_EXAMPLES) - 1)->Unit(benchmark::kMicrosecond);

}  // namespace
