// Documented questions: the filler trim, which tokens a documented question links to its
// inputs (and which links its checks confirm), and matching asked questions against it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/json.h"
#include "reader/internal/forms.h"
#include "tests/reader/form_summary.h"

namespace ov {
namespace {

using test::form_summary;

// The expectation is non-fatal: malformed text marks the running test as failed and then yields a
// default Json, so the empty Expected is not dereferenced.
Json parse(std::string_view text) {
  Expected<Json, JsonError> j = json_parse(text);
  EXPECT_TRUE(j) << text;
  return j ? *j : Json();
}

// Joins the texts of the half-open range [start, end) with single blanks; start equal to end gives
// "". Comparing text keeps failure messages readable where raw token indexes would not be.
std::string words_of(const std::vector<Token>& tokens, size_t start, size_t end) {
  std::string out;
  for (size_t i = start; i < end; ++i) out += (out.empty() ? "" : " ") + tokens[i].text;
  return out;
}

// Fillers go from the front one after another until a token that is not one. In "Please, find the
// area." the comma ends the trim after "Please", so the "find the" behind it survives, while the
// closing full stop is still dropped.
TEST(TrimQuestionFiller, LeadingFillersAndTrailingMarks) {
  const std::pair<const char*, const char*> cases[] = {
      {"Can you find the area of a circle?", "area of a circle"},
      {"Please, find the area.", ", find the area"},
      {"find", "find"},                      // one token always stays
      {"the the area?!.", "area"},
      {"What is the radius ;", "radius ;"},  // other trailing symbols stay
      {"", ""},
  };
  for (const auto& [text, expected] : cases) {
    std::vector<Token> t = tokenize_question(text);
    // The trim returns a range and leaves the vector as it was, so words_of has to be given both
    // bounds.
    auto [start, end] = trim_question_filler(t, t.size());
    EXPECT_EQ(words_of(t, start, end), expected) << text;
  }
}

// Matching treats symbol words as case sensitive, so this table decides which words may change
// case. A capital at the front alone does not count ("Volume"), capitals further in do ("VOLUME",
// "AB"), and the single letter "a" is excluded in either case because it is also an article.
TEST(IsSymbolWord, ShortOrCapitalisedInside) {
  const std::pair<const char*, bool> cases[] = {
      {"x", true}, {"AB", true}, {"a", false}, {"A", false}, {"Volume", false}, {"VOLUME", true},
      {"volume", false}, {"r1", true}, {"3", false},
  };
  // Taking element 0 needs a text that gives at least one token, so an empty string must not be
  // added to this table.
  for (const auto& [text, expected] : cases) EXPECT_EQ(is_symbol_word(tokenize_question(text)[0]), expected) << text;
}

// Indexes one form against a default-constructed Pack that the calls share, so what gets linked
// here depends on the form's own JSON and not on the built-in pack.
std::optional<DocumentedForm> index_form(std::string_view json) {
  static const Pack no_relations;
  return index_documented_forms(parse(json), no_relations);
}

// The check changes the radius from 3 to 4 and leaves the height at 4, so exactly one token
// differs from the form. That makes the radius link confirmable and gives the height no evidence.
const char* CONE = R"J({"q": "Find the volume of a cone with radius 3 and height 4.", "outcome": "SOLVED",
  "key": "cone_volume", "inputs": {"height": 4.0, "radius": 3.0},
  "checks": [{"q": "Find the volume of a cone with radius 4 and height 4.", "inputs": {"height": 4.0, "radius": 4.0}}]})J";

