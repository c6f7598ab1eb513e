// Checks of a capability reading against what the question asks.
//
// [SECTION] Asked result
// [SECTION] Telling words
// [SECTION] Sibling capabilities
// [SECTION] Meaning words
// [SECTION] Asked phrase
// [SECTION] Forms
#include "reader/internal/asked_checks.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <initializer_list>

#include "base/text.h"
#include "engine/units.h"
#include "reader/internal/asked_output.h"
#include "reader/internal/compound_names.h"
#include "reader/internal/equations.h"
#include "reader/internal/number_notation.h"
#include "reader/internal/phrases.h"
#include "reader/internal/placing.h"
#include "reader/internal/question_guards.h"
#include "reader/internal/values.h"
#include "reader/internal/word_context.h"

namespace ov {

namespace {

constexpr std::string_view NO_RESULT_NAMED = "the question does not name a result this capability gives";

void add_key_words(WordSet& set, std::string_view text) {
  for (std::string& w : key_words(text)) insert_word(set, std::move(w));
}

// The normalised parts of a word cut at every "-".
std::vector<std::string> dash_parts(std::string_view word) {
  std::vector<std::string> parts;
  for (std::string_view part : split_at_dashes(word)) parts.push_back(normalize_word(part));
  return parts;
}

bool is_plain_word(std::string_view w) { return is_stopword(w) || is_generic_noun(w); }

// The words of the choices of the procedure's choice inputs ("dodecahedron"): words of the
// capability as much as its name.
WordSet choice_words(const Procedure& procedure) {
  WordSet set;
  for (const InputSpec& in : procedure.inputs)
    if (in.type == InputType::Choice)
      for (const std::string& choice : in.choices) add_key_words(set, choice);
  return set;
}

// Whether the question writes the output's symbol as words with a point's label as written:
// "angle B", "the angle at B", "the angle of vertex B" for angle_B, where "B(5,0)" labels one
// of the question's points, or where the question labels none and its points are A, B, C in
// the order written, as the capability names them. A content word before "angle at B" ("the
// exterior angle at B") may make another result of it, which the output's own modifiers then
// have to tell.
bool writes_labelled_symbol(const std::vector<Token>& tokens, const std::string& symbol) {
  const size_t cut = symbol.rfind('_');
  if (cut == std::string::npos || cut == 0 || symbol.size() != cut + 2 || symbol[cut + 1] < 'A' || symbol[cut + 1] > 'Z')
    return false;
  const std::string label = symbol.substr(cut + 1);
  const std::vector<std::string> labels = point_labels(tokens);
  if (!labels.empty() && std::find(labels.begin(), labels.end(), label) == labels.end()) return false;
  const std::vector<std::string> parts = symbol_parts(symbol.substr(0, cut));
  for (size_t i = 0; i + parts.size() < tokens.size(); ++i) {
    bool run = true;
    for (size_t k = 0; k < parts.size() && run; ++k)
      run = tokens[i + k].kind == TokenKind::Word && normalize_word(tokens[i + k].lower) == parts[k];
    if (!run) continue;
    size_t at = i + parts.size();
    if (is_picking_word(tokens[at].lower) && at + 1 < tokens.size()) ++at;  // "angle at A", "angle of A"
    // A reading may have read "corner" as the capability's "vertices".
    const std::string_view vertex = singular_noun(tokens[at].lower);
    if ((vertex == "vertex" || vertex == "corner") && at + 1 < tokens.size() && at > i + parts.size())
      ++at;
    if (at > i + parts.size() && i > 0 && tokens[i - 1].kind == TokenKind::Word && !is_plain_word(tokens[i - 1].norm))
      continue;
    if (tokens[at].kind == TokenKind::Word && tokens[at].text == label) return true;
  }
  return false;
}

// The item a result lists one value of per vertex or point ("interior angle at each vertex":
// an angle; "hull vertices [x, y]": a vertex); none for a result of one value.
std::optional<std::string> listed_item(const OutputSpec& output) {
  if (output.kind != "text" || output.meaning.find(" / ") != std::string::npos) return std::nullopt;
  const std::vector<Token> meaning = model_text_tokens(output.meaning);
  const PhraseWords phrase = read_phrase_words(meaning, 0, meaning.size());
  if (phrase.head.empty()) return std::nullopt;
  const std::string item(singular_noun(normalize_word(phrase.head.back())));
  const bool each = std::any_of(meaning.begin(), meaning.end(), [](const Token& t) { return t.lower == "each"; });
  if (!each && item == phrase.head.back()) return std::nullopt;
  return item;
}

// "the angle at C", "the largest angle", "the first vertex": the asked phrase names one item
// of a listed result, which the list itself does not answer; "the angle at each vertex" and
// "the angles" ask for all of them.
std::optional<std::string> one_item_asked(const OutputSpec& output, const std::vector<Token>& tokens) {
  const std::optional<std::string> item = listed_item(output);
  if (!item) return std::nullopt;
  const PhraseWords phrase = read_asked_phrase(tokens).words;
  std::vector<std::string> head = phrase.head;
  // "angle A", "vertex C": the letter of one of them, after the item's noun.
  if (head.size() >= 2 && code_point_count(head.back()) == 1)
    for (size_t i = phrase.begin; i < phrase.end && i < tokens.size(); ++i)
      if (tokens[i].lower == head.back() && names_figure_part(tokens, i)) {
        head.pop_back();
        break;
      }
  // A plural asks for the list: "the angles", "the hull's vertices" (a plural read in the
  // capability's own words is left as the normaliser leaves it, "vertice").
  if (head.empty()) return std::nullopt;
  const std::string& asked = head.back();
  if (normalize_word(asked) != asked || singular_noun(asked) != asked || asked != *item) return std::nullopt;
  const auto [start, end] = find_asked_clause(tokens);
  for (size_t i = start; i < end && i < tokens.size(); ++i)
    if (tokens[i].lower == "each" || tokens[i].lower == "every" || tokens[i].lower == "all") return std::nullopt;
  return item;
}

// Words that pick one of several points by where it lies: "the upper one", "the left point".
constexpr std::array<std::string_view, 14> PLACE_WORDS = {"upper",    "lower",     "higher",   "highest", "lowest",
                                                         "top",      "bottom",    "left",     "right",   "leftmost",
                                                         "rightmost", "uppermost", "topmost", "lowermost"};

// "What is the y-coordinate of the upper one?" of the two points a capability gives as its
// first and second: which of them lies higher depends on the values, so neither is named. The
// place word, or none.
std::optional<std::string> point_picked_by_place(const OutputSpec& output, const std::vector<Token>& tokens) {
  if (output.meaning.find(" of the first ") == std::string::npos && output.meaning.find(" of the second ") == std::string::npos)
    return std::nullopt;
  // Points ordered by x are named by their side: the left one is the first.
  const bool by_x = output.meaning.find("ordered by x") != std::string::npos;
  const auto [start, end] = find_asked_clause(tokens);
  for (size_t i = start; i < end && i < tokens.size(); ++i) {
    const std::string& w = tokens[i].lower;
    if (tokens[i].kind != TokenKind::Word || std::find(PLACE_WORDS.begin(), PLACE_WORDS.end(), w) == PLACE_WORDS.end()) continue;
    const bool side = w.starts_with("left") || w.starts_with("right");
    if (!(by_x && side)) return w;
  }
  return std::nullopt;
}

// Adjectives that qualify a result without changing it, where the result is that one: the
// angle between two lines is the acute one ("0 to 90"), the angle between planes is their
// dihedral angle. "obtuse", "exterior" or "reflex" change the result and are none.
struct QualifyingWord {
  std::string_view word;
  std::string_view noun;  // the last head word of the output's meaning
  std::string_view says;  // what the output's meaning or the capability's name must say
};
constexpr std::array<QualifyingWord, 2> QUALIFYING_WORDS = {{{"acute", "angle", "0 to 90"},
                                                            {"dihedral", "angle", "planes"}}};

bool qualifies_result(const Procedure& procedure, const OutputSpec& output, std::string_view w) {
  for (const QualifyingWord& q : QUALIFYING_WORDS) {
    if (q.word != w) continue;
    const std::vector<Token> meaning = model_text_tokens(output.meaning);
    const PhraseWords phrase = read_phrase_words(meaning, 0, meaning.size());
    if (phrase.head.empty() || normalize_word(phrase.head.back()) != q.noun) return false;
    return output.meaning.find(q.says) != std::string::npos || procedure.name.find(q.says) != std::string::npos;
  }
  return false;
}

// A word that names the vertical coordinate the target gives: "height" or "high" of "at what
// height y", "how high above the x-axis", and the axis of "above the x-axis".
bool names_vertical(const OutputSpec& target, const std::vector<Token>& tokens, size_t p, std::string_view w) {
  const std::optional<char> axis = output_axis(target);
  if (axis != 'y' && axis != 'z') return false;
  if (w == "height" || w == "high") return true;
  return w == "axis" && p >= 2 && tokens[p - 1].lower == "the" &&
         (tokens[p - 2].lower == "above" || tokens[p - 2].lower == "below");
}

// An output whose symbol joins an input's symbol to other words ("slant_height" beside the
// input height, "base_radius" beside radius) is told from that input only by those words: the
// first of them that the question does not say ("at what height is the apex" of a cone asks
// the height it takes, never the slant height).
std::optional<std::string> unsaid_part_beside_input(const Procedure& procedure, const OutputSpec& output,
                                                    const std::vector<Token>& tokens) {
  const std::vector<std::string> parts = symbol_parts(output.symbol);
  if (parts.size() < 2) return std::nullopt;
  // A measure input only: "points" of interior_points is a list of vertices, not a count.
  const bool holds_input = std::any_of(procedure.inputs.begin(), procedure.inputs.end(), [&](const InputSpec& in) {
    return in.type == InputType::Number && std::find(parts.begin(), parts.end(), normalize_word(lower_case(in.symbol))) != parts.end();
  });
  if (!holds_input) return std::nullopt;
  const WordSet q = question_word_set(tokens);
  auto it = parts.begin();
  return next_new_content_word(it, parts.end(), q);
}

// A modifier of another output's head ("shorter" of "shorter side") that the asked clause
// says, and that neither the target's meaning nor the capability's name uses: "the length of
// the shorter side of the bounding rectangle" asks the shorter side, whatever noun the
// phrase reads first. Each such output with the first of its modifiers the clause says, in
// the capability's order; none when the clause says no such word.
// The normalised last head word of a meaning: "side" of "shorter side of that rectangle".
std::string head_noun(std::string_view meaning) {
  const std::vector<Token> tokens = model_text_tokens(meaning);
  const PhraseWords phrase = read_phrase_words(tokens, 0, tokens.size());
  return phrase.head.empty() ? std::string() : normalize_word(phrase.head.back());
}

// Whether the question writes the output's modifier right before its head noun: "shorter
// side" for "shorter side of that rectangle".
bool writes_head(const std::vector<Token>& tokens, const OutputSpec& output, const std::string& modifier) {
  const std::string noun = head_noun(output.meaning);
  for (size_t i = 0; i + 1 < tokens.size(); ++i)
    if (tokens[i].norm == modifier && tokens[i + 1].norm == noun) return true;
  return false;
}

// Whether a head word of the asked phrase, not a mere measure ("length", "size"), is a part of
// the output's symbol: "width" of "how wide", "sum" of interior_sum.
bool asked_names_output(const std::vector<Token>& tokens, const OutputSpec& output) {
  const std::vector<std::string> parts = symbol_parts(output.symbol);
  for (const std::string& h : read_asked_phrase(tokens).words.head) {
    const std::string w = normalize_word(h);
    if (!is_plain_word(w) && !is_measure_noun(w) && std::find(parts.begin(), parts.end(), w) != parts.end()) return true;
  }
  return false;
}

struct OtherModifier {
  const OutputSpec* output;
  std::string modifier;
};
std::vector<OtherModifier> asked_modifiers_of_others(const Procedure& procedure, const OutputSpec& target,
                                                     const std::vector<Token>& tokens) {
  const auto [start, end] = find_asked_clause(tokens);
  WordSet clause;
  for (size_t p = start; p < end && p < tokens.size(); ++p)
    if (tokens[p].kind == TokenKind::Word)
      for (std::string& part : dash_parts(tokens[p].lower)) insert_word(clause, std::move(part));
  if (clause.empty()) return {};
  WordSet own;
  add_key_words(own, target.meaning);
  add_key_words(own, procedure.name);
  for (const std::string& part : dash_parts(lower_case(procedure.name))) insert_word(own, part);
  std::vector<OtherModifier> found;
  for (const OutputSpec& o : procedure.outputs) {
    if (&o == &target) continue;
    const std::vector<Token> meaning = model_text_tokens(o.meaning);
    const PhraseWords phrase = read_phrase_words(meaning, 0, meaning.size());
    std::optional<std::string> modifier;
    for (size_t i = 0; i + 1 < phrase.head.size() && !modifier; ++i)
      for (std::string& m : dash_parts(phrase.head[i]))
        if (!modifier && !is_plain_word(m) && code_point_count(m) >= 3 && clause.contains(m) && !own.contains(m))
          modifier = std::move(m);
    if (modifier) found.push_back({&o, std::move(*modifier)});
  }
  return found;
}

}  // namespace

// [SECTION] Asked result

namespace {

bool is_part_noun(std::string_view w);

// Whether an input's meaning measures that part ("radius of the base"): the question asks the
// input itself ("the radius of the base of a cone").
bool names_input_part(const Procedure& procedure, const std::vector<Token>& tokens, size_t part) {
  size_t p = part;
  while (p > 0 && (tokens[p - 1].lower == "the" || tokens[p - 1].lower == "its" || tokens[p - 1].lower == "of")) --p;
  const std::string measure = p > 0 && p < part ? tokens[p - 1].norm : std::string();
  return std::any_of(procedure.inputs.begin(), procedure.inputs.end(), [&](const InputSpec& in) {
    const std::vector<std::string> words = key_words(in.meaning);
    const auto says = [&](const std::string& w) { return std::find(words.begin(), words.end(), w) != words.end(); };
    return says(tokens[part].norm) && (measure.empty() || says(measure));
  });
}

// The results that the asked phrase names alike, by the names that tell them apart: the surface
// area of a cylinder is its lateral and its total area, the medians of a triangle each of its
// three. `asked` gets the words that name them. Empty when the phrase names fewer than two.
std::vector<std::string> results_named_alike(const Procedure& procedure, const std::vector<Token>& tokens,
                                             std::string& asked) {
  const PhraseWords phrase = read_asked_phrase(tokens).words;
  // (normalised noun, as written): the head's last word, then the qualifier's ("the lengths of
  // the medians").
  std::vector<std::pair<std::string, std::string>> nouns;
  if (!phrase.head.empty()) {
    // The head as the question writes it ("surface area"); a head put together from words
    // apart ("how much canvas covers its sloping sides" asks an area) by its noun alone.
    const std::string head = join(phrase.head, " ");
    bool written = false;
    for (size_t p = phrase.begin; p + phrase.head.size() <= tokens.size() && !written; ++p) {
      written = true;
      for (size_t k = 0; k < phrase.head.size() && written; ++k) written = tokens[p + k].lower == phrase.head[k];
    }
    nouns.emplace_back(normalize_word(phrase.head.back()), written ? head : phrase.head.back());
  }
  for (const std::string& w : phrase.qualifier) nouns.emplace_back(normalize_word(w), w);
  for (const auto& [noun, written] : nouns) {
    std::vector<std::string> names;
    for (const OutputSpec& o : procedure.outputs) {
      const std::vector<std::string> parts = symbol_parts(o.symbol);
      if (std::find(parts.begin(), parts.end(), noun) == parts.end()) continue;
      // A meaning in words names the result as a question does ("median from vertex A"); one
      // written as a formula does not, and the symbol does ("lateral area").
      const std::string said = o.meaning.substr(0, o.meaning.find(" ("));
      const std::vector<std::string> said_words = key_words(said);
      std::string name = lower_case(o.symbol);
      std::replace(name.begin(), name.end(), '_', ' ');
      names.push_back(std::find(said_words.begin(), said_words.end(), noun) != said_words.end() ? said : name);
    }
    if (names.size() >= 2) {
      asked = written;
      return names;
    }
  }
  return {};
}

// "say 'lateral area' or 'total area'".
std::string say_one_of(const std::vector<std::string>& names) {
  std::string text = "say ";
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
    text += "'" + names[i] + "'";
  }
  return text;
}

// Whether the asked phrase writes a word of `words` only as the label of a value the question
// states ("triangle sides 6 8 10", "rectangle length = 3, width = 4"): a word of the phrase, or
// the word right after it, with a number after it. The question asks for nothing by that word.
bool labels_stated_value(const std::vector<Token>& tokens, const PhraseWords& phrase, const WordSet& words) {
  for (size_t p = phrase.begin; p <= phrase.end && p < tokens.size(); ++p) {
    if (tokens[p].kind != TokenKind::Word || !words.contains(tokens[p].norm)) continue;
    size_t v = p + 1;
    if (v < tokens.size() && tokens[v].kind == TokenKind::Symbol && (tokens[v].text == "=" || tokens[v].text == ":")) ++v;
    if (v < tokens.size() && tokens[v].kind == TokenKind::Number) return true;
  }
  return false;
}

// Results that a question asks for by name: the capability that gives none of them computes
// another quantity than the asked one.
constexpr std::array<std::string_view, 7> RESULT_NAMES = {"perimeter", "area",        "volume",  "circumference",
                                                          "circumradius", "inradius", "diagonal"};

}  // namespace

