// The last check of an answer's headline against the question's words.
//
// [SECTION] Word tables
// [SECTION] Words: one spelling per word, the question as a run of items
// [SECTION] Names: every name of every result, input and object of the pack
// [SECTION] Mentions: the names the question writes
// [SECTION] Accounting: the words that ask for nothing
// [SECTION] What the rest of the question says of the reading
// [SECTION] Verdict
#include "reader/internal/headline_check.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>

#include "base/console.h"
#include "base/text.h"
#include "engine/units.h"
#include "reader/internal/number_notation.h"
#include "reader/internal/phrases.h"
#include "reader/internal/question_guards.h"
#include "reader/internal/result_words.h"
#include "reader/internal/word_context.h"

namespace ov {

namespace {

using Words = std::vector<std::string>;

bool one_of(std::string_view w, const auto& table) { return std::find(table.begin(), table.end(), w) != table.end(); }

// [SECTION] Word tables

// Words a name reads the same with or without ("the sum of all the interior angles").
constexpr std::array<std::string_view, 16> ARTICLES = {"the", "an",  "its",   "their", "this",  "these", "those", "each",
                                                       "all", "his", "her",   "our",   "my",    "your",  "every", "that"};

// Words after which "a" before a number is an article ("of a 9 sided polygon", "with a 10 cm
// diameter").
constexpr std::array<std::string_view, 16> ARTICLE_BEFORE_NUMBER = {
    "of", "with", "is", "has", "have", "for", "in", "into", "by", "on", "to", "be", "and", "at", "as", "than"};

// After these, "a" is a letter that labels something ("side a", "angle A"), never an article.
constexpr std::array<std::string_view, 6> LABEL_BEFORE = {"side", "angle", "vertex", "corner", "point", "weight"};

// Words that end a name inside the pack's texts (a meaning, a name, a topic): what follows
// them says where or how, not which result.
constexpr std::array<std::string_view, 36> NAME_BREAKS = {
    "from",   "by",     "through", "in",      "along",  "between", "subtended", "with",   "and",
    "or",     "for",    "on",      "at",      "to",     "as",      "around",    "about",  "into",
    "over",   "per",    "above",   "below",   "inside", "outside", "strictly",  "within", "across",
    "near",   "than",   "when",    "where",   "which",  "that",    "is",        "are",    "under"};

// Words of a formula, not of a name ("sqrt(r^2 + h^2)", "max of the two directed distances").
constexpr std::array<std::string_view, 11> FORMULA_WORDS = {"sqrt", "pi",  "sin", "cos", "tan", "max",
                                                            "min",  "abs", "log", "exp", "det"};

// Words too general to name a result on their own, whatever a meaning opens with.
constexpr std::array<std::string_view, 24> GENERAL_WORDS = {
    "value", "point",  "number", "count",  "result", "first", "second", "third", "position", "sum",
    "total", "mean",   "max",    "min",    "each",   "line",  "side",   "its",   "term",     "order",
    "list",  "answer", "size",   "measure"};

// Words that say nothing of which result is meant: "the shortest distance", "the total
// volume", "the perpendicular distance" name the distance and the volume.
constexpr std::array<std::string_view, 13> NEUTRAL_MODIFIERS = {"shortest", "minimum",  "minimal",   "perpendicular",
                                                                "straight", "exact",    "overall",   "actual",
                                                                "true",     "euclidean", "resulting", "final",
                                                                "total"};

// Words that pick one item of several ("the largest angle", "the first vertex").
constexpr std::array<std::string_view, 18> ITEM_PICKERS = {
    "first",  "second", "third",   "fourth",  "fifth",   "last",     "largest", "smallest", "biggest",
    "greatest", "least", "longest", "obtuse", "acute",   "upper",    "lower",   "leftmost", "rightmost"};

constexpr std::array<std::string_view, 5> QUESTION_WORDS = {"what", "which", "where", "how", "whose"};

// Words that join the classes a question offers ("oblate or prolate", "acute, right or obtuse").
constexpr std::array<std::string_view, 4> CLASS_JOINS = {"or", "and", "nor", "either"};

// Nouns that ask for a classification: every result of listed values.
constexpr std::array<std::string_view, 6> CLASS_NOUNS = {"type", "kind", "class", "classification", "category", "sort"};

// Words that join a stated value to the name it labels ("a radius of 3", "area = 12").
constexpr std::array<std::string_view, 11> LABEL_JOINS = {"of",      "is",      "equal", "equals", "was",  "measuring",
                                                          "measure", "being",   "length", "size",   "side"};
constexpr std::array<std::string_view, 3> MEASURE_JOINS = {"length", "size", "side"};

// Measures too general to say, alone, that the question asks for another capability's result:
// "its sloping side", "at what height", "the Earth's surface", "the length of the midline".
constexpr std::array<std::string_view, 17> GENERAL_MEASURES = {
    "length", "height", "width", "depth", "side",  "distance", "angle", "radius", "size",
    "surface", "edge",  "arc",   "chord", "extent", "span",    "breadth", "shape"};

// After these a name says where or by what, not what is asked: "the segment cut off by a
// chord", "along the centre line".
// "a length 3 times its diagonal", "longer than its diagonal": a value stated by another.
constexpr std::array<std::string_view, 23> DESCRIBING = {
    "by",   "with", "along", "through", "over",   "across", "onto",  "into",   "inside", "within", "via",  "at",
    "on",   "from", "to",    "have",    "has",    "having", "times", "twice",  "thrice", "half",   "than"};

// Words that measure the thing named before them ("chord length", "side length").
// Units of an angle that "of arc" may follow ("90 minutes of arc").
constexpr std::array<std::string_view, 3> ANGLE_UNITS = {"minute", "second", "degree"};

constexpr std::array<std::string_view, 5> MEASURE_WORDS = {"length", "size", "measure", "value", "magnitude"};

// Words before a value that leave it to the name after it ("with 10 cm diameter").
constexpr std::array<std::string_view, 7> VALUE_JOINS = {"with", "of", "has", "have", "is", "are", "was"};

// Words and marks that join asked results into one list ("the area and perimeter").
constexpr std::array<std::string_view, 6> LIST_JOINS = {"and", "plus", "also", "as", "well", "both"};

// Units that may stand between a stated value and the name it labels ("a 10 cm diameter").
constexpr std::array<std::string_view, 17> UNIT_WORDS = {"mm",   "cm",  "m",      "km",    "in",   "inch",
                                                         "ft",   "foot", "feet", "yd",   "mi",   "unit",
                                                         "degree", "deg", "radian", "metre", "meter"};

// Words that make the value before them describe a figure ("a 9 sided polygon", "a 12-gon",
// "a 3D triangle").
constexpr std::array<std::string_view, 8> VALUE_OWNERS = {"sided",  "side",    "gon",         "faced",
                                                          "edged",  "pointed", "dimensional", "d"};

constexpr std::array<std::string_view, 33> NUMBER_WORDS = {
    "zero",     "one",     "two",     "three",    "four",    "five",    "six",     "seven",   "eight",
    "nine",     "ten",     "eleven",  "twelve",   "thirteen", "fourteen", "fifteen", "sixteen", "seventeen",
    "eighteen", "nineteen", "twenty", "thirty",   "forty",   "fifty",   "sixty",   "seventy", "eighty",
    "ninety",   "hundred", "thousand", "million", "half",    "quarter"};

// "nought point six", "oh point five": the spoken digits around a decimal point.
constexpr std::array<std::string_view, 3> SPOKEN_ZEROS = {"oh", "nought", "naught"};

constexpr std::array<std::string_view, 5> ORDINALS = {"first", "second", "third", "fourth", "fifth"};

// One spelling per word. A word may stand for a phrase ("tsa", the total surface area).
struct Spelling {
  std::string_view word;
  std::array<std::string_view, 3> as;
};
constexpr std::array<Spelling, 29> SPELLINGS = {{
    {"short", {"shorter"}},
    {"convexity", {"convex"}},
    {"course", {"bearing"}},
    {"gauss", {"gaussian"}},
    {"sloping", {"slant"}},
    {"center", {"centre"}},
    {"vertice", {"vertex"}},
    {"vertexe", {"vertex"}},
    {"radii", {"radius"}},
    {"neighbor", {"neighbour"}},
    {"nearest", {"closest"}},
    {"altitude", {"height"}},
    {"midline", {"midsegment"}},
    {"tsa", {"total", "surface", "area"}},
    {"csa", {"lateral", "surface", "area"}},
    {"lsa", {"lateral", "surface", "area"}},
    {"coord", {"coordinate"}},
    {"coordinat", {"coordinate"}},
    {"dist", {"distance"}},
    {"perim", {"perimeter"}},
    {"vol", {"volume"}},
    {"diam", {"diameter"}},
    {"centroid", {"centroid"}},
    {"barycentre", {"centroid"}},
    {"azimuth", {"bearing"}},
    {"heading", {"bearing"}},
    {"tangency", {"tangency"}},
    {"tangent", {"tangent"}},
    {"bounding", {"enclosing"}},
}};

// Other ways a name is written: where the first phrase stands in a name, each of the others
// may stand instead.
struct Variant {
  std::vector<Words> ways;
  bool whole = false;  // only for a name that is the first way as a whole ("intersection")
};

const std::vector<Variant>& name_variants() {
  static const std::vector<Variant> variants = {
      {{{"circumference"}, {"perimeter"}}},
      {{{"lateral", "area"},
        {"lateral", "surface", "area"},
        {"lateral", "surface"},
        {"curved", "area"},
        {"curved", "surface", "area"},
        {"curved", "surface"}}},
      {{{"total", "area"}, {"total", "surface", "area"}, {"total", "surface"}, {"surface", "area"}}},
      {{{"surface", "area"}, {"total", "surface", "area"}, {"surface"}}},
      {{{"centroid"}, {"centre", "of", "mass"}, {"centre", "of", "gravity"}, {"geometric", "centre"}}},
      {{{"circumcentre"},
        {"circumcircle", "centre"},
        {"centre", "of", "circumcircle"},
        {"centre", "of", "circumscribed", "circle"},
        {"circumscribed", "circle", "centre"}}},
      {{{"incentre"},
        {"incircle", "centre"},
        {"centre", "of", "incircle"},
        {"centre", "of", "inscribed", "circle"},
        {"inscribed", "circle", "centre"}}},
      {{{"circumradius"},
        {"circumcircle", "radius"},
        {"radius", "of", "circumcircle"},
        {"circumscribed", "radius"},
        {"radius", "of", "circumscribed", "circle"},
        {"radius", "of", "circumscribed", "sphere"},
        {"radius", "of", "sphere", "circumscribed"},
        {"radius", "of", "circle", "circumscribed"},
        {"circumsphere", "radius"}}},
      {{{"inradius"},
        {"incircle", "radius"},
        {"radius", "of", "incircle"},
        {"inscribed", "radius"},
        {"radius", "of", "inscribed", "circle"},
        {"radius", "of", "inscribed", "sphere"},
        {"radius", "of", "sphere", "inscribed"},
        {"radius", "of", "circle", "inscribed"},
        {"insphere", "radius"}}},
      {{{"intersection"},
        {"intersection", "point"},
        {"point", "of", "intersection"},
        {"crossing", "point"},
        {"meeting", "point"},
        {"common", "point"}},
       true},
      {{{"common", "point"}, {"intersection", "point"}, {"point", "of", "intersection"}, {"crossing", "point"}}},
      {{{"intersection", "point"}, {"point", "of", "intersection"}, {"crossing", "point"}}},
      {{{"image"},
        {"image", "point"},
        {"new", "point"},
        {"rotated", "point"},
        {"reflected", "point"},
        {"dilated", "point"},
        {"resulting", "point"},
        {"transformed", "point"},
        {"new", "position"},
        {"new", "coordinate"},
        {"mirror", "image"}}},
      {{{"foot"},
        {"foot", "of", "perpendicular"},
        {"foot", "point"},
        {"projection"},
        {"projected", "point"},
        {"orthogonal", "projection"},
        {"closest", "point"}}},
      {{{"closest", "point"}, {"foot"}, {"foot", "of", "perpendicular"}, {"projection"}}},
      {{{"closest", "point"}, {"point", "closest"}}},
      {{{"tangency", "point"},
        {"tangent", "point"},
        {"point", "of", "tangency"},
        {"point", "of", "contact"},
        {"contact", "point"},
        {"touching", "point"},
        {"touch", "point"}}},
      {{{"midsegment"}, {"mid", "segment"}, {"median"}}},
      {{{"slant", "height"}, {"slant", "length"}, {"slant"}}},
      {{{"space", "diagonal"}, {"body", "diagonal"}, {"main", "diagonal"}, {"diagonal"}}},
      {{{"spherical", "excess"}, {"excess"}, {"angular", "excess"}}},
      {{{"cap", "area"}, {"curved", "area"}, {"curved", "surface", "area"}, {"lateral", "area"}}},
      {{{"radius", "of", "curvature"}, {"curvature", "radius"}}},
      {{{"length", "per", "turn"},
        {"length", "of", "turn"},
        {"length", "of", "one", "turn"},
        {"length", "of", "full", "turn"},
        {"length", "of", "one", "full", "turn"}}},
      {{{"slope"}, {"gradient"}}},
      {{{"fraction", "of", "sphere"}, {"fraction"}}},
      {{{"arc", "length"}, {"arc"}}},
      {{{"lattice", "point"}, {"grid", "point"}, {"integer", "point"}}},
      {{{"central", "angle"}, {"angle", "at", "centre"}, {"angular", "distance"}}},
      {{{"initial", "bearing"}, {"bearing"}, {"forward", "bearing"}}},
      {{{"bisector"}, {"angle", "bisector"}}},
      {{{"vertex"}, {"corner"}}},
      {{{"angle", "sum"},
        {"interior", "angle", "sum"},
        {"sum", "of", "angle"},
        {"sum", "of", "interior", "angle"},
        {"sum", "interior", "angle"},
        {"interior", "sum"},
        {"angle", "total"}}},
      {{{"unit", "normal"}, {"normal"}, {"normal", "vector"}, {"unit", "normal", "vector"}}},
  };
  return variants;
}

// [SECTION] Words

std::vector<std::string> spell(std::string_view lower) {
  std::string w = normalize_word(without_apostrophes(lower));
  for (const Spelling& s : SPELLINGS)
    if (w == s.word) {
      std::vector<std::string> out;
      for (std::string_view a : s.as)
        if (!a.empty()) out.emplace_back(a);
      return out;
    }
  return {std::move(w)};
}

bool is_letter_word(std::string_view w) { return w.size() == 1 && w[0] >= 'a' && w[0] <= 'z'; }

enum class ItemKind : uint8_t { Word, Value, Break };

struct Item {
  std::string word;  // one spelling; empty for a value or a break
  ItemKind kind = ItemKind::Break;
  size_t token = 0;  // the question's token it was read from
  bool plural = false;
  std::string mark;  // a break's text
  size_t last_token = SIZE_MAX;  // the last token read into it, when it is not `token`
  bool after_every = false;  // "each", "every" or "all" stood just before it
  bool after_article = false;  // an article stood just before it
};

Item mark_item(ItemKind kind, size_t token, std::string mark) {
  Item it;
  it.kind = kind;
  it.token = token;
  it.mark = std::move(mark);
  return it;
}

bool is_article(const std::vector<Token>& tokens, size_t i, const std::vector<Item>& items) {
  const std::string& w = tokens[i].lower;
  if (one_of(w, ARTICLES)) return true;
  if (w != "a") return false;
  // "of a 9 sided polygon": an article before a number after a word that takes one; "ellipse a
  // 5 b 3" labels the 5.
  if (i + 1 < tokens.size() && tokens[i + 1].kind == TokenKind::Number)
    return items.empty() || items.back().kind != ItemKind::Word || one_of(items.back().word, ARTICLE_BEFORE_NUMBER);
  const bool next_word = i + 1 < tokens.size() && tokens[i + 1].kind == TokenKind::Word;
  if (!next_word) return false;
  if (!items.empty() && items.back().kind == ItemKind::Word) {
    const std::string& before = items.back().word;
    if (one_of(before, LABEL_BEFORE)) return false;
    if (tokens[i].text == "A" && (before == "to" || before == "from" || before == "at" || before == "of")) return false;
  }
  // A capital "A" inside a sentence ("the median A of the triangle") is a letter; only the
  // first word of a sentence is written with a capital article.
  if (tokens[i].text == "A" && i > 0 && tokens[i - 1].kind == TokenKind::Word) return false;
  return true;
}

void add_words(std::vector<Item>& items, std::string_view lower, size_t token) {
  for (std::string_view part : split_at_dashes(lower)) {
    // "slant_height", "h_a": a symbol typed as one word is read as its parts, except a letter
    // with its index ("h_a", "m_b"), which is one name.
    size_t start = 0;
    std::vector<std::string_view> pieces;
    while (start <= part.size()) {
      size_t cut = part.find('_', start);
      if (cut == std::string_view::npos) cut = part.size();
      pieces.push_back(part.substr(start, cut - start));
      start = cut + 1;
    }
    if (pieces.size() == 2 && pieces[0].size() == 1 && pieces[1].size() == 1) {
      Item it;
      it.word = std::string(part);
      it.kind = ItemKind::Word;
      it.token = token;
      items.push_back(std::move(it));
      continue;
    }
    // "x-axis", "y-coordinate": the letter before "axis" says which axis, and names nothing.
    if (part.size() == 1 && std::string_view("xyz").find(part[0]) != std::string_view::npos &&
        lower.find("-ax") != std::string_view::npos) {
      items.push_back(mark_item(ItemKind::Value, token, std::string(part)));
      continue;
    }
    for (std::string_view piece : pieces) {
      if (piece.empty()) continue;
      const std::string norm = normalize_word(without_apostrophes(piece));
      const bool plural = norm != without_apostrophes(piece) && !piece.ends_with("ss");
      for (std::string& w : spell(piece)) {
        Item it;
        it.word = std::move(w);
        it.kind = one_of(it.word, NUMBER_WORDS) ? ItemKind::Value : ItemKind::Word;
        it.token = token;
        it.plural = plural || piece == "vertices" || piece == "radii";
        items.push_back(std::move(it));
      }
    }
  }
}

std::vector<Item> read_items(const std::vector<Token>& tokens);

// Whether the word at `i` is a variable of a formula the question writes ("y = 3x - 2", "z =
// 2x^2 + y^2"): an axis letter beside an operator or written against a number. It is part of a
// stated value, never a name.
bool formula_variable(const std::vector<Token>& tokens, size_t i) {
  const std::string& w = tokens[i].lower;
  const bool letters = !w.empty() && w.size() <= 2 && std::all_of(w.begin(), w.end(), [](char ch) { return ch >= 'a' && ch <= 'z'; });
  if (!letters) return false;
  const auto op = [&](size_t k, std::string_view ops) {
    return k < tokens.size() && tokens[k].kind == TokenKind::Symbol && tokens[k].text.size() == 1 &&
           ops.find(tokens[k].text[0]) != std::string_view::npos;
  };
  // What an operator joins in a formula: a number or a short variable ("ax + by + cz + d").
  const auto operand = [&](size_t k) {
    return k < tokens.size() && (tokens[k].kind == TokenKind::Number ||
                                 (tokens[k].kind == TokenKind::Word && tokens[k].lower.size() <= 2 &&
                                  std::isalpha(static_cast<unsigned char>(tokens[k].lower[0]))));
  };
  const bool axis = w == "x" || w == "y" || w == "z";
  if (axis && i > 0 && tokens[i - 1].kind == TokenKind::Number && !tokens[i].after_space) return true;
  // "3 x 10^2", "2 x 3 x 4": the letter stands for "times".
  if (w == "x" && i > 0 && tokens[i - 1].kind == TokenKind::Number && i + 1 < tokens.size() &&
      tokens[i + 1].kind == TokenKind::Number)
    return true;
  // "(x, y, z) = (1, 1, 0) + t(0, 1, 2)": the coordinates a formula is written in.
  if (axis && i > 0 && op(i - 1, "(,") && op(i + 1, ",)")) return true;
  // "the z axis": an axis named by its letter.
  if (axis && i + 1 < tokens.size() && (tokens[i + 1].lower == "axis" || tokens[i + 1].lower == "axes")) return true;
  // A letter with its value ("c = 9", "d = 0") stands as that value's label.
  if (w.size() == 1 && op(i + 1, "=") && (i + 2 < tokens.size() && (tokens[i + 2].kind == TokenKind::Number || op(i + 2, "-"))))
    return true;
  // Other letters than x, y and z are a formula's only beside a product ("ax + by + cz + d");
  // "a - c" of "triangle a = 7, b = 8 - median from A - c = 9" is a dash between words.
  const auto formula_word = [&](size_t k) {
    return operand(k) && (tokens[k].kind == TokenKind::Number || tokens[k].lower.size() == 2 ||
                          tokens[k].lower.find_first_of("xyz") != std::string::npos);
  };
  // "V - E + F": capitals joined by signs are a formula of their own.
  const auto capital = [&](size_t k) { return k < tokens.size() && tokens[k].text.size() == 1 && std::isupper(static_cast<unsigned char>(tokens[k].text[0])); };
  const auto joined_before = [&](size_t k) { return k >= 2 && op(k - 1, "+-") && capital(k - 2); };
  const auto joined_after = [&](size_t k) { return op(k + 1, "+-") && capital(k + 2); };
  if (capital(i) && ((joined_before(i) && (joined_after(i) || joined_before(i - 2))) || (joined_after(i) && joined_after(i + 2))))
    return true;
  if (!axis && w.size() == 1) return i >= 2 && op(i - 1, "+-") && formula_word(i - 2);
  if (op(i + 1, "=^+-*/") && ((axis ? operand(i + 2) : formula_word(i + 2)) || op(i + 2, "-("))) return true;
  // After an operator, the letter closes a term ("x + y + z"), unless words follow it ("= y
  // coordinate").
  const bool words_after = i + 1 < tokens.size() && tokens[i + 1].kind == TokenKind::Word && tokens[i + 1].lower.size() > 2;
  return i >= 2 && op(i - 1, "=+-*/^") && formula_word(i - 2) && !words_after;
}

void add_token(std::vector<Item>& items, const std::vector<Token>& tokens, size_t i) {
  const Token& t = tokens[i];
  if (t.kind == TokenKind::Word) {
    if (is_article(tokens, i, items)) return;
    // "one full turn", "each one": before a noun, "one" counts nothing a name needs.
    if (t.lower == "one" && i + 1 < tokens.size() && tokens[i + 1].kind == TokenKind::Word && i > 0 &&
        tokens[i - 1].kind == TokenKind::Word)
      return;
    const bool every = i > 0 && (tokens[i - 1].lower == "each" || tokens[i - 1].lower == "every" || tokens[i - 1].lower == "all");
    const bool article = i > 0 && tokens[i - 1].kind == TokenKind::Word && is_article(tokens, i - 1, items);
    const size_t first = items.size();
    if (formula_variable(tokens, i)) {
      items.push_back(mark_item(ItemKind::Value, i, t.text));
      return;
    }
    add_words(items, t.lower, i);
    if (first < items.size()) {
      items[first].after_every = every;
      items[first].after_article = article;
    }
    return;
  }
  if (t.kind == TokenKind::Number) {
    items.push_back(mark_item(ItemKind::Value, i, t.text));
    return;
  }
  if (t.kind == TokenKind::List) {
    // "[surface area]": words in brackets are read as words between two breaks.
    const bool words = std::any_of(t.text.begin(), t.text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
    // "(x, y, z)", "(lat, lon)": a tuple of variables, no words asked.
    bool variables = true;
    for (const Token& inner : tokenize_question(std::string_view(t.text).substr(1, t.text.size() >= 2 ? t.text.size() - 2 : 0)))
      if (inner.kind == TokenKind::Word && inner.lower.size() > 3) variables = false;
    if (!words || t.text.size() < 2 || variables) {
      items.push_back(mark_item(ItemKind::Value, i, t.text));
      return;
    }
    items.push_back(mark_item(ItemKind::Break, i, "["));
    const std::vector<Token> inner = tokenize_question(std::string_view(t.text).substr(1, t.text.size() - 2));
    for (Item& it : read_items(inner)) {
      it.token = i;
      items.push_back(std::move(it));
    }
    items.push_back(mark_item(ItemKind::Break, i, "]"));
    return;
  }
  // "∠A" is the angle at A.
  if (t.text == "\u2220") {
    Item angle = mark_item(ItemKind::Word, i, "");
    angle.word = "angle";
    items.push_back(std::move(angle));
    return;
  }
  items.push_back(mark_item(ItemKind::Break, i, t.text));
}

std::vector<Item> read_items(const std::vector<Token>& tokens) {
  std::vector<Item> items;
  for (size_t i = 0; i < tokens.size(); ++i) add_token(items, tokens, i);
  // "two point five", "point oh five": a spoken decimal point and its zeros are the number's.
  const auto spoken_digit = [&](size_t k) {
    return k < items.size() && (one_of(items[k].word, SPOKEN_ZEROS) ||
                                (items[k].kind == ItemKind::Value && one_of(items[k].word, NUMBER_WORDS)));
  };
  // "V - E + F": a formula of capitals, read as one word that a result's meaning may be.
  const auto capital = [&](size_t k) {
    return k < items.size() && items[k].kind == ItemKind::Value && items[k].mark.size() == 1 &&
           std::isupper(static_cast<unsigned char>(items[k].mark[0]));
  };
  const auto sign = [&](size_t k) {
    return k < items.size() && items[k].kind == ItemKind::Break && (items[k].mark == "+" || items[k].mark == "-");
  };
  for (size_t k = 0; k < items.size(); ++k) {
    if (!capital(k) || !sign(k + 1) || !capital(k + 2)) continue;
    size_t end = k + 1;
    std::string formula = lower_case(items[k].mark);
    while (sign(end) && capital(end + 1)) {
      formula += items[end].mark + lower_case(items[end + 1].mark);
      end += 2;
    }
    items[k].kind = ItemKind::Word;
    items[k].word = formula;
    items[k].last_token = items[end - 1].token;
    items.erase(items.begin() + static_cast<ptrdiff_t>(k + 1), items.begin() + static_cast<ptrdiff_t>(end));
  }
  for (size_t k = 0; k < items.size(); ++k)
    if (items[k].kind == ItemKind::Word && items[k].word == "point" && spoken_digit(k + 1)) {
      items[k].kind = ItemKind::Value;
      for (size_t d = k + 1; d < items.size() && spoken_digit(d); ++d) items[d].kind = ItemKind::Value;
      for (size_t d = k; d-- > 0 && spoken_digit(d);) items[d].kind = ItemKind::Value;
    }
  return items;
}

// The words of one of the pack's texts, split into its phrases at marks and at the words
// that end a name.
std::vector<Words> text_phrases(std::string_view text) {
  std::vector<Words> phrases(1);
  for (const Item& it : read_items(model_text_tokens(lower_case(text)))) {
    if (it.kind != ItemKind::Word || one_of(it.word, NAME_BREAKS)) {
      if (!phrases.back().empty()) phrases.emplace_back();
      continue;
    }
    phrases.back().push_back(it.word);
  }
  if (phrases.back().empty()) phrases.pop_back();
  return phrases;
}

// The capability's own noun: its name's first phrase up to "of" ("intersection" of
// "Intersection of two circles").
Words name_head(const Procedure& p) {
  const std::vector<Words> phrases = text_phrases(p.name);
  if (phrases.empty()) return {};
  const Words& first = phrases.front();
  return Words(first.begin(), std::find(first.begin(), first.end(), "of"));
}

std::string joined(const Words& words) {
  std::string s;
  for (const std::string& w : words) {
    if (!s.empty()) s += ' ';
    s += w;
  }
  return s;
}

// "x of the centroid" -> its parts before and after the first "of".
std::optional<std::pair<Words, Words>> split_of(const Words& words) {
  const auto of = std::find(words.begin(), words.end(), "of");
  if (of == words.end() || of == words.begin() || of + 1 == words.end()) return std::nullopt;
  return std::pair<Words, Words>{Words(words.begin(), of), Words(of + 1, words.end())};
}

// [SECTION] Names

enum class Role : uint8_t { Output, Input, Object };

struct Sense {
  size_t cap = 0;
  Role role = Role::Output;
  std::set<std::string> outputs;  // of an Output sense: the outputs the name may mean
  bool plural_only = false;       // a bare count noun names its count only in the plural
  bool predicate = false;         // a yes/no adjective names its result only with nothing after it
  bool picks_item = false;        // the outputs are one list, or a family of like results
  // The capability's own name written whole ("the solid angle of a cone"): it names the result
  // the name opens with only where the question names no other.
  bool weak = false;
  // A list's noun in the singular names an item of it, and names it only where the question
  // picks one ("the angle at D", "the largest angle").
  bool item_only = false;
  // The outputs are named together as one result: a point's coordinates, the points of one
  // kind, every classification by a class noun, an equation's terms. Outputs that merely share
  // a name ("curvature" of the Gaussian and the mean one) are not: the name tells neither.
  bool together = false;
  // The name asks in everyday words ("how far", "where", "isosceles"): it names this
  // capability's result, and says too little to be another capability's.
  bool own_only = false;
  // A class the result may take ("isosceles", "oblate"): a name only where no noun follows it
  // ("is it oblate or prolate?"), never as an adjective ("an oblate spheroid").
  bool class_value = false;
  // Borrowed from a sibling by a result with no name of its own ("distance" of a directed
  // Hausdorff distance): it yields to the sibling whose own name it is.
  bool borrowed = false;
  std::set<std::string> inputs;  // of an Input sense: the inputs the name may mean
};

struct Lexicon {
  std::unordered_map<std::string, std::vector<Sense>> names;
  size_t longest = 1;
  // The words of each count's meaning and symbol, by capability and output: what tells two
  // counts of one name apart ("lattice points inside", "lattice points on the boundary").
  std::map<std::pair<size_t, std::string>, std::set<std::string>> count_words;
  std::set<std::pair<size_t, std::string>> named;  // the outputs with a name, by capability
  // The nouns each capability's counts count ("vertex", "cell", "triangle").
  std::map<size_t, std::set<std::string>> counted_nouns;
  // The words of each output's symbol and of its meaning's name, by capability and output:
  // what tells results that share a name apart.
  std::map<std::pair<size_t, std::string>, std::set<std::string>> output_words;
  // The operations the pack computes, by the nouns of their names ("rotation"; "dilation" and
  // "enlargement" of one), each to the operation it is; and the capabilities that compute one.
  std::map<std::string, std::string> operations;
  std::map<size_t, std::string> operation_of;
  // What the pack writes onto a figure's name to say where it stands against another figure
  // ("in" of "incircle", "circum" of "circumsphere"): a circle named so is still a circle.
  std::set<std::string> figure_prefixes;
};

Sense role_sense(size_t cap, Role role) {
  Sense s;
  s.cap = cap;
  s.role = role;
  return s;
}

Sense output_sense_of(size_t cap, std::set<std::string> outputs, bool picks_item) {
  Sense s = role_sense(cap, Role::Output);
  s.outputs = std::move(outputs);
  s.picks_item = picks_item;
  return s;
}

void add_sense(Lexicon& lex, const Words& words, Sense sense) {
  if (words.empty()) return;
  std::vector<Sense>& senses = lex.names[joined(words)];
  lex.longest = std::max(lex.longest, words.size());
  if (sense.role == Role::Output)
    for (const std::string& o : sense.outputs) lex.named.insert({sense.cap, o});
  for (Sense& s : senses)
    if (s.cap == sense.cap && s.role == sense.role && s.plural_only == sense.plural_only &&
        s.predicate == sense.predicate && s.weak == sense.weak && s.item_only == sense.item_only &&
        s.together == sense.together && s.own_only == sense.own_only && s.class_value == sense.class_value &&
        s.borrowed == sense.borrowed) {
      s.outputs.insert(sense.outputs.begin(), sense.outputs.end());
      s.inputs.insert(sense.inputs.begin(), sense.inputs.end());
      s.picks_item = s.picks_item || sense.picks_item;
      return;
    }
  senses.push_back(std::move(sense));
}

// The phrase with each variant of the words it holds, and "A B" as "B of A", "X of Y" as "Y X".
std::vector<Words> with_variants(const Words& words) {
  std::vector<Words> out = {words};
  const auto add = [&](Words w) {
    if (!w.empty() && std::find(out.begin(), out.end(), w) == out.end()) out.push_back(std::move(w));
  };
  for (const Variant& v : name_variants()) {
    if (v.whole && words != v.ways.front()) continue;
    for (const Words& from : v.ways) {
      const auto at = std::search(words.begin(), words.end(), from.begin(), from.end());
      if (at == words.end()) continue;
      for (const Words& to : v.ways) {
        Words w(words.begin(), at);
        w.insert(w.end(), to.begin(), to.end());
        w.insert(w.end(), at + static_cast<ptrdiff_t>(from.size()), words.end());
        add(std::move(w));
      }
    }
  }
  for (size_t i = 0, n = out.size(); i < n; ++i) {
    const Words w = out[i];
    if (w.size() == 2 && w[0] != "of" && w[1] != "of") add({w[1], "of", w[0]});
    if (const auto parts = split_of(w)) {
      Words turned = parts->second;
      turned.insert(turned.end(), parts->first.begin(), parts->first.end());
      add(std::move(turned));
    }
  }
  return out;
}

struct CapWords {
  std::set<std::string> input_words;  // single words naming the capability's inputs
};

// The name an output's meaning opens with ("interior angle" of "interior angle at each
// vertex, degrees"), with what it is of ("each interior angle of the regular polygon"); none
// for a meaning that is a formula or a letter.
// The words of a meaning up to its first comma or bracket, breaks and all ("principal curvature
// around the tube"): the name that tells it from a sibling of the same opening.
Words meaning_whole(std::string_view meaning) {
  Words words;
  for (const Token& t : model_text_tokens(lower_case(meaning))) {
    if (t.kind != TokenKind::Word || one_of(t.lower, FORMULA_WORDS)) break;
    if (one_of(t.lower, ARTICLES)) continue;
    std::vector<Item> parts;
    add_words(parts, t.lower, 0);
    for (Item& p : parts) {
      if (is_letter_word(p.word)) return words;
      words.push_back(std::move(p.word));
    }
  }
  return words;
}

std::vector<Words> meaning_names(std::string_view meaning) {
  const std::vector<Token> tokens = model_text_tokens(lower_case(meaning));
  // "ab / (a^2 sin^2 t + ...)", "area l*w": an operator before the first comma makes a formula.
  for (const Token& t : tokens) {
    if (t.kind != TokenKind::Symbol) continue;
    if (t.text == "," || t.text == "(" || t.text == ";") break;
    if (t.text == "/" || t.text == "*" || t.text == "^" || t.text == "+" || t.text == "=" || t.text == "|") return {};
  }
  Words head;
  bool of_taken = false;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.kind != TokenKind::Word) break;
    if (one_of(t.lower, ARTICLES)) continue;
    if (one_of(t.lower, FORMULA_WORDS)) return {};
    std::vector<Item> parts;
    add_words(parts, t.lower, i);
    bool stop = false;
    for (Item& p : parts) {
      if (is_letter_word(p.word) || one_of(p.word, NAME_BREAKS) || (p.word == "of" && of_taken)) {
        stop = true;
        break;
      }
      if (p.word == "of") of_taken = true;
      head.push_back(std::move(p.word));
    }
    if (stop) break;
  }
  while (!head.empty() && head.back() == "of") head.pop_back();
  if (head.empty()) return {};
  std::vector<Words> names = {head};
  if (const auto parts = split_of(head)) names.push_back(parts->first);
  return names;
}

// The last word of "A B", the first of "X of Y": the noun a name is of.
std::string head_noun(const Words& words) {
  if (const auto parts = split_of(words)) return parts->first.back();
  return words.back();
}

bool is_classification(const OutputSpec& o) {
  return o.kind == "text" && (o.meaning.find(" / ") != std::string::npos || o.meaning.find(" or ") != std::string::npos);
}
bool is_yes_no(const OutputSpec& o) { return o.kind == "text" && o.meaning.starts_with("yes / no"); }
bool is_list(const OutputSpec& o) { return o.kind == "text" && !is_classification(o); }

Words symbol_words(std::string_view symbol) {
  Words words;
  std::vector<Item> items;
  add_words(items, lower_case(symbol), 0);
  for (Item& it : items) words.push_back(std::move(it.word));
  return words;
}

// Whether a symbol's or a text's words are words: each of two letters or more, and a symbol
// of one word of three ("cz", "l1" and "gx" are codes, not names).
bool all_long(const Words& words) {
  const auto letters = [](const std::string& w) {
    return std::count_if(w.begin(), w.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
  };
  if (words.size() == 1 && words[0].size() < 3) return false;
  return !words.empty() && std::all_of(words.begin(), words.end(), [&](const std::string& w) { return letters(w) >= 2; });
}

// A family of like results told apart by a letter ("angle_A", "median_b") or an index ("l1",
// "k2"): the member's letter or index, and the family's base.
struct Member {
  std::string base;   // "angle", "median", "l", "k"
  std::string index;  // "a", "b", "1", "2"
};
std::optional<Member> family_member(std::string_view symbol) {
  const std::string s = lower_case(symbol);
  if (s.size() >= 3 && s[s.size() - 2] == '_' && std::isalpha(static_cast<unsigned char>(s.back())))
    return Member{s.substr(0, s.size() - 2), s.substr(s.size() - 1)};
  if (s.size() == 2 && std::isalpha(static_cast<unsigned char>(s[0])) && std::isdigit(static_cast<unsigned char>(s[1])) &&
      s[0] != 'x' && s[0] != 'y' && s[0] != 'z')
    return Member{s.substr(0, 1), s.substr(1)};
  return std::nullopt;
}

// The axis a coordinate output gives and the pattern its point's other coordinates share
// ("gx" -> 'x', "g?"): the only x, y or z of the symbol that its siblings change.
struct Axis {
  char axis = 0;
  std::string pattern;
};
std::optional<Axis> coordinate_axis(const Procedure& p, const OutputSpec& o) {
  const std::string s = lower_case(o.symbol);
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != 'x' && s[i] != 'y' && s[i] != 'z') continue;
    // An axis letter stands alone or beside a digit or one other letter ("x1", "gx", "x").
    if (s.size() > 2) continue;
    for (char other : {'x', 'y', 'z'}) {
      if (other == s[i]) continue;
      std::string sibling = s;
      sibling[i] = other;
      for (const OutputSpec& q : p.outputs)
        if (lower_case(q.symbol) == sibling) {
          std::string pattern = s;
          pattern[i] = '?';
          return Axis{s[i], pattern};
        }
    }
  }
  // "x-component of the unit normal" beside "y-component", "z-component".
  const std::string m = lower_case(o.meaning);
  for (char a : {'x', 'y', 'z'})
    if (m.starts_with(std::string(1, a) + "-component")) return Axis{a, "component"};
  return std::nullopt;
}

