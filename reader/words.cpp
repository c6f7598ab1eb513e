// Tokenizer, word normal form, content words and the stopword table.
//
// The tokenizer works on an array of code points: positions, the 2000-character cut and the
// bounded look-aheads all count characters, never bytes.
#include "reader/internal/words.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "base/decimal.h"
#include "base/text.h"
#include "reader/ask.h"
#include "runtime/pystr.h"

namespace ov {

namespace {

// [SECTION] Characters

bool is_digit09(char32_t c) { return c >= '0' && c <= '9'; }
bool is_letter(char32_t c) { return is_alphabetic(c); }
bool is_word_digit(char32_t c) { return is_numeric(c); }

// The question text as characters, cut to its first 2000, typographic signs brought to
// their ASCII forms ("≤" becomes two characters after the cut is taken). `dashes` gets one
// mark per character: which dash a "-" was typed as.
std::u32string normalized_chars(std::string_view text, std::vector<DashMark>& dashes) {
  std::u32string out;
  out.reserve(std::min(text.size(), MAX_QUESTION_CHARS));
  dashes.clear();
  size_t pos = 0;
  for (size_t taken = 0; pos < text.size() && taken < MAX_QUESTION_CHARS; ++taken) {
    char32_t c = next_code_point(text, pos);
    DashMark dash = DashMark::Hyphen;
    switch (c) {
      case 0x00A0: c = ' '; break;
      case 0x00B7: case 0x00D7: case 0x22C5: c = '*'; break;
      case 0x2013: c = '-'; dash = DashMark::En; break;
      case 0x2014: c = '-'; dash = DashMark::Em; break;
      case 0x2212: c = '-'; break;
      case 0x2018: case 0x2019: c = '\''; break;
      case 0x2044: c = '/'; break;  // the fraction slash of "1⁄2"
      case 0x201C: case 0x201D: c = '"'; break;
      // The ordinal mark and the ring above, typed for a degree sign right after a number
      // ("240º", "45˚") on keyboards without one.
      case 0x00BA: case 0x02DA:
        if (!out.empty() && out.back() >= '0' && out.back() <= '9') c = 0x00B0;
        break;
      case 0x2264: out.push_back('<'); dashes.push_back(DashMark::Hyphen); c = '='; break;
      case 0x2265: out.push_back('>'); dashes.push_back(DashMark::Hyphen); c = '='; break;
      default: break;
    }
    out.push_back(c);
    dashes.push_back(dash);
  }
  return out;
}

std::string utf8_of(const std::u32string& chars, size_t begin, size_t end) {
  std::string out;
  out.reserve(end - begin);
  for (size_t i = begin; i < end; ++i) append_utf8(out, chars[i]);
  return out;
}

// Unicode lower case of a whole token (final sigma included); ASCII needs no ICU.
std::string lower_text(std::string_view s) {
  bool ascii = std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (!ascii) return str_lower(s);
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// [SECTION] Tokenizer rules

// A parenthesised tuple of two or more numbers starting at `p`: its List token and the
// position after its ")", or false.
bool read_tuple(const std::u32string& s, size_t p, bool after_space, Token& out, size_t& next) {
  const size_t n = s.size();
  if (p + 1 >= n) return false;
  size_t q = p + 1;
  const size_t limit = std::min(n, p + 1 + 4000);
  while (q < limit && s[q] != '(' && s[q] != ')') ++q;
  if (q >= limit || s[q] != ')') return false;
  std::vector<std::string> pieces;
  size_t start = p + 1;
  for (size_t i = p + 1; i <= q; ++i) {
    if (i < q && s[i] != ',') continue;
    if (pieces.size() == 2000) return false;
    std::string piece(trim_white_space(utf8_of(s, start, i)));
    bool has_digit = false;
    for (char c : piece) {
      if (c >= '0' && c <= '9') has_digit = true;
      else if (c != '+' && c != '-' && c != '.' && c != 'e' && c != 'E') return false;
    }
    if (!has_digit || !read_decimal_double(piece)) return false;
    pieces.push_back(std::move(piece));
    start = i + 1;
  }
  if (pieces.size() < 2) return false;
  std::string text = "(";
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i) text += ", ";
    text += pieces[i];
  }
  text += ")";
  out.lower = text;  // a tuple keeps its written exponent letters: lower is a plain copy
  out.text = std::move(text);
  out.value = std::nan("");
  out.after_space = after_space;
  out.kind = TokenKind::List;
  next = q + 1;
  return true;
}

// The matching "]" of the "[" at `p`, looking at no more than 4001 characters.
bool find_bracket_end(const std::u32string& s, size_t p, size_t& q) {
  const size_t limit = std::min(s.size(), p + 4001);
  int depth = 0;
  for (size_t i = p; i < limit; ++i) {
    if (s[i] == '[') ++depth;
    else if (s[i] == ']' && --depth == 0) {
      q = i;
      return true;
    }
  }
  return false;
}

bool is_sign_of_number(const std::u32string& s, size_t p) {
  const size_t n = s.size();
  if (p + 1 >= n) return false;
  const bool digit_next = is_digit09(s[p + 1]) || (s[p + 1] == '.' && p + 2 < n && is_digit09(s[p + 2]));
  if (!digit_next) return false;
  if (p == 0) return true;
  const char32_t before = s[p - 1];
  return is_white_space(before) || std::u32string_view(U"([{,=:;<>").find(before) != std::u32string_view::npos;
}

// The end of the number starting at `p` (sign, digits, fraction, exponent unless a letter
// follows its digits).
size_t number_end(const std::u32string& s, size_t p) {
  const size_t n = s.size();
  size_t i = p;
  if (s[i] == '+' || s[i] == '-') ++i;
  while (i < n && is_digit09(s[i])) ++i;
  if (i + 1 < n && s[i] == '.' && is_digit09(s[i + 1])) {
    ++i;
    while (i < n && is_digit09(s[i])) ++i;
  }
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < n && (s[j] == '+' || s[j] == '-')) ++j;
    if (j < n && is_digit09(s[j])) {
      while (j < n && is_digit09(s[j])) ++j;
      if (j >= n || !is_letter(s[j])) i = j;
    }
  }
  return i;
}

