#include "base/num.h"
#include "engine/records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ov {
namespace {

InputValue from_text(const char* json_text) {
  auto v = json_parse(json_text);
  EXPECT_TRUE(v) << json_text;
  return input_value_from_json(*v);
}

TEST(InputValueFromJson, NumbersSplitIntoIntegerAndFloat) {
  struct Case { const char* text; InputValue::Kind kind; int64_t integer; double number; };
  const Case cases[] = {
      {"3", InputValue::Kind::Integer, 3, 0},
      {"-0", InputValue::Kind::Integer, 0, 0},
      {"-42", InputValue::Kind::Integer, -42, 0},
      {"9223372036854775807", InputValue::Kind::Integer, INT64_MAX, 0},
      {"-9223372036854775808", InputValue::Kind::Integer, INT64_MIN, 0},
      {"9223372036854775808", InputValue::Kind::Float, 0, 9223372036854775808.0},
      {"3.0", InputValue::Kind::Float, 0, 3.0},
      {"1e2", InputValue::Kind::Float, 0, 100.0},
      {"2.5", InputValue::Kind::Float, 0, 2.5},
      {"1e-400", InputValue::Kind::Float, 0, 0.0},
  };
  for (const Case& c : cases) {
    InputValue v = from_text(c.text);
    ASSERT_EQ(v.kind, c.kind) << c.text;
    if (c.kind == InputValue::Kind::Integer) {
      EXPECT_EQ(v.integer, c.integer) << c.text;
    } else {
      EXPECT_EQ(v.number, c.number) << c.text;
    }
  }
}

TEST(InputValueFromJson, NumberTextsBeyondDoubleGiveNaN) {
  // Built directly: the point here is the record's reading of the number text.
  for (const char* text : {"1e400", "-1e400"}) {
    InputValue v = input_value_from_json(Json::number_text(text));
    ASSERT_TRUE(v.is_float()) << text;
    EXPECT_TRUE(std::isnan(v.number)) << text;
  }
  // A number text that is no number at all (only a hand-built Json can hold one).
  InputValue v = input_value_from_json(Json::number_text("abc"));
  ASSERT_TRUE(v.is_float());
  EXPECT_TRUE(std::isnan(v.number));
}

TEST(ReadNumberText, WholeTextFiniteOrNaN) {
  struct Case { const char* text; double want; };
  const Case cases[] = {
      {"2.5", 2.5}, {"-0", -0.0}, {"+1.5", 1.5}, {"1e-400", 0.0}, {"4.9e-324", 5e-324},
      {"1e400", NAN}, {"-1e400", NAN}, {"", NAN}, {"abc", NAN}, {"1.5x", NAN}, {"--1", NAN},
  };
  for (const Case& c : cases) {
    double got = read_number_text(c.text);
    if (std::isnan(c.want)) {
      EXPECT_TRUE(std::isnan(got)) << c.text;
    } else {
      EXPECT_EQ(got, c.want) << c.text;
      EXPECT_EQ(std::signbit(got), std::signbit(c.want)) << c.text;
    }
  }
}

TEST(InputValueFromJson, StringsAndOtherValues) {
  InputValue s = from_text(R"("3 cm")");
  ASSERT_TRUE(s.is_text());
  EXPECT_EQ(s.text, "3 cm");

  for (const char* text : {"null", "true", "[1,2]", R"({"value":3,"unit":"cm"})"}) {
    InputValue v = from_text(text);
    ASSERT_TRUE(v.is_json()) << text;
    EXPECT_EQ(json_write(v.json), text);  // kept whole, key order and number text kept
  }
}

TEST(Outcome, EveryCodeReadsBackAndNoOtherTextReads) {
  const std::pair<Outcome, const char*> codes[] = {
      {SOLVED, "SOLVED"},           {INVALID_INPUT, "INVALID_INPUT"}, {NEEDS_INPUT, "NEEDS_INPUT"},
      {INTERNAL_ERROR, "INTERNAL_ERROR"}, {OUT_OF_SCOPE, "OUT_OF_SCOPE"}, {UNRECOGNIZED_FORMAT, "UNRECOGNIZED_FORMAT"},
      {AMBIGUOUS, "AMBIGUOUS"},
  };
  for (const auto& [outcome, code] : codes) {
    EXPECT_EQ(outcome_code(outcome), code);
    EXPECT_EQ(outcome_of_code(code), outcome) << code;
  }
  for (const char* other : {"", "solved", "SOLVED ", " SOLVED", "ERROR"})
    EXPECT_EQ(outcome_of_code(other), std::nullopt) << other;
}

TEST(AnswerNumberText, OwnLayoutNotPythonRepr) {
  struct Case { double v; const char* text; };
  const Case cases[] = {
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {3.0, "3.0"},
      {123.0, "123.0"},
      {0.1, "0.1"},
      {123.5, "123.5"},
      {-2.25, "-2.25"},
      {1e-5, "0.00001"},
      {1.5e-5, "0.000015"},
      {1e-6, "1e-6"},
      {1.5e-6, "1.5e-6"},
      {1e15, "1000000000000000.0"},
      {1e16, "1e+16"},
      {1.25e16, "1.25e+16"},
      {2.5e300, "2.5e+300"},
      {5e-324, "5e-324"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {0.30000000000000004, "0.30000000000000004"},
      {123456789012345.6, "123456789012345.6"},
      {-1200.0, "-1200.0"},
      {-4503599627370497.0, "-4503599627370497.0"},
      {9007199254740991.0, "9007199254740991.0"},
      {9007199254740992.0, "9007199254740992.0"},
      // Where the shortest text is positional with a fraction, it is written as it comes.
      {9.999999999999999e-06, "9.999999999999999e-6"},
      {1.0000000000000003e-05, "0.000010000000000000003"},
      {3.0000000000000004e-05, "0.000030000000000000004"},
      {0.00012345, "0.00012345"},
      {-622.901695, "-622.901695"},
      {99999.99999999999, "99999.99999999999"},
      {1234567890123456.8, "1234567890123456.8"},
  };
  for (const Case& c : cases) EXPECT_EQ(answer_number_text(c.v), c.text) << c.text;
  EXPECT_TRUE(answer_number_json(std::nan("")).is_null());
  EXPECT_EQ(answer_number_json(1e-6).number_text(), "1e-6");
}

TEST(AnswerToJson, ErrorAnswerWritesOnlyTheFirstFourMembers) {
  Answer a = error_answer(INVALID_INPUT, "unknown capability 'x'");
  EXPECT_FALSE(a.value);
  EXPECT_FALSE(a.unit);
  EXPECT_FALSE(a.solved_for);
  EXPECT_FALSE(a.target);
  EXPECT_EQ(answer_to_json(a),
            R"({"outcome":"INVALID_INPUT","message":"unknown capability 'x'","value":null,"unit":null})");
  EXPECT_EQ(answer_to_json(error_answer(SOLVED, "")),
            R"({"outcome":"SOLVED","message":"","value":null,"unit":null})");
}

Answer full_answer() {
  Answer a;
  a.outcome = SOLVED;
  a.value = 1e16;
  a.unit = "m^2";
  a.solved_for = "area";
  a.si = {{"r", 0.00001}, {"h", 1e-6}, {"w", std::numeric_limits<double>::infinity()},
          {"z", std::nan("")}};
  a.values.push_back({"area", Json::number_text("12.50"), "m^2"});
  a.values.push_back({"pts", *json_parse(R"([[0,1],{"b":1,"a":2}])"), ""});
  a.target = "area";
  a.phrase = "the area";
  a.assumptions = {"flat", "one \"quoted\" word"};
  a.name = "Circle";
  a.equation = "A = \xcf\x80 r\xc2\xb2\n\t\\";
  a.read_inputs.push_back({"r", "m", 0.00001, ""});
  return a;
}

TEST(AnswerToJson, MembersInOrderWithOwnNumberLayoutAndEscapes) {
  EXPECT_EQ(answer_to_json(full_answer()),
            R"({"outcome":"SOLVED","message":"","value":1e+16,"unit":"m^2","solved_for":"area",)"
            R"("si":[["r",0.00001],["h",1e-6],["w",null],["z",null]],)"
            R"("values":[["area",12.50,"m^2"],["pts",[[0,1],{"b":1,"a":2}],""]],)"
            R"("target":"area","phrase":"the area","assumptions":["flat","one \"quoted\" word"],)"
            R"("name":"Circle","equation":"A = )"
            "\xcf\x80 r\xc2\xb2"
            R"(\n\t\\"})");
}

