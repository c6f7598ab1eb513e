// The plot frame that most figures share (x 96..504, y 44..278 of the 520 x 340 canvas): value
// axes and their ticks, the axis furniture, the note line, the legend row and curve paths.
#pragma once

#ifndef OV_INSIDE_FIGURES
#error "figures/internal/ is the figures layer's own: include the layer's public headers"
#endif

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ov::figures {

inline constexpr double FRAME_LEFT = 96, FRAME_RIGHT = 504, FRAME_TOP = 44, FRAME_BOTTOM = 278;

struct Axis {
  double lo = 0, hi = 1;
  double px_lo = 0, px_hi = 1;
  bool log = false;
  // The values on the axis are whole numbers (counts): ticks only at whole numbers, since a
  // tick at 0.5 names a count that cannot occur.
  bool whole = false;

  double pixel(double v) const;
  static Axis horizontal(double lo, double hi, bool log = false) { return {lo, hi, FRAME_LEFT, FRAME_RIGHT, log}; }
  static Axis vertical(double lo, double hi, bool log = false) { return {lo, hi, FRAME_BOTTOM, FRAME_TOP, log}; }
  // The logarithmic vertical axis of positive values from lo to hi, with room of a factor 1.3
  // at either end; the top stops at the largest double, since an infinite end gives
  // infinite ticks.
  static Axis vertical_log(double lo, double hi);
};

struct LegendEntry {
  std::string label;
  std::string css_class;
};

struct XY {
  double x, y;
};
using PointList = std::vector<std::optional<XY>>;

// At least one tick; at most 12 on a linear axis.
std::vector<double> axis_ticks(const Axis& axis);
void draw_axes(std::string& out, const std::optional<Axis>& x, const std::optional<Axis>& y,
               std::string_view x_label, std::string_view y_label, std::string_view note);
void note_line(std::string& out, std::string_view note);
void legend(std::string& out, const std::vector<LegendEntry>& entries);
std::string path_data(const PointList& points, const Axis& x, const Axis& y);

// A range widened when empty or not finite (by 1 around 0, else a tenth of its low end), its
// ends kept finite.
void widen_empty_range(double& lo, double& hi);
// widen_empty_range, then each end moved out by `fraction` of the span; the span of two huge
// ends of opposite sign may exceed the doubles (1e308 - -1e308), so the margin is taken from
// the ends one at a time and the ends stay finite.
void pad_range(double& lo, double& hi, double fraction);
// Axes for figures of the plane, one scale in both directions: the larger span s of the
// values (at least 1e-300) gives the half height 0.58 s and the half width 408/234 of it,
// centred on the middle of the values (NaN ignored); an empty range is widened.
struct PlaneAxes {
  Axis x, y;
};
PlaneAxes equal_scale_axes(const std::vector<double>& xs, const std::vector<double>& ys);
// Minimum and maximum of the finite values (NaN and the infinities ignored: a range must be
// drawable); none when no value is finite.
std::optional<std::pair<double, double>> min_max(const std::vector<double>& values);

// The clip group around the plot frame ("CLIPID" becomes the figure's clip id).
void open_clip_group(std::string& out);

}  // namespace ov::figures
