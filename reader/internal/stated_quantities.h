// The first reading of a question for a formula model, with no relation in view: the notes
// that the pack's "terms" vocabulary raises, the situation tags, every stated number with its
// unit's dimension and context words, and the asked quantity as a label names it.
#pragma once

#ifndef OV_INSIDE_READER
#error "reader/internal/ is the reader layer's own: include the layer's public headers"
#endif

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/model.h"
#include "engine/units.h"
#include "reader/internal/word_context.h"
#include "reader/internal/words.h"

namespace ov {

// One number stated in the question.
struct StatedValue {
  std::string text;                         // the number, and " unit" when one was read
  std::vector<WeightedWord> context_words;
  Dimensions dims{};                        // all zero without a unit
};

struct TermsReading {
  std::vector<std::string> notes;
  std::vector<std::string> question_words;
  WordSet situation_tags;
  std::vector<StatedValue> stated;
  std::vector<std::string> asked_words;
  WordSet asked_word_set;
  std::optional<std::pair<std::string, std::string>> asked_label;  // (kind, role)
  std::vector<std::string> open_asked_words;
};

// The first reading of the question's tokens against the model's pack.
TermsReading read_question_terms(const Model& model, const std::vector<Token>& tokens, size_t count);

// Whether `phrase` (at least one word) stands in `words` as one contiguous run.
bool contains_phrase(const std::vector<std::string>& words, const std::vector<std::string>& phrase);

}  // namespace ov
