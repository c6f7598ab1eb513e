// Question answering.
//
// [SECTION] Limits and messages
// [SECTION] Documented questions
// [SECTION] Free reading
// [SECTION] Debug trace
// [SECTION] Entry
#include "reader/ask.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>

#include "base/console.h"
#include "base/text.h"
#include "reader/internal/ask_index.h"
#include "reader/internal/ask_result.h"
#include "reader/internal/asked_checks.h"
#include "reader/internal/asked_output.h"
#include "reader/internal/capability_reader.h"
#include "reader/internal/compound_names.h"
#include "reader/internal/equations.h"
#include "reader/internal/forms.h"
#include "reader/internal/headline_check.h"
#include "reader/internal/marks.h"
#include "reader/internal/number_notation.h"
#include "reader/internal/question_guards.h"
#include "reader/internal/reading_decision.h"
#include "reader/internal/relation_readings.h"
#include "reader/internal/result_words.h"
#include "reader/internal/values.h"
#include "reader/internal/word_context.h"
#include "reader/internal/word_scores.h"

namespace ov {

namespace {

// [SECTION] Limits and messages

constexpr size_t MAX_FORM_MATCHES = 17;
constexpr size_t MAX_KEY_WORDS = 60;
constexpr size_t MAX_READ_CAPABILITIES = 12;
constexpr size_t MAX_TRACE_LINES = 8;
constexpr size_t SHORT_SORT = 20;

constexpr std::string_view NO_TOKEN = "Type a question, e.g. one of the documented examples.";
constexpr std::string_view TOO_MANY_TOKENS = "The question is too long to read.";
constexpr std::string_view FORMS_DISAGREE =
    "This question matches documented questions of different capabilities, or reads its values differently: "
    "choose one.";
constexpr std::string_view FORM_NOT_ANSWERED =
    "This documented question is not answered by the package: see the capability's guide for what it computes.";
constexpr std::string_view NO_CAPABILITY =
    "No capability of this model matches these words. Search the capabilities or use one of the documented "
    "examples.";

// The words before "turn" that make it a noun, and the words after it that make it a verb.
constexpr std::array<std::string_view, 10> TURN_NOUN_OPENERS = {"a",    "an",   "one",  "per",  "each",
                                                                "every", "full", "half", "whole", "complete"};
constexpr std::array<std::string_view, 7> TURN_OBJECTS = {"the", "it", "this", "through", "by", "about", "around"};

// [SECTION] Documented questions

struct FormMatch {
  const DocumentedForm* form;
  InputList inputs;
};

std::string match_key(const DocumentedForm& form) {
  if (!form.key.empty()) return form.key;
  return "!" + std::string(form.outcome ? outcome_code(*form.outcome) : std::string_view());
}

bool same_inputs(const InputList& a, const InputList& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].first != b[i].first || !(input_value_to_json(a[i].second) == input_value_to_json(b[i].second)))
      return false;
  return true;
}

// The distinct keys of the matches, sorted.
std::vector<std::string> match_keys(const std::vector<FormMatch>& matches) {
  std::vector<std::string> keys;
  for (const FormMatch& m : matches) keys.push_back(match_key(*m.form));
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  return keys;
}

// One key, and every match reads the same target and inputs as the first.
bool matches_agree(const std::vector<FormMatch>& matches, const std::vector<std::string>& keys) {
  bool agree = keys.size() == 1;
  for (size_t i = 1; agree && i < matches.size(); ++i)
    agree = matches[i].form->target == matches[0].form->target && same_inputs(matches[i].inputs, matches[0].inputs);
  return agree;
}

bool same_words(const std::vector<Token>& a, const std::vector<Token>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].text != b[i].text) return false;
  return true;
}