namespace {

// "the point nearest to (0, 0)": of a capability that gives a point's place in the list given
// ("position of the nearest point in the list") and the point itself ("its x", "its y"), the
// point, shown from its x. "Which of the points ...", "its position" or "index" ask the place.
std::optional<std::string> point_for_position(const Procedure& procedure, const OutputSpec& target,
                                              const std::vector<Token>& tokens) {
  if (!target.meaning.starts_with("position of ")) return std::nullopt;
  const AskedPhrase asked = read_asked_phrase(tokens);
  const auto point = [](const std::string& w) { return normalize_word(w) == "point"; };
  if (std::none_of(asked.words.head.begin(), asked.words.head.end(), point)) return std::nullopt;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const std::string& w = tokens[i].norm;
    if (w == "position" || w == "index" || w == "number" || w == "place" || w == "many") return std::nullopt;
    if (tokens[i].lower == "which" && i + 1 < tokens.size() && tokens[i + 1].lower == "of") return std::nullopt;
  }
  for (const OutputSpec& o : procedure.outputs)
    if (o.meaning == "its x") return o.symbol;
  return std::nullopt;
}

// [SECTION] Parts and particular results

// A part the question takes off the object: "an open-top cylinder", "a box with no lid",
// "open at one end", "a lidless tank".
constexpr std::array<std::string_view, 8> REMOVABLE_PARTS = {"top", "lid", "bottom", "base", "end", "ends", "cap", "cover"};
constexpr std::array<std::string_view, 3> PARTLESS = {"lidless", "topless", "bottomless"};

// Words that make a surface a part of the whole one ("the lateral surface", "the curved
// surface"), which a capability gives only where one of its results says so.
constexpr std::array<std::string_view, 2> PART_SURFACES = {"lateral", "curved"};

bool one_of_words(const auto& table, std::string_view w) { return std::find(table.begin(), table.end(), w) != table.end(); }

// The part the question leaves out, in its words ("the top ('open top')"); none without one.
std::optional<std::string> part_left_out(const std::vector<Token>& tokens) {
  const auto word = [&](size_t p) -> const std::string& {
    static const std::string none;
    return p < tokens.size() && tokens[p].kind == TokenKind::Word ? tokens[p].lower : none;
  };
  for (size_t p = 0; p < tokens.size(); ++p) {
    if (one_of_words(PARTLESS, word(p))) return "the object without its " + word(p).substr(0, word(p).size() - 4) + " ('" + word(p) + "')";
    // "open-top", "open-topped", "open-ended": one word; "open top", "open at the top": words.
    const std::vector<std::string_view> parts = split_at_dashes(word(p));
    if (parts.size() == 2 && parts[0] == "open") {
      std::string part(parts[1]);
      if (part.ends_with("ped")) part.resize(part.size() - 3);  // "topped"
      if (part.ends_with("ed")) part.resize(part.size() - 2);   // "ended"
      if (one_of_words(REMOVABLE_PARTS, part)) return "the object without its " + part + " ('" + word(p) + "')";
    }
    if (word(p) != "open" && word(p) != "no" && word(p) != "without") continue;
    size_t q = p + 1;
    if (word(p) == "open" && word(q) == "at") ++q;
    if (word(q) == "a" || word(q) == "an" || word(q) == "its" || word(q) == "the" || word(q) == "one" || word(q) == "both") ++q;
    if (!one_of_words(REMOVABLE_PARTS, word(q))) continue;
    std::string phrase;
    for (size_t k = p; k <= q; ++k) phrase += (k == p ? "" : " ") + tokens[k].lower;
    return "the object without its " + word(q) + " ('" + phrase + "')";
  }
  return std::nullopt;
}

// Whether the capability's name or some result of it says the word ("lateral" of lateral_area,
// "curved" of "Spherical cap: volume, curved area, base radius").
bool gives_word(const Procedure& procedure, std::string_view w) {
  const std::vector<std::string> name = key_words(procedure.name);
  if (std::find(name.begin(), name.end(), w) != name.end()) return true;
  for (const OutputSpec& o : procedure.outputs) {
    const std::vector<std::string> parts = symbol_parts(o.symbol);
    const std::vector<std::string> meaning = key_words(o.meaning);
    if (std::find(parts.begin(), parts.end(), w) != parts.end() || std::find(meaning.begin(), meaning.end(), w) != meaning.end())
      return true;
  }
  return false;
}

// Whether a number follows the half word at `p` ("half of 10", "half 10"): a half of the
// number, not of the object.
bool number_follows_share(const std::vector<Token>& tokens, size_t p) {
  if (p + 1 < tokens.size() && tokens[p + 1].kind == TokenKind::Number) return true;
  return p + 2 < tokens.size() && tokens[p + 1].lower == "of" && tokens[p + 2].kind == TokenKind::Number;
}

// A share of a figure written before it, at token `p`: "0.25 of a sphere", "10% of a sphere",
// and a share that the numbers' reading left unread there ("a third of a cylinder"), said as
// the part asked ("a share of the sphere ('0.25 of a sphere')"); none for a count ("3 of the
// spheres") or a share of another thing.
std::optional<std::string> share_of_figure(const std::vector<Token>& tokens, size_t p) {
  const Token& t = tokens[p];
  size_t of = p + 1;
  if (t.kind == TokenKind::Number) {
    if (of < tokens.size() && tokens[of].text == "%") ++of;
    else if (t.value >= 1.0) return std::nullopt;
  } else if (!is_unread_number(t)) {
    return std::nullopt;
  }
  if (of >= tokens.size() || tokens[of].lower != "of") return std::nullopt;
  size_t noun = of + 1;
  if (noun < tokens.size() && (tokens[noun].lower == "a" || tokens[noun].lower == "an" || tokens[noun].lower == "the" ||
                               tokens[noun].lower == "its" || tokens[noun].lower == "this"))
    ++noun;
  if (noun >= tokens.size() || tokens[noun].kind != TokenKind::Word) return std::nullopt;
  const std::string& w = tokens[noun].norm;
  const std::string figure = is_figure_word(w) ? w : std::string(figure_noun(w));
  if (figure.empty()) return std::nullopt;
  std::string written = t.text;
  for (size_t k = p + 1; k <= noun; ++k) written += (tokens[k].text == "%" ? "" : " ") + tokens[k].text;
  return "a share of the " + figure + " ('" + written + "')";
}

// A part of the object the question asks about, which no result of the capability gives:
// the object with a part left out, a cross-section, a half or a quarter of it however it is
// written ("half a sphere", "a semi-sphere", "a hemispherical bowl"), a share of it ("a third
// of a cylinder"), a surface named as a part ("the lateral surface" of a cube). None where the
// question asks for the whole, or a part some result gives ("the lateral surface area of a
// cylinder").
std::optional<std::string> part_asked(const Procedure& procedure, const std::vector<Token>& tokens) {
  if (std::optional<std::string> left_out = part_left_out(tokens)) return left_out;
  // A capability that reads a half of something itself ("half_angle") reads the word.
  const auto says_half = [](const std::string& text) { return lower_case(text).find("half") != std::string::npos; };
  const bool reads_half =
      std::any_of(procedure.inputs.begin(), procedure.inputs.end(),
                  [&](const InputSpec& in) { return says_half(in.symbol) || says_half(in.meaning); }) ||
      std::any_of(procedure.outputs.begin(), procedure.outputs.end(),
                  [&](const OutputSpec& o) { return says_half(o.symbol) || says_half(o.meaning); });
  const std::string own = lower_case(procedure.name);
  for (size_t p = 0; p < tokens.size(); ++p) {
    if (std::optional<std::string> share = share_of_figure(tokens, p)) return share;
    if (tokens[p].kind != TokenKind::Word) continue;
    const std::vector<std::string> parts = dash_parts(tokens[p].lower);
    const bool cross = (parts.size() == 2 && parts[0] == "cross" && parts[1] == "section") ||
                       (tokens[p].lower == "cross" && p + 1 < tokens.size() && tokens[p + 1].norm == "section");
    if (cross) return std::string("a cross-section");
    // "a semi-sphere", "a hemispherical bowl", "a quarter circle": however it is spelt.
    if (const std::optional<PrefixedFigure> part = prefixed_figure(tokens, p);
        part && !part->count && !(part->share == "a half" && reads_half) && own.find(part->written) == std::string::npos)
      return part->share + " of the " + part->figure + " ('" + part->written + "')";
    // "cut in half", "halved", "one half", "half a sphere"; not a half of a number ("half of
    // 10", which the related values read).
    const std::string& w = tokens[p].lower;
    if ((w == "half" || w == "halves" || w == "halved") && !reads_half && !number_follows_share(tokens, p))
      return "a half ('" + w + "')";
  }
  const PhraseWords asked = read_asked_phrase(tokens).words;
  for (const std::vector<std::string>* words : {&asked.head, &asked.qualifier})
    for (const std::string& w : *words)
      if (one_of_words(PART_SURFACES, w) && !gives_word(procedure, w)) return "the " + w + " surface alone";
  return std::nullopt;
}

