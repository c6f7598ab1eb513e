// Where a question asks and what noun phrase it asks about: the asked clause (from the last
// asking word to the end of its sentence), the head and qualifier words of a noun phrase,
// and the head of the asked phrase. Pure functions over the tokens of a question.
#pragma once

#ifndef OV_INSIDE_READER
#error "reader/internal/ is the reader layer's own: include the layer's public headers"
#endif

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
  size_t begin = 0;                    // the tokens [begin, end) the words were read from
  size_t end = 0;
};

// One of the 14 asking words ("what", "how", "find", ...), or "what's".
bool is_ask_word(std::string_view lower);

// (start, end): the last asking word (0 without one) and the first sentence mark after it
// (the token count without one).
std::pair<size_t, size_t> find_asked_clause(const std::vector<Token>& tokens);

// The noun phrase that starts at `from`, read below `to` and the token count.
PhraseWords read_phrase_words(const std::vector<Token>& tokens, size_t from, size_t to);

// The asked phrase: after the last asking word ("how long is the path" asks for the path's
// length, "how large is the angle" for the angle); of a question without one, after a ":"
// that opens its closing question ("radius 6, angle 60: chord length?"), else at its first
// word unless that word opens a task ("is", "verify", "given", ...); a question opening with
// "where" asks for a position, its phrase is the subject after the verb. `asked` is false when
// the question names no asked phrase.
struct AskedPhrase {
  PhraseWords words;
  bool asked = false;
  bool where = false;  // "where is/do/does ...": a position is asked, the phrase is its subject
  // "How far apart are the two nearest trees": the head's first words are the subject the
  // adverb's noun (the last head word) measures, not the measure.
  size_t subject_words = 0;
};
// With `how_adverbs` false, "how long" reads as the phrase "long" (a formula model's labels
// name "how long" a time).
AskedPhrase read_asked_phrase(const std::vector<Token>& tokens, bool how_adverbs = true);

// "How much wire ...", "how much dough ...": an amount of a material is asked, which measures
// a length, an area or a volume.
bool asks_amount_of_material(const std::vector<Token>& tokens);

// The one-letter capitals that label the question's points, in order: "A(0,0) B(5,0)" gives
// A, B.
std::vector<std::string> point_labels(const std::vector<Token>& tokens);

// "How close do their paths come?", "how far does its shadow reach?": the tokens [begin, end)
// of the thing that goes or lies, owned by objects the question has named, which the
// adverb's measure is asked of; (0, 0) for any other question.
std::pair<size_t, size_t> possessed_mover(const std::vector<Token>& tokens);

// The head words of `read_asked_phrase`.
std::vector<std::string> read_asked_words(const std::vector<Token>& tokens);

}  // namespace ov
