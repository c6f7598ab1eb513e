// Nothing a figure draws or writes is false. Over every capability's figures (the worked
// examples) and the examples that once showed a false picture: the tick labels of each axis
// are distinct; a count's curve never joins two different values and its axis has no tick
// between whole numbers; an angle that wraps never jumps more than half a turn between
// neighbours; a caption names the plotted value in the words of the title, its brackets
// balanced. Then the examples' own numbers, computed by data/gen_figure_truths.py (exact
// fractions of the decimal texts the engine reads): the far tangent's labels, the counts at
// each sample, the bearing just east of due north, no curve across the collinear triangle,
// "boundary" along the edges of the square, the conic's circle at one value, the annulus
// caption. The figures are read back from their SVG text, as the window draws it.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/num.h"
#include "engine/records.h"
#include "figures/internal/axes.h"
#include "figures/internal/categories.h"
#include "figures/internal/readers.h"
#include "fixture_support.h"
#include "geometry/geometry_model.h"

namespace ov::figures {
namespace {

// ---- Reading a figure back ---------------------------------------------------------------

struct Element {
  std::string name, css, text;
  std::map<std::string, std::string> attrs;
  double num(const std::string& a) const { return read_number_text(attrs.at(a)); }
};

void collect(xmlNode* node, std::vector<Element>& out) {
  for (xmlNode* n = node; n; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    Element e;
    e.name = reinterpret_cast<const char*>(n->name);
    for (xmlAttr* a = n->properties; a; a = a->next) {
      xmlChar* v = xmlNodeListGetString(n->doc, a->children, 1);
      e.attrs[reinterpret_cast<const char*>(a->name)] = v ? reinterpret_cast<const char*>(v) : "";
      xmlFree(v);
    }
    e.css = e.attrs.count("class") ? e.attrs["class"] : "";
    if (xmlChar* t = xmlNodeGetContent(n)) {
      e.text = reinterpret_cast<const char*>(t);
      xmlFree(t);
    }
    out.push_back(std::move(e));
    collect(n->children, out);
  }
}

// A value axis read from its tick labels: the label and where it stands (x for the horizontal
// axis, the grid line's y for the vertical one).
struct Tick {
  double at;
  std::string label;
};

struct ValueMap {
  double p0, v0, per_pixel;
  double value(double p) const { return v0 + (p - p0) * per_pixel; }
  double pixel(double v) const { return p0 + (v - v0) / per_pixel; }
};

struct DrawnFigure {
  Figure figure;
  std::vector<Element> elements;
  std::vector<Tick> x_ticks, y_ticks;
  std::string x_title, y_title;

  // Linear maps from the first and last tick whose labels read as plain numbers (none for a
  // logarithmic axis or labels that share a factor or an offset named by the title).
  static std::optional<ValueMap> map_of(const std::vector<Tick>& ticks, const std::string& title) {
    if (ticks.size() < 2 || title.find("\u00d7") != std::string::npos || title.find("(+ ") != std::string::npos ||
        title.find("(- ") != std::string::npos)
      return std::nullopt;
    const double v0 = read_number_text(ticks.front().label), v1 = read_number_text(ticks.back().label);
    if (!std::isfinite(v0) || !std::isfinite(v1) || ticks.back().at == ticks.front().at) return std::nullopt;
    const double mid = read_number_text(ticks[ticks.size() / 2].label);
    const ValueMap m{ticks.front().at, v0, (v1 - v0) / (ticks.back().at - ticks.front().at)};
    if (std::fabs(m.value(ticks[ticks.size() / 2].at) - mid) > std::fabs(v1 - v0) * 0.01) return std::nullopt;  // log
    return m;
  }
  std::optional<ValueMap> x_map() const { return map_of(x_ticks, x_title); }
  std::optional<ValueMap> y_map() const { return map_of(y_ticks, y_title); }