// Words that pick one of many results of one kind ("the smallest circle", "the closest pair"),
// in groups of words that pick the same one. A capability named by such a word computes that
// one only; a question that does not say so may ask for any other ("a circle passes through
// (1, 2) and (5, 2)" has a radius of 2 or more).
constexpr std::array<std::array<std::string_view, 14>, 6> PICKING_WORDS = {{
    {"smallest", "minimum", "minimal", "least", "min", "shortest", "tightest"},
    {"largest", "maximum", "maximal", "greatest", "max", "longest", "biggest"},
    {"nearest", "closest"},
    {"farthest", "furthest", "distant"},
    {"enclosing", "encloses", "enclose", "encircling", "encircles", "containing", "contains", "contain", "covering",
     "covers", "cover", "bounding", "bounds", "around"},
    {"convex", "hull"},
}};

const std::array<std::string_view, 14>* picking_group(std::string_view w) {
  for (const auto& group : PICKING_WORDS)
    if (!w.empty() && std::find(group.begin(), group.end(), w) != group.end()) return &group;
  return nullptr;
}

// The words of the capability's name before " of " or a bracket, its head noun last ("Smallest
// enclosing circle of points": smallest, enclosing, circle).
std::vector<std::string> name_head_words(const Procedure& procedure) {
  std::string_view head = procedure.name;
  head = head.substr(0, std::min(head.find(" of "), head.find(" (")));
  std::vector<std::string> words;
  for (const std::string& w : split_word_tokens(model_text_tokens(lower_case(head))))
    for (std::string& part : dash_parts(w)) words.push_back(std::move(part));
  return words;
}

// The words of the capability's name that pick its result: those before its head noun ("Smallest
// enclosing circle of points": smallest, enclosing); none for a capability named otherwise
// ("Area of the intersection of two convex polygons", "Is a polygon convex?").
std::vector<std::string> picking_words(const Procedure& procedure) {
  std::vector<std::string> words = name_head_words(procedure);
  if (!words.empty()) words.pop_back();
  std::erase_if(words, [](const std::string& w) { return picking_group(w) == nullptr; });
  return words;
}

// The groups of the smallest and the largest: the one they pick is particular, while a
// figure "enclosing" points or "around" them may be any of many.
bool is_superlative_group(const std::array<std::string_view, 14>* group) {
  return group == &PICKING_WORDS[0] || group == &PICKING_WORDS[1];
}

// The other part of what the capability computes: "the major arc" beside the arc of the angle
// stated, "the larger segment", "the reflex angle" of a sector whose angle is given. (An angle
// other than the one a result gives is weighed with the results: "the reflex angle between
// two lines".)
constexpr std::array<std::string_view, 6> OTHER_PART_WORDS = {"major", "larger", "greater", "bigger", "longer", "reflex"};
constexpr std::array<std::string_view, 4> PARTED_NOUNS = {"arc", "segment", "sector", "angle"};

// What is left of the object once a part is taken away: "the remaining part", "the rest of
// the circle", "the area left".
constexpr std::array<std::string_view, 4> REMAINDER_WORDS = {"remaining", "remainder", "leftover", "remains"};

// The word at `p` that asks for what remains; empty for any other ("the left tangent").
std::string remainder_word(const std::vector<Token>& tokens, size_t p) {
  const std::string& w = tokens[p].lower;
  if (tokens[p].kind != TokenKind::Word) return {};
  if (one_of_words(REMAINDER_WORDS, w)) return w;
  const bool next_word = p + 1 < tokens.size() && tokens[p + 1].kind == TokenKind::Word;
  if (w == "rest" && next_word && tokens[p + 1].lower == "of") return w;
  // "volume left", "what is left", "left over": no noun after it.
  const std::string_view after = next_word ? std::string_view(tokens[p + 1].lower) : std::string_view();
  // A side or a way to move is no remainder: "to the left", "turn left", "3 units left".
  const auto before = [&](std::initializer_list<std::string_view> words) {
    if (p == 0) return false;
    if (tokens[p - 1].kind == TokenKind::Number) return true;
    for (const std::string_view b : words)
      if (tokens[p - 1].lower == b) return true;
    return false;
  };
  if (w == "left" && before({"the", "turn", "turns", "turned", "rotate", "rotated", "shift", "shifted", "move", "moved", "moves",
              "go", "goes", "slide", "slid", "translate", "translated", "unit", "units", "far", "lower", "upper"}))
    return {};
  if (w == "left" && (!next_word || after == "over" || after == "after" || after == "in" || after == "when" ||
                      after == "once" || after == "of"))
    return w;
  return {};
}

// Whether the number after the words at `p` is labelled by them: "a reflex angle of 260°"
// gives the reflex angle itself.
bool labels_number(const std::vector<Token>& tokens, size_t p) {
  for (size_t q = p + 1; q < tokens.size() && q <= p + 3; ++q) {
    if (tokens[q].kind == TokenKind::Number) return true;
    const std::string& w = tokens[q].lower;
    if (w != "of" && w != "is" && w != "=" && w != ":" && w != "measuring") return false;
  }
  return false;
}

}  // namespace

void check_particular_result(const Procedure& procedure, const std::vector<Token>& tokens, Candidate& candidate) {
  // The words the question must say: the name's picking words, the picking words of its
  // results' meanings ("smallest pairwise distance"), the head of a bracketed second name
  // ("diameter of a point set"), and any word of their groups.
  // Where the name picks the smallest or the largest, that word is the one the question must
  // say: a circle "around" or "enclosing" points, a "bounding box", may be any of many.
  std::vector<std::string> named = picking_words(procedure);
  const bool superlative = std::any_of(named.begin(), named.end(),
                                       [](const std::string& w) { return is_superlative_group(picking_group(w)); });
  if (superlative)
    std::erase_if(named, [](const std::string& w) { return !is_superlative_group(picking_group(w)); });
  if (!named.empty()) {
    std::vector<const std::array<std::string_view, 14>*> groups;
    for (const std::string& w : named) groups.push_back(picking_group(w));
    for (const OutputSpec& o : procedure.outputs)
      for (const std::string& w : key_words(o.meaning))
        if (const auto* group = picking_group(w); group != nullptr && (!superlative || is_superlative_group(group)))
          groups.push_back(group);
    std::vector<std::string> said;
    if (const size_t open = procedure.name.find(" ("); open != std::string::npos) {
      const std::vector<Token> second = model_text_tokens(procedure.name.substr(open + 2));
      const PhraseWords phrase = read_phrase_words(second, 0, second.size());
      if (!phrase.head.empty()) said.push_back(normalize_word(phrase.head.back()));
    }
    for (const auto* group : groups)
      for (std::string_view w : *group)
        if (!w.empty()) said.emplace_back(w);
    const bool says = std::any_of(tokens.begin(), tokens.end(), [&](const Token& t) {
      if (t.kind != TokenKind::Word) return false;
      for (const std::string& part : dash_parts(t.lower))
        if (std::find(said.begin(), said.end(), part) != said.end()) return true;
      return std::find(said.begin(), said.end(), t.norm) != said.end();
    });
    if (!says)
      return withhold_values(candidate, procedure, "the question does not say '" + join(named, "' or '") +
                                                       "', and this capability computes that one of many");
    // The one picked is a figure of its own ("the smallest enclosing circle", "the least-area
    // rectangle"), which the question must name: the smallest convex region around trees is
    // their hull, not a rectangle around them.
    const std::string figure = normalize_word(name_head_words(procedure).back());
    const bool named_figure = std::any_of(tokens.begin(), tokens.end(), [&](const Token& t) {
      return t.kind == TokenKind::Word && t.norm == figure;
    });
    if (is_figure_word(figure) && !named_figure)
      return withhold_values(candidate, procedure, "the question does not name the " + figure +
                                                       " that this capability picks among many");
  }
  const auto says = [&](std::string_view w) {
    return std::any_of(procedure.outputs.begin(), procedure.outputs.end(),
                       [&](const OutputSpec& o) { return o.meaning.find(w) != std::string::npos; }) ||
           lower_case(procedure.name).find(w) != std::string::npos;
  };
  // A reflex angle is the other part only of an angle the capability takes.
  const bool takes_angle = std::any_of(procedure.inputs.begin(), procedure.inputs.end(), [](const InputSpec& in) {
    const std::vector<std::string> words = key_words(in.meaning);
    return std::find(words.begin(), words.end(), "angle") != words.end();
  });
  for (size_t p = 0; p < tokens.size(); ++p) {
    if (const std::string left = remainder_word(tokens, p); !left.empty() && !says(left))
      return withhold_values(candidate, procedure, "the question asks for what remains ('" + left +
                                                       "'), the other part than the one this capability gives");
    if (p + 1 >= tokens.size() || !one_of_words(OTHER_PART_WORDS, tokens[p].lower) ||
        !one_of_words(PARTED_NOUNS, tokens[p + 1].norm))
      continue;
    const std::string& w = tokens[p].lower;
    if (says(w) || (w == "reflex" && (!takes_angle || labels_number(tokens, p + 1)))) continue;
    return withhold_values(candidate, procedure, "the question asks for the " + w + " " + tokens[p + 1].lower +
                                                     ", the other part than the one this capability gives");
  }
}

void check_asked_result(const Procedure& procedure, const std::vector<Token>& tokens, Candidate& candidate) {
  candidate.target = find_asked_output(procedure, tokens);
  if (const std::optional<std::string> part = part_asked(procedure, tokens))
    return withhold_values(candidate, procedure, "the question asks about " + *part + ", and this capability computes " +
                                                     whole_results(procedure));
  if (!candidate.target) {
    if (const CompoundAsked compound = read_compound_asked(procedure, tokens); !compound.ungiven.empty())
      return withhold_values(candidate, procedure, "the question asks for the '" + compound.ungiven +
                                                       "', which this capability does not give; it computes " +
                                                       whole_results(procedure));
    // "the angles of a triangle with sides 3, 4, 5": the values themselves, which a result that
    // classifies by them does not give.
    for (const OutputSpec& o : procedure.outputs)
      if (classifies_by_asked_noun(o.symbol, tokens)) {
        const std::vector<std::string> parts = symbol_parts(o.symbol);
        WordSet noun;
        insert_word(noun, parts.back());
        const bool labels = labels_stated_value(tokens, read_asked_phrase(tokens).words, noun);
        return withhold_values(candidate, procedure,
                               labels ? "the question states the " + parts.back() + "s and asks for nothing"
                                      : "the question asks for the " + parts.back() + "s, not a classification by them");
      }
    // "the area of the base of a cone": a measure of a part of the object, which no result of
    // the capability gives, so none of the question's values belongs in its form.
    for (size_t i = 0; i + 1 < tokens.size(); ++i)
      if (tokens[i].kind == TokenKind::Word && is_part_noun(tokens[i].norm) && tokens[i + 1].lower == "of" &&
          !names_input_part(procedure, tokens, i))
        return withhold_values(candidate, procedure, "the question asks about the " + tokens[i].norm +
                                                         ", of which this capability gives no result");
    // A question that asks for something this capability does not give is not its question;
    // one that asks for nothing in particular is left to the asked-phrase check. One that
    // names several of its results alike is told which words name one.
    std::string alike;
    const std::vector<std::string> names = results_named_alike(procedure, tokens, alike);
    const std::string why = names.empty() ? std::string(NO_RESULT_NAMED)
                                          : "the question asks for the " + alike + ", which this capability gives as " +
                                                (names.size() == 2 ? std::string("two")
                                                 : names.size() == 3 ? std::string("three")
                                                                     : std::to_string(names.size())) +
                                                " results: " + say_one_of(names);
    if (read_asked_phrase(tokens).words.head.empty())
      candidate.doubts.push_back(why);
    else
      withhold_values(candidate, procedure, why);
    return;
  }
  const OutputSpec* output = find_output(procedure, *candidate.target);
  if (output == nullptr) return;
  if (const std::optional<std::string> item = one_item_asked(*output, tokens))
    return withhold_values(candidate, procedure, "the question asks for one " + *item + ", and this capability gives every " +
                                                     *item + " as one list");
  if (const std::optional<std::string> place = point_picked_by_place(*output, tokens))
    return withhold_values(candidate, procedure, "the question picks the '" + *place +
                                                     "' point, and this capability orders its points otherwise");
  // Two results named anywhere in the question leave the one asked in doubt.
  if (const std::vector<const OutputSpec*> written = outputs_written(procedure, tokens);
      written.size() > 1 && std::find(written.begin(), written.end(), output) == written.end()) {
    candidate.doubts.push_back("the question names the " + written[0]->symbol + " and the " + written[1]->symbol +
                               ", not one result");
    return;
  }
  // "the directed distance from P to Q": a result from one set to the other, which the
  // symmetric one is not; without the set it starts at, no result of the capability is asked.
  const bool directed = std::any_of(tokens.begin(), tokens.end(), [](const Token& t) { return t.lower == "directed"; });
  const bool gives_directed = std::any_of(procedure.outputs.begin(), procedure.outputs.end(),
                                          [](const OutputSpec& o) { return o.symbol.starts_with("from_"); });
  if (const std::optional<std::string> point = point_for_position(procedure, *output, tokens)) {
    candidate.target = *point;
    output = find_output(procedure, *point);
  }
  if (directed && gives_directed && !output->symbol.starts_with("from_"))
    return withhold_values(candidate, procedure,
                           "the question asks for a directed result and does not say from which set of this "
                           "capability's it starts");
  if (const std::vector<OtherModifier> others = asked_modifiers_of_others(procedure, *output, tokens); !others.empty()) {
    // One other result the words write whole ("the shorter side") is the one asked, and this
    // capability gives it, unless the asked noun names the target itself: "how long" or "the
    // length of" measures the shorter side, while "how wide is the longer side" and "the sum of
    // the exterior angles" ask for the width and a sum.
    if (others.size() > 1 || !writes_head(tokens, *others[0].output, others[0].modifier) ||
        asked_names_output(tokens, *output)) {
      candidate.doubts.push_back("the question asks for the '" + others[0].modifier + "' one, another result than " +
                                 output->symbol);
      return;
    }
    output = others[0].output;
    candidate.target = output->symbol;
  }
  if (std::optional<std::string> missing = unsaid_part_beside_input(procedure, *output, tokens)) {
    candidate.doubts.push_back("the result is the '" + *missing + "' one, which the question does not say");
    return;
  }
  const std::vector<Token> meaning = model_text_tokens(output->meaning);
  const PhraseWords phrase = read_phrase_words(meaning, 0, meaning.size());
  if (phrase.head.size() < 2) return;
  // Modifiers of the output's head ("lateral" of "lateral surface area") that the question
  // leaves out say that it may want a sibling result.
  std::vector<std::string> parts;
  for (size_t i = 0; i + 1 < phrase.head.size(); ++i)
    for (std::string& p : dash_parts(phrase.head[i])) parts.push_back(std::move(p));
  // Only a sibling result needs telling apart: another output whose head shares the noun
  // ("lateral area" beside "total area"). A question that writes the output's own symbol
  // ("width") names it whatever its modifiers.
  const std::string noun = normalize_word(phrase.head.back());
  WordSet q = question_word_set(tokens);
  // "How long is the box?" asks its length as surely as "the length of the box": the noun of
  // the asked phrase, an adverb's included, is written too.
  for (const std::string& h : read_asked_phrase(tokens).words.head) insert_word(q, normalize_word(h));
  const bool shared = std::any_of(procedure.outputs.begin(), procedure.outputs.end(), [&](const OutputSpec& o) {
    if (&o == output) return false;
    const std::vector<Token> other = model_text_tokens(o.meaning);
    const PhraseWords words = read_phrase_words(other, 0, other.size());
    return std::any_of(words.head.begin(), words.head.end(), [&](const std::string& w) { return normalize_word(w) == noun; });
  });
  if (!shared || q.contains(normalize_word(lower_case(output->symbol))) || writes_labelled_symbol(tokens, output->symbol))
    return;
  auto it = parts.begin();
  if (std::optional<std::string> missing = next_new_content_word(it, parts.end(), q))
    candidate.doubts.push_back("the result is the '" + *missing + "' one, which the question does not say");
}

