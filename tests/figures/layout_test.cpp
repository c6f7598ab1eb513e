// Hostile labels: long words, twelve-character categories eight to a chart, ticks of 1e150,
// markup, a marker on a curve. Every text of each figure must stay on the canvas, clear of the
// other texts and of the curves. The boxes are those of the figure's own measure (DejaVu's
// advance widths), read back from the written SVG, so the check sees what was written, not
// what the layout meant to write.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "base/num.h"
#include "figures/internal/measure.h"
#include "figures/internal/plot.h"

namespace ov::figures {
namespace {

struct DrawnText {
  std::string text, css_class;
  Box box;
  bool rotated = false;
};

std::string unescape(std::string s) {
  const std::pair<const char*, const char*> entities[] = {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
  for (const auto& [from, to] : entities)
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + 1)) s.replace(at, std::strlen(from), to);
  return s;
}

std::string attribute(const std::string& tag, const std::string& name) {
  std::smatch m;
  if (std::regex_search(tag, m, std::regex(" " + name + "=\"([^\"]*)\""))) return m[1];
  return "";
}

std::vector<DrawnText> drawn_texts(const std::string& svg) {
  std::vector<DrawnText> out;
  static const std::regex text_re("<text([^>]*)>([^<]*)</text>");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text_re); it != std::sregex_iterator(); ++it) {
    const std::string tag = (*it)[1];
    DrawnText t;
    t.text = unescape((*it)[2]);
    t.css_class = attribute(tag, "class");
    t.rotated = tag.find("rotate(") != std::string::npos;
    TextStyle style = t.css_class == "ovp-t"    ? TICK_TEXT
                      : t.css_class == "ovp-l"  ? AXIS_TEXT
                      : t.css_class == "ovp-mt" ? MARK_TEXT
                                                : LABEL_TEXT;
    if (t.css_class == "ovp-ht") style = {Face::Mono, std::stod(attribute(tag, "font-size"))};
    const std::string anchor = attribute(tag, "text-anchor");
    if (t.rotated) {
      // "translate(16,y) rotate(-90)": the text runs upwards, centred on y.
      std::smatch m;
      const std::string transform = attribute(tag, "transform");
      if (!std::regex_search(transform, m, std::regex("translate\\(([-0-9.]+),([-0-9.]+)\\)"))) {
        ADD_FAILURE() << "unread transform " << transform;
        continue;
      }
      const double cx = std::stod(m[1]), cy = std::stod(m[2]), w = text_width(t.text, style);
      t.box = {cx - 0.77 * style.px, cy - w / 2, cx + 0.24 * style.px, cy + w / 2};
    } else {
      const Anchor a = anchor == "middle" ? Anchor::Middle : anchor == "end" ? Anchor::End : Anchor::Start;
      t.box = text_box(t.text, style, std::stod(attribute(tag, "x")), std::stod(attribute(tag, "y")), a);
    }
    out.push_back(std::move(t));
  }
  return out;
}

// The segments of the curves (paths of the curve classes), clipped to the frame they are
// drawn in.
std::vector<Polyline> drawn_curves(const std::string& svg) {
  std::vector<Polyline> out;
  static const std::regex path_re("<path class=\"ovp-c[0-9]?\" d=\"([^\"]*)\"");
  static const std::regex point_re("([ML])([-0-9.]+),([-0-9.]+)");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), path_re); it != std::sregex_iterator(); ++it) {
    const std::string d = (*it)[1];
    for (auto p = std::sregex_iterator(d.begin(), d.end(), point_re); p != std::sregex_iterator(); ++p) {
      if ((*p)[1] == "M" || out.empty()) out.emplace_back();
      out.back().push_back({std::stod((*p)[2]), std::stod((*p)[3])});
    }
  }
  return out;
}

void expect_readable(const std::string& name, const std::string& svg) {
  const std::vector<DrawnText> texts = drawn_texts(svg);
  ASSERT_FALSE(texts.empty()) << name;
  const std::vector<Polyline> curves = drawn_curves(svg);
  const Box canvas{-1, -1, 521, 341};
  for (size_t i = 0; i < texts.size(); ++i) {
    const DrawnText& a = texts[i];
    EXPECT_TRUE(a.box.inside(canvas)) << name << ": \"" << a.text << "\" leaves the canvas";
    // The curves run inside the frame only; a text's box shrunk by a unit must meet none.
    const Box frame{FRAME_LEFT, FRAME_TOP, FRAME_RIGHT, FRAME_BOTTOM};
    Box inner = a.box.grown(-1);
    inner = {std::max(inner.x0, frame.x0), std::max(inner.y0, frame.y0), std::min(inner.x1, frame.x1),
             std::min(inner.y1, frame.y1)};
    if (inner.x0 < inner.x1 && inner.y0 < inner.y1)
      EXPECT_FALSE(box_hits_curves(inner, curves)) << name << ": a curve runs through \"" << a.text << "\"";
    for (size_t j = i + 1; j < texts.size(); ++j)
      EXPECT_FALSE(a.box.grown(-2).intersects(texts[j].box))
          << name << ": \"" << a.text << "\" and \"" << texts[j].text << "\" overlap";
  }
}

