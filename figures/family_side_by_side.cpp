// The side-by-side figure: the fallback bar chart of the computed values themselves, one bar
// per output, for the largest group of outputs that share one unit. No solve.
#include "figures/internal/families.h"
#include "figures/internal/labels.h"
#include "figures/internal/plot.h"

namespace ov::figures {

// A group smaller than `minimum` gives no figure. That test comes before the cut to twelve bars,
// so a large group is shortened rather than refused.
MaybeBody side_by_side_figure(const FigureContext& ctx, uint64_t minimum) {
  std::vector<const AnswerOutput*> numeric;
  for (const AnswerOutput& o : ctx.outputs)
    if (finite_number(o.value)) numeric.push_back(&o);
  if (numeric.empty()) return std::nullopt;
  std::vector<const AnswerOutput*> group;
  // Each output in turn gathers all outputs of its own unit. The strict comparison below lets the
  // earliest group win a tie: units m, s, m, s draw the two m outputs, in answer order.
  for (const AnswerOutput* lead : numeric) {
    std::vector<const AnswerOutput*> g;
    for (const AnswerOutput* o : numeric)
      if (o->unit == lead->unit) g.push_back(o);
    if (g.size() > group.size()) group = std::move(g);
  }
  if (group.size() < minimum) return std::nullopt;
  if (group.size() > 12) group.resize(12);

  std::vector<std::string> labels, items;
  BarSeries bars;
  for (const AnswerOutput* o : group) {
    // The dereference relies on the filter at the top, which lets only outputs with a finite
    // number into the group.
    const double v = *finite_number(o->value);
    labels.push_back(shorten_label(o->symbol, 12));
    bars.values.push_back(v);
    items.push_back(o->symbol + " (" + (o->meaning.empty() ? o->symbol : o->meaning) + ") = " + g4(v));
  }
  // The group has a first element even when `minimum` is 0, because each lead at least matches its
  // own unit.
  const std::string& unit = group[0]->unit;
  const std::string y_label = is_no_unit(unit) ? "Value" : "Value (" + unit + ")";
  FigureBody out;
  out.body = bar_chart(labels, {bars}, {}, "", y_label, ctx.headline);
  std::string heading;
  if (group.size() == 1) {
    out.title = computed_title(quantity_words(ctx.outputs, ValueRef::output(group[0]->symbol)));
    heading = "The answer";
  } else {
    out.title = "The computed values side by side";
    heading = "Every answer of one unit";
  }
  out.caption = heading + " for your inputs: " + join(items, "; ") + ".";
  return out;
}

}  // namespace ov::figures