  // The subpaths of every path of that class, as pixel points.
  std::vector<std::vector<XY>> polylines(const std::string& css) const {
    std::vector<std::vector<XY>> out;
    for (const Element& e : elements) {
      if (e.name != "path" || e.css != css) continue;
      std::istringstream d(e.attrs.at("d"));
      for (std::string token; d >> token;) {
        if (token == "Z") continue;
        if (token[0] == 'M') out.emplace_back();
        const size_t comma = token.find(',');
        out.back().push_back({read_number_text(token.substr(1, comma - 1)), read_number_text(token.substr(comma + 1))});
      }
    }
    return out;
  }
  // The plotted value of each curve class: the legend's names, or the marker's for one curve.
  std::map<std::string, std::string> curve_names() const {
    std::map<std::string, std::string> out;
    for (size_t i = 0; i + 1 < elements.size(); ++i)
      if (elements[i].name == "rect" && elements[i].attrs.count("y") && elements[i].attrs.at("y") == "28" &&
          elements[i + 1].css == "ovp-lt")
        out["ovp-c" + elements[i].css.substr(5)] = elements[i + 1].text;
    if (out.empty())
      for (const Element& e : elements)
        if (e.css == "ovp-mt" && e.text.find(" at ") != std::string::npos) out["ovp-c"] = e.text.substr(0, e.text.find(" = "));
    return out;
  }
  // The class index of a legend's or band key's category ("ovp-b3" or "ovp-d3" -> "3").
  std::optional<std::string> category_suffix(const std::string& category) const {
    for (size_t i = 0; i + 1 < elements.size(); ++i)
      if (elements[i].name == "rect" && elements[i + 1].css == "ovp-lt" && elements[i + 1].text == category)
        return elements[i].css.substr(5);
    return std::nullopt;
  }
};

DrawnFigure read_figure(const Figure& f) {
  DrawnFigure out{f, {}, {}, {}, {}, {}};
  xmlDocPtr doc = xmlReadMemory(f.svg.data(), static_cast<int>(f.svg.size()), "figure.svg", nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!doc) {
    ADD_FAILURE() << f.slug << ": not XML";
    return out;
  }
  collect(xmlDocGetRootElement(doc), out.elements);
  xmlFreeDoc(doc);
  for (const Element& e : out.elements) {
    if (e.css == "ovp-t" && e.attrs.count("y") && e.attrs.at("y") == "298") out.x_ticks.push_back({e.num("x"), e.text});
    if (e.css == "ovp-t" && e.attrs.count("x") && e.attrs.at("x") == "90") out.y_ticks.push_back({e.num("y") - 5, e.text});
    if (e.css == "ovp-l") (e.attrs.count("transform") ? out.y_title : out.x_title) = e.text;
  }
  return out;
}

const std::vector<DrawnFigure>& figures_of(const std::string& request) {
  static std::map<std::string, std::vector<DrawnFigure>> cache;
  auto it = cache.find(request);
  if (it != cache.end()) return it->second;
  std::vector<DrawnFigure> drawn;
  for (const Figure& f : test::figures_for(geometry_model(), request)) drawn.push_back(read_figure(f));
  return cache.emplace(request, std::move(drawn)).first->second;
}

const DrawnFigure* figure_titled(const std::string& request, const std::string& title) {
  for (const DrawnFigure& f : figures_of(request))
    if (f.figure.title.find(title) != std::string::npos) return &f;
  return nullptr;
}

// ---- The truths computed in Python -------------------------------------------------------

std::vector<std::vector<std::string>> truth_rows(const std::string& kind) {
  std::vector<std::vector<std::string>> out;
  std::istringstream in(test::data_file("figure_truths.tsv"));
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> fields;
    for (size_t at = 0;;) {
      const size_t tab = line.find('\t', at);
      fields.push_back(line.substr(at, tab - at));
      if (tab == std::string::npos) break;
      at = tab + 1;
    }
    if (fields[0] == kind) out.emplace_back(fields.begin() + 1, fields.end());
  }
  return out;
}

// The requests the examples send: every worked example and every example row.
std::vector<std::string> every_request() {
  std::vector<std::string> out = test::worked_examples();
  for (const char* kind : {"ticks", "sample", "gap", "line", "edge", "caption"})
    for (const auto& row : truth_rows(kind))
      if (std::find(out.begin(), out.end(), row[0]) == out.end()) out.push_back(row[0]);
  return out;
}

std::string key_of(const std::string& request) { return json_parse(request)->find("key")->as_string(); }

bool balanced(const std::string& text) {
  int depth = 0;
  for (char c : text) {
    depth += c == '(' || c == '[';
    depth -= c == ')' || c == ']';
    if (depth < 0) return false;
  }
  return depth == 0;
}

// ---- Every capability's figures ----------------------------------------------------------

TEST(TruthfulFigures, EveryFigureOfEveryExample) {
  std::set<std::pair<std::string, std::string>> whole;
  std::map<std::pair<std::string, std::string>, double> turn;
  for (const auto& row : truth_rows("whole")) whole.insert({row[0], row[1]});
  for (const auto& row : truth_rows("turn")) turn[{row[0], row[1]}] = read_number_text(row[2]);
  size_t figures = 0, counts = 0, angles = 0;
  for (const std::string& request : every_request()) {
    const std::string key = key_of(request);
    for (const DrawnFigure& f : figures_of(request)) {
      SCOPED_TRACE(f.figure.slug + " of " + request);
      ++figures;
      for (const auto* ticks : {&f.x_ticks, &f.y_ticks})
        for (size_t i = 1; i < ticks->size(); ++i) EXPECT_NE((*ticks)[i - 1].label, (*ticks)[i].label);

      const std::string& title = f.figure.title;
      std::string caption = f.figure.caption.substr(0, f.figure.caption.find(" Your inputs: "));
      EXPECT_TRUE(balanced(caption)) << caption;
      // The title's subject, as the caption's first words: "area as outer radius varies" and
      // "Area as outer runs from ...".
      for (const char* joint : {" as ", " over ", " for each choice of "}) {
        const size_t at = title.find(joint);
        if (at == std::string::npos || (std::string(joint) == " as " && !title.ends_with(" varies"))) continue;
        std::string subject = title.substr(0, at);
        if (subject.ends_with("...")) subject.resize(subject.size() - 3);
        if (!subject.empty()) subject[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(subject[0])));
        EXPECT_TRUE(caption.starts_with(subject)) << caption;
        const std::string words = caption.substr(0, caption.find(joint == std::string(" as ") ? " as " : " for "));
        EXPECT_EQ(words.find_first_of("^*/=|"), std::string::npos) << words;
        EXPECT_EQ(words.find("..."), std::string::npos) << words;
        break;
      }
      if (!title.ends_with(" varies")) continue;

      const auto y = f.y_map();
      for (const auto& [css, name] : f.curve_names()) {
        const auto lines = f.polylines(css);
        if (whole.count({key, name})) {
          ++counts;
          for (const auto& line : lines)
            for (size_t i = 1; i < line.size(); ++i) EXPECT_NEAR(line[i].y, line[i - 1].y, 0.05) << name;
          if (f.curve_names().size() == 1)
            for (const Tick& t : f.y_ticks) EXPECT_EQ(std::fmod(read_number_text(t.label), 1.0), 0.0) << t.label;
        }
        auto wraps = turn.find({key, name});
        if (wraps != turn.end() && y) {
          ++angles;
          for (const auto& line : lines)
            for (size_t i = 1; i < line.size(); ++i)
              EXPECT_LE(std::fabs(y->value(line[i].y) - y->value(line[i - 1].y)), wraps->second / 2) << name;
        }
      }
    }
  }
  EXPECT_GE(figures, 160u);
  EXPECT_GE(counts, 6u);   // the counts of the worked examples and of the example rows
  EXPECT_GE(angles, 3u);   // the bearings
}

