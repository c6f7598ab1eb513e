// The grid figure: which text answer the model gives (a classification, a yes or a no) over a
// grid of two inputs around the user's values, every other input as entered. Each cell is one
// solve, filled in the colour of its text, blank when the inputs admit no answer; a ring marks
// the user's own pair.
#include <algorithm>
#include <cmath>

#include "figures/families.h"
#include "figures/labels.h"
#include "figures/plot.h"
#include "figures/svg.h"

namespace ov::figures {

namespace {

struct GridCell {
  size_t i, j;
  size_t label;
};

std::optional<std::string> output_category_text(const Outputs& outputs, const std::optional<std::string>& name) {
  if (!name) return std::nullopt;
  const AnswerOutput* o = find_output(outputs, *name);
  return o ? short_text(o->value) : std::nullopt;
}

Axis grid_axis(const std::vector<double>& values, bool horizontal) {
  double lo = values.front(), hi = values.back();
  pad_range(lo, hi, 0.06);
  return horizontal ? Axis::horizontal(lo, hi) : Axis::vertical(lo, hi);
}

// The values halfway to each neighbour; the ends extend half a step, mirrored.
std::pair<double, double> cell_edges(const std::vector<double>& v, size_t i) {
  const size_t n = v.size();
  const double left = i > 0 ? (v[i - 1] + v[i]) / 2 : n > 1 ? v[0] - (v[1] - v[0]) / 2 : v[0];
  const double right = i + 1 < n ? (v[i] + v[i + 1]) / 2 : n > 1 ? v[i] + (v[i] - v[i - 1]) / 2 : v[0];
  return {left, right};
}

}  // namespace

uint64_t grid_side(uint64_t k) {
  const uint64_t m = std::min<uint64_t>(std::max<uint64_t>(std::min<uint64_t>(k, 25), saturating_u64(0.6 * static_cast<double>(k))), 121);
  uint64_t side = static_cast<uint64_t>(std::sqrt(static_cast<double>(m)));
  while (side * side > m) --side;
  while ((side + 1) * (side + 1) <= m) ++side;
  return side;
}

std::vector<double> pick_evenly(const std::vector<double>& values, uint64_t count) {
  const uint64_t n = values.size();
  if (count >= n || count < 2) return values;
  std::vector<double> out;
  for (uint64_t i = 0; i < count; ++i) out.push_back(values[i * (n - 1) / (count - 1)]);
  return out;
}

MaybeBody grid_figure(SweepBudget& budget, const FigureContext& ctx, const SweepPlan& a, const SweepPlan& b) {
  const uint64_t side = grid_side(points_allowed(budget));
  if (side < 5) return std::nullopt;
  const std::vector<double> xs = pick_evenly(sweep_positions(a, side - 1), side);
  const std::vector<double> ys = pick_evenly(sweep_positions(b, side - 1), side);
  if (xs.empty() || ys.empty()) return std::nullopt;

  std::vector<std::string> labels;
  std::vector<GridCell> cells;
  for (size_t j = 0; j < ys.size(); ++j) {
    for (size_t i = 0; i < xs.size(); ++i) {
      auto answer = resolve_point(budget, with_plan_value(with_plan_value(ctx.inputs, a, xs[i]), b, ys[j]));
      if (!answer) continue;
      auto text = output_category_text(point_result(*budget.model, budget.key, *answer), a.category_output);
      if (!text) continue;
      auto it = std::find(labels.begin(), labels.end(), *text);
      if (it == labels.end()) {
        if (labels.size() >= 4) return std::nullopt;  // a fifth text: too many colours to read
        labels.push_back(*text);
        it = labels.end() - 1;
      }
      cells.push_back({i, j, static_cast<size_t>(it - labels.begin())});
    }
  }
  if (labels.size() < 2 || cells.size() < 8) return std::nullopt;

  const Axis ax = grid_axis(xs, true), ay = grid_axis(ys, false);
  FigureBody out;
  for (const GridCell& c : cells) {
    const auto [x0, x1] = cell_edges(xs, c.i);
    const auto [y0, y1] = cell_edges(ys, c.j);
    const double left = std::max(ax.pixel(x0), 96.0), right = std::min(ax.pixel(x1), 504.0);
    const double top = std::max(ay.pixel(y1), 44.0), bottom = std::min(ay.pixel(y0), 278.0);
    if (right > left && bottom > top)
      out.body += "<rect class=\"" + series_class("ovp-b", c.label) + "\" x=\"" + f1(left) + "\" y=\"" + f1(top) +
                  "\" width=\"" + f1(right - left) + "\" height=\"" + f1(bottom - top) + "\"/>";
  }
  draw_axes(out.body, ax, ay, sweep_axis_label(a), sweep_axis_label(b), ctx.headline);
  const std::string rx = f1(ax.pixel(a.value)), ry = f1(ay.pixel(b.value));
  out.body += "<circle class=\"ovp-k\" cx=\"" + rx + "\" cy=\"" + ry + "\" r=\"8\"/><circle class=\"ovp-m\" cx=\"" + rx +
              "\" cy=\"" + ry + "\" r=\"4\"/>";
  std::vector<LegendEntry> entries;
  for (size_t k = 0; k < labels.size(); ++k) entries.push_back({labels[k], series_class("ovp-b", k)});
  legend(out.body, entries);

  const std::string d = output_display_name(ctx.outputs, a.category_output.value_or(""));
  const std::string la = sweep_input_label(a), lb = sweep_input_label(b);
  out.title = title_subject(ctx.outputs, ValueRef::output(a.category_output.value_or("")), 50) + " over " + la + " and " + lb;
  out.caption = capitalize_first(d) + " for " + std::to_string(cells.size()) + " " + std::to_string(xs.size()) + " x " +
                std::to_string(ys.size()) + " combinations of " + la + " and " + lb +
                " around your inputs (the other inputs as entered); the ring marks your inputs, which give " +
                output_category_text(ctx.outputs, a.category_output).value_or("") + ". Blank cells admit no answer.";
  return out;
}

}  // namespace ov::figures
