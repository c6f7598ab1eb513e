// Asking a question from the window.
#include "desktop/internal/ask_action.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "base/json.h"
#include "base/text.h"
#include "base/typed_number.h"
#include "desktop/internal/compute.h"
#include "desktop/internal/names.h"
#include "desktop/internal/search_box.h"
#include "engine/records.h"
#include "geometry/geometry_model.h"
#include "reader/ask.h"
#include "reader/search.h"

namespace ov {

namespace {

constexpr size_t SCORE_ROWS = 20;
constexpr size_t MAX_LISTED = 6;

constexpr std::string_view BLANK_QUESTION = "Type a question, e.g. one of the worked examples.";
constexpr std::string_view NOT_READ =
    "No model reads this question. Try other words, use a worked example's wording, or search on the left.";

// The read capability's score among the reader's first search rows for the question.
float reading_score(std::string_view question, const std::string& key) {
  for (const SearchRow& row : rank_capabilities(geometry_model(), question, SCORE_ROWS))
    if (row.key == key) return row_score(row);
  return 0.0f;
}

// A read input value as the text of the form's value field.
AskReadInput read_input(const std::string& name, const Json& value) {
  switch (value.kind()) {
    case Json::Kind::Null: return {name, "", ""};
    case Json::Kind::Bool: return {name, value.as_bool() ? "true" : "false", ""};
    case Json::Kind::Number: return {name, value.number_text(), ""};
    case Json::Kind::String: return split_number_and_unit(name, value.as_string());
    case Json::Kind::Array: {
      std::string text;
      const JsonArray& items = value.items();
      for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].is_array() || items[i].is_object()) return {name, json_write(value), ""};
        if (i) text += ", ";
        text += items[i].is_string() ? items[i].as_string() : json_write(items[i]);
      }
      return {name, text, ""};
    }
    case Json::Kind::Object: return {name, json_write(value), ""};
  }
  return {name, "", ""};
}

// The reader's alternatives as listed capabilities, in order.
std::vector<SearchItem> alternative_items(const AskResult& result) {
  std::vector<SearchItem> items;
  if (!result.alternatives) return items;
  for (const AskAlternative& alt : *result.alternatives)
    items.push_back(make_search_item(PROGRAM_MODEL_ID, alt.capability, alt.name, "", 0.0f));
  return items;
}

bool same_item(const SearchItem& a, const SearchItem& b) { return a.model_id == b.model_id && a.key == b.key; }

// A stated number no double computes with ("1e400", "-1e999", "NaN", "inf") is read as a value
// that is not finite, and so is one the reader refused as too small ("1e-400"): the engine or
// the reader refuses it, and no field can hold it.
bool not_finite(const InputValue& value) { return value.is_float() && !std::isfinite(value.number); }

// Why the read value of `name` cannot be taken, as no engine has said it: the reader's own
// refusal (a number too small for the doubles), else the engine's words for a number beyond
// them.
std::string reader_refusal(const std::vector<RefusedValue>& refused, const std::string& name) {
  const auto it = std::ranges::find(refused, name, &RefusedValue::input);
  return it != refused.end() ? it->why : name + " must be a finite number";
}

// Why the read value of `name` cannot be taken: the engine's own refusal where the reading's
// message names that input and the reader did not refuse it first, else as above (the engine
// names only the first input it refuses).
std::string refusal_reason(const AskResult& result, const std::string& name) {
  const bool by_reader = std::ranges::find(result.refused, name, &RefusedValue::input) != result.refused.end();
  if (std::optional<std::string> clause = refusal_of(result.message, name); clause && !by_reader)
    return std::move(*clause);
  return reader_refusal(result.refused, name);
}