// [SECTION] Telling words

namespace {

constexpr std::array<std::string_view, 30> OPERATOR_WORDS = {
    "divided", "divide",     "ratio",    "times",    "plus",       "minus",   "multiplied", "multiply",
    "product", "squared",    "square",   "root",     "twice",      "double",  "triple",     "half",
    "adding",  "add",        "subtract", "subtracting", "difference", "quotient", "reciprocal", "inverse",
    "percent", "percentage", "fraction", "proportion", "total",      "combined"};

// Ordinary words of place, amount, order and form that any capability's question may use
// ("inside the triangle", "centred at the origin", "one turn", "a unit sphere", "the first
// vertex"): they name no object or result of their own, so they tell no capability from
// another. Counts ("two", "three") are ordinary too.
constexpr std::array<std::string_view, 17> ORDINARY_WORDS = {
    "inside", "origin", "one",      "shape",   "around", "unit",  "whole",  "full",  "above",
    "along",  "enclosed", "enclose", "first", "second", "third", "fourth", "last"};

// The parts of a solid or figure a measure can be of.
constexpr std::array<std::string_view, 10> PART_NOUNS = {"face", "base", "top", "bottom", "lid",
                                                         "side", "end",  "wall", "floor",  "roof"};

bool is_part_noun(std::string_view w) { return std::find(PART_NOUNS.begin(), PART_NOUNS.end(), w) != PART_NOUNS.end(); }

bool is_ordinary_word(std::string_view w) {
  return std::find(ORDINARY_WORDS.begin(), ORDINARY_WORDS.end(), w) != ORDINARY_WORDS.end() || is_count_word(w);
}

// "total surface area", "total face area", "curved surface area": "total" and "surface"
// before the area of a capability that gives an area name that area whole, not a sum of the
// question's values ("the total volume of three spheres") nor the surface of another
// capability.
bool names_whole_area(const Procedure& procedure, const std::vector<Token>& tokens, size_t p, std::string_view w) {
  if (w != "total" && w != "surface") return false;
  size_t next = p + 1;
  if (w == "total" && next < tokens.size() && (tokens[next].norm == "surface" || tokens[next].norm == "face")) ++next;
  if (next >= tokens.size() || tokens[next].norm != "area") return false;
  return std::any_of(procedure.outputs.begin(), procedure.outputs.end(), [](const OutputSpec& o) {
    const std::vector<std::string> parts = symbol_parts(o.symbol);
    return std::find(parts.begin(), parts.end(), "area") != parts.end();
  });
}

bool is_capital_letter(char32_t c) {
  if (c >= 'A' && c <= 'Z') return true;
  return c >= 0xC0 && u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_UPPERCASE);
}

// "ABC", "P1": two characters or more, capitals and digits, at least one letter.
bool is_all_capitals(const Token& t) {
  if (t.kind != TokenKind::Word) return false;
  size_t pos = 0, count = 0;
  bool letter = false;
  while (pos < t.text.size()) {
    const char32_t c = next_code_point(t.text, pos);
    ++count;
    if (is_capital_letter(c)) {
      letter = true;
    } else if (!(c >= '0' && c <= '9')) {
      return false;
    }
  }
  return count >= 2 && letter;
}

std::optional<size_t> cap_position(const AskIndex& index, std::string_view key) {
  for (size_t i = 0; i < index.caps.size(); ++i)
    if (index.caps[i].key == key) return i;
  return std::nullopt;
}

// Whether a number follows the word at `p`, past "of", "is", "the" and "its" ("half of 10",
// "diameters 10 and 6").
bool number_follows(const std::vector<Token>& tokens, size_t p) {
  for (size_t q = p + 1; q < tokens.size() && q <= p + 3; ++q) {
    if (tokens[q].kind == TokenKind::Number) return true;
    const std::string& w = tokens[q].lower;
    if (w != "of" && w != "is" && w != "the" && w != "its") return false;
  }
  return false;
}

// A word that fills a value rather than saying what is asked: the unit right after a
// number ("3 cm"), a label before "=" or ":" ("a1 = 1"), the measure a number states
// ("base diameters 10 and 6", which the numbers' own check weighs), and the operation that
// relates a number to another value ("half of 10", "3 times"), which the check of related
// values reads.
bool fills_value(const std::vector<Token>& tokens, size_t p) {
  if (tokens[p].kind != TokenKind::Word) return false;
  if (p + 1 < tokens.size() && tokens[p + 1].kind == TokenKind::Symbol &&
      (tokens[p + 1].text == "=" || tokens[p + 1].text == ":"))
    return true;
  if (p > 0 && tokens[p - 1].kind == TokenKind::Number && units_parse(tokens[p].text).has_value()) return true;
  const bool operation = std::find(OPERATOR_WORDS.begin(), OPERATOR_WORDS.end(), tokens[p].norm) != OPERATOR_WORDS.end();
  if (operation && p > 0 && tokens[p - 1].kind == TokenKind::Number) return true;
  return (operation || !measure_named(tokens[p]).empty()) && number_follows(tokens, p);
}

// Whether the irregular plural `w` ("radii") names inputs of the procedure: two or more of
// them say its singular ("outer radius", "inner radius"). One cone radius is no "radii".
bool takes_several(const Procedure& procedure, std::string_view w) {
  const std::string_view one = singular_noun(w);
  if (one == w) return false;
  size_t count = 0;
  for (const InputSpec& in : procedure.inputs) {
    const std::vector<std::string> words = key_words(in.meaning);
    count += std::find(words.begin(), words.end(), one) != words.end() ? 1 : 0;
  }
  return count >= 2;
}

// "the Earth's surface", "the surface of the globe": the surface of an object that the
// capability mentions is where its points lie, not the surface area of another capability.
template <class Mentions>
bool surface_of_own_object(const std::vector<Token>& tokens, size_t p, const Mentions& mentions) {
  if (tokens[p].norm != "surface") return false;
  if (p > 0 && tokens[p - 1].kind == TokenKind::Word && tokens[p - 1].lower.ends_with("'s") && mentions(tokens[p - 1].norm))
    return true;
  size_t q = p + 1;
  if (q >= tokens.size() || tokens[q].lower != "of") return false;
  if (++q < tokens.size() && tokens[q].lower == "the") ++q;
  return q < tokens.size() && tokens[q].kind == TokenKind::Word && mentions(tokens[q].norm);
}

bool is_word_at(const std::vector<Token>& tokens, size_t p) { return p < tokens.size() && tokens[p].kind == TokenKind::Word; }

// A telling word the capability does not know: the question is another capability's, and
// none of its values belongs in this one's form.
void lacks_word(const Procedure& procedure, Candidate& candidate, std::string_view w) {
  candidate.lacks_word = true;
  withhold_values(candidate, procedure, "the question asks about '" + std::string(w) + "', which this capability does not mention");
}

}  // namespace

void check_telling_words(const AskIndex& index, const Procedure& procedure, const std::vector<Token>& tokens,
                         float distinct_threshold, Candidate& candidate) {
  const std::optional<size_t> cap = cap_position(index, procedure.key);
  if (!cap) return;
  // The capability's words: its fields, its choices and the parts of its symbols ("total" of
  // total_area, "width" of the width it gives).
  WordSet own = choice_words(procedure);
  for (const OutputSpec& o : procedure.outputs) {
    for (std::string& part : symbol_parts(o.symbol))
      if (!part.empty()) insert_word(own, std::move(part));
    // "diagonals count": a capability that counts says "count".
    if (is_count(o)) insert_word(own, "count");
  }
  const auto has_word = [&](std::string_view w) {
    return cap_has_word(index.caps, *cap, w) || own.contains(w) || candidate.value_words.contains(w);
  };
  // A kind of the capability's own object ("trapezoid" of a polygon) is its word too, and so
  // is a plural that the normaliser leaves ("radii") where it takes two or more of the thing,
  // and the singular of such a plural it says ("vertex" of "triangle vertices A, B, C").
  // A coordinate axis is a line: "the z-axis" is one of the lines a capability of lines takes.
  const auto mentions = [&](const std::string& w) {
    return has_word(w) || takes_several(procedure, w) || names_kind_of_own_object(index, procedure, w) ||
           (w == "axis" && has_word("line")) ||
           (irregular_plural(w) != w && has_word(irregular_plural(w)));
  };
  const auto [start, end] = find_asked_clause(tokens);
  for (size_t p = 0; p < tokens.size(); ++p) {
    const Token& t = tokens[p];
    if (!is_all_capitals(t) || fills_value(tokens, p)) continue;
    const std::string& w = t.norm;
    if (index.naming_words.contains(w) && !mentions(w)) return lacks_word(procedure, candidate, w);
  }
  // The signs of an equation ("y = 2x + 1") are its terms, not a question of sums.
  std::vector<unsigned char> in_equation(tokens.size(), 0);
  for (const LinearEquation& eq : find_linear_equations(tokens))
    for (size_t t = eq.begin; t < eq.end; ++t) in_equation[t] = 1;
  for (const PolynomialEquation& eq : find_polynomial_equations(tokens))
    for (size_t t = eq.begin; t < eq.end; ++t) in_equation[t] = 1;
  for (const ParametricLine& line : find_parametric_lines(tokens))
    for (size_t t = line.begin; t < line.end; ++t) in_equation[t] = 1;
  for (const CircleEquation& eq : find_circle_equations(tokens))
    for (size_t t = eq.begin; t < eq.end; ++t) in_equation[t] = 1;
  for (const auto& [begin, end] : find_letter_forms(tokens))
    for (size_t t = begin; t < end; ++t) in_equation[t] = 1;
  // "How close do their paths come?": the paths are the named objects' own, no new object.
  const auto [mover_begin, mover_end] = possessed_mover(tokens);
  for (size_t t = mover_begin; t < mover_end; ++t) in_equation[t] = 1;
  // Outside the asked clause, the object the question names ("A cylinder has radius 3 and
  // height 10. What is its volume?") still tells: a distinctive head noun of some capability's
  // name that this capability does not mention says the question is about another object.
  for (size_t p = 0; p < tokens.size(); ++p) {
    if (p == start) p = std::max(start, end);
    if (p >= tokens.size()) break;
    const Token& t = tokens[p];
    if (t.kind != TokenKind::Word || fills_value(tokens, p) || in_equation[p]) continue;
    const std::string& w = t.norm;
    if (index.name_heads.contains(w) && !is_ordinary_word(w) && index.word_weight(w) >= distinct_threshold &&
        index.descriptive_words.contains(w) && !mentions(w))
      return lacks_word(procedure, candidate, w);
  }
  const OutputSpec* target = candidate.target ? find_output(procedure, *candidate.target) : nullptr;
  for (size_t p = start; p < end && p < tokens.size(); ++p) {
    const Token& t = tokens[p];
    if (fills_value(tokens, p) || in_equation[p]) continue;
    if (t.kind == TokenKind::Symbol && t.text.size() == 1 && std::string_view("/+*|").find(t.text[0]) != std::string_view::npos)
      return lacks_word(procedure, candidate, t.text);
    if (t.kind != TokenKind::Word || surface_of_own_object(tokens, p, mentions)) continue;
    // "in square km" of a capability whose own value is in km ("'Earth' means 6371 km"): the
    // unit of its area, no square.
    if ((t.lower == "square" || t.lower == "cubic") && is_word_at(tokens, p + 1) && !is_stopword(tokens[p + 1].lower) &&
        units_parse(tokens[p + 1].text) && mentions(tokens[p + 1].lower))
      continue;
    const bool capitals = is_all_capitals(t);
    for (std::string_view part : split_at_dashes(t.lower)) {
      const std::string w = normalize_word(without_apostrophes(part));
      if (is_stopword(w) || code_point_count(w) < 2 || is_ordinary_word(w) || is_generic_noun(w) ||
          names_whole_area(procedure, tokens, p, w))
        continue;
      if (target != nullptr && (qualifies_result(procedure, *target, w) || names_vertical(*target, tokens, p, w))) continue;
      if (p > 0 && is_edge_of(tokens[p - 1].norm, w) && mentions(tokens[p - 1].norm)) continue;  // "sloping side"
      // Only a word that names some capability tells: the story's nouns ("fountain", "walls")
      // and the words of a capability's meanings ("inner", "acute") name no other one.
      // "lies outside the triangle" asks the rest of what the capability measures.
      const bool complement = w == "outside" && is_word_at(tokens, p + 1) &&
                              (tokens[p + 1].lower == "the" || tokens[p + 1].lower == "of" || tokens[p + 1].lower == "a");
      const bool telling = capitals || complement ||
                           std::find(OPERATOR_WORDS.begin(), OPERATOR_WORDS.end(), w) != OPERATOR_WORDS.end() ||
                           (index.word_weight(w) >= distinct_threshold && index.naming_words.contains(w));
      // "lat 40.7": a measure word names the capability's noun ("latitude").
      if (telling && !mentions(w) && !mentions(std::string(measure_noun(w))))
        return lacks_word(procedure, candidate, w);
    }
  }
}

