// The runner of the differential trust tables (see trust_table.h).
#include "trust_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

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

// Why a shown number differs from its exact value (as text: its double is within half an
// ulp, far inside the tolerance), or "" when it is within 1e-9 of max(|exact|, floor).
std::string number_miss(const Json& got, const std::string& exact_text, const std::string& floor_text) {
  if (!got.is_number()) return "shown " + json_write(got) + ", not a number";
  const double exact = std::strtod(exact_text.c_str(), nullptr);
  const double floor = std::strtod(floor_text.c_str(), nullptr);
  const double tolerance = 1e-9 * std::fmax(std::fabs(exact), floor);
  if (std::fabs(got.as_double() - exact) <= tolerance) return "";
  return "shown " + json_write(got) + ", exact " + exact_text;
}

// A shown number, or a list (of lists) of them, against the exact texts in the same shape.
std::string numbers_miss(const Json& got, const Json& exact, const std::string& floor_text) {
  if (exact.is_string()) return number_miss(got, exact.as_string(), floor_text);
  if (!got.is_array() || got.items().size() != exact.items().size()) return "shown " + json_write(got);
  for (size_t i = 0; i < exact.items().size(); ++i) {
    std::string miss = numbers_miss(got.items()[i], exact.items()[i], floor_text);
    if (!miss.empty()) return "[" + std::to_string(i) + "] " + miss;
  }
  return "";
}

std::string output_miss(const Json& answer, const std::string& name, const Json& want) {
  const Json* got = shown_value(answer, name);
  if (got == nullptr) return "missing";
  const std::string kind = want.items()[0].as_string();
  if (kind == "num") return number_miss(*got, want.items()[1].as_string(), want.items()[2].as_string());
  // A list of points [x, y] or of numbers, element by element, with the one floor.
  if (kind == "pts" || kind == "nums") return numbers_miss(*got, want.items()[1], want.items()[2].as_string());
  bool same = false;
  if (kind == "int") {
    same = got->is_number() && got->as_double() == want.items()[1].as_double();
  } else if (kind == "text") {
    same = got->is_string() && got->as_string() == want.items()[1].as_string();
  } else {
    same = got->is_null();
  }
  return same ? "" : "shown " + json_write(*got) + ", expected " + json_write(want.items()[1]);
}

// Why an answer differs from one expected object (a refusal or the outputs), or "".
std::string answer_miss(const Json& answer, const Json& want) {
  const std::string outcome = answer.find("outcome")->as_string();
  const Json* message = answer.find("message");
  const std::string text = message != nullptr && message->is_string() ? message->as_string() : "";
  if (const Json* refused = want.find("refused")) {
    if (outcome == "INVALID_INPUT" && text.find(refused->items()[1].as_string()) != std::string::npos) return "";
    return "expected a refusal with \"" + refused->items()[1].as_string() + "\": " + json_write(answer);
  }
  if (outcome != "SOLVED") return json_write(answer);
  std::string misses;
  for (const auto& [name, w] : want.members()) {
    std::string miss = output_miss(answer, name, w);
    if (!miss.empty()) misses += (misses.empty() ? "" : "; ") + name + ": " + miss;
  }
  return misses;
}

// One row: a failure ends this row only, so that one run lists every row that differs. A row
// whose inputs mean two figures (as typed and as their nearest doubles) that answer apart
// expects {"either": [as typed, as doubles]}: the answer of either reading is right (so too
// for two answers equally right, such as rectangles tied at the least area).
void expect_row(const std::string& line) {
  const size_t bar = line.find(" | "), last = line.rfind(" | ");
  ASSERT_TRUE(bar != std::string::npos && last > bar) << line;
  const std::string request = line.substr(0, bar);
  SCOPED_TRACE(line.substr(last + 3) + " " + request);
  auto want = json_parse(line.substr(bar + 3, last - bar - 3));
  ASSERT_TRUE(want.has_value()) << line;
  auto answer = json_parse(solve_request(geometry_model(), request));
  ASSERT_TRUE(answer.has_value());
  if (const Json* either = want->find("either")) {
    ASSERT_TRUE(either->is_array() && either->items().size() == 2) << line;
    const std::string typed = answer_miss(*answer, either->items()[0]);
    EXPECT_TRUE(typed.empty() || answer_miss(*answer, either->items()[1]).empty()) << typed;
    return;
  }
  const std::string miss = answer_miss(*answer, *want);
  EXPECT_TRUE(miss.empty()) << miss;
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
