// The SVG figure document: the wrapper, the one style sheet with its fixed class names and
// greys (the desktop's dark theme swaps exactly these grey texts), ids, text escaping, and
// how numbers are written into attributes. Canvas: 520 x 340 units, y downwards.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "figures/internal/figures.h"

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

// Wraps a body into a document and appends it to the list (at most 4 figures).
void svg_document(std::string_view input_summary, std::string_view stem, std::vector<Figure>& list,
                  const MaybeBody& body);

// &, <, > and " as entities; control characters other than tab, line feed and carriage return
// (which XML cannot carry) dropped, so every document is well-formed.
std::string xml_escape(std::string_view text);

// The fixed-point forms of attribute numbers: correctly rounded from the double's exact
// value (ties to even), a negative value keeping its sign ("-0.0").
std::string f0(double v);
std::string f1(double v);
std::string f2(double v);

}  // namespace ov::figures
