// Matching an asked question against one documented question: the filler trim, the token
// rules of a match and the reading of each slot's value.
#include "reader/internal/forms.h"

#include <unicode/uchar.h>

#include <array>
#include <cmath>
#include <map>

#include "base/text.h"
#include "engine/units.h"
#include "reader/internal/number_notation.h"
#include "reader/internal/values.h"

namespace ov {

namespace {

// Each a sequence of words compared with the tokens' lower text.
const std::array<std::vector<std::string_view>, 19> FILLER_PHRASES = {{
    {"please"}, {"can", "you"}, {"could", "you"}, {"what", "is"}, {"what", "are"}, {"what's"}, {"whats"},
    {"find"}, {"compute"}, {"calculate"}, {"determine"}, {"evaluate"}, {"give"}, {"get"}, {"obtain"},
    {"tell", "me"}, {"work", "out"}, {"me"}, {"the"},
}};

// A whole number within 9e15 as an integer input; none otherwise.
std::optional<InputValue> integer_input(double v) {
  // The 9e15 bound sits just under 2^53, so the double still holds the whole number exactly and
  // the cast to int64_t cannot overflow. 3.0 gives the integer 3; 3.5, NaN and infinity give none.
  if (!std::isfinite(v) || v != std::trunc(v) || std::fabs(v) > 9e15) return std::nullopt;
  return InputValue::of_integer(static_cast<int64_t>(v));
}

bool same_kind_and_lower(const Token& f, const Token& q) { return f.kind == q.kind && f.lower == q.lower; }

// Whether the unlinked position i of the form matches the question's token.
bool unlinked_token_matches(const DocumentedForm& form, size_t i, const Token& q) {
  const Token& f = form.tokens[i];
  // Case is ignored only when the position has no unit mark and neither token is a symbol word.
  // Otherwise the written text must agree, so "Area" matches "area" while a symbol such as "R"
  // does not match "r".
  bool ok = (form.unit_marks[i] == 0 && !is_symbol_word(f) && !is_symbol_word(q)) ? same_kind_and_lower(f, q)
                                                                                  : f.text == q.text;
  // Lists that failed get a second comparison without white space or case, so "(0, 0)" matches
  // "(0,0)".
  if (!ok && f.kind == TokenKind::List && q.kind == TokenKind::List)
    ok = strip_white_space(f.lower) == strip_white_space(q.lower);
  return ok;
}

// The list-shape test of a linked position that carries Element links: same length, the
// items no link reads unchanged, every item of the question a number.
bool element_list_matches(const Token& f, const Token& q, const std::vector<size_t>& elements) {
  std::optional<Json> a = parse_number_list(f.text);
  std::optional<Json> b = parse_number_list(q.text);
  if (!a || !b || a->size() != b->size()) return false;
  // With elements {1} and documented [1, 2], the question's [1, 7] matches because item 1 is free,
  // but [3, 7] fails on item 0, which no link reads.
  for (size_t j = 0; j < a->size(); ++j) {
    if (!b->items()[j].is_number()) return false;
    bool linked = false;
    for (size_t e : elements) linked = linked || e == j;
    if (!linked && !values_close(a->items()[j], b->items()[j])) return false;
  }
  return true;
}

// Turns the question's token into the input value its link asks for. The documented token f
// matters only to the two list kinds, which compare shapes. An empty result makes score_form
// reject the whole form.
std::optional<InputValue> read_slot(const FormSlot& slot, const Token& f, const Token& q) {
  const FormLink& link = slot.link;
  const double v = q.value;
  switch (link.kind) {
    case FormLink::Kind::Plain:
      // A number written beyond the doubles stands in a documented number's place as any
      // number does; the match refuses it (`slots_beyond_doubles`).
      if (beyond_doubles_reason(q)) return InputValue::of_float(v);
      if (!std::isfinite(v)) return std::nullopt;
      return link.integer ? integer_input(v) : InputValue::of_float(v);
    case FormLink::Kind::Percent:
      return InputValue::of_float(v / 100);
    case FormLink::Kind::QuantityText: {
      std::string t = q.text;
      // Negation works on the text, so the number keeps its written digits: leading plus signs go,
      // a minus is put in front, and the loop below erases each "--" pair. "+5" becomes "-5"; "-5"
      // becomes "--5" and then "5".
      if (link.negated) {
        size_t plus = t.find_first_not_of('+');
        t = "-" + (plus == std::string::npos ? std::string() : t.substr(plus));
      }
      for (size_t at = t.find("--"); at != std::string::npos; at = t.find("--", at)) t.erase(at, 2);
      return InputValue::of_text(link.unit.empty() ? t : t + " " + link.unit);
    }
    case FormLink::Kind::UnitConverted: {
      Expected<Unit, std::string> u = units_parse(link.unit);
      if (!u) return std::nullopt;
      // Scale first, then offset: the unit's offset is added to the already multiplied value.
      return InputValue::of_float(v * u->factor + u->offset);
    }
    case FormLink::Kind::Element: {
      std::optional<Json> list = parse_number_list(q.text);
      // The size test must come before the indexing, since a question's list may be shorter than
      // link.element requires.
      if (!list || link.element >= list->size() || !list->items()[link.element].is_number()) return std::nullopt;
      const Json& item = list->items()[link.element];
      // Returned as a float even for an integer link, so that the form still matches and
      // slots_beyond_doubles can report the value with its reason.
      if (beyond_doubles_reason(list_item_token(item))) return InputValue::of_float(item.as_double());
      const double x = read_number_text(item.text());
      if (!std::isfinite(x)) return std::nullopt;
      return link.integer ? integer_input(x) : InputValue::of_float(x);
    }
    case FormLink::Kind::WholeList: {
      std::optional<Json> b = parse_number_list(q.text);
      if (!b || f.kind != TokenKind::List) return std::nullopt;
      std::optional<Json> a = parse_number_list(f.text);
      // Equal depth is required, so a flat list cannot stand in for a list of points; the lengths
      // may differ.
      if (!a || list_depth(*a) != list_depth(*b)) return std::nullopt;
      return InputValue::of_json(std::move(*b));
    }
    case FormLink::Kind::ListText: {
      std::optional<Json> b = parse_number_list(q.text);
      std::optional<Json> a = parse_number_list(f.text);
      if (!a || !b || list_depth(*a) != list_depth(*b)) return std::nullopt;
      std::string_view t = trim_white_space(q.text);
      // Drops the first and last characters of the trimmed text, which are the list's own
      // brackets. "(1, 2)" yields "[1, 2]" when link.bracketed is set and "1, 2" when it is not.
      std::string inner(t.size() >= 2 ? t.substr(1, t.size() - 2) : std::string_view());
      return InputValue::of_text(link.bracketed ? "[" + inner + "]" : inner);
    }
  }
  return std::nullopt;
}

}  // namespace

// Returns the half-open token range [start, end) left after filler at the front and closing marks
// at the back. "please can you find the area?" has seven tokens and gives {5, 6}. The count must
// not exceed tokens.size().
std::pair<size_t, size_t> trim_question_filler(const std::vector<Token>& tokens, size_t count) {
  size_t start = 0;
  bool matched = true;
  while (matched) {
    matched = false;
    for (const std::vector<std::string_view>& phrase : FILLER_PHRASES) {
      const size_t n = phrase.size();
      // A phrase is removed only if at least one token remains after it, so "please find" keeps
      // "find". The same test keeps the lookups below within count.
      if (count - start <= n) continue;
      bool all = true;
      for (size_t k = 0; k < n && all; ++k)
        all = tokens[start + k].kind == TokenKind::Word && tokens[start + k].lower == phrase[k];
      if (all) {
        start += n;
        matched = true;
        // The scan starts again from the top of the table after each removal, so fillers may
        // follow one another in any order.
        break;
      }
    }
  }
  size_t end = count;
  // Unlike the filler loop, this one may consume everything: a lone "?" leaves an empty range.
  while (end > start && tokens[end - 1].kind == TokenKind::Symbol &&
         (tokens[end - 1].text == "." || tokens[end - 1].text == "?" || tokens[end - 1].text == "!"))
    --end;
  return {start, end};
}

// Companion to read_slot, which lets such numbers through as floats: this collects the symbol and
// reason for each, in slot order. Slots with no position, or one past the tokens, are skipped.
std::vector<RefusedValue> slots_beyond_doubles(const DocumentedForm& form, const std::vector<Token>& tokens) {
  std::vector<RefusedValue> refused;
  for (const FormSlot& slot : form.slots) {
    if (!slot.position || *slot.position >= tokens.size()) continue;
    const Token& q = tokens[*slot.position];
    std::optional<std::string> why;
    // An Element slot is judged by its own list item, so an oversized neighbour in the same list
    // does not refuse it.
    if (slot.link.kind == FormLink::Kind::Element) {
      const std::optional<Json> list = parse_number_list(q.text);
      if (list && slot.link.element < list->size() && list->items()[slot.link.element].is_number())
        why = beyond_doubles_reason(list_item_token(list->items()[slot.link.element]));
    } else {
      why = beyond_doubles_reason(q);
    }
    if (why) refused.push_back({slot.symbol, std::move(*why)});
  }
  return refused;
}

bool is_symbol_word(const Token& token) {
  if (token.kind != TokenKind::Word || is_stopword(token.lower)) return false;
  // Short words count as symbols whatever their case; stopwords were already excluded above.
  if (code_point_count(token.text) < 3) return true;
  size_t pos = 0;
  // The first character is read and ignored, because a capital there may just open a sentence:
  // "Area" is no symbol word, "sinA" is.
  next_code_point(token.text, pos);
  while (pos < token.text.size()) {
    const char32_t c = next_code_point(token.text, pos);
    if ((c >= 'A' && c <= 'Z') || (c >= 0x80 && u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_UPPERCASE)))
      return true;
  }
  return false;
}