TEST(IndexDocumentedForms, LinksConfirmedByChecks) {
  std::optional<DocumentedForm> cone = index_form(CONE);
  ASSERT_TRUE(cone);
  // Slot positions count from the trimmed question. With "Find the" gone, "volume" is token 0 and
  // the 3 is token 6, which is the 6 in "radius@6" below.
  EXPECT_EQ(words_of(cone->tokens, 0, cone->tokens.size()), "volume of a cone with radius 3 and height 4");
  // Only the radius token is varied by a check; height stays the documented literal.
  EXPECT_EQ(form_summary(*cone), "cone_volume height=4.0 radius@6:Plain");

  // The JSON is a whole form, and the expected text is its form_summary line, which packs key,
  // positions, link kinds and literals into one comparison.
  struct Case {
    const char* json;
    const char* expected;  // "" when the form is left out
  };
  // The link kind follows from how the documented input relates to the token. For "3 cm", 0.03 is
  // a unit conversion, 3 is the plain number and the text "3 cm" is the quantity as written; for
  // "20 %", 0.2 is 20/100 and 20 is plain. "/int" appears when the input is written without a
  // decimal point: in "(5, 7)", px 5 gets it and py 7.0 does not.
  const Case cases[] = {
      // An empty checks array confirms nothing; no checks at all keeps every certain link.
      {R"J({"q": "Find the area of a circle with radius 3.", "outcome": "SOLVED", "key": "c", "inputs": {"r": 3.0}, "checks": []})J",
       "c r=3.0"},
      {R"J({"q": "Find the area of a circle with radius 3.", "outcome": "SOLVED", "key": "c", "inputs": {"r": 3}})J",
       "c r@6:Plain/int"},
      // A repeated token links nothing.
      {R"J({"q": "a square of side 2 and height 2", "outcome": "SOLVED", "key": "s", "inputs": {"a": 2.0, "h": 2.0}})J",
       "s a=2.0 h=2.0"},
      // The number after "^" is an exponent: neither linked nor a repeat.
      {R"J({"q": "x^2 with side 2", "outcome": "SOLVED", "key": "s", "inputs": {"a": 2.0}})J", "s a@5:Plain"},
      {R"J({"q": "radius 3 cm", "outcome": "SOLVED", "key": "c", "inputs": {"r": 0.03}})J", "c r@1:UnitConverted/cm"},
      {R"J({"q": "radius 3 cm", "outcome": "SOLVED", "key": "c", "inputs": {"r": 3}})J", "c r@1:Plain/int"},
      {R"J({"q": "radius 3 cm", "outcome": "SOLVED", "key": "c", "inputs": {"r": "3 cm"}})J", "c r@1:QuantityText/cm"},
      {R"J({"q": "rate 20 %", "outcome": "SOLVED", "key": "p", "inputs": {"p": 0.2}})J", "p p@1:Percent"},
      {R"J({"q": "rate 20 %", "outcome": "SOLVED", "key": "p", "inputs": {"p": 20}})J", "p p@1:Plain/int"},
      {R"J({"q": "points [[0,0],[1,1]]", "outcome": "SOLVED", "key": "l", "inputs": {"pts": [[0,0],[1,1]]}})J",
       "l pts@1:WholeList"},
      {R"J({"q": "points (1, 2)", "outcome": "SOLVED", "key": "l", "inputs": {"v": "1, 2"}})J", "l v@1:ListText"},
      {R"J({"q": "centre (5, 7)", "outcome": "SOLVED", "key": "d", "inputs": {"px": 5, "py": 7.0}})J",
       "d px@1:Element/int/0 py@1:Element/1"},
      // Questions the pack documents as not answered keep only their words.
      {R"J({"q": "Find the meaning of life.", "outcome": "OUT_OF_SCOPE"})J", ""},
      {R"J({"q": "Find x.", "outcome": "SOLVED", "key": "k"})J", "<none>"},
      {R"J({"q": 5, "outcome": "SOLVED"})J", "<none>"},
  };
  for (const Case& c : cases) {
    std::optional<DocumentedForm> f = index_form(c.json);
    EXPECT_EQ(f ? form_summary(*f) : "<none>", c.expected) << c.json;
  }
}

// "(2, 3)" with k 3: item 1 fits k and py, so only px is certain; then a check that varies
// the tuple confirms px while another varies it but changes py: rejected for good.
TEST(IndexDocumentedForms, ARejectionIsFinal) {
  // The first check turns (2, 3) into (3, 3) with px 3, which fits a link from px to item 0. The
  // second turns it into (2, 4) and moves py from 3 to 4, a change the px link cannot account for,
  // so px falls back to its literal 2 despite the earlier confirmation.
  const char* form = R"J({"q": "Dilate the point (2, 3) by a scale factor of 3 about the origin.", "outcome": "SOLVED",
    "key": "dilate", "inputs": {"k": 3, "px": 2, "py": 3}, "checks": [
    {"q": "Dilate the point (3, 3) by a scale factor of 3 about the origin.", "inputs": {"k": 3, "px": 3, "py": 3}},
    {"q": "Dilate the point (2, 4) by a scale factor of 3 about the origin.", "inputs": {"k": 3, "px": 2, "py": 4}}]})J";
  std::optional<DocumentedForm> f = index_form(form);
  ASSERT_TRUE(f);
  EXPECT_EQ(form_summary(*f), "dilate k=3 px=2 py=3");

  // Here the second check varies the scale factor, 3 to 5, and leaves the tuple alone, so it says
  // nothing against px and the first confirmation stands. k stays literal although its number
  // varies: 3 also fits the tuple's second item, so k had no certain link to confirm.
  const char* confirmed = R"J({"q": "Dilate the point (2, 3) by a scale factor of 3 about the origin.", "outcome": "SOLVED",
    "key": "dilate", "inputs": {"k": 3, "px": 2, "py": 3}, "checks": [
    {"q": "Dilate the point (3, 3) by a scale factor of 3 about the origin.", "inputs": {"k": 3, "px": 3, "py": 3}},
    {"q": "Dilate the point (2, 3) by a scale factor of 5 about the origin.", "inputs": {"k": 5, "px": 2, "py": 3}}]})J";
  f = index_form(confirmed);
  ASSERT_TRUE(f);
  EXPECT_EQ(form_summary(*f), "dilate k=3 px@3:Element/int/0 py=3");
}

