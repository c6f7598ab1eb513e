// The capability reader: its stages in order, and the collection of the values read.
#include "reader/internal/capability_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "base/json.h"
#include "base/text.h"
#include "engine/units.h"
#include "reader/internal/asked_checks.h"
#include "reader/internal/equations.h"
#include "reader/internal/number_notation.h"
#include "reader/internal/placing.h"
#include "reader/internal/question_guards.h"
#include "reader/internal/values.h"
#include "reader/internal/word_context.h"
#include "reader/internal/written_numbers.h"

namespace ov {

namespace {

// Whether the question says "unit" right before the word (as in "a unit sphere") and the
// input's meaning gives it the default 1.
bool unit_of_default_one(const InputSpec& input, const std::vector<Token>& tokens, const std::string& word) {
  if (!defaults_to_one(input)) return false;
  for (size_t p = 1; p < tokens.size(); ++p)
    if (tokens[p].norm == word && tokens[p - 1].lower == "unit") return true;
  return false;
}

// Whether `word` is said only by the clause of the input's meaning that gives its default:
// the Earth of "sphere radius (default 6371, the mean Earth radius in km)" is what the default
// already takes, while "sphere" and "radius" name the input itself. The clause ends at ";" or
// ")": "(default 1; 'Earth' means 6371 km)" defaults to 1.
bool names_default(const InputSpec& input, std::string_view word) {
  const std::string_view meaning = input.meaning;
  const size_t at = meaning.find("default ");
  if (at == std::string_view::npos) return false;
  const size_t end = std::min(meaning.find_first_of(";)", at), meaning.size());
  const auto says = [&](std::string_view text) {
    const std::vector<std::string> words = key_words(text);
    return std::find(words.begin(), words.end(), word) != words.end();
  };
  return says(meaning.substr(at, end - at)) && !says(meaning.substr(0, at)) && !says(meaning.substr(end));
}

// Moves the values read into the candidate in input order; notes the required inputs
// without one, and an optional input whose telling words the question says but that got
// no value.
void collect_inputs(const AskIndex& index, const Procedure& procedure, const std::vector<Token>& tokens,
                    ReadingState& state) {
  const WordSet q = question_word_set(tokens);
  Candidate& candidate = state.candidate;
  for (const InputSpec& input : procedure.inputs) {
    if (auto it = state.read_values.find(input.symbol); it != state.read_values.end()) {
      candidate.inputs.emplace_back(input.symbol, std::move(it->second));
      state.read_values.erase(it);
      if (auto at = state.value_positions.find(input.symbol); at != state.value_positions.end()) {
        candidate.value_positions.emplace_back(input.symbol, at->second);
        const Token& number = tokens[at->second];
        if (!std::isfinite(number.value) || is_too_small_to_hold(number))
          candidate.unheld_texts.emplace_back(input.symbol, number.text);
      }
      if (auto beyond = state.beyond_numbers.find(input.symbol); beyond != state.beyond_numbers.end())
        candidate.beyond_numbers.emplace_back(input.symbol, std::move(beyond->second));
    } else if (input.required) {
      candidate.needs.push_back(input.symbol);
    } else if (input.type != InputType::Choice) {
      for (const std::string& w : key_words(input.meaning)) {
        // "in km" names the unit of the answer, not a value of the input; "a unit sphere" is
        // the sphere of radius 1 that an input defaulting to 1 already takes, "the Earth" the
        // radius of a default that is the Earth's.
        if (is_generic_noun(w) || units_parse(w).has_value() || unit_of_default_one(input, tokens, w) ||
            names_default(input, w))
          continue;
        if (q.contains(w) && index.word_weight(w) >= state.distinct_threshold) {
          candidate.doubts.push_back("the question mentions '" + w + "' of the optional input " + input.symbol +
                                     ", which is not read");
          break;
        }
      }
    }
  }
}

}  // namespace

std::string stated_text(const Json& value, const std::vector<WrittenNumber>& written) {
  if (value.is_string()) return value.as_string();
  if (value.is_array()) {
    std::vector<std::string> items;
    for (const Json& item : value.items()) items.push_back(stated_text(item, written));
    return join(items, ", ");
  }
  if (value.is_number()) {
    const double x = value.as_double();
    const auto at = std::find_if(written.begin(), written.end(), [x](const WrittenNumber& w) { return w.first == x; });
    if (at != written.end()) return at->second;
  }
  std::string text = json_write(value);
  if (value.is_number() && text.ends_with(".0")) text.resize(text.size() - 2);
  return text;
}

namespace {

// Puts a required input taken out of the reading into `needs`, which keeps the inputs' order.
void note_needed(Candidate& candidate, const Procedure& procedure, const std::string& symbol) {
  const auto input = std::find_if(procedure.inputs.begin(), procedure.inputs.end(),
                                  [&](const InputSpec& in) { return in.symbol == symbol; });
  if (input == procedure.inputs.end() || !input->required) return;
  std::vector<std::string> needs;
  for (const InputSpec& in : procedure.inputs)
    if (in.symbol == symbol || std::find(candidate.needs.begin(), candidate.needs.end(), in.symbol) != candidate.needs.end())
      needs.push_back(in.symbol);
  candidate.needs = std::move(needs);
}

// The inputs placed from a number the doubles hold only as 0 are refused, their values made NaN
// so that no form shows the 0 and no computation takes it. Such a number read any other way (one
// of a run of coordinates) would be computed as 0 unseen: then the reading keeps none of the
// question's values. A number written in digits that they hold only as an infinity is refused
// alike where it is placed, as too large rather than as no finite number, which the user did
// not write. Both are refused so wherever they stand: alone, as a coordinate of a tuple, an item
// of a list or a term of an equation.
void refuse_values_beyond_doubles(const Procedure& procedure, const std::vector<Token>& tokens, Candidate& candidate) {
  for (const auto& [symbol, at] : candidate.value_positions)
    if (at < tokens.size())
      if (const std::optional<std::string> why = beyond_doubles_reason(tokens[at])) refuse_input(candidate, symbol, *why);
  std::vector<size_t> carried;  // the equations' numbers refused where they were placed
  for (const auto& number : candidate.beyond_numbers) {
    const auto& symbol = number.first;
    const auto& beyond = number.second;
    const bool held = std::any_of(candidate.inputs.begin(), candidate.inputs.end(),
                                  [&](const auto& input) { return input.first == symbol; });
    if (!held) continue;
    refuse_input(candidate, symbol, *beyond_doubles_reason(beyond.number));
    if (beyond.at) carried.push_back(*beyond.at);
  }
  refuse_lists_beyond_doubles(candidate);
  for (size_t k = 0; k < tokens.size(); ++k) {
    if (!is_too_small_to_hold(tokens[k])) continue;
    const bool refused = std::any_of(candidate.value_positions.begin(), candidate.value_positions.end(),
                                     [&](const auto& at) { return at.second == k; });
    if (refused || std::find(carried.begin(), carried.end(), k) != carried.end()) continue;
    candidate.refused.clear();
    return withhold_values(candidate, procedure, too_small_reason(tokens[k]));
  }
}

}  // namespace

void refuse_input(Candidate& candidate, const std::string& symbol, const std::string& why) {
  if (std::any_of(candidate.refused.begin(), candidate.refused.end(), [&](const RefusedValue& r) { return r.input == symbol; }))
    return;
  candidate.refused.push_back({symbol, why});
  for (auto& [name, value] : candidate.inputs)
    if (name == symbol) value = InputValue::of_float(std::nan(""));
}

void refuse_lists_beyond_doubles(Candidate& candidate) {
  std::vector<std::pair<std::string, std::string>> refusals;
  for (const auto& [symbol, value] : candidate.inputs)
    if (value.is_json() && value.json.is_array())
      if (const std::optional<Token> number = number_beyond_doubles(value.json))
        refusals.emplace_back(symbol, *beyond_doubles_reason(*number));
  for (const auto& [symbol, why] : refusals) refuse_input(candidate, symbol, why);
}

std::string unplaced_reason(const UnplacedValue& value) {
  return "stated but not placed: " + value.stated + " (" + value.why + ")";
}

bool withhold_value_at(Candidate& candidate, const Procedure& procedure, size_t position, const std::string& stated,
                       const std::string& why) {
  const auto read = std::find_if(candidate.value_positions.begin(), candidate.value_positions.end(),
                                 [&](const auto& p) { return p.second == position; });
  if (read == candidate.value_positions.end()) return false;
  const std::string symbol = read->first;
  candidate.value_positions.erase(read);
  std::erase_if(candidate.inputs, [&](const auto& input) { return input.first == symbol; });
  note_needed(candidate, procedure, symbol);
  candidate.unplaced.push_back({stated, why});
  return true;
}

std::string whole_results(const Procedure& procedure) {
  std::vector<std::string> names;
  for (const OutputSpec& o : procedure.outputs) {
    std::string name = lower_case(o.symbol);
    std::replace(name.begin(), name.end(), '_', ' ');
    names.push_back(std::move(name));
  }
  std::string text = "the ";
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text.append(i + 1 == names.size() ? " and " : ", ");
    text.append(names[i]);
  }
  return text + " of the whole";
}

