// Text widths and text boxes of figure labels (see measure.h).
#include "figures/internal/measure.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/text.h"

namespace ov::figures {

namespace {

// Advance widths of the printable ASCII characters (space to tilde) in units of 1/2048 em,
// read from DejaVu Sans 2.37 and DejaVu Sans Bold 2.37 ('hmtx'). Every glyph of DejaVu Sans
// Mono advances 1233.
constexpr uint16_t kSans[95] = {
    651, 821, 942, 1716, 1303, 1946, 1597, 563, 799, 799, 1024, 1716, 651, 739, 651, 690,
    1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 690, 690, 1716, 1716, 1716, 1087,
    2048, 1401, 1405, 1430, 1577, 1294, 1178, 1587, 1540, 604, 604, 1343, 1141, 1767, 1532, 1612,
    1235, 1612, 1423, 1300, 1251, 1499, 1401, 2025, 1403, 1251, 1403, 799, 690, 799, 1716, 1024,
    1024, 1255, 1300, 1126, 1300, 1260, 721, 1300, 1298, 569, 569, 1186, 569, 1995, 1298, 1253,
    1300, 1300, 842, 1067, 803, 1298, 1212, 1675, 1212, 1212, 1075, 1303, 690, 1303, 1716,
};
constexpr uint16_t kBold[95] = {
    713, 934, 1067, 1716, 1425, 2052, 1786, 627, 936, 936, 1071, 1716, 778, 850, 778, 748,
    1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 819, 819, 1716, 1716, 1716, 1188,
    2048, 1585, 1561, 1503, 1700, 1399, 1399, 1681, 1714, 762, 762, 1587, 1305, 2038, 1714, 1741,
    1501, 1741, 1577, 1475, 1397, 1663, 1585, 2259, 1579, 1483, 1485, 936, 748, 936, 1716, 1024,
    1024, 1382, 1466, 1214, 1466, 1389, 891, 1466, 1458, 702, 702, 1362, 702, 2134, 1458, 1407,
    1466, 1466, 1010, 1219, 979, 1458, 1335, 1892, 1321, 1335, 1192, 1458, 748, 1458, 1716,
};constexpr double kMonoAdvance = 1233;
// Any other character: a whole em, wider than the Latin, Greek and Cyrillic glyphs of either
// face and as wide as the ellipsis, so a box errs on the large side.
constexpr double kOtherAdvance = 2048;

double advance(char32_t c, Face face) {
  if (c >= 32 && c < 127) {
    if (face == Face::Mono) return kMonoAdvance;
    return (face == Face::Bold ? kBold : kSans)[c - 32];
  }
  return face == Face::Mono && c < 0x2E80 ? kMonoAdvance : kOtherAdvance;
}

}  // namespace

double text_width(std::string_view text, TextStyle style) {
  double units = 0;
  for (size_t pos = 0; pos < text.size();) units += advance(next_code_point(text, pos), style.face);
  return units / 2048 * style.px;
}

Box text_box(std::string_view text, TextStyle style, double x, double y, Anchor anchor) {
  const double w = text_width(text, style);
  const double left = anchor == Anchor::Start ? x : anchor == Anchor::Middle ? x - w / 2 : x - w;
  // Ascenders reach 0.76 em; accented capitals 0.93 em. Descenders go 0.24 em down.
  const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
  return {left, y - (ascii ? 0.77 : 0.93) * style.px, left + w, y + 0.24 * style.px};
}

bool labels_spaced(const std::vector<LabelSpan>& spans, size_t step, double gap, double lo, double hi) {
  double last = -1e300;
  for (size_t i = 0; i < spans.size(); i += std::max<size_t>(step, 1)) {
    if (spans[i].from < last + gap || spans[i].from < lo || spans[i].to > hi) return false;
    last = spans[i].to;
  }
  return true;
}

size_t label_step(const std::vector<LabelSpan>& spans, double gap, double lo, double hi) {
  for (size_t k = 1; k < spans.size(); ++k)
    if (labels_spaced(spans, k, gap, lo, hi)) return k;
  return std::max<size_t>(spans.size(), 1);
}

std::string fit_text(std::string_view text, TextStyle style, double width) {
  if (text_width(text, style) <= width + 1e-9) return std::string(text);
  static constexpr std::string_view kEllipsis = "\u2026";
  const double room = width - text_width(kEllipsis, style);
  if (room < 0) return "";
  // The longest head that fits, in whole code points.
  size_t fit = 0;
  double used = 0;
  for (size_t pos = 0; pos < text.size();) {
    used += advance(next_code_point(text, pos), style.face) / 2048 * style.px;
    if (used > room) break;
    fit = pos;
  }
  std::string_view head = text.substr(0, fit);
  // Back to the last word boundary when the cut falls inside a word and an earlier word ends
  // in the head; a text of one long word is cut inside it.
  if (fit < text.size() && !is_white_space(static_cast<unsigned char>(text[fit]))) {
    size_t at = head.find_last_of(" \t");
    if (at != std::string_view::npos && at > 0) head = head.substr(0, at);
  }
  while (!head.empty() && (head.back() == ' ' || head.back() == '\t' || head.back() == ',' ||
                           head.back() == ';' || head.back() == ':'))
    head.remove_suffix(1);
  return std::string(head) + std::string(kEllipsis);
}

bool segment_hits_box(double x0, double y0, double x1, double y1, const Box& b) {
  // Liang-Barsky clipping of the segment against the box.
  double t0 = 0, t1 = 1;
  const double dx = x1 - x0, dy = y1 - y0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - b.x0, b.x1 - x0, y0 - b.y0, b.y1 - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  return true;
}

std::vector<Polyline> curve_polylines(const PointList& points, const Axis& x, const Axis& y) {
  std::vector<Polyline> out;
  bool pen_down = false;
  double last_y = 0, last_py = 0;
  bool drawn_before = false;
  for (const auto& p : points) {
    if (!p || (y.log && p->y <= 0) || (x.log && p->x <= 0)) {
      pen_down = false;
      continue;
    }
    const double px = x.pixel(p->x), py = y.pixel(p->y);
    if (!std::isfinite(px) || !std::isfinite(py)) {
      pen_down = false;
      continue;
    }
    const bool move = !pen_down || (drawn_before && last_y * p->y < 0 && std::fabs(py - last_py) > 140.4);
    if (move) out.emplace_back();
    out.back().push_back({px, py});
    pen_down = drawn_before = true;
    last_y = p->y;
    last_py = py;
  }
  return out;
}

bool box_hits_curves(const Box& box, const std::vector<Polyline>& curves) {
  for (const Polyline& line : curves) {
    if (line.size() == 1 && line[0].x >= box.x0 && line[0].x <= box.x1 && line[0].y >= box.y0 && line[0].y <= box.y1)
      return true;
    for (size_t i = 1; i < line.size(); ++i)
      if (segment_hits_box(line[i - 1].x, line[i - 1].y, line[i].x, line[i].y, box)) return true;
  }
  return false;
}

}  // namespace ov::figures