PointList line_points(double x0, double x1, std::function<double(double)> f, int n = 40) {
  PointList out;
  for (int i = 0; i <= n; ++i) {
    const double x = x0 + (x1 - x0) * i / n;
    out.push_back(XY{x, f(x)});
  }
  return out;
}

const std::string kLongWord = "Pneumonoultramicroscopicsilicovolcanoconiosis";

// Labels "1" to "n".
std::vector<std::string> numbered(size_t n) {
  std::vector<std::string> out;
  for (size_t i = 1; i <= n; ++i) out.push_back(std::to_string(i));
  return out;
}

// The n vertices of a regular polygon of radius 10 about the origin, as rows [x, y] to two
// decimals: the hull of such points is all of them.
std::vector<std::vector<double>> ring_points(size_t n) {
  std::vector<std::vector<double>> out;
  for (size_t i = 0; i < n; ++i) {
    const double a = 2 * M_PI * static_cast<double>(i) / static_cast<double>(n);
    out.push_back({std::round(1000 * std::cos(a)) / 100, std::round(1000 * std::sin(a)) / 100});
  }
  return out;
}
const std::vector<std::string> kTwelve = {"tetrahedrons", "octahedrally", "dodecahedron", "icosahedrons",
                                          "cuboctahedra", "rhombicuboct", "snubcubicals", "truncatedtet"};

struct HostileCase {
  std::string name;
  std::function<std::string()> body;
};

TEST(HostileLabels, EveryTextFitsAndStaysClear) {
  const HostileCase cases[] = {
      {"long words and a marker on the curve",
       [] {
         PlotArea p;
         p.series = {{"volume", line_points(0, 10, [](double x) { return x * x; })}};
         p.x_lo = 0, p.x_hi = 10;
         p.x_label = kLongWord + " " + kLongWord;
         p.y_label = kLongWord + " of the " + kLongWord;
         p.note = "headline = " + kLongWord + "; " + kLongWord + "; " + kLongWord;
         p.marker = XY{5, 25};
         p.marker_text = "volume = 25 at " + kLongWord + " = 5";
         return plot_area(p);
       }},
      {"ticks of 1e150",
       [] {
         PlotArea p;
         p.series = {{"r", line_points(1e150, 1.4e150, [](double x) { return x / 7; })}};
         p.x_lo = 1e150, p.x_hi = 1.4e150;
         p.x_label = "Radius";
         p.y_label = "Area";
         p.marker = XY{1.2e150, 1.2e150 / 7};
         p.marker_text = "area = 1.714e+149 at radius = 1.2e+150";
         return plot_area(p);
       }},
      {"markup in every text",
       [] {
         PlotArea p;
         p.series = {{"<b>a</b>", line_points(-3, 3, [](double x) { return -x; })},
                     {"x & \"y\" < z", line_points(-3, 3, [](double x) { return x; })}};
         p.x_lo = -3, p.x_hi = 3;
         p.x_label = "<script>alert(1)</script> & more";
         p.y_label = "</text><text>";
         p.note = "a < b & c > d";
         p.marker = XY{0, 0};
         p.marker_text = "<tspan>&amp;</tspan> = 0";
         return plot_area(p);
       }},
      {"a band key where the curve runs",
       [] {
         PlotArea p;
         p.series = {{"y", line_points(0, 1, [](double x) { return 1 - x; })}};
         p.x_lo = 0, p.x_hi = 1;
         for (int i = 0; i <= 8; ++i) p.bands.push_back({i / 8.0, kTwelve[static_cast<size_t>(i) % 4] + " " + kLongWord});
         p.x_label = "t";
         p.user_x = 0.5;
         p.user_text = "your t = 0.5";
         return plot_area(p);
       }},
      {"a shaded sweep marks the user's value",
       [] {
         PlotArea p;
         p.x_lo = 1, p.x_hi = 5;
         for (int i = 0; i <= 8; ++i) p.bands.push_back({1 + i / 2.0, std::string(i < 4 ? "obtuse" : "acute")});
         p.x_label = "Side a";
         p.user_x = 3;
         p.user_text = "your a = 3";
         return plot_area(p);
       }},
      {"eight twelve-character categories",
       [] {
         BarSeries s{"", {}};
         for (size_t i = 0; i < kTwelve.size(); ++i) s.values.push_back(123456.7 * static_cast<double>(i + 1));
         return single_bar_chart(kTwelve, s, 2, kLongWord + " " + kLongWord, "Volume", "n = 8");
       }},
      {"two series of eight with long names",
       [] {
         BarSeries a{kLongWord, {}}, b{"second " + kLongWord, {}};
         for (size_t i = 0; i < kTwelve.size(); ++i) {
           a.values.push_back(-1.23456e-7 * static_cast<double>(i));
           b.values.push_back(9.87654e-7 * static_cast<double>(i));
         }
         return bar_chart(kTwelve, {a, b}, {}, "Solid", "Value", "");
       }},
      {"a heat map with long labels",
       [] {
         return heat_cells({{1, -2.5, 3e10, 0}, {4, 5, -6e-9, 7}, {8, 9, 10, 11}}, {kLongWord, "<row>", "r3"},
                           {kLongWord, "&col", "c3", "c4"}, "m = <3 x 4>");
       }},
      {"a heat map of a twenty-point hull",
       [] { return heat_cells(ring_points(20), numbered(20), {"1", "2"}, ""); }},
      {"a heat map of twenty rows and twelve columns",
       [] {
         std::vector<std::vector<double>> m(20, std::vector<double>(12, -0.5));
         return heat_cells(m, numbered(20), numbered(12), "");
       }},
      {"a heat map of sixteen rows and forty columns",
       [] {
         std::vector<std::vector<double>> m(16, std::vector<double>(40, 7));
         return heat_cells(m, numbered(16), numbered(40), "");
       }},
  };
  for (const HostileCase& c : cases) expect_readable(c.name, c.body());
}

