// The truth table figure: for logical variables written in a text input, the chosen output
// for every true/false assignment of them, as a table (1 to 4 variables) or a Karnaugh map (5
// or 6). Every assignment but the user's own is solved again with the text rewritten, so the
// model's own procedure computes each entry; this file never evaluates a formula.
//
// [SECTION] Reading answers and inputs
// [SECTION] Assignment table
// [SECTION] Formula table
// [SECTION] Entry
#include <algorithm>

#include "figures/internal/families.h"
#include "figures/internal/labels.h"
#include "figures/internal/logic_text.h"
#include "figures/internal/sorting.h"
#include "figures/internal/truth_layouts.h"

namespace ov::figures {

namespace {

// [SECTION] Reading answers and inputs ------------------------------------------------------

// A bool as 1 or 0, a finite number as itself; nothing else has a value in a truth table.
RowValue truth_value(const Json& value) {
  if (value.is_bool()) return value.as_bool() ? 1.0 : 0.0;
  return finite_number(value);
}

// The value of the first output of that name.
RowValue output_value(const Outputs& outputs, std::string_view name) {
  const AnswerOutput* o = find_output(outputs, name);
  return o ? truth_value(o->value) : std::nullopt;
}

// The output's value at a point solved with these inputs; nothing when the budget refuses
// the point or it is not answered.
RowValue solved_value(SweepBudget& budget, const InputList& inputs, std::string_view name) {
  auto answer = resolve_point(budget, inputs);
  if (!answer) return std::nullopt;
  return output_value(point_result(*budget.model, budget.key, *answer), name);
}

struct TextInput {
  std::string symbol;
  std::string text;
};

// Keeps the order of the inputs, which later decides which assignment list is used and which
// formulas are taken first. Inputs that are not declared as text are skipped.
std::vector<TextInput> text_inputs(const FigureContext& ctx) {
  std::vector<TextInput> out;
  for (const auto& [symbol, value] : ctx.inputs) {
    const InputInfo* info = ctx.info(symbol);
    if (!info || info->type != InputType::Text) continue;
    if (auto text = input_text(value)) out.push_back({symbol, std::move(*text)});
  }
  return out;
}

// Rows of n variables, n at most six.
uint64_t row_count(size_t n) { return uint64_t{1} << n; }

// With five or six variables the map shows the last column only, so callers must put the column
// that matters most at the end.
std::string body_of(const std::vector<std::string>& variables, const std::vector<TruthColumn>& columns, Ring ring,
                    std::string_view note) {
  if (variables.size() <= 4) return truth_table_layout(variables, columns, ring, note);
  return karnaugh_layout(variables, columns.back().values, ring, note);
}

// [SECTION] Assignment table ----------------------------------------------------------------

MaybeBody assignment_table(SweepBudget& budget, const FigureContext& ctx, const TextInput& input,
                           const std::vector<AssignmentEntry>& entries, const std::string& y) {
  const size_t n = entries.size();
  const uint64_t rows = row_count(n);
  // The user's own row needs no solve, hence the added 1: three variables have 8 rows and need 7
  // further points. The saturating sum keeps a very large allowance from wrapping to a small one.
  if (sat_add(points_allowed(budget), 1) < rows) return std::nullopt;
  uint64_t user_row = 0;
  // The first entry becomes the highest bit: values 1, 0, 1 give row ((1 * 2) + 0) * 2 + 1 = 5.
  // `row_bits` has to follow the same order for the ring to meet the right row.
  for (const AssignmentEntry& e : entries) user_row = 2 * user_row + (assignment_value(input.text, e) ? 1 : 0);

  TruthColumn column{y, {}};
  uint64_t present = 0, nonzero = 0;
  for (uint64_t r = 0; r < rows; ++r) {
    // Every other row is solved with the whole text rewritten to that row's assignment; the user's
    // row is read from the answer at hand.
    RowValue v = r == user_row
                     ? output_value(ctx.outputs, y)
                     : solved_value(budget,
                                    with_input_text(ctx.inputs, input.symbol,
                                                    rewrite_assignments(input.text, entries, row_bits(n, r))),
                                    y);
    present += v.has_value();
    nonzero += v && *v != 0;
    // A row without a value is stored as empty rather than skipped, because the position in the
    // column is the row number.
    column.values.push_back(v);
  }
  if (present < 2) return std::nullopt;

  std::vector<std::string> names;
  for (const AssignmentEntry& e : entries) names.push_back(e.name);
  // Has to agree with the limit of four variables in `body_of`, or the caption would describe a
  // map while a table is drawn.
  const bool map = n > 4;
  const RowValue own = output_value(ctx.outputs, y);
  const std::string rows_text = std::to_string(rows);
  FigureBody out;
  out.body = body_of(names, {column}, Ring{true, user_row}, ctx.headline);
  out.title = "Truth table: " + y + " for every value of " + shorten_label(join(names, ", "), 40);
  out.caption = capitalize_first(quantity_words(ctx.outputs, ValueRef::output(y))) + " for each of the " +
                rows_text + " assignments of 0 and 1 to " + join(names, ", ") +
                (map ? " (cells ordered as a Karnaugh map)" : "") + ", each computed with that assignment as " +
                input.symbol + " and your other inputs as entered; " + std::to_string(nonzero) + " of " + rows_text +
                " give a nonzero value. " + (map ? "Ringed cell" : "Ringed row") + ": your " + input.symbol + " (" +
                shorten_label(input.text, 40) + ") gives " + y + " = " + (own ? g4(*own) : "") + ".";
  return out;
}

// [SECTION] Formula table -------------------------------------------------------------------

struct FormulaInput {
  std::string symbol;
  std::string text;
  // The places where variables stand in `text`, kept from the scan so that each row can replace
  // them without reading the formula again.
  std::vector<VariableOccurrence> occurrences;
};

constexpr size_t kMaxFormulas = 3;

// Texts that do not scan as a formula are passed over without using up one of the three places.
std::vector<FormulaInput> formula_inputs(const std::vector<TextInput>& texts) {
  std::vector<FormulaInput> out;
  for (const TextInput& t : texts) {
    if (out.size() >= kMaxFormulas) break;
    if (auto scan = scan_logic_formula(t.text)) out.push_back({t.symbol, t.text, std::move(scan->occurrences)});
  }
  return out;
}

// Gives every formula input the same text, used to set all formulas to one constant. The list is
// taken by value, so the caller's inputs stay as they were.
InputList replace_formula_inputs(InputList inputs, const std::vector<FormulaInput>& formulas, std::string_view text) {
  for (const FormulaInput& f : formulas) inputs = with_input_text(inputs, f.symbol, text);
  return inputs;
}

// The first output whose value is an object over the variables (1 to c of them, each a bool
// or a finite number): the row it names, variables it leaves out counting as 0.
struct RingOutput {
  std::string symbol;
  // The first variable is the highest bit, as in the rows of the table.
  uint64_t row = 0;
};

// For variables a, b, c an object with a and c true sets bits 4 and 1, which is row 5; b is left
// out and stays 0.
std::optional<RingOutput> ring_output(const Outputs& outputs, const std::vector<std::string>& variables) {
  const size_t c = variables.size();
  for (const AnswerOutput& o : outputs) {
    if (!o.value.is_object()) continue;
    const auto& members = o.value.members();
    if (members.empty() || members.size() > c) continue;
    uint64_t row = 0;
    bool fits = true;
    for (const auto& [key, value] : members) {
      size_t i = 0;
      while (i < c && variables[i] != key) ++i;
      const RowValue v = truth_value(value);
      // A key that is no variable, or a value that is neither a bool nor a finite number, rules
      // out this output, and the search goes on with the next one.
      if (i == c || !v) {
        fits = false;
        break;
      }
      if (*v != 0) row |= uint64_t{1} << (c - 1 - i);
    }
    if (fits) return RingOutput{o.symbol, row};
  }
  return std::nullopt;
}

// Sets every formula to true to get a reference answer, finds which formulas can change it, then
// solves their columns and usually one for the answer itself. Each stage draws on the same budget.
MaybeBody formula_table(SweepBudget& budget, const FigureContext& ctx, const std::vector<TextInput>& texts) {
  const AnswerOutput* focus = find_output(ctx.outputs, ctx.focus_output);
  // The focus output is preferred if it is a bool; otherwise the first bool output of the answer
  // is taken.
  const AnswerOutput* bool_out = focus && focus->value.is_bool() ? focus : nullptr;
  for (size_t i = 0; !bool_out && i < ctx.outputs.size(); ++i)
    if (ctx.outputs[i].value.is_bool()) bool_out = &ctx.outputs[i];
  if (!bool_out) return std::nullopt;
  const std::string& b_name = bool_out->symbol;

  const std::vector<FormulaInput> formulas = formula_inputs(texts);
  if (formulas.empty()) return std::nullopt;
  std::vector<std::string> vars;
  for (const FormulaInput& f : formulas)
    for (const VariableOccurrence& o : f.occurrences) vars.push_back(o.name);
  // Sorting must come first, since `unique` removes only adjacent repeats. The sorted order also
  // fixes which bit of a row belongs to which variable.
  stable_sort_by(vars, [](const std::string& a, const std::string& b) { return a < b; });
  vars.erase(std::unique(vars.begin(), vars.end()), vars.end());
  // Refused before the row count is formed, as that count doubles with each variable.
  if (vars.size() > MAX_LOGIC_VARIABLES) return std::nullopt;
  const size_t c = vars.size();
  const uint64_t rows = row_count(c);
  // The least that makes a figure is one reference solve and one column of rows.
  if (points_allowed(budget) < rows + 1) return std::nullopt;

  // Whether the model reads the constants as digits or as words.
  std::string one = "1", zero = "0";
  RowValue base = solved_value(budget, replace_formula_inputs(ctx.inputs, formulas, one), b_name);
  if (!base) {
    // The digits were not answered, so the same solve is tried with words. Whichever pair works is
    // used for all later substitutions.
    one = "true", zero = "false";
    base = solved_value(budget, replace_formula_inputs(ctx.inputs, formulas, one), b_name);
  }
  if (!base) return std::nullopt;
  // Built only now, once it is settled how the constants are written.
  const InputList all_true = replace_formula_inputs(ctx.inputs, formulas, one);

  // A formula whose own zero changes nothing at all-true is no column: the table keeps the
  // points for the rows of the formulas that matter.
  std::vector<const FormulaInput*> accepted;
  for (const FormulaInput& f : formulas) {
    const uint64_t p = points_allowed(budget);
    // After this probe there must be points for the accepted columns, this one and the answer
    // column. With 4 rows and none accepted that is 1 + 2 * 4 = 9 points. The test on `p` keeps
    // the unsigned subtraction from wrapping.
    if ((p > 0 ? p - 1 : 0) < sat_mul(accepted.size() + 2, rows)) continue;
    // Only this formula is set to false while the others stay true, so a change in the answer is
    // due to it alone.
    RowValue v = solved_value(budget, with_input_text(all_true, f.symbol, zero), b_name);
    if (v && *v != *base) accepted.push_back(&f);
  }

  // Writes the formula with its variables replaced by the constants of row r, in the notation
  // settled above.
  auto substituted = [&](const FormulaInput& f, uint64_t r) {
    return substitute_variables(f.text, f.occurrences, vars, row_bits(c, r), one, zero);
  };
  std::vector<TruthColumn> columns;
  for (const FormulaInput* f : accepted) {
    TruthColumn col{f->symbol, {}};
    for (uint64_t r = 0; r < rows; ++r) {
      // The other formulas stay true, so that the answer depends on this formula only.
      RowValue v = solved_value(budget, with_input_text(all_true, f->symbol, substituted(*f, r)), b_name);
      // An answer equal to the reference means the formula was true in this row, since its being
      // false was seen to change the answer. This reads the formula's value even when the output
      // is a negation of it.
      col.values.push_back(v ? RowValue(*v == *base ? 1.0 : 0.0) : std::nullopt);
    }
    columns.push_back(std::move(col));
  }
  // For a single formula with its own column, an answer column would only repeat or invert it, so
  // it is left out and the formula's column is the last one.
  if (!(formulas.size() == 1 && accepted.size() == 1)) {
    TruthColumn col{b_name, {}};
    for (uint64_t r = 0; r < rows; ++r) {
      // Starts from the user's inputs with all formulas replaced together, including those that
      // got no column, so this is the answer for the row as a whole.
      InputList inputs = ctx.inputs;
      for (const FormulaInput& f : formulas) inputs = with_input_text(inputs, f.symbol, substituted(f, r));
      col.values.push_back(solved_value(budget, inputs, b_name));
    }
    columns.push_back(std::move(col));
  }
  // One column with at least two values is enough to draw; the others may have empty entries.
  bool drawn = false;
  for (const TruthColumn& col : columns) {
    uint64_t present = 0;
    for (const RowValue& v : col.values) present += v.has_value();
    drawn |= present >= 2;
  }
  if (!drawn) return std::nullopt;
  // Counts in the last column, which is the one a map shows and the one the caption speaks of.
  uint64_t k = 0;
  for (const RowValue& v : columns.back().values) k += v && *v != 0;

  const std::optional<RingOutput> ring = ring_output(ctx.outputs, vars);
  std::vector<std::string> formula_names;
  for (const FormulaInput& f : formulas) formula_names.push_back(f.symbol);
  std::vector<std::string> other_labels;
  for (const TruthColumn& col : columns)
    if (col.label != b_name) other_labels.push_back(col.label);
  const std::string rows_text = std::to_string(rows);

  FigureBody out;
  out.body = body_of(vars, columns, ring ? Ring{true, ring->row} : Ring{}, ctx.headline);
  out.title = "Truth table of " + shorten_label(join(formula_names, " and "), 30) + " over " +
              shorten_label(join(vars, ", "), 30);
  out.caption = "Every assignment of true (1) and false (0) to " + join(vars, ", ") + " (" + rows_text + " " +
                (c <= 4 ? "rows" : "cells, ordered as a Karnaugh map") + "), each computed with the variables of " +
                join(formula_names, " and ") + " replaced by those values. ";
  // Holds when the answer column was left out, so the count belongs to the formula itself.
  if (other_labels.size() == 1 && columns.back().label != b_name) {
    out.caption += "Column " + other_labels[0] + ": the formula's value in that row; " + std::to_string(k) + " of " +
                   rows_text + " rows make it true.";
  } else {
    // A map shows none of the formula columns, so they are mentioned only for a table.
    if (c <= 4 && !other_labels.empty())
      out.caption += "Columns " + join(other_labels, ", ") + ": each formula's value in that row; ";
    out.caption += "column " + b_name + " (" + lowercase_first(output_display_name(ctx.outputs, b_name)) +
                   "): the answer for that row's values alone; " + std::to_string(k) + " of " + rows_text +
                   " rows give true.";
  }
  if (ring)
    out.caption += " Ringed: " + ring->symbol + " (" + join(ring_pairs(vars, row_bits(c, ring->row)), ", ") + ").";
  return out;
}

}  // namespace

// [SECTION] Entry ---------------------------------------------------------------------------

MaybeBody truth_table_figure(SweepBudget& budget, const FigureContext& ctx) {
  // Prefers an assignment list over formulas, because the list names the variables and the user's
  // row outright.
  if (ctx.outputs.empty()) return std::nullopt;
  const std::vector<TextInput> texts = text_inputs(ctx);
  std::optional<std::string> y;
  // The focus output is used if it has a truth value; otherwise the first output that has one
  // takes its place.
  if (output_value(ctx.outputs, ctx.focus_output)) y = ctx.focus_output;
  for (size_t i = 0; !y && i < ctx.outputs.size(); ++i)
    if (truth_value(ctx.outputs[i].value)) y = ctx.outputs[i].symbol;
  if (!y) return std::nullopt;
  // The first text that reads as an assignment list decides the figure. If its table cannot be
  // drawn, the result is empty and formulas are not tried.
  for (const TextInput& t : texts)
    if (auto entries = read_assignment_list(t.text)) return assignment_table(budget, ctx, t, *entries, *y);
  return formula_table(budget, ctx, texts);
}

}  // namespace ov::figures
