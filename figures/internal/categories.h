// Categories (the texts of a text answer) as the figures paint them: one colour per category
// across every figure of a request, and where along one direction each sample's category is
// painted, so that a category that holds at a single sample is drawn at that sample only.
#pragma once

#ifndef OV_INSIDE_FIGURES
#error "figures/internal/ is the figures layer's own: include the layer's public headers"
#endif

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ov::figures {

// The class index (0 to 3: the series colours and the grey) of each category, kept for the
// whole request, so that "inside" is one colour in the sweep and in the map.
class CategoryColours {
 public:
  // The index of each of one figure's distinct categories, in their order. A category met in
  // an earlier figure keeps its index unless a category before it in this figure already
  // took it; any other takes the lowest index free in this figure, one that no category of
  // the request holds yet first.
  std::vector<size_t> assign(const std::vector<std::string>& labels);

 private:
  std::vector<std::pair<std::string, size_t>> known_;
};

// How the categories of samples along one direction are painted. A category that holds at
// one sample alone, between samples of other categories, is `single`: it is drawn at that
// sample (a line or a mark) and its neighbours are painted up to it, since a band over half
// of each neighbouring interval would claim that it holds there too.
struct CategoryLine {
  std::vector<bool> single;     // per sample
  std::vector<double> changes;  // per gap between neighbours: where the paint changes
  std::vector<bool> at_single;  // per gap: the change lies at a single sample
};
// `values` ascending; `labels` one per value, null where the sample has no category (no
// answer); `narrowed`, when not empty, one per gap: where a further sample put the change
// (none: halfway between the neighbours).
CategoryLine category_line(const std::vector<double>& values, const std::vector<const std::string*>& labels,
                           const std::vector<std::optional<double>>& narrowed);

// The number with the fewest significant decimal digits strictly between a and b (a < b),
// the one nearest the middle among equals: where the exact tests of written inputs change
// their verdict, a boundary most often lies (0 between -0.22 and 0.67, 5 between 4.2 and
// 5.1). Written as its shortest text, it is that decimal exactly. None when there is none.
std::optional<double> simplest_between(double a, double b);

}  // namespace ov::figures
