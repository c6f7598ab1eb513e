// The asked output of a capability.
#include "reader/internal/asked_output.h"

#include <algorithm>

#include "base/text.h"
#include "reader/internal/phrases.h"
#include "reader/internal/word_context.h"

namespace ov {

namespace {

// The normalised last head word of a text's noun phrase; empty when the head is empty.
std::string last_head_word(std::string_view text) {
  const std::vector<Token> tokens = tokenize_question(text);
  const PhraseWords phrase = read_phrase_words(tokens, 0, tokens.size());
  return phrase.head.empty() ? std::string() : normalize_word(phrase.head.back());
}

std::vector<std::string> asked_keys(const std::vector<Token>& tokens) {
  std::vector<std::string> keys;
  const auto keep = [&](std::string w) {
    if (!is_stopword(w) && !is_generic_noun(w)) keys.push_back(std::move(w));
  };
  for (const std::string& w : read_asked_words(tokens)) {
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

std::optional<std::string> read_by_key(const Procedure& procedure, const std::vector<std::string>& keys,
                                       const std::string& k, const WordSet& clause) {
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
    return by_whole_symbol(best, keys, clause);
  }

  // No output holds the key: the capability's own name may be what the question asks for.
  if (procedure.outputs.empty() || last_head_word(procedure.name) != k) return std::nullopt;
  for (const OutputSpec& o : procedure.outputs)
    if (o.symbol == procedure.primary) return o.symbol;
  if (procedure.outputs.size() == 1) return procedure.outputs[0].symbol;
  return std::nullopt;
}

// "the intersection points", "the tangency points": a plural noun whose members the outputs
// give one coordinate at a time ("x of the first point") asks for the points themselves, and
// the answer shows them from the first one's x. "How many points" and "the number of points"
// ask for their count.
std::optional<std::string> first_of_points(const Procedure& procedure, const std::vector<Token>& tokens) {
  const std::vector<std::string> head = read_asked_words(tokens);
  if (head.empty()) return std::nullopt;
  const std::string& written = head.back();
  const std::string noun = normalize_word(written);
  if (noun == written || !written.ends_with('s')) return std::nullopt;
  for (const std::string& w : head)
    if (w == "number") return std::nullopt;
  const auto [start, end] = find_asked_clause(tokens);
  for (size_t i = start; i < end && i < tokens.size(); ++i)
    if (tokens[i].lower == "many") return std::nullopt;
  constexpr std::string_view FIRST = "x of the first ";
  for (const OutputSpec& o : procedure.outputs) {
    if (!o.meaning.starts_with(FIRST)) continue;
    const std::string_view rest = std::string_view(o.meaning).substr(FIRST.size());
    const std::string_view named = rest.substr(0, rest.find(" ("));  // "tangency point (ordered by x)"
    if (named == noun || named.ends_with(" " + noun)) return o.symbol;
  }
  return std::nullopt;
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
    if (normalize_word(named) != noun && !named.ends_with(" " + noun)) continue;
    if (found != nullptr) return std::nullopt;
    found = &o;
  }
  return found != nullptr ? std::optional<std::string>(found->symbol) : std::nullopt;
}

WordSet clause_words(const std::vector<Token>& tokens) {
  const auto [start, end] = find_asked_clause(tokens);
  WordSet clause;
  for (size_t i = start; i < end && i < tokens.size(); ++i)
    if (tokens[i].kind == TokenKind::Word) insert_word(clause, normalize_word(without_apostrophes(tokens[i].lower)));
  return clause;
}

std::optional<std::string> read_by_clause(const Procedure& procedure, const std::vector<Token>& tokens) {
  const auto [start, end] = find_asked_clause(tokens);
  WordSet clause;
  for (size_t i = start; i < end && i < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Word) continue;
    std::string w = normalize_word(without_apostrophes(tokens[i].lower));
    if (!is_stopword(w) && !is_generic_noun(w)) insert_word(clause, std::move(w));
  }
  if (procedure.outputs.empty()) return std::nullopt;
  std::vector<std::pair<size_t, const std::string*>> counts;
  for (const OutputSpec& o : procedure.outputs) {
    WordSet words;
    for (std::string& w : key_words(o.meaning)) insert_word(words, std::move(w));
    insert_word(words, normalize_word(lower_case(o.symbol)));
    counts.emplace_back(count_shared_words(words, clause), &o.symbol);
  }
  if (counts.size() == 1) return counts[0].first >= 1 ? std::optional<std::string>(*counts[0].second) : std::nullopt;
  std::stable_sort(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  if (counts[0].first == 0 || counts[0].first <= counts[1].first) return std::nullopt;
  return *counts[0].second;
}

}  // namespace

std::optional<std::string> find_asked_output(const Procedure& procedure, const std::vector<Token>& tokens) {
  if (std::optional<std::string> first = first_of_points(procedure, tokens)) return first;
  if (std::optional<std::string> axis = coordinate_of_point(procedure, tokens)) return axis;
  const std::vector<std::string> keys = asked_keys(tokens);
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
      if (named != nullptr) return named->symbol;
    }
    return read_by_key(procedure, keys, *k, clause_words(tokens));
  }
  return read_by_clause(procedure, tokens);
}

}  // namespace ov
