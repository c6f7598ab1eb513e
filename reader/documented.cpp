// Preparing a documented question: which tokens carry which inputs. A link is kept only when
// it is certain (one token, one input, a token written once) and, when the form has checks,
// when a check that changes just that token changes just that input to the value read.
//
// [SECTION] Values compared
// [SECTION] Link discovery
// [SECTION] Checks
// [SECTION] The form
#include <cmath>
#include <charconv>
#include <map>
#include <set>

#include "base/text.h"
#include "engine/units.h"
#include "reader/internal/forms.h"
#include "reader/internal/values.h"

namespace ov {

namespace {

// A kept link: the token position and how it reads.
struct KeptLink {
  // Index into the trimmed token list of the form's question. The checks' questions are trimmed
  // the same way, so the index serves for them too.
  size_t position = 0;
  FormLink link;
};
using KeptLinks = std::map<std::string, KeptLink>;

// A possible link before conflicts are settled. One token may yield several of these, and so may
// one symbol; certain_links decides which survive.
struct LinkCandidate {
  std::string symbol;
  size_t position = 0;
  // Set when a single item of a list token matches a number input; empty when the link uses the
  // token as a whole.
  std::optional<size_t> element;
  FormLink link;
};

// The checks that count for a form: later ones can neither confirm nor reject.
constexpr size_t MAX_CHECKS = 32;

bool close_1e6(double x, double y) {
  if (std::isnan(x) || std::isnan(y)) return false;
  // The tolerance is relative to the larger magnitude: 1000000 and 1000001 match, since their gap
  // of 1 is within 1.000001, while 0 and 1e-9 do not.
  return std::fabs(x - y) <= 1e-6 * std::fmax(std::fmax(std::fabs(x), std::fabs(y)), 1e-300);
}

// A missing member and one that is not a string both give empty text, so a caller needs a single
// test for either.
std::string member_text(const Json& object, std::string_view name) {
  const Json* m = object.find(name);
  return m && m->is_string() ? m->as_string() : std::string();
}

// A question's tokens inside its trimmed range.
std::vector<Token> trimmed_tokens(std::string_view question) {
  std::vector<Token> tokens = tokenize_question(question);
  // The range is half-open. The form's question and those of its checks both pass through here,
  // which lets them be compared position by position.
  auto [start, end] = trim_question_filler(tokens, tokens.size());
  return std::vector<Token>(tokens.begin() + static_cast<ptrdiff_t>(start), tokens.begin() + static_cast<ptrdiff_t>(end));
}

// Written as an integer: no point, no exponent, within 64 bits signed or unsigned.
bool written_as_integer(const Json& v) {
  if (v.as_int64()) return true;
  const std::string& t = v.text();
  // Picks up integers above the signed range, up to 18446744073709551615. The whole text must be
  // consumed, so "5.0" stops at the point and does not count.
  uint64_t u = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), u);
  return ec == std::errc() && end == t.data() + t.size();
}

// A finite double from a JSON number; none otherwise.
std::optional<double> finite_number(const Json& v) {
  if (!v.is_number()) return std::nullopt;
  const double d = read_number_text(v.text());
  if (!std::isfinite(d)) return std::nullopt;
  return d;
}

// The SI value of a quantity of `kind` written as `number` in the reading `unit` (none:
// the number itself).
double si_value(double number, const std::optional<UnitReading>& unit, const Kind& kind) {
  if (!unit) return number;
  double v = number * unit->unit.factor;
  // A difference has no zero point to shift. With factor 1 and offset 273.15, 25 becomes 298.15,
  // but stays 25 for a difference kind.
  if (!kind.difference) v += unit->unit.offset;
  return v;
}

// The kind of a relation's symbol, or none.
const Kind* relation_symbol_kind(const Pack& pack, std::string_view key, std::string_view symbol) {
  const Relation* relation = pack.find_relation(key);
  if (!relation) return nullptr;
  for (const RelationSymbol& s : relation->symbols)
    if (s.name == symbol) return pack.find_kind(s.kind);
  return nullptr;
}

