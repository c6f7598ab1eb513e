// Query word expansion, capability scoring and the search rows.
//
// Scores are single-precision sums and products in the order written here: the build's
// -ffp-contract=off keeps a*b+c from becoming one fused operation, which would change
// scores, and with them orders and ties.
//
// [SECTION] Expansion
// [SECTION] Scoring
// [SECTION] Search
#include "reader/search.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "reader/internal/word_scores.h"
#include "runtime/pystr.h"

namespace ov {

namespace {

std::u32string first_chars(std::string_view s, size_t limit) {
  std::u32string out;
  for (size_t pos = 0; pos < s.size() && out.size() < limit;) out.push_back(next_code_point(s, pos));
  return out;
}

// The edit distance of a and b when it is at most `bound`; none beyond it. Rows stop as
// soon as their smallest entry exceeds the bound.
std::optional<size_t> bounded_edit_distance(const std::u32string& a, const std::u32string& b, size_t bound) {
  std::vector<size_t> prev(b.size() + 1), row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) prev[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    row[0] = i;
    size_t smallest = row[0];
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      row[j] = std::min({prev[j] + 1, row[j - 1] + 1, prev[j - 1] + cost});
      smallest = std::min(smallest, row[j]);
    }
    if (smallest > bound) return std::nullopt;
    std::swap(prev, row);
  }
  if (prev[b.size()] > bound) return std::nullopt;
  return prev[b.size()];
}

// A longer word that begins with `prefix`.
bool extends(std::string_view s, std::string_view prefix) { return s.size() > prefix.size() && s.starts_with(prefix); }

// Score descending, then key ascending by bytes.
template <class Entry, class ScoreOf>
void order_by_score(std::vector<Entry>& entries, const AskIndex& index, ScoreOf score_of) {
  std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
    const float sa = score_of(a), sb = score_of(b);
    if (sa != sb) return sa > sb;
    return index.caps[a.cap].key < index.caps[b.cap].key;
  });
}

}  // namespace

// [SECTION] Expansion

std::vector<Expansion> expand_query_word(const std::vector<std::string>& vocabulary, std::string_view word,
                                         bool still_typed) {
  std::vector<Expansion> out;
  if (vocabulary.empty()) return out;
  const size_t n = code_point_count(word);
  const size_t max_distance = n < 7 ? 1 : 2;
  const float prefix_weight = still_typed ? 0.85f : 0.7f;
  const std::u32string a = n >= 4 ? first_chars(word, 40) : std::u32string();
  for (const std::string& v : vocabulary) {
    if (v == word) {
      out.push_back({v, 1.0f});
      continue;
    }
    if (n <= 1) continue;
    if (n <= 3) {
      if (extends(v, word) && (n == 3 || still_typed)) out.push_back({v, prefix_weight});
      continue;
    }
    if (extends(v, word)) {
      out.push_back({v, prefix_weight});
      continue;
    }
    // Lengths first: most words are too long or too short to be a near miss.
    const size_t b_length = std::min<size_t>(code_point_count(v), 40);
    const size_t gap = a.size() > b_length ? a.size() - b_length : b_length - a.size();
    if (gap > max_distance) continue;
    const std::u32string b = first_chars(v, 40);
    if (std::optional<size_t> d = bounded_edit_distance(a, b, max_distance))
      out.push_back({v, *d <= 1 ? 0.65f : 0.5f});
  }
  std::stable_sort(out.begin(), out.end(), [](const Expansion& x, const Expansion& y) {
    if (x.weight != y.weight) return x.weight > y.weight;
    return x.word < y.word;
  });
  if (out.size() > 40) out.resize(40);
  return out;
}

// [SECTION] Scoring

