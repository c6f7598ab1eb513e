// The stages of a capability reading that check the capability against what the question
// asks: the asked result and its modifiers, telling words the capability does not know,
// siblings with the same inputs that the question does not tell apart, and the asked phrase
// against the target, the inputs and the capability's words (with the reader score).
#pragma once

#ifndef OV_INSIDE_READER
#error "reader/internal/ is the reader layer's own: include the layer's public headers"
#endif

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/pack.h"
#include "reader/internal/ask_index.h"
#include "reader/internal/candidate.h"
#include "reader/internal/words.h"

namespace ov {

// Sets the candidate's target; doubts a missing one or a modifier the question does not say.
void check_asked_result(const Procedure& procedure, const std::vector<Token>& tokens, Candidate& candidate);

// Withholds the values of a question that does not say the word by which the capability picks
// its one result of many ("smallest", "enclosing", "closest", "convex"), or that asks for the
// other part of what it computes ("the major arc", "the reflex angle", "the larger segment").
void check_particular_result(const Procedure& procedure, const std::vector<Token>& tokens, Candidate& candidate);

// Doubts a telling word (capitals, an operation, a distinctive word) the capability lacks.
void check_telling_words(const AskIndex& index, const Procedure& procedure, const std::vector<Token>& tokens,
                         float distinct_threshold, Candidate& candidate);

// Doubts a question that does not say what tells this capability from a sibling.
void check_sibling_words(const AskIndex& index, const Pack& pack, const Procedure& procedure,
                         const std::vector<Token>& tokens, Candidate& candidate);

// The first word of the question that changes its meaning in a way the reader does not read
// ("no", "without", "except", "clockwise"), unless `procedure` reads that word itself; none
// when the question has none. Without a procedure every such word counts.
std::optional<std::string> unread_meaning_word(const Procedure* procedure, const std::vector<Token>& tokens);

// The reason such a word gives.
std::string meaning_word_reason(std::string_view word);

// Withholds the values of a question whose meaning such a word changes: "a tank with no lid"
// is no closed cylinder, and the form would compute one.
void check_meaning_words(const Procedure& procedure, const std::vector<Token>& tokens, Candidate& candidate);

// Doubts an asked phrase that does not fit the capability; sets the reader score.
void check_asked_phrase(const AskIndex& index, const Procedure& procedure, const std::vector<Token>& tokens, Candidate& candidate);

// A form left for the user keeps only values that are the question's: an input given twice
// keeps neither value, and a value stated and not taken takes the values of its kind out of
// the form (every input where its words do not tell the kind). `consumed` flags the tokens
// the reading took.
void check_form_values(const Procedure& procedure, const std::vector<Token>& tokens,
                       const std::vector<unsigned char>& consumed, Candidate& candidate);

// The form of a reading that is not answered shows its target when computed: where the
// question names a result and the reading has no target, or names another result than the
// target, the form keeps no values.
void check_form_target(const Procedure& procedure, const std::vector<Token>& tokens, Candidate& candidate);

}  // namespace ov
