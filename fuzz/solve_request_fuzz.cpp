// libFuzzer target: any bytes as an engine request, answered against the geometry model and
// against a small model whose procedures take every input type, quantities with units,
// conditions and closed forms. Every answer must be valid JSON with an outcome.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/json.h"
#include "engine/engine.h"
#include "engine/pack.h"
#include "geometry/geometry_model.h"

namespace {

constexpr std::string_view kPack = R"pack({
  "kinds": {
    "number": {"unit": "1", "dim": []},
    "length": {"unit": "m", "dim": ["0", "1"]},
    "temperature": {"unit": "K", "dim": ["0", "0", "0", "0", "1"]},
    "temperature_difference": {"unit": "K", "dim": ["0", "0", "0", "0", "1"], "difference": true},
    "integer": {"unit": "1", "dim": []}
  },
  "relations": [{"key": "rel", "order": [], "symbols": {}, "forms": {}, "residual_terms": [], "residual_bounded": []}],
  "procedures": [
    {"key": "all", "name": "All", "primary": "y", "native": true, "structured_example": "solve('all')",
     "inputs": [
       {"symbol": "a", "kind": "number", "type": "number", "meaning": "a"},
       {"symbol": "l", "kind": "length", "type": "number", "required": false},
       {"symbol": "t", "kind": "temperature", "type": "number", "required": false},
       {"symbol": "d", "kind": "temperature_difference", "type": "number", "required": false},
       {"symbol": "s", "kind": "text", "type": "text", "required": false, "min_length": 1, "max_length": 20},
       {"symbol": "c", "kind": "text", "type": "choice", "required": false, "choices": ["one", "Two", "\u00c9t\u00e9"]},
       {"symbol": "n", "kind": "number", "type": "integer", "required": false, "min": 3, "max": 1000},
       {"symbol": "f", "kind": "number", "type": "boolean", "required": false},
       {"symbol": "v", "kind": "number", "type": "vector", "required": false, "min_length": 2, "max_length": 50},
       {"symbol": "m", "kind": "number", "type": "matrix", "required": false},
       {"symbol": "e", "kind": "number", "type": "edges", "required": false, "max_length": 50}
     ],
     "outputs": [{"symbol": "y", "kind": "length", "meaning": "y"}, {"symbol": "z", "kind": "text"}]},
    {"key": "closed", "name": "Closed", "primary": "y", "native": false,
     "inputs": [
       {"symbol": "a", "kind": "length", "type": "number"},
       {"symbol": "k", "kind": "integer", "type": "number", "required": false},
       {"symbol": "v", "kind": "number", "type": "vector", "required": false},
       {"symbol": "c", "kind": "text", "type": "choice", "required": false, "choices": ["p", "q"]}
     ],
     "outputs": [
       {"symbol": "y", "kind": "length", "expr": {"^": [{"s": "a"}, {"q": [1, 2]}]}},
       {"symbol": "w", "kind": "number", "expr": {"f": "exp", "a": [{"*": [{"n": -1000}, {"s": "a"}]}]}},
       {"symbol": "u", "kind": "number", "expr": {"f": "LambertW", "a": [{"s": "a"}]}}
     ],
     "conditions": [{"text": "a != 1", "diff": {"+": [{"s": "a"}, {"n": -1}]}, "op": "!="},
                    {"text": "k >= 0", "diff": {"s": "k"}, "op": ">="}],
     "equations": [{"lhs": {"*": [{"s": "y"}, {"s": "y"}]}, "rhs": {"s": "a"}}]}
  ]
})pack";

ov::ProcResult fake_run(std::string_view, const ov::ProcInputs& inputs) {
  const ov::ProcInput* a = inputs.find("a");
  double x = a ? a->number : 0.0;
  if (x < 0) return ov::ProcResult::refused("a must not be negative");
  if (x > 1e6) return ov::ProcResult::not_computed();
  return ov::ProcResult::of_outputs({{"y", ov::Json::number(x)}, {"z", ov::Json("text")}}, x == 7 ? 1.0 : 0.0);
}

const ov::Model& fixture_model() {
  static const ov::Model* model = [] {
    auto pack = ov::load_pack_text(kPack);
    if (!pack) std::abort();
    return new ov::Model{std::move(*pack), fake_run};
  }();
  return *model;
}

void check_answer(const std::string& answer) {
  auto parsed = ov::json_parse(answer);
  if (!parsed || !parsed->is_object()) std::abort();
  const ov::Json* outcome = parsed->find("outcome");
  if (!outcome || !outcome->is_string()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view request(reinterpret_cast<const char*>(data), size);
  check_answer(ov::solve_request(ov::geometry_model(), request));
  check_answer(ov::solve_request(fixture_model(), request));
  return 0;
}
