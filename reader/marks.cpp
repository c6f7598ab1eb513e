// Marks that say nothing about the question.
#include "reader/internal/marks.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "base/text.h"
#include "engine/units.h"
#include "reader/internal/values.h"
#include "reader/internal/words.h"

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

// A quote mark. A straight double quote against a number is its unit (5" for inches) and
// stays.
bool is_quote(const std::vector<Token>& tokens, size_t i) {
  // Curly quotes come here straightened.
  constexpr std::array<std::string_view, 5> QUOTES = {"\"", "'", "\u00ab", "\u00bb", "`"};
  const Token& t = tokens[i];
  if (t.kind != TokenKind::Symbol || !one_of(t.text, QUOTES)) return false;
  // 5" and 3' are inches and feet; 30°15'20" an angle's minutes and seconds.
  return !((t.text == "\"" || t.text == "'") && i > 0 && tokens[i - 1].kind == TokenKind::Number &&
           !t.after_space);
}

// A sign that only parts what is stated from the words that ask: "-> centroid", "=> area",
// " | diagonal"; a comma stands in its place. A bar against a word ("|AB|") writes a length
// and stays.
size_t separator_length(const std::vector<Token>& tokens, size_t i) {
  const auto word_at = [&](size_t k) { return k < tokens.size() && tokens[k].kind == TokenKind::Word; };
  const Token& t = tokens[i];
  if ((is_symbol(t, "-") || is_symbol(t, "=")) && i + 1 < tokens.size() && is_symbol(tokens[i + 1], ">") &&
      !tokens[i + 1].after_space && word_at(i + 2))
    return 2;
  if (is_symbol(t, "|") && (i == 0 || t.after_space) && word_at(i + 1) && tokens[i + 1].after_space) return 1;
  return 0;
}

// "= ?" closing the question: the sign asks, as the question mark after it does.
bool asks_with_equals(const std::vector<Token>& tokens, size_t i) {
  if (!is_symbol(tokens[i], "=") || i == 0 || tokens[i - 1].kind != TokenKind::Word) return false;
  size_t k = i + 1;
  if (k >= tokens.size() || !is_symbol(tokens[k], "?")) return false;
  while (k < tokens.size() && (is_symbol(tokens[k], "?") || is_symbol(tokens[k], "!"))) ++k;
  return k == tokens.size();
}

