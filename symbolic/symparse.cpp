// The front end of the expression reader: limits, school notation rewritten into Python
// syntax (typographic symbols, brackets, powers written on a function name, implicit
// products), then the tokenizer, the parser, the weight limit, the converter and the final
// check that the expression is defined.
#include <cctype>

#include "base/text.h"
#include "runtime/pyre.h"
#include "symbolic/internal/sym.h"
#include "symbolic/internal/symparse.h"

namespace ov {

namespace {

constexpr int MAX_FUNCTION_POWERS = 4;

constexpr std::string_view MISSING = "the expression is missing or too long";
constexpr std::string_view TOO_COMPLEX = "the expression is too complex";
constexpr std::string_view UNDEFINED = "the expression is undefined";

// The longest function words first, so "sinh" is not read as "sin" followed by "h".
constexpr std::string_view FUNCTION_POWER_PATTERN =
    R"(\b(arcsin|arccos|arctan|sinh|cosh|tanh|asin|acos|atan|sqrt|sin|cos|tan|sec|csc|cot|exp|log|ln)\s*\*\*\s*(\d+)\s*\()";
constexpr std::string_view FUNCTION_WORDS[] = {"arcsin", "arccos", "arctan", "sinh", "cosh", "tanh", "asin",
                                               "acos",   "atan",   "sqrt",   "sin",  "cos",  "tan",  "sec",
                                               "csc",    "cot",    "exp",    "log",  "ln"};

void replace_all(std::string& s, std::string_view from, std::string_view to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
}

// One fixed substitution (Python's re.sub); a failed one leaves the text as it was.
std::string rewrite_pattern(std::string_view pattern, std::string_view replacement, const std::string& text) {
  auto pat = pyre_compile(pattern, 0);
  if (!pat) return text;
  auto r = pyre_sub(*pat, py_str_from(replacement), py_str_from(text));
  if (!r || !r->is_str()) return text;
  return r->str();
}

// sin**2(x) → (sin(x))**2, at most MAX_FUNCTION_POWERS times.
std::string rewrite_function_powers(std::string text) {
  auto pat = pyre_compile(FUNCTION_POWER_PATTERN, 0);
  if (!pat) return text;
  for (int round = 0; round < MAX_FUNCTION_POWERS; ++round) {
    auto m = pyre_match_mode(*pat, "search", py_str_from(text), 0);
    if (!m) break;
    const PyReMatchObj* mo = pyre_match_obj(*m);
    if (!mo) break;
    const ReSpan& all = mo->spans[0];
    const ReSpan& word = mo->spans[1];
    const ReSpan& digits = mo->spans[2];
    size_t p = all.end - 1;  // the "(" that ends the match
    int64_t depth = 0;
    size_t q = p;
    for (; q < text.size(); ++q) {
      if (text[q] == '(') ++depth;
      if (text[q] == ')' && --depth == 0) break;
    }
    if (q >= text.size()) break;
    text = text.substr(0, all.start) + "(" + text.substr(word.start, word.end - word.start) + text.substr(p, q - p + 1) +
           ")**" + text.substr(digits.start, digits.end - digits.start) + text.substr(q + 1);
  }
  return text;
}

bool is_function_word(std::string_view w) {
  for (std::string_view f : FUNCTION_WORDS)
    if (f == w) return true;
  return false;
}

// Words of symbol letters become products (xy → x*y) and a symbol right before "(" gets a
// "*" (x(y+1) → x*(y+1)); function words and unknown words stay as they are.
std::string rewrite_words(const std::string& text) {
  auto pat = pyre_compile("[A-Za-z_]+", 0);
  if (!pat) return text;
  auto matches = pyre_collect_matches(*pat, text);
  if (!matches) return text;
  std::string out;
  size_t done = 0;
  for (const auto& spans : *matches) {
    size_t a = spans[0].start, b = spans[0].end;
    out.append(text, done, a - done);
    std::string_view w(text.data() + a, b - a);
    bool paren = b < text.size() && text[b] == '(';
    if (w == "x" || w == "y" || w == "z" || w == "t" || w == "e" || w == "pi") {
      out.append(w);
      if (paren) out += '*';
    } else if (is_function_word(w)) {
      out.append(w);
    } else if (w.find_first_not_of("xyzte") == std::string_view::npos) {
      for (size_t i = 0; i < w.size(); ++i) {
        if (i) out += '*';
        out += w[i];
      }
      if (paren) out += '*';
    } else {
      out.append(w);
    }
    done = b;
  }
  out.append(text, done, std::string::npos);
  return out;
}

// Whether a "[" comes right after a name that is not a function word (x[0], y [5]): written
// so it indexes the name, which no expression does; read as the parentheses a bracket
// otherwise stands for, it would silently be a product (x*(0) = 0).
bool has_index(std::string_view text) {
  for (size_t at = text.find('['); at != std::string_view::npos; at = text.find('[', at + 1)) {
    size_t end = at;
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    size_t begin = end;
    while (begin > 0 && (std::isalpha(static_cast<unsigned char>(text[begin - 1])) || text[begin - 1] == '_')) --begin;
    if (begin < end && !is_function_word(text.substr(begin, end - begin))) return true;
  }
  return false;
}

}  // namespace

Expected<Expr, std::string> parse_expression(std::string_view raw) {
  std::string_view trimmed = trim_white_space(raw);
  if (trimmed.empty() || code_point_count(raw) > EXPRESSION_MAX_CHARACTERS) return unexpected(std::string(MISSING));
  if (has_index(trimmed)) return unexpected(unsupported_syntax(raw));
  std::string s(trimmed);
  replace_all(s, "^", "**");
  replace_all(s, "\u2212", "-");
  replace_all(s, "\u00B7", "*");
  replace_all(s, "\u00D7", "*");
  replace_all(s, "\u03C0", "pi");
  replace_all(s, "\u00B2", "**2");
  replace_all(s, "\u00B3", "**3");
  replace_all(s, "\u03B8", "theta");
  for (char& c : s) {
    if (c == '{' || c == '[') c = '(';
    if (c == '}' || c == ']') c = ')';
  }
  s = rewrite_function_powers(std::move(s));
  s = rewrite_words(s);
  s = rewrite_pattern(R"((\d)\s*(?![eE][-+]?\d)([A-Za-z(]))", R"(\1*\2)", s);
  s = rewrite_pattern(R"(\)\s*([A-Za-z0-9(]))", R"()*\1)", s);

  auto tokens = tokenize_expression(s);
  std::optional<SyntaxNode> tree;
  if (tokens) tree = parse_syntax(*tokens);
  if (!tree) return unexpected("cannot read the expression " + py_str_repr(raw));
  if (syntax_weight(*tree) >= EXPRESSION_MAX_WEIGHT) return unexpected(std::string(TOO_COMPLEX));
  auto e = syntax_to_expr(*tree, raw);
  if (!e) return e;
  if (sym_contains_undefined(*e)) return unexpected(std::string(UNDEFINED));
  return e;
}

}  // namespace ov
