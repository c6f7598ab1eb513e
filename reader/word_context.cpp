// Word sets of inputs and symbols, context words of stated values, and unread inputs.
#include "reader/internal/word_context.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <utility>

#include "reader/internal/ask_index.h"

namespace ov {

namespace {

constexpr std::array<std::string_view, 26> GENERIC_NOUNS = {
    "set",    "data",   "list",   "item",   "value",  "given",   "score",     "point",      "these",
    "those",  "above",  "below",  "entry",  "group",  "sample",  "number",    "series",     "result",
    "figure", "record", "dataset", "reading", "following", "collection", "observation", "measurement"};

// Stops the walk for context words: a value or list, a sentence or list mark, "and".
bool stops_context(const Token& t) {
  if (t.kind == TokenKind::Number || t.kind == TokenKind::List) return true;
  if (t.kind == TokenKind::Symbol)
    return t.text == "." || t.text == "?" || t.text == "!" || t.text == ";" || t.text == ",";
  return t.lower == "and";
}

bool labels_next_value(const Token& next) {
  return next.kind == TokenKind::Number || next.kind == TokenKind::List ||
         (next.kind == TokenKind::Symbol && (next.text == "=" || next.text == ":"));
}

// Whether the words from `p` on, up to three content words, stand right before a value and so
// name it: "height" of "radius 2 height 9", "inner radius" of "outer radius 9 inner radius 4".
bool labels_a_later_value(const std::vector<Token>& tokens, size_t p) {
  for (size_t q = p; q < tokens.size() && q < p + 3; ++q) {
    if (q + 1 < tokens.size() && labels_next_value(tokens[q + 1])) return true;
    const Token& next = tokens[q + 1 < tokens.size() ? q + 1 : q];
    if (q + 1 >= tokens.size() || next.kind != TokenKind::Word || is_stopword(next.lower) || next.lower == "and") return false;
  }
  return false;
}

// The words people write for a measure instead of its noun: "12 cm tall", "6 high",
// "1.5 m apart", "30 long", "lat 40.7", "a 12-sided polygon".
struct MeasureWord {
  std::string_view word;
  std::string_view noun;
};
constexpr std::array<MeasureWord, 10> MEASURE_WORDS = {{{"tall", "height"},
                                                       {"apart", "distance"},
                                                       {"high", "height"},
                                                       {"long", "length"},
                                                       {"wide", "width"},
                                                       {"deep", "depth"},
                                                       {"thick", "thickness"},
                                                       {"lat", "latitude"},
                                                       {"lon", "longitude"},
                                                       {"sided", "side"}}};

// Plurals that the normaliser does not undo: it drops an "s" only.
constexpr std::array<MeasureWord, 4> IRREGULAR_PLURALS = {
    {{"radii", "radius"}, {"vertice", "vertex"}, {"axe", "axis"}, {"foci", "focus"}}};

void append_context_word(std::vector<WeightedWord>& out, const Token& t, float weight) {
  for (std::string_view part : split_at_dashes(t.lower)) {
    std::string w(measure_noun(normalize_word(without_apostrophes(part))));
    if (!is_stopword(w)) out.push_back({std::move(w), weight});
  }
}

// Adjectives of a figure's noun: a "cylindrical tank" is a cylinder, a "conical funnel" a cone.
constexpr std::array<MeasureWord, 9> FIGURE_ADJECTIVES = {{{"cylindrical", "cylinder"},
                                                          {"conical", "cone"},
                                                          {"spherical", "sphere"},
                                                          {"circular", "circle"},
                                                          {"elliptical", "ellipse"},
                                                          {"triangular", "triangle"},
                                                          {"rectangular", "rectangle"},
                                                          {"helical", "helix"},
                                                          {"toroidal", "torus"}}};

}  // namespace

std::string_view figure_noun(std::string_view adjective) {
  for (const MeasureWord& m : FIGURE_ADJECTIVES)
    if (adjective == m.word) return m.noun;
  return {};
}

std::string_view measure_noun(std::string_view word) {
  for (const MeasureWord& m : MEASURE_WORDS)
    if (word == m.word) return m.noun;
  return word;
}

std::string_view singular_noun(std::string_view word) {
  for (const MeasureWord& m : IRREGULAR_PLURALS)
    if (word == m.word) return m.noun;
  return word;
}

std::vector<std::string> symbol_parts(std::string_view symbol) {
  const std::string lower = lower_case(symbol);
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t cut = lower.find('_', start);
    const std::string_view part = std::string_view(lower).substr(start, cut == std::string::npos ? std::string::npos : cut - start);
    parts.push_back(normalize_word(part));
    if (cut == std::string::npos) return parts;
    start = cut + 1;
  }
}

