// The tables of cases the geometry tests walk. The reference tables of the procedures
// (data/gen_*_cases.py, CPython once): one case per line, "id | inputs | outcome | payload |
// residual", compared with what `run` answers (the same outcome, the same rounded outputs in
// the same order, the same refusal text and the very same residual); and rows of requests
// with the answer the engine must give.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/json.h"
#include "geometry/lib.h"
#include "geometry/run.h"

namespace ov::reference {

struct Case {
  std::string id, inputs, outcome, payload, residual;
};

inline std::vector<Case> load_cases(const std::string& file) {
  std::ifstream f(std::string(OV_TEST_DATA_DIR) + "/" + file);
  std::vector<Case> cases;
  std::string line;
  while (std::getline(f, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> p;
    for (size_t start = 0;;) {
      size_t bar = line.find(" | ", start);
      p.push_back(line.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
      if (bar == std::string::npos) break;
      start = bar + 3;
    }
    if (p.size() == 5) cases.push_back(Case{p[0], p[1], p[2], p[3], p[4]});
  }
  return cases;
}

// A number of an inputs object: JSON numbers, and "nan" / "inf" written as strings.
inline double number_of(const Json& j) {
  if (j.is_string()) return std::strtod(j.as_string().c_str(), nullptr);
  return j.as_double();
}

inline ProcInputs inputs_of(const Json& obj) {
  ProcInputs in;
  for (const auto& [name, v] : obj.members()) {
    if (v.is_array()) {
      std::vector<double> xs;
      for (const Json& x : v.items()) xs.push_back(number_of(x));
      in.set(name, ProcInput::of_vector(std::move(xs)));
    } else {
      in.set(name, ProcInput::of_number(number_of(v)));
    }
  }
  return in;
}

// Outputs compared as JSON: numbers by value and integer form, texts and nested arrays alike.
inline void expect_same_json(const Json& got, const Json& want) {
  ASSERT_EQ(got.kind(), want.kind()) << json_write(got);
  if (want.is_number()) {
    EXPECT_EQ(got.is_integer_text(), want.is_integer_text()) << json_write(got);
    EXPECT_EQ(got.as_double(), want.as_double()) << json_write(got);
  } else if (want.is_array()) {
    ASSERT_EQ(got.items().size(), want.items().size()) << json_write(got);
    for (size_t i = 0; i < want.items().size(); i++) expect_same_json(got.items()[i], want.items()[i]);
  } else {
    EXPECT_EQ(json_write(got), json_write(want));
  }
}

inline void expect_case(const Case& c) {
  SCOPED_TRACE(c.id + " " + c.inputs.substr(0, 300));
  auto in = json_parse(c.inputs);
  ASSERT_TRUE(in.has_value());
  ProcResult r = run(c.id, inputs_of(*in));
  if (c.outcome == "REFUSED") {
    ASSERT_EQ(r.kind, ProcResult::Kind::Refused);
    EXPECT_EQ(r.refusal, c.payload);
  } else if (c.outcome == "FAILED") {
    EXPECT_EQ(r.kind, ProcResult::Kind::NotComputed);
  } else {
    ASSERT_EQ(r.kind, ProcResult::Kind::Outputs);
    auto want = json_parse(c.payload);
    ASSERT_TRUE(want.has_value());
    const JsonObject& w = want->members();
    ASSERT_EQ(r.outputs.size(), w.size());
    for (size_t i = 0; i < w.size(); i++) {
      SCOPED_TRACE(w[i].first);
      EXPECT_EQ(r.outputs[i].first, w[i].first);
      expect_same_json(r.outputs[i].second, w[i].second);
    }
    const double want_residual = std::strtod(c.residual.c_str(), nullptr);
    EXPECT_TRUE((std::isnan(r.residual) && std::isnan(want_residual)) || r.residual == want_residual)
        << r.residual << " vs " << c.residual;
  }
}

// One request end to end through the engine and what its answer must say.
struct SolveRow {
  const char* request;
  const char* outcome;
  // SOLVED: the "values" member as compact JSON; NEEDS_INPUT: the start of the message
  // (which input is missing); otherwise the whole message.
  const char* expected;
};

inline void expect_solve_row(const SolveRow& row) {
  SCOPED_TRACE(row.request);
  auto answer = json_parse(solve_request(geometry_model(), row.request));
  ASSERT_TRUE(answer.has_value());
  ASSERT_NE(answer->find("outcome"), nullptr);
  EXPECT_EQ(answer->find("outcome")->as_string(), row.outcome) << json_write(*answer);
  const std::string message = answer->find("message")->as_string();
  if (std::string(row.outcome) == "SOLVED") {
    ASSERT_NE(answer->find("values"), nullptr);
    EXPECT_EQ(json_write(*answer->find("values")), row.expected);
  } else if (std::string(row.outcome) == "NEEDS_INPUT") {
    EXPECT_EQ(message.substr(0, std::string(row.expected).size()), row.expected);
  } else {
    EXPECT_EQ(message, row.expected);
  }
}

}  // namespace ov::reference
