// The worked example of every capability, one request per line, as the tests keep them
// (tests/figures/data/worked_examples.jsonl): the requests the benches time for each capability.
#pragma once

#include <fstream>
#include <string>
#include <vector>

// The file is found from the source tree the benches were built from: __FILE__ alone is
// relative to the build folder, so a bench run from anywhere else found no file and
// registered none of its cases.
inline std::vector<std::string> worked_examples() {
  std::ifstream in(std::string(OV_SOURCE_DIR) + "/tests/figures/data/worked_examples.jsonl");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

// The capability a request line names.
inline std::string worked_example_key(const std::string& line) { return line.substr(8, line.find('"', 8) - 8); }