TEST(AnswerToJson, NonFiniteValueIsNullAndEmptyUnitIsWritten) {
  Answer a = error_answer(SOLVED, "");
  a.value = std::nan("");
  a.unit = "";
  EXPECT_EQ(answer_to_json(a), R"({"outcome":"SOLVED","message":"","value":null,"unit":""})");
  a.value = -std::numeric_limits<double>::infinity();
  a.message = std::string("ctl\x01");
  EXPECT_EQ(answer_to_json(a), R"({"outcome":"SOLVED","message":"ctl\u0001","value":null,"unit":""})");
}

TEST(CloneAnswer, DeepCopyOfEveryField) {
  Answer a = full_answer();
  Answer c = clone_answer(a);
  EXPECT_EQ(answer_to_json(c), answer_to_json(a));
  ASSERT_EQ(c.read_inputs.size(), 1u);
  EXPECT_EQ(c.read_inputs[0].symbol, "r");
  EXPECT_EQ(c.read_inputs[0].si, 0.00001);
  // Changing the original's output values does not reach the clone.
  a.values[1].value.items().push_back(Json::integer(7));
  a.values[1].value.items()[0].items().push_back(Json::integer(8));
  EXPECT_EQ(json_write(c.values[1].value), R"([[0,1],{"b":1,"a":2}])");
}

}  // namespace
}  // namespace ov
