// The tokenizer of expression text: Python's lexical rules (numbers read liberally, names,
// strings skipped, operators longest first, line joining inside parentheses, comments) for
// one logical line. Positions are Unicode scalar values, not bytes.
#include <algorithm>
#include <array>

#include "base/text.h"
#include "symbolic/internal/symsyntax.h"

namespace ov {

namespace {

// Splits an expression text into tokens for the parser, or gives none when a character, a string
// or the bracket count is unacceptable. tokenize_expression decodes the text to code points and
// walks them with one index, picking a branch by the current character, while the helpers classify
// characters and find where strings end. The bracket depth carries over from token to token and
// decides whether a line break is mere space or the end of the expression. A successful result
// closes with an End token, on which the parser's look-ahead relies.
constexpr std::array<std::string_view, 5> OPS3 = {"**=", "//=", ">>=", "<<=", "..."};
constexpr std::array<std::string_view, 19> OPS2 = {"**", "//", "<<", ">>", "<=", ">=", "==", "!=", "->", ":=",
                                                   "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=", "@="};
constexpr std::string_view OPS1 = "+-*/%@&|^~<>()[]{},:.;=";

bool ascii_digit(char32_t c) { return c >= '0' && c <= '9'; }
bool ascii_letter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool name_start(char32_t c) { return ascii_letter(c) || c == '_' || (c > 0x7F && is_alphabetic(c)); }
bool name_char(char32_t c) {
  return ascii_letter(c) || ascii_digit(c) || c == '_' || (c > 0x7F && (is_alphabetic(c) || is_numeric(c)));
}
bool string_prefix(const std::u32string& s) {
  if (s.empty() || s.size() > 2) return false;
  for (char32_t c : s)
    if (std::u32string_view(U"rRbBuUfF").find(c) == std::u32string_view::npos) return false;
  return true;
}

std::string utf8(const std::u32string& s, size_t from, size_t to) {
  std::string out;
  for (size_t k = from; k < to; ++k) append_utf8(out, s[k]);
  return out;
}

// After a line break at depth 0: only blank lines and comments may follow.
bool only_blank_or_comments(const std::u32string& s, size_t from) {
  std::string rest = utf8(s, from, s.size());
  size_t start = 0;
  // With <= the empty line after a final break is visited too; the loop still ends, as start then
  // becomes size() + 1.
  while (start <= rest.size()) {
    size_t end = rest.find('\n', start);
    if (end == std::string::npos) end = rest.size();
    std::string_view line(rest.data() + start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = trim_white_space(line);
    if (!line.empty() && line[0] != '#') return false;
    start = end + 1;
  }
  return true;
}

// The end of a string literal whose opening quote is at i, or none.
std::optional<size_t> string_end(const std::u32string& s, size_t i) {
  // Gives the index just past the closing quote, so an empty pair of quotes yields i + 2. Three
  // equal quotes open a string that may span lines; in a short one an unescaped \n means none.
  const char32_t q = s[i];
  const size_t n = s.size();
  if (i + 2 < n && s[i + 1] == q && s[i + 2] == q) {
    for (size_t k = i + 3; k + 2 < n;) {
      if (s[k] == q && s[k + 1] == q && s[k + 2] == q) return k + 3;
      // The character after a backslash is stepped over unseen, so an escaped quote does not close
      // the string.
      k += s[k] == '\\' ? 2 : 1;
    }
    return std::nullopt;
  }
  for (size_t k = i + 1; k < n;) {
    if (s[k] == q) return k + 1;
    if (s[k] == '\n') return std::nullopt;
    k += s[k] == '\\' ? 2 : 1;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<ExprToken>> tokenize_expression(std::string_view text) {
  std::u32string s;
  // next_code_point moves p forward itself, hence the missing step in the loop header.
  for (size_t p = 0; p < text.size();) s.push_back(next_code_point(text, p));
  std::vector<ExprToken> out;
  // All kinds of bracket share this count, so "(]" balances here and is left for the parser to
  // refuse.
  int64_t depth = 0;
  const size_t n = s.size();
  size_t i = 0;
  while (i < n) {
    const char32_t c = s[i];
    if (c == '\t' || c == '\f' || c == ' ') {
      ++i;
    } else if (c == '\n' || c == '\r') {
      if (depth > 0) {
        ++i;
        continue;
      }
      // At depth 0 the expression is over: a comment on the next line is accepted, but any further
      // code there fails the whole text.
      if (!only_blank_or_comments(s, i)) return std::nullopt;
      break;
    } else if (c == '#') {
      while (i < n && s[i] != '\n') ++i;
    } else if (c == '\\') {
      if (i + 1 < n && (s[i + 1] == '\r' || s[i + 1] == '\n')) {
        i += 2;
      } else {
        return std::nullopt;
      }
    } else if (ascii_digit(c) || (c == '.' && i + 1 < n && ascii_digit(s[i + 1]))) {
      size_t k = i + 1;
      // Malformed numbers such as "1.2.3" or "12ab" stay one token, for parse_number_literal to
      // refuse. A sign is taken only right after an e: "1e-5" is one token, "1-5" three.
      while (k < n && (ascii_letter(s[k]) || ascii_digit(s[k]) || s[k] == '.' || s[k] == '_' ||
                       ((s[k] == '+' || s[k] == '-') && (s[k - 1] == 'e' || s[k - 1] == 'E'))))
        ++k;
      out.push_back({ExprTokenKind::Number, utf8(s, i, k)});
      i = k;
    } else if (name_start(c)) {
      size_t k = i + 1;
      while (k < n && name_char(s[k])) ++k;
      // The prefix leaves no token of its own. A name that is not a prefix becomes a Name, with
      // the string following as a separate token.
      if (k < n && (s[k] == '"' || s[k] == '\'') && string_prefix(s.substr(i, k - i))) {
        i = k;  // the string itself is read by the quote branch below
        continue;
      }
      out.push_back({ExprTokenKind::Name, utf8(s, i, k)});
      i = k;
    } else if (c == '"' || c == '\'') {
      auto end = string_end(s, i);
      if (!end) return std::nullopt;
      out.push_back({ExprTokenKind::String, ""});
      i = *end;
    } else {
      // Operators are ASCII, so a match is as many bytes as characters.
      std::string op;
      // Three characters are tried before two, or "**=" would split into "**" and "=".
      for (size_t len : {size_t{3}, size_t{2}}) {
        if (!op.empty() || i + len > n) continue;
        std::string cand = utf8(s, i, i + len);
        auto match = [&](std::string_view o) { return o == cand; };
        if (len == 3 ? std::any_of(OPS3.begin(), OPS3.end(), match) : std::any_of(OPS2.begin(), OPS2.end(), match))
          op = cand;
      }
      if (op.empty()) {
        // The range test must precede the cast, which could cut a wide character down to one that
        // matches. A lone "!" is refused, as it occurs only in "!=".
        if (c > 0x7F || OPS1.find(static_cast<char>(c)) == std::string_view::npos) return std::nullopt;
        op = std::string(1, static_cast<char>(c));
        if (c == '(' || c == '[' || c == '{') ++depth;
        if ((c == ')' || c == ']' || c == '}') && --depth < 0) return std::nullopt;
      }
      // The length is used before op is moved into the token.
      i += op.size();
      out.push_back({ExprTokenKind::Op, std::move(op)});
    }
  }
  if (depth != 0) return std::nullopt;
  out.push_back({ExprTokenKind::End, ""});
  return out;
}

}  // namespace ov
