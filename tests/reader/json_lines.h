// A table of JSON lines (one test row a line, as the generators beside the data write them):
// every line that parses, in order; blank lines and lines that do not parse are passed over.
#pragma once

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "base/json.h"

namespace ov::test {

inline std::vector<Json> read_json_lines(const std::string& path) {
  std::vector<Json> rows;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    Expected<Json, JsonError> row = json_parse(line);
    if (row) rows.push_back(std::move(*row));
  }
  return rows;
}

}  // namespace ov::test
