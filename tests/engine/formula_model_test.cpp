// The formula-model path end to end, over a small mechanics pack (data/relations_pack.json):
// naming symbols, units in and out, defaults, target choice, every failure sentence of the
// relation solver, the residual and cancellation judgments, and the work budget.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/internal/formula_model.h"
#include "engine/internal/relation_solver.h"
#include "runtime/py.h"
#include "tests/common/run_command.h"

namespace ov {
namespace {

class FormulaModelTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto pack = load_pack_file(std::string(OV_TEST_DATA_DIR) + "/relations_pack.json");
    ASSERT_TRUE(pack.has_value()) << pack.error();
    model_ = new Model{std::move(*pack), {}};
  }
  static void TearDownTestSuite() {
    delete model_;
    model_ = nullptr;
  }

  static std::string ask(const std::string& request) { return solve_request(*model_, request); }

  static Answer solve_inputs(const std::string& key, const InputList& inputs,
                             std::optional<std::string> target = std::nullopt) {
    return solve(*model_, key, inputs, target);
  }

  static const Relation& relation(const std::string& key) {
    for (const Relation& r : model_->pack.relations)
      if (r.key == key) return r;
    throw std::logic_error("no relation " + key);
  }

  static Model* model_;
};

Model* FormulaModelTest::model_ = nullptr;

InputValue text(const char* s) { return InputValue::of_text(s); }

struct RequestCase {
  const char* request;
  const char* answer;
};

void expect_answers(const std::vector<RequestCase>& cases, const Model& model) {
  for (const RequestCase& c : cases) {
    SCOPED_TRACE(c.request);
    EXPECT_EQ(solve_request(model, c.request), c.answer);
  }
}

constexpr char kCannotHold[] = "These inputs cannot all hold at once: check each value and its unit.";

TEST_F(FormulaModelTest, SolvedAnswersConvertUnitsInAndOut) {
  expect_answers(
      {
          // The closed form for E, with prefixed and compound units converted to SI.
          {R"({"key":"kinetic_energy","inputs":{"m":"3000 g","v":"14.4 km/h"}})",
           R"({"outcome":"SOLVED","message":"","value":24.0,"unit":"J","solved_for":"E","si":[["m",3.0],["v",4.0]],)"
           R"("target":"E","phrase":"kinetic energy","assumptions":["speed well below the speed of light"],)"
           R"("name":"Kinetic energy","equation":"E = m v^2 / 2"})"},
          // A default fills in g; the two roots of the quadratic leave one positive time.
          {R"({"key":"vertical_throw","inputs":{"h":"-1 m","v0":"10 m/s"},"target":"t"})",
           R"({"outcome":"SOLVED","message":"","value":2.1349580690816317,"unit":"s","solved_for":"t",)"
           R"("si":[["h",-1.0],["v0",10.0],["g",9.80665]],"target":"t","phrase":"time of flight",)"
           R"("assumptions":["no air resistance","standard gravity","the situation is: near surface"],)"
           R"("name":"Vertical throw","equation":"h = v0 t - g t^2 / 2"})"},
          // A Celsius temperature takes the offset; the default rise of 5 degC on a difference
          // kind is 5 K, not 278.15 K.
          {R"({"key":"temperature_change","inputs":{"T_i":"20 degC"}})",
           R"({"outcome":"SOLVED","message":"","value":298.15,"unit":"K","solved_for":"T_f",)"
           R"("si":[["T_i",293.15],["dT",5.0]],"target":"T_f","phrase":"final temperature",)"
           R"("assumptions":["a rise of 5 degrees"],"name":"Temperature change","equation":"T_f = T_i + dT"})"},
          // A supplied difference in Celsius takes no offset either.
          {R"({"key":"temperature_change","inputs":{"T_f":"30 degC","dT":"9 degC"},"target":"T_i"})",
           R"({"outcome":"SOLVED","message":"","value":294.15,"unit":"K","solved_for":"T_i",)"
           R"("si":[["T_f",303.15],["dT",9.0]],"target":"T_i","phrase":"initial temperature",)"
           R"("name":"Temperature change","equation":"T_f = T_i + dT"})"},
          // The unknown inside the exponential, through log1p.
          {R"({"key":"growth","inputs":{"N":2,"N0":"1","t":"1 min"}})",
           R"({"outcome":"SOLVED","message":"","value":0.011552453009332421,"unit":"1/s","solved_for":"k",)"
           R"("si":[["N",2.0],["N0",1.0],["t",60.0]],"target":"k","phrase":"growth rate",)"
           R"j("assumptions":["a constant growth rate"],"name":"Exponential growth","equation":"N = N0 exp(k t)"})j"},
      },
      *model_);
}