// A number too wide for its cell is left out of the cell and kept as the cell's hover text;
// a number that fits is written. Twenty points of a ring (a hull's vertices) give cells of
// 12.7 units, too narrow for "-9.51" at the smallest value size.
TEST(HostileLabels, HeatCellNumbersThatDoNotFitAreHoverTexts) {
  struct Case {
    const char* name;
    std::vector<std::vector<double>> matrix;
    bool all_written;
  };
  const Case cases[] = {
      {"3 x 4", {{1, 2, 3, 4}, {0, 0, 0, 0}, {-1, -2, -3, -4}}, true},
      {"ring of 20", ring_points(20), false},
  };
  for (const Case& c : cases) {
    size_t unnumbered = 0;
    const std::string body = heat_cells(c.matrix, numbered(c.matrix.size()), numbered(c.matrix[0].size()), "",
                                        &unnumbered);
    std::vector<std::string> written;
    for (const DrawnText& t : drawn_texts(body))
      if (t.css_class == "ovp-ht") written.push_back(t.text);
    size_t cells = 0;
    for (const auto& row : c.matrix)
      for (double v : row) {
        ++cells;
        const std::string text = num_format_g(v, 3);
        const bool shown = std::find(written.begin(), written.end(), text) != written.end();
        const bool hover = body.find("<title>" + text + "</title>") != std::string::npos;
        EXPECT_TRUE(shown || hover) << c.name << ": " << text << " is neither written nor a hover text";
      }
    EXPECT_EQ(unnumbered == 0, c.all_written) << c.name;
    EXPECT_EQ(written.size() + unnumbered, cells) << c.name;
  }
}

// Ticks that share a power of ten write it once, by the axis title.
TEST(HostileLabels, SharedExponentIsFactoredOut) {
  PlotArea p;
  p.series = {{"r", line_points(1e150, 1.4e150, [](double x) { return x; })}};
  p.x_lo = 1e150, p.x_hi = 1.4e150;
  p.x_label = "Radius";
  const std::string body = plot_area(p);
  for (const DrawnText& t : drawn_texts(body))
    if (t.css_class == "ovp-t") EXPECT_EQ(t.text.find("e+"), std::string::npos) << t.text;
  EXPECT_NE(body.find(">Radius (\u00d7 1e+150)</text>"), std::string::npos);
  // Without a title of its own the vertical axis shows the factor alone.
  EXPECT_NE(body.find(">\u00d7 1e+150</text>"), std::string::npos);
}

// A bar value stands over its bar or is left out (the caption lists it): the tallest of
// three bars whose values are 150 powers of ten apart reaches the frame's top, where its
// value would stand on the bar; the other two keep theirs.
TEST(HostileLabels, BarValuesNeverStandOnTheirBar) {
  const BarSeries s{"", {3.142e300, 6.283e150, 2e150}};
  const std::string body = bar_chart({"area", "circumference", "diameter"}, {s}, {}, "Output", "Value", "");
  std::vector<Box> bars;
  static const std::regex rect_re("<rect class=\"ovp-b\" x=\"([-0-9.]+)\" y=\"([-0-9.]+)\" width=\"([-0-9.]+)\" height=\"([-0-9.]+)\"");
  for (auto it = std::sregex_iterator(body.begin(), body.end(), rect_re); it != std::sregex_iterator(); ++it) {
    const double x = std::stod((*it)[1]), y = std::stod((*it)[2]);
    bars.push_back({x, y, x + std::stod((*it)[3]), y + std::stod((*it)[4])});
  }
  ASSERT_EQ(bars.size(), 3u);
  size_t values = 0;
  for (const DrawnText& t : drawn_texts(body)) {
    if (t.css_class != "ovp-bt") continue;
    ++values;
    const double cx = (t.box.x0 + t.box.x1) / 2, cy = (t.box.y0 + t.box.y1) / 2;
    for (const Box& b : bars) EXPECT_FALSE(cx >= b.x0 && cx <= b.x1 && cy >= b.y0 && cy <= b.y1) << t.text;
  }
  EXPECT_EQ(values, 2u);
}

}  // namespace
}  // namespace ov::figures