// [SECTION] Values compared

std::optional<Json> text_as_list(const std::string& text) {
  std::optional<Json> list = parse_number_list(text);
  // A second try with brackets added lets a list written as "1, 2" be compared with one written as
  // "[1, 2]".
  if (!list) list = parse_number_list("[" + text + "]");
  return list;
}

// Indexes b by the length of a, so the caller must first make sure that the sizes are equal.
// Numbers compare by value, other tokens by exact text, letter case included.
bool tokens_differ(const std::vector<Token>& a, const std::vector<Token>& b) {
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].kind == TokenKind::Number && b[i].kind == TokenKind::Number) {
      if (!numbers_close(a[i].value, b[i].value)) return true;
    } else if (a[i].text != b[i].text) {
      return true;
    }
  }
  return false;
}

}  // namespace

// With formula set, both sides are compared through their "si" numbers alone, and a side without a
// finite one fails. Otherwise the types choose the path, and a string may match an array if it
// parses as a list.
bool values_match(const Json& a, const Json& b, bool formula) {
  if (formula) {
    const Json* x = a.find("si");
    const Json* y = b.find("si");
    if (!x || !y) return false;
    std::optional<double> dx = finite_number(*x), dy = finite_number(*y);
    return dx && dy && close_1e6(*dx, *dy);
  }
  if (a.is_number() && b.is_number()) return close_1e6(read_number_text(a.text()), read_number_text(b.text()));
  if (a.is_string() && b.is_string()) {
    std::optional<Json> la = text_as_list(a.as_string()), lb = text_as_list(b.as_string());
    if (la && lb) return values_match(*la, *lb, false);
    // Reached unless both strings parse as lists. Comparing tokens rather than characters lets the
    // same quantity match when its number is written differently, such as 5 and 5.0.
    std::vector<Token> ta = tokenize_question(a.as_string()), tb = tokenize_question(b.as_string());
    return ta.size() == tb.size() && !tokens_differ(ta, tb);
  }
  if (a.is_string() && b.is_array()) {
    std::optional<Json> la = text_as_list(a.as_string());
    return la && values_match(*la, b, false);
  }
  if (a.is_array() && b.is_string()) {
    std::optional<Json> lb = text_as_list(b.as_string());
    return lb && values_match(a, *lb, false);
  }
  if (a.is_array() && b.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!values_match(a.items()[i], b.items()[i], false)) return false;
    return true;
  }
  // What is left, such as booleans, nulls and mixed types with no rule above, needs exact JSON
  // equality.
  return a == b;
}