TEST_F(FormulaModelTest, EachQuantitySolvedFromTheOthersAgrees) {
  // Solving for each quantity in turn from the values of the others gives those values back.
  struct Trip {
    std::string key;
    std::vector<std::pair<std::string, double>> values;  // SI, a consistent set
  };
  const std::vector<Trip> trips = {
      {"kinetic_energy", {{"E", 24.0}, {"m", 3.0}, {"v", 4.0}}},
      {"vertical_throw", {{"h", -1.0}, {"v0", 10.0}, {"t", 2.1349580690816317}, {"g", 9.80665}}},
      {"growth", {{"N", 2.0}, {"N0", 1.0}, {"k", 0.011552453009332421}, {"t", 60.0}}},
  };
  for (const Trip& trip : trips) {
    for (const auto& [target, expected] : trip.values) {
      SCOPED_TRACE(trip.key + " for " + target);
      InputList inputs;
      for (const auto& [symbol, value] : trip.values)
        if (symbol != target) inputs.emplace_back(symbol, InputValue::of_float(value));
      Answer a = solve_inputs(trip.key, inputs, target);
      ASSERT_EQ(a.outcome, SOLVED) << a.message;
      EXPECT_NEAR(*a.value, expected, 1e-12 * std::fabs(expected));
    }
  }
}

TEST_F(FormulaModelTest, EveryFailureSentence) {
  const std::string prefix = "{\"outcome\":";
  struct Case {
    const char* request;
    const char* outcome;
    std::string message;
  };
  const std::vector<Case> cases = {
      {R"({"key":"kinetic_energy","inputs":{"E":"24 J","m":"-3 kg"}})", "INVALID_INPUT",
       "Kinetic energy: mass of the object (m) must be greater than zero, but it was given as -3 kg. Check this "
       "input."},
      {R"({"key":"vertical_throw","inputs":{"h":"1 m","v0":"-10 m/s"},"target":"t"})", "INVALID_INPUT",
       "Vertical throw: with these inputs, time of flight (t) would come out as -0.1055 s, which is impossible: it "
       "must be greater than zero. " + std::string(kCannotHold)},
      {R"({"key":"kinetic_energy","inputs":{"E":"-24 J","m":"3 kg"}})", "INVALID_INPUT",
       "Kinetic energy: with these inputs, no real value of speed of the object (v) satisfies the formula (it "
       "would need, for example, the square root or logarithm of a negative number, or a division by zero). " +
           std::string(kCannotHold)},
      {R"({"key":"vertical_throw","inputs":{"h":"1 m","v0":"10 m/s"},"target":"t"})", "AMBIGUOUS",
       "Vertical throw: these inputs allow 2 values of time of flight (t): 1.934 s, 0.1055 s. The formula alone "
       "cannot choose between them; use a capability or a condition that tells them apart."},
      {R"({"key":"kinetic_energy","inputs":{"m":"1e300 kg","v":"1e10 m/s"}})", "OUT_OF_SCOPE",
       "Kinetic energy: with these inputs, kinetic energy (E) comes out at about 1e319 J, larger than the largest "
       "number this program can represent (about 1e308)."},
      {R"({"key":"kinetic_energy","inputs":{"E":"1e-300 J","v":"1e10 m/s"}})", "OUT_OF_SCOPE",
       "Kinetic energy: with these inputs, mass of the object (m) comes out at about 1e-320 kg, smaller than the "
       "smallest number this program can represent (about 1e-308): it is effectively zero."},
      {R"({"key":"growth","inputs":{"N":1,"N0":1,"t":"1 s"}})", "OUT_OF_SCOPE",
       "Exponential growth: with these inputs growth rate (k) cannot be computed reliably: nearly equal quantities "
       "cancel in the formula and no digit of the result survives in double precision. Check each value and its "
       "unit."},
      {R"({"key":"kinetic_energy","inputs":{"E":"-1e300 J","v":"1e-10 m/s"}})", "INVALID_INPUT",
       "Kinetic energy: with these inputs, mass of the object (m) would come out at about -1e320 kg, which is "
       "impossible: it must be greater than zero. " + std::string(kCannotHold)},
      // No forms for the asked quantity.
      {R"({"key":"unbalanced","inputs":{"y":"1 m"}})", "INVALID_INPUT",
       "Unbalanced units: with these inputs, no real value of time (x) satisfies the formula (it would need, for "
       "example, the square root or logarithm of a negative number, or a division by zero). " +
           std::string(kCannotHold)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    auto answer = json_parse(ask(c.request));
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->find("outcome")->as_string(), c.outcome);
    EXPECT_EQ(answer->find("message")->as_string(), c.message);
    EXPECT_TRUE(answer->find("value")->is_null());
    EXPECT_NE(answer->find("solved_for"), nullptr);
    EXPECT_EQ(answer->find("target"), nullptr);
  }
}

