// The plane points figure: points and vectors of the plane on axes with one scale for both
// directions. The points form draws a two-column matrix input (one point per row) coloured by
// a label per point, with the answer's point sets as squares, two-number vector inputs as
// stars and the line w.x + b = 0; the vectors form draws two-number vectors as arrows from
// the origin, the answer's in colour. No solve.
//
// [SECTION] Reading the inputs and outputs
// [SECTION] Points form
// [SECTION] Vectors form
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/coerce.h"
#include "figures/internal/families.h"
#include "figures/internal/labels.h"
#include "figures/internal/plot.h"
#include "figures/internal/svg.h"

namespace ov::figures {

namespace {

// [SECTION] Reading the inputs and outputs ------------------------------------------------------

struct PlaneVector {
  std::string name;
  double x, y;
  // True for the vectors that vectors_form adds from the outputs, false for those read from the
  // inputs. It decides where the unit is looked up and which colour is used, and at least one must
  // be true for that form to draw.
  bool from_answer;
};

struct PointSet {
  std::string name;
  std::vector<XY> points;
};

// None when the symbol has no info or no spec, or when the coercion fails. Callers treat none as
// "not this kind of input" and go on to the next symbol.
std::optional<ProcInput> coerced(const FigureContext& ctx, const std::string& symbol, const InputValue& value) {
  const InputInfo* info = ctx.info(symbol);
  if (!info || !info->spec) return std::nullopt;
  auto r = coerce_input(*info->spec, value);
  if (!r) return std::nullopt;
  return std::move(*r);
}

// Each row must hold at least one entry, since row[0] is read unchecked. A one-entry row lies on
// the axis with y = 0, and entries past the second are ignored.
std::vector<XY> rows_as_points(const std::vector<std::vector<double>>& m) {
  std::vector<XY> out;
  for (const auto& row : m) out.push_back(XY{row[0], row.size() > 1 ? row[1] : 0.0});
  return out;
}

// [SECTION] Points form --------------------------------------------------------------------------

MaybeBody points_form(const FigureContext& ctx, const std::string& name, const std::vector<XY>& points,
                      const std::vector<PlaneVector>& vectors) {
  const size_t n = points.size();
  std::optional<std::string> label_name;
  std::vector<std::string> labels;
  // The first output array with exactly n entries, all strings or numbers, gives the labels. A
  // list of rows fails the entry test even when it has n rows. Labels are matched to points by
  // position.
  for (const AnswerOutput& o : ctx.outputs) {
    if (!o.value.is_array() || o.value.items().size() != n) continue;
    bool ok = true;
    for (const Json& e : o.value.items()) ok &= e.is_string() || e.is_number();
    if (!ok) continue;
    for (const Json& e : o.value.items())
      labels.push_back(e.is_string() ? e.as_string() : g4(finite_number(e).value_or(0.0)));
    label_name = o.symbol;
    break;
  }
  // Inputs are tried only when no output fits, so an answer's labels win over given ones. The
  // caller passes at least 3 points, so a two-number vector drawn as a star cannot also be taken
  // for labels.
  if (!label_name) {
    for (const auto& [symbol, value] : ctx.inputs) {
      auto c = coerced(ctx, symbol, value);
      if (!c || c->kind != ProcInput::Kind::Vector || c->vector.size() != n) continue;
      for (double v : c->vector) labels.push_back(g4(v));
      label_name = symbol;
      break;
    }
  }
  std::vector<PointSet> squares;
  for (const AnswerOutput& o : ctx.outputs)
    if (auto m = read_matrix(o.value); m && (*m)[0].size() == 2) squares.push_back({o.symbol, rows_as_points(*m)});
  // Other two-column matrix inputs become squares too, up to 20 rows each. The symbol test keeps
  // out the matrix whose rows are already drawn as circles.
  for (const auto& [symbol, value] : ctx.inputs) {
    auto c = coerced(ctx, symbol, value);
    if (c && c->kind == ProcInput::Kind::Matrix && !c->matrix.empty() && c->matrix[0].size() == 2 &&
        c->matrix.size() <= 20 && symbol != name)
      squares.push_back({symbol, rows_as_points(c->matrix)});
  }
  std::optional<std::pair<XY, double>> line;  // w and b
  // The line needs a two-number vector input w and an input b whose text reads as a number; a unit
  // on b is dropped. If either is missing, line stays empty and the rest is drawn without it.
  for (const PlaneVector& v : vectors) {
    if (v.name != "w") continue;
    for (const auto& [symbol, value] : ctx.inputs) {
      if (symbol != "b") continue;
      auto text = figures::input_text(value);
      auto read = text ? split_number_unit(*text) : std::nullopt;
      if (read) line = std::make_pair(XY{v.x, v.y}, read->first);
      break;
    }
    break;
  }
  // w is held back even when no line could be made, because it is a normal to the line and not a
  // position among the points.
  std::vector<PlaneVector> stars;
  for (const PlaneVector& v : vectors)
    if (v.name != "w") stars.push_back(v);

  // The ranges cover points, squares and stars but not the line, so a distant line cannot shrink
  // the data. The clip group opened below cuts off what runs outside.
  std::vector<double> xs, ys;
  for (const XY& p : points) xs.push_back(p.x), ys.push_back(p.y);
  for (const PointSet& s : squares)
    for (const XY& p : s.points) xs.push_back(p.x), ys.push_back(p.y);
  for (const PlaneVector& v : stars) xs.push_back(v.x), ys.push_back(v.y);
  const PlaneAxes axes = equal_scale_axes(xs, ys);
  auto px = [&](double x) { return axes.x.pixel(x); };
  auto py = [&](double y) { return axes.y.pixel(y); };

  FigureBody out;
  std::string& body = out.body;
  draw_axes(body, axes.x, axes.y, "First column", "Second column", ctx.headline);
  open_clip_group(body);
  if (line) {
    const double wx = line->first.x, wy = line->first.y, b = line->second;
    std::optional<std::array<double, 4>> ends;
    // Solves w.x + b = 0 for y at both ends of the x range: with w = (1, 2) and b = -4, x = 0
    // gives y = 2 and x = 4 gives y = 0. If wy is practically zero the line is vertical at x = -b
    // / wx; if wx is too, ends stays empty and nothing is drawn.
    if (std::fabs(wy) > 1e-300) {
      const double lo = axes.x.lo, hi = axes.x.hi;
      ends = std::array<double, 4>{px(lo), py(-(wx * lo + b) / wy), px(hi), py(-(wx * hi + b) / wy)};
    } else if (std::fabs(wx) > 1e-300) {
      ends = std::array<double, 4>{px(-b / wx), py(axes.y.lo), px(-b / wx), py(axes.y.hi)};
    }
    if (ends)
      body += "<line class=\"ovp-c4\" stroke-dasharray=\"6 4\" x1=\"" + f1((*ends)[0]) + "\" y1=\"" + f1((*ends)[1]) +
              "\" x2=\"" + f1((*ends)[2]) + "\" y2=\"" + f1((*ends)[3]) + "\"/>";
  }
  // Colours follow the order in which labels first appear: "1", "0", "1" gives the indices 0, 1,
  // 0. The legend below relies on the same order. Without labels each point takes index 0.
  std::vector<std::string> distinct;
  for (size_t i = 0; i < n; ++i) {
    size_t k = 0;
    if (label_name) {
      auto it = std::find(distinct.begin(), distinct.end(), labels[i]);
      if (it == distinct.end()) {
        distinct.push_back(labels[i]);
        it = distinct.end() - 1;
      }
      k = static_cast<size_t>(it - distinct.begin());
    }
    body += "<circle class=\"" + series_class("ovp-d", k) + "\" cx=\"" + f1(px(points[i].x)) + "\" cy=\"" +
            f1(py(points[i].y)) + "\" r=\"5\"/>";
  }
  for (const PointSet& s : squares)
    for (size_t i = 0; i < s.points.size() && i < 40; ++i)
      body += "<rect class=\"ovp-k\" x=\"" + f1(px(s.points[i].x) - 6) + "\" y=\"" + f1(py(s.points[i].y) - 6) +
              "\" width=\"12\" height=\"12\"/>";
  // Pixel y grows downward, so Y - 9 is the top tip. The path visits every second tip of a
  // five-pointed star, and Z closes the last stroke.
  for (const PlaneVector& v : stars) {
    const double X = px(v.x), Y = py(v.y);
    body += "<path class=\"ovp-m\" d=\"M" + f1(X) + "," + f1(Y - 9) + " L" + f1(X + 8) + "," + f1(Y + 6) + " L" +
            f1(X - 8) + "," + f1(Y - 3) + " L" + f1(X + 8) + "," + f1(Y - 3) + " L" + f1(X - 8) + "," + f1(Y + 6) +
            " Z\"/>";
  }
  body += "</g>";
  // With more than 4 distinct labels the points keep their colours but get no legend. It is added
  // after the clip group is closed, so it is not clipped.
  if (label_name && distinct.size() <= 4) {
    std::vector<LegendEntry> entries;
    for (size_t k = 0; k < distinct.size(); ++k) entries.push_back({*label_name + " " + distinct[k], series_class("ovp-d", k)});
    legend(body, entries);
  }
  out.title = "The points of " + name + " in the plane";
  std::string& cap = out.caption;
  cap = "The " + std::to_string(n) + " rows of " + name + " as points (first column across, second up)";
  if (label_name) cap += ", coloured by " + *label_name;
  cap += ".";
  for (const PointSet& s : squares) cap += " Squares: " + s.name + " (" + std::to_string(s.points.size()) + " points).";
  for (const PlaneVector& v : stars) cap += " Star: " + v.name + " = (" + g4(v.x) + ", " + g4(v.y) + ").";
  if (line) cap += " Line: where w.x + b = 0.";
  return out;
}

// [SECTION] Vectors form -------------------------------------------------------------------------

MaybeBody vectors_form(const FigureContext& ctx, std::vector<PlaneVector> vectors) {
  // Answers are appended after the inputs, so the inputs keep the lower positions in the list.
  for (const AnswerOutput& o : ctx.outputs)
    if (auto list = number_list_value(o.value); list && list->size() == 2)
      vectors.push_back({o.symbol, (*list)[0], (*list)[1], true});
  const PlaneVector* first_answer = nullptr;
  for (const PlaneVector& v : vectors)
    if (v.from_answer) {
      first_answer = &v;
      break;
    }
  if (first_answer) {
    // The unit is copied before erase_if runs, because erasing moves the elements that
    // first_answer points into. The pointer must not be used after that.
    const AnswerOutput* target = find_output(ctx.outputs, first_answer->name);
    const std::string unit = target ? target->unit : "";
    // Keeps only vectors with the same unit as the first answer, since one pair of axes serves
    // them all. An input without info counts as having an empty unit. With no answer vector this
    // step is skipped, and the test further down returns none.
    std::erase_if(vectors, [&](const PlaneVector& v) {
      std::string u;
      if (v.from_answer) {
        if (const AnswerOutput* o = find_output(ctx.outputs, v.name)) u = o->unit;
      } else if (const InputInfo* info = ctx.info(v.name)) {
        u = info->unit;
      }
      return u != unit;
    });
  }
  // A zero vector has no direction to draw, so it is only named in the caption. This runs after
  // the unit filter, so zeros of another unit are not mentioned.
  std::vector<std::string> zeros;
  std::erase_if(vectors, [&](const PlaneVector& v) {
    if (v.x == 0 && v.y == 0) {
      zeros.push_back(v.name);
      return true;
    }
    return false;
  });
  bool any_answer = false;
  for (const PlaneVector& v : vectors) any_answer |= v.from_answer;
  // Counted after both removals: one answer and one zero input leave a single vector, which makes
  // no figure.
  if (vectors.size() < 2 || !any_answer) return std::nullopt;
  if (vectors.size() > 5) vectors.resize(5);

  std::vector<double> xs, ys;
  for (const PlaneVector& v : vectors) xs.push_back(v.x), ys.push_back(v.y);
  // The origin joins the ranges because each line starts there; without it, vectors far from zero
  // would start outside the axes.
  xs.push_back(0);
  ys.push_back(0);
  const PlaneAxes axes = equal_scale_axes(xs, ys);
  FigureBody out;
  draw_axes(out.body, axes.x, axes.y, "First entry", "Second entry", ctx.headline);
  const double ox = axes.x.pixel(0), oy = axes.y.pixel(0);
  std::vector<std::string> listed;
  for (size_t i = 0; i < vectors.size(); ++i) {
    const PlaneVector& v = vectors[i];
    const double X = axes.x.pixel(v.x), Y = axes.y.pixel(v.y);
    // The colour index is the position in the whole list, inputs included: after one input, two
    // answers take 1 and 2. Inputs all share one class.
    const std::string line_class = v.from_answer ? series_class("ovp-c", i % 3) : "ovp-c4";
    const std::string dot_class = v.from_answer ? series_class("ovp-d", i % 3) : "ovp-d4";
    out.body += "<line class=\"" + line_class + "\" x1=\"" + f1(ox) + "\" y1=\"" + f1(oy) + "\" x2=\"" + f1(X) + "\" y2=\"" +
                f1(Y) + "\"/><circle class=\"" + dot_class + "\" cx=\"" + f1(X) + "\" cy=\"" + f1(Y) +
                "\" r=\"4.5\"/><text class=\"ovp-bt\" x=\"" + f1(X + 7) + "\" y=\"" + f1(Y - 7) + "\">" +
                xml_escape(v.name + " (" + g4(v.x) + ", " + g4(v.y) + ")") + "</text>";
    listed.push_back(v.name + " = (" + g4(v.x) + ", " + g4(v.y) + ")");
  }
  out.title = "The vectors in the plane";
  out.caption = "Each vector drawn from the origin: " + join(listed, ", ") + " (answers drawn bold).";
  if (!zeros.empty()) out.caption += " Zero (not drawn): " + join(zeros, ", ") + ".";
  return out;
}

}  // namespace

// Chooses the form. A matrix input of points takes precedence, and vectors_form is tried only when
// there is none. With no inputs or no input infos, vectors_form can still draw from the outputs
// alone.
MaybeBody plane_points_figure(const FigureContext& ctx) {
  std::optional<std::pair<std::string, std::vector<XY>>> points;
  std::vector<PlaneVector> vectors;
  if (!ctx.inputs.empty() && !ctx.input_infos.empty()) {
    for (const auto& [symbol, value] : ctx.inputs) {
      auto c = coerced(ctx, symbol, value);
      if (!c) continue;
      // The first two-column matrix with 3 to 400 rows supplies the points. A later one is not
      // lost: points_form reads the inputs again and draws it as squares if it has at most 20
      // rows.
      if (c->kind == ProcInput::Kind::Matrix && !c->matrix.empty() && c->matrix[0].size() == 2 &&
          c->matrix.size() >= 3 && c->matrix.size() <= 400 && !points)
        points = std::make_pair(symbol, rows_as_points(c->matrix));
      else if (c->kind == ProcInput::Kind::Vector && c->vector.size() == 2)
        vectors.push_back({symbol, c->vector[0], c->vector[1], false});
    }
    for (const auto& [symbol, value] : ctx.inputs)
      if (const InputInfo* info = ctx.info(symbol); info && info->type == InputType::Edges) return std::nullopt;
  }
  if (points) return points_form(ctx, points->first, points->second, vectors);
  return vectors_form(ctx, std::move(vectors));
}

}  // namespace ov::figures
