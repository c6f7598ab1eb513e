// Where a question asks and what noun phrase it asks about: the asked clause (from the last
// asking word to the end of its sentence), the head and qualifier words of a noun phrase,
// and the head of the asked phrase. Pure functions over the tokens of a question.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "reader/internal/words.h"

namespace ov {

struct PhraseWords {
  std::vector<std::string> head;       // at most 8 words, apostrophes removed
  std::vector<std::string> qualifier;  // at most 6 words after "of", "in", "for", ...
};

// One of the 14 asking words ("what", "how", "find", ...).
bool is_ask_word(std::string_view lower);

// (start, end): the last asking word (0 without one) and the first sentence mark after it
// (the token count without one).
std::pair<size_t, size_t> find_asked_clause(const std::vector<Token>& tokens);

// The noun phrase that starts at `from`, read below `to` and the token count.
PhraseWords read_phrase_words(const std::vector<Token>& tokens, size_t from, size_t to);

// The head words of the phrase after the last asking word; of a question without one, the
// phrase at its first word unless that word opens a task ("is", "verify", "given", ...).
std::vector<std::string> read_asked_words(const std::vector<Token>& tokens);

}  // namespace ov
