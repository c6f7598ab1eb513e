// The last check of an answer's headline against the question's words.
//
// [SECTION] Word tables
// [SECTION] Words: one spelling per word, the question as a run of items
// [SECTION] Names: every name of every result, input and object of the pack
// [SECTION] Mentions: the names the question writes
// [SECTION] Verdict
#include "reader/internal/headline_check.h"

#include <algorithm>
#include <array>
#include <cctype>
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

namespace ov {

namespace {

using Words = std::vector<std::string>;

bool one_of(std::string_view w, const auto& table) { return std::find(table.begin(), table.end(), w) != table.end(); }

// [SECTION] Word tables

// Words a name reads the same with or without ("the sum of all the interior angles").
constexpr std::array<std::string_view, 15> ARTICLES = {"the", "an",  "its",   "their", "this",  "these", "those", "each",
                                                       "all", "his", "her",   "our",   "my",    "your",  "every"};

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

constexpr std::array<std::string_view, 22> NUMBER_WORDS = {
    "zero", "one",    "two",    "three",    "four",     "five",    "six",    "seven",   "eight",  "nine",    "ten",
    "eleven", "twelve", "twenty", "thirty", "forty", "fifty", "sixty", "hundred", "thousand", "half", "quarter"};

constexpr std::array<std::string_view, 5> ORDINALS = {"first", "second", "third", "fourth", "fifth"};

// One spelling per word. A word may stand for a phrase ("tsa", the total surface area).
struct Spelling {
  std::string_view word;
  std::array<std::string_view, 3> as;
};
constexpr std::array<Spelling, 23> SPELLINGS = {{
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
};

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

void add_token(std::vector<Item>& items, const std::vector<Token>& tokens, size_t i) {
  const Token& t = tokens[i];
  if (t.kind == TokenKind::Word) {
    if (is_article(tokens, i, items)) return;
    add_words(items, t.lower, i);
    return;
  }
  if (t.kind == TokenKind::Number) {
    items.push_back({"", ItemKind::Value, i, false, t.text});
    return;
  }
  if (t.kind == TokenKind::List) {
    // "[surface area]": words in brackets are read as words between two breaks.
    const bool words = std::any_of(t.text.begin(), t.text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
    if (!words || t.text.size() < 2) {
      items.push_back({"", ItemKind::Value, i, false, t.text});
      return;
    }
    items.push_back({"", ItemKind::Break, i, false, "["});
    const std::vector<Token> inner = tokenize_question(std::string_view(t.text).substr(1, t.text.size() - 2));
    for (Item& it : read_items(inner)) {
      it.token = i;
      items.push_back(std::move(it));
    }
    items.push_back({"", ItemKind::Break, i, false, "]"});
    return;
  }
  items.push_back({"", ItemKind::Break, i, false, t.text});
}

std::vector<Item> read_items(const std::vector<Token>& tokens) {
  std::vector<Item> items;
  for (size_t i = 0; i < tokens.size(); ++i) add_token(items, tokens, i);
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
};

void add_sense(Lexicon& lex, const Words& words, Sense sense) {
  if (words.empty()) return;
  std::vector<Sense>& senses = lex.names[joined(words)];
  lex.longest = std::max(lex.longest, words.size());
  if (sense.role == Role::Output)
    for (const std::string& o : sense.outputs) lex.named.insert({sense.cap, o});
  for (Sense& s : senses)
    if (s.cap == sense.cap && s.role == sense.role && s.plural_only == sense.plural_only &&
        s.predicate == sense.predicate && s.weak == sense.weak && s.item_only == sense.item_only) {
      s.outputs.insert(sense.outputs.begin(), sense.outputs.end());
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
    for (const Words& phrase : text_phrases(text)) {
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
    return Sense{ci, Role::Output, std::move(outputs), false, false, picks_item};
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
        add_sense(lex, {w}, Sense{c.ci, Role::Object, {}, false, false, false});
      }
}

// Inputs: their symbols' words and the phrases of their meanings.
void add_input_names(Lexicon& lex, CapabilityNames& c) {
  for (const InputSpec& in : c.p.inputs) {
    std::vector<Words> phrases = text_phrases(in.meaning);
    if (Words sw = symbol_words(in.symbol); all_long(sw)) phrases.push_back(sw);
    const std::string whole = lower_case(in.symbol);
    if (whole.size() >= 2) phrases.push_back({whole});
    for (const Words& ph : phrases) {
      for (Words& w : with_variants(ph)) add_sense(lex, w, Sense{c.ci, Role::Input, {}, false, false, false});
      for (const std::string& w : ph)
        if (w != "of" && !is_letter_word(w)) {
          c.cap.input_words.insert(w);
          add_sense(lex, {w}, Sense{c.ci, Role::Input, {}, false, false, false});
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

// A classification is asked by its general nouns ("what type", "which kind").
void add_classification_names(Lexicon& lex, const CapabilityNames& c) {
  if (c.classifications.empty()) return;
  for (std::string_view noun : CLASS_NOUNS) add_sense(lex, {std::string(noun)}, c.output_sense(c.classifications));
}

// One member of a family by its letter: "angle A", "the angle at B", "median to side c",
// "angle BAC", "h_a".
void add_letter_member_names(Lexicon& lex, const Sense& sense, const Words& base, const std::string& l) {
  for (std::string_view how : {"", "at", "from", "to", "of", "on", "through"})
    for (std::string_view what : {"", "vertex", "side", "angle", "corner", "point"}) {
      Words w = base;
      if (!how.empty()) w.emplace_back(how);
      if (!what.empty()) w.emplace_back(what);
      w.push_back(l);
      add_sense(lex, w, sense);
    }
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
  // "weight of A": a member its meaning gives a vertex's letter.
  const std::string m = lower_case(c.output(symbol).meaning);
  if (const auto of = m.rfind(" of "); of != std::string::npos && m.size() == of + 5 && std::isalpha(static_cast<unsigned char>(m.back())))
    add_letter_member_names(lex, sense, base, std::string(1, m.back()));
}

// Families of like results: each member by its letter or number, the family by its base.
void add_family_names(Lexicon& lex, const CapabilityNames& c) {
  // The letters that write one member: h_a an altitude, m_a a median, t_a and l_a a bisector.
  constexpr std::array<std::pair<std::string_view, std::string_view>, 4> LETTER_NAMES = {
      {{"height", "h"}, {"median", "m"}, {"bisector", "t"}, {"bisector", "l"}}};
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
  }
}

// One point by its name and its coordinates: "the centroid", "the coordinates of the
// centroid", "the x of the centroid", "the centroid's y coordinate".
void add_named_point(Lexicon& lex, const CapabilityNames& c, const std::set<std::string>& members, const Words& name) {
  const Sense all = c.output_sense(members);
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
        const std::string ax(1, a->axis);
        add_sense(lex, {ax, "coordinate"}, c.output_sense({symbol}));
        add_sense(lex, {ax, "value"}, c.output_sense({symbol}));
      }
    Words name = c.point_called(members);
    if (name.empty()) name = point_its(c, members);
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
      add_sense(lex, kv, c.output_sense(every));
      Words of = {"coordinate", "of"};
      of.insert(of.end(), kv.begin(), kv.end());
      add_sense(lex, of, c.output_sense(every));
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
        add_output_names(lex, c.output_sense(members), {std::string(prefix) + "centre"}, c.cap);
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
  add_sense(lex, {"equation"}, c.output_sense(all));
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
      if (sibling) add_sense(lex, {it.word}, c.output_sense({o.symbol}));
    }
  }
}

// What the capability is of, once its results are known: the phrases of its name and topic,
// and its name written whole ("the solid angle of a cone"), which names the result it opens
// with where the question names no other.
void add_object_phrases(Lexicon& lex, const CapabilityNames& c) {
  for (const Words& phrase : object_phrases(lex, c.p, c.ci))
    add_sense(lex, phrase, Sense{c.ci, Role::Object, {}, false, false, false});
  for (std::string_view text : {std::string_view(c.p.name), std::string_view(c.p.topic)})
    for (const Words& phrase : text_phrases(text)) {
      const auto parts = split_of(phrase);
      if (!parts || !names_output(lex, parts->first, c.ci)) continue;
      Sense whole = c.output_sense({});
      for (const Sense& s : lex.names.at(joined(parts->first)))
        if (s.cap == c.ci && s.role == Role::Output && !s.plural_only) whole.outputs.insert(s.outputs.begin(), s.outputs.end());
      whole.weak = true;
      add_sense(lex, phrase, std::move(whole));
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
  add_object_phrases(lex, c);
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
};

bool is_value(const std::vector<Item>& items, size_t i) { return i < items.size() && items[i].kind == ItemKind::Value; }
bool is_break(const std::vector<Item>& items, size_t i, std::string_view mark) {
  return i < items.size() && items[i].kind == ItemKind::Break && items[i].mark == mark;
}
bool is_word(const std::vector<Item>& items, size_t i) { return i < items.size() && items[i].kind == ItemKind::Word; }

bool is_list_value(const std::vector<Item>& items, size_t k) {
  return is_value(items, k) && (items[k].mark.starts_with("(") || items[k].mark.starts_with("["));
}

// Whether the name at items [begin, end) labels a stated value rather than asking for one:
// "diameter 10", "an area of 20", "radius = 3", "slant height: 13", "radius r = 5", "a 10 cm
// diameter". A list after a name is what the result is of ("the area of the triangle (0, 0),
// ...", "the intersection point of (0, 0)-(6, 3) and ..."), unless an equals sign joins them;
// a number followed by another is a point written bare ("polygon area 0 0, 5 0, ..."). A
// letter that is one of the capability's inputs labels its own value ("perimeter a = 4").
bool labels_value(const std::vector<Item>& items, size_t begin, size_t end, const std::set<std::string>& input_symbols) {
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
    if (is_word(items, owner) && one_of(items[owner].word, VALUE_OWNERS)) return false;
    if (is_list_value(items, k)) return joined_by_mark;
    return !is_value(items, k + 1);
  }
  if (k == end && is_word(items, k) && is_letter_word(items[k].word) && is_break(items, k + 1, "=") &&
      !input_symbols.contains(items[k].word))
    return true;
  // A value just before the name labels it when nothing else claims that value: "a 10 cm
  // diameter", "with 10 cm diameter", never the 7 of "height 7 volume".
  size_t v = begin;
  if (v >= 1 && is_word(items, v - 1) && one_of(items[v - 1].word, UNIT_WORDS)) --v;
  if (v == 0 || !is_value(items, v - 1) || is_list_value(items, v - 1)) return false;
  return v == 1 || (is_word(items, v - 2) && one_of(items[v - 2].word, VALUE_JOINS));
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

bool applies(const Sense& s, const std::vector<Item>& items, size_t begin, size_t end) {
  if (s.plural_only && !items[end - 1].plural) return false;
  if (s.item_only && (items[end - 1].plural || !picks_one(items, begin, end))) return false;
  if (s.predicate && is_word(items, end)) return false;
  return true;
}

struct Reading {
  bool names_capability = false;  // an output, an input or an object of the capability
  std::set<std::string> outputs;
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
  for (const Sense& s : senses) {
    if (!applies(s, items, begin, end) || (named && s.plural_only && s.cap == cap)) continue;
    if (s.cap == cap) {
      r.names_capability = true;
      if (s.role == Role::Output) {
        r.outputs.insert(s.outputs.begin(), s.outputs.end());
        r.picks_item = r.picks_item || s.picks_item;
        r.weak = s.weak;
      } else {
        r.input_or_object = true;
      }
    } else if (s.role == Role::Output) {
      r.result_elsewhere = r.result_elsewhere || !s.plural_only;
    } else if (s.role == Role::Object) {
      r.object_elsewhere = true;
    }
  }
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

// What the check knows of the capability read: the words of its inputs, and the phrases
// and words of what it is of.
struct CapView {
  size_t cap = 0;
  std::set<std::string> input_words;
  std::set<std::string> input_symbols;  // lower case
  std::set<std::string> object_words;
  std::vector<Words> object_phrases;
};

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
      // Three of its words, or two with its last ("a minimum area rectangle").
      if (k - i >= 3 || at == phrase.size()) best = std::max(best, k - i);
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
  for (size_t k = end; k < items.size() && k < end + 4 && is_word(items, k); ++k) {
    std::set<std::string> having;
    for (const std::string& o : outputs)
      if (lex.count_words.at({cap, o}).contains(items[k].word)) having.insert(o);
    if (having.size() == 1) told.insert(*having.begin());
  }
  return told.size() == 1 ? told : outputs;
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
        !reading.outputs.empty() && !labels_value(items, j, j + 1, view.input_symbols))
      ++j;
    // "90 minutes of arc", "90 arc-minutes": a unit, whatever "arc" names.
    if (j == i + 1 && ((i >= 2 && items[i - 1].word == "of" && one_of(items[i - 2].word, ANGLE_UNITS)) ||
                       (is_word(items, j) && one_of(items[j].word, ANGLE_UNITS)))) {
      i = j;
      continue;
    }
    const bool describing = i >= 1 && is_word(items, i - 1) && one_of(items[i - 1].word, DESCRIBING);
    // "3 foot": a unit after its number, whatever else the word names.
    if (j == i + 1 && is_value(items, i - 1) && one_of(items[i].word, UNIT_WORDS)) {
      i = j;
      continue;
    }
    if (describing || labels_value(items, i, j, view.input_symbols)) {
      i = j;
      continue;
    }
    Mention m{i, j, {}, false};
    if (!reading.outputs.empty()) {
      m.outputs = told_apart(lex, view.cap, items, j, reading.outputs);
      m.weak = reading.weak;
      // "the sum of the exterior angles": a sum of a result that no name of this capability
      // holds is no result of it.
      if (i >= 2 && items[i - 1].word == "of" && items[i - 2].word == "sum") {
        m.begin = i - 2;
        m.outputs.clear();
      } else if (i >= 1 && items[i - 1].word == "sum") {
        m.begin = i - 1;
        m.outputs.clear();
      } else if (is_word(items, j) && items[j].word == "sum") {
        m.end = j + 1;
        m.outputs.clear();
      }
      // One item of a list, or one member of a family the name does not pick.
      if (reading.picks_item && picks_one(items, i, j)) m.outputs.clear();
      mentions.push_back(std::move(m));
    } else if (!reading.input_or_object && reading.result_elsewhere) {
      m.outputs = own_outputs_within(lex, view, items, i, j);
      if (!m.outputs.empty()) {
        mentions.push_back(std::move(m));
      } else if (counts_own_things(view, items, i, j)) {
        // "how many corners of the polygon have ...": a count of what the capability is of,
        // which a condition after it makes one of its results.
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
  for (size_t k = first.end; k < second.begin; ++k) {
    const Item& it = items[k];
    if (it.kind == ItemKind::Word && one_of(it.word, LIST_JOINS)) continue;
    if (it.kind == ItemKind::Break && (it.mark == "," || it.mark == "&" || it.mark == "/" || it.mark == "+")) continue;
    return false;
  }
  return true;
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
  if (cap == pack.procedures.size()) return check;
  const std::vector<Item> items = read_items(tokens);
  CapView view;
  view.cap = cap;
  view.input_words = input_word_set(procedure);
  for (const InputSpec& in : procedure.inputs) view.input_symbols.insert(lower_case(in.symbol));
  view.object_phrases = object_phrases(lex, procedure, cap);
  for (std::string_view text : {std::string_view(procedure.name), std::string_view(procedure.topic)})
    for (const Words& phrase : text_phrases(text))
      for (const std::string& w : phrase)
        if (w != "of") view.object_words.insert(w);
  const std::vector<Mention> mentions = find_mentions(lex, items, view);
  trace(items, mentions, headline);
  const std::string h(headline);
  const auto names_headline = [&](const Mention& m) { return m.outputs.contains(h); };
  const bool headline_named =
      std::any_of(mentions.begin(), mentions.end(), [&](const Mention& m) { return !m.weak && names_headline(m); });
  // "the length of the shorter side": a general measure of another name is that name's.
  std::vector<Mention> asked;
  for (size_t k = 0; k < mentions.size(); ++k) {
    const Mention& m = mentions[k];
    const bool measure_of_next = m.end - m.begin == 1 && one_of(items[m.begin].word, GENERAL_MEASURES) &&
                                 k + 1 < mentions.size() && mentions[k + 1].begin == m.end + 1 &&
                                 items[m.end].word == "of";
    if (!measure_of_next) asked.push_back(m);
  }
  // Results asked in one list ("the faces, edges and vertices", "area and perimeter") are
  // answered together: the answer shows them all, led by one of them.
  std::vector<size_t> list_of(asked.size());
  for (size_t k = 0; k < asked.size(); ++k)
    list_of[k] = k > 0 && listed_together(items, asked[k - 1], asked[k]) ? list_of[k - 1] : k;
  for (size_t k = 0; k < asked.size(); ++k) {
    const Mention& m = asked[k];
    if (names_headline(m) || (m.weak && headline_named)) continue;
    const bool beside = !m.outputs.empty() && std::any_of(asked.begin(), asked.end(), [&](const Mention& other) {
      return names_headline(other) && list_of[static_cast<size_t>(&other - asked.data())] == list_of[k];
    });
    if (beside) continue;
    check.passes = false;
    if (m.outputs.empty()) check.given = false;
    const size_t first = items[m.begin].token;
    const size_t last = items[m.end - 1].token;
    std::string words = stated_text(tokens, first, last);
    // Words read inside brackets ("[surface area]") are quoted without them.
    if (first == last && tokens[first].kind == TokenKind::List && words.size() >= 2)
      words = std::string(trim_white_space(std::string_view(words).substr(1, words.size() - 2)));
    if (std::find(check.other.begin(), check.other.end(), words) == check.other.end())
      check.other.push_back(std::move(words));
  }
  return check;
}

std::string headline_reason(const Procedure& procedure, const HeadlineCheck& check, std::string_view headline) {
  std::string quoted;
  for (size_t i = 0; i < check.other.size(); ++i) {
    if (i) quoted += i + 1 == check.other.size() ? " and " : ", ";
    quoted += "'" + check.other[i] + "'";
  }
  if (!check.given) return "the question asks for " + quoted + ", which this capability does not give as one result";
  std::string shown(headline);
  std::replace(shown.begin(), shown.end(), '_', ' ');
  (void)procedure;
  return "the question asks for " + quoted + ", and this reading leads with " + shown;
}

}  // namespace ov
