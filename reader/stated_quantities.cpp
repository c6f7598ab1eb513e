// The terms reading of a question for a formula model: the notes and situation tags that the
// pack's "terms" vocabulary raises, every stated number with its unit's dimension and context
// words, and the asked quantity as one of the pack's labels names it.
#include "reader/stated_quantities.h"

#include <algorithm>
#include <tuple>

#include "base/json.h"
#include "reader/phrases.h"
#include "reader/values.h"

namespace ov {

namespace {

// A member of the pack's "terms" of the given type; absent or mistyped reads as none.
const JsonArray* terms_list(const Json& terms, std::string_view name) {
  if (!terms.is_object()) return nullptr;
  const Json* m = terms.find(name);
  return m && m->is_array() ? &m->items() : nullptr;
}

std::string string_or_empty(const Json* v) { return v && v->is_string() ? v->as_string() : std::string(); }

// A one-word phrase of at least 6 bytes also stands for the longer words it begins
// ("decrease" for "decreasing").
bool begins_some_word(const std::vector<std::string>& words, const std::vector<std::string>& phrase) {
  if (phrase.size() != 1 || phrase[0].size() < 6) return false;
  for (const std::string& w : words)
    if (w.size() >= phrase[0].size() && w.compare(0, phrase[0].size(), phrase[0]) == 0) return true;
  return false;
}

std::string unread_wording_note(const std::string& phrase) {
  return "the wording '" + phrase + "' is not read by this reader";
}

void note_unread_wording(TermsReading& r, const JsonArray* phrases, bool by_prefix) {
  if (!phrases) return;
  for (const Json& p : *phrases) {
    if (!p.is_string()) continue;
    std::vector<std::string> words = read_symbol_words(p.as_string());
    if (contains_phrase(r.question_words, words) || (by_prefix && begins_some_word(r.question_words, words)))
      r.notes.push_back(unread_wording_note(p.as_string()));
  }
}

// Every number of the question with the unit written after it; an exponent after "^" is none.
void read_stated_values(TermsReading& r, const std::vector<Token>& tokens, size_t count) {
  for (size_t i = 0; i < count;) {
    const Token& t = tokens[i];
    if (t.kind == TokenKind::List) {
      r.notes.push_back("a list of values");
      ++i;
      continue;
    }
    if (t.kind != TokenKind::Number || (i > 0 && tokens[i - 1].text == "^")) {
      ++i;
      continue;
    }
    StatedValue v;
    v.text = t.text;
    size_t span = 0;
    if (std::optional<UnitReading> u = read_unit_after(tokens, count, i)) {
      v.text += " " + u->unit_text;
      span = u->span;
      v.dims = u->unit.dim;
    }
    v.context_words = read_context_words(tokens, i, span);
    r.stated.push_back(std::move(v));
    i += span + 1;
  }
}

bool dimensionless(const Dimensions& dims) {
  return std::all_of(dims.begin(), dims.end(), [](const Exponent& e) { return e.num == 0; });
}

// The label whose phrase is the longest run of the asked words; none when two labels of that
// length name different quantities.
void read_asked_label(TermsReading& r, const Pack& pack, std::vector<std::string>& label_words) {
  std::vector<std::tuple<std::string, std::string, std::string>> labels;
  for (const auto& [phrase, label] : pack.labels) labels.emplace_back(phrase, label.kind, label.role);
  std::stable_sort(labels.begin(), labels.end());
  std::optional<std::pair<std::string, std::string>> best;
  bool tied = false;
  for (const auto& [phrase, kind, role] : labels) {
    std::vector<std::string> words = read_symbol_words(phrase);
    if (words.empty() || words.size() < label_words.size() || !contains_phrase(r.asked_words, words)) continue;
    if (words.size() > label_words.size() || !best) {
      best = std::make_pair(kind, role);
      label_words = std::move(words);
      tied = false;
    } else if (best->first != kind || best->second != role) {
      tied = true;
    }
  }
  if (!tied) r.asked_label = best;
}

}  // namespace

bool contains_phrase(const std::vector<std::string>& words, const std::vector<std::string>& phrase) {
  if (phrase.empty() || phrase.size() > words.size()) return false;
  return std::search(words.begin(), words.end(), phrase.begin(), phrase.end()) != words.end();
}

TermsReading read_question_terms(const Model& model, const std::vector<Token>& tokens, size_t count) {
  const Pack& pack = model.pack;
  const Json& terms = pack.terms;
  count = std::min(count, tokens.size());
  TermsReading r;
  r.question_words = split_word_tokens(tokens);

  note_unread_wording(r, terms_list(terms, "unsupported"), false);
  note_unread_wording(r, terms_list(terms, "sign"), true);
  note_unread_wording(r, terms_list(terms, "refine"), true);

  if (const JsonArray* context = terms_list(terms, "context")) {
    for (const Json& e : *context) {
      if (contains_phrase(r.question_words, read_symbol_words(string_or_empty(e.find("phrase")))))
        insert_word(r.situation_tags, string_or_empty(e.find("tag")));
    }
  }

  read_stated_values(r, tokens, count);

  // A stated value with the dimension of a tagged kind sets the kind's situation.
  const Json* kind_tags = terms.is_object() ? terms.find("kind_tags") : nullptr;
  if (kind_tags && kind_tags->is_object() && !r.stated.empty() && !pack.kinds.empty()) {
    for (const auto& [name, tag] : kind_tags->members()) {
      const Kind* kind = pack.find_kind(name);
      if (!kind || dimensionless(kind->dim)) continue;
      bool stated = std::any_of(r.stated.begin(), r.stated.end(), [&](const StatedValue& v) { return v.dims == kind->dim; });
      if (stated) insert_word(r.situation_tags, string_or_empty(&tag));
    }
  }

  if (!r.situation_tags.empty()) {
    if (const JsonArray* role_tags = terms_list(terms, "role_default_tags")) {
      for (const Json& tag : *role_tags)
        if (r.situation_tags.contains(string_or_empty(&tag)))
          r.notes.push_back("the wording sets which state a stated quantity belongs to");
    }
  }

  const size_t start = find_asked_clause(tokens).first;
  if (start < tokens.size() && tokens[start].lower == "how") r.asked_words.push_back("how");
  for (const std::string& word : read_asked_phrase(tokens, false).words.head)
    for (std::string_view piece : split_at_dashes(word))
      if (!piece.empty()) r.asked_words.emplace_back(piece);
  for (const std::string& word : r.asked_words) {
    std::string w = normalize_word(word);
    if (!is_stopword(w)) insert_word(r.asked_word_set, std::move(w));
  }

  std::vector<std::string> label_words;
  if (!pack.labels.empty()) read_asked_label(r, pack, label_words);
  WordSet label_set;
  for (const std::string& w : label_words) insert_word(label_set, normalize_word(w));
  for (const std::string& w : r.asked_word_set)
    if (!label_set.contains(w)) r.open_asked_words.push_back(w);
  std::stable_sort(r.open_asked_words.begin(), r.open_asked_words.end());
  return r;
}

}  // namespace ov
