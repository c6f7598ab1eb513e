// The asked clause and noun phrases of a question.
#include "reader/internal/phrases.h"

#include <algorithm>
#include <array>
#include <optional>

#include "base/text.h"
#include "reader/internal/equations.h"
#include "reader/internal/number_notation.h"
#include "reader/internal/values.h"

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

constexpr std::array<std::string_view, 62> PHRASE_BREAKS = {
    "given", "with", "when", "if", "where", "using", "that", "which", "whose", "assuming", "for",
    "from", "of", "in", "at", "to", "by", "on", "after", "before", "under", "between",
    "while", "as", "than", "and", "or", "is", "are", "was", "were", "be", "will",
    "does", "do", "would", "should", "can", "could", "must", "has", "have", "had",
    "about", "around", "over", "across", "among", "within", "per", "versus", "vs", "into",
    "onto", "through", "opposite", "lie", "lies", "lying", "along",
    // Adverbs that close a question ("its y-coordinate now?", "x-coordinate please").
    "now", "please"};

constexpr std::array<std::string_view, 29> LEAD_FILLERS = {
    "a", "is", "an", "be", "are", "was", "the", "its", "new", "were", "this", "that", "will", "much", "many",
    "their", "these", "would", "value", "exact", "total", "values", "needed", "required", "expected",
    "resulting", "numerical", "approximate", "corresponding"};

constexpr std::array<std::string_view, 10> QUALIFIER_FILLERS = {"a",   "an",   "of",   "the",   "its",
                                                                "for", "this", "each", "these", "their"};

constexpr std::array<std::string_view, 5> QUALIFIER_OPENERS = {"of", "in", "for", "about", "around"};

// Words that make a two-word label of the word after them: "outer radius 9", "half angle 45",
// "cap height 5", "sphere radius 5". Before a label that a value follows, such a word is the
// label's, not the asked phrase's: "ring area outer radius 9" asks for the area.
constexpr std::array<std::string_view, 15> LABEL_MODIFIERS = {"outer", "inner", "major", "minor", "half",
                                                              "upper", "lower", "top",   "bottom", "base",
                                                              "tube",  "cap",   "sphere", "slant", "central"};

constexpr size_t MAX_HEAD = 8;
constexpr size_t MAX_QUALIFIER = 6;

template <size_t N>
bool in(const std::array<std::string_view, N>& table, std::string_view w) {
  return std::find(table.begin(), table.end(), w) != table.end();
}

// The noun an adverb of "how" asks for: "how long" a length, "how far" a distance; "how
// large" and "how big" ask for the subject itself (empty noun).
struct HowWord {
  std::string_view adverb;
  std::string_view noun;
};
constexpr std::array<HowWord, 10> HOW_WORDS = {{{"long", "length"},
                                               {"far", "distance"},
                                               {"close", "distance"},
                                               {"tall", "height"},
                                               {"high", "height"},
                                               {"wide", "width"},
                                               {"deep", "depth"},
                                               {"thick", "thickness"},
                                               {"large", ""},
                                               {"big", ""}}};

// "How much ... does it hold?", "how much cardboard covers it?": the verb of an amount says
// what is measured, the space a solid holds or the area a surface covers.
struct AmountVerb {
  std::string_view verb;
  std::string_view noun;
};
constexpr std::array<AmountVerb, 16> AMOUNT_VERBS = {{{"hold", "volume"},
                                                      {"fill", "volume"},
                                                      {"fills", "volume"},
                                                      {"holds", "volume"},
                                                      {"fit", "volume"},
                                                      {"fits", "volume"},
                                                      {"contain", "volume"},
                                                      {"contains", "volume"},
                                                      {"inside", "volume"},
                                                      {"enclose", "volume"},
                                                      {"encloses", "volume"},
                                                      {"space", "volume"},
                                                      {"cover", "area"},
                                                      {"covers", "area"},
                                                      {"surface", "area"},
                                                      {"share", "area"}}};

