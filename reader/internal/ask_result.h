// The ask result: the one JSON object that a question ends in (outcome, message, the
// capability read, its inputs and target, the engine request, the reading, alternatives,
// needs and the engine's answer), and the operations that build it. A complete reading is
// solved here through the engine; an incomplete one says why and is never solved.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/json.h"
#include "engine/model.h"
#include "engine/records.h"
#include "reader/internal/candidate.h"

namespace ov {

// {"outcome", "capability": null, "inputs": {}, "target": null, "message"}.
Json error_result(std::string_view outcome, std::string_view message);

// The result of a reading named `reading` ("form" or "reader"): solved when complete.
Json solved_result(const Model& model, const Candidate& candidate, std::string_view reading,
                   const JsonArray& alternatives);

InputValue clone_input_value(const InputValue& v);
InputList clone_inputs(const InputList& inputs);

JsonArray json_string_list(const std::vector<std::string>& texts);

// (name, "formula") for a relation, (name, "procedure") for a procedure, else ("", "").
std::pair<std::string, std::string> capability_title(const Model& model, std::string_view key);

}  // namespace ov
