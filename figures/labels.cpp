// Label and caption texts (see labels.h).
#include "figures/internal/labels.h"

#include <algorithm>
#include <iterator>

#include "base/text.h"
#include "runtime/pystr.h"

namespace ov::figures {

namespace {

// The byte offset of code point k (the text's length when it has fewer).
size_t offset_of(std::string_view s, size_t k) {
  size_t pos = 0;
  // Steps by whole code points, so a cut at the returned offset never splits a character of
  // several bytes.
  for (size_t i = 0; i < k && pos < s.size(); ++i) next_code_point(s, pos);
  return pos;
}

// Gives the byte length of the first character through len. Both callers rule out an empty text
// first, then cut at len to change the case of that one character.
char32_t first_code_point(std::string_view s, size_t& len) {
  size_t pos = 0;
  char32_t c = next_code_point(s, pos);
  len = pos;
  return c;
}

// Digits, punctuation and letters without case come back unchanged from both conversions, so they
// count as neither upper nor lower case.
bool is_upper_letter(std::string_view cp) { return str_lower(cp) != cp && str_upper(cp) == cp; }
bool is_lower_letter(std::string_view cp) { return str_upper(cp) != cp && str_lower(cp) == cp; }

}  // namespace

std::string shorten_label(std::string_view text, size_t n) {
  // n has to be at least 3, as n - 3 is unsigned. With n = 48, a text of 60 characters keeps at
  // most 45 and gains the three dots.
  if (code_point_count(text) <= n) return std::string(text);
  std::string_view head = text.substr(0, offset_of(text, n - 3));
  // Trailing white space goes before the dots.
  while (!head.empty()) {
    // Walks back over UTF-8 continuation bytes (10xxxxxx) to the start of the last character, so
    // that white space of several bytes is recognised and removed whole.
    size_t pos = head.size();
    do --pos;
    while (pos > 0 && (static_cast<unsigned char>(head[pos]) & 0xC0) == 0x80);
    // next_code_point moves the position it is given; pos must stay at the character's start for
    // the cut below.
    size_t p = pos;
    if (!is_white_space(next_code_point(head, p))) break;
    head = head.substr(0, pos);
  }
  return std::string(head) + "...";
}

std::string shorten_left(std::string_view text, size_t n) {
  size_t count = code_point_count(text);
  if (count <= n) return std::string(text);
  // Skips count - (n - 2) characters: with 10 characters and n = 6 it skips 6 and keeps the last 4
  // after the two dots. n has to be at least 2.
  return ".." + std::string(text.substr(offset_of(text, count - (n - 2))));
}

std::string capitalize_first(std::string_view text) {
  if (text.empty()) return "";
  size_t len = 0;
  first_code_point(text, len);
  return str_upper(text.substr(0, len)) + std::string(text.substr(len));
}

std::string lowercase_first(std::string_view text) {
  if (text.empty()) return std::string(text);
  size_t len = 0;
  first_code_point(text, len);
  if (!is_upper_letter(text.substr(0, len))) return std::string(text);
  // The first word: up to the first white space.
  size_t pos = len, chars = 1;
  while (pos < text.size()) {
    size_t start = pos;
    char32_t c = next_code_point(text, pos);
    if (is_white_space(c)) break;
    // One character that is no lower-case letter, even a comma or hyphen, leaves the whole text as
    // it was: "Area, mean" keeps its capital.
    if (!is_lower_letter(text.substr(start, pos - start))) return std::string(text);
    ++chars;
  }
  if (chars < 2) return std::string(text);
  return str_lower(text.substr(0, len)) + std::string(text.substr(len));
}

std::string strip_parenthetical(std::string_view text) {
  if (!text.ends_with(")")) return std::string(text);
  // Searches from the right, so only the last group goes: "Speed (mean) (m/s)" gives "Speed
  // (mean)".
  size_t at = text.rfind(" (");
  if (at == std::string_view::npos) return std::string(text);
  return std::string(text.substr(0, at));
}

namespace {

// Entries are stored from 0 and shown from 1: a stored 2 reads ", entry 3".
std::string entry_suffix(const ValueRef& ref) { return ref.entry ? ", entry " + std::to_string(*ref.entry + 1) : ""; }

std::string unit_suffix(const AnswerOutput* o) {
  return o && !is_no_unit(o->unit) ? " (" + o->unit + ")" : "";
}

// "surface_area" -> "surface area"; the symbol's own case stays ("R", "K").
std::string symbol_words(std::string_view name) {
  std::string words(name);
  std::replace(words.begin(), words.end(), '_', ' ');
  return words;
}

}  // namespace

std::string value_label(const Outputs& outputs, const ValueRef& ref) {
  const AnswerOutput* o = find_output(outputs, ref.name);
  std::string text = o && !o->meaning.empty() ? o->meaning : ref.name;
  // Only the meaning is cut to 48 characters. The entry and unit are added afterwards, so they
  // stay complete and the label may be longer than 48.
  return shorten_label(capitalize_first(text), 48) + entry_suffix(ref) + unit_suffix(o);
}

std::string axis_label(const Outputs& outputs, const ValueRef& ref) {
  const AnswerOutput* o = find_output(outputs, ref.name);
  // The parenthetical part is removed before the test, or a unit such as the one in "Speed (m/s)"
  // would make plain words count as a formula by its slash.
  if (o && !o->meaning.empty() && !reads_as_formula(strip_parenthetical(o->meaning))) return value_label(outputs, ref);
  return shorten_label(symbol_words(ref.name), 48) + entry_suffix(ref) + unit_suffix(o);
}

bool reads_as_formula(std::string_view meaning) {
  if (meaning.find_first_of("^*/=|") != std::string_view::npos) return true;
  static constexpr std::string_view kSmallWords[] = {"of", "in", "at", "to", "on", "by", "is", "or", "as", "an"};
  size_t words = 0, short_words = 0;
  size_t pos = 0;
  while (pos < meaning.size()) {
    while (pos < meaning.size() && (meaning[pos] == ' ' || meaning[pos] == ',')) ++pos;
    size_t end = pos;
    while (end < meaning.size() && meaning[end] != ' ' && meaning[end] != ',') ++end;
    if (end == pos) break;
    const std::string_view word = meaning.substr(pos, end - pos);
    pos = end;
    // Small words enter neither count; otherwise their two letters would push an ordinary phrase
    // towards being a formula.
    if (std::find(std::begin(kSmallWords), std::end(kSmallWords), word) != std::end(kSmallWords)) continue;
    ++words;
    short_words += code_point_count(word) <= 2;
  }
  // Half or more short words make a formula: "x plus y" has 2 of 3, while "Area of circle C" has 1
  // of 3, "of" being skipped. A text with no counted words is none.
  return words > 0 && short_words * 2 >= words;
}

std::string shorten_keeping_entry(std::string_view text, size_t n) {
  const size_t at = text.rfind(", entry ");
  if (at == std::string_view::npos || at == 0) return shorten_label(text, n);
  const std::string_view tail = text.substr(at);
  // 8 is the length of ", entry ". Only digits may follow, so a label with a unit after its entry
  // number takes the ordinary cut.
  if (tail.size() <= 8 || tail.find_first_not_of("0123456789", 8) != std::string_view::npos)
    return shorten_label(text, n);
  const size_t keep = code_point_count(tail);
  // The head needs at least 6 characters, three of them for the dots; with less room the entry is
  // not kept apart.
  if (code_point_count(text) <= n || n < keep + 6) return shorten_label(text, n);
  // With n = 30 and a tail of 10 characters, the head is cut to 20, dots included, and the whole
  // stays within 30.
  return shorten_label(text.substr(0, at), n - keep) + std::string(tail);
}

namespace {

// The words that name an output: its meaning without a trailing parenthetical part, upper-case
// first; or, when that is a formula or empty, its symbol's words.
std::string naming_words(const Outputs& outputs, const ValueRef& ref) {
  const AnswerOutput* o = find_output(outputs, ref.name);
  const std::string meaning = o ? strip_parenthetical(o->meaning) : "";
  if (!meaning.empty() && !reads_as_formula(meaning)) return capitalize_first(meaning);
  return symbol_words(ref.name);
}

}  // namespace

std::string title_subject(const Outputs& outputs, const ValueRef& ref, size_t n) {
  // n limits the words alone; the entry suffix comes on top of it.
  return shorten_label(naming_words(outputs, ref), n) + entry_suffix(ref);
}

std::string quantity_words(const Outputs& outputs, const ValueRef& ref) {
  return naming_words(outputs, ref) + entry_suffix(ref);
}

std::string computed_title(std::string_view label) {
  // The cut comes before the framing words, so the finished title can exceed 70 characters.
  std::string s = shorten_label(label, 70);
  if (str_lower(s).starts_with("the ")) return capitalize_first(s) + ", as computed";
  return "The computed " + lowercase_first(s);
}

std::vector<std::string> name_value_labels(const std::vector<std::string>& names,
                                           const std::vector<std::optional<double>>& values) {
  std::vector<std::string> out;
  // The shorter list ends the pairing; surplus names or values are ignored.
  for (size_t i = 0; i < names.size() && i < values.size(); ++i)
    out.push_back(names[i] + ": " + (values[i] ? g4(*values[i]) : std::string("no answer")));
  return out;
}

}  // namespace ov::figures
