// The standard x-y plot (see plot.h).
#include "figures/internal/plot.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "figures/internal/categories.h"
#include "figures/internal/labels.h"
#include "figures/internal/measure.h"
#include "figures/internal/sorting.h"
#include "figures/internal/svg.h"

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

// The points as the curve joins them: a gap wherever two neighbours may not be joined.
PointList joined_points(const PlotSeries& s) {
  if (!s.whole && !s.turn) return s.points;
  PointList out;
  for (const auto& p : s.points) {
    if (p && !out.empty() && out.back()) {
      const double prev = out.back()->y;
      if ((s.whole && p->y != prev) || (s.turn && std::fabs(p->y - prev) > *s.turn / 2)) out.push_back(std::nullopt);
    }
    out.push_back(p);
  }
  return out;
}

// The vertical axis from the plotted values, before a whole-valued series asks for whole ticks.
std::optional<Axis> value_axis(const PlotArea& plot) {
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
    return Axis::vertical_log(lo, hi);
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

std::optional<Axis> vertical_axis(const PlotArea& plot) {
  std::optional<Axis> axis = value_axis(plot);
  if (axis && !axis->log && !plot.series.empty())
    axis->whole = std::all_of(plot.series.begin(), plot.series.end(), [](const PlotSeries& s) { return s.whole; });
  return axis;
}

// The colour index of each band label, in order of first appearance along the bands: the
// plot's own when it gives one, else the label's place among them.
std::vector<std::pair<std::string, size_t>> band_label_colours(const std::vector<ShadeBand>& bands,
                                                               const PlotArea& plot) {
  std::vector<std::pair<std::string, size_t>> out;
  for (const ShadeBand& b : bands) {
    if (!b.label || std::any_of(out.begin(), out.end(), [&](const auto& e) { return e.first == *b.label; })) continue;
    size_t k = out.size();
    for (const auto& [label, colour] : plot.band_colours)
      if (label == *b.label) k = colour;
    out.emplace_back(*b.label, k);
  }
  return out;
}

// One painted stretch of the bands: a faint band between two pixels, or, for a category that
// holds at a single value, a line at that value.
struct BandPaint {
  double left, right;
  size_t colour;
  bool line;
};

std::vector<BandPaint> band_paints(const std::vector<ShadeBand>& bands, const Axis& x,
                                   const std::vector<std::pair<std::string, size_t>>& colours) {
  std::vector<double> xs;
  std::vector<const std::string*> labels;
  for (const ShadeBand& b : bands) {
    xs.push_back(b.x);
    labels.push_back(b.label ? &*b.label : nullptr);
  }
  const CategoryLine line = category_line(xs, labels, {});
  auto colour_of = [&](const std::string& label) {
    for (const auto& [l, k] : colours)
      if (l == label) return k;
    return size_t{0};
  };
  std::vector<BandPaint> out;
  for (size_t i = 0; i < bands.size();) {
    if (!bands[i].label) {
      ++i;
      continue;
    }
    const size_t s = i;
    size_t e = i;
    while (e + 1 < bands.size() && bands[e + 1].label == bands[s].label) ++e;
    i = e + 1;
    const size_t k = colour_of(*bands[s].label);
    if (line.single[s]) {
      const double px = x.pixel(bands[s].x);
      if (px >= FRAME_LEFT && px <= FRAME_RIGHT) out.push_back({px, px, k, true});
      continue;
    }
    const double lo = s == 0 ? bands[s].x : line.changes[s - 1];
    const double hi = e + 1 == bands.size() ? bands[e].x : line.changes[e];
    const double left = std::max(x.pixel(lo), 96.0), right = std::min(x.pixel(hi), 504.0);
    if (left < right) out.push_back({left, right, k, false});
  }
  return out;
}

// The lines of single-value categories, as obstacles that texts keep clear of.
void add_band_lines(const std::vector<BandPaint>& paints, std::vector<Polyline>& obstacles) {
  for (const BandPaint& p : paints)
    if (p.line) obstacles.push_back({{p.left, FRAME_TOP}, {p.left, FRAME_BOTTOM}});
}

// Writes the bands and their key; returns the key texts' boxes, which the marker text avoids.
std::vector<Box> draw_bands(std::string& out, const std::vector<BandPaint>& paints,
                            const std::vector<std::pair<std::string, size_t>>& colours,
                            const std::vector<Polyline>& curves) {
  // Bands first, then the lines of single values over them.
  for (const BandPaint& p : paints)
    if (!p.line)
      out += "<rect class=\"" + series_class("ovp-s", p.colour) + "\" x=\"" + f1(p.left) + "\" y=\"44\" width=\"" +
             f1(p.right - p.left) + "\" height=\"234\"/>";
  for (const BandPaint& p : paints)
    if (p.line)
      out += "<rect class=\"" + series_class("ovp-d", p.colour) + "\" x=\"" + f1(p.left - 1.5) +
             "\" y=\"44\" width=\"3\" height=\"234\"/>";
  std::vector<std::string> labels;
  for (const auto& c : colours) labels.push_back(c.first);
  // The key's swatches are opaque in the band's own colour (a faint swatch over a band would
  // show a mix of colours), one line of 16 units each. The key stands in the bottom left
  // corner of the frame, or in the first other corner where no curve runs through its texts.
  // When the curves cross every corner, the texts are shortened until a corner is free.
  const size_t shown = std::min<size_t>(labels.size(), 4);
  const double lines = 16 * (static_cast<double>(shown) - 1);
  std::vector<std::string> texts;
  double left = 104, top = 270 - lines;
  bool placed = false;
  for (double room : {FRAME_RIGHT - 4 - 120, 200.0, 130.0, 80.0, 40.0}) {
    texts.clear();
    double width = 0;
    for (size_t k = 0; k < shown; ++k) {
      texts.push_back(fit_text(shorten_label(labels[k], 40), LABEL_TEXT, room));
      width = std::max(width, 16 + text_width(texts.back(), LABEL_TEXT));
    }
    const std::pair<double, double> corners[] = {{104, 270 - lines},
                                                 {104, 62},
                                                 {FRAME_RIGHT - 8 - width, 270 - lines},
                                                 {FRAME_RIGHT - 8 - width, 62}};
    for (const auto& [cl, ct] : corners) {
      bool clear = true;
      for (size_t k = 0; k < shown && clear; ++k)
        clear = !box_hits_curves(
            text_box(texts[k], LABEL_TEXT, cl + 16, ct + 16 * static_cast<double>(k), Anchor::Start).grown(2), curves);
      if (clear) {
        left = cl;
        top = ct;
        placed = true;
        break;
      }
    }
    if (placed) break;
  }
  auto key_boxes = [&](double l, double t) {
    std::vector<Box> boxes;
    for (size_t k = 0; k < shown; ++k)
      boxes.push_back(text_box(texts[k], LABEL_TEXT, l + 16, t + 16 * static_cast<double>(k), Anchor::Start));
    return boxes;
  };
  double t = top;
  for (size_t k = 0; k < shown; ++k, t += 16)
    out += "<rect class=\"" + series_class("ovp-d", colours[k].second) + "\" x=\"" + f1(left) + "\" y=\"" + f1(t - 9) +
           "\" width=\"12\" height=\"10\"/><text class=\"ovp-lt\" x=\"" + f1(left + 16) + "\" y=\"" + f1(t) + "\">" +
           xml_escape(texts[k]) + "</text>";
  std::vector<Box> boxes = key_boxes(left, top);
  return boxes;
}

// Where the marker's text goes: the first place, nearest the marker, whose box stays inside
// the frame and meets no curve, no key text and not the marker itself. The usual places
// beside the marker come first (right, then left, above, then below, then centred over it);
// then every place of the frame by distance, joined to the marker by a leader line. When the
// curves leave no room at all, the usual place.
struct MarkerPlace {
  double x, y;
  Anchor anchor;
  bool leader = false;
};

MarkerPlace place_marker_text(const std::string& label, double mx, double my, const std::vector<Polyline>& curves,
                              const std::vector<Box>& taken) {
  const Box frame{FRAME_LEFT + 2, FRAME_TOP + 2, FRAME_RIGHT - 2, FRAME_BOTTOM - 2};
  const Box dot{mx - 8, my - 8, mx + 8, my + 8};
  const double w = text_width(label, MARK_TEXT);
  auto free = [&](double x, double y, Anchor a) {
    const Box b = text_box(label, MARK_TEXT, x, y, a);
    if (!b.inside(frame) || b.intersects(dot)) return false;
    for (const Box& t : taken)
      if (b.intersects(t.grown(2))) return false;
    return !box_hits_curves(b.grown(2), curves);
  };
  const double above = my - 10, below = my + 22;
  const MarkerPlace beside[] = {
      {mx + 10, my < 74 ? below : above, Anchor::Start}, {mx - 10, my < 74 ? below : above, Anchor::End},
      {mx + 10, above, Anchor::Start},                   {mx - 10, above, Anchor::End},
      {mx + 10, below, Anchor::Start},                   {mx - 10, below, Anchor::End},
      {mx, above - 4, Anchor::Middle},                   {mx, below + 4, Anchor::Middle},
  };
  for (const MarkerPlace& p : beside)
    if (free(p.x, p.y, p.anchor)) return p;
  // Every place of the frame in steps of 6 units, nearest first (by the box's centre).
  std::vector<std::pair<double, MarkerPlace>> places;
  for (double y = FRAME_TOP + 16; y <= FRAME_BOTTOM - 6; y += 6)
    for (double x = FRAME_LEFT + 4; x + w <= FRAME_RIGHT - 4; x += 6) {
      const double cx = x + w / 2, cy = y - 6;
      places.push_back({(cx - mx) * (cx - mx) + (cy - my) * (cy - my), {x, y, Anchor::Start, true}});
    }
  std::stable_sort(places.begin(), places.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [d, p] : places)
    if (free(p.x, p.y, p.anchor)) return p;
  const double fallback_y = my < 74 ? below : above;
  if (mx + 10 + w <= FRAME_RIGHT) return {mx + 10, fallback_y, Anchor::Start};
  if (mx - 10 - w >= FRAME_LEFT) return {mx - 10, fallback_y, Anchor::End};
  return {300, fallback_y, Anchor::Middle};
}

const char* anchor_name(Anchor a) { return a == Anchor::Start ? "start" : a == Anchor::End ? "end" : "middle"; }

// A dashed line at the user's value and its text at the top of the frame, beside the line on
// the side where it fits and clears the band key.
void draw_user_line(std::string& out, double user_x, const std::string& text, const Axis& x,
                    const std::vector<Box>& key_boxes, const std::vector<Polyline>& lines) {
  const double px = x.pixel(user_x);
  if (!std::isfinite(px) || px < FRAME_LEFT || px > FRAME_RIGHT) return;
  out += "<line class=\"ovp-k\" stroke-dasharray=\"5 4\" x1=\"" + f1(px) + "\" y1=\"44\" x2=\"" + f1(px) +
         "\" y2=\"278\"/>";
  const std::string label = fit_text(text, MARK_TEXT, FRAME_RIGHT - FRAME_LEFT - 12);
  const Box frame{FRAME_LEFT + 2, FRAME_TOP + 2, FRAME_RIGHT - 2, FRAME_BOTTOM - 2};
  // Clear of the lines of single values when there is room, else across one of them.
  for (bool avoid_lines : {true, false})
    for (double y = 64; y <= FRAME_BOTTOM - 8; y += 18)
      for (Anchor a : {Anchor::Start, Anchor::End}) {
        const double tx = a == Anchor::Start ? px + 6 : px - 6;
        const Box b = text_box(label, MARK_TEXT, tx, y, a);
        if (!b.inside(frame) || (avoid_lines && box_hits_curves(b.grown(2), lines)) ||
            std::any_of(key_boxes.begin(), key_boxes.end(), [&](const Box& k) { return b.intersects(k.grown(2)); }))
          continue;
        out += "<text class=\"ovp-mt\" x=\"" + f1(tx) + "\" y=\"" + f1(y) + "\" text-anchor=\"" + anchor_name(a) +
               "\">" + xml_escape(label) + "</text>";
        return;
      }
}

}  // namespace

