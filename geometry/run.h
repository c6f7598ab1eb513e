// `run`: the geometry model's one entry for computing. It matches a procedure id exactly,
// passes the inputs present as keyword arguments in the procedure's parameter order to the
// binder call_<id>, and lets the finisher finish_<id> write the ProcResult.
#pragma once

#include <string_view>
#include <vector>

#include "engine/model.h"

namespace ov {

// Writes `out`: InternalFailure for an id that is not one of the model's 76 procedure ids
// (no trimming, no case folding) or whose procedure this build does not carry yet.
void run(ProcResult& out, std::string_view id, const ProcInputs& inputs);
// The same, as the model's RunFn entry.
ProcResult run(std::string_view id, const ProcInputs& inputs);

// Whether `id` is one of the 76 procedure ids, and whether this build computes it.
bool is_procedure_id(std::string_view id);
bool has_procedure(std::string_view id);
// The parameter names of procedure `id` in binding order (empty for an unknown id).
std::vector<std::string_view> procedure_params(std::string_view id);

}  // namespace ov
