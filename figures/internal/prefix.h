// The pieces of the prefix figures that are worth naming on their own: which text inputs are
// words, which prefix lengths are solved, and how a prefix is labelled.
#pragma once

#ifndef OV_INSIDE_FIGURES
#error "figures/internal/ is the figures layer's own: include the layer's public headers"
#endif

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "figures/internal/context.h"

namespace ov::figures {

// The first `count` inputs, in the user's order, declared "text" whose text is 3 to 400
// characters, each a letter or a space: (symbol, text).
std::vector<std::pair<std::string, std::string>> word_inputs(const FigureContext& ctx, uint64_t count);
// n lengths spread evenly over 1 .. m, the first 1 and the last m; every length when n >= m.
std::vector<uint64_t> spread_indices(uint64_t m, uint64_t n);
// For each position p, the first p characters of the text, cut to their last characters when
// longer than 6 ("..ding").
std::vector<std::string> prefix_labels(const std::vector<uint64_t>& positions, const std::vector<char32_t>& chars);

}  // namespace ov::figures
