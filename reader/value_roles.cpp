// The roles of values of one kind, from the words before each.
#include "reader/internal/value_roles.h"

#include <algorithm>
#include <array>

#include "base/text.h"

namespace ov {

namespace {

constexpr std::array<std::string_view, 3> ARTICLES = {"a", "an", "the"};

// One way of saying a preposition of the name: a rotation "about" an axis is also one
// "around" it.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> SAME_PREPOSITION = {
    {{"around", "about"}, {"round", "about"}}};

bool is_article(std::string_view w) { return std::find(ARTICLES.begin(), ARTICLES.end(), w) != ARTICLES.end(); }

std::string_view preposition_of(std::string_view w) {
  for (const auto& [said, name] : SAME_PREPOSITION)
    if (w == said) return name;
  return w;
}

// "a", "a and b", "a, b and c".
std::string joined_with_and(const std::vector<std::string>& parts) {
  std::string text;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) text.append(i + 1 == parts.size() ? " and " : ", ");
    text.append(parts[i]);
  }
  return text;
}

// The marks a value's words do not reach past.
bool ends_words(const Token& t) {
  if (t.kind == TokenKind::Number || t.kind == TokenKind::List) return true;
  if (t.kind == TokenKind::Word) return t.lower == "and";
  return t.text == "." || t.text == "?" || t.text == "!" || t.text == ";" || t.text == "," || t.text == ":";
}

// The position of the word or sign right before the value at `p`, past its one-letter label
// and the sign that gives it ("P(1, 5)", "P = (1, 5)", "axis: (0, 0, 1)").
size_t before_value(const std::vector<Token>& tokens, size_t p) {
  size_t k = p;
  if (k > 0 && is_capital_label(tokens[k - 1])) --k;
  if (k > 0 && (tokens[k - 1].text == "=" || tokens[k - 1].text == ":")) {
    --k;
    if (k > 0 && is_capital_label(tokens[k - 1])) --k;
  }
  return k;
}

// The value written just before the one at `p` when only a comma, "and", "&" or a dash joins
// them: "(1, 0, 0) and (2, 2, 3)", "(0,0)-(6,0)".
std::optional<size_t> joined_value_before(const std::vector<Token>& tokens, size_t p) {
  const size_t k = before_value(tokens, p);
  if (k < 2) return std::nullopt;
  const Token& joint = tokens[k - 1];
  if (joint.text != "," && joint.text != "-" && joint.text != "&" && joint.lower != "and") return std::nullopt;
  size_t q = k - 1;
  if (q > 0 && is_capital_label(tokens[q - 1])) --q;
  if (q == 0 || !is_tuple(tokens[q - 1])) return std::nullopt;
  return q - 1;
}

// A word or sign between two values of one run: a list's ("and", ",", "-") or a way's ("to",
// "from").
bool joins_run(const Token& t) {
  return t.text == "," || t.text == "-" || t.text == "&" || t.lower == "and" || t.lower == "to" || t.lower == "towards" ||
         t.lower == "from";
}

// Whether the value at `p` stands in a run of values ("from (0, 0) to (10, 0)", "to (8, 0)
// from (0, 0)", "(2, 0, 5) and (0, 1, 0)"): a preposition before the run is the whole run's
// ("a pipeline running from ... to ..."), not the name's word for one role.
bool in_run(const std::vector<Token>& tokens, size_t p) {
  if (p + 2 < tokens.size() && joins_run(tokens[p + 1])) {
    const size_t q = is_capital_label(tokens[p + 2]) ? p + 3 : p + 2;
    if (q < tokens.size() && is_tuple(tokens[q])) return true;
  }
  const size_t k = before_value(tokens, p);
  if (k < 2 || !joins_run(tokens[k - 1])) return false;
  const size_t q = is_capital_label(tokens[k - 2]) ? k - 2 : k - 1;
  return q > 0 && is_tuple(tokens[q - 1]);
}

// The capability's name: its first word, what it is ("rotation", "distance"), and its other
// words that name no role ("space", "segment").
struct NameWords {
  std::string head;
  WordSet others;
};

// The one kind of the roles that say `word` as a noun, or as a preposition of the name
// (`preposition` false: not here) that does not hang on another thing the name names
// (`before`, the question's word before it: "the rotation of", "the segment from").
std::optional<std::string> kind_said(const std::vector<ValueRole>& roles, const std::string& word, const std::string& norm,
                                     const std::string& before, const NameWords& name, bool preposition) {
  std::optional<std::string> kind;
  bool several = false;
  for (const ValueRole& role : roles) {
    bool says = std::find(role.nouns.begin(), role.nouns.end(), norm) != role.nouns.end();
    for (const NamePreposition& prep : role.prepositions)
      says = says || (preposition && prep.word == preposition_of(word) &&
                      (before.empty() || before == prep.after || before == name.head || !name.others.contains(before)));
    if (!says) continue;
    several = several || (kind && *kind != role.kind);
    kind = role.kind;
  }
  return several ? std::nullopt : kind;
}

std::optional<std::string> kind_named(const std::vector<ValueRole>& roles, const std::string& named) {
  std::optional<std::string> kind;
  for (const ValueRole& role : roles) {
    if (std::find(role.nouns.begin(), role.nouns.end(), named) == role.nouns.end()) continue;
    if (kind && *kind != role.kind) return std::nullopt;
    kind = role.kind;
  }
  return kind;
}

}  // namespace

