// ov-solve: engine requests in, answers out. Each line of standard input is one request text
// (JSON); each answer is written as one line of JSON on standard output, against the geometry
// model. For trying requests by hand and for scripted checks.
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

#include "engine/engine.h"
#include "geometry/model.h"

int main() {
  std::ios::sync_with_stdio(false);
  // The model is built from the pack that is part of the program; should that ever fail to
  // load, it is a defect of the build, not of any request: say so and stop, rather than let
  // the failure end the program unexplained.
  const ov::Model* model = nullptr;
  try {
    model = &ov::geometry_model();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ov-solve: %s\n", e.what());
    return 1;
  }
  std::string line;
  while (std::getline(std::cin, line)) {
    std::cout << ov::solve_request(*model, line) << '\n';
    std::cout.flush();
  }
  return 0;
}
