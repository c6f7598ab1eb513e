// The standard x-y plot (see plot.h).
#include "figures/plot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/text.h"
#include "figures/labels.h"
#include "figures/sorting.h"
#include "figures/svg.h"

namespace ov::figures {

std::string series_class(std::string_view stem, size_t i) {
  std::string c(stem);
  if (i % 4) c += std::to_string(i % 4 + 1);
  return c;
}

namespace {

Axis horizontal_axis(const PlotArea& plot) {
  double lo = plot.x_lo, hi = plot.x_hi;
  const bool log = lo > 0 && hi > lo && plot.log_allowed;
  const bool pad = lo == hi || plot.discrete;
  if (log) {
    if (pad) {
      lo /= 1.3;
      hi *= 1.3;
    }
  } else {
    if (pad) {
      pad_range(lo, hi, 0.06);
    } else {
      widen_empty_range(lo, hi);
    }
  }
  return Axis::horizontal(lo, hi, log);
}

std::optional<Axis> vertical_axis(const PlotArea& plot) {
  std::vector<double> values;
  for (const PlotSeries& s : plot.series)
    for (const auto& p : s.points)
      if (p) values.push_back(p->y);
  if (plot.marker) values.push_back(plot.marker->y);
  if (values.empty()) return std::nullopt;
  auto mm = min_max(values);
  if (!mm) return Axis::vertical(-1.06, 1.06);  // only NaN values: a range around 0
  double lo = mm->first, hi = mm->second;
  if (lo > 0 && hi / lo > 1000)
    return Axis::vertical(lo / 1.3, std::min(hi * 1.3, std::numeric_limits<double>::max()), true);
  if (values.size() >= 10) {
    std::vector<double> sorted = values;
    sort_doubles(sorted);
    const size_t n = sorted.size();
    const double p10 = sorted[n / 10], p90 = sorted[9 * n / 10];
    if (p10 < p90 && (p90 - p10) * 8 < hi - lo) {
      const double d = p90 - p10;
      lo = std::max(lo, p10 - d);
      hi = std::min(hi, p90 + d);
      if (plot.marker) {
        lo = std::min(lo, plot.marker->y);
        hi = std::max(hi, plot.marker->y);
      }
    }
  }
  pad_range(lo, hi, 0.06);
  return Axis::vertical(lo, hi);
}

void draw_bands(std::string& out, const std::vector<ShadeBand>& bands, const Axis& x) {
  std::vector<std::string> labels;
  auto index_of = [&](const std::string& label) {
    auto it = std::find(labels.begin(), labels.end(), label);
    if (it != labels.end()) return static_cast<size_t>(it - labels.begin());
    labels.push_back(label);
    return labels.size() - 1;
  };
  for (size_t i = 0; i < bands.size();) {
    if (!bands[i].label) {
      ++i;
      continue;
    }
    const size_t s = i;
    size_t e = i;
    while (e + 1 < bands.size() && bands[e + 1].label == bands[s].label) ++e;
    i = e + 1;
    const size_t k = index_of(*bands[s].label);
    const double left_v = s == 0 ? bands[s].x : (bands[s - 1].x + bands[s].x) / 2;
    const double right_v = e + 1 == bands.size() ? bands[e].x : (bands[e].x + bands[e + 1].x) / 2;
    const double left = std::max(x.pixel(left_v), 96.0), right = std::min(x.pixel(right_v), 504.0);
    if (left < right)
      out += "<rect class=\"" + series_class("ovp-s", k) + "\" x=\"" + f1(left) + "\" y=\"44\" width=\"" +
             f1(right - left) + "\" height=\"234\"/>";
  }
  const size_t shown = std::min<size_t>(labels.size(), 4);
  double t = 270 - 16 * (static_cast<double>(shown) - 1);
  for (size_t k = 0; k < shown; ++k, t += 16)
    out += "<rect class=\"" + series_class("ovp-s", k) + "\" x=\"104\" y=\"" + f1(t - 9) +
           "\" width=\"12\" height=\"10\"/><text class=\"ovp-lt\" x=\"120\" y=\"" + f1(t) + "\">" +
           xml_escape(shorten_label(labels[k], 40)) + "</text>";
}

}  // namespace

std::string plot_area(const PlotArea& plot) {
  std::string out;
  const Axis x = horizontal_axis(plot);
  const std::optional<Axis> y = vertical_axis(plot);
  if (!plot.bands.empty()) draw_bands(out, plot.bands, x);
  draw_axes(out, x, y, plot.x_label, plot.y_label, plot.note);
  if (!y) return out;
  open_clip_group(out);
  for (size_t i = 0; i < plot.series.size(); ++i) {
    const PlotSeries& s = plot.series[i];
    const std::string d = path_data(s.points, x, *y);
    if (!d.empty()) out += "<path class=\"" + series_class("ovp-c", i) + "\" d=\"" + d + "\"/>";
    size_t present = 0;
    for (const auto& p : s.points) present += p.has_value();
    if (!plot.discrete && present > 12) continue;
    size_t taken = 0;
    for (const auto& p : s.points) {
      if (!p) continue;
      if (++taken > 64) break;
      if (y->log && p->y <= 0) continue;
      out += "<circle class=\"" + series_class("ovp-d", i) + "\" cx=\"" + f1(x.pixel(p->x)) + "\" cy=\"" +
             f1(y->pixel(p->y)) + "\" r=\"3\"/>";
    }
  }
  out += "</g>";
  if (plot.series.size() >= 2) {
    std::vector<LegendEntry> entries;
    for (size_t i = 0; i < plot.series.size(); ++i) entries.push_back({plot.series[i].name, series_class("ovp-b", i)});
    legend(out, entries);
  }
  if (plot.marker && !(y->log && plot.marker->y <= 0)) {
    const double mx = x.pixel(plot.marker->x), my = y->pixel(plot.marker->y);
    const std::string label = shorten_label(plot.marker_text, 40);
    const double w = 9.0 * static_cast<double>(code_point_count(label));
    double tx = 300;
    std::string anchor = "middle";
    if (mx + 10 + w <= 504) {
      tx = mx + 10;
      anchor = "start";
    } else if (mx - 10 - w >= 96) {
      tx = mx - 10;
      anchor = "end";
    }
    const double ty = my < 74 ? my + 22 : my - 10;
    out += "<circle class=\"ovp-m\" cx=\"" + f1(mx) + "\" cy=\"" + f1(my) + "\" r=\"6\"/><text class=\"ovp-mt\" x=\"" +
           f1(tx) + "\" y=\"" + f1(ty) + "\" text-anchor=\"" + anchor + "\">" + xml_escape(label) + "</text>";
  }
  return out;
}

}  // namespace ov::figures