// [SECTION] Sibling capabilities

namespace {

// The words of an answer that is one of listed values ("inside / outside / boundary"; "yes /
// no" of convex): the values and the output's symbol. Such words state a verdict about the
// given objects and never describe them, unlike "segments" or "lines", which may be either.
WordSet verdict_words(const OutputSpec& output) {
  WordSet set;
  if (output.meaning.find(" / ") == std::string::npos) return set;
  add_key_words(set, output.meaning);
  insert_word(set, normalize_word(lower_case(output.symbol)));
  for (std::string& part : symbol_parts(output.symbol))
    if (!part.empty()) insert_word(set, std::move(part));
  return set;
}

// The question asks for a verdict this reading gives by a word that no result of the
// sibling has, and the sibling finds nothing the question asks ("Is the point inside the
// triangle?": a location, never a barycentric weight; "is the pentagon convex?", no hull).
// A sibling that gives the asked result too stays a doubt: "the area of the triangle" is as
// much a spherical triangle's.
bool told_by_result(const Procedure& procedure, const Procedure& sibling, const std::vector<Token>& tokens,
                    const WordSet& q, const Candidate& candidate) {
  if (!candidate.target) return false;
  const OutputSpec* target = find_output(procedure, *candidate.target);
  if (target == nullptr) return false;
  const WordSet verdict = verdict_words(*target);
  if (verdict.empty() || find_asked_output(sibling, tokens)) return false;
  WordSet theirs;
  for (const OutputSpec& o : sibling.outputs) {
    add_key_words(theirs, o.meaning);
    for (std::string& part : symbol_parts(o.symbol))
      if (!part.empty()) insert_word(theirs, std::move(part));
  }
  for (const std::string& w : verdict)
    if (!is_plain_word(w) && code_point_count(w) > 1 && q.contains(w) && !theirs.contains(w)) return true;
  return false;
}

// Prefixes that make a word of the same thing: "circumcentre" is a centre, "inradius" a
// radius; "triangle" is no angle.
constexpr std::array<std::string_view, 7> SAME_THING_PREFIXES = {"circum", "in", "ex", "ortho", "semi", "hemi", "sub"};

// Whether `word` is `w` or `w` with one of those prefixes.
bool names_same_thing(std::string_view word, std::string_view w) {
  if (word == w) return true;
  if (!word.ends_with(w)) return false;
  const std::string_view prefix = word.substr(0, word.size() - w.size());
  return std::find(SAME_THING_PREFIXES.begin(), SAME_THING_PREFIXES.end(), prefix) != SAME_THING_PREFIXES.end();
}

// The asked noun's own words pick this reading's result over the sibling's ("the smallest
// distance among the points": "smallest pairwise distance", never the farthest pair's
// "largest pairwise distance"; "distance", which no result of a convex hull is): a word of
// the asked head that this reading's target means and the sibling's result does not, and no
// word of the head the other way round. The sibling's result is the one the question asks of
// it, else all of its results; its name counts as its result too, and a word that one of its
// words makes with a prefix is its word ("centre" of "circumcentre": the circle through three
// points is no smallest enclosing circle). A word that the sibling's inputs use may describe the given
// objects rather than the result, and tells nothing. "The area of the triangle" is as much a
// spherical triangle's area: no word tells them apart.
bool told_by_asked_words(const Procedure& procedure, const Procedure& sibling, const std::vector<Token>& tokens,
                         const Candidate& candidate) {
  if (!candidate.target) return false;
  const OutputSpec* target = find_output(procedure, *candidate.target);
  if (target == nullptr) return false;
  const auto says = [](const WordSet& set, const std::string& w) {
    return std::any_of(set.begin(), set.end(), [&](const std::string& t) { return names_same_thing(t, w); });
  };
  WordSet ours, objects;
  add_key_words(ours, target->meaning);
  for (const InputSpec& in : sibling.inputs) add_key_words(objects, in.meaning);
  std::vector<std::string> head;
  for (const std::string& h : read_asked_phrase(tokens).words.head) {
    std::string w = normalize_word(h);
    if (!is_plain_word(w) && code_point_count(w) >= 2 && !objects.contains(w)) head.push_back(std::move(w));
  }
  // The sibling's asked result is worked out only when a word of the head is this reading's.
  if (std::none_of(head.begin(), head.end(), [&](const std::string& w) { return says(ours, w); })) return false;
  WordSet theirs;
  const std::optional<std::string> asked = find_asked_output(sibling, tokens);
  add_key_words(theirs, sibling.name);
  for (const OutputSpec& o : sibling.outputs)
    if (!asked || o.symbol == *asked) add_key_words(theirs, o.meaning);
  bool ours_only = false;
  for (const std::string& w : head) {
    const bool mine = says(ours, w), their = says(theirs, w);
    if (their && !mine) return false;
    ours_only = ours_only || (mine && !their);
  }
  return ours_only;
}

// "the angle at C" of a triangle's corners: the question writes the target with the letter
// of a vertex ("angle C", "the angle at vertex C" for angle_C), and the sibling gives no
// result of one vertex (a polygon's angles come as one list).
bool told_by_vertex(const Procedure& sibling, const std::vector<Token>& tokens, const Candidate& candidate) {
  if (!candidate.target || !writes_labelled_symbol(tokens, *candidate.target)) return false;
  const std::string vertex = candidate.target->substr(candidate.target->rfind('_'));
  return std::none_of(sibling.outputs.begin(), sibling.outputs.end(),
                      [&](const OutputSpec& o) { return o.symbol.ends_with(vertex); });
}

// A list this reading took that the sibling's input of the same name cannot hold: six
// corners are a polygon's, never a triangle's. Nor can a sibling that reads no equation of
// the question hold the curve or line this reading took from one ("the curve y = 0.5x^2 + x"
// is no pair of places on a sphere; "the y-axis" no parabola y = f(x)).
bool told_by_values(const Procedure& sibling, const std::vector<Token>& tokens, const Candidate& candidate) {
  if (candidate.equation_read && !reads_an_equation(sibling, tokens)) return true;
  for (const auto& [symbol, value] : candidate.inputs) {
    if (!value.is_json() || !value.json.is_array()) continue;
    for (const InputSpec& in : sibling.inputs)
      if (in.symbol == symbol && !fits_list_input(value.json, in)) return true;
  }
  return false;
}

// Every content word of a capability's texts: name, topic, keywords, inputs' and outputs'
// meanings and choices.
WordSet capability_words(const Procedure& procedure) {
  WordSet set = choice_words(procedure);
  add_key_words(set, procedure.name);
  add_key_words(set, procedure.topic);
  for (const std::string& k : procedure.keywords) add_key_words(set, k);
  for (const InputSpec& in : procedure.inputs) add_key_words(set, in.meaning);
  for (const OutputSpec& o : procedure.outputs) add_key_words(set, o.meaning);
  return set;
}

// The question describes a value only this reading takes: a distinctive word of one of its
// inputs' meanings ("lat/lon" of a spherical triangle's vertices, "sphere" of its radius)
// that nothing of the sibling says.
bool told_by_inputs(const AskIndex& index, const Procedure& procedure, const Procedure& sibling, const WordSet& q) {
  const float threshold = distinct_threshold(index.caps.size());
  std::vector<std::string> distinct;  // the sibling's words are gathered only when needed
  for (const InputSpec& in : procedure.inputs)
    for (std::string& w : key_words(in.meaning))
      if (code_point_count(w) > 1 && !is_plain_word(w) && q.contains(w) && index.word_weight(w) >= threshold)
        distinct.push_back(std::move(w));
  if (distinct.empty()) return false;
  const WordSet theirs = capability_words(sibling);
  return std::any_of(distinct.begin(), distinct.end(), [&](const std::string& w) { return !theirs.contains(w); });
}

// The question names the plain kind this capability is of, and the sibling is a kind of it
// marked by a word the question does not say: "area of triangle 0 0, 10 0, 3 7" is of a
// "Triangle from vertex coordinates", never of a "spherical triangle". This capability's name
// must open with the noun itself ("Triangle from ...", "Triangle in space"), and the question
// must say nothing that only the sibling's values take ("lat/lon", "sphere"), and no word
// that this capability's texts and documented questions do not know ("on the globe").
bool plain_kind_of(const AskIndex& index, const Procedure& procedure, const Procedure& sibling, const WordSet& q,
                   const std::vector<Token>& tokens) {
  const std::vector<Token> name = tokenize_question(lower_case(procedure.name));
  if (name.empty() || name[0].kind != TokenKind::Word) return false;
  if (name.size() > 1 && name[1].kind == TokenKind::Word && name[1].lower != "from" && name[1].lower != "in") return false;
  const std::string noun = normalize_word(name[0].lower);
  if (!q.contains(noun)) return false;
  const WordSet own = content_word_set(procedure.name);
  const std::vector<std::string> theirs = split_word_tokens(tokenize_question(lower_case(sibling.name)));
  for (size_t i = 1; i < theirs.size(); ++i) {
    const std::string marker = normalize_word(theirs[i - 1]);
    if (normalize_word(theirs[i]) != noun || is_plain_word(marker) || code_point_count(marker) < 3) continue;
    if (own.contains(marker) || q.contains(marker)) continue;
    if (told_by_inputs(index, sibling, procedure, q)) return false;
    WordSet known = capability_words(procedure);
    for (const std::string& text : procedure.questions) add_key_words(known, text);
    // The adverb of "how big is its area" asks; it says nothing of the object.
    for (size_t i = 0; i + 1 < tokens.size(); ++i)
      if (tokens[i].lower == "how" && tokens[i + 1].kind == TokenKind::Word) insert_word(known, tokens[i + 1].norm);
    return std::all_of(q.begin(), q.end(), [&](const std::string& w) {
      return is_plain_word(w) || code_point_count(w) < 3 || known.contains(w);
    });
  }
  return false;
}

}  // namespace

void check_sibling_words(const AskIndex& index, const Pack& pack, const Procedure& procedure,
                         const std::vector<Token>& tokens, Candidate& candidate) {
  std::vector<std::string> siblings;
  const auto add_keys = [&](const std::map<InputSignature, std::vector<std::string>>& keys_by,
                            const InputSignature& signature) {
    auto it = keys_by.find(signature);
    if (it == keys_by.end()) return;
    for (const std::string& key : it->second)
      if (std::find(siblings.begin(), siblings.end(), key) == siblings.end()) siblings.push_back(key);
  };
  add_keys(index.signatures, input_signature(procedure.inputs, true));
  add_keys(index.full_signatures, input_signature(procedure.inputs, false));
  if (siblings.size() < 2) return;

  // The words people write for a measure say its noun too: "48 inches wide" says a width.
  WordSet q = question_word_set(tokens);
  for (const Token& t : tokens)
    if (t.kind == TokenKind::Word && measure_noun(t.norm) != t.norm) insert_word(q, std::string(measure_noun(t.norm)));
  const WordSet own = content_word_set(procedure.name);
  // "the lines" says "two lines" as well: the plural of the noun the name counts; so does the
  // noun written twice ("the circle centred at ... and the circle centred at ...").
  bool says_two = false;
  {
    const std::vector<std::string> name = split_word_tokens(model_text_tokens(lower_case(procedure.name)));
    const std::vector<std::string> written = split_word_tokens(tokens);
    for (size_t i = 0; i + 1 < name.size(); ++i) {
      if (name[i] != "two" || !name[i + 1].ends_with("s")) continue;
      const std::string one = name[i + 1].substr(0, name[i + 1].size() - 1);
      says_two = says_two || std::find(written.begin(), written.end(), name[i + 1]) != written.end() ||
                 std::count(written.begin(), written.end(), one) >= 2;
    }
  }
  size_t examined = 0;
  for (const std::string& key : siblings) {
    if (key == procedure.key) continue;
    if (examined++ == 64) break;
    const Procedure* sibling = pack.find_procedure(key);
    if (sibling == nullptr) continue;
    const WordSet theirs = content_word_set(sibling->name);
    // A word that ends one of theirs names their kind too: "circle" tells no smallest
    // enclosing circle from a circumcircle, nor "radius" an inradius.
    const auto names_theirs = [&](const std::string& w) {
      return std::any_of(theirs.begin(), theirs.end(), [&](const std::string& t) { return t.ends_with(w); });
    };
    std::vector<std::string> telling;
    for (const std::string& w : own)
      if (!names_theirs(w)) telling.push_back(w);
    if (telling.empty()) continue;
    std::sort(telling.begin(), telling.end());
    const bool told = std::any_of(telling.begin(), telling.end(),
                                  [&](const std::string& w) {
                                    return q.contains(w) || says_verb_of(q, w) || (w == "two" && says_two);
                                  }) ||
                      told_by_result(procedure, *sibling, tokens, q, candidate) ||
                      told_by_asked_words(procedure, *sibling, tokens, candidate) ||
                      told_by_inputs(index, procedure, *sibling, q) || told_by_values(*sibling, tokens, candidate) ||
                      told_by_vertex(*sibling, tokens, candidate) ||
                      plain_kind_of(index, procedure, *sibling, q, tokens);
    if (!told) {
      const std::string why = "the question does not say '" + telling[0] + "', which tells this capability from " +
                              sibling->name;
      // Not told apart, the question's values are as much the sibling's, whose result this
      // capability's form would not compute.
      return withhold_values(candidate, procedure, why);
    }
  }
}