// The result of the documented questions that the trimmed question matches; none when it
// matches none.
std::optional<AskResult> answer_by_forms(const Model& model, const AskIndex& index, const std::vector<Token>& tokens,
                                    const std::vector<Token>& trimmed) {
  std::vector<FormMatch> matches;
  for (const DocumentedForm& form : index.documented_forms) {
    if (std::optional<InputList> inputs = score_form(form, trimmed, trimmed.size())) {
      matches.push_back({&form, std::move(*inputs)});
      if (matches.size() == MAX_FORM_MATCHES) break;
    }
  }
  if (matches.empty()) return std::nullopt;
  std::vector<std::string> keys = match_keys(matches);
  bool agree = matches_agree(matches, keys);
  if (!agree) {
    // A documented question asked in its own words is answered as documented: a refusal
    // written "radius 0" is not put in doubt by the solved form whose radius is linked.
    std::vector<FormMatch> own;
    for (FormMatch& m : matches)
      if (same_words(m.form->tokens, trimmed)) own.push_back(std::move(m));
    if (!own.empty()) {
      const std::vector<std::string> own_keys = match_keys(own);
      if (matches_agree(own, own_keys)) {
        matches = std::move(own);
        keys = own_keys;
        agree = true;
      }
    }
  }
  const FormMatch& first = matches[0];
  if (!agree) {
    std::vector<std::string> keyed;
    for (const std::string& k : keys)
      if (!k.starts_with("!")) keyed.push_back(k);
    AskResult r = error_result(AMBIGUOUS, FORMS_DISAGREE);
    r.alternatives = make_alternatives(model, keyed);
    r.reading = "form";
    return r;
  }
  if (first.form->key.empty()) {
    AskResult r = error_result(first.form->outcome.value_or(UNRECOGNIZED_FORMAT), FORM_NOT_ANSWERED);
    r.reading = "form";
    return r;
  }
  Candidate reading;
  reading.key = first.form->key;
  reading.inputs = clone_inputs(first.inputs);
  // A number the question writes beyond the doubles, alone or in a list, takes a documented
  // number's place; it is refused as the free reading refuses it.
  for (const RefusedValue& r : slots_beyond_doubles(*first.form, trimmed)) refuse_input(reading, r.input, r.why);
  refuse_lists_beyond_doubles(reading);
  if (const Procedure* p = model.pack.find_procedure(reading.key)) {
    // A result the question names and the capability does not give is the free reading's
    // to doubt, never answered with the capability's first result.
    if (!read_compound_asked(*p, tokens).ungiven.empty()) return std::nullopt;
    reading.target = find_asked_output(*p, tokens);
  } else {
    reading.target = first.form->target;
  }
  return solved_result(model, reading, "form", {});
}

// [SECTION] Free reading

bool candidate_before(const Candidate& a, const Candidate& b) {
  if (a.score != b.score) return a.score > b.score;
  return a.key < b.key;
}

// Whether the capability is named after `object`: "Cone: volume, ..." after the cone; "Frustum
// of a cone" is not.
bool named_after(const Procedure& procedure, std::string_view object) {
  size_t n = 0;
  while (n < procedure.name.size() && std::isalpha(static_cast<unsigned char>(procedure.name[n]))) ++n;
  return n == object.size() && lower_case(procedure.name.substr(0, n)) == object;
}

// A question that gives the values of two objects and asks about one of them ("a cylinder
// (r=1, h=2) and a cone (r=3, h=9): volume of the cone"), or puts one in the other ("the
// volume of the sphere inscribed in a cube"), is offered the capability of the asked one
// first, while no reading answers it.
void offer_asked_object_first(const Pack& pack, const std::vector<Token>& tokens, std::vector<Candidate>& candidates) {
  if (std::any_of(candidates.begin(), candidates.end(), [](const Candidate& c) { return c.complete(); })) return;
  std::string object;
  if (const std::optional<ObjectsWithValues> found = objects_with_values(tokens)) object = found->asked;
  else if (const std::optional<CombinedObjects> combined = combined_objects(tokens)) object = combined->asked;
  if (object.empty()) return;
  const auto asked = std::find_if(candidates.begin(), candidates.end(), [&](const Candidate& c) {
    const Procedure* procedure = pack.find_procedure(c.key);
    return procedure != nullptr && named_after(*procedure, object);
  });
  if (asked != candidates.end()) std::rotate(candidates.begin(), asked, asked + 1);
}

// [SECTION] Debug trace

void append_quoted(std::string& out, std::string_view s) {
  out += '"';
  for (char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned char>(c));
      out += buf;
    } else {
      out += c;
    }
  }
  out += '"';
}

void append_list(std::string& out, const std::vector<std::string>& items) {
  out += '[';
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out += ", ";
    append_quoted(out, items[i]);
  }
  out += ']';
}