TEST_F(FormulaModelTest, CancellationSaysHowManyDigitsSurvive) {
  Answer a = solve_inputs("growth", {{"N", text("1.00000000001")}, {"N0", text("1")}, {"t", text("1 s")}});
  EXPECT_EQ(a.outcome, OUT_OF_SCOPE);
  EXPECT_EQ(a.message,
            "Exponential growth: with these inputs only about 3 significant digits of growth rate (k) are certain "
            "(nearly equal quantities cancel in the formula): growth rate ≈ 1e-11 1/s. Give the inputs with more "
            "significant digits, or check that they are not almost equal by mistake.");
  EXPECT_FALSE(a.value.has_value());
}

TEST_F(FormulaModelTest, RefusalsAndMissingQuantities) {
  expect_answers(
      {
          {R"({"key":"kinetic_energy","inputs":{"m":"3 kg"}})",
           R"({"outcome":"NEEDS_INPUT","message":"kinetic_energy needs v (speed of the object, m/s). Example: )"
           R"(solve('kinetic_energy', m='... kg', v='... m/s').","value":null,"unit":null})"},
          // No target and two unknowns, the lhs among the quantities given: both are listed.
          {R"({"key":"growth","inputs":{"k":"1 1/s","N0":1}})",
           R"({"outcome":"NEEDS_INPUT","message":"growth needs N (final amount, 1), t (elapsed time, s). Example: )"
           R"(solve('growth', N='... 1', N0='... 1', t='... s').","value":null,"unit":null})"},
          {R"({"key":"kinetic_energy","inputs":{"m":"3 kg","v":"4 m/s","E":"1 J"}})",
           R"({"outcome":"INVALID_INPUT","message":"every quantity of kinetic_energy is given; leave out the one )"
           R"(to compute (or pass target=).","value":null,"unit":null})"},
          {R"({"key":"kinetic_energy","inputs":{"weight":"3 kg"}})",
           R"({"outcome":"INVALID_INPUT","message":"'weight' is not an input of kinetic_energy. It takes: )"
           R"(E (energy, J), m (mass, kg), v (speed, m/s).","value":null,"unit":null})"},
          {R"({"key":"vertical_throw","inputs":{"h":"1 m"},"target":"duration"})",
           R"({"outcome":"INVALID_INPUT","message":"target 'duration' is not a quantity of vertical_throw. It has: )"
           R"(h (length, m), v0 (speed/initial, m/s), t (time, s), g (acceleration, m/s^2).","value":null,"unit":null})"},
          {R"({"key":"vertical_throw","inputs":{"h":"1 m","g":"9 m/s^2"},"target":"g"})",
           R"({"outcome":"INVALID_INPUT","message":"g is given as an input and asked for as the target.","value":null,)"
           R"("unit":null})"},
          {R"({"key":"kinetic_energy","inputs":{"speed":"4 m"}})",
           R"({"outcome":"INVALID_INPUT","message":"speed is a speed: its unit must be like m/s, not 'm'.",)"
           R"("value":null,"unit":null})"},
          {R"({"key":"kinetic_energy","inputs":{"m":"three kg"}})",
           R"({"outcome":"INVALID_INPUT","message":"cannot read m='three kg': give a number and a unit of mass )"
           R"((e.g. '3 kg').","value":null,"unit":null})"},
          // A mass within the doubles as written, beyond them in kilograms: the input is named,
          // not the formula.
          {R"({"key":"kinetic_energy","inputs":{"m":"2e305 t","v":"2"}})",
           R"({"outcome":"INVALID_INPUT","message":"m='2e305 t' is beyond the largest number this program can )"
           R"(represent (about 1e308) once converted to SI units.","value":null,"unit":null})"},
          // A relation whose units do not balance never gives SOLVED; the full answer is kept.
          {R"({"key":"unbalanced","inputs":{"x":"1 s"}})",
           R"({"outcome":"INTERNAL_ERROR","message":"Internal error: this is a defect in the engine, not a property )"
           R"(of your question. Please report it with the question.","value":null,"unit":"m","solved_for":"y",)"
           R"("si":[["x",1.0]],"target":"y","phrase":"length","name":"Unbalanced units","equation":"y = 2 x"})"},
          // A symbol whose kind the pack lacks: a broken pack.
          {R"({"key":"unknown_kind","inputs":{"y":"1 m"}})",
           R"({"outcome":"INTERNAL_ERROR","message":"Internal error: this is a defect in the engine, not a property )"
           R"(of your question. Please report it with the question.","value":null,"unit":null})"},
      },
      *model_);
}

