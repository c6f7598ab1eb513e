// Ordinary English for a capability's result.
#include "reader/internal/result_words.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "reader/internal/word_context.h"

namespace ov {

namespace {

// Where a phrase may stand: anywhere, or only where no word follows it (a verb ending its
// clause: "do the segments cross?", never "the cross product").
enum class Place { Anywhere, ClauseEnd };

struct ResultPhrase {
  std::array<std::string_view, 4> from;  // lower-case words in order, "" past the last
  std::array<std::string_view, 2> to;    // the words written instead, "" past the last
  Place place = Place::Anywhere;
};

// Each phrase says what one of the pack's words says. A phrase that is also the way a
// capability names itself ("closest pair") is left out, or kept apart by the words that
// follow it: "closest to (5, 5)" names a query point, "closest to each other" a pair.
constexpr std::array<ResultPhrase, 72> RESULT_PHRASES = {{
    {{"most", "distant"}, {"farthest"}},
    {{"furthest"}, {"farthest"}},
    {{"minimum", "distance"}, {"smallest", "distance"}},
    {{"least", "distance"}, {"smallest", "distance"}},
    {{"min", "distance"}, {"smallest", "distance"}},
    {{"maximum", "distance"}, {"largest", "distance"}},
    {{"max", "distance"}, {"largest", "distance"}},
    {{"greatest", "distance"}, {"largest", "distance"}},
    {{"closest", "to"}, {"nearest", "to"}},
    {{"foot", "of", "the", "perpendicular"}, {"foot"}},
    {{"foot", "of", "a", "perpendicular"}, {"foot"}},
    {{"rectangle", "around"}, {"rectangle", "enclosing"}},
    {{"circle", "around"}, {"circle", "enclosing"}},
    {{"overlapping", "area"}, {"overlap", "area"}},
    {{"area", "of", "overlap"}, {"overlap", "area"}},
    {{"cross", "each", "other"}, {"intersect"}},
    {{"cross"}, {"intersect"}, Place::ClauseEnd},
    {{"crosses"}, {"intersects"}, Place::ClauseEnd},
    {{"meet"}, {"intersect"}, Place::ClauseEnd},
    {{"meets"}, {"intersects"}, Place::ClauseEnd},
    // Before the place or the other figure too: "the lines meet at a point", "the line
    // crosses the vertical line x = 4", "the line hits the plane".
    {{"meet", "at"}, {"intersect", "at"}},
    {{"meets", "at"}, {"intersects", "at"}},
    {{"meet", "the"}, {"intersect", "the"}},
    {{"meets", "the"}, {"intersects", "the"}},
    {{"cross", "the"}, {"intersect", "the"}},
    {{"crosses", "the"}, {"intersects", "the"}},
    {{"hit", "the"}, {"intersect", "the"}},
    {{"hits", "the"}, {"intersects", "the"}},
    // What two figures "have in common" is where they meet.
    {{"have", "in", "common"}, {"intersect"}, Place::ClauseEnd},
    {{"have", "in", "common", "with"}, {"intersect"}},
    {{"has", "in", "common", "with"}, {"intersects"}},
    {{"points", "in", "common"}, {"intersection", "points"}},
    {{"common", "points"}, {"intersection", "points"}},
    // The two of a set nearest each other are its closest pair.
    {{"nearest", "two"}, {"closest", "pair"}},
    {{"two", "nearest"}, {"closest", "pair"}},
    {{"closest", "two"}, {"closest", "pair"}},
    {{"two", "closest"}, {"closest", "pair"}},
    // A plate's centre of mass is its centroid.
    {{"centre", "of", "mass"}, {"centroid"}},
    {{"center", "of", "mass"}, {"centroid"}},
    {{"geometric", "centre"}, {"centroid"}},
    {{"geometric", "center"}, {"centroid"}},
    // A ball is a sphere; the space a solid takes up, its volume; a bounding box in the plane,
    // a rectangle.
    {{"ball"}, {"sphere"}},
    {{"balls"}, {"spheres"}},
    // "cyl" is short for a cylinder, never another solid.
    {{"cyl"}, {"cylinder"}},
    {{"cyls"}, {"cylinders"}},
    // A can is a cylinder ("a can", never the verb "can a").
    {{"a", "can"}, {"a", "cylinder"}},
    {{"the", "can"}, {"the", "cylinder"}},
    // ... and so are cans, which no verb is ("four cans, each ...").
    {{"cans"}, {"cylinders"}},
    // ... and so is a can named by what it holds ("a soup can", "a paint can").
    {{"soup", "can"}, {"soup", "cylinder"}},
    {{"paint", "can"}, {"paint", "cylinder"}},
    {{"soda", "can"}, {"soda", "cylinder"}},
    {{"tin", "can"}, {"tin", "cylinder"}},
    {{"food", "can"}, {"food", "cylinder"}},
    {{"coffee", "can"}, {"coffee", "cylinder"}},
    // A carton or a crate is a box.
    {{"carton"}, {"box"}},
    {{"cartons"}, {"boxes"}},
    {{"crate"}, {"box"}},
    {{"crates"}, {"boxes"}},
    {{"much", "space"}, {"much", "volume"}},
    {{"bounding", "box"}, {"bounding", "rectangle"}},
    // A cone cut off parallel to its base is a frustum.
    {{"truncated", "cone"}, {"frustum", "cone"}},
    // Circles about one centre bound a ring.
    {{"concentric", "circles"}, {"annulus"}},
    // The circle through a triangle's corners is its circumcircle (not on a sphere: "a great
    // circle through"); the circle inside it that touches every side, its incircle.
    {{"circle", "through"}, {"circumcircle", "through"}},
    {{"circle", "passing", "through"}, {"circumcircle", "through"}},
    {{"inscribed", "circle"}, {"incircle"}},
    {{"largest", "circle", "that", "fits"}, {"incircle", "fitting"}},
    {{"largest", "circle", "inside"}, {"incircle", "inside"}},
    {{"largest", "circle", "in"}, {"incircle", "in"}},
    {{"touch", "all", "three"}, {"incircle", "touching"}},
    {{"touches", "all", "three"}, {"incircle", "touching"}},
    {{"touch", "all", "3"}, {"incircle", "touching"}},
    {{"touches", "all", "3"}, {"incircle", "touching"}},
}};
// A table entry left empty would match everywhere.
static_assert(std::none_of(RESULT_PHRASES.begin(), RESULT_PHRASES.end(),
                           [](const ResultPhrase& p) { return p.from[0].empty() || p.to[0].empty(); }));

// A circle's centre named through the circle, once the circle has its one word ("the centre
// of the inscribed circle" is the centre of the incircle): the point's own name.
constexpr std::array<ResultPhrase, 12> CENTRE_PHRASES = {{
    {{"incircle", "centre"}, {"incentre"}},
    {{"incircle", "center"}, {"incentre"}},
    {{"centre", "of", "the", "incircle"}, {"incentre"}},
    {{"center", "of", "the", "incircle"}, {"incentre"}},
    {{"centre", "of", "incircle"}, {"incentre"}},
    {{"center", "of", "incircle"}, {"incentre"}},
    {{"circumcircle", "centre"}, {"circumcentre"}},
    {{"circumcircle", "center"}, {"circumcentre"}},
    {{"centre", "of", "the", "circumcircle"}, {"circumcentre"}},
    {{"center", "of", "the", "circumcircle"}, {"circumcentre"}},
    {{"centre", "of", "circumcircle"}, {"circumcentre"}},
    {{"center", "of", "circumcircle"}, {"circumcentre"}},
}};
static_assert(std::none_of(CENTRE_PHRASES.begin(), CENTRE_PHRASES.end(),
                           [](const ResultPhrase& p) { return p.from[0].empty() || p.to[0].empty(); }));


size_t phrase_length(const std::array<std::string_view, 4>& words) {
  size_t n = 0;
  while (n < words.size() && !words[n].empty()) ++n;
  return n;
}

bool matches_at(const std::vector<Token>& tokens, size_t at, const ResultPhrase& phrase) {
  const size_t n = phrase_length(phrase.from);
  if (at + n > tokens.size()) return false;
  // A count before a unit or "sides" is read as a number first: "all three sides" stands as
  // "all 3 sides", "all three walls" as it is.
  for (size_t k = 0; k < n; ++k)
    if ((tokens[at + k].kind != TokenKind::Word && tokens[at + k].kind != TokenKind::Number) ||
        tokens[at + k].lower != phrase.from[k])
      return false;
  if (phrase.place == Place::ClauseEnd && at + n < tokens.size() && tokens[at + n].kind == TokenKind::Word) return false;
  // "closest to each other" asks for a pair, not for the point nearest to a query.
  if (phrase.from[0] == "closest" && phrase.from[1] == "to" && at + n < tokens.size() &&
      (tokens[at + n].lower == "each" || tokens[at + n].lower == "one"))
    return false;
  if (phrase.from[0] == "circle" && at > 0 && tokens[at - 1].lower == "great") return false;
  return true;
}

// The letters a triangle's lines are written by, with the index of the side they meet: h_a
// the altitude, m_a the median, t_a, l_a or w_a the angle bisector, each to side a.
struct LineLetter {
  char letter;
  std::string_view line;
};
constexpr std::array<LineLetter, 5> LINE_LETTERS = {
    {{'h', "altitude"}, {'m', "median"}, {'t', "bisector"}, {'l', "bisector"}, {'w', "bisector"}}};

// "h_a", "m_B": the line an indexed letter writes and the side's letter, in lower case; none
// for any other word.
std::optional<std::pair<std::string_view, char>> indexed_line(const Token& t) {
  const std::string& w = t.lower;
  if (t.kind != TokenKind::Word || w.size() != 3 || w[1] != '_' || w[2] < 'a' || w[2] > 'z') return std::nullopt;
  for (const LineLetter& l : LINE_LETTERS)
    if (w[0] == l.letter) return std::make_pair(l.line, w[2]);
  return std::nullopt;
}

// "find h_b" asks for the altitude to side b: the indexed letter is written as the line's
// name and its side ("altitude to side b"), which every reader after this one reads; so is
// "h_c: triangle with sides 5, 6 and 8" and "m_b: 5, 6, 8", the sides stated after it. A
// letter that states one value ("h_a = 5", "m_b: 4", "h_a 5") is a label and stays.
void read_indexed_lines(std::vector<Token>& tokens) {
  for (size_t i = 0; i < tokens.size(); ++i) {
    const std::optional<std::pair<std::string_view, char>> line = indexed_line(tokens[i]);
    if (!line || states_one_value(tokens, i + 1)) continue;
    const bool after_space = tokens[i].after_space;
    const std::array<Token, 4> written = {make_token(std::string(line->first), TokenKind::Word, after_space),
                                          make_token("to", TokenKind::Word, true), make_token("side", TokenKind::Word, true),
                                          make_token(std::string(1, line->second), TokenKind::Word, true)};
    const auto at = tokens.begin() + static_cast<std::ptrdiff_t>(i);
    tokens.erase(at);
    tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(i), written.begin(), written.end());
    i += written.size() - 1;
  }
}

// Whether the tokens from `p` name a triangle's vertex or side: "c", "to side c", "from C",
// "on side b", "from vertex A".
bool names_triangle_part(const std::vector<Token>& tokens, size_t p) {
  const auto letter = [&](size_t q) {
    return q < tokens.size() && tokens[q].lower.size() == 1 && tokens[q].lower[0] >= 'a' && tokens[q].lower[0] <= 'c' &&
           names_figure_part(tokens, q);
  };
  if (letter(p)) return true;
  if (p >= tokens.size()) return false;
  const std::string& w = tokens[p].lower;
  if (w != "to" && w != "on" && w != "onto" && w != "from" && w != "through") return false;
  return letter(p + 1) || (p + 1 < tokens.size() && (tokens[p + 1].lower == "side" || tokens[p + 1].lower == "vertex") &&
                           letter(p + 2));
}

// "the height to side c", "the height from C", "the height b" of a triangle: its altitude.
void read_triangle_heights(std::vector<Token>& tokens) {
  for (size_t i = 0; i + 1 < tokens.size(); ++i)
    if (tokens[i].kind == TokenKind::Word && tokens[i].lower == "height" && names_triangle_part(tokens, i + 1))
      tokens[i] = make_token("altitude", TokenKind::Word, tokens[i].after_space);
}

// "∠B" is the angle B.
void read_angle_signs(std::vector<Token>& tokens) {
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Symbol || tokens[i].text != "\u2220") continue;
    tokens[i] = make_token("angle", TokenKind::Word, tokens[i].after_space);
    if (i + 1 < tokens.size()) tokens[i + 1].after_space = true;
  }
}

