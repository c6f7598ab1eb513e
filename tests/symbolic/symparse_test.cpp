// The expression reader: school notation, its refusals and their messages, the tokenizer,
// the parser's weights, number literals, and the short texts that once asked for unbounded
// work.
#include "fixture.h"
#include "symbolic/internal/sym.h"

namespace ov {
namespace {

using symtest::read;

TEST(SymParse, SchoolNotation) {
  // Some rows turn on how far a token reaches. In "2e5x" the digits after e make the literal 2e5,
  // so the result is 200000*x; in "2ex" no digit follows, so e is the constant and the result
  // 2*E*x. Decimals are exact: 0.1 + 0.2 gives 3/10.
  const std::pair<const char*, const char*> rows[] = {
      {"2x^2 + 3x - 1", "2*x**2 + 3*x - 1"},
      {"sin²(x)", "sin(x)**2"},
      {"(x+1)(x-1)", "(x - 1)*(x + 1)"},
      {"x(x+1)", "x*(x + 1)"},
      {"3xy", "3*x*y"},
      {"e^x", "exp(x)"},
      {"2π", "2*pi"},
      {"[x+1]/{2}", "x/2 + 1/2"},
      {"2[x+1]", "2*x + 2"},
      {"sin[x] + [x]", "x + sin(x)"},
      {"x*[y]", "x*y"},
      {"cos ** 3 (2x)", "cos(2*x)**3"},
      {"sin^2(x)+cos^2(x)", "sin(x)**2 + cos(x)**2"},
      {"2e5x", "200000*x"},
      {"2ex", "2*E*x"},
      {"x·y × z", "x*y*z"},
      {"x − 1", "x - 1"},
      {"x³", "x**3"},
      {"0.1 + 0.2", "3/10"},
      {"2.5e3", "2500"},
      {"x + x", "2*x"},
      {"2^64", "18446744073709551616"},
      {"arcsin(x) + ln(x)", "asin(x) + log(x)"},
      {"sqrt(8)", "2*sqrt(2)"},
      {"x^64", "x**64"},
      {"x^y", "x**y"},
      {"x^(20*pi)", "x**(20*pi)"},
      {"0/x", "0"},
      {"1_000 x", "1000*x"},
      {"  x  ", "x"},
  };
  for (const auto& [text, printed] : rows) EXPECT_EQ(read(text), printed) << text;
}

// The expected texts are whole messages, so changing the wording in the reader means changing
// these rows too.
TEST(SymParse, Refusals) {
  // Blanks at the ends count towards the length limit: 20 + 270 + 20 = 310 characters are refused
  // although only 270 are not blank. The first problem from the left is the one reported, so "q +
  // 1/0" names q and "1/0 + q" the division. Exponents are limited by value: 30*pi is about 94 and
  // is refused, while 20*pi, about 63, is read above.
  const std::pair<std::string, std::string> rows[] = {
      {"", "the expression is missing or too long"},
      {"   ", "the expression is missing or too long"},
      {std::string(301, 'x'), "the expression is missing or too long"},
      {std::string(20, ' ') + std::string(270, 'x') + std::string(20, ' '), "the expression is missing or too long"},
      {"x y", "cannot read the expression 'x y'"},
      {"sin x", "cannot read the expression 'sin x'"},
      {"sin^2 x", "unknown name 'sin' (this capability uses x, y, z, t)"},
      {"x (y)", "unsupported syntax in 'x (y)'"},
      // Square brackets right after a name would index it: not a product.
      {"x[0]", "unsupported syntax in 'x[0]'"},
      {"y [5]", "unsupported syntax in 'y [5]'"},
      {"2xy[1]", "unsupported syntax in '2xy[1]'"},
      {"(x+1)*pi[2]", "unsupported syntax in '(x+1)*pi[2]'"},
      {"sin^2(x)+cos^2(x)+tan^2(x)+sec^2(x)+csc^2(x)", "unknown name 'csc' (this capability uses x, y, z, t)"},
      {"sin^2(x", "cannot read the expression 'sin^2(x'"},
      {"0x1F", "unknown name 'x1' (this capability uses x, y, z, t)"},
      {"πr", "unknown name 'pir' (this capability uses x, y, z, t)"},
      {"θ", "unknown name 'theta' (this capability uses x, y, z, t)"},
      {"1/(2-2)", "division by zero in the expression"},
      {"x/0", "division by zero in the expression"},
      {"0^-1", "the expression is undefined"},
      {"tan(pi/2)", "the expression is undefined"},
      {"abs(x)", "unsupported syntax in 'abs(x)'"},
      {"log(x, 2)", "unsupported syntax in 'log(x, 2)'"},
      {"sin()", "unsupported syntax in 'sin()'"},
      {"sin(x=1)", "unsupported syntax in 'sin(x=1)'"},
      {"f(w)", "unsupported syntax in 'f(w)'"},
      {"x.y", "unsupported syntax in 'x.y'"},
      {"True", "unsupported syntax in 'True'"},
      {"'a'", "unsupported syntax in \"'a'\""},
      {"1.j", "unsupported syntax in '1.j'"},
      {"x // 2", "unsupported syntax in 'x // 2'"},
      {"1e999", "unsupported syntax in '1e999'"},
      {"X", "unknown name 'X' (this capability uses x, y, z, t)"},
      {"Pi", "unknown name 'Pi' (this capability uses x, y, z, t)"},
      {"q + 1/0", "unknown name 'q' (this capability uses x, y, z, t)"},
      {"1/0 + q", "division by zero in the expression"},
      {"x^65", "exponents are limited to 64 in size"},
      {"x^-65", "exponents are limited to 64 in size"},
      {"2^64.5", "exponents are limited to 64 in size"},
      {"e^(100)", "exponents are limited to 64 in size"},
      {"x^(30*pi)", "exponents are limited to 64 in size"},
      {"x $ 1", "cannot read the expression 'x $ 1'"},
      {"x)", "cannot read the expression 'x)'"},
      {"007", "cannot read the expression '007'"},
      // Python refuses an underscore next to the exponent's letter.
      {"1_e5", "cannot read the expression '1_e5'"},
  };
  for (const auto& [text, message] : rows) EXPECT_EQ(read(text), "refused: " + message) << text;
}

TEST(SymParse, WeightLimit) {
  // A name weighs 2 and each further "+x" adds 4, 2 for the operator and 2 for the name. Forty
  // terms therefore weigh 2 + 39*4 = 158, and one more brings 162, which is over the limit. The
  // weight is that of the text as typed, not of the short sum 40*x it comes to.
  std::string sum = "x";
  for (int i = 1; i < 40; ++i) sum += "+x";
  EXPECT_EQ(read(sum), "40*x");  // weight 158
  EXPECT_EQ(read(sum + "+x"), "refused: the expression is too complex");  // weight 162
}

TEST(SymParse, Tokens) {
  // Writes the tokens as one line of text, so that a row compares kinds, texts and order at once.
  auto kinds = [](const char* text) {
    auto t = tokenize_expression(text);
    if (!t) return std::string("refused");
    std::string s;
    for (const ExprToken& k : *t) {
      // Indexed by the numeric value of the token's kind, so these names must stay in the order of
      // that enum.
      const char* names[] = {"N", "Name", "Str", "Op", "End"};
      // A token with no text shows its kind alone, as End and the string tokens do in the rows
      // below.
      s += std::string(names[static_cast<int>(k.kind)]) + (k.text.empty() ? "" : ":" + k.text) + " ";
    }
    return s;
  };
  // A line break inside brackets or after a backslash is skipped; elsewhere it ends the
  // expression, and only blank lines and comments may follow. Brackets must balance here already.
  // Numbers are cut out loosely: "1.2.3" is one token, and it is the literal parser that refuses
  // it.
  const std::pair<const char*, const char*> rows[] = {
      {"x + 1", "Name:x Op:+ N:1 End "},
      {"2**-3", "N:2 Op:** Op:- N:3 End "},
      {"x//2", "Name:x Op:// N:2 End "},
      {"x...y", "Name:x Op:... Name:y End "},
      {"1e+5 2E-3 1.e5 .5 1.2.3", "N:1e+5 N:2E-3 N:1.e5 N:.5 N:1.2.3 End "},
      {"x # note", "Name:x End "},
      {"x\n# note\n\n", "Name:x End "},
      {"x\n+ y", "refused"},
      {"(x\n+ y)", "Op:( Name:x Op:+ Name:y Op:) End "},
      {"x \\\n+ 1", "Name:x Op:+ N:1 End "},
      {"'a' 'b'", "Str Str End "},
      {"'abc", "refused"},
      {"'''a'b'''", "Str End "},
      {"r'\\'", "refused"},
      {"ab'c'", "Name:ab Str End "},
      {"rb'c'", "Str End "},
      {"x)", "refused"},
      {"((x)", "refused"},
      {"αβ", "Name:αβ End "},
      {"x\u00A0", "refused"},
      {"a$", "refused"},
  };
  for (const auto& [text, tokens] : rows) EXPECT_EQ(kinds(text), tokens) << text;
}

TEST(SymParse, SyntaxWeights) {
  // Gives -1 when either the tokenizer or the parser refuses the text, so a row with -1 does not
  // say which of them did.
  auto weight = [](const char* text) -> int64_t {
    auto t = tokenize_expression(text);
    if (!t) return -1;
    auto n = parse_syntax(*t);
    return n ? static_cast<int64_t>(syntax_weight(*n)) : -1;
  };
  // Names weigh 2, numbers 1 and a binary arithmetic operator 2, while grouping brackets add
  // nothing. For 2*x**2+3*x-1: x**2 is 5, 2*x**2 is 1 + 2 + 5 = 8, 3*x is 5, their sum 8 + 2 + 5 =
  // 15, and with -1 it is 15 + 2 + 1 = 18.
  const std::pair<const char*, int64_t> rows[] = {
      {"x", 2},          {"3", 1},           {"x+1", 5},          {"-x", 4},
      {"x**2", 5},       {"sin(x)", 5},      {"2*x**2+3*x-1", 18}, {"x, y", 6},
      {"f(x, k=1)", 7},  {"x.y", 4},         {"lambda x: x", 6},  {"x if y else z", 7},
      {"a < b < c", 9},  {"((x))", 2},       {"()", 2},           {"(x,)", 4},
      {"x,", 4},         {"x // 2", 5},      {"x | y", 6},        {"~x", 4},
      {"f(*x)", 7},      {"f()", 3},         {"x not in y", 6},   {"x is not y", 6},
      {"(x for x in y if x)", 10},          {"x := 1", 4},       {"*x", 4},
      {"True", 1},       {"None", 1},        {"...", 1},          {"'abc'", 1},
      {"f(k=1, x)", -1}, {"x if y", -1},     {"x not y", -1},     {"class", -1},
      {"x.if", -1},      {"x y", -1},        {"", -1},
  };
  for (const auto& [text, w] : rows) EXPECT_EQ(weight(text), w) << text;
}

TEST(SymParse, NumberLiterals) {
  // Integers are printed in full, so one of thirty digits shows any lost precision. Floats go
  // through std::to_string, which writes six decimals: 2E-3 gives 0.002000.
  auto lit = [](const char* text) -> std::string {
    auto n = parse_number_literal(text);
    if (!n) return "refused";
    switch (n->kind) {
      case SyntaxKind::Int: return "Int " + n->integer.get_str();
      case SyntaxKind::Float: return "Float " + std::to_string(n->real);
      default: return "Constant";
    }
  };
  // Leading zeros are refused in a nonzero integer such as 007, but accepted in 000 and in the
  // float 007.5. 1e999 is a literal with the value inf at this level; the reader refuses it later
  // as unsupported syntax.
  const std::pair<const char*, const char*> rows[] = {
      {"42", "Int 42"},          {"0", "Int 0"},             {"000", "Int 0"},
      {"007", "refused"},        {"123456789012345678901234567890", "Int 123456789012345678901234567890"},
      {"1_000", "Int 1000"},     {"1__000", "refused"},      {"1_", "refused"},
      {"1_.5", "refused"},       {"1_e5", "refused"},        {"1e1_0", "Float 10000000000.000000"},
      {"1.5", "Float 1.500000"}, {"1.", "Float 1.000000"},   {".5", "Float 0.500000"},
      {"007.5", "Float 7.500000"}, {"2E-3", "Float 0.002000"}, {"1e5", "Float 100000.000000"},
      {"1e", "refused"},         {"1e+", "refused"},         {"1e5.5", "refused"},
      {"1.2.3", "refused"},      {"3.x", "refused"},         {"1e999", "Float inf"},
      {"1.j", "Constant"},       {"1_j", "refused"},         {"_1", "refused"},
  };
  for (const auto& [text, node] : rows) EXPECT_EQ(lit(text), node) << text;
}

TEST(SymParse, ShortTextsEndQuickly) {
  // The tower is 2**(2**42): past the integer size limit the exact power stays a power.
  std::string tower = read("((((((2^64)^64)^64)^64)^64)^64)");
  // The first three powers are worked out, as 64*64*64 = 262144 gives the number 2**262144. The
  // other three exponents multiply to 262144 again and stay as the printed power.
  EXPECT_EQ(tower.substr(tower.size() - 8), "**262144");
  // 2**262144 has about 78,900 digits, which fits under this bound; carrying out even one more of
  // the powers would make the text about 64 times as long.
  EXPECT_LT(tower.size(), 100000u);
  // The perfect-power search stops once d**q passes what is left.
  EXPECT_EQ(read("(10^60)^(1/1000000000)"), "1" + std::string(60, '0') + "**(1/1000000000)");
  // Even the smallest base, 2, raised to 4294967295 is far more than 2^64, so no whole root exists
  // and the power is left as it is.
  EXPECT_EQ(read("(2^64)^(1/4294967295)"), "18446744073709551616**(1/4294967295)");
  // A root that does exist is still taken: 60/30 = 2, so the result is 3**2 = 9.
  EXPECT_EQ(read("(3^60)^(1/30)"), "9");
}

}  // namespace
}  // namespace ov