// What a material measures when a question asks "how much" of it: a sheet or a coat covers an
// area, a bulk fills a volume, a strand runs a length.
struct Material {
  std::string_view word;
  std::string_view noun;
};
constexpr std::array<Material, 25> MATERIALS = {{{"cardboard", "area"}, {"paper", "area"},   {"canvas", "area"},
                                                 {"paint", "area"},
                                                 {"cloth", "area"},     {"fabric", "area"},  {"foil", "area"},
                                                 {"wallpaper", "area"}, {"carpet", "area"},  {"dough", "volume"},
                                                 {"concrete", "volume"}, {"cement", "volume"}, {"water", "volume"},
                                                 {"sand", "volume"},    {"soil", "volume"},  {"clay", "volume"},
                                                 {"wax", "volume"},     {"oil", "volume"},   {"air", "volume"},
                                                 {"wire", "length"},    {"rope", "length"},  {"string", "length"},
                                                 {"thread", "length"},  {"ribbon", "length"}, {"fencing", "length"}}};

// Words for the whole of what is covered: "covers its outside" covers its whole surface.
constexpr std::array<std::string_view, 7> WHOLE_WORDS = {"outside", "surface", "exterior", "whole", "it", "them", "all"};

// The prepositions before a "which" that relates the noun before them: "the point at which".
constexpr std::array<std::string_view, 9> RELATIVE_PREPOSITIONS = {"at", "in", "on", "by", "to", "from", "through",
                                                                  "into", "along"};

// Words that open the subject of a clause: "at which the line ...", "in which they ...".
constexpr std::array<std::string_view, 12> CLAUSE_SUBJECTS = {"the", "a",    "an",    "its",   "their", "it",
                                                              "they", "this", "these", "those", "both",  "each"};

// The verb after which the subject of "how big is ...", "how big can its radius be" stands.
constexpr std::array<std::string_view, 10> SUBJECT_VERBS = {"is",  "are",    "was",   "were",  "does",
                                                            "do",  "can",    "could", "must",  "should"};

// The adverbs that close a phrasal verb ("end up", "turn out").
constexpr std::array<std::string_view, 4> VERB_PARTICLES = {"up", "out", "off", "down"};

bool is_sentence_mark(const Token& t) {
  return t.kind == TokenKind::Symbol && (t.text == "." || t.text == "?" || t.text == "!" || t.text == ";");
}

bool is_symbol(const Token& t, std::string_view text) { return t.kind == TokenKind::Symbol && t.text == text; }

// A word right before a value, "=" or ":" labels that value ("radius 6", "r = 2"), so it is
// no part of a noun phrase; a number that opens a run of coordinates ("polygon area 0 0,
// 8 0") is a list of the phrase, not a labelled value.
bool labels_value(const std::vector<Token>& tokens, size_t d, size_t c) {
  // "radius about 3": a value given roughly is still the one its word labels.
  if (d + 2 < c && tokens[d + 1].kind == TokenKind::Word && is_approximation_word(tokens[d + 1].lower) &&
      (tokens[d + 2].kind == TokenKind::Number || is_unread_number(tokens[d + 2])))
    ++d;
  if (d + 1 >= c) return false;
  const Token& next = tokens[d + 1];
  if (is_symbol(next, "=")) return true;
  // "points: (0, 0), ...", "points: A(1, 2) ..." label values; "intersection points: circle
  // centre (0, 0) ...", words alone opening a question with values, name the result before the
  // object it is of. (A capability's name, "Regular polygon: area, perimeter", states none.)
  if (is_symbol(next, ":")) {
    const auto it = [&](size_t k) { return tokens.begin() + static_cast<std::ptrdiff_t>(k); };
    const bool opens = std::all_of(tokens.begin(), it(d + 1), [](const Token& t) { return t.kind == TokenKind::Word; });
    const bool values = std::any_of(it(std::min(d + 2, c)), it(c), [](const Token& t) {
      return t.kind == TokenKind::Number || t.kind == TokenKind::List;
    });
    return !(opens && values && d + 2 < c && tokens[d + 2].kind == TokenKind::Word &&
             code_point_count(tokens[d + 2].text) >= 3 && !is_unread_number(tokens[d + 2]));
  }
  // A number left unread stays a value its word labels ("radius 2 blorps").
  if (is_unread_number(next)) return true;
  if (next.kind != TokenKind::Number) return false;
  // "conic type 4x^2 + 9y^2 = 36": a coefficient written against its variable opens an equation.
  if (d + 2 < c && tokens[d + 2].kind == TokenKind::Word && !tokens[d + 2].after_space &&
      (tokens[d + 2].lower == "x" || tokens[d + 2].lower == "y" || tokens[d + 2].lower == "z"))
    return false;
  return !(d + 2 < c && tokens[d + 2].kind == TokenKind::Number);
}

