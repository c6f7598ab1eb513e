// One reading of a question by one capability (`Candidate`), and the working state that the
// stages of a capability reading share (`ReadingState`). A candidate is complete when it
// placed every stated value, filled every required input and has no doubt; only a complete
// candidate is ever solved.
#pragma once

#ifndef OV_INSIDE_READER
#error "reader/internal/ is the reader layer's own: include the layer's public headers"
#endif

#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/pack.h"
#include "engine/records.h"
#include "reader/internal/words.h"

namespace ov {

struct AskIndex;

struct Candidate {
  std::string key;
  InputList inputs;                  // in the order of the capability's inputs
  std::vector<std::string> needs;    // required inputs without a value, in input order
  std::vector<std::string> doubts;   // lower-case sentences without a full stop
  std::optional<std::string> target;
  size_t unread = 0;                 // stated values that were not placed
  float score = 0.0f;                // search score plus reader score, set by the asker
  float reader_score = 0.0f;         // how well the asked phrase fits the target
  WordSet value_words;               // words read as values ("hexagon" as n = 6, "y-axis"),
                                     // which say nothing about what is asked
  bool equation_read = false;        // some inputs are a written or named equation's coefficients

  bool complete() const { return unread == 0 && needs.empty() && doubts.empty(); }
};

// What the stages of one capability reading hand each other; dropped when the reading ends.
struct ReadingState {
  std::vector<unsigned char> consumed;  // one flag per token
  std::unordered_map<std::string, InputValue> read_values;  // by input symbol
  std::vector<std::pair<size_t, Json>> found_lists;         // (first token, value), question order
  Candidate candidate;
  float distinct_threshold = 0.0f;
  std::string sized_noun;  // a phrase read as a value says "major" or "minor" of this noun
};

// The weight at or above which a word belongs to at most 15 capabilities: ln(N/15 + 1).
inline float distinct_threshold(size_t capability_count) {
  const float ratio = static_cast<float>(capability_count) / 15.0f + 1.0f;
  return static_cast<float>(std::log(static_cast<double>(ratio)));
}

// Score descending, then key ascending; stable.
void insertion_sort_candidates(std::vector<Candidate>& candidates);
void sort_candidates(std::vector<Candidate>& candidates);

// Keeps only the candidates that read a relation of the pack, in their order.
void keep_relation_candidates(std::vector<Candidate>& candidates, const Pack& pack);

}  // namespace ov
