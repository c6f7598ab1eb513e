// The desktop program's console text to a pipe whose reader has gone (`orvane-geometry
// --selftest | head -c1` once head has its byte): said as a full disk is, exit status 1, not
// a death by SIGPIPE with the reason unsaid. The self-test stops before it runs.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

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

}  // namespace
