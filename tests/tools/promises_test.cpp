// What the tools answer to what a script should not send them, each row a command line or a
// request and the answer or exit status it gets: wrong values refused, not taken; packs that
// cannot be used refused when they load; a failed write an error; huge texts quoted short; a
// symbolic request that would build too much refused before it is built.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/common/run_command.h"

namespace {

using namespace ov::test;

// ov-solve: each request refused with the message that says why (it was SOLVED, or refused
// for another reason, before).
TEST(ToolPromises, SolveRefusesWhatItCannotRead) {
  const std::string huge(1 << 20, 'q');
  struct Case {
    std::string request;
    std::string message;  // the answer's start after {"outcome":"INVALID_INPUT","message":"
  };
  const Case cases[] = {
      {R"({"key":"sphere_measures","inputs":{"radius":true}})", "radius: expected a number, got True."},
      {R"({"key":"sphere_measures","inputs":{"radius":2},"target":5})",
       "the target must be the name of an output, not 5."},
      {R"({"key":"sphere_measures","inputs":{"radius":2},"target":[]})",
       "the target must be the name of an output, not []."},
      {R"({"key":"sphere_measures","inputs":{"radius":2},"target":{}})",
       "the target must be the name of an output, not {}."},
      {R"({"key":"sphere_measures","inputs":{"radius":2},"target":true})",
       "the target must be the name of an output, not True."},
      {R"({"key":"sphere_measures","inputs":{"radius":2},"targt":"area"})",
       R"('targt' is not a field of a request: it has \"key\", \"inputs\" and \"target\".)"},
      {R"({"key":"sphere_measures","key":"sphere_measures","inputs":{"radius":2}})",
       "the field 'key' is given twice: give each field once."},
      {R"({"key":"sphere_measures","inputs":{"radius":1e400,"radius":2}})",
       "the input 'radius' is given twice: give each input once."},
      {R"({"key":"sphere_measures","inputs":{"radius":"abc","radius":2}})",
       "the input 'radius' is given twice: give each input once."},
      {R"({"key":"sphere_measures","inputs":[["radius",2],["radius",3]]})",
       "the input 'radius' is given twice: give each input once."},
      // A huge name or value is quoted by its first 60 characters.
      {R"({"key":"sphere_measures","inputs":{")" + huge + R"(":2}})",
       "'" + std::string(60, 'q') + "\u2026' is not an input of sphere_measures."},
      {R"({"key":"sphere_measures","inputs":{"radius":")" + huge + R"("}})",
       "radius='" + std::string(60, 'q') + "\u2026' is not a number."},
      {R"({"key":"sphere_measures","inputs":{"radius":[")" + huge + R"("]}})",
       "radius=['" + std::string(58, 'q') + "\u2026 is not a number."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request.substr(0, 120));
    const Output r = feed(c.request + "\n", tool("ov-solve") + " 2>&1");
    EXPECT_EQ(r.status, 0);
    const std::string start = R"({"outcome":"INVALID_INPUT","message":")" + c.message;
    EXPECT_EQ(r.out.rfind(start, 0), 0u) << r.out.substr(0, 300);
    EXPECT_LT(r.out.size(), 1000u);
  }
  // The same requests written rightly are solved.
  for (const std::string request : {R"({"key":"sphere_measures","inputs":{"radius":2},"target":"volume"})",
                                    R"({"key":"sphere_measures","inputs":[["radius",2]]})"}) {
    const Output r = feed(request + "\n", tool("ov-solve"));
    EXPECT_EQ(r.out.rfind(R"({"outcome":"SOLVED")", 0), 0u) << r.out;
  }
}