// ---- The examples' numbers -----------------------------------------------------------------

TEST(TruthfulFigures, FarTangentTickLabels) {
  for (const auto& row : truth_rows("ticks")) {
    SCOPED_TRACE(row[0]);
    const DrawnFigure* f = figure_titled(row[0], row[1]);
    ASSERT_TRUE(f);
    std::vector<std::string> labels;
    for (const Tick& t : f->y_ticks) labels.push_back(t.label);
    EXPECT_EQ(labels, std::vector<std::string>(row.begin() + 2, row.end()));
  }
}

// Each sampled value is drawn where the mathematics puts it: the counts 0, 1 at tangency
// alone, 2; the bearing 0 due north and just under 360 east of it; the circumradius.
TEST(TruthfulFigures, SamplesShowTheirTrueValues) {
  std::map<std::pair<std::string, std::string>, std::vector<std::vector<std::string>>> by_figure;
  for (const auto& row : truth_rows("sample")) by_figure[{row[0], row[1]}].push_back(row);
  ASSERT_EQ(by_figure.size(), 4u);
  for (const auto& [which, samples] : by_figure) {
    SCOPED_TRACE(which.second + " of " + which.first);
    const DrawnFigure* f = figure_titled(which.first, which.second);
    ASSERT_TRUE(f);
    const auto x = f->x_map(), y = f->y_map();
    ASSERT_TRUE(x && y);
    std::vector<XY> drawn;
    for (const auto& line : f->polylines("ovp-c")) drawn.insert(drawn.end(), line.begin(), line.end());
    for (const auto& s : samples) {
      const double sx = read_number_text(s[2]), sy = read_number_text(s[3]);
      const double tolerance = (s.size() > 4 ? read_number_text(s[4]) * std::fabs(sy) : 0) + 2 * std::fabs(y->per_pixel);
      size_t seen = 0;
      for (const XY& p : drawn)
        if (std::fabs(p.x - x->pixel(sx)) < 0.5) {
          ++seen;
          EXPECT_NEAR(y->value(p.y), sy, tolerance) << "at " << s[2];
        }
      EXPECT_GE(seen, 1u) << "nothing drawn at " << s[2];
    }
  }
}

