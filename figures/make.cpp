// Figures for the page (see make.h).
#include "figures/make.h"

namespace ov {

std::vector<Figure> figures_of_request(const Model& model, const Json& request, const FigureClock& clock) {
  return build_figures(model, read_figure_request(request), nullptr, clock);
}

SolvedWithFigures solve_with_figures(const Model& model, Json&& request, const FigureClock& clock) {
  static constexpr std::string_view kFigureFields[] = {"budget", "ms"};
  // A refused request returns here, before anything is solved or drawn.
  if (auto fault = request_fault(request, kFigureFields)) return {MeteredAnswer{std::move(*fault)}, {}};
  // Must come before the next line, which moves the request away.
  const FigureRequest figures = read_figure_request(request);
  SolvedWithFigures out{solve_metered(model, read_request(std::move(request))), {}};
  // The builder reads the answer from its place in out. For any other outcome the figures stay
  // empty and not_drawn stays 0.
  if (out.solved.answer.outcome == SOLVED) out.figures = build_figures(model, figures, &out.solved, clock, &out.not_drawn);
  return out;
}

std::vector<FigureImage> make_figures(const Model& model, const FigureRequest& request, const MeteredAnswer& solved,
                                      bool dark, float scale, const FigureClock& clock, size_t* not_drawn) {
  std::vector<FigureImage> out;
  for (Figure& f : build_figures(model, request, &solved, clock, not_drawn)) {
    FigureImage image{std::move(f.slug), std::move(f.title), std::move(f.caption), std::move(f.svg), nullptr};
    // The source was moved into image above, so it is drawn from there; f.svg no longer holds it.
    image.image = render_figure(image.svg, dark, scale);
    out.push_back(std::move(image));
  }
  return out;
}

}  // namespace ov
