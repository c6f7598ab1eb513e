// The geometry model object: the question pack and the model's `run` entry, built once on
// first use and shared read-only by every thread.
#pragma once

#include "engine/model.h"

namespace ov {

// The model, built on the first call (thread-safe). A built-in pack that does not load is a
// defect of the program's own data: the error is printed and the process stops.
const Model& geometry_model();

}  // namespace ov