void marker_mark(std::string& out, std::string_view text, double mx, double my, const std::vector<Polyline>& curves,
                 std::vector<Box>& taken) {
  const std::string label = fit_text(shorten_label(text, 40), MARK_TEXT, FRAME_RIGHT - FRAME_LEFT - 8);
  const MarkerPlace at = place_marker_text(label, mx, my, curves, taken);
  out += "<circle class=\"ovp-m\" cx=\"" + f1(mx) + "\" cy=\"" + f1(my) + "\" r=\"6\"/>";
  const Box b = text_box(label, MARK_TEXT, at.x, at.y, at.anchor);
  if (at.leader) {
    // From the marker's edge to the nearest point of the text's box.
    const double ex = std::clamp(mx, b.x0, b.x1), ey = std::clamp(my, b.y0 - 2, b.y1 + 2);
    const double len = std::hypot(ex - mx, ey - my);
    if (len > 8)
      out += "<line class=\"ovp-f\" x1=\"" + f1(mx + (ex - mx) * 7 / len) + "\" y1=\"" + f1(my + (ey - my) * 7 / len) +
             "\" x2=\"" + f1(ex) + "\" y2=\"" + f1(ey) + "\"/>";
  }
  out += "<text class=\"ovp-mt\" x=\"" + f1(at.x) + "\" y=\"" + f1(at.y) + "\" text-anchor=\"" + anchor_name(at.anchor) +
         "\">" + xml_escape(label) + "</text>";
  taken.push_back(b);
  taken.push_back({mx - 6, my - 6, mx + 6, my + 6});
}

