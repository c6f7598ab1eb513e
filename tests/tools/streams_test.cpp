// The ends of the tools' streams: a standard output whose reader has gone before the answers
// came, and lines with no end or past what a tool keeps of a line, from a pipe and from a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/common/run_command.h"
#include "tests/common/tool_process.h"

namespace {

using namespace ov::test;

const char kRequest[] = R"({"key":"sphere_measures","inputs":{"radius":2}})";

struct ToolLine {
  const char* name;
  std::string line;    // a line it answers
  std::string answer;  // the start of that answer
};

const ToolLine kToolLines[] = {
    {"ov-solve", kRequest, R"({"outcome":"SOLVED")"},
    {"ov-ask", "volume of a sphere of radius 2", R"({"capability":"sphere_measures")"},
    {"ov-figures", kRequest, R"({"outcome":"SOLVED","figures":[{)"},
    {"ov-sym", "S\tx+1", "x + 1"},
};

const ToolLine& line_of(const std::string& name) {
  return *std::find_if(std::begin(kToolLines), std::end(kToolLines), [&](const ToolLine& t) { return t.name == name; });
}

std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A standard output whose reader has gone (`tool | head -c1` once head has its byte): the
// tool says so and exits with 1, not killed by SIGPIPE with the reason unsaid (status 141 in a
// script with `set -o pipefail`). Its requests from a file (ov-solve reads a file where it
// lies and writes its answers in blocks), and an endless run of them from a pipe, which it
// stops reading once its answers cannot be written.
TEST(ToolStreams, PipeClosedEarly) {
  const std::string many = temp_path("many_lines");
  const std::string errors = temp_path("errors");
  for (const ToolLine& t : kToolLines) {
    {
      std::ofstream out(many, std::ios::binary);
      for (int i = 0; i < 2000; ++i) out << t.line << '\n';
    }
    const std::string quoted = "'" + t.line + "'";
    struct Input {
      const char* what;
      std::string command;
    };
    const Input inputs[] = {
        {"a file", tool(t.name) + " <" + many + " 2>" + errors},
        // A tool that read on would never end: the time limit ends the run as a failure.
        {"an endless pipe", "yes " + quoted + " | timeout 60 " + tool(t.name) + " 2>" + errors},
    };
    for (const Input& in : inputs) {
      SCOPED_TRACE(std::string(t.name) + " from " + in.what);
      ToolProcess run(in.command, ToolProcess::Output::ReaderGone);
      const ToolProcess::End end = run.wait();
      EXPECT_EQ(end.signal, 0);
      EXPECT_EQ(end.status, 1);
      EXPECT_EQ(file_text(errors), std::string(t.name) + ": cannot write standard output: Broken pipe\n");
    }
  }
  std::remove(many.c_str());
  std::remove(errors.c_str());
}

// A standard output or error that cannot be written, a full disk or a closed stream, on each
// road a tool prints by: its answers, its version and help, a wrong command line, a pack it
// cannot load. Nothing aborts; the exit status is 1 (2 for a wrong command line), and the
// reason goes to standard error where that can be written. A standard error that fails alone
// loses nothing the tool had to say.
TEST(ToolStreams, UnwritableStreams) {
  const std::string full = ": cannot write standard output: No space left on device\n";
  const std::string closed = ": cannot write standard output: Bad file descriptor\n";
  struct Case {
    std::string command;  // the tool and its arguments
    std::string line;     // its standard input
    Broken broken;
    int status;
    std::string said;  // the stream left whole: standard error whole, or the start of the output
  };
  const Case cases[] = {
      {"ov-solve", kRequest, Broken::OutFull, 1, "ov-solve" + full},
      {"ov-solve", kRequest, Broken::OutClosed, 1, "ov-solve" + closed},
      {"ov-solve", kRequest, Broken::ErrFull, 0, line_of("ov-solve").answer},
      {"ov-solve", kRequest, Broken::ErrClosed, 0, line_of("ov-solve").answer},
      {"ov-solve", kRequest, Broken::BothFull, 1, ""},
      {"ov-solve", kRequest, Broken::BothClosed, 1, ""},
      {"ov-ask", line_of("ov-ask").line, Broken::OutFull, 1, "ov-ask" + full},
      {"ov-ask", line_of("ov-ask").line, Broken::BothClosed, 1, ""},
      {"ov-figures", kRequest, Broken::OutClosed, 1, "ov-figures" + closed},
      {"ov-figures", kRequest, Broken::ErrFull, 0, line_of("ov-figures").answer},
      {"ov-sym", line_of("ov-sym").line, Broken::OutFull, 1, "ov-sym" + full},
      {"ov-sym", line_of("ov-sym").line, Broken::ErrClosed, 0, line_of("ov-sym").answer},
      {"ov-solve --version", "", Broken::OutFull, 1, "ov-solve" + full},
      {"ov-solve --version", "", Broken::BothClosed, 1, ""},
      {"ov-ask --help", "", Broken::OutClosed, 1, "ov-ask" + closed},
      {"ov-ask --help", "", Broken::BothFull, 1, ""},
      {"ov-sym -V", "", Broken::ErrClosed, 0, "ov-sym (ORVANE Geometry) "},
      {"ov-figures --frobnicate", "", Broken::ErrFull, 2, ""},
      {"ov-figures --frobnicate", "", Broken::BothClosed, 2, ""},
      {"ov-ask --pack ''", "", Broken::ErrFull, 2, ""},
      {"ov-solve --pack /nonexistent/pack", kRequest, Broken::ErrFull, 1, ""},
      {"ov-solve --pack /nonexistent/pack", kRequest, Broken::ErrClosed, 1, ""},
  };
  const std::string input = temp_path("unwritable_input");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command + " " + broken_streams(c.broken));
    std::ofstream(input, std::ios::binary) << c.line << (c.line.empty() ? "" : "\n");
    const Output r = run(tool(c.command) + " <" + input + " " + broken_streams(c.broken));
    EXPECT_EQ(r.status, c.status);  // -1 for a death by a signal (an abort)
    if (c.broken == Broken::OutFull || c.broken == Broken::OutClosed) {
      EXPECT_EQ(r.out, c.said);
    } else {
      EXPECT_EQ(r.out.rfind(c.said, 0), 0u) << r.out.substr(0, 200);
    }
  }
  std::remove(input.c_str());
}