// [SECTION] Meaning words

namespace {

// Words that turn a question around in ways the reader does not follow.
constexpr std::array<std::string_view, 27> MEANING_WORDS = {
    "no",      "not",      "nor",      "cant",     "dont",     "isnt",      "wont",          "omit",
    "never",   "arent",    "except",   "ignore",   "rather",   "cannot",    "doesnt",        "without",
    "neither", "instead",  "neglect",  "ignoring", "shouldnt", "omitting",  "excluding",     "clockwise",
    "neglecting", "anticlockwise", "counterclockwise"};

// A word that an input's meaning itself uses says what the capability already assumes: a
// rotation whose angle is "counterclockwise positive" reads "counterclockwise", and
// "anticlockwise", its other spelling. A word an assumption quotes as one the capability
// reads ("'clockwise' in a question makes it negative") is read as it says.
bool reads_meaning_word(const Procedure& procedure, std::string_view word) {
  const std::string_view own = word == "anticlockwise" ? std::string_view("counterclockwise") : word;
  for (const InputSpec& in : procedure.inputs)
    for (const std::string& w : split_word_tokens(model_text_tokens(in.meaning)))
      if (w == own) return true;
  const std::string quoted = "'" + std::string(word) + "' in a question";
  return std::any_of(procedure.assumptions.begin(), procedure.assumptions.end(),
                     [&](const std::string& a) { return a.find(quoted) != std::string::npos; });
}

}  // namespace

std::optional<std::string> unread_meaning_word(const Procedure* procedure, const std::vector<Token>& tokens) {
  for (const Token& t : tokens) {
    // "a no-fly zone", "a no-go area": a compound of "no" names a kind of thing, it denies nothing.
    if (t.kind != TokenKind::Word || t.lower.starts_with("no-")) continue;
    for (std::string_view part : split_at_dashes(t.lower)) {
      std::string w = without_apostrophes(part);
      if (std::find(MEANING_WORDS.begin(), MEANING_WORDS.end(), w) == MEANING_WORDS.end()) continue;
      // Only the first such word is weighed.
      if (procedure != nullptr && reads_meaning_word(*procedure, w)) return std::nullopt;
      return w;
    }
  }
  return std::nullopt;
}

std::string meaning_word_reason(std::string_view word) {
  return "the word '" + std::string(word) + "' changes the meaning in a way this reader does not read";
}

void check_meaning_words(const Procedure& procedure, const std::vector<Token>& tokens, Candidate& candidate) {
  if (const std::optional<std::string> word = unread_meaning_word(&procedure, tokens))
    withhold_values(candidate, procedure, meaning_word_reason(*word));
}

// [SECTION] Asked phrase

namespace {

// Whether the head word at token `at` is the letter the target's meaning writes after the
// same noun: "mean curvature H" as in "mean curvature H (upward normal ...)". A vertex
// ("angle B" beside "interior angle at B") is no such letter.
bool writes_symbol_of(const OutputSpec& target, const std::vector<Token>& tokens, size_t at, const std::string& h) {
  if (at == 0 || at >= tokens.size() || tokens[at].lower != h || code_point_count(h) > 2) return false;
  const std::vector<Token> meaning = model_text_tokens(target.meaning);
  for (size_t i = 1; i < meaning.size(); ++i)
    if (meaning[i].kind == TokenKind::Word && meaning[i].text == tokens[at].text && meaning[i - 1].lower == tokens[at - 1].lower)
      return true;
  return false;
}

// Whether the capital `label` (written lower-case) labels a point the question gives: "P(1, 1)",
// "P = (1, 1)", "P: (1, 1)".
bool labels_given_point(const std::vector<Token>& tokens, std::string_view label) {
  for (size_t i = 0; i + 1 < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Word || tokens[i].lower != label || tokens[i].text == tokens[i].lower) continue;
    size_t next = i + 1;
    if (tokens[next].text == "=" || tokens[next].text == ":") ++next;
    if (next < tokens.size() && tokens[next].kind == TokenKind::List && tokens[next].text.starts_with("(")) return true;
  }
  return false;
}

WordSet input_words_of(const Procedure& procedure) {
  WordSet set;
  for (const InputSpec& in : procedure.inputs) add_key_words(set, in.meaning);
  return set;
}

// "Which two points are nearest to (5, 5)?": a count of two or more before the asked noun
// asks for that many of them. Only a capability whose name counts them ("Closest pair of
// points", "Intersection of two circles", "Tangents from a point") gives more than one.
bool asks_several(const Procedure& procedure, const std::vector<Token>& tokens, const PhraseWords& phrase) {
  if (phrase.head.empty() || phrase.begin == 0 || phrase.begin > tokens.size()) return false;
  const Token& before = tokens[phrase.begin - 1];
  // The count opens the asked phrase ("which two", "the three"): "rectangle 9 by 40 diagonal"
  // and "r=2.5 volume" end in a value, not a count.
  if (phrase.begin < 2) return false;
  const Token& opener = tokens[phrase.begin - 2];
  if (opener.kind != TokenKind::Word || !(is_ask_word(opener.lower) || opener.lower == "the")) return false;
  const bool several = before.kind == TokenKind::Number
                           ? before.value >= 2.0
                           : before.kind == TokenKind::Word && is_count_word(before.lower) && before.lower != "zero" &&
                                 before.lower != "one";
  if (!several) return false;
  const std::string noun = normalize_word(phrase.head.back());
  for (const Token& t : model_text_tokens(lower_case(procedure.name))) {
    if (t.kind != TokenKind::Word) continue;
    if (t.lower == "pair" || t.lower == "two" || t.lower == "both") return false;
    if (t.lower != t.norm && t.norm == noun) return false;  // the plural of the asked noun
  }
  return true;
}

// Whether the head word at token `at` is the target's symbol, written as the capability
// writes it ("t", "d"; "T" is no "t"), and no input has that symbol.
bool writes_own_symbol(const Procedure& procedure, const OutputSpec& target, const std::vector<Token>& tokens,
                       size_t at) {
  if (at >= tokens.size() || tokens[at].kind != TokenKind::Word || tokens[at].text != target.symbol) return false;
  return std::none_of(procedure.inputs.begin(), procedure.inputs.end(),
                      [&](const InputSpec& in) { return in.symbol == target.symbol; });
}

// What the words right before the number at `p` name it ("radius 2", "whose volume is 50",
// "slant height = 5"), as the capability's own words say it; empty where they name no measure.
std::string value_noun(const Procedure& procedure, const std::vector<Token>& tokens, size_t p) {
  size_t k = p;
  while (k > 0 && ((tokens[k - 1].kind == TokenKind::Word && is_stopword(tokens[k - 1].lower)) ||
                   (tokens[k - 1].kind == TokenKind::Symbol && (tokens[k - 1].text == "=" || tokens[k - 1].text == ":"))))
    --k;
  if (k == 0) return {};
  const std::string noun = measure_named(tokens[k - 1]);
  if (noun.empty() || k < 2 || tokens[k - 2].kind != TokenKind::Word) return noun;
  // "slant height 5" of a cone: the modifier makes a result of a noun an input shares.
  const std::string& modifier = tokens[k - 2].norm;
  if (is_stopword(modifier) || input_words_of(procedure).contains(modifier)) return noun;
  for (const OutputSpec& o : procedure.outputs) {
    const std::vector<std::string> parts = symbol_parts(o.symbol);
    if (std::find(parts.begin(), parts.end(), modifier) != parts.end() &&
        std::find(parts.begin(), parts.end(), noun) != parts.end())
      return modifier + " " + noun;
  }
  return noun;
}

bool names_result(const Procedure& procedure, const std::string& noun) {
  return std::any_of(procedure.outputs.begin(), procedure.outputs.end(), [&](const OutputSpec& o) {
    WordSet words;
    add_key_words(words, o.meaning);
    for (std::string& part : symbol_parts(o.symbol))
      if (!part.empty()) insert_word(words, std::move(part));
    const std::vector<std::string> nouns = key_words(noun);
    return !nouns.empty() && std::all_of(nouns.begin(), nouns.end(), [&](const std::string& w) { return words.contains(w); });
  });
}

// Why the number at `p` stays out of the form of a capability asked for its input `asked`, where
// its own words tell: the other input or the result they name it.
std::optional<std::string> asked_input_value_reason(const Procedure& procedure, const std::vector<Token>& tokens,
                                                    size_t p, const std::string& asked) {
  const std::string noun = value_noun(procedure, tokens, p);
  if (noun.empty() || noun == asked) return std::nullopt;
  if (noun.find(' ') == std::string::npos && input_words_of(procedure).contains(noun))
    return noun + " is an input of this capability, but the question asks for the " + asked +
           ", another input, which it does not solve for";
  if (names_result(procedure, noun)) return noun + " is a result of this capability, not one of its inputs";
  return std::nullopt;
}

std::string asks_for_input(const std::string& asked) {
  return "the question asks for the " + asked + ", an input of this capability, which it does not solve for";
}

// The number token of the question a quoted value is: its text, or its text and unit ("2 cm"),
// else its value; each token once, in the question's order.
std::optional<size_t> quoted_number(const std::vector<Token>& tokens, const std::vector<WrittenNumber>& written,
                                    const std::string& piece, std::vector<unsigned char>& used) {
  for (size_t p = 0; p < tokens.size(); ++p)
    if (!used[p] && tokens[p].kind == TokenKind::Number && tokens[p].text == piece) return used[p] = 1, p;
  for (size_t p = 0; p < tokens.size(); ++p)
    if (!used[p] && tokens[p].kind == TokenKind::Number && p + 1 < tokens.size() &&
        value_unit_after(tokens, p).has_value() && piece.starts_with(tokens[p].text) &&
        piece.size() > tokens[p].text.size() && piece[tokens[p].text.size()] == ' ')
      return used[p] = 1, p;
  for (size_t p = 0; p < tokens.size(); ++p)
    if (!used[p] && tokens[p].kind == TokenKind::Number && tokens[p].text != piece &&
        stated_text(Json::number(tokens[p].value), written) == piece)
      return used[p] = 1, p;
  return std::nullopt;
}

// Gives each plain number a sentence quotes its own reason: a value said before to be left out
// for a reason of another question ("the words around it do not tell which input" of "radius 2")
// is told what its words make it to this one. A sentence quoting anything but the question's
// numbers is kept as it is.
void retell_values(const Procedure& procedure, const std::vector<Token>& tokens, const std::vector<WrittenNumber>& written,
                   const std::string& asked, std::vector<UnplacedValue>& values) {
  std::vector<UnplacedValue> told;
  for (UnplacedValue& value : values) {
    std::vector<unsigned char> used(tokens.size(), 0);
    std::vector<std::pair<std::string, std::string>> pieces;  // (stated, why)
    bool all = true;
    for (size_t from = 0; all && from <= value.stated.size();) {
      const size_t comma = std::min(value.stated.find(", ", from), value.stated.size());
      const std::string piece = value.stated.substr(from, comma - from);
      from = comma + 2;
      const std::optional<size_t> p = quoted_number(tokens, written, piece, used);
      if (!p) {
        all = false;
        break;
      }
      // A value its words do not tell keeps a reason said of it alone, unless that one denied
      // the question names what it asks; one said of several is of the values it was quoted with.
      const std::optional<std::string> told_why = asked_input_value_reason(procedure, tokens, *p, asked);
      const bool alone = value.stated == piece && value.why != NO_RESULT_NAMED;
      pieces.emplace_back(piece, told_why ? *told_why : alone ? value.why : asks_for_input(asked));
    }
    if (!all || pieces.empty()) {
      told.push_back(std::move(value));
      continue;
    }
    // One sentence per reason, in the order the values were quoted.
    std::vector<UnplacedValue> grouped;
    for (auto& piece : pieces) {
      const auto same = std::find_if(grouped.begin(), grouped.end(), [&](const UnplacedValue& g) { return g.why == piece.second; });
      if (same == grouped.end()) grouped.push_back({piece.first, piece.second});
      else same->stated += ", " + piece.first;
    }
    for (UnplacedValue& g : grouped) told.push_back(std::move(g));
  }
  values = std::move(told);
}

