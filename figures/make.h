// Figures for the page: the figure request read out of a solved computation's request text,
// the figure builder (reusing the answer the computation just left on this thread), and each
// figure rasterised for a theme and scale. Runs on worker threads, headless.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/model.h"
#include "figures/internal/figures.h"
#include "figures/render.h"

namespace ov {

// One figure as the desktop keeps it: its texts, its SVG source as the builder wrote it (to
// draw it again for the other theme), and its raster, null when drawing failed. Copies share
// the raster.
struct FigureImage {
  std::string slug;
  std::string title;
  std::string caption;
  std::string svg;
  std::shared_ptr<const FigureRaster> image;
};

// The figures of a request text ({"key", "inputs", "target"}, and optionally "budget" and
// "ms"); empty for a text that is not JSON. A figure that cannot be drawn keeps its place
// without an image.
std::vector<FigureImage> make_figures(const Model& model, std::string_view request_text, bool dark, float scale,
                                      const FigureClock& clock = steady_clock_micros);

// The builder's figures of a request text without rasters, reusing the thread's last answer
// when it belongs to this request.
std::vector<Figure> figures_of_request(const Model& model, const Json& request,
                                       const FigureClock& clock = steady_clock_micros);

}  // namespace ov
