// The operations that build an ask result (reader/ask.h): a complete reading is solved here
// through the engine; an incomplete one says why and is never solved.
#pragma once

#ifndef OV_INSIDE_READER
#error "reader/internal/ is the reader layer's own: include the layer's public headers"
#endif

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/model.h"
#include "engine/records.h"
#include "reader/ask.h"
#include "reader/internal/candidate.h"

namespace ov {

// A result that read no capability.
AskResult error_result(Outcome outcome, std::string_view message);

// The result of a reading named `reading` ("form" or "reader"): solved when complete;
// `alternatives` are listed only when there are some.
AskResult solved_result(const Model& model, const Candidate& candidate, std::string_view reading,
                        std::vector<AskAlternative> alternatives);

// Why values the question states are not among the candidate's inputs, a sentence each: how
// many were left without a place, then each withheld with its reason.
std::vector<std::string> values_left_out(const Candidate& candidate);

InputValue clone_input_value(const InputValue& v);
InputList clone_inputs(const InputList& inputs);

// (name, "formula") for a relation, (name, "procedure") for a procedure, else ("", "").
std::pair<std::string, std::string> capability_title(const Model& model, std::string_view key);

}  // namespace ov
