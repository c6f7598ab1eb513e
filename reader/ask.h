// Question answering: a question in words to the ask result. A question is first matched
// against the model's documented questions; only when none matches is it read freely
// against the best-ranked capabilities, and the best reading decided on and solved.
//
// Any thread, several at once; the model's cached ask index is shared. Never fails: every
// failure is an outcome and a message inside the result. `ask_result_json` (reader/ask_result.h)
// writes a result for the command line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/model.h"
#include "reader/internal/ask_result.h"
#include "reader/internal/candidate.h"
#include "reader/search.h"
#include "reader/internal/words.h"

namespace ov {

// The ask result of `question` against the model.
AskResult ask_question(const Model& model, std::string_view question);

// One group of one exact expansion per distinct key word of the tokens (at most 60).
std::vector<std::vector<Expansion>> key_word_set(const std::vector<Token>& tokens, size_t begin, size_t end);

// Score descending, then key ascending; stable.
void insertion_sort_candidates(std::vector<Candidate>& candidates);
void sort_candidates(std::vector<Candidate>& candidates);

// Keeps only the candidates that read a relation of the pack, in their order.
void keep_relation_candidates(std::vector<Candidate>& candidates, const std::vector<Relation>& relations);

}  // namespace ov