// The question asks for `asked`, an input of this capability, which takes it and never solves
// for it from the rest: every value stays out of the form, each told what its own words make
// it, and `why` says what the question asks. A sentence of an earlier check that the question
// names no result ("height of a cylinder with radius 2 and volume 50" names volume) is this one.
void leave_values_of_asked_input(const Procedure& procedure, const std::vector<Token>& tokens, const std::string& asked,
                                 const std::string& why, Candidate& candidate) {
  for (const auto& input : InputList(candidate.inputs)) {
    const auto read = std::find_if(candidate.value_positions.begin(), candidate.value_positions.end(),
                                   [&](const auto& at) { return at.first == input.first; });
    // A value no double holds is quoted as written and told so, as every value taken out is.
    const bool unheld = std::any_of(candidate.unheld_texts.begin(), candidate.unheld_texts.end(),
                                    [&](const auto& text) { return text.first == input.first; }) ||
                        std::any_of(candidate.beyond_numbers.begin(), candidate.beyond_numbers.end(),
                                    [&](const auto& number) { return number.first == input.first; });
    if (unheld || read == candidate.value_positions.end() || read->second >= tokens.size() ||
        tokens[read->second].kind != TokenKind::Number)
      continue;
    const size_t at = read->second;
    withhold_value_at(candidate, procedure, at, stated_text(input_value_to_json(input.second), candidate.written),
                      asked_input_value_reason(procedure, tokens, at, asked).value_or(asks_for_input(asked)));
  }
  std::vector<std::string> rest;
  for (const auto& input : candidate.inputs) rest.push_back(input.first);
  const bool withheld = withhold_inputs(candidate, procedure, rest, why);
  std::erase(candidate.doubts, std::string(NO_RESULT_NAMED));
  if (!withheld && std::find(candidate.doubts.begin(), candidate.doubts.end(), why) == candidate.doubts.end())
    candidate.doubts.push_back(why);
  retell_values(procedure, tokens, candidate.written, asked, candidate.unplaced);
  retell_values(procedure, tokens, candidate.written, asked, candidate.free_numbers);
}

}  // namespace

void check_asked_phrase(const AskIndex& index, const Procedure& procedure, const std::vector<Token>& tokens,
                        Candidate& candidate) {
  const AskedPhrase asked_phrase = read_asked_phrase(tokens);
  const PhraseWords& phrase = asked_phrase.words;
  // A yes/no or choice question ("Is the triangle ... isosceles or scalene?") names no
  // quantity: its clause alone must name the result.
  // "Where does (5, 5) go ...?" asks the point the capability gives, named by no noun.
  const bool where_point = asked_phrase.where && candidate.target && find_output(procedure, *candidate.target) != nullptr &&
                           output_axis(*find_output(procedure, *candidate.target));
  // "triangle perimeter: (2, 1), ...", "circumcentre: (1, 1), ...": the asked phrase ends
  // before a name it reads as the label of the values, which names the target all the same
  // where it is the one result, or the one point, the question writes so.
  const OutputSpec* target = candidate.target ? find_output(procedure, *candidate.target) : nullptr;
  const auto written_target = [&] {
    if (target == nullptr) return false;
    const std::vector<const OutputSpec*> written = outputs_written(procedure, tokens);
    return written.size() == 1 ? written[0] == target : written.empty() && point_written(procedure, tokens) == target->symbol;
  };
  if (phrase.head.empty() && (asked_phrase.asked || !candidate.target) && !where_point && !written_target())
    candidate.doubts.emplace_back("the question does not say which quantity it asks for");

  if (asks_several(procedure, tokens, phrase))
    withhold_values(candidate, procedure, "the question asks for several " + phrase.head.back() + ", and this capability gives one");

  WordSet asked;
  for (const std::string& w : phrase.head) insert_content_word(asked, w);
  // "the barycentric coordinate of P" where P = (1, 1) is given: the point the result is of,
  // which asks for none of its coordinates.
  for (const std::string& w : phrase.qualifier)
    if (code_point_count(w) != 1 || !labels_given_point(tokens, w)) insert_content_word(asked, w);

  if (candidate.target) {
    WordSet t;
    if (target != nullptr) {
      add_key_words(t, target->meaning);
      insert_word(t, normalize_word(lower_case(target->symbol)));
    }
    const size_t shared = count_shared_words(asked, t);
    candidate.reader_score = static_cast<float>(shared) + (*candidate.target == procedure.primary ? 1.5f : 0.0f);
    // The output's symbol parts say what it is too: "slant height" asks for slant_height,
    // not for the input height.
    if (target != nullptr)
      for (std::string& part : symbol_parts(target->symbol))
        if (!part.empty()) insert_word(t, std::move(part));
    // "the x-coordinate of a rotation of the point": the asked noun is the target's axis with
    // its coordinate, and the words after it that an input shares say what it is of.
    if (target != nullptr)
      if (const std::optional<char> axis = output_axis(*target))
        for (const std::string& w : phrase.head)
          if (w == std::string(1, *axis) + "-coordinate") insert_word(t, normalize_word(w));
    // "perimeter of triangle vertices ...": a head word that names the target asks for it,
    // however many of the words after it an input shares.
    WordSet head;
    for (const std::string& w : phrase.head) insert_content_word(head, w);
    size_t named = count_shared_words(asked, t);
    bool head_names_target = count_shared_words(head, t) > 0;
    const auto input_asked = [&](const InputSpec& in) {
      if (head_names_target && count_shared_words(head, input_words(in)) == 0) return false;
      return count_shared_words(asked, input_words(in)) > named;
    };
    // Its words, where the question writes the target so, count as asked; they only add to
    // the target's share, so an input passed over before stays passed over.
    bool widened = false;
    // "Where do the lines ... intersect": the phrase is the subject, a position is asked.
    for (const InputSpec& in : procedure.inputs) {
      if (asked_phrase.where) break;
      if (!input_asked(in)) continue;
      if (!widened && written_target()) {
        widened = true;
        for (const Token& word : tokens)
          if (word.kind == TokenKind::Word && t.contains(word.norm)) {
            insert_word(asked, word.norm);
            insert_word(head, word.norm);
          }
        named = count_shared_words(asked, t);
        head_names_target = count_shared_words(head, t) > 0;
        if (!input_asked(in)) continue;
      }
      if (labels_stated_value(tokens, phrase, input_words(in))) {
        withhold_values(candidate, procedure, "the question states the " + in.symbol + " and asks for nothing");
        break;
      }
      const WordSet own = input_words(in);
      const auto named = std::find_if(phrase.head.begin(), phrase.head.end(),
                                      [&](const std::string& w) { return own.contains(normalize_word(w)); });
      // "x of the centre" asks for cx: a letter says the input less than its symbol does.
      const bool word = named != phrase.head.end() && code_point_count(*named) >= 3;
      leave_values_of_asked_input(procedure, tokens, word ? normalize_word(*named) : in.symbol,
                                  "the asked quantity is the input " + in.symbol, candidate);
      break;
    }
  }

  WordSet c = choice_words(procedure);
  for (const std::string& w : candidate.value_words) insert_word(c, w);
  add_key_words(c, procedure.name);
  add_key_words(c, procedure.topic);
  for (const std::string& k : procedure.keywords) add_key_words(c, k);
  if (target != nullptr) {
    add_key_words(c, target->meaning);
    for (std::string& part : symbol_parts(target->symbol))
      if (!part.empty()) insert_word(c, std::move(part));
    insert_word(c, normalize_word(lower_case(target->symbol)));
    // A coordinate of the point it gives is asked by its axis: "y-coordinate", "the new x".
    if (output_axis(*target)) insert_word(c, "coordinate");
    // A count is asked by its counter: "the diagonals count", "the vertex number".
    if (is_count(*target)) {
      insert_word(c, "count");
      insert_word(c, "number");
    }
  }
  // An equation given as its coefficients and constant term: "the coefficient c of z".
  if (asks_for_equation(procedure, "equation")) insert_word(c, "coefficient");
  const bool several_words = phrase.head.size() + phrase.qualifier.size() >= 2;
  // An asked noun of several words that the capability's documented questions write as one
  // run, with a word of its own among them: "mirror image" of "Find the mirror image of ...".
  std::vector<std::string> head;
  for (const std::string& h : phrase.head) head.push_back(normalize_word(h));
  bool documented_head = head.size() >= 2 && std::any_of(head.begin(), head.end(), [&](const std::string& w) { return c.contains(w); });
  if (documented_head) {
    documented_head = std::any_of(procedure.questions.begin(), procedure.questions.end(), [&](const std::string& q) {
      std::vector<std::string> words = split_word_tokens(tokenize_question(lower_case(q)));
      for (std::string& w : words) w = normalize_word(w);
      return has_word_run(words, head);
    });
  }
  for (size_t i = 0; i < phrase.head.size(); ++i) {
    const std::string& h = phrase.head[i];
    if (documented_head) break;
    const std::string w = normalize_word(h);
    if (is_plain_word(w) || (several_words && is_measure_noun(w))) continue;
    if (i > 0 && is_edge_of(normalize_word(phrase.head[i - 1]), w) && c.contains(normalize_word(phrase.head[i - 1]))) continue;
    if (names_whole_area(procedure, tokens, phrase.begin + i, w)) continue;  // "curved surface area"
    // "Where do y = 4x + 1 and ... meet?": the subject is an equation, whose variable asks nothing.
    if (const size_t at = phrase.begin + i; at + 1 < tokens.size() && tokens[at].lower == h && tokens[at + 1].text == "=")
      continue;
    if (names_action_of(w, procedure.name)) continue;  // "Rotate the point ..." 
    if (asks_for_equation(procedure, w)) continue;     // "Give its equation"
    // "angle B": the label of a point, where the question writes the target's symbol so.
    if (target != nullptr && code_point_count(w) == 1 && writes_labelled_symbol(tokens, target->symbol) &&
        lower_case(target->symbol.substr(target->symbol.size() - 1)) == w)
      continue;
    if (target != nullptr && w.size() == 1 && output_axis(*target) == w[0]) continue;
    // "the second barycentric coordinate": the ordinal that numbers the target.
    if (i == 0 && target != nullptr && numbered_output(procedure, tokens) == target->symbol) continue;
    // "P = (1, 1), polygon ...: where is P?": the point the question labels is the subject
    // whose place is asked, no symbol of a result.
    if (asked_phrase.where && code_point_count(w) == 1 && labels_given_point(tokens, h)) continue;
    if (target != nullptr && (qualifies_result(procedure, *target, w) || names_vertical(*target, tokens, 0, w))) continue;
    if (target != nullptr && (is_kind_noun(w) || asks_which_kind(procedure, tokens, phrase)) &&
        target->meaning.find(" / ") != std::string::npos)
      continue;
    // "How close are the two nearest trees": a noun of the subject that describes no
    // capability is the story's; the adverb's noun says what is asked.
    if (i < asked_phrase.subject_words && !index.descriptive_words.contains(w)) continue;
    // "the pillar's curved surface area": so is a noun whose the result is, written before it;
    // whether it is the object the values describe is the headline check's to say.
    if (const size_t at = phrase.begin + i; i + 1 < phrase.head.size() && at < tokens.size() &&
        (tokens[at].lower.ends_with("'s") || tokens[at].lower.ends_with("\u2019s")) &&
        without_apostrophes(tokens[at].lower) == h && !index.descriptive_words.contains(w))
      continue;
    // "How far away is the closest candidate?": a subject that names one of the capability's
    // given objects; the adverb's noun says what of it is asked.
    if (i < asked_phrase.subject_words && input_words_of(procedure).contains(w)) continue;
    // "mean curvature H": the letter the target's meaning writes for it.
    if (target != nullptr && asked_phrase.subject_words == 0 && writes_symbol_of(*target, tokens, phrase.begin + i, h))
      continue;
    // "the parameter t", "Give d in ax + by + cz + d = 0": the target's own symbol as the
    // capability writes it, when no input is written so too.
    if (target != nullptr && code_point_count(w) < 3 && writes_own_symbol(procedure, *target, tokens, phrase.begin + i))
      continue;
    // "the median c", "the altitude to side c", "the weight B": the letter of the side or
    // vertex the target is of (median_c, l2 "weight of B").
    if (target != nullptr && code_point_count(w) == 1 && phrase.begin + i < tokens.size() &&
        tokens[phrase.begin + i].lower == h && names_figure_part(tokens, phrase.begin + i, member_letters(procedure)) &&
        member_letter(*target) == w[0])
      continue;
    if (code_point_count(w) < 3) {
      candidate.doubts.push_back("the asked quantity is written as the symbol '" + w + "'");
      break;
    }
    if (c.contains(w)) continue;
    // "the directed distance from A to B": a result from one set to the other is directed.
    if (w == "directed" && target != nullptr && target->symbol.starts_with("from_")) continue;
    // "overlapping, crossing or apart?": the verb of a listed value ("overlap").
    if (c.contains(verb_stem(w))) continue;
    // "circumcircle centre": the centre a circumcentre is.
    if (std::any_of(c.begin(), c.end(), [&](const std::string& own) { return names_same_thing(own, w); })) continue;
    // "How far" of a path asks its length, "how long" of a gap its distance.
    if ((w == "distance" && c.contains("length")) || (w == "length" && c.contains("distance"))) continue;
    if (h.find('-') != std::string::npos) {
      const std::vector<std::string> parts = dash_parts(h);
      const bool covered = std::all_of(parts.begin(), parts.end(), [&](const std::string& p) {
        return code_point_count(p) <= 2 || is_plain_word(p) || c.contains(p);
      });
      if (covered) continue;
    }
    // "the cube's surface area" of a sphere inside it: the result of another object, whose
    // values are no values of this capability's.
    if (std::find(RESULT_NAMES.begin(), RESULT_NAMES.end(), w) != RESULT_NAMES.end()) {
      candidate.other_result = true;
      return withhold_values(candidate, procedure, "the question asks for the " + w + ", which this capability does not give");
    }
    if (names_other_object(index, procedure, w))
      return withhold_values(candidate, procedure, "the question asks about the " + w + ", which this capability does not compute");
    // "the height of a cylinder with radius 2 and volume 50": a word of an input, which the
    // capability takes and never solves for from a result.
    if (input_words_of(procedure).contains(w))
      leave_values_of_asked_input(procedure, tokens, w,
                                  "the asked '" + w + "' is an input of this capability, which does not solve for an input from a result",
                                  candidate);
    else
      withhold_values(candidate, procedure, "the asked '" + w + "' is not a word of this capability");
    break;
  }

  // "the diagonal of its 4 by 3 face": a part given by its sizes, which end the asked phrase
  // before the part's noun.
  if (target != nullptr) {
    WordSet own;
    add_key_words(own, target->meaning);
    for (std::string& part : symbol_parts(target->symbol))
      if (!part.empty()) insert_word(own, std::move(part));
    for (size_t i = 1; i < tokens.size(); ++i) {
      if (tokens[i].kind != TokenKind::Word || !is_part_noun(tokens[i].norm) || own.contains(tokens[i].norm)) continue;
      size_t k = i;
      bool sized = false;
      while (k > 0 && (tokens[k - 1].kind == TokenKind::Number || tokens[k - 1].lower == "by" ||
                       tokens[k - 1].lower == "x" || tokens[k - 1].text == "*")) {
        sized = sized || tokens[k - 1].kind == TokenKind::Number;
        --k;
      }
      if (!sized || k < 2) continue;
      const std::string& article = tokens[k - 1].lower;
      if (article != "its" && article != "the" && article != "a" && article != "one" && article != "each") continue;
      if (tokens[k - 2].lower != "of") continue;
      return withhold_values(candidate, procedure, "the question asks about one " + tokens[i].norm +
                                                       ", and this capability computes " + whole_results(procedure));
    }
  }
  if (phrase.qualifier.empty()) return;
  // "the area of one face", "the area of its base": a measure of one part of the solid or
  // figure, which a result of the whole ("2(lw + lh + wh)") is not; the plural ("all six
  // faces") is the whole.
  if (target != nullptr) {
    WordSet own;
    add_key_words(own, target->meaning);
    for (std::string& part : symbol_parts(target->symbol))
      if (!part.empty()) insert_word(own, std::move(part));
    for (const std::string& q : phrase.qualifier) {
      if (normalize_word(q) != q || !is_part_noun(q) || own.contains(q)) continue;
      return withhold_values(candidate, procedure, "the question asks about one " + q + ", and this capability computes " +
                                                       whole_results(procedure));
    }
  }
  WordSet e = choice_words(procedure);
  for (const std::string& w : candidate.value_words) insert_word(e, w);
  add_key_words(e, procedure.name);
  for (const OutputSpec& o : procedure.outputs) {
    add_key_words(e, o.meaning);
    insert_word(e, normalize_word(lower_case(o.symbol)));
    // "sphere" of fraction_of_sphere: the parts of a symbol name its result too.
    for (std::string& part : symbol_parts(o.symbol))
      if (!part.empty()) insert_word(e, std::move(part));
  }
  for (const InputSpec& in : procedure.inputs) add_key_words(e, in.meaning);
  for (const std::string& k : procedure.keywords) add_key_words(e, k);
  // The capability's own documented questions name what it is of too ("a truncated cone").
  for (const std::string& q : procedure.questions) add_key_words(e, q);
  // A word tells of another capability's result only when it names some capability: "cut
  // off by a chord", "a conical funnel" and "the Voronoi sites" qualify this one's result.
  for (const std::string& q : phrase.qualifier) {
    for (const std::string& part : dash_parts(q)) {
      if (is_plain_word(part) || is_ordinary_word(part) || e.contains(part) || e.contains(irregular_plural(part)) ||
          takes_several(procedure, part))
        continue;
      if (!index.naming_words.contains(part) || names_kind_of_own_object(index, procedure, part)) continue;
      // "the circle x^2 + y^2 = 49": the variables of an equation read as the values.
      if (candidate.equation_read && (part == "x" || part == "y" || part == "z")) continue;
      return withhold_values(candidate, procedure,
                             "the question asks about a result of '" + part + "', which this capability does not name");
    }
  }
}

