// What a pack must be before anything answers with it: no field given twice in one of its
// records; capability keys given once, procedures' and relations' alike; for a procedure, a
// name that is text, symbols declared once and without control characters, kinds the pack
// defines, input types the engine reads, formulas over the symbols it declares, and a primary
// output among its outputs; in every formula, procedures' and relations' alike, no ratio
// without both its numbers and no function called without an argument. The reading itself stays lenient about what it can do without (a
// missing text is empty); these are what a request or a page would otherwise meet as an
// answer that is wrong, or a defect.
#pragma once

#ifndef OV_INSIDE_ENGINE
#error "engine/internal/ is the engine layer's own: include the layer's public headers"
#endif

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/json.h"
#include "engine/pack.h"

namespace ov {

// The capability keys met so far, each with what it is the key of ("procedure" or
// "relation"): a request names either by its key alone, so no two may share one.
using CapabilityKeys = std::unordered_map<std::string, std::string_view>;

// The first field that one of the pack's records (the pack itself, a kind, a relation and its
// parts, a procedure and its parts, a formula's node) gives twice in one object, where the
// last would silently win over the first; nothing when there is none. The maps of names
// ("kinds", "labels", a relation's "symbols" and "forms") keep a name's last entry, and the
// documented questions and terms are the question reader's, kept as they are.
std::optional<std::string> field_given_twice_fault(const Json& root);

// Why the relation `r`, read from `item`, cannot be part of a pack, or nothing. `keys` holds
// the capability keys before it; its own joins them.
std::optional<std::string> relation_fault(const Json& item, const Relation& r, CapabilityKeys& keys);

// Why the procedure `p`, read from `item`, cannot be part of `pack` (whose kinds are read),
// or nothing. `keys` holds the capability keys before it; its own joins them.
std::optional<std::string> procedure_fault(const Json& item, const Procedure& p, const Pack& pack, CapabilityKeys& keys);

}  // namespace ov
