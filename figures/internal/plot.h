// The standard x-y plot (curves, dots, shaded bands, axes, legend, a marker at the user's
// point) and the two primitives for values without a continuous x: grouped bars and heat
// cells. Each returns a figure body's SVG text.
#pragma once

#ifndef OV_INSIDE_FIGURES
#error "figures/internal/ is the figures layer's own: include the layer's public headers"
#endif

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "figures/internal/axes.h"
#include "figures/internal/measure.h"

namespace ov::figures {

struct PlotSeries {
  std::string name;
  PointList points;
  // The output takes whole values (a count): neighbouring points are joined only when they
  // are equal, and each point not joined on both sides gets its dot, since a line from 0 to
  // 2 would show 1 where the count may never be 1.
  bool whole = false;
  // The output is an angle that wraps after this full turn (360 in degrees): a jump of more
  // than half a turn between neighbouring points is the wrap, not a steep rise, and is not
  // joined.
  std::optional<double> turn = std::nullopt;
};

struct ShadeBand {
  double x;
  std::optional<std::string> label;  // none: not shaded
};

struct PlotArea {
  std::vector<PlotSeries> series;
  std::vector<ShadeBand> bands;
  double x_lo = 0, x_hi = 0;
  std::string x_label, y_label;
  std::optional<XY> marker;
  std::string marker_text;
  // Without a marker (a sweep that only shades), the user's value of the horizontal variable
  // is marked by a line across the frame with this text.
  std::optional<double> user_x;
  std::string user_text;
  std::string note;
  bool discrete = false;
  bool log_allowed = false;
  // The colour index of each band label (from the request's CategoryColours); a label not
  // listed takes its place among the bands' labels.
  std::vector<std::pair<std::string, size_t>> band_colours;
};
std::string plot_area(const PlotArea& plot);

// A marker at pixel (mx, my) with its text where the text crosses none of the curves and none
// of the boxes taken (beside the marker when there is room, else joined to it by a leader
// line); the text's and the marker's boxes are added to `taken`.
void marker_mark(std::string& out, std::string_view text, double mx, double my, const std::vector<Polyline>& curves,
                 std::vector<Box>& taken);

struct BarSeries {
  std::string name;
  std::vector<std::optional<double>> values;  // one per category; a short list means absent
};

// Empty when there is no category or no present value.
std::string bar_chart(const std::vector<std::string>& categories, const std::vector<BarSeries>& series,
                      const std::vector<size_t>& highlight, std::string_view x_label, std::string_view y_label,
                      std::string_view note);
std::string single_bar_chart(const std::vector<std::string>& categories, const BarSeries& series,
                             std::optional<size_t> highlight, std::string_view x_label, std::string_view y_label,
                             std::string_view note);
// `matrix`: at least one row, every row as long as the first. A small grid writes each value in
// its cell, unless the number is too wide or tall for the cell: that cell shows none and keeps
// the value as its hover text; `unnumbered`, when given, counts such cells. Row and column
// labels are thinned until the kept ones stand apart.
std::string heat_cells(const std::vector<std::vector<double>>& matrix, const std::vector<std::string>& row_labels,
                       const std::vector<std::string>& column_labels, std::string_view note,
                       size_t* unnumbered = nullptr);

// The class of series i in a family of four ("ovp-c", "ovp-c2", ...).
std::string series_class(std::string_view stem, size_t i);

}  // namespace ov::figures