namespace {

// [SECTION] Link discovery

// The link of a formula form's Number token to the relation symbol `symbol`.
std::optional<FormLink> formula_link(const Pack& pack, std::string_view key, std::string_view symbol,
                                     const Json& v, const std::vector<Token>& tokens, size_t i) {
  const Kind* kind = relation_symbol_kind(pack, key, symbol);
  const Json* si = v.find("si");
  std::optional<double> s = si ? finite_number(*si) : std::nullopt;
  if (!kind || !s) return std::nullopt;
  // This unit exists to carry the kind's dimensions into the helpers that compare units.
  Unit kind_unit;
  kind_unit.dim = kind->dim;
  const bool plain_kind = is_dimensionless(kind_unit);
  const double t = tokens[i].value;
  std::optional<UnitReading> r = read_unit_after(tokens, tokens.size(), i);
  double c = t;
  std::string u;
  // The unit after the number counts only if its dimensions fit the kind. The token is then
  // converted to SI before it is compared with the documented value.
  if (r && dims_equal(r->unit, kind_unit)) {
    c = si_value(t, r, *kind);
    u = r->unit_text;
  } else if (!(plain_kind)) {
    // A kind with dimensions cannot take a bare number or a unit that does not fit. A
    // dimensionless kind goes on with the number as written and an empty unit.
    return std::nullopt;
  }
  if (!std::isfinite(c)) return std::nullopt;
  FormLink link;
  link.kind = FormLink::Kind::QuantityText;
  link.unit = u;
  if (numbers_close(c, *s)) return link;
  // The sign as written is tried first. If just the opposite sign fits, as with a token of 5 and a
  // documented -5, the link is kept and marked negated.
  link.negated = true;
  if (numbers_close(-c, *s)) return link;
  return std::nullopt;
}

// The first rule that links the Number or List token i to the documented value v.
std::optional<FormLink> token_link(const std::vector<Token>& tokens, size_t i, const Json& v) {
  // The order of the rules matters, as the first match wins: for a number, the value as written
  // comes before the percent reading, and that before the unit conversion.
  const Token& tok = tokens[i];
  FormLink link;
  if (tok.kind == TokenKind::Number && v.is_number()) {
    std::optional<double> d = finite_number(v);
    if (!d) return std::nullopt;
    const double t = tok.value;
    if (numbers_close(t, *d)) {
      link.kind = FormLink::Kind::Plain;
      link.integer = written_as_integer(v);
      return link;
    }
    // For "5 %" a documented 5 was already taken as Plain above, while 0.05 arrives here and
    // matches 5 / 100.
    if (i + 1 < tokens.size() && tokens[i + 1].text == "%" && std::isfinite(t / 100) && numbers_close(t / 100, *d)) {
      link.kind = FormLink::Kind::Percent;
      return link;
    }
    if (std::optional<UnitReading> r = read_unit_after(tokens, tokens.size(), i)) {
      // With factor 1000 and offset 0, a token of 3 links to a documented 3000. A unit that leaves
      // the number unchanged does not get this far, because the Plain rule has matched.
      const double si = t * r->unit.factor + r->unit.offset;
      if (std::isfinite(si) && numbers_close(si, *d)) {
        link.kind = FormLink::Kind::UnitConverted;
        link.unit = r->unit_text;
        return link;
      }
    }
    return std::nullopt;
  }
  if (tok.kind == TokenKind::Number && v.is_string()) {
    const std::string_view trimmed = trim_white_space(v.as_string());
    std::vector<Token> vt = tokenize_question(trimmed);
    if (vt.empty() || vt[0].kind != TokenKind::Number || !numbers_close(vt[0].value, tok.value)) return std::nullopt;
    // The next step cuts the number off by its length, so the documented text must begin with
    // exactly the characters of that token.
    if (trimmed.substr(0, vt[0].text.size()) != vt[0].text) return std::nullopt;
    const std::string rest(trim_white_space(trimmed.substr(vt[0].text.size())));
    // Text that holds a number without a unit gets no link from this rule.
    if (rest.empty()) return std::nullopt;
    std::optional<UnitReading> r = read_unit_after(tokens, tokens.size(), i);
    // The unit must read the same in the question and in the documented text; an equivalent unit
    // spelled differently is refused.
    if (!r || r->unit_text != rest) return std::nullopt;
    link.kind = FormLink::Kind::QuantityText;
    link.unit = rest;
    return link;
  }
  if (tok.kind == TokenKind::List && v.is_array()) {
    std::optional<Json> a = parse_number_list(tok.text);
    if (!a || !values_close(*a, v)) return std::nullopt;
    link.kind = FormLink::Kind::WholeList;
    return link;
  }
  if (tok.kind == TokenKind::List && v.is_string()) {
    std::optional<Json> a = parse_number_list(tok.text);
    if (!a) return std::nullopt;
    const std::string t(trim_white_space(v.as_string()));
    // Whether the documented text had brackets is recorded in the link, since both styles are
    // parsed in bracketed form from here on.
    const bool bracketed = !t.empty() && t[0] == '[';
    std::optional<Json> b = parse_number_list(bracketed ? t : "[" + t + "]");
    if (!b || !values_close(*a, *b)) return std::nullopt;
    link.kind = FormLink::Kind::ListText;
    link.bracketed = bracketed;
    return link;
  }
  return std::nullopt;
}

// Every item of the List token i that equals the documented number v.
void element_candidates(const std::vector<Token>& tokens, size_t i, const std::string& symbol, const Json& v,
                        std::vector<LinkCandidate>& out) {
  std::optional<double> d = finite_number(v);
  if (!d) return;
  std::optional<Json> list = parse_number_list(tokens[i].text);
  if (!list) return;
  // Equal items are all reported. For 5 in [5, 5] that makes two candidates for one symbol, which
  // certain_links then drops as ambiguous.
  for (size_t j = 0; j < list->size(); ++j) {
    std::optional<double> x = finite_number(list->items()[j]);
    if (!x || !numbers_close(*x, *d)) continue;
    FormLink link;
    link.kind = FormLink::Kind::Element;
    link.element = j;
    link.integer = written_as_integer(v);
    out.push_back(LinkCandidate{symbol, i, j, link});
  }
}

// Such a token is an exponent, as the 2 in "m ^ 2". It neither links to an input nor counts as a
// repeat of another token.
bool after_caret(const std::vector<Token>& tokens, size_t i) { return i > 0 && tokens[i - 1].text == "^"; }

// Tries each Number or List token against each input and collects every match, even conflicting
// ones. Nothing is settled here, because certain_links needs to see the rivals to judge what is
// certain.
std::vector<LinkCandidate> discover_links(const std::vector<Token>& tokens, const Json& inputs, bool formula,
                                          const Pack& pack, std::string_view key) {
  std::vector<LinkCandidate> found;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const TokenKind kind = tokens[i].kind;
    if ((kind != TokenKind::Number && kind != TokenKind::List) || after_caret(tokens, i)) continue;
    for (const JsonMember& m : inputs.members()) {
      std::optional<FormLink> link;
      if (formula) {
        if (kind == TokenKind::Number) link = formula_link(pack, key, m.first, m.second, tokens, i);
      } else {
        link = token_link(tokens, i, m.second);
      }
      if (link) {
        found.push_back(LinkCandidate{m.first, i, std::nullopt, std::move(*link)});
      } else if (!formula && kind == TokenKind::List && m.second.is_number()) {
        // A list that has no link as a whole may still hold a number input as one of its items.
        // Formula forms do not use list tokens.
        element_candidates(tokens, i, m.first, m.second, found);
      }
    }
  }
  return found;
}

