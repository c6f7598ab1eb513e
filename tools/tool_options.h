// The command line every tool shares: -V/--version prints the version line, -h/--help the
// tool's help (its usage line, how its lines in and out read, its options and an example),
// both on standard output with exit status 0; anything a tool does not know prints the usage
// line on standard error and exits with 2. As in the desktop program, --version wins over
// --help, wherever on the command line either stands.
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>

namespace ov::tool {

// From the build: CMake's project() is the one home of the version, the desktop's included.
inline constexpr std::string_view VERSION = OV_VERSION;

inline constexpr int EXIT_USAGE = 2;

struct Help {
  const char* name;   // the command, "ov-solve"
  const char* usage;  // the usage line, without its line break
  const char* rest;   // the lines after it, each with its line break
};

// A write to standard output that failed (a full disk, a closed standard output): said on
// standard error with the system's reason; the exit status is 1. Answers lost must not pass
// for answers written.
inline int write_error(const Help& help, int error) {
  std::fprintf(stderr, "%s: cannot write standard output: %s\n", help.name,
               error ? std::strerror(error) : "the write failed");
  return 1;
}

// The exit status when the command line asks for the version or the help (after printing
// it); nothing otherwise, and the tool reads its options.
inline std::optional<int> answer_version_or_help(int argc, char** argv, const Help& help) {
  auto has = [&](const char* a, const char* b) {
    for (int i = 1; i < argc; ++i)
      if (std::strcmp(argv[i], a) == 0 || std::strcmp(argv[i], b) == 0) return true;
    return false;
  };
  auto written = [&] {
    errno = 0;
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : write_error(help, errno);
  };
  if (has("--version", "-V")) {
    std::printf("%s (ORVANE Geometry) %.*s\n", help.name, static_cast<int>(VERSION.size()), VERSION.data());
    return written();
  }
  if (has("--help", "-h")) {
    std::printf("%s\n%s", help.usage, help.rest);
    return written();
  }
  return std::nullopt;
}

// An option the tool does not know, or one without its argument.
inline int usage_error(const Help& help) {
  std::fprintf(stderr, "%s\n", help.usage);
  return EXIT_USAGE;
}

}  // namespace ov::tool
