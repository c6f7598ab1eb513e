// The solve engine's entry: one request for one capability, answered with an outcome code and
// a message (and, when solved, the computed values). Runs to its end on the caller's thread,
// keeps no state between calls, and may run on several threads at once over one model.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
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

// A request for one capability: its key, the inputs as supplied, and the quantity to solve
// for (a formula capability's target, or the output of a procedure the answer shows).
struct Request {
  std::string key;
  InputList inputs;
  std::optional<std::string> target;
};

// A request written as JSON text ({"key", "inputs", "target"}) to the answer's JSON text.
// Never fails: a text that is not JSON is answered UNRECOGNIZED_FORMAT.
std::string solve_request(const Model& model, std::string_view request);

// The request of a JSON request object: a "key" or "target" that is not a string reads as
// absent, the inputs as `request_inputs` reads them. The texts of the inputs are moved out of
// `request` rather than copied (a long text then costs its memory once).
Request read_request(Json&& request);

// Why a request object cannot be answered as written, or nothing when it can: a member other
// than "key", "inputs", "target" and `more_fields`, a member given twice, a "target" that is
// neither a text nor null (no target), or an input named twice. Each is INVALID_INPUT with a message saying which.
// `solve_request` answers with it; a caller that reads a request object itself asks it first.
std::optional<Answer> request_fault(const Json& request, std::span<const std::string_view> more_fields = {});

// The inputs of a request object: "inputs" as an object (member order) or as [name, value]
// pairs (a name that is not a string reads as empty, a missing value as null); at most `limit`.
InputList request_inputs(const Json& request, size_t limit = SIZE_MAX);

// An answer with the runtime work its solve took: `steps` counted on the calling thread, and
// whether the solve ran into its step limit (its answer is then the refusal that limit made).
struct MeteredAnswer {
  Answer answer;
  uint64_t steps = 0;
  bool limit_hit = false;
};

// The typed entry: `solve` of the request's parts. Never throws for want of memory: a request
// whose memory ran out is answered INTERNAL_ERROR.
Answer solve(const Model& model, const Request& request);

// `solve` allowed at most `step_limit` runtime work steps; the thread's limit is lifted again
// afterwards. What callers that spend a budget of work (the figures' sweeps) solve through.
MeteredAnswer solve_metered(const Model& model, const Request& request, uint64_t step_limit = UINT64_MAX);

// The one entry for a request: a procedure of the pack, else a relation of a formula model,
// else INVALID_INPUT "unknown capability '...'". Always returns an answer.
Answer solve(const Model& model, std::string_view key, const InputList& inputs,
             const std::optional<std::string>& target);

// The procedure path, once `key` is known to name a procedure. A procedure computes all its
// outputs at once; the answer shows the target's (value, unit, solved_for and target), its
// primary output's without one. A target that names none of its outputs is refused
// INVALID_INPUT "target '{}' is not a quantity of {}. It has: {}.".
Answer solve_procedure(const Model& model, std::string_view key, const InputList& inputs,
                       const std::optional<std::string>& target);

// A SOLVED procedure answer made to show its output `symbol` (its value and unit, as
// solved_for and target); an answer without that output stays as it is.
void show_output(Answer& answer, std::string_view symbol);

// INVALID_INPUT "{name}: {message}." carrying the si list and the primary symbol.
Answer procedure_error_answer(const Procedure& procedure,
                              const std::vector<std::pair<std::string, double>>& si,
                              std::string_view message);

// INTERNAL_ERROR with the standard defect message.
Answer internal_error_answer();

// INVALID_INPUT for a request that needs more memory than the process can have: a limit of
// this machine, not a defect of the engine.
Answer out_of_memory_answer();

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
