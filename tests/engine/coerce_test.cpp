// Input coercion by declared type, the repr of inputs in messages, and float() of texts.
#include "engine/coerce.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/decimal.h"
#include "base/num.h"
#include "runtime/py.h"

namespace ov {
namespace {

InputValue text(const std::string& s) { return InputValue::of_text(s); }

InputValue json(const char* source) {
  auto j = json_parse(source);
  EXPECT_TRUE(j.has_value()) << source;
  return input_value_from_json(j ? *j : Json());
}

InputSpec spec(const char* type) {
  InputSpec s;
  s.symbol = "x";
  s.type_word = type;
  s.type = input_type_of(type);
  return s;
}

std::string message_of(const Expected<ProcInput, CoerceFailure>& r) {
  if (r.has_value()) return "<accepted>";
  return r.error().message.value_or("<no message>");
}

// ---- float() and repr, against CPython -------------------------------------------------

// Cases generated once by CPython 3.12 (data/gen_python_cases.py).
TEST(PythonTexts, FloatAndReprAgreeWithCPython) {
  std::ifstream in(std::string(OV_TEST_DATA_DIR) + "/python_cases.txt");
  ASSERT_TRUE(in) << "missing python_cases.txt";
  std::string line;
  int cases = 0;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string what, a, b;
    std::getline(fields, what, '\t');
    std::getline(fields, a, '\t');
    std::getline(fields, b, '\t');
    auto ta = json_parse(a);
    auto tb = json_parse(b);
    ASSERT_TRUE(ta && tb) << line;
    const std::string& input = ta->as_string();
    const std::string& expected = tb->as_string();
    SCOPED_TRACE(line);
    if (what == "float") {
      auto v = parse_float_text(input);
      EXPECT_EQ(v ? num_repr(*v) : "error", expected);
    } else {
      EXPECT_EQ(py_str_repr(input), expected);
    }
    ++cases;
  }
  EXPECT_GT(cases, 0);
}

// Where the reader departs from CPython on purpose: only ASCII digits count, the trimmed
// white space is Unicode White_Space (not str.isspace), and repr leaves every character
// above 127 as it is.
TEST(PythonTexts, DeliberateDepartures) {
  EXPECT_FALSE(parse_float_text("\u0661\u0662").has_value());  // CPython: 12.0
  EXPECT_FALSE(parse_float_text("\x1c" "1").has_value());      // CPython strips \x1c: 1.0
  EXPECT_EQ(py_str_repr("\u0085"), "'\u0085'");                   // CPython: '\x85'
  EXPECT_EQ(py_str_repr("\u200b"), "'\u200b'");                   // CPython: '\u200b'
  auto nan = parse_float_text("-nan");
  ASSERT_TRUE(nan.has_value());
  EXPECT_FALSE(std::signbit(*nan));
}

TEST(InputRepr, EveryKindOfValue) {
  EXPECT_EQ(input_repr(text("it's")), "\"it's\"");
  EXPECT_EQ(input_repr(InputValue::of_integer(-12)), "-12");
  EXPECT_EQ(input_repr(InputValue::of_float(1e-5)), "1e-05");
  EXPECT_EQ(input_repr(InputValue::of_float(std::nan(""))), "nan");
  EXPECT_EQ(input_repr(json("{\"a\": [1, 2.5, null, true, \"b\", {}], \"c\": false}")),
            "{'a': [1, 2.5, None, True, 'b', {}], 'c': False}");
  EXPECT_EQ(json_repr(Json::number_text("1e999")), "nan");
  EXPECT_EQ(json_repr(Json::number_text("99999999999999999999")), "1e+20");
  EXPECT_EQ(input_text(text(" a ")), " a ");
  EXPECT_EQ(input_text(json("[1, \"x\"]")), "[1, 'x']");
}

// ---- Numbers inside lists --------------------------------------------------------------

TEST(ReadNumber, ValuesAndMessages) {
  struct Case {
    InputValue value;
    std::string expected;  // the number's repr, or the message
  };
  const std::vector<Case> cases = {
      {text("1,000.5"), "1000.5"},
      {text("\u22122"), "-2.0"},
      {text(" 7 "), "7.0"},
      {InputValue::of_integer(3), "3.0"},
      {InputValue::of_float(2.5), "2.5"},
      {text("1 000"), "1000.0"},
      {text("1 2"), "x: '1 2' is not a number"},
      {text("abc"), "x: 'abc' is not a number"},
      {text("inf"), "x: 'inf' is not a finite number"},
      {text("nan"), "x: 'nan' is not a finite number"},
      {text("1e400"), "x: '1e400' is not a finite number"},
      {InputValue::of_float(HUGE_VAL), "x: inf is not a finite number"},
      {json("true"), "x: expected a number, got True"},
      {json("null"), "x: None is not a number"},
      {json("[1]"), "x: [1] is not a number"},
      {json("{\"a\": 1}"), "x: {'a': 1} is not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(input_repr(c.value));
    auto r = read_number(c.value, "x");
    EXPECT_EQ(r ? num_repr(*r) : r.error(), c.expected);
  }
}

TEST(InputItems, ListsObjectsAndTheRest) {
  // 1e400 is built by hand: it is a valid JSON number whose double is out of range.
  auto items = input_items(InputValue::of_json(Json(JsonArray{
      Json::integer(1), Json::number_text("2.5"), Json("a"), Json(), Json::number_text("1e400")})));
  ASSERT_TRUE(items.has_value());
  ASSERT_EQ(items->size(), 5u);
  EXPECT_EQ((*items)[0].kind, InputValue::Kind::Integer);
  EXPECT_EQ((*items)[1].kind, InputValue::Kind::Float);
  EXPECT_EQ((*items)[2].kind, InputValue::Kind::Text);
  EXPECT_EQ((*items)[3].kind, InputValue::Kind::Json);
  EXPECT_TRUE(std::isnan((*items)[4].number));
  auto keys = input_items(json("{\"b\": 1, \"a\": 2}"));
  ASSERT_TRUE(keys.has_value());
  ASSERT_EQ(keys->size(), 2u);
  EXPECT_EQ((*keys)[0].text, "b");
  EXPECT_FALSE(input_items(text("[1, 2]")).has_value());
  EXPECT_FALSE(input_items(InputValue::of_integer(5)).has_value());
}

// ---- Coercion by type ------------------------------------------------------------------

struct CoerceCase {
  InputSpec spec;
  InputValue value;
  std::string expected;  // the accepted value written out, or the failure's message
};

// A ProcInput written out compactly for comparisons.
std::string show(const ProcInput& p) {
  switch (p.kind) {
    case ProcInput::Kind::Number: return "number " + num_repr(p.number);
    case ProcInput::Kind::Integer: return "int " + std::to_string(p.integer);
    case ProcInput::Kind::Text: return "text " + p.text;
    case ProcInput::Kind::Bool: return p.flag ? "bool true" : "bool false";
    case ProcInput::Kind::Vector: {
      std::string s = "vector [";
      for (size_t i = 0; i < p.vector.size(); ++i) s += (i ? ", " : "") + num_repr(p.vector[i]);
      return s + "]";
    }
    case ProcInput::Kind::Matrix: {
      std::string s = "matrix [";
      for (size_t r = 0; r < p.matrix.size(); ++r) {
        s += r ? ", [" : "[";
        for (size_t i = 0; i < p.matrix[r].size(); ++i) s += (i ? ", " : "") + num_repr(p.matrix[r][i]);
        s += "]";
      }
      return s + "]";
    }
    case ProcInput::Kind::Edges: {
      std::string s = "edges";
      for (const Edge& e : p.edges) {
        s += " (" + e.u + ", " + e.v;
        if (e.weight) s += ", " + num_repr(*e.weight);
        s += ")";
      }
      return s;
    }
  }
  return "?";
}

void run_cases(const std::vector<CoerceCase>& cases) {
  for (const CoerceCase& c : cases) {
    SCOPED_TRACE(c.spec.type_word + " " + input_repr(c.value));
    auto r = coerce_input(c.spec, c.value);
    EXPECT_EQ(r ? show(*r) : message_of(r), c.expected);
  }
}

InputSpec with_lengths(const char* type, std::optional<uint64_t> lo, std::optional<uint64_t> hi) {
  InputSpec s = spec(type);
  s.min_length = lo;
  s.max_length = hi;
  return s;
}

TEST(Coerce, UnknownTypes) {
  run_cases({
      {spec("number"), text("3"), "x: unknown input type 'number'"},
      {spec(""), text("3"), "x: unknown input type ''"},
      {spec("Text"), text("3"), "x: unknown input type 'Text'"},
  });
}

TEST(Coerce, Text) {
  InputSpec s = with_lengths("text", 2, 4);
  run_cases({
      {s, text("hi"), "text hi"},
      {s, text(" hi "), "text  hi "},
      {s, text("h"), "x: needs at least 2 entries, got 1"},
      {s, text("hello"), "x: allows at most 4 entries, got 5"},
      {s, text("\u00e9t\u00e9"), "text \u00e9t\u00e9"},  // counted in characters, not bytes
      {s, InputValue::of_integer(5), "x: expected text, got 5"},
      {s, json("null"), "x: expected text, got None"},
      {s, InputValue::of_json(Json("a")), "text a"},  // a JSON string skips the count limits
  });
}

TEST(Coerce, Choice) {
  InputSpec s = spec("choice");
  s.symbol = "solid";
  s.choices = {"tetrahedron", "cube", "Octahedron"};
  run_cases({
      {s, text(" CUBE "), "text cube"},
      {s, text("octahedron"), "text Octahedron"},
      {s, text("sphere"), "solid: one of tetrahedron, cube, Octahedron; got 'sphere'"},
      {s, InputValue::of_integer(3), "solid: one of tetrahedron, cube, Octahedron; got 3"},
  });
}

TEST(Coerce, Boolean) {
  InputSpec s = spec("boolean");
  run_cases({
      {s, text(" Yes "), "bool true"},
      {s, text("TRUE"), "bool true"},
      {s, text("1"), "bool true"},
      {s, InputValue::of_integer(1), "bool true"},
      {s, text("no"), "bool false"},
      {s, text("0"), "bool false"},
      {s, json("false"), "bool false"},
      {s, text("off"), "x: expected true or false, got 'off'"},
      {s, text("y"), "x: expected true or false, got 'y'"},
      {s, InputValue::of_float(1.0), "x: expected true or false, got 1.0"},
      {s, json("null"), "x: expected true or false, got None"},
  });
}

TEST(Coerce, Integer) {
  InputSpec bounded = spec("integer");
  bounded.min = Bound{3, "3"};
  bounded.max = Bound{200, "200"};
  InputSpec s = spec("integer");
  InputSpec big = spec("integer");
  big.max = Bound{1000, "1000"};
  run_cases({
      {bounded, text("7"), "int 7"},
      {bounded, text("2"), "x: must be at least 3, got 2"},
      {bounded, text("201"), "x: must be at most 200, got 201"},
      {big, text("10000000"), "x: must be at most 1000, got 1e+07"},
      {s, text("1,000"), "int 1000"},
      {s, text("1_000"), "int 1000"},
      {s, text("\u22125"), "int -5"},
      {s, text(" 12 "), "int 12"},
      {s, text("5,,5"), "x: '5,,5' is not a number"},
      {s, text("3.0"), "int 3"},
      {s, text("1e3"), "int 1000"},
      {s, text("3.5"), "x: expected a whole number written exactly, got '3.5'"},
      {s, text("99999999999999999999"),
       "x: expected a whole number written exactly, got '99999999999999999999'"},
      {s, text("abc"), "x: 'abc' is not a number"},
      {s, text("inf"), "x: 'inf' is not a finite number"},
      {s, InputValue::of_float(1e16), "x: expected a whole number written exactly, got 1e+16"},
      {s, InputValue::of_float(9007199254740992.0), "int 9007199254740992"},
      {s, InputValue::of_integer(INT64_MIN), "int -9223372036854775808"},
      {s, json("true"), "x: expected a whole number, got True"},
      {s, json("[1]"), "x: [1] is not a number"},
  });
}

TEST(Coerce, Vector) {
  InputSpec s = spec("vector");
  run_cases({
      {s, text("1, 2; 3"), "vector [1.0, 2.0, 3.0]"},
      {s, text("1 2 3"), "vector [1.0, 2.0, 3.0]"},
      {s, text("[1, 2, 3]"), "vector [1.0, 2.0, 3.0]"},
      {s, text("1,000 2"), "vector [1.0, 0.0, 2.0]"},
      {s, text(""), "vector []"},
      {s, text("1, x"), "x: 'x' is not a number"},
      {s, text("1e3 \u22122 inf"), "x: 'inf' is not a finite number"},
      {s, text("[[1,2]]"), "vector [1.0, 2.0]"},
      {s, text("[[1,2] 3]"), "x: '[1' is not a number"},
      {s, json("[1, 2.5, \"3\"]"), "vector [1.0, 2.5, 3.0]"},
      {s, json("[1, true]"), "x: expected a number, got True"},
      // A number beyond the doubles is quoted as written, as a typed entry is.
      {s, json("[1, 1E400]"), "x: '1E400' is not a finite number"},
      {s, json("[-1e999, 1]"), "x: '-1e999' is not a finite number"},
      {s, InputValue::of_integer(5), "<no message>"},
      {s, json("null"), "<no message>"},
      {with_lengths("vector", 4, std::nullopt), text("1, 2; 3"), "x: needs at least 4 entries, got 3"},
      {with_lengths("vector", std::nullopt, 3), text("[1 2 3 4]"), "x: allows at most 3 entries, got 4"},
      {with_lengths("vector", 1, std::nullopt), text(""), "x: needs at least 1 entries, got 0"},
      // Plain decimals read directly and the other forms the general way, to the same numbers.
      {s, text("-1.5e-3 .5 5. 1_000 +2 0.1"), "vector [-0.0015, 0.5, 5.0, 1000.0, 2.0, 0.1]"},
      // Past the greatest count entries are counted, not read: the count is the refusal.
      {with_lengths("vector", std::nullopt, 3), text("1 2 3 4 x"), "x: allows at most 3 entries, got 5"},
      {with_lengths("vector", std::nullopt, 3), json("[1, 2, 3, true, 5]"), "x: allows at most 3 entries, got 5"},
      {with_lengths("vector", std::nullopt, 3), text("1 x 3 4"), "x: 'x' is not a number"},
  });
}

// A list of points is counted in points, and a list of lists (as an answer's points are shown
// and copied, "[[-10.0,0.0],[1.0,2.0]]") reads as its numbers in order, never shifted: inner
// lists of unequal size, or points that are not pairs, are refused.
TEST(Coerce, PointListsAndListsOfLists) {
  InputSpec points = with_lengths("vector", 6, std::nullopt);
  points.point_dims = 2;
  InputSpec three = with_lengths("vector", 6, 6);
  three.point_dims = 2;
  // Three points in space.
  InputSpec space = with_lengths("vector", 9, 9);
  space.point_dims = 3;
  const InputSpec s = spec("vector");
  run_cases({
      {points, text("0 0, 2 1"), "x: needs at least 3 points, got 2"},
      {points, text(""), "x: needs at least 3 points, got 0"},
      {points, text("0 0 1"), "x: give an x and a y for every point (an even count of numbers)"},
      {three, text("0 0, 1 1, 2 2, 3"), "x: give an x and a y for every point (an even count of numbers)"},
      // Within the limits an odd count is the procedure's to refuse, with its name before it.
      {points, text("0 0, 2 1, 4 0, 5"), "vector [0.0, 0.0, 2.0, 1.0, 4.0, 0.0, 5.0]"},
      {points, json("[0, 0, 2, 1]"), "x: needs at least 3 points, got 2"},
      {three, text("0 0, 1 1, 2 2, 3 3"), "x: allows at most 3 points, got 4"},
      {points, text("0 0, 2 x"), "x: 'x' is not a number"},
      {points, text("[[-10.0,0.0],[1.0,2.0],[3.0,-1.0]]"), "vector [-10.0, 0.0, 1.0, 2.0, 3.0, -1.0]"},
      {points, text(" [[-10, 0], [1, 2],\n [3, -1]] "), "vector [-10.0, 0.0, 1.0, 2.0, 3.0, -1.0]"},
      {points, text("[-10 0]; [1 2]; [3 -1]"), "vector [-10.0, 0.0, 1.0, 2.0, 3.0, -1.0]"},
      {points, text("[[0,0],[2,1]]"), "x: needs at least 3 points, got 2"},
      {points, text("[[-10,0],[1,2]], [3,-1]"), "vector [-10.0, 0.0, 1.0, 2.0, 3.0, -1.0]"},
      {points, text("[[-10,0],[1,2]] [[3,-1]]"), "vector [-10.0, 0.0, 1.0, 2.0, 3.0, -1.0]"},
      {points, text("[[-10,0],[1,2],[3,-1]"), "x: '[-10' is not a number"},
      {points, text("[[-10,0],[1,2]]],[3,-1]"), "x: '[-10' is not a number"},
      {points, text("[[1,2,3],[4,5,6]]"), "x: give each point as [x, y], got [1,2,3]"},
      {points, text("[[1,2],[3,4,5],[6,7]]"), "x: give each point as [x, y], got [3,4,5]"},
      {points, text("[[1,2],[3,x],[5,6]]"), "x: 'x' is not a number"},
      {space, text("0 0 0, 1 0 0"), "x: needs at least 3 points, got 2"},
      {space, text("0 0 0, 1 0 0, 0 1 0, 0 0 1"), "x: allows at most 3 points, got 4"},
      {space, text(""), "x: needs at least 3 points, got 0"},
      {space, json("[0, 0, 0, 1, 0, 0, 0, 1]"), "x: give an x, a y and a z for every point (a multiple of 3 numbers)"},
      {space, text("0 0 0, 1 0 0, 0 1 0, 1"), "x: give an x, a y and a z for every point (a multiple of 3 numbers)"},
      {space, text("[[1,0,0],[0,1,0],[0,0,1]]"), "vector [1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0]"},
      {space, text("[[1,0],[0,1],[0,0]]"), "x: give each point as [x, y, z], got [1,0]"},
      {points, text("[[1,0,0],[0,1,0],[0,0,1]]"), "x: give each point as [x, y], got [1,0,0]"},
      {points, text("[[1,2],[3,4],5,6]"), "x: '[1' is not a number"},
      {s, text("[[0,0,0],[1,0,0]]"), "vector [0.0, 0.0, 0.0, 1.0, 0.0, 0.0]"},
      {s, text("[[1,2],[3]]"), "x: give every inner list 2 numbers, got [3]"},
      {s, text("[[1,2],[3,[4]]]"), "x: '[1' is not a number"},
      // Counts of a list that is not of points stay in entries.
      {with_lengths("vector", 4, std::nullopt), text("[[1,2],[3]]"), "x: give every inner list 2 numbers, got [3]"},
      {with_lengths("vector", 4, std::nullopt), text("[[1],[2],[3]]"), "x: needs at least 4 entries, got 3"},
  });
}

// Points pasted as the ask box reads them: pairs or triples in parentheses, each maybe with a
// label before it ("A(1, 1)", "A = (1, 1)"). Anything else around the groups keeps today's
// refusal, and a group of one entry is a number's own parentheses, not a point.
TEST(Coerce, PointListsInParentheses) {
  InputSpec points = with_lengths("vector", 6, std::nullopt);
  points.point_dims = 2;
  InputSpec space = with_lengths("vector", 9, 9);
  space.point_dims = 3;
  const std::string triangle = "vector [1.0, 1.0, 4.0, 5.0, 7.0, 1.0]";
  run_cases({
      {points, text("(1, 1), (4, 5), (7, 1)"), triangle},
      {points, text("(1,1)(4,5)(7,1)"), triangle},
      {points, text("(1 1); (4 5); (7 1)"), triangle},
      {points, text("A(1, 1), B(4, 5), C(7, 1)"), triangle},
      {points, text("A = (1, 1), B=(4, 5), P1 =(7, 1)"), triangle},
      {points, text("(1, 1), [4, 5], (7, 1)"), triangle},
      {points, text("(-1.5, 2e1), (0, 0), (3, -4)"), "vector [-1.5, 20.0, 0.0, 0.0, 3.0, -4.0]"},
      {space, text("A(1, 0, 0), B(0, 1, 0), C(0, 0, 1)"), "vector [1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0]"},
      {space, text("(1, 0, 0), (0, 1, 0), (0, 0, 1)"), "vector [1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0]"},
      {points, text("(0, 0), (2, 1)"), "x: needs at least 3 points, got 2"},
      {points, text("(1, 2, 3), (4, 5, 6), (7, 8, 9)"), "x: give each point as [x, y], got (1, 2, 3)"},
      {space, text("(1, 0), (0, 1), (0, 0)"), "x: give each point as [x, y, z], got (1, 0)"},
      {points, text("(1, 1), (4, x), (7, 1)"), "x: 'x' is not a number"},
      // Still refused as before.
      {points, text("(1, 1"), "x: '(1' is not a number"},
      {points, text("(1, 1, (2, 2)"), "x: '(1' is not a number"},
      {points, text("A(1, 1) junk"), "x: 'A(1' is not a number"},
      {points, text("A(1, 1), 4 5, (7, 1)"), "x: 'A(1' is not a number"},
      {points, text("A + (1, 1), (4, 5), (7, 1)"), "x: 'A' is not a number"},
      {points, text("((1, 1), (4, 5), (7, 1))"), "x: '((1' is not a number"},
      {points, text("1(1, 1), (4, 5), (7, 1)"), "x: '1(1' is not a number"},
  });
}

// A long JSON list of numbers is read from its texts without a node per number: each entry
// must give the number or the message a short list gives for it.
TEST(Coerce, LongNumberListReadsAsAShortOne) {
  const InputSpec s = spec("vector");
  for (const char* entry : {"-0", "-0.0", "7", "2.5e-3", "1E5", "1e400", "-1e-400", "9007199254740993",
                            "9223372036854775808", "-9223372036854775808"}) {
    SCOPED_TRACE(entry);
    std::string list = "[";
    for (int i = 0; i < 40; ++i) list += std::string(i ? "," : "") + (i == 33 ? entry : "1.5");
    const InputValue long_list = json((list + "]").c_str());
    ASSERT_NE(long_list.json.number_run(), nullptr);
    auto r = coerce_input(s, long_list);
    auto short_r = coerce_input(s, json((std::string("[1.5,") + entry + "]").c_str()));
    ASSERT_EQ(bool(r), bool(short_r));
    if (!r) {
      EXPECT_EQ(message_of(r), message_of(short_r));
    } else {
      ASSERT_EQ(r->vector.size(), 40u);
      EXPECT_EQ(num_repr(r->vector[33]), num_repr(short_r->vector[1]));
      EXPECT_EQ(std::signbit(r->vector[33]), std::signbit(short_r->vector[1]));
    }
  }
  // Past the greatest count entries are only counted.
  std::string list = "[0,0,0,0,0,0";
  for (int i = 6; i < 100; ++i) list += ",1e400";
  EXPECT_EQ(message_of(coerce_input(with_lengths("vector", std::nullopt, 6), json((list + "]").c_str()))),
            "x: allows at most 6 entries, got 100");
}

// Past the count its procedure refuses, a list's entries are checked but not kept: what is
// kept is refused by the procedure as the whole list is (too long, or an odd count), and
// every entry the whole list would be refused for is still refused, typed or in JSON, in a
// short list or a long run, with or without a greatest count of the pack's.
TEST(Coerce, PastTheProcedureLimitEntriesAreCheckedNotKept) {
  struct Tail {
    size_t count;      // entries, "1.5" but for the last
    std::string last;  // the last entry, as typed
    size_t after = 0;  // more "1.5" entries after it
  };
  std::vector<Tail> tails = {{6, "2"},     {7, "2"},       {8, "2"},     {9, "2"},       {40, "2"},
                             {41, "2"},    {40, "x"},      {41, "inf"},  {40, "1e400"},  {40, "1e3"},
                             {40, "+2"},   {40, "1_000"},  {40, "\u22122"}, {40, "-0"},  {40, "2."},
                             {40, ".5"},   {40, "-"},      {40, "1-2"},  {40, "1e-400"}, {41, "007"},
                             {40, std::string(320, '9')}, {40, "1" + std::string(400, '0') + ".5"},
                             {30, "1e3", 10},  {30, "2.5E-3", 11}, {30, "1e400", 10}, {30, "x", 10},
                             {30, "+2", 11},   {30, std::string(320, '9'), 10}};
  // Entries that are almost plain decimals, at every place in a block of 64 bytes (the blanks
  // before them are separators), with plain ones after them or none.
  for (const char* almost : {"1.2.3", "5.", "-", "1-2", ".5", "--1", "1.5.", "-1.5-2", "12.3456.7", "0.5;-.5"})
    for (size_t blanks = 0; blanks < 64; ++blanks)
      tails.push_back(Tail{30, std::string(blanks, ' ') + almost, blanks % 3 * 7});
  auto as_text = [](const Tail& t, const char* sep) {
    std::string s;
    for (size_t i = 0; i + 1 < t.count; ++i) s += std::string("1.5") + sep;
    s += t.last;
    for (size_t i = 0; i < t.after; ++i) s += std::string(sep) + "1.5";
    return s;
  };
  for (const Tail& t : tails) {
    std::vector<InputValue> forms = {text(as_text(t, ", ")), text("[" + as_text(t, " ") + "]"),
                                     text(as_text(t, "\u00a0"))};
    // In JSON: the last entry as a number where it is one in JSON's grammar, else as a string.
    auto parsed = json_parse(t.last);
    const std::string last = parsed && parsed->is_number() ? t.last : json_write(Json(t.last));
    forms.push_back(json(("[" + as_text(Tail{t.count, last, t.after}, ",") + "]").c_str()));
    for (const InputValue& value : forms)
      for (std::optional<uint64_t> most : {std::optional<uint64_t>(), std::optional<uint64_t>(20)}) {
        SCOPED_TRACE(input_repr(value).substr(0, 80) + "... " + t.last + (most ? " most 20" : ""));
        InputSpec whole = with_lengths("vector", std::nullopt, most), limited = whole;
        limited.refused_past = 6;
        auto all = coerce_input(whole, value);
        auto kept = coerce_input(limited, value);
        ASSERT_EQ(bool(all), bool(kept)) << (all ? message_of(kept) : message_of(all));
        if (!all) {
          EXPECT_EQ(message_of(kept), message_of(all));
          continue;
        }
        const std::vector<double>& a = all->vector;
        const std::vector<double>& k = kept->vector;
        ASSERT_LE(k.size(), a.size());
        EXPECT_TRUE(std::equal(k.begin(), k.end(), a.begin()));
        EXPECT_EQ(k.size() % 2, a.size() % 2);
        EXPECT_EQ(k.size() > 6, a.size() > 6);
        EXPECT_LE(k.size(), 8u);
      }
  }
}

TEST(Coerce, Matrix) {
  InputSpec s = spec("matrix");
  const std::string square = "matrix [[1.0, 2.0], [3.0, 4.0]]";
  const std::string rect = "x: expected a rectangular matrix (rows of equal length)";
  run_cases({
      {s, text("1 2; 3 4"), square},
      {s, text("[[1,2],[3,4]]"), square},
      {s, text("[[1 2] [3 4]]"), square},
      {s, text("[1,2];[3,4]"), square},
      {s, json("[[1, 2], [3, 4]]"), square},
      {s, json("[\"12\", \"34\"]"), square},
      {s, text("5"), "matrix [[5.0]]"},
      {s, text("1 2; 3"), rect},
      {s, text(""), rect},
      {s, text("; ;"), rect},
      {s, json("[]"), rect},
      {s, json("[[]]"), rect},
      {s, text("1 x; 3 4"), "x: 'x' is not a number"},
      // A JSON number beyond the doubles is quoted as written, as a typed one is.
      {s, json("[[1, 2], [1E400, 3]]"), "x: '1E400' is not a finite number"},
      {s, json("[[1, 2], [-1e999, 3]]"), "x: '-1e999' is not a finite number"},
      {s, text("1 2; 1E400 3"), "x: '1E400' is not a finite number"},
      {s, json("[[1, 2], [\"1,5\", 3]]"),
       "x: '1,5' is not a number: write a decimal point as '.' (1.5), and a ',' only between groups of three digits "
       "(1,500)"},
      {s, json("[{\"1\": 0, \"2\": 0}, [3, 4]]"), square},
      {s, json("[1, 2]"), "<no message>"},
      {s, InputValue::of_integer(5), "<no message>"},
  });
}

TEST(Coerce, Edges) {
  InputSpec s = spec("edges");
  run_cases({
      {s, text("A-B 4, B-C 2.5"), "edges (A, B, 4.0) (B, C, 2.5)"},
      {s, text("A B; B C"), "edges (A, B) (B, C)"},
      {s, text("A \u2013 B"), "edges (A, B)"},
      {s, text("A - B"), "edges (A, B)"},
      {s, text("A -4"), "edges (A, 4)"},
      {s, text("A-B \u22122"), "edges (A, B, -2.0)"},
      {s, text("A-B 1e2"), "edges (A, B, 100.0)"},
      {s, text("city1 city2 7 ;"), "edges (city1, city2, 7.0)"},
      {s, text(""), "edges"},
      {s, text("A-B 4, B-C"), "x: give a weight for every edge or for none"},
      {s, text("A-B-C"), "x: cannot read the edge 'A-B-C'; write 'A-B 4' or 'A B 4'"},
      {s, text("A B C"), "x: cannot read the edge 'A B C'; write 'A-B 4' or 'A B 4'"},
      {s, text("A-B 4,5"), "x: cannot read the edge '5'; write 'A-B 4' or 'A B 4'"},
      {s, text("A-B x7 y"), "x: cannot read the edge 'A-B x7 y'; write 'A-B 4' or 'A B 4'"},
      {s, text("A-B x7"), "edges (A-B, x7)"},
      {s, text("A-B 1.2.3"), "x: '1.2.3' is not a number"},
      {s, json("[[\"A\", \"B\", 1], [\"B\", \"C\", 2]]"), "edges (A, B, 1.0) (B, C, 2.0)"},
      {s, json("[\"AB\", \"BC\"]"), "edges (A, B) (B, C)"},
      {s, json("[{\"P\": 0, \"Q\": 1}]"), "edges (P, Q)"},
      {s, json("[[1, 2]]"), "edges (1, 2)"},
      {s, json("[1, 2]"), "<no message>"},
      {s, json("[[\"A\", \"B\", \"C\", \"D\"]]"),
       "x: each edge is (u, v) or (u, v, weight); got ['A', 'B', 'C', 'D']"},
      {s, json("[\"ABCD\"]"), "x: each edge is (u, v) or (u, v, weight); got ['A', 'B', 'C', 'D']"},
      {s, json("[[\"A\", \" \"]]"), "x: an edge needs two node names; got ['A', ' ']"},
      {s, json("[[\"A\", \"B\", \"w\"]]"), "x: 'w' is not a number"},
      {s, json("[[\"A\", \"B\", 1], [\"B\", \"C\", 1E400]]"), "x: '1E400' is not a finite number"},
      {with_lengths("edges", 2, std::nullopt), text("A-B"), "x: needs at least 2 entries, got 1"},
      {with_lengths("edges", 1, std::nullopt), text(""), "x: needs at least 1 entries, got 0"},
  });
}

// A bad piece is reported before a bad weight in an earlier piece: every piece is read first.
TEST(Coerce, EdgePiecesAreAllReadBeforeWeights) {
  auto r = coerce_input(spec("edges"), text("A B ., C"));
  EXPECT_EQ(message_of(r), "x: cannot read the edge 'C'; write 'A-B 4' or 'A B 4'");
}

}  // namespace
}  // namespace ov
