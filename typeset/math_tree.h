// Formula token trees: the JSON form in which the model document writes a formula or a
// condition (nested arrays whose first element names the node's kind), and its validator.
// The typesetter assumes a tree that passed check_math_node.
#pragma once

#include <string>

#include "base/expected.h"
#include "base/json.h"

namespace ov {

// Success, or the first error met depth first, left to right: "not a node: <json>",
// "<kind>: text", "g: row", "s: em", "m: rows", "m: row" or
// "unknown node <kind> with <n> arguments". The recursion is as deep as the tree.
Expected<void, std::string> check_math_node(const Json& node);

// True when `node` is an array that starts with a string (the shape of a node).
bool is_math_node(const Json& node);

// Argument k (1-based) of a node, or null when the node has fewer.
const Json& math_arg(const Json& node, size_t k);
// The text of argument k, or the empty text when it is not a string.
const std::string& math_arg_text(const Json& node, size_t k);

}  // namespace ov