// What a point's meaning says it is ("x of the centroid" -> "centroid"; "x of the first
// point" -> "first point"); empty when it does not say ("its x", "y").
Words point_name(std::string_view meaning) {
  const Words words = [&] {
    std::vector<Words> phrases = text_phrases(meaning);
    return phrases.empty() ? Words() : phrases.front();
  }();
  const auto parts = split_of(words);
  if (!parts) return {};
  const Words& before = parts->first;
  const bool axis = !before.empty() && is_letter_word(before[0]) &&
                    (before.size() == 1 || (before.size() == 2 && (before[1] == "component" || before[1] == "coordinate")));
  return axis ? parts->second : Words();
}

void add_output_names(Lexicon& lex, const Sense& sense, const Words& words, const CapWords& cap) {
  if (words.empty()) return;
  for (Words& w : with_variants(words)) add_sense(lex, w, sense);
  // The noun the name is of names the result too, unless an input or a general word has it,
  // or the result is a list ("the hull vertices" are no vertex).
  const std::string noun = head_noun(words);
  if (words.size() < 2 || is_letter_word(noun) || one_of(noun, GENERAL_WORDS) || cap.input_words.contains(noun)) return;
  Sense by_noun = sense;
  // A list goes by its noun in the plural ("list the corners of the hull"); the singular
  // picks one of its items.
  by_noun.plural_only = sense.picks_item;
  for (Words& w : with_variants({noun})) add_sense(lex, w, by_noun);
  if (sense.picks_item) {
    Sense item = sense;
    item.item_only = true;
    for (Words& w : with_variants({noun})) add_sense(lex, w, item);
  }
}

// A count's names: "number of T", "T count", "count of T", "how many T", and T itself in
// the plural.
void add_count_names(Lexicon& lex, Sense sense, const Words& thing) {
  if (thing.empty()) return;
  for (const Words& t : with_variants(thing)) {
    if (t.size() > 1 && std::find(t.begin(), t.end(), "of") != t.end() && t != thing) continue;
    Words a = {"number", "of"};
    a.insert(a.end(), t.begin(), t.end());
    add_sense(lex, a, sense);
    Words b = {"count", "of"};
    b.insert(b.end(), t.begin(), t.end());
    add_sense(lex, b, sense);
    Words c = {"how", "many"};
    c.insert(c.end(), t.begin(), t.end());
    add_sense(lex, c, sense);
    Words d = t;
    d.emplace_back("count");
    add_sense(lex, d, sense);
    Words e = t;
    e.emplace_back("number");
    add_sense(lex, e, sense);
    Sense plural = sense;
    plural.plural_only = true;
    add_sense(lex, t, plural);
  }
}

bool is_count(const OutputSpec& o, const Words& symbol) {
  if (o.kind != "number") return false;
  if (o.symbol == "count" || o.symbol.starts_with("n_") || lower_case(o.meaning).starts_with("number of")) return true;
  // A plural symbol counts what it names: "faces", "voronoi_vertices", "boundary_points".
  const std::string last = lower_case(o.symbol.substr(o.symbol.rfind('_') == std::string::npos ? 0 : o.symbol.rfind('_') + 1));
  return !symbol.empty() && normalize_word(last) != last;
}

// What a count counts: its symbol's words without "n" and "count", and the words after the
// meaning's "number of".
std::vector<Words> counted_things(const OutputSpec& o, const std::set<std::string>& object_words) {
  std::vector<Words> things;
  Words parts = symbol_words(o.symbol);
  std::erase_if(parts, [](const std::string& w) { return w == "n" || w == "count"; });
  if (all_long(parts)) things.push_back(parts);
  // The meaning's first phrase of words names them too ("lattice points on the boundary"),
  // and with the symbol's first word before it ("boundary lattice points").
  std::string m = lower_case(o.meaning);
  if (m.starts_with("number of ")) m = m.substr(10);
  for (const Words& phrase : text_phrases(m)) {
    if (!all_long(phrase)) continue;
    things.push_back(phrase);
    if (parts.size() >= 2 && std::find(phrase.begin(), phrase.end(), parts.front()) == phrase.end()) {
      Words w = {parts.front()};
      w.insert(w.end(), phrase.begin(), phrase.end());
      things.push_back(std::move(w));
    }
    break;
  }
  // The points of an intersection are its intersections.
  for (size_t i = 0, n = things.size(); i < n; ++i)
    if (things[i].size() == 2 && things[i].back() == "point") things.push_back({things[i].front()});
  // The count of a hull's vertices is the count of its vertices.
  for (size_t i = 0, n = things.size(); i < n; ++i) {
    Words rest;
    for (const std::string& w : things[i])
      if (!object_words.contains(w)) rest.push_back(w);
    if (!rest.empty() && rest != things[i]) things.push_back(rest);
  }
  return things;
}

// Whether the words name a result of the capability.
bool names_output(const Lexicon& lex, const Words& words, size_t ci) {
  const auto it = lex.names.find(joined(words));
  return it != lex.names.end() && std::any_of(it->second.begin(), it->second.end(), [&](const Sense& s) {
           return s.cap == ci && s.role == Role::Output && !s.plural_only;
         });
}

// The phrases of what the capability is of: its name's and its topic's, without the result a
// name opens with ("Perimeter of an ellipse" is of the ellipse).
std::vector<Words> object_phrases(const Lexicon& lex, const Procedure& p, size_t ci) {
  std::vector<Words> phrases;
  for (std::string_view text : {std::string_view(p.name), std::string_view(p.topic)})
    for (Words phrase : text_phrases(text)) {
      // "Intersection of two circles": the number ends the phrase, and "of" says nothing alone.
      while (!phrase.empty() && phrase.back() == "of") phrase.pop_back();
      if (phrase.empty()) continue;
      const auto parts = split_of(phrase);
      if (parts && names_output(lex, parts->first, ci))
        phrases.push_back(parts->second);
      else if (!names_output(lex, phrase, ci))
        phrases.push_back(phrase);
    }
  return phrases;
}

