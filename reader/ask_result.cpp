// Building the ask result.
#include "reader/internal/ask_result.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "base/text.h"
#include "engine/engine.h"
#include "reader/internal/forms.h"

namespace ov {

namespace {

// The object a reason says this capability does not cover: "cone" of "the question is about
// 'cone', which this capability does not compute"; none for any other reason.
std::optional<std::string> uncovered_object(std::string_view reason) {
  static constexpr std::string_view TAIL = "', which this capability does not ";
  const size_t end = reason.find(TAIL);
  if (end == std::string_view::npos) return std::nullopt;
  const size_t begin = reason.rfind('\'', end == 0 ? 0 : end - 1);
  if (begin == std::string_view::npos || begin + 1 >= end) return std::nullopt;
  return std::string(reason.substr(begin + 1, end - begin - 1));
}

// The reasons with each said once: the checks that find the question about another object
// ("not mentioned", "not computed", "no result of it named") all tell the same thing of it, so
// only the first of them is kept.
std::vector<std::string> said_once(std::vector<std::string> reasons) {
  std::vector<std::string> objects;
  std::vector<std::string> kept;
  for (std::string& reason : reasons) {
    if (std::find(kept.begin(), kept.end(), reason) != kept.end()) continue;
    if (const std::optional<std::string> object = uncovered_object(reason)) {
      if (std::find(objects.begin(), objects.end(), *object) != objects.end()) continue;
      objects.push_back(*object);
    }
    kept.push_back(std::move(reason));
  }
  return kept;
}

// The engine's answer as a JSON object, in the engine's own member order.
Json answer_json(const Answer& answer) {
  Expected<Json, JsonError> parsed = json_parse(answer_to_json(answer));
  return parsed ? std::move(*parsed) : Json::object();
}

// The request's target: a formula's asked target, or the output a procedure's answer shows,
// so that solving the printed request again gives the value shown. The engine is still asked
// a procedure without a target (it answers every output); only the printed request names it.
std::optional<std::string> replay_target(const AskResult& result) {
  if (result.request_target || result.kind != "procedure") return result.request_target;
  if (result.answer && result.answer->outcome == SOLVED && result.answer->solved_for) return result.answer->solved_for;
  return result.target;
}

// For a solved answer whose shown output has no finite value (null, or not finite), the
// sentence that says so in the output's own meaning; none otherwise.
std::optional<std::string> output_without_value(const Model& model, std::string_view key, const Answer& answer) {
  if (answer.outcome != SOLVED || !answer.solved_for) return std::nullopt;
  for (const OutputValue& out : answer.values) {
    if (out.symbol != *answer.solved_for) continue;
    if (!out.value.is_null() && !(out.value.is_number() && !std::isfinite(out.value.as_double()))) return std::nullopt;
    std::string sentence = "The answer has no finite value of " + out.symbol;
    if (const Procedure* p = model.pack.find_procedure(key))
      for (const OutputSpec& o : p->outputs)
        if (o.symbol == out.symbol && !o.meaning.empty()) sentence += " (" + o.meaning + ")";
    return sentence + " for these values; Compute shows the other results.";
  }
  return std::nullopt;
}

}  // namespace

AskResult error_result(Outcome outcome, std::string_view message) {
  AskResult r;
  r.outcome = outcome;
  r.message = std::string(message);
  return r;
}

Json ask_result_json(const AskResult& result) {
  Json r = Json::object();
  const auto optional_text = [](const std::optional<std::string>& s) { return s ? Json(*s) : Json(); };
  const auto alternatives = [&] {
    JsonArray out;
    for (const AskAlternative& a : *result.alternatives) {
      Json alt = Json::object();
      alt.set("capability", Json(a.capability));
      alt.set("name", Json(a.name));
      out.push_back(std::move(alt));
    }
    return Json(std::move(out));
  };
  if (!result.capability) {
    r.set("outcome", Json(outcome_code(result.outcome)));
    r.set("capability", Json());
    r.set("inputs", Json::object());
    r.set("target", Json());
    r.set("message", Json(result.message));
    if (result.alternatives) r.set("alternatives", alternatives());
    if (!result.reading.empty()) r.set("reading", Json(result.reading));
    return r;
  }
  Json inputs = Json::object();
  for (const auto& [symbol, value] : result.inputs) inputs.set(symbol, input_value_to_json(value));
  Json request = Json::object();
  request.set("key", Json(*result.capability));
  request.set("inputs", inputs);
  request.set("target", optional_text(replay_target(result)));

  r.set("capability", Json(*result.capability));
  r.set("name", Json(result.name));
  r.set("kind", Json(result.kind));
  r.set("inputs", std::move(inputs));
  r.set("target", optional_text(result.target));
  r.set("request", std::move(request));
  r.set("reading", Json(result.reading));
  if (result.alternatives) r.set("alternatives", alternatives());
  r.set("outcome", Json(outcome_code(result.outcome)));
  if (result.needs) {
    JsonArray needs;
    for (const std::string& n : *result.needs) needs.emplace_back(n);
    r.set("needs", Json(std::move(needs)));
  }
  r.set("message", Json(result.message));
  if (result.answer) r.set("answer", answer_json(*result.answer));
  return r;
}

InputValue clone_input_value(const InputValue& v) { return v; }

InputList clone_inputs(const InputList& inputs) {
  InputList out;
  out.reserve(inputs.size());
  for (const auto& [symbol, value] : inputs) out.emplace_back(symbol, clone_input_value(value));
  return out;
}

std::pair<std::string, std::string> capability_title(const Model& model, std::string_view key) {
  if (const Relation* r = model.pack.find_relation(key)) return {r->name, "formula"};
  if (const Procedure* p = model.pack.find_procedure(key)) return {p->name, "procedure"};
  return {"", ""};
}

std::vector<std::string> values_left_out(const Candidate& candidate) {
  std::vector<std::string> sentences;
  // Values a sentence quotes are not counted again.
  if (candidate.unread > candidate.unread_quoted)
    sentences.push_back(std::to_string(candidate.unread - candidate.unread_quoted) +
                        " stated value(s) could not be placed");
  for (const UnplacedValue& u : candidate.free_numbers) sentences.push_back(unplaced_reason(u));
  for (const UnplacedValue& u : candidate.unplaced) sentences.push_back(unplaced_reason(u));
  return sentences;
}

AskResult solved_result(const Model& model, const Candidate& candidate, std::string_view reading,
                        std::vector<AskAlternative> alternatives) {
  auto [name, kind] = capability_title(model, candidate.key);
  const bool formula = kind == "formula";
  AskResult result;
  result.capability = candidate.key;
  result.name = name;
  result.kind = std::move(kind);
  // One entry per symbol, as a JSON object holds them.
  for (const auto& input : candidate.inputs) {
    auto same = std::find_if(result.inputs.begin(), result.inputs.end(),
                             [&](const auto& entry) { return entry.first == input.first; });
    if (same != result.inputs.end())
      same->second = input.second;
    else
      result.inputs.emplace_back(input.first, input.second);
  }
  result.target = candidate.target;
  if (formula) result.request_target = candidate.target;
  result.reading = std::string(reading);
  if (!alternatives.empty()) result.alternatives = std::move(alternatives);
  result.refused = candidate.refused;
  std::vector<std::string> refusals;
  for (const RefusedValue& r : candidate.refused) refusals.push_back(r.input + ": " + r.why);

  if (candidate.complete() && !refusals.empty()) {
    // What the question states cannot be computed with: said as the engine says a refused
    // input, and nothing is solved.
    result.outcome = INVALID_INPUT;
    result.message = name + ": " + join(refusals, "; ") + ".";
    return result;
  }
  if (candidate.complete()) {
    Answer answer = solve(model, candidate.key, candidate.inputs, result.request_target);
    // A procedure answers every output at once; a reading that names another of its outputs
    // shows that one instead, with its own unit.
    if (!formula && candidate.target) show_output(answer, *candidate.target);
    // An asked output without a finite value ("the radius of curvature of a straight line")
    // is no answer to show: the ask says so, and the form holds the values to compute the rest.
    if (const std::optional<std::string> none = output_without_value(model, candidate.key, answer)) {
      result.outcome = OUT_OF_SCOPE;
      result.message = *none;
      return result;
    }
    result.outcome = answer.outcome;
    result.message = answer.outcome == SOLVED ? name + "." : answer.message;
    result.answer = std::move(answer);
    return result;
  }
  std::vector<std::string> reasons;
  if (!candidate.needs.empty()) reasons.push_back("it needs: " + join(candidate.needs, ", "));
  reasons.insert(reasons.end(), refusals.begin(), refusals.end());
  for (std::string& left_out : values_left_out(candidate)) reasons.push_back(std::move(left_out));
  reasons.insert(reasons.end(), candidate.doubts.begin(), candidate.doubts.end());
  result.outcome = NEEDS_INPUT;
  result.needs = candidate.needs;
  result.message = "This looks like " + name + ", but the question could not be read completely (" +
                   join(said_once(std::move(reasons)), "; ") + "). Check the inputs and solve it from the form.";
  return result;
}

}  // namespace ov
