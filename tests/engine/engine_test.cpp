// The procedure path end to end, over a small fixture pack (data/fixture_pack.json) with a
// fake `run`: native and closed-form procedures, units, conditions, check equations, whole
// numbers, and the answer of every outcome.
#include "engine/engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/num.h"
#include "runtime/py.h"

namespace ov {
namespace {

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// What the fake `run` last received.
thread_local std::vector<std::pair<std::string, ProcInput>> g_received;

// The fake model: "demo" does what its "mode" input says; other native keys give r = 1.
ProcResult fake_run(std::string_view key, const ProcInputs& inputs) {
  g_received.assign(inputs.begin(), inputs.end());
  if (key != "demo") return ProcResult::of_outputs({{"r", Json::number(1.0)}}, 0.0);
  const ProcInput* a = inputs.find("a");
  const ProcInput* mode = inputs.find("mode");
  std::string m = mode ? mode->text : "ok";
  double side = a ? a->number : 0.0;
  std::vector<std::pair<std::string, Json>> outputs = {
      {"label", Json("L")}, {"area", Json::number(side * 2)}, {"side", Json::number(side)}};
  if (m == "refuse") return ProcResult::refused("the side must be positive");
  if (m == "broken") return ProcResult::not_computed();
  if (m == "limit") return ProcResult::of_outputs(outputs, 1e-9);
  if (m == "above") return ProcResult::of_outputs(outputs, 1.0000000000000002e-9);
  if (m == "nan") return ProcResult::of_outputs(outputs, std::nan(""));
  if (m == "list")
    return ProcResult::of_outputs({{"area", Json(JsonArray{Json::integer(1), Json::integer(2)})}}, 0.0);
  return ProcResult::of_outputs(outputs, 0.0);
}

class EngineTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto pack = load_pack_text(read_file(std::string(OV_TEST_DATA_DIR) + "/fixture_pack.json"));
    ASSERT_TRUE(pack.has_value()) << pack.error();
    model_ = new Model{std::move(*pack), fake_run};
  }
  static void TearDownTestSuite() {
    delete model_;
    model_ = nullptr;
  }

  static std::string ask(const std::string& request) { return solve_request(*model_, request); }

  // The answer to one input of one procedure, the input given as a request's JSON value.
  static Answer one(const std::string& key, const std::string& symbol, const std::string& value_json) {
    auto v = json_parse(value_json);
    EXPECT_TRUE(v.has_value()) << value_json;
    InputList inputs = {{symbol, input_value_from_json(v ? *v : Json())}};
    return solve(*model_, key, inputs, std::nullopt);
  }

  // The answer to a request's "inputs" object, through solve().
  static Answer solve_inputs(const std::string& key, const std::string& inputs_json) {
    auto v = json_parse(inputs_json);
    EXPECT_TRUE(v.has_value()) << inputs_json;
    InputList inputs;
    if (v)
      for (const auto& [name, value] : v->members()) inputs.emplace_back(name, input_value_from_json(value));
    return solve(*model_, key, inputs, std::nullopt);
  }

  static std::string si_text(const Answer& a) {
    std::string s;
    for (const auto& [symbol, value] : a.si) s += symbol + "=" + num_repr(value) + " ";
    return s;
  }

  static Model* model_;
};

Model* EngineTest::model_ = nullptr;

const std::string kInternal =
    "{\"outcome\":\"INTERNAL_ERROR\",\"message\":\"Internal error: this is a defect in the engine, "
    "not a property of your question. Please report it with the question.\",\"value\":null,\"unit\":null}";

const std::string kDemoTail =
    "\"target\":\"area\",\"phrase\":\"a label\",\"assumptions\":[\"flat plane\"],\"name\":\"Demo "
    "figure\",\"equation\":\"Computes the demo.\"}";

const std::string kDemoSolved =
    "{\"outcome\":\"SOLVED\",\"message\":\"\",\"value\":6.0,\"unit\":\"m^2\",\"solved_for\":\"area\","
    "\"si\":[[\"a\",3.0]],\"values\":[[\"label\",\"L\",\"\"],[\"area\",6.0,\"m^2\"],[\"side\",3.0,\"m\"]]," +
    kDemoTail;

const std::string kDemoCheckFailed =
    "{\"outcome\":\"INTERNAL_ERROR\",\"message\":\"I computed a value but it did not pass the checks, so "
    "I am not showing it.\",\"value\":null,\"unit\":\"m^2\",\"solved_for\":\"area\",\"si\":[[\"a\",3.0]]," +
    kDemoTail;

