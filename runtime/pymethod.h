// obj.method(args): methods found at call time by the receiver's kind and the method's name.
// Positional arguments only; arguments past those a method reads are ignored. There are no
// bound-method objects: a method exists only inside this call.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "runtime/py.h"

namespace ov {

class Expr;

// list, tuple, dict and set methods here; str methods (runtime/pystr.h), re.Pattern and
// re.Match methods (runtime/pyre.h) and the Expr/Poly methods routed by kind. The receiver
// and the arguments are borrowed; a method that changes a list, dict or set changes the one
// shared object and returns None.
PyResult py_call_method(const PyValue& receiver, std::string_view name, std::span<const PyValue> args);

// A new reference to argument i, or Type "{name}() missing an argument".
PyResult method_arg(std::span<const PyValue> args, size_t i, std::string_view name);

// Whether s occurs in e: e itself, a term of a sum or product, a power's base or exponent,
// a function's argument (searched recursively).
bool expr_has(const Expr& e, const Expr& s);

}  // namespace ov
