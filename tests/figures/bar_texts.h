// Reading a bar chart back out of its SVG text: the category labels under the frame, the
// value texts on the bars and each bar's class, in drawing order. The families' tests check
// what a figure says this way rather than by pixels.
#pragma once

#include <regex>
#include <string>
#include <vector>

namespace ov::test {

inline std::vector<std::string> all_matches(const std::string& svg, const std::regex& re) {
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), re); it != std::sregex_iterator(); ++it)
    out.push_back((*it)[1].str());
  return out;
}

// The category labels (written at y 298, under the frame).
inline std::vector<std::string> bar_labels(const std::string& svg) {
  return all_matches(svg, std::regex(R"re(<text class="ovp-t" x="[^"]*" y="298" text-anchor="middle">([^<]*)</text>)re"));
}

inline std::vector<std::string> bar_values(const std::string& svg) {
  return all_matches(svg, std::regex(R"re(<text class="ovp-bt"[^>]*>([^<]*)</text>)re"));
}

// "ovp-b" (the first series colour) or "ovp-b4" (the grey of bars not highlighted), ...
inline std::vector<std::string> bar_classes(const std::string& svg) {
  return all_matches(svg, std::regex(R"re(<rect class="(ovp-b[0-9]?)")re"));
}

// The value texts of the heat cells, row by row.
inline std::vector<std::string> cell_values(const std::string& svg) {
  return all_matches(svg, std::regex(R"re(<text class="ovp-ht"[^>]*>([^<]*)</text>)re"));
}

}  // namespace ov::test