// [SECTION] Forms

namespace {

// The question's numbers that no input took: those its numbers' reading left unread ("another
// 30", "9 thx") and, where the reading counted some value it could not place, the numbers no
// stage took. An exponent belongs to its formula.
std::vector<size_t> values_not_taken(const std::vector<Token>& tokens, const std::vector<unsigned char>& consumed,
                                     const Candidate& candidate) {
  std::vector<size_t> out;
  for (size_t t = 0; t < tokens.size(); ++t) {
    if (is_unread_number(tokens[t])) {
      out.push_back(t);
      continue;
    }
    if (candidate.unread == 0 || tokens[t].kind != TokenKind::Number || (t < consumed.size() && consumed[t])) continue;
    if (t > 0 && tokens[t - 1].text == "^") continue;
    const bool placed = std::any_of(candidate.value_positions.begin(), candidate.value_positions.end(),
                                    [&](const auto& at) { return at.second == t; });
    if (!placed) out.push_back(t);
  }
  return out;
}

// The inputs a value at `t` may be meant for: the angles, for a value written with an angle's
// unit (none of a capability without one: "an angle bigger than 180°" of a polygon's points);
// the inputs that the word before it ("side 6") or after it ("8 sides") names; every input
// where its words name none of them.
std::vector<std::string> inputs_of_its_kind(const Procedure& procedure, const std::vector<Token>& tokens, size_t t) {
  std::vector<std::string> out;
  const auto add_if = [&](auto&& fits) {
    for (const InputSpec& in : procedure.inputs)
      if (fits(in)) out.push_back(in.symbol);
  };
  if (t + 1 < tokens.size() && angle_unit_degrees(tokens[t + 1].lower)) {
    add_if([](const InputSpec& in) { return counts_degrees(in); });
    return out;
  }
  const auto names = [&](size_t p) {
    if (p >= tokens.size() || tokens[p].kind != TokenKind::Word) return;
    const std::string& w = tokens[p].norm;
    if (is_stopword(w) || is_generic_noun(w)) return;
    add_if([&](const InputSpec& in) { return input_words(in).contains(w); });
  };
  size_t before = t;
  while (before > 0 && (tokens[before - 1].lower == "of" || tokens[before - 1].lower == "is" ||
                        tokens[before - 1].text == "=" || tokens[before - 1].text == ":"))
    --before;
  if (before > 0) names(before - 1);
  names(t + 1);
  if (!out.empty()) return out;
  add_if([](const InputSpec&) { return true; });
  return out;
}

// What the asked clause says that no result but the target's may be: a word of another
// output's symbol ("the number of diagonals") that neither the target nor any input says. The
// values' words ("slant height 10", "3 times its diagonal") name what is given, not asked.
std::optional<std::string> other_output_named(const Procedure& procedure, const OutputSpec& target,
                                              const std::vector<Token>& tokens, const Candidate& candidate) {
  // A meaning written as a formula ("base area * height") names other results, not the target.
  WordSet own;
  if (target.meaning.find_first_of("*/^=+") == std::string::npos) add_key_words(own, target.meaning);
  for (std::string& part : symbol_parts(target.symbol)) insert_word(own, std::move(part));
  for (const InputSpec& in : procedure.inputs)
    for (const std::string& w : input_words(in)) insert_word(own, w);
  const auto [start, end] = find_asked_clause(tokens);
  WordSet q;
  for (size_t p = start; p < end && p < tokens.size(); ++p)
    if (tokens[p].kind == TokenKind::Word && !fills_value(tokens, p))
      for (std::string& part : dash_parts(tokens[p].lower)) insert_word(q, std::move(part));
  for (const OutputSpec& o : procedure.outputs) {
    if (&o == &target) continue;
    for (const std::string& part : symbol_parts(o.symbol))
      if (code_point_count(part) >= 3 && !is_plain_word(part) && !own.contains(part) &&
          !candidate.value_words.contains(part) && q.contains(part))
        return part;
  }
  return std::nullopt;
}

// The first word of the question that says more than the object and its values: a word of
// no input, no value read and not the capability's object ("third" of "the third barycentric
// coordinate", "turn" of "length per turn", "centroid"). A question of an object and its values
// alone ("circle radius 5") names no result.
std::optional<std::string> result_word(const Procedure& procedure, const std::vector<Token>& tokens,
                                       const Candidate& candidate) {
  WordSet object;
  for (const InputSpec& in : procedure.inputs)
    for (const std::string& w : input_words(in)) insert_word(object, w);
  // The object of the name: before its colon ("Helix: curvature, ..."), else after its last
  // " of " ("Medians, altitudes and angle bisectors of a triangle"); the rest names results.
  const std::string_view name = procedure.name;
  if (const size_t colon = name.find(':'); colon != std::string_view::npos)
    add_key_words(object, name.substr(0, colon));
  else if (const size_t of = name.rfind(" of "); of != std::string_view::npos)
    add_key_words(object, name.substr(of + 4));
  for (size_t p = 0; p < tokens.size(); ++p) {
    const Token& t = tokens[p];
    if (t.kind != TokenKind::Word) continue;
    const std::string& w = t.norm;
    if (code_point_count(w) < 3 || is_plain_word(w) || is_figure_word(w) || object.contains(w) ||
        candidate.value_words.contains(w) || units_parse(t.text).has_value() || fills_value(tokens, p))
      continue;
    return t.lower;
  }
  return std::nullopt;
}

}  // namespace

void check_form_values(const Procedure& procedure, const std::vector<Token>& tokens,
                       const std::vector<unsigned char>& consumed, Candidate& candidate) {
  // A value the question states twice keeps neither: which one it means is not said.
  for (const std::string& doubt : std::vector<std::string>(candidate.doubts)) {
    constexpr std::string_view TWICE = " is given twice";
    if (!doubt.ends_with(TWICE)) continue;
    const std::string symbol = doubt.substr(0, doubt.size() - TWICE.size());
    withhold_inputs(candidate, procedure, {symbol}, "the question gives " + symbol + " more than one value");
  }
  // A value stated and not taken may be the one that belongs in an input of its kind, or in the
  // list it stands in ("4 9 thx"), or it changes one ("grows by a quarter from 6", "then by
  // another 30°"): the form keeps no value of that kind, which would compute another question.
  // Where an input of its kind is still to be filled, the value's place is open and the form
  // waits on it: the values read stay for the user to complete.
  const auto withhold_kind = [&](const std::vector<std::string>& kind, const std::string& stated) {
    const bool open = std::any_of(kind.begin(), kind.end(), [&](const std::string& symbol) {
      return std::find(candidate.needs.begin(), candidate.needs.end(), symbol) != candidate.needs.end();
    });
    if (!open)
      withhold_inputs(candidate, procedure, kind, "the question also states " + stated + ", which is not read and may belong here");
  };
  size_t numbers = 0;
  for (const size_t t : values_not_taken(tokens, consumed, candidate)) {
    if (candidate.inputs.empty()) return;
    numbers += tokens[t].kind == TokenKind::Number ? 1 : 0;
    withhold_kind(inputs_of_its_kind(procedure, tokens, t), tokens[t].text);
  }
  // A value counted as not placed that stands at no number of its own (a second list beside
  // the one taken, "0 0, 8 0, lol 8 3, 4 6"; a value labelled for another capability) may be
  // any input's.
  if (candidate.unread > numbers && !candidate.inputs.empty()) {
    std::vector<std::string> all;
    for (const InputSpec& in : procedure.inputs) all.push_back(in.symbol);
    withhold_kind(all, "a value");
  }
}

void check_form_target(const Procedure& procedure, const std::vector<Token>& tokens, Candidate& candidate) {
  const bool form = !candidate.complete() || std::any_of(tokens.begin(), tokens.end(), is_unread_number);
  if (!form || candidate.inputs.empty() || procedure.outputs.size() < 2) return;
  // The form's Compute shows its target, or the first result without one: a result the
  // question names otherwise is another question's, and the values would compute that.
  if (!candidate.target) {
    if (const std::optional<std::string> w = result_word(procedure, tokens, candidate))
      withhold_values(candidate, procedure, "the question names a result ('" + *w + "') that is not read");
    return;
  }
  const OutputSpec* target = find_output(procedure, *candidate.target);
  if (target == nullptr) return;
  if (const std::optional<std::string> w = other_output_named(procedure, *target, tokens, candidate))
    withhold_values(candidate, procedure, "the question names the '" + *w + "', another result than " + target->symbol);
}

}  // namespace ov