// What the names of one capability are built from.
struct CapabilityNames {
  const Procedure& p;
  size_t ci;
  std::set<std::string> object_words;  // the words of its name and topic
  CapWords cap;
  std::set<std::string> classifications;
  std::map<std::string, std::set<std::string>> families;  // base -> members
  std::map<std::string, std::set<std::string>> points;    // pattern -> members

  Sense output_sense(std::set<std::string> outputs, bool picks_item = false) const {
    return output_sense_of(ci, std::move(outputs), picks_item);
  }
  // The outputs of one result named together ("the centroid": its x and its y).
  Sense together_sense(std::set<std::string> outputs) const {
    Sense s = output_sense(std::move(outputs));
    s.together = true;
    return s;
  }
  const OutputSpec& output(const std::string& symbol) const {
    for (const OutputSpec& o : p.outputs)
      if (o.symbol == symbol) return o;
    return p.outputs.front();
  }
  // What a point's members' meanings call it; empty when none does.
  Words point_called(const std::set<std::string>& members) const {
    for (const std::string& symbol : members)
      if (Words name = point_name(output(symbol).meaning); !name.empty()) return name;
    return {};
  }
};

// Objects: the words of the name and the topic (their phrases once the outputs are known).
void add_object_words(Lexicon& lex, CapabilityNames& c) {
  for (std::string_view text : {std::string_view(c.p.name), std::string_view(c.p.topic)})
    for (const Words& phrase : text_phrases(text))
      for (const std::string& w : phrase) {
        if (w == "of" || is_letter_word(w)) continue;
        c.object_words.insert(w);
        add_sense(lex, {w}, role_sense(c.ci, Role::Object));
      }
}

// Inputs: their symbols' words and the phrases of their meanings.
void add_input_names(Lexicon& lex, CapabilityNames& c) {
  for (const InputSpec& in : c.p.inputs) {
    std::vector<Words> phrases = text_phrases(in.meaning);
    if (Words sw = symbol_words(in.symbol); all_long(sw)) phrases.push_back(sw);
    const std::string whole = lower_case(in.symbol);
    if (whole.size() >= 2) phrases.push_back({whole});
    Sense sense = role_sense(c.ci, Role::Input);
    sense.inputs.insert(in.symbol);
    for (const Words& ph : phrases) {
      for (Words& w : with_variants(ph)) add_sense(lex, w, sense);
      for (const std::string& w : ph)
        if (w != "of" && !is_letter_word(w)) {
          c.cap.input_words.insert(w);
          add_sense(lex, {w}, sense);
        }
    }
  }
}

// Each output by its symbol and its meaning; counts, classifications, families and points
// are noted for the names of their own.
void add_plain_output_names(Lexicon& lex, CapabilityNames& c) {
  for (const OutputSpec& o : c.p.outputs) {
    const Sense sense = c.output_sense({o.symbol}, is_list(o));
    const Words sw = symbol_words(o.symbol);
    // A meaning that is a formula of capitals ("V - E + F") names its output as written.
    std::string formula;
    for (char ch : o.meaning)
      if (ch != ' ') formula += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (formula.size() >= 3 && formula.find_first_of("+-") != std::string::npos &&
        formula.find_first_not_of("abcdefghijklmnopqrstuvwxyz+-") == std::string::npos &&
        std::isalpha(static_cast<unsigned char>(formula[0])) && std::isalpha(static_cast<unsigned char>(formula.back())))
      add_sense(lex, {formula}, sense);
    std::set<std::string>& telling = lex.output_words[{c.ci, o.symbol}];
    for (const Words& words : {all_long(sw) ? sw : Words(), meaning_whole(o.meaning)})
      for (const std::string& w : words)
        if (!is_stopword(w) && !is_letter_word(w)) telling.insert(w);
    if (is_classification(o)) {
      c.classifications.insert(o.symbol);
      Sense s = sense;
      s.predicate = is_yes_no(o);
      if (all_long(sw)) add_output_names(lex, s, sw, c.cap);
      continue;
    }
    if (is_count(o, sw)) {
      for (const Words& thing : counted_things(o, c.object_words)) {
        add_count_names(lex, sense, thing);
        lex.counted_nouns[c.ci].insert(thing.back());
      }
      std::set<std::string>& words = lex.count_words[{c.ci, o.symbol}];
      for (const Item& it : read_items(model_text_tokens(lower_case(o.meaning + " " + joined(sw)))))
        if (it.kind == ItemKind::Word && !is_stopword(it.word) && !is_letter_word(it.word)) words.insert(it.word);
      if (o.symbol == "count" || o.symbol.starts_with("n_")) add_sense(lex, {"count"}, sense);
      continue;
    }
    if (const std::optional<Member> m = family_member(o.symbol); m && !is_stopword(m->base) && !one_of(m->base, NAME_BREAKS))
      c.families[m->base].insert(o.symbol);
    if (const std::optional<Axis> a = coordinate_axis(c.p, o)) c.points[a->pattern].insert(o.symbol);
    // A symbol of whole words names its output ("slant_height"), unless it only repeats the
    // capability's object ("hull" of a convex hull).
    if (all_long(sw) && !(sw.size() == 1 && c.object_words.contains(sw[0]) && is_list(o)))
      add_output_names(lex, sense, sw, c.cap);
    const std::vector<Words> names = meaning_names(o.meaning);
    for (const Words& name : names) {
      if (name.size() == 1 && (one_of(name[0], GENERAL_WORDS) || c.object_words.contains(name[0]))) continue;
      add_output_names(lex, sense, name, c.cap);
    }
    if (const Words whole = meaning_whole(o.meaning); !names.empty() && whole.size() > names.front().size())
      for (Words& w : with_variants(whole)) add_sense(lex, w, sense);
  }
}

// A classification is asked by its general nouns ("what type", "which kind"), and each by
// the classes it tells ("is it isosceles, equilateral or scalene", "oblate or prolate").
void add_classification_names(Lexicon& lex, const CapabilityNames& c) {
  if (c.classifications.empty()) return;
  for (std::string_view noun : CLASS_NOUNS) add_sense(lex, {std::string(noun)}, c.together_sense(c.classifications));
  for (const std::string& symbol : c.classifications) {
    const OutputSpec& o = c.output(symbol);
    if (is_yes_no(o)) continue;
    std::string meaning = lower_case(o.meaning);
    if (const size_t bracket = meaning.find('('); bracket != std::string::npos) meaning.resize(bracket);
    for (const Item& it : read_items(model_text_tokens(meaning))) {
      const std::string& w = it.word;
      if (it.kind != ItemKind::Word || w == "or" || is_stopword(w) || one_of(w, GENERAL_WORDS) || one_of(w, CLASS_NOUNS) ||
          w == "none" || w == "empty" || c.object_words.contains(w) || c.cap.input_words.contains(w))
        continue;
      Sense sense = c.output_sense({symbol});
      sense.own_only = true;
      sense.class_value = true;
      add_sense(lex, {w}, sense);
    }
  }
  // "which conic section", "what curve does ... describe": a classifying capability's object
  // asked by "which" or "what" is its class.
  std::set<std::string> nouns(c.object_words.begin(), c.object_words.end());
  for (std::string_view n : {"curve", "shape", "figure", "conic"}) nouns.insert(std::string(n));
  Sense which = c.together_sense(c.classifications);
  which.own_only = true;
  for (const std::string& noun : nouns)
    for (std::string_view asking : {"which", "what"}) add_sense(lex, {std::string(asking), noun}, which);
}

// One member of a family by its letter: "angle A", "the angle at B", "median to side c",
// "angle BAC", "h_a".
void add_letter_member_names(Lexicon& lex, const Sense& sense, const Words& base, const std::string& l) {
  for (std::string_view how : {"", "at", "from", "to", "of", "on", "onto", "through", "for", "opposite"})
    for (std::string_view what : {"", "vertex", "side", "angle", "corner", "point"}) {
      Words w = base;
      if (!how.empty()) w.emplace_back(how);
      if (!what.empty()) w.emplace_back(what);
      w.push_back(l);
      add_sense(lex, w, sense);
    }
  // "the barycentric coordinate of P for vertex B": the vertex alone picks the member.
  Sense picked = sense;
  picked.own_only = true;
  for (std::string_view how : {"for", "at", "of"})
    for (std::string_view what : {"vertex", "corner"}) add_sense(lex, {std::string(how), std::string(what), l}, picked);
  // "angle BAC": the vertex between the other two.
  if (base.back() == "angle")
    for (char x : {'a', 'b', 'c'})
      for (char y : {'a', 'b', 'c'})
        if (x != y && x != l[0] && y != l[0]) {
          Words w = base;
          w.push_back(std::string{x, l[0], y});
          add_sense(lex, w, sense);
        }
}

// One member of a numbered family: "the first weight", "weight 1", "the second barycentric
// coordinate" (the capability's own name for its results).
void add_numbered_member_names(Lexicon& lex, const CapabilityNames& c, const Sense& sense, const Words& base,
                               const std::string& symbol, const std::string& index) {
  const size_t k = static_cast<size_t>(std::atoi(index.c_str()));
  if (k >= 1 && k <= ORDINALS.size()) {
    const std::string ordinal(ORDINALS[k - 1]);
    // "the weight of the third vertex": the ordinal tells the member from its siblings.
    lex.output_words[{c.ci, symbol}].insert(ordinal);
    Words w = {ordinal};
    w.insert(w.end(), base.begin(), base.end());
    add_sense(lex, w, sense);
    if (const Words head = name_head(c.p); head.size() >= 2 && head.size() <= 3) {
      Words named = {ordinal};
      named.insert(named.end(), head.begin(), head.end());
      add_sense(lex, named, sense);
      add_sense(lex, {ordinal, head.back()}, sense);
    }
  }
  for (const std::string& written : {index, lower_case(symbol)}) {
    Words w = base;
    w.push_back(written);
    add_sense(lex, w, sense);
  }
  // The symbol itself ("l1", "k2"), as the answer labels it.
  Sense own = sense;
  own.own_only = true;
  add_sense(lex, {lower_case(symbol)}, own);
  // "weight of A": a member its meaning gives a vertex's letter.
  const std::string m = lower_case(c.output(symbol).meaning);
  if (const auto of = m.rfind(" of "); of != std::string::npos && m.size() == of + 5 && std::isalpha(static_cast<unsigned char>(m.back()))) {
    add_letter_member_names(lex, sense, base, std::string(1, m.back()));
    // ... and by the capability's own name for its results ("the barycentric coordinate for C").
    if (const Words head = name_head(c.p); head.size() >= 2 && head.size() <= 3)
      add_letter_member_names(lex, sense, head, std::string(1, m.back()));
  }
}

// Families of like results: each member by its letter or number, the family by its base.
void add_family_names(Lexicon& lex, const CapabilityNames& c) {
  // The letters that write one member: h_a an altitude, m_a a median, t_a and l_a a bisector.
  constexpr std::array<std::pair<std::string_view, std::string_view>, 5> LETTER_NAMES = {
      {{"height", "h"}, {"median", "m"}, {"bisector", "t"}, {"bisector", "l"}, {"bisector", "w"}}};
  for (const auto& [base, members] : c.families) {
    for (const std::string& symbol : members) {
      const Member m = *family_member(symbol);
      std::vector<Words> bases;
      if (all_long({m.base})) bases.push_back(symbol_words(m.base));
      for (const Words& name : meaning_names(c.output(symbol).meaning))
        if (!(name.size() == 1 && one_of(name[0], GENERAL_WORDS))) bases.push_back(name);
      const Sense sense = c.output_sense({symbol});
      const bool letter = std::isalpha(static_cast<unsigned char>(m.index[0]));
      for (const Words& b : bases)
        for (const Words& bv : with_variants(b)) {
          // "the bisector of the angle at A": a base turned around names its members too, but
          // a numbered member is not numbered after what it is of.
          if (split_of(bv) && !letter) continue;
          if (letter)
            add_letter_member_names(lex, sense, bv, m.index);
          else
            add_numbered_member_names(lex, c, sense, bv, symbol, m.index);
        }
      if (letter) {
        const Words sw = symbol_words(m.base);
        for (const auto& [word, letter_name] : LETTER_NAMES)
          if (!sw.empty() && sw.back() == word) add_sense(lex, {std::string(letter_name) + "_" + m.index}, sense);
      }
    }
    // The base alone names the family, one of whose members nothing picks.
    if (all_long({base}))
      for (const Words& bv : with_variants(symbol_words(base))) add_sense(lex, bv, c.output_sense(members, true));
    // A numbered family is what the capability's name calls them, in the plural ("the
    // barycentric coordinates of P"): every member, together.
    const std::optional<Member> first = family_member(*members.begin());
    if (first && std::isdigit(static_cast<unsigned char>(first->index[0])))
      if (const Words head = name_head(c.p); !head.empty()) {
        Sense all = c.together_sense(members);
        all.plural_only = true;
        add_sense(lex, head, all);
      }
  }
}

// One point by its name and its coordinates: "the centroid", "the coordinates of the
// centroid", "the x of the centroid", "the centroid's y coordinate".
void add_named_point(Lexicon& lex, const CapabilityNames& c, const std::set<std::string>& members, const Words& name) {
  const Sense all = c.together_sense(members);
  add_output_names(lex, all, name, c.cap);
  for (const Words& nv : with_variants(name)) {
    Words of = {"coordinate", "of"};
    of.insert(of.end(), nv.begin(), nv.end());
    add_sense(lex, of, all);
    Words after = nv;
    after.emplace_back("coordinate");
    add_sense(lex, after, all);
    for (const std::string& symbol : members) {
      const std::optional<Axis> a = coordinate_axis(c.p, c.output(symbol));
      if (!a) continue;
      const std::string ax(1, a->axis);
      // "the new y" of a point moved: the image's.
      if (name == Words{"image"})
        for (std::string_view moved : {"new", "resulting", "final", "moved"}) {
          Sense own = c.output_sense({symbol});
          own.own_only = true;
          add_sense(lex, {std::string(moved), ax}, own);
        }
      for (const Words& axis_words : std::vector<Words>{{ax}, {ax, "coordinate"}, {ax, "value"}, {ax, "component"}}) {
        Words w1 = axis_words;
        w1.emplace_back("of");
        w1.insert(w1.end(), nv.begin(), nv.end());
        add_sense(lex, w1, c.output_sense({symbol}));
        Words w2 = nv;
        w2.insert(w2.end(), axis_words.begin(), axis_words.end());
        add_sense(lex, w2, c.output_sense({symbol}));
      }
    }
  }
}

// "its x", "its y": the point a sibling's meaning names ("position of the nearest point in the
// list").
Words point_its(const CapabilityNames& c, const std::set<std::string>& members) {
  if (!lower_case(c.output(*members.begin()).meaning).starts_with("its ")) return {};
  for (const OutputSpec& o : c.p.outputs) {
    if (members.contains(o.symbol)) continue;
    for (const Words& phrase : text_phrases(o.meaning)) {
      const auto parts = split_of(phrase);
      const Words& what = parts ? parts->second : phrase;
      if (what.size() >= 2 && what.back() == "point") return what;
    }
  }
  return {};
}

// Points. A point its meanings call no more than "the point" (an ellipse's), or do not call
// at all ("its x" of the nearest neighbour), is asked by its coordinates alone ("the x
// coordinate"); two points of one kind ("the first point", "the second point") are its points
// ("the intersection points").
void add_point_names(Lexicon& lex, const CapabilityNames& c) {
  for (const auto& [pattern, members] : c.points) {
    for (const std::string& symbol : members)
      if (const std::optional<Axis> a = coordinate_axis(c.p, c.output(symbol))) {
        // The x of two points of one kind is both their x ("the x-coordinate where they meet").
        const std::string ax(1, a->axis);
        add_sense(lex, {ax, "coordinate"}, c.together_sense({symbol}));
        add_sense(lex, {ax, "value"}, c.together_sense({symbol}));
      }
    Words name = c.point_called(members);
    if (name.empty()) name = point_its(c, members);
    // "the point" of a capability that gives one point and takes none ("ellipse point: a 8 b
    // 3 at t = 60") is that point.
    if (name == Words{"point"} && c.points.size() == 1 && !c.cap.input_words.contains("point")) {
      Sense point = c.together_sense(members);
      point.own_only = true;
      add_sense(lex, name, point);
      // ... and its coordinates, the only ones it gives ("ellipse a 8 b 3 at t = 60 -
      // coordinates").
      point.plural_only = true;
      add_sense(lex, {"coordinate"}, point);
    }
    if (name.empty() || name == Words{"point"}) continue;
    add_named_point(lex, c, members, name);
    if (!one_of(name.front(), ORDINALS) || name.size() < 2) continue;
    // "the first point" of an intersection is its first intersection point.
    Words kind(name.begin() + 1, name.end());
    if (kind == Words{"point"}) {
      const Words head = name_head(c.p);
      if (head.size() != 1) continue;
      kind = {head.front(), "point"};
      add_named_point(lex, c, members, {name.front(), head.front(), "point"});
    }
    std::set<std::string> every;
    for (const auto& [other_pattern, other_members] : c.points) {
      const Words other = c.point_called(other_members);
      if (other.size() == name.size() && Words(other.begin() + 1, other.end()) == Words(name.begin() + 1, name.end()))
        every.insert(other_members.begin(), other_members.end());
    }
    for (const Words& kv : with_variants(kind)) {
      add_sense(lex, kv, c.together_sense(every));
      Words of = {"coordinate", "of"};
      of.insert(of.end(), kv.begin(), kv.end());
      add_sense(lex, of, c.together_sense(every));
    }
    // "the intersections" are the intersection points; their count is asked as a count ("how
    // many intersections", "the number of intersections"), never by the bare plural.
    if (kind.size() == 2 && kind.back() == "point") {
      const std::string noun = kind.front();
      if (const auto found = lex.names.find(noun); found != lex.names.end())
        std::erase_if(found->second, [&](const Sense& s) {
          return s.cap == c.ci && s.role == Role::Output && s.plural_only && !s.together;
        });
      Sense points = c.together_sense(every);
      points.plural_only = true;
      add_sense(lex, {noun}, points);
    }
  }
}

// The radius and the centre of a capability's circumscribed or inscribed circle or sphere
// are its circumradius and circumcentre, or its inradius and incentre, and the reverse.
void add_circle_names(Lexicon& lex, const CapabilityNames& c) {
  for (const std::string& w : c.object_words) {
    const std::string_view prefix = w.starts_with("circum") ? "circum" : w == "incircle" || w == "insphere" ? "in" : "";
    if (prefix.empty()) continue;
    for (const OutputSpec& o : c.p.outputs)
      if (o.symbol == "radius") add_output_names(lex, c.output_sense({o.symbol}), {std::string(prefix) + "radius"}, c.cap);
    for (const auto& [pattern, members] : c.points) {
      const Words called = c.point_called(members);
      if (called == Words{"centre"})
        add_output_names(lex, c.together_sense(members), {std::string(prefix) + "centre"}, c.cap);
      // ... and the circle's own centre is that point: "the centre of the circle through".
      else if (called == Words{std::string(prefix) + "centre"})
        add_named_point(lex, c, members, {"centre"});
    }
  }
}

// The equation a capability gives as its coefficients and constant term.
void add_equation_names(Lexicon& lex, const CapabilityNames& c) {
  const auto constant = [](const OutputSpec& o) { return lower_case(o.meaning) == "constant term"; };
  if (std::none_of(c.p.outputs.begin(), c.p.outputs.end(), constant)) return;
  std::set<std::string> all;
  for (const OutputSpec& o : c.p.outputs) all.insert(o.symbol);
  add_sense(lex, {"equation"}, c.together_sense(all));
}

// An output with no name of its own goes by the nouns of its meaning that name its siblings
// ("max over A of the distance to the nearest point of B" is a distance).
void add_names_of_the_nameless(Lexicon& lex, const CapabilityNames& c) {
  for (const OutputSpec& o : c.p.outputs) {
    if (lex.named.contains({c.ci, o.symbol})) continue;
    for (const Item& it : read_items(model_text_tokens(lower_case(o.meaning)))) {
      if (it.kind != ItemKind::Word || one_of(it.word, GENERAL_WORDS)) continue;
      const auto found = lex.names.find(it.word);
      if (found == lex.names.end()) continue;
      const bool sibling = std::any_of(found->second.begin(), found->second.end(), [&](const Sense& s) {
        return s.cap == c.ci && s.role == Role::Output && !s.outputs.contains(o.symbol);
      });
      if (!sibling) continue;
      Sense sense = c.output_sense({o.symbol});
      sense.borrowed = true;
      add_sense(lex, {it.word}, sense);
      // "from_a": the borrowed name with the word and the letter its symbol ends with ("the
      // distance from A").
      const std::string symbol = lower_case(o.symbol);
      if (symbol.size() >= 3 && symbol[symbol.size() - 2] == '_' && std::isalpha(static_cast<unsigned char>(symbol.back()))) {
        Sense own = c.output_sense({o.symbol});
        own.own_only = true;
        for (const std::string& part : symbol_words(symbol.substr(0, symbol.size() - 2))) {
          add_sense(lex, {it.word, part, std::string(1, symbol.back())}, own);
          // ... after the capability's own word for it ("the Hausdorff distance from A").
          for (const std::string& object : c.object_words)
            add_sense(lex, {object, it.word, part, std::string(1, symbol.back())}, own);
        }
      }
    }
  }
}