// The answer text of an INVALID_INPUT refusal whose message, as written in JSON, is `message`.
std::string refused(std::string_view message) {
  return "{\"outcome\":\"INVALID_INPUT\",\"message\":\"" + std::string(message) + "\",\"value\":null,\"unit\":null}";
}

TEST_F(EngineTest, AnswersOfEveryOutcome) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"key":"demo","inputs":{"a":"3"}})", kDemoSolved},
      // A target that is not a text is no target.
      {R"({"key":"demo","inputs":{"a":3},"target":null})", kDemoSolved},
      {R"({"key":"demo","inputs":{"a":3},"target":7})",
       "{\"outcome\":\"INVALID_INPUT\",\"message\":\"the target must be the name of an output, not 7.\","
       "\"value\":null,\"unit\":null}"},
      {R"({"key":"demo","inputs":[["a",3],["mode"," LIMIT "]]})", kDemoSolved},
      {R"({"key":"demo","inputs":[["a",3],["mode","above"]]})", kDemoCheckFailed},
      {R"({"key":"demo","inputs":[["a",3],["mode","nan"]]})", kDemoCheckFailed},
      {R"({"key":"demo","inputs":[["a",3],["mode","list"]]})",
       "{\"outcome\":\"SOLVED\",\"message\":\"\",\"value\":null,\"unit\":\"m^2\",\"solved_for\":\"area\","
       "\"si\":[[\"a\",3.0]],\"values\":[[\"area\",[1,2],\"m^2\"]]," + kDemoTail},
      {R"({"key":"demo","inputs":[["a",2],["mode","Refuse"]]})",
       "{\"outcome\":\"INVALID_INPUT\",\"message\":\"Demo figure: the side must be positive.\",\"value\":null,"
       "\"unit\":null,\"solved_for\":\"area\",\"si\":[[\"a\",2.0]]}"},
      {R"({"key":"demo","inputs":[["a",2],["mode","broken"]]})", kInternal},
      {R"({"key":"two_needed","inputs":{}})",
       "{\"outcome\":\"NEEDS_INPUT\",\"message\":\"two_needed needs p, q (first thing; second thing). "
       "Example: solve('two_needed', p=1, q=2).\",\"value\":null,\"unit\":null}"},
      {R"({"key":"nope"})",
       "{\"outcome\":\"INVALID_INPUT\",\"message\":\"unknown capability 'nope'\",\"value\":null,\"unit\":null}"},
      // A request that is not an object, or whose key or inputs are of the wrong kind, is
      // told what is wrong with it rather than looked up under an empty key.
      {R"([1, 2])", refused("a request is a JSON object with \\\"key\\\", \\\"inputs\\\" and \\\"target\\\", not [1, 2].")},
      {R"([])", refused("a request is a JSON object with \\\"key\\\", \\\"inputs\\\" and \\\"target\\\", not [].")},
      {R"(null)", refused("a request is a JSON object with \\\"key\\\", \\\"inputs\\\" and \\\"target\\\", not None.")},
      {R"(1)", refused("a request is a JSON object with \\\"key\\\", \\\"inputs\\\" and \\\"target\\\", not 1.")},
      {R"({"key":5,"inputs":{"a":1}})", refused("the key must be a capability's key as text, not 5.")},
      {R"({"key":null})", refused("the key must be a capability's key as text, not None.")},
      {R"({"inputs":{"a":1}})", refused("the request has no \\\"key\\\": give the key of the capability to compute.")},
      {R"({})", refused("the request has no \\\"key\\\": give the key of the capability to compute.")},
      {R"({"key":"demo","inputs":"a=3"})",
       refused("the inputs must be an object of names and values, such as {\\\"radius\\\": 2}, not 'a=3'.")},
      {R"({"key":"demo","inputs":[3]})",
       refused("the inputs must be an object of names and values, such as {\\\"radius\\\": 2}, not [3].")},
      {R"({"key":"demo","inputs":[[3, 1]]})",
       refused("the inputs must be an object of names and values, such as {\\\"radius\\\": 2}, not [[3, 1]].")},
      {R"({"key":"demo","inputs":null})",
       refused("the inputs must be an object of names and values, such as {\\\"radius\\\": 2}, not None.")},
      {R"({"key":"demo","inputs":7})",
       refused("the inputs must be an object of names and values, such as {\\\"radius\\\": 2}, not 7.")},
      // A relation of a formula model takes the formula-model path (this one has no symbols).
      {R"({"key":"ohm","inputs":{"V":"3 V"}})",
       "{\"outcome\":\"INVALID_INPUT\",\"message\":\"'V' is not an input of ohm. It takes: .\",\"value\":null,"
       "\"unit\":null}"},
      {R"({"key":"rect_area","inputs":{"w":"3 cm","h":"2 m"}})",
       "{\"outcome\":\"SOLVED\",\"message\":\"\",\"value\":0.06,\"unit\":\"m^2\",\"solved_for\":\"A\","
       "\"si\":[[\"w\",0.03],[\"h\",2.0]],\"values\":[[\"A\",0.06,\"m^2\"],[\"P\",4.06,\"m\"]],\"target\":\"A\","
       "\"phrase\":\"area of the rectangle\",\"assumptions\":[\"right angles\"],\"name\":\"Rectangle area\","
       "\"equation\":\"A = w h\"}"},
      {R"({"key":"bad_check","inputs":{"x":1}})",
       "{\"outcome\":\"INTERNAL_ERROR\",\"message\":\"I computed a value but it did not pass the checks, so "
       "I am not showing it.\",\"value\":null,\"unit\":\"m\",\"solved_for\":\"y\",\"si\":[[\"x\",1.0]],"
       "\"target\":\"y\",\"phrase\":\"double x\",\"name\":\"Bad check\",\"equation\":\"m\"}"},
      {R"({"key":"no_formula","inputs":{"x":1}})", kInternal},
  };
  for (const auto& [request, expected] : cases) {
    SCOPED_TRACE(request);
    EXPECT_EQ(ask(request), expected);
  }
}

