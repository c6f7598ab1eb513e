// ov-solve: engine requests in, answers out. Each line of standard input is one request text
// (JSON); each answer is written as one line of JSON on standard output, against the geometry
// model. For trying requests by hand and for scripted checks.
#include <iostream>
#include <string>

#include "engine/engine.h"
#include "geometry/lib.h"

int main() {
  std::ios::sync_with_stdio(false);
  const ov::Model& model = ov::geometry_model();
  std::string line;
  while (std::getline(std::cin, line)) {
    std::cout << ov::solve_request(model, line) << '\n';
    std::cout.flush();
  }
  return 0;
}
