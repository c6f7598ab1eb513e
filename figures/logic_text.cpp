// Assignment lists and logic formulas in text inputs (see logic_text.h).
//
// [SECTION] Assignment lists
// [SECTION] Logic formulas
// [SECTION] Rows and rewriting
#include "figures/internal/logic_text.h"

#include <algorithm>

#include "base/text.h"
#include "figures/internal/families.h"
#include "figures/internal/labels.h"
#include "figures/internal/sorting.h"
#include "runtime/pystr.h"

namespace ov::figures {

namespace {

// Plain range comparisons do not depend on the locale, and bytes of non-ASCII characters fail them
// whether char is signed or not.
bool ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool ascii_digit(char c) { return c >= '0' && c <= '9'; }
bool ascii_upper(char c) { return c >= 'A' && c <= 'Z'; }
bool name_start(char c) { return ascii_letter(c) || c == '_'; }
bool name_char(char c) { return ascii_letter(c) || ascii_digit(c) || c == '_'; }

// Vertical tab is no separator of an assignment list (it is white space in a formula).
bool list_space(char c) { return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' '; }
bool list_separator(char c) { return list_space(c) || c == ',' || c == ';'; }

}  // namespace

// [SECTION] Assignment lists ----------------------------------------------------------------

std::optional<std::vector<AssignmentEntry>> read_assignment_list(std::string_view text) {
  // The list is read all or nothing: the first piece that is not a name, '=' or ':' and a truth
  // value refuses the whole text.
  if (text.empty() || text.size() > MAX_LOGIC_TEXT) return std::nullopt;
  std::vector<AssignmentEntry> entries;
  size_t i = 0;
  const size_t n = text.size();
  while (true) {
    while (i < n && list_separator(text[i])) ++i;
    // Separators may trail the last entry, but a text made of separators alone is no list.
    if (i == n) {
      if (entries.empty()) return std::nullopt;
      return entries;
    }
    if (!name_start(text[i])) return std::nullopt;
    const size_t name_begin = i;
    while (i < n && name_char(text[i])) ++i;
    std::string name(text.substr(name_begin, i - name_begin));
    while (i < n && list_space(text[i])) ++i;
    if (i == n || (text[i] != '=' && text[i] != ':')) return std::nullopt;
    ++i;
    while (i < n && list_space(text[i])) ++i;
    const size_t value_begin = i;
    while (i < n && (ascii_letter(text[i]) || ascii_digit(text[i]))) ++i;
    if (i == value_begin) return std::nullopt;
    // The token holds the whole run of letters and digits, so "10" or "1b" is refused instead of
    // being read as a 1 with something after it.
    const std::string token = str_lower(text.substr(value_begin, i - value_begin));
    if (token != "true" && token != "false" && token != "1" && token != "0" && token != "t" && token != "f")
      return std::nullopt;
    // A name given twice refuses the list. The comparison respects case, so "A=1, a=0" holds two
    // variables.
    for (const AssignmentEntry& e : entries)
      if (e.name == name) return std::nullopt;
    if (entries.size() >= MAX_LOGIC_VARIABLES) return std::nullopt;
    // The value is kept as a byte range, not as text: assignment_value and rewrite_assignments
    // must be given the same text that was read here.
    entries.push_back({std::move(name), value_begin, i});
    if (i == n) return entries;
  }
}

bool assignment_value(std::string_view text, const AssignmentEntry& entry) {
  const std::string token = str_lower(text.substr(entry.value_start, entry.value_end - entry.value_start));
  return token == "true" || token == "1" || token == "t";
}

// [SECTION] Logic formulas ------------------------------------------------------------------

namespace {

bool operator_symbol(char32_t c) {
  switch (c) {
    case U'!': case U'&': case U'^': case U'|': case U'~':
    case U'\u00AC':  // not
    case U'\u2192': case U'\u2194': case U'\u21D2': case U'\u21D4':  // arrows
    case U'\u2227': case U'\u2228': case U'\u2295':  // and, or, xor
      return true;
    default:
      return false;
  }
}

bool operator_word(std::string_view lower) {
  for (std::string_view w : {"or", "and", "not", "xor", "iff", "nor", "nand", "xnor", "implies"})
    if (lower == w) return true;
  return false;
}

}  // namespace

std::optional<FormulaScan> scan_logic_formula(std::string_view text) {
  // The scan sorts the text into tokens without parsing it; neither the order of operators nor the
  // balance of brackets is checked.
  if (text.size() > MAX_LOGIC_TEXT) return std::nullopt;
  FormulaScan scan;
  size_t operators = 0;
  const size_t n = text.size();
  // Reads '\0' past the end, so the arrow checks below can look one or two bytes ahead without
  // testing the length.
  auto at = [&](size_t k) { return k < n ? text[k] : '\0'; };
  for (size_t pos = 0; pos < n;) {
    const size_t start = pos;
    const char32_t c = next_code_point(text, pos);
    if (is_white_space(c) || c == U'(' || c == U')') continue;
    if (operator_symbol(c)) {
      ++operators;
    } else if (c == U'-' || c == U'=') {
      // "->" and "=>" count as one operator. A lone '-' or '=' refuses the text, which keeps an
      // assignment such as "a=1" from passing as a formula.
      if (at(pos) != '>') return std::nullopt;
      ++pos;
      ++operators;
    } else if (c == U'<') {
      if ((at(pos) != '-' && at(pos) != '=') || at(pos + 1) != '>') return std::nullopt;
      pos += 2;
      ++operators;
    } else if (c == U'0' || c == U'1') {
      const char next = at(pos);
      // The constants must stand alone: "10", "0.5" and "1x" refuse the text. Digits inside a name
      // such as "x1" never get here, as the name branch consumes them.
      if (pos < n && (next == '.' || ascii_letter(next) || ascii_digit(next))) return std::nullopt;
    } else if (c < 0x80 && name_start(static_cast<char>(c))) {
      while (pos < n && name_char(text[pos])) ++pos;
      // The c < 0x80 test before the cast matters: cut to one byte, U+0161 would become 0x61 and
      // pass for the letter 'a'.
      const std::string_view word = text.substr(start, pos - start);
      const std::string lower = str_lower(word);
      // Words match in either case, so "AND" is an operator and "TRUE" a constant. "t" and "f" are
      // variables here, although an assignment list takes them as values.
      if (operator_word(lower)) ++operators;
      else if (lower != "true" && lower != "false") scan.occurrences.push_back({start, pos, std::string(word)});
    } else {
      return std::nullopt;
    }
  }
  for (const VariableOccurrence& o : scan.occurrences) scan.variables.push_back(o.name);
  // std::unique drops only neighbouring duplicates, so the names are sorted first. The order is by
  // byte, capitals before small letters: "b & A & a" gives A, a, b.
  stable_sort_by(scan.variables, [](const std::string& a, const std::string& b) { return a < b; });
  scan.variables.erase(std::unique(scan.variables.begin(), scan.variables.end()), scan.variables.end());
  // The limit applies to distinct names, not occurrences. Without an operator even a single plain
  // word would count as a formula.
  if (operators == 0 || scan.variables.empty() || scan.variables.size() > MAX_LOGIC_VARIABLES) return std::nullopt;
  return scan;
}

bool is_logic_text(std::string_view text) {
  return text.size() <= MAX_LOGIC_TEXT && (read_assignment_list(text) || scan_logic_formula(text));
}

// [SECTION] Rows and rewriting --------------------------------------------------------------

std::string rewrite_assignments(std::string_view text, const std::vector<AssignmentEntry>& entries,
                                const std::vector<uint8_t>& bits) {
  std::string out;
  size_t copied = 0;
  // Entries must be in text order, as read_assignment_list returns them, because the gaps are
  // copied by unsigned differences. Values beyond the end of bits stay as typed.
  for (size_t k = 0; k < entries.size() && k < bits.size(); ++k) {
    const AssignmentEntry& e = entries[k];
    const std::string_view token = text.substr(e.value_start, e.value_end - e.value_start);
    const bool one = bits[k] != 0;
    out.append(text.substr(copied, e.value_start - copied));
    copied = e.value_end;
    const std::string lower = str_lower(token);
    if (lower == "0" || lower == "1") {
      out += one ? "1" : "0";
      continue;
    }
    // Each value keeps its typed form: "a=T; b=false" with bits 0 and 1 becomes "a=F; b=true".
    const std::string word = lower.size() == 1 ? (one ? "t" : "f") : (one ? "true" : "false");
    // All capitals is tested first, since "TRUE" would also pass the test for a leading capital
    // and come out as "False".
    if (std::all_of(token.begin(), token.end(), ascii_upper)) out += str_upper(word);
    else if (ascii_upper(token.front())) out += capitalize_first(word);
    else out += word;
  }
  // substr throws when its start lies past the end; the min turns that case into an empty tail.
  out.append(text.substr(std::min(copied, text.size())));
  return out;
}

uint8_t variable_bit(std::string_view name, const std::vector<std::string>& variables,
                     const std::vector<uint8_t>& bits) {
  for (size_t i = 0; i < variables.size(); ++i)
    if (variables[i] == name) return i < bits.size() ? bits[i] : 0;
  // A name that is not among the variables counts as 0, as does one without a bit.
  return 0;
}

std::string substitute_variables(std::string_view text, const std::vector<VariableOccurrence>& occurrences,
                                 const std::vector<std::string>& variables, const std::vector<uint8_t>& bits,
                                 std::string_view one, std::string_view zero) {
  std::string out;
  size_t copied = 0;
  // Works from the recorded ranges instead of searching for names, so replacing "a" in "a & ab"
  // leaves the "a" of "ab" alone.
  for (const VariableOccurrence& o : occurrences) {
    out.append(text.substr(copied, o.start - copied));
    out += variable_bit(o.name, variables, bits) ? one : zero;
    copied = o.end;
  }
  out.append(text.substr(std::min(copied, text.size())));
  return out;
}

std::vector<uint8_t> row_bits(uint64_t n, uint64_t r) {
  std::vector<uint8_t> bits;
  bits.reserve(n);
  for (uint64_t i = 0; i < n; ++i) {
    // The first variable takes the highest bit: n = 3 and r = 6 give 1, 1, 0. Shifting a 64-bit
    // value by 64 or more is undefined, hence the 0 below.
    const uint64_t shift = n - 1 - i;
    bits.push_back(shift < 64 ? static_cast<uint8_t>((r >> shift) & 1) : 0);
  }
  return bits;
}

std::string gray_label(uint64_t v, uint64_t w) {
  std::string out;
  // Writes the low w bits of v, highest first, with no Gray conversion: v = 2 and w = 3 give
  // "010".
  for (uint64_t i = w; i-- > 0;) out += i < 64 && ((v >> i) & 1) ? '1' : '0';
  return out;
}

std::vector<std::string> ring_pairs(const std::vector<std::string>& variables, const std::vector<uint8_t>& bits) {
  std::vector<std::string> out;
  for (size_t k = 0; k < variables.size() && k < bits.size(); ++k)
    out.push_back(variables[k] + " = " + std::to_string(static_cast<unsigned>(bits[k])));
  return out;
}

}  // namespace ov::figures