// A value within the doubles as typed whose SI value is beyond them: refused naming the input,
// in a procedure's pack and a formula model's alike (it answered a defect, or blamed the
// formula), and the same values within the doubles answered.
TEST(ToolPromises, ValueBeyondTheDoublesInSIUnits) {
  const std::string readme = OV_README;
  const std::string data = readme.substr(0, readme.rfind('/')) + "/tests/engine/data/";
  struct Case {
    std::string pack;
    std::string request;
    std::string answer;  // the start of the line out
  };
  const std::string beyond = " is beyond the largest number this program can represent (about 1e308) once converted to SI units.";
  const Case cases[] = {
      {"fixture_pack.json", R"({"key":"rect_area","inputs":{"w":"2 m","h":"1e308 km"}})",
       R"({"outcome":"INVALID_INPUT","message":"h='1e308 km')" + beyond + "\""},
      {"fixture_pack.json", R"({"key":"rect_area","inputs":{"w":"2 m","h":"5e304 km"}})",
       R"({"outcome":"SOLVED","message":"","value":1e+308,"unit":"m^2")"},
      {"relations_pack.json", R"({"key":"kinetic_energy","inputs":{"m":"2e305 t","v":"2"}})",
       R"({"outcome":"INVALID_INPUT","message":"m='2e305 t')" + beyond + "\""},
      {"relations_pack.json", R"({"key":"kinetic_energy","inputs":{"m":"2e304 t","v":"2"}})",
       R"({"outcome":"SOLVED","message":"","value":4e+307,"unit":"J")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    const Output r = feed(c.request + "\n", tool("ov-solve") + " --pack " + data + c.pack + " 2>&1");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind(c.answer, 0), 0u) << r.out;
  }
}

