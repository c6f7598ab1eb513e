// The parser of expression tokens and the judge of number literals. The grammar is that of
// Python expressions; only numbers, names, + - * /, powers, unary signs and calls of a named
// function with positional arguments become real nodes, and every other construct becomes an
// Unsupported node that keeps only its weight (so "readable but unsupported" differs from
// "unreadable", and the weight limit measures every text alike).
//
// [SECTION] Number literals
// [SECTION] Weights and node makers
// [SECTION] Parser
#include <algorithm>
#include <array>
#include <cmath>

#include "base/decimal.h"
#include "symbolic/internal/symsyntax.h"

namespace ov {

// [SECTION] Number literals ----------------------------------------------------------------

namespace {
// Turns a token list into a syntax tree by recursive descent, and reads number literals into
// integers or doubles. parse_syntax hands the tokens to a Parser, whose single cursor moves
// forward through methods ordered from the loosest binding (expr) to the tightest (atom). Each
// returns a node, or none for text that cannot be read, and a none is passed up without
// backtracking. Constructs outside the supported set are still parsed in full, then collapse to a
// weight that syntax_weight took from their operands. The token list must end in an End token,
// because looking past the end yields the last token again.
bool digit(char c) { return c >= '0' && c <= '9'; }
bool all_digits(std::string_view s) { return std::all_of(s.begin(), s.end(), digit); }
}  // namespace

// Gives the text without its underscores, or none when one is misplaced: "1_000" gives "1000",
// while "1__0", "1_" and "1_.5" are refused. Turning away a leading underscore first is also what
// keeps s[i - 1] below in range.
std::optional<std::string> strip_digit_separators(std::string_view s) {
  if (!s.empty() && s[0] == '_') return std::nullopt;
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '_') {
      out += s[i];
      continue;
    }
    // Python's rule: a single underscore between two decimal digits (1_e5 is refused).
    if (i + 1 >= s.size() || !digit(s[i - 1]) || !digit(s[i + 1])) return std::nullopt;
  }
  return out;
}

// Reads an unsigned literal; signs belong to Parser::factor, so "-5" gives none here. Hexadecimal
// text such as "0x10" is refused too, by the character test on the mantissa. Lowering the case
// first lets "1E5" and "2J" take the same path as "1e5" and "2j".
std::optional<SyntaxNode> parse_number_literal(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (!s.empty() && s.back() == 'j') {
    // The part before the j must itself be readable, but its value is dropped: "2.5j" becomes a
    // plain Constant.
    if (!parse_number_literal(std::string_view(s).substr(0, s.size() - 1))) return std::nullopt;
    return SyntaxNode{SyntaxKind::Constant};
  }
  auto stripped = strip_digit_separators(s);
  if (!stripped) return std::nullopt;
  const std::string& d = *stripped;
  if (all_digits(d)) {
    // all_digits holds for empty text as well, so "" and the empty rest of a lone "j" are turned
    // away here.
    if (d.empty()) return std::nullopt;
    SyntaxNode n{SyntaxKind::Int};
    // A run of zeros such as "00" is accepted with the node's integer left as it was built, while
    // "007" is refused. "00.5" does not come this way because of its point.
    if (d.size() > 1 && d[0] == '0') {
      if (d.find_first_not_of('0') != std::string::npos) return std::nullopt;  // a leading zero
      return n;
    }
    n.integer.set_str(d, 10);
    return n;
  }
  size_t e = d.find('e');
  // Without an exponent e is npos and the mantissa is the whole text. "1.5e-3" splits into "1.5"
  // and "-3", whose sign is dropped before the digits are checked.
  std::string_view mantissa = std::string_view(d).substr(0, e);
  if (e != std::string::npos) {
    std::string_view exp = std::string_view(d).substr(e + 1);
    if (!exp.empty() && (exp[0] == '+' || exp[0] == '-')) exp.remove_prefix(1);
    if (exp.empty() || !all_digits(exp)) return std::nullopt;
  }
  if (mantissa.empty() || mantissa == "." || std::count(mantissa.begin(), mantissa.end(), '.') > 1 ||
      !std::all_of(mantissa.begin(), mantissa.end(), [](char c) { return digit(c) || c == '.'; }))
    return std::nullopt;
  if (mantissa.find('.') == std::string_view::npos && e == std::string::npos) return std::nullopt;
  SyntaxNode n{SyntaxKind::Float};
  n.real = number_text_to_double(d);  // the nearest double; past the range, infinity
  return n;
}

