// The asked output of a capability.
#include "reader/internal/asked_output.h"

#include <algorithm>
#include <array>

#include "base/text.h"
#include "reader/internal/compound_names.h"
#include "reader/internal/phrases.h"
#include "reader/internal/question_guards.h"
#include "reader/internal/word_context.h"

namespace ov {

namespace {

// The normalised last head word of a text's noun phrase; empty when the head is empty.
std::string last_head_word(std::string_view text) {
  const std::vector<Token> tokens = model_text_tokens(text);
  const PhraseWords phrase = read_phrase_words(tokens, 0, tokens.size());
  return phrase.head.empty() ? std::string() : normalize_word(phrase.head.back());
}

// Nouns of a measure that name no quantity by themselves: "the length of the median" asks for
// the median, "chord length" for the chord.
constexpr std::array<std::string_view, 4> MEASURE_NOUNS = {"length", "size", "measure", "magnitude"};

// Nouns that ask for a classification: "what kind of triangle", "conic type".
constexpr std::array<std::string_view, 4> KIND_NOUNS = {"kind", "type", "sort", "class"};

}  // namespace

bool is_kind_noun(std::string_view w) { return std::find(KIND_NOUNS.begin(), KIND_NOUNS.end(), w) != KIND_NOUNS.end(); }

bool is_measure_noun(std::string_view w) { return std::find(MEASURE_NOUNS.begin(), MEASURE_NOUNS.end(), w) != MEASURE_NOUNS.end(); }

bool is_edge_of(std::string_view before, std::string_view w) {
  return (w == "side" || w == "edge") && (before == "slant" || before == "arc");
}

namespace {

// "the length of the median to side a": a measure of a thing, whose thing is asked.
bool measure_of(const PhraseWords& phrase) {
  return phrase.head.size() == 1 && !phrase.qualifier.empty() && is_measure_noun(phrase.head[0]);
}

// With `measured` false, a measure of a thing asks for the measure itself.
std::vector<std::string> asked_keys(const PhraseWords& phrase, bool measured = true) {
  std::vector<std::string> keys;
  const auto keep = [&](std::string w) {
    if (!is_stopword(w) && !is_generic_noun(w)) keys.push_back(std::move(w));
  };
  for (const std::string& w : measured && measure_of(phrase) ? phrase.qualifier : phrase.head) {
    keep(normalize_word(w));
    if (w.find('-') == std::string::npos) continue;
    for (std::string_view part : split_at_dashes(w))
      if (!part.empty()) keep(normalize_word(part));
  }
  return keys;
}

WordSet output_words(const OutputSpec& output) {
  WordSet set;
  for (std::string& w : key_words(output.meaning)) insert_word(set, std::move(w));
  for (std::string& part : symbol_parts(output.symbol))
    if (!part.empty()) insert_word(set, std::move(part));
  insert_word(set, normalize_word(lower_case(output.symbol)));
  return set;
}

// Outputs tied for a point the question names ("the circumcentre": cx, "x of the
// circumcentre", and cy) are that point's coordinates; the answer shows the point from its
// first, the x one. Any other tie names no output.
std::optional<std::string> first_coordinate(const std::vector<const OutputSpec*>& tied) {
  std::string point;
  for (size_t i = 0; i < tied.size(); ++i) {
    const std::string& m = tied[i]->meaning;
    const std::string axis(1, static_cast<char>('x' + i));
    if (i > 2 || !m.starts_with(axis + " of ") || (i > 0 && m.substr(5) != point)) return std::nullopt;
    point = m.substr(5);
  }
  return tied[0]->symbol;
}

// Among tied outputs, the one whose meaning holds the longest run of the words that follow
// the asked phrase ("the median to side a": "median from vertex A (to side a)"), two words at
// least or one content word ("lattice points inside": "lattice points strictly inside"), and
// no other output as long.
std::optional<std::string> by_following_words(const std::vector<const OutputSpec*>& tied,
                                              const std::vector<std::string>& after) {
  const OutputSpec* best = nullptr;
  size_t best_run = 0;
  bool tie = false;
  for (const OutputSpec* o : tied) {
    const std::vector<std::string> meaning = split_word_tokens(model_text_tokens(o->meaning));
    size_t run = 0;
    while (run < after.size() &&
           has_word_run(meaning, std::vector<std::string>(after.begin(), after.begin() + static_cast<std::ptrdiff_t>(run) + 1)))
      ++run;
    if (run > best_run) {
      best = o, best_run = run, tie = false;
    } else if (run == best_run) {
      tie = true;
    }
  }
  // One word tells only when it is a content word ("inside" of "strictly inside"), never "of".
  const bool enough = best_run >= 2 || (best_run == 1 && code_point_count(after[0]) >= 3 && !is_stopword(after[0]));
  return best != nullptr && !tie && enough ? std::optional<std::string>(best->symbol) : std::nullopt;
}

// Among tied outputs, the one whose symbol is the asked words themselves ("solid angle" for
// solid_angle beside fraction_of_sphere, "solid angle / (4 pi)"; "curvature" beside
// radius_of_curvature); else, the one whose symbol parts take the most words of the asked
// clause ("total" of "total surface area", a filler of the asked phrase, for total_area).
std::optional<std::string> by_whole_symbol(const std::vector<const OutputSpec*>& tied,
                                           const std::vector<std::string>& keys, const WordSet& clause) {
  std::string joined;
  for (const std::string& k : keys) joined += (joined.empty() ? "" : "_") + k;
  const OutputSpec* found = nullptr;
  for (const OutputSpec* o : tied) {
    std::string symbol;
    for (const std::string& part : symbol_parts(o->symbol)) symbol += (symbol.empty() ? "" : "_") + part;
    if (symbol != joined) continue;
    if (found != nullptr) return std::nullopt;
    found = o;
  }
  if (found != nullptr) return found->symbol;
  const OutputSpec* best = nullptr;
  size_t best_count = 0;
  bool tie = false;
  for (const OutputSpec* o : tied) {
    const std::vector<std::string> parts = symbol_parts(o->symbol);
    const size_t count = static_cast<size_t>(
        std::count_if(parts.begin(), parts.end(), [&](const std::string& part) { return clause.contains(part); }));
    if (count > best_count) {
      best = o, best_count = count, tie = false;
    } else if (count == best_count) {
      tie = true;
    }
  }
  return best != nullptr && !tie ? std::optional<std::string>(best->symbol) : std::nullopt;
}

// The outputs whose meanings write `label` as a word ("C" of "altitude from vertex C (to side
// c)", "c" of its "side c"); where none writes it in its case, those that write it in the other
// case name the same part ("angle a": "interior angle at A"). Empty when none writes it.
std::vector<const OutputSpec*> outputs_writing(const std::vector<const OutputSpec*>& outputs, const std::string& label) {
  std::vector<const OutputSpec*> found;
  if (label.empty()) return found;
  for (const bool any_case : {false, true}) {
    for (const OutputSpec* o : outputs) {
      const std::vector<Token> meaning = model_text_tokens(o->meaning);
      if (std::any_of(meaning.begin(), meaning.end(), [&](const Token& t) {
            return t.kind == TokenKind::Word && (any_case ? t.lower == lower_case(label) : t.text == label);
          }))
        found.push_back(o);
    }
    if (!found.empty()) break;
  }
  return found;
}

// Among tied outputs, the one whose meaning names the point label the question writes with
// the asked noun ("the altitude from C": "altitude from vertex C (to side c)"; "weight of B"),
// or a side's letter ("the median to side c": "(to side c)").
std::optional<std::string> by_label(const std::vector<const OutputSpec*>& tied, const std::string& label) {
  const std::vector<const OutputSpec*> found = outputs_writing(tied, label);
  return found.size() == 1 ? std::optional<std::string>(found[0]->symbol) : std::nullopt;
}

// The one vertex or side whose letter tokens [from, to) write ("the median to side c", "from
// vertex C"): the letter as first written; empty when they write none, or letters of two
// parts. A vertex and the side opposite it are one letter in two cases ("C", "c").
std::string part_letter(const Procedure& procedure, const std::vector<Token>& tokens, size_t from, size_t to) {
  const std::string members = member_letters(procedure);
  std::string letter;
  for (size_t i = from; i < to && i < tokens.size(); ++i) {
    if (!names_figure_part(tokens, i, members)) continue;
    if (letter.empty()) letter = tokens[i].text;
    else if (lower_case(letter) != tokens[i].lower) return {};
  }
  return letter;
}

std::optional<std::string> read_by_key(const Procedure& procedure, const std::vector<std::string>& keys,
                                       const std::string& k, const WordSet& clause, const std::vector<std::string>& after,
                                       const std::vector<std::string>& after_head, const std::string& label,
                                       const std::string& part) {
  std::vector<const OutputSpec*> candidates;
  for (const OutputSpec& o : procedure.outputs) {
    const std::vector<std::string> parts = symbol_parts(o.symbol);
    const bool names = last_head_word(o.meaning) == k || std::find(parts.begin(), parts.end(), k) != parts.end();
    if (names) candidates.push_back(&o);
  }
  if (candidates.empty())
    for (const OutputSpec& o : procedure.outputs) candidates.push_back(&o);

  std::vector<const OutputSpec*> best;
  size_t best_count = 0;
  for (const OutputSpec* o : candidates) {
    const WordSet words = output_words(*o);
    if (!words.contains(k)) continue;
    const size_t count =
        static_cast<size_t>(std::count_if(keys.begin(), keys.end(), [&](const std::string& w) { return words.contains(w); }));
    if (best.empty() || count > best_count) {
      best.assign(1, o);
      best_count = count;
    } else if (count == best_count) {
      best.push_back(o);
    }
  }
  if (best.size() == 1) return best[0]->symbol;
  if (!best.empty()) {
    if (std::optional<std::string> x = first_coordinate(best)) return x;
    if (std::optional<std::string> o = by_label(best, label)) return o;
    if (std::optional<std::string> o = by_following_words(best, after)) return o;
    if (std::optional<std::string> o = by_following_words(best, after_head)) return o;
    return by_whole_symbol(best, keys, clause);
  }

  // No output holds the key: the capability's own name may be what the question asks for,
  // or the other name it gives in brackets ("Initial bearing (forward azimuth)", "Farthest
  // pair of points (diameter of a point set)").
  if (procedure.outputs.empty()) return std::nullopt;
  const size_t open = procedure.name.find('('), close = procedure.name.find(')', open);
  const bool bracketed = open != std::string::npos && close != std::string::npos &&
                         last_head_word(std::string_view(procedure.name).substr(open + 1, close - open - 1)) == k;
  if (last_head_word(procedure.name) != k && !bracketed) return std::nullopt;
  // "the barycentric coordinate for vertex C": the member of the vertex the question names.
  std::vector<const OutputSpec*> all;
  for (const OutputSpec& o : procedure.outputs) all.push_back(&o);
  if (std::optional<std::string> o = by_label(all, part)) return o;
  for (const OutputSpec& o : procedure.outputs)
    if (o.symbol == procedure.primary) return o.symbol;
  if (procedure.outputs.size() == 1) return procedure.outputs[0].symbol;
  return std::nullopt;
}

// The one output whose meaning opens with `opening`; none when no output or several do.
std::optional<std::string> only_output_opening(const Procedure& procedure, std::string_view opening) {
  const OutputSpec* found = nullptr;
  for (const OutputSpec& o : procedure.outputs) {
    if (!o.meaning.starts_with(opening)) continue;
    if (found != nullptr) return std::nullopt;
    found = &o;
  }
  return found != nullptr ? std::optional<std::string>(found->symbol) : std::nullopt;
}

// "Find the point where the line meets the plane": the one point the outputs give, from its
// x ("x of the intersection"); none when they give several ("x of the first point").
// A capability that picks one of the given points gives it as "its x" ("which point is nearest
// to (0, 0)" asks for that point, not its place in the list).
std::optional<std::string> the_point(const Procedure& procedure) {
  if (std::optional<std::string> x = only_output_opening(procedure, "x of the ")) return x;
  for (const OutputSpec& o : procedure.outputs)
    if (o.meaning == "its x") return o.symbol;
  return std::nullopt;
}

// The token of the phrase's last head word; the token count when it has none (a noun that an
// adverb asks, "how long": length).
size_t last_head_token(const std::vector<Token>& tokens, const PhraseWords& phrase) {
  size_t last = tokens.size();
  if (!phrase.head.empty())
    for (size_t i = phrase.begin; i < phrase.end && i < tokens.size(); ++i)
      if (tokens[i].kind == TokenKind::Word && without_apostrophes(tokens[i].lower) == phrase.head.back()) last = i;
  return last;
}

// Whether the noun at `p` ("point") is followed by the point the question gives: "the point
// (3, 4)", "the point 3 4", "the point P".
bool gives_point_after(const std::vector<Token>& tokens, size_t p) {
  if (p + 1 >= tokens.size()) return false;
  const Token& next = tokens[p + 1];
  return next.kind == TokenKind::List || next.kind == TokenKind::Number ||
         (next.kind == TokenKind::Word && next.text.size() <= 2 && next.text[0] >= 'A' && next.text[0] <= 'Z');
}

// "the intersection points", "the tangency points": a plural noun whose members the outputs
// give one coordinate at a time ("x of the first point") asks for the points themselves, and
// the answer shows them from the first one's x. "How many points" and "the number of points"
// ask for their count.
// A single "point" asks for the one point the outputs give.
std::optional<std::string> first_of_points(const Procedure& procedure, const std::vector<Token>& tokens) {
  const std::vector<std::string> head = read_asked_words(tokens);
  if (head.empty()) return std::nullopt;
  const std::string& written = head.back();
  const std::string noun = normalize_word(written);
  if (written == "point") {
    // Only when asked for: "Rotate the point (3, 4)" names the point it acts on, and so does
    // "Is the point (3, 4) inside ...?".
    const size_t start = find_asked_clause(tokens).first;
    if (start >= tokens.size() || !is_ask_word(tokens[start].lower)) return std::nullopt;
    const size_t last = last_head_token(tokens, read_asked_phrase(tokens).words);
    if (last < tokens.size() && gives_point_after(tokens, last)) return std::nullopt;
    return the_point(procedure);
  }
  if (noun == written || !written.ends_with('s')) return std::nullopt;
  for (const std::string& w : head)
    if (w == "number") return std::nullopt;
  const auto [start, end] = find_asked_clause(tokens);
  for (size_t i = start; i < end && i < tokens.size(); ++i)
    if (tokens[i].lower == "many") return std::nullopt;
  // "the intersections": the things a count of the capability counts by the noun ("number of
  // intersection points") are the points it gives ("x of the first point").
  const auto counted_as = [&](std::string_view points) {
    constexpr std::string_view COUNT = "number of ";
    const std::vector<std::string> given = split_word_tokens(model_text_tokens(points));
    if (given.empty()) return false;
    for (const OutputSpec& o : procedure.outputs) {
      if (!o.meaning.starts_with(COUNT)) continue;
      const std::string_view rest = std::string_view(o.meaning).substr(COUNT.size());
      std::vector<std::string> counted = split_word_tokens(model_text_tokens(rest.substr(0, rest.find(" ("))));
      for (std::string& w : counted) w = normalize_word(w);
      if (counted.size() >= 2 && counted.back() == normalize_word(given.back()) &&
          std::find(counted.begin(), counted.end() - 1, noun) != counted.end() - 1)
        return true;
    }
    return false;
  };
  constexpr std::string_view FIRST = "x of the first ";
  for (const OutputSpec& o : procedure.outputs) {
    if (!o.meaning.starts_with(FIRST)) continue;
    const std::string_view rest = std::string_view(o.meaning).substr(FIRST.size());
    const std::string_view named = rest.substr(0, rest.find(" ("));  // "tangency point (ordered by x)"
    if (named == noun || named.ends_with(" " + noun) || counted_as(named)) return o.symbol;
  }
  return std::nullopt;
}

// "How many points ...?": the output that counts what the asked noun names, the one whose
// meaning is "number of ... points" ("number of intersection points (0, 1 or 2)"); none when
// the clause says no "how many" before the noun, or not one output counts it.
std::optional<std::string> count_of_noun(const Procedure& procedure, const std::vector<Token>& tokens) {
  const std::vector<std::string> head = read_asked_words(tokens);
  if (head.empty()) return std::nullopt;
  const std::string noun = normalize_word(head.back());
  const auto [start, end] = find_asked_clause(tokens);
  bool how_many = false;
  for (size_t i = start; i + 1 < end && i + 1 < tokens.size() && !how_many; ++i)
    how_many = tokens[i].lower == "how" && tokens[i + 1].lower == "many";
  if (!how_many) return std::nullopt;
  constexpr std::string_view COUNT = "number of ";
  const OutputSpec* found = nullptr;
  for (const OutputSpec& o : procedure.outputs) {
    if (!o.meaning.starts_with(COUNT)) continue;
    const std::string_view rest = std::string_view(o.meaning).substr(COUNT.size());
    const std::vector<std::string> words = split_word_tokens(model_text_tokens(rest.substr(0, rest.find(" ("))));
    if (words.empty() || normalize_word(words.back()) != noun) continue;
    if (found != nullptr) return std::nullopt;
    found = &o;
  }
  return found != nullptr ? std::optional<std::string>(found->symbol) : std::nullopt;
}

// "the first intersection point", "the second tangent point": an ordinal and a point noun the
// qualifier writes name the point an output gives as "first point", "second tangency point",
// whatever words stand between them.
bool names_ordinal_point(std::string_view named, const std::string& ordinal, const std::vector<std::string>& qualifier) {
  if ((ordinal != "first" && ordinal != "second") || !named.starts_with(ordinal + " ")) return false;
  const std::string last = normalize_word(named.substr(named.rfind(' ') + 1));
  return std::any_of(qualifier.begin(), qualifier.end(), [&](const std::string& w) { return normalize_word(w) == last; });
}

// "the x coordinate of the closest point to ...": the qualifier opens with every word of the
// point an output names ("x of the closest point").
bool qualifier_opens_with(std::string_view named, const std::vector<std::string>& qualifier) {
  const std::vector<std::string> words = split_word_tokens(model_text_tokens(named));
  if (words.size() < 2 || words.size() > qualifier.size()) return false;
  for (size_t i = 0; i < words.size(); ++i)
    if (normalize_word(words[i]) != normalize_word(qualifier[i])) return false;
  return true;
}

// "the x-coordinate of its centroid", "the y coordinate of the foot": the output that gives
// that axis of the point the qualifier names ("x of the centroid").
std::optional<std::string> coordinate_of_point(const Procedure& procedure, const std::vector<Token>& tokens) {
  const PhraseWords phrase = read_asked_phrase(tokens).words;
  const std::vector<std::string>& head = phrase.head;
  if (head.empty() || normalize_word(head.back()).find("coordinate") == std::string::npos) return std::nullopt;
  std::string axis = head.back().substr(0, head.back().find("coordinate"));  // "x-", "x", ""
  if (!axis.empty() && axis.back() == '-') axis.pop_back();
  if (axis.empty() && head.size() >= 2) axis = head[head.size() - 2];
  if (axis != "x" && axis != "y" && axis != "z") return std::nullopt;
  std::string noun;  // the first noun after "of": "the foot of the perpendicular" names the foot
  for (const std::string& w : phrase.qualifier)
    if (!is_stopword(w)) {
      noun = normalize_word(w);
      break;
    }
  if (noun.empty()) return std::nullopt;
  const std::string prefix = axis + " of the ";
  const OutputSpec* found = nullptr;
  for (const OutputSpec& o : procedure.outputs) {
    if (!o.meaning.starts_with(prefix)) continue;
    const std::string_view rest = std::string_view(o.meaning).substr(prefix.size());
    const std::string_view named = rest.substr(0, rest.find(" ("));
    if (normalize_word(named) != noun && !named.ends_with(" " + noun) && !names_ordinal_point(named, noun, phrase.qualifier) &&
        !qualifier_opens_with(named, phrase.qualifier))
      continue;
    if (found != nullptr) return std::nullopt;
    found = &o;
  }
  // "the y coordinate of the nearest of the points": the one point the capability picks, named
  // by its own name ("Nearest neighbour ..."), gives its coordinates as "its y".
  if (found == nullptr && content_word_set(procedure.name).contains(noun))
    for (const OutputSpec& o : procedure.outputs)
      if (o.meaning == "its " + axis) return o.symbol;
  return found != nullptr ? std::optional<std::string>(found->symbol) : std::nullopt;
}

// The axis a word of the asked phrase names: "x", "y-coordinate", "z coordinate"; none for
// any other word. `before` is the word in front of it ("x" of "x coordinate").
std::optional<char> axis_word(std::string_view word, std::string_view before) {
  std::string_view w = word;
  if (normalize_word(w) == "coordinate") w = before;
  else if (const size_t cut = w.find("coordinate"); cut != std::string_view::npos && cut > 0)
    w = w.substr(0, w[cut - 1] == '-' ? cut - 1 : cut);
  if (w.size() != 1 || (w[0] != 'x' && w[0] != 'y' && w[0] != 'z')) return std::nullopt;
  return w[0];
}

// The point an axis output gives a coordinate of ("x of the incentre" names "incentre",
// "x of the first tangency point" names "point"); empty for an output that names none ("y").
std::string named_point(const OutputSpec& o) {
  const std::string_view rest = std::string_view(o.meaning).substr(std::min<size_t>(o.meaning.size(), 5));
  const std::vector<std::string> words = split_word_tokens(model_text_tokens(rest.substr(0, rest.find(" ("))));
  return words.empty() ? std::string() : normalize_word(words.back());
}

// "At what height do the lines cross?": a position asked by its height, the vertical axis.
bool at_what_height(const std::vector<Token>& tokens) {
  const size_t start = find_asked_clause(tokens).first;
  return start > 0 && start + 1 < tokens.size() && tokens[start - 1].lower == "at" && tokens[start].lower == "what" &&
         tokens[start + 1].lower == "height";
}

// The vertical axis of the points a capability gives: z in space, else y.
std::optional<char> vertical_axis(const Procedure& procedure) {
  for (const OutputSpec& o : procedure.outputs)
    if (output_axis(o) == 'z') return 'z';
  return 'y';
}

// "What is the new x?", "Give its y.", "y-coordinate?", "orthocentre x of 0 0, 6 0, 4 2": the
// asked phrase ends in an axis and names no point after it, so it asks for that coordinate of
// the point the capability gives. Of several points, the one the question names ("incentre"
// beside "centroid"); of a first and second point alike, the first, from which the answer
// shows both. A point named after the axis ("x of the centre") is `coordinate_of_point`'s.
std::optional<std::string> axis_of_result(const Procedure& procedure, const std::vector<Token>& tokens) {
  const PhraseWords phrase = read_asked_phrase(tokens).words;
  if (phrase.head.empty()) return std::nullopt;
  for (const std::string& w : phrase.qualifier)
    if (!is_stopword(w)) return std::nullopt;
  const std::string before = phrase.head.size() >= 2 ? phrase.head[phrase.head.size() - 2] : std::string();
  std::optional<char> axis = axis_word(phrase.head.back(), before);
  if (!axis && phrase.head.back() == "height" && at_what_height(tokens)) axis = vertical_axis(procedure);
  if (!axis) return std::nullopt;
  std::vector<const OutputSpec*> found;
  for (const OutputSpec& o : procedure.outputs)
    if (output_axis(o) == axis) found.push_back(&o);
  if (found.size() <= 1) return found.empty() ? std::nullopt : std::optional<std::string>(found[0]->symbol);
  const WordSet q = question_word_set(tokens);
  std::vector<const OutputSpec*> named;
  for (const OutputSpec* o : found)
    if (q.contains(named_point(*o))) named.push_back(o);
  if (named.size() == 1) return named[0]->symbol;
  // "x of the first point" and "x of the second point": the first.
  const std::string first = std::string(1, *axis) + " of the first ";
  const std::string second = std::string(1, *axis) + " of the second ";
  if (found.size() == 2 && found[0]->meaning.starts_with(first) && found[1]->meaning.starts_with(second) &&
      named_point(*found[0]) == named_point(*found[1]))
    return found[0]->symbol;
  return std::nullopt;
}

// Whether the question asks for a point: "where do y = 4x + 1 and y = -x + 11 meet?", "the
// point where the line pierces the plane", "the point at which", "at which point", "the
// intersection point". A
// coordinate asked by its axis ("the x-coordinate where they meet", "Where do they cross?
// y?") is that coordinate; the "y" of an equation the question writes ("y = 4x + 1") asks
// for nothing. A point the question gives ("the point (3, 4)", "the point P") is no asked one.
bool asks_for_point(const std::vector<Token>& tokens) {
  const AskedPhrase asked = read_asked_phrase(tokens);
  const std::vector<std::string>& head = asked.words.head;
  const size_t last = last_head_token(tokens, asked.words);
  const bool in_equation = last + 1 < tokens.size() && tokens[last + 1].text == "=";
  if (!head.empty() && !in_equation) {
    const std::string before = head.size() >= 2 ? head[head.size() - 2] : std::string();
    if (axis_word(head.back(), before)) return false;
  }
  if (asked.where) return true;
  return !head.empty() && head.back() == "point" && last < tokens.size() && !gives_point_after(tokens, last);
}

// The point a capability gives, shown from its x: its one point ("x of the intersection"),
// else the first of two ("x of the first point"); none when it gives no point.
std::optional<std::string> point_output(const Procedure& procedure) {
  if (std::optional<std::string> x = the_point(procedure)) return x;
  return only_output_opening(procedure, "x of the first ");
}

WordSet clause_words(const std::vector<Token>& tokens) {
  const auto [start, end] = find_asked_clause(tokens);
  WordSet clause;
  for (size_t i = start; i < end && i < tokens.size(); ++i)
    if (tokens[i].kind == TokenKind::Word) insert_word(clause, tokens[i].norm);
  return clause;
}

std::optional<std::string> read_by_clause(const Procedure& procedure, const std::vector<Token>& tokens) {
  const auto [start, end] = find_asked_clause(tokens);
  WordSet clause;
  for (size_t i = start; i < end && i < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Word) continue;
    std::string w = tokens[i].norm;
    if (!is_stopword(w) && !is_generic_noun(w)) insert_word(clause, std::move(w));
  }
  if (procedure.outputs.empty()) return std::nullopt;
  // "Is the point (3, 4) inside the circle ...?": a yes/no question is answered by a verdict,
  // one of listed values, never by a measure whose meaning shares its words.
  const std::string& opener = tokens.empty() ? std::string() : tokens[0].lower;
  const bool yes_no = opener == "is" || opener == "are" || opener == "does" || opener == "do" || opener == "can";
  // "triangle with sides 5, 6 and 7 (a, b and c), altitude to side a": the vertex or side the
  // clause names picks the members of that part before any word is counted.
  std::vector<const OutputSpec*> all;
  for (const OutputSpec& o : procedure.outputs) all.push_back(&o);
  std::vector<const OutputSpec*> named = outputs_writing(all, part_letter(procedure, tokens, start, end));
  if (named.empty()) named = all;
  std::vector<std::pair<size_t, const std::string*>> counts;
  for (const OutputSpec* out : named) {
    const OutputSpec& o = *out;
    if (yes_no && o.meaning.find(" / ") == std::string::npos) continue;
    WordSet words;
    for (std::string& w : key_words(o.meaning)) insert_word(words, std::move(w));
    insert_word(words, normalize_word(lower_case(o.symbol)));
    counts.emplace_back(count_shared_words(words, clause), &o.symbol);
  }
  if (counts.empty()) return std::nullopt;
  if (counts.size() == 1) return counts[0].first >= 1 ? std::optional<std::string>(*counts[0].second) : std::nullopt;
  std::stable_sort(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  if (counts[0].first == 0 || counts[0].first <= counts[1].first) return std::nullopt;
  return *counts[0].second;
}

// The words right after the asked phrase, up to four, in its sentence: "to side a"; a verb
// that only links the phrase to them is passed over ("lattice points lie strictly inside").
std::vector<std::string> following_words(const std::vector<Token>& tokens, size_t from) {
  for (std::string_view verb : {"is", "are", "lie", "lies"})
    if (from < tokens.size() && tokens[from].lower == verb) ++from;
  std::vector<std::string> after;
  for (size_t i = from; i < tokens.size() && after.size() < 4 && tokens[i].kind == TokenKind::Word; ++i)
    after.push_back(without_apostrophes(tokens[i].lower));
  return after;
}

bool is_label_letter(const Token& t) { return t.kind == TokenKind::Word && t.text.size() == 1 && t.text[0] >= 'A' && t.text[0] <= 'Z'; }

constexpr std::array<std::string_view, 5> ORDINALS = {"first", "second", "third", "fourth", "fifth"};

// The label that an input's meaning writes in the given place after `noun` ("triangle
// vertices A, B, C": the second vertex is B); empty when no input lists that many.
std::string nth_label_of(const Procedure& procedure, std::string_view noun, size_t place) {
  for (const InputSpec& in : procedure.inputs) {
    const std::vector<Token> meaning = model_text_tokens(in.meaning);
    for (size_t i = 0; i + 1 < meaning.size(); ++i) {
      if (meaning[i].kind != TokenKind::Word || singular_noun(meaning[i].norm) != noun) continue;
      std::vector<std::string> labels;
      for (size_t j = i + 1; j < meaning.size() && is_label_letter(meaning[j]); j += 2) {
        labels.push_back(meaning[j].text);
        if (j + 1 >= meaning.size() || (meaning[j + 1].text != "," && meaning[j + 1].lower != "and")) break;
      }
      if (!labels.empty()) return place < labels.size() ? labels[place] : std::string();
    }
  }
  return {};
}

// The letter of a vertex or a side written with the asked phrase, in its words or after them
// in its sentence ("the median to side c", "the median c", "the barycentric coordinate of the
// point (1, 1) for vertex C").
std::string part_label(const Procedure& procedure, const std::vector<Token>& tokens, const PhraseWords& phrase) {
  size_t end = phrase.end;
  while (end < tokens.size() && !(tokens[end].kind == TokenKind::Symbol &&
                                  (tokens[end].text == "." || tokens[end].text == "?" || tokens[end].text == "!" ||
                                   tokens[end].text == ";")))
    ++end;
  return part_letter(procedure, tokens, phrase.begin, end);
}

// The point label written with the asked phrase: the letter of a vertex or a side there,
// else a capital letter in its words or in the two words right after them ("weight of B",
// "the altitude from C", "from vertex C"); else an ordinal there with the noun of the
// labelled things ("the weight on the second vertex").
std::string asked_label(const Procedure& procedure, const std::vector<Token>& tokens, const PhraseWords& phrase) {
  if (std::string part = part_label(procedure, tokens, phrase); !part.empty()) return part;
  const size_t end = std::min(tokens.size(), phrase.end + 3);
  for (size_t i = phrase.begin; i < end; ++i) {
    const Token& t = tokens[i];
    if (t.kind == TokenKind::Symbol && i >= phrase.end) break;
    if (is_label_letter(t)) return t.text;
  }
  for (size_t i = phrase.begin; i < end && i + 1 < tokens.size(); ++i) {
    if (tokens[i].kind == TokenKind::Symbol && i >= phrase.end) break;
    const auto ordinal = std::find(ORDINALS.begin(), ORDINALS.end(), tokens[i].lower);
    if (ordinal == ORDINALS.end() || tokens[i + 1].kind != TokenKind::Word) continue;
    return nth_label_of(procedure, singular_noun(tokens[i + 1].norm), static_cast<size_t>(ordinal - ORDINALS.begin()));
  }
  return {};
}

std::optional<std::string> read_keys(const Procedure& procedure, const std::vector<Token>& tokens,
                                     const AskedPhrase& asked, const std::vector<std::string>& keys) {
  std::optional<std::string> k;
  if (keys.size() == 1) {
    k = keys[0];
  } else {
    for (auto it = keys.rbegin(); it != keys.rend(); ++it)
      if (code_point_count(*it) > 1) {
        k = *it;
        break;
      }
  }
  if (k) {
    const auto output_has = [&](const std::string& w) {
      return std::any_of(procedure.outputs.begin(), procedure.outputs.end(),
                         [&](const OutputSpec& o) { return output_words(o).contains(w); });
    };
    // "overlapping, crossing or apart?": the verb of a value an output lists ("point / overlap /
    // none") names that output.
    if (!output_has(*k) && output_has(verb_stem(*k))) k = verb_stem(*k);
    // "How far ...?" asks a distance, "how long ...?" a length: a capability that gives the one
    // under the other's name ("total length" of a path, "distance" to a segment) gives it.
    if ((*k == "distance" || *k == "length") && !output_has(*k)) {
      const std::string other = *k == "distance" ? "length" : "distance";
      if (output_has(other)) k = other;
    }
    // "surface area cylinder r 5 h 10": the object named after the result it is asked of.
    // When the last key is only the capability's own name, the last key before it that
    // some output's words hold is the one asked.
    // "how long is the altitude": a measure noun after the asked noun names no result itself.
    // The noun then names a measure: "how long is the overlap" asks no verdict of segments,
    // "how long is the common part" no coordinate of their common point.
    bool measured = false;
    if (!output_has(*k) && (content_word_set(procedure.name).contains(*k) || is_measure_noun(*k)))
      for (auto it = keys.rbegin(); it != keys.rend(); ++it)
        if (*it != *k && code_point_count(*it) > 1 && output_has(*it)) {
          measured = is_measure_noun(*k);
          k = *it;
          break;
        }
    const auto measures = [&](std::optional<std::string> symbol) -> std::optional<std::string> {
      if (!measured || !symbol) return symbol;
      for (const OutputSpec& o : procedure.outputs)
        if (o.symbol == *symbol && (output_axis(o) || (o.kind == "text" && o.meaning.find(" / ") != std::string::npos)))
          return std::nullopt;
      return symbol;
    };
    // "its sloping side", "the curved edge": the line that a slant or an arc is, named by the
    // word before it.
    if (!output_has(*k) && keys.size() >= 2 && is_edge_of(keys[keys.size() - 2], *k) && output_has(keys[keys.size() - 2]))
      k = keys[keys.size() - 2];
    // "chord length": a key that is an output's own symbol names it, when the last key
    // ("length") is none.
    const auto symbol_of = [&](const std::string& w) -> const OutputSpec* {
      for (const OutputSpec& o : procedure.outputs)
        if (normalize_word(lower_case(o.symbol)) == w) return &o;
      return nullptr;
    };
    if (symbol_of(*k) == nullptr) {
      const OutputSpec* named = nullptr;
      for (const std::string& w : keys) {
        const OutputSpec* o = w == *k ? nullptr : symbol_of(w);
        if (o == nullptr || o == named) continue;
        if (named != nullptr) return std::nullopt;
        named = o;
      }
      if (named != nullptr) return measures(named->symbol);
    }
    // The words after the whole phrase ("the length of the median to side a"), else after its
    // head ("principal curvature around the tube").
    std::optional<std::string> named =
        measures(read_by_key(procedure, keys, *k, clause_words(tokens), following_words(tokens, asked.words.end),
                             following_words(tokens, asked.words.begin + asked.words.head.size()),
                             asked_label(procedure, tokens, asked.words), part_label(procedure, tokens, asked.words)));
    // "parabola y = 0.25x^2 arc length from 0 to 4": without an asking word, a head that only
    // names the capability's object leaves the result to the words of the whole question.
    const WordSet object = content_word_set(procedure.name);
    const bool object_only = std::all_of(keys.begin(), keys.end(), [&](const std::string& w) {
      return code_point_count(w) < 3 || (object.contains(w) && !output_has(w));
    });
    const size_t start = find_asked_clause(tokens).first;
    const bool asking_word = start < tokens.size() && is_ask_word(tokens[start].lower);
    if (!named && !asking_word && object_only) return read_by_clause(procedure, tokens);
    return named;
  }
  return read_by_clause(procedure, tokens);
}

}  // namespace

// "the second" alone names no coordinate of x1, y1, x2, y2.
std::optional<std::string> numbered_output(const Procedure& procedure, const std::vector<Token>& tokens) {
  const PhraseWords phrase = read_asked_phrase(tokens).words;
  if (phrase.head.size() < 2) return std::nullopt;
  const auto ordinal = std::find(ORDINALS.begin(), ORDINALS.end(), phrase.head.front());
  if (ordinal == ORDINALS.end()) return std::nullopt;
  const char digit = static_cast<char>('1' + (ordinal - ORDINALS.begin()));
  std::string stem;
  const OutputSpec* found = nullptr;
  size_t members = 0;
  for (const OutputSpec& o : procedure.outputs) {
    const std::string& sym = o.symbol;
    if (sym.size() < 2 || sym.back() < '1' || sym.back() > '9' ||
        !std::all_of(sym.begin(), sym.end() - 1, [](char c) { return c >= 'a' && c <= 'z'; }))
      continue;
    const std::string letters = sym.substr(0, sym.size() - 1);
    if (!stem.empty() && letters != stem) return std::nullopt;
    stem = letters;
    ++members;
    if (sym.back() == digit) found = &o;
  }
  if (members < 2 || found == nullptr) return std::nullopt;
  return found->symbol;
}

namespace {

// A count ("number of segments") is no measure of the things it counts: "the length of the
// segment" asks for a length, read by the measure noun itself.
bool counts_things(const Procedure& procedure, const std::string& symbol) {
  return std::any_of(procedure.outputs.begin(), procedure.outputs.end(),
                     [&](const OutputSpec& o) { return o.symbol == symbol && o.meaning.starts_with("number of "); });
}

// Participles that make a radius of a figure's own: "the sphere inscribed in a cube" has the
// cube's inradius.
struct MadeRadius {
  std::string_view participle;
  std::string_view prefix;
};
constexpr std::array<MadeRadius, 3> MADE_RADII = {{{"inscribed", "in"}, {"circumscribed", "circum"}, {"escribed", "ex"}}};

// "What is the radius of the sphere inscribed in a cube?": the output whose symbol is the
// prefixed noun ("inradius"), when no output is the noun itself.
std::optional<std::string> made_radius(const Procedure& procedure, const std::vector<Token>& tokens,
                                       const std::vector<std::string>& keys) {
  if (keys.empty() || keys.back() != "radius") return std::nullopt;
  for (const OutputSpec& o : procedure.outputs)
    if (o.symbol == "radius") return std::nullopt;
  const auto [start, end] = find_asked_clause(tokens);
  std::optional<std::string> found;
  for (size_t i = start; i < end && i < tokens.size(); ++i)
    for (const MadeRadius& m : MADE_RADII) {
      if (tokens[i].lower != m.participle) continue;
      const std::string symbol = std::string(m.prefix) + "radius";
      const bool has = std::any_of(procedure.outputs.begin(), procedure.outputs.end(),
                                   [&](const OutputSpec& o) { return o.symbol == symbol; });
      if (!has || (found && *found != symbol)) return std::nullopt;
      found = symbol;
    }
  return found;
}

std::optional<std::string> read_asked_keys(const Procedure& procedure, const std::vector<Token>& tokens,
                                           const AskedPhrase& asked) {
  if (std::optional<std::string> radius = made_radius(procedure, tokens, asked_keys(asked.words))) return radius;
  std::optional<std::string> named = read_keys(procedure, tokens, asked, asked_keys(asked.words));
  // "the length of the segment" asks a length, not the count of segments; "the length of the
  // curve y = ..." asks the length when no result is the curve.
  if (measure_of(asked.words) && (!named || counts_things(procedure, *named)))
    named = read_keys(procedure, tokens, asked, asked_keys(asked.words, false));
  return named;
}

// "Give its equation", "the equation of the plane": an equation is asked whole, and a
// capability that gives one as its coefficients and constant term shows it from its primary.
std::optional<std::string> equation_asked(const Procedure& procedure, const PhraseWords& phrase) {
  if (phrase.head.empty() || !asks_for_equation(procedure, normalize_word(phrase.head.back()))) return std::nullopt;
  for (const OutputSpec& o : procedure.outputs)
    if (o.symbol == procedure.primary) return o.symbol;
  return std::nullopt;
}

// "Do the segments ... intersect?": a yes/no question whose verb is the action the capability
// is named by ("Intersection of two line segments") asks for its one verdict, the output that
// is one of listed values ("point / overlap / none"). Several verdicts, or none, name nothing.
// The question may open so after its values: "segments A(0,0)-B(2,2) and ...: do they meet?"
std::optional<std::string> verdict_of_action(const Procedure& procedure, const std::vector<Token>& tokens) {
  const auto yes_no = [&](size_t p) {
    return p < tokens.size() && tokens[p].kind == TokenKind::Word &&
           (tokens[p].lower == "do" || tokens[p].lower == "does" || tokens[p].lower == "can" || tokens[p].lower == "will");
  };
  size_t opening = 0;
  if (!yes_no(0)) {
    size_t colon = tokens.size();
    for (size_t i = 0; i < tokens.size(); ++i)
      if (tokens[i].kind == TokenKind::Symbol && tokens[i].text == ":") colon = i;
    if (!yes_no(colon + 1)) return std::nullopt;
    opening = colon + 1;
  }
  size_t end = tokens.size();
  for (size_t i = opening + 1; i < tokens.size(); ++i)
    if (tokens[i].kind == TokenKind::Symbol && (tokens[i].text == "?" || tokens[i].text == "." || tokens[i].text == ";")) {
      end = i;
      break;
    }
  // Where the capability says how it decides touching ("touching counts as meeting"), "do
  // they touch?" asks its verdict too.
  const bool decides_touching = std::any_of(procedure.assumptions.begin(), procedure.assumptions.end(),
                                            [](const std::string& a) { return a.find("touching") != std::string::npos; });
  bool action = false;
  for (size_t i = opening + 1; i < end && !action; ++i)
    action = tokens[i].kind == TokenKind::Word &&
             (names_action_of(tokens[i].lower, procedure.name) || (decides_touching && verb_stem(tokens[i].norm) == "touch"));
  if (!action) return std::nullopt;
  const OutputSpec* verdict = nullptr;
  for (const OutputSpec& o : procedure.outputs) {
    if (o.meaning.find(" / ") == std::string::npos || o.kind != "text") continue;
    if (verdict != nullptr) return std::nullopt;
    verdict = &o;
  }
  return verdict != nullptr ? std::optional<std::string>(verdict->symbol) : std::nullopt;
}

}  // namespace

std::optional<char> output_axis(const OutputSpec& output) {
  const std::string& m = output.meaning;
  if (m.size() == 1 || (m.size() > 5 && m.compare(1, 4, " of ") == 0)) {
    if (m[0] == 'x' || m[0] == 'y' || m[0] == 'z') return m[0];
  }
  if (m.size() == 5 && m.starts_with("its ") && (m[4] == 'x' || m[4] == 'y' || m[4] == 'z')) return m[4];
  return std::nullopt;
}

bool asks_which_kind(const Procedure& procedure, const std::vector<Token>& tokens, const PhraseWords& phrase) {
  if (phrase.head.size() != 1 || phrase.begin == 0 || phrase.begin > tokens.size()) return false;
  const std::string& before = tokens[phrase.begin - 1].lower;
  if (before != "what" && before != "which") return false;
  const std::string noun = normalize_word(phrase.head[0]);
  const bool object = noun == "curve" || noun == "shape" || noun == "figure" ||
                      (content_word_set(procedure.name).contains(noun) && !asks_for_equation(procedure, noun));
  // One kind given: "what shape is the triangle" does not say whether by its sides or angles.
  return object && std::count_if(procedure.outputs.begin(), procedure.outputs.end(), [](const OutputSpec& o) {
                     return o.kind == "text" && o.meaning.find(" / ") != std::string::npos;
                   }) == 1;
}

bool asks_for_equation(const Procedure& procedure, std::string_view word) {
  return word == "equation" && std::any_of(procedure.outputs.begin(), procedure.outputs.end(),
                                           [](const OutputSpec& o) { return o.meaning.starts_with("constant"); });
}

namespace {

// "Which of the stations ... is nearest to (6, 6)?": the output that gives a position in the
// list, when the capability has one.
std::optional<std::string> position_asked(const Procedure& procedure, const std::vector<Token>& tokens) {
  const size_t start = find_asked_clause(tokens).first;
  if (start + 1 >= tokens.size() || tokens[start].lower != "which" ||
      (tokens[start + 1].lower != "of" && tokens[start + 1].lower != "one"))
    return std::nullopt;
  return only_output_opening(procedure, "position of ");
}

// "What kind of triangle, by its sides, ...": the output that is one of listed values; of
// several, the one whose symbol the asked clause says most of ("by" and "side" of by_sides).
std::optional<std::string> kind_asked(const Procedure& procedure, const std::vector<Token>& tokens,
                                      const PhraseWords& phrase) {
  if (phrase.head.empty() || (!is_kind_noun(normalize_word(phrase.head.back())) && !asks_which_kind(procedure, tokens, phrase)))
    return std::nullopt;
  std::vector<const OutputSpec*> verdicts;
  for (const OutputSpec& o : procedure.outputs)
    if (o.kind == "text" && o.meaning.find(" / ") != std::string::npos) verdicts.push_back(&o);
  if (verdicts.size() == 1) return verdicts[0]->symbol;
  if (verdicts.empty()) return std::nullopt;
  return by_whole_symbol(verdicts, {}, clause_words(tokens));
}

// "List the corners of the hull": the things themselves, not their count. Where the asked
// noun names both an output and the output that counts it ("number of hull vertices") and
// the clause says no count ("how many", "number", "count"), the count is no candidate.
std::optional<std::string> uncounted_output(const Procedure& procedure, const std::vector<Token>& tokens,
                                            const AskedPhrase& asked) {
  constexpr std::string_view COUNT = "number of ";
  const auto counts = [&](const OutputSpec& o) { return o.meaning.starts_with(COUNT); };
  if (asked.words.head.empty() || std::none_of(procedure.outputs.begin(), procedure.outputs.end(), counts))
    return std::nullopt;
  const auto [start, end] = find_asked_clause(tokens);
  for (size_t i = start; i < end && i < tokens.size(); ++i)
    if (tokens[i].lower == "many" || tokens[i].norm == "number" || tokens[i].norm == "count") return std::nullopt;
  Procedure uncounted = procedure;
  std::erase_if(uncounted.outputs, counts);
  return read_asked_keys(uncounted, tokens, asked);
}

// "the directed distance from A to B": of a capability that gives a result from each of two
// sets ("from_a", "from_b"), the one from the set the question starts at; none unless the
// question says "directed".
std::optional<std::string> directed_from(const Procedure& procedure, const std::vector<Token>& tokens) {
  if (std::none_of(tokens.begin(), tokens.end(), [](const Token& t) { return t.lower == "directed"; }))
    return std::nullopt;
  // The set may be written after its letter: "from A = {(0,0), (1,0)} to B = ...".
  const auto writes_set = [](const Token& t) {
    return t.kind == TokenKind::List || t.kind == TokenKind::Number ||
           (t.kind == TokenKind::Symbol && (t.text == "=" || t.text == ":" || t.text == "," || t.text == "{" ||
                                            t.text == "}" || t.text == ";"));
  };
  for (size_t i = 0; i + 2 < tokens.size(); ++i) {
    if (tokens[i].lower != "from" || tokens[i + 1].kind != TokenKind::Word || tokens[i + 1].lower.size() != 1) continue;
    size_t to = i + 2;
    while (to < tokens.size() && writes_set(tokens[to])) ++to;
    if (to >= tokens.size() || tokens[to].lower != "to") continue;
    const std::string symbol = "from_" + tokens[i + 1].lower;
    for (const OutputSpec& o : procedure.outputs)
      if (o.symbol == symbol) return symbol;
    return std::nullopt;
  }
  return std::nullopt;
}

std::optional<std::string> named_output(const Procedure& procedure, const std::vector<Token>& tokens) {
  if (std::optional<std::string> position = position_asked(procedure, tokens)) return position;
  if (std::optional<std::string> directed = directed_from(procedure, tokens)) return directed;
  if (std::optional<std::string> criterion = written_criterion(procedure, tokens)) return criterion;
  if (std::optional<std::string> count = count_of_noun(procedure, tokens)) return count;
  if (std::optional<std::string> first = first_of_points(procedure, tokens)) return first;
  if (std::optional<std::string> nth = numbered_output(procedure, tokens)) return nth;
  if (asks_for_point(tokens))
    if (std::optional<std::string> point = point_output(procedure)) return point;
  if (std::optional<std::string> axis = coordinate_of_point(procedure, tokens)) return axis;
  if (std::optional<std::string> axis = axis_of_result(procedure, tokens)) return axis;
  const AskedPhrase asked = read_asked_phrase(tokens);
  if (std::optional<std::string> kind = kind_asked(procedure, tokens, asked.words)) return kind;
  std::optional<std::string> named = read_asked_keys(procedure, tokens, asked);
  if (!named) named = uncounted_output(procedure, tokens, asked);
  // A position is a point's coordinates: "where is the triangle" names no position.
  if (named && asked.where) {
    const auto x_of = [&](const OutputSpec& o) { return o.symbol == *named && o.meaning.starts_with("x of "); };
    if (std::none_of(procedure.outputs.begin(), procedure.outputs.end(), x_of)) named.reset();
  }
  if (named) return named;
  if (std::optional<std::string> equation = equation_asked(procedure, asked.words)) return equation;
  if (std::optional<std::string> verdict = verdict_of_action(procedure, tokens)) return verdict;
  // "Rotate the point (3, 0) by 180 degrees": the action the capability is named by asks for
  // its result, also after an opening phrase ("About the point (1, 1), rotate (5, 2) ...").
  size_t verb = 0;
  if (!tokens.empty() && !(tokens[0].kind == TokenKind::Word && names_action_of(tokens[0].lower, procedure.name)))
    for (size_t i = 1; i + 1 < tokens.size() && verb == 0; ++i)
      if (tokens[i].kind == TokenKind::Symbol) verb = tokens[i].text == "," ? i + 1 : tokens.size();
  if (verb < tokens.size() && tokens[verb].kind == TokenKind::Word && names_action_of(tokens[verb].lower, procedure.name))
    for (const OutputSpec& o : procedure.outputs)
      if (o.symbol == procedure.primary) return o.symbol;
  // "Where ...?" asks for a position: the one point the capability gives, shown by its x.
  if (!asked.where) return std::nullopt;
  // "Where is P?" of a point in a figure: the one verdict of its place ("inside / outside /
  // boundary"), where the capability gives no point.
  const auto place = [](const OutputSpec& o) {
    return o.meaning.find(" / ") != std::string::npos && o.meaning.find("inside") != std::string::npos;
  };
  if (procedure.outputs.size() == 1 && place(procedure.outputs[0])) return procedure.outputs[0].symbol;
  std::vector<const OutputSpec*> all;
  for (const OutputSpec& o : procedure.outputs) all.push_back(&o);
  if (std::optional<std::string> x = all.empty() ? std::nullopt : first_coordinate(all)) return x;
  // "Where do the two circles meet?": the points they meet at, shown from the first one's x.
  return only_output_opening(procedure, "x of the first ");
}

}  // namespace

namespace {

// "Solid angle of a cone ..., as a fraction of the full sphere?": the form the result is asked
// in, when it is a word of one output's symbol (fraction_of_sphere); none otherwise.
std::optional<std::string> asked_form(const Procedure& procedure, const std::vector<Token>& tokens) {
  for (size_t i = 0; i + 2 < tokens.size(); ++i) {
    if (tokens[i].lower != "as" || (tokens[i + 1].lower != "a" && tokens[i + 1].lower != "an") ||
        tokens[i + 2].kind != TokenKind::Word)
      continue;
    const std::string w = normalize_word(tokens[i + 2].lower);
    const OutputSpec* found = nullptr;
    for (const OutputSpec& o : procedure.outputs) {
      const std::vector<std::string> parts = symbol_parts(o.symbol);
      if (std::find(parts.begin(), parts.end(), w) == parts.end()) continue;
      if (found != nullptr) return std::nullopt;
      found = &o;
    }
    return found != nullptr ? std::optional<std::string>(found->symbol) : std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

// "classify triangle 9 9 9 by sides", "by its angles": of the outputs that classify by one
// criterion (by_sides, by_angles), the one whose criterion the question writes after "by".
// "by sides 3, 4 and 5" gives the values, not the criterion; a question that writes two
// criteria ("by its sides and angles") names neither.
std::optional<std::string> written_criterion(const Procedure& procedure, const std::vector<Token>& tokens) {
  const auto criterion_of = [](const OutputSpec& o) -> std::optional<std::string> {
    const std::vector<std::string> parts = symbol_parts(o.symbol);
    if (o.kind != "text" || parts.size() != 2 || parts[0] != "by" || parts[1].empty()) return std::nullopt;
    return parts[1];
  };
  const auto is_value = [](const Token& t) {
    return t.kind == TokenKind::Number || t.kind == TokenKind::List ||
           (t.kind == TokenKind::Symbol && (t.text == "=" || t.text == ":"));
  };
  std::optional<std::string> found;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Word || tokens[i].lower != "by") continue;
    // The words after "by", past "its", "the", "and", "or" and commas.
    for (size_t j = i + 1; j < tokens.size(); ++j) {
      const Token& t = tokens[j];
      if (t.kind == TokenKind::Symbol && t.text == ",") continue;
      if (t.kind != TokenKind::Word) break;
      if (t.lower == "its" || t.lower == "their" || t.lower == "the" || t.lower == "and" || t.lower == "or") continue;
      const OutputSpec* named = nullptr;
      for (const OutputSpec& o : procedure.outputs)
        if (criterion_of(o) == t.norm) named = &o;
      if (named == nullptr) break;
      if (j + 1 < tokens.size() && is_value(tokens[j + 1])) break;
      if (found && *found != named->symbol) return std::nullopt;
      found = named->symbol;
    }
  }
  return found;
}

namespace {

// Whether the word at `i` stands where a result is asked rather than where it says where or of
// what ("at the point t = 60", "the distance from the centroid", "with centroid (2, 3)"): the
// word before it, past an article, is no preposition or verb but an asking one, "is", "are" or
// "and".
bool stands_asked(const std::vector<Token>& tokens, size_t i) {
  const auto article = [](const Token& t) {
    return t.kind == TokenKind::Word &&
           (t.lower == "the" || t.lower == "a" || t.lower == "an" || t.lower == "its" || t.lower == "their");
  };
  while (i > 0 && article(tokens[i - 1])) --i;
  if (i == 0 || tokens[i - 1].kind != TokenKind::Word) return true;
  const std::string& before = tokens[i - 1].lower;
  return !is_stopword(before) || is_ask_word(before) || before == "is" || before == "are" || before == "and";
}

// Whether the name of a point at `i` states the point the question gives: a number after it,
// or one point after it alone or after "=" ("centroid (2, 3)", "centre = (0, 0)"). A colon or
// a dash before values, or a run of points, leaves it asked ("circumcentre: (1, 1), (9, 1),
// (3, 7)", "foot: (3, 1, 2), plane ...", "centroid (2, 1), (10, 3), (4, 8)").
bool states_point(const std::vector<Token>& tokens, size_t i) {
  size_t k = i + 1;
  if (k < tokens.size() && tokens[k].kind == TokenKind::Symbol && tokens[k].text == "=") ++k;
  if (k >= tokens.size()) return false;
  if (tokens[k].kind == TokenKind::Number) return true;
  if (tokens[k].kind != TokenKind::List) return false;
  return !(k + 2 < tokens.size() && tokens[k + 1].text == "," && tokens[k + 2].kind == TokenKind::List);
}

// Whether outputs are the coordinates of one point, x first: "x of the centroid", "y of the
// centroid"; "its x", "its y".
bool is_point(const std::vector<const OutputSpec*>& coordinates) {
  if (coordinates.size() < 2 || coordinates.size() > 3) return false;
  for (size_t k = 0; k < coordinates.size(); ++k)
    if (output_axis(*coordinates[k]) != static_cast<char>('x' + k)) return false;
  return true;
}

// The normalised words that name an output as the asked noun: its symbol's parts and the last
// head word of its meaning ("radius", "curvature").
WordSet own_noun_words(const OutputSpec& o) {
  WordSet words;
  for (std::string& part : symbol_parts(o.symbol))
    if (!part.empty()) insert_word(words, std::move(part));
  if (std::string last = last_head_word(o.meaning); !last.empty()) insert_word(words, std::move(last));
  return words;
}

}  // namespace

const OutputSpec* find_output(const Procedure& procedure, std::string_view symbol) {
  for (const OutputSpec& o : procedure.outputs)
    if (o.symbol == symbol) return &o;
  return nullptr;
}

std::optional<std::string> point_written(const Procedure& procedure, const std::vector<Token>& tokens) {
  std::vector<std::pair<std::string, std::vector<const OutputSpec*>>> points;
  for (const OutputSpec& o : procedure.outputs) {
    if (!output_axis(o)) continue;
    const std::string name = named_point(o);
    const auto same = std::ranges::find_if(points, [&](const auto& p) { return p.first == name; });
    if (same == points.end()) points.push_back({name, {&o}});
    else same->second.push_back(&o);
  }
  std::erase_if(points, [](const auto& p) { return !is_point(p.second); });
  const WordSet object = capability_object_words(procedure);
  const auto input_word = [&](const std::string& w) {
    return std::any_of(procedure.inputs.begin(), procedure.inputs.end(),
                       [&](const InputSpec& in) { return input_words(in).contains(w); });
  };
  const OutputSpec* found = nullptr;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Word) continue;
    const std::string& w = tokens[i].norm;
    const OutputSpec* named = nullptr;
    // "y coordinate" asks for that coordinate of the point; a letter after a sign may be a term
    // of an equation before it ("... 2z - 3 = 0 - y coordinate"), which leaves the point unread.
    const std::optional<char> axis =
        i > 0 && tokens[i - 1].kind == TokenKind::Word ? axis_word(tokens[i - 1].lower, "") : std::nullopt;
    if (axis && i > 1 && tokens[i - 2].kind == TokenKind::Symbol && tokens[i - 2].text != "," && tokens[i - 2].text != ":")
      continue;
    if (points.size() == 1 && (w == "point" || w == "coordinate")) {
      for (const OutputSpec* c : points[0].second)
        if (named == nullptr && (w == "point" || !axis || output_axis(*c) == axis)) named = c;
    } else {
      // A point named only "point" is told by its ordinal or its clause, which this does not read.
      for (const auto& [name, coordinates] : points)
        if (name == w && name != "point" && (!object.contains(w) || labels_values_after(procedure, tokens, i, i)))
          named = coordinates[0];
    }
    if (named == nullptr || input_word(w) || !stands_asked(tokens, i) || states_point(tokens, i)) continue;
    if (found != nullptr && found != named) return std::nullopt;
    found = named;
  }
  return found != nullptr ? std::optional<std::string>(found->symbol) : std::nullopt;
}

