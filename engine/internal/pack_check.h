// What a procedure of a pack must be before anything answers with it: a key given once, a
// name that is text, symbols without control characters, kinds the pack defines, input types
// the engine reads, and a primary output among its outputs. The reading itself stays
// lenient about what it can do without (a missing text is empty); these are what a request
// or a page would otherwise meet as an answer that is wrong, or a defect.
#pragma once

#ifndef OV_INSIDE_ENGINE
#error "engine/internal/ is the engine layer's own: include the layer's public headers"
#endif

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "base/json.h"
#include "engine/pack.h"

namespace ov {

// Why the procedure `p`, read from `item`, cannot be part of `pack` (whose kinds are read),
// or nothing. `keys` holds the keys of the procedures before it; its own key joins them.
std::optional<std::string> procedure_fault(const Json& item, const Procedure& p, const Pack& pack,
                                           std::unordered_set<std::string>& keys);

}  // namespace ov