TEST_F(FormulaModelTest, TargetsAndDefaults) {
  // A target that only has a default is computed, and the default is not used.
  Answer g = solve_inputs("vertical_throw", {{"h", text("0 m")}, {"v0", text("9.80665 m/s")}, {"t", text("2 s")}},
                          "g");
  ASSERT_EQ(g.outcome, SOLVED) << g.message;
  EXPECT_DOUBLE_EQ(*g.value, 9.80665);
  EXPECT_EQ(g.assumptions, (std::vector<std::string>{"no air resistance", "the situation is: near surface"}));

  // The same symbol twice: the later value wins and keeps the first place.
  Answer twice = solve_inputs("kinetic_energy", {{"m", text("1 kg")}, {"v", text("4 m/s")}, {"mass", text("3 kg")}});
  ASSERT_EQ(twice.outcome, SOLVED);
  EXPECT_EQ(*twice.value, 24.0);
  ASSERT_EQ(twice.si.size(), 2u);
  EXPECT_EQ(twice.si[0], (std::pair<std::string, double>("m", 3.0)));

  // What the engine read: the unit of the kind, the SI value, the shown text.
  Answer a = solve_inputs("vertical_throw", {{"v0", InputValue::of_integer(10)}, {"t", text("1000 ms")}});
  ASSERT_EQ(a.outcome, SOLVED) << a.message;
  ASSERT_EQ(a.read_inputs.size(), 3u);
  EXPECT_EQ(a.read_inputs[0].text, "10 m/s");
  EXPECT_EQ(a.read_inputs[1].text, "1000 ms");
  EXPECT_EQ(a.read_inputs[1].si, 1.0);
  EXPECT_EQ(a.read_inputs[2].text, "default: standard gravity");
  EXPECT_EQ(a.read_inputs[2].unit, "m/s^2");
  Answer pure = solve_inputs("growth", {{"N", InputValue::of_integer(2)}, {"N0", text("1")}, {"t", text("1 s")}});
  EXPECT_EQ(pure.read_inputs[0].text, "2");
}

