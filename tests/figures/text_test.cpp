// Readers, labels and the SVG document: tables of the texts the figures write.
#include <gtest/gtest.h>

#include "figures/internal/labels.h"
#include "figures/internal/readers.h"
#include "figures/internal/svg.h"
#include "figure_checks.h"

namespace ov::figures {
namespace {

// Pins down the exact texts the figures show, from the reading of an answer's JSON values to the
// finished SVG document. Readers turn values into short texts or numbers and refuse what they
// cannot show, the label helpers build titles and captions, and svg_document wraps a FigureBody,
// escapes the user's text and appends a Figure to the caller's list. Many tests are tables of
// input and expected text; parse and out build the inputs and need valid JSON.
Json parse(std::string_view text) { return *json_parse(text); }
// The value is given as JSON text and comes before the meaning here, whereas AnswerOutput takes
// the meaning first.
AnswerOutput out(std::string symbol, std::string unit, std::string value, std::string meaning = "") {
  return {std::move(symbol), std::move(unit), std::move(meaning), parse(value)};
}

TEST(Readers, ShortTextNumberListsAndComplexValues) {
  EXPECT_FALSE(short_text(Json("")));
  EXPECT_EQ(short_text(Json(std::string(48, 'a'))), std::string(48, 'a'));
  EXPECT_FALSE(short_text(Json(std::string(49, 'a'))));
  EXPECT_EQ(short_text(Json(true)), "yes");
  EXPECT_EQ(number_list_value(parse("[]"))->size(), 0u);
  // One entry that is not a finite number refuses the whole list: "2" is a string, and 1e999
  // overflows a double.
  EXPECT_FALSE(number_list_value(parse(R"([1, "2"])")));
  EXPECT_FALSE(number_list_value(parse("[1, 1e999]")));
  auto c = complex_value(parse(R"({"re": 1, "im": -2})"));
  ASSERT_TRUE(c);
  EXPECT_EQ(complex_text(c->first, c->second), "1 - 2i");
  // The sign of the imaginary part becomes the joining operator, and an imaginary part of 0 is
  // left out, as in the 3.5 below.
  EXPECT_EQ(complex_text(0.5, -1.7320508), "0.5 - 1.732i");
  EXPECT_FALSE(complex_value(parse(R"({"re": 1})")));
  EXPECT_EQ(complex_text(3.5, 0), "3.5");
}

// A whole number a double holds exactly reads in full in the figures' texts; every other
// number keeps its 4 significant digits.
TEST(Readers, WholeNumbersReadInFull) {
  const struct {
    double x;
    const char* text;
  } cases[] = {
      {12345, "12345"},
      {-12345, "-12345"},
      {1e15, "1000000000000000"},
      {9007199254740992.0, "9007199254740992"},    // 2^53
      {9007199254740994.0, "9.007e+15"},           // past it: not every whole number is a double
      {-9007199254740992.0, "-9007199254740992"},
      {1e20, "1e+20"},
      {12345.5, "1.235e+04"},
      {1234.5, "1234"},
      {100, "100"},
      {0.5, "0.5"},
      {1e-5, "1e-05"},
      {0.0, "0"},
  };
  // 12345.5 is not whole, so it rounds to 1.235e+04, while 1234.5 lies exactly between two
  // four-digit texts and takes the even one, 1234.
  for (const auto& c : cases) EXPECT_EQ(g4(c.x), c.text) << c.x;
  // The numbers of a caption, a label and a pair read the same way.
  EXPECT_EQ(output_line(out("d", "", "12345")), "d = 12345");
  EXPECT_EQ(name_value_labels({"edits"}, {12345.0}), std::vector<std::string>{"edits: 12345"});
}

TEST(Readers, OutputLines) {
  // A unit of "1" marks a pure number and is not written.
  EXPECT_EQ(output_line(out("r", "1", "2.5")), "r = 2.5");
  EXPECT_EQ(output_line(out("r", "cm", "2.5")), "r = 2.5 cm");
  EXPECT_EQ(output_line(out("xs", "cm", "[1,2,3,4,5]")), "xs = [1, 2, 3, 4, ...] cm");
  std::string big = "[";
  // 401 entries are too many for any line, unlike the five above, which are cut to four and an
  // ellipsis.
  for (int i = 0; i < 401; ++i) big += (i ? ",1" : "1");
  EXPECT_FALSE(output_line(out("xs", "", big + "]")));
}

TEST(Readers, InputTextAndNumberWithUnit) {
  EXPECT_FALSE(input_text(InputValue::of_json(parse("[1]"))));
  EXPECT_EQ(input_text(InputValue::of_integer(7)), "7");
  EXPECT_EQ(input_text(InputValue::of_float(0.5)), "0.5");
  // A comma counts as a thousands separator, so 1,000 cm reads as 1000 while 1,5 cm is refused,
  // and a fraction such as 3/2 is worked out to 1.5. The first literal is split in two because the
  // hex escape would otherwise take the 3 as another of its digits.
  struct Case {
    std::string text;
    std::optional<std::pair<double, std::string>> want;
  } cases[] = {
      {"\xE2\x88\x92" "3 m", std::make_pair(-3.0, std::string("m"))},
      {"2*x", std::nullopt},
      {"1e3km", std::make_pair(1000.0, std::string("km"))},
      {".5", std::make_pair(0.5, std::string())},
      {"abc", std::nullopt},
      {"1.2.3", std::nullopt},
      {"+4 (cm)", std::nullopt},
      {"1,000 cm", std::make_pair(1000.0, std::string("cm"))},
      {"3/2", std::make_pair(1.5, std::string())},
      {"1,5 cm", std::nullopt},
      {"1e400 m", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(split_number_unit(c.text), c.want) << c.text;
  Outputs p{out("p", "", "[1,2,3]")};
  EXPECT_FALSE(value_ref_number(p, ValueRef::entry_of("p", 3)));
  EXPECT_EQ(value_ref_number(p, ValueRef::entry_of("p", 2)), 3.0);
}

TEST(Labels, ShorteningAndCase) {
  const std::string thirty = "abcdefghijklmnopqrstuvwxy ABCD";
  EXPECT_EQ(shorten_label(thirty, 30), thirty);
  EXPECT_EQ(shorten_label(thirty, 29), "abcdefghijklmnopqrstuvwxy...");  // the 26th, a space, goes
  // These are 12 letters in 24 bytes: the limit counts characters, so nothing is cut.
  const std::string greek = "\u03b1\u03b2\u03b3\u03b4\u03b5\u03b6\u03b7\u03b8\u03b9\u03ba\u03bb\u03bc";
  EXPECT_EQ(shorten_label(greek, 12), greek);
  EXPECT_EQ(shorten_left("temperature", 8), "..rature");
  EXPECT_EQ(capitalize_first(""), "");
  EXPECT_EQ(capitalize_first("x"), "X");
  // The capital of this one letter is two letters long, so the text grows.
  EXPECT_EQ(capitalize_first("\u00dfa"), "SSa");
  EXPECT_EQ(capitalize_first("3x"), "3x");
  // In these cases a capital is lowered where a lowercase letter follows it; a lone letter, DNA
  // and X-ray keep theirs.
  struct Case {
    const char* in;
    const char* want;
  } lower[] = {{"A", "A"},
               {"Area", "area"},
               {"Area of the circle", "area of the circle"},
               {"DNA length", "DNA length"},
               {"X coordinate", "X coordinate"},
               {"X-ray dose", "X-ray dose"},
               {"pH value", "pH value"}};
  for (const Case& c : lower) EXPECT_EQ(lowercase_first(c.in), c.want) << c.in;
  EXPECT_EQ(strip_parenthetical("Angle (degrees)"), "Angle");
  // Only the last parenthesis goes, and a text that is nothing but one stays, since the label
  // would be empty.
  EXPECT_EQ(strip_parenthetical("f(x) (approx)"), "f(x)");
  EXPECT_EQ(strip_parenthetical("Angle (degrees) in a plane"), "Angle (degrees) in a plane");
  EXPECT_EQ(strip_parenthetical("(all)"), "(all)");
}

TEST(Labels, ValueLabelsTitlesAndPairs) {
  Outputs outs{out("area", "m^2", "[1,2,3]", "area of the face"), out("k", "1", "2")};
  // Entry 2 is shown as entry 3, counted from 1. An output with no meaning falls back to its
  // symbol, and so does one that is not in the list.
  EXPECT_EQ(value_label(outs, ValueRef::entry_of("area", 2)), "Area of the face, entry 3 (m^2)");
  EXPECT_EQ(value_label(outs, ValueRef::output("k")), "K");
  EXPECT_EQ(value_label(outs, ValueRef::output("zz")), "Zz");
  EXPECT_EQ(computed_title("Area of the circle"), "The computed area of the circle");
  // A meaning that already starts with "the", in small letters or capitals, gets a suffix; the
  // prefix would give "The computed the angle".
  EXPECT_EQ(computed_title("the angle at A"), "The angle at A, as computed");
  EXPECT_EQ(computed_title("THE END"), "THE END, as computed");
  EXPECT_EQ(name_value_labels({"rhombus", "kite"}, {std::nullopt, 2.5}),
            (std::vector<std::string>{"rhombus: no answer", "kite: 2.5"}));
}

TEST(SvgDocument, IdsSlugsAndTheLimitOfFour) {
  std::vector<Figure> list;
  // CLIPID stands for the clip path's id, which must be unique among figures placed in one
  // document. It is replaced inside url(#...) and id="..." by a name made from the stem and the
  // figure's number.
  FigureBody body{"A < B & C's", "<g clip-path=\"url(#CLIPID)\"/><clipPath id=\"CLIPID\"/><text>CLIPID</text>", "cap."};
  svg_document(" Your inputs: n = 3.", "convex-hull", list, body);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].slug, "convex-hull-live-1");
  EXPECT_EQ(list[0].title, "A < B & C's");
  EXPECT_EQ(list[0].caption, "cap. Your inputs: n = 3.");
  const std::string& svg = list[0].svg;
  EXPECT_NE(svg.find("aria-labelledby=\"ovr-convex-hull-1-t\""), std::string::npos);
  EXPECT_NE(svg.find("<title id=\"ovr-convex-hull-1-t\">A &lt; B &amp; C's</title>"), std::string::npos);
  EXPECT_NE(svg.find("url(#ovr-convex-hull-1-k)"), std::string::npos);
  EXPECT_NE(svg.find("id=\"ovr-convex-hull-1-k\""), std::string::npos);
  // Text that merely reads like the placeholder is left as the user wrote it.
  EXPECT_NE(svg.find("<text>CLIPID</text>"), std::string::npos);
  EXPECT_TRUE(test::well_formed_xml(svg));
  // One figure is already there, so the last of these four calls finds the list full and adds
  // nothing.
  for (int i = 0; i < 4; ++i) svg_document("", "convex-hull", list, body);
  EXPECT_EQ(list.size(), 4u);
  svg_document("", "convex-hull", list, std::nullopt);
  EXPECT_EQ(list.size(), 4u);
}

// A key reaches a slug, a file name or an id only as its stem: letters and digits, every other
// byte a '-'. A document named from any key is well-formed.
TEST(SvgDocument, StemOfAnyKey) {
  struct Case {
    std::string key, stem;
  };
  const Case cases[] = {
      {"sphere_measures", "sphere-measures"}, {"Area2", "Area2"},  {"../../escaped", "------escaped"},
      {"a\"<&b", "a---b"},                    {"a b\n", "a-b-"},   {"caf\u00e9", "caf--"},
  };
  // The accented letter is two bytes in UTF-8 and so gives two dashes. Since many bytes map to the
  // same dash, different keys can share a stem.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(figure_stem(c.key), c.stem);
    std::vector<Figure> list;
    svg_document("", figure_stem(c.key), list, FigureBody{"t", "<g/>", "c"});
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].slug, c.stem + "-live-1");
    EXPECT_TRUE(test::well_formed_xml(list[0].svg));
  }
}

