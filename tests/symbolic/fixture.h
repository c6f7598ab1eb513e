// Small helpers of the symbolic tests: expressions read from text, printed results, and the
// function layer called with runtime values, every failure shown as "Kind: message".
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "runtime/py.h"
#include "runtime/pymethod.h"
#include "runtime/pysym.h"
#include "symbolic/install.h"
#include "symbolic/internal/symparse.h"

namespace ov::symtest {

// The expression the reader makes of the text (a test failure when it refuses).
inline Expr E(std::string_view text) {
  auto e = parse_expression(text);
  if (!e) {
    ADD_FAILURE() << "'" << text << "' refused: " << e.error();
    return Expr::nan();
  }
  return *e;
}
// The printed expression, or "refused: <message>".
inline std::string read(std::string_view text) {
  auto e = parse_expression(text);
  return e ? sym_to_string(*e) : "refused: " + e.error();
}
inline PyValue X(std::string_view text) { return py_expr_from_sym(E(text)); }
inline PyValue X(Expr e) { return py_expr_from_sym(std::move(e)); }

inline std::string shown(const PyResult& r) {
  if (r) return py_str(*r);
  std::string kind = r.error().diagnostic();
  return kind.substr(0, kind.find('(')) + ": " + r.error().msg;
}
inline std::string call(std::string_view name, std::vector<PyValue> args) { return shown(sympy_call(name, args)); }
inline std::string method(const PyValue& r, std::string_view name, std::vector<PyValue> args = {}) {
  return shown(py_call_method(r, name, args));
}

}  // namespace ov::symtest
