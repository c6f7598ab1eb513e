// Axes, ticks, legend and curve paths (see axes.h).
#include "figures/internal/axes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/num.h"
#include "base/text.h"
#include "figures/internal/labels.h"
#include "figures/internal/measure.h"
#include "figures/internal/readers.h"
#include "figures/internal/svg.h"

namespace ov::figures {

namespace {

int32_t saturating_i32(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

std::vector<double> linear_ticks(double lo, double hi, bool whole) {
  const double span = hi - lo;
  if (!(span > 0) || !std::isfinite(span)) return {lo};
  const double raw = span / 5;
  const double mag = std::pow(10.0, std::floor(std::log10(raw)));
  const double r = raw / mag;
  double step = r < 1.5 ? mag : r < 3 ? mag * 2 : r < 7 ? mag * 5 : mag * 10;
  if (whole) step = std::max(step, 1.0);
  // A subnormal span leaves no usable step (raw underflows to 0, the step to 0 or NaN): the
  // axis still gets its one tick.
  if (!(step > 0) || !std::isfinite(step)) return {lo};
  const double eps = step * 1e-9;
  std::vector<double> out;
  // Near the largest double hi + eps overflows and no longer bounds the loop: the step past
  // the last tick then reaches infinity, which is no tick.
  for (double t = std::ceil(lo / step) * step; std::isfinite(t) && t <= hi + eps && out.size() < 12; t += step) {
    // A step below the spacing of the doubles there (a span of a few units at 1e16) no longer
    // moves t: the same tick again would only be a second line with the same label.
    if (!out.empty() && t == out.back()) break;
    out.push_back(std::fabs(t) < eps ? 0.0 : t);
  }
  if (out.empty()) out.push_back(lo);
  return out;
}

std::vector<double> log_ticks(double lo, double hi) {
  const int64_t a = saturating_i32(std::ceil(std::log10(lo)));
  const int64_t b = saturating_i32(std::floor(std::log10(hi)));
  if (b < a) return {std::sqrt(hi / lo) * lo};
  int64_t k = b - a + 1;
  if (k < 2) k = 1;
  const int64_t s = std::max<int64_t>((k + 5) / 6, 1);
  std::vector<double> out;
  for (int64_t e = a; e <= b; e += s) out.push_back(std::pow(10.0, static_cast<double>(e)));
  return out;
}

}  // namespace

double Axis::pixel(double v) const {
  double t = log ? (std::log10(v) - std::log10(lo)) / (std::log10(hi) - std::log10(lo)) : (v - lo) / (hi - lo);
  // Values and ends near the doubles' limits: the differences may overflow where their ratio
  // does not; a quarter of each is exact enough for a pixel.
  if (!log && !std::isfinite(t) && std::isfinite(v) && std::isfinite(lo) && std::isfinite(hi))
    t = (v * 0.25 - lo * 0.25) / (hi * 0.25 - lo * 0.25);
  return t * (px_hi - px_lo) + px_lo;
}

Axis Axis::vertical_log(double lo, double hi) {
  return vertical(lo / 1.3, std::min(hi * 1.3, std::numeric_limits<double>::max()), true);
}

std::vector<double> axis_ticks(const Axis& axis) {
  return axis.log ? log_ticks(axis.lo, axis.hi) : linear_ticks(axis.lo, axis.hi, axis.whole);
}

namespace {

// The tick labels of one axis: a shared power of ten factored out when every label would
// otherwise be written with an exponent ("1.2e+150" -> "1.2" and "x 1e+150" by the title), or
// a shared value taken off when the labels would not fit their room ("-0.5", "0", "0.5" and
// "+ 1000000" by the title).
struct TickLabels {
  std::vector<std::string> texts;
  std::string factor;  // "" or the "1e+150" that every label is to be multiplied by
  std::string offset;  // "" or the "+ 1000000" that every label is to be added to
};

// The labels with the least number of significant digits, 4 or more, at which each differs
// from its neighbours: with 4, ticks at 1000 and 1000.5 both read "1000", two lines named by
// one value. Whole numbers keep 4 digits too, so that a long run of zeros becomes a shared
// factor rather than crowd its neighbours.
std::vector<std::string> distinct_texts(const std::vector<double>& values) {
  std::vector<std::string> texts;
  for (unsigned digits = 4; digits <= 17; ++digits) {
    texts.clear();
    bool distinct = true;
    for (double v : values) {
      texts.push_back(num_format_g(v, digits));
      if (texts.size() > 1 && texts.back() == texts[texts.size() - 2]) distinct = false;
    }
    if (distinct) break;
  }
  return texts;
}

// `room`: the width each label may take (none: the labels are thinned instead).
TickLabels tick_labels(const std::vector<double>& ticks, bool log, std::optional<double> room = std::nullopt) {
  TickLabels out;
  out.texts = distinct_texts(ticks);
  bool all_exponent = !log;
  double big = 0;
  for (size_t i = 0; i < ticks.size(); ++i) {
    if (ticks[i] != 0 && out.texts[i].find('e') == std::string::npos) all_exponent = false;
    if (std::isfinite(ticks[i])) big = std::max(big, std::fabs(ticks[i]));
  }
  if (all_exponent && big > 0) {
    const double scale = std::pow(10.0, std::floor(std::log10(big)));
    if (scale > 0 && std::isfinite(scale)) {
      std::vector<double> scaled;
      for (double v : ticks) scaled.push_back(v / scale);
      out.texts = distinct_texts(scaled);
      out.factor = num_format_g(scale, 4);
    }
  }
  auto too_wide = [&] {
    return std::any_of(out.texts.begin(), out.texts.end(),
                       [&](const std::string& t) { return text_width(t, TICK_TEXT) > *room; });
  };
  if (log || !room || ticks.size() < 2 || !too_wide()) return out;
  // Many digits that vary only in the last few (a million that varies by a tenth): the
  // labels keep those few, and the title the rest. Both are taken to the power of ten of the
  // step, so that the repeated additions of the ticks leave no 1e-10 where a 0 stands.
  const double grain = std::pow(10.0, std::floor(std::log10(std::fabs(ticks[1] - ticks[0]))));
  if (!(grain > 0) || !std::isfinite(grain)) return out;
  auto on_grain = [&](double v) { return std::round(v / grain) * grain; };
  const double base = on_grain(ticks[ticks.size() / 2]);
  std::vector<double> offsets;
  for (double v : ticks) offsets.push_back(on_grain(v - base));
  out.texts = distinct_texts(offsets);
  out.factor.clear();
  const double size = std::fabs(base);
  // A shared offset is added to every label, so it may not be rounded: a whole one in full
  // (g4 writes these so), any other as the shortest text that reads back as itself.
  const bool whole = size == std::trunc(size) && size <= 9007199254740992.0;
  out.offset = (base < 0 ? "- " : "+ ") + (whole ? g4(size) : num_repr(size));
  return out;
}

// The axis title with the factor or the offset of its ticks, fitted to `width` (the factor
// and the offset always shown).
std::string axis_title(std::string_view label, const TickLabels& ticks, double width) {
  const std::string& shared = ticks.factor.empty() ? ticks.offset : ticks.factor;
  const std::string mark = ticks.factor.empty() ? "" : "\u00d7 ";
  const std::string tail = shared.empty() ? "" : (label.empty() ? mark : " (" + mark) + shared + (label.empty() ? "" : ")");
  return fit_text(label, AXIS_TEXT, width - text_width(tail, AXIS_TEXT)) + tail;
}

// Every k-th label of the horizontal axis, with the least k at which no two kept labels come
// closer than 6 units and every kept label stays on the canvas.
size_t horizontal_label_step(const std::vector<double>& pixels, const std::vector<std::string>& texts) {
  std::vector<LabelSpan> spans;
  for (size_t i = 0; i < texts.size(); ++i) {
    const Box b = text_box(texts[i], TICK_TEXT, pixels[i], 298, Anchor::Middle);
    spans.push_back({b.x0, b.x1});
  }
  return label_step(spans, 6, 1, 519);
}

}  // namespace

void draw_axes(std::string& out, const std::optional<Axis>& x, const std::optional<Axis>& y,
               std::string_view x_label, std::string_view y_label, std::string_view note) {
  // Grid lines stand at every tick; labels at the ticks whose labels have room.
  TickLabels x_labels, y_labels;
  if (x) {
    const std::vector<double> ticks = axis_ticks(*x);
    const TickLabels labels = tick_labels(ticks, x->log);
    x_labels = labels;
    std::vector<double> pixels;
    for (double v : ticks) pixels.push_back(x->pixel(v));
    const size_t step = horizontal_label_step(pixels, labels.texts);
    for (size_t i = 0; i < ticks.size(); ++i) {
      const std::string p = f1(pixels[i]);
      out += "<line class=\"ovp-g\" x1=\"" + p + "\" y1=\"44\" x2=\"" + p + "\" y2=\"278\"/>";
      if (i % step == 0)
        out += "<text class=\"ovp-t\" x=\"" + p + "\" y=\"298\" text-anchor=\"middle\">" + xml_escape(labels.texts[i]) +
               "</text>";
    }
  }
  if (y) {
    // Between the vertical title (to x 22) and the frame; labels are at least 29 units apart.
    const std::vector<double> ticks = axis_ticks(*y);
    const TickLabels labels = tick_labels(ticks, y->log, 90 - 24);
    y_labels = labels;
    for (size_t i = 0; i < ticks.size(); ++i) {
      const double q = y->pixel(ticks[i]);
      out += "<line class=\"ovp-g\" x1=\"96\" y1=\"" + f1(q) + "\" x2=\"504\" y2=\"" + f1(q) +
             "\"/><text class=\"ovp-t\" x=\"90\" y=\"" + f1(q + 5) + "\" text-anchor=\"end\">" +
             xml_escape(fit_text(labels.texts[i], TICK_TEXT, 90 - 24)) + "</text>";
    }
  }
  out += "<rect class=\"ovp-f\" x=\"96\" y=\"44\" width=\"408\" height=\"234\"/>";
  // Titles centred at x 300 and about y 161 (rotated) may spread 216 and 155 units either way.
  auto shared = [](const TickLabels& t) { return !t.factor.empty() || !t.offset.empty(); };
  if (!x_label.empty() || shared(x_labels))
    out += "<text class=\"ovp-l\" x=\"300.0\" y=\"326\" text-anchor=\"middle\">" +
           xml_escape(axis_title(shorten_label(x_label, 62), x_labels, 432)) + "</text>";
  if (!y_label.empty() || shared(y_labels))
    out += "<text class=\"ovp-l\" transform=\"translate(16,161.0) rotate(-90)\" text-anchor=\"middle\">" +
           xml_escape(axis_title(shorten_label(y_label, 34), y_labels, 310)) + "</text>";
  note_line(out, note);
}

void note_line(std::string& out, std::string_view note) {
  if (note.empty()) return;
  // The full note is the request's headline, which the caption and the page also show.
  out += "<text class=\"ovp-mt\" x=\"96\" y=\"20\">" + xml_escape(fit_text(note, MARK_TEXT, 520 - 96 - 4)) + "</text>";
}

void legend(std::string& out, const std::vector<LegendEntry>& entries) {
  double x = 504;
  int drawn = 0;
  for (size_t i = entries.size(); i-- > 0 && drawn < 4;) {
    if (entries[i].label.empty()) continue;
    const std::string label = fit_text(shorten_label(entries[i].label, 22), LABEL_TEXT, 180);
    x -= text_width(label, LABEL_TEXT) + 24;
    if (x < 2) break;  // no room left on the row
    out += "<rect class=\"" + entries[i].css_class + "\" x=\"" + f1(x) +
           "\" y=\"28\" width=\"12\" height=\"10\"/><text class=\"ovp-lt\" x=\"" + f1(x + 16) + "\" y=\"37\">" +
           xml_escape(label) + "</text>";
    ++drawn;
  }
}

std::string path_data(const PointList& points, const Axis& x, const Axis& y) {
  std::string d;
  for (const Polyline& line : curve_polylines(points, x, y))
    for (size_t i = 0; i < line.size(); ++i) d += (i ? "L" : "M") + f1(line[i].x) + "," + f1(line[i].y) + " ";
  if (!d.empty()) d.pop_back();
  return d;
}

void widen_empty_range(double& lo, double& hi) {
  constexpr double kMax = std::numeric_limits<double>::max();
  if (lo < hi && std::isfinite(lo) && std::isfinite(hi)) return;
  const double d = lo == 0 || !std::isfinite(lo) ? 1 : std::fabs(lo) * 0.1;
  lo = std::isfinite(lo) ? std::max(lo - d, -kMax) : -kMax;
  hi = std::isfinite(hi) ? std::min(hi + d, kMax) : kMax;
  if (!(lo < hi)) lo = -kMax, hi = kMax;
}

void pad_range(double& lo, double& hi, double fraction) {
  constexpr double kMax = std::numeric_limits<double>::max();
  widen_empty_range(lo, hi);
  const double m = hi * fraction - lo * fraction;
  lo = std::max(lo - m, -kMax);
  hi = std::min(hi + m, kMax);
}

std::optional<std::pair<double, double>> min_max(const std::vector<double>& values) {
  std::optional<std::pair<double, double>> out;
  for (double v : values) {
    if (!std::isfinite(v)) continue;
    if (!out) out = std::make_pair(v, v);
    out->first = std::min(out->first, v);
    out->second = std::max(out->second, v);
  }
  return out;
}

PlaneAxes equal_scale_axes(const std::vector<double>& xs, const std::vector<double>& ys) {
  auto xr = min_max(xs), yr = min_max(ys);
  const double x_lo = xr ? xr->first : 0, x_hi = xr ? xr->second : 0;
  const double y_lo = yr ? yr->first : 0, y_hi = yr ? yr->second : 0;
  const double sx = x_hi - x_lo, sy = y_hi - y_lo;
  double s = std::isnan(sx) ? sy : std::isnan(sy) ? sx : std::max(sx, sy);
  s = std::isnan(s) ? 1e-300 : std::max(s, 1e-300);
  const double cx = (x_lo + x_hi) / 2, cy = (y_lo + y_hi) / 2;
  const double h = 0.58 * s, w = 408 * h / 234;
  double a = cx - w, b = cx + w, c = cy - h, d = cy + h;
  widen_empty_range(a, b);
  widen_empty_range(c, d);
  return {Axis::horizontal(a, b), Axis::vertical(c, d)};
}

void open_clip_group(std::string& out) {
  out += "<clipPath id=\"CLIPID\"><rect x=\"96\" y=\"44\" width=\"408\" height=\"234\"/></clipPath><g "
         "clip-path=\"url(#CLIPID)\">";
}

}  // namespace ov::figures
