// Guards of a capability reading against answering another question than the one asked.
//
// [SECTION] Word tables
// [SECTION] Points on a sphere
// [SECTION] Named objects
// [SECTION] Counted objects
// [SECTION] Cut solids
// [SECTION] Composite figures
// [SECTION] Objects with values of their own
// [SECTION] Closed figures
// [SECTION] Related values
// [SECTION] Asked unit
// [SECTION] Asked output
// [SECTION] Misnamed numbers
#include "reader/internal/question_guards.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <iterator>
#include <string_view>

#include "engine/units.h"
#include "reader/internal/ask_index.h"
#include "reader/internal/number_notation.h"
#include "reader/internal/phrases.h"
#include "reader/internal/values.h"
#include "reader/internal/word_context.h"

namespace ov {

namespace {

// [SECTION] Word tables

// Words that put a question's points on a sphere: without one, "(2, 1)" is a plane point
// and no latitude. "great" counts only before "circle".
constexpr std::array<std::string_view, 20> SPHERE_WORDS = {
    "latitude", "longitude", "lat",   "lon",    "lng",      "earth",   "globe",    "sphere",  "spherical", "geodesic",
    "equator",  "meridian",  "north", "south",  "east",     "west",    "haversine", "nautical", "planet",  "world"};

// What a great circle's "initial" names: "initial bearing", "initial course".
constexpr std::array<std::string_view, 3> INITIAL_COURSES = {"bearing", "course", "heading"};

// The compass letters written after a latitude or longitude ("40.7°N", "74 W").
constexpr std::string_view COMPASS_LETTERS = "nsew";

// An object a question can be about, and the broader objects it is a kind of: a capability
// about a polygon reads a square, one about a triangle does not. Functions have no broader
// object. Only nouns: an adjective ("triangular") qualifies the object the capability names.
struct ObjectWord {
  std::string_view word;
  std::array<std::string_view, 5> broader;
  bool function = false;  // named only by the capability's name, key, keywords or topic: the
                          // formulas of its meanings write "cos a" without being about cosines
};
constexpr ObjectWord OBJECT_WORDS[] = {
    {"square", {"rectangle", "rhombus", "parallelogram", "quadrilateral", "polygon"}},
    {"rectangle", {"parallelogram", "quadrilateral", "polygon"}},
    {"rhombus", {"parallelogram", "quadrilateral", "polygon"}},
    {"parallelogram", {"quadrilateral", "polygon"}},
    {"trapezoid", {"quadrilateral", "polygon"}},
    {"trapezium", {"trapezoid", "quadrilateral", "polygon"}},
    {"kite", {"quadrilateral", "polygon"}},
    {"quadrilateral", {"polygon"}},
    {"triangle", {"polygon"}},
    {"pentagon", {"polygon"}},
    {"hexagon", {"polygon"}},
    {"heptagon", {"polygon"}},
    {"octagon", {"polygon"}},
    {"nonagon", {"polygon"}},
    {"decagon", {"polygon"}},
    {"dodecagon", {"polygon"}},
    {"ellipse", {"conic"}},
    {"parabola", {"conic"}},
    {"hyperbola", {"conic"}},
    {"cube", {"cuboid", "box", "prism", "polyhedron", "platonic"}},
    {"cuboid", {"box", "prism"}},
    // Half a solid or a figure measures half of it: no kind of the whole.
    {"hemisphere", {}},
    {"semicircle", {}},
    {"tetrahedron", {}},
    {"octahedron", {}},
    {"dodecahedron", {}},
    {"icosahedron", {}},
    {"ellipsoid", {"spheroid"}},
    {"cylinder", {}},
    {"cone", {}},
    {"pyramid", {}},
    {"torus", {}},
    {"prism", {}},
    {"sine", {}, true},
    {"cosine", {}, true},
    {"sin", {}, true},
    {"cos", {}, true},
    {"tan", {}, true},
    {"cotangent", {}, true},
    {"cot", {}, true},
    {"secant", {}, true},
    {"sec", {}, true},
    {"cosecant", {}, true},
    {"csc", {}, true},
    {"logarithm", {}, true},
};

// The corners of a figure named by its count of them.
struct CornerCount {
  std::string_view word;
  size_t corners;
};
constexpr std::array<CornerCount, 16> CORNER_COUNTS = {{{"triangle", 3},      {"square", 4},   {"rectangle", 4},
                                                        {"rhombus", 4},       {"parallelogram", 4}, {"trapezoid", 4},
                                                        {"trapezium", 4},     {"kite", 4},     {"quadrilateral", 4},
                                                        {"pentagon", 5},      {"hexagon", 6},  {"heptagon", 7},
                                                        {"octagon", 8},       {"nonagon", 9},  {"decagon", 10},
                                                        {"dodecagon", 12}}};

// Round figures, which the table of objects leaves out because every capability about them
// names them alike.
constexpr std::array<std::string_view, 7> ROUND_FIGURES = {"circle", "disc", "disk", "sphere", "ball", "ring", "annulus"};

// Words that close a path into a figure: its corners, its boundary, a fence or a lap around
// it. A path through them would leave out the side back to the start.
constexpr std::array<std::string_view, 13> CLOSED_FIGURE_WORDS = {
    "around", "perimeter", "boundary", "border", "outline", "fence", "enclose",
    "closed", "loop",      "lap",      "circuit", "corner", "vertex"};

// Words after "square" that make it a unit or an operation, not the figure.
constexpr std::array<std::string_view, 6> NOT_A_FIGURE = {"root", "roots", "unit", "units", "number", "numbers"};

// The nouns that name a measure: the one nearest before a number says what it measures.
constexpr std::array<std::string_view, 22> MEASURE_NOUNS = {
    "radius",   "diameter", "area",     "circumference", "perimeter", "volume", "height", "length",
    "width",    "depth",    "breadth",  "thickness",     "side",      "edge",   "diagonal", "apothem",
    "chord",    "arc",      "altitude", "distance",      "circumradius", "inradius"};

// Words before a measure noun that make it another measure ("slant height", "base radius"
// of a cap).
constexpr std::array<std::string_view, 10> MEASURE_MODIFIERS = {"slant",  "base",  "lateral", "inner", "outer",
                                                                "major",  "minor", "polar",   "equatorial", "tube"};

// The comparisons that state a number relative to another ("4 less than its length").
constexpr std::array<std::string_view, 14> COMPARATIVES = {"less",   "more",   "fewer",  "greater", "smaller",
                                                           "larger", "bigger", "shorter", "longer", "taller",
                                                           "wider",  "higher", "lower",  "narrower"};

// Words that multiply another value ("twice its width", "half the radius").
constexpr std::array<std::string_view, 6> MULTIPLIERS = {"twice", "thrice", "double", "triple", "half", "quarter"};

// Verbs that change a stated value ("its radius doubled", "the height is increased by 2"):
// the value meant is no longer the number written.
constexpr std::array<std::string_view, 17> CHANGE_VERBS = {
    "doubled",  "doubles",   "tripled",   "triples",   "quadrupled", "halved",    "increased", "increases", "decreased",
    "decreases", "reduced",  "reduces",   "lengthened", "shortened", "widened",   "shrunk",    "shrinks"};

// The words that follow a multiplier when it relates two values.
constexpr std::array<std::string_view, 7> RELATED_NOUN_OPENERS = {"its", "the", "that", "this", "as", "of", "their"};

template <size_t N>
bool one_of(const std::array<std::string_view, N>& table, std::string_view word) {
  return std::find(table.begin(), table.end(), word) != table.end();
}

// Angles other than the one a result gives: they are never a way of saying it.
constexpr std::array<std::string_view, 4> OTHER_ANGLES = {"obtuse", "reflex", "supplementary", "complementary"};

// The words that say what a capability is about: its name, key, keywords, topic and the
// meanings of its inputs and outputs (not its examples or method, which mention other
// objects in passing: "half a parallelogram").
bool describes(const AskIndex& index, const Procedure& procedure, std::string_view word, bool by_name_only = false) {
  const size_t field_count = by_name_only ? 4 : 5;  // name, key, keywords, topic; then meanings
  for (size_t i = 0; i < index.caps.size(); ++i) {
    if (index.caps[i].key != procedure.key) continue;
    const std::vector<WordField>& fields = index.caps[i].word_fields;
    for (size_t f = 0; f < fields.size() && f < field_count; ++f)
      if (fields[f].words.contains(word)) return true;
    break;
  }
  for (const InputSpec& in : procedure.inputs)
    for (const std::string& choice : in.choices)
      for (const std::string& w : read_symbol_words(choice))
        if (normalize_word(w) == word) return true;
  return false;
}

const ObjectWord* find_object_word(std::string_view word) {
  const auto object = std::find_if(std::begin(OBJECT_WORDS), std::end(OBJECT_WORDS),
                                   [&](const ObjectWord& o) { return o.word == word; });
  return object == std::end(OBJECT_WORDS) ? nullptr : &*object;
}

// Whether the capability is about an object that `object` is a kind of.
bool broader_described(const AskIndex& index, const Procedure& procedure, const ObjectWord& object) {
  return std::any_of(object.broader.begin(), object.broader.end(),
                     [&](std::string_view b) { return !b.empty() && describes(index, procedure, b); });
}

bool is_word(const std::vector<Token>& tokens, size_t p) { return p < tokens.size() && tokens[p].kind == TokenKind::Word; }

// Whether a number follows the word at `p`, past "of", "(" and "the".
bool evaluates(const std::vector<Token>& tokens, size_t p) {
  for (size_t q = p + 1; q < tokens.size() && q <= p + 3; ++q) {
    if (tokens[q].kind == TokenKind::Number) return true;
    if (tokens[q].lower != "of" && tokens[q].lower != "the" && tokens[q].text != "(") return false;
  }
  return false;
}

// "25 square cm", "the square root of": a unit or an operation, not the figure.
bool square_not_figure(const std::vector<Token>& tokens, size_t p) {
  return tokens[p].norm == "square" &&
         ((p > 0 && tokens[p - 1].kind == TokenKind::Number) ||
          (is_word(tokens, p + 1) &&
           (one_of(NOT_A_FIGURE, tokens[p + 1].lower) || units_parse(tokens[p + 1].text).has_value() ||
            read_unit_word(tokens[p + 1].lower).has_value())));
}

}  // namespace

// [SECTION] Points on a sphere

bool is_sphere_word(std::string_view word) { return one_of(SPHERE_WORDS, word); }

namespace {

// Whether the question says that its points lie on a sphere.
bool says_sphere(const std::vector<Token>& tokens) {
  for (size_t p = 0; p < tokens.size(); ++p) {
    const Token& t = tokens[p];
    if (t.kind != TokenKind::Word) continue;
    // "40.7°N", "74 W": a compass letter right after a number or its degree sign.
    if (t.lower.size() == 1 && COMPASS_LETTERS.find(t.lower[0]) != std::string_view::npos && p > 0 &&
        (tokens[p - 1].kind == TokenKind::Number || tokens[p - 1].text == "°"))
      return true;
    for (std::string_view part : split_at_dashes(t.lower)) {
      // "lat1 = 51.5": a numbered label of a latitude or longitude.
      std::string_view stem = part;
      while (!stem.empty() && stem.back() >= '0' && stem.back() <= '9') stem.remove_suffix(1);
      const std::string w = normalize_word(without_apostrophes(stem));  // "the Earth's"
      if (one_of(SPHERE_WORDS, w)) return true;
      if (w == "great" && (part != t.lower || (is_word(tokens, p + 1) && tokens[p + 1].norm == "circle"))) return true;
      // The initial bearing is a great circle's: on a plane a course keeps its bearing.
      if (w == "initial" && is_word(tokens, p + 1) && one_of(INITIAL_COURSES, tokens[p + 1].norm)) return true;
    }
  }
  return false;
}

// The body a question puts its points on by its proper name: "on Mars", "on the planet
// Mars", "on the Moon"; empty when it names none (or names the Earth).
std::string named_body(const std::vector<Token>& tokens) {
  for (size_t p = 0; p + 1 < tokens.size(); ++p) {
    if (tokens[p].lower != "on" && tokens[p].lower != "planet") continue;
    size_t q = p + 1;
    if (tokens[p].lower == "on" && is_word(tokens, q) && tokens[q].lower == "the") ++q;
    if (tokens[p].lower == "on" && is_word(tokens, q) && tokens[q].lower == "planet") ++q;
    if (!is_word(tokens, q) || tokens[q].text.size() < 2) continue;
    const Token& name = tokens[q];
    const bool proper = name.text[0] >= 'A' && name.text[0] <= 'Z' && name.text[1] >= 'a' && name.text[1] <= 'z';
    if (proper && !one_of(SPHERE_WORDS, name.norm)) return name.text;
  }
  return {};
}

}  // namespace

void check_sphere_points(const Procedure& procedure, const std::vector<Token>& tokens, Candidate& candidate) {
  const bool reads_latitudes = std::any_of(procedure.inputs.begin(), procedure.inputs.end(), [](const InputSpec& in) {
    if (!in.required) return false;
    for (const std::string& w : key_words(in.meaning))
      if (w == "latitude" || w == "lat") return true;
    return false;
  });
  if (!reads_latitudes) return;
  if (!says_sphere(tokens)) {
    withhold_values(candidate, procedure, "the question does not say that its points are on a sphere (latitude and longitude)");
    return;
  }
  // "through the Earth": a tunnel's chord, not the way over the surface.
  for (size_t p = 0; p + 1 < tokens.size(); ++p) {
    if (tokens[p].lower != "through") continue;
    const size_t q = tokens[p + 1].lower == "the" ? p + 2 : p + 1;
    if (is_word(tokens, q) && one_of(SPHERE_WORDS, tokens[q].norm)) {
      withhold_values(candidate, procedure, "the question asks for a way through the " + tokens[q].lower + ", not over its surface");
      return;
    }
  }
  // The radius the capability takes by default is the Earth's: a body named otherwise has its
  // own, which the question does not give.
  const bool default_radius = std::any_of(procedure.inputs.begin(), procedure.inputs.end(), [&](const InputSpec& in) {
    return !in.required && in.symbol == "radius" &&
           std::none_of(candidate.inputs.begin(), candidate.inputs.end(), [&](const auto& read) { return read.first == in.symbol; });
  });
  if (const std::string body = named_body(tokens); default_radius && !body.empty())
    withhold_values(candidate, procedure, "the question puts its points on " + body + ", whose radius it does not give");
}

// [SECTION] Named objects

void check_named_objects(const AskIndex& index, const Procedure& procedure, const std::vector<Token>& tokens,
                         Candidate& candidate) {
  for (size_t p = 0; p < tokens.size(); ++p) {
    const Token& t = tokens[p];
    if (t.kind != TokenKind::Word || candidate.value_words.contains(t.norm)) continue;
    const ObjectWord* object = find_object_word(t.norm);
    if (object == nullptr) continue;
    if (square_not_figure(tokens, p)) continue;
    // A function is asked about when the question evaluates it ("cos 50°", "the sine of 30
    // degrees"); "x = 4 cos t" writes a curve.
    if (object->function && !evaluates(tokens, p)) continue;
    if (describes(index, procedure, object->word, object->function) || broader_described(index, procedure, *object))
      continue;
    // The question's values are the other object's, or of both: a form of this capability
    // filled with them computes another question's answer.
    withhold_values(candidate, procedure,
                    "the question is about '" + std::string(object->word) + "', which this capability does not compute");
    return;
  }
}

namespace {

// The end of a point written at `p`: "(1, 2)", "A(1, 2)", "A" (a capital label) or "1 2"; `p`
// when none is written there.
size_t point_end(const std::vector<Token>& tokens, size_t p) {
  if (p >= tokens.size()) return p;
  const Token& t = tokens[p];
  if (t.kind == TokenKind::List && t.text.starts_with("(")) return p + 1;
  if (t.kind == TokenKind::Number && p + 1 < tokens.size() && tokens[p + 1].kind == TokenKind::Number) return p + 2;
  const bool label = t.kind == TokenKind::Word && t.text.size() <= 2 && t.text[0] >= 'A' && t.text[0] <= 'Z';
  if (!label) return p;
  return p + 1 < tokens.size() && tokens[p + 1].kind == TokenKind::List ? p + 2 : p + 1;
}

// Whether the question names a segment: by the word ("the segment", "line segments"), or by
// its ends, "from P to Q", "P-Q", "joining P and Q". "The line through P and Q" is the whole line.
bool names_segment(const std::vector<Token>& tokens) {
  for (size_t p = 0; p < tokens.size(); ++p) {
    if (tokens[p].kind == TokenKind::Word)
      for (std::string_view part : split_at_dashes(tokens[p].lower))
        if (normalize_word(part) == "segment") return true;
    const std::string& w = tokens[p].lower;
    const bool from = w == "from", joining = w == "joining" || w == "connecting" || w == "between";
    const size_t first = point_end(tokens, from || joining ? p + 1 : p);
    if (first == (from || joining ? p + 1 : p) || first >= tokens.size()) continue;
    const std::string& link = tokens[first].lower;
    const bool linked = from ? link == "to" : joining ? link == "and" || (w != "between" && link == "to") : link == "-";
    if (linked && point_end(tokens, first + 1) > first + 1 && (from || !joining || w != "between")) return true;
  }
  return false;
}

}  // namespace

void check_segment_named(const Procedure& procedure, const std::vector<Token>& tokens, Candidate& candidate) {
  // A capability of a segment given by its ends ("the endpoints A, B, C, D", "x of A").
  const std::vector<std::string> name = key_words(procedure.name);
  if (std::find(name.begin(), name.end(), "segment") == name.end()) return;
  const bool by_ends = std::any_of(procedure.inputs.begin(), procedure.inputs.end(), [](const InputSpec& in) {
    return in.meaning.find("endpoints") != std::string::npos || in.meaning.ends_with(" of A") ||
           in.meaning.ends_with(" of B");
  });
  if (!by_ends || names_segment(tokens)) return;
  withhold_values(candidate, procedure,
                  "the question names no segment ('segment', or its ends 'from P to Q'), and this capability's "
                  "points are the ends of one");
}

void check_named_result_object(const Procedure& procedure, const std::vector<Token>& tokens, Candidate& candidate) {
  // "Area of the intersection of two convex polygons": the result is of an object made from
  // the given ones, which the question must name ("intersection", "intersect", "overlap",
  // "share"). "Area of the polygon ... and the polygon ...?" asks no such thing.
  const std::vector<Token> name = model_text_tokens(lower_case(procedure.name));
  size_t at = 0;
  while (at < name.size() && name[at].lower != "of") ++at;
  if (at + 1 < name.size() && (name[at + 1].lower == "the" || name[at + 1].lower == "a" || name[at + 1].lower == "an")) ++at;
  if (at + 2 >= name.size() || name[at + 1].kind != TokenKind::Word || name[at + 2].lower != "of") return;
  const std::string object = normalize_word(name[at + 1].lower);
  const WordSet q = question_word_set(tokens);
  if (q.contains(object) || says_verb_of(q, object)) return;
  for (const std::string& w : q) {
    const std::vector<std::string> nouns = action_nouns(w);
    if (std::find(nouns.begin(), nouns.end(), object) != nouns.end()) return;
  }
  withhold_values(candidate, procedure, "the question does not say '" + object + "', the object whose result this capability gives");
}

bool is_figure_word(std::string_view word) {
  const ObjectWord* object = find_object_word(word);
  return (object != nullptr && !object->function) || one_of(ROUND_FIGURES, word);
}

namespace {

// Words written onto a figure's name that make it a part of the figure or several of it.
struct FigurePrefix {
  std::string_view prefix;
  std::string_view share;  // what of the figure it makes: "a half", "two"
  bool count;
  bool glued;  // also written as one word with the figure's name ("semicircle")
};
constexpr std::array<FigurePrefix, 8> FIGURE_PREFIXES = {{{"semi", "a half", false, true},
                                                         {"hemi", "a half", false, true},
                                                         {"demi", "a half", false, true},
                                                         {"half", "a half", false, false},
                                                         {"quarter", "a quarter", false, false},
                                                         {"twin", "two", true, false},
                                                         {"double", "two", true, false},
                                                         {"triple", "three", true, false}}};

// The figure a word names, itself or by its adjective ("spherical"); empty for any other word.
std::string figure_named(std::string_view word) {
  const std::string w = normalize_word(word);
  if (is_figure_word(w)) return w;
  return std::string(figure_noun(w));
}

}  // namespace

std::optional<PrefixedFigure> prefixed_figure(const std::vector<Token>& tokens, size_t p) {
  if (!is_word(tokens, p)) return std::nullopt;
  const std::string& w = tokens[p].lower;
  for (const FigurePrefix& f : FIGURE_PREFIXES) {
    if (!w.starts_with(f.prefix)) continue;
    std::string_view rest = std::string_view(w).substr(f.prefix.size());
    const auto found = [&](const std::string& figure, size_t last) {
      std::string written = w;
      if (last > p) written += " " + tokens[last].lower;
      return PrefixedFigure{f.count, std::string(f.share), figure, std::move(written), p, last};
    };
    // "semi-sphere", "quarter-cylinder", "twin-cylinder"; "semicircle", "hemispherical".
    if (rest.starts_with("-")) rest.remove_prefix(1);
    else if (!rest.empty() && !f.glued) continue;
    if (!rest.empty()) {
      if (std::string figure = figure_named(rest); !figure.empty()) return found(figure, p);
      continue;
    }
    // "semi circle", "half cylinder", "double cone".
    if (is_word(tokens, p + 1))
      if (std::string figure = figure_named(tokens[p + 1].lower); !figure.empty()) return found(figure, p + 1);
  }
  return std::nullopt;
}

bool names_other_object(const AskIndex& index, const Procedure& procedure, std::string_view word) {
  const ObjectWord* object = find_object_word(word);
  return object != nullptr && !object->function && !describes(index, procedure, object->word) &&
         !broader_described(index, procedure, *object);
}

bool names_kind_of_own_object(const AskIndex& index, const Procedure& procedure, std::string_view word) {
  const ObjectWord* object = find_object_word(word);
  return object != nullptr && !object->function && broader_described(index, procedure, *object);
}

namespace {

bool separates_points(const Token& t) { return t.text == "," || t.text == ";" || t.lower == "and"; }

// The words between a figure's name and the points that are its corners ("the triangle with
// vertices at", "a square whose corners are"). Any other word relates the points to the
// figure otherwise: "the rectangle of the points", "the circle through".
constexpr std::array<std::string_view, 12> CORNER_LEAD_WORDS = {
    "with", "vertices", "vertex", "corners", "corner", "at", "whose", "are", "has", "have", "having", "is"};

// The points written right after the figure's name at `p`, past a few words that lead to its
// corners ("with vertices", "at", ":"): tuples, or runs of two or three numbers between
// commas. None when the values there are no points ("a square with side 4").
size_t points_after(const std::vector<Token>& tokens, size_t p) {
  size_t q = p + 1;
  for (size_t passed = 0; q < tokens.size() && passed < 4; ++q, ++passed) {
    const Token& t = tokens[q];
    if (t.kind == TokenKind::List || t.kind == TokenKind::Number) break;
    if (t.kind == TokenKind::Symbol && t.text != ":" && t.text != "=") return 0;
    // A label is a capital ("A", "P1"): "of" before a tuple is a word that relates the points.
    const bool label = t.text.size() <= 2 && t.text[0] >= 'A' && t.text[0] <= 'Z' && q + 1 < tokens.size() &&
                       (tokens[q + 1].kind == TokenKind::List || tokens[q + 1].text == "=");
    if (label) break;  // "A(0,0)", "A = (0, 0)": the first corner
    if (t.kind == TokenKind::Word && !one_of(CORNER_LEAD_WORDS, t.lower)) return 0;
  }
  size_t points = 0;
  while (q < tokens.size()) {
    size_t numbers = 0;
    bool tuple = false;
    // One point: an optional label ("A", "A ="), then a tuple or its numbers.
    if (tokens[q].kind == TokenKind::Word && tokens[q].text.size() <= 2 && q + 1 < tokens.size()) {
      ++q;
      if (tokens[q].text == "=") ++q;
    }
    if (q < tokens.size() && tokens[q].kind == TokenKind::List && tokens[q].text.starts_with("(")) {
      tuple = true;
      ++q;
    } else {
      while (q < tokens.size() && tokens[q].kind == TokenKind::Number) ++numbers, ++q;
    }
    if (!tuple && (numbers < 2 || numbers > 3)) return points;
    ++points;
    if (q >= tokens.size()) break;
    if (separates_points(tokens[q])) {
      ++q;
      if (q < tokens.size() && tokens[q].lower == "and") ++q;  // ", and"
    } else if (!tuple || !(tokens[q].kind == TokenKind::List || (tokens[q].kind == TokenKind::Word &&
                                                                    tokens[q].text.size() <= 2))) {
      break;  // "A(0,0) B(5,0)": labelled tuples need no comma between them
    }
  }
  return points;
}

}  // namespace

void check_corner_counts(const Procedure& procedure, const std::vector<Token>& tokens, Candidate& candidate) {
  for (size_t p = 0; p < tokens.size(); ++p) {
    if (tokens[p].kind != TokenKind::Word) continue;
    // One figure, by its singular name: "the triangles A(0,0), ..., F(4,2)" are several.
    const auto named = std::find_if(CORNER_COUNTS.begin(), CORNER_COUNTS.end(),
                                    [&](const CornerCount& c) { return c.word == tokens[p].lower; });
    if (named == CORNER_COUNTS.end()) continue;
    // A single point, or a lone run of numbers ("rhombus diagonals 10 24"), lists no corners.
    const size_t points = points_after(tokens, p);
    if (points < 2 || points == named->corners) continue;
    withhold_values(candidate, procedure, "the question calls " + std::to_string(points) + " points a " + std::string(named->word));
    return;
  }
}

// [SECTION] Counted objects

namespace {

// Words that count without a number: "a dozen balls", "a pair of cones", "twin cylinders".
constexpr std::array<std::string_view, 10> COLLECTIVE_COUNTS = {"dozen", "dozens", "pair",  "pairs", "couple",
                                                                "twin",  "twins",  "trio", "both",  "several"};

}  // namespace

void check_counted_objects(const Procedure& procedure, const std::vector<Token>& tokens, Candidate& candidate) {
  const WordSet own = content_word_set(procedure.name);
  const std::vector<std::string> name_words = split_word_tokens(model_text_tokens(procedure.name));
  for (size_t p = 0; p < tokens.size(); ++p) {
    const Token& t = tokens[p];
    // "a twin-cylinder", "a double cone": several of the figure in its name's spelling.
    if (const std::optional<PrefixedFigure> several = prefixed_figure(tokens, p);
        several && several->count && own.contains(several->figure))
      return withhold_values(candidate, procedure, "the question counts " + several->share + " ('" + several->written +
                                                       "'), and this capability computes one " + several->figure);
    const bool count = t.kind == TokenKind::Number
                           ? t.value >= 2 && t.value <= 1e6 && t.value == static_cast<double>(static_cast<long long>(t.value))
                           : t.kind == TokenKind::Word && ((is_count_word(t.lower) && t.lower != "one" && t.lower != "zero") ||
                                                           one_of(COLLECTIVE_COUNTS, t.lower));
    if (!count) continue;
    // "three identical cylinders": the count, a word or two that describe them, the plural.
    // The amount of a material goes into as many things as the question counts, whatever it
    // calls them ("how much wire goes into three coils").
    const bool material = asks_amount_of_material(tokens);
    for (size_t q = p + 1; q < tokens.size() && q <= p + 3 && tokens[q].kind == TokenKind::Word; ++q) {
      const Token& noun = tokens[q];
      if (noun.norm == noun.lower) continue;
      // "boxes": the normaliser drops the "s" only.
      std::string one = noun.norm;
      if (!own.contains(one) && noun.lower.size() > 3 && noun.lower.ends_with("es") &&
          own.contains(noun.lower.substr(0, noun.lower.size() - 2)))
        one = noun.lower.substr(0, noun.lower.size() - 2);
      if (!own.contains(one) && !(material && !units_parse(noun.lower).has_value())) continue;
      // A capability named by several of them ("Intersection of two circles") reads a count.
      if (std::find(name_words.begin(), name_words.end(), noun.lower) != name_words.end()) break;
      // The count as written: "three spheres", "a pair of cones".
      std::string counted = p > 0 && tokens[p - 1].lower == "a" && t.kind == TokenKind::Word ? "a " + t.text : t.text;
      for (size_t k = p + 1; k <= q; ++k) counted += " " + tokens[k].lower;
      const std::string why = "the question counts " + counted + ", and this capability computes one " + one;
      // Several of the capability's own object: its form would compute one of them, which is
      // not what was asked. So many of a material's pieces ("four sloping sides") may be what
      // one result covers (a pyramid's lateral faces), and only doubt.
      if (own.contains(one)) withhold_values(candidate, procedure, why);
      else candidate.doubts.push_back(why);
      return;
    }
  }
}

// [SECTION] Cut solids

namespace {

// A solid cut from another that the question must name itself: a cone has one radius, so
// "a cone with radius 1, 5 and height 2" is no frustum, however many numbers it writes.
struct CutSolid {
  std::string_view cut;    // the first word of the capability's name
  std::string_view whole;  // the solid it is cut from
};
constexpr std::array<CutSolid, 1> CUT_SOLIDS = {{{"frustum", "cone"}}};

}  // namespace

void check_cut_solid(const Procedure& procedure, const std::vector<Token>& tokens, Candidate& candidate) {
  const std::vector<std::string> name = split_word_tokens(model_text_tokens(lower_case(procedure.name)));
  if (name.empty()) return;
  for (const CutSolid& solid : CUT_SOLIDS) {
    if (name[0] != solid.cut) continue;
    const WordSet q = question_word_set(tokens);
    if (q.contains(std::string(solid.cut)) || !q.contains(std::string(solid.whole))) return;
    withhold_values(candidate, procedure, "the question names a " + std::string(solid.whole) + ", not a " +
                                              std::string(solid.cut));
    return;
  }
}

void check_value_runs(const Procedure& procedure, const std::vector<Token>& tokens, Candidate& candidate) {
  if (candidate.unread == 0) return;
  const auto read_from = [&](size_t at) {
    return std::any_of(candidate.value_positions.begin(), candidate.value_positions.end(),
                       [&](const auto& p) { return p.second == at; });
  };
  for (const auto& [symbol, at] : candidate.value_positions) {
    if (at + 2 >= tokens.size() || tokens[at + 2].kind != TokenKind::Number || read_from(at + 2)) continue;
    // "1, 5", "1 and 5", "1 or 5", and a product or dimensions written into one input
    // ("radius 2 x 3", "2 by 3", "2 × 3"): the input takes neither number alone.
    const std::string& link = tokens[at + 1].lower;
    if (link != "," && link != "and" && link != "or" && link != "x" && link != "\u00d7" && link != "by" &&
        link != "*")
      continue;
    const std::string stated = tokens[at].text + (link == "," ? ", " : " " + tokens[at + 1].text + " ") + tokens[at + 2].text;
    const std::string input = symbol;
    withhold_value_at(candidate, procedure, at, tokens[at].text,
                      "the question writes " + stated + " for " + input + ", which takes one value");
    return;
  }
}

namespace {

// The sizes a box or a plane figure is given by, which a capability without that input cannot
// have computed. (An edge may be a prism's side, a depth a height: those other names are read
// where the values are placed.)
constexpr std::array<std::string_view, 3> SIZES = {"length", "width", "height"};

}  // namespace

void check_unplaced_sizes(const Procedure& procedure, const std::vector<Token>& tokens, Candidate& candidate) {
  if (candidate.unread == 0 || candidate.inputs.empty()) return;
  const auto read_from = [&](size_t at) {
    return std::any_of(candidate.value_positions.begin(), candidate.value_positions.end(),
                       [&](const auto& p) { return p.second == at; });
  };
  const auto takes = [&](std::string_view size) {
    return std::any_of(procedure.inputs.begin(), procedure.inputs.end(), [&](const InputSpec& in) {
      const std::vector<std::string> parts = symbol_parts(in.symbol);
      const std::vector<std::string> meaning = key_words(in.meaning);
      return std::find(parts.begin(), parts.end(), size) != parts.end() ||
             std::find(meaning.begin(), meaning.end(), size) != meaning.end();
    });
  };
  for (size_t at = 1; at < tokens.size(); ++at) {
    if (tokens[at].kind != TokenKind::Number || read_from(at)) continue;
    // "height 13", "height of 13", "height = 13", "and height 13 cm".
    size_t w = at - 1;
    while (w > 0 && (tokens[w].lower == "of" || tokens[w].lower == "is" || tokens[w].text == "=" ||
                     tokens[w].text == ":"))
      --w;
    if (tokens[w].kind != TokenKind::Word) continue;
    const std::string_view size = measure_noun(tokens[w].norm);
    if (std::find(SIZES.begin(), SIZES.end(), size) == SIZES.end() || takes(size)) continue;
    withhold_values(candidate, procedure, "the question states a " + std::string(size) +
                                              " (" + tokens[at].text + "), which this capability does not take");
    return;
  }
}

// [SECTION] Composite figures

namespace {

// Words that join figures into one or take one out of another ("a circle cut out", "a hole").
constexpr std::array<std::string_view, 12> COMPOSITE_WORDS = {"cut",     "removed", "remove", "hole",
                                                              "holes",   "drilled", "punched", "minus",
                                                              "remaining", "subtract", "subtracted", "attached"};

}  // namespace

void check_composite_figure(const AskIndex& index, const Procedure& procedure, const std::vector<Token>& tokens,
                            Candidate& candidate) {
  const auto composite = std::find_if(tokens.begin(), tokens.end(), [](const Token& t) {
    return t.kind == TokenKind::Word && one_of(COMPOSITE_WORDS, t.lower);
  });
  if (composite == tokens.end()) return;
  // Round figures name no kind of any other figure.
  const auto round = [&](const std::string& w) {
    return (w == "circle" || w == "disc" || w == "disk" || w == "sphere" || w == "ball") && !describes(index, procedure, w);
  };
  for (const Token& t : tokens) {
    if (t.kind != TokenKind::Word || !(names_other_object(index, procedure, t.norm) || round(t.norm))) continue;
    withhold_values(candidate, procedure, "the question makes one figure of this capability's and a " + t.norm +
                                              " ('" + composite->lower + "'), which this capability does not compute");
    return;
  }
}

namespace {

// Words that put one figure in or around another: "a sphere inscribed in a cube", "a cube
// circumscribed around a sphere", "the largest sphere that fits inside a cube".
constexpr std::array<std::string_view, 20> COMBINING_WORDS = {
    "inscribed", "inscribe",  "inscribes",  "inscribing", "circumscribed", "circumscribe", "circumscribes",
    "circumscribing", "inside", "within",   "around",     "enclosing",     "encloses",     "enclosed",
    "containing", "contains", "contained", "surrounding", "surrounds",     "surrounded"};

// The words of a capability whose result is such a figure of the one it takes: the incircle of
// a triangle, the inradius of a cube, the smallest circle enclosing points.
constexpr std::array<std::string_view, 9> COMBINED_RESULTS = {"inscribed",    "circumscribed", "incircle",
                                                              "circumcircle", "inradius",      "circumradius",
                                                              "incentre",     "circumcentre",  "enclosing"};

// The figure that a word names inside or around another: "sphere" of "insphere", "circle" of
// "circumcircle"; empty for any other word.
std::string made_figure(std::string_view word) {
  for (std::string_view prefix : {"in", "circum"})
    if (word.starts_with(prefix) && is_figure_word(word.substr(prefix.size()))) return std::string(word.substr(prefix.size()));
  return {};
}

// The figure named at `p`, by its noun or its adjective ("cylindrical"); empty for any other word.
std::string figure_at(const std::vector<Token>& tokens, size_t p) {
  if (!is_word(tokens, p) || square_not_figure(tokens, p)) return {};
  const std::string& w = tokens[p].norm;
  return is_figure_word(w) ? w : std::string(figure_noun(w));
}

}  // namespace

std::optional<CombinedObjects> combined_objects(const std::vector<Token>& tokens) {
  // The word joins the figure nearest before it in its clause to the one right after it ("a
  // sphere of radius 2 sits inside a cube"), the figure it names to the one after "of" ("the
  // inscribed sphere of a cube", "the insphere of a cube"), or two figures before it where it
  // ends the clause ("a cube with a sphere inside"). "On a sphere, how much area lies inside the
  // triangle" puts no figure in another.
  const auto ends_clause = [&](size_t p) {
    return p >= tokens.size() ||
           (tokens[p].kind == TokenKind::Symbol && std::string_view(",;:.?!").find(tokens[p].text) != std::string_view::npos);
  };
  // The figure within a few words after `p` ("in a cube", "about the square"), and where.
  const auto figure_after = [&](size_t p, std::string& figure) {
    for (size_t q = p + 1; q < tokens.size() && q <= p + 3 && is_word(tokens, q); ++q)
      if (figure = figure_at(tokens, q); !figure.empty()) return q;
    return p;
  };
  CombinedObjects found;
  for (size_t r = 0; r < tokens.size() && found.objects.size() < 2; ++r) {
    if (!is_word(tokens, r)) continue;
    const std::string& w = tokens[r].lower;
    const std::string named = made_figure(w);
    if (named.empty() && !one_of(COMBINING_WORDS, w)) continue;
    std::vector<std::string> before;
    for (size_t p = r; p > 0 && r - p < 8 && !ends_clause(p - 1); --p)
      if (std::string figure = figure_at(tokens, p - 1); !figure.empty()) before.push_back(std::move(figure));
    std::string after, of;
    size_t at = r;
    if (named.empty()) at = figure_after(r, after);
    else after = named;
    if (at + 1 < tokens.size() && tokens[at + 1].lower == "of") figure_after(at + 1, of);
    found.objects.clear();
    if (!after.empty() && !of.empty() && after != of) found.objects = {after, of};
    else if (!before.empty() && !after.empty() && before[0] != after) found.objects = {before[0], after};
    else if (after.empty() && ends_clause(r + 1) && before.size() >= 2 && before[0] != before[1])
      found.objects = {before[1], before[0]};
    found.relation = w;
  }
  if (found.objects.size() < 2) return std::nullopt;
  // The object the asked phrase names ("volume of the sphere", "the cube's surface area"), else
  // the one the question names first, its subject ("a sphere inscribed in a cube: volume").
  const AskedPhrase asked = read_asked_phrase(tokens);
  for (const std::vector<std::string>* words : {&asked.words.head, &asked.words.qualifier})
    for (const std::string& w : *words) {
      std::string n = normalize_word(w);
      if (const std::string figure = made_figure(n); !figure.empty()) n = figure;
      if (found.asked.empty() && std::find(found.objects.begin(), found.objects.end(), n) != found.objects.end())
        found.asked = n;
    }
  if (found.asked.empty()) found.asked = found.objects[0];
  return found;
}

void check_combined_objects(const Procedure& procedure, const std::vector<Token>& tokens, Candidate& candidate) {
  const std::optional<CombinedObjects> found = combined_objects(tokens);
  if (!found) return;
  // A capability whose result is the figure in or around the given one answers: "the radius of
  // the sphere inscribed in a cube" is the cube's inradius.
  std::string own = lower_case(procedure.name);
  for (const OutputSpec& o : procedure.outputs)
    if (candidate.target && o.symbol == *candidate.target) own += " " + lower_case(o.symbol) + " " + lower_case(o.meaning);
  if (std::any_of(COMBINED_RESULTS.begin(), COMBINED_RESULTS.end(),
                  [&](std::string_view w) { return own.find(w) != std::string::npos; }))
    return;
  withhold_values(candidate, procedure, "the question makes one figure of a " + found->objects[0] + " and a " +
                                            found->objects[1] + " ('" + found->relation +
                                            "'), which this capability does not compute");
}

void check_lies_on(const Procedure& procedure, const std::vector<Token>& tokens, Candidate& candidate) {
  // "does (4, 6) lie on the circle ...?", "is the point (3, 4) on the circle ...?"
  const bool question = !tokens.empty() && (tokens[0].lower == "does" || tokens[0].lower == "is" ||
                                            tokens[0].lower == "do" || tokens[0].lower == "are");
  bool lies_on = false;
  for (size_t i = 0; i + 1 < tokens.size() && !lies_on; ++i) {
    const std::string& w = tokens[i].lower;
    const bool lie = w == "lie" || w == "lies" || w == "lying" || w == "sit" || w == "sits";
    // "is the point (3, 4) inside the circle ...?": where it lies, asked the other way.
    if (question && (w == "inside" || w == "outside" || w == "within")) lies_on = true;
    if (tokens[i + 1].lower != "on") continue;
    const bool curve = i + 3 < tokens.size() && tokens[i + 2].lower == "the" &&
                       (tokens[i + 3].norm == "circle" || tokens[i + 3].norm == "curve" || tokens[i + 3].norm == "sphere");
    lies_on = lies_on || (lie && question) || (question && curve);
  }
  if (!lies_on) return;
  const bool says_where = std::any_of(procedure.outputs.begin(), procedure.outputs.end(), [](const OutputSpec& o) {
    return o.meaning.find("boundary") != std::string::npos;
  });
  if (says_where) return;
  withhold_values(candidate, procedure, "the question asks whether a point lies on a figure, which this capability does not say");
}

// [SECTION] Objects with values of their own

namespace {

// The end (one past the ')') of a parenthesis right after the object's name at `p` that
// labels values ("a cone (r=3, h=9)"); `p` when there is none. Points ("(0, 0)") are no
// labelled values.
size_t labelled_values_after(const std::vector<Token>& tokens, size_t p) {
  if (p + 1 >= tokens.size() || tokens[p + 1].text != "(") return p;
  bool labelled = false;
  for (size_t q = p + 2; q < tokens.size(); ++q) {
    if (tokens[q].text == ")") return labelled ? q + 1 : p;
    if (tokens[q].text == "(") return p;
    labelled = labelled || (tokens[q].kind == TokenKind::Word && q + 2 < tokens.size() && tokens[q + 1].text == "=" &&
                            tokens[q + 2].kind == TokenKind::Number);
  }
  return p;
}

}  // namespace

std::optional<ObjectsWithValues> objects_with_values(const std::vector<Token>& tokens) {
  ObjectsWithValues found;
  size_t after = 0;
  for (size_t p = 0; p < tokens.size(); ++p) {
    if (tokens[p].kind != TokenKind::Word) continue;
    const ObjectWord* object = find_object_word(tokens[p].norm);
    const bool round = one_of(ROUND_FIGURES, tokens[p].norm);
    if (!round && (object == nullptr || object->function)) continue;
    const size_t end = labelled_values_after(tokens, p);
    if (end == p) continue;
    if (std::find(found.objects.begin(), found.objects.end(), tokens[p].norm) == found.objects.end())
      found.objects.push_back(tokens[p].norm);
    after = end;
    p = end - 1;
  }
  if (found.objects.size() < 2) return std::nullopt;
  // "...: volume of the cone": the object named after the last of the values is the one asked.
  for (size_t p = after; p < tokens.size(); ++p)
    if (tokens[p].kind == TokenKind::Word &&
        std::find(found.objects.begin(), found.objects.end(), tokens[p].norm) != found.objects.end()) {
      found.asked = tokens[p].norm;
      break;
    }
  return found;
}

void check_objects_with_values(const Procedure& procedure, const std::vector<Token>& tokens, Candidate& candidate) {
  const std::optional<ObjectsWithValues> found = objects_with_values(tokens);
  if (!found) return;
  withhold_values(candidate, procedure, "the question gives the values of two objects ('" + found->objects[0] + "' and '" +
                                            found->objects[1] + "'), and a form takes those of one");
}

// [SECTION] Closed figures

void check_closed_figures(const Procedure& procedure, const std::vector<Token>& tokens, Candidate& candidate) {
  // "How long is the box around its whole edge?": the way around a figure is its perimeter,
  // whatever length of the figure the adverb would otherwise ask.
  if (candidate.target) {
    const auto target = std::find_if(procedure.outputs.begin(), procedure.outputs.end(),
                                     [&](const OutputSpec& o) { return o.symbol == *candidate.target; });
    WordSet own;
    if (target != procedure.outputs.end()) {
      own = content_word_set(target->meaning);
      for (const std::string& w : key_words(target->symbol)) own.insert(w);
    }
    const bool goes_around = own.contains("perimeter") || own.contains("circumference") || own.contains("boundary");
    for (size_t p = 0; p + 1 < tokens.size() && !goes_around; ++p) {
      if (tokens[p].lower != "how" || (tokens[p + 1].lower != "long" && tokens[p + 1].lower != "far")) continue;
      for (size_t q = p + 2; q < tokens.size(); ++q)
        if (tokens[q].lower == "around" || tokens[q].lower == "round") {
          withhold_values(candidate, procedure, "the question asks how " + tokens[p + 1].lower +
                                                    " it is around the figure, which " + *candidate.target + " is not");
          return;
        }
    }
  }
  const bool open_path = std::any_of(procedure.assumptions.begin(), procedure.assumptions.end(),
                                     [](const std::string& a) { return content_word_set(a).contains("open"); });
  if (!open_path) return;
  for (const Token& t : tokens) {
    if (t.kind != TokenKind::Word) continue;
    const ObjectWord* object = find_object_word(t.norm);
    const bool polygon = t.norm == "polygon" ||
                         (object != nullptr && std::find(object->broader.begin(), object->broader.end(), "polygon") !=
                                                   object->broader.end());
    if (!polygon && !one_of(CLOSED_FIGURE_WORDS, t.norm)) continue;
    withhold_values(candidate, procedure, "the question names a closed figure ('" + t.lower +
                                              "'), and this capability measures an open path");
    return;
  }
}

// [SECTION] Related values

namespace {

// Whether `word` (normalised) names a result of the capability and no value it takes:
// "circumference" of a circle, never its "radius".
bool gives_result_named(const Procedure& procedure, const std::string& word) {
  const auto holds = [&](std::string_view text) {
    const std::vector<std::string> words = key_words(text);
    return std::find(words.begin(), words.end(), word) != words.end();
  };
  for (const InputSpec& in : procedure.inputs)
    if (holds(in.meaning)) return false;
  return std::any_of(procedure.outputs.begin(), procedure.outputs.end(), [&](const OutputSpec& o) {
    const std::vector<std::string> parts = symbol_parts(o.symbol);
    return std::find(parts.begin(), parts.end(), word) != parts.end() || holds(o.meaning);
  });
}

}  // namespace

void check_related_values(const AskIndex& index, const Procedure& procedure, const std::vector<Token>& tokens,
                          Candidate& candidate) {
  // The number the words modify is withheld from the inputs (a number this reading left
  // unplaced leaves the rest as read). Words that change what every value gives ("its radius
  // doubled", "there and back", "3 times the circumference") withhold them all. A multiplier of a value
  // not written ("twice its width") leaves the written ones, which are what they say.
  const auto why = [](const std::string& phrase) {
    return "the question states a value relative to another ('" + phrase + "'), which this reader does not work out";
  };
  const auto related = [&](const std::string& phrase, size_t number) {
    if (!withhold_value_at(candidate, procedure, number, tokens[number].text, why(phrase)))
      candidate.doubts.push_back(why(phrase));
  };
  const auto related_all = [&](const std::string& phrase) { withhold_values(candidate, procedure, why(phrase)); };
  // The number a multiplier word stands before: "half of 10".
  const auto multiplied = [&](size_t p) -> std::optional<size_t> {
    for (size_t q = p + 1; q < tokens.size() && q <= p + 3; ++q) {
      if (tokens[q].kind == TokenKind::Number) return q;
      if (tokens[q].lower != "of" && tokens[q].lower != "the") break;
    }
    return std::nullopt;
  };
  // "3 times the circumference", "find twice the area", "25% of the volume", "two thirds of the
  // volume": a multiple or a share of a result the capability gives, asked for itself, which the
  // capability's form would compute whole. A value stated as a multiple ("a length 3 times its
  // diagonal", "twice the radius is 8") is one of the related values.
  const auto multiple_of_result = [&](size_t multiplier, size_t after) -> std::optional<std::string> {
    for (size_t b = multiplier; b > 0; --b) {
      const Token& before = tokens[b - 1];
      if (before.kind == TokenKind::Symbol) break;
      if (before.kind != TokenKind::Word || !(is_stopword(before.lower) || is_ask_word(before.lower))) return std::nullopt;
    }
    size_t q = after;
    if (is_word(tokens, q) && (one_of(RELATED_NOUN_OPENERS, tokens[q].lower) || tokens[q].lower == "a")) ++q;
    if (!is_word(tokens, q) || !gives_result_named(procedure, tokens[q].norm)) return std::nullopt;
    std::string phrase = tokens[multiplier].text;
    for (size_t k = multiplier + 1; k <= q; ++k) phrase += (tokens[k].text == "%" ? "" : " ") + tokens[k].lower;
    return "the question asks for " + phrase + ", which this capability does not compute";
  };
  for (size_t p = 0; p < tokens.size(); ++p) {
    const Token& t = tokens[p];
    // A share the numbers' reading left unread: "0.6666666666666666 of the volume".
    if (is_unread_number(t) && is_word(tokens, p + 1) && tokens[p + 1].lower == "of")
      if (const std::optional<std::string> share = multiple_of_result(p, p + 2))
        return withhold_values(candidate, procedure, *share);
    if (t.kind == TokenKind::Number) {
      // The number, its unit, then "less than" or "times".
      size_t q = p + 1;
      const std::optional<UnitReading> unit = read_unit_after(tokens, tokens.size(), p);
      if (unit) q += unit->span;
      // "20% of its height", "20 percent of the base".
      const bool percent = (unit && unit->unit_text == "%") || (is_word(tokens, q) && tokens[q].lower == "percent");
      if (const size_t of = unit ? q : q + 1; percent && is_word(tokens, of) && tokens[of].lower == "of") {
        if (const std::optional<std::string> share = multiple_of_result(p, of + 1))
          return withhold_values(candidate, procedure, *share);
        return related(t.text + (unit ? "%" : " percent") + " of", p);
      }
      if (!is_word(tokens, q)) continue;
      if (tokens[q].lower == "times") {
        if (const std::optional<std::string> multiple = multiple_of_result(p, q + 1))
          return withhold_values(candidate, procedure, *multiple);
        return related(t.text + " times", p);
      }
      // "2 less than its height", and "its radius is 2 less" with the other value before.
      if (one_of(COMPARATIVES, tokens[q].lower) && is_word(tokens, q + 1) && tokens[q + 1].lower == "than")
        return related(tokens[q].lower + " than", p);
      if (one_of(COMPARATIVES, tokens[q].lower) && (!is_word(tokens, q + 1) || tokens[q + 1].lower == "and"))
        return related(t.text + " " + tokens[q].lower, p);
      continue;
    }
    if (t.kind == TokenKind::Word && one_of(CHANGE_VERBS, t.lower) && !describes(index, procedure, t.norm))
      return related_all(t.lower);
    // "there and back", "a round trip": the way twice over.
    if (t.lower == "back" && p > 0 && tokens[p - 1].lower == "and") return related_all("and back");
    if ((t.lower == "round" || t.lower == "return") && is_word(tokens, p + 1) && tokens[p + 1].norm == "trip")
      return related_all(t.lower + " trip");
    // "rotated 90° three times", "turned twice": a step repeated, which the reader does not
    // add up.
    if (t.kind == TokenKind::Word && is_count_word(t.lower) && is_word(tokens, p + 1) && tokens[p + 1].lower == "times")
      return related_all(t.lower + " times");
    if (t.kind == TokenKind::Word && (t.lower == "twice" || t.lower == "thrice") &&
        (p + 1 == tokens.size() || tokens[p + 1].kind == TokenKind::Symbol || tokens[p + 1].lower == "and" ||
         tokens[p + 1].lower == "more" || tokens[p + 1].lower == "over" || tokens[p + 1].lower == "in"))
      return related_all(t.lower);
    // "twice its width", "half the radius": a multiplier before the value it multiplies; a
    // capability whose own words hold it ("half-angle") reads it as its own.
    if (t.kind != TokenKind::Word || !one_of(MULTIPLIERS, t.lower)) continue;
    if (p + 1 < tokens.size() && tokens[p + 1].kind == TokenKind::Number && !describes(index, procedure, t.lower))
      return related(t.lower + " " + tokens[p + 1].text, p + 1);  // "twice 4"
    if (!is_word(tokens, p + 1) || describes(index, procedure, t.lower)) continue;
    if (!one_of(RELATED_NOUN_OPENERS, tokens[p + 1].lower)) continue;
    if (const std::optional<std::string> multiple = multiple_of_result(p, p + 1))
      return withhold_values(candidate, procedure, *multiple);
    const std::string phrase = t.lower + " " + tokens[p + 1].lower;
    if (const std::optional<size_t> number = multiplied(p)) return related(phrase, *number);
    candidate.doubts.push_back(why(phrase));
    return;
  }
}

// [SECTION] Asked unit

namespace {

// The length a unit of length, area or volume is made of, in metres ("cm" 0.01, "m²" 1,
// "km^3" 1000); none for a unit of any other kind.
std::optional<double> length_of(const Unit& unit, int power) {
  for (size_t k = 0; k < unit.dim.size(); ++k)
    if (k != 1 && unit.dim[k].num != 0) return std::nullopt;
  const Exponent length = unit.dim[1];
  if (length.den != 1 || length.num <= 0 || length.num * power > 3) return std::nullopt;
  return std::pow(unit.factor, 1.0 / static_cast<double>(length.num));
}

// The unit written at `p`: a symbol ("cm", "m²") or a word ("metres").
std::optional<Unit> unit_at(const std::vector<Token>& tokens, size_t p) {
  if (p >= tokens.size() || tokens[p].kind != TokenKind::Word) return std::nullopt;
  // "in²", "in^3": the square and cube inch, which the units table knows only by name.
  if (tokens[p].lower.starts_with("in")) {
    const std::string& w = tokens[p].lower;
    int power = w == "in\u00b2" ? 2 : w == "in\u00b3" ? 3 : 0;
    if (w == "in" && p + 1 < tokens.size())
      power = tokens[p + 1].text == "\u00b2" ? 2 : tokens[p + 1].text == "\u00b3" ? 3 : 0;
    if (w == "in" && p + 2 < tokens.size() && tokens[p + 1].text == "^" && tokens[p + 2].kind == TokenKind::Number &&
        (tokens[p + 2].value == 2.0 || tokens[p + 2].value == 3.0))
      power = static_cast<int>(tokens[p + 2].value);
    if (power > 0) {
      std::optional<UnitReading> inch = read_unit_word("inches");
      if (!inch) return std::nullopt;
      Unit u = inch->unit;
      u.factor = std::pow(u.factor, power);
      u.dim[1].num = power;
      return u;
    }
  }
  if (const std::optional<UnitReading> word = read_unit_word(tokens[p].lower)) return word->unit;
  if (is_stopword(tokens[p].lower)) return std::nullopt;
  if (Expected<Unit, std::string> u = units_parse(tokens[p].text)) return *u;
  return std::nullopt;
}

// Whether a result's meaning names the unit as the one it is given in ("2 pi (1 - cos a)
// steradians"); what it says in brackets is of its inputs ("r theta (theta in radians)").
bool meaning_gives_unit(std::string_view meaning, const Unit& unit) {
  int depth = 0;
  for (const Token& t : model_text_tokens(meaning)) {
    if (t.kind == TokenKind::Symbol) depth += t.text == "(" ? 1 : t.text == ")" ? -1 : 0;
    if (depth > 0) continue;
    const std::optional<Unit> named = unit_at(std::vector<Token>{t}, 0);
    if (named && named->dim == unit.dim && std::fabs(named->factor - unit.factor) <= 1e-12 * unit.factor) return true;
  }
  return false;
}

// The unit written at `p` when the asked result is not given in it: an angle's unit other than
// the degree ("radians", "arcminutes", "gon"), and a unit of any kind but a length and its square
// and cube ("hours", "kg", "litres", "acres") unless the result's meaning names it
// ("steradians" of a solid angle). Lengths, areas and volumes written by a length ("cm", "square
// feet", "m³") are judged against the values' unit below.
std::optional<std::string> unit_not_given(const Procedure& procedure, const std::optional<std::string>& target,
                                          const std::vector<Token>& tokens, size_t p) {
  if (p >= tokens.size() || tokens[p].kind != TokenKind::Word) return std::nullopt;
  if (const std::optional<double> degrees = angle_unit_degrees(tokens[p].lower))
    return *degrees == 1.0 ? std::nullopt : std::optional(tokens[p].text);
  const std::optional<Unit> unit = unit_at(tokens, p);
  if (!unit || (code_point_count(tokens[p].text) == 1 && is_length(*unit))) return std::nullopt;
  for (const OutputSpec& o : procedure.outputs)
    if ((!target || o.symbol == *target) && meaning_gives_unit(o.meaning, *unit)) return std::nullopt;
  const Exponent length = unit->dim[1];
  const bool of_length = length.den == 1 && length.num >= 1 && length.num <= 3 && length_of(*unit, 1).has_value();
  // A length's square or cube is written as one ("m^2", "cm³"); a unit that names an area or a
  // volume by a name of its own (the litre, the acre) is of another size than any of them.
  const std::string& text = tokens[p].text;
  const bool written_as_power = length.num == 1 || text.find('^') != std::string::npos ||
                                text.find("\u00b2") != std::string::npos || text.find("\u00b3") != std::string::npos ||
                                text.ends_with('2') || text.ends_with('3');
  if (of_length && written_as_power) return std::nullopt;
  return text;
}

}  // namespace

void check_asked_unit(const Procedure& procedure, const std::vector<Token>& tokens, Candidate& candidate) {
  // The length unit the values are stated in: the first number's, else one the words name
  // ("the units are inches", "the axes are in mm") outside the asked unit.
  std::optional<double> stated;
  std::string stated_text;
  for (size_t p = 0; p < tokens.size() && !stated; ++p) {
    if (tokens[p].kind != TokenKind::Number) continue;
    std::optional<UnitReading> unit = read_unit_after(tokens, tokens.size(), p);
    if (!unit) unit = read_unit_word_after(tokens, p);
    if (unit && (stated = length_of(unit->unit, 1))) stated_text = unit->unit_text;
  }
  // "a radius of 6 in.", "25 in long": inches written "in", which a sentence's "in" is not
  // where a word follows it, are still the values' unit against the asked one.
  for (size_t p = 0; p + 1 < tokens.size() && !stated; ++p) {
    if (tokens[p].kind != TokenKind::Number || tokens[p + 1].lower != "in") continue;
    const size_t n = p + 2;
    const bool ends = n >= tokens.size() || tokens[n].kind == TokenKind::Symbol || tokens[n].lower == "and" ||
                      tokens[n].lower == "by" || tokens[n].lower == "x" ||
                      (tokens[n].kind == TokenKind::Word && measure_noun(tokens[n].norm) != tokens[n].norm);
    if (!ends) continue;
    if (const std::optional<UnitReading> inch = read_unit_word("inches"); inch && (stated = length_of(inch->unit, 1)))
      stated_text = "in";
  }
  // Without one, the unit of an input's own value ("the mean Earth radius in km", "'Earth'
  // means 6371 km"): a distance on the Earth comes out in km.
  for (auto in = procedure.inputs.begin(); !stated && in != procedure.inputs.end(); ++in) {
    const std::vector<Token> meaning = model_text_tokens(in->meaning);
    for (size_t p = 1; p < meaning.size() && !stated; ++p) {
      if (meaning[p - 1].kind != TokenKind::Number && meaning[p - 1].lower != "in") continue;
      if (const std::optional<Unit> unit = unit_at(meaning, p); unit && (stated = length_of(*unit, 1)))
        stated_text = meaning[p].text;
    }
  }
  // "in mm", "in m²", "in square metres", "in cubic feet": the unit at `q`, its power.
  struct Named {
    size_t at;
    double length;
  };
  std::vector<Named> named;
  for (size_t p = 0; p + 1 < tokens.size(); ++p) {
    size_t q = p;
    // A unit word alone only in the plural: "the foot of the perpendicular", "a yard".
    if (tokens[p].lower == "in") ++q;
    else if (tokens[p].kind != TokenKind::Word || !read_unit_word(tokens[p].lower) ||
             !(tokens[p].lower.ends_with("s") || tokens[p].lower == "feet"))
      continue;
    int power = 1;
    if (q + 1 < tokens.size() &&
        (tokens[q].lower == "square" || tokens[q].lower == "sq" || tokens[q].lower == "cubic")) {
      power = tokens[q].lower == "cubic" ? 3 : 2;
      ++q;
    }
    const std::optional<Unit> asked = unit_at(tokens, q);
    if (!asked) continue;
    if (const std::optional<double> length = length_of(*asked, power)) named.push_back({q, *length});
    p = q;
  }
  // Units this reader gives no result in: angles come in degrees, areas and volumes in the
  // square and cube of the values' unit.
  for (size_t p = 0; p + 1 < tokens.size(); ++p)
    if (const std::optional<std::string> unit =
            tokens[p].lower == "in" ? unit_not_given(procedure, candidate.target, tokens, p + 1) : std::nullopt) {
      withhold_values(candidate, procedure, "the question asks for the result in " + *unit +
                                                ", which this reader does not convert to");
      return;
    }
  const auto differ = [](double a, double b) { return std::fabs(a - b) > 1e-12 * b; };
  for (const Named& asked : named) {
    if (!stated) {
      // No number carries a unit: two units the words name tell the values' from the asked one.
      for (const Named& other : named)
        if (differ(other.length, asked.length)) {
          withhold_values(candidate, procedure, "the question names the units " + tokens[asked.at].text + " and " +
                                                    tokens[other.at].text + ", which this reader does not convert");
          return;
        }
      continue;
    }
    if (!differ(asked.length, *stated)) continue;
    withhold_values(candidate, procedure, "the question asks for the result in " + tokens[asked.at].text +
                                              ", but states its values in " + stated_text +
                                              ", which this reader does not convert");
    return;
  }
}

// [SECTION] Point sets

void check_single_point_sets(const Procedure& procedure, Candidate& candidate) {
  for (const auto& [symbol, value] : candidate.inputs) {
    if (value.kind != InputValue::Kind::Json || !value.json.is_array()) continue;
    const auto input = std::find_if(procedure.inputs.begin(), procedure.inputs.end(),
                                    [&name = symbol](const InputSpec& in) { return in.symbol == name; });
    if (input == procedure.inputs.end()) continue;
    const std::vector<std::string> meaning = key_words(input->meaning);
    if (std::find(meaning.begin(), meaning.end(), "set") == meaning.end()) continue;
    // One point: [[x, y]], or [x, y] (or [x, y, z]) flat.
    const size_t n = value.json.size();
    if (n > 3 || (n >= 2 && value.json.items()[0].is_array())) continue;
    candidate.doubts.push_back(symbol + " is a set of points, but the question gives one point for it");
    return;
  }
}

// [SECTION] Asked output

void check_other_output_words(const Procedure& procedure, const std::vector<Token>& tokens, Candidate& candidate) {
  if (!candidate.target) return;
  const auto target = std::find_if(procedure.outputs.begin(), procedure.outputs.end(),
                                   [&](const OutputSpec& o) { return o.symbol == *candidate.target; });
  if (target == procedure.outputs.end()) return;
  WordSet own;
  for (std::string& w : key_words(target->meaning)) insert_word(own, std::move(w));
  for (std::string& part : symbol_parts(target->symbol)) insert_word(own, std::move(part));
  // What tells the outputs apart is their modifiers ("exterior", "lateral"); the measures
  // ("length" of arc_length) and the capability's own object ("cap") name no other output.
  const WordSet named = content_word_set(procedure.name);
  WordSet others;
  // A count ("number of segments") names the things it counts, which "the length of the
  // segment" measures: its words are no other result.
  for (const OutputSpec& o : procedure.outputs)
    if (&o != &*target && !o.meaning.starts_with("number of "))
      for (std::string& part : symbol_parts(o.symbol))
        if (code_point_count(part) >= 3 && !is_stopword(part) && !is_generic_noun(part) && !own.contains(part) &&
            !one_of(MEASURE_NOUNS, part) && !named.contains(part))
          insert_word(others, std::move(part));
  const PhraseWords asked = read_asked_phrase(tokens).words;
  for (const std::vector<std::string>* words : {&asked.head, &asked.qualifier})
    for (const std::string& w : *words)
      for (std::string_view part : split_at_dashes(w)) {
        const std::string n = normalize_word(part);
        if (!others.contains(n)) continue;
        withhold_values(candidate, procedure, "the question asks for the '" + n + "' result, not " + target->symbol);
        return;
      }
  // An angle other than the one given, in any sentence of the question: "How steeply do the
  // planes meet? I need the obtuse angle."
  if (own.contains("angle"))
    for (const Token& t : tokens)
      if (t.kind == TokenKind::Word && one_of(OTHER_ANGLES, t.norm) && target->meaning.find(t.norm) == std::string::npos) {
        withhold_values(candidate, procedure, "the question asks for the '" + t.norm + "' angle, not " + target->symbol);
        return;
      }
}

bool classifies_by_asked_noun(std::string_view symbol, const std::vector<Token>& tokens) {
  const std::vector<std::string> parts = symbol_parts(symbol);
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    if (parts[i] != "by") continue;
    const std::string& noun = parts[i + 1];
    // "by its sides", "by the angles": the question says how it classifies.
    for (size_t p = 0; p < tokens.size(); ++p)
      if (tokens[p].lower == "by")
        for (size_t q = p + 1; q < tokens.size() && q <= p + 2; ++q)
          if (tokens[q].norm == noun) return false;
    const std::vector<std::string> asked = read_asked_words(tokens);
    return std::any_of(asked.begin(), asked.end(), [&](const std::string& w) { return normalize_word(w) == noun; });
  }
  return false;
}

