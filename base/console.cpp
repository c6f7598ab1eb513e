#include "base/console.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

namespace ov {

void keep_failed_writes_from_killing() {
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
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
