// Building the ask result.
#include "reader/internal/ask_result.h"

#include <cmath>

#include "base/text.h"
#include "engine/engine.h"
#include "reader/internal/forms.h"

namespace ov {

namespace {

// The engine's answer as a JSON object, in the engine's own member order.
Json answer_json(const Answer& answer) {
  Expected<Json, JsonError> parsed = json_parse(answer_to_json(answer));
  return parsed ? std::move(*parsed) : Json::object();
}

// A procedure answers every output at once and shows its primary one; a reading that names
// another of its outputs shows that one instead, with its own unit. An asked output the
// answer does not hold leaves the answer as it is.
void show_asked_output(Answer& answer, const std::string& asked) {
  if (answer.outcome != SOLVED || (answer.solved_for && *answer.solved_for == asked)) return;
  for (const OutputValue& out : answer.values) {
    if (out.symbol != asked) continue;
    answer.solved_for = asked;
    answer.target = asked;
    answer.unit = out.unit;
    answer.value.reset();
    if (out.value.is_number() && std::isfinite(out.value.as_double())) answer.value = out.value.as_double();
    return;
  }
}

}  // namespace

Json error_result(std::string_view outcome, std::string_view message) {
  Json r = Json::object();
  r.set("outcome", Json(outcome));
  r.set("capability", Json());
  r.set("inputs", Json::object());
  r.set("target", Json());
  r.set("message", Json(message));
  return r;
}

InputValue clone_input_value(const InputValue& v) { return v; }

InputList clone_inputs(const InputList& inputs) {
  InputList out;
  out.reserve(inputs.size());
  for (const auto& [symbol, value] : inputs) out.emplace_back(symbol, clone_input_value(value));
  return out;
}

JsonArray json_string_list(const std::vector<std::string>& texts) {
  JsonArray out;
  out.reserve(texts.size());
  for (const std::string& t : texts) out.emplace_back(t);
  return out;
}

std::pair<std::string, std::string> capability_title(const Model& model, std::string_view key) {
  if (const Relation* r = find_capability(model.pack.relations, key)) return {r->name, "formula"};
  if (const Procedure* p = find_capability(model.pack.procedures, key)) return {p->name, "procedure"};
  return {"", ""};
}

Json solved_result(const Model& model, const Candidate& candidate, std::string_view reading,
                   const JsonArray& alternatives) {
  const auto [name, kind] = capability_title(model, candidate.key);
  Json inputs = Json::object();
  for (const auto& [symbol, value] : candidate.inputs) inputs.set(symbol, input_value_to_json(value));
  const bool formula = kind == "formula";
  Json request = Json::object();
  request.set("key", Json(candidate.key));
  request.set("inputs", inputs);
  request.set("target", formula && candidate.target ? Json(*candidate.target) : Json());

  Json result = Json::object();
  result.set("capability", Json(candidate.key));
  result.set("name", Json(name));
  result.set("kind", Json(kind));
  result.set("inputs", inputs);
  result.set("target", candidate.target ? Json(*candidate.target) : Json());
  result.set("request", std::move(request));
  result.set("reading", Json(reading));
  if (!alternatives.empty()) result.set("alternatives", Json(alternatives));

  if (candidate.complete()) {
    const std::optional<std::string> target = formula ? candidate.target : std::nullopt;
    Answer answer = solve(model, candidate.key, candidate.inputs, target);
    if (!formula && candidate.target) show_asked_output(answer, *candidate.target);
    result.set("outcome", Json(answer.outcome));
    result.set("message", Json(answer.outcome == SOLVED ? name + "." : answer.message));
    result.set("answer", answer_json(answer));
    return result;
  }
  std::vector<std::string> reasons;
  if (!candidate.needs.empty()) reasons.push_back("it needs: " + join(candidate.needs, ", "));
  if (candidate.unread > 0) reasons.push_back(std::to_string(candidate.unread) + " stated value(s) could not be placed");
  reasons.insert(reasons.end(), candidate.doubts.begin(), candidate.doubts.end());
  result.set("outcome", Json(NEEDS_INPUT));
  result.set("needs", Json(json_string_list(candidate.needs)));
  result.set("message", Json("This looks like " + name + ", but the question could not be read completely (" +
                             join(reasons, "; ") + "). Check the inputs and solve it from the form."));
  return result;
}

}  // namespace ov