// Participles that may follow a noun and open a clause about it ("a tangent drawn from",
// "the triangle formed by"); regular ones end in "ed".
constexpr std::array<std::string_view, 12> PARTICIPLES = {"drawn", "given",   "made", "shown", "taken",  "written",
                                                          "cut",   "built",   "held", "laid",  "chosen", "seen"};

// A participle after the head that a phrase break follows ends the head: "the tangent drawn
// from (8, 6)" asks for the tangent.
bool opens_participle_clause(const std::vector<Token>& tokens, size_t d, size_t c, std::string_view w) {
  const bool participle = (w.size() > 4 && w.ends_with("ed")) || in(PARTICIPLES, w);
  if (!participle || d + 1 >= c || tokens[d + 1].kind != TokenKind::Word) return false;
  return in(PHRASE_BREAKS, tokens[d + 1].lower);
}

bool is_asking_token(const Token& t) { return t.kind == TokenKind::Word && is_ask_word(t.lower); }

// Where a question without an asking word asks after a colon: the last ":" whose sentence
// ends the question with "?", or that only words follow ("frustum r1 = 5, r2 = 2, h = 4:
// slant height"). A label's colon ("plane 1: 3x + 4z = 12") is none.
std::optional<size_t> closing_colon(const std::vector<Token>& tokens) {
  if (tokens.empty()) return std::nullopt;
  const bool question = is_symbol(tokens.back(), "?");
  for (size_t i = tokens.size() - 1; i-- > 0;) {
    if (is_sentence_mark(tokens[i])) return std::nullopt;
    if (is_symbol(tokens[i], ":")) {
      if (question) return i;
      const bool words_only = std::all_of(tokens.begin() + static_cast<std::ptrdiff_t>(i) + 1, tokens.end(), [](const Token& t) {
        return t.kind == TokenKind::Word || is_sentence_mark(t);
      });
      return words_only && i + 1 < tokens.size() && tokens[i + 1].kind == TokenKind::Word ? std::optional<size_t>(i)
                                                                                            : std::nullopt;
    }
    if (!question && tokens[i].kind != TokenKind::Word) return std::nullopt;
  }
  return std::nullopt;
}

// "y = x^3 - 2x: curvature at x = 1", "y = x^3 + x curvature at x = 1": a graph's
// polynomial equation, stated first, is passed over as a value is, up to the word that follows.
size_t past_graph_equation(const std::vector<Token>& tokens, size_t p, size_t end) {
  const auto variable = [](const Token& t) {
    return t.kind == TokenKind::Word && (t.lower == "x" || t.lower == "y" || t.lower == "z");
  };
  if (p + 3 >= end || !variable(tokens[p]) || !is_symbol(tokens[p + 1], "=")) return p;
  for (const PolynomialEquation& eq : find_polynomial_equations(tokens)) {
    if (eq.begin != p) continue;
    const size_t q = eq.end;
    if (q >= end) return p;
    if (is_symbol(tokens[q], ",") || is_symbol(tokens[q], ":") || is_symbol(tokens[q], ";"))
      return q + 1 < end ? q + 1 : p;
    // The next word opens the asked words, unless it joins the equation to more ("and y = 2").
    return tokens[q].kind == TokenKind::Word && !is_stopword(tokens[q].lower) ? q : p;
  }
  return p;
}

// After a closing colon, the values stated before the asked words: "cone: r = 6, h = 8,
// total surface area?" asks after the last comma of its labelled values. A graph's equation
// before them is passed over too.
size_t past_stated_values(const std::vector<Token>& tokens, size_t from, size_t end) {
  size_t p = past_graph_equation(tokens, from, end);
  while (p + 2 < end && tokens[p].kind == TokenKind::Word && (is_symbol(tokens[p + 1], "=") || is_symbol(tokens[p + 1], ":")) &&
         (tokens[p + 2].kind == TokenKind::Number || tokens[p + 2].kind == TokenKind::List)) {
    size_t q = p + 3;
    while (q < end && !is_symbol(tokens[q], ",")) {
      if (tokens[q].kind == TokenKind::Word && q + 1 < end && is_symbol(tokens[q + 1], "=")) break;
      ++q;
    }
    if (q >= end) return from;  // only values: the phrase is theirs
    p = is_symbol(tokens[q], ",") ? q + 1 : q;
  }
  return p;
}