size_t word_end(const std::u32string& s, size_t p) {
  const size_t n = s.size();
  size_t i = p + 1;
  while (i < n) {
    const char32_t c = s[i];
    if (is_letter(c) || is_word_digit(c) || c == '_') {
      ++i;
    } else if ((c == '-' || c == '\'') && i + 1 < n && is_letter(s[i + 1])) {
      i += 2;
    } else {
      break;
    }
  }
  return i;
}

// [SECTION] Tables

constexpr std::array<std::string_view, 110> STOPWORDS = {
    "a",       "an",       "the",     "of",     "in",      "on",     "at",      "to",      "for",    "and",
    "or",      "is",       "are",     "was",    "were",    "be",     "been",    "by",      "with",   "from",
    "as",      "that",     "this",    "these",  "those",   "it",     "its",     "what",    "which",  "who",
    "whom",    "find",     "compute", "calculate", "determine", "given", "give", "using",   "use",    "how",
    "does",    "do",       "if",      "when",   "where",   "there",  "then",    "than",    "into",   "per",
    "has",     "have",     "had",     "will",   "would",   "can",    "could",   "should",  "must",   "we",
    "you",     "your",     "our",     "i",      "me",      "my",     "they",    "their",   "he",     "she",
    "his",     "her",      "them",    "so",     "such",    "each",   "any",     "all",     "some",   "about",
    "after",   "before",   "over",    "under",  "between", "through", "during", "out",     "up",     "down",
    "off",     "not",      "no",      "only",   "also",    "very",   "just",    "please",  "evaluate", "obtain",
    "get",     "whats",    "what's",  "let",    "suppose", "assume", "consider", "value",  "result", "answer",
};

struct GreekName {
  char32_t letter;
  std::string_view name;
};
constexpr std::array<GreekName, 12> GREEK = {{
    {U'\u03B1', "alpha"}, {U'\u03B2', "beta"},   {U'\u03B4', "delta"}, {U'\u0394', "delta"},
    {U'\u03B8', "theta"}, {U'\u03BB', "lambda"}, {U'\u03BC', "mu"},    {U'\u00B5', "mu"},
    {U'\u03C0', "pi"},    {U'\u03C1', "rho"},    {U'\u03C3', "sigma"}, {U'\u03C9', "omega"},
}};

// [SECTION] Texts already read

