// The reading decision among ordered candidates.
#include "reader/internal/reading_decision.h"

#include "base/text.h"
#include "reader/internal/ask_result.h"
#include "reader/internal/forms.h"
#include "reader/internal/phrases.h"

namespace ov {

namespace {

// Whether the later complete candidate `r` reads the question about as well as `a`: close in
// score, or (within twice the score) asking for the same quantity.
bool is_rival(const Model& model, const Candidate& a, const Candidate& r) {
  if (a.score <= 1.2f * r.score) return true;
  if (a.score > 2.0f * r.score) return false;
  if (a.target && r.target && *a.target == *r.target) return true;
  const std::optional<std::vector<std::string>> ra = target_head_words(model, r);
  const std::optional<std::vector<std::string>> aa = target_head_words(model, a);
  return ra && aa && *ra == *aa;
}

void remove_member(Json& object, std::string_view key) {
  JsonObject& members = object.members();
  for (auto it = members.begin(); it != members.end(); ++it)
    if (it->first == key) {
      members.erase(it);
      return;
    }
}

}  // namespace

std::optional<std::vector<std::string>> target_head_words(const Model& model, const Candidate& candidate) {
  const Procedure* p = find_capability(model.pack.procedures, candidate.key);
  if (p == nullptr || !candidate.target || p->outputs.empty()) return std::nullopt;
  for (const OutputSpec& o : p->outputs) {
    if (o.symbol != *candidate.target) continue;
    const std::vector<Token> tokens = tokenize_question(o.meaning);
    PhraseWords phrase = read_phrase_words(tokens, 0, tokens.size());
    if (phrase.head.empty()) return std::nullopt;
    for (std::string& w : phrase.head) w = normalize_word(w);
    return std::move(phrase.head);
  }
  return std::nullopt;
}

JsonArray make_alternatives(const Model& model, const std::vector<std::string>& keys) {
  JsonArray out;
  for (const std::string& key : keys) {
    Json alt = Json::object();
    alt.set("capability", Json(key));
    alt.set("name", Json(capability_title(model, key).first));
    out.push_back(std::move(alt));
  }
  return out;
}

std::vector<std::string> top_capability_keys(const AskIndex& index, const std::vector<CapScore>& scored, size_t n) {
  std::vector<std::string> keys;
  for (size_t i = 0; i < scored.size() && i < n; ++i) keys.push_back(index.caps[scored[i].cap].key);
  return keys;
}

Json choose_reading(const Model& model, const AskIndex& index, const std::vector<Candidate>& candidates,
                    const std::vector<CapScore>& scored, const std::vector<std::string>& notes) {
  if (candidates.empty()) {
    const std::string why = notes.empty() ? std::string() : " (" + join(notes, "; ") + ")";
    Json r = error_result(OUT_OF_SCOPE, "No capability of this model reads this question" + why +
                                            ". Search the capabilities, or use a documented example.");
    r.set("alternatives", Json(make_alternatives(model, top_capability_keys(index, scored, 4))));
    return r;
  }
  const Candidate& b = candidates[0];
  size_t a_at = candidates.size();
  for (size_t i = 0; i < candidates.size(); ++i)
    if (candidates[i].complete()) {
      a_at = i;
      break;
    }
  if (a_at == candidates.size()) {
    std::vector<std::string> keys;
    for (const Candidate& c : candidates)
      if (c.key != b.key && keys.size() < 4) keys.push_back(c.key);
    return solved_result(model, b, "reader", make_alternatives(model, keys));
  }
  const Candidate& a = candidates[a_at];
  std::vector<std::string> rivals;
  for (size_t i = a_at + 1; i < candidates.size(); ++i)
    if (candidates[i].complete() && is_rival(model, a, candidates[i])) rivals.push_back(candidates[i].key);
  if (!rivals.empty()) {
    Json r = solved_result(model, a, "reader", make_alternatives(model, rivals));
    r.set("outcome", Json(AMBIGUOUS));
    remove_member(r, "answer");
    r.set("message", Json("This question can be read by several capabilities (" + a.key + ", " + join(rivals, ", ") +
                          "): choose one."));
    return r;
  }
  if (b.key == a.key || b.score < 1.5f * a.score) return solved_result(model, a, "reader", {});
  Json r = solved_result(model, b, "reader", make_alternatives(model, {a.key}));
  r.set("outcome", Json(AMBIGUOUS));
  r.set("message", Json("This could be " + capability_title(model, b.key).first + " or " +
                        capability_title(model, a.key).first + ": choose one."));
  return r;
}

}  // namespace ov
