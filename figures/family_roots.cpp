// The roots figure: the complex-valued outputs of an answer (objects with "re" and "im") as
// markers in the complex plane, one scale on both axes; with a sweep plan, a line per root
// tracing where it goes as the plan's input runs over its range; and the unit circle when the
// answer speaks of a radius. Each root is followed by its output symbol alone, never re-paired
// by nearness.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "figures/internal/families.h"
#include "figures/internal/labels.h"
#include "figures/internal/plot.h"
#include "figures/internal/sorting.h"

namespace ov::figures {

namespace {

constexpr size_t kMaxRoots = 4;
constexpr uint64_t kMaxTracePoints = 31;

struct Complex {
  double re, im;
};

struct TracePoint {
  double x;
  std::vector<std::optional<Complex>> values;  // one per root name
};

std::optional<Complex> complex_of(const Outputs& outputs, const std::string& name) {
  const AnswerOutput* o = find_output(outputs, name);
  if (!o) return std::nullopt;
  auto c = complex_value(o->value);
  if (!c) return std::nullopt;
  return Complex{c->first, c->second};
}

std::vector<std::string> root_names(const Outputs& outputs) {
  std::vector<std::string> names;
  for (const AnswerOutput& o : outputs) {
    if (names.size() >= kMaxRoots) break;
    if (o.value.is_object() && o.value.find("re") && o.value.find("im")) names.push_back(o.symbol);
  }
  return names;
}

// Fewer points while few are allowed, so that a tight budget still spans the range.
uint64_t trace_count(uint64_t k) {
  const uint64_t fine = saturating_u64(0.3 * static_cast<double>(k));
  return std::min(kMaxTracePoints, std::max<uint64_t>(2, std::max(std::min<uint64_t>(k, 9), fine)));
}

// The solved positions of the plan, coarse to fine, until the budget admits no further point;
// sorted by the plan's value.
std::vector<TracePoint> collect_trace(SweepBudget& budget, const FigureContext& ctx, const SweepPlan& plan,
                                      const std::vector<std::string>& names) {
  const std::vector<double> positions = sweep_positions(plan, trace_count(points_allowed(budget)));
  std::vector<TracePoint> points;
  for (uint64_t i : bisection_order(positions.size())) {
    if (!budget.would_admit()) break;
    auto answer = resolve_point(budget, with_plan_value(ctx.inputs, plan, positions[i]));
    if (!answer) continue;
    const Outputs result = point_result(*budget.model, budget.key, *answer);
    TracePoint p{positions[i], {}};
    for (const std::string& name : names) p.values.push_back(complex_of(result, name));
    points.push_back(std::move(p));
  }
  stable_sort_by(points, [](const TracePoint& a, const TracePoint& b) { return a.x < b.x; });
  return points;
}

bool speaks_of_radius(const Outputs& outputs) {
  for (const AnswerOutput& o : outputs)
    if (o.symbol == "radius" || o.meaning.find("radius") != std::string::npos) return true;
  return false;
}

}  // namespace

MaybeBody roots_figure(SweepBudget& budget, const FigureContext& ctx, const SweepPlan* plan) {
  const std::vector<std::string> names = root_names(ctx.outputs);
  if (names.empty()) return std::nullopt;
  struct Root {
    std::string label;
    Complex z;
  };
  std::vector<Root> roots;
  for (const std::string& name : names)
    if (auto z = complex_of(ctx.outputs, name)) roots.push_back({name + " = " + complex_text(z->re, z->im), *z});

  std::vector<std::vector<std::optional<XY>>> traces(names.size());
  if (plan)
    for (const TracePoint& p : collect_trace(budget, ctx, *plan, names))
      for (size_t j = 0; j < names.size(); ++j)
        if (p.values[j]) traces[j].push_back(XY{p.values[j]->re, p.values[j]->im});
  const bool unit_circle = speaks_of_radius(ctx.outputs);

  std::vector<double> res, ims;
  for (const auto& trace : traces)
    for (const auto& p : trace) res.push_back(p->x), ims.push_back(p->y);
  for (const Root& r : roots) res.push_back(r.z.re), ims.push_back(r.z.im);
  res.push_back(0);
  ims.push_back(0);
  if (unit_circle)
    for (double v : {-1.0, 1.0}) res.push_back(v), ims.push_back(v);
  const PlaneAxes axes = equal_scale_axes(res, ims);

  FigureBody out;
  std::string& body = out.body;
  draw_axes(body, axes.x, axes.y, "Real part", "Imaginary part", ctx.headline);
  open_clip_group(body);
  std::vector<Polyline> curves;
  if (unit_circle) {
    const double ox = axes.x.pixel(0), oy = axes.y.pixel(0), r = std::fabs(axes.x.pixel(1) - ox);
    body += "<circle class=\"ovp-c4\" stroke-dasharray=\"5 4\" cx=\"" + f1(ox) + "\" cy=\"" + f1(oy) + "\" r=\"" +
            f1(r) + "\"/>";
    // The root labels keep clear of the circle as of the traces: a polygon of 96 sides is
    // within 0.06% of the circle's radius.
    Polyline ring;
    for (int k = 0; k <= 96; ++k) {
      const double t = 2 * std::numbers::pi * k / 96;
      ring.push_back(XY{ox + r * std::cos(t), oy + r * std::sin(t)});
    }
    curves.push_back(std::move(ring));
  }
  for (size_t j = 0; j < traces.size(); ++j) {
    const std::string d = path_data(traces[j], axes.x, axes.y);
    if (!d.empty()) body += "<path class=\"" + series_class("ovp-c", j) + "\" d=\"" + d + "\"/>";
    for (Polyline& line : curve_polylines(traces[j], axes.x, axes.y)) curves.push_back(std::move(line));
  }
  body += "</g>";
  std::vector<std::string> labels;
  std::vector<Box> taken;
  for (const Root& root : roots)
    taken.push_back(Box{axes.x.pixel(root.z.re) - 7, axes.y.pixel(root.z.im) - 7, axes.x.pixel(root.z.re) + 7,
                        axes.y.pixel(root.z.im) + 7});
  for (const Root& root : roots) {
    marker_mark(body, root.label, axes.x.pixel(root.z.re), axes.y.pixel(root.z.im), curves, taken);
    labels.push_back(root.label);
  }

  out.title = plan ? "The roots in the complex plane as " + sweep_input_label(*plan) + " varies"
                   : "The roots in the complex plane";
  out.caption = "Your inputs give " + join(labels, ", ") + ".";
  if (plan) {
    const Span range = sweep_range(*plan);
    out.caption += " The lines trace each root as " + sweep_input_label(*plan) + " runs from " + g4(range.lo) +
                   " to " + g4(range.hi) + " (the other inputs as entered).";
  }
  if (unit_circle) out.caption += " Dashed: the unit circle.";
  return out;
}

}  // namespace ov::figures