void withhold_values(Candidate& candidate, const Procedure& procedure, const std::string& why) {
  if (candidate.inputs.empty()) {
    candidate.doubts.push_back(why);
    return;
  }
  std::vector<std::string> all;
  for (const auto& input : candidate.inputs) all.push_back(input.first);
  withhold_inputs(candidate, procedure, all, why);
}

bool withhold_inputs(Candidate& candidate, const Procedure& procedure, const std::vector<std::string>& symbols,
                     const std::string& why) {
  const auto named = [&](const std::string& symbol) {
    return std::find(symbols.begin(), symbols.end(), symbol) != symbols.end();
  };
  std::vector<std::string> stated;
  std::vector<std::string> beyond_reasons;
  for (const auto& input : candidate.inputs) {
    const std::string& symbol = input.first;
    const InputValue& value = input.second;
    if (!named(symbol)) continue;
    const auto unheld = std::find_if(candidate.unheld_texts.begin(), candidate.unheld_texts.end(),
                                     [&](const auto& text) { return text.first == symbol; });
    const auto beyond = std::find_if(candidate.beyond_numbers.begin(), candidate.beyond_numbers.end(),
                                     [&](const auto& number) { return number.first == symbol; });
    stated.push_back(unheld != candidate.unheld_texts.end()     ? unheld->second
                     : beyond != candidate.beyond_numbers.end() ? beyond->second.number.text
                                                                : stated_text(input_value_to_json(value), candidate.written));
    // A value taken out is still one no computation takes: the question is told so, as it is
    // of the value placed.
    std::optional<Token> number;
    if (beyond != candidate.beyond_numbers.end()) number = beyond->second.number;
    else if (unheld != candidate.unheld_texts.end() && value.is_float())
      number = make_token(unheld->second, TokenKind::Number, false, value.number);
    else if (value.is_json() && value.json.is_array()) number = number_beyond_doubles(value.json);
    if (const std::optional<std::string> why = number ? beyond_doubles_reason(*number) : std::nullopt)
      beyond_reasons.push_back(*why);
    note_needed(candidate, procedure, symbol);
  }
  if (stated.empty()) return false;
  std::erase_if(candidate.inputs, [&](const auto& input) { return named(input.first); });
  std::erase_if(candidate.value_positions, [&](const auto& at) { return named(at.first); });
  std::erase_if(candidate.beyond_numbers, [&](const auto& number) { return named(number.first); });
  candidate.unplaced.push_back({join(stated, ", "), why});
  for (std::string& reason : beyond_reasons)
    if (std::find(candidate.doubts.begin(), candidate.doubts.end(), reason) == candidate.doubts.end())
      candidate.doubts.push_back(std::move(reason));
  return true;
}

