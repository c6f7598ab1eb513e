#include "desktop/internal/app_launch.h"

#include <cstdio>

#include "assets/assets.h"
#include "base/text.h"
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

std::string version_line() {
  return make_window_title() + " " + std::string(PROGRAM_VERSION) + " (model " +
         std::string(PROGRAM_MODEL_ID) + ")\n";
}

std::string usage_line() {
  return "usage: " + make_app_id() +
         " [--open <model>/<capability>] [--theme dark|light] [--ask \"question\"] | --selftest | "
         "--version\n";
}

int run_program(const std::vector<std::string>& args) {
  switch (find_console_request(args)) {
    case ConsoleRequest::Version:
      std::fputs(version_line().c_str(), stdout);
      return 0;
    case ConsoleRequest::Help:
      std::fputs(usage_line().c_str(), stdout);
      return 0;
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
    std::fprintf(stderr, "ORVANE could not open its window: %s\n", result.error().c_str());
    return 1;
  }
  return 0;
}

}  // namespace ov
