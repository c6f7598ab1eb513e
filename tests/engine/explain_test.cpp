/*
 * Pins down how JSON values turn into readable text and how explanation templates are filled from
 * a context of inputs and outputs. The tests climb from the text of one value, through recognising
 * one placeholder, to whole templates where the two meet. An empty optional is an expected result
 * throughout, meaning that no text can be given, and the tables mark it with nullptr.
 */
#include "engine/explain.h"

#include <gtest/gtest.h>

namespace ov {
namespace {

Json j(const char* text) {
  // EXPECT rather than ASSERT, which cannot be used in a function that returns a value. After a
  // parse failure the test goes on with a default Json instead of dereferencing an empty result.
  auto v = json_parse(text);
  EXPECT_TRUE(v) << text;
  return v ? *v : Json();
}

TEST(ValueText, Table) {
  struct Case { const char* json; const char* text; };  // nullptr: no text
  // Integers keep their digits, even 30 of them, while numbers with a fraction or exponent get six
  // significant digits: 12.5663706144 gives 12.5664. A null at any depth tried here leaves the
  // whole value without text. An object reads as a complex number when re and im are its sole
  // members; a third member brings back the braces.
  const Case cases[] = {
      {"null", nullptr},
      {"true", "yes"},
      {"false", "no"},
      {"3", "3"},
      {"-0", "0"},
      {"123456789", "123456789"},
      {"123456789012345678901234567890", "123456789012345678901234567890"},
      {"3.0", "3"},
      {"2.50", "2.5"},
      {"-0.0", "-0"},
      {"1e21", "1e+21"},
      {"1.234567e6", "1.23457e+06"},
      {"12.5663706144", "12.5664"},
      {"0.00001", "1e-05"},
      {R"("3 cm")", "3 cm"},
      {R"("")", ""},
      {"[1,2.50,\"a\",true]", "[1, 2.5, a, yes]"},
      {"[]", "[]"},
      {"[1,null]", nullptr},
      {"[[1,2],[3]]", "[[1, 2], [3]]"},
      {R"({"re":3,"im":-4})", "3 - 4i"},
      {R"({"im":-2,"re":1.5})", "1.5 - 2i"},
      {R"({"re":1.5,"im":2})", "1.5 + 2i"},
      {R"({"re":0,"im":-0.0})", "0 - 0i"},
      {R"({"re":1,"im":"x"})", nullptr},
      {R"({"re":1,"im":2,"x":0})", "{re: 1, im: 2, x: 0}"},
      {R"({"re":1})", "{re: 1}"},
      {R"({"a":1,"b":[true]})", "{a: 1, b: [yes]}"},
      {R"({"a":null})", nullptr},
      {R"({})", "{}"},
  };
  for (const Case& c : cases) {
    auto t = value_text(j(c.json));
    if (c.text == nullptr) {
      EXPECT_FALSE(t) << c.json << " gave " << t.value_or("");
    } else {
      EXPECT_EQ(t.value_or("<none>"), c.text) << c.json;
    }
  }
  // Number texts that only a hand-built value holds: out of range, and no number at all.
  EXPECT_EQ(value_text(Json::number_text("1e400")), "inf");
  EXPECT_EQ(value_text(Json::number_text("1.x")), "nan");
  // Built by hand because JSON has no NaN literal. The minus of "-nan" is dropped, whereas -0.0
  // keeps its own in "0 - 0i".
  Json complex_nan = Json::object();
  complex_nan.set("re", Json::integer(1));
  complex_nan.set("im", Json::number_text("-nan"));
  EXPECT_EQ(value_text(complex_nan), "1 + nani");  // NaN takes "+"
}

TEST(ParsePlaceholder, Forms) {
  auto p = parse_placeholder("out:area} rest");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->ns, "out");
  EXPECT_EQ(p->name, "area");
  // The text starts after the opening brace and the length includes the closing one: "out:area}"
  // is 3 + 1 + 4 + 1 = 9.
  EXPECT_EQ(p->length, 9u);
  EXPECT_EQ(parse_placeholder("unit:_r2}")->name, "_r2");
  for (const char* rest : {"", "x}", "foo:bar}", "in:}", "in:2a}", "in:a b}", "in:a", "IN:a}",
                           "x} and {in:a}", "in:a-b}"}) {
    EXPECT_FALSE(parse_placeholder(rest)) << rest;
  }
}

// "r" stands in both sections with different values, 2 cm and 7 m, so the rendered text shows
// which one was read.
const char* kContext = R"({
  "inputs": {"r": {"value": 2, "unit": "cm"}, "n": {"value": 5}, "only_in": {"value": 1.5, "unit": null},
             "flag": {"value": true, "unit": "1"}, "obj_unit": {"value": 1, "unit": {"u": 2}}},
  "outputs": {"area": {"value": 12.5663706144, "unit": "1"}, "len": {"value": 3.0, "unit": "cm^2"},
              "bad": {"value": null, "unit": "m"}, "list": {"value": [1, null]},
              "r": {"value": 7, "unit": "m"}, "notobj": 5}
})";

