// The word evidence the search and the question reader share: a query word's expansions over
// the vocabulary, a question's key words as groups of exact expansions, and the scoring of
// every capability by weighted word evidence over the ask index.
#pragma once

#ifndef OV_INSIDE_READER
#error "reader/internal/ is the reader layer's own: include the layer's public headers"
#endif

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "reader/internal/ask_index.h"
#include "reader/internal/words.h"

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

// One group per distinct key word of the tokens (at most 60): the word, and the "-ion" nouns
// of a verb, exact; then "line" (or "plane") for the linear equations written in x and y
// (with z), unless a word of the question says it already.
std::vector<std::vector<Expansion>> key_word_set(const std::vector<Token>& tokens, size_t begin, size_t end);

}  // namespace ov
