// How much room a figure's text takes: advance widths of the three faces the figure renderer
// loads (DejaVu Sans, DejaVu Sans Bold, DejaVu Sans Mono), so that layout rules can test a
// label against its slot, the canvas, the curves and the other texts before writing it.
// Widths of ASCII are the fonts' own; other characters take a generous estimate, so a box is
// never smaller than what is drawn.
#pragma once

#ifndef OV_INSIDE_FIGURES
#error "figures/internal/ is the figures layer's own: include the layer's public headers"
#endif

#include <string>
#include <string_view>
#include <vector>

#include "figures/internal/axes.h"

namespace ov::figures {

enum class Face { Sans, Bold, Mono };

// The faces and sizes of the style sheet's text classes.
struct TextStyle {
  Face face;
  double px;
};
inline constexpr TextStyle TICK_TEXT{Face::Bold, 14};    // "ovp-t"
inline constexpr TextStyle AXIS_TEXT{Face::Bold, 15};    // "ovp-l"
inline constexpr TextStyle MARK_TEXT{Face::Bold, 15};    // "ovp-mt"
inline constexpr TextStyle LABEL_TEXT{Face::Bold, 14};   // "ovp-lt", "ovp-bt", "ovp-vt"

double text_width(std::string_view text, TextStyle style);

// A text's ink box in canvas units (y downwards).
struct Box {
  double x0, y0, x1, y1;
  bool intersects(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  bool inside(const Box& o) const { return x0 >= o.x0 && x1 <= o.x1 && y0 >= o.y0 && y1 <= o.y1; }
  Box grown(double by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
};
enum class Anchor { Start, Middle, End };
// The box of a one-line text with its baseline at y: from the cap height above to the
// descenders below.
Box text_box(std::string_view text, TextStyle style, double x, double y, Anchor anchor);

// Labels set along one direction, each covering [from, to] on it (canvas units, in order):
// whether every `step`-th of them, from the first, starts at least `gap` after the kept one
// before it and lies within [lo, hi]; and the least step at which they do (the number of
// labels when none does, which keeps the first alone). Tick labels and a grid's row and
// column labels are thinned by it.
struct LabelSpan {
  double from, to;
};
bool labels_spaced(const std::vector<LabelSpan>& spans, size_t step, double gap, double lo, double hi);
size_t label_step(const std::vector<LabelSpan>& spans, double gap, double lo, double hi);

// The longest shortening that fits `width`: the whole text, else cut at a word boundary with
// "…" (a single long word is cut inside the word), else the empty text when not even "…" fits.
std::string fit_text(std::string_view text, TextStyle style, double width);

// Whether the segment (x0, y0)-(x1, y1) passes through the box.
bool segment_hits_box(double x0, double y0, double x1, double y1, const Box& box);

// The pixel polylines of a drawn curve, for collision tests.
using Polyline = std::vector<XY>;
std::vector<Polyline> curve_polylines(const PointList& points, const Axis& x, const Axis& y);
bool box_hits_curves(const Box& box, const std::vector<Polyline>& curves);

}  // namespace ov::figures
