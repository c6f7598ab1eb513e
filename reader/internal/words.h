// Question words: a question, a search query or a line of the model's own text as tokens
// (words, numbers, lists, symbols), the one normal form of a word ("circles" -> "circle",
// "θ" -> "theta"), the content words of a text, the stopword table and the word set.
// Everything here is pure and runs on any thread.
#pragma once

#ifndef OV_INSIDE_READER
#error "reader/internal/ is the reader layer's own: include the layer's public headers"
#endif

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace ov {

enum class TokenKind : uint8_t { Word = 0, Number = 1, List = 2, Symbol = 3 };

// How a Symbol "-" was typed: the en dash "–" and the em dash "—" are read as "-" everywhere
// a dash joins or parts things ("3–5 m", "(0,0)—(6,0)", "volume — cone"), but an equation
// tells them from a minus sign.
enum class DashMark : uint8_t { Hyphen = 0, En = 1, Em = 2 };

struct Token {
  std::string lower;  // Unicode lower case of `text`; for a rewritten tuple an exact copy
  std::string text;   // as it stands in the normalised text
  double value = 0.0; // a Number's value; NaN for every other kind
  bool after_space = false;  // first token, or white space just before it
  TokenKind kind = TokenKind::Symbol;
  // A Word's normal form, worked out once when the text is split so that no stage
  // normalises it again: `normalize_word` of `lower` without its apostrophes ("circles" ->
  // "circle", "don't" -> "dont"). Empty for every other kind.
  std::string norm;
  DashMark dash = DashMark::Hyphen;  // of a Symbol "-" typed as a dash; Hyphen for every other token
  // A tuple joined from numbers that the notation reading made (see join_read_tuples): its
  // numbers as written where one is a fraction or a root, "(2/3, 5)", whose text holds their
  // doubles; empty otherwise.
  std::string written;
};

// At most this many tokens; a full list means the text may have been cut.
inline constexpr size_t MAX_QUESTION_TOKENS = 400;

// A token of `text`, its lower case and (for a Word) its normal form filled in; `value` is
// a Number's value.
Token make_token(std::string text, TokenKind kind, bool after_space, double value = std::nan(""));

// The tokens of a text in reading order. Bytes that are not UTF-8 read as U+FFFD, so a
// query from the clipboard or the command line is always readable.
std::vector<Token> tokenize_question(std::string_view text);

// The tokens of one of the model's own texts (a name, a meaning, a keyword), the same as
// `tokenize_question` gives: every candidate of every question reads the same few hundred
// texts, so each thread keeps the tokens of the texts it has split (at most 4096 texts, then
// it starts again). A question's own text is split with `tokenize_question`.
std::vector<Token> model_text_tokens(std::string_view text);

// A bracketed tuple of numbers: "(1, 2)", "(0, 1, 0)".
bool is_tuple(const Token& t);

// A capital letter alone, as a point is labelled: "P" of "P(1, 5)".
bool is_capital_label(const Token& t);

// The question's text of tokens `first`..`last`, with the blanks it had between them and
// its dashes as typed.
std::string stated_text(const std::vector<Token>& tokens, size_t first, size_t last);

// The normal form of one (lower-case) word: a lone Greek letter becomes its name, a plural
// "-ies" or "-s" of a word of 4 or more characters is dropped ("axis", "class" stay).
std::string normalize_word(std::string_view word);

// The normalised content words of a text in reading order, stopwords out, duplicates kept;
// a hyphenated word also gives its parts ("x-axis" -> "x-axis", "x", "axis"). Kept per
// thread like `model_text_tokens`, since the texts read are the model's own.
std::vector<std::string> key_words(std::string_view text);

// True when `word` is byte for byte one of the 110 stopwords.
bool is_stopword(std::string_view word);

// True for a word that gives the value after it roughly ("about 3", "roughly 3", "circa 3"): the
// value as written is the one the question computes with, and its answer is as rough.
bool is_approximation_word(std::string_view word);

// The lower-case words of the Word tokens, cut at "-" (empty parts skipped), apostrophes
// removed; neither normalised nor filtered.
std::vector<std::string> split_word_tokens(const std::vector<Token>& tokens);

// The Unicode lower case of a text (final sigma included).
std::string lower_case(std::string_view s);

// The text without its apostrophes.
std::string without_apostrophes(std::string_view s);

// The parts of `s` between its "-" signs, in order, empty parts included ("x--y" gives
// "x", "", "y"); a text without "-" is its own one part.
std::vector<std::string_view> split_at_dashes(std::string_view s);

// A set of owned words compared byte for byte; looked up by string_view without copying.
struct WordHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using WordSet = std::unordered_set<std::string, WordHash, std::equal_to<>>;

// Adds `word` unless the set holds it already; true when it was there.
bool insert_word(WordSet& set, std::string word);

// The normal forms of the question's words as a set: a Word's `norm`, and for a word with
// "-" the normal form of each part ("x-axis" -> "x", "axis").
WordSet question_word_set(const std::vector<Token>& tokens);

}  // namespace ov
