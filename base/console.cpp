#include "base/console.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <initializer_list>
#include <string>

namespace ov {

void settle_standard_streams() {
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
  // The lowest free number is the one open() takes, so the streams are held in order.
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    const int held = open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    if (held >= 0 && held != fd) close(held);
  }
}

bool can_write(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  return flags >= 0 && (flags & O_ACCMODE) != O_RDONLY;
}

bool write_console(std::FILE* stream, std::string_view text) {
  // A stream that failed before keeps its error flag: this text is judged by its own write.
  errno = 0;
  const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
  return std::fflush(stream) == 0 && written;
}

int standard_output_unwritten(std::string_view program, int error) {
  std::string line(program);
  line += ": cannot write standard output: ";
  line += error ? std::strerror(error) : "the write failed";
  line += '\n';
  write_console(stderr, line);  // a standard error that fails too leaves nothing to say it on
  return 1;
}

}  // namespace ov
