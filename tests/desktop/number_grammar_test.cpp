// One table of typed texts, read by every input type that takes a number: a number without a
// unit, a quantity with its unit, a whole number, an entry of a list, and the window's compute
// path (the request it sends and the number its explanation shows). Every type reads a text
// to the same number, or refuses it alike; a whole number input also refuses a value that is
// not whole. The model is a small fixture pack whose `run` keeps what it received.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "base/json.h"
#include "base/num.h"
#include "base/typed_number.h"
#include "desktop/internal/compute.h"
#include "engine/engine.h"
#include "engine/model.h"
#include "engine/pack.h"
#include "engine/records.h"

namespace ov {
namespace {

thread_local ProcInputs g_received;

// read_all takes x (a number), d (a length, in m), n (a whole number) and v (a list).
const Model& grammar_model() {
  static const Model model = [] {
    std::ifstream in(std::string(OV_TEST_DATA_DIR) + "/grammar_pack.json");
    std::stringstream text;
    text << in.rdbuf();
    Expected<Pack, std::string> pack = load_pack_text(text.str());
    if (!pack) throw std::runtime_error("grammar pack: " + pack.error());
    Model m;
    m.pack = std::move(*pack);
    m.run = [](std::string_view, const ProcInputs& inputs) {
      g_received = inputs;
      return ProcResult::of_outputs({{"y", Json::number(1.0)}}, 0.0);
    };
    return m;
  }();
  return model;
}

struct Reading {
  std::optional<ProcInput> input;  // what the procedure received
  std::string message;             // else the refusal
};

Reading read_as(const std::string& symbol, const InputValue& value) {
  g_received = ProcInputs();
  const Answer a = solve(grammar_model(), "read_all", {{symbol, value}}, std::nullopt);
  if (a.outcome != SOLVED) return {std::nullopt, a.message};
  const ProcInput* got = g_received.find(symbol);
  return {got ? std::optional<ProcInput>(*got) : std::nullopt, ""};
}

// The window: the form's x row (no unit box) and d row (unit box "m") filled with the text.
struct WindowReading {
  Reading x, d;
  Json shown;  // the explanation's value of x
};

WindowReading read_in_window(const std::string& text) {
  std::optional<InputForm> form = build_input_form_from(grammar_model().pack, nullptr, "read_all");
  if (!form) throw std::runtime_error("no form for read_all");
  WindowReading w;
  for (const char* symbol : {"x", "d"}) {
    for (InputRow& row : form->rows) {
      row.value = row.symbol == symbol ? text : "";
      row.unit = "m";
    }
    const ComputeRequest c = build_compute_request(*form);
    g_received = ProcInputs();
    const Answer a = solve(grammar_model(), c.request);
    Reading& r = symbol == std::string("x") ? w.x : w.d;
    if (a.outcome != SOLVED) r.message = a.message;
    else if (const ProcInput* got = g_received.find(symbol)) r.input = *got;
    if (symbol == std::string("x"))
      if (const Json* entry = c.explain_inputs.find("x")) w.shown = *entry->find("value");
  }
  return w;
}

TEST(NumberGrammar, EveryInputTypeReadsATextAlike) {
  struct Case {
    const char* text;
    const char* reading;  // Python's repr of the double read, or "refused" / "refused: comma"
    const char* whole;    // the whole number an integer input takes, or "" when it refuses
  };
  // Made by tests/desktop/data/gen_number_grammar.py (CPython 3.12, regular expressions with
  // float() and int()).
  const Case cases[] = {
      {"1,000", "1000.0", "1000"},
      {"12,345.5", "12345.5", ""},
      {"-1,000,000", "-1000000.0", "-1000000"},
      {"1 000", "1000.0", "1000"},
      {"\u22125", "-5.0", "-5"},
      {"+4", "4.0", "4"},
      {" 7 ", "7.0", "7"},
      {"-0", "-0.0", "0"},
      {"3/2", "1.5", ""},
      {"6/2", "3.0", "3"},
      {"-1/4", "-0.25", ""},
      {"3 / 4", "0.75", ""},
      {"1,000/8", "125.0", "125"},
      {"1e3", "1000.0", "1000"},
      {"2.5E+2", "250.0", "250"},
      {"1e\u22123", "0.001", ""},
      {".5", "0.5", ""},
      {"5.", "5.0", "5"},
      {"1_000", "1000.0", "1000"},
      {"9007199254740993", "9007199254740992.0", "9007199254740993"},
      {"99999999999999999999", "1e+20", ""},
      {"3.5", "3.5", ""},
      {"1,5", "refused: comma", ""},
      {"0,25", "refused: comma", ""},
      {"0,500", "refused: comma", ""},
      {"1.000,5", "refused: comma", ""},
      {"1,0000", "refused: comma", ""},
      {"1000,000", "refused: comma", ""},
      {"1_000,000", "refused: comma", ""},
      {"1__0", "refused", ""},
      {"1_", "refused", ""},
      {"5,,5", "refused", ""},
      {"1, 2", "refused", ""},
      {"1 2", "refused", ""},
      {"12 34", "refused", ""},
      {"- 5", "refused", ""},
      {"--5", "refused", ""},
      {"1/0", "refused", ""},
      {"1/-0", "refused", ""},
      {"1/2/3", "refused", ""},
      {"inf/2", "refused", ""},
      {"3 m", "refused", ""},
      {"0x10", "refused", ""},
      {"\u0661", "refused", ""},
      {"abc", "refused", ""},
      {"", "refused", ""},
      {"e5", "refused", ""},
      {"1e", "refused", ""},
      {"inf", "inf", ""},
      {"-Infinity", "-inf", ""},
      {"nan", "nan", ""},
      {"1e400", "inf", ""},
      {"-1e-400", "-0.0", "0"},
      {"1/3", "0.3333333333333333", ""},
      {"0.1/3", "0.03333333333333333", ""},
      {"\u221a18", "4.242640687119285", ""},
      {"-\u221a2", "-1.4142135623730951", ""},
      {"\u2212\u221a2", "-1.4142135623730951", ""},
      {"sqrt(18)", "4.242640687119285", ""},
      {"SQRT (2)", "1.4142135623730951", ""},
      {"\u221a(1/2)", "0.7071067811865476", ""},
      {"sqrt( 9/4 )", "1.5", ""},
      {"\u221a9", "3.0", "3"},
      {"\u221a1e400", "1e+200", ""},
      {"\u221a0", "0.0", "0"},
      {"\u221a2/3", "refused", ""},
      {"\u221a-2", "refused", ""},
      {"sqrt(-2)", "refused", ""},
      {"\u221a(1/-2)", "refused", ""},
      {"\u221a(1/0)", "refused", ""},
      {"sqrt2", "refused", ""},
      {"\u221a", "refused", ""},
      {"sqrt()", "refused", ""},
      {"2\u221a3", "refused", ""},
  };
  const std::string comma_hint(number_fault_hint(NumberFault::LooseComma));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("text '") + c.text + "'");
    const std::string reading = c.reading;
    const bool refused = reading.starts_with("refused");
    const bool finite = !refused && reading != "inf" && reading != "-inf" && reading != "nan";
    // What every type says of a text it does not read.
    auto expect_refusal = [&](const Reading& r, const char* type) {
      SCOPED_TRACE(type);
      ASSERT_FALSE(r.input.has_value()) << "read as " << num_repr(r.input->number);
      if (reading == "refused: comma") EXPECT_NE(r.message.find(comma_hint), std::string::npos) << r.message;
      else if (!refused) EXPECT_NE(r.message.find("is not a finite number"), std::string::npos) << r.message;
      else EXPECT_EQ(r.message.find(comma_hint), std::string::npos) << r.message;
    };
    // A quantity's SI value adds its unit's offset, 0 for the metre: -0 becomes 0 there.
    auto expect_number = [&](const Reading& r, const char* type, bool si = false) {
      SCOPED_TRACE(type);
      if (!finite) return expect_refusal(r, type);
      ASSERT_TRUE(r.input.has_value()) << r.message;
      EXPECT_EQ(num_repr(r.input->number), si ? num_repr(std::strtod(c.reading, nullptr) + 0.0) : reading);
    };