TEST(IndexDocumentedForms, ChecksThatDecideNothing) {
  // Wraps a comma-separated run of check objects in the cone form. The text goes straight between
  // the brackets, so it must not end in a comma.
  auto with_checks = [](const std::string& checks) {
    return std::string(R"J({"q": "Find the volume of a cone with radius 3 and height 4.", "outcome": "SOLVED",
      "key": "cone_volume", "inputs": {"height": 4.0, "radius": 3.0}, "checks": [)J") + checks + "]}";
  };
  // These forms start with both numbers linkable, and the expected line tells which link survived.
  // A surviving link prints as "radius@6:Plain"; an unconfirmed or rejected one prints as its
  // documented literal, "radius=3.0".
  const std::pair<std::string, const char*> cases[] = {
      // Identical to the form, or two tokens changed: nothing confirmed.
      {R"J({"q": "Find the volume of a cone with radius 3 and height 4.", "inputs": {"height": 4.0, "radius": 3.0}})J",
       "cone_volume height=4.0 radius=3.0"},
      {R"J({"q": "Find the volume of a cone with radius 5 and height 6.", "inputs": {"height": 6.0, "radius": 5.0}})J",
       "cone_volume height=4.0 radius=3.0"},
      // Within 1e-6 of the value read: confirmed.
      {R"J({"q": "Find the volume of a cone with radius 7 and height 4.", "inputs": {"height": 4.0, "radius": 7.0000001}})J",
       "cone_volume height=4.0 radius@6:Plain"},
      // The token varies but the input keeps its value: rejected.
      {R"J({"q": "Find the volume of a cone with radius 7 and height 4.", "inputs": {"height": 4.0, "radius": 3.0}})J",
       "cone_volume height=4.0 radius=3.0"},
      // A check without text is skipped.
      {R"J({"inputs": {}}, {"q": "Find the volume of a cone with radius 7 and height 4.", "inputs": {"height": 4.0, "radius": 7}})J",
       "cone_volume height=4.0 radius@6:Plain"},
  };
  for (const auto& [checks, expected] : cases) {
    std::optional<DocumentedForm> f = index_form(with_checks(checks));
    // Fatal on purpose: the next line dereferences f, so the test has to stop if the form was not
    // indexed.
    ASSERT_TRUE(f) << checks;
    EXPECT_EQ(form_summary(*f), expected) << checks;
  }

  // Only the first 32 checks count: a 33rd that would reject has no effect.
  std::string many;
  // Thirty-two identical confirming checks fill the limit exactly. Each ends in a comma because
  // one more object follows and the array must stay valid JSON.
  for (int i = 0; i < 32; ++i)
    many += R"J({"q": "Find the volume of a cone with radius 7 and height 4.", "inputs": {"height": 4.0, "radius": 7.0}},)J";
  // The token reads 8 while the input says 1.0, a contradiction that would reject the radius link
  // if this check were counted. Moving it within the first 32 would change the expected summary.
  many += R"J({"q": "Find the volume of a cone with radius 8 and height 4.", "inputs": {"height": 4.0, "radius": 1.0}})J";
  std::optional<DocumentedForm> f = index_form(with_checks(many));
  ASSERT_TRUE(f);
  EXPECT_EQ(form_summary(*f), "cone_volume height=4.0 radius@6:Plain");
}

// The values read, as JSON texts joined by blanks, or "<none>".
std::string match(const DocumentedForm& form, std::string_view question) {
  // The question gets the same tokenizing and trimming as a documented one, because slot positions
  // count from the trimmed start. Without it, "Find the" would shift every token by two and
  // nothing would line up.
  std::vector<Token> t = tokenize_question(question);
  auto [start, end] = trim_question_filler(t, t.size());
  // Copies the kept range into its own vector, so that its token 0 faces the form's token 0.
  std::vector<Token> trimmed(t.begin() + static_cast<ptrdiff_t>(start), t.begin() + static_cast<ptrdiff_t>(end));
  std::optional<InputList> read = score_form(form, trimmed, trimmed.size());
  if (!read) return "<none>";
  std::string out;
  for (const auto& [symbol, value] : *read) out += (out.empty() ? "" : " ") + symbol + "=" + json_write(input_value_to_json(value));
  return out;
}

