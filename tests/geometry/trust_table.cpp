// The runner of the differential trust tables (see trust_table.h).
#include "trust_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "base/json.h"
#include "engine/engine.h"
#include "geometry/geometry_model.h"

namespace ov::testing {

namespace {

// The shown value named `name` in the answer's "values" rows ([name, value, unit]), or nullptr.
const Json* shown_value(const Json& answer, const std::string& name) {
  const Json* values = answer.find("values");
  if (values == nullptr || !values->is_array()) return nullptr;
  for (const Json& row : values->items())
    if (row.is_array() && row.items().size() >= 2 && row.items()[0].is_string() && row.items()[0].as_string() == name)
      return &row.items()[1];
  return nullptr;
}

// A shown number against its exact value (as text: its double is within half an ulp, far
// inside the tolerance): right within 1e-9 of max(|exact|, floor).
void expect_number(const Json& got, const std::string& exact_text, const std::string& floor_text) {
  ASSERT_TRUE(got.is_number()) << json_write(got);
  const double exact = std::strtod(exact_text.c_str(), nullptr);
  const double floor = std::strtod(floor_text.c_str(), nullptr);
  const double tolerance = 1e-9 * std::fmax(std::fabs(exact), floor);
  EXPECT_LE(std::fabs(got.as_double() - exact), tolerance) << "shown " << json_write(got) << ", exact " << exact_text;
}

// A shown number, or a list (of lists) of them, against the exact texts in the same shape.
void expect_numbers(const Json& got, const Json& exact, const std::string& floor_text) {
  if (exact.is_string()) {
    expect_number(got, exact.as_string(), floor_text);
    return;
  }
  ASSERT_TRUE(got.is_array() && got.items().size() == exact.items().size()) << json_write(got);
  for (size_t i = 0; i < exact.items().size(); ++i) {
    SCOPED_TRACE(i);
    expect_numbers(got.items()[i], exact.items()[i], floor_text);
  }
}

void expect_output(const Json& answer, const std::string& name, const Json& want) {
  SCOPED_TRACE(name);
  const Json* got = shown_value(answer, name);
  ASSERT_NE(got, nullptr) << "missing";
  const std::string kind = want.items()[0].as_string();
  if (kind == "num") {
    expect_number(*got, want.items()[1].as_string(), want.items()[2].as_string());
  } else if (kind == "pts" || kind == "nums") {
    // A list of points [x, y] or of numbers, element by element, with the one floor.
    expect_numbers(*got, want.items()[1], want.items()[2].as_string());
  } else if (kind == "int") {
    ASSERT_TRUE(got->is_number()) << json_write(*got);
    EXPECT_EQ(got->as_double(), want.items()[1].as_double());
  } else if (kind == "text") {
    ASSERT_TRUE(got->is_string()) << json_write(*got);
    EXPECT_EQ(got->as_string(), want.items()[1].as_string());
  } else {
    EXPECT_TRUE(got->is_null()) << json_write(*got);
  }
}

// One row: a failure ends this row only, so that one run lists every row that differs.
void expect_row(const std::string& line) {
  const size_t bar = line.find(" | "), last = line.rfind(" | ");
  ASSERT_TRUE(bar != std::string::npos && last > bar) << line;
  const std::string request = line.substr(0, bar);
  SCOPED_TRACE(line.substr(last + 3) + " " + request);
  auto want = json_parse(line.substr(bar + 3, last - bar - 3));
  ASSERT_TRUE(want.has_value()) << line;
  auto answer = json_parse(solve_request(geometry_model(), request));
  ASSERT_TRUE(answer.has_value());
  const std::string outcome = answer->find("outcome")->as_string();
  const Json* message = answer->find("message");
  const std::string text = message != nullptr && message->is_string() ? message->as_string() : "";
  if (const Json* refused = want->find("refused")) {
    EXPECT_EQ(outcome, "INVALID_INPUT") << json_write(*answer);
    EXPECT_NE(text.find(refused->items()[1].as_string()), std::string::npos) << text;
    return;
  }
  ASSERT_EQ(outcome, "SOLVED") << json_write(*answer);
  for (const auto& [name, w] : want->members()) expect_output(*answer, name, w);
}

}  // namespace

void expect_trust_table(const std::string& file) {
  std::ifstream f(std::string(OV_TEST_DATA_DIR) + "/" + file);
  ASSERT_TRUE(f.good()) << file;
  std::string line;
  while (std::getline(f, line))
    if (!line.empty() && line[0] != '#') expect_row(line);
}

}  // namespace ov::testing
