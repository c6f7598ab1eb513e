// The choice figure: for an input that takes one of a few named choices (true/false, the kind
// of a solid), the request solved once per choice and the first plotted value drawn as one bar
// per choice, the user's own choice highlighted.
#include <cmath>

#include "base/text.h"
#include "figures/internal/families.h"
#include "figures/internal/labels.h"
#include "figures/internal/plot.h"
#include "runtime/pystr.h"

namespace ov::figures {

// Inputs are tried in the order given, and the first to pass every check below supplies the
// figure; a failed check moves on to the next input.
MaybeBody choice_figure(SweepBudget& budget, const FigureContext& ctx) {
  if (ctx.series.empty()) return std::nullopt;
  const ValueRef& r = ctx.series[0];
  for (const auto& [symbol, value] : ctx.inputs) {
    const InputInfo* info = ctx.info(symbol);
    if (!info || (info->type != InputType::Boolean && info->type != InputType::Choice)) continue;
    const size_t c = info->choices.size();
    // The user's own choice is read from the existing outputs, so c choices need c - 1 solves: 4
    // choices need 3 points. Testing c < 2 first keeps the unsigned c - 1 from wrapping at zero.
    if (c < 2 || c > 12 || points_allowed(budget) < c - 1) continue;
    const std::string users = str_lower(trim_white_space(figures::input_text(value).value_or("")));
    std::vector<std::optional<double>> values;
    std::optional<size_t> highlight;
    for (size_t i = 0; i < c; ++i) {
      const std::string& choice = info->choices[i];
      if (str_lower(choice) == users) {
        values.push_back(value_ref_number(ctx.outputs, r));
        highlight = i;
        continue;
      }
      auto answer = resolve_point(budget, with_input_text(ctx.inputs, symbol, choice));
      // A choice without an answer still gets an empty entry, so values and highlight stay aligned
      // with info->choices.
      values.push_back(answer ? value_ref_number(point_result(*budget.model, budget.key, *answer), r) : std::nullopt);
    }
    std::vector<double> present;
    for (const auto& v : values)
      if (v) present.push_back(*v);
    if (present.size() < 2) continue;
    auto mm = min_max(present);
    // Skips values that are equal up to rounding, relative to the largest magnitude: 5 and 5 give
    // 5e-12 >= 0 and are skipped, 5 and 5.1 are drawn. With >=, values that are all zero are
    // skipped too.
    if (!mm || std::max(std::fabs(mm->first), std::fabs(mm->second)) * 1e-12 >= mm->second - mm->first) continue;

    const std::string label = value_label(ctx.outputs, r);
    FigureBody out;
    out.body = single_bar_chart(info->choices, BarSeries{"", values}, highlight,
                                capitalize_first(shorten_label(info->meaning, 50)), label, ctx.headline);
    out.title = title_subject(ctx.outputs, r, 60) + " for each choice of " + lowercase_first(shorten_label(info->meaning, 50));
    out.caption = capitalize_first(quantity_words(ctx.outputs, r)) + " for every choice of " + symbol +
                  ", every other input as you entered it (highlighted: your choice). " +
                  join(name_value_labels(info->choices, values), "; ") + ".";
    return out;
  }
  return std::nullopt;
}

}  // namespace ov::figures