// One candidate per token (or per element), one per symbol, on a token written once.
KeptLinks certain_links(const std::vector<Token>& tokens, const std::vector<LinkCandidate>& candidates) {
  KeptLinks kept;
  for (const LinkCandidate& c : candidates) {
    size_t at_position = 0, of_symbol = 0;
    for (const LinkCandidate& o : candidates) {
      // Candidates for different items of one list do not compete, so items 0 and 1 can feed two
      // symbols. A candidate without an element claims the whole token and competes with every
      // other one there.
      if (o.position == c.position && (!o.element || !c.element || *o.element == *c.element)) ++at_position;
      if (o.symbol == c.symbol) ++of_symbol;
    }
    // Both counts include the candidate itself, so 1 means that it has no rival.
    if (at_position != 1 || of_symbol != 1) continue;
    // If 5 is written twice in a question, nothing shows which one is the input, so the link is
    // dropped even though a single symbol matches.
    bool repeated = false;
    for (size_t k = 0; k < tokens.size() && !repeated; ++k)
      repeated = k != c.position && !after_caret(tokens, k) && tokens[k].kind == tokens[c.position].kind &&
                 tokens[k].lower == tokens[c.position].lower;
    if (!repeated) kept[c.symbol] = KeptLink{c.position, c.link};
  }
  return kept;
}

