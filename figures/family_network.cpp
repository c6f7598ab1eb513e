// The network figure: a graph given as a list of edges (an "edges" input, or an answer output
// named like "edges" holding pairs) drawn with its nodes on a ring, or at the coordinates a
// matrix input gives them; weights written on the edges, the nodes the answer names filled,
// the nodes the inputs name ringed, and a number per node written under it. No solve.
//
// [SECTION] Edges and nodes
// [SECTION] Nodes named by the answer and the inputs
// [SECTION] Positions
// [SECTION] Drawing
#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/num.h"
#include "base/text.h"
#include "engine/coerce.h"
#include "figures/internal/families.h"
#include "figures/internal/labels.h"
#include "figures/internal/measure.h"
#include "figures/internal/plot.h"
#include "figures/internal/svg.h"

namespace ov::figures {

namespace {

constexpr size_t kMaxEdges = 60;
constexpr size_t kMaxNodes = 32;
constexpr size_t kMaxListAnswer = 64;
// Weights are written only while they still fit beside their edges.
constexpr size_t kMaxWeightedLabels = 30;

// [SECTION] Edges and nodes -------------------------------------------------------------------

struct EdgeSource {
  std::string name;
  bool from_inputs = false;
};

struct Network {
  std::vector<Edge> edges;
  EdgeSource source;
  std::vector<std::string> nodes;  // in order of first appearance, compared exactly