TEST_F(FormulaModelTest, NamingASymbol) {
  const Relation& throw_ = relation("vertical_throw");
  const Relation& temps = relation("temperature_change");
  struct Case {
    const Relation* relation;
    const char* text;
    std::optional<std::string> symbol;
  };
  const std::vector<Case> cases = {
      {&throw_, "v0", "v0"},
      {&throw_, "speed/initial", "v0"},
      {&throw_, "speed/", std::nullopt},       // no plain speed; "/" ends the search
      {&throw_, "Time", "t"},                  // by kind, case folded
      {&throw_, " Initial upward speed ", "v0"},  // by description
      {&throw_, "height", "h"},                // a label whose kind is unique
      {&temps, "final temperature", "T_f"},    // a label of kind and role
      {&temps, "temperature", std::nullopt},   // two symbols of that kind
      {&temps, "temperature/initial", "T_i"},
      {&temps, "Temperature_Difference", "dT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(resolve_symbol(c.relation->symbols, model_->pack, c.text), c.symbol);
  }
}

TEST_F(FormulaModelTest, SolverWorkStaysWithinTheBudget) {
  // With the thread's budget spent, the scan stops and says the value cannot be trusted
  // instead of answering from the forms it had time to read.
  const uint64_t saved = WORK_LIMIT;
  set_work_limit(WORK_STEPS + 3);
  Answer a = solve_inputs("vertical_throw", {{"h", text("-1 m")}, {"v0", text("10 m/s")}}, "t");
  set_work_limit(saved);
  clear_work_limit_hit();
  EXPECT_EQ(a.outcome, OUT_OF_SCOPE);
  EXPECT_EQ(a.message,
            "Vertical throw: with these inputs time of flight (t) cannot be computed reliably: nearly equal quantities "
            "cancel in the formula and no digit of the result survives in double precision. Check each value and its "
            "unit.");
  // The same request with the budget restored.
  EXPECT_EQ(solve_inputs("vertical_throw", {{"h", text("-1 m")}, {"v0", text("10 m/s")}}, "t").outcome, SOLVED);
}

// The output lines of a shell command, and its exit status (-1 when it could not be started).
std::pair<std::vector<std::string>, int> run_lines(const std::string& command) {
  const test::Output r = test::run(command);
  return {test::lines_of(r.out), r.status};
}

// The command's output lines for `input`, and its exit status.
std::pair<std::vector<std::string>, int> run_ov_solve(const std::string& args, const std::string& input) {
  return run_lines("printf '" + input + "' | " + OV_BIN_DIR + "/ov-solve " + args + " 2>/dev/null");
}

TEST(OvSolve, PackOptionLoadsAnotherModel) {
  const std::string pack = std::string(OV_TEST_DATA_DIR) + "/relations_pack.json";
  auto [lines, status] = run_ov_solve(
      "--pack " + pack,
      R"({"key":"kinetic_energy","inputs":{"m":"3 kg","v":"14.4 km/h"}}\n)"
      R"({"key":"kinetic_energy","inputs":{"E":"24 J","m":"3000 g"}}\n)"
      R"({"key":"annulus_area","inputs":{"outer":5,"inner":3}}\n)");
  EXPECT_EQ(status, 0);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].rfind(R"({"outcome":"SOLVED","message":"","value":24.0,"unit":"J",)", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].rfind(R"({"outcome":"SOLVED","message":"","value":4.0,"unit":"m/s",)", 0), 0u) << lines[1];
  // The built-in model is not there as well.
  EXPECT_EQ(lines[2].rfind(R"({"outcome":"INVALID_INPUT","message":"unknown capability 'annulus_area'")", 0), 0u);

  EXPECT_NE(run_ov_solve("--pack " + pack + ".missing", "").second, 0);
}

// A request line longer than the memory the command may use is refused as needing more memory
// (not a defect of the engine) and skipped; the command goes on with the next line. The line is
// shorter than the most the command keeps of a line, so that it is read, not too long.
TEST(OvSolve, LineBeyondMemoryIsAnsweredAndSkipped) {
  const std::string small = R"({"key":"annulus_area","inputs":{"outer":5,"inner":3}})";
  const std::string limited = "ulimit -v 120000; " + std::string(OV_BIN_DIR) + "/ov-solve 2>/dev/null";
  // A build whose sanitizer needs more address space than the limit cannot start under it.
  if (std::system(("printf '" + small + "\\n' | (" + limited + ") | grep -q SOLVED").c_str()) != 0)
    GTEST_SKIP() << "ov-solve does not start under a 120 MB address-space limit";
  const std::string command = "{ printf '{\"key\":\"annulus_area\",\"inputs\":{\"outer\":\"'; "
                              "head -c 60000000 /dev/zero | tr '\\0' 1; printf '\"}}\\n" + small + "\\n'; } | (" +
                              limited + ")";
  auto [lines, status] = run_lines(command);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind(R"({"outcome":"INVALID_INPUT","message":"This request needs more memory than the program can have, so it was not answered: give fewer or shorter values.")", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].rfind(R"({"outcome":"SOLVED",)", 0), 0u) << lines[1];
}