// What this thread has worked out of each text: a pure function's results, kept because the
// reader asks for the same texts again for every candidate. Copies are handed out, so a
// caller never holds a reference into the memo when it starts again.
template <typename Value>
class TextMemo {
 public:
  template <typename Compute>
  Value get(std::string_view text, Compute compute) {
    if (auto it = values_.find(text); it != values_.end()) return it->second;
    if (values_.size() >= MAX_TEXTS) values_.clear();  // another model's texts, or typed ones
    return values_.emplace(std::string(text), compute(text)).first->second;
  }

 private:
  static constexpr size_t MAX_TEXTS = 4096;
  std::unordered_map<std::string, Value, WordHash, std::equal_to<>> values_;
};

std::vector<std::string> compute_key_words(std::string_view text) {
  std::vector<std::string> words;
  for (const Token& t : tokenize_question(text)) {
    if (t.kind != TokenKind::Word) continue;
    const std::string w = without_apostrophes(t.lower);
    if (!is_stopword(w) && !is_stopword(t.norm)) words.push_back(t.norm);
    if (w.find('-') == std::string::npos) continue;
    size_t start = 0;
    while (start <= w.size()) {
      size_t dash = w.find('-', start);
      if (dash == std::string::npos) dash = w.size();
      std::string_view part(w.data() + start, dash - start);
      if (!part.empty() && !is_stopword(part)) words.push_back(normalize_word(part));
      start = dash + 1;
    }
  }
  return words;
}

}  // namespace

// [SECTION] Interfaces

Token make_token(std::string text, TokenKind kind, bool after_space, double value) {
  Token t;
  t.lower = lower_text(text);
  t.text = std::move(text);
  t.value = value;
  t.after_space = after_space;
  t.kind = kind;
  if (kind == TokenKind::Word) t.norm = normalize_word(without_apostrophes(t.lower));
  return t;
}

std::vector<Token> tokenize_question(std::string_view text) {
  std::vector<DashMark> dashes;
  const std::u32string s = normalized_chars(text, dashes);
  const size_t n = s.size();
  std::vector<Token> tokens;
  size_t p = 0;
  while (p < n && tokens.size() < MAX_QUESTION_TOKENS) {
    const char32_t c = s[p];
    if (is_white_space(c)) {
      ++p;
      continue;
    }
    const bool after_space = p == 0 || is_white_space(s[p - 1]);
    if (c == '(') {
      Token t;
      size_t next = 0;
      if (read_tuple(s, p, after_space, t, next)) {
        tokens.push_back(std::move(t));
        p = next;
        continue;
      }
    }
    if (c == '[') {
      size_t q = 0;
      if (find_bracket_end(s, p, q)) {
        tokens.push_back(make_token(utf8_of(s, p, q + 1), TokenKind::List, after_space));
        p = q + 1;
        continue;
      }
    }
    const bool sign = (c == '+' || c == '-') && is_sign_of_number(s, p);
    if (sign || is_digit09(c) || (c == '.' && p + 1 < n && is_digit09(s[p + 1]))) {
      const size_t end = number_end(s, p);
      std::string number = utf8_of(s, p, end);
      // The text is plain decimal syntax by construction.
      const double value = *read_decimal_double(number);
      tokens.push_back(make_token(std::move(number), TokenKind::Number, after_space, value));
      p = end;
      continue;
    }
    if (is_letter(c) || c == '_') {
      const size_t end = word_end(s, p);
      tokens.push_back(make_token(utf8_of(s, p, end), TokenKind::Word, after_space));
      p = end;
      continue;
    }
    tokens.push_back(make_token(utf8_of(s, p, p + 1), TokenKind::Symbol, after_space));
    tokens.back().dash = dashes[p];
    ++p;
  }
  return tokens;
}

std::string normalize_word(std::string_view word) {
  size_t pos = 0;
  if (!word.empty()) {
    const char32_t first = next_code_point(word, pos);
    if (pos == word.size())
      for (const GreekName& g : GREEK)
        if (g.letter == first) return std::string(g.name);
  }
  if (word == "times") return std::string(word);
  // The plural of "axis" is no "axis" with an "s": "semi-axes" are semi-axes.
  if (word == "axes") return "axis";
  // One spelling of the centre: "center", "orthocenter", "centers", "centered".
  for (const auto& [american, british] : {std::pair<std::string_view, std::string_view>{"centers", "centre"},
                                          {"centered", "centred"},
                                          {"center", "centre"}})
    if (word.ends_with(american)) return std::string(word.substr(0, word.size() - american.size())) + std::string(british);
  const size_t chars = code_point_count(word);
  if (chars < 4) return std::string(word);
  if (chars >= 5 && word.ends_with("ies")) return std::string(word.substr(0, word.size() - 3)) + "y";
  if (word.ends_with("s") && !word.ends_with("ss") && !word.ends_with("us") && !word.ends_with("is"))
    return std::string(word.substr(0, word.size() - 1));
  return std::string(word);
}