// With OV_ASK_DEBUG=1, one line per candidate (the first eight) on standard error.
void trace_candidates(const std::vector<Candidate>& candidates) {
  const char* flag = std::getenv("OV_ASK_DEBUG");
  if (flag == nullptr || std::string_view(flag) != "1" || candidates.empty()) return;
  for (size_t i = 0; i < candidates.size() && i < MAX_TRACE_LINES; ++i) {
    const Candidate& c = candidates[i];
    std::string line = c.key;
    if (line.size() < 40) line.append(40 - line.size(), ' ');
    char score[32];
    std::snprintf(score, sizeof score, " score %7.3f", static_cast<double>(c.score));
    line += score;
    line += c.complete() ? " complete true" : " complete false";
    line += " needs ";
    append_list(line, c.needs);
    line += " unread " + std::to_string(c.unread);
    line += " doubt ";
    std::vector<std::string> doubts = c.doubts;
    for (const UnplacedValue& u : c.unplaced) doubts.push_back(unplaced_reason(u));
    append_list(line, doubts);
    line += " target ";
    if (c.target) {
      line += "Some(";
      append_quoted(line, *c.target);
      line += ")";
    } else {
      line += "None";
    }
    line += '\n';
    write_console(stderr, line);
  }
}

// `question_doubts` hold for every reading alike (a number written against the grammar).
AskResult read_freely(const Model& model, const AskIndex& index, const std::vector<Token>& tokens, size_t begin,
                 size_t end, const std::vector<std::string>& question_doubts) {
  const std::vector<CapScore> scored = score_capabilities(index, key_word_set(tokens, begin, end));
  if (scored.empty()) return error_result(UNRECOGNIZED_FORMAT, NO_CAPABILITY);
  std::vector<Candidate> candidates;
  std::vector<std::string> notes;
  if (!model.pack.relations.empty()) {
    RelationReadings relations = read_stated_terms(model, index, tokens, tokens.size(), scored);
    candidates = std::move(relations.candidates);
    notes = std::move(relations.notes);
  }
  const float floor = 0.3f * scored[0].score;
  for (size_t i = 0; i < scored.size() && i < MAX_READ_CAPABILITIES; ++i) {
    if (scored[i].score < floor) break;
    const Procedure* procedure = model.pack.find_procedure(index.caps[scored[i].cap].key);
    if (procedure == nullptr) continue;
    Candidate c = read_for_capability(index, model.pack, *procedure, tokens);
    c.score = scored[i].score + c.reader_score;
    for (const std::string& note : notes)
      if (note.starts_with("the wording")) c.doubts.push_back(note);
    c.doubts.insert(c.doubts.end(), question_doubts.begin(), question_doubts.end());
    candidates.push_back(std::move(c));
  }
  if (candidates.size() >= 2) {
    if (candidates.size() <= SHORT_SORT)
      insertion_sort_candidates(candidates);
    else
      sort_candidates(candidates);
  }
  offer_asked_object_first(model.pack, tokens, candidates);
  // The capability readers withhold what such a word changes; a relation's reading is doubted.
  if (std::optional<std::string> word = unread_meaning_word(nullptr, tokens))
    for (Candidate& c : candidates)
      if (model.pack.find_relation(c.key) != nullptr) c.doubts.push_back(meaning_word_reason(*word));
  const bool relation_complete = std::any_of(candidates.begin(), candidates.end(), [&](const Candidate& c) {
    return c.complete() && model.pack.find_relation(c.key) != nullptr;
  });
  if (relation_complete) keep_relation_candidates(candidates, model.pack);
  trace_candidates(candidates);
  return choose_reading(model, index, candidates, scored, notes);
}

// "Turn the point (3, 4) through 90 degrees", "(1, 2) is turned about the origin": the verb
// "turn" is a rotation. The noun ("one turn of the helix", "a full turn") is not.
bool turns_as_verb(const std::vector<Token>& tokens, size_t i) {
  const std::string& w = tokens[i].lower;
  if (w != "turn" && w != "turned" && w != "turning") return false;
  if (i > 0 && (tokens[i - 1].kind == TokenKind::Number ||
                std::find(TURN_NOUN_OPENERS.begin(), TURN_NOUN_OPENERS.end(), tokens[i - 1].lower) != TURN_NOUN_OPENERS.end()))
    return false;
  if (i + 1 >= tokens.size()) return false;
  const Token& next = tokens[i + 1];
  return next.kind == TokenKind::List ||
         std::find(TURN_OBJECTS.begin(), TURN_OBJECTS.end(), next.lower) != TURN_OBJECTS.end();
}

