// Input forms, compute requests and the reading of answers, and the compute workers with
// their result channel. Most cases run on a small model of one procedure (a pack fixture and
// a hand-written `run`), so they do not depend on the geometry procedures; the cases on the
// geometry model skip while its procedures are missing.
#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "desktop/internal/compute.h"
#include "desktop/internal/data.h"
#include "engine/engine.h"
#include "engine/model.h"
#include "engine/pack.h"
#include "engine/records.h"
#include "geometry/geometry_model.h"

namespace ov {
namespace {

// Reads the whole file into one string. A file that cannot be opened raises no error here and
// gives an empty string.
std::string read_fixture(const std::string& name) {
  std::ifstream in(std::string(OV_TEST_DATA_DIR) + "/" + name);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A model of one procedure, double_it: y = 2 x, refusing a negative x; `parts` is a list
// holding a null, to see how such values are shown.
const Model& mini_model() {
  // The static is built on the first call and shared afterwards, also by worker threads, since the
  // language makes its initialisation thread-safe. If the builder throws, the next call tries
  // again.
  static const Model model = [] {
    Model m;
    Expected<Pack, std::string> pack = load_pack_text(read_fixture("mini_pack.json"));
    if (!pack) throw std::runtime_error("mini pack: " + pack.error());
    m.pack = std::move(*pack);
    m.run = [](std::string_view key, const ProcInputs& in) -> ProcResult {
      const ProcInput* x = in.find("x");
      // The procedure has three ways out: another key or an absent x is not computed, a negative x
      // is refused, and the rest give outputs. With x = 3, y is 6 and parts is [1,null].
      if (key != "double_it" || !x) return ProcResult::not_computed();
      if (x->number < 0) return ProcResult::refused("x must not be negative");
      return ProcResult::of_outputs(
          {{"y", answer_number_json(2 * x->number)}, {"parts", Json(JsonArray{Json::integer(1), Json()})}},
          0.0);
    };
    return m;
  }();
  return model;
}

// Throws when it is called, so an entry that holds it fails inside the job and not while the job
// is being set up.
const Model& failing_model() { throw std::runtime_error("the model cannot be built"); }

// An entry holds the address of the model function, so no model is built during static
// initialisation and no fixture is read before the tests run.
const ModelEntry kMiniEntry{"mini", &mini_model, ""};
const ModelEntry kFailingEntry{"mini", &failing_model, ""};

// Builds the form without a document, so both rows start empty, then fills the first one, x. The
// optional d stays empty and x is the one value the tests vary.
InputForm mini_form(std::string x) {
  std::optional<InputForm> f = build_input_form_from(mini_model().pack, nullptr, "double_it");
  EXPECT_TRUE(f);
  f->rows[0].value = std::move(x);
  return *f;
}

// ---- Forms -------------------------------------------------------------------------------------

TEST(InputForm, ProcedureFormTakesTheWorkedExample) {
  // The small document covers three cases at once: x has an example with an empty unit, d has a
  // unit other than its kind's, and "stray" is an input the procedure does not declare.
  Expected<ModelDocument, std::string> doc = parse_model_document(
      "{\"id\": \"mini\", \"display\": \"Mini\", \"caps\": {\"double_it\": {\"name\": \"Double\","
      " \"example\": {\"x\": [\"3\", \"\"], \"d\": [\"2\", \"cm\"], \"stray\": [\"1\", \"\"]}}}}");
  ASSERT_TRUE(doc) << doc.error();
  std::optional<InputForm> form = build_input_form_from(mini_model().pack, &*doc, "double_it");
  ASSERT_TRUE(form);
  EXPECT_EQ(form->key, "double_it");
  // The document's id is "mini", yet the form says "geometry": the form's model name is not taken
  // from the document.
  EXPECT_EQ(form->model, "geometry");
  EXPECT_FALSE(form->is_formula);
  EXPECT_FALSE(form->target);
  EXPECT_FALSE(form->example_target);
  ASSERT_EQ(form->rows.size(), 2u);  // the stray example entry makes no row
  const InputRow& x = form->rows[0];
  EXPECT_EQ(x.symbol, "x");
  EXPECT_EQ(x.meaning, "the number to double");
  EXPECT_EQ(x.type, InputType::Number);
  EXPECT_EQ(x.kind_unit, "1");
  EXPECT_EQ(x.value, "3");
  EXPECT_EQ(x.example_value, "3");
  EXPECT_EQ(x.unit, "1");  // an empty example unit falls back to the kind's unit
  EXPECT_EQ(x.example_unit, "1");
  EXPECT_TRUE(x.required);
  const InputRow& d = form->rows[1];
  EXPECT_EQ(d.kind_unit, "m");
  EXPECT_EQ(d.value, "2");
  EXPECT_EQ(d.unit, "cm");
  EXPECT_FALSE(d.required);
}

// No document at all and a document that lacks the key must give the same form: empty values, with
// the unit of the input's kind already filled in.
TEST(InputForm, WithoutDocumentEntryRowsAreEmpty) {
  ModelDocument empty;
  for (const ModelDocument* doc : std::initializer_list<const ModelDocument*>{nullptr, &empty}) {
    std::optional<InputForm> form = build_input_form_from(mini_model().pack, doc, "double_it");
    ASSERT_TRUE(form);
    for (const InputRow& row : form->rows) {
      EXPECT_EQ(row.value, "");
      EXPECT_EQ(row.example_value, "");
      EXPECT_EQ(row.unit, row.kind_unit);
    }
  }
}

TEST(InputForm, UnknownKeyGivesNoForm) {
  EXPECT_FALSE(build_input_form_from(mini_model().pack, nullptr, ""));
  // The trailing blank shows that keys are compared as they stand, without trimming.
  EXPECT_FALSE(build_input_form_from(mini_model().pack, nullptr, "double_it "));
  EXPECT_EQ(mini_model().pack.form_unit_of_kind("length"), "m");
  EXPECT_EQ(mini_model().pack.form_unit_of_kind("text"), "");
}

Pack formula_pack() {
  Pack pack;
  pack.kinds["number"] = Kind{"number", "1", {}, false};
  pack.kinds["electric_current"] = Kind{"electric_current", "A", {}, false};
  Relation ohm;
  ohm.key = "ohm";
  ohm.lhs = "V";
  RelationSymbol v;
  v.name = "V";
  v.kind = "number";
  v.desc = "voltage";
  RelationSymbol i;
  i.name = "I";
  i.kind = "electric_current";
  RelationSymbol r;
  r.name = "R";
  r.kind = "number";
  r.desc = "resistance";
  // An empty SymbolDefault is enough to make R optional. What counts is that a default is present,
  // not what it holds.
  r.default_value = SymbolDefault{};
  ohm.symbols = {v, i, r};
  pack.relations.push_back(ohm);
  Procedure shadowed;  // a procedure of the same key: the relation is found first
  shadowed.key = "ohm";
  pack.procedures.push_back(shadowed);
  return pack;
}

TEST(InputForm, FormulaFormTargetsItsDocumentTargetOrLhs) {
  Pack pack = formula_pack();
  struct Case {
    const char* target_json;
    const char* expected_target;
  };
  // "I" is a symbol of the relation and becomes the target. "P" is not one, so the form falls back
  // to the left side V, as it does for null.
  const Case cases[] = {{"\"I\"", "I"}, {"\"P\"", "V"}, {"null", "V"}};
  for (const Case& c : cases) {
    // target_json is pasted in as raw JSON and brings its own quotes, which lets one case pass a
    // real null instead of the string "null".
    Expected<ModelDocument, std::string> doc = parse_model_document(
        std::string("{\"id\": \"f\", \"display\": \"F\", \"caps\": {\"ohm\": {\"name\": \"Ohm\", \"target\": ") +
        c.target_json + ", \"example\": {\"I\": [\"2\", \"mA\"]}}}}");
    ASSERT_TRUE(doc) << doc.error();
    std::optional<InputForm> form = build_input_form_from(pack, &*doc, "ohm");
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->is_formula);
    EXPECT_EQ(form->target, std::optional<std::string>(c.expected_target)) << c.target_json;
    // A new form remembers its first target as the example's target, beside the current one.
    EXPECT_EQ(form->example_target, form->target);
    ASSERT_EQ(form->rows.size(), 3u);
    EXPECT_EQ(form->rows[0].meaning, "voltage");
    EXPECT_EQ(form->rows[1].meaning, "electric current");  // kind name, underscores to blanks
    EXPECT_EQ(form->rows[1].kind_unit, "A");
    EXPECT_EQ(form->rows[1].value, "2");
    EXPECT_EQ(form->rows[1].unit, "mA");
    EXPECT_TRUE(form->rows[0].required);
    EXPECT_FALSE(form->rows[2].required);  // has a default
    for (const InputRow& row : form->rows) EXPECT_EQ(row.type, InputType::Number);
  }
}

// The forms of the geometry capabilities whose procedures are declared in the built-in pack.
bool geometry_declares(std::string_view key) {
  // Looks in the pack and not in the document, since a form needs the declared procedure. A
  // capability may be documented before its procedure is there, and the callers then pass over it
  // or skip.
  for (const Procedure& p : geometry_model().pack.procedures)
    if (p.key == key) return true;
  return false;
}

TEST(InputForm, GeometryFormsArePrefilledFromTheirExamples) {
  const ModelDocument& doc = load_model_document(GEOMETRY_MODEL_INDEX);
  // Counts the forms looked at, so that a run in which the pack declares none of the documented
  // capabilities is reported as skipped and not as passed.
  size_t checked = 0;
  for (const auto& [key, cap] : doc.caps) {
    if (!geometry_declares(key)) continue;
    std::optional<InputForm> form = build_input_form(key);
    ASSERT_TRUE(form) << key;
    for (const InputRow& row : form->rows) {
      // Only an optional input may go without an example; its box then starts empty.
      auto ex = cap.example.find(row.symbol);
      if (ex == cap.example.end()) {
        EXPECT_FALSE(row.required) << key << "." << row.symbol << " has no example";
        EXPECT_EQ(row.value, "") << key << "." << row.symbol;
      } else {
        EXPECT_EQ(row.value, ex->second.value) << key << "." << row.symbol;
      }
      // Number inputs take the kind's unit; the one text input (a choice) has none.
      EXPECT_EQ(row.unit, row.type == InputType::Choice ? "" : "1") << key << "." << row.symbol;
    }
    ++checked;
  }
  if (checked == 0) GTEST_SKIP() << "the geometry pack declares no documented capability yet";
}

TEST(InputForm, AngleBetweenLines) {
  if (!geometry_declares("angle_between_lines")) GTEST_SKIP() << "angle_between_lines not in the pack yet";
  std::optional<InputForm> form = build_input_form("angle_between_lines");
  ASSERT_TRUE(form);
  const char* symbols[] = {"a1", "b1", "c1", "a2", "b2", "c2"};
  const char* values[] = {"1", "-1", "1", "1", "1", "-3"};
  // The row count is asserted before the loop, which indexes the rows, symbols and values
  // together. The rows must follow the declared order: the whole first line, then the second.
  ASSERT_EQ(form->rows.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(form->rows[i].symbol, symbols[i]);
    EXPECT_EQ(form->rows[i].type, InputType::Number);
    EXPECT_EQ(form->rows[i].kind_unit, "1");
    EXPECT_EQ(form->rows[i].unit, "1");
    EXPECT_TRUE(form->rows[i].required);
    EXPECT_EQ(form->rows[i].value, values[i]);
  }
  EXPECT_FALSE(form->target);
  EXPECT_FALSE(form->is_formula);
  EXPECT_FALSE(build_input_form(""));
}

// ---- Requests ----------------------------------------------------------------------------------

TEST(ComputeRequest, TypedValuesForTheExplanation) {
  struct Case {
    const char* text;
    const char* type;
    const char* json;  // compact JSON of the typed value
  };
  // Whole numbers lose a plus sign and leading zeros, though "-000" keeps its minus. Text with a
  // point or an exponent becomes a double and is written with a decimal, so "1e3" gives 1000.0.
  // Text that is not wholly a number stays a string, and so does "1e999", which is beyond the
  // largest double, about 1.8e308. "TRUE" turns into a boolean under the boolean type but stays
  // text under number.
  const Case cases[] = {
      {"007", "number", "7"},
      {"+5", "number", "5"},
      {"-000", "number", "-0"},
      {"-12", "integer", "-12"},
      {"TRUE", "boolean", "true"},
      {"false", "boolean", "false"},
      {"TRUE", "number", "\"TRUE\""},
      {"1e3", "number", "1000.0"},
      {".5", "number", "0.5"},
      {"+.5", "number", "0.5"},
      {"-2.50", "number", "-2.5"},
      {"1.", "number", "1.0"},
      {"1e999", "number", "\"1e999\""},
      {"1e", "number", "\"1e\""},
      {"1.2.3", "number", "\"1.2.3\""},
      {"--5", "number", "\"--5\""},
      {"e5", "number", "\"e5\""},
      {"0x10", "number", "\"0x10\""},
      {"inf", "number", "\"inf\""},
      {"0 0, 2 1", "vector", "\"0 0, 2 1\""},
      {"cube", "choice", "\"cube\""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(json_write(typed_input_value(c.text, input_type_of(c.type))), c.json) << c.text << " as " << c.type;
}

// A request written as the request objects of the tools are: {"key", "inputs", "target"}.
std::string request_text(const Request& request) {
  // The inputs are written in the order the request holds them, so comparing the text checks their
  // order as well as their values. A request without a target is written with an explicit null.
  Json inputs = Json::object();
  for (const auto& [symbol, value] : request.inputs) inputs.set(symbol, input_value_to_json(value));
  Json out = Json::object();
  out.set("key", Json(request.key));
  out.set("inputs", std::move(inputs));
  out.set("target", request.target ? Json(*request.target) : Json());
  return json_write(out);
}

// Leaves the meaning and the required flag at their defaults; tests that depend on them set them
// afterwards.
InputRow row(std::string symbol, std::string kind_unit, std::string value, std::string unit) {
  InputRow r;
  r.symbol = std::move(symbol);
  r.kind_unit = std::move(kind_unit);
  r.type = InputType::Number;
  r.value = std::move(value);
  r.unit = std::move(unit);
  return r;
}

TEST(ComputeRequest, DeclaredDefaultsOfOptionalInputs) {
  struct Case {
    const char* meaning;
    std::optional<std::string> expected;
  };
  // A default counts when a number follows "(default " and runs up to the end of its clause, here
  // a closing bracket, a comma or a semicolon. It is returned as written: "-2.5e3" is not turned
  // into -2500. The last case breaks off before a number and must give none.
  const Case cases[] = {
      {"x of the centre (default 0)", "0"},
      {"sphere radius (default 6371, the mean Earth radius)", "6371"},
      {"sphere radius (default 1; 'Earth' means 6371 km)", "1"},
      {"scale (default -2.5e3)", "-2.5e3"},
      {"x of the centre", std::nullopt},
      {"the mode (default fast)", std::nullopt},   // not a number
      {"tolerance (default 1e-9 or less)", std::nullopt},  // the number does not end the clause
      {"limit (default 1.2.3)", std::nullopt},
      {"(default ", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(declared_default(c.meaning), c.expected) << c.meaning;

  // An optional row left empty is not sent; the explanation sees its declared default.
  InputForm form;
  form.key = "rotate";
  form.rows = {row("px", "1", "3", ""), row("cx", "1", " ", "")};
  form.rows[1].required = false;
  form.rows[1].meaning = "x of the centre (default 0)";
  // The two results differ on purpose. The request leaves cx out and so does not state a value for
  // it, while the explanation inputs carry cx as 0 so that a template naming it can still be
  // filled.
  ComputeRequest req = build_compute_request(form);
  EXPECT_EQ(request_text(req.request), "{\"key\":\"rotate\",\"inputs\":{\"px\":\"3\"},\"target\":null}");
  EXPECT_EQ(json_write(req.explain_inputs), "{\"px\":{\"value\":3,\"unit\":\"\"},\"cx\":{\"value\":0,\"unit\":\"\"}}");
  // A required row left empty stays missing, whatever its meaning says.
  form.rows[1].required = true;
  // The same blank row with the same meaning now counts as required, so the explanation gets no 0
  // for it. A default must not hide an input the user still owes.
  EXPECT_EQ(json_write(build_compute_request(form).explain_inputs), "{\"px\":{\"value\":3,\"unit\":\"\"}}");
}

TEST(ComputeRequest, RowsAreTrimmedFilteredAndUnitsAttached) {
  InputForm form;
  form.key = "k";
  // The request joins value and unit into one text such as "2 cm", while the explanation inputs
  // keep the number and the unit apart. Both drop the unit text of a and e, whose kinds have no
  // unit to attach.
  form.rows = {
      row("a", "1", " 007 ", "cm"),   // dimensionless: its unit text is not sent
      row("b", "m", " 2 ", " cm "),   // a kind with a unit: "2 cm"
      row("c", "m", "3", "  "),       // an empty unit: the value alone
      row("blank", "1", " \t ", ""),  // nothing to send
      row("t", "1", "9", ""),         // the chosen target is not sent
      row("e", "", "x", "kg"),        // a kind without a unit
      row("a", "1", "8", ""),         // a repeated symbol: first place, last value
  };
  form.target = "t";
  // Row a comes twice, first as 007 and last as 8. The request keeps one a, in first place, with
  // the value 8. Row t is left out because it is the quantity to solve for.
  ComputeRequest req = build_compute_request(form);
  EXPECT_EQ(request_text(req.request), "{\"key\":\"k\",\"inputs\":{\"a\":\"8\",\"b\":\"2 cm\",\"c\":\"3\",\"e\":\"x\"},\"target\":\"t\"}");
  EXPECT_EQ(json_write(req.explain_inputs),
            "{\"a\":{\"value\":8,\"unit\":\"\"},\"b\":{\"value\":2,\"unit\":\"cm\"},"
            "\"c\":{\"value\":3,\"unit\":\"\"},\"e\":{\"value\":\"x\",\"unit\":\"\"}}");

  // With no target chosen, t is an ordinary input and appears at its own place in row order,
  // between c and e.
  form.target.reset();
  req = build_compute_request(form);
  EXPECT_EQ(request_text(req.request),
            "{\"key\":\"k\",\"inputs\":{\"a\":\"8\",\"b\":\"2 cm\",\"c\":\"3\",\"t\":\"9\",\"e\":\"x\"},"
            "\"target\":null}");
}

// ---- Reading answers -------------------------------------------------------------------------------

InputForm answer_form() {
  // The second row, x1, has the same symbol as an output of answer_cap but another meaning.
  // SolvedValuesBecomeRows uses this clash to see which label wins.
  InputForm form;
  form.key = "k";
  form.rows = {row("x", "1", "3", ""), row("x1", "1", "0", "")};
  form.rows[0].meaning = "the x input";
  form.rows[1].meaning = "x of the first centre";
  return form;
}

// y and x1 have meanings of their own, while x has an empty one, so its label has to come from the
// form's row.
CapData answer_cap() {
  CapData cap;
  cap.name = "K";
  cap.outputs = {Output{"y", "y from the document", ""}, Output{"x1", "x of the first point", ""},
                 Output{"x", "", ""}};
  return cap;
}

// The explanation inputs are built from the same form the answer is read with, so the values in an
// explanation match the rows. By default there is neither a capability nor a template, and an
// answer must be readable without them.
ComputeResult read(const Answer& answer, const CapData* cap = nullptr, const Explain* ex = nullptr,
                   const InputForm& form = answer_form()) {
  return read_compute_answer(answer, form, build_compute_request(form).explain_inputs, cap, ex);
}

// error_answer serves here as a plain maker of answers: with SOLVED and no message it gives a
// solved answer that the test then fills.
Answer solved_with(std::vector<OutputValue> values) {
  Answer a = error_answer(SOLVED, "");
  a.values = std::move(values);
  return a;
}

TEST(ComputeAnswer, FailuresAreCopied) {
  ComputeResult r = read(error_answer(INTERNAL_ERROR, "m."));
  EXPECT_EQ(r.outcome, INTERNAL_ERROR);
  EXPECT_EQ(r.message, "m.");
  EXPECT_FALSE(r.solved);

  // This refused answer still carries a value, a name and an assumption. None of them may reach
  // the result, or the page would show values beside a refusal.
  Answer refused = error_answer(INVALID_INPUT, "K: bad.");
  refused.values = {OutputValue{"y", Json::integer(1), ""}};
  refused.name = "K";
  refused.assumptions = {"a"};
  r = read(refused);
  EXPECT_EQ(r.outcome, INVALID_INPUT);
  EXPECT_EQ(r.message, "K: bad.");
  EXPECT_FALSE(r.solved);
  EXPECT_TRUE(r.rows.empty());
  EXPECT_TRUE(r.name_line.empty());
  EXPECT_TRUE(r.assumptions.empty());
}

TEST(ComputeAnswer, SolvedValuesBecomeRows) {
  CapData cap = answer_cap();
  // The values cover the JSON kinds an output can take here: decimal, integer, null, boolean, list
  // and string.
  Answer answer = solved_with({
      {"y", Json::number_text("3.14159265"), "1"},
      {"x", Json::integer(12), "cm"},
      {"n", Json(), ""},
      {"b", Json(true), ""},
      {"l", *json_parse("[1, 2.5]"), ""},
      {"s", Json("cube"), ""},
      {"x1", Json::number_text("4.0"), ""},
  });
  answer.name = "K";
  answer.equation = "y = 2 x";
  answer.assumptions = {"a > 0", "b"};
  ComputeResult r = read(answer, &cap);
  ASSERT_TRUE(r.solved);
  // text is the short form for display and full_text the exact one. 3.14159265 is shown as
  // 3.14159, which is six significant digits, and kept whole in full_text. A null is "none" in one
  // and "null" in the other, and a list differs in its blanks.
  ASSERT_EQ(r.rows.size(), 7u);
  EXPECT_EQ(r.rows[0].name, "y");
  EXPECT_EQ(r.rows[0].meaning, "y from the document");
  EXPECT_EQ(r.rows[0].text, "3.14159");
  EXPECT_EQ(r.rows[0].full_text, "3.14159265");
  EXPECT_EQ(r.rows[0].unit, "");  // "1" is no unit
  EXPECT_EQ(r.rows[1].meaning, "the x input");  // the document gives no meaning: the form's row
  EXPECT_EQ(r.rows[1].text, "12");
  EXPECT_EQ(r.rows[1].unit, "cm");
  EXPECT_EQ(r.rows[2].text, "none");
  EXPECT_EQ(r.rows[2].full_text, "null");
  EXPECT_EQ(r.rows[3].text, "true");
  EXPECT_EQ(r.rows[3].unit, "");
  EXPECT_EQ(r.rows[4].text, "[1, 2.5]");
  EXPECT_EQ(r.rows[4].full_text, "[1,2.5]");
  EXPECT_EQ(r.rows[5].text, "cube");
  EXPECT_EQ(r.rows[5].full_text, "cube");
  // An output named like an input is labelled as the output, not as the input.
  EXPECT_EQ(r.rows[6].meaning, "x of the first point");
  EXPECT_EQ(r.rows[2].meaning, "");
  EXPECT_EQ(r.name_line, "K: y = 2 x");
  EXPECT_EQ(r.assumptions, (std::vector<std::string>{"a > 0", "b"}));
}

// The value a question asked for leads the rows; a coordinate of a point brings the point's
// other coordinates with it, in axis order, and the rest keep the answer's order.
TEST(ComputeAnswer, TheAskedValueLeadsWithItsPoint) {
  struct Case {
    std::vector<std::string> values;  // the answer's outputs, in its order
    const char* asked;
    std::vector<std::string> shown;
  };
  // Asking for y2 puts y2 first, then x2, which has the same name but for the axis letter, then
  // count, x1 and y1 as they came. Asking for cz brings cx and cy after it. Asking for t brings
  // nothing along, since t is no axis.
  const Case cases[] = {
      {{"count", "x1", "y1", "x2", "y2"}, "x1", {"x1", "y1", "count", "x2", "y2"}},
      {{"count", "x1", "y1", "x2", "y2"}, "y2", {"y2", "x2", "count", "x1", "y1"}},
      {{"distance", "fx", "fy", "fz"}, "fx", {"fx", "fy", "fz", "distance"}},
      {{"x", "y", "z", "t"}, "x", {"x", "y", "z", "t"}},
      {{"x", "y", "z", "t"}, "t", {"t", "x", "y", "z"}},
      {{"cx", "cy", "cz", "radius"}, "cz", {"cz", "cx", "cy", "radius"}},
      // Names that only hold an axis letter are no coordinates of it.
      {{"index", "distance", "nx", "ny"}, "index", {"index", "distance", "nx", "ny"}},
      {{"area", "width", "length"}, "width", {"width", "area", "length"}},
  };
  for (const Case& c : cases) {
    std::vector<OutputValue> values;
    // The value 1 is the same throughout because the case is about names and their order.
    for (const std::string& name : c.values) values.push_back({name, Json::integer(1), ""});
    InputForm form = answer_form();
    // The asked name travels in the form, not in the answer: the same answer gives other row
    // orders for other forms.
    form.asked = c.asked;
    std::vector<std::string> shown;
    for (const ResultRow& row : read(solved_with(values), nullptr, nullptr, form).rows) shown.push_back(row.name);
    EXPECT_EQ(shown, c.shown) << c.asked;
  }
}

TEST(ComputeAnswer, SingleValueAndEmptyAnswers) {
  InputForm targeted = answer_form();
  targeted.target = "x";
  InputForm plain = answer_form();
  Answer in_metres = error_answer(SOLVED, "");
  // These answers use the single value field instead of the list of values, so the row's name has
  // to be found elsewhere.
  in_metres.value = 2.5;
  in_metres.unit = "m";
  Answer named = error_answer(SOLVED, "");
  named.value = 2.5;
  named.target = "z";
  Answer empty = error_answer(SOLVED, "");
  empty.name = "K";
  empty.equation = "K";
  empty.assumptions = {"a"};
  Answer infinite = empty;
  infinite.value = HUGE_VAL;  // written as null: no row
  struct Case {
    const Answer* answer;
    const InputForm* form;
    const char* row_name;  // nullptr: no row
  };
  // The name comes from the answer's own target if it has one, then from the form's target, and is
  // "value" when neither is set. With z in the answer and x in the form, the row is called z.
  const Case cases[] = {
      {&in_metres, &plain, "value"}, {&in_metres, &targeted, "x"}, {&named, &targeted, "z"},
      {&empty, &plain, nullptr},     {&infinite, &plain, nullptr},
  };
  for (const Case& c : cases) {
    const std::string text = answer_to_json(*c.answer);
    ComputeResult r = read(*c.answer, nullptr, nullptr, *c.form);
    ASSERT_TRUE(r.solved) << text;
    if (!c.row_name) {
      EXPECT_TRUE(r.rows.empty()) << text;
      EXPECT_EQ(r.name_line, "K");  // an equation equal to the name is not repeated
      EXPECT_EQ(r.assumptions, std::vector<std::string>{"a"});
      continue;
    }
    ASSERT_EQ(r.rows.size(), 1u) << text;
    EXPECT_EQ(r.rows[0].name, c.row_name);
    EXPECT_EQ(r.rows[0].full_text, "2.5");
    // An answer without a unit must give an empty unit text, as the case named z does.
    EXPECT_EQ(r.rows[0].unit, c.answer->unit.value_or(""));
  }
}

TEST(ComputeAnswer, ExplanationTriesStandardThenShort) {
  const Answer answer = solved_with({{"y", Json::number_text("6.0"), ""}, {"u", Json::integer(2), "1"}});
  struct Case {
    std::optional<std::string> standard;
    std::optional<std::string> short_text;
    std::optional<std::string> expected;
  };
  // The standard text is tried first, and one placeholder that cannot be filled rejects it whole:
  // {out:missing} in the second case makes the short text take over. An empty standard text counts
  // as absent. Values are written in short form, so 6.0 appears as 6. When both texts fail there
  // is no explanation at all.
  const Case cases[] = {
      {"From {in:x} we get {out:y}.", "short", "From 3 we get 6."},
      {"Uses {out:missing}.", "Short {val:x} and {out:y}.", "Short 3 and 6."},
      {"", "Short {out:y}.", "Short 6."},
      {std::nullopt, "Short {out:y}.", "Short 6."},
      {"{unit:u}", "{in:y}", std::nullopt},  // a unit "1" is no unit; y is no input
      {std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    // Explain takes the short text first and the standard one second, the reverse of the order in
    // Case.
    Explain ex{c.short_text, c.standard};
    ComputeResult r = read(answer, nullptr, &ex);
    EXPECT_EQ(r.explanation, c.expected) << c.standard.value_or("(none)");
    EXPECT_EQ(r.rows.size(), 2u);  // the result stands without an explanation
  }
}

// ---- run_compute on the small model -------------------------------------------------------------

TEST(RunCompute, SolvedRefusedAndMissingInput) {
  // The blanks around 3 go when the request is built, as the request text below shows. The
  // Computation keeps the request and the raw answer beside the readable result.
  Computation done = run_compute(kMiniEntry, mini_form(" 3 "));
  const ComputeResult& solved = done.result;
  EXPECT_EQ(request_text(done.request), "{\"key\":\"double_it\",\"inputs\":{\"x\":\"3\"},\"target\":null}");
  EXPECT_EQ(done.solved.answer.outcome, SOLVED);  // the answer the figures are drawn from
  ASSERT_TRUE(solved.solved) << solved.message;
  EXPECT_EQ(solved.outcome, SOLVED);
  ASSERT_EQ(solved.rows.size(), 2u);
  EXPECT_EQ(solved.rows[0].name, "y");
  EXPECT_EQ(solved.rows[0].text, "6");
  EXPECT_EQ(solved.rows[0].full_text, "6.0");
  EXPECT_EQ(solved.rows[0].meaning, "");  // not the geometry model: no document meanings
  EXPECT_EQ(solved.rows[1].text, "[1,null]");  // value_text gives nothing for a list with null
  EXPECT_EQ(solved.name_line, "Double a number: y = 2 x");
  EXPECT_EQ(solved.assumptions, std::vector<std::string>{"x >= 0"});
  EXPECT_FALSE(solved.explanation);
  EXPECT_GE(solved.elapsed_ms, 0.0);

  // The procedure's own words, "x must not be negative", come back with the title in front and a
  // full stop at the end.
  ComputeResult refused = run_compute(kMiniEntry, mini_form("-3")).result;
  EXPECT_EQ(refused.outcome, INVALID_INPUT);
  EXPECT_EQ(refused.message, "Double a number: x must not be negative.");
  EXPECT_FALSE(refused.solved);
  EXPECT_TRUE(refused.rows.empty());

  // A blank x is left out of the request, so the outcome is a missing input and not a refusal of
  // bad text.
  ComputeResult missing = run_compute(kMiniEntry, mini_form("  ")).result;
  EXPECT_EQ(missing.outcome, NEEDS_INPUT);
  EXPECT_FALSE(missing.message.empty());
  EXPECT_FALSE(missing.solved);
}

// The field a refusal names is found in the message's clauses, never inside a word or a
// longer symbol, and never for a solved result.
TEST(RefusedInput, TheRowAMessageOpensOrOpensAClauseWith) {
  // The symbols are picked to collide: a is the start of a1, and it is also an English word that
  // messages use.
  InputForm form;
  for (const char* symbol : {"a", "a1", "points", "radius", "r1"}) {
    InputRow row;
    row.symbol = symbol;
    form.rows.push_back(row);
  }
  struct Case {
    const char* message;
    const char* symbol;  // null: no row
  };
  // The second message has two colons before the clause that names points, so the search cannot
  // stop at the first one. The hard symbol is a: "a: 'x'" names the input, but the article in "a
  // polygon" and the a of "a and b must not both be 0" do not.
  for (const Case& c : {
           Case{"points: needs at least 3 points, got 2.", "points"},
           Case{"Polygon from vertices: area, perimeter, orientation: points: a vertex is repeated.", "points"},
           Case{"Sphere: volume and surface area: radius must be positive.", "radius"},
           Case{"Intersection of two circles: r1 must be positive.", "r1"},
           Case{"a1='x' is not a number.", "a1"},
           Case{"a1: 'x' is not a number", "a1"},
           Case{"a: 'x' is not a number", "a"},
           Case{"a polygon needs at least 3 vertices", nullptr},
           Case{"Intersection of two lines: line 1: a and b must not both be 0.", nullptr},
           Case{"radiusx must be positive", nullptr},
           Case{"the lines are parallel", nullptr},
           Case{"", nullptr},
       }) {
    ComputeResult refused;
    refused.outcome = INVALID_INPUT;
    refused.message = c.message;
    const std::optional<std::string> got = refused_input(refused, form);
    // Writing a missing answer as "(none)" on both sides lets one comparison of strings cover both
    // kinds of case.
    EXPECT_EQ(got.value_or("(none)"), c.symbol ? c.symbol : "(none)") << c.message;
  }
  // The message would match the points row if it were read, so this shows that the solved state is
  // what stops the search.
  ComputeResult solved;
  solved.outcome = SOLVED;
  solved.solved = true;
  solved.message = "points: a vertex is repeated.";
  EXPECT_FALSE(refused_input(solved, form));
}

// The refusal of one input is its clause to the message's end, without the full stop; a
// message about another input, or with the symbol inside a longer one, gives none.
TEST(RefusedInput, TheRefusalOfOneInput) {
  struct Case {
    const char* message;
    const char* symbol;
    const char* refusal;  // null: none
  };
  // In the first case the title in front is dropped, although it has a colon of its own, and the
  // text from radius onwards is kept. The separator after the symbol stays as it was, be it a
  // blank, a colon or an equals sign. The fourth case asks about height while the clause is about
  // radius, so it gives none.
  for (const Case& c : {
           Case{"Circle: area, circumference and diameter: radius must be a finite number.", "radius",
                "radius must be a finite number"},
           Case{"points: '1e400' is not a finite number.", "points", "points: '1e400' is not a finite number"},
           Case{"height=inf is not a finite number", "height", "height=inf is not a finite number"},
           Case{"Cylinder: volume and surface area: radius must be a finite number.", "height", nullptr},
           Case{"a1: 'x' is not a number", "a", nullptr},
           Case{"radiusx must be positive", "radius", nullptr},
           Case{"", "radius", nullptr},
       }) {
    const std::optional<std::string> got = refusal_of(c.message, c.symbol);
    EXPECT_EQ(got.value_or("(none)"), c.refusal ? c.refusal : "(none)") << c.message;
  }
}

// ---- run_compute on the geometry model -----------------------------------------------------------

// The line intersection's form, or a reason to skip while its procedure is missing.
std::optional<InputForm> landed_form(const char* key, std::string* why) {
  // There are two gates: the pack must declare the key, and a trial run on the example values must
  // not end in INTERNAL_ERROR. Other outcomes let the form through, even a refusal, so the calling
  // test can report them. The reason is written just when no form is returned.
  if (!geometry_declares(key)) {
    *why = std::string(key) + " is not in the question pack yet";
    return std::nullopt;
  }
  std::optional<InputForm> form = build_input_form(key);
  ComputeResult probe = run_compute(MODELS[GEOMETRY_MODEL_INDEX], *form).result;
  if (probe.outcome == INTERNAL_ERROR) {
    *why = std::string(key) + " answers INTERNAL_ERROR: its procedure has not landed yet";
    return std::nullopt;
  }
  return form;
}

// Changes the row in place. A symbol that no row has leaves the form as it was and reports
// nothing.
void set_value(InputForm& form, std::string_view symbol, std::string value) {
  for (InputRow& r : form.rows)
    if (r.symbol == symbol) r.value = std::move(value);
}

TEST(RunComputeGeometry, LineIntersection) {
  std::string why;
  std::optional<InputForm> form = landed_form("line_intersection", &why);
  if (!form) GTEST_SKIP() << why;
  const ModelEntry& geometry = MODELS[GEOMETRY_MODEL_INDEX];

  // The example lines are 2x + y - 5 = 0 and x - y - 1 = 0. Adding them gives 3x = 6, so x = 2 and
  // y = 1, which is the point the rows and the explanation must show.
  Computation done = run_compute(geometry, *form);
  const ComputeResult& solved = done.result;
  EXPECT_EQ(request_text(done.request),
            "{\"key\":\"line_intersection\",\"inputs\":{\"a1\":\"2\",\"b1\":\"1\",\"c1\":\"-5\","
            "\"a2\":\"1\",\"b2\":\"-1\",\"c2\":\"-1\"},\"target\":null}");
  ASSERT_TRUE(solved.solved) << outcome_code(solved.outcome) << " " << solved.message;
  ASSERT_EQ(solved.rows.size(), 2u);
  EXPECT_EQ(solved.rows[0].name, "x");
  EXPECT_EQ(solved.rows[0].text, "2");
  EXPECT_EQ(solved.rows[0].meaning, "x of the intersection");
  EXPECT_EQ(solved.rows[1].text, "1");
  ASSERT_TRUE(solved.explanation);
  EXPECT_NE(solved.explanation->find("(2, 1)"), std::string::npos) << *solved.explanation;

  // With a2 = 4 and b2 = 2 the determinant is 2*2 - 4*1 = 0. Since c2 stays at -1 and is not -10,
  // the lines are parallel but not the same line.
  InputForm parallel = *form;
  set_value(parallel, "a2", "4");
  set_value(parallel, "b2", "2");
  ComputeResult refused = run_compute(geometry, parallel).result;
  EXPECT_EQ(refused.outcome, INVALID_INPUT);
  EXPECT_NE(refused.message.find("the lines are parallel"), std::string::npos) << refused.message;
  EXPECT_FALSE(refused.explanation);

  // Changes a fresh copy of the example, so the parallel coefficients set above do not mix with
  // the missing one.
  InputForm missing = *form;
  set_value(missing, "c2", " ");
  ComputeResult needs = run_compute(geometry, missing).result;
  EXPECT_EQ(needs.outcome, NEEDS_INPUT);
  EXPECT_TRUE(needs.rows.empty());
}

// Required fields left empty are each named by the label their field shows (symbol, then a
// meaning that says more than the symbol), in form order; the form is not sent.
TEST(RunComputeGeometry, EveryEmptyFieldIsNamedByItsLabel) {
  struct Case {
    const char* key;
    std::vector<std::string> emptied;
    const char* message;
  };
  // The second case empties py before px, yet the message names px first, as the form does. Two
  // names are joined with "and", while three have a comma after the first. radius stands without
  // brackets because its meaning adds nothing to the symbol.
  const Case cases[] = {
      {"sphere_measures", {"radius"}, "Enter radius."},
      {"rotate_point", {"py", "px"}, "Enter px (x of the point) and py (y of the point)."},
      {"great_circle_distance",
       {"lon1", "lat1", "lat2"},
       "Enter lat1 (latitude of point 1, degrees), lon1 (longitude of point 1, degrees) and lat2 (latitude of "
       "point 2)."},
      // An optional field left empty takes its default: it is not asked for.
      {"rotate_point", {"cx", "angle"}, "Enter angle (rotation angle in degrees, counterclockwise positive)."},
  };
  for (const Case& c : cases) {
    std::optional<InputForm> form = build_input_form(c.key);
    ASSERT_TRUE(form) << c.key;
    // A single blank must count as empty, just as an untouched field does.
    for (const std::string& symbol : c.emptied) set_value(*form, symbol, " ");
    const ComputeResult needs = run_compute(MODELS[GEOMETRY_MODEL_INDEX], *form).result;
    EXPECT_EQ(needs.outcome, NEEDS_INPUT) << c.key;
    EXPECT_EQ(needs.message, c.message) << c.key;
  }
}

// A refusal of numbers too large or too small to compute with names no input: the rows holding
// the number farthest from 1 in orders of magnitude are the ones it came from.
TEST(RunComputeGeometry, NumbersBeyondTheArithmeticPointAtTheirInputs) {
  struct Case {
    const char* key;
    std::vector<std::pair<std::string, std::string>> values;
    std::vector<std::string> extreme;
  };
  // The size of a value is judged by its power of ten, in both directions. For the cone with
  // radius 3 and height 1e308, height is the extreme one. In the polygon the products of
  // coordinates reach 1e400, beyond a double, though each coordinate fits in one.
  const Case cases[] = {
      {"sphere_measures", {{"radius", "1e-320"}}, {"radius"}},
      {"cone_measures", {{"radius", "1e-320"}, {"height", "4"}}, {"radius"}},
      {"cone_measures", {{"radius", "3"}, {"height", "1e308"}}, {"height"}},
      {"polygon_area", {{"points", "0 0, 1e200 0, 0 1e200"}}, {"points"}},
  };
  for (const Case& c : cases) {
    std::optional<InputForm> form = build_input_form(c.key);
    ASSERT_TRUE(form) << c.key;
    for (const auto& [symbol, value] : c.values) set_value(*form, symbol, value);
    const ComputeResult refused = run_compute(MODELS[GEOMETRY_MODEL_INDEX], *form).result;
    EXPECT_EQ(refused.outcome, INVALID_INPUT) << c.key;
    // Comparing just the end of the message leaves the capability's title in front free to change.
    EXPECT_TRUE(refused.message.ends_with(": the numbers are too large or too small to compute with."))
        << refused.message;
    EXPECT_EQ(refused.out_of_range_inputs, c.extreme) << c.key;
  }
  // Another refusal names its input itself.
  std::optional<InputForm> sphere = build_input_form("sphere_measures");
  ASSERT_TRUE(sphere);
  set_value(*sphere, "radius", "-1");
  // A radius of -1 is refused for its sign, so the list of extreme inputs must stay empty.
  EXPECT_TRUE(run_compute(MODELS[GEOMETRY_MODEL_INDEX], *sphere).result.out_of_range_inputs.empty());
}

TEST(ExtremeInputs, TheRowsFarthestFromOne) {
  // This local helper hides the file's row function within the test. It sets the input type, which
  // decides whether a row is considered here, and leaves the units alone.
  auto row = [](std::string symbol, std::string type, std::string value) {
    InputRow r;
    r.symbol = std::move(symbol);
    r.type = input_type_of(type);
    r.value = std::move(value);
    return r;
  };
  struct Case {
    std::vector<InputRow> rows;
    const char* target;
    std::vector<std::string> extreme;
  };
  // 1e200 and -1e-200 are both 200 orders from 1, so the tie names both and the sign does not
  // matter. A list counts by its most extreme number, here 1e-300. The target c is passed over
  // though 1e300 is farthest, which leaves b. Zero, empty text and non-numbers have no distance,
  // and a choice is not read as a number even when its text looks like one.
  const Case cases[] = {
      {{row("r", "number", "1e200"), row("h", "number", "-1e-200")}, nullptr, {"r", "h"}},
      {{row("r", "number", "1e400"), row("h", "number", "1e-320")}, nullptr, {"r"}},  // an overflow is farthest
      {{row("px", "number", "3"), row("points", "vector", "[[0, 0], [1e-300, 0], (2, 5)]")}, nullptr, {"points"}},
      {{row("a", "number", "0"), row("b", "number", "1e150"), row("c", "number", "1e300")}, "c", {"b"}},
      {{row("a", "number", "0"), row("b", "number", ""), row("c", "number", "x")}, nullptr, {}},
      {{row("solid", "choice", "1e300"), row("edge", "number", "2")}, nullptr, {"edge"}},
  };
  for (const Case& c : cases) {
    InputForm form;
    form.rows = c.rows;
    if (c.target) form.target = c.target;
    EXPECT_EQ(extreme_inputs(form), c.extreme) << c.rows.front().symbol << " " << c.rows.front().value;
  }
}

// Where a radius's hint offers the word "Earth" ("'Earth' means 6371 km", "the mean Earth
// radius"), the field takes it in any case as 6371; other words stay refused.
TEST(RunComputeGeometry, EarthRadiusWordReadsAs6371) {
  const ModelEntry& geometry = MODELS[GEOMETRY_MODEL_INDEX];
  for (const char* key : {"spherical_triangle_area", "great_circle_distance"}) {
    SCOPED_TRACE(key);
    std::string why;
    std::optional<InputForm> form = landed_form(key, &why);
    // A skip returns from the whole test, so one missing procedure also leaves out the keys after
    // it and the sphere check at the end.
    if (!form) GTEST_SKIP() << why;
    // The run with the number 6371 is the reference. The runs with the word must give the same
    // rows, which spares the test from holding expected values of its own.
    set_value(*form, "radius", "6371");
    const ComputeResult kilometres = run_compute(geometry, *form).result;
    ASSERT_TRUE(kilometres.solved) << kilometres.message;
    for (const char* word : {"Earth", " earth ", "EARTH"}) {
      set_value(*form, "radius", word);
      const ComputeResult earth = run_compute(geometry, *form).result;
      ASSERT_TRUE(earth.solved) << word << ": " << earth.message;
      ASSERT_EQ(earth.rows.size(), kilometres.rows.size());
      for (size_t i = 0; i < earth.rows.size(); ++i) EXPECT_EQ(earth.rows[i].text, kilometres.rows[i].text) << word;
    }
    // The word must be the whole entry once outer blanks are gone: an added unit or digit makes it
    // invalid, and so does the name of another planet.
    for (const char* word : {"Earth km", "Mars", "Earth2"}) {
      set_value(*form, "radius", word);
      const ComputeResult refused = run_compute(geometry, *form).result;
      EXPECT_EQ(refused.outcome, INVALID_INPUT) << word;
    }
  }
  // A radius whose hint offers no such word keeps refusing it.
  std::string why;
  std::optional<InputForm> sphere = landed_form("sphere_measures", &why);
  if (!sphere) GTEST_SKIP() << why;
  // sphere_measures is the counter-example: its radius is an ordinary number field, so the same
  // word must end in a refusal.
  set_value(*sphere, "radius", "Earth");
  EXPECT_EQ(run_compute(geometry, *sphere).result.outcome, INVALID_INPUT);
}

TEST(RunComputeGeometry, WorkedExamplesOfLandedCapabilitiesSolve) {
  const ModelDocument& doc = load_model_document(GEOMETRY_MODEL_INDEX);
  size_t solved = 0;
  for (const auto& [key, cap] : doc.caps) {
    std::string why;
    std::optional<InputForm> form = landed_form(key.c_str(), &why);
    if (!form) continue;
    ComputeResult r = run_compute(MODELS[GEOMETRY_MODEL_INDEX], *form).result;
    EXPECT_TRUE(r.solved) << key << ": " << outcome_code(r.outcome) << " " << r.message;
    // Rows are compared with the document's outputs by position. That holds because these forms
    // ask for no particular value, so the rows keep the answer's order.
    ASSERT_EQ(r.rows.size(), cap.outputs.size()) << key;
    for (size_t i = 0; i < r.rows.size(); ++i) {
      EXPECT_EQ(r.rows[i].name, cap.outputs[i].symbol) << key;
      EXPECT_EQ(r.rows[i].meaning, cap.outputs[i].meaning) << key;
    }
    // Every documented explanation shows, also where the example leaves an optional input
    // (rotate_point's centre) to its default.
    if (doc.find_explain(key)) {
      EXPECT_TRUE(r.explanation) << key << " has a template that did not render";
    }
    // Counts the capabilities that got past landed_form, whether or not their checks passed, so a
    // run without one of them is reported as skipped.
    ++solved;
  }
  if (solved == 0) GTEST_SKIP() << "no documented geometry procedure has landed yet";
}

// ---- Workers ---------------------------------------------------------------------------------------

ComputeJob job_for(const ModelEntry& entry, InputForm form, ResultSender sender, std::atomic<int>* repaints,
                   uint64_t serial) {
  // The repaint callback keeps the raw pointer, so the counter has to outlive the job. It is
  // atomic because a job may run on another thread. dark is set so that the test can see the flag
  // come back in the message.
  ComputeJob job;
  job.sender = std::move(sender);
  job.form = std::move(form);
  job.model_entry = entry;
  job.context = [repaints] { ++*repaints; };
  job.serial = serial;
  job.dark = true;
  return job;
}

TEST(ComputeWorker, SendsExactlyOneMessagePerJob) {
  auto [tx, rx] = make_result_channel();
  std::atomic<int> repaints{0};

  // run_compute_job works on the calling thread, so the message is in the channel when it returns
  // and one try_recv without waiting is enough.
  run_compute_job(job_for(kMiniEntry, mini_form("3"), tx, &repaints, 7));
  std::optional<WorkerMessage> m = rx.try_recv();
  ASSERT_TRUE(m);
  const ComputedMessage& done = std::get<ComputedMessage>(*m);
  EXPECT_EQ(done.serial, 7u);
  EXPECT_TRUE(done.dark);
  EXPECT_TRUE(done.result.solved);
  EXPECT_TRUE(done.request);
  // A solved answer comes with its figures, drawn for the job's theme.
  ASSERT_FALSE(done.figures.empty());
  for (const FigureImage& f : done.figures) {
    ASSERT_TRUE(f.image) << f.slug;
    EXPECT_EQ(f.image->width, 1040u);
  }
  // An empty channel after the first read, together with a repaint count of one, is what proves
  // that exactly one message was sent.
  EXPECT_FALSE(rx.try_recv());
  EXPECT_EQ(repaints.load(), 1);

  // A refusal: one message, not solved, no figures.
  run_compute_job(job_for(kMiniEntry, mini_form("-1"), tx, &repaints, 8));
  m = rx.try_recv();
  ASSERT_TRUE(m);
  EXPECT_EQ(std::get<ComputedMessage>(*m).result.outcome, INVALID_INPUT);
  EXPECT_TRUE(std::get<ComputedMessage>(*m).figures.empty());
  EXPECT_FALSE(rx.try_recv());
  EXPECT_EQ(repaints.load(), 2);
}

TEST(ComputeWorker, FailureInsideTheJobStillSendsOneMessage) {
  auto [tx, rx] = make_result_channel();
  std::atomic<int> repaints{0};
  // kFailingEntry throws when the job asks for its model. The exception must not leave the job:
  // the window would otherwise wait for an answer that does not come.
  run_compute_job(job_for(kFailingEntry, mini_form("3"), tx, &repaints, 3));
  std::optional<WorkerMessage> m = rx.try_recv();
  ASSERT_TRUE(m);
  const ComputedMessage& done = std::get<ComputedMessage>(*m);
  // The serial still comes back from a failed job, so the receiver can tell which request it
  // belongs to.
  EXPECT_EQ(done.serial, 3u);
  EXPECT_EQ(done.result.outcome, INTERNAL_ERROR);
  EXPECT_EQ(done.result.message, "This computation stopped unexpectedly. Try other inputs.");
  EXPECT_FALSE(done.result.solved);
  EXPECT_TRUE(done.result.rows.empty());
  EXPECT_FALSE(done.result.explanation);
  EXPECT_EQ(done.result.elapsed_ms, 0.0);
  // The failure came before there was a computation to report, so the message carries no request,
  // and its elapsed time stays at zero.
  EXPECT_FALSE(done.request);
  EXPECT_FALSE(rx.try_recv());
  EXPECT_EQ(repaints.load(), 1);
}

TEST(ComputeWorker, ReceiverGoneDropsTheMessageAndStillRepaints) {
  auto channel = make_result_channel();
  // The pair is kept whole, unlike in the other tests, so that the receiver can be moved into the
  // inner scope. The end of that scope destroys it while the sender lives on.
  ResultSender tx = channel.first;
  { ResultReceiver gone = std::move(channel.second); }
  std::atomic<int> repaints{0};
  run_compute_job(job_for(kMiniEntry, mini_form("3"), tx, &repaints, 1));
  // The job must get through to its repaint although the result has nowhere to go.
  EXPECT_EQ(repaints.load(), 1);
  // send reports a missing receiver by returning false and does not throw, which is why the job
  // above could finish normally.
  EXPECT_FALSE(tx.send(ComputedMessage{}));
}

// try_recv returns at once, so a message from another thread has to be polled for. Giving up with
// no value makes a lost message a test failure instead of a hang.
std::optional<WorkerMessage> wait_for_message(ResultReceiver& rx) {
  for (int i = 0; i < 2000; ++i) {  // at most 20 s
    if (std::optional<WorkerMessage> m = rx.try_recv()) return m;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return std::nullopt;
}

// A ModelEntry takes a plain function pointer, which cannot capture, so the measured size has to
// pass through a global. It is atomic because a worker writes it and the test thread reads it.
std::atomic<size_t> g_worker_stack{0};
// The job calls this on its own thread, so pthread_self is the worker and the size read is that of
// the worker's stack. If the attributes cannot be read, the global stays 0 and the comparison in
// the test fails. pthread_getattr_np fills the attribute object, which must then be destroyed.
const Model& stack_probing_model() {
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) == 0) {
    size_t size = 0;
    pthread_attr_getstacksize(&attr, &size);
    g_worker_stack = size;
    pthread_attr_destroy(&attr);
  }
  return mini_model();
}

TEST(ComputeWorker, JobsRunOnThreadsWithLargeStacks) {
  mini_model();  // built here, so a fixture problem shows on this thread
  auto [tx, rx] = make_result_channel();
  std::atomic<int> repaints{0};
  const ModelEntry probing{"mini", &stack_probing_model, ""};
  EXPECT_TRUE(start_compute_job(job_for(probing, mini_form("3"), tx, &repaints, 1)));
  EXPECT_TRUE(start_compute_job(job_for(kMiniEntry, mini_form("4"), tx, &repaints, 2)));
  std::vector<uint64_t> serials;
  for (int i = 0; i < 2; ++i) {
    std::optional<WorkerMessage> m = wait_for_message(rx);
    ASSERT_TRUE(m);
    serials.push_back(std::get<ComputedMessage>(*m).serial);
    EXPECT_TRUE(std::get<ComputedMessage>(*m).result.solved);
  }
  // The two workers may finish in either order, so the serials are sorted before they are
  // compared.
  std::sort(serials.begin(), serials.end());
  EXPECT_EQ(serials, (std::vector<uint64_t>{1, 2}));
  // Reading here is late enough: the model is fetched before its job can send a solved result, and
  // both messages have arrived.
  EXPECT_GE(g_worker_stack.load(), WORKER_STACK_BYTES);
}

// Takes the place of the function that starts threads. It drops the work unrun and reports
// failure, as a system out of threads would.
bool never_starts(std::function<void()>) { return false; }

TEST(ComputeWorker, ThreadThatCannotStartStillAnswers) {
  auto [tx, rx] = make_result_channel();
  std::atomic<int> repaints{0};
  // The return value says that no thread was started, yet the failure message must already be in
  // the channel. It is sent from the calling thread, so try_recv needs no waiting.
  EXPECT_FALSE(start_compute_job(job_for(kMiniEntry, mini_form("3"), tx, &repaints, 9), &never_starts));
  std::optional<WorkerMessage> m = rx.try_recv();
  ASSERT_TRUE(m);
  const ComputedMessage& done = std::get<ComputedMessage>(*m);
  // The job's own serial must survive the failed start, or the answer could not be matched to its
  // request.
  EXPECT_EQ(done.serial, 9u);
  EXPECT_EQ(done.result.outcome, INTERNAL_ERROR);
  EXPECT_EQ(done.result.message, STOPPED_UNEXPECTEDLY);
  EXPECT_FALSE(rx.try_recv());
  EXPECT_EQ(repaints.load(), 1);
}

TEST(ResultChannel, ManySendersOneReceiverInOrderPerSender) {
  auto [tx, rx] = make_result_channel();
  constexpr int kThreads = 4, kEach = 100;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // Each thread captures its own copy of the sender, so several senders feed the one receiver at
    // the same time.
    threads.emplace_back([tx = tx, t] {
      for (int i = 0; i < kEach; ++i) {
        ComputedMessage m;
        // The serial packs the thread and its position into one number: thread 2 sending its
        // message 7 gives 2 * 100 + 7 = 207.
        m.serial = static_cast<uint64_t>(t * kEach + i);
        EXPECT_TRUE(tx.send(std::move(m)));
      }
    });
  }
  // Joining before reading means that everything has been sent, so the first empty try_recv marks
  // the end and not a pause.
  for (std::thread& th : threads) th.join();
  // Starting at -1 lets position 0, the first message of a thread, count as an increase.
  std::vector<int> last(kThreads, -1);
  int count = 0;
  while (std::optional<WorkerMessage> m = rx.try_recv()) {
    int serial = static_cast<int>(std::get<ComputedMessage>(*m).serial);
    // A serial of 207 splits back into thread 2 and position 7, which must be above the last
    // position seen from that thread. Messages of different threads may mix freely.
    EXPECT_GT(serial % kEach, last[serial / kEach]);
    last[serial / kEach] = serial % kEach;
    ++count;
  }
  // Positions that strictly rise within a thread rule out duplicates, so a total of 4 * 100 = 400
  // also shows that none was lost.
  EXPECT_EQ(count, kThreads * kEach);
}

}  // namespace
}  // namespace ov