// A native procedure that the program has no computation for (no run at all, or a run
// that does not know the key: a pack given to a tool without that model's procedures) is
// refused plainly; an error within a procedure stays an internal error.
TEST_F(EngineTest, ProceduresThisProgramCannotRun) {
  const std::string cannot =
      refused("'demo' cannot be computed by this program: its pack describes it, but the program has no "
              "computation for it.");
  const Model no_run{model_->pack, RunFn{}};
  const Model unknown_keys{model_->pack, [](std::string_view, const ProcInputs&) { return ProcResult::no_procedure(); }};
  const struct {
    const Model* model;
    std::string request;
    std::string answer;
  } cases[] = {
      {&no_run, R"({"key":"demo","inputs":{"a":3}})", cannot},
      {&unknown_keys, R"({"key":"demo","inputs":{"a":3}})", cannot},
      // What is checked before the run still comes first.
      {&no_run, R"({"key":"demo","inputs":{"b":"x"}})", refused("b='x' is not a number.")},
      {model_, R"({"key":"demo","inputs":{"a":3,"mode":"broken"}})", kInternal},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    EXPECT_EQ(solve_request(*c.model, c.request), c.answer);
  }
}

// A procedure computes every output at once; the answer shows the one its target names (value,
// unit, solved_for and target), and a target text that names none of its outputs is refused
// once the inputs are read, before a missing one is asked for.
TEST_F(EngineTest, TargetOfAProcedure) {
  const std::string demo_has =
      "It has: label (a label), area (the area), side (the side).\",\"value\":null,\"unit\":null}";
  const std::string rect_solved_tail =
      "\"si\":[[\"w\",0.03],[\"h\",2.0]],\"values\":[[\"A\",0.06,\"m^2\"],[\"P\",4.06,\"m\"]],";
  const std::string rect_tail =
      "\"phrase\":\"area of the rectangle\",\"assumptions\":[\"right angles\"],\"name\":\"Rectangle area\","
      "\"equation\":\"A = w h\"}";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"key":"demo","inputs":{"a":3},"target":"area"})", kDemoSolved},
      {R"({"key":"demo","inputs":{"a":3},"target":"side"})",
       "{\"outcome\":\"SOLVED\",\"message\":\"\",\"value\":3.0,\"unit\":\"m\",\"solved_for\":\"side\","
       "\"si\":[[\"a\",3.0]],\"values\":[[\"label\",\"L\",\"\"],[\"area\",6.0,\"m^2\"],[\"side\",3.0,\"m\"]],"
       "\"target\":\"side\",\"phrase\":\"a label\",\"assumptions\":[\"flat plane\"],\"name\":\"Demo figure\","
       "\"equation\":\"Computes the demo.\"}"},
      // An output that is not a number: no value, its own (empty) unit.
      {R"({"key":"demo","inputs":{"a":3},"target":"label"})",
       "{\"outcome\":\"SOLVED\",\"message\":\"\",\"value\":null,\"unit\":\"\",\"solved_for\":\"label\","
       "\"si\":[[\"a\",3.0]],\"values\":[[\"label\",\"L\",\"\"],[\"area\",6.0,\"m^2\"],[\"side\",3.0,\"m\"]],"
       "\"target\":\"label\",\"phrase\":\"a label\",\"assumptions\":[\"flat plane\"],\"name\":\"Demo figure\","
       "\"equation\":\"Computes the demo.\"}"},
      // An answer that is not SOLVED is as without a target.
      {R"({"key":"demo","inputs":[["a",3],["mode","above"]],"target":"side"})", kDemoCheckFailed},
      {R"({"key":"rect_area","inputs":{"w":"3 cm","h":"2 m"},"target":"P"})",
       "{\"outcome\":\"SOLVED\",\"message\":\"\",\"value\":4.06,\"unit\":\"m\",\"solved_for\":\"P\"," +
           rect_solved_tail + "\"target\":\"P\"," + rect_tail},
      {R"({"key":"rect_area","inputs":{"w":"3 cm","h":"2 m"},"target":"A"})",
       "{\"outcome\":\"SOLVED\",\"message\":\"\",\"value\":0.06,\"unit\":\"m^2\",\"solved_for\":\"A\"," +
           rect_solved_tail + "\"target\":\"A\"," + rect_tail},
      // Names that are no output: another case, an input, none.
      {R"({"key":"demo","inputs":{"a":3},"target":"Side"})",
       "{\"outcome\":\"INVALID_INPUT\",\"message\":\"target 'Side' is not a quantity of demo. " + demo_has},
      {R"({"key":"demo","inputs":{"a":3},"target":"a"})",
       "{\"outcome\":\"INVALID_INPUT\",\"message\":\"target 'a' is not a quantity of demo. " + demo_has},
      {R"({"key":"demo","inputs":{"a":3},"target":""})",
       "{\"outcome\":\"INVALID_INPUT\",\"message\":\"target '' is not a quantity of demo. " + demo_has},
      {R"({"key":"demo","inputs":{},"target":"nope"})",
       "{\"outcome\":\"INVALID_INPUT\",\"message\":\"target 'nope' is not a quantity of demo. " + demo_has},
      // An input that cannot be read is refused first.
      {R"({"key":"demo","inputs":{"zz":3},"target":"nope"})",
       "{\"outcome\":\"INVALID_INPUT\",\"message\":\"'zz' is not an input of demo. It takes: "},
  };
  for (const auto& [request, expected] : cases) {
    SCOPED_TRACE(request);
    const std::string answer = ask(request);
    if (expected.back() == '}') EXPECT_EQ(answer, expected);
    else EXPECT_EQ(answer.rfind(expected, 0), 0u) << answer;
  }
}