// Where the exact test refuses the input (the vertices collinear), no segment spans the value.
TEST(TruthfulFigures, NoCurveWhereNoAnswerExists) {
  for (const auto& row : truth_rows("gap")) {
    const DrawnFigure* f = figure_titled(row[0], row[1]);
    ASSERT_TRUE(f) << row[1];
    const auto x = f->x_map();
    ASSERT_TRUE(x);
    const double at = x->pixel(read_number_text(row[2]));
    size_t left = 0, right = 0;
    for (const auto& line : f->polylines("ovp-c"))
      for (size_t i = 0; i < line.size(); ++i) {
        (line[i].x < at ? left : right) += 1;
        if (i > 0) EXPECT_FALSE(line[i - 1].x < at && line[i].x > at) << "a segment spans " << row[2];
      }
    EXPECT_GT(left, 5u);
    EXPECT_GT(right, 5u);
  }
}

// A category that holds at one value alone is a line at that value, not a band.
TEST(TruthfulFigures, SingleValueCategoriesAreLines) {
  for (const auto& row : truth_rows("line")) {
    SCOPED_TRACE(row[1] + " at " + row[2] + " of " + row[0]);
    const DrawnFigure* f = figure_titled(row[0], row[1]);
    ASSERT_TRUE(f);
    const auto x = f->x_map();
    ASSERT_TRUE(x);
    const double at = x->pixel(read_number_text(row[2]));
    bool line = false;
    for (const Element& e : f->elements)
      if (e.name == "rect" && e.attrs.count("width") && e.attrs.at("width") == "3")
        line |= std::fabs(e.num("x") + 1.5 - at) < 1;
    EXPECT_TRUE(line);
    // No band begins or ends within a few pixels of it on one side only: its neighbours meet there.
    for (const Element& e : f->elements)
      if (e.name == "rect" && e.css.starts_with("ovp-s")) {
        const double l = e.num("x"), r = l + e.num("width");
        EXPECT_FALSE(l > at + 1 && l < at + 8) << e.css;
        EXPECT_FALSE(r < at - 1 && r > at - 8) << e.css;
      }
  }
}

