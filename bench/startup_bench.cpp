// Start-up: what every run of a tool pays before its first answer. The tools are started once
// per request by scripts, so a small request's time is mostly this. Targets, one core, release
// build, quiet machine:
//   ov-solve, a small request, whole process (start, model, answer, exit)   < 10 ms
//   ov-solve, a million points for convex_hull, refused, whole process     < 50 ms
//   the built-in pack read for the model (its documented questions later)   a few ms
// And a large batch, where start-up is paid once and the answers' way out counts:
//   ov-solve, 61,570 requests from a file into a file                       < 1 s
// The whole-process cases run the ov-solve built beside this program and count wall time.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "engine/pack.h"

extern char** environ;

namespace {

// The built-in pack as the model's build reads it: everything but the documented questions.
void BM_LoadBuiltInPack(benchmark::State& state) {
  for (auto _ : state) {
    auto pack = ov::load_pack();
    if (!pack) state.SkipWithError(pack.error().c_str());
    benchmark::DoNotOptimize(pack);
  }
}
BENCHMARK(BM_LoadBuiltInPack)->Unit(benchmark::kMillisecond);

// The same and its documented questions, as the question reader's first use reads them.
void BM_LoadBuiltInPackAndForms(benchmark::State& state) {
  for (auto _ : state) {
    auto pack = ov::load_pack();
    if (!pack) state.SkipWithError(pack.error().c_str());
    else benchmark::DoNotOptimize(pack->forms.size());
  }
}
BENCHMARK(BM_LoadBuiltInPackAndForms)->Unit(benchmark::kMillisecond);

// A file of `text` in the temporary folder, written once; its path.
std::string temp_file(const char* name, const std::string& text) {
  const char* dir = std::getenv("TMPDIR");
  std::string path = std::string(dir && *dir ? dir : "/tmp") + "/ov_startup_bench_" + name;
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  return path;
}

// ov-solve with its standard input from `input` and its output into `output` (dropped by
// default), to its exit.
void run_ov_solve(benchmark::State& state, const std::string& input, const std::string& output = "/dev/null") {
  const std::string program = std::string(OV_BIN_DIR) + "/ov-solve";
  for (auto _ : state) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = 0;
    int status = 0;
    const int err = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("ov-solve did not run to a normal exit");
      break;
    }
  }
}

void BM_OvSolveSmallRequest(benchmark::State& state) {
  static const std::string input =
      temp_file("small.jsonl", "{\"key\":\"circle_measures\",\"inputs\":{\"radius\":\"3\"}}\n");
  run_ov_solve(state, input);
}
BENCHMARK(BM_OvSolveSmallRequest)->Unit(benchmark::kMillisecond)->UseRealTime();

// A million points in [0, 1000) with six decimals, one typed list (22.8 MB).
std::string million_points_request() {
  std::mt19937_64 random(1);
  std::uniform_int_distribution<long> micro(0, 999999999);
  std::string points;
  points.reserve(23 << 20);
  char buf[48];
  for (int i = 0; i < 1000000; ++i) {
    const long x = micro(random), y = micro(random);
    std::snprintf(buf, sizeof buf, "%s%ld.%06ld %ld.%06ld", i ? ", " : "", x / 1000000, x % 1000000,
                  y / 1000000, y % 1000000);
    points += buf;
  }
  return "{\"key\":\"convex_hull\",\"inputs\":{\"points\":\"" + points + "\"}}\n";
}

void BM_OvSolveOverlongHull1M(benchmark::State& state) {
  static const std::string input = temp_file("hull1e6.jsonl", million_points_request());
  run_ov_solve(state, input);
}
BENCHMARK(BM_OvSolveOverlongHull1M)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every capability's requests of scripts/solve_requests.jsonl, ten times over (61,570 lines,
// 5 MB in, 11 MB of answers out), as `ov-solve < requests.jsonl > answers.jsonl` runs them.
void BM_OvSolveBatchToFile(benchmark::State& state) {
  static const std::string input = [] {
    std::ostringstream once;
    once << std::ifstream(std::string(OV_SOURCE_DIR) + "/scripts/solve_requests.jsonl").rdbuf();
    std::string text;
    for (int i = 0; i < 10; ++i) text += once.str();
    return temp_file("batch.jsonl", text);
  }();
  const std::string output = input + ".answers";
  run_ov_solve(state, input, output);
  std::remove(output.c_str());
}
BENCHMARK(BM_OvSolveBatchToFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
