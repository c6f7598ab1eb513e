// The SVG figure document: the wrapper, the one style sheet with its fixed class names and
// greys (the desktop's dark theme swaps exactly these grey texts), ids, text escaping, and
// how numbers are written into attributes. Canvas: 520 x 340 units, y downwards.
#pragma once

#ifndef OV_INSIDE_FIGURES
#error "figures/internal/ is the figures layer's own: include the layer's public headers"
#endif

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "figures/figures.h"

namespace ov::figures {

// What a family returns: a title and caption (plain text) and the SVG elements of the
// drawing (escaped already). "CLIPID" in the body stands for the figure's clip-path id.
struct FigureBody {
  std::string title;
  std::string body;
  std::string caption;
};
using MaybeBody = std::optional<FigureBody>;

inline constexpr size_t MAX_FIGURES = 4;
inline constexpr std::string_view CLIP_PLACEHOLDER = "CLIPID";

// The capability key as it names figures: their slugs, the files written after them and the
// documents' ids. The one way from a key to these names: every byte but an ASCII letter or
// digit becomes '-' ("sphere_measures" -> "sphere-measures"), so no key reaches a path or an
// attribute as it stands.
std::string figure_stem(std::string_view key);

// Wraps a body into a document and appends it to the list (at most 4 figures). A body whose
// title, caption or texts show a number beyond the doubles ("inf", "nan") is not drawn: the
// result says so, so that the figure list can say why it is shorter.
bool svg_document(std::string_view input_summary, std::string_view stem, std::vector<Figure>& list,
                  const MaybeBody& body);

// &, <, > and " as entities; control characters other than tab, line feed and carriage return
// (which XML cannot carry) dropped, so every document is well-formed.
std::string xml_escape(std::string_view text);

// Colours of the palette for shapes whose text must read whatever the theme: a series colour
// laid at an opacity over white is written as the opaque colour it gives, and the text on it
// takes black or white, whichever contrasts more (at least 4.58:1 for any fill).
struct Rgb {
  double r = 0, g = 0, b = 0;
};
inline constexpr Rgb SERIES_PINK{224, 48, 111};    // #e0306f, series colour 1
inline constexpr Rgb SERIES_VIOLET{122, 92, 240};  // #7a5cf0, series colour 3
inline constexpr Rgb SERIES_GREY{138, 135, 148};   // #8a8794, the neutral grey
Rgb tint(Rgb colour, double opacity);              // over white
std::string hex_colour(Rgb colour);                // "#rrggbb"
std::string text_colour_on(Rgb fill);              // "#000000" or "#ffffff"
double contrast_ratio(Rgb a, Rgb b);               // WCAG 2: 1 (same) to 21 (black on white)

// The fixed-point forms of attribute numbers: correctly rounded from the double's exact
// value (ties to even), a negative value keeping its sign ("-0.0").
std::string f0(double v);
std::string f1(double v);
std::string f2(double v);

}  // namespace ov::figures