// Words that may stand beside an axis in a closing fragment: "New x?", "its y-coordinate".
constexpr std::array<std::string_view, 7> AXIS_FRAGMENT_WORDS = {"new", "its", "the", "please", "now", "coordinate",
                                                                 "value"};

bool is_axis_word(std::string_view w) {
  const size_t cut = w.find("coordinate");
  std::string_view axis = cut == std::string_view::npos ? w : w.substr(0, cut);
  if (!axis.empty() && axis.back() == '-') axis.remove_suffix(1);
  if (cut != std::string_view::npos && w.substr(cut) != "coordinate") return false;
  return axis.size() == 1 && (axis[0] == 'x' || axis[0] == 'y' || axis[0] == 'z');
}

// The tokens [begin, end) of the question's last sentence, its closing marks left out.
std::pair<size_t, size_t> last_sentence(const std::vector<Token>& tokens) {
  size_t end = tokens.size();
  while (end > 0 && is_sentence_mark(tokens[end - 1])) --end;
  size_t begin = end;
  while (begin > 0 && !is_sentence_mark(tokens[begin - 1])) --begin;
  return {begin, end};
}

// "Where do the segments cross? y-coordinate", "New x?", "x-coordinate please.": a closing
// sentence of one axis alone, after a sentence that states the problem, asks for that
// coordinate. Its start, or none.
std::optional<size_t> closing_axis(const std::vector<Token>& tokens) {
  auto [begin, end] = last_sentence(tokens);
  // "rotate (3, 0, 4) 60 degrees around the z axis, y?": so does a last clause after a comma,
  // or after a dash that parts it ("... = 2 — x coordinate").
  const auto dash_apart = [&](size_t i) {
    return is_symbol(tokens[i], "-") && (tokens[i].dash != DashMark::Hyphen ||
                                         (tokens[i].after_space && i + 1 < tokens.size() && tokens[i + 1].after_space));
  };
  if (begin == 0)
    for (size_t i = end; i-- > 1;)
      if (is_symbol(tokens[i], ",") || dash_apart(i)) {
        begin = i + 1;
        break;
      }
  if (begin == 0 || end - begin > 4) return std::nullopt;
  size_t axes = 0;
  for (size_t i = begin; i < end; ++i) {
    if (tokens[i].kind != TokenKind::Word) return std::nullopt;
    if (is_axis_word(tokens[i].lower)) {
      ++axes;
    } else if (!in(AXIS_FRAGMENT_WORDS, tokens[i].lower)) {
      return std::nullopt;
    }
  }
  return axes == 1 ? std::optional<size_t>(begin) : std::nullopt;
}

// The start of a sentence that opens with "where" after the last asking word (at `start`;
// `asking` false when the question has none): "Reflect P(4, 0) in y = 2x. Where does it land?"
std::optional<size_t> where_sentence(const std::vector<Token>& tokens, size_t start, bool asking) {
  std::optional<size_t> found;
  for (size_t i = 0; i < tokens.size(); ++i) {
    // "polygon 0 0, 3 0, 3 1: where is P?": a colon opens the asked sentence too.
    const bool opens = i == 0 || is_sentence_mark(tokens[i - 1]) || is_symbol(tokens[i - 1], ":");
    if (opens && tokens[i].kind == TokenKind::Word && tokens[i].lower == "where" && (!asking || i > start)) found = i;
  }
  return found;
}

// "Where is the circumcentre", "where do the lines ... intersect": the subject after the verb;
// the verb of "do" that closes the sentence ("where does it land") is no part of it.
AskedPhrase where_phrase(const std::vector<Token>& tokens, size_t at) {
  AskedPhrase out;
  out.asked = out.where = true;
  size_t end = tokens.size();
  for (size_t i = at + 1; i < tokens.size(); ++i)
    if (is_sentence_mark(tokens[i])) {
      end = i;
      break;
    }
  const size_t verb = at + 1;
  const bool has_verb = verb < end && tokens[verb].kind == TokenKind::Word && in(SUBJECT_VERBS, tokens[verb].lower);
  out.words = read_phrase_words(tokens, has_verb ? verb + 1 : end, end);
  const bool does = has_verb && (tokens[verb].lower == "does" || tokens[verb].lower == "do");
  if (does && out.words.head.size() >= 2 && out.words.end == end && out.words.qualifier.empty()) {
    // A particle goes with the verb before it: "where does it end up", "where does it wind up".
    if (out.words.head.size() >= 3 && in(VERB_PARTICLES, out.words.head.back())) {
      out.words.head.pop_back();
      --out.words.end;
    }
    out.words.head.pop_back();
    --out.words.end;
  }
  return out;
}

