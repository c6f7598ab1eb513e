// ov-solve: engine requests in, answers out. Each line of standard input is one request text
// (JSON); each answer is written as one line of JSON on standard output, against the geometry
// model, or with `--pack FILE` against the question pack in FILE (a formula model's, say; it
// has no compiled procedures). For trying requests by hand and for scripted checks.
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <limits>
#include <new>
#include <string>

#include "engine/engine.h"
#include "geometry/model.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  ov::Model pack_model;
  if (argc == 3 && std::strcmp(argv[1], "--pack") == 0) {
    auto pack = ov::load_pack_file(argv[2]);
    if (!pack) {
      std::fprintf(stderr, "ov-solve: %s: %s\n", argv[2], pack.error().c_str());
      return 1;
    }
    pack_model.pack = std::move(*pack);
  } else if (argc != 1) {
    std::fprintf(stderr, "usage: ov-solve [--pack FILE]   (one request per line on standard input)\n");
    return 2;
  }
  // The model is built from the pack that is part of the program; should that ever fail to
  // load, it is a defect of the build, not of any request: say so and stop, rather than let
  // the failure end the program unexplained.
  const ov::Model* model = &pack_model;
  try {
    if (argc == 1) model = &ov::geometry_model();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ov-solve: %s\n", e.what());
    return 1;
  }
  // A line too long for the memory left gets the out-of-memory answer and is skipped to its
  // end; the requests after it are answered as usual. getline reports a failed allocation
  // only through badbit unless asked to pass the exception on.
  std::cin.exceptions(std::ios::badbit);
  std::string line;
  while (true) {
    std::string answer;
    try {
      if (!std::getline(std::cin, line)) break;
      answer = ov::solve_request(*model, line);
    } catch (const std::bad_alloc&) {
      std::string().swap(line);
      std::cin.clear();
      std::cin.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
      answer = ov::answer_to_json(ov::internal_error_answer());
    }
    std::cout << answer << '\n';
    std::cout.flush();
  }
  return 0;
}