// ov-figures and ov-ask --search: a line answered without figures or keys says why.
TEST(ToolPromises, FiguresAndSearchSayWhy) {
  struct Case {
    std::string command;
    std::string input;
    std::string answer;  // the start of the line out
  };
  const Case cases[] = {
      {tool("ov-figures"), R"({"key":"sphere_measures","inputs":{"radius":true}})",
       R"({"outcome":"INVALID_INPUT","message":"radius: expected a number, got True.","figures":[]})"},
      {tool("ov-figures"), R"({"key":"sphere_measures","inputs":{"radius":2},"budgt":4})",
       R"({"outcome":"INVALID_INPUT","message":"'budgt' is not a field of a request)"},
      {tool("ov-figures"), R"({"key":"sphere_measures","inputs":{"radius":2},"budget":4,"ms":10})",
       R"({"outcome":"SOLVED","figures":[{)"},
      {tool("ov-figures"), "{", R"({"outcome":"UNRECOGNIZED_FORMAT","message":"not a JSON request: )"},
      {tool("ov-ask") + " --search", "sphere volume", R"(["sphere_measures",)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    const Output r = feed(c.input + "\n", c.command + " 2>/dev/null");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind(c.answer, 0), 0u) << r.out.substr(0, 300);
  }
  // Values near the largest double: the figures are drawn, however fast the machine (the
  // clock decides only how many points a sweep gets), and no label or caption reads "inf" or
  // "nan". A figure that would is left out and said to be (SvgDocument tests).
  const Output r = feed(R"({"key":"great_circle_distance","inputs":{"lat1":0,"lon1":0,"lat2":0,"lon2":90,)"
                        R"("radius":1e308}})" "\n",
                        tool("ov-figures") + " 2>/dev/null");
  EXPECT_EQ(r.out.rfind(R"({"outcome":"SOLVED","figures":[{)", 0), 0u) << r.out.substr(0, 300);
  EXPECT_NE(r.out.find(R"("title":"Great-circle distance as sphere radius)"), std::string::npos) << r.out.substr(0, 300);
  for (const char* shown : {">inf<", ">-inf<", "= nan", "= inf"}) EXPECT_EQ(r.out.find(shown), std::string::npos) << shown;
}

// ov-sym: no nan for a result, no build past the work limit, no raw control character.
TEST(ToolPromises, SymAnswersWithReasons) {
  struct Case {
    std::string request;
    std::string answer;
  };
  const Case cases[] = {
      {"evalf\tx", "error: Value: evalf() of x has no numeric value: it holds the symbol x"},
      {"N\tx+1", "error: Value: N() of x + 1 has no numeric value: it holds the symbol x"},
      {"N\tx*y", "error: Value: N() of x*y has no numeric value: it holds the symbols x, y"},
      {"evalf\tsqrt(-1)", "error: Value: evalf() of sqrt(-1) has no numeric value: the value is not a real number"},
      {"N\tlog(-1)", "error: Value: N() of log(-1) has no numeric value: the value is not a real number"},
      {"evalf\tasin(2)", "error: Value: evalf() of asin(2) has no numeric value: the value is not a real number"},
      {"N\t2", "2.0"},
      {"evalf\tsqrt(2)", "1.4142135623730951"},
      // Built only within the work limit: refused before the terms are made.
      {"expand\t(x+y+z+t+1)**30", "error: Unsupported: work limit"},
      {"expand\t(x+y+z+t+1)**64", "error: Unsupported: work limit"},
      {"expand\t(x+y+z+t+1)**40*(x+2)**40", "error: Unsupported: work limit"},
      {"Poly\t(x+y+z+t+1)**25\tx", "error: Unsupported: work limit"},
      {"expand\t(x+1)**3", "x**3 + 3*x**2 + 3*x + 1"},
      {"expand\t(x+y+z+t+1)**2", "2*t*x + 2*t*y + 2*t*z + 2*x*y + 2*x*z + 2*y*z + t**2 + x**2 + y**2 + z**2 + 2*t + "
                                 "2*x + 2*y + 2*z + 1"},
      {"Poly\t(x+1)**3\tx", "Poly(x**3 + 3*x**2 + 3*x + 1, x, domain='QQ')"},
      // No polynomial: the kind and name callers match, then what keeps it from being one.
      {"Poly\t1/x + x\tx", "error: Other: PolynomialError: x + 1/x is not a polynomial in x: x is in a denominator (1/x)"},
      // A carriage return or a NUL of the request is written as its escape.
      {std::string("S\tfoo\rbar"), "error: Value: \\r"},
      {std::string("S\tx\0y", 5), "error: Value: \\x00"},
      {"foo\rbar\tx", "error: Unsupported: sympy.foo\\rbar"},
      {std::string("foo\0bar\tx", 9), "error: Unsupported: sympy.foo\\x00bar"},
  };
  std::string input;
  for (const Case& c : cases) input += c.request + "\n";
  const Output r = feed(input, tool("ov-sym") + " 2>/dev/null");
  EXPECT_EQ(r.status, 0);
  const std::vector<std::string> answers = lines_of(r.out);
  ASSERT_EQ(answers.size(), std::size(cases)) << r.out;
  for (size_t i = 0; i < answers.size(); ++i) {
    SCOPED_TRACE(cases[i].request);
    if (cases[i].answer.rfind("error: Value: \\", 0) == 0) {
      // The escape stands in the message; no raw control character is written.
      EXPECT_NE(answers[i].find(cases[i].answer.substr(14)), std::string::npos) << answers[i];
      EXPECT_EQ(answers[i].find_first_of(std::string("\r\0", 2)), std::string::npos);
    } else {
      EXPECT_EQ(answers[i], cases[i].answer);
    }
  }
}

// Under an address-space limit, an expansion far beyond it is refused by the work limit
// before its terms are built, and the next line is answered.
TEST(ToolPromises, SymExpansionUnderAMemoryLimit) {
  const std::string limited = "(ulimit -v 200000; " + tool("ov-sym") + " 2>/dev/null)";
  // A build whose sanitizer needs more address space than the limit cannot start under it.
  if (feed("S\tx+1\n", limited).out != "x + 1\n") GTEST_SKIP() << "ov-sym does not start under the limit";
  const Output r = feed("expand\t(x+y+z+t+1)**64\nPoly\t(x+y+z+t+1)**60\tx\nS\tx+1\n", limited);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "error: Unsupported: work limit\nerror: Unsupported: work limit\nx + 1\n");
}

// Text nested far deeper than any reader follows: each line refused with its reason, never a
// stack overflow, and the line after it still answered.
TEST(ToolPromises, DeepNestingIsRefused) {
  auto repeat = [](const std::string& part, size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) out += part;
    return out;
  };
  auto nested = [&](const std::string& open, const std::string& inner, const std::string& close, size_t n) {
    return repeat(open, n) + inner + repeat(close, n);
  };
  auto logic_value = [](const std::string& formula) {
    return R"({"key":"logic_value","inputs":{"formula":")" + formula + R"(","values":"a = 1"}})";
  };
  const std::string readme = OV_README;
  const std::string tests = readme.substr(0, readme.rfind('/')) + "/tests";
  const std::string logic = "ov-figures --pack " + tests + "/figures/data/truth_table_pack.json";
  const std::string relations = "ov-solve --pack " + tests + "/engine/data/relations_pack.json";
  const std::string too_deep = "the formula is nested more than 512 levels deep.";
  const std::string not_json = "not a JSON request: recursion limit exceeded at line 1 column ";
  struct Case {
    std::string what;
    std::string command;
    std::string line;
    std::string answer;  // the answer's start
    std::string next;    // a line after it, and the start of its answer
    std::string next_answer;
  };
  const std::string sphere = R"({"key":"sphere_measures","inputs":{"radius":2}})";
  const std::string kinetic = R"({"key":"kinetic_energy","inputs":{"m":"3 kg","v":"2"}})";
  const Case cases[] = {
      {"50,000 parentheses", logic, logic_value(nested("(", "a", ")", 50'000)),
       R"({"outcome":"INVALID_INPUT","message":"Value of a logic formula: )" + too_deep + "\",\"figures\":[]}",
       logic_value("a and not a"), R"({"outcome":"SOLVED")"},
      {"100,000 nots", logic, logic_value(repeat("not ", 100'000) + "a"),
       R"({"outcome":"INVALID_INPUT","message":"Value of a logic formula: )" + too_deep, logic_value("a"),
       R"({"outcome":"SOLVED")"},
      {"100,000 implications", logic, R"({"key":"satisfiable","inputs":{"f":")" + repeat("a -> ", 100'000) + R"(a"}})",
       R"({"outcome":"INVALID_INPUT","message":"Satisfiability: )" + too_deep, logic_value("a"),
       R"({"outcome":"SOLVED")"},
      {"parentheses just within the limit", logic, logic_value(nested("(", "not a", ")", 510)),
       R"({"outcome":"SOLVED")", logic_value("a"), R"({"outcome":"SOLVED")"},
      {"a request's arrays", "ov-solve", R"({"key":"sphere_measures","inputs":{"radius":)" + nested("[", "", "]", 100'000) + "}}",
       R"({"outcome":"UNRECOGNIZED_FORMAT","message":")" + not_json, sphere, R"({"outcome":"SOLVED")"},
      {"a figure request's objects", "ov-figures", R"({"key":"sphere_measures","inputs":)" + repeat(R"({"r":)", 100'000),
       R"({"outcome":"UNRECOGNIZED_FORMAT","message":")" + not_json, sphere, R"({"outcome":"SOLVED")"},
      {"a unit's parentheses", relations,
       R"({"key":"kinetic_energy","inputs":{"m":"3 )" + nested("(", "kg", ")", 50'000) + R"(","v":"2"}})",
       R"({"outcome":"INVALID_INPUT","message":"cannot read m='3 (((()", kinetic, R"({"outcome":"SOLVED")"},
      {"an expression's parentheses", "ov-sym", "S\t" + nested("(", "x", ")", 100'000),
       "error: Value: the expression is too long", "S\t" + nested("(", "x", ")", 149), "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Output r = feed(c.line + "\n" + c.next + "\n", tool(c.command) + " 2>&1");
    EXPECT_EQ(r.status, 0);
    const std::vector<std::string> lines = lines_of(r.out);
    ASSERT_EQ(lines.size(), 2u) << r.out.substr(0, 300);
    EXPECT_EQ(lines[0].substr(0, c.answer.size()), c.answer) << lines[0].substr(0, 300);
    EXPECT_EQ(lines[1].substr(0, c.next_answer.size()), c.next_answer) << lines[1].substr(0, 300);
  }
}

// A pack that cannot be used: refused when it loads, exit status 1, the file and the reason
// on standard error, nothing written. The same pack with a usable key loads.
TEST(ToolPromises, PacksThatCannotBeUsed) {
  auto pack_with_key = [](const std::string& key) {
    return R"({"kinds": {"length": {"unit": "m", "dim": ["0", "1"]}}, "relations": [{"key": )" + key +
           R"(, "name": "R", "order": ["x"], "symbols": {"x": {"kind": "length"}}, "forms": {},)"
           R"( "residual_terms": [], "residual_bounded": []}]})";
  };
  auto with_procedures = [](const std::string& procedures) {
    return R"({"kinds": {"length": {"unit": "m", "dim": ["0", "1"]}}, "relations": [], "procedures": [)" + procedures +
           "]}";
  };
  const std::string dir = temp_path("png");
  std::filesystem::create_directories(dir + "/inner");
  // A FIFO with no writer would hold the tool forever; a file of the size a pack may not
  // reach (a sparse one) is still refused for its size.
  const std::string fifo = dir + "/fifo.json", huge = dir + "/huge.json";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  { std::ofstream create(huge); }
  std::filesystem::resize_file(huge, 17 << 20);
  struct Case {
    std::string what;
    std::string text;  // the pack's text, or empty with `path`
    std::string path;
    std::string reason;  // in the message, after "<tool>: <path>: "
  };
  const Case cases[] = {
      {"a key leaving the folder", pack_with_key(R"("../../escaped")"), "",
       "bad key '../../escaped': a key is at most 100 letters, digits and '_'"},
      {"a key of markup", pack_with_key(R"("a\"<&b")"), "", "bad key 'a\"<&b'"},
      {"a key of spaces", pack_with_key(R"("a b")"), "", "bad key 'a b'"},
      // Control characters of a key are written escaped: none reaches a terminal.
      {"a key of control characters", pack_with_key(R"("a\u001b[2J\rb")"), "", R"(bad key 'a\x1b[2J\rb')"},
      {"a directory", "", dir, "cannot read " + dir + ": Is a directory"},
      {"a device that never ends", "", "/dev/zero", "cannot read /dev/zero: not a regular file"},
      {"a FIFO", "", fifo, "cannot read " + fifo + ": not a regular file"},
      {"a file too large", "", huge, huge + " is larger than 16 MB, more than a pack may hold"},
      {"no such file", "", dir + "/none.json", "cannot read " + dir + "/none.json: No such file or directory"},
      {"a key twice", with_procedures(R"({"key": "k"}, {"key": "k"})"), "", "the procedure key 'k' is given twice"},
      {"a procedure without a key", with_procedures(R"({"name": "N"})"), "", "a procedure has no key"},
      {"a control character in a symbol", with_procedures(R"({"key": "k", "inputs": [{"symbol": "x\u001b[2J"}]})"), "",
       "procedure 'k': the input 'x\\x1b[2J' has a control character in its symbol"},
      {"a kind not defined", with_procedures(R"({"key": "k", "inputs": [{"symbol": "x", "kind": "mass"}]})"), "",
       "procedure 'k': the input 'x' has the kind 'mass', which the pack's kinds do not define"},
      {"a primary naming no output", with_procedures(R"({"key": "k", "primary": "v", "outputs": [{"symbol": "V"}]})"), "",
       "procedure 'k': its primary output 'v' is none of its outputs"},
      {"a name that is not text", with_procedures(R"({"key": "k", "name": {"en": "K"}})"), "",
       "procedure 'k': its name is not text but {'en': 'K'}"},
      {"an unknown input type", with_procedures(R"({"key": "k", "inputs": [{"symbol": "x", "type": "complex"}]})"), "",
       "procedure 'k': the input 'x' has the type 'complex', which is not a type of input"},
      {"an input symbol twice", with_procedures(R"({"key": "k", "inputs": [{"symbol": "x"}, {"symbol": "x", "kind": "length"}]})"),
       "", "procedure 'k': the input 'x' is declared twice"},
      {"a formula over a symbol not declared",
       with_procedures(R"({"key": "k", "inputs": [{"symbol": "w"}], "outputs": [{"symbol": "A", "expr": {"*": [{"s": "w"}, {"s": "h"}]}}]})"),
       "", "procedure 'k': the formula of the output 'A' uses 'h', which is none of its number inputs"},
      {"a field written twice", with_procedures(R"({"key": "k", "name": "K", "key": "j"})"), "",
       "procedure 'j': the field 'key' is given twice"},
      {"a relation without a key", pack_with_key(R"("")"), "", "a relation has no key"},
      {"a relation key twice",
       R"({"kinds": {}, "relations": [{"key": "r", "symbols": {}, "forms": {}, "residual_terms": [], "residual_bounded": []},)"
       R"( {"key": "r", "symbols": {}, "forms": {}, "residual_terms": [], "residual_bounded": []}]})",
       "", "the relation key 'r' is given twice"},
  };
  for (const Case& c : cases) {
    const std::string path = c.path.empty() ? temp_path("pack.json") : c.path;
    if (c.path.empty()) std::ofstream(path) << c.text;
    for (const std::string command : {std::string("ov-solve --pack"), std::string("ov-ask --pack"),
                                      "ov-figures --png " + dir + "/inner --pack"}) {
      SCOPED_TRACE(c.what + ": " + command);
      const std::string name = command.substr(0, command.find(' '));
      const Output r = run("timeout 20 " + tool(command) + " " + path + " </dev/null 2>&1");
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.out.rfind(name + ": " + path + ": " + c.reason, 0), 0u) << r.out.substr(0, 300);
    }
    if (c.path.empty()) std::remove(path.c_str());
  }
  EXPECT_FALSE(std::filesystem::exists(dir + "/escaped"));
  EXPECT_FALSE(std::filesystem::exists(temp_path("escaped")));
  // A usable key loads, and the request it names is answered.
  const std::string path = temp_path("good_pack.json");
  std::ofstream(path) << pack_with_key(R"("good_key_2")");
  const Output r = feed(R"({"key":"good_key_2","inputs":{}})" "\n", tool("ov-solve") + " --pack " + path);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind(R"({"outcome":")", 0), 0u) << r.out;
  std::remove(path.c_str());
  std::filesystem::remove_all(dir);
}

// Under an address-space limit, a pack within the size limit whose reading needs more memory
// than the program can have is refused with that reason, not ended by the allocator.
TEST(ToolPromises, PackBeyondMemory) {
  const std::string limited = "(ulimit -v 150000; " + tool("ov-solve");
  // A build whose sanitizer needs more address space than the limit cannot start under it.
  if (feed(R"({"key":"sphere_measures","inputs":{"radius":2}})" "\n", limited + " 2>/dev/null)").out.rfind(
          R"({"outcome":"SOLVED")", 0) != 0)
    GTEST_SKIP() << "ov-solve does not start under the limit";
  // 15 MB of a list of empty objects: 5 million values once read.
  const std::string path = temp_path("big_pack.json");
  {
    std::ofstream out(path);
    out << R"({"kinds": {}, "relations": [], "terms": [{})";
    for (int i = 1; i < 5'000'000; ++i) out << ",{}";
    out << "]}";
  }
  const Output r = run(limited + " --pack " + path + " </dev/null 2>&1)");
  std::remove(path.c_str());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "ov-solve: " + path + ": not enough memory to read " + path + "\n");
}

// A standard output that takes nothing: every tool says so on standard error and exits 1,
// after an answer and after its version line alike. A file-size limit (ulimit -f) is such an
// output too: the tool must not be killed by SIGXFSZ with the reason unsaid.
TEST(ToolPromises, FailedWritesAreErrors) {
  struct Line {
    const char* name;
    const char* request;
  };
  const Line lines[] = {
      {"ov-solve", R"({"key":"sphere_measures","inputs":{"radius":2}})"},
      {"ov-ask", "volume of a sphere of radius 2"},
      {"ov-figures", R"({"key":"sphere_measures","inputs":{"radius":2}})"},
      {"ov-sym", "S\tx+1"},
  };
  const std::string limited_file =
      (std::filesystem::temp_directory_path() / ("ov_size_limited_" + std::to_string(::getpid()))).string();
  struct Redirect {
    std::string before;  // the shell's commands before the tool, in the same subshell
    std::string to;
    const char* reason;
  };
  const Redirect redirects[] = {{"", ">/dev/full", "No space left on device"},
                                {"", ">&-", "Bad file descriptor"},
                                {"ulimit -f 0; ", ">" + limited_file, "File too large"}};
  for (const Line& l : lines) {
    for (const Redirect& d : redirects) {
      SCOPED_TRACE(std::string(l.name) + " " + d.before + d.to);
      const std::string message = std::string(l.name) + ": cannot write standard output: " + d.reason + "\n";
      Output r = feed(std::string(l.request) + "\n", "(" + d.before + tool(l.name) + " 2>&1 " + d.to + ")");
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.out, message);
      r = run("(" + d.before + tool(l.name) + " --version 2>&1 " + d.to + ")");
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.out, message);
    }
  }
  std::filesystem::remove(limited_file);
}

}  // namespace