// [SECTION] Checks

std::set<std::string> changed_inputs(const Json& check_inputs, const Json& form_inputs, bool formula) {
  // An input present on one side and missing on the other counts as changed, hence the second loop
  // over the check's own inputs.
  std::set<std::string> changed;
  for (const JsonMember& m : form_inputs.members()) {
    const Json* c = check_inputs.find(m.first);
    if (!c || !values_match(m.second, *c, formula)) changed.insert(m.first);
  }
  for (const JsonMember& m : check_inputs.members())
    if (!form_inputs.find(m.first)) changed.insert(m.first);
  return changed;
}

// The value that a check's one varied token gives through `link`, as JSON.
std::optional<Json> read_check_value(const std::vector<Token>& check_tokens, size_t position,
                                     const std::string& symbol, const FormLink& link, std::string_view key,
                                     bool formula, const Pack& pack) {
  // Builds a form with a single slot out of the check's own tokens and lets score_form read it, so
  // a link is tested by the same code that reads questions.
  DocumentedForm one;
  one.tokens = check_tokens;
  one.unit_marks.assign(check_tokens.size(), 0);
  one.outcome = SOLVED;
  one.key = std::string(key);
  one.slots.push_back(FormSlot{symbol, position, link, Json()});
  std::optional<InputList> read = score_form(one, check_tokens, check_tokens.size());
  if (!read || read->empty()) return std::nullopt;
  const InputValue& value = read->front().second;
  if (!formula) return input_value_to_json(value);
  const Kind* kind = relation_symbol_kind(pack, key, symbol);
  if (!kind || !value.is_text()) return std::nullopt;
  std::vector<Token> vt = tokenize_question(value.text);
  if (vt.empty() || vt[0].kind != TokenKind::Number) return std::nullopt;
  Json si = Json::object();
  // Wraps the number as an object with "si", the shape that values_match expects for formula
  // inputs.
  si.set("si", Json::number(si_value(vt[0].value, read_unit_after(vt, vt.size(), 0), *kind)));
  return si;
}

// Holds references and a view, not copies, so the form's tokens, inputs, key and pack must outlive
// it.
struct CheckContext {
  const std::vector<Token>& form_tokens;
  const Json& form_inputs;
  std::string_view key;
  bool formula;
  const Pack& pack;
};

// Confirms or rejects the links that one check varies.
void apply_check(const CheckContext& ctx, const Json& check, const KeptLinks& kept, std::set<std::string>& confirmed,
                 std::set<std::string>& rejected) {
  const Json* q = check.find("q");
  const Json* inputs = check.find("inputs");
  if (!q || !q->is_string() || !inputs || !inputs->is_object()) return;
  std::vector<Token> tokens = trimmed_tokens(q->as_string());
  // Positions line up only between questions of equal token count. A check that differs in length
  // is ignored and rejects nothing.
  if (tokens.size() != ctx.form_tokens.size()) return;
  std::optional<size_t> varied;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].text == ctx.form_tokens[i].text) continue;
    if (varied) return;  // two or more differing tokens
    varied = i;
  }
  // A check that repeats the form's question says nothing about any link.
  if (!varied) return;
  std::vector<std::pair<std::string, const FormLink*>> links;
  // Several links can share the token when they are items of one list. The pointers refer into
  // kept, which must stay unmodified while they are in use.
  for (const auto& [symbol, k] : kept)
    if (k.position == *varied) links.emplace_back(symbol, &k.link);
  if (links.empty()) return;
  const std::set<std::string> changed = changed_inputs(*inputs, ctx.form_inputs, ctx.formula);
  // Equal counts here, plus the test below that each linked symbol changed, mean that the changed
  // inputs are exactly the linked ones. A varied token that changes no input therefore fails.
  bool pass = changed.size() == links.size();
  for (size_t l = 0; l < links.size() && pass; ++l) {
    const std::string& symbol = links[l].first;
    const Json* expected = inputs->find(symbol);
    std::optional<Json> read;
    if (changed.count(symbol) && expected)
      read = read_check_value(tokens, *varied, symbol, *links[l].second, ctx.key, ctx.formula, ctx.pack);
    pass = read && values_match(*read, *expected, ctx.formula);
  }
  // Links on one token stand or fall together: if one item of a list reads wrongly, its neighbours
  // are rejected as well.
  for (const auto& link : links) (pass ? confirmed : rejected).insert(link.first);
}

}  // namespace

