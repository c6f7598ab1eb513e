// The program's entry: the command line, the console answers (version, usage, self-test)
// and the window with its start options.
#pragma once

#ifndef OV_INSIDE_DESKTOP
#error "desktop/internal/ is the desktop layer's own: include the layer's public headers"
#endif

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/internal/app.h"

namespace ov {

enum class ConsoleRequest { None, Version, Help, SelfTest };

// The console request on a command line (program name left out): --version or -V first,
// then --help or -h, then --selftest, each compared as a whole, case-sensitive text.
ConsoleRequest find_console_request(const std::vector<std::string>& args);

// `text` with every byte that does not belong to a well-formed UTF-8 sequence replaced by
// U+FFFD: text from outside the program, made safe to count and lay out.
std::string with_replacement_chars(std::string_view text);

// The start options: for --open, --theme and --ask the argument after the first
// occurrence, as UTF-8 (see with_replacement_chars); absent when the option is missing or
// last.
LaunchOptions parse_launch_options(const std::vector<std::string>& args);

// Why the command line cannot start the window, or nothing when it can: an argument that is
// neither one of the three start options, a console request (--version, -V, --help, -h,
// --selftest) nor the value after a start option, an option given twice, a start option
// without its value, a --theme other than dark or light, or an --open of no model or capability the
// program has ("no capability 'nosuch/thing' to open"). The program then prints the reason
// and the usage line and exits with 2, as the command-line tools do.
std::optional<std::string> launch_error(const std::vector<std::string>& args);

// Writes console text to standard output: `code` when it is all out, else (a full disk, a
// closed standard output) the reason on standard error and 1.
int console_print(std::string_view text, int code);

// "ORVANE Geometry 1.2.0 (model geometry)" and the usage line, each with its line break.
std::string version_line();
std::string usage_line();

// The whole program: returns the process's exit code.
int run_program(const std::vector<std::string>& args);

}  // namespace ov
