// Unambiguous assignment of values to places.
#include "reader/assignment.h"

#include <cmath>

namespace ov {

Assignment assign_unambiguous(const std::vector<std::vector<float>>& scores, float margin) {
  const size_t rows = scores.size();
  const size_t cols = rows == 0 ? 0 : scores[0].size();
  // A row or column leaves the running once it is assigned or set aside.
  std::vector<unsigned char> row_done(rows, 0), row_assigned(rows, 0);
  std::vector<unsigned char> col_done(cols, 0), col_assigned(cols, 0);
  Assignment out;
  for (size_t pass = 0; pass < rows + cols; ++pass) {
    bool found = false;
    size_t bi = 0, bj = 0;
    float best = 0.0f;
    for (size_t i = 0; i < rows; ++i) {
      if (row_done[i]) continue;
      for (size_t j = 0; j < cols; ++j) {
        if (col_done[j]) continue;
        const float s = scores[i][j];
        if (s > best) {  // NaN and scores of 0 or less never pair
          best = s, bi = i, bj = j, found = true;
        }
      }
    }
    if (!found) break;
    // An assigned row or column has its place: it is no rival any more.
    float row_rival = 0.0f;
    for (size_t j = 0; j < cols; ++j)
      if (j != bj && !col_assigned[j] && !std::isnan(scores[bi][j]) && scores[bi][j] > row_rival) row_rival = scores[bi][j];
    if (margin * row_rival > best) {
      row_done[bi] = 1;
      continue;
    }
    float col_rival = 0.0f;
    for (size_t i = 0; i < rows; ++i)
      if (i != bi && !row_assigned[i] && !std::isnan(scores[i][bj]) && scores[i][bj] > col_rival) col_rival = scores[i][bj];
    if (margin * col_rival > best) {
      col_done[bj] = 1;
      continue;
    }
    row_done[bi] = row_assigned[bi] = 1;
    col_done[bj] = col_assigned[bj] = 1;
    out.pairs.emplace_back(bi, bj);
  }
  for (size_t i = 0; i < rows; ++i)
    if (!row_assigned[i]) out.free_rows.push_back(i);
  for (size_t j = 0; j < cols; ++j)
    if (!col_assigned[j]) out.free_columns.push_back(j);
  return out;
}

}  // namespace ov
