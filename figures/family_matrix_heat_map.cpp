// The matrix heat map: the first output that reads as a numeric matrix of more than one cell
// (a distance table, a list of coordinate rows), one shaded cell per entry. No solve.
#include "figures/internal/families.h"
#include "figures/internal/labels.h"
#include "figures/internal/plot.h"

namespace ov::figures {

// Draws a matrix-shaped output as a grid of shaded cells. read_matrix accepts only an array of 1
// to 40 rows that number_list can read, all with the same 1 to 40 columns, and gives nothing
// otherwise. matrix_heat_map tries the outputs in order and draws the first that passes, so a
// rejected output just hands the turn to the next.
std::optional<std::vector<std::vector<double>>> read_matrix(const Json& value) {
  if (!value.is_array() || value.items().empty() || value.items().size() > 40) return std::nullopt;
  std::vector<std::vector<double>> rows;
  for (const Json& item : value.items()) {
    if (!item.is_array()) return std::nullopt;
    auto row = number_list(item.items());
    if (!row) return std::nullopt;
    rows.push_back(std::move(*row));
  }
  const size_t cols = rows[0].size();
  if (cols < 1 || cols > 40) return std::nullopt;
  for (const auto& row : rows)
    if (row.size() != cols) return std::nullopt;
  return rows;
}

MaybeBody matrix_heat_map(const FigureContext& ctx) {
  for (const AnswerOutput& o : ctx.outputs) {
    // A list of edge pairs such as [[0, 1], [1, 2]] would otherwise read as a 2 x 2 matrix.
    if (o.symbol.find("edge") != std::string::npos) continue;
    auto m = read_matrix(o.value);
    // Both sizes are at least 1 here, so this drops only the 1 x 1 case; a single row or column of
    // two cells is still drawn.
    if (!m || m->size() * (*m)[0].size() <= 1) continue;
    const size_t rows = m->size(), cols = (*m)[0].size();
    std::vector<std::string> row_labels, col_labels;
    for (size_t r = 1; r <= rows; ++r) row_labels.push_back(std::to_string(r));
    for (size_t c = 1; c <= cols; ++c) col_labels.push_back(std::to_string(c));
    FigureBody out;
    // Filled in by heat_cells and read after drawing, to decide whether the caption must mention
    // cells without a number.
    size_t unnumbered = 0;
    out.body = heat_cells(*m, row_labels, col_labels, ctx.headline, &unnumbered);
    const std::string name = o.meaning.empty() ? o.symbol : o.meaning;
    out.title = computed_title(shorten_label(name, 60)) + " (" + std::to_string(rows) + " x " + std::to_string(cols) + ")";
    out.caption = "Each cell is one entry of " + o.symbol + " for your inputs (row by row; shade by size and sign).";
    if (unnumbered)
      out.caption += " Cells too small for their number show none; the answer lists every value.";
    return out;
  }
  return std::nullopt;
}

}  // namespace ov::figures
