// The figure builder's entry: the request's budget and base answer, the context every family
// reads, the sweep candidates and their probing, and the families in their fixed order.
//
// [SECTION] Figure requests
// [SECTION] Context: series, text outputs, headline, input infos
// [SECTION] Sweep candidates
// [SECTION] Families in order
#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "engine/coerce.h"
#include "engine/engine.h"
#include "figures/figures.h"
#include "figures/internal/families.h"
#include "figures/internal/labels.h"
#include "figures/internal/probe.h"

namespace ov {

// [SECTION] Figure requests ---------------------------------------------------------------

namespace {

constexpr size_t kMaxInputs = 64;

// A JSON number written as a plain unsigned decimal integer (an optional "+") that fits.
std::optional<uint64_t> read_budget(const Json& v) {
  if (!v.is_number()) return std::nullopt;
  return figures::plain_unsigned(v.number_text());
}

}  // namespace

FigureRequest figure_request(const Request& request) {
  FigureRequest r;
  r.key = request.key;
  r.inputs.assign(request.inputs.begin(), request.inputs.begin() + std::min(request.inputs.size(), kMaxInputs));
  r.target = request.target;
  return r;
}

FigureRequest read_figure_request(const Json& request) {
  FigureRequest r;
  if (const Json* k = request.find("key"); k && k->is_string()) r.key = k->as_string();
  r.inputs = request_inputs(request, kMaxInputs);
  if (const Json* t = request.find("target"); t && t->is_string()) r.target = t->as_string();
  if (const Json* b = request.find("budget")) r.budget = read_budget(*b);
  if (const Json* m = request.find("ms"); m && m->is_number()) {
    const double ms = read_number_text(m->number_text());
    if (std::isfinite(ms) && ms > 0) r.ms = ms;
  }
  return r;
}

}  // namespace ov

