// The grid figure: which text answer the model gives (a classification, a yes or a no) over a
// grid of two inputs around the user's values, every other input as entered. Each cell is one
// solve, filled in the colour of its text, blank when the inputs admit no answer; a ring marks
// the user's own pair. Where the text changes between neighbouring cells, one further sample
// looks for a text that holds only on the line between them (a point on an edge of a
// polygon); such a text, and one that holds at a single row or column of cells between
// others, is drawn as a line, and the cells beside it are painted up to it.
#include <algorithm>
#include <cmath>

#include "figures/internal/categories.h"
#include "figures/internal/families.h"
#include "figures/internal/labels.h"
#include "figures/internal/plot.h"
#include "figures/internal/svg.h"

namespace ov::figures {

namespace {

// Further samples between cells are taken only while the later sweeps still get their full
// count of points (29 from 49 points allowed).
constexpr uint64_t kRefineReserve = 49;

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

// A text met by a further sample between two neighbouring cells of other texts: it holds on
// the line between them there.
struct Found {
  bool across;      // between two cells of a row (else of a column)
  size_t line, gap;  // the row (or column), and the gap after cell `gap` along it
  double at;
  size_t label;
};

// The grid's texts and where their paint changes. Each cell is painted around its sample:
// along its row up to the changes of that row, along its column up to the changes of that
// column; between four samples the cells meet at a point set by the four changes around it,
// so that cells whose rows (or columns) change at different places still leave no gap.
struct CategoryGrid {
  std::vector<double> xs, ys;
  std::vector<std::optional<size_t>> cells;  // x index + y index * xs.size()
  std::vector<std::string> labels;           // at most 4, in order of first appearance
  std::vector<std::vector<std::optional<double>>> narrowed_rows, narrowed_columns;
  std::vector<Found> found;
  std::vector<std::vector<bool>> found_rows, found_columns;  // per line and gap: a find lies there
  std::vector<CategoryLine> rows, columns;

  const std::optional<size_t>& at(size_t i, size_t j) const { return cells[i + j * xs.size()]; }
  // The label's index, appended when new; none when a fifth label would be needed.
  std::optional<size_t> index_of(const std::string& text) {
    auto it = std::find(labels.begin(), labels.end(), text);
    if (it != labels.end()) return static_cast<size_t>(it - labels.begin());
    if (labels.size() >= 4) return std::nullopt;
    labels.push_back(text);
    return labels.size() - 1;
  }
  // The labels along row `line` (across) or column `line`.
  std::vector<const std::string*> line_labels(bool across, size_t line) const {
    std::vector<const std::string*> out;
    const size_t n = across ? xs.size() : ys.size();
    for (size_t k = 0; k < n; ++k) {
      const auto& c = across ? at(k, line) : at(line, k);
      out.push_back(c ? &labels[*c] : nullptr);
    }
    return out;
  }
  void settle() {
    rows.clear();
    columns.clear();
    for (size_t j = 0; j < ys.size(); ++j) rows.push_back(category_line(xs, line_labels(true, j), narrowed_rows[j]));
    for (size_t i = 0; i < xs.size(); ++i) columns.push_back(category_line(ys, line_labels(false, i), narrowed_columns[i]));
  }