std::string strip_white_space(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t pos = 0; pos < s.size();) {
    const size_t at = pos;
    // The original bytes of each code point are copied, so multibyte characters survive intact.
    if (!is_white_space(next_code_point(s, pos))) out.append(s.substr(at, pos - at));
  }
  return out;
}

std::optional<InputList> score_form(const DocumentedForm& form, const std::vector<Token>& tokens, size_t count) {
  if (count != form.tokens.size()) return std::nullopt;
  // Linked positions with the element indexes of their Element links.
  std::map<size_t, std::vector<size_t>> linked;
  std::map<size_t, bool> has_element;
  for (const FormSlot& slot : form.slots) {
    if (!slot.position) continue;
    // The lookup creates an entry even for a slot that is not an Element, which is what marks the
    // position as linked. Several Element slots may share one position and gather their indexes
    // here.
    std::vector<size_t>& elements = linked[*slot.position];
    if (slot.link.kind == FormLink::Kind::Element) {
      elements.push_back(slot.link.element);
      has_element[*slot.position] = true;
    }
  }
  for (size_t i = 0; i < count; ++i) {
    const Token& f = form.tokens[i];
    const Token& q = tokens[i];
    auto at = linked.find(i);
    if (at == linked.end()) {
      if (!unlinked_token_matches(form, i, q)) return std::nullopt;
      continue;
    }
    // At a linked position the value is free and only the token kind must agree, unless Element
    // links add the list test below.
    if (f.kind != q.kind) return std::nullopt;
    if (has_element.count(i) && !element_list_matches(f, q, at->second)) return std::nullopt;
  }
  InputList values;
  values.reserve(form.slots.size());
  for (const FormSlot& slot : form.slots) {
    // A slot tied to no token takes the literal value documented with the form, whatever the
    // question says.
    if (!slot.position) {
      values.emplace_back(slot.symbol, input_value_from_json(slot.literal));
      continue;
    }
    std::optional<InputValue> v = read_slot(slot, form.tokens[*slot.position], tokens[*slot.position]);
    if (!v) return std::nullopt;
    values.emplace_back(slot.symbol, std::move(*v));
  }
  return values;
}

}  // namespace ov
