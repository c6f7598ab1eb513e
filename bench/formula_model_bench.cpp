// The formula-model path: one request for a relation, through solve_request, from the
// request text to the answer text. A closed form with a unit to convert (kinetic energy from
// mass and speed), and the two-root quadratic whose forms are scanned, refined and judged
// (time of flight of a vertical throw). No target is set; the figure builder's sweeps make
// many such solves, so the per-request time is what is reported.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/engine.h"

namespace {

constexpr const char* PACK = R"({
  "kinds": {
    "energy": {"unit": "J", "dim": ["1", "2", "-2"]}, "mass": {"unit": "kg", "dim": ["1"]},
    "speed": {"unit": "m/s", "dim": ["0", "1", "-1"]}, "length": {"unit": "m", "dim": ["0", "1"]},
    "time": {"unit": "s", "dim": ["0", "0", "1"]}, "acceleration": {"unit": "m/s^2", "dim": ["0", "1", "-2"]}
  },
  "relations": [
    {"key": "kinetic_energy", "name": "Kinetic energy", "lhs": "E", "dimensions_consistent": true,
     "order": ["E", "m", "v"],
     "symbols": {"E": {"kind": "energy"}, "m": {"kind": "mass", "sign": "positive"}, "v": {"kind": "speed"}},
     "forms": {"E": [{"form": {"*": [{"q": [1, 2]}, {"s": "m"}, {"^": [{"s": "v"}, {"n": 2}]}]}, "terms": [], "bounded_terms": []}]},
     "residual_terms": [{"s": "E"}, {"*": [{"q": [-1, 2]}, {"s": "m"}, {"^": [{"s": "v"}, {"n": 2}]}]}], "residual_bounded": []},
    {"key": "vertical_throw", "name": "Vertical throw", "lhs": "h", "dimensions_consistent": true,
     "order": ["h", "v0", "t", "g"],
     "symbols": {"h": {"kind": "length"}, "v0": {"kind": "speed"}, "t": {"kind": "time", "sign": "positive"},
                 "g": {"kind": "acceleration", "default": {"value": 9.80665, "unit": "m/s^2"}}},
     "forms": {"t": [
       {"form": {"*": [{"+": [{"s": "v0"}, {"^": [{"+": [{"^": [{"s": "v0"}, {"n": 2}]}, {"*": [{"n": -2}, {"s": "g"}, {"s": "h"}]}]}, {"q": [1, 2]}]}]}, {"^": [{"s": "g"}, {"n": -1}]}]}, "terms": [], "bounded_terms": []},
       {"form": {"*": [{"+": [{"s": "v0"}, {"*": [{"n": -1}, {"^": [{"+": [{"^": [{"s": "v0"}, {"n": 2}]}, {"*": [{"n": -2}, {"s": "g"}, {"s": "h"}]}]}, {"q": [1, 2]}]}]}]}, {"^": [{"s": "g"}, {"n": -1}]}]}, "terms": [], "bounded_terms": []}]},
     "residual_terms": [{"s": "h"}, {"*": [{"n": -1}, {"s": "v0"}, {"s": "t"}]}, {"*": [{"q": [1, 2]}, {"s": "g"}, {"^": [{"s": "t"}, {"n": 2}]}]}],
     "residual_bounded": []}
  ]
})";

const ov::Model& model() {
  static const ov::Model m{std::move(*ov::load_pack_text(PACK)), {}};
  return m;
}

void BM_ClosedForm(benchmark::State& state) {
  const std::string request = R"({"key":"kinetic_energy","inputs":{"m":"3000 g","v":"14.4 km/h"}})";
  for (auto _ : state) benchmark::DoNotOptimize(ov::solve_request(model(), request));
}
BENCHMARK(BM_ClosedForm)->Unit(benchmark::kMicrosecond);

void BM_TwoRootsScannedAndRefined(benchmark::State& state) {
  const std::string request = R"({"key":"vertical_throw","inputs":{"h":"-1 m","v0":"10 m/s"}})";
  for (auto _ : state) benchmark::DoNotOptimize(ov::solve_request(model(), request));
}
BENCHMARK(BM_TwoRootsScannedAndRefined)->Unit(benchmark::kMicrosecond);

}  // namespace
