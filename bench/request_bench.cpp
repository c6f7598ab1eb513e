// The request path, bytes in to bytes out: reading JSON into the ordered value, coercing a
// vector input, and whole requests through solve_request. Targets, one core, release build:
//   json_parse of 2 MB of 17-digit decimals                               a few ms
//   polyline_length of 100,000 points, end to end                         < 20 ms
//   a 10 MB `points` text for a 3-point capability, refused               < 200 ms, < 100 MB
//   a million points for convex_hull (5000 at most), refused              < 50 ms
//   a small request (circle-circle intersection, worked examples)         < 8 us
//   a text of 400,000 escapes in a request                                within 5x its raw text
// bench/request_bench.py times CPython on the same steps.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "base/json.h"
#include "engine/coerce.h"
#include "engine/engine.h"
#include "geometry/geometry_model.h"
#include "bench/worked_examples.h"

namespace {

// `n` points on a circle as 2n numbers with 17 significant digits, written "x,y,x,y" (or
// "x y, x y" when `pairs`).
std::string decimals(size_t n, bool pairs) {
  std::string out;
  char buf[64];
  for (size_t k = 0; k < n; k++) {
    const double a = 2 * M_PI * static_cast<double>(k) / static_cast<double>(n);
    std::snprintf(buf, sizeof buf, pairs ? "%s%.17g %.17g" : "%s%.17g,%.17g", k ? ", " : "",
                  1234.5678 * std::cos(a), 1234.5678 * std::sin(a));
    out += buf;
  }
  return out;
}

std::string points_request(const char* key, size_t n, bool as_text) {
  const std::string body = as_text ? "\"" + decimals(n, true) + "\"" : "[" + decimals(n, false) + "]";
  return std::string(R"({"key":")") + key + R"(","inputs":{"points":)" + body + "}}";
}

void run_request(benchmark::State& state, const std::string& text, const char* outcome) {
  const ov::Model& model = ov::geometry_model();
  const std::string first = ov::solve_request(model, text);
  if (first.find(outcome) == std::string::npos) state.SkipWithError(first.substr(0, 200).c_str());
  for (auto _ : state) benchmark::DoNotOptimize(ov::solve_request(model, text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// About 2 MB: 57,000 points, 114,000 numbers.
void BM_JsonParse2MB(benchmark::State& state) {
  const std::string text = "[" + decimals(57000, false) + "]";
  for (auto _ : state) benchmark::DoNotOptimize(ov::json_parse(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonParse2MB)->Unit(benchmark::kMillisecond);

// 100,000 points as a list of [x, y] pairs: a short list of numbers each, read as nodes (and
// refused by polyline_length, which takes a flat list). Linear in the count: it once copied
// every node read so far at each pair.
void BM_JsonParsePairs100k(benchmark::State& state) {
  std::string text = "[";
  for (size_t k = 0; k < 100000; ++k) text += k ? ",[1.5,2]" : "[1.5,2]";
  text += "]";
  for (auto _ : state) benchmark::DoNotOptimize(ov::json_parse(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonParsePairs100k)->Unit(benchmark::kMillisecond);

void BM_CoerceVector100k(benchmark::State& state) {
  const bool as_text = state.range(0) != 0;
  state.SetLabel(as_text ? "text" : "JSON list");
  const std::string body = as_text ? "\"" + decimals(100000, true) + "\"" : "[" + decimals(100000, false) + "]";
  const ov::InputValue value = ov::input_value_from_json(*ov::json_parse(body));
  ov::InputSpec spec;
  spec.symbol = "points";
  spec.type = ov::InputType::Vector;
  for (auto _ : state) benchmark::DoNotOptimize(ov::coerce_input(spec, value));
}
BENCHMARK(BM_CoerceVector100k)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PolylineLength100k(benchmark::State& state) {
  const bool as_text = state.range(0) != 0;
  state.SetLabel(as_text ? "text" : "JSON list");
  run_request(state, points_request("polyline_length", 100000, as_text), "\"SOLVED\"");
}
BENCHMARK(BM_PolylineLength100k)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Large requests one after another in one process, as ov-solve answers them: polyline_length
// of 100,000 points as a JSON list, then as text, then of a JSON list with other numbers
// (the points turned by a step); each iteration is one request. Besides the time, the minor
// page faults per request: memory a request frees and the next one takes again should not
// be faulted in again (a whole ov-solve process: scripts/measure_solve_process).
void BM_LargeRequestSequence(benchmark::State& state) {
  std::string turned = points_request("polyline_length", 100000, false);
  for (char& c : turned)  // other digits, the same shape of text
    if (c == '7') c = '3';
  const std::string requests[] = {points_request("polyline_length", 100000, false),
                                  points_request("polyline_length", 100000, true), turned};
  const ov::Model& model = ov::geometry_model();
  for (const std::string& request : requests)
    if (ov::solve_request(model, request).find("\"SOLVED\"") == std::string::npos) state.SkipWithError("not solved");
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  size_t k = 0;
  for (auto _ : state) benchmark::DoNotOptimize(ov::solve_request(model, requests[k++ % std::size(requests)]));
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  state.counters["faults"] = benchmark::Counter(static_cast<double>(after.ru_minflt - before.ru_minflt),
                                                benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LargeRequestSequence)->Unit(benchmark::kMillisecond);

// About 10 MB of points for triangle_incircle, which takes three: refused by its count.
void BM_OverlongPoints10MB(benchmark::State& state) {
  const bool as_text = state.range(0) != 0;
  state.SetLabel(as_text ? "text" : "JSON list");
  run_request(state, points_request("triangle_incircle", 290000, as_text), "allows at most 6 entries");
}
BENCHMARK(BM_OverlongPoints10MB)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A million points (about 37 MB) for convex_hull, which takes at most 5000: refused by the
// procedure's own count, which the engine knows before it reads the numbers. Target < 50 ms.
void BM_OverlongHull1M(benchmark::State& state) {
  const bool as_text = state.range(0) != 0;
  state.SetLabel(as_text ? "text" : "JSON list");
  run_request(state, points_request("convex_hull", 1000000, as_text), "points: allows at most 5000 points.");
}
BENCHMARK(BM_OverlongHull1M)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same refusal for points written with exponents ("5e-3", "7E2"), each of which is read
// past the count: the search for the next exponent must stay one pass over the text (it once
// searched the whole rest of the text for every number, 6.5 s for 400,000 numbers).
void BM_OverlongHullExponents(benchmark::State& state) {
  std::string request = R"({"key":"convex_hull","inputs":{"points":[)";
  for (int i = 0; i < 800000; i++) request += (i ? ", " : "") + std::to_string(i % 997 + 1) + (i % 3 ? "e-3" : "E2");
  request += "]}}";
  run_request(state, request, "points: allows at most 5000 points.");
}
BENCHMARK(BM_OverlongHullExponents)->Unit(benchmark::kMillisecond);

// A request whose one text is 400,000 escapes ("\u00e9" each, 2.4 MB): the walk over the
// request's strings must stay one pass however many escapes a string holds (it once searched
// the whole rest of the text for the closing quote after every escape: 6 s here, against
// 0.03 s for the same text as raw UTF-8). Target: within a few times the raw text's time.
void BM_EscapedText400k(benchmark::State& state) {
  const bool escaped = state.range(0) != 0;
  state.SetLabel(escaped ? "\\u escapes" : "raw UTF-8");
  std::string note;
  for (int i = 0; i < 400000; i++) note += escaped ? "\\u00e9" : "\u00e9";
  run_request(state, R"({"key":"sphere_measures","inputs":{"radius":2},"note":")" + note + "\"}", "SOLVED");
}
BENCHMARK(BM_EscapedText400k)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

const char* const SMALL_REQUESTS[] = {
    R"({"key":"circle_circle_intersection","inputs":{"x1":0,"y1":0,"r1":5,"x2":8,"y2":0,"r2":5}})",
    R"({"key":"triangle_incircle","inputs":{"points":"0 0, 4 0, 0 3"}})",
    R"({"key":"polyline_length","inputs":{"points":[0,0,3,4,6,0]}})",
    R"({"key":"circle_measures","inputs":{"radius":1.5}})",
};

void BM_SmallRequest(benchmark::State& state) {
  const std::string request = SMALL_REQUESTS[state.range(0)];
  state.SetLabel(request.substr(8, request.find('"', 8) - 8));
  run_request(state, request, "\"SOLVED\"");
}
BENCHMARK(BM_SmallRequest)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// Every capability's worked example as the form sends it (numbers as typed text), whole
// request: reading, coercion, procedure, check and answer text. Target < 8 us each.
// Measured as computational_bench records (thread CPU time, loaded machine), the 76 examples
// went from a mean of 9.5 us with 44 over 8 us to a mean of 5.5 us with 4 over: circle_circle
// and circle_line intersection (11.5, 11.8 us: exact fractions in the procedure and the check),
// line_plane_intersection (8.6) and spheroid_measures (43 us: its check's 4096-interval
// Simpson rule, squares bit for bit as the power routine gives them).
void BM_WorkedExample(benchmark::State& state, const std::string& request) {
  run_request(state, request, "\"SOLVED\"");
}

const int registered = [] {
  for (const std::string& line : worked_examples())
    benchmark::RegisterBenchmark(("BM_WorkedExample/" + worked_example_key(line)).c_str(), BM_WorkedExample, line)
        ->Unit(benchmark::kMicrosecond);
  return 0;
}();

}  // namespace
