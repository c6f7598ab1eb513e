/*
 * Runs shell commands through popen and collects what they print and how they end. run() opens the
 * pipe and hands it to finish(), which reads it out and closes it; feed() goes through run() with
 * its input in a temporary file.
 */
#include "tests/common/run_command.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

namespace ov::test {

Output run(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  // A pipe that cannot be opened gives empty output and status -1, the same status as a command
  // ended by a signal.
  if (!pipe) return {};
  return finish(pipe, {});
}

Output finish(FILE* pipe, Output r) {
  char buf[65536];
  while (size_t n = std::fread(buf, 1, sizeof buf, pipe)) r.out.append(buf, n);
  // The pipe is read to its end first, because a command still writing when pclose closes it would
  // lose its reader.
  const int status = pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::string tool(const std::string& name) { return std::string(OV_BIN_DIR) + "/" + name; }

std::string temp_path(const std::string& name) {
  return ::testing::TempDir() + "ov_test_" + std::to_string(::getpid()) + "_" + name;
}

Output feed(const std::string& input, const std::string& command) {
  const std::string path = temp_path("input");
  // The unnamed stream is destroyed with this statement, so the file is flushed and closed before
  // the command opens it.
  std::ofstream(path, std::ios::binary) << input;
  Output r = run(command + " < " + path);
  std::remove(path.c_str());
  return r;
}

std::string broken_streams(Broken broken) {
  switch (broken) {
    case Broken::OutFull:
      // Redirections apply from left to right: standard error takes over the pipe first, then
      // standard output alone moves away.
      return "2>&1 >/dev/full";
    case Broken::OutClosed:
      return "2>&1 >&-";
    case Broken::ErrFull:
      return "2>/dev/full";
    case Broken::ErrClosed:
      return "2>&-";
    case Broken::BothFull:
      return ">/dev/full 2>/dev/full";
    case Broken::BothClosed:
      return ">&- 2>&-";
  }
  return "";
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
    lines.push_back(text.substr(start, nl - start));
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

}  // namespace ov::test