std::string plot_area(const PlotArea& plot) {
  std::string out;
  const Axis x = horizontal_axis(plot);
  const std::optional<Axis> y = vertical_axis(plot);
  std::vector<PointList> joined;
  for (const PlotSeries& s : plot.series) joined.push_back(joined_points(s));
  std::vector<Polyline> curves;
  if (y)
    for (const PointList& points : joined)
      for (Polyline& line : curve_polylines(points, x, *y)) curves.push_back(std::move(line));
  std::vector<Box> key_boxes;
  if (!plot.bands.empty()) {
    const auto colours = band_label_colours(plot.bands, plot);
    const std::vector<BandPaint> paints = band_paints(plot.bands, x, colours);
    add_band_lines(paints, curves);
    key_boxes = draw_bands(out, paints, colours, curves);
  }
  draw_axes(out, x, y, plot.x_label, plot.y_label, plot.note);
  if (!plot.marker && plot.user_x) draw_user_line(out, *plot.user_x, plot.user_text, x, key_boxes, curves);
  if (!y) return out;
  open_clip_group(out);
  for (size_t i = 0; i < plot.series.size(); ++i) {
    const PlotSeries& s = plot.series[i];
    const PointList& points = joined[i];
    const std::string d = path_data(points, x, *y);
    if (!d.empty()) out += "<path class=\"" + series_class("ovp-c", i) + "\" d=\"" + d + "\"/>";
    size_t present = 0;
    for (const auto& p : points) present += p.has_value();
    const bool every_dot = plot.discrete || present <= 12;
    if (!every_dot && !s.whole) continue;
    size_t taken = 0;
    for (size_t j = 0; j < points.size(); ++j) {
      const auto& p = points[j];
      if (!p) continue;
      // A whole-valued series dots the ends of its level stretches and its lone points.
      if (!every_dot && j > 0 && points[j - 1] && j + 1 < points.size() && points[j + 1]) continue;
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
  if (plot.marker && !(y->log && plot.marker->y <= 0))
    marker_mark(out, plot.marker_text, x.pixel(plot.marker->x), y->pixel(plot.marker->y), curves, key_boxes);
  return out;
}

}  // namespace ov::figures
