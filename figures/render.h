// Figure rendering: an SVG text of the figure builder turned into the raster the desktop
// shows. The text is prepared first (attribute numbers limited, very long polylines clipped
// to a box around the canvas, the greys swapped for the dark theme), then drawn by librsvg
// with fonts from a private configuration that holds only the embedded DejaVu Sans faces.
// Callable on any thread, without a window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ov {

// An immutable RGBA raster: rows from the top, 4 bytes per pixel (red, green, blue, alpha),
// straight (not premultiplied) alpha. Shared by reference count once made.
struct FigureRaster {
  std::vector<uint8_t> pixels;
  uint32_t width = 0;
  uint32_t height = 0;
};

// Null on failure: an empty text, or one the renderer cannot parse. `scale` is raster pixels
// per SVG unit; each side is at least 1 and at most 4096 pixels.
std::shared_ptr<const FigureRaster> render_figure(std::string_view svg, bool dark, float scale);

// The text as it goes to the renderer: attribute numbers limited, long paths clipped, and for
// the dark theme the three greys of the light palette replaced.
std::string prepare_figure_svg(std::string_view svg, bool dark);
// The dark theme's greys in place of the light palette's three (also where one begins an
// eight-digit colour such as "#8a879455").
void swap_to_dark_greys(std::string& svg);

// An attribute value with every number beyond 100000 in magnitude limited to it.
std::string clamp_svg_numbers(std::string_view value);
// Fixed notation with two decimals, trailing zeros and point removed ("4520", "12.5", "-0").
std::string svg_number_text(double v);
// A path's "d" value clipped to the canvas widened by 4000 units, when it is a polyline
// (M and L commands only) with a number beyond 3000 in magnitude; else number-limited.
std::string clip_path_data(std::string_view d);

// Loads the fonts and the renderer's font configuration once per process; later calls
// return at once. False when the configuration could not be made (figures then draw their
// shapes but may miss text).
bool load_figure_svg_options();

}  // namespace ov