// "the Earth's surface", "the surface of the globe": where places lie, which ranks the
// solids whose surface area is asked no higher.
bool surface_of_sphere(const std::vector<Token>& tokens, size_t i) {
  if (tokens[i].norm != "surface") return false;
  if (i > 0 && tokens[i - 1].kind == TokenKind::Word && tokens[i - 1].lower.ends_with("'s") &&
      is_sphere_word(tokens[i - 1].norm))
    return true;
  size_t q = i + 1;
  if (q >= tokens.size() || tokens[q].lower != "of") return false;
  if (++q < tokens.size() && tokens[q].lower == "the") ++q;
  return q < tokens.size() && tokens[q].kind == TokenKind::Word && is_sphere_word(tokens[q].norm);
}

}  // namespace

std::vector<std::vector<Expansion>> key_word_set(const std::vector<Token>& tokens, size_t begin, size_t end) {
  std::vector<std::vector<Expansion>> groups;
  WordSet seen;
  for (size_t i = begin; i < end && i < tokens.size() && groups.size() < MAX_KEY_WORDS; ++i) {
    if (tokens[i].kind != TokenKind::Word) continue;
    std::string w = tokens[i].norm;
    if (is_stopword(w) || insert_word(seen, w) || surface_of_sphere(tokens, i)) continue;
    std::vector<Expansion> group = {Expansion{w, 1.0f}};
    // A verb means its "-ion" noun: "intersect" an intersection, "rotated" a rotation.
    for (std::string& noun : action_nouns(w)) group.push_back(Expansion{std::move(noun), 1.0f});
    if (turns_as_verb(tokens, i)) group.push_back(Expansion{"rotation", 1.0f});
    // An adjective of a figure names the figure: "a spherical tank" is a sphere.
    if (const std::string_view noun = figure_noun(w); !noun.empty()) group.push_back(Expansion{std::string(noun), 1.0f});
    // So does a part of a figure written in one word: "a semi-cylinder", "a hemispherical bowl".
    if (const std::optional<PrefixedFigure> part = prefixed_figure(tokens, i); part && part->last == i)
      group.push_back(Expansion{part->figure, 1.0f});

    groups.push_back(std::move(group));
  }
  // The equations written name what they are: with z a plane, in x and y a line of the plane
  // unless the question calls them planes ("the planes x = 0 and x + y = 0").
  const std::vector<LinearEquation> equations = find_linear_equations(tokens);
  const bool has_z = std::any_of(equations.begin(), equations.end(), [](const LinearEquation& eq) { return eq.has_z; });
  const bool planes = has_z || seen.contains("plane");
  if (!equations.empty() && groups.size() < MAX_KEY_WORDS && !insert_word(seen, planes ? "plane" : "line"))
    groups.push_back({Expansion{planes ? "plane" : "line", 1.0f}});
  // y = a x^2 + b x + c is a parabola, however the question calls it ("in the shape y = 0.01x^2");
  // any other equation of the second degree in x and y a conic ("What curve does x^2 + y^2 =
  // 4 describe?").
  const std::vector<PolynomialEquation> polynomials = find_polynomial_equations(tokens);
  for (const PolynomialEquation& eq : polynomials) {
    const char* noun = is_parabola(eq) ? "parabola" : is_conic(eq) ? "conic" : nullptr;
    if (noun != nullptr && groups.size() < MAX_KEY_WORDS && !insert_word(seen, noun))
      groups.push_back({Expansion{noun, 1.0f}});
  }
  return groups;
}

void insertion_sort_candidates(std::vector<Candidate>& candidates) {
  for (size_t i = 1; i < candidates.size(); ++i)
    for (size_t j = i; j > 0 && candidate_before(candidates[j], candidates[j - 1]); --j)
      std::swap(candidates[j], candidates[j - 1]);
}

void sort_candidates(std::vector<Candidate>& candidates) {
  std::stable_sort(candidates.begin(), candidates.end(), candidate_before);
}

