// The desktop program's console text where it cannot be written: to a pipe whose reader has
// gone (`orvane-geometry --selftest | head -c1` once head has its byte), said as a full disk is,
// exit status 1, not a death by SIGPIPE with the reason unsaid, and to a full disk or a closed
// stream, standard output, standard error or both.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "tests/common/run_command.h"
#include "tests/common/tool_process.h"

namespace {

TEST(ConsolePipe, ReaderGoneIsSaid) {
  const std::string errors = ov::test::temp_path("console_errors");
  for (const char* option : {"--version", "--help", "--selftest"}) {
    SCOPED_TRACE(option);
    ov::test::ToolProcess run(std::string(OV_BIN_DIR) + "/orvane-geometry " + option + " </dev/null 2>" + errors,
                              ov::test::ToolProcess::Output::ReaderGone);
    const ov::test::ToolProcess::End end = run.wait();
    EXPECT_EQ(end.signal, 0);
    EXPECT_EQ(end.status, 1);
    std::ostringstream said;
    said << std::ifstream(errors).rdbuf();
    EXPECT_EQ(said.str(), "orvane-geometry: cannot write standard output: Broken pipe\n");
  }
  std::remove(errors.c_str());
}

// Every console answer with a stream that cannot be written: no abort (the self-test's progress
// once ended it by SIGABRT), 1 for text lost (2 for a wrong command line), the reason on
// standard error where that can be written. The self-test's progress lost still leaves its
// whole report on standard output; its report lost stops it at the header.
TEST(ConsoleStreams, UnwritableStreams) {
  using ov::test::Broken;
  const std::string full = "orvane-geometry: cannot write standard output: No space left on device\n";
  const std::string closed = "orvane-geometry: cannot write standard output: Bad file descriptor\n";
  struct Case {
    const char* args;
    Broken broken;
    int status;
    std::string said;  // the stream left whole: standard error whole, or the start of the output
  };
  const Case cases[] = {
      {"--version", Broken::OutFull, 1, full},
      {"--version", Broken::OutClosed, 1, closed},
      {"--version", Broken::ErrFull, 0, "ORVANE Geometry 1.2.0 (model geometry)\n"},
      {"--version", Broken::BothClosed, 1, ""},
      {"--help", Broken::OutFull, 1, full},
      {"--help", Broken::BothFull, 1, ""},
      {"--frobnicate", Broken::ErrFull, 2, ""},
      {"--frobnicate", Broken::BothClosed, 2, ""},
      {"--selftest", Broken::OutFull, 1, full},
      {"--selftest", Broken::ErrFull, 1, "ORVANE Geometry 1.2.0 self-test: 1 models\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.args) + " " + ov::test::broken_streams(c.broken));
    const ov::test::Output r = ov::test::run("ORVANE_SELFTEST_VERBOSE=1 " + std::string(OV_BIN_DIR) +
                                             "/orvane-geometry " + c.args + " </dev/null " +
                                             ov::test::broken_streams(c.broken));
    EXPECT_EQ(r.status, c.status);  // -1 for a death by a signal (an abort)
    if (c.broken == Broken::OutFull || c.broken == Broken::OutClosed) {
      EXPECT_EQ(r.out, c.said);
    } else {
      EXPECT_EQ(r.out.rfind(c.said, 0), 0u) << r.out.substr(0, 200);
      if (std::string_view(c.args) == "--selftest") EXPECT_NE(r.out.find(" => PASS\n"), std::string::npos) << r.out;
    }
  }
}

}  // namespace
