// The program's entry: everything it does is in run_program (desktop/internal/app_launch.h).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/console.h"
#include "desktop/internal/app_launch.h"
#include "symbolic/install.h"

int main(int argc, char** argv) {
  // The console's output to a pipe whose reader has gone (--selftest | head -1), past a
  // file-size limit or to a stream the program was started without is said as a full disk is.
  ov::settle_standard_streams();
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  // The runtime's symbolic values, before any worker thread starts.
  ov::symbolic_install();
  const int code = ov::run_program(args);
  // Compute threads are detached and may still be running when the window closes; ending
  // without the static destructors keeps the data they read alive until the very end.
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(code);
}