std::string_view irregular_plural(std::string_view word) {
  for (const MeasureWord& m : IRREGULAR_PLURALS)
    if (word == m.noun) return m.word;
  return word;
}

bool is_generic_noun(std::string_view word) {
  return std::find(GENERIC_NOUNS.begin(), GENERIC_NOUNS.end(), word) != GENERIC_NOUNS.end();
}

WordSet content_word_set(std::string_view text) {
  WordSet set;
  for (std::string& w : key_words(text))
    if (code_point_count(w) >= 3 && w.find('-') == std::string::npos && !is_generic_noun(w))
      insert_word(set, std::move(w));
  return set;
}

void insert_content_word(WordSet& set, std::string_view word) {
  std::string w = normalize_word(word);
  if (!is_stopword(w) && !is_generic_noun(w)) insert_word(set, std::move(w));
}

bool says_verb_of(const WordSet& q, std::string_view noun) {
  if (!noun.ends_with("ion") || noun.size() < 7) return false;
  const std::string stem(noun.substr(0, noun.size() - 3));
  for (std::string_view ending : {"", "s", "ed", "ing", "e", "es"})
    if (q.contains(stem + std::string(ending))) return true;
  return false;
}

std::vector<std::string> action_nouns(std::string_view word) {
  std::vector<std::string> nouns;
  // What two figures overlap in, share or have in common is their intersection.
  constexpr std::array<std::string_view, 8> OVERLAP_WORDS = {"overlap", "overlaps", "overlapping", "overlapped",
                                                             "share",   "shares",   "shared",      "common"};
  if (std::find(OVERLAP_WORDS.begin(), OVERLAP_WORDS.end(), word) != OVERLAP_WORDS.end())
    nouns.emplace_back("intersection");
  if (word.size() < 5 || word.ends_with("ion")) return nouns;
  // The verb's stem: "rotates", "rotated", "rotating" are "rotat(e)"; then "-ion" after it.
  for (std::string_view ending : {"ing", "ed", "es", "s", "e", ""}) {
    if (!word.ends_with(ending) || word.size() < ending.size() + 4) continue;
    const std::string noun = std::string(word.substr(0, word.size() - ending.size())) + "ion";
    if (std::find(nouns.begin(), nouns.end(), noun) == nouns.end()) nouns.push_back(noun);
  }
  return nouns;
}

std::string verb_stem(std::string_view word) {
  for (std::string_view ending : {"ing", "ed"}) {
    if (!word.ends_with(ending) || word.size() < ending.size() + 3) continue;
    std::string base(word.substr(0, word.size() - ending.size()));
    // "overlapping", "cutting": a doubled last consonant is written once; "crossing" and
    // "filling" keep theirs.
    const size_t n = base.size();
    if (base[n - 1] == base[n - 2] && std::string_view("bdgmnprt").find(base[n - 1]) != std::string_view::npos)
      base.pop_back();
    return base;
  }
  return std::string(word);
}

bool names_action_of(std::string_view word, std::string_view name) {
  WordSet one;
  insert_word(one, std::string(word));
  for (const std::string& w : key_words(name))
    if (says_verb_of(one, w)) return true;
  return false;
}

bool has_word_run(const std::vector<std::string>& words, const std::vector<std::string>& run) {
  if (run.empty() || run.size() > words.size()) return false;
  return std::search(words.begin(), words.end(), run.begin(), run.end()) != words.end();
}

size_t count_shared_words(const WordSet& a, const WordSet& b) {
  if (b.empty()) return 0;
  size_t n = 0;
  for (const std::string& w : a) n += b.contains(w) ? 1 : 0;
  return n;
}

WordSet input_words(const InputSpec& input) {
  WordSet set;
  for (std::string& w : key_words(input.meaning)) insert_word(set, std::move(w));
  for (std::string& part : symbol_parts(input.symbol))
    if (!part.empty()) insert_word(set, std::move(part));
  return set;
}

std::vector<std::string> read_symbol_words(std::string_view text) {
  std::string spaced = lower_case(text);
  for (char& c : spaced)
    if (c == '-' || c == '_') c = ' ';
  return split_word_tokens(model_text_tokens(spaced));
}

bool cap_has_word(const std::vector<CapEntry>& caps, size_t i, std::string_view word) {
  for (const WordField& field : caps[i].word_fields)
    if (field.words.contains(word)) return true;
  return false;
}

