// The table of questions whose values are written with words around them
// (tests/reader/data/around_numbers.jsonl, written by gen_around_numbers.py with the answers
// worked out in Python), read by the reader's test and by the window's ask-action test alike.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/json.h"
#include "tests/reader/json_lines.h"

namespace ov::test {

struct AroundNumberRow {
  std::string question;
  std::string capability;           // the capability the question is for
  std::string target;               // its asked output
  std::string input;                // the input the words around the number give
  std::optional<double> value;      // the asked output's value; none where no one value is read
  bool read = false;                // words the reader reads: answered when there is a value
  std::optional<std::string> said;  // what the message says of a number left unread
};

inline std::vector<AroundNumberRow> read_around_numbers(const std::string& path) {
  std::vector<AroundNumberRow> rows;
  for (const Json& j : read_json_lines(path)) {
    AroundNumberRow r;
    r.question = j.find("q")->as_string();
    r.capability = j.find("capability")->as_string();
    r.target = j.find("target")->as_string();
    r.input = j.find("input")->as_string();
    if (const Json* v = j.find("value"); v && v->is_number()) r.value = v->as_double();
    r.read = j.find("read")->as_bool();
    if (const Json* s = j.find("said"); s && s->is_string()) r.said = s->as_string();
    rows.push_back(std::move(r));
  }
  return rows;
}

}  // namespace ov::test