// A key that names no capability is quoted in the refusal, a long one by its first 60
// characters only (a request of a huge key is not answered with a copy of it).
TEST_F(EngineTest, UnknownKeyQuotedShort) {
  const std::string sixty = std::string(30, 'k') + std::string(15, 'a') + "\u00e9\u00e9\u00e9\u00e9\u00e9" +
                            std::string(10, 'z');
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"nope", "nope"},
      {sixty, sixty},
      {sixty + "z", sixty + "\u2026"},
      {sixty + std::string(1000000, 'q'), sixty + "\u2026"},
  };
  for (const auto& [key, shown] : cases) {
    SCOPED_TRACE(key.substr(0, 80));
    EXPECT_EQ(ask(json_write(Json(JsonObject{{"key", Json(key)}}))),
              "{\"outcome\":\"INVALID_INPUT\",\"message\":\"unknown capability '" + shown +
                  "'\",\"value\":null,\"unit\":null}");
  }
}

TEST_F(EngineTest, RequestsThatAreNotJson) {
  for (const char* text : {"not json", "", "{\"key\": \"demo\"", "{} {}"}) {
    SCOPED_TRACE(text);
    std::string answer = ask(text);
    auto parsed = json_parse(answer);
    ASSERT_TRUE(parsed.has_value()) << answer;
    ASSERT_EQ(parsed->size(), 2u) << answer;
    EXPECT_EQ(parsed->find("outcome")->as_string(), "UNRECOGNIZED_FORMAT");
    EXPECT_TRUE(parsed->find("message")->as_string().starts_with("not a JSON request: ")) << answer;
  }
}