TEST(ScoreForm, AllOrNothing) {
  const DocumentedForm cone = *index_form(CONE);
  // Only the radius is linked, so a height of 5 or an added "cm" fails the whole match instead of
  // returning part of the inputs. "Volume" and "A" match in another case because they are not
  // symbol words; "VOLUME" is one and does not. "seven" fails since the link needs a number token.
  const std::pair<const char*, const char*> cases[] = {
      {"Find the volume of a cone with radius 7 and height 4.", "height=4.0 radius=7.0"},
      {"Find the volume of a cone with radius 7 and height 5.", "<none>"},
      {"Find the volume of a cone with radius 7 and height 4 cm.", "<none>"},
      {"Find the Volume of a cone with radius 7 and height 4.", "height=4.0 radius=7.0"},
      {"Find the VOLUME of a cone with radius 7 and height 4.", "<none>"},
      {"Find the volume of A cone with radius -7 and height 4", "height=4.0 radius=-7.0"},
      {"Find the volume of a cone with radius seven and height 4.", "<none>"},
  };
  for (const auto& [question, expected] : cases) EXPECT_EQ(match(cone, question), expected) << question;
}

TEST(ScoreForm, LinkReadings) {
  struct Case {
    const char* form;
    const char* question;
    const char* expected;
  };
  // An integer link takes 9 but refuses 2.5 and 1e16. A converted unit must be the documented one:
  // "5 cm" gives 0.05, "5 mm" no match. With one tuple item linked, the others must stay as
  // documented and the length must too, so (5, 1) reads px=5 while (5, 2) and (5, 1, 0) fail. A
  // whole list may grow from two points to three, but a flat [1, 2] is not a list of points. List
  // text is rewritten in the documented style: "(4,5, 6)" becomes "[4, 5, 6]".
  const Case cases[] = {
      {R"J({"q": "side x 3", "outcome": "SOLVED", "key": "k", "inputs": {"a": 3}})J", "side X 3", "<none>"},
      {R"J({"q": "side x 3", "outcome": "SOLVED", "key": "k", "inputs": {"a": 3}})J", "side x 2.5", "<none>"},
      {R"J({"q": "side x 3", "outcome": "SOLVED", "key": "k", "inputs": {"a": 3}})J", "side x 1e16", "<none>"},
      {R"J({"q": "side x 3", "outcome": "SOLVED", "key": "k", "inputs": {"a": 3}})J", "side x 9", "a=9"},
      {R"J({"q": "radius 3 cm", "outcome": "SOLVED", "key": "c", "inputs": {"r": 0.03}})J", "radius 5 cm", "r=0.05"},
      {R"J({"q": "radius 3 cm", "outcome": "SOLVED", "key": "c", "inputs": {"r": 0.03}})J", "radius 5 CM", "<none>"},
      {R"J({"q": "radius 3 cm", "outcome": "SOLVED", "key": "c", "inputs": {"r": 0.03}})J", "radius 5 mm", "<none>"},
      {R"J({"q": "radius 3 cm", "outcome": "SOLVED", "key": "c", "inputs": {"r": "3 cm"}})J", "radius -3 cm", "r=\"-3 cm\""},
      {R"J({"q": "rate 20 %", "outcome": "SOLVED", "key": "p", "inputs": {"p": 0.2}})J", "rate 50 %", "p=0.5"},
      {R"J({"q": "centre (2, 1)", "outcome": "SOLVED", "key": "d", "inputs": {"px": 2}})J", "centre (5, 1)", "px=5"},
      {R"J({"q": "centre (2, 1)", "outcome": "SOLVED", "key": "d", "inputs": {"px": 2}})J", "centre (5, 2)", "<none>"},
      {R"J({"q": "centre (2, 1)", "outcome": "SOLVED", "key": "d", "inputs": {"px": 2}})J", "centre (5, 1, 0)", "<none>"},
      {R"J({"q": "points [[0,0],[1,1]]", "outcome": "SOLVED", "key": "l", "inputs": {"p": [[0,0],[1,1]]}})J",
       "points [[0,0],[2,2],[3,1]]", "p=[[0,0],[2,2],[3,1]]"},
      {R"J({"q": "points [[0,0],[1,1]]", "outcome": "SOLVED", "key": "l", "inputs": {"p": [[0,0],[1,1]]}})J",
       "points [1, 2]", "<none>"},
      {R"J({"q": "points (1, 2)", "outcome": "SOLVED", "key": "l", "inputs": {"v": "[1, 2]"}})J", "points (4,5, 6)",
       "v=\"[4, 5, 6]\""},
      // Unlinked lists match up to white space.
      {R"J({"q": "in [1,2] r 3", "outcome": "SOLVED", "key": "l", "inputs": {"r": 3}})J", "in [1, 2] r 4", "r=4"},
      {R"J({"q": "in (1, 2) r 3", "outcome": "SOLVED", "key": "l", "inputs": {"r": 3}})J", "in (1, 3) r 4", "<none>"},
      // A form without slots matches its own wording only.
      {R"J({"q": "What is love?", "outcome": "OUT_OF_SCOPE"})J", "what is LOVE", "<none>"},
      {R"J({"q": "What is love?", "outcome": "OUT_OF_SCOPE"})J", "What is Love", ""},
  };
  for (const Case& c : cases) {
    std::optional<DocumentedForm> f = index_form(c.form);
    ASSERT_TRUE(f) << c.form;
    EXPECT_EQ(match(*f, c.question), c.expected) << c.form << " / " << c.question;
  }
}

