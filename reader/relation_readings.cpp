// Relation readings of a question for a formula model: for each of the best-scored
// capabilities that is a relation, name the asked symbol by the asked label, place every
// stated value into one of the other symbols by its unit's dimension and the words around
// it, add the values the wording implies, and list what is still needed and what is in doubt.
#include "reader/internal/relation_readings.h"

#include <algorithm>
#include <cmath>

#include "base/json.h"
#include "base/num.h"
#include "engine/engine.h"
#include "reader/internal/assignment.h"
#include "reader/internal/word_context.h"

namespace ov {

namespace {

// How many scored capabilities are read against the relations.
constexpr size_t kRelationsRead = 40;
// A placement must beat every rival in its row and column by this factor.
constexpr float kPlacementMargin = 1.25f;

WordSet words_of(std::string_view text) {
  WordSet set;
  for (std::string& w : key_words(text)) insert_word(set, std::move(w));
  return set;
}

// The description's words and the words of every label that names this kind and role.
WordSet placement_words(const RelationSymbol& s, const Pack& pack) {
  WordSet set = words_of(s.desc);
  for (const auto& [phrase, label] : pack.labels)
    if (label.kind == s.kind && label.role == s.role)
      for (std::string& w : key_words(phrase)) insert_word(set, std::move(w));
  return set;
}

// The description's words and the parts of the symbol's kind and role.
WordSet target_words(const RelationSymbol& s) {
  WordSet set = words_of(s.desc);
  for (const std::string* name : {&s.kind, &s.role}) {
    size_t start = 0;
    while (true) {
      size_t cut = name->find('_', start);
      insert_word(set, normalize_word(std::string_view(*name).substr(start, cut - start)));
      if (cut == std::string::npos) break;
      start = cut + 1;
    }
  }
  return set;
}

bool holds_any(const WordSet& set, const std::vector<std::string>& tags) {
  return std::any_of(tags.begin(), tags.end(), [&](const std::string& t) { return set.contains(t); });
}

std::string member_text(const Json& e, std::string_view name) {
  const Json* m = e.find(name);
  return m && m->is_string() ? m->as_string() : std::string();
}

// The asked symbol: the one symbol of the asked kind and role, or the one whose description
// shares the most asked words; none when nothing tells them apart.
const RelationSymbol* asked_symbol(const Relation& relation, const TermsReading& reading) {
  const auto& [kind, role] = *reading.asked_label;
  std::vector<std::pair<size_t, const RelationSymbol*>> matching;
  for (const RelationSymbol& s : relation.symbols)
    if (s.kind == kind && (role == "plain" || s.role == role)) matching.emplace_back(0, &s);
  if (matching.empty()) return nullptr;
  if (matching.size() == 1) return matching.front().second;
  for (auto& [n, s] : matching) n = count_shared_words(words_of(s->desc), reading.asked_word_set);
  std::stable_sort(matching.begin(), matching.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  if (matching[0].first == 0 || matching[0].first == matching[1].first) return nullptr;
  return matching.front().second;
}

}  // namespace

std::optional<Candidate> read_relation(const Model& model, const TermsReading& reading, const Relation& relation,
                                       float score, const AskIndex& index) {
  const Pack& pack = model.pack;
  if (!reading.asked_label) return std::nullopt;
  const RelationSymbol* target = asked_symbol(relation, reading);
  if (!target) return std::nullopt;

  Candidate c;
  c.key = relation.key;
  c.target = target->name;
  c.score = score;
  for (const std::string& tag : relation.requires_)
    if (!reading.situation_tags.contains(tag))
      c.doubts.push_back("the situation '" + underscores_to_spaces(tag) + "' is not stated");
  if (!reading.situation_tags.empty() && holds_any(reading.situation_tags, relation.excludes)) return std::nullopt;

  std::vector<const RelationSymbol*> others;
  for (const RelationSymbol& s : relation.symbols)
    if (s.name != target->name) others.push_back(&s);
  std::vector<std::optional<InputValue>> values(others.size());

  // Each stated value goes to a symbol of its dimension, by the words around it; a symbol
  // that is the only one of its dimension earns a point of its own.
  if (!reading.stated.empty()) {
    std::vector<std::vector<float>> scores(reading.stated.size(), std::vector<float>(others.size(), 0.0f));
    if (!pack.kinds.empty()) {
      std::vector<const Kind*> kinds;
      std::vector<WordSet> places;
      for (const RelationSymbol* s : others) {
        kinds.push_back(pack.find_kind(s->kind));
        places.push_back(placement_words(*s, pack));
      }
      for (size_t row = 0; row < reading.stated.size(); ++row) {
        const StatedValue& v = reading.stated[row];
        for (size_t col = 0; col < others.size(); ++col) {
          if (!kinds[col] || kinds[col]->dim != v.dims) continue;
          size_t same = std::count_if(kinds.begin(), kinds.end(),
                                      [&](const Kind* k) { return k && k->dim == kinds[col]->dim; });
          scores[row][col] = score_context_words(v.context_words, places[col], index.word_weights) +
                             (same == 1 ? 1.0f : 0.0f);
        }
      }
    }
    Assignment placed = assign_unambiguous(scores, kPlacementMargin);
    if (!placed.free_rows.empty()) return std::nullopt;
    for (const auto& [row, col] : placed.pairs) values[col] = InputValue::of_text(reading.stated[row].text);
  }

  // Values the wording implies ("from rest"), never in place of a stated one.
  const Json* implied = pack.terms.is_object() ? pack.terms.find("implied") : nullptr;
  if (implied && implied->is_array()) {
    for (const Json& e : implied->items()) {
      if (!contains_phrase(reading.question_words, read_symbol_words(member_text(e, "phrase")))) continue;
      std::string kind = member_text(e, "kind");
      const Json* role_json = e.find("role");
      std::string role = role_json && role_json->is_string() ? role_json->as_string() : "plain";
      const Json* value_json = e.find("value");
      double value = value_json && value_json->is_number() ? value_json->as_double() : std::nan("");
      for (size_t col = 0; col < others.size(); ++col) {
        if (others[col]->kind != kind || others[col]->role != role || values[col]) continue;
        values[col] = InputValue::of_text(num_repr(value) + " " + member_text(e, "unit"));
        break;
      }
    }
  }

  for (size_t col = 0; col < others.size(); ++col) {
    if (values[col]) continue;
    const auto& d = others[col]->default_value;
    // A default stands in for the value unless the stated situation overrides it.
    if (!d || (!reading.situation_tags.empty() && holds_any(reading.situation_tags, d->unless)))
      c.needs.push_back(others[col]->name);
  }
  for (size_t col = 0; col < others.size(); ++col)
    if (values[col]) c.inputs.emplace_back(others[col]->name, std::move(*values[col]));
  c.doubts.insert(c.doubts.end(), reading.notes.begin(), reading.notes.end());

  const WordSet t = target_words(*target);
  for (const std::string& w : reading.open_asked_words) {
    if (t.contains(w) || is_generic_noun(w)) continue;
    c.doubts.push_back("the asked '" + w + "' is not part of " + target->desc);
    break;
  }
  return c;
}

RelationReadings read_stated_terms(const Model& model, const AskIndex& index, const std::vector<Token>& tokens,
                                   size_t count, const std::vector<CapScore>& scored) {
  TermsReading reading = read_question_terms(model, tokens, count);
  RelationReadings out;
  for (size_t i = 0; i < scored.size() && i < kRelationsRead; ++i) {
    const std::string& key = index.caps[scored[i].cap].key;
    if (const Relation* relation = model.pack.find_relation(key))
      if (std::optional<Candidate> c = read_relation(model, reading, *relation, scored[i].score, index))
        out.candidates.push_back(std::move(*c));
  }
  if (!reading.asked_label) reading.notes.push_back("the asked quantity is not named");
  out.notes = std::move(reading.notes);
  return out;
}

}  // namespace ov