namespace {

// Whether the word at `p` is the letter of a coordinate axis ("the x-axis", "the y axis"): it
// names a line, not the coordinate of a value beside it ("reflect 2, 5 in the x-axis").
bool axis_letter(const std::vector<Token>& tokens, size_t p) {
  const std::string& w = tokens[p].lower;
  if (w == "x-axis" || w == "y-axis" || w == "z-axis") return true;
  return (w == "x" || w == "y" || w == "z") && p + 1 < tokens.size() &&
         (tokens[p + 1].lower == "axis" || tokens[p + 1].lower == "axes");
}

// Whether the token at `p` states a value: a number, a list, "=" or ":" before anything but
// a question mark ("side c = ?" asks it), or "is", "equals" or "of" before a number ("side c
// is 7", "a side c of 7").
bool states_a_value(const std::vector<Token>& tokens, size_t p) {
  if (p >= tokens.size()) return false;
  const Token& t = tokens[p];
  if (t.kind == TokenKind::Symbol && (t.text == "=" || t.text == ":"))
    return p + 1 < tokens.size() && tokens[p + 1].text != "?";
  if (labels_next_value(t)) return true;
  return (t.lower == "is" || t.lower == "equals" || t.lower == "of") && p + 1 < tokens.size() &&
         (tokens[p + 1].kind == TokenKind::Number || tokens[p + 1].kind == TokenKind::List);
}

bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool is_letter_token(const Token& t) { return t.kind == TokenKind::Word && t.text.size() == 1 && is_ascii_letter(t.text[0]); }

// Whether the letter at `p` stands in a list of letters ("sides a, b and c are 5, 6, 7"):
// those label the values listed after them, one each. With `strict`, a letter after the comma
// that a word of the sentence ("median B, a triangle with ...") or a value of its own
// ("altitude C, a: 5, b: 6") follows goes on no list.
bool in_letter_list(const std::vector<Token>& tokens, size_t p, bool strict = false) {
  const auto joins = [&](size_t q) { return q < tokens.size() && (tokens[q].text == "," || tokens[q].lower == "and"); };
  const auto letter = [&](size_t q) { return q < tokens.size() && is_letter_token(tokens[q]); };
  const auto goes_on = [&](size_t q) {
    if (!strict || q + 1 >= tokens.size()) return true;
    const Token& next = tokens[q + 1];
    if (next.lower == "and" || next.lower == "are") return true;
    return next.kind != TokenKind::Word && !states_one_value(tokens, q + 1);
  };
  return (joins(p + 1) && letter(p + 2) && goes_on(p + 2)) || (p >= 2 && joins(p - 1) && letter(p - 2));
}

// The words a letter of a figure's part follows: "side c", "angle C", "vertex B", "∠B".
constexpr std::array<std::string_view, 5> PART_WORDS = {"side", "angle", "vertex", "corner", "\u2220"};
bool is_part_word(std::string_view w) {
  return std::find(PART_WORDS.begin(), PART_WORDS.end(), singular_noun(w)) != PART_WORDS.end();
}

// The words that say which vertex or side a result is of: "the median from C", "the altitude
// to c", "the angle at B", "the side opposite A", "the altitude on b".
constexpr std::array<std::string_view, 5> PART_PREPOSITIONS = {"from", "to", "at", "opposite", "on"};

// ... and, of a capability whose results that letter tells apart, also "the median through C",
// "the barycentric coordinate for C", "the weight of B", "the altitude onto side b": no other
// letter of the question may be read so ("for x = 2", "of x^2").
constexpr std::array<std::string_view, 12> PICKING_WORDS = {"from",    "to",   "at",  "opposite", "on",     "onto",
                                                            "through", "thru", "for", "of",       "toward", "towards"};

// Whether a value starts at the token: a number, a list or tuple, a set in braces.
bool starts_value(const Token& t) {
  return t.kind == TokenKind::Number || t.kind == TokenKind::List || (t.kind == TokenKind::Symbol && t.text == "{");
}

// Whether the word before `p` is given a list of its own there: "A(0, 0)", "A = (1, 1)", "B:
// (5, 1)", "A = {(0, 0), (1, 0)}". A point or a set is named so, whatever picks it elsewhere.
bool names_a_list(const std::vector<Token>& tokens, size_t p) {
  if (p < tokens.size() && tokens[p].kind == TokenKind::Symbol && (tokens[p].text == "=" || tokens[p].text == ":")) ++p;
  return p < tokens.size() && (tokens[p].kind == TokenKind::List || tokens[p].text == "{");
}

}  // namespace

bool is_picking_word(std::string_view w) {
  return std::find(PICKING_WORDS.begin(), PICKING_WORDS.end(), w) != PICKING_WORDS.end();
}