namespace {

// Words people write for one of a capability's own words: an ellipse's "circumference" is
// its perimeter, a graph's "gradient" its slope, a course's "heading" its bearing. A word is
// read as the capability's word only when the capability does not use it itself and does use
// the other: a circle keeps its circumference, a triangle its median.
struct Equivalent {
  std::string_view written;
  std::string_view own;
};
constexpr std::array<Equivalent, 35> EQUIVALENTS = {{{"circumference", "perimeter"},
                                                     {"altitude", "height"},
                                                     {"lap", "perimeter"},
                                                     {"lap", "circumference"},
                                                     {"perimeter", "circumference"},
                                                     {"gradient", "slope"},
                                                     {"heading", "bearing"},
                                                     {"azimuth", "bearing"},
                                                     {"forward", "initial"},
                                                     {"capacity", "volume"},
                                                     {"midline", "midsegment"},
                                                     {"median", "midsegment"},
                                                     {"curved", "lateral"},
                                                     {"curved", "arc"},
                                                     {"curved", "curvature"},
                                                     {"sloping", "slant"},
                                                     {"steepness", "slope"},
                                                     {"steep", "slope"},
                                                     {"steeply", "slope"},
                                                     {"corner", "vertice"},
                                                     {"corner", "vertex"},
                                                     {"course", "bearing"},
                                                     {"turn", "rotation"},
                                                     {"closest", "nearest"},
                                                     {"convexity", "convex"},
                                                     {"minimum", "smallest"},
                                                     {"smallest", "minimum"},
                                                     {"least", "smallest"},
                                                     {"least", "minimum"},
                                                     {"maximum", "largest"},
                                                     {"largest", "maximum"},
                                                     {"greatest", "largest"},
                                                     {"greatest", "maximum"},
                                                     {"grid", "lattice"},
                                                     {"integer", "lattice"}}};

// The content words of a capability: its name and its inputs' and outputs' meanings and symbols.
WordSet own_words(const Procedure& procedure) {
  WordSet set;
  const auto add = [&](std::string_view text) {
    for (std::string& w : key_words(text)) insert_word(set, std::move(w));
  };
  add(procedure.name);
  for (const InputSpec& in : procedure.inputs) add(in.meaning);
  for (const OutputSpec& o : procedure.outputs) {
    add(o.meaning);
    for (std::string& part : symbol_parts(o.symbol)) insert_word(set, std::move(part));
  }
  return set;
}

// How steeply two lines or planes meet is the angle between them; the steepness of anything
// else (a cone's side, a roof) is no angle that a capability gives.
bool gives_angle_between(const Procedure& procedure) {
  return std::any_of(procedure.outputs.begin(), procedure.outputs.end(),
                     [](const OutputSpec& o) { return o.meaning.starts_with("angle between "); });
}

// The question as this capability reads it: each word written for one of its own words
// replaced by that word. Most questions have none, and are read as they are.
const std::vector<Token>& in_own_words(const Procedure& procedure, const std::vector<Token>& tokens,
                                       std::vector<Token>& rewritten) {
  const auto in_table = [](const auto& table, const Token& t) {
    return std::any_of(table.begin(), table.end(), [&](const Equivalent& e) { return e.written == t.norm; });
  };
  const auto written = [&](const Token& t) {
    return t.kind == TokenKind::Word && (in_table(EQUIVALENTS, t) || !figure_noun(t.norm).empty());
  };
  // "base edge": the edge of a base is its side. Alone, an edge of a prism may be a lateral one.
  const auto base_edge = [&](size_t i) {
    return i > 0 && tokens[i].kind == TokenKind::Word && tokens[i].norm == "edge" && tokens[i - 1].lower == "base";
  };
  // "48 inches wide and 27 inches tall": of a flat figure measured by its length and width,
  // how tall it stands is its length.
  const auto upright = [&](size_t i) {
    return i > 0 && tokens[i].kind == TokenKind::Word && (tokens[i].lower == "tall" || tokens[i].lower == "high") &&
           (tokens[i - 1].kind == TokenKind::Number || (i > 1 && tokens[i - 2].kind == TokenKind::Number));
  };
  bool any = std::any_of(tokens.begin(), tokens.end(), written);
  for (size_t i = 0; i < tokens.size() && !any; ++i) any = base_edge(i) || upright(i);
  if (!any) return tokens;
  const WordSet own = own_words(procedure);
  const bool flat = own.contains("length") && own.contains("width") && !own.contains("height");
  rewritten = tokens;
  for (size_t i = 0; i < rewritten.size(); ++i) {
    if (base_edge(i) && own.contains("side") && !own.contains("edge")) rewritten[i].lower = rewritten[i].norm = "side";
    if (upright(i) && flat) rewritten[i].lower = rewritten[i].norm = "long";
  }
  for (Token& t : rewritten) {
    if (!written(t) || own.contains(t.norm)) continue;
    // An adjective of a figure ("a cylindrical tank") reads as its noun, whether or not the
    // capability has that noun, so that a spherical cap hears "cylinder"; a capability that
    // uses the adjective itself ("Spherical cap", "Circular sector") keeps it.
    if (const std::string_view noun = figure_noun(t.norm); !noun.empty()) t.lower = t.norm = std::string(noun);
    for (const Equivalent& e : EQUIVALENTS) {
      if (e.written != t.norm || !own.contains(e.own)) continue;
      // A plural stays one ("corners" -> "vertices"): a plural before "count" says what is
      // counted, where a singular word would leave "count of a cube" as the count's name.
      const std::string plural = std::string(e.own) + "s";
      const bool many = t.lower != t.norm && t.lower.ends_with('s') && normalize_word(plural) == e.own;
      t.norm = std::string(e.own);
      t.lower = many ? plural : t.norm;
      break;
    }
    if ((t.norm == "steep" || t.norm == "steeply") && gives_angle_between(procedure)) t.lower = t.norm = "angle";
  }
  return rewritten;
}

}  // namespace