// The point-in-polygon map draws "boundary" along every edge of the square that it spans.
TEST(TruthfulFigures, BoundaryAlongEveryEdgeOfTheSquare) {
  size_t edges_seen = 0;
  for (const auto& row : truth_rows("edge")) {
    SCOPED_TRACE(row[0] + " edge " + row[2] + " " + row[3] + " " + row[4] + " " + row[5]);
    const DrawnFigure* f = figure_titled(row[0], row[1]);
    ASSERT_TRUE(f);
    const auto x = f->x_map(), y = f->y_map();
    ASSERT_TRUE(x && y);
    const auto suffix = f->category_suffix("boundary");
    ASSERT_TRUE(suffix);
    const auto lines = f->polylines("ovp-c" + *suffix);
    const double x0 = read_number_text(row[2]), y0 = read_number_text(row[3]);
    const double x1 = read_number_text(row[4]), y1 = read_number_text(row[5]);
    size_t inside = 0;
    for (double t = 0.05; t < 1; t += 0.1) {
      const double px = x->pixel(x0 + (x1 - x0) * t), py = y->pixel(y0 + (y1 - y0) * t);
      if (px < FRAME_LEFT || px > FRAME_RIGHT || py < FRAME_TOP || py > FRAME_BOTTOM) continue;
      ++inside;
      double nearest = 1e9;
      for (const auto& line : lines)
        for (size_t i = 1; i < line.size(); ++i) {
          const XY a = line[i - 1], b = line[i];
          const double len2 = (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
          const double u = len2 > 0 ? std::clamp(((px - a.x) * (b.x - a.x) + (py - a.y) * (b.y - a.y)) / len2, 0.0, 1.0) : 0;
          nearest = std::min(nearest, std::hypot(a.x + u * (b.x - a.x) - px, a.y + u * (b.y - a.y) - py));
        }
      EXPECT_LT(nearest, 3.0) << "at t = " << t;
    }
    edges_seen += inside > 0;
  }
  EXPECT_EQ(edges_seen, 7u);  // four edges about the point inside, three about the point on the right edge
}

TEST(TruthfulFigures, AnnulusCaptionNamesTheArea) {
  for (const auto& row : truth_rows("caption")) {
    const DrawnFigure* f = figure_titled(row[0], row[1]);
    ASSERT_TRUE(f) << row[1];
    EXPECT_TRUE(f->figure.caption.starts_with(row[2])) << f->figure.caption;
    EXPECT_NE(f->figure.caption.find(row[3]), std::string::npos) << f->figure.caption;
  }
}

// ---- The rules underneath -------------------------------------------------------------------

TEST(TruthfulFigures, FullTurnFromTheMeaning) {
  constexpr double kTurn = 6.283185307179586;
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"initial bearing, degrees in [0, 360), clockwise from north", 360},
      {"heading (-180, 180]", 360},
      {"direction, -180 to 180", 360},
      {"polar angle in [0, 2 pi)", kTurn},
      {"azimuth in radians", kTurn},
      {"angle between the lines in degrees (0 to 90)", std::nullopt},
      {"number of intersection points (0, 1 or 2)", std::nullopt},
      {"spherical excess A + B + C - 180, degrees", std::nullopt},
      {"(n - 2) 180", std::nullopt},
      {"pi (R^2 - r^2)", std::nullopt},
  };
  for (const auto& [meaning, want] : cases) EXPECT_EQ(full_turn(meaning), want) << meaning;
}

