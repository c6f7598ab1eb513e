#include "desktop/internal/app_launch.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "assets/assets.h"
#include "base/console.h"
#include "base/text.h"
#include "desktop/internal/data.h"
#include "desktop/internal/names.h"
#include "desktop/internal/selftest.h"
#include "desktop/internal/window.h"

namespace ov {

ConsoleRequest find_console_request(const std::vector<std::string>& args) {
  auto has = [&](std::string_view a, std::string_view b = {}) {
    for (const std::string& s : args)
      if (s == a || (!b.empty() && s == b)) return true;
    return false;
  };
  if (has("--version", "-V")) return ConsoleRequest::Version;
  if (has("--help", "-h")) return ConsoleRequest::Help;
  if (has("--selftest")) return ConsoleRequest::SelfTest;
  return ConsoleRequest::None;
}

std::string with_replacement_chars(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) append_utf8(out, next_code_point(text, i));
  return out;
}

LaunchOptions parse_launch_options(const std::vector<std::string>& args) {
  auto value_after_first = [&](std::string_view option) -> std::optional<std::string> {
    for (size_t i = 0; i < args.size(); ++i) {
      if (args[i] == option) {
        // A command line may carry any bytes: what reaches the window is UTF-8.
        if (i + 1 < args.size()) return with_replacement_chars(args[i + 1]);
        return std::nullopt;
      }
    }
    return std::nullopt;
  };
  LaunchOptions o;
  o.open = value_after_first("--open");
  o.theme = value_after_first("--theme");
  o.ask = value_after_first("--ask");
  return o;
}

std::optional<std::string> launch_error(const std::vector<std::string>& args) {
  static constexpr std::string_view kOptions[] = {"--open", "--theme", "--ask"};
  static constexpr std::string_view kConsole[] = {"--version", "-V", "--help", "-h", "--selftest"};
  auto one_of = [](const auto& names, std::string_view a) { return std::find(std::begin(names), std::end(names), a) != std::end(names); };
  // -V and --version are one option, and so are -h and --help.
  auto option_name = [](std::string_view a) -> std::string_view { return a == "-V" ? "--version" : a == "-h" ? "--help" : a; };
  // Every occurrence of an option takes the argument after it as its value (so "--ask
  // --theme dark" asks "--theme" and still themes dark, as the start options read it); any
  // argument that is neither an option nor such a value is one the program does not know, and
  // an option given twice is refused, as the command-line tools refuse it, beside the console
  // requests as well.
  std::vector<bool> known(args.size(), false);
  std::vector<std::string_view> given;
  for (size_t i = 0; i < args.size(); ++i) {
    const bool console = one_of(kConsole, args[i]);
    if (!console && !one_of(kOptions, args[i])) continue;
    const std::string_view name = option_name(args[i]);
    if (one_of(given, name)) return std::string(name) + " given twice";
    given.push_back(name);
    known[i] = true;
    if (console) continue;
    if (i + 1 >= args.size()) return args[i] + " needs a value";
    known[i + 1] = true;
    const std::string& value = args[i + 1];
    if (args[i] == "--theme" && value != "dark" && value != "light")
      return "unknown theme '" + quoted_prefix(with_replacement_chars(value)) + "' (dark or light)";
    if (args[i] == "--open") {
      const size_t slash = value.find('/');
      const std::string_view model = std::string_view(value).substr(0, slash);
      const std::string_view cap = slash == std::string::npos ? std::string_view() : std::string_view(value).substr(slash + 1);
      const IndexModel* found = model == GEOMETRY_ID ? find_catalog_model(load_catalog(), GEOMETRY_ID) : nullptr;
      if (!found || (!cap.empty() && !find_catalog_capability(*found, cap)))
        return "no capability '" + quoted_prefix(with_replacement_chars(value)) + "' to open";
    }
  }
  for (size_t i = 0; i < args.size(); ++i)
    if (!known[i]) return "unknown option '" + quoted_prefix(with_replacement_chars(args[i])) + "'";
  return std::nullopt;
}

std::string version_line() {
  return make_window_title() + " " + std::string(PROGRAM_VERSION) + " (model " +
         std::string(PROGRAM_MODEL_ID) + ")\n";
}

std::string usage_line() {
  return "usage: " + make_app_id() +
         " [--open <model>/<capability>] [--theme dark|light] [--ask \"question\"] | --selftest | "
         "--version\n";
}

int console_print(std::string_view text, int code) {
  if (write_console(stdout, text)) return code;
  const int error = errno;  // before anything else can change it
  return standard_output_unwritten(make_app_id(), error);
}

int run_program(const std::vector<std::string>& args) {
  // A mistake on the command line is said even beside --version, --help or --selftest. The
  // reason may quote an argument: its control characters are written escaped.
  if (auto error = launch_error(args)) {
    write_console(stderr, make_app_id() + ": " + printable_text(*error) + "\n" + usage_line());
    return 2;
  }
  switch (find_console_request(args)) {
    case ConsoleRequest::Version:
      return console_print(version_line(), 0);
    case ConsoleRequest::Help:
      return console_print(usage_line(), 0);
    case ConsoleRequest::SelfTest:
      return run_selftest();
    case ConsoleRequest::None:
      break;
  }

  const LaunchOptions launch = parse_launch_options(args);
  WindowOptions options;
  options.title = make_window_title();
  options.app_id = make_app_id();
  if (auto icon = asset_bytes("icon.png")) options.icon_png = *icon;
  auto result = run_window(options, [&launch](UiContext& ctx, float scale) -> std::unique_ptr<WindowApp> {
    return std::make_unique<AppWindow>(create_app(ctx, launch, scale));
  });
  if (!result) {
    write_console(stderr, "ORVANE could not open its window: " + result.error() + "\n");
    return 1;
  }
  return 0;
}

}  // namespace ov
