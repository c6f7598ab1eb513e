// One reading of a question by one capability: its values placed into the capability's
// inputs, the required inputs still missing, the values left over, the asked result and
// every doubt, as a `Candidate`. Never fails and never solves.
#pragma once

#ifndef OV_INSIDE_READER
#error "reader/internal/ is the reader layer's own: include the layer's public headers"
#endif

#include <vector>

#include "engine/pack.h"
#include "reader/internal/ask_index.h"
#include "reader/internal/candidate.h"
#include "reader/internal/words.h"

namespace ov {

Candidate read_for_capability(const AskIndex& index, const Pack& pack, const Procedure& procedure,
                              const std::vector<Token>& tokens);

}  // namespace ov