TEST_F(EngineTest, ReadingTheInputsOfARequest) {
  const std::string takes =
      " It takes: a (side a), b (side b), mode (what the fake run does), shade (shade), pts (points), "
      "n (count).";
  const std::string not_inputs = "the inputs must be an object of names and values, such as {\"radius\": 2}, not ";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"key":"demo","inputs":[["a", 1], ["b"]]})", "b=None is not a number."},
      // A list of inputs whose every entry is a [name, value] pair is read pair by pair; one
      // with any other entry is not inputs at all.
      {R"({"key":"demo","inputs":[["A", 1], ["a", 2]]})", "'A' is not an input of demo." + takes},
      {R"({"key":"demo","inputs":[5]})", not_inputs + "[5]."},
      {R"({"key":"demo","inputs":[[7, 1]]})", not_inputs + "[[7, 1]]."},
      {R"({"key":"demo","inputs":[["A", 1], 5]})", not_inputs + "[['A', 1], 5]."},
      {R"({"key":"demo","inputs":[5, ["A", 1]]})", not_inputs + "[5, ['A', 1]]."},
      {R"({"key":"demo","inputs":"a=1"})", not_inputs + "'a=1'."},
      {R"({"key":"demo","inputs":{"side a": 1}})", "'side a' is not an input of demo." + takes},
      {R"({"key":"demo","inputs":{"b": true, "a": null}})", "b: expected a number, got True."},
      {R"({"key":"no_inputs","inputs":{"x": 1}})", "'x' is not an input of no_inputs. It takes: ."},
      {R"({"key":"demo","inputs":{"a": 1, "mode": "sphere"}})",
       "mode: one of ok, refuse, broken, limit, above, nan, list; got 'sphere'."},
      {R"({"key":"demo","inputs":{"a": 1, "pts": 5}})", "pts: expected a vector, got 5."},
      {R"({"key":"demo","inputs":{"a": 1, "pts": "1"}})", "pts: needs at least 2 entries, got 1."},
      {R"({"key":"demo","inputs":{"a": 1, "n": "2"}})", "n: must be at least 3, got 2."},
      {R"({"key":"demo","inputs":{"a": 1, "n": true}})", "n: expected a whole number, got True."},
      {R"({"key":"vector_formula","inputs":{"v": "1 2"}})", "v: a vector input is not supported by this build."},
      {R"({"key":"vector_formula","inputs":{"c": "green"}})", "c: one of red, blue; got 'green'."},
      {R"({"key":"vector_formula","inputs":{"c": " BLUE "}})",
       "vector_formula needs v (values). Example: ."},
  };
  for (const auto& [request, message] : cases) {
    SCOPED_TRACE(request);
    auto parsed = json_parse(ask(request));
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->find("message")->as_string(), message);
  }
}

// A long text is kept where the request's reader found it and read there by a list's
// coercion alone; every other input, and the formula models, read a text of their own. Each
// request answers as it does when its values are copied out of the request first.
TEST_F(EngineTest, LongTextsAnswerAsCopiedOnes) {
  const std::string blanks(1200, ' ');
  std::string pairs;
  for (int i = 0; i < 400; ++i) pairs += (i ? ", " : "") + std::to_string(i) + " " + std::to_string(i % 7);
  const std::string requests[] = {
      R"({"key":"demo","inputs":{"a":")" + blanks + "3" + blanks + R"("}})",
      R"({"key":"demo","inputs":{"a":")" + blanks + "x" + R"("}})",
      R"({"key":"demo","inputs":{"a":3,"mode":")" + blanks + "LIMIT" + blanks + R"("}})",
      R"({"key":"demo","inputs":{"a":3,"mode":")" + blanks + "sphere" + R"("}})",
      R"({"key":"demo","inputs":{"a":3,"n":")" + blanks + "4" + R"("}})",
      R"({"key":"demo","inputs":{"a":3,"pts":")" + pairs + R"("}})",
      R"({"key":"demo","inputs":{"a":3,"pts":")" + pairs + R"(, x"}})",
      R"({"key":"demo","inputs":{"a":3,")" + blanks + R"(":")" + blanks + R"("}})",
      R"({"key":"rect_area","inputs":{"w":")" + blanks + "2 m" + R"(","h":")" + blanks + "3 cm" + R"("}})",
      R"({"key":"vector_formula","inputs":{"v":")" + pairs + R"("}})",
      R"({"key":"ohm","inputs":{"v":")" + blanks + "2" + R"("}})",
      R"({"key":")" + blanks + R"(","inputs":{"a":")" + blanks + R"("}})",
  };
  for (const std::string& request : requests) {
    SCOPED_TRACE(request.substr(0, 40));
    auto copied = json_parse(request);
    ASSERT_TRUE(copied.has_value());
    const std::string answer = answer_to_json(solve(*model_, read_request(std::move(*copied))));
    EXPECT_EQ(ask(request), answer);
    EXPECT_EQ(ask(request), answer) << "a second time";
  }
}

