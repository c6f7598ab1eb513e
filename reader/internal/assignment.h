// One-to-one pairing of stated values (rows) with the places they may take (columns),
// accepted only where a pairing beats every rival of its row and its column by a margin.
#pragma once

#ifndef OV_INSIDE_READER
#error "reader/internal/ is the reader layer's own: include the layer's public headers"
#endif

#include <cstddef>
#include <utility>
#include <vector>

namespace ov {

struct Assignment {
  std::vector<std::pair<size_t, size_t>> pairs;  // (row, column), in the order accepted
  std::vector<size_t> free_rows;                 // ascending
  std::vector<size_t> free_columns;              // ascending
};

// Greedy from the best positive score down; a pairing whose row or column has a rival with
// margin x rival > score sets that row or column aside instead. Every row must have at least
// as many entries as row 0.
Assignment assign_unambiguous(const std::vector<std::vector<float>>& scores, float margin);

}  // namespace ov