    expect_number(read_as("x", InputValue::of_text(c.text)), "number");
    expect_number(read_as("d", InputValue::of_text(std::string(c.text) + " m")), "quantity", true);

    const Reading list = read_as("v", InputValue::of_json(Json(JsonArray{Json(std::string(c.text))})));
    if (finite) {
      ASSERT_TRUE(list.input.has_value()) << list.message;
      ASSERT_EQ(list.input->vector.size(), 1u);
      EXPECT_EQ(num_repr(list.input->vector[0]), reading) << "list item";
    } else {
      expect_refusal(list, "list item");
    }

    const Reading whole = read_as("n", InputValue::of_text(c.text));
    if (*c.whole) {
      ASSERT_TRUE(whole.input.has_value()) << whole.message;
      EXPECT_EQ(std::to_string(whole.input->integer), c.whole) << "integer";
    } else if (finite) {
      ASSERT_FALSE(whole.input.has_value()) << "integer read as " << whole.input->integer;
      EXPECT_NE(whole.message.find("expected a whole number written exactly"), std::string::npos) << whole.message;
    } else {
      expect_refusal(whole, "integer");
    }

    const WindowReading window = read_in_window(c.text);
    if (std::string_view(c.text).empty()) {
      EXPECT_FALSE(window.x.input.has_value()) << "a blank field is not sent";
      continue;
    }
    expect_number(window.x, "window, number");
    expect_number(window.d, "window, quantity", true);
    if (finite) {
      ASSERT_TRUE(window.shown.is_number()) << json_write(window.shown);
      EXPECT_EQ(num_repr(window.shown.as_double()), reading) << "the explanation's value";
    } else {
      EXPECT_EQ(window.shown.as_string(), c.text) << "the explanation keeps the text";
    }
  }
}

}  // namespace
}  // namespace ov
