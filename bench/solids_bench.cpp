// The solids, spherical geometry and polyhedra capabilities through the engine: one
// solve_request per iteration for each worked example (target: under 15 us), and the
// spheroid's check, a 4097-point Simpson sum (target: under 50 us), on its own.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/engine.h"
#include "geometry/geometry_model.h"
#include "geometry/internal/run.h"

namespace {

const char* const WORKED_EXAMPLES[] = {
    R"({"key":"sphere_measures","inputs":{"radius":3}})",
    R"({"key":"spherical_cap","inputs":{"radius":5,"height":2}})",
    R"({"key":"torus_measures","inputs":{"major":5,"minor":2}})",
    R"({"key":"regular_prism","inputs":{"n":6,"side":2,"height":10}})",
    R"({"key":"pyramid_measures","inputs":{"length":6,"width":6,"height":4}})",
    R"({"key":"spheroid_measures","inputs":{"a":1,"c":2}})",
    R"({"key":"spherical_triangle_area","inputs":{"points":"0 0, 0 90, 90 0","radius":1}})",
    R"({"key":"great_circle_distance","inputs":{"lat1":0,"lon1":0,"lat2":0,"lon2":90,"radius":1}})",
    R"({"key":"initial_bearing","inputs":{"lat1":0,"lon1":0,"lat2":0,"lon2":90}})",
    R"({"key":"platonic_solid","inputs":{"solid":"cube","edge":2}})",
    R"({"key":"cylinder_measures","inputs":{"radius":3,"height":5}})",
    R"({"key":"cone_measures","inputs":{"radius":3,"height":4}})",
    R"({"key":"frustum_measures","inputs":{"r1":6,"r2":3,"height":4}})",
    R"({"key":"cuboid_measures","inputs":{"length":3,"width":4,"height":12}})",
};

void BM_SolidsWorkedExample(benchmark::State& state) {
  const ov::Model& model = ov::geometry_model();
  const char* request = WORKED_EXAMPLES[state.range(0)];
  state.SetLabel(std::string(request).substr(8, std::string(request).find('"', 8) - 8));
  for (auto _ : state) benchmark::DoNotOptimize(ov::solve_request(model, request));
}
BENCHMARK(BM_SolidsWorkedExample)->DenseRange(0, 13)->Unit(benchmark::kMicrosecond);

// The spheroid through `run` alone: body, rounding and the Simpson check, no request text.
void BM_SpheroidRun(benchmark::State& state) {
  ov::ProcInputs in;
  in.set("a", ov::ProcInput::of_number(6378));
  in.set("c", ov::ProcInput::of_number(6357));
  for (auto _ : state) benchmark::DoNotOptimize(ov::run("spheroid_measures", in));
}
BENCHMARK(BM_SpheroidRun)->Unit(benchmark::kMicrosecond);

}  // namespace