// [SECTION] Weights and node makers --------------------------------------------------------

uint64_t syntax_weight(const SyntaxNode& node) {
  // Weights add up over the subtree: in a * b + 1 the product is 2 + 2 + 2 = 6 and the sum 6 + 1 +
  // 2 = 9. Real nodes cache nothing, so each call walks the tree again.
  switch (node.kind) {
    case SyntaxKind::Int:
    case SyntaxKind::Float:
    case SyntaxKind::Constant: return 1;
    case SyntaxKind::Name: return 2;
    case SyntaxKind::BinOp: return syntax_weight(node.kids[0]) + syntax_weight(node.kids[1]) + 2;
    case SyntaxKind::UnaryOp: return syntax_weight(node.kids[0]) + 2;
    case SyntaxKind::Call: {
      // For a Call, node.weight holds just the share of the keyword arguments, which have no kids:
      // f(x, y=1) is 3 + 2 for y=1 + 2 for x = 7.
      uint64_t w = 3 + node.weight;
      for (const SyntaxNode& k : node.kids) w += syntax_weight(k);
      return w;
    }
    case SyntaxKind::Unsupported: return node.weight;
  }
  return 0;
}

namespace {

// The operands are not kept, so callers must weigh them first and pass the finished total.
SyntaxNode unsupported(uint64_t weight) {
  SyntaxNode n{SyntaxKind::Unsupported};
  n.weight = weight;
  return n;
}
SyntaxNode binop(SyntaxNode a, SyntaxNode b, char op) {
  SyntaxNode n{SyntaxKind::BinOp};
  n.op = op;
  n.kids.push_back(std::move(a));
  n.kids.push_back(std::move(b));
  return n;
}
uint64_t w(const SyntaxNode& n) { return syntax_weight(n); }

// Words refused as names and attributes. True, False and None are among them, so atom has to test
// for those three before it asks keyword().
constexpr std::array<std::string_view, 35> KEYWORDS = {
    "False", "None",     "True",     "and",    "as",   "assert", "async",  "await",    "break",
    "class", "continue", "def",      "del",    "elif", "else",   "except", "finally",  "for",
    "from",  "global",   "if",       "import", "in",   "is",     "lambda", "nonlocal", "not",
    "or",    "pass",     "raise",    "return", "try",  "while",  "with",   "yield"};
bool keyword(std::string_view s) { return std::find(KEYWORDS.begin(), KEYWORDS.end(), s) != KEYWORDS.end(); }

// [SECTION] Parser -------------------------------------------------------------------------

using Node = std::optional<SyntaxNode>;

// Each parsing method starts with the cursor on the first token of its construct, unless noted,
// and on success leaves it just after the last. On none the cursor stays where reading stopped, so
// a failed Parser cannot be resumed.
class Parser {
 public:
  explicit Parser(const std::vector<ExprToken>& t) : t_(t) {}

  // Reads the whole text, which may be a bare tuple: "a, b" weighs 2 + 2 + 2 = 6, and a trailing
  // comma is allowed. Tokens left over, as in "a b", make the text unreadable.
  Node root() {
    if (peek().kind == ExprTokenKind::End) return std::nullopt;
    Node a = expr();
    if (!a) return a;
    if (op(",")) {
      uint64_t sum = w(*a);
      while (op(",")) {
        ++pos_;
        if (peek().kind == ExprTokenKind::End) break;
        Node b = expr();
        if (!b) return b;
        sum += w(*b);
      }
      a = unsupported(sum + 2);
    }
    if (peek().kind != ExprTokenKind::End) return std::nullopt;
    return a;
  }