namespace {

// "Euler characteristic V - E + F?": a formula written as an output's meaning writes it ("V - E
// + F"), and reads as that output's name, not as letters and signs of its own.
void formulas_as_names(const Procedure& procedure, std::vector<Token>& tokens) {
  for (const OutputSpec& o : procedure.outputs) {
    const std::vector<Token> meaning = model_text_tokens(o.meaning);
    const bool formula = meaning.size() >= 3 && std::any_of(meaning.begin(), meaning.end(), [](const Token& t) {
      return t.kind == TokenKind::Symbol && (t.text == "+" || t.text == "-");
    });
    if (!formula) continue;
    for (size_t i = 0; i + meaning.size() <= tokens.size(); ++i) {
      bool same = true;
      for (size_t k = 0; k < meaning.size() && same; ++k) same = tokens[i + k].text == meaning[k].text;
      if (!same) continue;
      std::vector<Token> name;
      for (const std::string& part : symbol_parts(o.symbol))
        name.push_back(make_token(part, TokenKind::Word, name.empty() ? tokens[i].after_space : true));
      const auto at = tokens.begin() + static_cast<std::ptrdiff_t>(i);
      tokens.erase(at, at + static_cast<std::ptrdiff_t>(meaning.size()));
      tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(i), name.begin(), name.end());
      break;
    }
  }
}

}  // namespace

