// Logical variables written in free text inputs: an assignment list ("a = 1, b = false") or a
// logic formula ("p -> q", "a and not b"). The readers only find where the names and truth
// values sit; the model's own procedure does every evaluation, so the truth table solves the
// request again with other truth values written into the very same text. Offsets are bytes;
// every token the readers record is ASCII, so every offset falls on a character boundary.
#pragma once

#ifndef OV_INSIDE_FIGURES
#error "figures/internal/ is the figures layer's own: include the layer's public headers"
#endif

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ov::figures {

// Texts longer than this (bytes) are never read as logic.
inline constexpr size_t MAX_LOGIC_TEXT = 400;
// At most this many variables or assignments (a table of 64 rows).
inline constexpr size_t MAX_LOGIC_VARIABLES = 6;

struct AssignmentEntry {
  std::string name;  // as written; names compare byte for byte
  uint64_t value_start = 0;
  uint64_t value_end = 0;
};

struct VariableOccurrence {
  uint64_t start = 0;
  uint64_t end = 0;
  std::string name;  // as written, case kept
};

struct FormulaScan {
  std::vector<std::string> variables;  // distinct, ascending byte order, 1 to 6
  std::vector<VariableOccurrence> occurrences;  // text order, repeats included
};

// 1 to 6 entries "name = value" (or "name: value") with distinct names and values among
// true/false/1/0/t/f in any case, separated by white space, "," or ";".
std::optional<std::vector<AssignmentEntry>> read_assignment_list(std::string_view text);
// Whether a value token the list reader accepted stands for true.
bool assignment_value(std::string_view text, const AssignmentEntry& entry);
// A text made only of operators (symbols or words), constants, parentheses, white space and
// 1 to 6 distinct variable names, with at least one operator. No grammar is checked.
std::optional<FormulaScan> scan_logic_formula(std::string_view text);

// The list's text with entry k's value token replaced by bits[k], in the token's own form
// ("1"/"0", "t"/"f" or words) and case; everything else as the user wrote it.
std::string rewrite_assignments(std::string_view text, const std::vector<AssignmentEntry>& entries,
                                const std::vector<uint8_t>& bits);
// The formula's text with each occurrence replaced by `one` or `zero` after its variable's bit.
std::string substitute_variables(std::string_view text, const std::vector<VariableOccurrence>& occurrences,
                                 const std::vector<std::string>& variables, const std::vector<uint8_t>& bits,
                                 std::string_view one, std::string_view zero);
// The bit of the first variable equal to `name`; 0 for a name that is not among them.
uint8_t variable_bit(std::string_view name, const std::vector<std::string>& variables,
                     const std::vector<uint8_t>& bits);

// The n bits of row r, the first variable the most significant.
std::vector<uint8_t> row_bits(uint64_t n, uint64_t r);
// The w low bits of v as "0"/"1", most significant first.
std::string gray_label(uint64_t v, uint64_t w);
// "name = bit" for each position both lists have.
std::vector<std::string> ring_pairs(const std::vector<std::string>& variables, const std::vector<uint8_t>& bits);

}  // namespace ov::figures