std::optional<std::string> find_asked_output(const Procedure& procedure, const std::vector<Token>& tokens) {
  if (std::optional<std::string> form = asked_form(procedure, tokens)) return form;
  // The longest name wins: "sum of the interior angles" is never its last words' "interior
  // angle", and a sum the capability does not give is no result of it.
  const CompoundAsked compound = read_compound_asked(procedure, tokens);
  if (!compound.ungiven.empty()) return std::nullopt;
  std::optional<std::string> named = named_output(procedure, tokens);
  // The compound replaces the capability's first result and an output read from the
  // compound's own words ("interior angle" of "sum of the interior angles"); another output
  // read from other words ("how wide is the longer side") stays for the checks to weigh.
  if (compound.output && named != compound.output) {
    if (!named || *named == procedure.primary) return compound.output;
    // So does an output read from the words of the capability's object: "hull" of "convex
    // hull number of vertices" names the figure, the count is the result.
    const WordSet object_words = capability_object_words(procedure);
    const std::vector<std::string> parts = symbol_parts(*named);
    if (std::all_of(parts.begin(), parts.end(), [&](const std::string& part) {
          return std::find(compound.words.begin(), compound.words.end(), part) != compound.words.end() ||
                 object_words.contains(normalize_word(part));
        }))
      return compound.output;
  }
  // "the angles of a triangle" asks for angles, not for the triangle's class by its angles.
  if (named && classifies_by_asked_noun(*named, tokens)) return std::nullopt;
  // A result named anywhere ("triangle (0,0), (8,0), (2,5) perimeter") is the asked one where
  // the reading fell back on the capability's first result or on a part of a word ("cap" of
  // "cap height 3"); a result asked by an adverb ("how wide is the longer side") stays.
  std::vector<const OutputSpec*> written = outputs_written(procedure, tokens);
  const std::vector<std::string> head = read_asked_phrase(tokens).words.head;
  if (!named) {
    // Nothing read from the asked words, which name no more than the object ("ellipse
    // perimeter: a 9, b 5" reads "perimeter" as the label of the values): the one result the
    // question writes where a result is asked, or the one point it names so ("circumcentre:
    // (1, 1), ...", "... - coordinates"). Otherwise the checks say what it names instead.
    std::optional<std::string> asked;
    if (written.size() == 1) asked = written[0]->symbol;
    else if (written.empty()) asked = point_written(procedure, tokens);
    const OutputSpec* output = asked ? find_output(procedure, *asked) : nullptr;
    if (output == nullptr) return std::nullopt;
    const WordSet object = capability_object_words(procedure);
    const WordSet own = output_words(*output);
    const bool object_only = std::all_of(head.begin(), head.end(), [&](const std::string& h) {
      const std::string w = normalize_word(h);
      return is_stopword(w) || is_generic_noun(w) || object.contains(w) || own.contains(w) ||
             (output_axis(*output) && (w == "point" || w == "coordinate"));
    });
    return object_only ? asked : std::nullopt;
  }
  // Where the reading fell back on the first result, a point named in the asked words before
  // the object's name ("centroid triangle (1, 1), ...") is written as the point its
  // coordinates are of, shown from the axis the words write or else its first.
  if (written.empty() && *named == procedure.primary) {
    const auto in_head = [&](std::string_view w) { return std::ranges::find(head, w) != head.end(); };
    // A point named only "point" is told by its ordinal or its clause, which this rule does
    // not read.
    std::vector<const OutputSpec*> coordinates;
    for (const OutputSpec& o : procedure.outputs)
      if (output_axis(o) && named_point(o) != "point" && in_head(named_point(o))) coordinates.push_back(&o);
    const auto axis_named = std::ranges::find_if(
        coordinates, [&](const OutputSpec* o) { return in_head(std::string(1, *output_axis(*o))); });
    if (!coordinates.empty() && first_coordinate(coordinates))
      written = {axis_named != coordinates.end() ? *axis_named : coordinates.front()};
    // Else a point named where a result is asked, before the values or after them ("triangle
    // centroid: (2, 1), ...", "ellipse point: a 8 b 3 ..."), unless the asked words name the
    // first result itself.
    const WordSet own = own_noun_words(*find_output(procedure, *named));
    const bool first_named = std::any_of(head.begin(), head.end(), [&](const std::string& h) { return own.contains(normalize_word(h)); });
    if (written.empty() && !first_named)
      if (const std::optional<std::string> point = point_written(procedure, tokens))
        written = {find_output(procedure, *point)};
  }
  if (written.size() != 1 || written[0]->symbol == *named) return named;
  // "the incentre and inradius": the point asked first is written too.
  if (point_written(procedure, tokens) == named) return named;
  const size_t clause = find_asked_clause(tokens).first;
  const bool by_adverb = clause < tokens.size() && tokens[clause].lower == "how";
  if (*named == procedure.primary || !by_adverb) return written[0]->symbol;
  return named;
}

}  // namespace ov