AskReading make_reading(std::string_view question, const AskResult& result, const std::string& key) {
  AskReading r;
  r.question = std::string(question);
  r.capability = make_search_item(PROGRAM_MODEL_ID, key, result.name, "", reading_score(question, key));
  for (const auto& [name, value] : result.inputs) {
    AskReadInput in = read_input(name, input_value_to_json(value));
    if (not_finite(value)) in = {name, "", "", refusal_reason(result, name)};
    r.inputs.push_back(std::move(in));
  }
  // The engine's target: a procedure's asked output stays on the reading, not the request.
  if (result.request_target) r.target = *result.request_target;
  r.asked = result.target;
  for (SearchItem& item : alternative_items(result)) {
    if (r.alternatives.size() == MAX_LISTED) break;
    if (same_item(item, r.capability)) continue;
    bool repeat = false;
    for (const SearchItem& taken : r.alternatives) repeat = repeat || same_item(taken, item);
    if (!repeat) r.alternatives.push_back(std::move(item));
  }
  r.outcome = result.outcome;
  r.message = result.message;
  if (result.needs) r.needs = *result.needs;
  r.answered = result.answer.has_value();
  return r;
}

NotRead make_not_read(std::string_view question, const AskResult& result) {
  NotRead nr;
  nr.question = std::string(question);
  nr.closest = alternative_items(result);
  const std::string& message = result.message;
  // A question refused before any reading (longer than the reader reads) is told why, in the
  // reader's words: no other wording would make it read.
  const bool refused_unread = result.outcome == INVALID_INPUT && result.reading.empty();
  nr.message = (result.outcome == AMBIGUOUS || refused_unread) && !message.empty() ? message : std::string(NOT_READ);
  if (nr.closest.empty()) nr.closest = search_capabilities(question, MAX_LISTED);
  if (nr.closest.size() > MAX_LISTED) nr.closest.resize(MAX_LISTED);
  return nr;
}

}  // namespace

AskReadInput split_number_and_unit(std::string name, std::string_view text) {
  const std::string_view s = trim_white_space(text);
  // The unit box takes a unit only when white space parts it from the number ("12.5 cm");
  // "12.5cm" stays whole in the value field, as typed.
  if (auto q = read_typed_quantity(s); q && !q->unit.empty()) {
    const size_t after = static_cast<size_t>(q->number_text.data() + q->number_text.size() - s.data());
    size_t next = after;
    if (is_white_space(next_code_point(s, next))) return {std::move(name), std::string(q->number_text), std::string(q->unit)};
  }
  return {std::move(name), std::string(s), ""};
}

std::optional<AskReadAs> read_inputs_as(std::string_view question, std::string_view key) {
  force_geometry_model();
  std::optional<CapabilityReading> read = read_question_as(geometry_model(), trim_white_space(question), key);
  if (!read) return std::nullopt;
  AskReadAs out;
  for (const auto& [name, value] : read->inputs) {
    AskReadInput in = read_input(name, input_value_to_json(value));
    // Nothing is solved here: a value no computation takes is refused with the words the
    // engine would use, or the reader's own.
    if (not_finite(value)) in = {name, "", "", reader_refusal(read->refused, name)};
    out.inputs.push_back(std::move(in));
  }
  out.asked = read->target;
  out.left_out = read->left_out;
  return out;
}

const std::string& ask_example_question() {
  static const std::string example = [] {
    try {
      for (const Json& form : geometry_model().pack.forms) {
        const Json* key = form.find("key");
        const Json* outcome = form.find("outcome");
        const Json* q = form.find("q");
        if (key && key->is_string() && outcome && outcome->is_string() &&
            outcome_of_code(outcome->as_string()) == SOLVED && q && q->is_string())
          return q->as_string();
      }
    } catch (const std::exception&) {
      // The model could not be built: the box then shows its hint without an example.
    }
    return std::string();
  }();
  return example;
}

std::string ask_hint(std::string_view example) {
  return example.empty() ? std::string("Ask in words") : "Ask in words, e.g. " + std::string(example);
}

std::variant<AskReading, NotRead> run_ask(std::string_view question) {
  const std::string_view q = trim_white_space(question);
  if (q.empty()) return NotRead{std::string(BLANK_QUESTION), {}};
  force_geometry_model();
  const AskResult result = ask_question(geometry_model(), q);
  if (result.capability) return make_reading(q, result, *result.capability);
  return make_not_read(q, result);
}

}  // namespace ov