namespace ov::figures {

namespace {

// [SECTION] Context: series, text outputs, headline, input infos ---------------------------

bool nonzero_ratio_within(double a, double b, double limit) {
  if (a == 0 || b == 0) return false;
  return std::max(std::fabs(a) / std::fabs(b), std::fabs(b) / std::fabs(a)) <= limit;
}

std::vector<ValueRef> pick_series(const Outputs& outputs, std::string_view focus) {
  std::vector<const AnswerOutput*> numeric;
  for (const AnswerOutput& o : outputs)
    if (finite_number(o.value)) numeric.push_back(&o);
  std::vector<ValueRef> series;
  if (!numeric.empty()) {
    const AnswerOutput* lead = numeric[0];
    for (const AnswerOutput* o : numeric)
      if (o->symbol == focus) {
        lead = o;
        break;
      }
    series.push_back(ValueRef::output(lead->symbol));
    if (is_no_unit(lead->unit)) return series;
    const double a = *finite_number(lead->value);
    for (const AnswerOutput* o : numeric) {
      if (series.size() > 2) break;
      if (o->symbol == lead->symbol || o->unit != lead->unit) continue;
      if (nonzero_ratio_within(a, *finite_number(o->value), 30)) series.push_back(ValueRef::output(o->symbol));
    }
    return series;
  }
  auto try_list = [&](const AnswerOutput& o) {
    if (!o.value.is_array() || o.value.items().empty() || o.value.items().size() > 6) return false;
    auto list = number_list(o.value.items());
    if (!list) return false;
    for (uint64_t i = 0; i < list->size() && i < 4; ++i) series.push_back(ValueRef::entry_of(o.symbol, i));
    return true;
  };
  for (const AnswerOutput& o : outputs)
    if (o.symbol == focus && try_list(o)) return series;
  for (const AnswerOutput& o : outputs)
    if (o.symbol != focus && try_list(o)) return series;
  return series;
}

void pick_text_outputs(FigureContext& ctx) {
  for (const AnswerOutput& o : ctx.outputs)
    if (short_text(o.value) && !is_hidden_output(o.symbol)) {
      ctx.first_text_output = o.symbol;
      break;
    }
  if (ctx.first_text_output) ctx.text_outputs.push_back(*ctx.first_text_output);
  for (const AnswerOutput& o : ctx.outputs) {
    if (ctx.text_outputs.size() >= 4) break;
    if (!short_text(o.value) || o.symbol.ends_with("_exact")) continue;
    if (std::find(ctx.text_outputs.begin(), ctx.text_outputs.end(), o.symbol) != ctx.text_outputs.end()) continue;
    ctx.text_outputs.push_back(o.symbol);
  }
  for (const std::string& name : ctx.text_outputs)
    ctx.text_output_base.push_back(short_text(find_output(ctx.outputs, name)->value).value_or(""));
}

std::string pick_headline(const FigureContext& ctx) {
  const Outputs& outs = ctx.outputs;
  const AnswerOutput* chosen = nullptr;
  for (const AnswerOutput& o : outs)
    if (o.symbol == ctx.focus_output && output_line(o)) {
      chosen = &o;
      break;
    }
  if (!chosen && !ctx.series.empty() && !ctx.series[0].entry) chosen = find_output(outs, ctx.series[0].name);
  if (!chosen) chosen = &outs.front();
  std::string headline = output_line(*chosen).value_or("");
  const size_t len = code_point_count(headline);
  auto join_first_line = [&]() {
    if (len > 34) return;
    for (const AnswerOutput& o : outs) {
      if (o.symbol == chosen->symbol) continue;
      auto line = output_line(o);
      if (!line) continue;
      if (len + code_point_count(*line) <= 55) headline += ";  " + *line;
      return;
    }
  };
  if (finite_number(chosen->value)) {
    join_first_line();
  } else {
    const AnswerOutput* number = nullptr;
    for (const AnswerOutput& o : outs)
      if (o.symbol != chosen->symbol && finite_number(o.value)) {
        number = &o;
        break;
      }
    if (number) {
      const std::string line = *output_line(*number);
      headline = len + code_point_count(line) > 60 ? line + ";  " + headline : headline + ";  " + line;
    } else {
      join_first_line();
    }
  }
  return shorten_label(headline, 64);
}

std::vector<InputInfo> input_infos(const Model& model, std::string_view key) {
  std::vector<InputInfo> infos;
  if (const Procedure* proc = model.pack.find_procedure(key)) {
    for (const InputSpec& spec : proc->inputs) {
      InputInfo info;
      info.spec = &spec;
      info.symbol = spec.symbol;
      info.meaning = spec.meaning;
      info.type = spec.type;
      info.unit = model.pack.answer_unit_of_kind(spec.kind);
      info.choices = info.type == InputType::Boolean ? std::vector<std::string>{"true", "false"} : spec.choices;
      if (spec.min) info.lower_bound = spec.min->value;
      if (spec.max) info.upper_bound = spec.max->value;
      infos.push_back(std::move(info));
    }
  } else if (const Relation* rel = model.pack.find_relation(key)) {
    for (const RelationSymbol& s : rel->symbols) {
      InputInfo info;
      info.symbol = s.name;
      info.meaning = s.desc;
      info.type = InputType::Number;
      info.unit = model.pack.form_unit_of_kind(s.kind);
      if (s.sign != SignRule::Any) info.lower_bound = 0.0;
      infos.push_back(std::move(info));
    }
  }
  return infos;
}

// [SECTION] Sweep candidates ----------------------------------------------------------------

// Up to 2 whole numbers of 1 to 6 digits written in a text ("pack 12 boxes of 3").
void text_number_candidates(const std::string& symbol, const std::string& text, std::vector<SweepPlan>& out) {
  auto digit = [&](size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
  for (size_t i = 0; i < text.size() && out.size() < 2;) {
    if (!digit(i)) {
      ++i;
      continue;
    }
    size_t j = i;
    while (digit(j)) ++j;
    const bool preceded = i > 0 && text[i - 1] == '.';
    const bool followed = j < text.size() && text[j] == '.' && digit(j + 1);
    if (j - i <= 6 && !preceded && !followed) {
      SweepPlan p;
      p.element_kind = ElementKind::NumberInText;
      p.value = static_cast<double>(std::stoll(text.substr(i, j - i)));
      p.integer = true;
      p.lower_bound = 0.0;
      p.text = text;
      p.number_start = i;
      p.number_end = j;
      p.symbol = symbol;
      p.display_name = "the number " + text.substr(i, j - i) + " in " + symbol + " (" + shorten_label(text, 24) + ")";
      out.push_back(std::move(p));
    }
    i = j;
  }
}

std::vector<SweepPlan> sweep_candidates(const FigureContext& ctx, const SweepBudget& budget) {
  std::vector<SweepPlan> a, b, c;
  for (const auto& [symbol, value] : ctx.inputs) {
    const InputInfo* info = ctx.info(symbol);
    if (!info) continue;
    SweepPlan base;
    base.symbol = symbol;
    base.display_name = info->meaning.empty() ? symbol : info->meaning;
    const std::optional<std::string> text = figures::input_text(value);
    if (info->type == InputType::Text) {
      if (!text || text->size() > 400 || is_logic_text(*text)) continue;
      text_number_candidates(symbol, *text, b);
    } else if (info->type == InputType::Integer || info->type == InputType::Number) {
      if (!text) continue;
      auto read = split_number_unit(*text);
      if (!read) continue;
      SweepPlan p = base;
      p.value = read->first;
      p.lower_bound = info->lower_bound;
      p.upper_bound = info->upper_bound;
      if (info->type == InputType::Integer) {
        if (!read->second.empty() || read->first != std::trunc(read->first) || std::fabs(read->first) > 1e15) continue;
        p.integer = true;
      } else {
        p.typed_unit = read->second;
        p.unit = read->second.empty() ? info->unit : read->second;
      }
      a.push_back(std::move(p));
    } else if ((info->type == InputType::Vector || info->type == InputType::Matrix) && info->spec) {
      auto coerced = coerce_input(*info->spec, value);
      if (!coerced) continue;
      if (info->type == InputType::Vector && coerced->kind == ProcInput::Kind::Vector) {
        const std::vector<double>& v = coerced->vector;
        if (v.empty() || v.size() > 64) continue;
        for (uint64_t k = 0; k < v.size() && k < 6; ++k) {
          SweepPlan p = base;
          p.element_kind = ElementKind::VectorEntry;
          p.element_index = k;
          p.entries = v;
          p.value = v[k];
          p.unit = info->unit;
          p.display_name = base.display_name + ", entry " + std::to_string(k + 1);
          b.push_back(std::move(p));
        }
      } else if (info->type == InputType::Matrix && coerced->kind == ProcInput::Kind::Matrix) {
        const auto& m = coerced->matrix;
        if (m.empty() || m.size() * m[0].size() > 400) continue;
        std::vector<double> flat;
        for (const auto& row : m) flat.insert(flat.end(), row.begin(), row.end());
        const uint64_t cols = m[0].size();
        for (uint64_t k = 0; k < flat.size() && k < 4; ++k) {
          SweepPlan p = base;
          p.element_kind = ElementKind::MatrixCell;
          p.element_index = k;
          p.matrix_columns = cols;
          p.entries = flat;
          p.value = flat[k];
          p.unit = info->unit;
          p.display_name = base.display_name + ", row " + std::to_string(k / cols + 1) + " column " +
                           std::to_string(k % cols + 1);
          c.push_back(std::move(p));
        }
      }
    }
  }
  std::vector<SweepPlan> out = std::move(a);
  if (out.size() < 10) {
    const size_t take = std::min({10 - out.size(), size_t{8}, b.size()});
    out.insert(out.end(), std::make_move_iterator(b.begin()), std::make_move_iterator(b.begin() + static_cast<ptrdiff_t>(take)));
  }
  if (out.empty()) out = std::move(c);
  if (out.size() > 10) out.resize(10);

  // A node picked by number (a network's node "3") is no quantity to sweep.
  std::vector<std::string> nodes;
  for (const auto& [symbol, value] : ctx.inputs) {
    const InputInfo* info = ctx.info(symbol);
    if (!info || info->type != InputType::Edges || !info->spec) continue;
    auto coerced = coerce_input(*info->spec, value);
    if (!coerced || coerced->kind != ProcInput::Kind::Edges) continue;
    for (size_t i = 0; i < coerced->edges.size() && i < 200; ++i)
      for (const std::string* n : {&coerced->edges[i].u, &coerced->edges[i].v})
        if (std::find(nodes.begin(), nodes.end(), *n) == nodes.end()) nodes.push_back(*n);
  }
  if (!nodes.empty())
    std::erase_if(out, [&](const SweepPlan& p) { return !node_names_filter(p, nodes, ctx.input_infos); });

  const uint64_t cap = std::max<uint64_t>(points_allowed(budget) / 10, 1);
  if (out.size() > cap) out.resize(cap);
  return out;
}

std::string input_summary(const InputList& inputs) {
  std::vector<std::string> parts;
  for (size_t i = 0; i < inputs.size() && i < 8; ++i) {
    auto text = figures::input_text(inputs[i].second);
    parts.push_back(inputs[i].first + " = " + (text ? shorten_label(*text, 28) : std::string("(list)")));
  }
  if (parts.empty()) return "";
  return " Your inputs: " + join(parts, ", ") + ".";
}

uint64_t first_sweep_count(uint64_t k) {
  return std::min<uint64_t>(41, std::max<uint64_t>(std::min<uint64_t>(k, 9), saturating_u64(0.4 * static_cast<double>(k))));
}

uint64_t later_sweep_count(uint64_t k) {
  return std::max<uint64_t>(std::min<uint64_t>(k, 9), saturating_u64(0.6 * static_cast<double>(k)));
}

}  // namespace

bool node_names_filter(const SweepPlan& plan, const std::vector<std::string>& node_names,
                       const std::vector<InputInfo>& infos) {
  if (plan.value != std::trunc(plan.value) || !std::isfinite(plan.value)) return true;
  const InputInfo* info = nullptr;
  for (const InputInfo& i : infos)
    if (i.symbol == plan.symbol) {
      info = &i;
      break;
    }
  if (!info || (info->type != InputType::Number && info->type != InputType::Vector)) return true;
  // The whole number's own decimal text, however large ("%.0f" is exact for a whole double;
  // adding 0 turns -0 into 0).
  const std::string text = f0(plan.value + 0.0);
  return std::find(node_names.begin(), node_names.end(), text) == node_names.end();
}

// [SECTION] Families in order ---------------------------------------------------------------

std::vector<Figure> build_figures_in_order(const Model& model, const FigureRequest& request, const MeteredAnswer* solved,
                                           const FigureClock& clock, size_t* not_drawn) {
  FigureRequest req = request;
  if (req.inputs.size() > kMaxInputs) req.inputs.resize(kMaxInputs);
  SweepBudget budget = make_budget(model, req, clock);

  std::optional<Answer> base;
  if (solved && solved->answer.outcome == SOLVED) {
    base = clone_answer(solved->answer);
    budget.base_known = true;
    budget.base_cost = std::max<uint64_t>(solved->steps, 2000);
  } else {
    base = resolve_point(budget, req.inputs);
    if (!base) return {};
  }

  FigureContext ctx;
  ctx.outputs = point_result(model, req.key, *base);
  if (ctx.outputs.empty()) return {};
  if (const Procedure* proc = model.pack.find_procedure(req.key)) ctx.focus_output = proc->primary;
  else ctx.focus_output = base->solved_for.value_or("");
  ctx.series = pick_series(ctx.outputs, ctx.focus_output);
  pick_text_outputs(ctx);
  ctx.headline = pick_headline(ctx);
  ctx.input_infos = input_infos(model, req.key);
  ctx.inputs = req.inputs;

  std::vector<SweepPlan> candidates = sweep_candidates(ctx, budget);
  const bool beyond_the_doubles = std::any_of(candidates.begin(), candidates.end(), explores_beyond_the_doubles);
  std::vector<SweepPlan> plans = probe_plans(std::move(candidates), ctx, budget);

  std::vector<Figure> list;
  const std::string stem = figure_stem(req.key);
  const std::string summary = input_summary(req.inputs);
  auto add = [&](const MaybeBody& body) {
    if (svg_document(summary, stem, list, body) && not_drawn) ++*not_drawn;
  };

  // 1: the first sweep, with the most points.
  bool first_gave = false;
  if (!budget.would_admit()) plans.clear();
  if (!plans.empty()) {
    MaybeBody body = sweep_figure(budget, ctx, plans[0], first_sweep_count(points_allowed(budget)));
    first_gave = body.has_value();
    add(body);
  }
  // 2-4: a choice among named options, truth tables, genotypes.
  if (!ctx.series.empty()) add(choice_figure(budget, ctx));
  add(truth_table_figure(budget, ctx));
  for (FigureBody& body : genotype_figure(budget, ctx)) add(std::move(body));
  // 5: the shapes of the answer itself; only the first two that apply.
  {
    std::vector<MaybeBody> slots;
    slots.push_back(network_figure(ctx));
    slots.push_back(plane_points_figure(ctx));
    slots.push_back(roots_figure(budget, ctx, plans.empty() ? nullptr : &plans[0]));
    slots.push_back(list_figure(ctx));
    slots.push_back(matrix_heat_map(ctx));
    slots.push_back(keyed_values_figure(ctx, 2));
    slots.push_back(alphabet_shift_figure(ctx));
    int kept = 0;
    for (const MaybeBody& slot : slots)
      if (slot && kept < 2) {
        add(slot);
        ++kept;
      }
  }
  // 6: a category map over two inputs.
  if (plans.size() >= 2 && plans[0].category_output && plans[0].element_kind == ElementKind::Whole &&
      plans[1].element_kind == ElementKind::Whole)
    add(grid_figure(budget, ctx, plans[0], plans[1]));
  // 7-8: more sweeps.
  if (list.size() < 3) {
    const size_t second = first_gave ? 1 : 0;
    const uint64_t c = later_sweep_count(points_allowed(budget));
    if (second < plans.size() && c >= 5) {
      MaybeBody body = sweep_figure(budget, ctx, plans[second], std::min<uint64_t>(c, 29));
      const bool gave = body.has_value();
      add(body);
      const uint64_t c3 = later_sweep_count(points_allowed(budget));
      if (!gave && second + 1 < plans.size() && list.size() <= 2 && c3 >= 5)
        add(sweep_figure(budget, ctx, plans[second + 1], std::min<uint64_t>(c3, 29)));
    }
  }
  if (list.size() >= 2) return list;
  // 9-12: prefixes, then the computed values themselves as the fallback.
  if (!ctx.series.empty() && !ctx.series[0].entry) add(prefix_figure(budget, ctx));
  if (list.size() < 2) add(side_by_side_figure(ctx, 2));
  if (list.empty()) add(keyed_values_figure(ctx, 1));
  if (list.empty()) add(side_by_side_figure(ctx, 1));
  // Nothing drawn where an input's neighbourhood lies beyond the doubles: the figure that
  // would vary it is left out for its values.
  if (list.empty() && beyond_the_doubles && not_drawn) ++*not_drawn;
  return list;
}

}  // namespace ov::figures

namespace ov {

std::vector<Figure> build_figures(const Model& model, const FigureRequest& request, const MeteredAnswer* solved,
                                  const FigureClock& clock, size_t* not_drawn) {
  return figures::build_figures_in_order(model, request, solved, clock, not_drawn);
}

std::string not_drawn_message(size_t not_drawn, size_t drawn) {
  if (not_drawn == 0 && drawn == 0)
    return "no figure drawn: nothing in this answer changes for inputs near yours, and it has no number to chart";
  if (not_drawn == 0) return {};
  if (not_drawn == 1) return "1 figure not drawn: its values leave the range of doubles";
  return std::to_string(not_drawn) + " figures not drawn: their values leave the range of doubles";
}

}  // namespace ov
