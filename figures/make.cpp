// Figures for the page (see make.h).
#include "figures/make.h"

#include "engine/engine.h"

namespace ov {

std::vector<Figure> figures_of_request(const Model& model, const Json& request, const FigureClock& clock) {
  FigureRequest req = read_figure_request(request);
  std::optional<CachedAnswer> cached;
  if (const LastAnswer* last = last_answer(); last && last->key == request_cache_key(request))
    cached = CachedAnswer{clone_answer(last->answer), last->steps};
  return build_figures(model, req, cached ? &*cached : nullptr, clock);
}

std::vector<FigureImage> make_figures(const Model& model, std::string_view request_text, bool dark, float scale,
                                      const FigureClock& clock) {
  auto request = json_parse(request_text);
  if (!request) return {};
  std::vector<FigureImage> out;
  for (Figure& f : figures_of_request(model, *request, clock)) {
    FigureImage image{std::move(f.slug), std::move(f.title), std::move(f.caption), std::move(f.svg), nullptr};
    image.image = render_figure(image.svg, dark, scale);
    out.push_back(std::move(image));
  }
  return out;
}

}  // namespace ov