// A line with no end from a pipe (hundreds of MB of NUL bytes, as /dev/zero gives): the tool
// answers it as too long, holds no more of it than it keeps of a line, and answers the line
// after it. Its peak resident size is measured against its own on the short line alone.
TEST(ToolStreams, EndlessLineHoldsBoundedMemory) {
  constexpr size_t kMB = size_t{1} << 20;
  struct Case {
    const char* name;
    size_t kept;           // the most bytes of a line the tool keeps
    std::string too_long;  // its answer to a longer line
    // The bytes of the line sent: far past what the tool may hold of it and past its own
    // footprint, which in a sanitizer build passes 100 MB once a question has been read.
    size_t endless;
  };
  const std::string request_too_long = "This request is longer than 64 MB, more than a request may hold, so it was not answered.";
  const Case cases[] = {
      {"ov-solve", 64 * kMB, R"({"outcome":"INVALID_INPUT","message":")" + request_too_long + R"(","value":null,"unit":null})",
       512 * kMB},
      {"ov-ask", 8002,
       R"({"outcome":"INVALID_INPUT","capability":null,"inputs":{},"target":null,"message":)"
       R"("The question is longer than 2000 characters."})",
       512 * kMB},
      {"ov-figures", 64 * kMB, R"({"outcome":"INVALID_INPUT","message":")" + request_too_long + R"(","figures":[]})",
       512 * kMB},
      {"ov-sym", kMB, "error: Value: the request is longer than 1 MB, more than a request may hold, so it was not answered",
       192 * kMB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ToolLine& t = line_of(c.name);
    ToolProcess alone(tool(c.name) + " 2>/dev/null");
    alone.write(t.line + "\n");
    alone.close_input();
    EXPECT_EQ(alone.read_rest().rfind(t.answer, 0), 0u);
    const long alone_kb = alone.wait().peak_kb;

    ToolProcess run(tool(c.name) + " 2>/dev/null");
    std::thread feed([&] {
      const std::string block(kMB, '\0');
      for (size_t sent = 0; sent < c.endless && run.write(block);) sent += block.size();
      run.write("\n" + t.line + "\n");
      run.close_input();
    });
    const std::string first = run.read_line();
    const std::string second = run.read_line();
    feed.join();
    const ToolProcess::End end = run.wait();
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(first, c.too_long);
    EXPECT_EQ(second.rfind(t.answer, 0), 0u) << second.substr(0, 200);
    // The line kept, the blocks the buffer left behind as it grew to hold it (a sanitizer
    // keeps freed blocks a while, and their shadow), and room besides: far below the line.
    const long bound_kb = alone_kb + static_cast<long>((4 * c.kept + 64 * kMB) / 1024);
    EXPECT_LT(end.peak_kb, bound_kb) << "alone: " << alone_kb << " KB";
    EXPECT_LT(bound_kb, static_cast<long>(c.endless / 1024));
  }
}

// A line at the most a tool keeps is read whole, one byte longer is too long: the same answers
// whether the line comes from a file (which ov-solve reads where it lies) or from a pipe. A
// character limit is met in characters: ov-ask keeps 2,000 characters of four bytes each and a
// carriage return; the first bytes of a longer line are more than 2,000 characters however
// they end, a carriage return among them included.
TEST(ToolStreams, LineLimitFromAFileAndAPipe) {
  const std::string x4 = "\U0001D465";  // four bytes in UTF-8
  auto repeat = [](const std::string& part, size_t n) {
    std::string out;
    out.reserve(part.size() * n);
    for (size_t i = 0; i < n; ++i) out += part;
    return out;
  };
  const size_t request_most = size_t{64} << 20, sym_most = size_t{1} << 20;
  // A request of exactly `size` bytes whose radius is a run of x.
  auto request_of = [](size_t size) {
    const std::string head = R"({"key":"sphere_measures","inputs":{"radius":")", tail = R"("}})";
    return head + std::string(size - head.size() - tail.size(), 'x') + tail;
  };
  const std::string longer = R"({"outcome":"INVALID_INPUT","capability":null,"inputs":{},"target":null,"message":)"
                             R"("The question is longer than 2000 characters."})";
  struct Case {
    const char* what;
    std::string command;
    std::string line;
    std::string answer;  // the start of the answer
  };
  const Case cases[] = {
      {"a question of 2000 characters and a carriage return", "ov-ask",
       "volume of a sphere of radius 2 " + repeat(x4, 1969) + "\r", R"({"capability":"sphere_measures")"},
      {"2000 four-byte characters and a carriage return", "ov-ask", repeat(x4, 2000) + "\r",
       R"({"outcome":"UNRECOGNIZED_FORMAT")"},
      {"2000 four-byte characters, a carriage return and x", "ov-ask", repeat(x4, 2000) + "\rx", longer},
      {"2000 four-byte characters, a carriage return and xx", "ov-ask", repeat(x4, 2000) + "\rxx", longer},
      {"2001 four-byte characters", "ov-ask", repeat(x4, 2001), longer},
      {"an expression filling the line", "ov-sym", "S\t" + std::string(sym_most - 2, 'x'),
       "error: Value: the expression is too long: 1048574 characters, at most 300"},
      {"an expression a byte past the line", "ov-sym", "S\t" + std::string(sym_most - 1, 'x'),
       "error: Value: the request is longer than 1 MB, more than a request may hold, so it was not answered"},
      {"a request filling the line", "ov-solve", request_of(request_most),
       R"({"outcome":"INVALID_INPUT","message":"radius=')" + std::string(60, 'x') + "\u2026' is not a number."},
      {"a request a byte past the line", "ov-solve", request_of(request_most + 1),
       R"({"outcome":"INVALID_INPUT","message":"This request is longer than 64 MB, more than a request may hold, so )"
       R"(it was not answered.","value":null,"unit":null})"},
  };
  // Each tool reads its rows in one run, and then the line it answers.
  const std::string path = temp_path("limit_lines");
  for (const std::string name : {"ov-ask", "ov-sym", "ov-solve"}) {
    SCOPED_TRACE(name);
    std::vector<const Case*> rows;
    {
      std::ofstream out(path, std::ios::binary);
      for (const Case& c : cases)
        if (c.command == name) out << c.line << '\n', rows.push_back(&c);
      out << line_of(name).line << '\n';
    }
    const Output from_file = run(tool(name) + " <" + path + " 2>/dev/null");
    const Output from_pipe = run("cat " + path + " | " + tool(name) + " 2>/dev/null");
    EXPECT_EQ(from_file.out, from_pipe.out);
    const std::vector<std::string> answers = lines_of(from_file.out);
    ASSERT_EQ(answers.size(), rows.size() + 1) << from_file.out.substr(0, 300);
    for (size_t i = 0; i < rows.size(); ++i)
      EXPECT_EQ(answers[i].rfind(rows[i]->answer, 0), 0u) << rows[i]->what << ": " << answers[i].substr(0, 300);
    EXPECT_EQ(answers.back().rfind(line_of(name).answer, 0), 0u) << answers.back().substr(0, 300);
  }
  // A search reads a query's first 200 characters: a line far past what ov-ask keeps ranks as
  // they do.
  const std::string query = "sphere volume " + std::string(20000, 'x');
  std::ofstream(path, std::ios::binary) << query << '\n' << query.substr(0, 200) << '\n';
  const std::vector<std::string> ranked = lines_of(run(tool("ov-ask") + " --search <" + path).out);
  ASSERT_EQ(ranked.size(), 2u);
  EXPECT_EQ(ranked[0].rfind(R"(["sphere_measures",)", 0), 0u) << ranked[0];
  EXPECT_EQ(ranked[0], ranked[1]);
  std::remove(path.c_str());
}

}  // namespace