// [SECTION] Misnamed numbers

namespace {


// The doubt for a measure noun at `p` that names the number at `at`; none when it names
// the input, without a modifier that makes it another measure.
std::optional<std::string> other_measure(const std::vector<Token>& tokens, size_t at, size_t p,
                                         const std::string& noun, const InputSpec& input, const WordSet& words) {
  if (!words.contains(noun)) return "the words before " + tokens[at].text + " name the " + noun + ", not " + input.symbol;
  if (p > 0 && tokens[p - 1].kind == TokenKind::Word && one_of(MEASURE_MODIFIERS, tokens[p - 1].norm) &&
      !words.contains(tokens[p - 1].norm))
    return "the words before " + tokens[at].text + " name the " + tokens[p - 1].norm + " " + noun + ", not " +
           input.symbol;
  return std::nullopt;
}

// Whether the word at `p` stands right after another number and its unit ("10 cm high"):
// it is that number's word, whatever number follows it.
bool follows_a_value(const std::vector<Token>& tokens, size_t p) {
  for (size_t k = 1; k <= 3 && k <= p; ++k) {
    if (tokens[p - k].kind != TokenKind::Number) continue;
    if (k == 1) return true;
    std::optional<UnitReading> unit = read_unit_after(tokens, tokens.size(), p - k);
    if (!unit) unit = read_unit_word_after(tokens, p - k);
    return unit && unit->span == k - 1;
  }
  return false;
}

// Whether the measure noun at `p`, right after a number, labels the number after it rather
// than the one before: in "cone radius 3 height 4 volume" the 3 already has its noun before it,
// so "height" names the 4.
bool labels_next_number(const std::vector<Token>& tokens, size_t p) {
  if (p < 2 || p + 1 >= tokens.size() || measure_named(tokens[p]).empty()) return false;
  if (tokens[p - 1].kind != TokenKind::Number || tokens[p + 1].kind != TokenKind::Number) return false;
  return !measure_named(tokens[p - 2]).empty();
}

bool ends_context(const Token& t) {
  if (t.kind == TokenKind::Number || t.kind == TokenKind::List || t.lower == "and") return true;
  return t.kind == TokenKind::Symbol && (t.text == "." || t.text == "?" || t.text == "!" || t.text == ";" || t.text == ",");
}

}  // namespace