void keep_relation_candidates(std::vector<Candidate>& candidates, const Pack& pack) {
  std::erase_if(candidates, [&](const Candidate& c) { return pack.find_relation(c.key) == nullptr; });
}

// [SECTION] Entry

namespace {

constexpr std::string_view FORM_ADVICE = "). Check the inputs and solve it from the form.";

// Whether a refused reading's form may keep the values it read: only while an input is still
// missing, so that Compute asks for it rather than showing a result the question did not ask.
bool keeps_values(const std::optional<std::vector<std::string>>& needs, bool solved) {
  return !solved && needs && !needs->empty();
}

// The question as the headline check reads it: a word written for a number no double computes
// with ("radius 2 height nan") is the value stated there, as the reading takes it, never a word
// of what the question asks for.
std::vector<Token> with_value_words(std::vector<Token> tokens) {
  read_value_words(tokens);
  return tokens;
}

// A refused reading gives no answer, and its form no target. The form keeps the values read
// while it still needs an input; a form that would compute keeps none, so that Compute shows
// nothing the question did not ask.
void withhold_answer(AskResult& r, const Procedure* p, bool solved) {
  r.answer.reset();
  r.target.reset();
  r.request_target.reset();
  if (keeps_values(r.needs, solved)) return;
  r.inputs.clear();
  std::vector<std::string> needs;
  if (p != nullptr)
    for (const InputSpec& in : p->inputs)
      if (in.required) needs.push_back(in.symbol);
  r.needs = std::move(needs);
}

std::string not_read_completely(const AskResult& r, const std::string& reason) {
  return "This looks like " + r.name + ", but the question could not be read completely (" + reason +
         std::string(FORM_ADVICE);
}

// The result a reading leads with, held against the question's words before it is shown: an
// answer that would lead with another result than the question names, or with a result the
// check cannot place, is not given. Whatever chose the result (a documented question, the free
// reading), the same check holds. A question that asks to show, prove, explain or compare is
// answered by no reading, and the message says what it asks instead of a value.
AskResult checked(const Model& model, const std::vector<Token>& tokens, AskResult r) {
  const Procedure* p = r.capability && r.kind == "procedure" ? model.pack.find_procedure(*r.capability) : nullptr;
  if (const std::optional<std::string> no_value = asks_for_no_value(tokens)) {
    if (!r.capability) {
      if (r.outcome == OUT_OF_SCOPE)
        r.message = "No capability of this model reads this question (" + *no_value +
                    "). Search the capabilities, or use a documented example.";
      return r;
    }
    withhold_answer(r, p, r.answer && r.answer->outcome == SOLVED);
    r.outcome = NEEDS_INPUT;
    r.message = not_read_completely(r, *no_value);
    return r;
  }
  if (p == nullptr || p->outputs.empty()) return r;
  const bool solved = r.answer && r.answer->outcome == SOLVED && r.answer->solved_for;
  const std::string headline = solved ? *r.answer->solved_for : r.target.value_or(p->primary);
  const HeadlineCheck check = check_headline(model.pack, *p, with_value_words(tokens), headline);
  if (!solved && r.inputs.empty()) {
    // A form without values computes nothing; a second operation, or a number asked of a class,
    // is still said, since no value read would have mended it.
    if (!check.misread.empty() && !check.misread_of_object && r.outcome == NEEDS_INPUT &&
        r.message.ends_with(FORM_ADVICE))
      r.message.insert(r.message.size() - FORM_ADVICE.size(), "; " + check.misread);
    return r;
  }
  if (check.passes) return r;
  std::string reason = headline_reason(*p, check, headline);
  withhold_answer(r, p, solved);
  if (r.outcome == AMBIGUOUS) return r;
  if (r.outcome == NEEDS_INPUT && r.message.ends_with(FORM_ADVICE)) {
    r.message.insert(r.message.size() - FORM_ADVICE.size(), "; " + reason);
    return r;
  }
  // A stated value refused ("points: 1e-400 is too small to compute with") stays said: no
  // reading of the question computes with it.
  for (auto refused = r.refused.rbegin(); refused != r.refused.rend(); ++refused)
    reason = refused->input + ": " + refused->why + "; " + reason;
  r.outcome = NEEDS_INPUT;
  r.message = not_read_completely(r, reason);
  return r;
}

AskResult read_and_answer(const Model& model, std::string_view question) {
  // Characters are counted as the tokenizer reads them: a byte that is not UTF-8 is one
  // U+FFFD, so a question pasted with stray bytes meets the same limit as its text.
  if (code_point_count(question) > MAX_QUESTION_CHARS)
    return error_result(INVALID_INPUT, "The question is longer than " + std::to_string(MAX_QUESTION_CHARS) +
                                           " characters.");
  std::vector<Token> tokens = tokenize_question(question);
  if (tokens.size() >= MAX_QUESTION_TOKENS) return error_result(INVALID_INPUT, TOO_MANY_TOKENS);
  drop_marks(tokens);
  if (tokens.empty()) return error_result(UNRECOGNIZED_FORMAT, NO_TOKEN);
  const std::shared_ptr<const AskIndex> index = get_ask_index(model);
  const auto [begin, end] = trim_question_filler(tokens, tokens.size());
  const std::vector<Token> trimmed(tokens.begin() + static_cast<ptrdiff_t>(begin),
                                   tokens.begin() + static_cast<ptrdiff_t>(end));
  std::vector<Token> read = tokens;
  const QuestionNumbers numbers = read_question_numbers(model.pack, *index, read);
  // A number the fields would refuse, one written with more than its digits or one beside
  // words the reader does not know is never matched to a documented number by its first
  // digits; documented questions match as written.
  if (numbers.as_written)
    if (std::optional<AskResult> by_form = answer_by_forms(model, *index, tokens, trimmed))
      return checked(model, tokens, std::move(*by_form));
  // The free reading reads "the two most distant points" as the farthest.
  read_result_words(read);
  const auto [read_begin, read_end] = trim_question_filler(read, read.size());
  return checked(model, tokens, read_freely(model, *index, read, read_begin, read_end, numbers.doubts));
}

}  // namespace