// What the capability is of, once its results are known: the phrases of its name and topic,
// and its name written whole ("the solid angle of a cone"), which names the result it opens
// with where the question names no other.
void add_object_phrases(Lexicon& lex, const CapabilityNames& c) {
  for (const Words& phrase : object_phrases(lex, c.p, c.ci))
    add_sense(lex, phrase, role_sense(c.ci, Role::Object));
  for (std::string_view text : {std::string_view(c.p.name), std::string_view(c.p.topic)})
    for (const Words& phrase : text_phrases(text)) {
      const auto parts = split_of(phrase);
      if (!parts || !names_output(lex, parts->first, c.ci)) continue;
      Sense whole = c.output_sense({});
      std::vector<std::set<std::string>> together_sets;
      for (const Sense& s : lex.names.at(joined(parts->first)))
        if (s.cap == c.ci && s.role == Role::Output && !s.plural_only) {
          whole.outputs.insert(s.outputs.begin(), s.outputs.end());
          if (s.together) together_sets.push_back(s.outputs);
        }
      // "the orthocentre of a triangle" names one point; "angle bisectors of a triangle", a
      // family that nothing here picks a member of, names none of them alone.
      whole.together = whole.outputs.size() == 1 ||
                       std::any_of(together_sets.begin(), together_sets.end(), [&](const std::set<std::string>& t) { return t == whole.outputs; });
      whole.weak = true;
      add_sense(lex, phrase, std::move(whole));
    }
  // A name that ends with a result's own name ("Hausdorff distance", "great-circle distance")
  // names that result where the question names no other.
  for (const Words& phrase : object_phrases(lex, c.p, c.ci)) {
    if (phrase.size() < 2 || std::find(phrase.begin(), phrase.end(), "of") != phrase.end()) continue;
    const auto found = lex.names.find(phrase.back());
    if (found == lex.names.end()) continue;
    Sense whole = c.output_sense({});
    for (const Sense& s : found->second)
      if (s.cap == c.ci && s.role == Role::Output && !s.plural_only && !s.borrowed && !s.own_only && !s.item_only)
        whole.outputs.insert(s.outputs.begin(), s.outputs.end());
    if (whole.outputs.size() != 1) continue;
    whole.weak = true;
    add_sense(lex, phrase, std::move(whole));
  }
}

// Everyday words that ask for a measure without naming it ("how far", "how long", "how much
// does it hold"): each names the capability's results whose names hold the first of its
// measures that any of them holds, and nothing where none does.
struct AskingPhrase {
  std::array<std::string_view, 3> words;
  std::array<std::string_view, 4> measures;
};
constexpr std::array<AskingPhrase, 25> ASKING_PHRASES = {{
    {{"how", "far"}, {"distance", "length"}},
    {{"far", "apart"}, {"distance"}},
    {{"how", "close"}, {"distance"}},
    {{"how", "distant"}, {"distance"}},
    {{"how", "long"}, {"length", "distance"}},
    // Once round: "how long is one lap", "the distance around".
    {{"lap"}, {"perimeter", "circumference"}},
    {{"around"}, {"perimeter", "circumference"}},
    {{"how", "high"}, {"height", "distance"}},
    {{"what", "height"}, {"height", "y"}},
    {{"how", "tall"}, {"height"}},
    {{"how", "wide"}, {"width"}},
    {{"how", "curved"}, {"curvature"}},
    {{"how", "steep"}, {"slope"}},
    {{"capacity"}, {"volume"}},
    {{"hold"}, {"volume"}},
    {{"fit"}, {"volume"}},
    {{"contain"}, {"volume"}},
    {{"space"}, {"volume"}},
    {{"room"}, {"volume"}},
    {{"cover"}, {"surface", "area"}},
    {{"steradian"}, {"solid"}},
    {{"which", "of"}, {"index", "position"}},
    {{"how", "many", "of"}, {"how many"}},
    {{"where"}, {"where"}},
    {{"what", "point"}, {"where"}},
}};

// What "how much" of a stuff asks for: the room a fill takes, the surface a sheet covers, the
// length a strand runs ("how much water", "how much cardboard", "how much wire").
struct Stuff {
  std::string_view measure;
  std::array<std::string_view, 18> nouns;
};
constexpr std::array<Stuff, 3> STUFFS = {{
    {"volume", {"water", "air", "liquid", "concrete", "dough", "sand", "soil", "oil", "juice", "milk", "ice", "gas",
                "fuel", "petrol", "grain", "cement", "wax", "metal"}},
    {"area", {"cardboard", "paper", "fabric", "cloth", "carpet", "grass", "turf", "tile", "glass", "ground", "land",
              "canvas", "leather", "wallpaper", "foil", "paint", "surface", "sheet"}},
    {"length", {"wire", "rope", "string", "fence", "fencing", "thread", "cable", "ribbon", "tape", "trim", "rail",
                "border", "edging", "pipe", "yarn", "chain", "cord", "lace"}},
}};

// The output whose symbol is the word itself, else those whose symbols hold it, else those
// whose meanings do: "curvature" is the curvature, not its radius; "solid" the solid angle,
// not the fraction of the sphere that its meaning is worked out from.
std::set<std::string> outputs_named_with(const Lexicon& lex, const CapabilityNames& c, std::string_view word) {
  std::set<std::string> exact, in_symbol, in_meaning;
  for (const OutputSpec& o : c.p.outputs) {
    const Words sw = symbol_words(o.symbol);
    if (sw == Words{std::string(word)}) exact.insert(o.symbol);
    if (std::find(sw.begin(), sw.end(), word) != sw.end()) in_symbol.insert(o.symbol);
    if (const auto words = lex.output_words.find({c.ci, o.symbol});
        words != lex.output_words.end() && words->second.contains(std::string(word)))
      in_meaning.insert(o.symbol);
  }
  return !exact.empty() ? exact : !in_symbol.empty() ? in_symbol : in_meaning;
}

void add_asking_names(Lexicon& lex, const CapabilityNames& c) {
  // Where a point lies: every coordinate the capability gives, together.
  std::set<std::string> coordinates;
  for (const auto& [pattern, members] : c.points) coordinates.insert(members.begin(), members.end());
  const auto own = [&](std::set<std::string> outputs, bool together) {
    Sense s = together ? c.together_sense(std::move(outputs)) : c.output_sense(std::move(outputs));
    s.own_only = true;
    return s;
  };
  // Everyday words say less than a result's name: they yield to one ("how long is its chord").
  const auto everyday = [&](std::set<std::string> outputs, bool together) {
    Sense s = own(std::move(outputs), together);
    s.weak = true;
    return s;
  };
  for (const AskingPhrase& phrase : ASKING_PHRASES) {
    Words words;
    for (std::string_view w : phrase.words)
      if (!w.empty()) words.emplace_back(w);
    for (std::string_view measure : phrase.measures) {
      if (measure.empty()) continue;
      if (measure == "where") {
        if (!coordinates.empty()) add_sense(lex, words, everyday(coordinates, true));
        break;
      }
      if (measure == "how many") {
        // Every count the capability gives, told apart by the words after ("how many of the
        // points are on the convex hull").
        std::set<std::string> counts;
        for (const OutputSpec& o : c.p.outputs)
          if (lex.count_words.contains({c.ci, o.symbol})) counts.insert(o.symbol);
        if (!counts.empty()) add_sense(lex, words, everyday(counts, counts.size() == 1));
        break;
      }
      const std::set<std::string> named = outputs_named_with(lex, c, measure);
      if (named.empty()) continue;
      add_sense(lex, words, everyday(named, false));
      break;
    }
  }
  if (!coordinates.empty()) add_sense(lex, {"which", "point"}, everyday(coordinates, true));
  // A bare axis letter that is no label ("at which x does it touch", "what is the new y"): that
  // coordinate of the points.
  for (const char axis : {'x', 'y', 'z'}) {
    std::set<std::string> along;
    for (const std::string& symbol : coordinates)
      if (const std::optional<Axis> a = coordinate_axis(c.p, c.output(symbol)); a && a->axis == axis) along.insert(symbol);
    if (!along.empty()) add_sense(lex, {std::string(1, axis)}, own(along, true));
  }
  // A result written by its one-letter symbol that no input shares ("give d", "find t").
  for (const OutputSpec& o : c.p.outputs) {
    const std::string symbol = lower_case(o.symbol);
    if (symbol.size() == 1 && std::isalpha(static_cast<unsigned char>(symbol[0])) && !c.cap.input_words.contains(symbol) &&
        std::none_of(c.p.inputs.begin(), c.p.inputs.end(), [&](const InputSpec& in) { return lower_case(in.symbol) == symbol; }))
      add_sense(lex, {symbol}, own({o.symbol}, true));
  }
  // "how much" of a stuff asks for what that stuff is measured by; of nothing named, for the
  // one result of a capability that gives one ("how much do they overlap").
  for (const Stuff& stuff : STUFFS) {
    std::set<std::string> measured = outputs_named_with(lex, c, stuff.measure);
    if (measured.empty() && stuff.measure == "area") measured = outputs_named_with(lex, c, "surface");
    if (measured.empty()) continue;
    for (std::string_view noun : stuff.nouns) {
      add_sense(lex, {"how", "much", std::string(noun)}, everyday(measured, false));
    }
  }
  if (c.p.outputs.size() == 1) add_sense(lex, {"how", "much"}, everyday({c.p.outputs.front().symbol}, true));
}

// A capability every result of which is of the image computes one operation on what it is
// given: the action nouns of its name ("Dilation (enlargement) of a point") name it.
void add_operation_names(Lexicon& lex, const CapabilityNames& c) {
  const bool images = std::all_of(c.p.outputs.begin(), c.p.outputs.end(),
                                  [](const OutputSpec& o) { return lower_case(o.meaning).ends_with("of the image"); });
  if (c.p.outputs.empty() || !images) return;
  for (const Words& phrase : text_phrases(c.p.name))
    for (const std::string& w : phrase) {
      if (!w.ends_with("ion") && !w.ends_with("ment")) continue;
      const std::string& kind = lex.operation_of.emplace(c.ci, w).first->second;
      lex.operations.emplace(w, kind);
    }
}

void add_capability(Lexicon& lex, const Procedure& p, size_t ci) {
  CapabilityNames c{p, ci, {}, {}, {}, {}, {}};
  add_object_words(lex, c);
  add_input_names(lex, c);
  add_plain_output_names(lex, c);
  add_classification_names(lex, c);
  add_family_names(lex, c);
  add_point_names(lex, c);
  add_circle_names(lex, c);
  add_equation_names(lex, c);
  add_names_of_the_nameless(lex, c);
  add_asking_names(lex, c);
  add_object_phrases(lex, c);
  add_operation_names(lex, c);
}

// The pack's names, worked out once per pack and thread: every question reads the same ones.
const Lexicon& lexicon_of(const Pack& pack) {
  thread_local std::unique_ptr<Lexicon> kept;
  thread_local std::string kept_key;
  std::string key;
  for (const Procedure& p : pack.procedures) {
    key += p.key;
    key += '\x1f';
    key += p.name;
    for (const OutputSpec& o : p.outputs) {
      key += '\x1e';
      key += o.symbol;
      key += '\x1d';
      key += o.meaning;
    }
    for (const InputSpec& in : p.inputs) {
      key += '\x1c';
      key += in.symbol;
      key += '\x1d';
      key += in.meaning;
    }
  }
  if (kept && kept_key == key) return *kept;
  auto lex = std::make_unique<Lexicon>();
  for (size_t i = 0; i < pack.procedures.size(); ++i) add_capability(*lex, pack.procedures[i], i);
  for (const auto& [whole, whole_senses] : lex->names) {
    const auto object = [](const std::vector<Sense>& senses) {
      return std::any_of(senses.begin(), senses.end(), [](const Sense& s) { return s.role == Role::Object; });
    };
    if (whole.find(' ') != std::string::npos || !object(whole_senses)) continue;
    for (const auto& [figure, figure_senses] : lex->names)
      if (figure.size() >= 5 && whole.size() > figure.size() + 1 && whole.ends_with(figure) && is_figure_word(figure) &&
          object(figure_senses))
        lex->figure_prefixes.insert(whole.substr(0, whole.size() - figure.size()));
  }
  kept = std::move(lex);
  kept_key = std::move(key);
  return *kept;
}

// [SECTION] Mentions

struct Mention {
  size_t begin = 0;  // items [begin, end)
  size_t end = 0;
  std::set<std::string> outputs;  // this capability's outputs it names; empty: a result not given
  bool foreign = false;
  bool weak = false;  // the capability's name written whole
  // The outputs are one result; when false, a name they share that tells none of them apart.
  bool together = true;
};

// What the check knows of the capability read: the words of its inputs, and the phrases
// and words of what it is of.
struct CapView {
  const Procedure* procedure = nullptr;
  std::set<std::string> points_named;  // capitals the question gives a point ("P(1, 2)", "A = (0, 0)")
  size_t cap = 0;
  std::set<std::string> input_words;
  std::set<std::string> input_symbols;  // lower case
  std::set<std::string> object_words;
  std::vector<Words> object_phrases;
  // The words of what it is of that name no result of it ("cylinder" of "Cylinder: volume and
  // surface area", not "volume").
  std::set<std::string> figure_words;
};

bool is_value(const std::vector<Item>& items, size_t i) { return i < items.size() && items[i].kind == ItemKind::Value; }
bool is_break(const std::vector<Item>& items, size_t i, std::string_view mark) {
  return i < items.size() && items[i].kind == ItemKind::Break && items[i].mark == mark;
}
bool is_word(const std::vector<Item>& items, size_t i) { return i < items.size() && items[i].kind == ItemKind::Word; }

bool is_list_value(const std::vector<Item>& items, size_t k) {
  return is_value(items, k) && (items[k].mark.starts_with("(") || items[k].mark.starts_with("["));
}

// The stated value that the name at items [begin, end) stands as the label of, by where it
// stands: "diameter 10", "an area of 20", "radius = 3", "slant height: 13", "radius r = 5", "a
// 10 cm diameter". A list after a name is what the result is of ("the area of the triangle (0,
// 0), ...", "the intersection point of (0, 0)-(6, 3) and ..."), unless an equals sign or a colon
// joins them; a number followed by another is a point written bare ("polygon area 0 0, 5 0,
// ..."). A letter that is one of the capability's inputs labels its own value ("perimeter a =
// 4"). Whether the name may label that value at all is `labels_value`'s to say.
std::optional<size_t> labelled_value(const std::vector<Item>& items, size_t begin, size_t end,
                                     const std::set<std::string>& input_symbols) {
  size_t k = end;
  bool joined_by_mark = false;
  for (int joins = 0; joins < 2 && k < items.size(); ++joins) {
    // "edges of length 1": the measure of the things named, after "of" only.
    const bool measure = is_word(items, k) && one_of(items[k].word, MEASURE_JOINS);
    if (is_word(items, k) && one_of(items[k].word, LABEL_JOINS) && (!measure || (k > end && items[k - 1].word == "of"))) {
      ++k;
    } else if (is_break(items, k, "=") || is_break(items, k, ":")) {
      joined_by_mark = true;
      ++k;
    } else {
      break;
    }
  }
  // "the sum of the interior angles 9 sided polygon": a value that a word after it owns
  // labels that word.
  const size_t owner = is_break(items, k + 1, "-") ? k + 2 : k + 1;
  if (is_value(items, k)) {
    if (is_word(items, owner) && one_of(items[owner].word, VALUE_OWNERS)) return std::nullopt;
    if (is_list_value(items, k)) return joined_by_mark ? std::optional<size_t>(k) : std::nullopt;
    return is_value(items, k + 1) ? std::nullopt : std::optional<size_t>(k);
  }
  if (k == end && is_word(items, k) && is_letter_word(items[k].word) && is_break(items, k + 1, "=") &&
      !input_symbols.contains(items[k].word))
    return is_value(items, k + 2) ? std::optional<size_t>(k + 2) : std::nullopt;
  // A value just before the name labels it when nothing else claims that value: "a 10 cm
  // diameter", "with 10 cm diameter", never the 7 of "height 7 volume".
  size_t v = begin;
  if (v >= 1 && is_word(items, v - 1) && one_of(items[v - 1].word, UNIT_WORDS)) --v;
  if (v == 0 || !is_value(items, v - 1) || is_list_value(items, v - 1)) return std::nullopt;
  if (v == 1 || (is_word(items, v - 2) && one_of(items[v - 2].word, VALUE_JOINS))) return v - 1;
  return std::nullopt;
}

bool takes_list(const InputSpec& in) { return in.type == InputType::Vector || in.type == InputType::Matrix; }

// Whether the name at items [begin, end) labels a stated value rather than asking for one. It
// labels one only as the name of an input of the capability that takes a value of that kind
// (a number is not a list of points): a name of a result the capability only gives asks for
// that result wherever it stands ("hull perimeter: (1, 1), ...", "minimum enclosing circle
// centre: ...", "nearest point index: (2, 2) among ..."). The inputs are the pack's, so a
// capability added later is read the same way.
bool labels_value(const Lexicon& lex, const std::vector<Item>& items, size_t begin, size_t end, const CapView& view,
                  std::set<std::string> named_inputs) {
  const std::optional<size_t> value = labelled_value(items, begin, end, view.input_symbols);
  if (!value) return false;
  // A radius is given by its diameter as well ("a cylinder with diameter 10 and height 20").
  if (named_inputs.empty() && items[end - 1].word == "diameter") {
    Words as_radius;
    for (size_t k = begin; k < end; ++k) as_radius.push_back(items[k].word == "diameter" ? "radius" : items[k].word);
    if (const auto found = lex.names.find(joined(as_radius)); found != lex.names.end())
      for (const Sense& s : found->second)
        if (s.cap == view.cap && s.role == Role::Input) named_inputs.insert(s.inputs.begin(), s.inputs.end());
  }
  const bool list = is_list_value(items, *value);
  for (const InputSpec& in : view.procedure->inputs)
    if (named_inputs.contains(in.symbol) && takes_list(in) == list) return true;
  // A value of another figure the question states ("a cube inscribed in a sphere of radius 6"):
  // that figure's, whatever the capability gives.
  size_t k = begin;
  while (k > 0 && is_word(items, k - 1) && one_of(items[k - 1].word, VALUE_JOINS)) --k;
  if (k > 0 && is_word(items, k - 1) && !view.object_words.contains(items[k - 1].word))
    if (const auto found = lex.names.find(items[k - 1].word); found != lex.names.end())
      return std::any_of(found->second.begin(), found->second.end(), [&](const Sense& s) {
               return s.role == Role::Object && s.cap != view.cap;
             }) &&
             std::none_of(found->second.begin(), found->second.end(), [&](const Sense& s) {
               return s.cap == view.cap || (s.role == Role::Output && !s.own_only);
             });
  return false;
}

// The names of the capability at items [i, j), or none.
const std::vector<Sense>* senses_at(const Lexicon& lex, const std::vector<Item>& items, size_t i, size_t j) {
  Words words;
  for (size_t k = i; k < j; ++k) {
    if (items[k].kind != ItemKind::Word) return nullptr;
    words.push_back(items[k].word);
  }
  const auto it = lex.names.find(joined(words));
  return it == lex.names.end() ? nullptr : &it->second;
}

// Whether a sense applies where the name stands: a bare count noun in the plural, a yes/no
// adjective with no noun after it.
// Whether an item picks one of several: a letter or a number after the name ("angle D",
// "the angle at vertex 4"), or an ordinal or a superlative before it ("the largest angle").
bool picks_one(const std::vector<Item>& items, size_t begin, size_t end) {
  size_t k = end;
  if (is_word(items, k) && (items[k].word == "at" || items[k].word == "from" || items[k].word == "to" ||
                            items[k].word == "of" || items[k].word == "on"))
    ++k;
  if (is_word(items, k) && one_of(items[k].word, LABEL_BEFORE)) ++k;
  // A letter that labels no value ("angle D", not "angle D = 40").
  if (is_word(items, k) && is_letter_word(items[k].word) && !is_value(items, k + 1) && !is_break(items, k + 1, "="))
    return true;
  // A vertex's number ("the angle at vertex 4").
  if (k > end && is_value(items, k) && items[k].mark.find_first_not_of("0123456789") == std::string::npos) return true;
  return begin >= 1 && is_word(items, begin - 1) && one_of(items[begin - 1].word, ITEM_PICKERS);
}

// "the angle at each corner", "each angle": every item of a list.
bool asks_every(const std::vector<Item>& items, size_t begin, size_t end) {
  if (items[begin].after_every) return true;
  size_t k = end;
  if (is_word(items, k) && (items[k].word == "at" || items[k].word == "of" || items[k].word == "on")) ++k;
  return k > end && k < items.size() && items[k].after_every;
}

bool applies(const Sense& s, const std::vector<Item>& items, size_t begin, size_t end) {
  if (s.plural_only && !items[end - 1].plural) return false;
  if (s.item_only && (items[end - 1].plural || !(picks_one(items, begin, end) || asks_every(items, begin, end))))
    return false;
  // "is it convex?", "is the hexagon a convex polygon?": a yes/no adjective asks with nothing
  // after it but what it is said of.
  if (s.predicate && is_word(items, end) && !(items[end].word == "polygon" && !is_word(items, end + 1))) return false;
  if (s.class_value && is_word(items, end) && !one_of(items[end].word, CLASS_JOINS) && !items[end].after_article) return false;
  // A letter before a value or a point's coordinates labels it ("B(4, 6, 3)", "t(1, 2, 3)").
  if (s.own_only && end == begin + 1 && is_letter_word(items[begin].word) &&
      (is_value(items, end) || is_break(items, end, "=") || is_break(items, end, ":")))
    return false;
  // "the point where the line meets the plane", "t where ...": after a noun, "where" opens a
  // clause that says which, and asks nothing.
  if (s.own_only && items[begin].word == "where" && begin > 0 && is_word(items, begin - 1) &&
      !one_of(items[begin - 1].word, CLASS_JOINS) && items[begin - 1].word != "but" && items[begin - 1].word != "so")
    return false;
  return true;
}

struct Reading {
  bool names_capability = false;  // an output, an input or an object of the capability
  std::set<std::string> outputs;
  bool together = true;  // the outputs are one result (see Sense::together)
  std::set<std::string> inputs;  // the capability's inputs the words name
  bool weak = false;
  bool picks_item = false;
  // An output of another capability, by a name that says so: not a bare plural that counts
  // ("the faces of a box" are no count asked).
  bool result_elsewhere = false;
  bool input_or_object = false;
  bool object_elsewhere = false;  // the object of another capability
};

