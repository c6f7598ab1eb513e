// A tool ended by SIGTERM or SIGINT in the middle of a batch leaves whole answers and nothing
// else: every line it wrote is a whole answer (a JSON text for the tools that answer in JSON;
// the answer an uninterrupted run gives in that place where every run gives the same), the
// last one ends with its line end, and the tool ends as the signal asks. Each tool in turn, ended by each signal: at moments drawn from a seeded
// generator while it answers a batch from a file into a file, and while its output pipe is full
// in the middle of an answer's line, where its write waits for the reader.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/json.h"
#include "tests/common/run_command.h"
#include "tests/common/tool_process.h"

namespace {

using namespace ov::test;
using Clock = std::chrono::steady_clock;

struct Batch {
  const char* tool;
  bool json;                         // its answers are JSON texts
  bool same_every_run;               // its answers do not hang on the time they take
  std::vector<std::string> cycle;    // the batch's requests, over and over
  std::vector<std::string> long_answers;  // requests whose answers pass a page in one write
};

// A question about 120 points on a circle (two decimals each): an answer of some 5.6 KB.
std::string long_question() {
  std::string q = "convex hull of the points ";
  char point[40];
  for (int i = 0; i < 120; ++i) {
    const double a = 2 * M_PI * i / 120;
    std::snprintf(point, sizeof point, "%s(%.2f,%.2f)", i ? ", " : "", 50 * std::cos(a), 50 * std::sin(a));
    q += point;
  }
  return q;
}

// Figures of 15 to 26 KB a line, ov-solve's answers of some 200 bytes (they go out in blocks
// of many), ov-sym's expansion of 8 KB.
const std::vector<std::string> kFigureRequests = {
    R"({"key":"spheroid_measures","inputs":{"a":3,"c":2}})",
    R"({"key":"triangle_classify","inputs":{"a":3,"b":4,"c":5}})",
    R"({"key":"conic_classify","inputs":{"A":1,"B":0,"C":2,"D":0,"E":0,"F":-4}})",
    R"({"key":"convex_hull","inputs":{"points":"0 0, 2 1, 4 0, 3 3, 1 2, 2 4"}})",
};
const std::vector<std::string> kSolveRequests = {
    R"({"key":"angle_between_lines","inputs":{"a1":1.5,"b1":-2,"c1":1,"a2":3,"b2":1,"c2":0}})",
    R"({"key":"circle_circle_intersection","inputs":{"x1":0,"y1":0,"r1":5,"x2":8,"y2":0,"r2":5}})",
    R"({"key":"triangle_incircle","inputs":{"points":"0 0, 4 0, 0 3"}})",
    R"({"key":"sphere_measures","inputs":{"radius":2}})",
    R"({"key":"sphere_measures","inputs":{"radius":"two"}})",
};

const Batch kBatches[] = {
    {"ov-solve", true, true, kSolveRequests, kSolveRequests},
    {"ov-ask", true, true, {"volume of a sphere of radius 2", "area of a circle of radius 3"}, {long_question()}},
    // A figure's sweep stops at a quarter of a second: on a busy machine a run may draw fewer
    // points than another.
    {"ov-figures", true, false, kFigureRequests, kFigureRequests},
    {"ov-sym", false, true, {"expand\t(x + 3)**6", "diff\tsin(x)*x**2\tx", "evalf\tpi*7\t20"},
     {"expand\t(x + y + z + t + 1)**8"}},
};

// A test's name shows the tool, not the bytes of its row.
void PrintTo(const Batch& b, std::ostream* out) { *out << b.tool; }

const int kSignals[] = {SIGTERM, SIGINT};

// The file `path` of `count` lines taken from `cycle` in turn.
void write_batch(const std::string& path, const std::vector<std::string>& cycle, size_t count) {
  std::ofstream out(path, std::ios::binary);
  for (size_t i = 0; i < count; ++i) out << cycle[i % cycle.size()] << '\n';
}

// The time `command` takes to its end, which must be a normal one.
Clock::duration timed_run(const std::string& command) {
  const Clock::time_point start = Clock::now();
  const int status = run(command).status;
  EXPECT_EQ(status, 0) << command;
  return Clock::now() - start;
}

std::string file_text(const std::string& path) {
  std::ostringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

// What an interrupted run of `b` wrote is whole lines, the last with its line end, no more
// than `full` (an uninterrupted run's answers) holds: each a JSON text for a tool that answers
// in JSON, and the line `full` holds in its place for one whose answers are the same every run.
void expect_whole_answers(const Batch& b, const std::string& out, const std::vector<std::string>& full) {
  if (out.empty()) return;
  EXPECT_EQ(out.back(), '\n') << "the last line is cut: ..." << out.substr(out.size() - std::min<size_t>(out.size(), 80));
  const std::vector<std::string> lines = lines_of(out);
  ASSERT_LE(lines.size(), full.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    if (b.same_every_run) {
      ASSERT_TRUE(lines[i] == full[i]) << "line " << i + 1 << " of " << lines.size() << " differs";
    }
    if (b.json) {
      ASSERT_TRUE(ov::json_parse(lines[i])) << "line " << i + 1 << " of " << lines.size() << " is no JSON text";
    }
  }
}

class ToolInterrupt : public ::testing::TestWithParam<Batch> {};

// Ended at a moment drawn between its start and the end an uninterrupted run reaches: in the
// start-up, while it answers, while it writes. A run that ended first wrote every answer.
TEST_P(ToolInterrupt, BatchToAFileLeavesWholeAnswers) {
  const Batch& b = GetParam();
  const std::string requests = temp_path("interrupted_batch"), answers = temp_path("interrupted_answers");
  const std::string command = tool(b.tool) + " <" + requests + " >" + answers + " 2>/dev/null";
  // The batch holds a quarter of a second of answers, whatever the build's speed (a build with
  // sanitizers answers far fewer): their time is measured on a batch grown until it shows.
  using std::chrono::milliseconds;
  write_batch(requests, b.cycle, 0);
  const Clock::duration start_up = timed_run(command);
  size_t size = b.cycle.size();
  for (Clock::duration answering{};; size *= 4) {
    ASSERT_LT(size, size_t{1} << 20) << "the answers never took the time to measure";
    write_batch(requests, b.cycle, size);
    answering = timed_run(command) - start_up;
    if (answering >= milliseconds(40)) {
      size = static_cast<size_t>(static_cast<double>(size) * (milliseconds(250) / answering));
      break;
    }
  }
  write_batch(requests, b.cycle, size);
  const Clock::duration whole_run = timed_run(command);
  const std::vector<std::string> full = lines_of(file_text(answers));
  ASSERT_EQ(full.size(), size);
  std::mt19937 random(20240607);
  std::uniform_real_distribution<double> moment(0.05, 1.0);
  for (const int sig : kSignals) {
    for (int trial = 0; trial < 3; ++trial) {
      const auto wait = std::chrono::duration_cast<Clock::duration>(whole_run * moment(random));
      SCOPED_TRACE(std::string(strsignal(sig)) + " after " +
                   std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(wait).count()) + " ms");
      ToolProcess run(command, ToolProcess::Output::AsCommandSays);
      std::this_thread::sleep_for(wait);
      kill(run.pid(), sig);
      const ToolProcess::End end = run.wait();
      const std::string out = file_text(answers);
      if (end.signal == 0) {
        EXPECT_EQ(end.status, 0);
        EXPECT_EQ(lines_of(out).size(), full.size());
      } else {
        EXPECT_EQ(end.signal, sig);
      }
      expect_whole_answers(b, out, full);
    }
  }
  std::remove(requests.c_str());
  std::remove(answers.c_str());
}

// The output a pipe of one page that the test leaves unread until it is full: the tool's write
// of a line longer than that (or of a block of lines) waits with part of it written when the
// signal comes. The tool finishes the line once the test reads on, and then ends as the
// signal asks.
TEST_P(ToolInterrupt, SignalDuringALongWriteFinishesTheLine) {
  const Batch& b = GetParam();
  const std::string requests = temp_path("long_answers");
  write_batch(requests, b.long_answers, 8 * b.long_answers.size());
  const std::string command = tool(b.tool) + " <" + requests + " 2>/dev/null";
  const Output whole = run(command);
  ASSERT_EQ(whole.status, 0);
  const std::vector<std::string> full = lines_of(whole.out);
  for (const int sig : kSignals) {
    SCOPED_TRACE(strsignal(sig));
    ToolProcess run(command, ToolProcess::Output::Read, 4096);
    ASSERT_GT(run.pipe_size(), 0);
    const size_t page = static_cast<size_t>(run.pipe_size());
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(60);
    while (run.unread() < page && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(run.unread(), page) << "the output pipe never filled";
    ASSERT_NE(whole.out[page - 1], '\n') << "the pipe's page ends at a line's end: no write waits in a line";
    // The tool is well inside its write, waiting for room.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    kill(run.pid(), sig);
    const std::string out = run.read_rest();
    const ToolProcess::End end = run.wait();
    EXPECT_EQ(end.signal, sig);
    EXPECT_GT(out.size(), page);
    expect_whole_answers(b, out, full);
  }
  std::remove(requests.c_str());
}

INSTANTIATE_TEST_SUITE_P(Tools, ToolInterrupt, ::testing::ValuesIn(kBatches),
                         [](const ::testing::TestParamInfo<Batch>& info) {
                           std::string name = info.param.tool;
                           name.erase(0, 3);  // "ov-"
                           return name;
                         });

}  // namespace