 private:
  // The clamp lets look-ahead run past the end: it then sees End, which matches no operator or
  // name. On an empty list size() - 1 would wrap around, which is why parse_syntax refuses one
  // beforehand.
  const ExprToken& peek(size_t ahead = 0) const { return t_[std::min(pos_ + ahead, t_.size() - 1)]; }
  bool op(std::string_view s, size_t ahead = 0) const {
    return peek(ahead).kind == ExprTokenKind::Op && peek(ahead).text == s;
  }
  bool name(std::string_view s, size_t ahead = 0) const {
    return peek(ahead).kind == ExprTokenKind::Name && peek(ahead).text == s;
  }

  Node expr() {
    if (op("*")) {
      ++pos_;
      Node x = bitor_();
      if (!x) return x;
      return unsupported(w(*x) + 2);
    }
    Node a = conditional();
    if (!a || !op(":=")) return a;
    ++pos_;
    Node b = conditional();
    if (!b) return b;
    return unsupported(w(*a) + w(*b) + 1);
  }

  // The else branch calls conditional again, so a chain of choices nests to the right. With plain
  // names, a if c else e weighs 2 + 2 + 2 + 1 = 7.
  Node conditional() {
    if (name("lambda")) {
      ++pos_;
      // Counts the names before the colon; the separators between them add nothing. lambda x, y: x
      // weighs 2 for the body + 2 * 2 + 2 = 8.
      uint64_t k = 0;
      for (;;) {
        const ExprToken& tk = peek();
        if (tk.kind == ExprTokenKind::Name) {
          if (keyword(tk.text)) return std::nullopt;
          ++k;
          ++pos_;
        } else if (op(":")) {
          ++pos_;
          break;
        } else if (op("*") || op(",") || op("/") || op("=") || op("**")) {
          ++pos_;
        } else {
          return std::nullopt;
        }
      }
      Node body = conditional();
      if (!body) return body;
      return unsupported(w(*body) + 2 * k + 2);
    }
    Node a = or_test();
    if (!a || !name("if")) return a;
    ++pos_;
    Node c = or_test();
    if (!c) return c;
    if (!name("else")) return std::nullopt;
    ++pos_;
    Node e = conditional();
    if (!e) return e;
    return unsupported(w(*a) + w(*c) + w(*e) + 1);
  }

  template <class Next>
  Node keyword_chain(std::string_view kw, Next next) {
    // A lone operand is returned untouched, which is how plain arithmetic passes through these
    // levels as a real node. A chain costs 2 over its operands whatever its length: a or b or c is
    // 6 + 2 = 8.
    Node a = (this->*next)();
    if (!a || !name(kw)) return a;
    uint64_t sum = w(*a);
    while (name(kw)) {
      ++pos_;
      Node b = (this->*next)();
      if (!b) return b;
      sum += w(*b);
    }
    return unsupported(sum + 2);
  }
  Node or_test() { return keyword_chain("or", &Parser::and_test); }
  Node and_test() { return keyword_chain("and", &Parser::not_test); }

  Node not_test() {
    if (name("not")) {
      ++pos_;
      Node x = not_test();
      if (!x) return x;
      return unsupported(w(*x) + 2);
    }
    Node a = bitor_();
    if (!a) return a;
    // m counts the comparisons, and a chain of them forms one construct: a < b < c weighs 6 + 2 +
    // 1 = 9.
    uint64_t sum = w(*a), m = 0;
    for (;;) {
      if (op("==") || op("!=") || op("<=") || op(">=") || op("<") || op(">") || name("in")) {
        ++pos_;
      } else if (name("is")) {
        ++pos_;
        if (name("not")) ++pos_;
      } else if (name("not")) {
        // After an operand, "not" can only open "not in", so the second word is checked before
        // both are taken.
        if (!name("in", 1)) return std::nullopt;
        pos_ += 2;
      } else {
        break;
      }
      Node b = bitor_();
      if (!b) return b;
      sum += w(*b);
      ++m;
    }
    if (m == 0) return a;
    return unsupported(sum + m + 1);
  }

