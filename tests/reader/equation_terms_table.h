// The table of questions with an equation written whole or with a term the reader does not
// read (tests/reader/data/equation_terms.jsonl, written by gen_equation_terms.py with the
// answers worked out in Python), read by the reader's test and by the window's ask-action test
// alike.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/json.h"
#include "tests/reader/json_lines.h"

namespace ov::test {

struct EquationTermRow {
  std::string question;
  std::string capability;
  std::string target;
  std::optional<double> value;      // the asked result, when it is a number
  std::optional<std::string> text;  // the asked result, when it is a name ("ellipse")
  bool must = false;                // the equation is read whole: answered, and kept so
  std::vector<std::string> coefficients;  // the inputs the equation fills
  std::optional<std::string> term;        // what the message names as not read
};

inline std::vector<EquationTermRow> read_equation_terms(const std::string& path) {
  std::vector<EquationTermRow> rows;
  for (const Json& j : read_json_lines(path)) {
    EquationTermRow r;
    r.question = j.find("q")->as_string();
    r.capability = j.find("capability")->as_string();
    r.target = j.find("target")->as_string();
    if (const Json* v = j.find("value"); v && v->is_number()) r.value = v->as_double();
    if (const Json* v = j.find("value"); v && v->is_string()) r.text = v->as_string();
    r.must = j.find("must")->as_bool();
    for (const Json& c : j.find("coefficients")->items()) r.coefficients.push_back(c.as_string());
    if (const Json* t = j.find("term"); t && t->is_string()) r.term = t->as_string();
    rows.push_back(std::move(r));
  }
  return rows;
}

}  // namespace ov::test