TEST(RenderExplanation, FillsOrGivesNothing) {
  const Json context = j(kContext);
  struct Case { const char* tmpl; const char* text; };  // nullptr: no explanation
  // Braces that form no known placeholder stay as written, but a recognised placeholder without a
  // usable value or unit voids the whole explanation.
  const Case cases[] = {
      {"The area is {out:area}.", "The area is 12.5664."},
      {"Length {out:len}, radius {in:r}.", "Length 3 cm^2, radius 2 cm."},
      {"no placeholders at all", "no placeholders at all"},
      {"", ""},
      {"a lone { brace", "a lone { brace"},
      {"{x} and {foo:bar} stay", "{x} and {foo:bar} stay"},
      {"{x} and {in:n}", "{x} and 5"},
      {"trailing {", "trailing {"},
      {"{in:n}{in:n}", "55"},
      {"{val:r} vs {in:r}", "7 m vs 2 cm"},  // val prefers the output
      {"{val:only_in}", "1.5"},               // ... and falls back to the input
      {"{unit:len}/{unit:r}", "cm^2/m"},
      {"{in:obj_unit}", R"(1 {"u":2})"},
      {"{in:flag}", "yes"},
      {"{in:missing}", nullptr},
      {"{out:n}", nullptr},  // out never looks in the inputs
      {"{in:area}", nullptr},
      {"{unit:area}", nullptr},  // unit "1"
      {"{unit:only_in}", nullptr},  // unit null
      {"{unit:n}", nullptr},  // no unit
      {"{out:bad}", nullptr},
      {"{out:list}", nullptr},
      {"{out:notobj}", nullptr},
      {"ok {out:area} then {in:missing} then {out:len}", nullptr},  // never half-filled
  };
  for (const Case& c : cases) {
    auto t = render_explanation(c.tmpl, context);
    if (c.text == nullptr) {
      EXPECT_FALSE(t) << c.tmpl << " gave " << t.value_or("");
    } else {
      EXPECT_EQ(t.value_or("<none>"), c.text) << c.tmpl;
    }
  }
}

TEST(RenderExplanation, MissingOrMalformedSections) {
  EXPECT_EQ(render_explanation("plain", Json()), "plain");
  EXPECT_FALSE(render_explanation("{in:r}", Json()));
  // An array in place of the inputs object counts as having no such input.
  EXPECT_FALSE(render_explanation("{in:r}", j(R"({"inputs":[1]})")));
  EXPECT_EQ(render_explanation("{in:r}", j(R"({"inputs":{"r":{"value":2,"unit":"cm"}}})")), "2 cm");
  EXPECT_EQ(render_explanation("The area is {out:a}.", j(R"({"outputs":{"a":{"value":12.5663706144,"unit":"cm^2"}}})")),
            "The area is 12.5664 cm^2.");
}

}  // namespace
}  // namespace ov