  // A left-associative chain of one operator level.
  Node chain(std::initializer_list<std::string_view> ops, Node (Parser::*next)()) {
    // Folding into a as the loop runs groups a - b - c as (a - b) - c. Operators without a real
    // node cost the same 2, so a % b and a * b both weigh 6.
    Node a = (this->*next)();
    while (a) {
      const ExprToken& tk = peek();
      if (tk.kind != ExprTokenKind::Op || std::find(ops.begin(), ops.end(), tk.text) == ops.end()) break;
      std::string o = tk.text;
      ++pos_;
      Node b = (this->*next)();
      if (!b) return b;
      if (o == "+" || o == "-" || o == "*" || o == "/") {
        a = binop(std::move(*a), std::move(*b), o[0]);
      } else {
        a = unsupported(w(*a) + w(*b) + 2);
      }
    }
    return a;
  }
  // From here down to term each level calls the next tighter one, and that order alone sets the
  // precedence.
  Node bitor_() { return chain({"|"}, &Parser::bitxor_); }
  Node bitxor_() { return chain({"^"}, &Parser::bitand_); }
  Node bitand_() { return chain({"&"}, &Parser::shift); }
  Node shift() { return chain({"<<", ">>"}, &Parser::arith); }
  Node arith() { return chain({"+", "-"}, &Parser::term); }
  Node term() { return chain({"*", "/", "//", "%", "@"}, &Parser::factor); }

  // A sign wraps the whole factor after it, power included, so -x**2 is the negation of x**2.
  Node factor() {
    if (op("+") || op("-")) {
      char sign = peek().text[0];
      ++pos_;
      Node x = factor();
      if (!x) return x;
      SyntaxNode n{SyntaxKind::UnaryOp};
      n.op = sign;
      n.kids.push_back(std::move(*x));
      return n;
    }
    if (op("~")) {
      ++pos_;
      Node x = factor();
      if (!x) return x;
      return unsupported(w(*x) + 2);
    }
    Node a = primary();
    if (!a || !op("**")) return a;
    ++pos_;
    // Going back to factor, not primary, makes 2**-x readable and groups 2**3**2 as 2**(3**2).
    Node b = factor();
    if (!b) return b;
    // '^' marks a power in the tree. It cannot be confused with the text's own ^, which chain
    // turns into Unsupported.
    return binop(std::move(*a), std::move(*b), '^');
  }

  // Expects the element already read and the cursor on "for". The target is read at the | level
  // because a comparison would swallow the "in"; sources and conditions use or_test so that a
  // following "if" is left to the loop. x for x in y weighs 3 + 2 + 2 + 1 = 8.
  Node comprehension(const SyntaxNode& element) {
    uint64_t sum = w(element) + 1;
    while (name("for")) {
      ++pos_;
      Node target = bitor_();
      if (!target) return target;
      if (!name("in")) return std::nullopt;
      ++pos_;
      Node iter = or_test();
      if (!iter) return iter;
      sum += w(*target) + w(*iter) + 1;
      while (name("if")) {
        ++pos_;
        Node cond = or_test();
        if (!cond) return cond;
        sum += w(*cond);
      }
    }
    return unsupported(sum);
  }

  Node atom() {
    const ExprToken& tk = peek();
    switch (tk.kind) {
      case ExprTokenKind::Name: {
        if (tk.text == "True" || tk.text == "False" || tk.text == "None") {
          ++pos_;
          return SyntaxNode{SyntaxKind::Constant};
        }
        if (keyword(tk.text)) return std::nullopt;
        SyntaxNode n{SyntaxKind::Name};
        n.name = tk.text;
        ++pos_;
        return n;
      }
      // Adjacent strings join into one literal, as in Python, so a run of them is a single
      // Constant.
      case ExprTokenKind::String:
        while (peek().kind == ExprTokenKind::String) ++pos_;
        return SyntaxNode{SyntaxKind::Constant};
      case ExprTokenKind::Number: {
        Node n = parse_number_literal(tk.text);
        if (n) ++pos_;
        return n;
      }
      case ExprTokenKind::End: return std::nullopt;
      case ExprTokenKind::Op: break;
    }
    if (op("...")) {
      ++pos_;
      return SyntaxNode{SyntaxKind::Constant};
    }
    // Parentheses around one expression add neither node nor weight. A comma makes a tuple, even
    // in (a,), which weighs 2 + 2 = 4.
    if (!op("(")) return std::nullopt;
    ++pos_;
    if (op(")")) {
      ++pos_;
      return unsupported(2);
    }
    Node a = expr();
    if (!a) return a;
    if (name("for")) {
      Node g = comprehension(*a);
      if (!g || !op(")")) return std::nullopt;
      ++pos_;
      return g;
    }
    if (op(")")) {
      ++pos_;
      return a;
    }
    uint64_t sum = w(*a);
    while (op(",")) {
      ++pos_;
      if (op(")")) break;
      Node b = expr();
      if (!b) return b;
      sum += w(*b);
    }
    if (!op(")")) return std::nullopt;
    ++pos_;
    return unsupported(sum + 2);
  }