Candidate read_for_capability(const AskIndex& index, const Pack& pack, const Procedure& procedure,
                              const std::vector<Token>& question, ReadingOrigin origin) {
  std::vector<Token> rewritten;
  const std::vector<Token>* own = &in_own_words(procedure, question, rewritten);
  std::vector<Token> named;
  if (std::any_of(own->begin(), own->end(), [](const Token& t) { return t.text == "+"; })) {
    named = *own;
    formulas_as_names(procedure, named);
    own = &named;
  }
  const std::vector<Token>& tokens = *own;
  ReadingState state;
  state.consumed.assign(tokens.size(), 0);
  // "ax + by + cz + d = 0" names the coefficients; its "d = 0" states no value.
  for (const auto& [begin, end] : find_letter_forms(tokens))
    for (size_t t = begin; t < end; ++t) state.consumed[t] = 1;
  state.candidate.key = procedure.key;
  state.distinct_threshold = distinct_threshold(index.caps.size());

  read_dimension_words(tokens, state);
  read_numbered_objects(procedure, tokens, state);
  read_unread_equations(tokens, state);
  read_linear_equations(procedure, tokens, state);
  read_polynomial_equations(procedure, tokens, state);
  read_circle_equations(procedure, tokens, state);
  leave_equations(procedure, tokens, state);
  state.candidate.written = written_numbers(tokens, state.written_numbers);
  read_stated_assignments(index, pack, procedure, tokens, state);
  read_point_tuples(procedure, tokens, state);
  find_lists(procedure, tokens, state);
  place_lists(index, procedure, tokens, state);
  check_point_labels(procedure, tokens, state);
  read_counts_and_sizes(pack, procedure, tokens, state);
  read_documented_phrases(procedure, tokens, state);
  read_ranges(pack, procedure, tokens, state);
  place_numbers(index, pack, procedure, tokens, state);
  read_unit_figures(procedure, tokens, state);
  check_phrase_sizes(procedure, state);
  read_documented_signs(procedure, tokens, state);
  read_choices(procedure, tokens, state);
  collect_inputs(index, procedure, tokens, state);
  Candidate& candidate = state.candidate;
  if (state.not_the_question) withhold_values(candidate, procedure, *state.not_the_question);
  check_asked_result(procedure, tokens, candidate);
  check_particular_result(procedure, tokens, candidate);
  check_other_output_words(procedure, tokens, candidate);
  check_telling_words(index, procedure, tokens, state.distinct_threshold, candidate);
  if (origin == ReadingOrigin::Ranked) check_sibling_words(index, pack, procedure, tokens, candidate);
  check_sphere_points(procedure, tokens, candidate);
  check_named_objects(index, procedure, tokens, candidate);
  check_named_result_object(procedure, tokens, candidate);
  check_segment_named(procedure, tokens, candidate);
  check_corner_counts(procedure, tokens, candidate);
  check_counted_objects(procedure, tokens, candidate);
  check_cut_solid(procedure, tokens, candidate);
  check_value_runs(procedure, tokens, candidate);
  check_unplaced_sizes(procedure, tokens, candidate);
  check_composite_figure(index, procedure, tokens, candidate);
  check_combined_objects(procedure, tokens, candidate);
  check_lies_on(procedure, tokens, candidate);
  check_objects_with_values(procedure, tokens, candidate);
  check_closed_figures(procedure, tokens, candidate);
  check_related_values(index, procedure, tokens, candidate);
  check_single_point_sets(procedure, candidate);
  check_asked_unit(procedure, tokens, candidate);
  check_asked_phrase(index, procedure, tokens, candidate);
  check_meaning_words(procedure, tokens, candidate);
  check_form_values(procedure, tokens, state.consumed, candidate);
  check_form_target(procedure, tokens, candidate);
  refuse_values_beyond_doubles(procedure, tokens, candidate);
  keep_written_numbers(candidate.written, candidate);
  return std::move(candidate);
}

}  // namespace ov