bool states_one_value(const std::vector<Token>& tokens, size_t p) {
  if (p >= tokens.size()) return false;
  const Token& t = tokens[p];
  if ((t.kind == TokenKind::Symbol && (t.text == "=" || t.text == ":")) || t.lower == "is" || t.lower == "equals" ||
      t.lower == "of")
    ++p;
  if (p >= tokens.size() || !starts_value(tokens[p])) return false;
  if (tokens[p].kind != TokenKind::Number) return true;
  size_t q = p + 1;
  if (q < tokens.size() && tokens[q].text == ",") ++q;
  if (q < tokens.size() && tokens[q].lower == "and") ++q;
  return q == p + 1 || q >= tokens.size() || tokens[q].kind != TokenKind::Number;
}

namespace {

// Whether the member letter at `p` picks a member: after a word that says which vertex or side
// ("from", "through", "for", "of", "to side", "of angle", "at vertex"), whatever follows it,
// for that word makes it a pick ("the median to side c = 8" is no statement of c); after a
// part's noun alone ("side c") or a result's name ("the median c") unless a value of its own
// follows ("side c = 7", "c 8").
bool picks_member(const std::vector<Token>& tokens, size_t p) {
  const Token& before = tokens[p - 1];
  const bool capital = tokens[p].text[0] >= 'A' && tokens[p].text[0] <= 'Z';
  if (before.kind != TokenKind::Word) return false;
  if (is_part_word(before.lower)) {
    return (p >= 2 && is_picking_word(tokens[p - 2].lower)) || !states_one_value(tokens, p + 1);
  }
  if (is_picking_word(before.lower)) {
    // "to a 6 cm side", "of a triangle": a lower-case "a" followed by a word or a value is
    // the article.
    if (capital || tokens[p].lower != "a") return true;
    return p + 1 >= tokens.size() || (tokens[p + 1].kind == TokenKind::Symbol && tokens[p + 1].text != "(");
  }
  return !is_stopword(before.lower) && code_point_count(before.text) >= 3 && (capital || tokens[p].lower != "a") &&
         !states_one_value(tokens, p + 1);
}

// The family of like results an output belongs to, told apart by a letter: its symbol's base
// and letter ("median" and 'c' of median_c), or its meaning with the one capital letter it
// writes alone blanked ("weight of _" and 'b' of "weight of B").
std::optional<std::pair<std::string, char>> lettered_member(const OutputSpec& output) {
  const std::string symbol = lower_case(output.symbol);
  const size_t n = symbol.size();
  if (n >= 3 && symbol[n - 2] == '_' && is_ascii_letter(symbol[n - 1]))
    return std::make_pair(symbol.substr(0, n - 2), symbol[n - 1]);
  const std::string& m = output.meaning;
  const auto word_char = [&](size_t i) {
    return i < m.size() && (std::isalnum(static_cast<unsigned char>(m[i])) || m[i] == '_' || m[i] == '\'');
  };
  std::optional<std::pair<std::string, char>> member;
  for (size_t i = 0; i < m.size(); ++i) {
    if (m[i] < 'A' || m[i] > 'Z' || (i > 0 && word_char(i - 1)) || word_char(i + 1)) continue;
    if (member) return std::nullopt;
    // A meaning that is the letter alone ("V", "E", "F" of a solid's counts) names no family.
    if (m.find_first_not_of(" ", 0) == i && m.find_first_not_of(" ", i + 1) == std::string::npos) return std::nullopt;
    std::string base = m;
    base[i] = '_';
    member = std::make_pair(std::move(base), static_cast<char>(m[i] - 'A' + 'a'));
  }
  return member;
}

}  // namespace

char member_letter(const OutputSpec& output) {
  const std::optional<std::pair<std::string, char>> m = lettered_member(output);
  return m ? m->second : '\0';
}

std::string member_letters(const Procedure& procedure) {
  std::vector<std::pair<std::string, char>> members;
  for (const OutputSpec& o : procedure.outputs)
    if (std::optional<std::pair<std::string, char>> m = lettered_member(o)) members.push_back(std::move(*m));
  std::string letters;
  for (const std::pair<std::string, char>& member : members) {
    const bool sibling = std::any_of(members.begin(), members.end(), [&](const auto& m) {
      return m.first == member.first && m.second != member.second;
    });
    if (sibling && letters.find(member.second) == std::string::npos) letters.push_back(member.second);
  }
  return letters;
}

