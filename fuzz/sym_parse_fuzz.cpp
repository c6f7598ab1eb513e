// libFuzzer target: any bytes as an expression text for the reader behind S() (invalid UTF-8
// included). A refusal must carry a message; an accepted expression must be defined, print,
// evaluate and differentiate without crashing or running away.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "runtime/pysym.h"
#include "symbolic/install.h"
#include "symbolic/internal/sym.h"
#include "symbolic/internal/symparse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ov::symbolic_install();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ov::Expected<ov::Expr, std::string> e = ov::parse_expression(text);
  if (!e) {
    if (e.error().empty()) std::abort();
    return 0;
  }
  if (ov::sym_contains_undefined(*e)) std::abort();
  if (ov::sym_to_string(*e).empty()) std::abort();
  (void)ov::sym_eval_f64(*e, ov::no_symbol_values);
  (void)ov::pysym_eval_f64(*e, ov::no_symbol_values);
  ov::Expr d = ov::sym_diff(*e, "x");
  if (ov::sym_to_string(d).empty()) std::abort();
  return 0;
}
