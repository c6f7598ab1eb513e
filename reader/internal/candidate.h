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
#include "reader/ask.h"
#include "reader/internal/words.h"

namespace ov {

struct AskIndex;

// A stated value that a reading keeps out of its inputs: the question's words flag it as
// another quantity, a modified one or one in a unit not converted, or the reading is of another
// object or result than the question's. The form of an unanswered question is filled from the
// inputs, so a doubted value placed there would compute another question's answer.
struct UnplacedValue {
  std::string stated;  // as the question writes it ("8", "30 cm"), or the withheld values joined
  std::string why;     // lower case, no full stop, in the question's words
};

// "stated but not placed: 8 (the words before 8 name the diameter, not radius)".
std::string unplaced_reason(const UnplacedValue& value);

// A value read and the text that writes it as the question does ("1/6", "√18", "-25/6").
using WrittenNumber = std::pair<double, std::string>;

// A value as a question writes it: "4" (not the form's "4.0"), a list's numbers joined by ", ",
// a number that `written` holds as its text ("5/6", not 0.8333333333333334).
std::string stated_text(const Json& value, const std::vector<WrittenNumber>& written);

// A number no double holds ("1e400", "1e-400" held as 0) that an input's value was worked out
// from where no one number of the question is the value: a coordinate of a tuple, a coefficient
// of an equation. The input is refused for it as it would be for the number written alone.
struct BeyondNumber {
  Token number;              // as written, valued as the doubles hold it
  std::optional<size_t> at;  // its token, where it stands alone in the question (in an equation)
};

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
  bool other_result = false;         // the question asks for a result this capability does not give
  bool lacks_word = false;           // the question says a telling word this capability does not know
  std::vector<UnplacedValue> unplaced;
  // The stated numbers among `unread` that no input took and no other sentence quotes, as
  // written ("7, 8, 9") with why; and how many of `unread` these or `unplaced` quote.
  std::vector<UnplacedValue> free_numbers;
  size_t unread_quoted = 0;
  // The token of the number each input was read from, where it was read from one number.
  std::vector<std::pair<std::string, size_t>> value_positions;
  // The text of such a number whose value does not write it, by input symbol: one no double
  // holds ("NaN", "1e400", "1e-400" held as 0), which a value taken out is quoted by.
  std::vector<std::pair<std::string, std::string>> unheld_texts;
  // The inputs worked out from a number beyond the doubles, by input symbol.
  std::vector<std::pair<std::string, BeyondNumber>> beyond_numbers;
  // Inputs placed from numbers no computation can take; the reading is complete all the same
  // (the question stated them), but is not solved.
  std::vector<RefusedValue> refused;
  // The values the question writes as fractions or roots, with their texts (written_numbers.h).
  std::vector<WrittenNumber> written;

  bool complete() const { return unread == 0 && needs.empty() && doubts.empty() && unplaced.empty(); }
};

// What the stages of one capability reading hand each other; dropped when the reading ends.
struct ReadingState {
  std::vector<unsigned char> consumed;  // one flag per token
  std::unordered_map<std::string, InputValue> read_values;  // by input symbol
  std::vector<std::pair<size_t, Json>> found_lists;         // (first token, value), question order
  Candidate candidate;
  float distinct_threshold = 0.0f;
  std::string sized_noun;  // a phrase read as a value says "major" or "minor" of this noun
  std::unordered_map<std::string, size_t> value_positions;  // by input symbol: the number read
  std::unordered_map<std::string, BeyondNumber> beyond_numbers;  // by input symbol
  // Each point read whole from a tuple or "the origin": that token and the symbol of the
  // point's first coordinate.
  std::vector<std::pair<size_t, std::string>> placed_points;
  // Why a stage that reads values found the question another capability's ("the circle is
  // written by its equation, and this capability takes no circle of that equation"): once the
  // values are collected, none of them stays in the form.
  std::optional<std::string> not_the_question;
  // Values read from an equation that a fraction or a root went into, with their texts ("√18",
  // the radius of x^2 + y^2 = 18; "-25/6" of 3x + 4y = 25/6): see written_numbers.h.
  std::vector<WrittenNumber> written_numbers;
};

// Takes the input read from the number at token `position` out of the candidate's inputs
// (into `needs` when required) and notes it as stated but not placed. False when no input was
// read from that number.
bool withhold_value_at(Candidate& candidate, const Procedure& procedure, size_t position, const std::string& stated,
                       const std::string& why);

// Takes every input read out of the candidate (the required ones into `needs`) and notes
// them as stated but not placed: the question is not one this capability answers, so none
// of its values belongs in the capability's form. When none was read, `why` is a doubt.
void withhold_values(Candidate& candidate, const Procedure& procedure, const std::string& why);

// Takes the named inputs out of the candidate as `withhold_values` takes them all; false when
// the candidate holds none of them.
bool withhold_inputs(Candidate& candidate, const Procedure& procedure, const std::vector<std::string>& symbols,
                     const std::string& why);

// Refuses the input for `why` (lower case, no full stop), once: its value made NaN, so that no
// form shows it and no computation takes it. The reading stays complete, and is not solved.
void refuse_input(Candidate& candidate, const std::string& symbol, const std::string& why);

// What the capability computes, for a message that says so: its results of the whole object,
// named by their symbols ("the volume, lateral area and total area of the whole").
std::string whole_results(const Procedure& procedure);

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
