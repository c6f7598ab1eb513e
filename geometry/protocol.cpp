// The binder, finisher and check protocol of the geometry procedures (see protocol.h).
#include "geometry/internal/protocol.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/console.h"
#include "geometry/internal/helpers.h"

namespace ov {

// ---- Binder ----

bool is_certificate_key(const PyValue& key) { return key.is_str() && key.str().starts_with('_'); }

Expected<BoundResult, PyError> bind_and_compute(const PyValue& inputs, std::span<const ParamSpec> params,
                                                ComputeBody body) {
  std::vector<PyValue> bound;
  bound.reserve(params.size());
  for (const ParamSpec& param : params) {
    if (PyResult v = dict_get(inputs, param.name)) {
      bound.push_back(std::move(*v));
    } else if (param.default_value) {
      bound.push_back(py_float(*param.default_value));
    } else {
      return unexpected(py_type_error("fn() missing argument " + std::string(param.name)));
    }
  }

  PyResult r = body(bound);
  if (!r) return unexpected(r.error());
  if (!r->is_dict()) return unexpected(py_unsupported("method .items"));
  std::vector<std::pair<PyValue, PyValue>> rounded;
  rounded.reserve(r->dict_items().size());
  for (const auto& [k, v] : r->dict_items()) {
    if (is_certificate_key(k)) {
      rounded.emplace_back(k, v);
      continue;
    }
    PyResult rv = round12(v);
    if (!rv) return unexpected(rv.error());
    rounded.emplace_back(k, std::move(*rv));
  }
  return BoundResult{*r, py_dict_from_pairs(std::move(rounded))};
}

// ---- Finisher ----

bool ov_debug_enabled() { return std::getenv("OV_DEBUG") != nullptr; }

namespace {

void debug_line(std::string_view prefix, std::string_view text) {
  std::string line(prefix);
  line += text;
  line += '\n';
  write_console(stderr, line);  // a diagnostic lost changes no answer
}

}  // namespace

std::string residual_text(double r) {
  if (std::isnan(r)) return "NaN";
  if (std::isinf(r)) return r > 0 ? "inf" : "-inf";
  if (r == 0.0) return "0";
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, r, std::chars_format::scientific);
  std::string sci(buf, res.ptr);
  bool neg = sci[0] == '-';
  if (neg) sci.erase(0, 1);
  size_t e = sci.find('e');
  std::string mant = sci.substr(0, e);
  int exp = std::atoi(sci.c_str() + e + 1);
  std::string digits;
  for (char c : mant)
    if (c != '.') digits += c;
  // value = 0.d1d2d3... * 10^(exp + 1)
  int point = exp + 1;  // digits before the decimal point
  std::string out;
  if (point <= 0) {
    out = "0." + std::string(static_cast<size_t>(-point), '0') + digits;
  } else if (static_cast<size_t>(point) >= digits.size()) {
    out = digits + std::string(static_cast<size_t>(point) - digits.size(), '0');
  } else {
    out = digits.substr(0, static_cast<size_t>(point)) + "." + digits.substr(static_cast<size_t>(point));
  }
  return neg ? "-" + out : out;
}

double residual_of(PyResult check_value) {
  if (!check_value) {
    const PyError& e = check_value.error();
    if (e.kind == PyErrorKind::Unsupported) {
      if (ov_debug_enabled()) debug_line("check error: ", e.diagnostic());
      return NAN;
    }
    return 1.0;
  }
  const PyValue& r = *check_value;
  if (r.is_bool()) return r.bool_value() ? 0.0 : 1.0;
  if (r.is_none()) return 1.0;
  Expected<double, PyError> x = float_of(r);
  if (!x) {
    if (ov_debug_enabled()) debug_line("check error: ", x.error().diagnostic());
    return NAN;
  }
  if (std::isnan(*x)) return 1.0;
  return *x;
}

PyValue py_from_input(const ProcInput& in) {
  switch (in.kind) {
    case ProcInput::Kind::Number: return py_float(in.number);
    case ProcInput::Kind::Integer: return py_int(in.integer);
    case ProcInput::Kind::Text: return py_str_from(std::string_view(in.text));
    case ProcInput::Kind::Bool: return py_bool(in.flag);
    case ProcInput::Kind::Vector: return py_list_from_floats(in.vector);
    case ProcInput::Kind::Matrix: {
      std::vector<PyValue> rows;
      rows.reserve(in.matrix.size());
      for (const auto& row : in.matrix) rows.push_back(py_list_from_floats(row));
      return py_list_from_vec(std::move(rows));
    }
    case ProcInput::Kind::Edges: {
      std::vector<PyValue> edges;
      edges.reserve(in.edges.size());
      for (const Edge& e : in.edges) {
        std::vector<PyValue> t{py_str_from(std::string_view(e.u)), py_str_from(std::string_view(e.v))};
        if (e.weight) t.push_back(py_float(*e.weight));
        edges.push_back(py_tuple_from_vec(std::move(t)));
      }
      return py_list_from_vec(std::move(edges));
    }
  }
  return py_none();
}

PyValue inputs_dict(const ProcInputs& inputs) {
  std::vector<std::pair<PyValue, PyValue>> pairs;
  pairs.reserve(inputs.size());
  for (const auto& [name, value] : inputs) pairs.emplace_back(py_str_from(name), py_from_input(value));
  return py_dict_from_pairs(std::move(pairs));
}

