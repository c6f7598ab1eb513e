// The truth table figure on a small logic model (truth_table_pack.json): assignment lists and
// formulas in text inputs, every other row solved by the model itself; the two layouts'
// geometry; golden SVG texts. To refresh the goldens after a deliberate change:
// OV_UPDATE_GOLDEN=1 build/bin/test_figures --gtest_filter='TruthTableGolden.*', then read the diff.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <regex>

#include "engine/engine.h"
#include "figures/families.h"
#include "figures/make.h"
#include "figures/truth_layouts.h"
#include "fixture_support.h"
#include "geometry/model.h"

namespace ov::figures {
namespace {

// [SECTION] The fixture model ----------------------------------------------------------

// Every text input each solve received, in order.
thread_local std::vector<std::string> g_texts_seen;

// The fixture's logic, recording the texts of every solve.
ProcResult run_logic(std::string_view key, const ProcInputs& inputs) {
  // Texts go in by the order of the inputs, so a request with a formula and its values leaves them
  // in pairs, which tests below rely on when they compare or index the list. The list is per
  // thread and sees only solves made on the test's own thread.
  for (const auto& [symbol, in] : inputs) g_texts_seen.push_back(in.text);
  return fixtures::run_logic(key, inputs);
}

const Model& logic_model() {
  // Built once and shared by the tests; since run_logic is its procedure, the solves of this model
  // are recorded.
  static const Model& model = test::pack_model("truth_table_pack.json", run_logic);
  return model;
}

// [SECTION] Helpers ---------------------------------------------------------------------

using test::figures_for;

std::optional<Figure> truth_figure(const std::string& request_text) {
  // The request's other figures are made as well, so a test that inspects g_texts_seen counts
  // their solves too.
  for (Figure& f : figures_for(logic_model(), request_text))
    if (f.title.starts_with("Truth table")) return f;
  return std::nullopt;
}

size_t count_of(std::string_view text, std::string_view part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

bool has(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// [SECTION] Layouts -----------------------------------------------------------------------

TEST(TruthLayouts, TableGeometry) {
  // One variable and one column: rows of 24 at x0 = 188, y0 = 148, the divider at 260.
  const std::string one = truth_table_layout({"p"}, {{"out", {1.0, -0.0}}}, Ring{}, "");
  // Three rows of 24, the header and two values, run from 148 to 220. The variable's column is 72
  // wide, from 188 to 260, which puts its centred text at 224.
  EXPECT_TRUE(has(one, "<line class=\"ovp-g\" x1=\"260.0\" y1=\"148.0\" x2=\"260.0\" y2=\"220.0\"/>"));
  EXPECT_TRUE(has(one, "<text class=\"ovp-bt\" x=\"224.0\" y=\"165.3\" text-anchor=\"middle\" font-size=\"14\">p</text>"));
  // A value other than 0 on an opaque pink (60% of the series colour over white), in black.
  EXPECT_TRUE(has(one, "<rect class=\"ovp-b\" x=\"263.0\" y=\"173.0\" width=\"66.0\" height=\"22.0\" "
                       "style=\"fill:#ec83a9\"/>"));
  EXPECT_TRUE(has(one, "<rect class=\"ovp-b4\" x=\"263.0\" y=\"197.0\"")) << "-0.0 counts as 0";
  EXPECT_FALSE(has(one, "ovp-mt")) << "no note line for an empty note";

  // Four variables and four columns: rows of 300/17, font 13, columns of 55, headers of 8.
  std::vector<TruthColumn> cols;
  for (const char* label : {"first_column", "b", "c", "d"}) cols.push_back({label, {-2.5, std::nullopt}});
  const std::string four = truth_table_layout({"p", "q", "r", "s"}, cols, Ring{true, 1}, "h = 1 & 2");
  EXPECT_TRUE(has(four, "font-size=\"13\">first...</text>"));
  EXPECT_TRUE(has(four, "<text class=\"ovp-mt\" x=\"96\" y=\"20\">h = 1 &amp; 2</text>"));
  EXPECT_TRUE(has(four, ">-2.5</text>")) << "a negative value is drawn filled";
  EXPECT_TRUE(has(four, "<rect class=\"ovp-b\" x=\"263.0\"")) << "columns of 55 from x0 = 40";
  // Row 1 is missing (second value) and so are rows 2..15 (beyond the list): "-" each.
  EXPECT_EQ(count_of(four, ">-</text>"), 4u * 15u);
  EXPECT_EQ(count_of(four, "class=\"ovp-k\""), 1u);
  // Row 1 lies two rows below the table's top at 34: 34 + 2 * 300/17 = 69.3. The ring spans the
  // eight columns of 55, 440 in all, and stands out by 2 on each side, hence x = 38 and a width of
  // 444.
  EXPECT_TRUE(has(four, "<rect class=\"ovp-k\" x=\"38.0\" y=\"69.3\" width=\"444.0\" height=\"17.6\"/>"));
}

TEST(TruthLayouts, MapGeometryAndGrayOrder) {
  std::vector<RowValue> values(32);
  // A row's index holds the first variable in its highest bit: 01101 is a = 0, b = 1, c = 1, d =
  // 0, e = 1. The other 31 entries stay empty.
  values[0b01101] = 1.0;  // row 01, column 101
  const std::string five = karnaugh_layout({"a", "b", "c", "d", "e"}, values, Ring{true, 0b01101}, "");
  EXPECT_TRUE(has(five, "<text class=\"ovp-l\" x=\"310.0\" y=\"48\" text-anchor=\"middle\">c d e</text>"
                        "<text class=\"ovp-l\" x=\"80.0\" y=\"68.0\" text-anchor=\"end\">a b</text>"));
  // Cells repeat every 47.5, a square of 45.5 and a gap of 2. This first one has no value; the
  // filled one in the seventh column and second row starts at 120 + 6 * 47.5 = 405 and 74 + 47.5 =
  // 121.5.
  EXPECT_TRUE(has(five, "<rect class=\"ovp-f\" x=\"120.0\" y=\"74.0\" width=\"45.5\" height=\"45.5\"/>"));
  // Column 101 is the seventh (Gray 000 001 011 010 110 111 101 100); row 01 the second.
  EXPECT_TRUE(has(five, "<rect class=\"ovp-b\" x=\"405.0\" y=\"121.5\" width=\"45.5\" height=\"45.5\" "
                        "style=\"fill:#ec83a9\"/>"
                        "<text class=\"ovp-bt\" x=\"427.8\" y=\"150.2\" text-anchor=\"middle\" font-size=\"14\" "
                        "style=\"fill:#000000\">1</text>"
                        "<rect class=\"ovp-k\" x=\"403.0\" y=\"119.5\" width=\"49.5\" height=\"49.5\"/>"));
  std::string rows;
  // The four row labels are joined into one pattern that matches only if they appear in Gray
  // order, 11 before 10. Its dots do not match a line break, so the layout must write these labels
  // without one between them.
  for (const std::string label : {"00", "01", "11", "10"}) rows += "text-anchor=\"end\">" + label + "</text>.*";
  EXPECT_TRUE(std::regex_search(five, std::regex(rows)));

  // Sixty-four cells need smaller squares, 28 instead of 45.5, and a smaller font. With all values
  // 0, each cell takes the class for zero.
  const std::string six = karnaugh_layout({"a", "b", "c", "d", "e", "f"}, std::vector<RowValue>(64, 0.0), Ring{}, "");
  EXPECT_TRUE(has(six, "<rect class=\"ovp-b4\" x=\"190.0\" y=\"74.0\" width=\"28.0\" height=\"28.0\"/>"));
  EXPECT_TRUE(has(six, "font-size=\"12\">0</text>"));
  EXPECT_EQ(count_of(six, "class=\"ovp-b4\""), 64u);
}

TEST(TruthLayouts, UserTextIsEscaped) {
  const std::string body = truth_table_layout({"<a>"}, {{"\"q\"&", {1.0, 0.0}}}, Ring{}, "x < y");
  const std::string map = karnaugh_layout({"<a>", "b", "c", "d", "e"}, {}, Ring{}, "");
  // Going through svg_document checks the layouts' text inside a whole document, where an
  // unescaped bracket or ampersand from a name, label or note would make it ill-formed.
  for (const std::string& b : {body, map}) {
    std::vector<Figure> list;
    svg_document("", "logic", list, FigureBody{"t", b, "c"});
    EXPECT_TRUE(test::well_formed_xml(list.at(0).svg)) << b;
  }
}

// [SECTION] Assignment table --------------------------------------------------------------

TEST(AssignmentTable, TwoAssignmentsRingTheUsersRow) {
  // The list keeps growing across tests on this thread, so it is emptied before the request whose
  // solves are compared.
  g_texts_seen.clear();
  auto fig = truth_figure(R"({"key":"logic_value","inputs":{"formula":"a and not b","values":"a = 1, b = 0"}})");
  ASSERT_TRUE(fig);
  EXPECT_EQ(fig->title, "Truth table: value for every value of a, b");
  EXPECT_EQ(fig->caption,
            "Value of the formula for each of the 4 assignments of 0 and 1 to a, b, each computed with that "
            "assignment as values and your other inputs as entered; 1 of 4 give a nonzero value. Ringed row: your "
            "values (a = 1, b = 0) gives value = 1. Your inputs: formula = a and not b, values = a = 1, b = 0.");
  // The base solve, then rows 0, 1 and 3: the user's row 2 is not solved again.
  EXPECT_EQ(g_texts_seen, (std::vector<std::string>{"a and not b", "a = 1, b = 0", "a and not b", "a = 0, b = 0",
                                                    "a and not b", "a = 0, b = 1", "a and not b", "a = 1, b = 1"}));
}

TEST(AssignmentTable, RowsAreWrittenInTheUsersForms) {
  g_texts_seen.clear();
  ASSERT_TRUE(truth_figure(R"({"key":"logic_value","inputs":{"formula":"A or B","values":"A=TRUE; B=False"}})"));
  std::vector<std::string> values;
  // Index 0 is the formula of the base solve, and the odd indexes hold the values texts. The
  // rewritten rows keep the user's separator and each variable's own spelling, TRUE for A and True
  // for B.
  for (size_t i = 1; i < g_texts_seen.size(); i += 2) values.push_back(g_texts_seen[i]);
  EXPECT_EQ(values, (std::vector<std::string>{"A=TRUE; B=False", "A=FALSE; B=False", "A=FALSE; B=True",
                                              "A=TRUE; B=True"}));
}

TEST(AssignmentTable, NumbersMissingRowsAndKarnaughCaption) {
  auto three = truth_figure(R"({"key":"ballot","inputs":{"votes":"ann = t, bob = f, cy = T"}})");
  ASSERT_TRUE(three);
  // Row 0, with no yes vote, is refused and shown as a dash, so it is missing from the nonzero
  // count: 7 of 8 here and 31 of 32 below.
  EXPECT_TRUE(has(three->caption, "; 7 of 8 give a nonzero value. Ringed row: your votes (ann = t, bob = f, cy = T) "
                                  "gives yes = 2."));
  EXPECT_TRUE(has(three->caption, "Number of yes votes for each of the 8 assignments"));
  EXPECT_EQ(count_of(three->svg, ">-</text>"), 1u) << "the refused row 0";

  auto five = truth_figure(R"({"key":"ballot","inputs":{"votes":"a=1 b=0 c=1 d=1 e=0"}})");
  ASSERT_TRUE(five);
  EXPECT_TRUE(has(five->caption, "to a, b, c, d, e (cells ordered as a Karnaugh map), each computed"));
  EXPECT_TRUE(has(five->caption, "31 of 32 give a nonzero value. Ringed cell: your votes"));
  EXPECT_EQ(count_of(five->svg, "class=\"ovp-f\""), 1u) << "the refused cell 00000";
}

TEST(AssignmentTable, SixAssignmentsNeedSixtyThreePoints) {
  // Six variables give 64 rows. The user's row is known from the base solve, so 63 more points
  // complete the table and 62 do not.
  struct Case {
    int budget;
    bool drawn;
  } cases[] = {{62, false}, {63, true}};
  for (const Case& c : cases) {
    g_texts_seen.clear();
    auto fig = truth_figure(R"({"key":"logic_value","inputs":{"formula":"(a xor b) and (c or d) -> e iff f",)"
                            R"("values":"a=1,b=0,c=1,d=0,e=1,f=1"},"budget":)" +
                            std::to_string(c.budget) + "}");
    EXPECT_EQ(fig.has_value(), c.drawn) << c.budget;
    // No solve is spent on a table that cannot be completed.
    EXPECT_EQ(g_texts_seen.size(), c.drawn ? 2u * 64u : 2u) << c.budget;
  }
}

// [SECTION] Formula table -----------------------------------------------------------------

TEST(FormulaTable, ColumnsAndCaptions) {
  // The count in the first case follows from its formula: p ∧ q holds in 4 of 16 rows, and r ⊕ s
  // in 6 of the other 12, which makes 10. The ringed witnesses are the first true rows when rows
  // are counted in binary. The literal that contains a parenthesis followed by a quote uses the
  // delimiter j, because a plain raw string would end at that point.
  struct Case {
    std::string request, title, caption_part;
  } cases[] = {
      {R"j({"key":"satisfiable","inputs":{"f":"(p ∧ q) ∨ (r ⊕ s)"}})j", "Truth table of f over p, q, r, s",
       "Every assignment of true (1) and false (0) to p, q, r, s (16 rows), each computed with the variables of f "
       "replaced by those values. Column f: the formula's value in that row; 10 of 16 rows make it true. Ringed: "
       "witness (p = 0, q = 0, r = 0, s = 1). Your inputs:"},
      {R"({"key":"equivalent","inputs":{"f":"p -> q","g":"not p or q"}})", "Truth table of f and g over p, q",
       "(4 rows), each computed with the variables of f and g replaced by those values. Columns f, g: each "
       "formula's value in that row; column same (whether f and g agree for every assignment): the answer for that "
       "row's values alone; 4 of 4 rows give true. Your inputs:"},
      // The note is a formula the model does not read: no column of its own.
      {R"({"key":"satisfiable","inputs":{"f":"a xor b","note":"a and b"}})", "Truth table of f and note over a, b",
       "replaced by those values. Columns f: each formula's value in that row; column sat (whether some assignment "
       "makes f true): the answer for that row's values alone; 2 of 4 rows give true. Ringed: witness (a = 0, b = 1)."},
      {R"({"key":"satisfiable","inputs":{"f":"a | b | c | d | e"}})", "Truth table of f over a, b, c, d, e",
       "(32 cells, ordered as a Karnaugh map), each computed with the variables of f replaced by those values. "
       "Column f: the formula's value in that row; 31 of 32 rows make it true. Ringed: witness (a = 0, b = 0, c = 0, "
       "d = 0, e = 1)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    auto fig = truth_figure(c.request);
    ASSERT_TRUE(fig);
    EXPECT_EQ(fig->title, c.title);
    EXPECT_TRUE(has(fig->caption, c.caption_part)) << fig->caption;
  }
}

TEST(FormulaTable, ConstantsFollowWhatTheModelReads) {
  struct Case {
    std::string request, first_row_text;
  } cases[] = {
      {R"({"key":"satisfiable","inputs":{"f":"x or not y"}})", "0 or not 0"},
      {R"({"key":"satisfiable_words","inputs":{"f":"x or not y"}})", "false or not false"},
  };
  for (const Case& c : cases) {
    g_texts_seen.clear();
    ASSERT_TRUE(truth_figure(c.request)) << c.request;
    // Row 0 sets x and y to false, spelled 0 or false to suit what the model reads. The user's own
    // formula is recorded by the base solve, so the text is searched for anywhere in the list.
    EXPECT_NE(std::find(g_texts_seen.begin(), g_texts_seen.end(), c.first_row_text), g_texts_seen.end()) << c.request;
  }
}

TEST(TruthTable, RequestsThatGetNoTable) {
  // Each request misses one condition. Seven variables would need 128 rows, twice the largest map
  // drawn in these tests.
  for (const char* request : {
           R"({"key":"equivalent","inputs":{"f":"p","g":"p"}})",                  // no operator: no formula
           R"({"key":"satisfiable","inputs":{"f":"a & b & c & d & e & f & g"}})",  // seven variables
           R"({"key":"satisfiable","inputs":{"f":"p and q"},"budget":4})",          // 4 rows need 5 points
       }) {
    EXPECT_FALSE(truth_figure(request)) << request;
  }
}

// A number inside a logic text is a truth value, not a quantity to sweep.
TEST(TruthTable, NoSweepOfNumbersInLogicTexts) {
  const auto figs = figures_for(logic_model(), R"({"key":"ballot","inputs":{"votes":"ann = 1, bob = 0"}})");
  ASSERT_FALSE(figs.empty());
  EXPECT_TRUE(figs[0].title.starts_with("Truth table"));
  // A sweep's title ends in " varies". The 1 and 0 in the votes are numbers inside a text, an
  // element that a plan can otherwise sweep.
  for (const Figure& f : figs) EXPECT_FALSE(f.title.ends_with(" varies")) << f.title;
}

TEST(TruthTable, NoGeometryAnswerGetsOne) {
  for (const std::string& line : test::worked_examples())
    for (const Figure& f : figures_for(geometry_model(), line)) EXPECT_FALSE(f.title.starts_with("Truth table")) << line;
}

// [SECTION] Golden figures ----------------------------------------------------------------

Figure karnaugh_figure(std::vector<std::string> variables) {
  std::vector<RowValue> values;
  // Row values cycle through 0, 1 and missing, so a map shows each kind of cell; two variables
  // give 0, 1, missing, 0. Row 1, the ringed one, has the value 1.
  for (uint64_t r = 0; r < (uint64_t{1} << variables.size()); ++r)
    values.push_back(r % 3 == 2 ? RowValue() : RowValue(static_cast<double>(r % 3)));
  std::vector<Figure> list;
  // In these tests two to four variables come out of a request as a table, so their maps are made
  // by calling the layout directly.
  svg_document(" Your inputs: x = 1.", "karnaugh", list,
               FigureBody{"Karnaugh map", karnaugh_layout(variables, values, Ring{true, 1}, "h = 1"), "Cells."});
  return list.at(0);
}

// Holds a function rather than a finished figure, so that the figure is made inside the test's
// loop, under the trace of its own case.
struct GoldenCase {
  std::string name;
  std::function<std::optional<Figure>()> make;
};

std::vector<GoldenCase> golden_cases() {
  // The inner lambda takes its own copy of text, because it is called after the outer one has
  // returned.
  auto request = [](std::string text) { return [text] { return truth_figure(text); }; };
  return {
      {"table_2", request(R"({"key":"logic_value","inputs":{"formula":"a and not b","values":"a = 1, b = 0"}})")},
      {"table_3", request(R"({"key":"ballot","inputs":{"votes":"ann = t, bob = f, cy = T"}})")},
      {"table_4", request(R"j({"key":"satisfiable","inputs":{"f":"(p ∧ q) ∨ (r ⊕ s)"}})j")},
      {"table_two_formulas", request(R"({"key":"equivalent","inputs":{"f":"p -> q","g":"not p or q"}})")},
      {"karnaugh_2", [] { return karnaugh_figure({"a", "b"}); }},
      {"karnaugh_3", [] { return karnaugh_figure({"a", "b", "c"}); }},
      {"karnaugh_4", [] { return karnaugh_figure({"a", "b", "c", "d"}); }},
      {"karnaugh_5", request(R"({"key":"ballot","inputs":{"votes":"a=1 b=0 c=1 d=1 e=0"}})")},
      {"karnaugh_6_limit",
       request(R"({"key":"logic_value","inputs":{"formula":"(a xor b) and (c or d) -> e iff f",)"
               R"("values":"a=1,b=0,c=1,d=0,e=1,f=1"},"budget":63})")},
  };
}

TEST(TruthTableGolden, LayoutsAndFigures) {
  for (const GoldenCase& c : golden_cases()) {
    SCOPED_TRACE(c.name);
    const std::optional<Figure> fig = c.make();
    // Needed before fig is dereferenced; a case without a figure ends the test, and the cases
    // after it are not compared.
    ASSERT_TRUE(fig);
    test::expect_golden("truth_table_" + c.name, *fig);
  }
}

}  // namespace
}  // namespace ov::figures
