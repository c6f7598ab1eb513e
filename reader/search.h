// Capability search: a typed query (unfinished last word and typos included) to the model's
// capabilities, ranked, as rows. Also the two steps the question reader shares with
// it: query word expansion over the vocabulary, and scoring by weighted word evidence.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/model.h"
#include "reader/internal/ask_index.h"

namespace ov {

// A vocabulary word a query word may stand for: 1.0 exact, 0.85 or 0.7 prefix, 0.65 or 0.5
// near miss.
struct Expansion {
  std::string word;
  float weight = 0.0f;
};

// At most 40 vocabulary words that `word` (normalised) may stand for, best first;
// `still_typed` when it is the last word and the user may be in the middle of it.
std::vector<Expansion> expand_query_word(const std::vector<std::string>& vocabulary, std::string_view word,
                                         bool still_typed);

struct CapScore {
  size_t cap = 0;  // into AskIndex::caps
  float score = 0.0f;
};

// The capabilities with word evidence for the groups (one per query word), best first,
// equal scores by key; exact name words earn a bonus.
std::vector<CapScore> score_capabilities(const AskIndex& index, const std::vector<std::vector<Expansion>>& groups);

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
