// Formulas that take a step beyond the doubles' range: a relation solved where 2E/m or v^2
// overflows or underflows, and procedures' closed forms that overflow or divide by zero. Each
// is answered with its value or refused with a reason that names the size, never called a
// defect of the engine or a value that does not exist. The cases and their exact answers are
// in data/range_cases.txt (made by data/gen_range_cases.py). Closed forms whose functions have
// no real value at their inputs are refused as such too.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/num.h"
#include "engine/engine.h"
#include "engine/internal/formula.h"

namespace ov {
namespace {

// Procedures whose outputs are closed forms over the lengths w and h: a product, a quotient
// of a square (checked by an equation whose two sides overflow and underflow on the way), a
// quotient, and a ratio over zero.
constexpr char kClosedPack[] = R"({
  "kinds": {"number": {"unit": "1"}, "length": {"unit": "m", "dim": ["0", "1"]},
            "area": {"unit": "m^2", "dim": ["0", "2"]}},
  "relations": [],
  "procedures": [
    {"key": "area", "name": "Rectangle area", "primary": "A",
     "inputs": [{"symbol": "w", "kind": "length"}, {"symbol": "h", "kind": "length"}],
     "outputs": [{"symbol": "A", "kind": "area", "expr": {"*": [{"s": "w"}, {"s": "h"}]}}]},
    {"key": "spread", "name": "Spread", "primary": "s",
     "inputs": [{"symbol": "w", "kind": "length"}, {"symbol": "h", "kind": "length"}],
     "outputs": [{"symbol": "s", "kind": "length",
                  "expr": {"*": [{"^": [{"s": "w"}, {"n": 2}]}, {"^": [{"s": "h"}, {"n": -1}]}]}}],
     "equations": [{"lhs": {"*": [{"s": "s"}, {"^": [{"s": "h"}, {"n": -1}]}]},
                    "rhs": {"*": [{"^": [{"s": "w"}, {"n": 2}]}, {"^": [{"s": "h"}, {"n": -2}]}]}}]},
    {"key": "share", "name": "Share", "primary": "r",
     "inputs": [{"symbol": "w", "kind": "length"}, {"symbol": "h", "kind": "length"}],
     "outputs": [{"symbol": "r", "kind": "number", "expr": {"*": [{"s": "w"}, {"^": [{"s": "h"}, {"n": -1}]}]}}]},
    {"key": "half", "name": "Half", "primary": "y",
     "inputs": [{"symbol": "w", "kind": "length"}],
     "outputs": [{"symbol": "y", "kind": "length", "expr": {"*": [{"q": [1, 0]}, {"s": "w"}]}}]},
    {"key": "turn", "name": "Turn", "primary": "a",
     "inputs": [{"symbol": "x", "kind": "number"}],
     "outputs": [{"symbol": "a", "kind": "number", "expr": {"f": "atan", "a": [{"^": [{"s": "x"}, {"q": [1, 2]}]}]}}]},
    {"key": "omega", "name": "Omega", "primary": "w",
     "inputs": [{"symbol": "x", "kind": "number"}],
     "outputs": [{"symbol": "w", "kind": "number", "expr": {"f": "LambertW", "a": [{"s": "x"}, {"n": -1}]}}]}
  ]
})";

struct RangeCase {
  std::string model;  // "relations" or "closed"
  std::string request;
  std::string outcome;
  std::string expected;  // the value's repr when SOLVED, else the message as JSON
};

std::vector<RangeCase> range_cases() {
  std::ifstream in(std::string(OV_TEST_DATA_DIR) + "/range_cases.txt");
  std::vector<RangeCase> cases;
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    std::stringstream fs(line);
    for (std::string field; std::getline(fs, field, '\t');) fields.push_back(field);
    if (fields.size() == 4) cases.push_back(RangeCase{fields[0], fields[1], fields[2], fields[3]});
  }
  return cases;
}

TEST(BeyondTheDoublesRange, EachAnsweredOrRefusedWithItsSize) {
  auto relations = load_pack_file(std::string(OV_TEST_DATA_DIR) + "/relations_pack.json");
  ASSERT_TRUE(relations.has_value()) << relations.error();
  auto closed = load_pack_text(kClosedPack);
  ASSERT_TRUE(closed.has_value()) << closed.error();
  const Model relation_model{std::move(*relations), {}};
  const Model closed_model{std::move(*closed), {}};

  const std::vector<RangeCase> cases = range_cases();
  ASSERT_FALSE(cases.empty()) << "missing range_cases.txt";
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.model + " " + c.request);
    auto answer = json_parse(solve_request(c.model == "closed" ? closed_model : relation_model, c.request));
    ASSERT_TRUE(answer.has_value());
    const std::string& outcome = answer->find("outcome")->as_string();
    const std::string& message = answer->find("message")->as_string();
    EXPECT_EQ(outcome, c.outcome) << message;
    if (c.outcome == "SOLVED") {
      // The exact value, to within the few roundings of the formula's steps.
      const double expected = read_number_text(c.expected);
      const Json* value = answer->find("value");
      ASSERT_TRUE(value && value->is_number()) << message;
      EXPECT_NEAR(value->as_double(), expected, 8e-16 * std::fabs(expected));
    } else {
      EXPECT_EQ(message, json_parse(c.expected)->as_string());
    }
  }
}

