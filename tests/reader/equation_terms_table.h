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
#include "tests/reader/asked_result_row.h"
#include "tests/reader/json_lines.h"

namespace ov::test {

struct EquationTermRow : AskedResultRow {
  bool must = false;                // the equation is read whole: answered, and kept so
  std::vector<std::string> coefficients;  // the inputs the equation fills
  std::optional<std::string> term;        // what the message names as not read
};

inline std::vector<EquationTermRow> read_equation_terms(const std::string& path) {
  std::vector<EquationTermRow> rows;
  for (const Json& j : read_json_lines(path)) {
    EquationTermRow r;
    read_asked_result(j, r);
    r.must = j.find("must")->as_bool();
    for (const Json& c : j.find("coefficients")->items()) r.coefficients.push_back(c.as_string());
    if (const Json* t = j.find("term"); t && t->is_string()) r.term = t->as_string();
    rows.push_back(std::move(r));
  }
  return rows;
}

}  // namespace ov::test