// A drawing whose own texts show a number beyond the doubles is not drawn, and the builder is
// told so (the figure list then says why it is shorter); "inf" and "nan" inside a word are no
// such number.
TEST(SvgDocument, NumbersBeyondTheDoublesAreNotDrawn) {
  struct Case {
    FigureBody body;
    bool drawn;
  };
  const Case cases[] = {
      {{"t", "<text x=\"1\">1e+300</text>", "c"}, true},
      {{"t", "<text x=\"1\">inf</text>", "c"}, false},
      {{"t", "<text x=\"1\">-inf</text>", "c"}, false},
      {{"t", "<g/>", "distance = nan; angle = 90"}, false},
      {{"inf as r varies", "<g/>", "c"}, false},
      {{"t", "<text>infinite nanometres</text><text>info</text>", "an infinity of banana"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body.title + " " + c.body.body + " " + c.body.caption);
    std::vector<Figure> list;
    // True means the figure was left out for its numbers, the reverse of drawn.
    EXPECT_EQ(svg_document(" Your inputs: r = 1e308.", "k", list, c.body), !c.drawn);
    EXPECT_EQ(list.size(), c.drawn ? 1u : 0u);
  }
  // No body, or a full list, is no figure left out for its numbers.
  std::vector<Figure> list;
  EXPECT_FALSE(svg_document("", "k", list, std::nullopt));
  list.resize(MAX_FIGURES);
  // The full list decides here, so the inf in the body is not reported.
  EXPECT_FALSE(svg_document("", "k", list, FigureBody{"t", "<text>inf</text>", "c"}));
  EXPECT_EQ(list.size(), MAX_FIGURES);

  struct Said {
    size_t not_drawn;
    size_t drawn;
    std::string message;
  };
  // With one figure left out and none drawn, the message about the range of doubles wins over the
  // one about an empty list.
  const Said said[] = {
      {0, 2, ""},
      {1, 2, "1 figure not drawn: its values leave the range of doubles"},
      {3, 1, "3 figures not drawn: their values leave the range of doubles"},
      {1, 0, "1 figure not drawn: its values leave the range of doubles"},
      {0, 0, "no figure drawn: nothing in this answer changes for inputs near yours, and it has no number to chart"},
  };
  for (const Said& s : said) EXPECT_EQ(not_drawn_message(s.not_drawn, s.drawn), s.message);
}

// User text with control characters and markup still gives a well-formed document.
TEST(SvgDocument, UserTextWithControlCharactersAndMarkup) {
  // The literal is split so that the b is not read as a digit of the escape before it, and the
  // zero byte is added as a character because converting a literal to a string would stop there.
  const std::string hostile = std::string("a\x01" "b\x1f<svg>&lt;\"x\"\x7f") + '\0' + "\tend";
  // Control characters are dropped except the tab, which XML allows, and an entity the user typed
  // is escaped again so that it shows as typed.
  EXPECT_EQ(xml_escape(hostile), "ab&lt;svg&gt;&amp;lt;&quot;x&quot;\tend");
  std::vector<Figure> list;
  svg_document(" Your inputs: s = " + hostile + ".", "k", list, FigureBody{hostile, "", hostile});
  EXPECT_TRUE(test::well_formed_xml(list.at(0).svg));
  EXPECT_EQ(list[0].title, hostile);
}

TEST(SvgDocument, FixedPointNumbers) {
  // 12.25, 12.75 and 0.125 are exact in binary, so these are true ties and go to the even digit:
  // 12.2, 12.8 and 0.12.
  EXPECT_EQ(f1(12.25), "12.2");
  EXPECT_EQ(f1(12.75), "12.8");
  EXPECT_EQ(f2(0.125), "0.12");
  EXPECT_EQ(f1(-0.01), "-0.0");
  EXPECT_EQ(f0(22.4), "22");
}

}  // namespace
}  // namespace ov::figures