TEST_F(EngineTest, NumbersWithoutUnits) {
  struct Case {
    const char* value;     // JSON value of input a
    const char* expected;  // the SI value's repr, or the message
  };
  const std::vector<Case> cases = {
      {"\"3/4\"", "0.75"},
      {"\" 1 000 \"", "1000.0"},
      {"\"2e3\"", "2000.0"},
      {"\"-1.5E-1\"", "-0.15"},
      {"\"inf/2\"", "a='inf/2' is not a number."},
      {"\"1\u00a0/\u00a04\"", "0.25"},
      // A boolean is no number: not taken for 1 or 0.
      {"true", "a: expected a number, got True."},
      {"false", "a: expected a number, got False."},
      {"-0", "0.0"},
      {"12345678901234567890", "1.2345678901234567e+19"},
      {"\"1/0\"", "a='1/0' is not a number."},
      {"\"1/-0\"", "a='1/-0' is not a number."},
      {"\"1/2/3\"", "a='1/2/3' is not a number."},
      {"\"3 cm\"", "a='3 cm' is not a number."},
      {"\"inf\"", "a='inf' is not a finite number."},
      {"\"nan\"", "a='nan' is not a finite number."},
      {"\"1e400\"", "a='1e400' is not a finite number."},
      {"\"3\u00e9\"", "a='3\u00e9' is not a number."},
      {"\"\"", "a='' is not a number."},
      {"\"1,5\"",
       "a='1,5' is not a number: write a decimal point as '.' (1.5), and a ',' only between groups of three digits "
       "(1,500)."},
      {"null", "a=None is not a number."},
      {"[1, 2]", "a=[1, 2] is not a number."},
      {"{\"value\": 3, \"unit\": \"cm\"}", "a={'value': 3, 'unit': 'cm'} is not a number."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Answer a = one("demo", "a", c.value);
    if (a.outcome == SOLVED) {
      ASSERT_EQ(a.si.size(), 1u);
      EXPECT_EQ(num_repr(a.si[0].second), c.expected);
    } else {
      EXPECT_EQ(a.message, c.expected);
    }
  }
  // A Float NaN (a JSON number beyond the double range) reaches the procedure unchanged.
  Answer nan = solve(*model_, "demo", {{"a", InputValue::of_float(std::nan(""))}}, std::nullopt);
  EXPECT_EQ(nan.outcome, SOLVED);
  ASSERT_EQ(nan.si.size(), 1u);
  EXPECT_TRUE(std::isnan(nan.si[0].second));
}

TEST_F(EngineTest, QuantitiesWithUnits) {
  struct Case {
    const char* key;
    const char* inputs;    // the request's "inputs" object
    const char* symbol;    // whose SI value is checked
    const char* expected;  // the SI value's repr, or the message
  };
  const std::vector<Case> cases = {
      {"rect_area", R"({"w": "3 cm", "h": 1})", "w", "0.03"},
      {"rect_area", R"({"w": "1.5", "h": 1})", "w", "1.5"},
      {"rect_area", R"({"w": 2, "h": 1})", "w", "2.0"},
      {"rect_area", R"({"w": "2 km", "h": 1})", "w", "2000.0"},
      {"rect_area", R"({"w": "3 ft", "h": 1})", "w", "0.9144000000000001"},
      {"temps", R"({"t": "20 degC"})", "t", "293.15"},
      {"temps", R"({"t": 1, "d": "20 degC"})", "d", "20.0"},
      {"temps", R"({"t": 1, "d": "20 \u00b0C"})", "d", "20.0"},
      {"rect_area", R"({"w": "3 s", "h": 1})", "w", "w is a length: its unit must be like m, not 's'."},
      {"rect_area", R"({"w": "3 m^2"})", "w", "w is a length: its unit must be like m, not 'm^2'."},
      {"temps", R"({"d": "3 m"})", "d", "d is a temperature difference: its unit must be like K, not 'm'."},
      {"rect_area", R"({"w": "3 parsecs"})", "w",
       "cannot read w='3 parsecs': give a number and a unit of length (e.g. '3 m')."},
      {"rect_area", R"({"w": "cm"})", "w", "cannot read w='cm': give a number and a unit of length (e.g. '3 m')."},
      {"rect_area", R"({"w": true})", "w", "cannot read w=True: give a number and a unit of length (e.g. '3 m')."},
      {"temps", R"({"d": "warm"})", "d",
       "cannot read d='warm': give a number and a unit of temperature difference (e.g. '3 K')."},
      {"temps", R"({"t": "20 degC/s"})", "t",
       "cannot read t='20 degC/s': give a number and a unit of temperature (e.g. '3 K')."},
      // A number within the doubles whose SI value is not: the input is named, not the formula.
      {"rect_area", R"({"w": "2 m", "h": "1e308 km"})", "h",
       "h='1e308 km' is beyond the largest number this program can represent (about 1e308) once converted to SI units."},
      {"rect_area", R"({"w": "-1e308 km", "h": 1})", "w",
       "w='-1e308 km' is beyond the largest number this program can represent (about 1e308) once converted to SI units."},
      {"rect_area", R"({"w": "1.7e308 cm", "h": 1})", "w", "1.7e+306"},
      {"rect_area", R"({"w": "5e304 km", "h": 1})", "w", "5e+307"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.inputs);
    Answer a = solve_inputs(c.key, c.inputs);
    if (a.outcome == INVALID_INPUT) {
      EXPECT_EQ(a.message, c.expected);
      continue;
    }
    auto it = std::find_if(a.si.begin(), a.si.end(), [&](const auto& p) { return p.first == c.symbol; });
    ASSERT_NE(it, a.si.end()) << outcome_code(a.outcome) << " " << a.message;
    EXPECT_EQ(num_repr(it->second), c.expected);
  }
}

TEST_F(EngineTest, ConditionsWholeNumbersAndClosedForms) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"key":"rect_area","inputs":{"w":"0 m","h":"2 m"}})",
       "Rectangle area: the condition w > 0 does not hold for these inputs."},
      {R"({"key":"rect_area","inputs":{"w":"2 m","h":"200 cm"}})",
       "Rectangle area: the condition h != w does not hold for these inputs."},
      {R"({"key":"rect_area","inputs":{"w":"nan/1","h":"2 m"}})",
       "cannot read w='nan/1': give a number and a unit of length (e.g. '3 m')."},
      {R"({"key":"root","inputs":{"x":4}})", "Square root: the condition odd op does not hold for these inputs."},
      {R"({"key":"root_unchecked","inputs":{"x":-4}})", "Square root: r has no real value for these inputs."},
      {R"({"key":"root_unchecked","inputs":{"x":1e400}})",
       "Square root: r cannot be computed for these inputs: x is not a finite number."},
      {R"({"key":"tiny","inputs":{"x":-800}})",
       "Tiny: with these inputs, y comes out at about 1e-348, smaller than the smallest number this "
       "program can represent (about 1e-308): it is effectively zero."},
      {R"({"key":"sides","inputs":{"n":"3.5"}})", "Polygon sides: n must be a whole number."},
      {R"({"key":"sides","inputs":{"n":"-0.5"}})", "Polygon sides: n must be a whole number."},
  };
  for (const auto& [request, expected] : cases) {
    SCOPED_TRACE(request);
    std::string answer = ask(request);
    if (expected.starts_with("{")) {
      EXPECT_EQ(answer, expected);
      continue;
    }
    auto parsed = json_parse(answer);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->find("message")->as_string(), expected) << answer;
  }

  Answer root = one("root_unchecked", "x", "4");
  EXPECT_EQ(root.outcome, SOLVED);
  EXPECT_EQ(root.value, std::optional<double>(2.0));
  Answer tiny = one("tiny", "x", "-700");
  EXPECT_EQ(tiny.outcome, SOLVED);
  // An estimate far beyond any integer type is still written as a whole number.
  Answer tinier = one("tinier", "x", "1e-300");
  const std::string head = "Tinier: with these inputs, y comes out at about 1e-";
  const std::string tail = ", smaller than the smallest number this program can represent (about 1e-308): "
                           "it is effectively zero.";
  ASSERT_TRUE(tinier.message.starts_with(head) && tinier.message.ends_with(tail)) << tinier.message;
  std::string digits = tinier.message.substr(head.size(), tinier.message.size() - head.size() - tail.size());
  EXPECT_EQ(digits.size(), 303u);  // -3e302 written out in full
  EXPECT_EQ(digits.find_first_not_of("0123456789"), std::string::npos);
  Answer whole = one("sides", "n", "\"7\"");
  EXPECT_EQ(whole.outcome, SOLVED);
  EXPECT_EQ(whole.value, std::optional<double>(8.0));
  EXPECT_EQ(whole.unit, std::optional<std::string>(""));
  // A NaN is not a whole number; an infinity passes the check (and then has no finite output).
  Answer nan = solve(*model_, "sides", {{"n", InputValue::of_float(std::nan(""))}}, std::nullopt);
  EXPECT_EQ(nan.message, "Polygon sides: n must be a whole number.");
  Answer inf = solve(*model_, "sides", {{"n", InputValue::of_float(HUGE_VAL)}}, std::nullopt);
  EXPECT_EQ(inf.message, "Polygon sides: m cannot be computed for these inputs: n is not a finite number.");
  // A closed form that gives negative zero answers 0.
  Answer zero = one("identity", "x", "\"-0.0\"");
  ASSERT_EQ(zero.outcome, SOLVED);
  ASSERT_EQ(zero.values.size(), 1u);
  EXPECT_EQ(json_write(zero.values[0].value), "0.0");
  EXPECT_FALSE(std::signbit(*zero.value));
}

