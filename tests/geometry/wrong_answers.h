// A wrong answer fails its check: the check of a procedure's row, run on its right answer with
// one output changed at a time, must not pass. Shared by the topic tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "geometry/internal/procedure_rows.h"
#include "geometry/internal/protocol.h"
#include "geometry/internal/run.h"

namespace ov::testing {

// The check of procedure `id`, as the finisher runs it, on the given outputs.
inline double residual_for(std::string_view id, const ProcInputs& inputs, const PyValue& outputs) {
  for (const ProcedureRow* row : procedure_rows())
    if (row->id == id) return residual_of(row->check(inputs_dict(inputs), outputs));
  ADD_FAILURE() << "no procedure " << id;
  return NAN;
}

// An output changed as a wrong answer would be: a number in its fifth digit (an integer by
// one), a list in its first item, a text to the other answer of `other_text`.
inline PyValue wrong_value(const Json& v, const std::map<std::string, std::string>& other_text) {
  if (v.is_number())
    return v.is_integer_text() ? py_int(static_cast<int64_t>(v.as_double()) + 1) : py_float(v.as_double() * (1 + 1e-5) + 1e-5);
  if (v.is_string()) {
    auto it = other_text.find(v.as_string());
    return py_str_from(it == other_text.end() ? "?" : it->second);
  }
  std::vector<PyValue> items;
  for (const Json& x : v.items()) items.push_back(py_float(x.as_double()));
  if (!items.empty()) items[0] = wrong_value(v.items()[0], other_text);
  return py_list_from_vec(std::move(items));
}

// The answer of procedure `id` passes its check, and each of its outputs changed alone fails it.
inline void expect_checks_catch_wrong_answers(std::string_view id, const ProcInputs& inputs,
                                              const std::map<std::string, std::string>& other_text = {}) {
  SCOPED_TRACE(std::string(id));
  ProcResult right = run(id, inputs);
  ASSERT_EQ(right.kind, ProcResult::Kind::Outputs);
  ASSERT_LE(right.residual, 1e-9);
  auto as_py = [](const Json& v) -> PyValue {
    if (v.is_string()) return py_str_from(v.as_string());
    if (v.is_array()) {
      std::vector<PyValue> items;
      for (const Json& x : v.items()) items.push_back(py_float(x.as_double()));
      return py_list_from_vec(std::move(items));
    }
    return v.is_integer_text() ? py_int(static_cast<int64_t>(v.as_double())) : py_float(v.as_double());
  };
  for (size_t k = 0; k < right.outputs.size(); k++) {
    SCOPED_TRACE(right.outputs[k].first);
    std::vector<std::pair<PyValue, PyValue>> changed;
    for (size_t j = 0; j < right.outputs.size(); j++) {
      const Json& v = right.outputs[j].second;
      changed.emplace_back(py_str_from(right.outputs[j].first), j == k ? wrong_value(v, other_text) : as_py(v));
    }
    EXPECT_GT(residual_for(id, inputs, py_dict_from_pairs(std::move(changed))), 1e-9);
  }
}

}  // namespace ov::testing