ValueRole value_role(const Procedure& procedure, std::string_view meaning, bool coordinate) {
  ValueRole role;
  const std::string_view head = meaning.substr(0, meaning.find_first_of("(,:;"));
  const std::vector<Token> tokens = model_text_tokens(head);
  size_t p = 0;
  if (coordinate) {
    for (size_t i = 0; i < tokens.size() && i < 3; ++i)
      if (tokens[i].lower == "of") p = i + 1;
  }
  while (p < tokens.size() && is_article(tokens[p].text)) ++p;  // "A" of "x of A" is a letter
  const size_t first = p;
  for (; p < tokens.size(); ++p) {
    const Token& t = tokens[p];
    if (t.kind != TokenKind::Word || is_stopword(t.lower) || code_point_count(t.text) < 2) break;
    role.nouns.push_back(t.norm);
  }
  // "x of A": a point named by its letter alone is one of the letters' kind.
  role.noun = role.nouns.empty() ? "point " + std::string(trim_white_space(stated_text(tokens, first, tokens.size() - 1)))
                                 : stated_text(tokens, first, first + role.nouns.size() - 1);
  role.kind = role.nouns.empty() ? std::string() : role.nouns.back();
  const std::vector<Token> name = model_text_tokens(procedure.name);
  for (size_t i = 0; i + 1 < name.size(); ++i) {
    if (name[i].kind != TokenKind::Word || !is_stopword(name[i].lower) || is_article(name[i].lower)) continue;
    size_t n = i + 1;
    while (n < name.size() && is_article(name[n].lower)) ++n;
    if (n >= name.size() || std::find(role.nouns.begin(), role.nouns.end(), name[n].norm) == role.nouns.end()) continue;
    const std::string after = i > 0 && name[i - 1].kind == TokenKind::Word ? name[i - 1].norm : std::string();
    role.prepositions.push_back({name[i].lower, after});
  }
  return role;
}

std::optional<std::string> role_kind_before(const Procedure& procedure, const std::vector<Token>& tokens, size_t p,
                                            const std::vector<ValueRole>& roles,
                                            const std::optional<std::string>& named) {
  if (named)
    if (std::optional<std::string> kind = kind_named(roles, *named)) return kind;
  // A run of values has the words before its first ("through (1, 0, 0) and (2, 2, 3)").
  for (size_t steps = 0; steps < tokens.size(); ++steps) {
    const std::optional<size_t> joined = joined_value_before(tokens, p);
    if (!joined) break;
    p = *joined;
  }
  const bool preposition = !in_run(tokens, p);
  NameWords name;
  const std::vector<std::string> words_of_name = key_words(procedure.name);
  if (!words_of_name.empty()) name.head = words_of_name[0];
  for (const std::string& w : words_of_name) insert_word(name.others, w);
  for (const ValueRole& role : roles)
    for (const std::string& noun : role.nouns) name.others.erase(noun);
  size_t words = 0;
  for (size_t q = before_value(tokens, p); q-- > 0;) {
    const Token& t = tokens[q];
    if (ends_words(t)) break;
    if (t.kind != TokenKind::Word || is_article(t.lower) || is_capital_label(t)) continue;
    if (++words > 4) break;
    size_t b = q;
    while (b > 0 && tokens[b - 1].kind == TokenKind::Word && is_article(tokens[b - 1].lower)) --b;
    const std::string before = b > 0 && tokens[b - 1].kind == TokenKind::Word ? tokens[b - 1].norm : std::string();
    if (std::optional<std::string> kind = kind_said(roles, t.lower, t.norm, before, name, preposition)) return kind;
    // Another thing the capability's name names ("the segment from (0, 0)", "the line
    // through ..."): the words before are that thing's.
    if (name.others.contains(t.norm) && t.norm != name.head) break;
  }
  return std::nullopt;
}

std::vector<RoleDoubt> role_doubts(const Procedure& procedure, const std::vector<Token>& tokens,
                                   const std::vector<ValueRole>& roles, const std::vector<PlacedValue>& placed) {
  std::vector<RoleDoubt> doubts;
  std::vector<std::optional<std::string>> said;
  for (size_t i = 0; i < placed.size(); ++i) {
    const PlacedValue& v = placed[i];
    said.push_back(v.labelled ? roles[v.role].kind : role_kind_before(procedure, tokens, v.position, roles, v.named));
    const ValueRole& given = roles[v.role];
    if (!said.back() || *said.back() == given.kind) continue;
    const auto other = std::find_if(roles.begin(), roles.end(), [&](const ValueRole& r) { return r.kind == *said.back(); });
    doubts.push_back({"the words before " + v.text + " make it the " + other->noun + ", not the " + given.noun, {i}});
  }
  // The values no word gives a role, among roles of different kinds: one sentence for them all.
  std::vector<size_t> unsaid;
  std::vector<std::string> nouns;
  for (size_t i = 0; i < placed.size(); ++i) {
    if (said[i]) continue;
    const ValueRole& a = roles[placed[i].role];
    const bool apart = std::any_of(placed.begin(), placed.end(), [&](const PlacedValue& other) {
      const ValueRole& b = roles[other.role];
      return !said[static_cast<size_t>(&other - placed.data())] && a.kind != b.kind &&
             (a.family.empty() || a.family != b.family);
    });
    if (!apart) continue;
    unsaid.push_back(i);
    if (std::find(nouns.begin(), nouns.end(), a.noun) == nouns.end()) nouns.push_back(a.noun);
  }
  if (!unsaid.empty()) {
    std::vector<std::string> texts, which;
    for (size_t i : unsaid) texts.push_back(placed[i].text);
    for (const std::string& noun : nouns) which.push_back("which is the " + noun);
    doubts.push_back({"the words before " + joined_with_and(texts) + " do not say " + joined_with_and(which), unsaid});
  }
  return doubts;
}

}  // namespace ov
