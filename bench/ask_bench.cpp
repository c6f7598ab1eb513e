// The question reader's ask, solve included: ask_question over every documented question of
// the built-in pack and every check variant of it (the documented path), and over the same
// questions reworded so that no documented form matches and with a number changed (the free
// reading of up to 12 capabilities), and over the development sets of natural questions,
// written as people type them, that the reader's table test reads
// (tests/reader/data/natural_dev.jsonl). Each reports the per-question p50 and p99 in
// microseconds as counters (target: p99 under 1 ms with the solve included): wall-clock
// time, and beside it the thread's CPU time, which a loaded machine's waits leave out.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "base/json.h"
#include "geometry/geometry_model.h"
#include "reader/ask.h"
#include "reader/search.h"

namespace {

std::vector<std::string> documented_questions(const ov::Model& model) {
  std::vector<std::string> out;
  for (const ov::Json& form : model.pack.forms) {
    if (const ov::Json* q = form.find("q"); q && q->is_string()) out.push_back(q->as_string());
    if (const ov::Json* checks = form.find("checks"); checks && checks->is_array())
      for (const ov::Json& check : checks->items())
        if (const ov::Json* q = check.find("q"); q && q->is_string()) out.push_back(q->as_string());
  }
  return out;
}

// The question with an opening word no documented form has and its first digit changed.
std::string free_variant(std::string q) {
  for (char& c : q)
    if (c >= '1' && c <= '8') {
      ++c;
      break;
    }
  return "Now, " + q;
}

double thread_cpu_micros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
}

void time_asks(benchmark::State& state, const std::vector<std::string>& questions) {
  const ov::Model& model = ov::geometry_model();
  ov::rank_capabilities(model, "energy", 1);  // the index is built once, as the warm-up does
  std::vector<double> micros, cpu_micros;
  for (auto _ : state) {
    for (const std::string& q : questions) {
      const double cpu_start = thread_cpu_micros();
      const auto start = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(ov::ask_question(model, q));
      micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
      cpu_micros.push_back(thread_cpu_micros() - cpu_start);
    }
  }
  std::sort(micros.begin(), micros.end());
  std::sort(cpu_micros.begin(), cpu_micros.end());
  state.counters["questions"] = static_cast<double>(questions.size());
  state.counters["p50_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
  state.counters["cpu_p50_us"] = cpu_micros[cpu_micros.size() / 2];
  state.counters["cpu_p99_us"] = cpu_micros[cpu_micros.size() * 99 / 100];
}

void BM_AskDocumented(benchmark::State& state) {
  time_asks(state, documented_questions(ov::geometry_model()));
}
BENCHMARK(BM_AskDocumented)->Unit(benchmark::kMillisecond);

void BM_AskFreeReading(benchmark::State& state) {
  std::vector<std::string> questions;
  for (std::string& q : documented_questions(ov::geometry_model())) questions.push_back(free_variant(std::move(q)));
  time_asks(state, questions);
}
BENCHMARK(BM_AskFreeReading)->Unit(benchmark::kMillisecond);

void BM_AskDevelopmentSets(benchmark::State& state) {
  std::vector<std::string> questions;
  std::ifstream in(std::string(OV_SOURCE_DIR) + "/tests/reader/data/natural_dev.jsonl");
  for (std::string line; std::getline(in, line);)
    if (auto row = ov::json_parse(line); row && row->find("q") && row->find("q")->is_string())
      questions.push_back(row->find("q")->as_string());
  if (questions.empty()) {
    state.SkipWithError("tests/reader/data/natural_dev.jsonl has no questions");
    return;
  }
  time_asks(state, questions);
}
BENCHMARK(BM_AskDevelopmentSets)->Unit(benchmark::kMillisecond);

}  // namespace