TEST_F(EngineTest, ProcedureInputsAndReadInputs) {
  Answer a = solve(*model_, "demo",
                   {{"shade", InputValue::of_text("DARK")},
                    {"a", InputValue::of_text("3")},
                    {"b", InputValue::of_integer(2)},
                    {"mode", InputValue::of_text("ok")},
                    {"pts", InputValue::of_text("1 2")},
                    {"n", InputValue::of_text("4")},
                    {"a", InputValue::of_text("5")},
                    {"shade", InputValue::of_text("light")}},
                   std::string("side"));
  ASSERT_EQ(a.outcome, SOLVED) << a.message;
  // The later value replaces the earlier; the symbol keeps its first position.
  EXPECT_EQ(si_text(a), "a=5.0 b=2.0 ");
  EXPECT_EQ(a.target, std::optional<std::string>("side"));

  ASSERT_EQ(g_received.size(), 6u);
  EXPECT_EQ(g_received[0].first, "shade");
  EXPECT_EQ(g_received[0].second, ProcInput::of_text("light"));
  EXPECT_EQ(g_received[1].first, "a");
  EXPECT_EQ(g_received[1].second, ProcInput::of_number(5.0));
  EXPECT_EQ(g_received[3].second, ProcInput::of_text("ok"));
  EXPECT_EQ(g_received[4].second, ProcInput::of_vector({1.0, 2.0}));
  EXPECT_EQ(g_received[5].second, ProcInput::of_integer(4));

  // Numbers first, then texts in the order they were first supplied (the same on every run).
  ASSERT_EQ(a.read_inputs.size(), 4u);
  EXPECT_EQ(a.read_inputs[0].symbol, "a");
  EXPECT_EQ(a.read_inputs[0].si, 5.0);
  EXPECT_EQ(a.read_inputs[0].unit, "");
  EXPECT_EQ(a.read_inputs[1].symbol, "b");
  EXPECT_EQ(a.read_inputs[2].symbol, "shade");
  EXPECT_EQ(a.read_inputs[2].text, "light");
  EXPECT_TRUE(std::isnan(a.read_inputs[2].si));
  EXPECT_EQ(a.read_inputs[3].symbol, "mode");

  Answer r = one("rect_area", "w", "\"3 cm\"");
  EXPECT_EQ(r.outcome, NEEDS_INPUT);
  Answer full = solve(*model_, "rect_area",
                      {{"w", InputValue::of_text("3 cm")}, {"h", InputValue::of_text("2")}}, std::nullopt);
  ASSERT_EQ(full.read_inputs.size(), 2u);
  EXPECT_EQ(full.read_inputs[0].unit, "m");
  EXPECT_EQ(full.read_inputs[0].si, 0.03);
}