// [SECTION] The form

std::optional<DocumentedForm> index_documented_forms(const Json& form, const Pack& pack) {
  const Json* q = form.find("q");
  if (!q || !q->is_string()) return std::nullopt;
  DocumentedForm out;
  out.tokens = trimmed_tokens(q->as_string());
  out.unit_marks.assign(out.tokens.size(), 0);
  out.outcome = outcome_of_code(member_text(form, "outcome"));
  const std::string key = member_text(form, "key");
  // Such a form is returned with its tokens and outcome but without key, target or slots. It needs
  // no inputs, so this comes before they are required.
  if (out.outcome != SOLVED || key.empty()) return out;

  const Json* inputs = form.find("inputs");
  if (!inputs || !inputs->is_object()) return std::nullopt;
  // The key decides how inputs are read: if it names a relation in the pack, they are objects with
  // an "si" number, otherwise plain JSON values.
  const bool formula = pack.find_relation(key) != nullptr;
  KeptLinks kept = certain_links(out.tokens, discover_links(out.tokens, *inputs, formula, pack, key));

  const Json* checks = form.find("checks");
  if (checks && checks->is_array()) {
    std::set<std::string> confirmed, rejected;
    const CheckContext ctx{out.tokens, *inputs, key, formula, pack};
    for (size_t c = 0; c < checks->size() && c < MAX_CHECKS; ++c)
      apply_check(ctx, checks->items()[c], kept, confirmed, rejected);
    // Runs after the checks have been applied, because one rejection outweighs any number of
    // confirmations. With a checks array, even an empty one, a link that nothing confirmed is
    // dropped; without one, the links stay as found.
    std::erase_if(kept, [&](const auto& entry) {
      return !confirmed.count(entry.first) || rejected.count(entry.first);
    });
  }

  // Every input gets a slot, in the order of the form. One without a surviving link keeps its
  // documented value as a literal.
  for (const JsonMember& m : inputs->members()) {
    FormSlot slot;
    slot.symbol = m.first;
    if (auto at = kept.find(m.first); at != kept.end()) {
      slot.position = at->second.position;
      slot.link = at->second.link;
      const bool unit_link = (slot.link.kind == FormLink::Kind::UnitConverted ||
                              slot.link.kind == FormLink::Kind::QuantityText) && !slot.link.unit.empty();
      if (unit_link) {
        // Marks the tokens of the unit, not the number: for a number at position 3 and a span of
        // 2, positions 4 and 5 are marked.
        if (std::optional<UnitReading> r = read_unit_after(out.tokens, out.tokens.size(), *slot.position))
          for (size_t k = 1; k <= r->span && *slot.position + k < out.tokens.size(); ++k)
            out.unit_marks[*slot.position + k] = 1;
      }
    } else if (formula) {
      const Json* si = m.second.find("si");
      std::optional<double> s = si ? finite_number(*si) : std::nullopt;
      // An unlinked formula input without a finite SI value leaves nothing to fill the slot, so
      // the whole form is refused.
      if (!s) return std::nullopt;
      slot.literal = Json::number(*s);
    } else {
      slot.literal = m.second;
    }
    out.slots.push_back(std::move(slot));
  }
  out.key = key;
  if (const Json* target = form.find("target"); target && target->is_string()) out.target = target->as_string();
  return out;
}

}  // namespace ov
