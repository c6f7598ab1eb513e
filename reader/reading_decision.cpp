// The reading decision among ordered candidates.
#include "reader/internal/reading_decision.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "reader/internal/ask_result.h"
#include "reader/internal/forms.h"
#include "reader/internal/phrases.h"

namespace ov {

namespace {

// Whether both candidates name the same asked quantity: the same target, or targets whose
// meanings have the same head words ("area" of a triangle and of a polygon).
bool same_quantity(const Model& model, const Candidate& a, const Candidate& r) {
  if (!a.target || !r.target) return false;
  if (*a.target == *r.target) return true;
  const std::optional<std::vector<std::string>> ra = target_head_words(model, r);
  const std::optional<std::vector<std::string>> aa = target_head_words(model, a);
  return ra && aa && *ra == *aa;
}

// Whether the later complete candidate `r` reads the question about as well as `a`: close in
// score, or (within twice the score) asking for the same quantity.
bool is_rival(const Model& model, const Candidate& a, const Candidate& r) {
  if (a.score <= 1.2f * r.score) return true;
  if (a.score > 2.0f * r.score) return false;
  return same_quantity(model, a, r);
}

// Whether the same numbers went into inputs of the same names, in the same order: two
// capabilities that read the question alike, so their answers can be compared at all.
bool same_values(const Candidate& a, const Candidate& r) {
  if (a.inputs.size() != r.inputs.size()) return false;
  for (size_t i = 0; i < a.inputs.size(); ++i)
    if (a.inputs[i].first != r.inputs[i].first ||
        !(input_value_to_json(a.inputs[i].second) == input_value_to_json(r.inputs[i].second)))
      return false;
  return true;
}

// Whether the result is solved and shows the candidate's own target (an answer that could not
// show it still carries the capability's first output).
bool shows_target(const AskResult& result, const Candidate& candidate) {
  return result.outcome == SOLVED && result.answer && result.answer->solved_for && candidate.target &&
         *result.answer->solved_for == *candidate.target;
}

// Whether two solved results show the same finite value in the same unit. The tolerance only
// absorbs rounding between two formulas for one quantity (a shoelace sum and Heron's rule); a
// different answer differs far more.
bool same_shown_value(const AskResult& a, const AskResult& r) {
  const Answer& x = *a.answer;
  const Answer& y = *r.answer;
  if (!x.value || !y.value || !std::isfinite(*x.value) || !std::isfinite(*y.value)) return false;
  if (x.unit.value_or("") != y.unit.value_or("")) return false;
  const double scale = std::max({std::fabs(*x.value), std::fabs(*y.value), 1e-300});
  return std::fabs(*x.value - *y.value) <= 1e-9 * scale;
}

// Whether the two readings refuse the same stated values for the same reasons: neither
// computes anything, and both say the same of the question.
bool same_refusals(const Candidate& a, const Candidate& r) {
  return a.refused.size() == r.refused.size() &&
         std::equal(a.refused.begin(), a.refused.end(), r.refused.begin(), [](const RefusedValue& x, const RefusedValue& y) {
           return x.input == y.input && x.why == y.why;
         });
}

// Whether every rival only reaches the best reading's own answer by another road: the same
// stated values in the same inputs, the same asked quantity, and, solved, the same value in
// the same unit; refused, the same refusals. Then the choice would change nothing the user
// sees, and is no ambiguity.
bool rivals_agree(const Model& model, const Candidate& a, const AskResult& solved_a,
                  const std::vector<const Candidate*>& rivals) {
  if (!a.refused.empty())
    return std::all_of(rivals.begin(), rivals.end(), [&](const Candidate* r) {
      return same_values(a, *r) && same_quantity(model, a, *r) && same_refusals(a, *r);
    });
  if (!shows_target(solved_a, a)) return false;
  for (const Candidate* r : rivals) {
    if (!same_values(a, *r) || !same_quantity(model, a, *r)) return false;
    const AskResult solved_r = solved_result(model, *r, "reader", {});
    if (!shows_target(solved_r, *r) || !same_shown_value(solved_a, solved_r)) return false;
  }
  return true;
}

}  // namespace

std::optional<std::vector<std::string>> target_head_words(const Model& model, const Candidate& candidate) {
  const Procedure* p = model.pack.find_procedure(candidate.key);
  if (p == nullptr || !candidate.target || p->outputs.empty()) return std::nullopt;
  for (const OutputSpec& o : p->outputs) {
    if (o.symbol != *candidate.target) continue;
    const std::vector<Token> tokens = model_text_tokens(o.meaning);
    PhraseWords phrase = read_phrase_words(tokens, 0, tokens.size());
    if (phrase.head.empty()) return std::nullopt;
    for (std::string& w : phrase.head) w = normalize_word(w);
    return std::move(phrase.head);
  }
  return std::nullopt;
}

std::vector<AskAlternative> make_alternatives(const Model& model, const std::vector<std::string>& keys) {
  std::vector<AskAlternative> out;
  for (const std::string& key : keys) out.push_back({key, capability_title(model, key).first});
  return out;
}

std::vector<std::string> top_capability_keys(const AskIndex& index, const std::vector<CapScore>& scored, size_t n) {
  std::vector<std::string> keys;
  for (size_t i = 0; i < scored.size() && i < n; ++i) keys.push_back(index.caps[scored[i].cap].key);
  return keys;
}

AskResult choose_reading(const Model& model, const AskIndex& index, const std::vector<Candidate>& candidates,
                    const std::vector<CapScore>& scored, const std::vector<std::string>& notes) {
  if (candidates.empty()) {
    const std::string why = notes.empty() ? std::string() : " (" + join(notes, "; ") + ")";
    AskResult r = error_result(OUT_OF_SCOPE, "No capability of this model reads this question" + why +
                                                 ". Search the capabilities, or use a documented example.");
    r.alternatives = make_alternatives(model, top_capability_keys(index, scored, 4));
    return r;
  }
  const Candidate& b = candidates[0];
  size_t a_at = candidates.size();
  for (size_t i = 0; i < candidates.size(); ++i)
    if (candidates[i].complete()) {
      a_at = i;
      break;
    }
  if (a_at == candidates.size()) {
    std::vector<std::string> keys;
    for (const Candidate& c : candidates)
      if (c.key != b.key && keys.size() < 4) keys.push_back(c.key);
    return solved_result(model, b, "reader", make_alternatives(model, keys));
  }
  const Candidate& a = candidates[a_at];
  std::vector<std::string> rivals;
  std::vector<const Candidate*> rival_readings;
  for (size_t i = a_at + 1; i < candidates.size(); ++i)
    if (candidates[i].complete() && is_rival(model, a, candidates[i])) {
      rivals.push_back(candidates[i].key);
      rival_readings.push_back(&candidates[i]);
    }
  if (!rivals.empty() && !rivals_agree(model, a, solved_result(model, a, "reader", {}), rival_readings)) {
    AskResult r = solved_result(model, a, "reader", make_alternatives(model, rivals));
    r.outcome = AMBIGUOUS;
    r.answer.reset();
    r.message = "This question can be read by several capabilities (" + a.key + ", " + join(rivals, ", ") +
                "): choose one.";
    return r;
  }
  // A far better incomplete reading is a rival only while the question says nothing it lacks:
  // "the angle between planes with a1 = ..." is no question of lines, however well its labels
  // fit them.
  // Nor is a reading of a capability that does not give the asked result, where the complete
  // one reads the equation the question writes ("the area of the circle x^2 + y^2 = 49", which
  // the conic classifier only names).
  if (b.key == a.key || b.score < 1.5f * a.score || b.lacks_word || (b.other_result && a.equation_read))
    return solved_result(model, a, "reader", {});
  AskResult r = solved_result(model, b, "reader", make_alternatives(model, {a.key}));
  r.outcome = AMBIGUOUS;
  r.message = "This could be " + capability_title(model, b.key).first + " or " + capability_title(model, a.key).first +
              ": choose one.";
  return r;
}

}  // namespace ov
