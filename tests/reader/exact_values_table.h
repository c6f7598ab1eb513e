// The table of boundary cases written exactly (tests/reader/data/exact_values.jsonl, written by
// gen_exact_values.py there with the decisions worked out on Python's fractions), read by the
// reader's test and by the window's ask-action test alike: each row's request, the question
// that asks it, and what an answer to it must show.
#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/json.h"
#include "engine/records.h"
#include "tests/reader/json_lines.h"

namespace ov::test {

struct ExactValuesRow {
  Json json;  // the row as written
  std::string key, output, form;
  std::string request;  // {"key", "inputs", "target"}, as ov-solve reads it
  std::optional<std::string> question;
  bool read = false;  // the question is read into exactly the row's inputs
};

inline std::vector<ExactValuesRow> read_exact_values(const std::string& path) {
  std::vector<ExactValuesRow> rows;
  for (Json& j : read_json_lines(path)) {
    ExactValuesRow r;
    r.key = j.find("key")->as_string();
    r.output = j.find("output")->as_string();
    r.form = j.find("form")->as_string();
    Json request = Json::object();
    request.set("key", Json(r.key));
    request.set("inputs", *j.find("inputs"));
    request.set("target", Json(r.output));
    r.request = json_write(request);
    if (const Json* q = j.find("q")) r.question = q->as_string();
    if (const Json* read = j.find("read")) r.read = read->as_bool();
    r.json = std::move(j);
    rows.push_back(std::move(r));
  }
  return rows;
}

// What is wrong with the answer for the row, or nothing. A value of 0 is 0 exactly: a point on
// a line or a plane is on it, not 1e-17 from it; a value "shown" is the twelve digits shown.
inline std::optional<std::string> exact_values_fault(const ExactValuesRow& row, const Answer& a) {
  const Json& j = row.json;
  if (const Json* refusal = j.find("refusal")) {
    if (a.outcome == INVALID_INPUT && a.message.find(refusal->as_string()) != std::string::npos) return std::nullopt;
    return "not refused with '" + refusal->as_string() + "': " + a.message;
  }
  if (const Json* roots = j.find("root")) {
    if (a.outcome == INVALID_INPUT && a.message.find("turns on more digits of") != std::string::npos)
      for (const Json& root : roots->items())
        if (a.message.find(root.as_string() + " than a double holds") != std::string::npos) return std::nullopt;
    return "not refused for a root: " + a.message;
  }
  if (a.outcome != SOLVED) return "not solved: " + a.message;
  if (j.find("solved")) return std::nullopt;
  const Json& want = *j.find("value");
  for (const OutputValue& v : a.values) {
    if (v.symbol != row.output) continue;
    const bool right = want.is_string()
                           ? v.value.is_string() && v.value.as_string() == want.as_string()
                           : v.value.is_number() && (want.as_double() == 0 || j.find("shown")
                                                         ? v.value.as_double() == want.as_double()
                                                         : std::fabs(v.value.as_double() - want.as_double()) <=
                                                               1e-9 * std::fmax(1.0, std::fabs(want.as_double())));
    if (right) return std::nullopt;
    return row.output + " is " + json_write(v.value) + ", not " + json_write(want);
  }
  return "no " + row.output;
}

}  // namespace ov::test