// "..., as a solid angle": the start of the noun phrase that an "as a" names, or none.
std::optional<size_t> named_as(const std::vector<Token>& tokens, size_t from, size_t end) {
  for (size_t i = from; i + 2 < end; ++i)
    if (tokens[i].lower == "as" && (tokens[i + 1].lower == "a" || tokens[i + 1].lower == "an") &&
        tokens[i + 2].kind == TokenKind::Word)
      return i + 2;
  return std::nullopt;
}

// "rectangle 9 by 40 diagonal", "truncated cone radii 6 and 4 height 3 total surface area":
// the words that close a question after its last value, when they are no unit or count of
// it. Their start, or none.
std::optional<size_t> closing_words(const std::vector<Token>& tokens) {
  size_t end = tokens.size();
  while (end > 0 && is_sentence_mark(tokens[end - 1])) --end;
  size_t begin = end;
  while (begin > 0 && tokens[begin - 1].kind == TokenKind::Word) --begin;
  if (begin == end || begin == 0) return std::nullopt;
  // "sector radius 5, angle 60, arc length?": a clause of words alone after the last value's
  // comma, or after a dash set apart by spaces ("... 0 6 - weight of the second vertex?"), is
  // the asked phrase too; nothing there measures the value before it.
  const bool separated = is_symbol(tokens[begin - 1], ",") ||
                         (is_symbol(tokens[begin - 1], "-") && tokens[begin - 1].after_space && tokens[begin].after_space);
  // "rotate (1, 2, 3) 90 degrees about the x axis, r?": a few words asked after the last comma
  // are asked whatever stands before it, a symbol too.
  const bool asked_fragment = separated && end < tokens.size() && is_symbol(tokens.back(), "?") && end - begin <= 3;
  // The value before the comma may end in its unit: "angle 60 degrees, arc length".
  const auto value_ends_at = [&](size_t k) {
    if (tokens[k].kind == TokenKind::Number || tokens[k].kind == TokenKind::List) return true;
    for (size_t n = k; n > 0 && k - n < 3; --n)
      if (tokens[n - 1].kind == TokenKind::Number) {
        const std::optional<UnitReading> unit = value_unit_after(tokens, n - 1);
        return unit && unit->span == k - n + 1;
      }
    return false;
  };
  const bool after_comma = begin >= 2 && separated && (value_ends_at(begin - 2) || asked_fragment);
  // "triangle (0,0), (8,0), (2,5) perimeter": a point closes the values as a number does.
  const bool after_value = tokens[begin - 1].kind == TokenKind::Number || tokens[begin - 1].kind == TokenKind::List;
  if (!after_comma && !after_value) return std::nullopt;
  // "cone radius 6 height 3 total surface area": a filler may open the words ("total").
  size_t head = begin;
  while (head < end && in(LEAD_FILLERS, tokens[head].lower)) ++head;
  if (head == end) return std::nullopt;
  const Token& first = tokens[head];
  if ((code_point_count(first.text) < 3 && !asked_fragment) || in(PHRASE_BREAKS, first.lower)) return std::nullopt;
  // A plural right after the number is what it counts or measures ("180 degrees", "7 sides").
  if (!after_comma && tokens[begin - 1].kind == TokenKind::Number &&
      (read_unit_after(tokens, tokens.size(), begin - 1) || normalize_word(tokens[begin].lower) != tokens[begin].lower))
    return std::nullopt;
  return begin;
}

// What "how high" asks when the clause says above what: above the x-axis, the point's y;
// above the xy-plane, its z; above a plane or line, the distance from it; else a height.
std::string height_above(const std::vector<Token>& tokens, size_t from, size_t end) {
  for (size_t i = from; i + 1 < end; ++i) {
    if (tokens[i].lower != "above") continue;
    size_t at = i + 1;
    if (at < end && tokens[at].lower == "the") ++at;
    if (at >= end || tokens[at].kind != TokenKind::Word) break;
    const std::string& w = tokens[at].lower;
    if (w == "x-axis") return "y";
    if (w == "xy-plane") return "z";
    if (w == "plane" || w == "line") return "distance";
    break;
  }
  return "height";
}

}  // namespace