  // The first and last cells reach half a step beyond their values, mirrored.
  static double edge(const std::vector<double>& v, bool low) {
    if (v.size() < 2) return v[0];
    return low ? v[0] - (v[1] - v[0]) / 2 : v.back() + (v.back() - v[v.size() - 2]) / 2;
  }
  // Where row j changes in gap g (g = -1: the left edge, xs.size() - 1: the right one).
  double row_change(size_t j, ptrdiff_t g) const {
    if (g < 0) return edge(xs, true);
    if (static_cast<size_t>(g) + 1 >= xs.size()) return edge(xs, false);
    return rows[j].changes[static_cast<size_t>(g)];
  }
  double column_change(size_t i, ptrdiff_t g) const {
    if (g < 0) return edge(ys, true);
    if (static_cast<size_t>(g) + 1 >= ys.size()) return edge(ys, false);
    return columns[i].changes[static_cast<size_t>(g)];
  }
  // Whether the change in that gap is known where it lies: at a single cell or at a find.
  bool row_exact(size_t j, ptrdiff_t g) const {
    if (g < 0 || static_cast<size_t>(g) + 1 >= xs.size()) return false;
    return rows[j].at_single[static_cast<size_t>(g)] || found_rows[j][static_cast<size_t>(g)];
  }
  bool column_exact(size_t i, ptrdiff_t g) const {
    if (g < 0 || static_cast<size_t>(g) + 1 >= ys.size()) return false;
    return columns[i].at_single[static_cast<size_t>(g)] || found_columns[i][static_cast<size_t>(g)];
  }
  // The meeting point of the space between columns gx, gx + 1 and rows gy, gy + 1 (-1: before
  // the first): the mean of the changes around it, of those known where they lie when there are
  // any, so that the cells beside a line reach it everywhere and two lines meet at a corner.
  XY meeting(ptrdiff_t gx, ptrdiff_t gy) const {
    auto mean = [](const std::vector<std::pair<double, bool>>& arms) {
      double sum = 0, exact_sum = 0;
      size_t n = 0, exact = 0;
      for (const auto& [v, known] : arms) {
        sum += v;
        ++n;
        if (known) exact_sum += v, ++exact;
      }
      return exact ? exact_sum / static_cast<double>(exact) : sum / static_cast<double>(n);
    };
    std::vector<std::pair<double, bool>> along_x, along_y;
    for (ptrdiff_t j : {gy, gy + 1})
      if (j >= 0 && static_cast<size_t>(j) < ys.size())
        along_x.emplace_back(row_change(static_cast<size_t>(j), gx), row_exact(static_cast<size_t>(j), gx));
    for (ptrdiff_t i : {gx, gx + 1})
      if (i >= 0 && static_cast<size_t>(i) < xs.size())
        along_y.emplace_back(column_change(static_cast<size_t>(i), gy), column_exact(static_cast<size_t>(i), gy));
    return {mean(along_x), mean(along_y)};
  }
  // The outline of cell (i, j), counterclockwise from its row's change on the left.
  std::vector<XY> outline(size_t i, size_t j) const {
    const ptrdiff_t si = static_cast<ptrdiff_t>(i), sj = static_cast<ptrdiff_t>(j);
    return {{row_change(j, si - 1), ys[j]},   meeting(si - 1, sj - 1), {xs[i], column_change(i, sj - 1)},
            meeting(si, sj - 1),              {row_change(j, si), ys[j]}, meeting(si, sj),
            {xs[i], column_change(i, sj)},    meeting(si - 1, sj)};
  }
};

// Narrows each change of text between neighbouring cells along rows (then columns) by one
// further sample at the simplest number between them. A third text there is a find; one of
// the two puts the change halfway between that sample and the other cell. A change beside a
// text that holds at its cell alone needs no sample: that cell is drawn as the line.
void narrow_changes(SweepBudget& budget, const FigureContext& ctx, const SweepPlan& a, const SweepPlan& b,
                    CategoryGrid& g, bool across) {
  const size_t lines = across ? g.ys.size() : g.xs.size();
  const std::vector<double>& along = across ? g.xs : g.ys;
  auto& narrowed = across ? g.narrowed_rows : g.narrowed_columns;
  auto& found = across ? g.found_rows : g.found_columns;
  narrowed.assign(lines, std::vector<std::optional<double>>(along.size() - 1));
  found.assign(lines, std::vector<bool>(along.size() - 1, false));
  for (size_t line = 0; line < lines; ++line) {
    const CategoryLine plain = category_line(along, g.line_labels(across, line), {});
    for (size_t k = 0; k + 1 < along.size(); ++k) {
      const auto& c0 = across ? g.at(k, line) : g.at(line, k);
      const auto& c1 = across ? g.at(k + 1, line) : g.at(line, k + 1);
      if (!c0 || !c1 || *c0 == *c1 || plain.at_single[k]) continue;
      if (points_allowed(budget) <= kRefineReserve) return;
      const std::optional<double> t = simplest_between(along[k], along[k + 1]);
      if (!t) continue;
      const double x = across ? *t : g.xs[line], y = across ? g.ys[line] : *t;
      auto answer = resolve_point(budget, with_plan_value(with_plan_value(ctx.inputs, a, x), b, y));
      if (!answer) continue;
      const auto text = output_category_text(point_result(*budget.model, budget.key, *answer), a.category_output);
      if (!text) continue;
      const std::optional<size_t> label = g.index_of(*text);
      if (!label) continue;  // a fifth text: too many colours to read
      if (*label == *c0) {
        narrowed[line][k] = (*t + along[k + 1]) / 2;
      } else if (*label == *c1) {
        narrowed[line][k] = (along[k] + *t) / 2;
      } else {
        narrowed[line][k] = *t;
        found[line][k] = true;
        g.found.push_back({across, line, k, *t, *label});
      }
    }
  }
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
  CategoryGrid g;
  g.xs = pick_evenly(sweep_positions(a, side - 1), side);
  g.ys = pick_evenly(sweep_positions(b, side - 1), side);
  if (g.xs.empty() || g.ys.empty()) return std::nullopt;

  g.cells.assign(g.xs.size() * g.ys.size(), std::nullopt);
  std::vector<size_t> order;  // the answered cells in the order they were solved
  for (size_t j = 0; j < g.ys.size(); ++j) {
    for (size_t i = 0; i < g.xs.size(); ++i) {
      auto answer = resolve_point(budget, with_plan_value(with_plan_value(ctx.inputs, a, g.xs[i]), b, g.ys[j]));
      if (!answer) continue;
      auto text = output_category_text(point_result(*budget.model, budget.key, *answer), a.category_output);
      if (!text) continue;
      const std::optional<size_t> label = g.index_of(*text);
      if (!label) return std::nullopt;  // a fifth text: too many colours to read
      g.cells[i + j * g.xs.size()] = *label;
      order.push_back(i + j * g.xs.size());
    }
  }
  if (g.labels.size() < 2 || order.size() < 8) return std::nullopt;
  narrow_changes(budget, ctx, a, b, g, true);
  narrow_changes(budget, ctx, a, b, g, false);
  g.settle();

  const std::vector<size_t> colours = ctx.colours.assign(g.labels);
  const Axis ax = grid_axis(g.xs, true), ay = grid_axis(g.ys, false);
  auto px = [&](double v) { return std::clamp(ax.pixel(v), FRAME_LEFT, FRAME_RIGHT); };
  auto py = [&](double v) { return std::clamp(ay.pixel(v), FRAME_TOP, FRAME_BOTTOM); };
  auto path = [&](const std::vector<XY>& pts, bool closed) {
    std::string d;
    for (size_t n = 0; n < pts.size(); ++n) d += (n ? " L" : "M") + f1(px(pts[n].x)) + "," + f1(py(pts[n].y));
    return closed ? d + " Z" : d;
  };
  FigureBody out;
  std::string lines;  // texts that hold on a line, drawn over the cells
  auto line = [&](size_t label, const std::vector<XY>& pts) {
    lines += "<path class=\"" + series_class("ovp-c", colours[label]) + "\" d=\"" + path(pts, false) + "\"/>";
  };
  for (size_t c : order) {
    const size_t i = c % g.xs.size(), j = c / g.xs.size();
    const size_t label = *g.cells[c];
    const bool across = g.rows[j].single[i], up = g.columns[i].single[j];
    const std::vector<XY> o = g.outline(i, j);
    if (across && up) {
      const double x = px(g.xs[i]), y = py(g.ys[j]);
      lines += "<rect class=\"" + series_class("ovp-d", colours[label]) + "\" x=\"" + f1(x - 3) + "\" y=\"" + f1(y - 3) +
               "\" width=\"6\" height=\"6\"/>";
    } else if (across) {
      line(label, {o[2], o[6]});  // along its column, between the changes below and above
    } else if (up) {
      line(label, {o[0], o[4]});  // along its row
    } else if (o[0].x == o[1].x && o[1].x == o[7].x && o[3].x == o[4].x && o[4].x == o[5].x && o[1].y == o[2].y &&
               o[2].y == o[3].y && o[5].y == o[6].y && o[6].y == o[7].y) {
      const double left = px(o[0].x), right = px(o[4].x), top = py(o[6].y), bottom = py(o[2].y);
      if (right > left && bottom > top)
        out.body += "<rect class=\"" + series_class("ovp-b", colours[label]) + "\" x=\"" + f1(left) + "\" y=\"" + f1(top) +
                    "\" width=\"" + f1(right - left) + "\" height=\"" + f1(bottom - top) + "\"/>";
    } else {
      out.body += "<path class=\"" + series_class("ovp-b", colours[label]) + "\" d=\"" + path(o, true) + "\"/>";
    }
  }
  // A find is drawn along the border of the two cells beside it.
  for (const Found& f : g.found) {
    const ptrdiff_t k = static_cast<ptrdiff_t>(f.gap), l = static_cast<ptrdiff_t>(f.line);
    if (f.across) line(f.label, {g.meeting(k, l - 1), {f.at, g.ys[f.line]}, g.meeting(k, l)});
    else line(f.label, {g.meeting(l - 1, k), {g.xs[f.line], f.at}, g.meeting(l, k)});
  }
  out.body += lines;
  draw_axes(out.body, ax, ay, sweep_axis_label(a), sweep_axis_label(b), ctx.headline);
  const std::string rx = f1(ax.pixel(a.value)), ry = f1(ay.pixel(b.value));
  out.body += "<circle class=\"ovp-k\" cx=\"" + rx + "\" cy=\"" + ry + "\" r=\"8\"/><circle class=\"ovp-m\" cx=\"" + rx +
              "\" cy=\"" + ry + "\" r=\"4\"/>";
  std::vector<LegendEntry> entries;
  for (size_t k = 0; k < g.labels.size(); ++k) entries.push_back({g.labels[k], series_class("ovp-b", colours[k])});
  legend(out.body, entries);

  const ValueRef shown = ValueRef::output(a.category_output.value_or(""));
  const std::string la = sweep_input_label(a), lb = sweep_input_label(b);
  out.title = title_subject(ctx.outputs, shown, 50) + " over " + la + " and " + lb;
  out.caption = capitalize_first(quantity_words(ctx.outputs, shown)) + " for " + std::to_string(order.size()) + " " +
                std::to_string(g.xs.size()) + " x " + std::to_string(g.ys.size()) + " combinations of " + la + " and " +
                lb + " around your inputs (the other inputs as entered); the ring marks your inputs, which give " +
                output_category_text(ctx.outputs, a.category_output).value_or("") + ". Blank cells admit no answer.";
  return out;
}

}  // namespace ov::figures
