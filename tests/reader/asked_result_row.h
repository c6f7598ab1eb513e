// What a table row of one asked result holds in common (the question, the capability it is
// for, its asked output and that output's value, a number or a name), read from its JSON line,
// and the check that an answer shows that value.
#pragma once

#include <cmath>
#include <optional>
#include <string>

#include "base/json.h"
#include "engine/records.h"

namespace ov::test {

struct AskedResultRow {
  std::string question;
  std::string capability;
  std::string target;
  std::optional<double> value;      // the asked result, when it is a number
  std::optional<std::string> text;  // the asked result, when it is a name ("hyperbola")
};

inline void read_asked_result(const Json& j, AskedResultRow& r) {
  r.question = j.find("q")->as_string();
  r.capability = j.find("capability")->as_string();
  r.target = j.find("target")->as_string();
  if (const Json* v = j.find("value"); v && v->is_number()) r.value = v->as_double();
  if (const Json* v = j.find("value"); v && v->is_string()) r.text = v->as_string();
}

// The answer's value of the row's asked result equals the row's.
inline bool answers_row(const AskedResultRow& row, const Answer& a) {
  for (const OutputValue& v : a.values) {
    if (v.symbol != row.target) continue;
    if (row.text) return v.value.is_string() && v.value.as_string() == *row.text;
    if (!row.value || !v.value.is_number()) return false;
    const double x = v.value.as_double();
    return x == *row.value || std::fabs(x - *row.value) <= 1e-9 * std::fmax(1.0, std::fabs(*row.value));
  }
  return false;
}

}  // namespace ov::test