bool asks_amount_of_material(const std::vector<Token>& tokens) {
  for (size_t i = 0; i + 2 < tokens.size(); ++i)
    if (tokens[i].lower == "how" && tokens[i + 1].lower == "much" &&
        std::any_of(MATERIALS.begin(), MATERIALS.end(), [&](const Material& m) { return m.word == tokens[i + 2].lower; }))
      return true;
  return false;
}

bool is_ask_word(std::string_view lower) { return in(ASK_WORDS, lower) || lower == "what's" || lower == "whats"; }

// Whether the "which" at `i` relates the noun before its preposition to a clause with a subject
// of its own ("the point at which the line meets the plane", "the point at which y = 2x - 4
// crosses ...") rather than asks ("At which point do they meet?", "intersect at which x?").
bool relative_which(const std::vector<Token>& tokens, size_t i) {
  if (tokens[i].lower != "which" || i < 2 || i + 1 >= tokens.size() || !in(RELATIVE_PREPOSITIONS, tokens[i - 1].lower) ||
      tokens[i - 2].kind != TokenKind::Word || is_stopword(tokens[i - 2].lower))
    return false;
  const bool equation = i + 2 < tokens.size() && tokens[i + 2].text == "=";
  return in(CLAUSE_SUBJECTS, tokens[i + 1].lower) || equation;
}

