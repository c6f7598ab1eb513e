// How the four tools read their standard input when it is not a well-behaved stream of short
// lines: a request file that shrinks while it is read, a standard input that cannot be read,
// and a line longer than the memory the process may have.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/common/run_command.h"
#include "tools/line_reader.h"

namespace {

using namespace ov::test;

const char kRequest[] = R"({"key":"sphere_measures","inputs":{"radius":2}})";

// The request file is cut to 5000 bytes while ov-solve reads it where it lies (mapped): the
// program neither dies of the pages that left the file nor answers what is no longer there.
// Every answer it gave is whole, it answered at most the lines the file held, and it ends as
// at the end of its input.
TEST(ToolInput, RequestFileCutWhileRead) {
  const std::string path = temp_path("shrinking.jsonl");
  size_t lines = 0;
  {
    std::ofstream out(path);
    for (; lines < 400000; ++lines) out << kRequest << '\n';
  }
  FILE* pipe = popen((tool("ov-solve") + " < " + path).c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  // The first answers are out: the file is mapped and being read.
  Output r;
  char first[4096];
  const size_t got = std::fread(first, 1, sizeof first, pipe);
  r.out.assign(first, got);
  ASSERT_EQ(truncate(path.c_str(), 5000), 0);
  r = finish(pipe, std::move(r));
  std::remove(path.c_str());
  EXPECT_EQ(r.status, 0);
  const std::vector<std::string> answers = lines_of(r.out);
  ASSERT_FALSE(answers.empty());
  EXPECT_LT(answers.size(), lines);
  EXPECT_EQ(r.out.back(), '\n');
  for (const std::string& answer : answers) {
    ASSERT_EQ(answer.rfind(R"({"outcome":")", 0), 0u) << answer;
    ASSERT_EQ(answer.back(), '}') << answer;
  }
}

// A cut inside the page that holds the end of the line being answered raises no signal (the
// rest of that page reads as zeros), yet the line is no longer whole in the file: its answer is
// dropped all the same, whether a page follows it in the mapping or not. A cut after the line's
// end loses nothing, and the rest of the file is still read.
TEST(ToolInput, RequestFileCutInsideThePageOfTheLineAnswered) {
  const std::string path = temp_path("cut_in_page.jsonl");
  const std::string first(100, 'a'), second(100, 'b');
  struct Case {
    const char* what;
    size_t tail;        // bytes of a third line, putting more pages after the second
    off_t cut;          // the file's size once cut, after the second line is handed out
    bool lost;          // the second line's answer is dropped
    size_t after;       // the length of the next line read (its part left in the file) when not
  };
  const Case cases[] = {
      {"inside the second line, pages after it", 20000, 150, true, 0},
      {"inside the second line, in the last page", 10, 150, true, 0},
      {"after the second line", 20000, 250, false, 48},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      std::ofstream out(path);
      out << first << '\n' << second << '\n' << std::string(c.tail, 'c') << '\n';
    }
    const int fd = open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    {
      ov::tool::LineReader reader(fd, [] { return 0; }, size_t{1} << 20, true);
      std::string_view line;
      ASSERT_EQ(reader.next(line), ov::tool::LineReader::Status::Line);
      EXPECT_EQ(line, first);
      EXPECT_FALSE(reader.line_lost());
      ASSERT_EQ(reader.next(line), ov::tool::LineReader::Status::Line);
      EXPECT_EQ(line, second);
      ASSERT_EQ(truncate(path.c_str(), c.cut), 0);
      EXPECT_EQ(reader.line_lost(), c.lost);
      if (c.lost) {
        EXPECT_EQ(reader.next(line), ov::tool::LineReader::Status::End);
      } else {
        ASSERT_EQ(reader.next(line), ov::tool::LineReader::Status::Line);
        EXPECT_EQ(line, std::string(c.after, 'c'));
        EXPECT_FALSE(reader.line_lost());
        EXPECT_EQ(reader.next(line), ov::tool::LineReader::Status::End);
      }
    }
    close(fd);
  }
  std::remove(path.c_str());
}

// A standard input that cannot be read is an error said on standard error, with exit status
// 1, in every tool: it is not taken for an empty input.
TEST(ToolInput, UnreadableStandardInput) {
  const std::string write_only = temp_path("write_only");
  struct Case {
    const char* what;
    std::string redirect;
    const char* reason;
  };
  const Case cases[] = {
      {"a directory", std::string("< ") + OV_BIN_DIR, "Is a directory"},
      {"closed", "<&-", "Bad file descriptor"},
      {"open for writing only", "0>" + write_only, "Bad file descriptor"},
  };
  for (const std::string name : {"ov-solve", "ov-ask", "ov-figures", "ov-sym"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(name + " with standard input " + c.what);
      // Standard output and standard error together: the message alone.
      const Output r = run(tool(name) + " " + c.redirect + " 2>&1");
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.out, name + ": cannot read standard input: " + c.reason + "\n");
    }
  }
  std::remove(write_only.c_str());
}

// Under an address-space limit, a line longer than the process can hold (to read it, or to
// answer it) gets an answer saying so, and the line after it is answered as usual: two
// answers, exit status 0. The limit leaves each program room to start and answer a short line.
// ov-ask and ov-sym keep far less of a line than the limit: it is too long for them before it
// can be too big.
TEST(ToolInput, LineBeyondMemoryThenAShortOne) {
  const std::string limit = "ulimit -v 100000; ";
  const std::string oom_message =
      "This request needs more memory than the program can have, so it was not answered: give fewer or shorter "
      "values.";
  // 60 MB: inside a JSON request's text for the tools that read JSON, a bare word for the others.
  const std::string json_long = R"(printf '{"key":"sphere_measures","inputs":{"radius":"'; )"
                                R"(head -c 60000000 /dev/zero | tr '\0' x; printf '"}}\n'; )";
  const std::string word_long = R"(head -c 60000000 /dev/zero | tr '\0' x; echo; )";
  struct Case {
    const char* name;
    std::string long_line;      // a shell command writing it
    std::string short_line;
    std::string first_answer;   // the answer to the long line
    std::string second_answer;  // the start of the short line's answer
  };
  const Case cases[] = {
      {"ov-solve", json_long, kRequest,
       R"({"outcome":"INVALID_INPUT","message":")" + oom_message + R"(","value":null,"unit":null})",
       R"({"outcome":"SOLVED")"},
      {"ov-ask", word_long, "volume of a sphere of radius 2",
       R"({"outcome":"INVALID_INPUT","capability":null,"inputs":{},"target":null,"message":")"
       R"(The question is longer than 2000 characters."})",
       R"({"capability":"sphere_measures")"},
      {"ov-figures", json_long, kRequest,
       R"({"outcome":"INVALID_INPUT","message":")" + oom_message + R"(","figures":[]})",
       R"({"outcome":"SOLVED","figures":[{)"},
      {"ov-sym", word_long, "S\tx+1",
       "error: Value: the request is longer than 1 MB, more than a request may hold, so it was not answered", "x + 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string limited = "(" + limit + tool(c.name) + " 2>/dev/null)";
    // A build whose sanitizer needs more address space than the limit cannot start under it.
    if (run("printf '" + c.short_line + "\\n' | " + limited).out.rfind(c.second_answer, 0) != 0) {
      std::printf("%s does not start under the limit: skipped\n", c.name);
      continue;
    }
    const Output r = run("{ " + c.long_line + "printf '" + c.short_line + "\\n'; } | " + limited);
    EXPECT_EQ(r.status, 0);
    const std::vector<std::string> answers = lines_of(r.out);
    ASSERT_EQ(answers.size(), 2u) << r.out.substr(0, 500);
    EXPECT_EQ(answers[0], c.first_answer);
    EXPECT_EQ(answers[1].rfind(c.second_answer, 0), 0u) << answers[1].substr(0, 300);
  }
  // A search reads the first characters of a query alone: those of a line too long are ranked
  // (no keys for a run of x), with no reason to give on standard error.
  const std::string search = "(" + limit + tool("ov-ask") + " --search 2>&1)";
  if (run("printf 'sphere\\n' | " + search).out.rfind("[\"", 0) != 0) return;
  const Output r = run("{ " + word_long + "printf 'sphere\\n'; } | " + search);
  EXPECT_EQ(r.status, 0);
  const std::vector<std::string> lines = lines_of(r.out);
  ASSERT_EQ(lines.size(), 2u) << r.out.substr(0, 500);
  EXPECT_EQ(lines[0], "[]");
  EXPECT_EQ(lines[1].rfind("[\"", 0), 0u) << lines[1];
}

}  // namespace