TEST_F(EngineTest, ModelWithoutRun) {
  Model bare{model_->pack, RunFn()};
  EXPECT_EQ(solve(bare, "demo", {{"a", InputValue::of_integer(1)}}, std::nullopt).outcome, INVALID_INPUT);
  // The procedures computed from closed forms do not need it.
  Answer a = solve(bare, "root_unchecked", {{"x", InputValue::of_integer(9)}}, std::nullopt);
  EXPECT_EQ(a.value, std::optional<double>(3.0));
}

// A metered solve bounds its own work only: the thread's limit before it is the limit after
// it, on a normal return and when the solve throws.
TEST_F(EngineTest, MeteredSolveRestoresTheWorkLimit) {
  const uint64_t outer = work_steps() + 1'000'000;
  set_work_limit(outer);
  const Request demo{"demo", {{"a", InputValue::of_integer(3)}}, std::nullopt};
  const MeteredAnswer metered = solve_metered(*model_, demo, 10);
  EXPECT_EQ(metered.answer.outcome, SOLVED);
  EXPECT_EQ(work_limit(), outer);
  Model throwing{model_->pack, [](std::string_view, const ProcInputs&) -> ProcResult {
                   throw std::runtime_error("a procedure's defect");
                 }};
  EXPECT_THROW(solve_metered(throwing, demo, 10), std::runtime_error);
  EXPECT_EQ(work_limit(), outer);
  set_work_limit(UINT64_MAX);
}

TEST(GeometryModelPack, BuiltInPackAnswersUnknownCapabilities) {
  auto pack = load_pack();
  ASSERT_TRUE(pack.has_value());
  Model m{std::move(*pack), RunFn()};
  EXPECT_EQ(solve_request(m, R"({"key":"nope"})"),
            "{\"outcome\":\"INVALID_INPUT\",\"message\":\"unknown capability 'nope'\",\"value\":null,\"unit\":null}");
}

}  // namespace
}  // namespace ov
