// The list figure: outputs whose values are lists of numbers. One list that rises strictly
// against another with fractional values is plotted as a curve ("y against t"); otherwise the
// entries of the first list, with up to two lists that look like it, are drawn as bars (up to
// 40 entries) or as a line over the entry number. No solve.
#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "figures/internal/families.h"
#include "figures/internal/labels.h"
#include "figures/internal/plot.h"
#include "figures/internal/svg.h"

namespace ov::figures {

namespace {

// Turns numeric list outputs into a curve, bars or a line. list_figure gathers the usable outputs
// as NumberLists and looks for one that can serve as the horizontal axis of others; if it finds
// such a pairing, against_figure draws it, otherwise entries_figure draws the first list with the
// partners companion_lists picks. A NumberList points into ctx.outputs, and the later steps pass
// pointers into the vector of lists, so the outputs must stay in place and that vector must not
// grow once drawing starts.
struct NumberList {
  const AnswerOutput* output;
  std::vector<double> values;
};

// Compares each value with its truncation, so {1, 2} passes and {1, 2.5} fails; an empty list
// passes.
bool all_whole(const std::vector<double>& v) {
  for (double x : v)
    if (x - std::trunc(x) != 0) return false;
  return true;
}

// A list of fewer than 4 values is never taken as an axis. The negated comparison rejects a NaN as
// well as a tie: 0, 1, 1, 2 fails at the third value.
bool rises_strictly(const std::vector<double>& v) {
  if (v.size() < 4) return false;
  for (size_t i = 1; i < v.size(); ++i)
    if (!(v[i] > v[i - 1])) return false;
  return true;
}

// Alike symbols: equal, the same first or last 3 characters, or both shorter than 3 bytes.
bool alike_symbols(const std::string& a, const std::string& b) {
  if (a == b) return true;
  if (a.size() < 3 && b.size() < 3) return true;
  // A short name beside a long one ends here, so "T" and "T_a" are not alike. Past this point both
  // names have the three code points that the helpers below step over.
  if (code_point_count(a) < 3 || code_point_count(b) < 3) return false;
  auto first3 = [](const std::string& s) {
    size_t pos = 0;
    for (int i = 0; i < 3; ++i) next_code_point(s, pos);
    return s.substr(0, pos);
  };
  auto last3 = [](const std::string& s) {
    size_t n = code_point_count(s), pos = 0;
    // Skips all but the last three code points, two of them for a five-character name. Writing i +
    // 3 < n avoids the unsigned wrap that n - 3 would give for a shorter name.
    for (size_t i = 0; i + 3 < n; ++i) next_code_point(s, pos);
    return s.substr(pos);
  };
  return first3(a) == first3(b) || last3(a) == last3(b);
}

void widen_with_margin(double& lo, double& hi) { pad_range(lo, hi, 0.06); }

// Needs a non-empty x and at least one y, each as long as x: the ranges are dereferenced unchecked
// and every y is indexed by x's count. list_figure ensures this before calling.
MaybeBody against_figure(const FigureContext& ctx, const NumberList& x, const std::vector<const NumberList*>& ys) {
  const size_t n = x.values.size();
  auto xr = min_max(x.values);
  // The zero puts the baseline of the stems inside the vertical range: values from 5 to 9 give a
  // range of 0 to 9 before the margin.
  std::vector<double> all_y{0.0};
  for (const NumberList* y : ys) all_y.insert(all_y.end(), y->values.begin(), y->values.end());
  auto yr = min_max(all_y);
  double x_lo = xr->first, x_hi = xr->second, y_lo = yr->first, y_hi = yr->second;
  widen_with_margin(x_lo, x_hi);
  widen_with_margin(y_lo, y_hi);
  const Axis ax = Axis::horizontal(x_lo, x_hi), ay = Axis::vertical(y_lo, y_hi);
  const std::string x_label = axis_label(ctx.outputs, ValueRef::output(x.output->symbol));
  const std::string y_label = ys.size() == 1 ? axis_label(ctx.outputs, ValueRef::output(ys[0]->output->symbol)) : "Value";
  FigureBody out;
  draw_axes(out.body, ax, ay, x_label, y_label, ctx.headline);
  std::vector<std::string> names;
  std::vector<LegendEntry> entries;
  for (size_t i = 0; i < ys.size(); ++i) {
    PointList points;
    for (size_t t = 0; t < n; ++t) points.push_back(XY{x.values[t], ys[i]->values[t]});
    out.body += "<path class=\"" + series_class("ovp-c", i) + "\" d=\"" + path_data(points, ax, ay) + "\"/>";
    // The path above runs through every point, but dots stop after 200 and stems are drawn only
    // for up to 40 points, which bounds the markup for long lists.
    for (size_t t = 0; t < n && t < 200; ++t) {
      const double px = ax.pixel(x.values[t]), py = ay.pixel(ys[i]->values[t]);
      if (n <= 40)
        out.body += "<line class=\"ovp-g\" x1=\"" + f1(px) + "\" y1=\"" + f1(ay.pixel(0)) + "\" x2=\"" + f1(px) + "\" y2=\"" +
                    f1(py) + "\"/>";
      out.body += "<circle class=\"" + series_class("ovp-d", i) + "\" cx=\"" + f1(px) + "\" cy=\"" + f1(py) + "\" r=\"3.5\"/>";
    }
    names.push_back(ys[i]->output->symbol);
    entries.push_back({ys[i]->output->symbol, series_class("ovp-b", i)});
  }
  if (ys.size() >= 2) legend(out.body, entries);
  out.title = shorten_label(strip_parenthetical(y_label), 50) + " against " +
              lowercase_first(shorten_label(strip_parenthetical(x_label), 50));
  out.caption = "The computed " + join(names, " and ") + " plotted against " + x.output->symbol + " (" +
                std::to_string(n) + " points, from your inputs).";
  return out;
}

// Needs at least one list. The first list passes every test against itself, so it always comes out
// first and counts towards the limit of three; entries_figure relies on that when it reads
// kept[0].
std::vector<const NumberList*> companion_lists(const std::vector<NumberList>& lists) {
  const NumberList& f = lists[0];
  const bool whole = all_whole(f.values);
  std::vector<const NumberList*> kept;
  for (const NumberList& l : lists) {
    if (kept.size() == 3) break;
    // Bars or lines share one vertical axis and one set of entries, hence the equal unit and
    // length. Whole and fractional lists are kept apart, so {1, 2, 3} does not join {0.5, 1.5,
    // 2.5}.
    if (l.values.size() != f.values.size() || l.output->unit != f.output->unit || all_whole(l.values) != whole) continue;
    if (!alike_symbols(l.output->symbol, f.output->symbol)) continue;
    kept.push_back(&l);
  }
  return kept;
}

FigureBody entries_figure(const FigureContext& ctx, const std::vector<NumberList>& lists) {
  const std::vector<const NumberList*> kept = companion_lists(lists);
  const NumberList& f = *kept[0];
  const size_t n = f.values.size();
  std::vector<std::string> labels;
  // Entry names come from the first output that is an array of exactly n strings; without one, the
  // entries are numbered from 1. Only the bar chart uses these labels.
  for (const AnswerOutput& o : ctx.outputs) {
    if (!o.value.is_array() || o.value.items().size() != n) continue;
    bool strings = true;
    for (const Json& item : o.value.items()) strings &= item.is_string();
    if (!strings) continue;
    for (const Json& item : o.value.items()) labels.push_back(shorten_label(item.as_string(), 10));
    break;
  }
  if (labels.empty())
    for (size_t i = 1; i <= n; ++i) labels.push_back(std::to_string(i));
  const std::string& unit = f.output->unit;
  const std::string y_label = kept.size() == 1 ? axis_label(ctx.outputs, ValueRef::output(f.output->symbol))
                              : is_no_unit(unit)     ? "Value"
                                                     : "Value (" + unit + ")";
  std::vector<std::string> names;
  for (const NumberList* l : kept) names.push_back(l->output->symbol);
  FigureBody out;
  if (n <= 40) {
    std::vector<BarSeries> series;
    for (const NumberList* l : kept) series.push_back({l->output->symbol, {l->values.begin(), l->values.end()}});
    out.body = bar_chart(labels, series, {}, "Entry", y_label, ctx.headline);
  } else {
    PlotArea area;
    for (const NumberList* l : kept) {
      PlotSeries s{l->output->symbol, {}};
      for (size_t t = 0; t < n; ++t) s.points.push_back(XY{static_cast<double>(t + 1), l->values[t]});
      const JsonArray& items = l->output->value.items();
      // Wholeness is judged here from the JSON items, not from the converted doubles that
      // all_whole sees.
      s.whole = std::all_of(items.begin(), items.end(), [](const Json& v) { return whole_number_text(v); });
      area.series.push_back(std::move(s));
    }
    area.x_lo = 1;
    area.x_hi = static_cast<double>(n);
    area.x_label = "Entry";
    area.y_label = y_label;
    area.note = ctx.headline;
    area.discrete = true;
    out.body = plot_area(area);
  }
  out.title = kept.size() == 1 ? computed_title(strip_parenthetical(y_label)) : "The computed " + join(names, ", ");
  std::vector<std::string> shown;
  // The caption quotes only the first list, at most 8 entries: a list of 12 shows 8 and then ",
  // ...".
  for (size_t i = 0; i < n && i < 8; ++i) shown.push_back(g4(f.values[i]));
  out.caption = "Every entry of " + join(names, ", ") + " as computed for your inputs (" + std::to_string(n) + " entries" +
                (kept.size() > 1 ? ", " + f.output->symbol + " first" : "") + ": " + join(shown, ", ") +
                (n > 8 ? ", ..." : "") + ").";
  return out;
}

}  // namespace

MaybeBody list_figure(const FigureContext& ctx) {
  std::vector<NumberList> lists;
  for (const AnswerOutput& o : ctx.outputs) {
    // Empty arrays and those over 400 entries are passed over before any conversion; single-value
    // lists drop out after it.
    if (!o.value.is_array() || o.value.items().empty() || o.value.items().size() > 400) continue;
    auto values = number_list(o.value.items());
    if (values && values->size() >= 2) lists.push_back({&o, std::move(*values)});
  }
  if (lists.empty()) return std::nullopt;
  // Output order decides which axis wins, but an axis needs a partner. With y = 0, 0.8, 0.9, 0.95
  // listed before t = 0, 1, 2, 3, y rises but t is all whole and cannot be its curve, so the
  // search moves on to t and plots y against it.
  for (const NumberList& x : lists) {
    if (!rises_strictly(x.values)) continue;
    std::vector<const NumberList*> ys;
    for (const NumberList& y : lists) {
      if (ys.size() == 3) break;
      if (y.output->symbol == x.output->symbol || y.values.size() != x.values.size() || all_whole(y.values)) continue;
      ys.push_back(&y);
    }
    if (!ys.empty()) return against_figure(ctx, x, ys);
  }
  return entries_figure(ctx, lists);
}

}  // namespace ov::figures