bool introduces_figure_part(const std::vector<Token>& tokens, size_t p, std::string_view members) {
  if (p >= tokens.size()) return false;
  if (is_part_word(tokens[p].lower)) return names_figure_part(tokens, p + 1, members);
  if (!is_picking_word(tokens[p].lower)) return false;
  size_t q = p + 1;
  if (q < tokens.size() && is_part_word(tokens[q].lower)) ++q;
  return q < tokens.size() && is_letter_token(tokens[q]) &&
         members.find(tokens[q].lower[0]) != std::string_view::npos && names_figure_part(tokens, q, members);
}

bool names_figure_part(const std::vector<Token>& tokens, size_t p, std::string_view members) {
  if (p == 0 || p >= tokens.size() || !is_letter_token(tokens[p])) return false;
  if (members.find(tokens[p].lower[0]) != std::string_view::npos) {
    return !in_letter_list(tokens, p, true) && !names_a_list(tokens, p + 1) && picks_member(tokens, p);
  }
  if (states_a_value(tokens, p + 1) || in_letter_list(tokens, p)) return false;
  const Token& before = tokens[p - 1];
  const char letter = tokens[p].text[0];
  const bool capital = letter >= 'A' && letter <= 'Z';
  // ("corner" may have been read as the capability's "vertices")
  if (is_part_word(before.lower)) return true;
  if (before.kind != TokenKind::Word) return false;
  // A lower-case "a" after a preposition is the article: "from a point", "to a line".
  if (std::find(PART_PREPOSITIONS.begin(), PART_PREPOSITIONS.end(), before.lower) != PART_PREPOSITIONS.end())
    return capital || letter != 'a';
  // "the median c", "altitude C": the letter right after the name of what is asked.
  return !is_stopword(before.lower) && code_point_count(before.text) >= 3 && (capital || letter != 'a');
}

std::vector<WeightedWord> read_context_words(const std::vector<Token>& tokens, size_t at, size_t extra,
                                             size_t skip_begin, size_t skip_end, std::string_view members) {
  std::vector<WeightedWord> out;
  // A vertex's or a side's letter, and the word that introduces it ("vertex" of "from vertex
  // C", "side" of "to side c"), name the result asked, not the value.
  const auto skipped = [&](size_t p) {
    return (p >= skip_begin && p < skip_end) || axis_letter(tokens, p) || names_figure_part(tokens, p, members) ||
           introduces_figure_part(tokens, p, members);
  };
  size_t taken = 0;
  for (size_t p = at; p-- > 0;) {
    const Token& t = tokens[p];
    if (stops_context(t)) break;
    if (t.kind != TokenKind::Word) continue;
    if (!skipped(p)) append_context_word(out, t, taken < 2 ? 1.0f : 0.8f);
    if (++taken == 6) break;
  }
  taken = 0;
  // "90°", "90 deg": the unit is the word "degrees" written after the value.
  for (size_t p = at + 1; p <= at + extra && p < tokens.size(); ++p)
    if (tokens[p].text == "\u00b0" || tokens[p].lower == "deg" || tokens[p].lower == "degree" || tokens[p].lower == "degrees") {
      out.push_back({normalize_word("degrees"), 1.5f});
      taken = 1;
      break;
    }
  for (size_t p = at + extra + 1; p < tokens.size(); ++p) {
    const Token& t = tokens[p];
    if (stops_context(t)) break;
    if (t.kind != TokenKind::Word) continue;
    // Words followed by a value label that value ("radius 2 height 9": height is 9's; "outer
    // radius 9 inner radius 4": "inner radius" is 4's).
    if (labels_a_later_value(tokens, p)) break;
    if (!skipped(p)) append_context_word(out, t, taken == 0 ? 1.5f : 0.5f);
    if (++taken == 3) break;
  }
  return out;
}

float score_context_words(const std::vector<WeightedWord>& words, const WordSet& set, const WordWeights& weights) {
  if (words.empty() || set.empty()) return 0.0f;
  float score = 0.0f;
  WordSet counted;
  for (const WeightedWord& w : words) {
    if (!set.contains(w.word) || insert_word(counted, w.word)) continue;
    auto it = weights.find(w.word);
    const float factor = it == weights.end() ? 1.0f : std::max(it->second, 0.5f);
    score += w.weight * factor;
  }
  return score;
}

bool input_in_class(const InputSpec& input, InputClass cls) {
  const InputType t = input.type;
  switch (cls) {
    case InputClass::Lists: return t == InputType::Vector || t == InputType::Matrix || t == InputType::Edges;
    case InputClass::Numbers: return t == InputType::Number || t == InputType::Integer;
    case InputClass::Choices: return t == InputType::Choice;
  }
  return false;
}

}  // namespace ov
