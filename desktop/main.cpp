// The program's entry: everything it does is in run_program (desktop/internal/app_launch.h).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "desktop/internal/app_launch.h"
#include "symbolic/install.h"

int main(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  // The runtime's symbolic values, before any worker thread starts.
  ov::symbolic_install();
  // A file-size limit (ulimit -f) on the console's output fails the write with EFBIG, and a
  // pipe whose reader has gone (--selftest | head -1) with EPIPE, each said as a full disk is,
  // instead of ending the program by SIGXFSZ or SIGPIPE with the reason unsaid.
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
  const int code = ov::run_program(args);
  // Compute threads are detached and may still be running when the window closes; ending
  // without the static destructors keeps the data they read alive until the very end.
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(code);
}
