// Rows of requests that the geometry tests send through the engine, each with the answer the
// engine must give.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "base/json.h"
#include "engine/engine.h"
#include "geometry/geometry_model.h"

namespace ov::testing {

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

// An answer that the checks hold back: computed, but never shown as SOLVED.
inline void expect_withheld(const char* request) {
  auto answer = json_parse(solve_request(geometry_model(), request));
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->find("outcome")->as_string(), "INTERNAL_ERROR") << request;
  EXPECT_EQ(answer->find("message")->as_string(),
            "I computed a value but it did not pass the checks, so I am not showing it.") << request;
}

}  // namespace ov::testing