// A closed form whose function has no real value at these inputs (an atan of a complex value,
// a LambertW off its real domain) says so, as a root of a negative number does; it is no
// defect of the engine.
TEST(ClosedForms, WithoutARealValueAreRefusedAsSuch) {
  auto closed = load_pack_text(kClosedPack);
  ASSERT_TRUE(closed.has_value()) << closed.error();
  const Model model{std::move(*closed), {}};
  const std::pair<const char*, const char*> cases[] = {
      {R"({"key":"turn","inputs":{"x":-4}})", "Turn: a has no real value for these inputs."},
      {R"({"key":"omega","inputs":{"x":-1}})", "Omega: w has no real value for these inputs."},
      {R"({"key":"omega","inputs":{"x":0.5}})", "Omega: w has no real value for these inputs."},
  };
  for (const auto& [request, message] : cases) {
    SCOPED_TRACE(request);
    auto answer = json_parse(solve_request(model, request));
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->find("outcome")->as_string(), "INVALID_INPUT");
    EXPECT_EQ(answer->find("message")->as_string(), message);
  }
  // Where it is real, it is answered: W-1(-0.2) and atan(2).
  Answer lower = solve(model, "omega", {{"x", InputValue::of_float(-0.2)}}, std::nullopt);
  ASSERT_EQ(lower.outcome, SOLVED) << lower.message;
  EXPECT_NEAR(*lower.value, -2.5426413577735265, 1e-13);
  Answer turn = solve(model, "turn", {{"x", InputValue::of_float(4.0)}}, std::nullopt);
  ASSERT_EQ(turn.outcome, SOLVED) << turn.message;
  EXPECT_NEAR(*turn.value, 1.1071487177940904, 1e-15);
}

// The wide-range evaluation behind those answers, on the steps it takes: each gives the exact
// value where the plain one overflows or underflows on the way, and stands back where the plain
// value is already a normal number or the true value is itself beyond the doubles.
TEST(BeyondTheDoublesRange, WideEvaluationOfEachStep) {
  auto formula = [](const char* text) {
    auto f = expr_from_json(*json_parse(text));
    EXPECT_TRUE(f.has_value()) << text;
    return f ? *f : Formula{};
  };
  const ValueMap values = {{"big", 1e300}, {"small", 1e-300}, {"x", 3.0}, {"neg", -1e200}};
  struct Case {
    const char* formula;
    double expected;  // NaN: the plain value stands
  };
  const double kPlain = std::nan("");  // beyond the doubles, complex, or no digit left
  const Case cases[] = {
      {R"({"*": [{"s": "big"}, {"s": "big"}, {"s": "small"}]})", 1e300},                    // product
      {R"({"*": [{"s": "small"}, {"s": "small"}, {"s": "big"}]})", 1e-300},                 // underflowing product
      {R"({"*": [{"s": "big"}, {"^": [{"s": "small"}, {"n": -1}]}, {"s": "small"}, {"s": "small"}]})", 1.0},
      {R"({"^": [{"*": [{"s": "big"}, {"s": "big"}]}, {"q": [1, 2]}]})", 1e300},            // square root
      {R"({"^": [{"*": [{"s": "big"}, {"s": "big"}, {"s": "big"}]}, {"q": [1, 3]}]})", 1e300},  // cube root
      {R"({"^": [{"s": "neg"}, {"n": 3}]})", kPlain},                                       // -1e600: beyond
      {R"({"*": [{"^": [{"s": "neg"}, {"n": 3}]}, {"s": "small"}, {"s": "small"}]})", -1e0},
      // The difference of two equal values beyond the range: no digit of it survives.
      {R"({"+": [{"*": [{"s": "big"}, {"s": "big"}]}, {"*": [{"n": -1}, {"s": "big"}, {"s": "big"}]}]})", kPlain},
      {R"({"f": "log", "a": [{"*": [{"s": "big"}, {"s": "big"}]}]})", 600 * 2.302585092994046},
      {R"({"*": [{"f": "exp", "a": [{"n": 800}]}, {"f": "exp", "a": [{"n": -700}]}]})", 2.6881171418161356e43},
      {R"({"*": [{"s": "x"}, {"s": "x"}, {"s": "small"}]})", 9e-300},                        // nothing to rescue
      {R"({"^": [{"*": [{"s": "neg"}, {"s": "big"}]}, {"q": [1, 2]}]})", kPlain},           // complex
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    const Formula f = formula(c.formula);
    auto plain = expr_eval(f, values);
    ASSERT_TRUE(plain.has_value());
    auto bounded = expr_eval_bounded(f, values);
    ASSERT_TRUE(bounded.has_value());
    if (std::isnan(c.expected)) {
      EXPECT_FALSE(std::isfinite(plain->re) && std::isfinite(plain->im)) << plain->re;
      continue;
    }
    EXPECT_NEAR(plain->re, c.expected, 1e-14 * std::fabs(c.expected));
    EXPECT_EQ(plain->im, 0.0);
    EXPECT_NEAR(bounded->re, plain->re, 0.0);
    // The bound covers the true error and stays small beside the value.
    EXPECT_LE(std::fabs(bounded->re - c.expected), bounded->err + 1e-14 * std::fabs(c.expected));
    if (c.expected != 0) {
      EXPECT_LT(bounded->err, 1e-12 * std::fabs(c.expected));
    }
  }
}

}  // namespace
}  // namespace ov
