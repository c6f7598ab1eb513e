// `run`: the geometry model's one entry for computing. It matches a procedure id exactly
// against the rows of the registered topics (geometry/internal/procedure_rows.h), passes the inputs
// present to the binder, which takes them in the row's parameter order, and lets the
// finisher write the ProcResult with the row's check.
#pragma once

#ifndef OV_INSIDE_GEOMETRY
#error "geometry/internal/ is the geometry layer's own: include the layer's public headers"
#endif

#include <string_view>
#include <vector>

#include "engine/model.h"
#include "runtime/py.h"

namespace ov {

struct ProcedureRow;

// Writes `out`: InternalFailure for an id that is not one of the model's 76 procedure ids
// (no trimming, no case folding).
void run(ProcResult& out, std::string_view id, const ProcInputs& inputs);
// The same, as the model's RunFn entry.
ProcResult run(std::string_view id, const ProcInputs& inputs);

// Whether `id` is one of the 76 procedure ids (the pack's), and whether it has a compute body.
bool is_procedure_id(std::string_view id);
bool has_procedure(std::string_view id);
// The parameter names of procedure `id` in binding order (empty for an unknown id).
std::vector<std::string_view> procedure_params(std::string_view id);

// The binder of procedure `id` alone: binds the inputs to its row's parameters, calls its
// body and rounds the result, as `run` does before finishing. An id without a row fails
// with an Unsupported error.
PyResult bind_procedure(std::string_view id, const ProcInputs& inputs);

// Every row of every registered topic, in registration order.
std::vector<const ProcedureRow*> procedure_rows();

}  // namespace ov