// The form is assembled by hand to set the negated flag directly, without depending on a
// documented question that would lead the index to it.
TEST(ScoreForm, NegatedQuantityText) {
  DocumentedForm f;
  f.tokens = tokenize_question("depth 3");
  // One mark per token, all zero, so the vector has the same length as the tokens.
  f.unit_marks.assign(f.tokens.size(), 0);
  f.key = "k";
  FormSlot slot;
  slot.symbol = "d";
  // Token 0 is "depth" and token 1 the number. The question below goes to score_form untrimmed, so
  // its positions agree with these.
  slot.position = 1;
  slot.link.kind = FormLink::Kind::QuantityText;
  slot.link.unit = "cm";
  slot.link.negated = true;
  f.slots.push_back(slot);
  std::vector<Token> q = tokenize_question("depth -3");
  // The sign is flipped before the text is written, so -3 reads as "3 cm" and, below, 3 reads as
  // "-3 cm". Element 0 is the form's single slot.
  EXPECT_EQ(json_write(input_value_to_json((*score_form(f, q, q.size()))[0].second)), "\"3 cm\"");
  q = tokenize_question("depth 3");
  EXPECT_EQ(json_write(input_value_to_json((*score_form(f, q, q.size()))[0].second)), "\"-3 cm\"");
}

TEST(ValuesMatch, Table) {
  // Texts are compared by what they hold: bracket style and spacing are ignored, and numbers
  // inside may differ slightly, but the unit must agree. A list matches its text form, yet the
  // number 1 does not match the text "1". Numbers 1e-7 apart are equal, while the same gap inside
  // an object is not.
  const std::tuple<const char*, const char*, bool> cases[] = {
      {R"J("(1, 2)")J", R"J("[1,2]")J", true},   {R"J("3 cm")J", R"J("3.0000000001 cm")J", true},
      {R"J("3 cm")J", R"J("3 m")J", false},      {"1", R"J("1")J", false},
      {"3", "3.0000001", true},              {"[1, 2]", R"J("1, 2")J", true},
      {"null", "null", true},                {R"J({"a": 1})J", R"J({"a": 1})J", true},
      {R"J({"si": 1})J", R"J({"si": 1.0000001})J", false},  // objects: exact
  };
  for (const auto& [a, b, expected] : cases) EXPECT_EQ(values_match(parse(a), parse(b), false), expected) << a << " " << b;
  // With the last argument true, the "si" pair that the table refuses is accepted within a
  // tolerance. In exchange, bare numbers no longer match, even 1 against 1.
  EXPECT_TRUE(values_match(parse(R"J({"si": 1})J"), parse(R"J({"si": 1.0000001})J"), true));
  EXPECT_FALSE(values_match(parse("1"), parse("1"), true));
}

TEST(InputValueToJson, Variants) {
  // A float keeps its ".0" and an integer prints without one, so the two kinds stay
  // distinguishable in the JSON text.
  EXPECT_EQ(json_write(input_value_to_json(InputValue::of_float(4.0))), "4.0");
  EXPECT_EQ(json_write(input_value_to_json(InputValue::of_integer(-4))), "-4");
  // The division gives infinity, which JSON numbers cannot express, so it is written as null.
  EXPECT_EQ(json_write(input_value_to_json(InputValue::of_float(1.0 / 0.0))), "null");
  EXPECT_EQ(json_write(input_value_to_json(InputValue::of_text("a"))), "\"a\"");
}

}  // namespace
}  // namespace ov