AskResult ask_question(const Model& model, std::string_view question) {
  try {
    return read_and_answer(model, question);
  } catch (const std::runtime_error& e) {
    // The pack's documented questions are read on their first use; a text of them that does
    // not read is the pack's load error, answered here rather than thrown at the caller.
    return error_result(INTERNAL_ERROR, e.what());
  }
}

std::optional<CapabilityReading> read_question_as(const Model& model, std::string_view question,
                                                  std::string_view key) {
  if (code_point_count(question) > MAX_QUESTION_CHARS) return std::nullopt;
  const Procedure* procedure = model.pack.find_procedure(key);
  if (procedure == nullptr) return std::nullopt;
  std::vector<Token> tokens = tokenize_question(question);
  if (tokens.size() >= MAX_QUESTION_TOKENS) return std::nullopt;
  drop_marks(tokens);
  if (tokens.empty()) return std::nullopt;
  const std::vector<Token> asked = with_value_words(tokens);
  try {
    const std::shared_ptr<const AskIndex> index = get_ask_index(model);
    // A refused or doubted number is left unplaced; the ask says why.
    const QuestionNumbers numbers = read_question_numbers(model.pack, *index, tokens);
    read_result_words(tokens);
    Candidate c = read_for_capability(*index, model.pack, *procedure, tokens, ReadingOrigin::Picked);
    // The form leads with the reading's target, or the capability's first result: the
    // question must ask for that one, or for none. Its values stay while an input is still
    // missing, so that Compute asks for it; a form that would compute keeps none, and says why.
    bool headline_passes = true;
    if (!procedure->outputs.empty()) {
      const std::string headline = c.target.value_or(procedure->primary);
      const HeadlineCheck check = check_headline(model.pack, *procedure, asked, headline);
      if (!check.passes) {
        headline_passes = false;
        if (!keeps_values(c.needs, false)) {
          withhold_values(c, *procedure, headline_reason(*procedure, check, headline));
          c.refused.clear();  // no value is left to refuse
        }
      }
    }
    CapabilityReading reading{std::move(c.inputs), std::move(c.needs), c.target, values_left_out(c),
                              std::move(c.refused)};
    if (!headline_passes) reading.target.reset();
    reading.left_out.insert(reading.left_out.end(), numbers.doubts.begin(), numbers.doubts.end());
    return reading;
  } catch (const std::runtime_error&) {
    return std::nullopt;  // the pack's load error, which ask_question reports
  }
}

}  // namespace ov
