// Marks that say nothing about the question.
#include "reader/internal/marks.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "base/text.h"

namespace ov {

namespace {

// Chat words that neither ask nor state anything.
constexpr std::array<std::string_view, 12> CHAT_WORDS = {"pls", "plz", "plse", "thx", "thnx", "thanx",
                                                          "ty",  "tia", "lol",  "asap", "lmao", "idk"};

// Words of an aside in brackets: "(urgent)", "(quick one)", "(hw)". A bracket holding any
// other word ("(in cm)", "(the radius)") says something and stays.
constexpr std::array<std::string_view, 19> ASIDE_WORDS = {
    "urgent", "quick", "one", "question", "q", "hw", "homework", "help", "please", "again",
    "easy",   "simple", "sorry", "thanks", "asap", "pls", "plz", "thx", "test"};

bool one_of(std::string_view w, const auto& table) {
  return std::find(table.begin(), table.end(), w) != table.end();
}

// A pictograph, an emoji's joiner or modifier, a star or an arrow. Signs that may write
// mathematics in the same blocks are kept: the diameter sign and the rest of the technical
// block, geometric shapes (a triangle's "△"), and the heavy times, plus, minus and division.
bool is_pictograph(char32_t c) {
  if (c == 0x2715 || c == 0x2716 || (c >= 0x2795 && c <= 0x2797)) return false;
  return (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2190 && c <= 0x21FF) ||
         (c >= 0x27F0 && c <= 0x27FF) || (c >= 0x2900 && c <= 0x297F) || (c >= 0x2B00 && c <= 0x2BFF) ||
         c == 0x200D || c == 0xFE0F || c == 0xFE0E || c == 0x20E3;
}

bool is_pictograph_token(const Token& t) {
  if (t.kind != TokenKind::Symbol) return false;
  size_t pos = 0;
  while (pos < t.text.size())
    if (!is_pictograph(next_code_point(t.text, pos))) return false;
  return !t.text.empty();
}

bool is_symbol(const Token& t, std::string_view s) { return t.kind == TokenKind::Symbol && t.text == s; }

// The tokens a mark starting at `i` takes up; 0 when none starts there.
size_t mark_length(const std::vector<Token>& tokens, size_t i) {
  const Token& t = tokens[i];
  if (is_pictograph_token(t)) return 1;
  // "pls help": the plea asks for no result either.
  if (t.kind == TokenKind::Word && one_of(t.lower, CHAT_WORDS))
    return i + 1 < tokens.size() && tokens[i + 1].lower == "help" ? 2 : 1;
  // A smiley: ":)", ":-)", ";)", ":(", ":D", ":P", written apart from the word before it.
  if ((is_symbol(t, ":") || is_symbol(t, ";")) && i + 1 < tokens.size() && !tokens[i + 1].after_space) {
    size_t k = i + 1;
    if (is_symbol(tokens[k], "-") && k + 1 < tokens.size() && !tokens[k + 1].after_space) ++k;
    const Token& mouth = tokens[k];
    const bool last = k + 1 >= tokens.size() || tokens[k + 1].after_space;
    if ((is_symbol(mouth, ")") || is_symbol(mouth, "(")) && last) return k - i + 1;
    if (mouth.kind == TokenKind::Word && (mouth.text == "D" || mouth.text == "P" || mouth.text == "p") && last)
      return k - i + 1;
  }
  // A hashtag: "#" and the word against it. "# of sides" counts, "#2" numbers and "#sides 7"
  // labels a value.
  if (is_symbol(t, "#") && i + 1 < tokens.size() && tokens[i + 1].kind == TokenKind::Word &&
      !tokens[i + 1].after_space &&
      !(i + 2 < tokens.size() && (tokens[i + 2].lower == "of" || tokens[i + 2].kind == TokenKind::Number)))
    return 2;
  // An aside in brackets whose every word is one of the aside words.
  if (is_symbol(t, "(")) {
    size_t k = i + 1;
    while (k < tokens.size() && tokens[k].kind == TokenKind::Word && one_of(tokens[k].lower, ASIDE_WORDS)) ++k;
    if (k > i + 1 && k < tokens.size() && is_symbol(tokens[k], ")")) return k - i + 1;
  }
  // "??", "?!", "!!": the question's end is one mark. A "!" against a number is its factorial.
  const bool ends = is_symbol(t, "?") || (is_symbol(t, "!") && i > 0 && tokens[i - 1].kind == TokenKind::Word);
  if (ends && i + 1 < tokens.size() && (is_symbol(tokens[i + 1], "?") || is_symbol(tokens[i + 1], "!")))
    return 1;
  return 0;
}

// A value, or a value's unit or closing bracket, just before `tokens[i]`: a mark after it
// stood where a comma would, between what is stated and what is asked.
bool after_a_value(const std::vector<Token>& tokens, size_t i) {
  if (i == 0) return false;
  const Token& t = tokens[i - 1];
  if (t.kind == TokenKind::Number || is_symbol(t, ")") || is_symbol(t, "\u00b0")) return true;
  return t.kind == TokenKind::Word && i >= 2 && tokens[i - 2].kind == TokenKind::Number;
}

}  // namespace

void drop_marks(std::vector<Token>& tokens) {
  std::vector<Token> kept;
  kept.reserve(tokens.size());
  bool dropped = false;
  for (size_t i = 0; i < tokens.size();) {
    if (const size_t n = mark_length(tokens, i); n > 0) {
      // "height 4 ★ volume": the words after the mark ask, they do not label the 4 as the
      // words right after a value may ("4 volume"), so the mark leaves the comma it stood for.
      if (i + n < tokens.size() && tokens[i + n].kind == TokenKind::Word && after_a_value(tokens, i) &&
          !(kept.empty() || is_symbol(kept.back(), ",")))
        kept.push_back(make_token(",", TokenKind::Symbol, false));
      i += n;
      dropped = true;
      continue;
    }
    kept.push_back(std::move(tokens[i]));
    if (dropped) kept.back().after_space = true;
    dropped = false;
    ++i;
  }
  tokens = std::move(kept);
}

}  // namespace ov