Reading read_senses(const std::vector<Sense>& senses, size_t cap, const std::vector<Item>& items, size_t begin,
                    size_t end) {
  Reading r;
  // A plural that names some of the capability's results ("the intersection points") is not
  // also the count of them.
  const bool named = std::any_of(senses.begin(), senses.end(), [&](const Sense& s) {
    return s.cap == cap && s.role == Role::Output && !s.plural_only && applies(s, items, begin, end);
  });
  // A name a result borrowed from a sibling yields to the sibling whose own name it is.
  const bool own_name = std::any_of(senses.begin(), senses.end(), [&](const Sense& s) {
    return s.cap == cap && s.role == Role::Output && !s.borrowed && applies(s, items, begin, end);
  });
  std::vector<const Sense*> together_senses;
  for (const Sense& s : senses) {
    if (!applies(s, items, begin, end) || (named && s.plural_only && s.cap == cap)) continue;
    if ((s.own_only && s.cap != cap) || (s.borrowed && own_name && s.cap == cap)) continue;
    if (s.cap == cap) {
      r.names_capability = true;
      if (s.role == Role::Output) {
        // A family's base in the plural ("the medians") asks for every member together.
        if (s.together || (s.picks_item && items[end - 1].plural)) together_senses.push_back(&s);
        r.outputs.insert(s.outputs.begin(), s.outputs.end());
        r.picks_item = r.picks_item || s.picks_item;
        r.weak = s.weak;
      } else {
        r.input_or_object = true;
        r.inputs.insert(s.inputs.begin(), s.inputs.end());
      }
    } else if (s.role == Role::Output) {
      r.result_elsewhere = r.result_elsewhere || !s.plural_only;
    } else if (s.role == Role::Object) {
      r.object_elsewhere = true;
    }
  }
  r.together = r.outputs.size() <= 1 || std::any_of(together_senses.begin(), together_senses.end(), [&](const Sense* s) {
                 return std::includes(s->outputs.begin(), s->outputs.end(), r.outputs.begin(), r.outputs.end());
               });
  return r;
}


// The noun a mention is of: the last word before the words that say where or of what
// ("height" of "height to side c", "radius" of "base radius" and of "radius of curvature").
std::string mention_noun(const std::vector<Item>& items, size_t begin, size_t end) {
  std::string noun;
  for (size_t k = begin; k < end; ++k) {
    if (items[k].word == "of" || one_of(items[k].word, NAME_BREAKS)) break;
    if (!is_letter_word(items[k].word)) noun = items[k].word;
  }
  return noun;
}


// The length of the capability's object written with words left out ("a minimum area
// rectangle" of the "minimum area enclosing rectangle") from item `i`: its first and last
// words and, between them, some of its words in order; 0 when none is written so.
size_t object_written(const CapView& view, const std::vector<Item>& items, size_t i) {
  size_t best = 0;
  for (const Words& phrase : view.object_phrases) {
    if (phrase.size() < 3 || items[i].word != phrase.front()) continue;
    size_t k = i + 1;
    size_t at = 1;
    size_t left_out = 0;  // one word of the name may go unwritten
    while (k < items.size() && is_word(items, k) && at < phrase.size()) {
      while (at < phrase.size() && phrase[at] != items[k].word) {
        ++at;
        ++left_out;
      }
      if (at == phrase.size() || left_out > 1) break;
      ++k;
      ++at;
      // Three of its words, or two with its last ("a minimum area rectangle"); a run that ends
      // at "of" has not written what the name is of ("barycentric coordinates of P").
      if ((k - i >= 3 || at == phrase.size()) && items[k - 1].word != "of") best = std::max(best, k - i);
    }
  }
  return best;
}

// The outputs of this capability that a name of another capability's result means here,
// once the words that say nothing of which result ("the shortest distance") and the words
// of this capability's object ("the Gaussian curvature" of a torus's curvature, "the area of
// the triangle" of a triangle in space) are left out.
std::set<std::string> own_outputs_within(const Lexicon& lex, const CapView& view, const std::vector<Item>& items,
                                         size_t i, size_t j) {
  const auto names_own = [&](const std::string& w) {
    const auto it = lex.names.find(w);
    return it != lex.names.end() && !read_senses(it->second, view.cap, items, i, j).outputs.empty();
  };
  // "the area of the triangle" read by the polygon: a result of this capability of an object.
  if (j - i >= 3 && items[i + 1].word == "of") {
    bool objects = true;
    for (size_t k = i + 2; k < j && objects; ++k) {
      const auto it = lex.names.find(items[k].word);
      objects = it != lex.names.end() &&
                std::any_of(it->second.begin(), it->second.end(), [](const Sense& s) { return s.role == Role::Object; }) &&
                std::none_of(it->second.begin(), it->second.end(),
                             [](const Sense& s) { return s.role == Role::Output && !s.plural_only; });
    }
    const auto it = lex.names.find(items[i].word);
    if (objects && it != lex.names.end()) {
      std::set<std::string> outputs = read_senses(it->second, view.cap, items, i, i + 1).outputs;
      if (!outputs.empty()) return outputs;
    }
  }
  // First without every word of the object, then keeping those that name a result here.
  for (const bool keep_own : {false, true}) {
    Words rest;
    for (size_t k = i; k < j; ++k) {
      const std::string& w = items[k].word;
      if (!one_of(w, NEUTRAL_MODIFIERS) && (!view.object_words.contains(w) || (keep_own && names_own(w))))
        rest.push_back(w);
    }
    while (!rest.empty() && rest.back() == "of") rest.pop_back();
    while (!rest.empty() && rest.front() == "of") rest.erase(rest.begin());
    if (rest.empty() || rest.size() == j - i) continue;
    const auto it = lex.names.find(joined(rest));
    if (it == lex.names.end()) continue;
    std::set<std::string> outputs = read_senses(it->second, view.cap, items, i, j).outputs;
    if (!outputs.empty()) return outputs;
  }
  return {};
}

// A name two counts share, told apart by the words after it that only one of them has ("the
// number of lattice points inside", "... on the boundary").
std::set<std::string> told_apart(const Lexicon& lex, size_t cap, const std::vector<Item>& items, size_t end,
                                 std::set<std::string> outputs) {
  if (outputs.size() < 2) return outputs;
  for (const std::string& o : outputs)
    if (!lex.count_words.contains({cap, o})) return outputs;
  std::set<std::string> told;
  // "how many" says what it counts further on ("how many of the points are on the hull").
  const size_t reach = items[end - 1].word == "many" ? 8 : 4;
  for (size_t k = end; k < items.size() && k < end + reach && is_word(items, k); ++k) {
    std::set<std::string> having;
    for (const std::string& o : outputs)
      if (lex.count_words.at({cap, o}).contains(items[k].word)) having.insert(o);
    if (having.size() == 1) told.insert(*having.begin());
  }
  return told.size() == 1 ? told : outputs;
}

// A name several results of the capability share, told apart by a word beside it that the
// names of only some of them hold: "side classification", "classification by its angles",
// "the curvature, mean", "lateral ... area".
std::set<std::string> told_by_neighbours(const Lexicon& lex, size_t cap, const std::vector<Item>& items, size_t begin,
                                         size_t end, std::set<std::string> outputs) {
  if (outputs.size() < 2) return outputs;
  std::vector<size_t> beside;
  for (size_t k = begin, n = 0; k-- > 0 && n < 2 && is_word(items, k); ++n) beside.push_back(k);
  for (size_t k = end, n = 0; k < items.size() && n < 3 && is_word(items, k); ++k, ++n) beside.push_back(k);
  for (const size_t k : beside) {
    std::set<std::string> having;
    for (const std::string& o : outputs)
      if (const auto found = lex.output_words.find({cap, o}); found != lex.output_words.end() &&
                                                             found->second.contains(items[k].word))
        having.insert(o);
    if (!having.empty() && having.size() < outputs.size()) outputs = std::move(having);
  }
  return outputs;
}

// Words that compare with a bound ("above 180 degrees", "bigger than 180").
constexpr std::array<std::string_view, 14> ABOVE_WORDS = {"above", "over", "more", "greater", "bigger", "larger", "exceed",
                                                          "exceeding", "beyond", "higher", "exceeds", "past", "than", "reflex"};
constexpr std::array<std::string_view, 8> BELOW_WORDS = {"below", "under", "less", "smaller", "fewer", "lower", "short", "within"};

// The count whose meaning bounds what it counts ("number of angles above 180 degrees") where
// the question bounds it alike after `from`: the same side of the same number.
std::set<std::string> count_by_condition(const Lexicon& lex, const CapView& view, const std::vector<Item>& items, size_t from) {
  const auto side_and_bound = [](const std::vector<Item>& words, size_t begin) -> std::optional<std::pair<int, double>> {
    for (size_t k = begin; k + 1 < words.size(); ++k) {
      if (words[k].kind != ItemKind::Word) continue;
      const int side = one_of(words[k].word, ABOVE_WORDS) ? 1 : one_of(words[k].word, BELOW_WORDS) ? -1 : 0;
      if (side == 0) continue;
      for (size_t v = k + 1; v < words.size() && v <= k + 2; ++v)
        if (words[v].kind == ItemKind::Value && !words[v].mark.empty())
          return std::pair<int, double>{side, std::strtod(words[v].mark.c_str(), nullptr)};
    }
    return std::nullopt;
  };
  const auto asked = side_and_bound(items, from);
  if (!asked) return {};
  std::set<std::string> found;
  for (const OutputSpec& o : view.procedure->outputs) {
    if (!lex.count_words.contains({view.cap, o.symbol})) continue;
    const std::vector<Item> meaning = read_items(model_text_tokens(lower_case(o.meaning)));
    if (side_and_bound(meaning, 0) == asked) found.insert(o.symbol);
  }
  return found.size() == 1 ? found : std::set<std::string>();
}

// Whether a count's name counts the things the capability is of or takes ("the number of
// vertices" of a polygon's interior angles).
bool counts_own_things(const CapView& view, const std::vector<Item>& items, size_t i, size_t j) {
  const bool count = std::any_of(items.begin() + static_cast<ptrdiff_t>(i), items.begin() + static_cast<ptrdiff_t>(j),
                                 [](const Item& it) { return it.word == "number" || it.word == "count" || it.word == "many"; });
  if (!count) return false;
  for (const Words& thing : with_variants({items[j - 1].word}))
    if (thing.size() == 1 && (view.object_words.contains(thing[0]) || view.input_words.contains(thing[0]))) return true;
  return false;
}

// "the number of Voronoi cells", "Delaunay vertex count": a count of things this capability
// counts only some of, named by no count of it, is a result it does not give.
void add_counts_not_given(const Lexicon& lex, const std::vector<Item>& items, const CapView& view,
                          std::vector<Mention>& mentions) {
  const auto found = lex.counted_nouns.find(view.cap);
  if (found == lex.counted_nouns.end()) return;
  const auto taken = [&](size_t begin, size_t end) {
    return std::any_of(mentions.begin(), mentions.end(), [&](const Mention& m) { return m.begin < end && begin < m.end; });
  };
  const auto consider = [&](size_t begin, size_t end, size_t noun) {
    if (!found->second.contains(items[noun].word) || taken(begin, end)) return false;
    mentions.push_back(Mention{begin, end, {}, false, false});
    return true;
  };
  for (size_t i = 0; i < items.size(); ++i) {
    if (!is_word(items, i)) continue;
    const std::string& w = items[i].word;
    // "Voronoi cell count", "vertex number": the things before the count.
    if ((w == "count" || w == "number") && i > 0 && is_word(items, i - 1) && !one_of(items[i - 1].word, NAME_BREAKS)) {
      size_t begin = i - 1;
      while (begin > 0 && is_word(items, begin - 1) && begin + 3 > i && !one_of(items[begin - 1].word, NAME_BREAKS)) --begin;
      if (consider(begin, i + 1, i - 1)) continue;
    }
    // "the number of Voronoi cells", "how many cells".
    const bool of = (w == "number" || w == "count") && is_word(items, i + 1) && items[i + 1].word == "of";
    const bool how_many = w == "how" && is_word(items, i + 1) && items[i + 1].word == "many";
    if (!of && !how_many) continue;
    size_t end = i + 2;
    while (is_word(items, end) && end < i + 6 && !one_of(items[end].word, NAME_BREAKS) && items[end].word != "of") ++end;
    if (end > i + 2) consider(i, end, end - 1);
  }
  std::sort(mentions.begin(), mentions.end(), [](const Mention& a, const Mention& b) { return a.begin < b.begin; });
}

std::vector<Mention> find_mentions(const Lexicon& lex, const std::vector<Item>& items, const CapView& view) {
  std::vector<Mention> mentions;
  size_t i = 0;
  while (i < items.size()) {
    if (items[i].kind != ItemKind::Word) {
      ++i;
      continue;
    }
    // The longest name that starts here and means something where it stands.
    size_t j = 0;
    Reading reading;
    for (size_t len = std::min(lex.longest, items.size() - i); len >= 1; --len) {
      const std::vector<Sense>* senses = senses_at(lex, items, i, i + len);
      if (senses == nullptr) continue;
      Reading r = read_senses(*senses, view.cap, items, i, i + len);
      if (!r.names_capability && !r.result_elsewhere) continue;
      j = i + len;
      reading = std::move(r);
      break;
    }
    // Another capability's name that is a result of this one followed by the name of one of
    // its inputs ("helix curvature radius 2": the curvature, then the radius) is read as those.
    if (j > i + 1 && !reading.names_capability)
      for (size_t split = j - 1; split > i; --split) {
        const std::vector<Sense>* first = senses_at(lex, items, i, split);
        const std::vector<Sense>* rest = senses_at(lex, items, split, j);
        if (first == nullptr || rest == nullptr) continue;
        Reading r = read_senses(*first, view.cap, items, i, split);
        const bool input_after = std::any_of(rest->begin(), rest->end(), [&](const Sense& s) {
          return s.cap == view.cap && s.role == Role::Input;
        });
        if (r.outputs.empty() || !input_after) continue;
        j = split;
        reading = std::move(r);
        break;
      }
    // "how much of the Earth's surface": the stuff that "how much" measures may stand a few
    // words on.
    if (is_word(items, i + 1) && items[i].word == "how" && items[i + 1].word == "much")
      for (size_t k = i + 2; k < items.size() && k < i + 6 && is_word(items, k); ++k) {
        const auto found = lex.names.find("how much " + items[k].word);
        if (found == lex.names.end()) continue;
        Reading r = read_senses(found->second, view.cap, items, k, k + 1);
        if (r.outputs.empty()) break;
        j = k + 1;
        reading = std::move(r);
        break;
      }
    // The capability's object, written shorter than its name, is no result.
    if (const size_t object = object_written(view, items, i); object > 0 && i + object >= j) {
      i += object;
      continue;
    }
    if (j == 0) {
      ++i;
      continue;
    }
    // "chord length", "side length": the measure after a name is that name's, unless it labels
    // a value itself ("perimeter length 15 width 6").
    if (is_word(items, j) && one_of(items[j].word, MEASURE_WORDS) && reading.names_capability &&
        !reading.outputs.empty() && !labelled_value(items, j, j + 1, view.input_symbols))
      ++j;
    // "90 minutes of arc", "90 arc-minutes": a unit, whatever "arc" names.
    if (j == i + 1 && ((i >= 2 && items[i - 1].word == "of" && one_of(items[i - 2].word, ANGLE_UNITS)) ||
                       (is_word(items, j) && one_of(items[j].word, ANGLE_UNITS)))) {
      i = j;
      continue;
    }
    // "at what point", "for which of them": a question word opens what is asked, whatever
    // stands before it.
    const bool describing = i >= 1 && is_word(items, i - 1) && one_of(items[i - 1].word, DESCRIBING) &&
                            !one_of(items[i].word, QUESTION_WORDS);
    // "3 foot": a unit after its number, whatever else the word names.
    if (j == i + 1 && is_value(items, i - 1) && one_of(items[i].word, UNIT_WORDS) && !(i >= 2 && is_break(items, i - 2, "="))) {
      i = j;
      continue;
    }
    // A name with a value it labels is that value's label only where the capability takes it;
    // without one, a name after "by", "with", "along", ... describes what the result is of.
    if (labelled_value(items, i, j, view.input_symbols) ? labels_value(lex, items, i, j, view, reading.inputs) : describing) {
      i = j;
      continue;
    }
    Mention m{i, j, {}, false};
    if (!reading.outputs.empty()) {
      m.outputs = told_by_neighbours(lex, view.cap, items, i, j, told_apart(lex, view.cap, items, j, reading.outputs));
      m.together = reading.together || m.outputs.size() <= 1;
      m.weak = reading.weak;
      // "the sum of the exterior angles": a sum of a result that no name of this capability
      // holds is no result of it.
      const auto sum_word = [&](size_t k) { return items[k].word == "sum" || items[k].word == "total"; };
      if (i >= 2 && items[i - 1].word == "of" && sum_word(i - 2)) {
        // "the total of the interior angles" is their sum: the result named so, where the
        // capability has one ("sum of the interior angles"), and else none of its results.
        m.begin = i - 2;
        Words sum = {"sum", "of"};
        for (size_t k = i; k < j; ++k) sum.push_back(items[k].word);
        const auto found = lex.names.find(joined(sum));
        m.outputs = found == lex.names.end() ? std::set<std::string>() : read_senses(found->second, view.cap, items, i, j).outputs;
        m.together = m.outputs.size() <= 1;
      } else if (i >= 1 && items[i - 1].word == "sum") {
        m.begin = i - 1;
        m.outputs.clear();
      } else if (is_word(items, j) && items[j].word == "sum") {
        // "regular polygon interior angle sum": a name of this capability that runs on through
        // "sum" is that name; otherwise a sum of a result is none of its results.
        m.end = j + 1;
        m.outputs.clear();
        for (size_t k = i + 1; k < j && m.outputs.empty(); ++k)
          if (const std::vector<Sense>* through = senses_at(lex, items, k, j + 1))
            m.outputs = read_senses(*through, view.cap, items, k, j + 1).outputs;
      }
      // One item of a list, or one member of a family the name does not pick.
      if (reading.picks_item && picks_one(items, i, j)) m.outputs.clear();
      mentions.push_back(std::move(m));
    } else if (!reading.input_or_object && reading.result_elsewhere) {
      m.outputs = own_outputs_within(lex, view, items, i, j);
      if (!m.outputs.empty()) {
        mentions.push_back(std::move(m));
      } else if (counts_own_things(view, items, i, j)) {
        // "how many corners of the polygon have an angle bigger than 180": a count of what the
        // capability is of is one of its results where the question states that result's
        // condition; without it ("how many vertices does it have") it is a count not given.
        m.outputs = count_by_condition(lex, view, items, j);
        m.end = std::max(m.end, j);
        mentions.push_back(std::move(m));
      } else if (j - i == 1 ? !one_of(items[i].word, GENERAL_MEASURES) : !view.input_words.contains(mention_noun(items, i, j))) {
        // Another capability's result. A general measure alone ("how long is its sloping
        // side") says too little to be one, and a name whose noun is one of this
        // capability's inputs describes that input ("the base radius" of a cone).
        m.foreign = true;
        mentions.push_back(std::move(m));
      }
    }
    i = j;
  }
  add_counts_not_given(lex, items, view, mentions);
  return mentions;
}

// Whether only list words and marks stand between two mentions ("area and perimeter",
// "volume, surface area").
bool listed_together(const std::vector<Item>& items, const Mention& a, const Mention& b) {
  const Mention& first = a.begin < b.begin ? a : b;
  const Mention& second = a.begin < b.begin ? b : a;
  // Two names side by side are one ("nearest point distance" is a distance): a list needs a
  // word or a mark that joins.
  if (first.end >= second.begin) return false;
  for (size_t k = first.end; k < second.begin; ++k) {
    const Item& it = items[k];
    if (it.kind == ItemKind::Word && one_of(it.word, LIST_JOINS)) continue;
    if (it.kind == ItemKind::Break && (it.mark == "," || it.mark == "&" || it.mark == "/" || it.mark == "+")) continue;
    return false;
  }
  return true;
}

// [SECTION] Accounting: the words that ask for nothing

// Words that ask, join and point, and name no result, beside the stopwords: "work out", "tell
// me", "what's", "how much is".
constexpr std::array<std::string_view, 75> ASKING_WORDS = {
    "identify", "classify", "check", "express", "write", "written", "represent", "describe", "respect",
    "relative", "among", "amongst", "across", "onto", "get", "gives", "what",
    "work",     "tell",    "show",    "need",   "want",     "like",     "know",       "help",     "solve",
    "calculated", "computed", "found",  "determined", "take", "make",   "return",     "output",   "print",
    "state",    "us",      "here",    "now",    "hey",      "hi",       "thanks",     "thank",    "quick",
    "question", "ok",      "okay",    "exactly", "approximately", "roughly", "nearly", "around", "circa",
    "much",     "whose",   "being",   "am",     "did",      "shall",    "may",        "might",    "both",
    "either",   "also",    "same",    "following", "following", "below", "above",   "respectively", "again",
    "known",    "then",    "therefore", "hence"};

// Words that say where a figure lies or how it is given, and name no result: "centred at",
// "passing through", "joining", "lying on".
constexpr std::array<std::string_view, 28> PLACING_WORDS = {
    "centred", "centered", "center", "passing", "passes", "pass",  "joining", "join",     "joined",  "connecting",
    "lying",   "lies",     "lie",    "located", "situated", "whose", "having", "contains", "containing", "formed",
    "defined", "described", "contain", "inside", "within", "apart", "vertical", "horizontal"};

// Words that give a value's direction or part, or a place every figure knows: "90 degrees
// clockwise", "a quarter turn", "about the origin", "the x-axis".
constexpr std::array<std::string_view, 26> VALUE_WORDS = {
    "clockwise", "counterclockwise", "anticlockwise", "ccw",     "cw",   "counter", "anti",  "positive",
    "negative",  "negatively",       "positively",    "minus",   "plus", "quarter", "half",  "third",
    "full",      "complete",         "whole",         "origin",  "axis", "axe",     "turn",  "revolution",
    "square",    "cubic"};

constexpr std::array<std::string_view, 9> INTERSECTING_VERBS = {"cross", "meet", "touch", "cut", "pierc",
                                                                  "hit",   "intersect", "overlap", "met"};

constexpr std::array<std::string_view, 20> POLYGON_NOUNS = {
    "triangle", "quadrilateral", "pentagon", "hexagon", "heptagon", "octagon", "nonagon", "decagon", "dodecagon", "kite",
    "square",   "rectangle",     "rhombus",  "parallelogram", "trapezoid", "trapezium", "outline", "shape", "lot", "plot"};

constexpr std::array<std::string_view, 8> POLYGON_ADJECTIVES = {"triangular", "square",    "pentagonal", "hexagonal",
                                                                 "heptagonal", "octagonal", "nonagonal",  "decagonal"};

