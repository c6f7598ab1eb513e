// The small word functions that the question's readers share: the generic nouns and content
// words, the words of an input or a symbol, the weighted context words around a stated
// value and their score against a word set, and the next input not read yet.
#pragma once

#ifndef OV_INSIDE_READER
#error "reader/internal/ is the reader layer's own: include the layer's public headers"
#endif

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/text.h"
#include "engine/pack.h"
#include "engine/records.h"
#include "reader/internal/words.h"

namespace ov {

struct CapEntry;

// A word near a stated value and how much it says about the value.
struct WeightedWord {
  std::string word;
  float weight = 0.0f;
};

using WordWeights = std::unordered_map<std::string, float, WordHash, std::equal_to<>>;

// The noun of a word people write for a measure ("tall" -> "height", "lat" -> "latitude");
// any other word as it is.
std::string_view measure_noun(std::string_view word);

// The noun of a figure's adjective ("cylinder" of "cylindrical"); empty for any other word.
std::string_view figure_noun(std::string_view adjective);

// The singular of a noun whose plural is irregular, as the normaliser leaves it ("radii" ->
// "radius", "vertice" -> "vertex", "axe" -> "axis"); any other word as it is.
std::string_view singular_noun(std::string_view word);

// The plural, as the normaliser leaves it, of a noun whose plural is irregular ("vertex" ->
// "vertice"); any other word as it is.
std::string_view irregular_plural(std::string_view word);

// One of the 26 nouns that name a value or a list rather than a quantity.
bool is_generic_noun(std::string_view word);

// The key words of `text` of 3 characters or more, without "-", that are no generic noun.
WordSet content_word_set(std::string_view text);

// Adds the normal form of `word` unless it is a stopword or a generic noun.
void insert_content_word(WordSet& set, std::string_view word);

// The next word of [it, end) of 3 characters or more that is no stopword, no generic noun and
// not in `set`; the words passed over are dropped.
template <class It>
std::optional<std::string> next_new_content_word(It& it, It end, const WordSet& set);

// Whether the question writes the verb of an "-ion" noun: "intersect" for "intersection",
// "rotated" for "rotation", "reflects" for "reflection".
bool says_verb_of(const WordSet& q, std::string_view noun);

// The "-ion" nouns that the verb `word` may be the action of ("intersect" -> "intersection",
// "rotated" -> "rotation"); whether they are words of a capability is the caller's to ask.
std::vector<std::string> action_nouns(std::string_view word);

// The verb an "-ing" or "-ed" form is of ("overlapping" -> "overlap", "crossing" -> "cross",
// "touched" -> "touch"); any other word as it is. Whether the stem is a word is the caller's
// to ask.
std::string verb_stem(std::string_view word);

// Whether `word` is the verb of an "-ion" noun of `name` ("rotate" of "Rotation of a point").
bool names_action_of(std::string_view word, std::string_view name);

// Whether `run` (at least one word) stands in `words` as one contiguous run, word for word.
bool has_word_run(const std::vector<std::string>& words, const std::vector<std::string>& run);

// How many words of `a` the set `b` holds.
size_t count_shared_words(const WordSet& a, const WordSet& b);

// The normalised parts of a symbol in lower case cut at every "_", empty parts included.
std::vector<std::string> symbol_parts(std::string_view symbol);

// The key words of the input's meaning and the normalised parts of its symbol cut at "_".
WordSet input_words(const InputSpec& input);

// The words of a symbol-like text: lower case, "-" and "_" read as blanks, not normalised.
std::vector<std::string> read_symbol_words(std::string_view text);

// Whether some word field of capability `i` holds `word`.
bool cap_has_word(const std::vector<CapEntry>& caps, size_t i, std::string_view word);

// The letters, in lower case, that tell a capability's like results apart: "abc" of median_a,
// median_b, median_c, and of l1, l2, l3 whose meanings are "weight of A", "weight of B" and
// "weight of C"; empty when no two results differ by a letter alone.
std::string member_letters(const Procedure& procedure);

// The letter, in lower case, that an output's symbol or meaning tells it apart by ('c' of
// median_c, 'b' of "weight of B"); '\0' when it writes none, or several.
char member_letter(const OutputSpec& output);

// Whether the one-letter word at `p` names a vertex or a side of a figure, and so which of its
// results is asked, rather than labelling a value: "side c", "angle C", "vertex B", "∠B", "the
// median from C", "the altitude to c", "the angle at B", "the median c". A letter before a value
// ("side c = 7", "side c is 7") or in a list of letters ("sides a, b and c are ...") labels.
// A letter of `members` (the capability's `member_letters`) picks its member after any word
// that says which ("through C", "for vertex C", "of angle B", "to side c") whatever follows it,
// and labels only a value of its own ("side c = 7", "c 8", "A = (0, 0)"), never a run of them
// ("median C: 5, 6, 8").
bool names_figure_part(const std::vector<Token>& tokens, size_t p, std::string_view members = {});

// Whether the word at `p` introduces such a letter: the part's noun of "side c", "vertex C";
// of a letter of `members`, also the word that says which ("through" of "through C", "to" of
// "to side c", "opposite" of "opposite A").
bool introduces_figure_part(const std::vector<Token>& tokens, size_t p, std::string_view members = {});

// Whether the word says which vertex or side a letter after it is of: "from", "to", "at",
// "through", "for", "of", "opposite", "on", "onto", "toward".
bool is_picking_word(std::string_view w);

// Whether the word before `p` is given one value of its own there: "c = 8", "c: 8", "c 8", "c
// is 8", "a side c of 8", "A = (1, 1)". A run of numbers ("median C: 5, 6, 8") is no value of
// one letter, "= ?" asks, and words after a mark ("median from C: sides 5, 6, 8") state nothing.
bool states_one_value(const std::vector<Token>& tokens, size_t p);

// The words around the value at `at` (the value spanning `extra` more tokens): up to six
// before it (1.0, 1.0, then 0.8) and three after it (1.5, then 0.5), stopping at a number,
// a list, a sentence or list mark and "and".
// The words of tokens in [skip_begin, skip_end) are passed over (they still count), and so is
// a letter that names a figure's part (`names_figure_part` with `members`).
std::vector<WeightedWord> read_context_words(const std::vector<Token>& tokens, size_t at, size_t extra,
                                             size_t skip_begin = 0, size_t skip_end = 0,
                                             std::string_view members = {});

// The weighted evidence of the context words for a word set: each distinct word once, its
// weight times its global weight (at least 0.5; 1.0 when unknown).
float score_context_words(const std::vector<WeightedWord>& words, const WordSet& set, const WordWeights& weights);

// The classes of inputs that `next_unread_input` walks.
enum class InputClass { Lists, Numbers, Choices };

bool input_in_class(const InputSpec& input, InputClass cls);

// The next input from `it` of the class whose symbol `read` does not hold; `it` moves past it.
template <class Map>
const InputSpec* next_unread_input(std::vector<InputSpec>::const_iterator& it,
                                   std::vector<InputSpec>::const_iterator end, InputClass cls, const Map& read) {
  while (it != end) {
    const InputSpec& input = *it++;
    if (input_in_class(input, cls) && read.find(input.symbol) == read.end()) return &input;
  }
  return nullptr;
}

template <class It>
std::optional<std::string> next_new_content_word(It& it, It end, const WordSet& set) {
  while (it != end) {
    std::string w = std::move(*it++);
    if (code_point_count(w) >= 3 && !is_stopword(w) && !is_generic_noun(w) && !set.contains(w)) return w;
  }
  return std::nullopt;
}

}  // namespace ov
