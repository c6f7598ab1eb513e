// The geometry model object: the question pack and the model's `run` entry, built once on
// first use and shared read-only by every thread.
#pragma once

#include <string_view>

#include "engine/model.h"

namespace ov {

// The refusal of a sound request whose numbers overflow or underflow the arithmetic. It names
// no input: the magnitudes of the inputs together are beyond what doubles carry.
inline constexpr std::string_view NUMBERS_OUT_OF_RANGE = "the numbers are too large or too small to compute with";

// Makes sure the model is built. The first asker builds it while later askers block until
// the build ends; a build that fails leaves the model unbuilt (the next ask tries again) and
// stops the asking thread with std::runtime_error "the bundled model data is valid: "<error>"".
// Once built, a call costs one atomic load.
void force_geometry_model();

// The one model, building it first when needed; every call returns the same reference.
const Model& geometry_model();

}  // namespace ov
