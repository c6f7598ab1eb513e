// The command line every tool shares: -V/--version prints the version line, -h/--help the
// tool's help (its usage line, how its lines in and out read, its options and an example),
// both on standard output with exit status 0 (1 when it cannot be written). A command line the
// tool does not understand exits with 2 and says why, with the usage line, on standard error:
// an argument that is none of its options, an option given twice (-V and --version are one
// option), an option without its value; this holds beside --version and --help as well, which
// never hide a mistake. As in the desktop program, --version wins over --help.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/console.h"
#include "base/text.h"

namespace ov::tool {

// From the build: CMake's project() is the one home of the version, the desktop's included.
inline constexpr std::string_view VERSION = OV_VERSION;

inline constexpr int EXIT_USAGE = 2;

struct Help {
  const char* name;   // the command, "ov-solve"
  const char* usage;  // the usage line, without its line break
  const char* rest;   // the lines after it, each with its line break
};

// A message on standard error, "<tool>: <text>": the text may quote paths, keys and arguments
// from outside, whose control characters it writes escaped.
inline void say(const Help& help, std::string_view text) {
  write_console(stderr, std::string(help.name) + ": " + printable_text(text) + "\n");
}

// A write to standard output that failed (a full disk, a closed standard output, a pipe whose
// reader has gone): said on standard error with the system's reason; the exit status is 1.
// Answers lost must not pass for answers written.
inline int write_error(const Help& help, int error) { return standard_output_unwritten(help.name, error); }

// A command line the tool does not understand: why, then the usage line.
inline int usage_error(const Help& help, std::string_view why) {
  write_console(stderr, std::string(help.name) + ": " + printable_text(why) + "\n" + help.usage + "\n");
  return EXIT_USAGE;
}

// One of a tool's options: its name ("--pack"), whether the argument after it is its value, and
// for a value that names a place, what it names ("a file"): an empty value names nothing, so
// the tool would fail late or write nowhere and pass for done; it is a wrong command line.
struct Option {
  std::string_view name;
  bool takes_value;
  std::string_view names = {};
};

// The command line as read: either the exit status the tool ends with at once (the version
// or the help printed, or a wrong command line), or the options given with their values.
struct CommandLine {
  std::optional<int> exit;
  std::vector<std::pair<std::string_view, std::string_view>> given;  // name, value ("" for a flag)

  bool has(std::string_view name) const { return value(name).has_value(); }
  std::optional<std::string_view> value(std::string_view name) const {
    for (const auto& [n, v] : given)
      if (n == name) return v;
    return std::nullopt;
  }
};

// Reads the command line against the tool's `options` and the two every tool takes. An
// option's value is the argument after it, whatever it holds.
inline CommandLine read_command_line(int argc, char** argv, const Help& help, std::initializer_list<Option> options) {
  // Every tool reads its command line first, so this is where its streams are set up: a
  // file-size limit (ulimit -f), a pipe whose reader has gone (`| head -1`) and a stream the
  // tool was started without each fail a write, said as a full disk is, instead of ending the
  // tool by a signal with the reason unsaid or sending its text into a file it opens.
  settle_standard_streams();
  CommandLine line;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "-V") arg = "--version";
    if (arg == "-h") arg = "--help";
    bool takes_value = false;
    std::string_view names;
    bool known = arg == "--version" || arg == "--help";
    for (const Option& o : options)
      if (o.name == arg) known = true, takes_value = o.takes_value, names = o.names;
    if (!known) {
      line.exit = usage_error(help, "unknown option '" + quoted_prefix(argv[i]) + "'");
      return line;
    }
    if (line.has(arg)) {
      line.exit = usage_error(help, std::string(arg) + " given twice");
      return line;
    }
    if (takes_value && i + 1 >= argc) {
      line.exit = usage_error(help, std::string(arg) + " needs a value");
      return line;
    }
    if (takes_value && !names.empty() && argv[i + 1][0] == '\0') {
      line.exit = usage_error(help, std::string(arg) + " needs " + std::string(names) + ", not an empty name");
      return line;
    }
    line.given.emplace_back(arg, takes_value ? std::string_view(argv[++i]) : std::string_view());
  }
  auto print = [&](const std::string& text) { return write_console(stdout, text) ? 0 : write_error(help, errno); };
  if (line.has("--version")) {
    line.exit = print(std::string(help.name) + " (ORVANE Geometry) " + std::string(VERSION) + "\n");
  } else if (line.has("--help")) {
    line.exit = print(std::string(help.usage) + "\n" + help.rest);
  }
  return line;
}

}  // namespace ov::tool
