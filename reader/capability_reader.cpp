// The capability reader: its stages in order, and the collection of the values read.
#include "reader/internal/capability_reader.h"

#include "reader/internal/asked_checks.h"
#include "reader/internal/placing.h"
#include "reader/internal/question_guards.h"
#include "reader/internal/word_context.h"

namespace ov {

namespace {

// Moves the values read into the candidate in input order; notes the required inputs
// without one, and an optional input whose telling words the question says but that got
// no value.
void collect_inputs(const AskIndex& index, const Procedure& procedure, const std::vector<Token>& tokens,
                    ReadingState& state) {
  const WordSet q = question_word_set(tokens);
  Candidate& candidate = state.candidate;
  for (const InputSpec& input : procedure.inputs) {
    if (auto it = state.read_values.find(input.symbol); it != state.read_values.end()) {
      candidate.inputs.emplace_back(input.symbol, std::move(it->second));
      state.read_values.erase(it);
    } else if (input.required) {
      candidate.needs.push_back(input.symbol);
    } else if (input.type != InputType::Choice) {
      for (const std::string& w : key_words(input.meaning)) {
        if (is_generic_noun(w)) continue;
        if (q.contains(w) && index.word_weight(w) >= state.distinct_threshold) {
          candidate.doubts.push_back("the question mentions '" + w + "' of the optional input " + input.symbol +
                                     ", which is not read");
          break;
        }
      }
    }
  }
}

}  // namespace

Candidate read_for_capability(const AskIndex& index, const Pack& pack, const Procedure& procedure,
                              const std::vector<Token>& tokens) {
  ReadingState state;
  state.consumed.assign(tokens.size(), 0);
  state.candidate.key = procedure.key;
  state.distinct_threshold = distinct_threshold(index.caps.size());

  read_dimension_words(tokens, state);
  read_linear_equations(procedure, tokens, state);
  read_polynomial_equations(procedure, tokens, state);
  read_stated_assignments(index, pack, procedure, tokens, state);
  read_point_tuples(procedure, tokens, state);
  find_lists(procedure, tokens, state);
  place_lists(index, procedure, tokens, state);
  check_point_labels(procedure, tokens, state);
  read_counts_and_sizes(pack, procedure, tokens, state);
  place_numbers(index, pack, procedure, tokens, state);
  read_choices(procedure, tokens, state);
  collect_inputs(index, procedure, tokens, state);
  Candidate& candidate = state.candidate;
  check_asked_result(procedure, tokens, candidate);
  check_other_output_words(procedure, tokens, candidate);
  check_telling_words(index, procedure, tokens, state.distinct_threshold, candidate);
  check_sibling_words(index, pack, procedure, tokens, candidate);
  check_sphere_points(procedure, tokens, candidate);
  check_named_objects(index, procedure, tokens, candidate);
  check_counted_objects(procedure, tokens, candidate);
  check_related_values(index, procedure, tokens, candidate);
  check_single_point_sets(procedure, candidate);
  check_asked_phrase(procedure, tokens, candidate);
  return std::move(candidate);
}

}  // namespace ov