// Over a pipe, each answer comes out before the command waits for the next request: a
// caller may send one request, read its answer, then send the next.
TEST(OvSolve, AnswersEachRequestBeforeWaitingForTheNext) {
  const std::string path = test::temp_path("exchange.jsonl");
  FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fputs("{\"key\":\"annulus_area\",\"inputs\":{\"outer\":5,\"inner\":3}}\n", file);
  std::fclose(file);
  // The answer is awaited (up to 60 s) while the request side of the pipe stays open.
  const std::string command = "bash -c 'coproc S { " + std::string(OV_BIN_DIR) +
                              "/ov-solve 2>/dev/null; }; for k in 1 2 3; do cat " + path +
                              " >&${S[1]}; read -t 60 -r line <&${S[0]} || exit 3; echo \"$line\"; done'";
  auto [lines, status] = run_lines(command);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(lines.size(), 3u);
  for (const std::string& line : lines) EXPECT_EQ(line.rfind(R"({"outcome":"SOLVED",)", 0), 0u) << line;
  std::remove(path.c_str());
}

// Requests of every length, read from a file and from a pipe: a line far longer than one read
// (the file's is measured ahead, the pipe's grows as it comes), an empty line and a last line
// without its line break each get their own answer, in order.
TEST(OvSolve, LinesOfEveryLengthFromAFileAndAPipe) {
  std::string points;
  for (int k = 0; k < 30000; ++k) points += (k ? ", " : "") + std::to_string(k) + " 0";
  const std::string small = R"({"key":"circle_measures","inputs":{"radius":1.5}})";
  const std::string path = test::temp_path("lines.jsonl");
  FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fputs((small + "\n\n" + R"({"key":"polyline_length","inputs":{"points":")" + points + "\"}}\n" + small).c_str(),
             file);
  std::fclose(file);
  std::vector<std::vector<std::string>> outputs;
  for (const std::string& feed : {std::string(OV_BIN_DIR) + "/ov-solve < " + path,
                                  "cat " + path + " | " + std::string(OV_BIN_DIR) + "/ov-solve"}) {
    auto [lines, status] = run_lines(feed + " 2>/dev/null");
    EXPECT_EQ(status, 0) << feed;
    ASSERT_EQ(lines.size(), 4u) << feed;
    EXPECT_EQ(lines[0].rfind(R"({"outcome":"SOLVED",)", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind(R"({"outcome":"UNRECOGNIZED_FORMAT",)", 0), 0u) << lines[1];
    EXPECT_NE(lines[2].find(R"(["segments",29999,"")"), std::string::npos) << lines[2].substr(0, 200);
    EXPECT_EQ(lines[3], lines[0]);
    outputs.push_back(lines);
  }
  EXPECT_EQ(outputs[0], outputs[1]);
  std::remove(path.c_str());
}

// A one-relation pack: x (of the given sign) from the given forms over a, which must be
// nonnegative; no residual terms, so every real candidate satisfies the relation.
Relation single_relation(const std::string& x_sign, const std::string& forms_json) {
  const std::string text =
      R"({"kinds": {"length": {"unit": "m", "dim": ["0", "1"]}}, "relations": [{"key": "r", "name": "R",)"
      R"("order": ["x", "a"], "symbols": {"x": {"kind": "length", "sign": ")" + x_sign + R"("},)"
      R"("a": {"kind": "length", "sign": "nonnegative"}}, "forms": {"x": )" + forms_json + R"(},)"
      R"("residual_terms": [], "residual_bounded": [], "dimensions_consistent": true}]})";
  auto pack = load_pack_text(text);
  if (!pack) throw std::logic_error(pack.error());
  return pack->relations.at(0);
}