// The plural of a counted noun: "vertex" -> "vertices", "cell" -> "cells".
std::string plural_of(std::string_view w) {
  if (w.ends_with("ex")) return std::string(w.substr(0, w.size() - 2)) + "ices";
  if (w.ends_with("x") || w.ends_with("s") || w.ends_with("ch") || w.ends_with("sh")) return std::string(w) + "es";
  if (w.size() >= 2 && w.ends_with("y") && std::string_view("aeiou").find(w[w.size() - 2]) == std::string_view::npos)
    return std::string(w.substr(0, w.size() - 1)) + "ies";
  return std::string(w) + "s";
}

// "Voronoi vertex count", "interior lattice point count": up to three nouns before "count",
// the last one singular, are what it counts, written as the number of them ("number of Voronoi vertices"). A count that
// labels a value ("point count 5", "count = 5") or opens a phrase ("count of", "count the")
// is left as it stands.
void read_noun_counts(std::vector<Token>& tokens) {
  const auto noun = [&](size_t k) {
    return tokens[k].kind == TokenKind::Word && !is_stopword(tokens[k].lower) && tokens[k].lower != "count";
  };
  for (size_t i = 1; i < tokens.size(); ++i) {
    // A plural before it ("vertices count") is read as it stands.
    if (tokens[i].kind != TokenKind::Word || tokens[i].lower != "count" || !noun(i - 1) ||
        tokens[i - 1].lower.ends_with("s") || normalize_word(tokens[i - 1].lower) != tokens[i - 1].lower)
      continue;
    if (i + 1 < tokens.size() && (tokens[i + 1].kind != TokenKind::Word || !is_stopword(tokens[i + 1].lower) ||
                                  tokens[i + 1].lower == "the"))
      continue;
    size_t start = i - 1;
    while (start > 0 && i - start < 3 && noun(start - 1)) --start;
    std::vector<Token> written = {make_token("number", TokenKind::Word, tokens[start].after_space),
                                  make_token("of", TokenKind::Word, true)};
    for (size_t k = start; k + 1 < i; ++k) written.push_back(tokens[k]);
    written.push_back(make_token(plural_of(tokens[i - 1].lower), TokenKind::Word, true));
    written[2].after_space = true;
    const auto at = tokens.begin() + static_cast<std::ptrdiff_t>(start);
    tokens.erase(at, tokens.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(start), written.begin(), written.end());
    i = start + written.size() - 1;
  }
}

// Writes each phrase of `table` found in the tokens as its words.
template <size_t N>
void write_phrases(std::vector<Token>& tokens, const std::array<ResultPhrase, N>& table) {
  for (size_t i = 0; i < tokens.size(); ++i) {
    for (const ResultPhrase& phrase : table) {
      if (!matches_at(tokens, i, phrase)) continue;
      const size_t n = phrase_length(phrase.from);
      std::vector<Token> written;
      for (std::string_view w : phrase.to) {
        if (w.empty()) break;
        written.push_back(make_token(std::string(w), TokenKind::Word, written.empty() ? tokens[i].after_space : true));
      }
      const auto at = tokens.begin() + static_cast<std::ptrdiff_t>(i);
      tokens.erase(at, at + static_cast<std::ptrdiff_t>(n));
      tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(i), written.begin(), written.end());
      i += written.size() - 1;
      break;
    }
  }
}

}  // namespace

void read_result_words(std::vector<Token>& tokens) {
  read_indexed_lines(tokens);
  read_triangle_heights(tokens);
  read_angle_signs(tokens);
  write_phrases(tokens, RESULT_PHRASES);
  write_phrases(tokens, CENTRE_PHRASES);
  read_noun_counts(tokens);
}

}  // namespace ov