std::string measure_named(const Token& t) {
  if (t.kind != TokenKind::Word) return {};
  std::string noun(measure_noun(t.norm));
  if (noun == "radii") noun = "radius";
  return one_of(MEASURE_NOUNS, noun) ? noun : std::string();
}

std::optional<std::string> misnamed_number(const std::vector<Token>& tokens, size_t at, const InputSpec& input,
                                           size_t asked_begin, size_t asked_end) {
  const WordSet words = input_words(input);
  // The numbers of a run share the words before its first: "base diameters 10 and 6".
  size_t first = at;
  while (first >= 2 && (tokens[first - 1].lower == "and" || tokens[first - 1].text == ",") &&
         tokens[first - 2].kind == TokenKind::Number)
    first -= 2;
  // The word right before the number, past "of", "is", "=" ("radius of 5", "height = 3").
  size_t before = first;
  while (before > 0) {
    const Token& t = tokens[before - 1];
    if (ends_context(t) || (t.kind == TokenKind::Word && !is_stopword(t.lower))) break;
    --before;
  }
  if (before > 0 && (!follows_a_value(tokens, before - 1) || labels_next_number(tokens, before - 1))) {
    const size_t p = before - 1;
    if (const std::string noun = measure_named(tokens[p]); !noun.empty())
      return other_measure(tokens, at, p, noun, input, words);
  }
  // The word right after it and its unit ("a 14 cm base", "30 cm long").
  size_t after = at + 1;
  if (const std::optional<UnitReading> unit = read_unit_after(tokens, tokens.size(), at)) after += unit->span;
  // A noun followed by a number labels that number ("sides 12 and 20 height 9"). Of the nouns
  // after the number, the last measure noun is the one they name: "a 5 cm base diameter" is
  // a diameter, "a 14 cm base" the base.
  const bool labels_next = after + 1 < tokens.size() && tokens[after + 1].kind == TokenKind::Number;
  if (after < tokens.size() && tokens[after].kind == TokenKind::Word && !labels_next) {
    // "a pond 20 m across": the width through the middle, a round thing's diameter.
    if (tokens[after].lower == "across") return other_measure(tokens, at, after, "diameter", input, words);
    if (const std::string noun = measure_named(tokens[after]); !noun.empty())
      return other_measure(tokens, at, after, noun, input, words);
    const size_t head = after + 1;
    const bool modifier = !is_stopword(tokens[after].lower) && tokens[after].lower != "and";
    if (modifier && head < tokens.size() && tokens[head].kind == TokenKind::Word && !is_stopword(tokens[head].lower))
      if (const std::string noun = measure_named(tokens[head]); !noun.empty())
        return other_measure(tokens, at, head, noun, input, words);
    if (words.contains(tokens[after].norm)) return std::nullopt;
  }
  // Else the nearest measure noun before it in its part of the sentence; the asked phrase
  // names the result ("the area of a triangle with base 6"), and a word of the input's own
  // ("latitude 40.7") names the number first.
  size_t passed = 0;
  for (size_t p = at; p-- > 0 && passed < 6;) {
    const Token& t = tokens[p];
    if (ends_context(t)) break;
    if (t.kind != TokenKind::Word || (p >= asked_begin && p < asked_end)) continue;
    if (follows_a_value(tokens, p)) break;
    ++passed;
    if (words.contains(t.norm) && measure_named(t).empty()) {
      // "the circumference of a circle is 20": the object named after "of" owns the measure
      // named before it, which is what the number states.
      size_t q = p;
      if (q > 0 && (tokens[q - 1].lower == "a" || tokens[q - 1].lower == "an" || tokens[q - 1].lower == "the")) --q;
      if (q >= 2 && tokens[q - 1].lower == "of")
        if (const std::string noun = measure_named(tokens[q - 2]); !noun.empty())
          return other_measure(tokens, at, q - 2, noun, input, words);
      return std::nullopt;
    }
    if (const std::string noun = measure_named(t); !noun.empty()) return other_measure(tokens, at, p, noun, input, words);
  }
  return std::nullopt;
}

}  // namespace ov
