// The question pack loader: the built-in pack, the lenient readings and every failure.
#include "engine/pack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/assets.h"

namespace ov {
namespace {

// A pack text around one procedure, kind, relation or label section, with empty kinds and
// relations where `members` gives none (a field given twice refuses the pack).
std::string pack_with(const std::string& members) {
  std::string text = "{";
  if (members.find("\"kinds\":") == std::string::npos) text += "\"kinds\": {}, ";
  if (members.find("\"relations\":") == std::string::npos) text += "\"relations\": [], ";
  return text + members + "}";
}

Pack load_ok(const std::string& text) {
  auto p = load_pack_text(text);
  EXPECT_TRUE(p.has_value()) << (p ? "" : p.error()) << "\n" << text;
  return p ? std::move(*p) : Pack{};
}

std::string load_error(const std::string& text) {
  auto p = load_pack_text(text);
  return p ? "<loaded>" : p.error();
}

TEST(Pack, BuiltInPackLoads) {
  auto p = load_pack();
  ASSERT_TRUE(p.has_value()) << p.error();
  EXPECT_EQ(p->model, "geometry");
  EXPECT_EQ(p->distribution, "geometry-orvane");
  EXPECT_EQ(p->version, "1.0.3");
  ASSERT_EQ(p->kinds.size(), 1u);
  const Kind* number = p->find_kind("number");
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->unit, "1");
  EXPECT_EQ(number->dim, Dimensions{});
  EXPECT_FALSE(number->difference);
  EXPECT_TRUE(p->relations.empty());
  EXPECT_TRUE(p->labels.empty());
  ASSERT_TRUE(p->terms.is_object());
  EXPECT_EQ(p->terms.size(), 7u);
  // Every procedure the pack declares is computed by the compiled model.
  for (const Procedure& proc : p->procedures) EXPECT_TRUE(proc.native) << proc.key;
}

// What the reader can see of a pack, as one text.
std::string seen(const Pack& p) {
  std::string out = p.model + "|" + p.version + "|" + json_write(p.terms) + "|";
  for (const Procedure& proc : p.procedures) out += proc.key + ",";
  for (const Relation& r : p.relations) out += r.key + ",";
  return out + "|" + json_write(Json(JsonArray(p.forms.begin(), p.forms.end())));
}

// A text that outlives its pack has its documented questions read on first use: a pack reads
// the same either way, whatever the questions' text holds (brackets and quotation marks
// inside strings, a "forms" member deeper down, the member twice, not an array), and a
// failure elsewhere is told at the same place.
TEST(Pack, LastingTextReadsAsCopied) {
  static const std::string kTexts[] = {
      pack_with("\"forms\": [{\"q\": \"a [b] {c}\", \"checks\": [{\"q\": \"\\\"]}\\\\\"}]}, 3], \"model\": \"m\""),
      "{\"forms\": [[], {}, \"]\"], \"kinds\": {}, \"relations\": [], \"procedures\": [{\"key\": \"k\", \"forms\": 1}]}",
      pack_with("\"forms\": [1], \"terms\": {\"forms\": [2]}, \"forms\": [{\"q\": \"later\"}]"),
      pack_with("\"forms\": {\"q\": \"not a list\"}"),
      pack_with("\"forms\" : \n [ 1 ,\"x\" ] \n, \"version\": \"1\""),
      pack_with("\"version\": \"2\""),
      "{\"kinds\": {}, \"forms\": [{\"q\": \"a\"}],\n \"relations\": [}",
      "{\"forms\": [{\"q\": \"a\"}], \"kinds\": {\"x\": {\"dim\": [\"?\"]}}, \"relations\": []}",
  };
  for (const std::string& text : kTexts) {
    auto copied = load_pack_text(text);
    auto lasting = load_pack_text(text, PackText::Lasting);
    ASSERT_EQ(copied.has_value(), lasting.has_value()) << text;
    if (copied) EXPECT_EQ(seen(*lasting), seen(*copied)) << text;
    else EXPECT_EQ(lasting.error(), copied.error()) << text;
  }
  // The built-in pack's questions read on first use as they read at once.
  auto bytes = asset_bytes("question_pack.json");
  ASSERT_TRUE(bytes.has_value());
  auto built_in = load_pack();
  auto at_once = load_pack_text(*bytes);
  ASSERT_TRUE(built_in && at_once);
  EXPECT_FALSE(built_in->forms.empty());
  EXPECT_EQ(seen(*built_in), seen(*at_once));
  // A lasting text that is not JSON in its questions loads; their first use fails, and so
  // does every later one, as loading it at once fails.
  static const std::string kBroken = pack_with("\"forms\": [{\"q\": 1,}]");
  EXPECT_EQ(load_error(kBroken), "missing a name for object member at line 1 column 50");
  auto broken = load_pack_text(kBroken, PackText::Lasting);
  ASSERT_TRUE(broken.has_value());
  for (int i = 0; i < 2; ++i) EXPECT_THROW(broken->forms.size(), std::runtime_error);
}

TEST(Pack, TopLevelSections) {
  EXPECT_EQ(load_error("{\"relations\": []}"), "no kinds");
  EXPECT_EQ(load_error("{\"kinds\": [], \"relations\": []}"), "no kinds");
  EXPECT_EQ(load_error("{\"kinds\": {}}"), "no relations");
  EXPECT_EQ(load_error("{\"kinds\": {}, \"relations\": {}}"), "no relations");
  EXPECT_EQ(load_error("[]"), "no kinds");
  EXPECT_EQ(load_error("{\"kinds\": {}"), "missing a comma or '}' after an object member at line 1 column 13");

  Pack empty = load_ok(pack_with("\"procedures\": 5, \"forms\": {}, \"labels\": []"));
  EXPECT_TRUE(empty.kinds.empty());
  EXPECT_TRUE(empty.procedures.empty());
  EXPECT_TRUE(empty.forms.empty());
  EXPECT_TRUE(empty.terms.is_null());
  EXPECT_EQ(empty.model, "");

  Pack forms = load_ok(pack_with("\"forms\": [{\"q\": \"a\"}, 3], \"model\": 7, \"terms\": [1]"));
  EXPECT_EQ(forms.forms.size(), 2u);
  EXPECT_TRUE(forms.terms.is_array());
  EXPECT_EQ(forms.model, "");
}

TEST(Pack, Kinds) {
  Pack p = load_ok(
      "{\"relations\": [], \"kinds\": {"
      "\"length\": {\"unit\": \"m\", \"dim\": [\"0\", \"1\"]},"
      "\"odd\": {\"unit\": 5, \"dim\": [1, \"2\", \"1/2\", \"-3\", \"0\", \"0\", \"0\", \"0\", \"0\", \"x\"]},"
      "\"temperature_difference\": {\"unit\": \"K\", \"dim\": [\"0\",\"0\",\"0\",\"0\",\"1\"], \"difference\": true},"
      "\"length\": {\"unit\": \"km\", \"dim\": [\"0\", \"1\"]},"
      "\"bare\": 3}}");
  ASSERT_EQ(p.kinds.size(), 4u);
  const Kind* length = p.find_kind("length");
  ASSERT_NE(length, nullptr);
  EXPECT_EQ(length->unit, "km");  // the later entry replaces the earlier one
  EXPECT_EQ(length->dim[1], (Exponent{1, 1}));
  EXPECT_EQ(length->dim[0], (Exponent{0, 1}));
  const Kind* odd = p.find_kind("odd");
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(odd->unit, "");
  // The number 1 is skipped, so "2" is the mass exponent; texts past the eighth are ignored.
  EXPECT_EQ(odd->dim[0], (Exponent{2, 1}));
  EXPECT_EQ(odd->dim[1], (Exponent{1, 2}));
  EXPECT_EQ(odd->dim[2], (Exponent{-3, 1}));
  EXPECT_TRUE(p.find_kind("temperature_difference")->difference);
  EXPECT_FALSE(length->difference);
  EXPECT_EQ(p.find_kind("bare")->dim, Dimensions{});
  EXPECT_EQ(p.find_kind("missing"), nullptr);

  EXPECT_EQ(load_error("{\"relations\": [], \"kinds\": {\"speed\": {\"dim\": [\"x\"]}}}"),
            "bad dimension of speed");
}

TEST(Pack, ProcedureInputs) {
  Pack p = load_ok(pack_with(
      "\"procedures\": [{\"key\": \"k\", \"native\": true, \"inputs\": ["
      "{\"symbol\": \"a\"},"
      "{\"symbol\": \"b\", \"required\": \"no\", \"max\": 1000, \"min\": -3, \"min_length\": 6},"
      "{\"symbol\": \"c\", \"required\": false, \"max\": 2.5, \"min\": \"1\", \"min_length\": 6.0,"
      " \"max_length\": 18446744073709551615},"
      "{\"symbol\": \"d\", \"max\": 1e999, \"min\": 1e-7, \"min_length\": -1, \"max_length\": 18446744073709551616},"
      "{\"symbol\": \"e\", \"type\": \"choice\", \"choices\": [\"x\", 1, \"y\"], \"kind\": \"text\", \"meaning\": \"m\"},"
      "7]}]"));
  ASSERT_EQ(p.procedures.size(), 1u);
  const Procedure& proc = p.procedures[0];
  EXPECT_TRUE(proc.native);
  ASSERT_EQ(proc.inputs.size(), 6u);
  const InputSpec& a = proc.inputs[0];
  EXPECT_TRUE(a.required);
  EXPECT_FALSE(a.min || a.max || a.min_length || a.max_length);
  const InputSpec& b = proc.inputs[1];
  EXPECT_TRUE(b.required);  // not a JSON boolean
  ASSERT_TRUE(b.max && b.min && b.min_length);
  EXPECT_EQ(b.max->value, 1000.0);
  EXPECT_EQ(b.max->text, "1000");
  EXPECT_EQ(b.min->text, "-3");
  EXPECT_EQ(*b.min_length, 6u);
  const InputSpec& c = proc.inputs[2];
  EXPECT_FALSE(c.required);
  ASSERT_TRUE(c.max.has_value());
  EXPECT_EQ(c.max->value, 2.5);
  EXPECT_EQ(c.max->text, "2.5");
  EXPECT_FALSE(c.min.has_value());
  EXPECT_FALSE(c.min_length.has_value());
  ASSERT_TRUE(c.max_length.has_value());
  EXPECT_EQ(*c.max_length, UINT64_MAX);
  const InputSpec& d = proc.inputs[3];
  EXPECT_FALSE(d.max.has_value());
  ASSERT_TRUE(d.min.has_value());
  EXPECT_EQ(d.min->text, "1e-07");
  EXPECT_FALSE(d.min_length.has_value());
  EXPECT_FALSE(d.max_length.has_value());
  const InputSpec& e = proc.inputs[4];
  EXPECT_EQ(e.choices, (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(e.kind, "text");
  EXPECT_EQ(e.meaning, "m");
  EXPECT_EQ(proc.inputs[5].symbol, "");  // not an object: every key missing
  EXPECT_TRUE(proc.inputs[5].required);
}

// The input types are read once from the pack's words; the word is kept for messages.
TEST(Pack, InputTypeWords) {
  const struct {
    const char* member;  // the input's "type" member, or none
    InputType type;
    const char* word;
  } cases[] = {
      {"", InputType::Number, ""},
      {", \"type\": \"number\"", InputType::Number, "number"},
      {", \"type\": \"text\"", InputType::Text, "text"},
      {", \"type\": \"edges\"", InputType::Edges, "edges"},
      {", \"type\": \"vector\"", InputType::Vector, "vector"},
      {", \"type\": \"matrix\"", InputType::Matrix, "matrix"},
      {", \"type\": \"choice\"", InputType::Choice, "choice"},
      {", \"type\": \"integer\"", InputType::Integer, "integer"},
      {", \"type\": \"boolean\"", InputType::Boolean, "boolean"},
      {", \"type\": 3", InputType::Number, ""},
  };
  for (const auto& c : cases) {
    Pack p = load_ok(pack_with("\"procedures\": [{\"key\": \"k\", \"inputs\": [{\"symbol\": \"a\"" +
                               std::string(c.member) + "}]}]"));
    ASSERT_EQ(p.procedures.size(), 1u);
    ASSERT_EQ(p.procedures[0].inputs.size(), 1u);
    EXPECT_EQ(p.procedures[0].inputs[0].type, c.type) << c.member;
    EXPECT_EQ(p.procedures[0].inputs[0].type_word, c.word) << c.member;
  }
}

// A relation symbol's sign and a condition's comparison are read once from the pack's words.
// A word the reader does not know constrains nothing as a sign, and as a comparison is one no
// value meets (so the condition refuses the inputs rather than pass them unjudged).
TEST(Pack, SignAndComparisonWords) {
  const struct {
    const char* member;  // the symbol's "sign" member, or none
    SignRule rule;
  } signs[] = {
      {"", SignRule::Any},
      {", \"sign\": \"any\"", SignRule::Any},
      {", \"sign\": \"nonnegative\"", SignRule::Nonnegative},
      {", \"sign\": \"positive\"", SignRule::Positive},
      {", \"sign\": \"Positive\"", SignRule::Any},
      {", \"sign\": \"negative\"", SignRule::Any},
      {", \"sign\": 1", SignRule::Any},
  };
  for (const auto& c : signs) {
    Pack p = load_ok(pack_with("\"relations\": [{\"key\": \"r\", \"order\": [\"x\"], \"symbols\": {\"x\": {\"kind\": \"k\"" +
                               std::string(c.member) +
                               "}}, \"forms\": {}, \"residual_terms\": [], \"residual_bounded\": []}]"));
    ASSERT_EQ(p.relations.size(), 1u);
    ASSERT_EQ(p.relations[0].symbols.size(), 1u);
    EXPECT_EQ(p.relations[0].symbols[0].sign, c.rule) << c.member;
  }

  const struct {
    const char* word;
    CompareOp op;
  } ops[] = {
      {">", CompareOp::Greater},        {"<", CompareOp::Less},         {">=", CompareOp::GreaterOrEqual},
      {"<=", CompareOp::LessOrEqual},  {"!=", CompareOp::NotEqual},    {"==", CompareOp::Unknown},
      {"=>", CompareOp::Unknown},       {"> ", CompareOp::Unknown},     {"", CompareOp::Unknown},
  };
  for (const auto& c : ops) {
    Pack p = load_ok(pack_with("\"procedures\": [{\"key\": \"k\", \"conditions\": [{\"text\": \"t\", \"op\": \"" +
                               std::string(c.word) + "\", \"diff\": {\"n\": 1}}]}]"));
    ASSERT_EQ(p.procedures.size(), 1u);
    ASSERT_EQ(p.procedures[0].conditions.size(), 1u);
    EXPECT_EQ(p.procedures[0].conditions[0].op, c.op) << c.word;
  }
}

// Lookup by key, and the two units of a kind: a form starts a plain number at "1", an answer
// shows it with no unit; a word that names no kind has no unit in either.
TEST(Pack, LookupAndKindUnits) {
  Pack p = load_ok(
      "{\"kinds\": {\"number\": {\"unit\": \"1\"}, \"length\": {\"unit\": \"m\", \"dim\": [\"0\", \"1\"]}},"
      " \"relations\": [{\"key\": \"r\", \"order\": [\"x\"], \"symbols\": {\"x\": {\"kind\": \"number\"}},"
      " \"forms\": {}, \"residual_terms\": [], \"residual_bounded\": []}],"
      " \"procedures\": [{\"key\": \"p\"}, {\"key\": \"q\"}]}");
  ASSERT_NE(p.find_procedure("q"), nullptr);
  EXPECT_EQ(p.find_procedure("q")->key, "q");
  ASSERT_NE(p.find_procedure("p"), nullptr);
  EXPECT_EQ(p.find_procedure("r"), nullptr);
  EXPECT_EQ(p.find_procedure("P"), nullptr);
  ASSERT_NE(p.find_relation("r"), nullptr);
  EXPECT_EQ(p.find_relation("p"), nullptr);

  const struct {
    const char* kind;
    const char* form_unit;
    const char* answer_unit;
  } units[] = {
      {"number", "1", ""},
      {"length", "m", "m"},
      {"text", "", ""},
      {"", "", ""},
  };
  for (const auto& u : units) {
    EXPECT_EQ(p.form_unit_of_kind(u.kind), u.form_unit) << u.kind;
    EXPECT_EQ(p.answer_unit_of_kind(u.kind), u.answer_unit) << u.kind;
  }
}

TEST(Pack, ProcedureFieldsAreLenient) {
  Pack p = load_ok(pack_with(
      "\"procedures\": [{\"key\": \"k\", \"name\": \"N\", \"method\": \"M\", \"primary\": \"A\","
      " \"assumptions\": [\"one\", null, \"two\"], \"structured_example\": \"solve('k', a=1)\","
      " \"topic\": \"plane/circles\", \"keywords\": \"nope\", \"templates\": [\"t\"], \"questions\": [],"
      " \"native\": \"yes\", \"inputs\": {}, \"outputs\": ["
      "{\"symbol\": \"A\", \"kind\": \"number\", \"meaning\": \"area\", \"expr\": null},"
      "{\"symbol\": \"B\"},"
      "{\"symbol\": \"C\", \"expr\": {\"+\": [{\"k\": \"pi\"}, {\"n\": 1}]}}]}]"));
  ASSERT_EQ(p.procedures.size(), 1u);
  const Procedure& proc = p.procedures[0];
  EXPECT_EQ(proc.name, "N");
  EXPECT_EQ(proc.method, "M");
  EXPECT_EQ(proc.primary, "A");
  EXPECT_EQ(proc.assumptions, (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(proc.structured_example, "solve('k', a=1)");
  EXPECT_EQ(proc.topic, "plane/circles");
  EXPECT_TRUE(proc.keywords.empty());
  EXPECT_EQ(proc.templates.size(), 1u);
  EXPECT_FALSE(proc.native);
  EXPECT_TRUE(proc.inputs.empty());
  ASSERT_EQ(proc.outputs.size(), 3u);
  EXPECT_FALSE(proc.outputs[0].expr.has_value());
  EXPECT_FALSE(proc.outputs[1].expr.has_value());
  ASSERT_TRUE(proc.outputs[2].expr.has_value());
  EXPECT_EQ(proc.outputs[2].expr->kind, Formula::Kind::Sum);
}

TEST(Pack, FormulaErrorsEndTheLoad) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"\"procedures\": [{\"outputs\": [{\"expr\": 3}]}]", "an expression node must be an object"},
      {"\"procedures\": [{\"conditions\": [{\"text\": \"a > 0\", \"op\": \">\"}]}]",
       "an expression node must be an object"},
      {"\"procedures\": [{\"conditions\": [{\"diff\": {\"f\": \"Sin\", \"a\": []}}]}]",
       "unsupported function Sin"},
      {"\"procedures\": [{\"equations\": [{\"lhs\": {\"s\": \"a\"}}]}]",
       "an expression node must be an object"},
  };
  for (const auto& [members, message] : cases) {
    SCOPED_TRACE(members);
    EXPECT_EQ(load_error(pack_with(members)), message);
  }
}

// A key names figures, their files and their ids: a pack with a key that could not is refused
// as it loads, whether the key is a relation's or a procedure's.
TEST(Pack, KeysThatCannotNameFiguresEndTheLoad) {
  struct Case {
    std::string key;
    bool usable;
  };
  const Case cases[] = {
      {"sphere_measures", true}, {"Area2", true},          {"", true},
      {std::string(100, 'k'), true}, {std::string(101, 'k'), false}, {"../../escaped", false},
      {"a\"<&b", false},        {"a-b", false},           {"a b", false},
      {"caf\u00e9", false},     {std::string("a\0b", 3), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(usable_key(c.key), c.usable);
    const std::string quoted = json_write(Json(c.key));
    for (const std::string& members : {"\"procedures\": [{\"key\": " + quoted + "}]",
                                       "\"relations\": [{\"key\": " + quoted + ", \"symbols\": {}, \"forms\": {}, \"residual_terms\": [],"
                                       " \"residual_bounded\": []}]"}) {
      const std::string text = pack_with(members);
      // A procedure or a relation without a key is refused for that (KeysGivenOnce).
      if (c.usable && !c.key.empty()) {
        EXPECT_TRUE(load_pack_text(text).has_value()) << members;
      } else if (!c.usable) {
        EXPECT_EQ(load_error(text).rfind("bad key '", 0), 0u) << members;
      }
    }
  }
}

// A procedure that a request or a page could only meet as a wrong answer or a defect refuses
// the pack as it loads, saying which procedure and why; its words are quoted with their
// control characters escaped.
TEST(Pack, ProceduresThatCannotBeAnsweredEndTheLoad) {
  const std::string kinds = "\"kinds\": {\"number\": {}, \"length\": {\"unit\": \"m\", \"dim\": [\"0\", \"1\"]}}";
  auto pack = [&](const std::string& procedures) {
    return "{" + kinds + ", \"relations\": [], \"procedures\": [" + procedures + "]}";
  };
  // A procedure over the number inputs w and h and the choice c, with its output's formula,
  // a condition and a check equation.
  auto formulas = [](const std::string& output, const std::string& condition, const std::string& equation) {
    return "\"inputs\": [{\"symbol\": \"w\"}, {\"symbol\": \"h\", \"type\": \"number\", \"required\": false}, "
           "{\"symbol\": \"c\", \"kind\": \"text\", \"type\": \"choice\"}], \"outputs\": [{\"symbol\": \"A\", \"expr\": " +
           output + "}], \"conditions\": [{\"text\": \"w > 1\", \"op\": \">\", \"diff\": " + condition +
           "}], \"equations\": [{\"lhs\": " + equation + "}]";
  };
  const std::string good = "{\"key\": \"a\", \"name\": \"A\", \"primary\": \"y\", \"inputs\": [{\"symbol\": \"x\", "
                           "\"kind\": \"length\"}, {\"symbol\": \"t\", \"kind\": \"text\", \"type\": \"text\"}], "
                           "\"outputs\": [{\"symbol\": \"y\", \"kind\": \"number\"}, {\"symbol\": \"z\"}]}";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {good, "<loaded>"},
      {"{\"key\": \"\"}", "a procedure has no key"},
      {"{}", "a procedure has no key"},
      {"5", "a procedure has no key"},
      {good + ", " + good, "the procedure key 'a' is given twice"},
      {"{\"key\": \"b\"}, {\"key\": \"c\"}, {\"key\": \"b\"}", "the procedure key 'b' is given twice"},
      {"{\"key\": \"k\", \"name\": 3}", "procedure 'k': its name is not text but 3"},
      {"{\"key\": \"k\", \"name\": [\"A\"]}", "procedure 'k': its name is not text but ['A']"},
      {"{\"key\": \"k\", \"name\": null}", "procedure 'k': its name is not text but None"},
      {"{\"key\": \"k\", \"inputs\": [{\"symbol\": \"a\\nb\"}]}",
       "procedure 'k': the input 'a\\nb' has a control character in its symbol"},
      {"{\"key\": \"k\", \"inputs\": [{\"symbol\": \"a\\u0000\"}]}",
       "procedure 'k': the input 'a\\x00' has a control character in its symbol"},
      {"{\"key\": \"k\", \"outputs\": [{\"symbol\": \"\\u0085y\"}]}",
       "procedure 'k': the output '\\x85y' has a control character in its symbol"},
      {"{\"key\": \"k\", \"inputs\": [{\"symbol\": \"a\", \"kind\": \"lenght\"}]}",
       "procedure 'k': the input 'a' has the kind 'lenght', which the pack's kinds do not define"},
      {"{\"key\": \"k\", \"outputs\": [{\"symbol\": \"y\", \"kind\": \"Length\"}]}",
       "procedure 'k': the output 'y' has the kind 'Length', which the pack's kinds do not define"},
      {"{\"key\": \"k\", \"primary\": \"r\"}", "procedure 'k': its primary output 'r' is none of its outputs"},
      {"{\"key\": \"k\", \"primary\": \"Y\", \"outputs\": [{\"symbol\": \"y\"}]}",
       "procedure 'k': its primary output 'Y' is none of its outputs"},
      {"{\"key\": \"k\", \"inputs\": [{\"symbol\": \"a\", \"type\": \"Vector\"}]}",
       "procedure 'k': the input 'a' has the type 'Vector', which is not a type of input (number, integer, text, "
       "choice, boolean, vector, matrix, edges)"},
      {"{\"key\": \"k\", \"inputs\": [{\"symbol\": \"a\", \"type\": \"number \"}]}",
       "procedure 'k': the input 'a' has the type 'number ', which is not a type of input (number, integer, text, "
       "choice, boolean, vector, matrix, edges)"},
      // A symbol declared twice: a value given for it would be read by one declaration of two.
      {"{\"key\": \"k\", \"inputs\": [{\"symbol\": \"x\"}, {\"symbol\": \"t\"}, {\"symbol\": \"x\", \"kind\": \"length\"}]}",
       "procedure 'k': the input 'x' is declared twice"},
      {"{\"key\": \"k\", \"outputs\": [{\"symbol\": \"y\"}, {\"symbol\": \"y\"}]}", "procedure 'k': the output 'y' is declared twice"},
      // Formulas read the number inputs (and a check equation the outputs too); a symbol of
      // neither has no value in any request. An input of another type has none either.
      {"{\"key\": \"k\", " + formulas("{\"*\": [{\"s\": \"w\"}, {\"s\": \"h\"}]}", "{\"s\": \"w\"}",
                                       "{\"s\": \"A\"}, \"rhs\": {\"s\": \"w\"}") + "}",
       "<loaded>"},
      {"{\"key\": \"k\", " + formulas("{\"*\": [{\"s\": \"w\"}, {\"^\": [{\"s\": \"H\"}, {\"n\": 2}]}]}", "{\"s\": \"w\"}",
                                       "{\"s\": \"A\"}, \"rhs\": {\"s\": \"w\"}") + "}",
       "procedure 'k': the formula of the output 'A' uses 'H', which is none of its number inputs"},
      {"{\"key\": \"k\", " + formulas("{\"s\": \"c\"}", "{\"s\": \"w\"}", "{\"s\": \"A\"}, \"rhs\": {\"s\": \"w\"}") + "}",
       "procedure 'k': the formula of the output 'A' uses 'c', which is none of its number inputs"},
      {"{\"key\": \"k\", " + formulas("{\"s\": \"w\"}", "{\"+\": [{\"s\": \"A\"}, {\"n\": -1}]}",
                                       "{\"s\": \"A\"}, \"rhs\": {\"s\": \"w\"}") + "}",
       "procedure 'k': the condition 'w > 1' uses 'A', which is none of its number inputs"},
      {"{\"key\": \"k\", " + formulas("{\"s\": \"w\"}", "{\"s\": \"w\"}", "{\"s\": \"A\"}, \"rhs\": {\"s\": \"W\"}") + "}",
       "procedure 'k': a check equation uses 'W', which is none of its number inputs or outputs"},
      // A tree that reads but means nothing: a function without its argument, a ratio without
      // both its numbers, wherever it lies in the formula. Roots, ratios and a LambertW with
      // its branch are whole.
      {"{\"key\": \"k\", " + formulas("{\"*\": [{\"^\": [{\"s\": \"w\"}, {\"q\": [1, 2]}]}, {\"q\": [3, 4]}, "
                                       "{\"f\": \"LambertW\", \"a\": [{\"s\": \"h\"}, {\"n\": -1}]}]}",
                                       "{\"f\": \"exp\", \"a\": [{\"s\": \"w\"}]}", "{\"s\": \"A\"}, \"rhs\": {\"q\": [1, 1]}") + "}",
       "<loaded>"},
      {"{\"key\": \"k\", " + formulas("{\"+\": [{\"s\": \"w\"}, {\"f\": \"sin\", \"a\": []}]}", "{\"s\": \"w\"}",
                                       "{\"s\": \"A\"}, \"rhs\": {\"s\": \"w\"}") + "}",
       "procedure 'k': the formula of the output 'A' has a call of 'sin' without an argument"},
      {"{\"key\": \"k\", " + formulas("{\"s\": \"w\"}", "{\"*\": [{\"s\": \"w\"}, {\"^\": [{\"s\": \"h\"}, {\"q\": [1]}]}]}",
                                       "{\"s\": \"A\"}, \"rhs\": {\"s\": \"w\"}") + "}",
       "procedure 'k': the condition 'w > 1' has a ratio with fewer than two numbers"},
      {"{\"key\": \"k\", " + formulas("{\"s\": \"w\"}", "{\"s\": \"w\"}", "{\"s\": \"A\"}, \"rhs\": {\"q\": []}") + "}",
       "procedure 'k': a check equation has a ratio with fewer than two numbers"},
  };
  for (const auto& [procedures, message] : cases) {
    SCOPED_TRACE(procedures);
    EXPECT_EQ(load_error(pack(procedures)), message);
  }
}

// Capability keys name relations and procedures alike: a request names either by its key
// alone, so a key that is empty, or given twice among them, refuses the pack.
TEST(Pack, KeysGivenOnce) {
  auto relation = [](const std::string& key) {
    return "{\"key\": \"" + key + "\", \"symbols\": {}, \"forms\": {}, \"residual_terms\": [], \"residual_bounded\": []}";
  };
  auto pack = [](const std::string& relations, const std::string& procedures) {
    return "{\"kinds\": {}, \"relations\": [" + relations + "], \"procedures\": [" + procedures + "]}";
  };
  const std::vector<std::pair<std::string, std::string>> cases = {
      {pack(relation("r") + ", " + relation("s"), "{\"key\": \"p\"}"), "<loaded>"},
      {pack(relation(""), ""), "a relation has no key"},
      {pack("{\"symbols\": {}, \"forms\": {}, \"residual_terms\": [], \"residual_bounded\": []}", ""), "a relation has no key"},
      {pack(relation("r") + ", " + relation("s") + ", " + relation("r"), ""), "the relation key 'r' is given twice"},
      {pack(relation("r"), "{\"key\": \"p\"}, {\"key\": \"r\"}"), "the procedure key 'r' is also the key of a relation"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(load_error(text), message);
  }
}

// A field given twice in one of the pack's records would be read as its last value, the first
// silently dropped (a procedure's "key" twice answers as another procedure): the pack is
// refused, saying which record and where in it. A map of names keeps a name's last entry.
TEST(Pack, FieldGivenTwiceEndsTheLoad) {
  const std::string rel = "\"relations\": [{\"key\": \"ohm\", \"order\": [\"V\"], \"symbols\": {\"V\": {\"kind\": \"v\", "
                          "\"default\": {\"value\": 1}}}, \"forms\": {\"V\": [{\"form\": {\"n\": 1}, \"terms\": [], "
                          "\"bounded_terms\": []}]}, \"residual_terms\": [], \"residual_bounded\": []}]";
  auto twice = [](std::string text, const std::string& field, const std::string& again) {
    const size_t at = text.find(field);
    return text.insert(at, again);
  };
  const std::string proc = "\"procedures\": [{\"key\": \"k\", \"inputs\": [{\"symbol\": \"a\"}, {\"symbol\": \"b\"}], "
                           "\"outputs\": [{\"symbol\": \"y\", \"expr\": {\"+\": [{\"s\": \"a\"}, {\"s\": \"b\"}]}}]}]";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {pack_with(rel + ", " + proc), "<loaded>"},
      {"{\"kinds\": {}, \"relations\": [], \"relations\": []}", "the field 'relations' is given twice"},
      {pack_with("\"kinds\": {\"m\": {\"unit\": \"kg\", \"unit\": \"g\"}}"), "kind 'm': the field 'unit' is given twice"},
      {pack_with(twice(rel, "\"key\"", "\"key\": \"volt\", ")), "relation 'ohm': the field 'key' is given twice"},
      {pack_with(twice(rel, "\"value\"", "\"value\": 2, ")), "relation 'ohm': the field 'value' is given twice in symbols.V.default"},
      {pack_with(twice(rel, "\"terms\"", "\"terms\": [], ")), "relation 'ohm': the field 'terms' is given twice in forms.V[0]"},
      {pack_with(twice(proc, "\"key\"", "\"key\": \"j\", ")), "procedure 'k': the field 'key' is given twice"},
      {pack_with(twice(proc, "\"symbol\": \"b\"", "\"symbol\": \"c\", ")),
       "procedure 'k': the field 'symbol' is given twice in inputs[1]"},
      {pack_with(twice(proc, "{\"s\": \"b\"}", "{\"s\": \"a\", \"s\": \"c\"}, ")),
       "procedure 'k': the field 's' is given twice in outputs[0].expr.+[1]"},
      {pack_with("\"procedures\": [{\"name\": \"N\", \"name\": \"M\"}]"),
       "a procedure without a key: the field 'name' is given twice"},
      // The maps: a kind, a relation's symbol or form, a label named twice keeps its last.
      {pack_with("\"kinds\": {\"m\": {\"unit\": \"kg\"}, \"m\": {\"unit\": \"g\"}}"), "<loaded>"},
      {pack_with(twice(rel, "\"V\": {\"kind\"", "\"V\": {}, ")), "<loaded>"},
      {pack_with(twice(rel, "\"V\": [", "\"V\": [], ")), "<loaded>"},
      // The documented questions and the terms are the question reader's, kept as they are.
      {pack_with("\"forms\": [{\"q\": \"a\", \"q\": \"b\"}], \"terms\": {\"sign\": [], \"sign\": []}"), "<loaded>"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(load_error(text), message);
    EXPECT_EQ(load_pack_text(text, PackText::Lasting).has_value(), message == "<loaded>");
  }
  // A record of many fields is looked up by name, as a small one is read.
  std::string many;
  for (int i = 0; i < 40; ++i) many += "\"f" + std::to_string(i) + "\": 1, ";
  EXPECT_EQ(load_error(pack_with("\"procedures\": [{" + many + "\"key\": \"k\"}]")), "<loaded>");
  EXPECT_EQ(load_error(pack_with("\"procedures\": [{" + many + "\"key\": \"k\", \"f39\": 2}]")),
            "procedure 'k': the field 'f39' is given twice");
}

TEST(Pack, ConditionsAndEquations) {
  Pack p = load_ok(pack_with(
      "\"procedures\": [{\"key\": \"k\", \"inputs\": [{\"symbol\": \"a\"}, {\"symbol\": \"b\"}],"
      " \"outputs\": [{\"symbol\": \"A\"}],"
      " \"conditions\": [{\"text\": \"a > b\", \"op\": \">\","
      "   \"diff\": {\"+\": [{\"s\": \"a\"}, {\"*\": [{\"n\": -1}, {\"s\": \"b\"}]}]}}],"
      " \"equations\": [{\"lhs\": {\"s\": \"A\"}, \"rhs\": {\"k\": \"pi\"}}]}]"));
  const Procedure& proc = p.procedures[0];
  ASSERT_EQ(proc.conditions.size(), 1u);
  EXPECT_EQ(proc.conditions[0].text, "a > b");
  EXPECT_EQ(proc.conditions[0].op, CompareOp::Greater);
  ASSERT_EQ(proc.equations.size(), 1u);
  EXPECT_EQ(proc.equations[0].rhs.a, 3.141592653589793);
}

// A relation with every part, around which the relation cases vary one piece.
std::string relation(const std::string& symbols, const std::string& forms,
                     const std::string& extra = ", \"residual_terms\": [], \"residual_bounded\": []") {
  return pack_with("\"relations\": [{\"key\": \"ohm\", \"order\": [\"V\", \"I\"], \"symbols\": " + symbols +
                   ", \"forms\": " + forms + extra + "}]");
}

TEST(Pack, Relations) {
  Pack p = load_ok(relation(
      "{\"V\": {\"kind\": \"voltage\", \"desc\": \"volts\", \"role\": \"\","
      "         \"default\": {\"value\": \" 2.5 \", \"unit\": \"V\", \"assumption\": \"typical\", \"unless\": [\"x\"]}},"
      " \"I\": {\"default\": {\"value\": 1e999, \"assumption\": 3}, \"sign\": \"positive\"},"
      " \"R\": {}}",
      "{\"V\": [{\"form\": {\"s\": \"I\"}, \"alt\": null, \"variants\": \"none\", \"terms\": [], \"bounded_terms\": []}],"
      " \"I\": [{\"form\": {\"n\": 1}, \"alt\": {\"n\": 2}, \"variants\": [{\"n\": 3}], \"terms\": [{\"n\": 4}], \"bounded_terms\": []}]}",
      ", \"residual_terms\": [{\"s\": \"V\"}], \"residual_bounded\": [], \"name\": \"Ohm\","
      " \"requires\": [\"a\"], \"dimensions_consistent\": true, \"family\": \"circuits\""));
  ASSERT_EQ(p.relations.size(), 1u);
  const Relation& r = p.relations[0];
  EXPECT_EQ(r.key, "ohm");
  EXPECT_EQ(r.name, "Ohm");
  EXPECT_EQ(r.requires_, (std::vector<std::string>{"a"}));
  EXPECT_TRUE(r.dimensions_consistent);
  EXPECT_EQ(r.family, "circuits");
  EXPECT_EQ(r.residual_terms.size(), 1u);
  ASSERT_EQ(r.symbols.size(), 2u);  // "R" is not in the order: not loaded
  const RelationSymbol& v = r.symbols[0];
  EXPECT_EQ(v.name, "V");
  EXPECT_EQ(v.kind, "voltage");
  EXPECT_EQ(v.desc, "volts");
  EXPECT_EQ(v.role, "plain");
  EXPECT_EQ(v.sign, SignRule::Any);
  ASSERT_TRUE(v.default_value.has_value());
  EXPECT_EQ(v.default_value->value, 2.5);
  EXPECT_EQ(v.default_value->unit, "V");
  EXPECT_EQ(v.default_value->assumption, std::optional<std::string>("typical"));
  EXPECT_EQ(v.default_value->unless, (std::vector<std::string>{"x"}));
  const RelationSymbol& i = r.symbols[1];
  EXPECT_EQ(i.sign, SignRule::Positive);
  ASSERT_TRUE(i.default_value.has_value());
  EXPECT_EQ(i.default_value->value, 0.0);  // not finite as a double
  EXPECT_FALSE(i.default_value->assumption.has_value());
  ASSERT_EQ(r.forms.size(), 2u);
  const RelationForm& fv = r.forms.at("V").at(0);
  EXPECT_FALSE(fv.alt.has_value());
  EXPECT_TRUE(fv.variants.empty());
  const RelationForm& fi = r.forms.at("I").at(0);
  EXPECT_TRUE(fi.alt.has_value());
  EXPECT_EQ(fi.variants.size(), 1u);
  EXPECT_EQ(fi.terms.size(), 1u);
}

TEST(Pack, RelationFailures) {
  const std::string ok_symbols = "{\"V\": {}, \"I\": {}}";
  const std::string ok_forms = "{\"V\": []}";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {relation("[]", ok_forms), "no symbols"},
      {relation(ok_symbols, "[]"), "no forms"},
      {relation(ok_symbols, "{\"V\": {}}"), "bad forms"},
      {relation(ok_symbols, "{\"V\": [{\"form\": {\"n\": 1}, \"bounded_terms\": []}]}"), "expected a list"},
      {relation(ok_symbols, "{\"V\": [{\"terms\": [], \"bounded_terms\": []}]}"),
       "an expression node must be an object"},
      {relation(ok_symbols, ok_forms, ""), "expected a list"},
      {relation("{\"V\": {\"default\": {\"value\": \"\"}}, \"I\": {}}", ok_forms),
       "cannot parse float from empty string"},
      {relation("{\"V\": {\"default\": {\"value\": \"  \"}}, \"I\": {}}", ok_forms),
       "cannot parse float from empty string"},
      {relation("{\"V\": {\"default\": {\"value\": \"1 V\"}}, \"I\": {}}", ok_forms), "invalid float literal"},
      {relation("{\"V\": {\"default\": {\"value\": true}}, \"I\": {}}", ok_forms), "ohm: bad default"},
      {relation("{\"V\": {\"default\": {\"unit\": \"V\"}}, \"I\": {}}", ok_forms), "ohm: bad default"},
      {relation("{\"V\": {}}", ok_forms), "ohm: no symbol I"},
      // Trees that read but mean nothing, in each of a relation's formulas.
      {relation(ok_symbols, "{\"V\": [{\"form\": {\"*\": [{\"q\": [2]}, {\"s\": \"I\"}]}, \"terms\": [], \"bounded_terms\": []}]}"),
       "relation 'ohm': a form for 'V' has a ratio with fewer than two numbers"},
      {relation(ok_symbols, "{\"V\": [{\"form\": {\"s\": \"I\"}, \"terms\": [], \"bounded_terms\": []}, "
                            "{\"form\": {\"s\": \"I\"}, \"alt\": {\"f\": \"log\", \"a\": []}, \"terms\": [], \"bounded_terms\": []}]}"),
       "relation 'ohm': a form for 'V' has a call of 'log' without an argument"},
      {relation(ok_symbols, "{\"V\": [{\"form\": {\"s\": \"I\"}, \"variants\": [{\"s\": \"I\"}, {\"q\": []}], \"terms\": [], "
                            "\"bounded_terms\": []}]}"),
       "relation 'ohm': a form for 'V' has a ratio with fewer than two numbers"},
      {relation(ok_symbols, ok_forms, ", \"residual_terms\": [{\"s\": \"V\"}, {\"f\": \"Abs\", \"a\": []}], \"residual_bounded\": []"),
       "relation 'ohm': a residual term has a call of 'Abs' without an argument"},
      {relation(ok_symbols, ok_forms, ", \"residual_terms\": [], \"residual_bounded\": [{\"q\": [1]}]"),
       "relation 'ohm': a residual term has a ratio with fewer than two numbers"},
      {relation(ok_symbols, "{\"V\": [{\"form\": {\"q\": [1, 2]}, \"terms\": [{\"f\": \"exp\", \"a\": [{\"s\": \"I\"}]}], "
                            "\"bounded_terms\": []}]}"),
       "<loaded>"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(load_error(text), message);
  }
}

TEST(Pack, Labels) {
  Pack p = load_ok(pack_with(
      "\"labels\": {\"speed\": [\"velocity\", \"magnitude\"], \"one\": [\"a\"], \"three\": [\"a\", \"b\", \"c\"],"
      " \"mixed\": [\"length\", 3], \"obj\": {\"a\": 1}, \"speed\": [\"rate\", \"plain\"]}"));
  ASSERT_EQ(p.labels.size(), 2u);
  const Label* speed = p.find_label("speed");
  ASSERT_NE(speed, nullptr);
  EXPECT_EQ(speed->kind, "rate");
  EXPECT_EQ(speed->role, "plain");
  const Label* mixed = p.find_label("mixed");
  ASSERT_NE(mixed, nullptr);
  EXPECT_EQ(mixed->kind, "length");
  EXPECT_EQ(mixed->role, "");
  EXPECT_EQ(p.find_label("one"), nullptr);
}

}  // namespace
}  // namespace ov
