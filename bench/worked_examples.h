// The worked example of every capability, one request per line, as the tests keep them
// (tests/figures/data/worked_examples.jsonl): the requests the benches time for each capability.
#pragma once

#include <fstream>
#include <string>
#include <vector>

inline std::vector<std::string> worked_examples() {
  std::string path = __FILE__;
  path = path.substr(0, path.rfind('/')) + "/../tests/figures/data/worked_examples.jsonl";
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

// The capability a request line names.
inline std::string worked_example_key(const std::string& line) { return line.substr(8, line.find('"', 8) - 8); }
