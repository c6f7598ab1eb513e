// The table of questions whose values belong to one object and one asked quantity
// (tests/reader/data/asked_objects.jsonl, written by gen_asked_objects.py with the answers worked
// out in Python), read by the reader's test and by the window's ask-action test alike.
#pragma once

#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/json.h"

namespace ov::test {

struct AskedObjectRow {
  std::string question;
  std::optional<std::string> capability;
  std::optional<std::string> target;
  std::optional<double> value;      // none: no capability of the model gives what is asked
  std::optional<std::string> text;  // a class asked ("obtuse"), where the answer is one
  bool must = false;                // answered today, and kept so
  std::optional<std::string> form;  // the capability offered when the question is left unanswered
  std::vector<double> point;        // the asked point's coordinates, x first; empty when none is asked
  std::string family;               // the way of asking the row stands for, where the table says
  std::optional<std::string> says;  // what the message of a question left unanswered holds
};

inline std::vector<AskedObjectRow> read_asked_objects(const std::string& path) {
  std::vector<AskedObjectRow> rows;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    Expected<Json, JsonError> j = json_parse(line);
    if (!j) continue;
    AskedObjectRow r;
    r.question = j->find("q")->as_string();
    if (const Json* c = j->find("capability"); c && c->is_string()) r.capability = c->as_string();
    if (const Json* t = j->find("target"); t && t->is_string()) r.target = t->as_string();
    if (const Json* v = j->find("value"); v && v->is_number()) r.value = v->as_double();
    if (const Json* t = j->find("text"); t && t->is_string()) r.text = t->as_string();
    r.must = j->find("must")->as_bool();
    if (const Json* f = j->find("form"); f && f->is_string()) r.form = f->as_string();
    if (const Json* f = j->find("family"); f && f->is_string()) r.family = f->as_string();
    if (const Json* p = j->find("point"); p && p->is_array())
      for (const Json& c : p->items()) r.point.push_back(c.as_double());
    if (const Json* s = j->find("says"); s && s->is_string()) r.says = s->as_string();
    rows.push_back(std::move(r));
  }
  return rows;
}

}  // namespace ov::test
