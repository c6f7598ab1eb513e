// Capability search: a typed query (unfinished last word and typos included) to the model's
// capabilities, ranked, as rows. The word evidence it shares with the question reader is the
// reader's own (reader/internal/word_scores.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/model.h"

namespace ov {

// One ranked capability.
struct SearchRow {
  std::string key;
  std::string name;
  std::string kind;   // "procedure" or "formula"
  std::string topic;
  // The score rounded to three decimals (x 1000, half away from zero, / 1000, in double);
  // NaN when the score was not finite.
  double score = 0.0;
  std::string snippet;  // at most 160 characters, then an ellipsis
};

// The best `limit` rows for `query` (none when nothing matches), best first. Reads the
// model's cached index.
std::vector<SearchRow> rank_capabilities(const Model& model, std::string_view query, size_t limit);

}  // namespace ov