std::vector<CapScore> score_capabilities(const AskIndex& index, const std::vector<std::vector<Expansion>>& groups) {
  std::vector<CapScore> scored;
  if (groups.empty()) return scored;
  // Global weights of every expansion, looked up once rather than per capability.
  std::vector<std::vector<float>> global(groups.size());
  for (size_t g = 0; g < groups.size(); ++g)
    for (const Expansion& e : groups[g]) global[g].push_back(index.word_weight(e.word));

  // A capability's evidence for a group is its best expansion in its best field; a word's
  // postings carry that field's weight already (the product grows with it).
  const size_t count = groups.size();
  std::vector<float> best(index.caps.size() * count, 0.0f);
  for (size_t g = 0; g < count; ++g)
    for (size_t k = 0; k < groups[g].size(); ++k) {
      const Expansion& e = groups[g][k];
      const auto it = index.postings.find(e.word);
      if (it == index.postings.end()) continue;
      for (const WordPosting& p : it->second) {
        float& b = best[p.cap * count + g];
        b = std::max(b, p.weight * e.weight * global[g][k]);
      }
    }
  for (size_t c = 0; c < index.caps.size(); ++c) {
    float sum = 0.0f;
    for (size_t g = 0; g < count; ++g) sum += best[c * count + g];
    if (sum > 0.0f) scored.push_back({c, sum});
  }
  order_by_score(scored, index, [](const CapScore& s) { return s.score; });

  WordSet exact;
  for (const std::vector<Expansion>& g : groups)
    for (const Expansion& e : g)
      if (e.weight >= 1.0f) insert_word(exact, e.word);
  for (CapScore& s : scored) {
    const NameWords& n = index.name_words[s.cap];
    if (!(n.weight > 0.0f) || exact.empty()) continue;
    float met = 0.0f;
    for (const std::string& w : n.words)
      if (exact.contains(w)) met += index.word_weight(w);
    s.score = s.score + 4.0f * met / n.weight;
  }
  order_by_score(scored, index, [](const CapScore& s) { return s.score; });
  return scored;
}

// [SECTION] Search

namespace {

constexpr size_t MAX_QUERY_CHARS = 200;
constexpr size_t MAX_QUERY_WORDS = 12;
constexpr size_t MAX_SNIPPET_CHARS = 160;

std::string cut_chars(std::string_view s, size_t limit, bool* cut = nullptr) {
  size_t pos = 0;
  for (size_t k = 0; k < limit && pos < s.size(); ++k) next_code_point(s, pos);
  if (cut) *cut = pos < s.size();
  return std::string(s.substr(0, pos));
}

std::vector<std::vector<Expansion>> query_groups(const AskIndex& index, const std::string& q, bool still_typed) {
  std::vector<std::string> words;
  for (const Token& t : tokenize_question(q)) {
    if (t.kind != TokenKind::Word) continue;
    words.push_back(without_apostrophes(t.lower));
    if (words.size() == MAX_QUERY_WORDS) break;
  }
  std::vector<std::vector<Expansion>> groups;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    const bool last = still_typed && i + 1 == words.size();
    if (is_stopword(word) && !last) continue;
    groups.push_back(expand_query_word(index.vocabulary, normalize_word(word), last));
    if (word.find('-') == std::string::npos) continue;
    size_t start = 0;
    while (start <= word.size()) {
      size_t dash = word.find('-', start);
      if (dash == std::string::npos) dash = word.size();
      if (dash - start >= 2)
        groups.push_back(expand_query_word(index.vocabulary, normalize_word(word.substr(start, dash - start)), false));
      start = dash + 1;
    }
  }
  return groups;
}

std::string snippet_of(const CapEntry& cap, const WordSet& matched) {
  const std::string* chosen = nullptr;
  if (!matched.empty()) {
    for (size_t t = 0; t < cap.texts.size() && !chosen; ++t) {
      const std::vector<std::string>& words = cap.text_words[t];
      if (std::any_of(words.begin(), words.end(), [&](const std::string& w) { return matched.contains(w); }))
        chosen = &cap.texts[t];
    }
  }
  if (!chosen) chosen = &cap.statement;
  bool cut = false;
  std::string snippet = cut_chars(*chosen, MAX_SNIPPET_CHARS, &cut);
  if (cut) snippet += "\u2026";
  return snippet;
}