std::string constant_forms(const std::vector<std::string>& values) {
  std::string out = "[";
  for (const std::string& v : values) {
    if (out.size() > 1) out += ", ";
    out += R"({"form": )" + v + R"(, "terms": [], "bounded_terms": []})";
  }
  return out + "]";
}

TEST(RelationSolver, ChoosingAmongTheForms) {
  using K = RelationFailure::Kind;
  struct Case {
    const char* sign;
    std::vector<std::string> forms;
    std::optional<double> value;    // the solution, or
    std::optional<K> failure;       // the failure and its values
    std::vector<double> values;
  };
  const std::vector<Case> cases = {
      {"any", {R"({"c": [2, 1e-12]})"}, 2.0, {}, {}},                       // negligible imaginary part
      {"any", {R"({"c": [2, 1e-6]})"}, {}, K::NoRealValue, {}},             // a complex value
      {"any", {R"({"n": 1.0})", R"({"n": 1.0000000001})"}, 1.0, {}, {}},     // duplicates within 1e-6
      {"any", {R"({"n": 1.0})", R"({"n": -1.0})"}, {}, K::Several, {1.0, -1.0}},
      {"nonnegative", {R"({"n": 1.0})", R"({"n": -1.0})"}, 1.0, {}, {}},
      {"positive", {R"({"n": -2})", R"({"n": 3})"}, 3.0, {}, {}},
      {"positive", {R"({"n": -2})"}, {}, K::Inadmissible, {-2.0}},
      {"any", {R"({"n": 3e-310})"}, {}, K::OutOfRange, {}},
      {"any", {}, {}, K::NoRealValue, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(constant_forms(c.forms) + " " + c.sign);
    Relation r = single_relation(c.sign, constant_forms(c.forms));
    auto solved = solve_relation(r, "x", {{"a", 1.0}});
    if (c.value) {
      ASSERT_TRUE(solved.has_value());
      EXPECT_EQ(solved->value, *c.value);
      continue;
    }
    ASSERT_FALSE(solved.has_value());
    EXPECT_EQ(solved.error().kind, *c.failure);
    EXPECT_EQ(solved.error().values, c.values);
  }

  Pack pack;
  pack.kinds["length"] = Kind{"length", "m", {}, false};
  Relation r = single_relation("positive", constant_forms({R"({"n": -2})"}));
  auto refused = solve_relation(r, "x", {{"a", 1.0}});
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(relation_failure_message(r.symbols, pack, refused.error(), {}),
            "with these inputs, length (x) would come out as -2 m, which is impossible: it must be greater than "
            "zero. These inputs cannot all hold at once: check each value and its unit.");
  auto tiny = solve_relation(single_relation("any", constant_forms({R"({"n": 3e-310})"})), "x", {{"a", 1.0}});
  EXPECT_NEAR(tiny.error().magnitude, -309.52, 0.01);
  EXPECT_EQ(relation_failure_message(r.symbols, pack, tiny.error(), {}),
            "with these inputs, length (x) comes out at about 1e-310 m, smaller than the smallest number this "
            "program can represent (about 1e-308): it is effectively zero.");
}

TEST(RelationSolver, SuppliedSigns) {
  Relation r = single_relation("any", constant_forms({R"({"n": 1})"}));
  EXPECT_TRUE(solve_relation(r, "x", {{"a", -0.0}}).has_value());
  EXPECT_TRUE(solve_relation(r, "x", {{"a", std::nan("")}}).has_value());  // a NaN passes the sign test
  auto negative = solve_relation(r, "x", {{"a", -1e-300}});
  ASSERT_FALSE(negative.has_value());
  EXPECT_EQ(negative.error().kind, RelationFailure::Kind::SignViolated);
  EXPECT_EQ(negative.error().symbol, "a");
  Pack pack;
  pack.kinds["length"] = Kind{"length", "m", {}, false};
  EXPECT_EQ(relation_failure_message(r.symbols, pack, negative.error(), {}),
            "length (a) must be zero or more, but it was given as -1e-300 m. Check this input.");
}

TEST(RelationSolver, QuantityText) {
  EXPECT_EQ(quantity_text(-2.0, "m"), "-2 m");
  EXPECT_EQ(quantity_text(1234567.0, ""), "1.235e+06");
}

}  // namespace
}  // namespace ov
