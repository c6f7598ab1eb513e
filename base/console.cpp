#include "base/console.h"

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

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

int write_whole(int fd, std::span<const std::string_view> parts) {
  if (parts.size() == 1) {
    std::string_view rest = parts[0];
    while (!rest.empty()) {
      const ssize_t n = write(fd, rest.data(), rest.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return n < 0 ? errno : EIO;
      rest.remove_prefix(static_cast<size_t>(n));
    }
    return 0;
  }
  std::vector<iovec> left;
  for (const std::string_view part : parts)
    if (!part.empty()) left.push_back({const_cast<char*>(part.data()), part.size()});
  iovec* at = left.data();
  size_t count = left.size();
  while (count > 0) {
    const ssize_t n = writev(fd, at, static_cast<int>(std::min<size_t>(count, IOV_MAX)));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    // Past the parts written whole, into the one written in part.
    for (size_t done = static_cast<size_t>(n); done > 0;) {
      const size_t taken = std::min(done, at->iov_len);
      at->iov_base = static_cast<char*>(at->iov_base) + taken;
      at->iov_len -= taken;
      done -= taken;
      if (at->iov_len == 0) ++at, --count;
    }
  }
  return 0;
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
