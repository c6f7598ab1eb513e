// The asked clause and noun phrases of a question.
#include "reader/internal/phrases.h"

#include <algorithm>
#include <array>

namespace ov {

namespace {

constexpr std::array<std::string_view, 14> ASK_WORDS = {
    "what", "how", "find", "calculate", "compute", "determine", "estimate",
    "evaluate", "obtain", "which", "give", "state", "express", "predict"};

constexpr std::array<std::string_view, 50> TASK_WORDS = {
    "verify", "check", "show", "prove", "decide", "test", "confirm", "is", "are", "does",
    "do", "can", "will", "would", "should", "could", "if", "given", "suppose", "assume",
    "consider", "let", "use", "using", "with", "for", "in", "a", "an", "there",
    "we", "i", "you", "they", "it", "here", "this", "that", "these", "those",
    "imagine", "assess", "tell", "say", "on", "at", "after", "when", "two", "three"};

constexpr std::array<std::string_view, 55> PHRASE_BREAKS = {
    "given", "with", "when", "if", "where", "using", "that", "which", "whose", "assuming", "for",
    "from", "of", "in", "at", "to", "by", "on", "after", "before", "under", "between",
    "while", "as", "than", "and", "or", "is", "are", "was", "were", "be", "will",
    "does", "do", "would", "should", "can", "could", "must", "has", "have", "had",
    "about", "around", "over", "across", "among", "within", "per", "versus", "vs", "into",
    "onto", "through"};

constexpr std::array<std::string_view, 29> LEAD_FILLERS = {
    "a", "is", "an", "be", "are", "was", "the", "its", "new", "were", "this", "that", "will", "much", "many",
    "their", "these", "would", "value", "exact", "total", "values", "needed", "required", "expected",
    "resulting", "numerical", "approximate", "corresponding"};

constexpr std::array<std::string_view, 10> QUALIFIER_FILLERS = {"a",   "an",   "of",   "the",   "its",
                                                                "for", "this", "each", "these", "their"};

constexpr std::array<std::string_view, 5> QUALIFIER_OPENERS = {"of", "in", "for", "about", "around"};

constexpr size_t MAX_HEAD = 8;
constexpr size_t MAX_QUALIFIER = 6;

template <size_t N>
bool in(const std::array<std::string_view, N>& table, std::string_view w) {
  return std::find(table.begin(), table.end(), w) != table.end();
}

bool is_sentence_mark(const Token& t) {
  return t.kind == TokenKind::Symbol && (t.text == "." || t.text == "?" || t.text == "!" || t.text == ";");
}

}  // namespace

bool is_ask_word(std::string_view lower) { return in(ASK_WORDS, lower); }

std::pair<size_t, size_t> find_asked_clause(const std::vector<Token>& tokens) {
  size_t start = 0;
  for (size_t i = 0; i < tokens.size(); ++i)
    if (tokens[i].kind == TokenKind::Word && is_ask_word(tokens[i].lower)) start = i;
  size_t end = tokens.size();
  for (size_t i = start + 1; i < tokens.size(); ++i) {
    if (is_sentence_mark(tokens[i])) {
      end = i;
      break;
    }
  }
  return {start, end};
}

PhraseWords read_phrase_words(const std::vector<Token>& tokens, size_t from, size_t to) {
  PhraseWords out;
  const size_t c = std::min(to, tokens.size());
  size_t d = from;
  while (d < c) {
    const Token& t = tokens[d];
    if (t.kind == TokenKind::Word) {
      std::string w = without_apostrophes(t.lower);
      if (out.head.empty()) {
        if (in(LEAD_FILLERS, w)) {
          ++d;
          continue;
        }
      } else if (in(PHRASE_BREAKS, w)) {
        break;
      }
      out.head.push_back(std::move(w));
      ++d;
      if (out.head.size() == MAX_HEAD) break;
      continue;
    }
    if (!out.head.empty()) break;
    // Before the head: numbers, apostrophes and "%" are passed over; any other sign stops.
    const bool one_char = t.text.size() == 1;
    const bool skip = t.kind == TokenKind::Number || (one_char && (t.text[0] == '\'' || t.text[0] == '%'));
    if (!skip) break;
    ++d;
  }
  if (d < c && in(QUALIFIER_OPENERS, tokens[d].lower)) {
    for (size_t e = d + 1; e < c && out.qualifier.size() < MAX_QUALIFIER && tokens[e].kind == TokenKind::Word; ++e) {
      std::string w = without_apostrophes(tokens[e].lower);
      if (in(QUALIFIER_FILLERS, w)) continue;
      if (in(PHRASE_BREAKS, w)) break;
      out.qualifier.push_back(std::move(w));
    }
  }
  return out;
}

std::vector<std::string> read_asked_words(const std::vector<Token>& tokens) {
  const auto [start, end] = find_asked_clause(tokens);
  if (start < tokens.size() && tokens[start].kind == TokenKind::Word && is_ask_word(tokens[start].lower))
    return read_phrase_words(tokens, start + 1, end).head;
  if (tokens.empty() || tokens[0].kind != TokenKind::Word || in(TASK_WORDS, tokens[0].lower)) return {};
  return read_phrase_words(tokens, 0, end).head;
}

}  // namespace ov