bool is_approximation_word(std::string_view word) {
  constexpr std::array<std::string_view, 7> APPROXIMATION = {"about",  "approx", "approximately", "around",
                                                             "ca",     "circa",  "roughly"};
  return std::find(APPROXIMATION.begin(), APPROXIMATION.end(), word) != APPROXIMATION.end();
}

bool is_stopword(std::string_view word) {
  // Asked for every word of every text a reading looks at: a binary search of the sorted table.
  static const std::array<std::string_view, STOPWORDS.size()> sorted = [] {
    std::array<std::string_view, STOPWORDS.size()> s = STOPWORDS;
    std::sort(s.begin(), s.end());
    return s;
  }();
  return std::binary_search(sorted.begin(), sorted.end(), word);
}

std::string without_apostrophes(std::string_view s) {
  // The possessive of a word that ends in "s" is the word: "rhombus's side", "torus's".
  if (s.size() > 3 && s.ends_with("s's")) s.remove_suffix(2);
  std::string out;
  out.reserve(s.size());
  for (char c : s)
    if (c != '\'') out.push_back(c);
  return out;
}

std::string lower_case(std::string_view s) { return lower_text(s); }

bool is_tuple(const Token& t) { return t.kind == TokenKind::List && t.text.starts_with("("); }

bool is_capital_label(const Token& t) {
  return t.kind == TokenKind::Word && code_point_count(t.text) == 1 && t.text != t.lower;
}

std::string stated_text(const std::vector<Token>& tokens, size_t first, size_t last) {
  std::string s;
  for (size_t k = first; k <= last && k < tokens.size(); ++k) {
    if (k > first && tokens[k].after_space) s += ' ';
    // A dash is quoted as it was typed: read as "-", it may not have been a minus sign.
    if (tokens[k].dash == DashMark::En) s += "\u2013";
    else if (tokens[k].dash == DashMark::Em) s += "\u2014";
    else s += tokens[k].text;
  }
  return s;
}

std::vector<std::string_view> split_at_dashes(std::string_view s) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t dash = s.find('-', start);
    if (dash == std::string_view::npos) {
      parts.push_back(s.substr(start));
      return parts;
    }
    parts.push_back(s.substr(start, dash - start));
    start = dash + 1;
  }
}

std::vector<std::string> key_words(std::string_view text) {
  thread_local TextMemo<std::vector<std::string>> memo;
  return memo.get(text, compute_key_words);
}

std::vector<Token> model_text_tokens(std::string_view text) {
  thread_local TextMemo<std::vector<Token>> memo;
  return memo.get(text, tokenize_question);
}

std::vector<std::string> split_word_tokens(const std::vector<Token>& tokens) {
  std::vector<std::string> words;
  for (const Token& t : tokens) {
    if (t.kind != TokenKind::Word) continue;
    std::string_view w = t.lower;
    size_t start = 0;
    while (start <= w.size()) {
      size_t dash = w.find('-', start);
      if (dash == std::string_view::npos) dash = w.size();
      std::string part = without_apostrophes(w.substr(start, dash - start));
      if (!part.empty()) words.push_back(std::move(part));
      start = dash + 1;
    }
  }
  return words;
}

WordSet question_word_set(const std::vector<Token>& tokens) {
  WordSet q;
  for (const Token& t : tokens) {
    if (t.kind != TokenKind::Word) continue;
    if (t.lower.find('-') == std::string::npos) {
      insert_word(q, t.norm);
      continue;
    }
    for (std::string_view part : split_at_dashes(t.lower)) {
      std::string w = without_apostrophes(part);
      if (!w.empty()) insert_word(q, normalize_word(w));
    }
  }
  return q;
}

bool insert_word(WordSet& set, std::string word) {
  return !set.insert(std::move(word)).second;
}

}  // namespace ov
