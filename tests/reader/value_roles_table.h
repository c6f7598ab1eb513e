// The table of questions to capabilities that take two values of one kind, and of equations
// followed by a dash and words (tests/reader/data/value_roles.jsonl, written by
// gen_value_roles.py with the answers worked out in Python), read by the reader's test and by
// the window's ask-action test alike.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/json.h"
#include "tests/reader/asked_result_row.h"
#include "tests/reader/json_lines.h"

namespace ov::test {

struct ValueRoleRow : AskedResultRow {
  bool must = false;                // answered, and kept so
  bool roles = false;               // the words give each value its role
  // The values in their right roles: each input's numbers (one for a coordinate).
  std::vector<std::pair<std::string, std::vector<double>>> inputs;
  std::vector<std::string> withheld;  // roles false: inputs no value may reach
  std::string group;
};

inline std::vector<ValueRoleRow> read_value_roles(const std::string& path) {
  std::vector<ValueRoleRow> rows;
  for (const Json& j : read_json_lines(path)) {
    ValueRoleRow r;
    read_asked_result(j, r);
    r.must = j.find("must")->as_bool();
    r.roles = j.find("roles")->as_bool();
    for (const auto& [symbol, value] : j.find("inputs")->members()) {
      std::vector<double> numbers;
      if (value.is_number()) numbers.push_back(value.as_double());
      else
        for (const Json& x : value.items()) numbers.push_back(x.as_double());
      r.inputs.emplace_back(symbol, std::move(numbers));
    }
    for (const Json& s : j.find("withheld")->items()) r.withheld.push_back(s.as_string());
    r.group = j.find("group")->as_string();
    rows.push_back(std::move(r));
  }
  return rows;
}

}  // namespace ov::test