// Words before a capital letter that make it the name of a point or a vertex ("vertex C",
// "the points A, B and C").
constexpr std::array<std::string_view, 7> POINT_NAMERS = {"point", "vertex", "corner", "triangle", "polygon", "and", "is"};

// "A", "ABC", "C1": capitals, maybe with a digit after them, name points, vertices and figures.
bool is_capital_name(const Token& t) {
  const size_t letters = static_cast<size_t>(
      std::find_if(t.text.begin(), t.text.end(), [](char ch) { return ch < 'A' || ch > 'Z'; }) - t.text.begin());
  return letters >= 1 && letters <= 4 &&
         std::all_of(t.text.begin() + static_cast<ptrdiff_t>(letters), t.text.end(),
                     [](char ch) { return ch >= '0' && ch <= '9'; });
}

// Whether the letter at item `k` labels a value or names a point: an input's own symbol ("a
// 9 b 5"), a letter before a value or "=" ("r = 5"), a capital before a point's coordinates or
// after a word that names points ("A(0, 0)", "vertex C"), or a figure's letters ("ABC").
bool letter_placed(const std::vector<Item>& items, const std::vector<Token>& tokens, size_t k, const CapView& view) {
  const Item& it = items[k];
  if (view.input_symbols.contains(it.word)) return true;
  if (is_value(items, k + 1) || is_break(items, k + 1, "=") || is_break(items, k + 1, ":")) return true;
  const Token& t = tokens[it.token];
  if (!is_capital_name(t)) return false;
  if (t.text.size() >= 2 || view.points_named.contains(t.text)) return true;
  if (is_list_value(items, k + 1)) return true;
  if (k >= 1 && is_word(items, k - 1) && one_of(items[k - 1].word, POINT_NAMERS)) return true;
  return k >= 1 && is_break(items, k - 1, ",") && k >= 2 && is_word(items, k - 2) && is_letter_word(items[k - 2].word);
}

// Whether a word names the figure the capability is about without being one of its own words:
// a value an input is chosen by ("cube" of the Platonic solids), any polygon for a capability
// of polygons, the shape's adjective where the number of sides is an input ("a regular
// hexagonal prism"), the verb of its object ("rotate the point") and the adjective of its
// figure ("a spherical tank").
bool names_own_figure(std::string_view w, std::string_view lower, const CapView& view) {
  for (const InputSpec& in : view.procedure->inputs)
    for (const std::string& choice : in.choices)
      if (lower_case(choice) == lower || lower_case(choice) == w) return true;
  if (view.object_words.contains("polygon") && one_of(w, POLYGON_NOUNS)) return true;
  if (one_of(w, POLYGON_ADJECTIVES) &&
      std::any_of(view.procedure->inputs.begin(), view.procedure->inputs.end(),
                  [](const InputSpec& in) { return lower_case(in.meaning).starts_with("number of sides"); }))
    return true;
  for (const std::string& noun : action_nouns(w))
    if (view.object_words.contains(noun)) return true;
  const std::string_view noun = figure_noun(w);
  return !noun.empty() && view.object_words.contains(std::string(noun));
}

// Whether a word may stand in a question read as this capability without naming a result.
bool word_placed(const std::vector<Item>& items, const std::vector<Token>& tokens, size_t k, const CapView& view) {
  const std::string& w = items[k].word;
  const std::string& lower = tokens[items[k].token].lower;
  if (is_stopword(w) || is_stopword(lower) || one_of(w, ARTICLES) || one_of(w, ASKING_WORDS) || one_of(w, PLACING_WORDS) ||
      one_of(w, UNIT_WORDS) || one_of(w, VALUE_OWNERS) || one_of(w, ANGLE_UNITS) || one_of(w, LABEL_JOINS) ||
      one_of(w, VALUE_WORDS))
    return true;
  // A unit of the engine's, or an angle's however it is written ("rads", "arcminutes").
  if (angle_unit_degrees(w) || angle_unit_degrees(lower)) return true;
  if (w.size() >= 2 && units_parse(w)) return true;
  if (is_letter_word(w) || is_capital_name(tokens[items[k].token])) return letter_placed(items, tokens, k, view);
  if (names_own_figure(w, lower, view)) return true;
  // A diameter stated for a capability that takes a radius.
  if (w == "diameter" && view.input_words.contains("radius") && labelled_value(items, k, k + 1, view.input_symbols))
    return true;
  // Where figures meet, they intersect ("do the segments cross", "where does the line pierce
  // the plane").
  if (view.object_words.contains("intersection"))
    for (std::string_view verb : INTERSECTING_VERBS)
      if (w.starts_with(verb) || lower.starts_with(verb)) return true;
  return false;
}

// Which of the question's items ask for nothing: values and marks, the capability's own
// object and inputs by any of their names, and the words of `word_placed`.
std::vector<bool> placed_words(const Lexicon& lex, const std::vector<Item>& items, const std::vector<Token>& tokens,
                               const CapView& view) {
  std::vector<bool> placed(items.size(), false);
  for (size_t i = 0; i < items.size();) {
    if (items[i].kind != ItemKind::Word) {
      placed[i++] = true;
      continue;
    }
    size_t j = i + std::max<size_t>(object_written(view, items, i), 0);
    for (size_t len = std::min(lex.longest, items.size() - i); j == i && len >= 1; --len) {
      const std::vector<Sense>* senses = senses_at(lex, items, i, i + len);
      if (senses == nullptr) continue;
      // "Helix: curvature, torsion and length per turn": a word of the capability's name that
      // names one of its results is that result's, not the object's.
      const bool result = std::any_of(senses->begin(), senses->end(), [&](const Sense& s) {
        return s.cap == view.cap && s.role == Role::Output && applies(s, items, i, i + len);
      });
      const bool own = !result && std::any_of(senses->begin(), senses->end(), [&](const Sense& s) {
        return s.cap == view.cap && s.role != Role::Output && applies(s, items, i, i + len);
      });
      if (own) j = i + len;
    }
    if (j == i && word_placed(items, tokens, i, view)) j = i + 1;
    for (size_t k = i; k < j; ++k) placed[k] = true;
    i = std::max(j, i + 1);
  }
  return placed;
}

// [SECTION] What the rest of the question says of the reading

// Words that ask to show that something holds, not for a value: "show that", "prove",
// "explain why". "Show how far ..." asks for a distance.
constexpr std::array<std::string_view, 6> PROVING_VERBS = {"show",    "verify", "demonstrate",
                                                           "confirm", "check",  "establish"};
constexpr std::array<std::string_view, 2> PROVING_JOINS = {"that", "why"};
constexpr std::array<std::string_view, 4> PROVING_WORDS = {"prove", "proof", "proves", "proving"};
constexpr std::array<std::string_view, 4> EXPLAINING_WORDS = {"explain", "justify", "why", "reason"};

// Sizes set against each other ("which is larger", "is it more than 25"): the question asks
// which, or whether, not how much. Nearness is not among them: "which point is closer" asks
// for the nearest point, which a capability gives.
constexpr std::array<std::string_view, 16> COMPARATIVES = {
    "larger",   "bigger", "greater", "smaller", "longer", "shorter", "taller",  "wider",
    "narrower", "higher", "lower",   "more",    "less",   "fewer",   "heavier", "lighter"};

// The first words of a question answered yes or no.
constexpr std::array<std::string_view, 14> YES_NO_OPENERS = {"is",   "are",   "was", "were",  "does", "do",   "did",
                                                             "will", "would", "can", "could", "has",  "have", "should"};

// Words that order one operation after another ("reflected, then rotated", "followed by").
constexpr std::array<std::string_view, 6> SEQUENCE_WORDS = {"then",      "followed",     "afterwards",
                                                            "afterward", "subsequently", "next"};
// Words that do an operation once more ("rotated 90° twice", "rotate it again").
constexpr std::array<std::string_view, 4> REPEAT_WORDS = {"twice", "thrice", "again", "repeatedly"};
// Words after "then" that give the operation before it other arguments ("reflected in the
// x-axis and then in the y-axis").
constexpr std::array<std::string_view, 7> ARGUMENT_WORDS = {"in", "about", "by", "through", "over", "across", "around"};

// Everyday verbs of operations, by the stem they are written with: of those the pack names by
// their own nouns ("turned" is rotated, "mirrored" reflected, "scaled" dilated) and of those it
// computes none of ("translated", "sheared").
struct OperationVerb {
  std::string_view stem;
  std::string_view kind;
};
constexpr std::array<OperationVerb, 14> OPERATION_VERBS = {{{"translat", "translation"},
                                                            {"shift", "translation"},
                                                            {"slid", "translation"},
                                                            {"shear", "shear"},
                                                            {"stretch", "stretch"},
                                                            {"turn", "rotation"},
                                                            {"spin", "rotation"},
                                                            {"mirror", "reflection"},
                                                            {"flip", "reflection"},
                                                            {"scale", "dilation"},
                                                            {"scaling", "dilation"},
                                                            {"shrink", "dilation"},
                                                            {"shrunk", "dilation"},
                                                            {"magnif", "dilation"}}};

// Words that ask for a number: "the size of the largest angle", "how big", "in degrees".
constexpr std::array<std::string_view, 5> NUMBER_NOUNS = {"size", "measure", "magnitude", "value", "amount"};
constexpr std::array<std::string_view, 8> HOW_MUCH = {"big", "large", "many", "much", "wide", "long", "high", "tall"};

// Words before a noun that say which one, not what it is ("the", "its").
constexpr std::array<std::string_view, 13> DETERMINERS = {"the", "a",     "an",  "this", "that", "these", "those",
                                                          "its", "their", "his", "her",  "our",  "your"};

// A share of the whole, or one of several: "each bed", "one of the triangles", "half the
// garden", "per slice".
constexpr std::array<std::string_view, 8> PART_WORDS = {"each", "every",   "either", "per",
                                                        "half", "quarter", "third",  "single"};

// Words that add up what they are said with ("the total area of the four faces", "the area of
// all its faces together").
constexpr std::array<std::string_view, 5> TOTAL_WORDS = {"total", "combined", "together", "altogether", "sum"};

// Nouns of a portion of what they are of ("the remaining part of a circle").
constexpr std::array<std::string_view, 5> PORTION_WORDS = {"part", "portion", "section", "rest", "remainder"};

// Nouns that stand for whatever the values describe ("the shape", "the solid", "it").
constexpr std::array<std::string_view, 12> ANY_OBJECT = {"shape", "figure", "solid", "object", "body", "region",
                                                         "thing", "whole",  "it",    "them",   "they", "one"};

// The words that give a noun the values after them ("a tank with radius 2", "the garden is 12
// m by 5 m", "the circle through (2, 3), ...", "a flight from (51.5, -0.1) to ...").
constexpr std::array<std::string_view, 20> TYING_WORDS = {
    "with",  "of", "has", "have", "having", "measuring", "measure", "measures", "through",    "whose",
    "at",    "is", "are", "was",  "from",   "to",        "between", "along",    "connecting", "joining"};
// The words that say what a noun is ("a dice is a cube", "a box shaped like a cube").
constexpr std::array<std::string_view, 8> BEING_WORDS = {"is", "are", "was", "were", "shaped", "like", "forms", "form"};
// The verbs whose subject is the noun a phrase of place follows ("a tank on a lorry is a
// cylinder", "the wheel of a bicycle has a radius of 35 cm"), never the noun inside the phrase.
constexpr std::array<std::string_view, 9> CLAUSE_VERBS = {"is",   "are",   "was",      "were", "has",
                                                           "have", "forms", "measures", "form"};
// The words that open a phrase of where a thing is or whose it is: "a tank on a lorry", "a cone
// next to a car", "a tin of beans", "a table set with plates".
constexpr std::array<std::string_view, 26> PLACE_WORDS = {
    "of",    "on",     "in",       "inside", "at",      "near",       "beside",   "behind",   "under",
    "over",  "above",  "below",    "outside", "within", "for",        "by",       "from",     "beneath",
    "upon",  "onto",   "into",     "next",   "against", "underneath", "opposite", "with"};
// Pronouns that open a clause of the noun before them ("a garden that is a rectangle", "the
// pond, which has a radius of 4 m").
constexpr std::array<std::string_view, 3> RELATIVE_PRONOUNS = {"that", "which", "who"};
// Verbs of drawing: the phrase of place after them names what the figure is drawn on ("a field is
// drawn on a map with corners ..."), whose values are the figure's.
constexpr std::array<std::string_view, 10> DRAWING_VERBS = {"drawn",    "plotted",  "shown",    "marked",
                                                            "sketched", "mapped",   "graphed",  "represented",
                                                            "pictured", "displayed"};

// Verbs of having: their subject is whose the asked volume or area is ("what volume does the
// hose have", "what area does each bed get").
constexpr std::array<std::string_view, 10> HAVING_VERBS = {"have", "has",    "hold", "contain", "cover",
                                                           "get",  "occupy", "take", "fill",    "enclose"};

// Verbs whose subject is what a volume or an area is of ("how much does the drum hold").
constexpr std::array<std::string_view, 9> AUXILIARIES = {"does", "do",    "did",   "will",  "would",
                                                         "can",  "could", "might", "should"};

std::string quoted_tokens(const std::vector<Token>& tokens, size_t first, size_t last) {
  return "'" + stated_text(tokens, first, last) + "'";
}

bool sentence_start(const std::vector<Token>& tokens, size_t i) {
  if (i == 0) return true;
  const Token& t = tokens[i - 1];
  return t.kind == TokenKind::Symbol &&
         (t.text == "." || t.text == "?" || t.text == "!" || t.text == ";" || t.text == ":");
}

bool is_word_token(const std::vector<Token>& tokens, size_t i, std::string_view w) {
  return i < tokens.size() && tokens[i].kind == TokenKind::Word && tokens[i].lower == w;
}

}  // namespace

std::optional<std::string> asks_for_no_value(const std::vector<Token>& tokens) {
  bool yes_no = false;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (sentence_start(tokens, i)) yes_no = t.kind == TokenKind::Word && one_of(t.lower, YES_NO_OPENERS);
    if (t.kind != TokenKind::Word) continue;
    if (one_of(t.lower, PROVING_WORDS) ||
        (one_of(t.lower, PROVING_VERBS) && i + 1 < tokens.size() && one_of(tokens[i + 1].lower, PROVING_JOINS)))
      return "the question asks for a proof (" + quoted_tokens(tokens, i, one_of(t.lower, PROVING_WORDS) ? i : i + 1) +
             "), not for a value";
    if (one_of(t.lower, EXPLAINING_WORDS) && (t.lower != "reason" || is_word_token(tokens, i + 1, "why")))
      return "the question asks for an explanation (" + quoted_tokens(tokens, i, i) + "), not for a value";
    // "Which is larger: ...", "which one has the greater area"; not "a height which is longer".
    if (t.lower == "which" && sentence_start(tokens, i))
      for (size_t k = i + 1; k < tokens.size() && k <= i + 3 && tokens[k].kind == TokenKind::Word; ++k)
        if (one_of(tokens[k].lower, COMPARATIVES))
          return "the question asks for a comparison (" + quoted_tokens(tokens, i, k) + "), not for a value";
    // "Is the volume more than 25?", "are the diagonals the same length?", "how much bigger is ...".
    const bool how_much = i >= 2 && tokens[i - 2].lower == "how" && tokens[i - 1].lower == "much";
    if ((yes_no || how_much) &&
        ((one_of(t.lower, COMPARATIVES) && (how_much || is_word_token(tokens, i + 1, "than"))) ||
         (yes_no && t.lower == "same"))) {
      const size_t first = how_much ? i - 2 : i;
      const size_t last = how_much || t.lower == "same" ? i : i + 1;
      return "the question asks for a comparison (" + quoted_tokens(tokens, first, last) + "), not for a value";
    }
  }
  // "Compare the areas of ...", where nothing else is asked ("compare the outlines: what is their
  // Hausdorff distance?" asks for the distance).
  const auto compare = std::find_if(tokens.begin(), tokens.end(), [](const Token& t) {
    return t.kind == TokenKind::Word && (t.lower == "compare" || t.lower == "comparing" || t.lower == "comparison");
  });
  const bool asks_else = std::any_of(tokens.begin(), tokens.end(), [](const Token& t) {
    return t.kind == TokenKind::Word && (one_of(t.lower, QUESTION_WORDS) || is_ask_word(t.lower));
  });
  if (compare != tokens.end() && !asks_else) {
    const size_t at = static_cast<size_t>(compare - tokens.begin());
    return "the question asks for a comparison (" + quoted_tokens(tokens, at, at) + "), not for a value";
  }
  return std::nullopt;
}

namespace {

// The operation a word names: "rotated" and "rotation" a rotation, "enlarged" an enlargement
// (the pack's dilation), "translated" a translation; empty for any other word.
std::string operation_named(const Lexicon& lex, std::string_view word) {
  std::vector<std::string> nouns = action_nouns(word);
  nouns.emplace_back(word);
  for (std::string_view ending : {"ing", "ed", "es", "s", "e", ""})
    if (word.size() > ending.size() + 3 && word.ends_with(ending)) {
      const std::string stem(word.substr(0, word.size() - ending.size()));
      nouns.push_back(stem + "ment");
      nouns.push_back(stem + "ement");
    }
  for (const std::string& n : nouns)
    if (const auto found = lex.operations.find(n); found != lex.operations.end()) return found->second;
  for (const OperationVerb& v : OPERATION_VERBS)
    if (word.starts_with(v.stem)) return std::string(v.kind);
  return {};
}

// A capability that computes one operation answers a question that asks for one, and that one:
// "reflected in the x-axis and then rotated 90°" is two, and so are "reflected in the x-axis and
// then in the y-axis" and "rotated 90° twice"; "translated by (1, 2)" is none it computes.
std::optional<std::string> asks_other_operations(const Lexicon& lex, size_t cap, const std::vector<Token>& tokens) {
  const auto own = lex.operation_of.find(cap);
  if (own == lex.operation_of.end()) return std::nullopt;
  struct Operation {
    size_t token;
    std::string kind;
    bool again = false;  // done after another one
    size_t last = 0;     // the last token of its words, where they run on ("then in the y-axis")
  };
  std::vector<Operation> ops;
  std::optional<size_t> sequence;  // the first word that orders one operation after another
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Word) continue;
    const std::string& w = tokens[i].lower;
    const bool orders =
        one_of(w, SEQUENCE_WORDS) ||
        (w == "after" && (is_word_token(tokens, i + 1, "that") || is_word_token(tokens, i + 1, "this")));
    if (orders && !sequence && !ops.empty()) sequence = i;
    // "then in the y-axis": the operation before, with other arguments.
    if (orders && !ops.empty() && i + 1 < tokens.size() && one_of(tokens[i + 1].lower, ARGUMENT_WORDS)) {
      size_t last = i + 1;
      while (last + 1 < tokens.size() && last < i + 4 && tokens[last + 1].kind != TokenKind::Symbol) ++last;
      ops.push_back({i, ops.back().kind, true, last});
    }
    // Not "by twice 45 degrees", "through twice the angle": a value stated by another.
    const bool of_value = i + 1 < tokens.size() &&
                          (tokens[i + 1].kind == TokenKind::Number || one_of(tokens[i + 1].lower, NUMBER_WORDS) ||
                           one_of(tokens[i + 1].lower, DETERMINERS));
    if (one_of(w, REPEAT_WORDS) && !ops.empty() && !of_value) ops.push_back({i, ops.back().kind, true});
    for (std::string_view part : split_at_dashes(w)) {
      std::string kind = operation_named(lex, normalize_word(without_apostrophes(part)));
      if (kind.empty()) kind = operation_named(lex, part);
      if (kind.empty()) continue;
      ops.push_back({i, std::move(kind), sequence.has_value()});
      break;
    }
  }
  if (ops.empty()) return std::nullopt;
  const auto is_own = [&](const Operation& o) { return o.kind == own->second; };
  if (std::none_of(ops.begin(), ops.end(), is_own))
    return "the question asks for " + quoted_tokens(tokens, ops.front().token, ops.front().token) +
           ", an operation this reading does not compute";
  // The first operation, and the first after it that is of another kind or done after it.
  const Operation& first = ops.front();
  const auto second =
      std::find_if(ops.begin() + 1, ops.end(), [&](const Operation& o) { return o.kind != first.kind || o.again; });
  if (second == ops.end()) return std::nullopt;
  return "the question asks for two operations (" + quoted_tokens(tokens, first.token, first.token) + " and " +
         quoted_tokens(tokens, second->token, std::max(second->token, second->last)) +
         "), and this reading computes one";
}

// A class answers a question that asks for one, and a number one that asks for a number: "the
// size of the largest angle" is no "obtuse", "what kind of triangle" no area.
std::optional<std::string> asks_other_kind_of_value(const Procedure& p, const std::vector<Token>& tokens,
                                                    std::string_view headline) {
  const auto out =
      std::find_if(p.outputs.begin(), p.outputs.end(), [&](const OutputSpec& o) { return o.symbol == headline; });
  if (out == p.outputs.end()) return std::nullopt;
  const auto labels_a_value = [&](size_t i) {
    for (size_t k = i + 1; k < tokens.size() && k <= i + 3; ++k) {
      if (tokens[k].kind == TokenKind::Number || tokens[k].kind == TokenKind::List) return true;
      if (tokens[k].kind == TokenKind::Word && !one_of(tokens[k].lower, LABEL_JOINS) &&
          !one_of(tokens[k].lower, DETERMINERS))
        return false;
    }
    return false;
  };
  const auto after_value = [&](size_t i) {
    return i > 0 && (tokens[i - 1].kind == TokenKind::Number || tokens[i - 1].kind == TokenKind::List);
  };
  if (is_classification(*out)) {
    for (size_t i = 0; i < tokens.size(); ++i) {
      if (tokens[i].kind != TokenKind::Word) continue;
      const std::string& w = tokens[i].lower;
      size_t last = SIZE_MAX;
      if (w == "how" && i + 1 < tokens.size() && one_of(tokens[i + 1].lower, HOW_MUCH))
        last = i + 1 + (i + 2 < tokens.size() && angle_unit_degrees(tokens[i + 2].lower) ? 1 : 0);
      else if (one_of(tokens[i].norm, NUMBER_NOUNS) && !labels_a_value(i) && !after_value(i))
        last = i;
      else if (w == "in" && i + 1 < tokens.size() && angle_unit_degrees(tokens[i + 1].lower) && !after_value(i))
        last = i + 1;
      if (last != SIZE_MAX)
        return "the question asks for a number (" + quoted_tokens(tokens, i, last) +
               "), and this reading gives a class";
    }
    return std::nullopt;
  }
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Word) continue;
    const std::string& n = tokens[i].norm;
    const bool asked_class =
        one_of(n, CLASS_NOUNS) && ((i > 0 && (tokens[i - 1].lower == "what" || tokens[i - 1].lower == "which")) ||
                                   is_word_token(tokens, i + 1, "of"));
    if (!asked_class && n != "classify" && n != "classified") continue;
    const size_t first = asked_class && i > 0 && one_of(tokens[i - 1].lower, QUESTION_WORDS) ? i - 1 : i;
    return "the question asks for a class (" + quoted_tokens(tokens, first, i) + "), and this reading gives a number";
  }
  return std::nullopt;
}

