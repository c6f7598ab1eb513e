// The formula-model path of `solve`: a capability that is a relation between quantities with
// units. The supplied names are matched to the relation's symbols, the values converted to
// SI, declared defaults filled in, the quantity to compute chosen, the relation solver run,
// and its result judged by the relation's residual and numerical reliability.
#pragma once

#ifndef OV_INSIDE_ENGINE
#error "engine/internal/ is the engine layer's own: include the layer's public headers"
#endif

#include <optional>
#include <string>
#include <string_view>

#include "engine/model.h"
#include "engine/pack.h"
#include "engine/records.h"

namespace ov {

// The answer for a request whose key names `relation`. Always returns an answer.
Answer solve_formula_model(const Model& model, const Relation& relation, const InputList& inputs,
                           const std::optional<std::string>& target);

// The relation's symbol that `text` names, as a user may write it: the exact name, a kind
// ("kinetic energy"), a kind and role ("speed/final"), a label of the pack, or a description.
std::optional<std::string> resolve_symbol(const std::vector<RelationSymbol>& symbols, const Pack& pack,
                                          std::string_view text);

}  // namespace ov
