// The protocol every geometry procedure follows between `run` and the engine, one
// implementation for every procedure row (geometry/internal/procedure_rows.h):
//   binder   bind_and_compute         binds the inputs to the row's parameters in row order (a
//                                     default where one is absent), calls the compute body and
//                                     rounds every result value with round12 (a certificate
//                                     for the check, see is_certificate_key, stays as it is);
//   finisher finish_with_check        turns a Value error into Refused (and numbers beyond
//                                     doubles into a refusal saying so), any other error or a
//                                     non-dict into InternalFailure, and a result dict into
//                                     Computed with the residual of the procedure's check;
//   check    the row's check          recomputes a relation from the inputs as supplied and
//                                     the rounded outputs.
// With OV_DEBUG present in the environment the finisher writes its diagnostics to stderr.
#pragma once

#ifndef OV_INSIDE_GEOMETRY
#error "geometry/internal/ is the geometry layer's own: include the layer's public headers"
#endif

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/model.h"
#include "geometry/geometry_model.h"
#include "runtime/py.h"

namespace ov {

// One parameter of a procedure: its name and, for an optional one, the float default.
// A bare name ("points") converts, so a procedure row lists names only where no default is.
struct ParamSpec {
  constexpr ParamSpec() = default;
  constexpr ParamSpec(const char* name_) : name(name_) {}
  constexpr ParamSpec(std::string_view name_, std::optional<double> default_value_)
      : name(name_), default_value(default_value_) {}

  // A list of points in the plane (x y pairs, read by parse_points): the engine counts it in
  // points, as the body does, so that a list too short or uneven is refused in those words.
  static constexpr ParamSpec points(const char* name_) {
    ParamSpec p(name_);
    p.point_dims = 2;
    return p;
  }

  // A list of points in space (x y z triples, read by parse_points3), counted the same way.
  static constexpr ParamSpec points3(const char* name_) {
    ParamSpec p(name_);
    p.point_dims = 3;
    return p;
  }

  // A list of points the body refuses when it holds more than `most` of them, whatever their
  // values: declared here so that the engine learns the limit before it reads the values.
  static constexpr ParamSpec points_at_most(const char* name_, int64_t most) {
    ParamSpec p = points(name_);
    p.most_points = most;
    return p;
  }

  // A sphere's radius whose hint offers the word "Earth" for the mean Earth radius in km:
  // the field then takes that word too, as its hint promises.
  static constexpr ParamSpec earth_radius(const char* name_, double default_value_) {
    ParamSpec p(name_, default_value_);
    p.earth_word = true;
    return p;
  }

  std::string_view name;
  std::optional<double> default_value;
  std::optional<int64_t> most_points;
  int point_dims = 0;  // coordinates per point of a list of points; 0 for any other input
  bool earth_word = false;
};

// A compute body: the bound values in declaration order in, a result dict (or error) out.
using ComputeBody = PyResult (*)(std::span<const PyValue> bound);
// A check body: (inputs dict, outputs dict) in, the check's value out.
using CheckBody = PyResult (*)(const PyValue& inputs, const PyValue& outputs);

// An entry of a body's dict whose key begins with '_' is a certificate for its check (the
// points a circle rests on, say): the check reads it beside the outputs, the binder does not
// round it and the finisher never shows it.
bool is_certificate_key(const PyValue& key);

// The binder's result: the body's dict as computed, and the same dict with round12 applied.
struct BoundResult {
  PyValue computed;
  PyValue rounded;
};

// The binder: each of `params` in order bound to the value of its name in `inputs` (the
// check's inputs dict: the body shares its values, and inputs that are no parameter are never
// looked at), or to its default when absent; then calls `body` and rebuilds its dict with
// round12. A required parameter without a value is the Type error "fn() missing argument "
// and its name (the OV_DEBUG line shows it): the engine supplies every required input, so
// only a caller that bypasses the engine gets one.
Expected<BoundResult, PyError> bind_and_compute(const PyValue& inputs, std::span<const ParamSpec> params,
                                                ComputeBody body);

// The finisher: writes `out` from the binder's (rounded) result. A Value error is a refusal
// with its text; an Overflow or ZeroDivision error, or an output that is not finite, the
// refusal NUMBERS_OUT_OF_RANGE; any other error, or a result that is not a dict, an internal
// failure. Otherwise the outputs with the residual of `check`, which reads the rounded
// outputs; when they fail it and `computed` (the dict before rounding) passes, the residual
// is that of `computed`: the check's tolerance admits the rounding of what it compares. An
// answer that fails its check with an output or an input among the subnormals is the refusal
// NUMBERS_OUT_OF_RANGE: such an output keeps fewer bits than the digits shown, such an input
// fewer than the digits read.
// `inputs` is the check's inputs dict (inputs_dict).
void finish_with_check(ProcResult& out, PyResult bound, const PyValue& inputs, CheckBody check,
                       const PyValue* computed = nullptr);

// An engine input as the runtime value a procedure receives: a float, an int, a str, a bool,
// a list of floats, a list of lists, or a list of (u, v[, weight]) tuples.
PyValue py_from_input(const ProcInput& in);

// The inputs dict of a check: one (name, py_from_input(value)) pair per entry of the map.
PyValue inputs_dict(const ProcInputs& inputs);

// The residual of a check's value: True 0.0; False, None and NaN 1.0; else float(r).
// Unsupported errors and values float() cannot read are check errors (NaN, reported under
// OV_DEBUG); any other error gives 1.0 silently.
double residual_of(PyResult check_value);

// "check failed: residual " text: plain decimal, fewest digits that read back, no exponent,
// no fraction part when whole; "NaN" and "inf" for those.
std::string residual_text(double r);

// Whether OV_DEBUG exists in the environment (read afresh on every call).
bool ov_debug_enabled();

// A result dict from (key, value) pairs, keys as strs, in the given order.
PyValue result_dict(std::initializer_list<std::pair<std::string_view, PyValue>> pairs);

// Reads a dict entry by str key: the value, or the Key error Python would raise.
PyResult dict_get(const PyValue& dict, std::string_view key);
// A dict entry read as a double for arithmetic (Key error when absent, Type error when the
// value is not a number, e.g. None).
Expected<double, PyError> dict_f64(const PyValue& dict, std::string_view key);

}  // namespace ov
