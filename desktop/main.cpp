// The program's entry: the console answers (version, usage) and, later, the window.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

const char* const kAppId = "orvane-geometry";

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  for (std::string_view a : args) {
    if (a == "--help" || a == "-h") {
      std::printf("usage: %s [--open <model>/<capability>] [--theme dark|light] [--ask \"question\"] | --selftest | --version\n",
                  kAppId);
      return 0;
    }
  }
  std::fprintf(stderr, "orvane-geometry: the window is not built yet; only --help works\n");
  return 2;
}