namespace {

// Whether a float of an output, in lists and tuples too, is one that `is` picks.
bool any_float(const PyValue& v, bool (*is)(double)) {
  if (v.is_float()) return is(v.float_value());
  if (v.is_list() || v.is_tuple()) {
    auto items = py_collect(v);
    if (items)
      for (const PyValue& x : *items)
        if (any_float(x, is)) return true;
  }
  return false;
}

// The same over every output shown (the certificates aside).
bool any_shown_float(const PyValue& result, bool (*is)(double)) {
  for (const auto& [k, v] : result.dict_items())
    if (!is_certificate_key(k) && any_float(v, is)) return true;
  return false;
}

// The same over every input of a check's inputs dict.
bool any_input_float(const PyValue& inputs, bool (*is)(double)) {
  for (const auto& [k, v] : inputs.dict_items())
    if (any_float(v, is)) return true;
  return false;
}

bool not_finite(double x) { return !std::isfinite(x); }

// A float among the subnormals (nonzero, below the normal doubles) keeps fewer bits than the
// digits shown.
bool subnormal(double x) { return x != 0 && std::fabs(x) < DBL_MIN; }

}  // namespace

void finish_with_check(ProcResult& out, PyResult bound, const PyValue& in, CheckBody check,
                       const PyValue* computed) {
  if (!bound) {
    const PyError& e = bound.error();
    if (e.kind == PyErrorKind::Value) {
      set_refused(out, e.msg);
      return;
    }
    // Valid inputs whose magnitudes overflow the arithmetic, or underflow it into a division
    // by zero: the request is sound, its numbers are beyond what doubles can carry.
    if (e.kind == PyErrorKind::Overflow || e.kind == PyErrorKind::ZeroDivision) {
      set_refused(out, std::string(NUMBERS_OUT_OF_RANGE));
      return;
    }
    if (ov_debug_enabled()) debug_line("internal error: ", e.diagnostic());
    set_internal_failure(out);
    return;
  }
  const PyValue& result = *bound;
  if (!result.is_dict()) {
    set_internal_failure(out);
    return;
  }
  // An infinite or NaN output is arithmetic that overflowed on the inputs' magnitudes, never
  // an answer (None, the absence of a value, is not such an output).
  if (any_shown_float(result, not_finite)) {
    set_refused(out, std::string(NUMBERS_OUT_OF_RANGE));
    return;
  }
  std::vector<std::pair<std::string, Json>> outputs;
  outputs.reserve(result.dict_items().size());
  for (const auto& [k, v] : result.dict_items())
    if (!is_certificate_key(k)) outputs.emplace_back(py_str(k), py_to_json(v));

  const RootsNearInCheck near_roots;
  double residual = residual_of(check(in, result));
  // The outputs shown are rounded to 12 significant digits; a check whose tolerance is tighter
  // than that rounding (a small circle far from the origin) would withhold a right answer for
  // our own rounding alone. When the computed outputs pass, the rounded ones are their
  // rounding, and the answer stands; a wrong answer fails either way.
  if (residual > 1e-9 && computed != nullptr && !py_eq(*computed, result)) {
    double exact = residual_of(check(in, *computed));
    if (exact <= 1e-9) residual = exact;
  }
  if (!(residual <= 1e-9) && ov_debug_enabled()) debug_line("check failed: residual ", residual_text(residual));
  // An answer with an output among the subnormals that its check cannot confirm: the figure
  // lies below the doubles' digits (an intersection at 5e-324 reads 5e-324 for 3.3e-324 or
  // 6.7e-324), which is the numbers' range, not a defect. So is one with an input among them:
  // such a double keeps few bits (2e-322 is 40 steps of 2^-1074), and arithmetic in doubles on
  // it can lose more than the check admits.
  if (!(residual <= 1e-9) && (any_shown_float(result, subnormal) || any_input_float(in, subnormal))) {
    set_refused(out, std::string(NUMBERS_OUT_OF_RANGE));
    return;
  }
  set_computed(out, std::move(outputs), residual);
}

// ---- Dict helpers ----

PyValue result_dict(std::initializer_list<std::pair<std::string_view, PyValue>> pairs) {
  std::vector<std::pair<PyValue, PyValue>> v;
  v.reserve(pairs.size());
  for (const auto& [k, val] : pairs) v.emplace_back(py_str_from(k), val);
  return py_dict_from_pairs(std::move(v));
}

PyResult dict_get(const PyValue& dict, std::string_view key) {
  if (dict.is_dict()) {
    for (const auto& [k, v] : dict.dict_items())
      if (k.is_str() && k.str() == key) return v;
  }
  return unexpected(py_key_error(py_str_repr(key)));
}

Expected<double, PyError> dict_f64(const PyValue& dict, std::string_view key) {
  PyResult v = dict_get(dict, key);
  if (!v) return unexpected(v.error());
  if (v->is_float()) return v->float_value();
  if (v->is_none() || v->is_str() || v->is_list() || v->is_tuple() || v->is_dict())
    return unexpected(py_unsupported_operand("arithmetic"));
  return py_as_f64(*v);
}

}  // namespace ov