TEST(TruthfulFigures, WholeNumbersAsTheEngineWritesThem) {
  const std::pair<const char*, bool> cases[] = {{"2", true}, {"-3", true}, {"0", true},  {"2.0", false},
                                                {"1e3", false}, {"-0.5", false}, {"\"2\"", false}, {"null", false}};
  for (const auto& [text, want] : cases) EXPECT_EQ(whole_number_text(*json_parse(text)), want) << text;
}

TEST(TruthfulFigures, SimplestNumberBetweenTwo) {
  const struct {
    double a, b;
    std::optional<double> want;
  } cases[] = {
      {-0.2222222222222222, 0.6666666666666667, 0}, {4.222222222222222, 5.111111111111111, 5}, {3.6666666666666665, 5, 4},
      {0.25, 0.29, 0.27},                             {-5, -4.2, -4.6},                           {1, 1, std::nullopt},
      {1e-9, 3e-9, 2e-9},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(simplest_between(c.a, c.b), c.want) << c.a << ", " << c.b;
    if (c.want) {
      EXPECT_EQ(num_repr(*simplest_between(c.a, c.b)).size(), num_repr(*c.want).size());
    }
  }
}

// One category, one colour in every figure of a request.
TEST(TruthfulFigures, CategoryColoursLastTheRequest) {
  CategoryColours colours;
  EXPECT_EQ(colours.assign({"outside", "boundary", "inside"}), (std::vector<size_t>{0, 1, 2}));
  EXPECT_EQ(colours.assign({"inside", "outside", "boundary"}), (std::vector<size_t>{2, 0, 1}));
  EXPECT_EQ(colours.assign({"inside", "circle"}), (std::vector<size_t>{2, 3}));
  // A fifth category takes a colour free in its own figure.
  EXPECT_EQ(colours.assign({"hyperbola", "inside"}), (std::vector<size_t>{0, 2}));
}

// A category between samples of others is single; its neighbours change at its value.
TEST(TruthfulFigures, SingleSamplesAlongALine) {
  const std::string a = "ellipse", b = "circle", c = "hyperbola";
  const CategoryLine line = category_line({0, 1, 2, 3, 4}, {&a, &a, &b, &a, nullptr}, {std::nullopt, 0.75});
  EXPECT_EQ(line.single, (std::vector<bool>{false, false, true, false, false}));
  EXPECT_EQ(line.changes, (std::vector<double>{0.5, 2, 2, 3.5}));
  // Beside a sample without an answer, nothing is single.
  const CategoryLine open = category_line({0, 1, 2}, {nullptr, &b, &c}, {});
  EXPECT_EQ(open.single, (std::vector<bool>{false, false, false}));
}

// Whole-valued axes tick at whole numbers; a step too small to move a tick repeats none.
TEST(TruthfulFigures, TicksOfCountsAndOfHugeValues) {
  Axis counts = Axis::vertical(-0.12, 2.12);
  counts.whole = true;
  EXPECT_EQ(axis_ticks(counts), (std::vector<double>{0, 1, 2}));
  const std::vector<double> huge = axis_ticks(Axis::vertical(1e16, 1e16 + 8));
  for (size_t i = 1; i < huge.size(); ++i) EXPECT_LT(huge[i - 1], huge[i]);
  // A million varying by a tenth: the labels keep the digits that vary and the title the rest.
  std::string out;
  draw_axes(out, std::nullopt, Axis::vertical(999999.75, 1000000.25), "", "Length", "");
  EXPECT_NE(out.find("Length (+ 1000000)"), std::string::npos) << out;
  EXPECT_NE(out.find(">-0.2<"), std::string::npos) << out;
  EXPECT_NE(out.find(">0.2<"), std::string::npos) << out;
}

}  // namespace
}  // namespace ov::figures