std::pair<size_t, size_t> find_asked_clause(const std::vector<Token>& tokens) {
  size_t start = 0;
  bool asking = false;
  for (size_t i = 0; i < tokens.size(); ++i)
    if (tokens[i].kind == TokenKind::Word && is_ask_word(tokens[i].lower) && !relative_which(tokens, i))
      start = i, asking = true;
  // "A drone hovers at (3, 3). ... Is the drone inside the zone?": without an asking word, a
  // closing yes/no question is the asked clause, not the story before it.
  if (!asking && !tokens.empty() && is_symbol(tokens.back(), "?")) {
    const size_t begin = last_sentence(tokens).first;
    if (begin > 0 && begin < tokens.size() && tokens[begin].kind == TokenKind::Word &&
        in(SUBJECT_VERBS, tokens[begin].lower))
      start = begin;
  }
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
  out.begin = out.end = std::min(from, c);
  while (d < c) {
    const Token& t = tokens[d];
    if (t.kind == TokenKind::Word) {
      std::string w = without_apostrophes(t.lower);
      if (out.head.empty()) {
        // "the two farthest points": a count before the noun says how many, not what.
        const bool count = is_count_word(w) && d + 1 < c && tokens[d + 1].kind == TokenKind::Word &&
                           !is_count_word(tokens[d + 1].lower);
        if (in(LEAD_FILLERS, w) || count) {
          ++d;
          continue;
        }
        out.begin = d;
      } else if (in(PHRASE_BREAKS, w) || opens_participle_clause(tokens, d, c, w)) {
        break;
      } else if (labels_value(tokens, d, c)) {
        if (out.head.size() >= 2 && in(LABEL_MODIFIERS, out.head.back())) {
          out.head.pop_back();
          --d;
        }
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
  out.end = out.head.empty() ? out.begin : d;
  if (d < c && !out.head.empty() && in(QUALIFIER_OPENERS, tokens[d].lower)) {
    for (size_t e = d + 1; e < c && out.qualifier.size() < MAX_QUALIFIER && tokens[e].kind == TokenKind::Word; ++e) {
      std::string w = without_apostrophes(tokens[e].lower);
      if (in(QUALIFIER_FILLERS, w)) continue;
      if (in(PHRASE_BREAKS, w) || labels_value(tokens, e, c)) break;
      out.qualifier.push_back(std::move(w));
      out.end = e + 1;
    }
  }
  return out;
}

AskedPhrase read_asked_phrase(const std::vector<Token>& tokens, bool how_adverbs) {
  AskedPhrase out;
  if (const std::optional<size_t> axis = closing_axis(tokens)) {
    out.asked = true;
    out.words = read_phrase_words(tokens, *axis, last_sentence(tokens).second);
    return out;
  }
  const auto [start, end] = find_asked_clause(tokens);
  const bool asking = start < tokens.size() && is_asking_token(tokens[start]);
  if (const std::optional<size_t> where = where_sentence(tokens, start, asking)) return where_phrase(tokens, *where);
  if (asking) {
    out.asked = true;
    size_t from = start + 1;
    // "Determine whether the polygon ... is convex": a yes/no question, named by no noun;
    // "which of the stations ... is nearest" asks which one, a position in the list.
    const bool which_of = tokens[start].lower == "which" && from < end && (tokens[from].lower == "of" || tokens[from].lower == "one");
    if (which_of || (from < end && (tokens[from].lower == "whether" || tokens[from].lower == "if"))) {
      out.asked = false;
      return out;
    }
    if (how_adverbs && tokens[start].lower == "how" && from < end && tokens[from].kind == TokenKind::Word) {
      const std::string adverb = without_apostrophes(tokens[from].lower);
      for (const HowWord& how : HOW_WORDS) {
        if (how.adverb != adverb) continue;
        // The subject after the verb ("how long is the path"), then the adverb's noun.
        size_t subject = from + 1;
        while (subject < end && !(tokens[subject].kind == TokenKind::Word && in(SUBJECT_VERBS, tokens[subject].lower)))
          ++subject;
        out.words = read_phrase_words(tokens, subject < end ? subject + 1 : end, end);
        // "How big a solid angle does it fill?": the noun after the adverb is asked.
        const bool named = how.noun.empty() && from + 1 < end && (tokens[from + 1].lower == "a" || tokens[from + 1].lower == "an");
        if (named) {
          out.words = read_phrase_words(tokens, from + 1, end);
          if (!out.words.head.empty()) return out;
        }
        // "How far does a robot travel", "how long does the cable hang": the subject of "do"
        // is the object that goes or lies, the adverb's noun alone is asked.
        const bool does = subject < end && (tokens[subject].lower == "does" || tokens[subject].lower == "do");
        if (does && !how.noun.empty()) out.words = PhraseWords{};
        if (out.words.head.empty()) out.words.begin = out.words.end = from;
        out.words.head.resize(std::min(out.words.head.size(), MAX_HEAD - 1));
        if (!how.noun.empty()) {
          out.subject_words = out.words.head.size();
          out.words.head.emplace_back(how.noun == "height" ? height_above(tokens, from, end) : how.noun);
        } else if (const std::optional<size_t> as = named_as(tokens, from, end)) {
          // "How big does the panel look from the origin, as a solid angle?"
          out.words = read_phrase_words(tokens, *as, end);
        }
        return out;
      }
    }
    // "How much ice cream fits inside it?": the amount its verb measures, unless the words
    // after "much" name it ("how much area"); "how much wire", the amount its material
    // measures. A verb that measures another kind than the material ("how much paper fills
    // it") leaves the material as the asked noun, which no capability gives.
    if (how_adverbs && tokens[start].lower == "how" && from < end && tokens[from].lower == "much") {
      const PhraseWords named = read_phrase_words(tokens, from, end);
      const bool measure = !named.head.empty() && (named.head.back() == "area" || named.head.back() == "volume");
      const Material* material = nullptr;
      if (!measure && from + 1 < end && tokens[from + 1].kind == TokenKind::Word)
        for (const Material& m : MATERIALS)
          if (m.word == tokens[from + 1].lower) material = &m;
      std::string_view noun = material != nullptr ? material->noun : std::string_view();
      for (size_t i = from + 1; i < end && !measure; ++i) {
        if (tokens[i].kind != TokenKind::Word) continue;
        // A coat is never in a thing: "how much paint is in the can" asks what the can holds.
        const bool held = tokens[i].lower == "in" || tokens[i].lower == "into" || tokens[i].lower == "within";
        if (material != nullptr && material->noun == "area" && held) noun = material->word;
        for (const AmountVerb& a : AMOUNT_VERBS) {
          if (a.verb != tokens[i].lower) continue;
          if (material != nullptr && a.noun != material->noun) noun = material->word;
          else if (material == nullptr) noun = a.noun;
        }
        if (!noun.empty() && material == nullptr) break;
      }
      if (!noun.empty()) {
        out.words = PhraseWords{};
        out.words.begin = out.words.end = from;
        // "How much cardboard covers its top?": the part covered is asked of; the whole
        // ("its outside", "the surface") adds nothing.
        for (size_t i = from + 1; i < end && noun == "area"; ++i) {
          if (tokens[i].lower != "cover" && tokens[i].lower != "covers") continue;
          for (std::string& w : read_phrase_words(tokens, i + 1, end).head)
            if (!in(WHOLE_WORDS, w)) out.words.head.push_back(std::move(w));
          break;
        }
        out.words.head.emplace_back(noun);
        return out;
      }
    }
    out.words = read_phrase_words(tokens, from, end);
    // "Express the point (2, 1) in barycentric coordinates": the coordinates are asked.
    if (tokens[start].lower == "express")
      for (size_t i = out.words.end; i + 1 < end; ++i) {
        if (tokens[i].kind != TokenKind::Word || tokens[i].lower != "in") continue;
        PhraseWords system = read_phrase_words(tokens, i + 1, end);
        const auto named = std::find(system.head.begin(), system.head.end(), "coordinates");
        if (named != system.head.end()) {
          system.head.erase(named + 1, system.head.end());  // "... coordinates relative to"
          out.words = std::move(system);
        }
        break;
      }
    return out;
  }
  // "the angle at which the lines ... meet": the words of the noun that the relative clause
  // describes are asked.
  for (size_t i = start + 2; i < end && i <= start + 6; ++i) {
    if (tokens[i - 2].kind != TokenKind::Word) break;
    if (!relative_which(tokens, i)) continue;
    out.asked = true;
    out.words = read_phrase_words(tokens, start, i - 1);
    return out;
  }
  if (const std::optional<size_t> colon = closing_colon(tokens)) {
    // "...: do they meet?" asks yes or no, named by no noun.
    if (*colon + 1 < tokens.size() && in(TASK_WORDS, tokens[*colon + 1].lower)) return out;
    out.asked = true;
    out.words = read_phrase_words(tokens, past_stated_values(tokens, *colon + 1, tokens.size()), tokens.size());
    return out;
  }
  // "The diagonals are 6 and 8. Area of the rhombus?": without an asking word, a closing
  // question that opens with a noun is the asked phrase.
  if (!tokens.empty() && is_symbol(tokens.back(), "?")) {
    const auto [begin, last] = last_sentence(tokens);
    if (begin > 0 && begin < last && tokens[begin].kind == TokenKind::Word && !in(TASK_WORDS, tokens[begin].lower)) {
      out.asked = true;
      out.words = read_phrase_words(tokens, past_stated_values(tokens, begin, last), last);
      return out;
    }
  }
  if (tokens.empty() || tokens[0].kind != TokenKind::Word || in(TASK_WORDS, tokens[0].lower)) return out;
  out.asked = true;
  if (const std::optional<size_t> closing = closing_words(tokens)) {
    out.words = read_phrase_words(tokens, *closing, end);
    return out;
  }
  // "d1 = 7, d2 = 9, area of the rhombus?": the labelled values first, then the asked words.
  out.words = read_phrase_words(tokens, past_stated_values(tokens, 0, end), end);
  return out;
}

std::vector<std::string> point_labels(const std::vector<Token>& tokens) {
  std::vector<std::string> labels;
  for (size_t i = 0; i + 1 < tokens.size(); ++i) {
    const Token& t = tokens[i];
    const bool capital = t.kind == TokenKind::Word && t.text.size() == 1 && t.text[0] >= 'A' && t.text[0] <= 'Z';
    if (capital && tokens[i + 1].kind == TokenKind::List && tokens[i + 1].text.starts_with("(")) labels.push_back(t.text);
  }
  return labels;
}

std::pair<size_t, size_t> possessed_mover(const std::vector<Token>& tokens) {
  const auto [start, end] = find_asked_clause(tokens);
  if (start + 3 >= end || end > tokens.size() || tokens[start].lower != "how") return {0, 0};
  const std::string& adverb = tokens[start + 1].lower;
  const bool measure = std::any_of(HOW_WORDS.begin(), HOW_WORDS.end(),
                                   [&](const HowWord& h) { return h.adverb == adverb && !h.noun.empty(); });
  const std::string& verb = tokens[start + 2].lower;
  const std::string& owner = tokens[start + 3].lower;
  if (!measure || (verb != "do" && verb != "does") || (owner != "their" && owner != "its")) return {0, 0};
  size_t p = start + 4;
  while (p < end && tokens[p].kind == TokenKind::Word && !in(PHRASE_BREAKS, tokens[p].lower)) ++p;
  return {start + 4, p};
}

std::vector<std::string> read_asked_words(const std::vector<Token>& tokens) {
  return std::move(read_asked_phrase(tokens).words.head);
}

}  // namespace ov