bool has_own_sense(const Lexicon& lex, const CapView& view, const std::string& w, std::initializer_list<Role> roles) {
  const auto found = lex.names.find(w);
  return found != lex.names.end() && std::any_of(found->second.begin(), found->second.end(), [&](const Sense& s) {
           return s.cap == view.cap && std::find(roles.begin(), roles.end(), s.role) != roles.end();
         });
}

// The capability's figure by a word of its own or of the question's ("cube", "cylindrical").
bool figure_item(const Lexicon& lex, const std::vector<Item>& items, const std::vector<Token>& tokens, size_t k,
                 const CapView& view) {
  if (!is_word(items, k)) return false;
  const std::string& w = items[k].word;
  return view.figure_words.contains(w) || names_own_figure(w, tokens[items[k].token].lower, view);
}

bool input_item(const Lexicon& lex, const std::vector<Item>& items, const CapView& view, size_t j) {
  if (!is_word(items, j)) return false;
  const std::string& w = items[j].word;
  return has_own_sense(lex, view, w, {Role::Input}) || view.input_words.contains(w) || view.input_symbols.contains(w);
}

bool word_of(const std::vector<Item>& items, size_t j, const auto& table) {
  return is_word(items, j) && one_of(items[j].word, table);
}

// Whether the verb at item `j` opens a clause of the noun right before it: "a garden that is a
// rectangle", "the pond, which has a radius of 4 m".
bool opens_relative_clause(const std::vector<Item>& items, const std::vector<Token>& tokens, size_t j) {
  return (j > 0 && word_of(items, j - 1, RELATIVE_PRONOUNS)) ||
         (items[j].token > 0 && one_of(tokens[items[j].token - 1].lower, RELATIVE_PRONOUNS));
}

// The item after the phrase of place that opens at item `j` ("on a lorry", "next to a car", "of
// the farm"): a place word, then one to three words that give no value, no input's name, no
// figure and join nothing; 0 where no such phrase opens there.
size_t place_phrase_end(const Lexicon& lex, const std::vector<Item>& items, const std::vector<Token>& tokens,
                        const CapView& view, size_t j) {
  if (!word_of(items, j, PLACE_WORDS)) return 0;
  size_t end = j + 1;
  if (items[j].word == "next" && is_word(items, end) && items[end].word == "to") ++end;
  const size_t first = end;
  while (end < first + 3 && is_word(items, end) && !word_of(items, end, TYING_WORDS) &&
         !word_of(items, end, BEING_WORDS) && !word_of(items, end, CLAUSE_VERBS) && !word_of(items, end, PLACE_WORDS) &&
         !word_of(items, end, NAME_BREAKS) && !word_of(items, end, RELATIVE_PRONOUNS) &&
         !input_item(lex, items, view, end) && !figure_item(lex, items, tokens, end, view))
    ++end;
  if (end == first || is_value(items, end) || input_item(lex, items, view, end) ||
      figure_item(lex, items, tokens, end, view))
    return 0;
  return end;
}

// Whether the noun at item `k` stands in a phrase of place after another word ("a tank on a
// lorry", "the wheel of a bicycle", "a cone stands in a glass"), with up to two words before it
// ("on a big red lorry"); `drawn_on` asks for one after a verb of drawing ("drawn on a map").
bool in_place_phrase(const std::vector<Item>& items, size_t k, bool drawn_on = false) {
  size_t b = k;
  for (size_t n = 0; n < 2 && b > 0 && is_word(items, b - 1) && !word_of(items, b - 1, PLACE_WORDS) &&
                     !word_of(items, b - 1, TYING_WORDS) && !word_of(items, b - 1, BEING_WORDS) &&
                     !word_of(items, b - 1, NAME_BREAKS);
       ++n)
    --b;
  if (b == 0) return false;
  size_t place = b - 1;
  if (is_word(items, place) && items[place].word == "to" && place > 0 && word_of(items, place - 1, PLACE_WORDS) &&
      items[place - 1].word == "next")
    --place;
  if (!word_of(items, place, PLACE_WORDS) || place == 0 || !is_word(items, place - 1)) return false;
  return !drawn_on || word_of(items, place - 1, DRAWING_VERBS);
}

// Whether the words after the noun at item `k` give it the values or an input's name ("a tank
// with radius 2", "the garden is 12 m by 5 m", "the wheel of a bicycle has radius 35", "a tank on a
// lorry is 6 m long") or, with `figure_said`, the figure's name ("a dice is a cube", "a box in the
// shape of a cube", "the tank, a cylinder of ...", "a fuel tank is a horizontal cylinder", "a
// rugby ball is modelled as a prolate spheroid"). A figure after another joining word is another
// object ("a glass with a cone in it", "a hose through the cube"). A verb after a noun in a phrase
// of place is said of the noun before the phrase ("the lorry" of "a tank on a lorry is a
// cylinder"), unless a relative pronoun opens its clause.
bool tied_after(const Lexicon& lex, const std::vector<Item>& items, const std::vector<Token>& tokens,
                const CapView& view, size_t k, bool figure_said) {
  const auto word_at = [&](size_t j, std::string_view word) { return is_word(items, j) && items[j].word == word; };
  const bool placed = in_place_phrase(items, k);
  bool being = false;     // a word of being stood since the last joining word
  size_t predicate = 0;   // the words said of the noun after it ("modelled", "horizontal")
  bool drawing = false;   // among them, a verb of drawing
  for (size_t j = k + 1; j < items.size() && j <= k + 8; ++j) {
    if (is_value(items, j)) return true;
    if (items[j].kind == ItemKind::Break) {
      const std::string& m = items[j].mark;
      if (m == "," || m == ":" || m == "=" || m == "[" || m == "(") continue;
      return false;
    }
    const std::string& after = items[j].word;
    if (input_item(lex, items, view, j) || (figure_said && figure_item(lex, items, tokens, j, view))) return true;
    if (placed && !being && one_of(after, CLAUSE_VERBS) && !opens_relative_clause(items, tokens, j)) return false;
    if (one_of(after, RELATIVE_PRONOUNS)) continue;
    // What the noun is of is no figure of its own.
    if (after == "of" && is_word(items, j + 1) && !one_of(items[j + 1].word, TYING_WORDS) &&
        !input_item(lex, items, view, j + 1) && !figure_item(lex, items, tokens, j + 1, view)) {
      ++j;
      continue;
    }
    // "in the shape of", "in the form of", "has the shape of".
    if ((after == "in" || after == "with" || one_of(after, HAVING_VERBS) || after == "takes") &&
        (word_at(j + 1, "shape") || word_at(j + 1, "form"))) {
      j += word_at(j + 2, "of") ? 2 : 1;
      continue;
    }
    // "a tank on a lorry is ...": the phrase says where the noun is, the verb after it what;
    // "drawn on a map with ...": where the figure is drawn, whose values follow.
    if (const size_t end = place_phrase_end(lex, items, tokens, view, j);
        end != 0 && (being ? drawing : word_of(items, end, CLAUSE_VERBS))) {
      j = end - 1;
      continue;
    }
    if (one_of(after, BEING_WORDS)) {
      being = true;
      continue;
    }
    if (being && (after == "as" || (predicate < 3 && !one_of(after, TYING_WORDS) && !one_of(after, PLACE_WORDS) &&
                                    !one_of(after, NAME_BREAKS)))) {
      predicate += after == "as" ? 0 : 1;
      drawing = drawing || one_of(after, DRAWING_VERBS);
      continue;
    }
    if (!one_of(after, TYING_WORDS)) return false;
    figure_said = false;
    being = false;
  }
  return false;
}

// Whether the question ties the noun `w` to the object the values describe: the figure's name or
// adjective, or a measure, right before it ("a cylindrical tank", "a cube-shaped box", "a 6 m
// ladder"), or the values or the figure's name after it. A head noun is tied also where it ends
// a noun written as one word that is ("the ball" of "a basketball has a radius of 12 cm"). What a
// figure is drawn on is never the figure ("a map" of "drawn on a map with corners ...").
bool tied_to_object(const Lexicon& lex, const std::vector<Item>& items, const std::vector<Token>& tokens,
                    const CapView& view, const std::string& w, bool head = false) {
  const auto word_at = [&](size_t j, std::string_view word) { return is_word(items, j) && items[j].word == word; };
  // The written noun's own first part is a word of three letters or more ("basket" + "ball").
  const auto written_onto = [&](size_t k) {
    const std::string& at = items[k].word;
    return head && w.size() >= 3 && at.size() >= w.size() + 3 && at.ends_with(w);
  };
  for (size_t k = 0; k < items.size(); ++k) {
    if (!is_word(items, k) || (items[k].word != w && !written_onto(k)) || in_place_phrase(items, k, true)) continue;
    size_t before = k;
    while (before > 0 && (word_at(before - 1, "shaped") || word_at(before - 1, "like"))) --before;
    if (before > 0) {
      const size_t b = before - 1;
      if (figure_item(lex, items, tokens, b, view)) return true;
      if (b > 0 && is_word(items, b) && one_of(items[b].word, UNIT_WORDS) && is_value(items, b - 1)) return true;
    }
    if (tied_after(lex, items, tokens, view, k, true)) return true;
  }
  return false;
}

// The noun the question calls the object the values describe by: the first figure or noun tied
// to it ("garden" of "a circular garden of radius 7"); the capability's own noun where none is.
std::string described_object(const Lexicon& lex, const std::vector<Item>& items, const std::vector<Token>& tokens,
                             const CapView& view, std::string_view owner) {
  for (size_t k = 0; k < items.size(); ++k) {
    if (!is_word(items, k) || items[k].word == owner) continue;
    const std::string& w = items[k].word;
    // A figure, not a result named after it ("angle" of polygon angles) nor the verb of its
    // operation ("rotate").
    const std::vector<std::string> nouns = action_nouns(w);
    const bool verb =
        !view.object_words.contains(w) &&
        std::any_of(nouns.begin(), nouns.end(), [&](const std::string& n) { return view.object_words.contains(n); });
    const bool figure = is_figure_word(w) || names_own_figure(w, tokens[items[k].token].lower, view);
    if (!figure || verb || !figure_item(lex, items, tokens, k, view)) continue;
    // The noun the figure's adjective is said of ("a cube-shaped tank", "a circular garden"). After
    // the figure's name, only a noun that the words after it tie ("a square garden of side 5"): a
    // word that the name before it ties may be a verb of the figure's ("a rectangle divided into
    // four plots").
    size_t j = k + 1;
    while (is_word(items, j) && (items[j].word == "shaped" || items[j].word == "like")) ++j;
    const bool adjective = j > k + 1 || !figure_noun(w).empty();
    if (is_word(items, j) && items[j].word != owner && !is_stopword(items[j].word) &&
        !one_of(items[j].word, TYING_WORDS) && !one_of(items[j].word, BEING_WORDS) &&
        (adjective ? tied_to_object(lex, items, tokens, view, items[j].word)
                   : tied_after(lex, items, tokens, view, j, true)))
      return items[j].word;
    const std::string_view noun = figure_noun(w);
    return noun.empty() ? w : std::string(noun);
  }
  // "Area of an annulus (ring)" is of the annulus, not of its area.
  if (const std::vector<Words> phrases = text_phrases(view.procedure->name); !phrases.empty())
    if (const auto parts = split_of(phrases.front());
        parts && parts->second.size() == 1 && names_output(lex, parts->first, view.cap))
      return parts->second.front();
  const Words head = name_head(*view.procedure);
  return head.empty() ? std::string("object") : joined(head);
}

// What a result is asked of, as the question writes it: the words after its "of" or "per", the
// noun whose it is ("the hose's volume") or the subject of its verb ("how much does the drum
// hold").
struct Owner {
  size_t first = 0, last = 0;   // the owner's tokens, without the words that say which
  bool part = false;            // a share of it, or one of several ("each bed", "one of them")
  std::optional<size_t> count;  // the token that counts several ("two beds"), where one does
  bool one = false;             // one of several: "each bed", "one of the four faces"
  bool all = false;             // every one of them: "all six faces", "all its faces"
  bool determined = false;      // "the", "its" or the like before it: a thing, not a stuff
  Words words;                  // its words, as the check spells them
};

// The words of the phrase that starts at token `t`, up to the words that say where or how, and
// before token `end`.
std::optional<Owner> owner_phrase(const std::vector<Token>& tokens, size_t t, bool part, size_t end = SIZE_MAX) {
  Owner o;
  o.part = part;
  const auto skip_determiners = [&] {
    while (t < tokens.size() && tokens[t].kind == TokenKind::Word && one_of(tokens[t].lower, DETERMINERS)) ++t;
  };
  const size_t start = t;
  skip_determiners();
  if (t >= tokens.size()) return std::nullopt;
  o.determined = t > start;
  o.first = t;
  // "all six faces", "all of its faces": every one of several.
  if (tokens[t].kind == TokenKind::Word && tokens[t].lower == "all") {
    o.all = o.part = true;
    ++t;
    if (is_word_token(tokens, t, "of")) ++t;
    skip_determiners();
  }
  const auto counted = [&](size_t k) {
    return k < tokens.size() && (tokens[k].kind == TokenKind::Number || one_of(tokens[k].lower, NUMBER_WORDS));
  };
  // "each bed", "one of them", "each of its eight triangles", "two halves", "4 beds".
  for (int shares = 0; shares < 3 && t < tokens.size(); ++shares) {
    const bool share = tokens[t].kind == TokenKind::Word && one_of(tokens[t].lower, PART_WORDS);
    const bool one_of_them = counted(t) && is_word_token(tokens, t + 1, "of");
    const bool count = counted(t) && t + 1 < tokens.size() && tokens[t + 1].kind == TokenKind::Word &&
                       !one_of(tokens[t + 1].lower, UNIT_WORDS) && !one_of(tokens[t + 1].lower, VALUE_OWNERS) &&
                       !units_parse(tokens[t + 1].lower) && !angle_unit_degrees(tokens[t + 1].lower);
    if (!share && !one_of_them && !count) break;
    o.part = true;
    o.one = o.one || share || one_of_them;
    if (count) o.count = t;
    ++t;
    if (is_word_token(tokens, t, "of")) ++t;
    skip_determiners();
  }
  for (size_t n = 0; t < tokens.size() && t < end && tokens[t].kind == TokenKind::Word && n < 4; ++t, ++n) {
    const std::string& w = tokens[t].lower;
    if (w == "of" || one_of(w, NAME_BREAKS) || one_of(w, AUXILIARIES) || one_of(w, QUESTION_WORDS) || w == "and" ||
        w == "or" || one_of(w, TOTAL_WORDS))
      break;
    for (std::string_view part_word : split_at_dashes(w))
      for (std::string& s : spell(part_word)) o.words.push_back(std::move(s));
    o.last = t;
  }
  // The values themselves ("the area of (0, 0), ...", "the curvature of z = x^2 + y^2").
  if (o.words.empty() ||
      std::all_of(o.words.begin(), o.words.end(), [](const std::string& w) { return is_letter_word(w); }))
    return std::nullopt;
  const size_t next = o.last + 1;
  if (next < tokens.size() && (tokens[next].text == "=" || tokens[next].kind == TokenKind::Number)) return std::nullopt;
  return o;
}

// Whether a stuff is measured by the result ("the volume of water", "the area of glass"), as
// "how much" of it asks: the measure of what it fills or covers, not another object.
bool measured_stuff(const Lexicon& lex, size_t cap, std::string_view w, const std::set<std::string>& asked) {
  const auto found = lex.names.find("how much " + std::string(w));
  return found != lex.names.end() && std::any_of(found->second.begin(), found->second.end(), [&](const Sense& s) {
           return s.cap == cap &&
                  std::any_of(asked.begin(), asked.end(), [&](const std::string& o) { return s.outputs.contains(o); });
         });
}

// The owner of the result the mention at items [begin, end) asks for, where the question says
// one.
std::optional<Owner> owner_of(const Lexicon& lex, size_t cap, const std::vector<Item>& items,
                              const std::vector<Token>& tokens, size_t begin, size_t end,
                              const std::set<std::string>& asked) {
  const size_t first = items[begin].token;
  const size_t last = items[end - 1].last_token == SIZE_MAX ? items[end - 1].token : items[end - 1].last_token;
  // "the area of each triangle", read as one name: a part after its "of" is what it is of.
  for (size_t k = begin + 1; k < end; ++k)
    if (items[k - 1].word == "of")
      if (std::optional<Owner> o = owner_phrase(tokens, items[k - 1].token + 1, false, last + 1); o && o->part)
        return o;
  if (is_word_token(tokens, last + 1, "of") || is_word_token(tokens, last + 1, "per")) {
    std::optional<Owner> o = owner_phrase(tokens, last + 2, tokens[last + 1].lower == "per");
    // "the volume of water in the hose": what the stuff fills.
    if (o && !o->part && measured_stuff(lex, cap, o->words.back(), asked))
      for (std::string_view in : {"in", "inside", "within", "of"})
        if (is_word_token(tokens, o->last + 1, in)) return owner_phrase(tokens, o->last + 2, false);
    return o;
  }
  // "the hose's volume", "each bed's area"; not "what's", "it's".
  for (size_t k = first; k-- > 0 && k + 3 > first && tokens[k].kind == TokenKind::Word;) {
    const std::string& w = tokens[k].lower;
    if (one_of(w, DETERMINERS)) break;
    std::string noun;
    for (std::string_view mark : {"'s", "\u2019s"})
      if (w.size() > mark.size() && w.ends_with(mark)) noun = w.substr(0, w.size() - mark.size());
    if (noun.empty()) continue;
    if (one_of(noun, QUESTION_WORDS) || is_stopword(noun) || one_of(noun, ANY_OBJECT) || noun == "who" || noun == "let")
      return std::nullopt;
    Owner o;
    o.first = o.last = k;
    o.determined = true;  // whose it is: a thing, not a stuff
    for (std::string& s : spell(noun)) o.words.push_back(std::move(s));
    o.part = k > 0 && tokens[k - 1].kind == TokenKind::Word &&
             (one_of(tokens[k - 1].lower, PART_WORDS) || tokens[k - 1].lower == "one");
    if (o.part) o.first = k - 1;
    return o;
  }
  // "how much does the drum hold".
  if (end == begin + 1 && one_of(items[begin].word, std::array<std::string_view, 4>{"hold", "contain", "fit", "cover"}))
    for (size_t k = first; k-- > 0 && k + 6 > first && tokens[k].kind == TokenKind::Word;)
      if (one_of(tokens[k].lower, AUXILIARIES)) return owner_phrase(tokens, k + 1, false, first);
  // "what volume does the hose have", "what area will each bed get": the subject of a verb of
  // having is whose the result is; "how far does a robot travel" asks nothing of the robot. The
  // subject's count says how many do it ("what area do the two squares share"), not which part.
  if (last + 1 < tokens.size() && tokens[last + 1].kind == TokenKind::Word &&
      one_of(tokens[last + 1].lower, AUXILIARIES)) {
    std::optional<Owner> o = owner_phrase(tokens, last + 2, false);
    if (!o || o->words.size() < 2 || o->last == o->first || !one_of(tokens[o->last].lower, HAVING_VERBS))
      return std::nullopt;
    o->words.pop_back();
    --o->last;
    o->part = o->part && !o->count;
    o->count.reset();
    return o;
  }
  return std::nullopt;
}

// Whether the owner's words name the object the values describe: the capability's own words
// for it, its inputs' and results' ("the fraction of the full sphere"), its figure under another
// name ("the largest circle" of an incircle, "the insphere" of a sphere), a word for any object
// ("the shape", "it"), a stuff the result measures ("the volume of water"), a noun the question
// ties to it ("the tank" of "a cylindrical tank"), or a point's capitals.
bool owner_is_object(const Lexicon& lex, const std::vector<Item>& items, const std::vector<Token>& tokens,
                     const CapView& view, const Owner& o, const std::set<std::string>& asked) {
  const auto own = [&](const std::string& w) {
    for (const std::string& output : asked)
      if (const auto found = lex.output_words.find({view.cap, output});
          found != lex.output_words.end() && found->second.contains(w))
        return true;
    if (w.size() >= 4 &&
        std::any_of(view.object_words.begin(), view.object_words.end(),
                    [&](const std::string& object) { return object.size() > w.size() && object.ends_with(w); }))
      return true;
    for (const std::string& prefix : lex.figure_prefixes)
      if (w.size() > prefix.size() && w.starts_with(prefix) && view.object_words.contains(w.substr(prefix.size())))
        return true;
    return has_own_sense(lex, view, w, {Role::Object, Role::Input, Role::Output}) || view.object_words.contains(w) ||
           view.input_words.contains(w) || names_own_figure(w, w, view);
  };
  for (const std::string& w : o.words)
    if (own(w) || one_of(w, ANY_OBJECT) || one_of(w, NEUTRAL_MODIFIERS) || is_generic_noun(w) ||
        (!o.determined && measured_stuff(lex, view.cap, w, asked)) ||
        tied_to_object(lex, items, tokens, view, w, &w == &o.words.back()))
      return true;
  return std::all_of(tokens.begin() + static_cast<ptrdiff_t>(o.first),
                     tokens.begin() + static_cast<ptrdiff_t>(o.last) + 1,
                     [](const Token& t) { return is_capital_name(t); });
}

