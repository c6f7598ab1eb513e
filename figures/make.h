// Figures for the page: the figures of a solved request drawn from its answer, each rasterised
// for a theme and scale, and the figures of a request given as JSON text with no answer yet.
// Runs on worker threads, headless.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/model.h"
#include "figures/figures.h"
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

// The figures of a solved request with their rasters: `solved` is the request's own answer
// with the work its solve took. A figure that cannot be rasterised keeps its place without an
// image; `not_drawn`, when given, counts those left out for values beyond the doubles.
std::vector<FigureImage> make_figures(const Model& model, const FigureRequest& request, const MeteredAnswer& solved,
                                      bool dark, float scale, const FigureClock& clock = steady_clock_micros,
                                      size_t* not_drawn = nullptr);

// A request object ({"key", "inputs", "target"}, and optionally "budget" and "ms") solved,
// then the builder's figures of its answer without rasters (none unless it is SOLVED): what
// the page shows, for callers that hold the request as text. A request refused as written
// (`request_fault`: a field it does not know, a target that is not a name, an input twice)
// gets that refusal and no figures.
struct SolvedWithFigures {
  MeteredAnswer solved;
  std::vector<Figure> figures;
  size_t not_drawn = 0;  // figures left out for values beyond the doubles
};
SolvedWithFigures solve_with_figures(const Model& model, Json&& request, const FigureClock& clock = steady_clock_micros);

// The builder's figures of a request object without rasters, the request solved first by
// the builder itself under its generous base limit.
std::vector<Figure> figures_of_request(const Model& model, const Json& request,
                                       const FigureClock& clock = steady_clock_micros);

}  // namespace ov
