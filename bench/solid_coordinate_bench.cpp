// The solid coordinate geometry and solid angle capabilities through the engine: one
// solve_request per iteration for each worked example, plus the slowest documented routes
// (the exact sphere on long decimals, the tetrahedron's recursive determinant check).
// Target: every worked example under 15 us per request.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/engine.h"
#include "geometry/geometry_model.h"
#include "geometry/internal/run.h"

namespace {

const char* const REQUESTS[] = {
    R"({"key":"plane_through_points","inputs":{"points":"1 0 0, 0 1 0, 0 0 1"}})",
    R"({"key":"point_plane_distance","inputs":{"px":1,"py":2,"pz":3,"a":2,"b":-1,"c":2,"d":-3}})",
    R"({"key":"line_plane_intersection","inputs":{"x0":1,"y0":0,"z0":0,"dx":1,"dy":2,"dz":3,"a":1,"b":1,"c":1,"d":-7}})",
    R"({"key":"angle_between_planes","inputs":{"a1":0,"b1":0,"c1":1,"a2":1,"b2":0,"c2":1}})",
    R"({"key":"skew_lines_distance","inputs":{"p1":"0 0 0","d1":"1 0 0","p2":"0 1 1","d2":"0 1 0"}})",
    R"({"key":"triangle_area_3d","inputs":{"points":"1 0 0, 0 2 0, 0 0 3"}})",
    R"({"key":"tetrahedron_measures","inputs":{"points":"0 0 0, 1 0 0, 0 1 0, 0 0 1"}})",
    R"({"key":"sphere_four_points","inputs":{"points":"1 0 0, 0 1 0, 0 0 1, 0 0 0"}})",
    R"({"key":"solid_angle_cone","inputs":{"half_angle":60}})",
    R"({"key":"solid_angle_triangle","inputs":{"points":"1 0 0, 0 1 0, 0 0 1"}})",
    R"({"key":"sphere_four_points","inputs":{"points":[0.123456789012345,-987654.321098765,1.7976931348623157e300,1e-300,2.2250738585072014e-308,1.2345678901234567e299,3.3,-4.4,5.5,6.6,7.7,-8.8]}})",
};

void BM_SpaceRequest(benchmark::State& state) {
  const ov::Model& model = ov::geometry_model();
  const std::string request = REQUESTS[state.range(0)];
  state.SetLabel(request.substr(8, request.find('"', 8) - 8) + (state.range(0) >= 10 ? " (long decimals)" : ""));
  for (auto _ : state) benchmark::DoNotOptimize(ov::solve_request(model, request));
}
BENCHMARK(BM_SpaceRequest)->DenseRange(0, 10)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The procedure alone (binder, body, finisher and check) for the exact routes, without the
// request's reading and the answer's writing.
void BM_SpaceRunOnly(benchmark::State& state) {
  ov::ProcInputs in;
  const char* id = "line_plane_intersection";
  if (state.range(0) < 2) {
    id = state.range(0) == 0 ? "sphere_four_points" : "tetrahedron_measures";
    in.set("points", ov::ProcInput::of_vector({1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}));
  } else {
    const char* names[] = {"x0", "y0", "z0", "dx", "dy", "dz", "a", "b", "c", "d"};
    const double v[] = {1, 0, 0, 1, 2, 3, 1, 1, 1, -7};
    for (int i = 0; i < 10; i++) in.set(names[i], ov::ProcInput::of_number(v[i]));
  }
  state.SetLabel(id);
  for (auto _ : state) benchmark::DoNotOptimize(ov::run(id, in));
}
BENCHMARK(BM_SpaceRunOnly)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