// Whether a part is the object itself: the values are its own ("the area of a quarter circle of
// radius 3"), or the capability's own name or inputs write its count before the noun ("the
// intersections of two circles").
bool part_is_object(const Lexicon& lex, const std::vector<Item>& items, const std::vector<Token>& tokens,
                    const CapView& view, const Owner& o) {
  for (size_t k = items.size(); k-- > 0;)
    if (items[k].token == o.last) {
      if (tied_after(lex, items, tokens, view, k, false)) return true;
      break;
    }
  if (!o.count) return false;
  std::vector<std::string_view> texts = {view.procedure->name};
  for (const InputSpec& in : view.procedure->inputs) texts.push_back(in.meaning);
  for (std::string_view text : texts) {
    const std::vector<Token> t = model_text_tokens(lower_case(text));
    for (size_t k = 0; k + 1 < t.size(); ++k)
      if (t[k].lower == tokens[*o.count].lower && t[k + 1].kind == TokenKind::Word && t[k + 1].norm == o.words.back())
        return true;
  }
  return false;
}

// The number a count word or a numeral says ("four", "4"), up to twenty.
std::optional<int> count_value(const Token& t) {
  if (t.kind == TokenKind::Number) {
    int n = 0;
    const auto [end, error] = std::from_chars(t.text.data(), t.text.data() + t.text.size(), n);
    if (error == std::errc() && end == t.text.data() + t.text.size()) return n;
    return std::nullopt;
  }
  for (size_t i = 0; i <= 20; ++i)
    if (t.kind == TokenKind::Word && t.lower == NUMBER_WORDS[i]) return static_cast<int>(i);
  return std::nullopt;
}

// The result whose meaning counts the parts asked of, as many of them ("area of the four
// triangular faces" of a pyramid's lateral area, "sum of the four face areas"): what those
// parts have together is that result. Asked of all of them with no count, the words the meaning
// gives the parts must be the question's too ("all the triangular faces", never "all its faces").
std::optional<std::string> output_of_parts(const CapView& view, const std::vector<Token>& tokens, const Owner& o) {
  if (o.one || (!o.count && !o.all)) return std::nullopt;
  const std::optional<int> asked = o.count ? count_value(tokens[*o.count]) : std::nullopt;
  if (o.count && !asked) return std::nullopt;
  for (const OutputSpec& out : view.procedure->outputs) {
    const std::vector<Token> meaning = model_text_tokens(lower_case(out.meaning));
    for (size_t k = 0; k < meaning.size(); ++k) {
      const std::optional<int> n = count_value(meaning[k]);
      if (!n || (asked && *asked != *n)) continue;
      bool said = true;
      for (size_t j = k + 1; j < meaning.size() && j <= k + 3 && meaning[j].kind == TokenKind::Word; ++j) {
        const std::vector<std::string> w = spell(meaning[j].lower);
        if (w.size() == 1 && w[0] == o.words.back()) {
          if (said) return out.symbol;
          break;
        }
        said = said && (asked || std::all_of(w.begin(), w.end(), [&](const std::string& x) {
                          return std::find(o.words.begin(), o.words.end(), x) != o.words.end();
                        }));
      }
    }
  }
  return std::nullopt;
}

// Whether all of the parts asked of make the object whole ("the combined area of all six faces"
// of a cube): parts the pack has a name for that no input of this capability names (the sides of
// a regular polygon are given, not asked), of no other thing: no noun after their "of" but the
// object, and no other thing placed anywhere in the question ("a sphere in a box").
bool all_parts_of_object(const Lexicon& lex, const std::vector<Item>& items, const std::vector<Token>& tokens,
                         const CapView& view, const Owner& o, const std::set<std::string>& asked) {
  const std::string& noun = o.words.back();
  if (!o.all || o.one || !lex.names.contains(noun) || view.input_words.contains(noun) ||
      has_own_sense(lex, view, noun, {Role::Input}))
    return false;
  // "of a box 2 by 3 by 6": the object with its values.
  if (is_word_token(tokens, o.last + 1, "of"))
    if (const std::optional<Owner> of = owner_phrase(tokens, o.last + 2, false);
        of && (of->part || !owner_is_object(lex, items, tokens, view, *of, asked)))
      return false;
  const auto unit = [&](size_t k) {
    return is_word(items, k) && items[k].word.size() >= 2 && units_parse(items[k].word);
  };
  for (size_t k = 0; k < items.size(); ++k) {
    if (!is_word(items, k) || (items[k].token >= o.first && items[k].token <= o.last) || !in_place_phrase(items, k))
      continue;
    const std::string& w = items[k].word;
    if (is_stopword(w) || one_of(w, ANY_OBJECT) || one_of(w, TOTAL_WORDS) || unit(k) || unit(k + 1) ||
        figure_item(lex, items, tokens, k, view) || input_item(lex, items, view, k))
      continue;
    return false;
  }
  return true;
}

// A result asked of another noun than the object the values describe, or of a part of it, is
// not the one this reading computes: "the volume of the hose" of a cube, "the area of each bed"
// of a circular garden.
std::optional<std::string> asks_of_other_object(const Lexicon& lex, const std::vector<Item>& items,
                                                const std::vector<Token>& tokens, const CapView& view,
                                                const std::vector<Mention>& mentions, Mention& m,
                                                const std::string& result) {
  const std::optional<Owner> o = owner_of(lex, view.cap, items, tokens, m.begin, m.end, m.outputs);
  if (!o) return std::nullopt;
  // "the area of its label (the curved surface)": the owner named as the result itself.
  const bool named_after = std::any_of(mentions.begin(), mentions.end(), [&](const Mention& other) {
    const size_t at = items[other.begin].token;
    return other.begin != m.begin && at > o->last && at <= o->last + 4 &&
           std::any_of(other.outputs.begin(), other.outputs.end(),
                       [&](const std::string& out) { return m.outputs.contains(out); });
  });
  if (named_after) return std::nullopt;
  const std::string& head = o->words.back();
  const std::string written = stated_text(tokens, o->first, o->last);
  // "the area of the four triangular faces" of a pyramid is its lateral area, and so is "the
  // total area of the four faces": the result those parts have together, whatever else names it.
  if (const std::optional<std::string> together = output_of_parts(view, tokens, *o)) {
    if (!m.outputs.contains(*together)) {
      std::string shown = *together;
      std::replace(shown.begin(), shown.end(), '_', ' ');
      return "the question asks for the " + result + " of '" + written + "', which is the " + shown + ", not the " +
             result;
    }
    m.outputs = {*together};
    m.together = true;
    return std::nullopt;
  }
  if (o->part && !part_is_object(lex, items, tokens, view, *o) &&
      !all_parts_of_object(lex, items, tokens, view, *o, m.outputs)) {
    // "the measure of each interior angle", "the weight the third vertex gets": the items of a
    // result, or the items of an input that a family of like results is one of each of. Other
    // items of an input ("the total area of the two bases" of a cylinder) have their own
    // measures, which are not the object's.
    const bool per_item = std::any_of(m.outputs.begin(), m.outputs.end(),
                                      [](const std::string& out) { return family_member(out).has_value(); });
    if (has_own_sense(lex, view, head, {Role::Output}) ||
        (per_item && (has_own_sense(lex, view, head, {Role::Input}) || view.input_words.contains(head))))
      return std::nullopt;
    return "the question asks for the " + result + " of '" + written + "', a part of the " +
           described_object(lex, items, tokens, view, head) + " the values describe";
  }
  if (owner_is_object(lex, items, tokens, view, *o, m.outputs)) return std::nullopt;
  // "the remaining part of a circle of radius 6": a portion of the object the values describe,
  // which a capability of a part of a figure gives; "the shadow of a sphere" is no sphere's.
  if (one_of(o->words.back(), PORTION_WORDS) && is_word_token(tokens, o->last + 1, "of"))
    if (const std::optional<Owner> of = owner_phrase(tokens, o->last + 2, false);
        of && !of->part && owner_is_object(lex, items, tokens, view, *of, m.outputs))
      return std::nullopt;
  return "the question asks for the " + result + " of '" + written + "', which is not the " +
         described_object(lex, items, tokens, view, head) + " the values describe";
}

// A result asked of a thing that the question calls by its own noun alone ("a drum of radius 30
// cm and height 50 cm: how much does the drum hold?") is this capability's only where the
// question says which figure the thing is, in the figure's words or in words the reader reads as
// them ("a can"): another capability that takes the same values and gives a result of the same
// name (a cylinder's volume, a cone's, a spherical cap's) reads the question as well, with
// another number.
std::optional<std::string> figure_left_unsaid(const Pack& pack, const Lexicon& lex, const std::vector<Item>& items,
                                              const std::vector<Token>& tokens, const CapView& view,
                                              const std::vector<Mention>& asked, const std::string& result) {
  const Procedure& p = *view.procedure;
  const auto scalar = [](const InputSpec& in) { return in.type == InputType::Number || in.type == InputType::Integer; };
  if (p.inputs.empty() || !std::all_of(p.inputs.begin(), p.inputs.end(), scalar)) return std::nullopt;
  // A figure of any capability, by its name, its adjective or a part of it ("hemispherical"),
  // as written or as the reader reads it ("a can", "a ball").
  std::vector<Token> read = tokens;
  read_result_words(read);
  for (const std::vector<Token>* words : std::array<const std::vector<Token>*, 2>{&tokens, &read})
    for (size_t i = 0; i < words->size(); ++i) {
      const Token& t = (*words)[i];
      if (t.kind == TokenKind::Word && (is_figure_word(t.norm) || !figure_noun(t.norm).empty() ||
                                        prefixed_figure(*words, i) || view.figure_words.contains(t.norm) ||
                                        names_own_figure(t.norm, t.lower, view)))
        return std::nullopt;
    }
  for (size_t k = 0; k < items.size(); ++k)
    if (figure_item(lex, items, tokens, k, view)) return std::nullopt;
  // The thing: a noun of the story after an article ("a drum", "a shipping carton"), which names
  // nothing of any capability, given the values.
  std::string thing;
  for (size_t k = 0; k < items.size() && thing.empty(); ++k) {
    const bool after_article = items[k].after_article || (k > 0 && is_word(items, k - 1) && items[k - 1].after_article);
    if (!is_word(items, k) || !after_article) continue;
    // The head of its phrase, not a word before it ("the vertical line").
    if (is_word(items, k + 1) && !word_of(items, k + 1, TYING_WORDS) && !word_of(items, k + 1, BEING_WORDS) &&
        !word_of(items, k + 1, PLACE_WORDS) && !word_of(items, k + 1, CLAUSE_VERBS) &&
        !word_of(items, k + 1, RELATIVE_PRONOUNS))
      continue;
    const std::string& w = items[k].word;
    if (w.size() >= 3 && !is_stopword(w) && !one_of(w, ANY_OBJECT) && !units_parse(w) && !lex.names.contains(w) &&
        !view.input_words.contains(w) && tied_after(lex, items, tokens, view, k, true))
      thing = w;
  }
  if (thing.empty()) return std::nullopt;
  const auto symbols = [](const Procedure& q) {
    std::set<std::string> out;
    for (const InputSpec& in : q.inputs) out.insert(in.symbol);
    return out;
  };
  for (const Mention& m : asked) {
    const std::vector<Sense>* senses = m.outputs.empty() ? nullptr : senses_at(lex, items, m.begin, m.end);
    if (senses == nullptr) continue;
    for (const Sense& s : *senses) {
      if (s.cap == view.cap || s.role != Role::Output || symbols(pack.procedures[s.cap]) != symbols(p)) continue;
      const auto with_article = [](std::string words) {
        std::replace(words.begin(), words.end(), '_', ' ');
        return (std::string_view("aeiou").find(words[0]) == std::string_view::npos ? "a " : "an ") + words;
      };
      return "the question does not say which figure the '" + thing + "' is, and " +
             with_article(joined(name_head(pack.procedures[s.cap]))) + " of these values has " +
             with_article(s.outputs.empty() ? result : *s.outputs.begin()) + " too";
    }
  }
  return std::nullopt;
}

// [SECTION] Verdict

std::set<std::string> input_word_set(const Procedure& p) {
  std::set<std::string> words;
  for (const InputSpec& in : p.inputs) {
    for (const Words& ph : text_phrases(in.meaning))
      for (const std::string& w : ph) words.insert(w);
    for (const std::string& w : symbol_words(in.symbol)) words.insert(w);
  }
  return words;
}

// With OV_HEADLINE_DEBUG=1, the names the check found, one line on standard error.
void trace(const std::vector<Item>& items, const std::vector<Mention>& mentions, std::string_view headline) {
  const char* flag = std::getenv("OV_HEADLINE_DEBUG");
  if (flag == nullptr || std::string_view(flag) != "1") return;
  std::string line = "headline " + std::string(headline) + ":";
  for (const Mention& m : mentions) {
    line += " [";
    for (size_t k = m.begin; k < m.end; ++k) line += (k > m.begin ? " " : "") + items[k].word;
    line += " ->";
    for (const std::string& o : m.outputs) line += " " + o;
    if (m.foreign) line += " (another capability's)";
    line += "]";
  }
  write_console(stderr, line + "\n");
}

}  // namespace

HeadlineCheck check_headline(const Pack& pack, const Procedure& procedure, const std::vector<Token>& tokens,
                             std::string_view headline) {
  HeadlineCheck check;
  const Lexicon& lex = lexicon_of(pack);
  size_t cap = pack.procedures.size();
  for (size_t i = 0; i < pack.procedures.size(); ++i)
    if (&pack.procedures[i] == &procedure) cap = i;
  if (cap == pack.procedures.size()) {
    // A procedure the check cannot find among the pack's names nothing it can place.
    check.passes = false;
    return check;
  }
  const std::vector<Item> items = read_items(tokens);
  CapView view;
  view.procedure = &procedure;
  view.cap = cap;
  view.input_words = input_word_set(procedure);
  for (const InputSpec& in : procedure.inputs) view.input_symbols.insert(lower_case(in.symbol));
  view.object_phrases = object_phrases(lex, procedure, cap);
  for (std::string_view text : {std::string_view(procedure.name), std::string_view(procedure.topic)})
    for (const Words& phrase : text_phrases(text))
      for (const std::string& w : phrase)
        if (w != "of") view.object_words.insert(w);
  for (const Words& phrase : view.object_phrases)
    for (const std::string& w : phrase)
      if (w != "of" && !is_letter_word(w) && !one_of(w, GENERAL_WORDS) && !has_own_sense(lex, view, w, {Role::Output}))
        view.figure_words.insert(w);
  const std::vector<Mention> mentions = find_mentions(lex, items, view);
  trace(items, mentions, headline);
  const std::string h(headline);
  const auto names_headline = [&](const Mention& m) { return m.outputs.contains(h); };
  const auto quote = [&](size_t begin, size_t end) {
    const size_t first = items[begin].token;
    const size_t last = items[end - 1].last_token == SIZE_MAX ? items[end - 1].token : items[end - 1].last_token;
    std::string words = stated_text(tokens, first, last);
    // Words read inside brackets ("[surface area]") are quoted without them.
    if (first == last && tokens[first].kind == TokenKind::List && words.size() >= 2)
      words = std::string(trim_white_space(std::string_view(words).substr(1, words.size() - 2)));
    return words;
  };
  const auto add_quoted = [](std::vector<std::string>& to, std::string words) {
    if (std::find(to.begin(), to.end(), words) == to.end()) to.push_back(std::move(words));
  };
  // "the length of the shorter side": a general measure of another name is that name's.
  std::vector<Mention> asked;
  for (size_t k = 0; k < mentions.size(); ++k) {
    const Mention& m = mentions[k];
    const bool measure_of_next = m.end - m.begin == 1 && one_of(items[m.begin].word, GENERAL_MEASURES) &&
                                 k + 1 < mentions.size() && mentions[k + 1].begin == m.end + 1 &&
                                 items[m.end].word == "of";
    // "nearest point distance": a name right before another says which thing the second one
    // is of; only the last of the run is asked.
    const bool modifies_next = k + 1 < mentions.size() && mentions[k + 1].begin == m.end && !m.outputs.empty() &&
                               !mentions[k + 1].outputs.empty();
    // "the index of the nearest point": after "of", a result says what the one asked is of.
    const bool of_previous = k > 0 && !m.outputs.empty() && !mentions[k - 1].outputs.empty() &&
                             mentions[k - 1].end + 1 == m.begin && items[mentions[k - 1].end].word == "of" &&
                             !(mentions[k - 1].end - mentions[k - 1].begin == 1 &&
                               one_of(items[mentions[k - 1].begin].word, GENERAL_MEASURES));
    if (!measure_of_next && !modifies_next && !of_previous) asked.push_back(m);
  }
  // Whichever road the check takes, the rest of the question may say that the reading answers
  // another question: a result of another object or of a part, two operations, a number of a
  // class, a proof.
  // The result as its symbol names it ("volume" of "how much water"), or as the question writes
  // a point's ("image").
  const auto result_words = [&](const Mention& m) {
    std::string shown = m.outputs.size() == 1 ? *m.outputs.begin() : std::string();
    std::replace(shown.begin(), shown.end(), '_', ' ');
    return shown.size() > 2 ? shown : quote(m.begin, m.end);
  };
  std::optional<std::string> misread = asks_for_no_value(tokens);
  if (!misread) misread = asks_other_operations(lex, cap, tokens);
  if (!misread) misread = asks_other_kind_of_value(procedure, tokens, h);
  for (size_t k = 0; k < asked.size() && !misread; ++k)
    if (!asked[k].outputs.empty()) {
      const std::string result = result_words(asked[k]);
      misread = asks_of_other_object(lex, items, tokens, view, mentions, asked[k], result);
      check.misread_of_object = misread.has_value();
    }
  if (!misread) {
    std::string shown = h;
    std::replace(shown.begin(), shown.end(), '_', ' ');
    misread = figure_left_unsaid(pack, lex, items, tokens, view, asked, shown);
    check.misread_of_object = misread.has_value();
  }
  if (misread) {
    check.passes = false;
    check.misread = std::move(*misread);
    return check;
  }
  // The headline is named by a name that tells it from its siblings; the capability's name
  // written whole names its first result where nothing else is named.
  const bool headline_named =
      std::any_of(asked.begin(), asked.end(), [&](const Mention& m) { return names_headline(m) && m.together; });
  // Results asked in one list ("the faces, edges and vertices", "area and perimeter") are
  // answered together: the answer shows them all, led by one of them.
  std::vector<size_t> list_of(asked.size());
  for (size_t k = 0; k < asked.size(); ++k)
    list_of[k] = k > 0 && listed_together(items, asked[k - 1], asked[k]) ? list_of[k - 1] : k;
  const bool headline_told = std::any_of(asked.begin(), asked.end(), [&](const Mention& m) {
    return names_headline(m) && m.together && !m.weak;
  });
  for (size_t k = 0; k < asked.size(); ++k) {
    const Mention& m = asked[k];
    // The capability's name written whole, or "how much", names its first result only where
    // the question names no other.
    if (names_headline(m) || (m.weak && headline_told)) continue;
    const bool beside = !m.outputs.empty() && std::any_of(asked.begin(), asked.end(), [&](const Mention& other) {
      return names_headline(other) && other.together &&
             list_of[static_cast<size_t>(&other - asked.data())] == list_of[k];
    });
    if (beside) continue;
    check.passes = false;
    if (m.outputs.empty()) check.given = false;
    add_quoted(check.other, quote(m.begin, m.end));
  }
  if (!check.passes || headline_named) return check;
  // The question does not name the headline. It may still be answered with it, as the
  // capability's first result, only where every word is accounted for and none names a
  // result: a word the check cannot place may be the name of another result that it does not
  // know, and an answer led by the first result would then not be the one asked.
  for (size_t k = 0; k + 1 < tokens.size(); ++k) {
    const bool point_after = tokens[k + 1].kind == TokenKind::List ||
                             (tokens[k + 1].text == "=" && k + 2 < tokens.size() && tokens[k + 2].kind == TokenKind::List);
    if (tokens[k].kind == TokenKind::Word && is_capital_name(tokens[k]) && point_after) view.points_named.insert(tokens[k].text);
  }
  const std::vector<bool> placed = placed_words(lex, items, tokens, view);
  for (size_t k = 0; k < items.size();) {
    if (placed[k]) {
      ++k;
      continue;
    }
    size_t end = k + 1;
    while (end < items.size() && !placed[end] && items[end].kind == ItemKind::Word) ++end;
    // "edge length": the measure after the words is quoted with them.
    if (is_word(items, end) && one_of(items[end].word, MEASURE_WORDS)) ++end;
    add_quoted(check.unplaced, quote(k, end));
    k = end;
  }
  // A name of several results that tells none of them apart ("curvature" of the Gaussian and
  // the mean one) is no name of the headline.
  for (const Mention& m : asked)
    if (names_headline(m)) add_quoted(check.unplaced, quote(m.begin, m.end));
  // Named by nothing, the answer leads with the capability's first result; a reading that
  // leads with another saw a name in words the check cannot place.
  // The capability's object asked as a whole ("find the convex hull of ...") is the output
  // its symbol calls by the object's name.
  const Words head = name_head(procedure);
  const bool object_itself = !head.empty() && head.back() == lower_case(h);
  check.passes = check.unplaced.empty() && (h == procedure.primary || object_itself);
  check.unnamed = check.unplaced.empty() && !check.passes;
  return check;
}

std::string headline_reason(const Procedure& procedure, const HeadlineCheck& check, std::string_view headline) {
  const auto quoted_list = [](const std::vector<std::string>& words) {
    std::string quoted;
    for (size_t i = 0; i < words.size(); ++i) {
      if (i) quoted += i + 1 == words.size() ? " and " : ", ";
      quoted += "'" + words[i] + "'";
    }
    return quoted;
  };
  if (!check.misread.empty()) return check.misread;
  std::string shown(headline);
  std::replace(shown.begin(), shown.end(), '_', ' ');
  if (check.other.empty()) {
    if (check.unnamed) return "the question names no result, and this reading leads with " + shown + ", not with the first result";
    if (check.unplaced.empty()) return "this reading cannot be checked against the question";
    return "the question asks for " + quoted_list(check.unplaced) + ", which this reading cannot place";
  }
  const std::string quoted = quoted_list(check.other);
  if (!check.given) return "the question asks for " + quoted + ", which this capability does not give as one result";
  (void)procedure;
  return "the question asks for " + quoted + ", and this reading leads with " + shown;
}

}  // namespace ov
