// The two drawings of a truth table figure on the 520 x 340 canvas: a table of one row per
// assignment (1 to 4 variables) and a Karnaugh map of one cell per assignment in Gray-code
// order (5 or 6 variables). Pure functions of their arguments; the document, style sheet and
// classes are the SVG document's.
#pragma once

#ifndef OV_INSIDE_FIGURES
#error "figures/internal/ is the figures layer's own: include the layer's public headers"
#endif

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ov::figures {

// One cell's value; a row index beyond the end of a value list counts as missing.
using RowValue = std::optional<double>;

struct TruthColumn {
  std::string label;
  std::vector<RowValue> values;  // one per row index
};

// A row (table) or cell (map) drawn with a ring: the user's own assignment.
struct Ring {
  bool on = false;
  uint64_t row = 0;
};

// Rows 0 .. 2^n - 1 for the n variables (n from 1 to 4), the variables' bits first, then one
// cell per column; the note above.
std::string truth_table_layout(const std::vector<std::string>& variables, const std::vector<TruthColumn>& columns,
                               Ring ring, std::string_view note);
// The 2^n values (n = 5 or 6) as a map: the first n / 2 variables down, the others across.
std::string karnaugh_layout(const std::vector<std::string>& variables, const std::vector<RowValue>& values, Ring ring,
                            std::string_view note);

}  // namespace ov::figures