// The tokens a mark starting at `i` takes up; 0 when none starts there.
size_t mark_length(const std::vector<Token>& tokens, size_t i) {
  const Token& t = tokens[i];
  if (is_pictograph_token(t) || is_quote(tokens, i) || asks_with_equals(tokens, i)) return 1;
  if (const size_t n = separator_length(tokens, i)) return n;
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

// The last token before the question's closing marks ("?", "!", ".").
size_t last_worded(const std::vector<Token>& tokens) {
  size_t end = tokens.size();
  while (end > 0 && (is_symbol(tokens[end - 1], "?") || is_symbol(tokens[end - 1], "!") || is_symbol(tokens[end - 1], ".")))
    --end;
  return end;
}

// Words that join the asked words to what they are of: "[total length] of a polyline".
constexpr std::array<std::string_view, 8> JOINING_WORDS = {"of", "for", "in", "on", "at", "about", "to", "from"};

// A plea opening the words in a bracket: "(need the perimeter)" asks as "(perimeter)" does.
constexpr std::array<std::string_view, 4> PLEA_WORDS = {"need", "needs", "want", "wants"};

// Words that name no unit, by its name ("inches") or its sign ("cm", "in").
bool plain_words(const std::vector<Token>& words) {
  return !words.empty() && std::ranges::all_of(words, [](const Token& w) {
    return w.kind == TokenKind::Word && !read_unit_word(w.lower) &&
           !(!is_stopword(w.lower) && units_parse(w.text).has_value());
  });
}

// The words a group opening at `i` holds, and the index of its closing token: a list token
// "[words]", "( words )" or a quoted "words". None when it holds anything but plain words, when
// it is an aside ("(quick one)") or when one word against a number may be its unit ("0.6 (rad)").
std::optional<std::pair<std::vector<Token>, size_t>> worded_group(const std::vector<Token>& tokens, size_t i) {
  const Token& t = tokens[i];
  if (t.kind == TokenKind::List && t.text.size() >= 2) {
    std::vector<Token> words = tokenize_question(std::string_view(t.text).substr(1, t.text.size() - 2));
    if (!plain_words(words)) return std::nullopt;
    return std::pair{std::move(words), i};
  }
  const bool paren = is_symbol(t, "(");
  if (!paren && !is_quote(tokens, i)) return std::nullopt;
  size_t close = i + 1;
  while (close < tokens.size() && !(paren ? is_symbol(tokens[close], ")") : tokens[close].text == t.text)) ++close;
  if (close >= tokens.size()) return std::nullopt;
  std::vector<Token> inside(tokens.begin() + static_cast<ptrdiff_t>(i) + 1,
                            tokens.begin() + static_cast<ptrdiff_t>(close));
  if (!plain_words(inside)) return std::nullopt;
  if (std::ranges::all_of(inside, [](const Token& w) { return one_of(w.lower, ASIDE_WORDS); })) return std::nullopt;
  if (inside.size() == 1 && i > 0 && tokens[i - 1].kind == TokenKind::Number) return std::nullopt;
  return std::pair{std::move(inside), close};
}

// Brackets and quotes around the asked words say nothing about them: "[surface area]
// tetrahedron ...", "(perimeter) of the triangle ...", "... height 12 (need the lateral area)".
// They parted the asked words from the values, and a comma does that in their place. Only a
// group that opens the question, or closes it after a value, is taken off: one between values
// may say what a value is, and one after a word glosses it ("its height (sagitta)").
void unwrap_worded_brackets(std::vector<Token>& tokens) {
  const size_t end = last_worded(tokens);
  std::vector<Token> kept;
  kept.reserve(tokens.size());
  for (size_t i = 0; i < tokens.size(); ++i) {
    auto group = (i == 0 || after_a_value(tokens, i)) ? worded_group(tokens, i) : std::nullopt;
    if (group && !(i == 0 || group->second + 1 == end)) group.reset();
    if (!group) {
      kept.push_back(tokens[i]);
      continue;
    }
    auto& [words, close] = *group;
    while (!words.empty() && one_of(words.front().lower, PLEA_WORDS)) words.erase(words.begin());
    if (words.empty()) {
      kept.push_back(tokens[i]);
      continue;
    }
    if (i > 0) kept.push_back(make_token(",", TokenKind::Symbol, false));
    words.front().after_space = true;
    for (Token& w : words) kept.push_back(std::move(w));
    const size_t next = close + 1;
    if (i == 0 && next < tokens.size() && !(tokens[next].kind == TokenKind::Word && one_of(tokens[next].lower, JOINING_WORDS)) &&
        !is_symbol(tokens[next], ",") && next < end)
      kept.push_back(make_token(",", TokenKind::Symbol, false));
    i = close;
  }
  tokens = std::move(kept);
}

// 'by scale factor 3: "y coordinate"': a colon after a value, before quoted words, parts the
// value from the asked words; with the quotes gone, a comma keeps them apart as the quotes did.
void read_colons_before_quotes(std::vector<Token>& tokens) {
  for (size_t i = 1; i + 2 < tokens.size(); ++i)
    if (is_symbol(tokens[i], ":") && after_a_value(tokens, i) && is_quote(tokens, i + 1) &&
        tokens[i + 2].kind == TokenKind::Word)
      tokens[i] = make_token(",", TokenKind::Symbol, false);
}

// "triangle with sides 5, 6 and 7; altitude to side c": the one semicolon of a question, after
// its values and before closing words, parts the asked words as a closing colon does; it opens
// no sentence of its own. Semicolons between equations or values stay.
void read_semicolon_before_asked_words(std::vector<Token>& tokens) {
  const auto semicolon = [](const Token& t) { return is_symbol(t, ";"); };
  if (std::ranges::count_if(tokens, semicolon) != 1) return;
  const size_t i = static_cast<size_t>(std::ranges::find_if(tokens, semicolon) - tokens.begin());
  const size_t end = last_worded(tokens);
  if (i == 0 || i + 1 >= end || !after_a_value(tokens, i)) return;
  for (size_t k = i + 1; k < end; ++k)
    if (tokens[k].kind != TokenKind::Word) return;
  tokens[i] = make_token(":", TokenKind::Symbol, false);
}

}  // namespace

void drop_marks(std::vector<Token>& tokens) {
  read_colons_before_quotes(tokens);
  read_semicolon_before_asked_words(tokens);
  unwrap_worded_brackets(tokens);
  std::vector<Token> kept;
  kept.reserve(tokens.size());
  bool dropped = false;
  for (size_t i = 0; i < tokens.size();) {
    if (const size_t n = mark_length(tokens, i); n > 0) {
      // "height 4 ★ volume": the words after the mark ask, they do not label the 4 as the
      // words right after a value may ("4 volume"), so the mark leaves the comma it stood for.
      const bool parts = separator_length(tokens, i) > 0;
      if (i + n < tokens.size() && tokens[i + n].kind == TokenKind::Word && (parts || after_a_value(tokens, i)) &&
          !(kept.empty() || is_symbol(kept.back(), ",")))
        kept.push_back(make_token(",", TokenKind::Symbol, false));
      i += n;
      dropped = true;
      continue;
    }
    // Copied, not moved: the marks after it look back at its text ("40° → chord").
    kept.push_back(tokens[i]);
    if (dropped) kept.back().after_space = true;
    dropped = false;
    ++i;
  }
  tokens = std::move(kept);
}

}  // namespace ov
