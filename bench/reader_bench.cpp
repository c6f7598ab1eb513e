// The question reader's search: building the ask index from the built-in pack, cold (target
// under 20 ms), and ranking on every keystroke: rank_capabilities on every prefix of 50
// realistic queries, with the 99th percentile per keystroke reported as the counter
// "p99_us" (target under 500 us).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "geometry/geometry_model.h"
#include "reader/internal/ask_index.h"
#include "reader/search.h"

namespace {

// Each string is typed out one character at a time by the ranking benchmark, so "frustum" gives 7
// samples and longer queries weigh more in the percentiles. The text is plain ASCII, so cutting at
// any byte leaves a valid prefix.
const char* const QUERIES[] = {
    "polygon area", "convex hull", "circle through three points", "angle between two lines",
    "line intersection", "area of a triangle from coordinates", "incircle radius", "circumcircle of a triangle",
    "orthocentre", "barycentric coordinates of a point", "tangent from a point to a circle",
    "intersection of two circles", "where does a line meet a circle", "length of a polyline", "distance between points",
    "midpoint of a segment", "slope of a line", "equation of a line through two points", "perpendicular bisector",
    "reflect a point in a line", "rotate a point about the origin", "dilate a point", "translate a shape",
    "sphere volume", "surface area of a cylinder", "cone volume", "frustum", "torus surface area", "pyramid volume",
    "regular polygon interior angle", "platonic solid", "dodecahedron volume", "solid angle of a cone",
    "spherical triangle area", "great circle distance", "ellipse perimeter", "parabola focus", "hyperbola asymptotes",
    "conic section classify", "helix length", "curvature of an ellipse", "arc length", "sector area", "chord length",
    "trapezoid area", "parallelogram", "rhombus diagonals", "heron formula", "pythagoras hypotenuse",
    "triangel are with sides 3 4 5",
};

// The model is fetched before the loop, which keeps its cost out of the measured time.
void BM_BuildAskIndex(benchmark::State& state) {
  const ov::Model& model = ov::geometry_model();
  for (auto _ : state) benchmark::DoNotOptimize(ov::build_ask_index(model));
}
BENCHMARK(BM_BuildAskIndex)->Unit(benchmark::kMillisecond);

void BM_RankEveryKeystroke(benchmark::State& state) {
  const ov::Model& model = ov::geometry_model();
  ov::rank_capabilities(model, "energy", 1);  // the index is built once, as the warm-up does
  // Samples from all iterations are pooled here, so the percentiles cover the whole run.
  std::vector<double> micros;
  for (auto _ : state) {
    for (const char* query : QUERIES) {
      const std::string q = query;
      // Starts at 1 and includes the full length: the empty query is not ranked, the finished one
      // is.
      for (size_t n = 1; n <= q.size(); ++n) {
        const auto start = std::chrono::steady_clock::now();
        // The prefix copy and the destruction of the result both fall between the two clock reads,
        // so they count towards the keystroke.
        benchmark::DoNotOptimize(ov::rank_capabilities(model, q.substr(0, n), 60));
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
      }
    }
  }
  // The percentiles below are read by position, which needs ascending order.
  std::sort(micros.begin(), micros.end());
  state.counters["keystrokes"] = static_cast<double>(micros.size());
  state.counters["p50_us"] = micros[micros.size() / 2];
  // Multiplying before dividing matters in integer arithmetic: 1000 samples give index 990,
  // whereas 99 / 100 first would give 0.
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}
// The time reported is for one pass over all the queries; only the counters are per keystroke.
BENCHMARK(BM_RankEveryKeystroke)->Unit(benchmark::kMillisecond);

}  // namespace