  // Starts just after the opening parenthesis and takes the closing one. The callee is passed by
  // value so that its name can be moved into the Call.
  Node call(SyntaxNode callee) {
    std::vector<SyntaxNode> positional;
    uint64_t kw = 0, star = 0;
    // Set by a keyword or ** argument, after which a plain positional one is refused: f(y=1, x) is
    // unreadable, f(y=1, *x) is not.
    bool closed = false;
    for (;;) {
      if (op(")")) {
        ++pos_;
        break;
      }
      // y == 1 does not match here, since the tokenizer delivers == as one operator.
      if (peek().kind == ExprTokenKind::Name && op("=", 1)) {
        pos_ += 2;
        Node v = conditional();
        if (!v) return v;
        kw += w(*v) + 1;
        closed = true;
      } else if (op("*")) {
        ++pos_;
        Node v = conditional();
        if (!v) return v;
        star += w(*v) + 2;
      } else if (op("**")) {
        ++pos_;
        Node v = conditional();
        if (!v) return v;
        star += w(*v) + 1;
        closed = true;
      } else {
        Node v = conditional();
        if (!v) return v;
        if (name("for")) {
          Node g = comprehension(*v);
          if (!g) return g;
          star += w(*g);
        } else if (closed) {
          return std::nullopt;
        } else {
          positional.push_back(std::move(*v));
        }
      }
      // The parenthesis is left for the top of the loop, which thereby also handles f() and the
      // trailing comma in f(x,).
      if (op(")")) continue;
      if (!op(",")) return std::nullopt;
      ++pos_;
    }
    // Every star argument or comprehension adds a nonzero amount, so star doubles as a flag. For a
    // plain name the total equals that of a Call: 2 + 1 makes the same 3.
    if (star > 0 || callee.kind != SyntaxKind::Name) {
      uint64_t sum = kw + star + w(callee) + 1;
      for (const SyntaxNode& p : positional) sum += w(p);
      return unsupported(sum);
    }
    SyntaxNode n{SyntaxKind::Call};
    n.name = std::move(callee.name);
    n.kids = std::move(positional);
    n.weight = kw;
    return n;
  }

  // Applies attributes and calls from left to right. An attribute turns its base into Unsupported,
  // so a.b(x) reaches call with a callee of weight 4 and weighs 4 + 2 + 1 = 7.
  Node primary() {
    Node a = atom();
    while (a && peek().kind == ExprTokenKind::Op && peek().text.size() == 1) {
      if (op(".")) {
        if (peek(1).kind != ExprTokenKind::Name || keyword(peek(1).text)) return std::nullopt;
        pos_ += 2;
        a = unsupported(w(*a) + 2);
      } else if (op("(")) {
        ++pos_;
        a = call(std::move(*a));
      } else {
        break;
      }
    }
    return a;
  }

  // Borrowed from the caller, so the list must outlive the parser; the nodes copy the names they
  // keep.
  const std::vector<ExprToken>& t_;
  size_t pos_ = 0;
};

}  // namespace

std::optional<SyntaxNode> parse_syntax(const std::vector<ExprToken>& tokens) {
  if (tokens.empty()) return std::nullopt;
  return Parser(tokens).root();
}

}  // namespace ov