  bool has_node(std::string_view name) const { return std::find(nodes.begin(), nodes.end(), name) != nodes.end(); }
};

// The edges of the first "edges" input that gives any; an input that gives an empty list ends
// the search (the answer's edges then stand alone). None when no input gave edges.
std::optional<std::pair<std::vector<Edge>, std::string>> input_edges(const FigureContext& ctx) {
  for (const auto& [symbol, value] : ctx.inputs) {
    const InputInfo* info = ctx.info(symbol);
    if (!info || info->type != InputType::Edges || !info->spec) continue;
    auto coerced = coerce_input(*info->spec, value);
    if (!coerced || coerced->kind != ProcInput::Kind::Edges) continue;
    if (coerced->edges.empty()) return std::nullopt;
    return std::make_pair(std::move(coerced->edges), symbol);
  }
  return std::nullopt;
}

// A node name as an answer writes it: a string's text, any other value's compact JSON.
std::string json_node_name(const Json& v) { return v.is_string() ? v.as_string() : json_write(v); }

// The edges of every answer output named like "edge" that holds a list; false when such a
// list holds something other than a pair, which rules the figure out.
bool answer_edges(const FigureContext& ctx, std::vector<Edge>& edges, EdgeSource& source) {
  for (const AnswerOutput& o : ctx.outputs) {
    if (o.symbol.find("edge") == std::string::npos || !o.value.is_array()) continue;
    const JsonArray& items = o.value.items();
    for (size_t i = 0; i < items.size() && i < kMaxEdges; ++i) {
      if (!items[i].is_array() || items[i].items().size() < 2) return false;
      edges.push_back(Edge{json_node_name(items[i].items()[0]), json_node_name(items[i].items()[1]), std::nullopt});
    }
    source = EdgeSource{o.symbol, false};
  }
  return true;
}

std::optional<Network> read_network(const FigureContext& ctx) {
  Network net;
  if (auto given = input_edges(ctx)) {
    net.edges = std::move(given->first);
    net.source = EdgeSource{std::move(given->second), true};
  } else if (!answer_edges(ctx, net.edges, net.source)) {
    return std::nullopt;
  }
  if (net.edges.empty() || net.edges.size() > kMaxEdges) return std::nullopt;
  for (const Edge& e : net.edges)
    for (const std::string* name : {&e.u, &e.v})
      if (!net.has_node(*name)) net.nodes.push_back(*name);
  if (net.nodes.size() > kMaxNodes) return std::nullopt;
  return net;
}

// [SECTION] Nodes named by the answer and the inputs ------------------------------------------

// A list entry or a single value as a node name: a string's text, or a whole number written as
// one (3, not 3.0).
std::optional<std::string> answer_node_text(const Json& v) {
  if (v.is_string()) return v.as_string();
  if (v.is_number())
    if (auto i = v.as_int64()) return std::to_string(*i);
  return std::nullopt;
}

bool names_a_single_node(std::string_view symbol) {
  for (std::string_view word : {"best", "most", "node", "nearest", "farthest"})
    if (symbol.find(word) != std::string_view::npos) return true;
  return false;
}

struct NodeMarks {
  std::vector<std::string> filled;  // may name a node twice (the answer said it twice)
  std::vector<std::string> ringed;
  std::string values_name;          // empty: no values under the nodes
  std::vector<std::string> values;  // one per node
};

void append_new(std::vector<std::string>& list, const std::string& name) {
  if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

void mark_answer_nodes(const FigureContext& ctx, const Network& net, NodeMarks& marks) {
  const size_t n = net.nodes.size();
  for (const AnswerOutput& o : ctx.outputs) {
    if (o.value.is_array()) {
      // The size first: a long list of numbers is kept as text and is not worth unpacking.
      if (o.value.size() == 0 || o.value.size() > kMaxListAnswer) continue;
      const JsonArray& items = o.value.items();
      std::vector<std::optional<std::string>> texts;
      bool all_finite = true, all_nodes = true;
      for (const Json& item : items) {
        texts.push_back(answer_node_text(item));
        all_finite &= finite_number(item).has_value();
        all_nodes &= texts.back() && net.has_node(*texts.back());
      }
      // A number per node (distances, degrees) goes under the nodes, unless the numbers are
      // themselves node names (an order of visits).
      if (items.size() == n && all_finite && marks.values_name.empty() && !all_nodes) {
        marks.values_name = o.symbol;
        for (const Json& item : items) marks.values.push_back(num_format_g(*finite_number(item), 3));
      } else if (items.size() < n && all_nodes) {
        for (const auto& t : texts) append_new(marks.filled, *t);
      }
    } else if (o.value.is_string() || o.value.is_number()) {
      auto text = answer_node_text(o.value);
      if (text && net.has_node(*text) && names_a_single_node(o.symbol)) marks.filled.push_back(*text);
    }
  }
}

std::vector<std::string> input_tokens(InputType type, const std::string& text) {
  std::vector<std::string> tokens;
  if (type == InputType::Number) {
    tokens.emplace_back(trim_white_space(text));
  } else if (type == InputType::Text || type == InputType::Integer || type == InputType::Vector) {
    size_t start = 0;
    while (start <= text.size()) {
      const size_t end = std::min(text.find_first_of(",; ", start), text.size());
      std::string piece(trim_white_space(std::string_view(text).substr(start, end - start)));
      if (!piece.empty()) tokens.push_back(std::move(piece));
      start = end + 1;
    }
  }
  return tokens;
}

void mark_input_nodes(const FigureContext& ctx, const Network& net, NodeMarks& marks) {
  for (const auto& [symbol, value] : ctx.inputs) {
    if (symbol == net.source.name) continue;
    const InputInfo* info = ctx.info(symbol);
    if (!info) continue;
    const std::vector<std::string> tokens = input_tokens(info->type, figures::input_text(value).value_or(""));
    if (tokens.empty() || tokens.size() >= net.nodes.size()) continue;
    if (!std::all_of(tokens.begin(), tokens.end(), [&](const std::string& t) { return net.has_node(t); })) continue;
    for (const std::string& t : tokens) append_new(marks.ringed, t);
  }
}

// [SECTION] Positions -------------------------------------------------------------------------

// A node name that is a row index: ASCII digits after at most one "+", below `rows`.
std::optional<uint64_t> row_index(std::string_view name, size_t rows) {
  auto v = plain_unsigned(name);
  if (!v || *v >= rows) return std::nullopt;
  return v;
}

// The coordinates of the last two-column matrix input whose rows every node names by index.
std::optional<std::vector<XY>> node_coordinates(const FigureContext& ctx, const Network& net) {
  std::optional<std::vector<XY>> out;
  for (const auto& [symbol, value] : ctx.inputs) {
    const InputInfo* info = ctx.info(symbol);
    if (!info || info->type != InputType::Matrix || !info->spec) continue;
    auto coerced = coerce_input(*info->spec, value);
    if (!coerced || coerced->kind != ProcInput::Kind::Matrix) continue;
    const auto& rows = coerced->matrix;
    if (rows.empty() || rows[0].size() != 2) continue;
    std::vector<XY> coords;
    for (const std::string& name : net.nodes) {
      auto i = row_index(name, rows.size());
      if (!i) break;
      coords.push_back(XY{rows[*i][0], rows[*i][1]});
    }
    if (coords.size() == net.nodes.size()) out = std::move(coords);
  }
  return out;
}

std::vector<XY> ring_positions(size_t n) {
  std::vector<XY> out;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) * 2 * std::numbers::pi / static_cast<double>(n) - std::numbers::pi / 2;
    out.push_back(XY{300 + 136.25 * std::cos(t), 165 + 109 * std::sin(t)});
  }
  return out;
}

std::vector<XY> fitted_positions(const std::vector<XY>& coords) {
  std::vector<double> xs, ys;
  for (const XY& c : coords) xs.push_back(c.x), ys.push_back(c.y);
  const PlaneAxes axes = equal_scale_axes(xs, ys);
  std::vector<XY> out;
  for (const XY& c : coords) out.push_back(XY{axes.x.pixel(c.x), axes.y.pixel(c.y)});
  return out;
}

// [SECTION] Drawing ---------------------------------------------------------------------------

std::string value_text(const std::string& cls, double x, double y, std::string_view text) {
  return "<text class=\"" + cls + "\" x=\"" + f1(x) + "\" y=\"" + f1(y) + "\" text-anchor=\"middle\">" +
         xml_escape(text) + "</text>";
}

// A node's name inside its disc, in black or white for the disc's colour (the grey disc is
// lighter still in the dark theme, so black holds there too), made smaller down to 8 units
// until it fits the disc, and shortened with "…" when even that is too wide.
std::string node_name(XY p, double r, const std::string& name, Rgb disc) {
  const double room = 2 * r - 4;
  double size = LABEL_TEXT.px;
  const double w = text_width(name, LABEL_TEXT);
  if (w > room) size = std::max(8.0, LABEL_TEXT.px * room / w);
  const TextStyle style{Face::Bold, size};
  const std::string shown = fit_text(name, style, room);
  return "<text class=\"ovp-bt\" x=\"" + f1(p.x) + "\" y=\"" + f1(p.y + 0.36 * size) +
         "\" text-anchor=\"middle\" style=\"fill:" + text_colour_on(disc) + ";font-size:" + f1(size) + "px\">" +
         xml_escape(shown) + "</text>";
}

// An edge's weight beside the edge, at its middle or, when that place is taken, further along
// it on either side; the first place that meets no disc and no other text. When none is free,
// the middle.
std::string weight_text(XY a, XY b, const std::string& text, std::vector<Box>& taken) {
  const double len = std::hypot(b.x - a.x, b.y - a.y);
  const double nx = len > 0 ? -(b.y - a.y) / len : 0, ny = len > 0 ? (b.x - a.x) / len : -1;
  XY best{(a.x + b.x) / 2 + 4, (a.y + b.y) / 2 - 4};
  for (double t : {0.5, 0.38, 0.62, 0.28, 0.72}) {
    bool found = false;
    for (double side : {1.0, -1.0}) {
      const XY c{a.x + (b.x - a.x) * t + nx * 10 * side, a.y + (b.y - a.y) * t + ny * 10 * side + 5};
      const Box box = text_box(text, LABEL_TEXT, c.x, c.y, Anchor::Middle);
      if (box.x0 < 1 || box.x1 > 519 || box.y0 < 26 || box.y1 > 339) continue;
      if (std::none_of(taken.begin(), taken.end(), [&](const Box& o) { return box.intersects(o.grown(1)); })) {
        best = c;
        found = true;
        break;
      }
    }
    if (found) break;
  }
  taken.push_back(text_box(text, LABEL_TEXT, best.x, best.y, Anchor::Middle));
  return value_text("ovp-vt", best.x, best.y, text);
}

bool contains(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

MaybeBody network_figure(const FigureContext& ctx) {
  std::optional<Network> read = read_network(ctx);
  if (!read) return std::nullopt;
  const Network& net = *read;
  const size_t n = net.nodes.size();
  NodeMarks marks;
  mark_answer_nodes(ctx, net, marks);
  mark_input_nodes(ctx, net, marks);
  const std::optional<std::vector<XY>> coords = node_coordinates(ctx, net);
  const std::vector<XY> at = coords ? fitted_positions(*coords) : ring_positions(n);
  auto position = [&](const std::string& name) {
    return at[static_cast<size_t>(std::find(net.nodes.begin(), net.nodes.end(), name) - net.nodes.begin())];
  };

  FigureBody out;
  std::string& body = out.body;
  note_line(body, ctx.headline);
  const bool write_weights = net.edges.size() <= kMaxWeightedLabels;
  bool weighted = false;
  const double r = n <= 16 ? 13 : 9;
  // The discs and the texts under them come first in the room the weights must leave free.
  std::vector<Box> taken;
  for (size_t i = 0; i < n; ++i) {
    taken.push_back({at[i].x - r - 5, at[i].y - r - 5, at[i].x + r + 5, at[i].y + r + 5});
    if (!marks.values_name.empty())
      taken.push_back(text_box(marks.values[i], LABEL_TEXT, at[i].x, at[i].y + r + 15, Anchor::Middle));
  }
  for (const Edge& e : net.edges) {
    const XY a = position(e.u), b = position(e.v);
    body += "<line class=\"ovp-k\" x1=\"" + f1(a.x) + "\" y1=\"" + f1(a.y) + "\" x2=\"" + f1(b.x) + "\" y2=\"" +
            f1(b.y) + "\"/>";
    if (e.weight && write_weights) {
      body += weight_text(a, b, g4(*e.weight), taken);
      weighted = true;
    }
  }
  for (size_t i = 0; i < n; ++i) {
    const XY p = at[i];
    if (contains(marks.ringed, net.nodes[i]))
      body += "<circle class=\"ovp-k\" cx=\"" + f1(p.x) + "\" cy=\"" + f1(p.y) + "\" r=\"" + f1(r + 5) + "\"/>";
    const bool filled = contains(marks.filled, net.nodes[i]);
    body += "<circle class=\"" + std::string(filled ? "ovp-d" : "ovp-d4") + "\" cx=\"" + f1(p.x) + "\" cy=\"" + f1(p.y) +
            "\" r=\"" + f0(r) + "\"/>" + node_name(p, r, shorten_label(net.nodes[i], 4), filled ? SERIES_PINK : SERIES_GREY);
    if (!marks.values_name.empty()) body += value_text("ovp-vt", p.x, p.y + r + 15, marks.values[i]);
  }

  out.title = net.source.from_inputs ? "The network of " + net.source.name + " (" + std::to_string(n) + " nodes, " +
                                           std::to_string(net.edges.size()) + " edges)"
                                     : "The computed " + net.source.name + " as a graph";
  std::string& cap = out.caption;
  cap = "The " + std::to_string(net.edges.size()) + " edges as given" + (weighted ? " (weights written on them)" : "") +
        ", drawn " + (coords ? "at the given coordinates" : "with the nodes on a circle") + ".";
  if (!marks.filled.empty()) cap += " Filled: nodes named by the answer (" + join(marks.filled, ", ") + ").";
  if (!marks.ringed.empty()) cap += " Ringed: nodes named in the inputs (" + join(marks.ringed, ", ") + ").";
  if (!marks.values_name.empty()) cap += " Under each node: its " + marks.values_name + ".";
  return out;
}

}  // namespace ov::figures
