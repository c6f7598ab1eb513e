// The keyed values figure: the first output that is a table of named numbers (a JSON object
// such as counts by kind) as one bar per numeric entry. No solve.
#include "figures/internal/families.h"
#include "figures/internal/labels.h"
#include "figures/internal/plot.h"

namespace ov::figures {

MaybeBody keyed_values_figure(const FigureContext& ctx, uint64_t minimum) {
  for (const AnswerOutput& o : ctx.outputs) {
    if (!o.value.is_object()) continue;
    if (o.value.find("re") && o.value.find("im")) continue;  // a complex number
    const JsonObject& members = o.value.members();
    if (members.size() < minimum || members.size() > 30) continue;
    std::vector<std::string> labels, items;
    BarSeries bars;
    for (const auto& [key, value] : members) {
      auto d = finite_number(value);
      if (!d) continue;
      labels.push_back(shorten_label(key, 10));
      bars.values.push_back(*d);
      items.push_back(key + " " + g4(*d));
    }
    if (labels.size() < minimum || labels.empty()) continue;
    const std::string label = value_label(ctx.outputs, ValueRef::output(o.symbol));
    const std::string words = quantity_words(ctx.outputs, ValueRef::output(o.symbol));
    FigureBody out;
    out.body = bar_chart(labels, {bars}, {}, "", label, ctx.headline);
    out.title = computed_title(words);
    out.caption = capitalize_first(words) + " for your inputs: " + join(items, ", ") + ".";
    return out;
  }
  return std::nullopt;
}

}  // namespace ov::figures
