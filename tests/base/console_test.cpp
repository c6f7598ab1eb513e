// Console text where it cannot be written, and the standard streams a process is started
// without: their numbers stay held, so a file opened later never receives what is meant for
// them, and their reads and writes still fail.
#include "base/console.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "tests/common/run_command.h"

namespace ov {
namespace {

std::string file_text(const std::string& path) {
  std::ostringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

TEST(Console, WriteSaysWhetherTheTextIsOut) {
  const std::string path = test::temp_path("console_text");
  struct Case {
    const char* name;
    const char* file;
    const char* mode;
    bool written;
    int error;  // errno when not written
  };
  const Case cases[] = {
      {"a file", path.c_str(), "w", true, 0},
      {"a full disk", "/dev/full", "w", false, ENOSPC},
      {"a stream open only for reading", "/dev/null", "r", false, EBADF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::FILE* f = std::fopen(c.file, c.mode);
    ASSERT_NE(f, nullptr);
    const bool written = write_console(f, "a line\n");
    const int error = errno;
    EXPECT_EQ(written, c.written);
    if (!c.written) {
      EXPECT_EQ(error, c.error);
    }
    // A stream that failed once judges the next text by its own write.
    EXPECT_EQ(write_console(f, "another\n"), c.written);
    std::fclose(f);
  }
  EXPECT_EQ(file_text(path), "a line\nanother\n");
  std::remove(path.c_str());
}

// In a child process that closes `closed` before settling its streams: 0 when every check
// holds, else the number of the first that failed.
int settled_child(const std::vector<int>& closed, const std::string& path) {
  for (const int fd : closed) close(fd);
  settle_standard_streams();
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (file <= STDERR_FILENO) return 1;  // the file took a standard stream's number
  for (const int fd : closed) {
    if (fd == STDIN_FILENO) {
      char byte;
      if (read(fd, &byte, 1) >= 0 || errno != EBADF) return 2;
    } else {
      if (can_write(fd)) return 3;
      if (write_console(fd == STDOUT_FILENO ? stdout : stderr, "lost\n") || errno != EBADF) return 4;
    }
  }
  for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
    const bool was_closed = std::find(closed.begin(), closed.end(), fd) != closed.end();
    if (!was_closed && !can_write(fd)) return 5;  // an open stream is left as it was
  }
  close(file);
  return 0;
}

TEST(Console, StreamsStartedWithoutStayHeld) {
  const std::string path = test::temp_path("console_later_file");
  const std::vector<int> cases[] = {
      {STDIN_FILENO},
      {STDOUT_FILENO},
      {STDERR_FILENO},
      {STDOUT_FILENO, STDERR_FILENO},
      {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO},
      {},
  };
  for (const std::vector<int>& closed : cases) {
    SCOPED_TRACE(::testing::PrintToString(closed));
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(settled_child(closed, path));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the check that failed";
    EXPECT_EQ(file_text(path), "");  // nothing meant for a standard stream went into the file
  }
  std::remove(path.c_str());
}

}  // namespace
}  // namespace ov
