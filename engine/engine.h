// The solve engine's entry: one request for one capability, answered with an outcome code and
// a message (and, when solved, the computed values). Runs to its end on the caller's thread,
// keeps no state between calls, and may run on several threads at once over one model.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/expected.h"
#include "engine/model.h"
#include "engine/pack.h"
#include "engine/records.h"
#include "engine/units.h"

namespace ov {

// A request written as JSON text ({"key", "inputs", "target"}) to the answer's JSON text.
// Never fails: a text that is not JSON is answered UNRECOGNIZED_FORMAT. A request that reads
// replaces the calling thread's last answer (below).
std::string solve_request(const Model& model, std::string_view request);

// The inputs of a request object: "inputs" as an object (member order) or as [name, value]
// pairs (a name that is not a string reads as empty, a missing value as null); at most `limit`.
InputList request_inputs(const Json& request, size_t limit = SIZE_MAX);

// The compact JSON text of [key, inputs, target] of a request object (a missing member as
// null): what tells a later request on the same thread that it asks for the same answer.
std::string request_cache_key(const Json& request);

// The calling thread's last SOLVED answer of solve_request, with its request's cache key and
// the work steps its solve took, so that the figures asked for right after reuse it.
struct LastAnswer {
  Answer answer;
  std::string key;
  uint64_t steps = 0;
};
// Null when the thread's last request read was not SOLVED, or it made none.
const LastAnswer* last_answer();

// The one entry for a request: a procedure of the pack, else a relation of a formula model,
// else INVALID_INPUT "unknown capability '...'". Always returns an answer.
Answer solve(const Model& model, std::string_view key, const InputList& inputs,
             const std::optional<std::string>& target);

// The procedure path, once `key` is known to name a procedure.
Answer solve_procedure(const Model& model, std::string_view key, const InputList& inputs,
                       const std::optional<std::string>& target);

// INVALID_INPUT "{name}: {message}." carrying the si list and the primary symbol.
Answer procedure_error_answer(const Procedure& procedure,
                              const std::vector<std::pair<std::string, double>>& si,
                              std::string_view message);

// INTERNAL_ERROR with the standard defect message.
Answer internal_error_answer();

// INVALID_INPUT "cannot read {symbol}={repr}: give a number and a unit of {kind} (e.g. '3 {unit}')."
Answer unit_error_answer(std::string_view symbol, const InputValue& value, const Kind& kind);

// A supplied quantity read against its kind: the number and unit text as written, and the
// value in SI (the unit's offset applies only to a kind that is not a difference).
struct Quantity {
  double number = 0.0;
  std::string unit;
  double si = 0.0;
};
// The answer that refuses the input when its value, unit text or dimensions do not fit the kind.
Expected<Quantity, Answer> read_quantity(std::string_view symbol, const InputValue& value, const Kind& kind);
// number * unit.factor, plus the unit's offset unless the kind measures differences.
double to_si(double number, const Unit& unit, const Kind& kind);

// A kind or symbol name as words: every "_" a blank.
std::string underscores_to_spaces(std::string_view s);

// The unit text of a kind: empty for "number" and for a kind the pack does not have.
std::string kind_unit(const Model& model, std::string_view kind);

// The working state a finished procedure request hands to `finish_answer`.
struct ProcedureState {
  std::vector<std::pair<std::string, double>> si;     // numeric inputs in SI, first-seen order
  std::vector<std::string> number_order;
  std::unordered_map<std::string, double> si_numbers;  // symbol -> SI value
  // Text and choice inputs in the order each symbol was first supplied, so answers come out
  // the same on every run.
  std::vector<std::pair<std::string, std::string>> text_inputs;
};

// The answer built from a procedure's outputs: SOLVED when the residual is at most 1e-9,
// otherwise INTERNAL_ERROR without values.
Answer finish_answer(const Procedure& procedure, std::vector<OutputValue> outputs, double residual,
                     const ProcedureState& state, const Model& model);

}  // namespace ov
