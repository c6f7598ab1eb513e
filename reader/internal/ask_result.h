// The ask result: what a question ends in (outcome, message, the capability read, its inputs
// and target, the engine request, the reading, alternatives, needs and the engine's answer),
// the operations that build it, and its JSON object for the command line. A complete
// reading is solved here through the engine; an incomplete one says why and is never solved.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/json.h"
#include "engine/model.h"
#include "engine/records.h"
#include "reader/internal/candidate.h"

namespace ov {

// Another capability that reads the question about as well.
struct AskAlternative {
  std::string capability;  // its key
  std::string name;        // its name; empty when the model has no such capability
};

struct AskResult {
  Outcome outcome = Outcome::InternalError;  // SOLVED, NEEDS_INPUT, AMBIGUOUS or another
  std::string message;
  // The key of the read capability; none when no capability was read (then name, kind,
  // inputs, target and the request's target stay empty and no answer is held).
  std::optional<std::string> capability;
  std::string name;
  std::string kind;  // "formula", "procedure", or empty for a key the model does not have
  // The read inputs, one per symbol (a repeated symbol keeps its first place and last value).
  InputList inputs;
  std::optional<std::string> target;          // the asked output as read
  std::optional<std::string> request_target;  // what the engine was asked: a formula's target only
  std::string reading;                        // "form", "reader", or empty
  // Present (maybe empty) when the result lists them.
  std::optional<std::vector<AskAlternative>> alternatives;
  std::optional<std::vector<std::string>> needs;  // an incomplete reading's missing inputs
  std::optional<Answer> answer;                   // the engine's answer when it was solved
};

// The ask result as its JSON object. Without a capability: "outcome", "capability": null,
// "inputs": {}, "target": null, "message", then "alternatives" and "reading" when present.
// With one: "capability", "name", "kind", "inputs", "target", "request" {"key", "inputs",
// "target"}, "reading", "alternatives" when present, "outcome", "needs" when present,
// "message", "answer" when present.
Json ask_result_json(const AskResult& result);

// A result that read no capability.
AskResult error_result(Outcome outcome, std::string_view message);

// The result of a reading named `reading` ("form" or "reader"): solved when complete;
// `alternatives` are listed only when there are some.
AskResult solved_result(const Model& model, const Candidate& candidate, std::string_view reading,
                        std::vector<AskAlternative> alternatives);

InputValue clone_input_value(const InputValue& v);
InputList clone_inputs(const InputList& inputs);


// (name, "formula") for a relation, (name, "procedure") for a procedure, else ("", "").
std::pair<std::string, std::string> capability_title(const Model& model, std::string_view key);

}  // namespace ov
