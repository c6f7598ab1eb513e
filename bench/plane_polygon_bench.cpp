// The plane figure and polygon capabilities through the engine: one solve_request per
// iteration. Targets: a worked example under 20 us; a 400-vertex polygon (the most the
// validation allows) under 2 ms per request through each vertex-list capability, validation
// (79,400 pairs of edges) and check included.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/engine.h"
#include "geometry/model.h"

namespace {

const char* const WORKED_EXAMPLES[] = {
    R"({"key":"triangle_area_base_height","inputs":{"base":10,"height":6}})",
    R"({"key":"annulus_area","inputs":{"outer":5,"inner":3}})",
    R"({"key":"circle_measures","inputs":{"radius":3}})",
    R"({"key":"sector_measures","inputs":{"radius":6,"angle":60}})",
    R"({"key":"circular_segment","inputs":{"radius":10,"angle":60}})",
    R"({"key":"triangle_classify","inputs":{"a":3,"b":4,"c":5}})",
    R"({"key":"triangle_cevians","inputs":{"a":3,"b":4,"c":5}})",
    R"({"key":"rectangle_measures","inputs":{"length":8,"width":5}})",
    R"({"key":"rhombus_measures","inputs":{"d1":6,"d2":8}})",
    R"({"key":"trapezoid_measures","inputs":{"a":6,"b":10,"height":4}})",
    R"({"key":"polygon_centroid","inputs":{"points":"0 0, 4 0, 4 2, 0 2"}})",
    R"({"key":"polygon_interior_angles","inputs":{"points":"0 0, 4 0, 4 4, 0 4"}})",
    R"({"key":"polygon_is_convex","inputs":{"points":"0 0, 4 0, 4 4, 2 1, 0 4"}})",
    R"({"key":"pick_lattice_points","inputs":{"points":"0 0, 4 0, 4 3, 0 3"}})",
    R"({"key":"regular_polygon_angles","inputs":{"n":6}})",
    R"({"key":"polygon_area","inputs":{"points":"0 0, 4 0, 4 3, 0 3"}})",
    R"({"key":"regular_polygon_measures","inputs":{"n":6,"side":4}})",
};

std::string key_of(const std::string& request) { return request.substr(8, request.find('"', 8) - 8); }

void BM_WorkedExample(benchmark::State& state) {
  const ov::Model& model = ov::geometry_model();
  const std::string request = WORKED_EXAMPLES[state.range(0)];
  state.SetLabel(key_of(request));
  for (auto _ : state) benchmark::DoNotOptimize(ov::solve_request(model, request));
}
BENCHMARK(BM_WorkedExample)->DenseRange(0, 16)->Unit(benchmark::kMicrosecond);

// 400 vertices: a regular polygon of radius 1000 with coordinates of many digits, or (for
// Pick's theorem) a convex lattice polygon, every vertex a corner.
std::string polygon_request(const char* key, bool lattice) {
  std::string r = std::string(R"({"key":")") + key + R"(","inputs":{"points":[)";
  const int n = 400;
  for (int k = 0; k < n; k++) {
    if (k) r += ',';
    if (lattice) {
      // Corners of the parabola y = x^2, closed by the chord back to the start.
      r += std::to_string(k) + "," + std::to_string(k * k);
    } else {
      double t = 2 * M_PI * k / n;
      char buf[64];
      std::snprintf(buf, sizeof buf, "%.17g,%.17g", 1000 * std::cos(t), 1000 * std::sin(t));
      r += buf;
    }
  }
  return r + "]}}";
}

const char* const POLYGON_KEYS[] = {"polygon_area", "polygon_is_convex", "pick_lattice_points",
                                    "polygon_interior_angles", "polygon_centroid"};

void BM_Polygon400(benchmark::State& state) {
  const ov::Model& model = ov::geometry_model();
  const char* key = POLYGON_KEYS[state.range(0)];
  const std::string request = polygon_request(key, std::string(key) == "pick_lattice_points");
  state.SetLabel(key);
  std::string answer = ov::solve_request(model, request);
  if (answer.find("\"SOLVED\"") == std::string::npos) state.SkipWithError(answer.c_str());
  for (auto _ : state) benchmark::DoNotOptimize(ov::solve_request(model, request));
}
BENCHMARK(BM_Polygon400)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// The area of a star-shaped polygon of 400 vertices (radii from 500 to 1000), whose edges'
// x ranges overlap far more than a regular polygon's: the simplicity proof's hard case.
void BM_PolygonAreaStar400(benchmark::State& state) {
  std::string r = R"({"key":"polygon_area","inputs":{"points":[)";
  const int n = 400;
  for (int k = 0; k < n; k++) {
    const double a = 2 * M_PI * (k + 0.5 * std::fmod(k * 0.381966, 1.0)) / n;
    const double radius = 500.0 + 500.0 * std::fmod(k * 0.6180339887498949, 1.0);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s%.17g,%.17g", k ? "," : "", radius * std::cos(a), radius * std::sin(a));
    r += buf;
  }
  r += "]}}";
  const ov::Model& model = ov::geometry_model();
  std::string answer = ov::solve_request(model, r);
  if (answer.find("\"SOLVED\"") == std::string::npos) state.SkipWithError(answer.c_str());
  for (auto _ : state) benchmark::DoNotOptimize(ov::solve_request(model, r));
}
BENCHMARK(BM_PolygonAreaStar400)->Unit(benchmark::kMicrosecond);

}  // namespace