// The search's order. A capability that meets more of the query's words exactly comes first,
// so that a near miss ("one" for "cone") or an unfinished word never lists an unrelated
// capability above one that holds the word as typed. Among those, one whose name is headed by
// an exact query word (Cone: ..., Tetrahedron from four vertices) comes before one where the
// word only qualifies the head (Solid angle of a cone, Frustum of a cone); then by score,
// equal scores by key.
void order_by_evidence(std::vector<CapScore>& scored, const AskIndex& index,
                       const std::vector<std::vector<Expansion>>& groups) {
  struct Ranked {
    CapScore entry;
    size_t exact_words = 0;
    bool head_met = false;
  };
  std::vector<Ranked> ranked;
  ranked.reserve(scored.size());
  for (const CapScore& s : scored) {
    const CapEntry& cap = index.caps[s.cap];
    Ranked r{s};
    for (const std::vector<Expansion>& g : groups) {
      bool met = false;
      for (const Expansion& e : g) {
        if (e.weight < 1.0f) continue;
        for (const WordField& f : cap.word_fields) met = met || f.words.contains(e.word);
        if (std::find(cap.head_words.begin(), cap.head_words.end(), e.word) != cap.head_words.end())
          r.head_met = true;
      }
      if (met) ++r.exact_words;
    }
    ranked.push_back(std::move(r));
  }
  std::stable_sort(ranked.begin(), ranked.end(), [&](const Ranked& a, const Ranked& b) {
    if (a.exact_words != b.exact_words) return a.exact_words > b.exact_words;
    if (a.head_met != b.head_met) return a.head_met;
    if (a.entry.score != b.entry.score) return a.entry.score > b.entry.score;
    return index.caps[a.entry.cap].key < index.caps[b.entry.cap].key;
  });
  for (size_t i = 0; i < scored.size(); ++i) scored[i] = ranked[i].entry;
}

// Score x 1000 rounded half away from zero, over 1000, in double precision.
double rounded_score(float score) {
  if (!std::isfinite(score)) return std::nan("");
  return std::round(static_cast<double>(score) * 1000.0) / 1000.0;
}

}  // namespace

std::vector<SearchRow> rank_capabilities(const Model& model, std::string_view query, size_t limit) {
  const std::shared_ptr<const AskIndex> shared = get_ask_index(model);
  const AskIndex& index = *shared;
  const std::string q = cut_chars(query, MAX_QUERY_CHARS);
  bool still_typed = false;
  if (!q.empty()) {
    // The last character decides; walk to it, since malformed UTF-8 cannot be read backwards.
    char32_t last = 0;
    for (size_t pos = 0; pos < q.size();) last = next_code_point(q, pos);
    still_typed = !is_white_space(last);
  }
  const std::vector<std::vector<Expansion>> groups = query_groups(index, q, still_typed);
  const std::string query_text = str_lower(trim_white_space(q));
  std::string query_key = query_text;
  std::replace(query_key.begin(), query_key.end(), ' ', '_');
  const bool long_query = code_point_count(query_text) > 2;

  std::vector<CapScore> scored = score_capabilities(index, groups);
  for (CapScore& s : scored) {
    const NameWords& n = index.name_words[s.cap];
    if (!n.words.empty() && !groups.empty()) {
      float sum = 0.0f;
      for (const std::string& w : n.words) {
        float best = 0.0f;
        for (const std::vector<Expansion>& g : groups)
          for (const Expansion& e : g)
            if (e.word == w) best = std::max(best, e.weight);
        sum += best;
      }
      s.score = s.score + 3.0f * sum / static_cast<float>(n.words.size());
    }
    if (!query_text.empty()) {
      const CapEntry& cap = index.caps[s.cap];
      if (cap.key_lower == query_key) {
        s.score = s.score + 10.0f;
      } else if (long_query && cap.name_lower.find(query_text) != std::string::npos) {
        s.score = s.score + 3.0f;
      }
    }
  }
  order_by_evidence(scored, index, groups);

  WordSet matched;
  for (const std::vector<Expansion>& g : groups)
    for (const Expansion& e : g) insert_word(matched, e.word);

  std::vector<SearchRow> rows;
  for (size_t i = 0; i < scored.size() && i < limit; ++i) {
    const CapEntry& cap = index.caps[scored[i].cap];
    rows.push_back({cap.key, cap.name, cap.kind, cap.topic, rounded_score(scored[i].score), snippet_of(cap, matched)});
  }
  return rows;
}

}  // namespace ov
