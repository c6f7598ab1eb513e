// The coordinate geometry capabilities through the engine: one solve_request per iteration,
// for each worked example and for the largest inputs the pack allows (a polyline has no upper
// bound on its points, so 1,000 to 100,000 points). Target: a worked example under 50 us.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/engine.h"
#include "geometry/geometry_model.h"

namespace {

const char* const WORKED_EXAMPLES[] = {
    R"({"key":"angle_between_lines","inputs":{"a1":1,"b1":-1,"c1":1,"a2":1,"b2":1,"c2":-3}})",
    R"({"key":"barycentric_coordinates","inputs":{"px":1,"py":1,"points":"0 0, 4 0, 0 4"}})",
    R"({"key":"triangle_circumcircle","inputs":{"points":"0 0, 4 0, 0 3"}})",
    R"({"key":"triangle_incircle","inputs":{"points":"0 0, 4 0, 0 3"}})",
    R"({"key":"circle_line_intersection","inputs":{"cx":0,"cy":0,"r":5,"a":1,"b":-1,"c":1}})",
    R"({"key":"circle_circle_intersection","inputs":{"x1":0,"y1":0,"r1":5,"x2":8,"y2":0,"r2":5}})",
    R"({"key":"line_intersection","inputs":{"a1":2,"b1":1,"c1":-5,"a2":1,"b2":-1,"c2":-1}})",
    R"({"key":"polyline_length","inputs":{"points":"0 0, 3 4, 3 10"}})",
    R"({"key":"triangle_orthocenter","inputs":{"points":"0 0, 4 0, 1 3"}})",
    R"({"key":"tangent_from_point","inputs":{"cx":0,"cy":0,"r":3,"px":5,"py":0}})",
    R"({"key":"triangle_coordinates","inputs":{"points":"0 0, 4 0, 0 3"}})",
};

void BM_WorkedExample(benchmark::State& state) {
  const ov::Model& model = ov::geometry_model();
  const char* request = WORKED_EXAMPLES[state.range(0)];
  state.SetLabel(std::string(request).substr(8, std::string(request).find('"', 8) - 8));
  for (auto _ : state) benchmark::DoNotOptimize(ov::solve_request(model, request));
}
BENCHMARK(BM_WorkedExample)->DenseRange(0, 10)->Unit(benchmark::kMicrosecond);

// A polyline of n points on a spiral, written as a JSON array of numbers.
std::string polyline_request(int64_t n) {
  std::string r = R"({"key":"polyline_length","inputs":{"points":[)";
  for (int64_t i = 0; i < n; i++) {
    if (i) r += ',';
    r += std::to_string(i * 0.5) + "," + std::to_string((i % 7) * 1.25);
  }
  return r + "]}}";
}

void BM_PolylineLength(benchmark::State& state) {
  const ov::Model& model = ov::geometry_model();
  const std::string request = polyline_request(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(ov::solve_request(model, request));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PolylineLength)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);

// Exact decisions on long decimals: tangency and touching tests on values with many digits.
void BM_ExactDecisionsOnLongDecimals(benchmark::State& state) {
  const ov::Model& model = ov::geometry_model();
  const char* request =
      R"({"key":"circle_circle_intersection","inputs":{"x1":0.123456789012345,"y1":-987654.321098765,"r1":1.7976931348623157e300,"x2":1e-300,"y2":2.2250738585072014e-308,"r2":1.2345678901234567e299}})";
  for (auto _ : state) benchmark::DoNotOptimize(ov::solve_request(model, request));
}
BENCHMARK(BM_ExactDecisionsOnLongDecimals)->Unit(benchmark::kMicrosecond);

}  // namespace
