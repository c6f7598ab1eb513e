// The SVG document of one figure (see svg.h).
#include "figures/internal/svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/text.h"

namespace ov::figures {

namespace {

// The one style sheet of every figure. Texts on the card are bold (or 14-15 px semibold), and
// each text class reads at 4.5:1 or more on the card in both themes. No one colour can: the
// light card is white and the dark one nearly black, and a colour dark enough for the one is
// too bright for the other. The class rules hold the palette's colours (the greys the dark
// theme swaps); the ":not(#_)" rules after them, which match the same texts, give the light
// theme a darker grey and green; the ":not(#85828f)" rules last give the dark theme its
// swapped greys and the brighter green back. "#85828f" is no valid selector (an id cannot
// begin with a digit), so in the light theme those last rules are dropped whole; the dark
// theme's grey swap turns it into "#b4b1bf", a valid id that no element has, and the rules
// apply, later than the light ones and as specific. Bands and the grey bars stay faint so
// that text over them keeps its contrast and a highlighted bar stays the strongest mark;
// heat-cell texts get their colour per cell (heat_cells).
constexpr std::string_view kStyle =
    ".ovp-g{stroke:#8a879455;stroke-width:1}.ovp-f{fill:none;stroke:#8a8794}.ovp-t{fill:#8582"
    "8f;font-size:14px;font-weight:700}.ovp-l{fill:#7f7c8a;font-size:15px;font-weight:600}.ov"
    "p-c{fill:none;stroke:#e0306f;stroke-width:2.6;stroke-linejoin:round;stroke-linecap:round"
    "}.ovp-c2,.ovp-c3,.ovp-c4{fill:none;stroke-width:2.4;stroke-linejoin:round;stroke-linecap"
    ":round}.ovp-c2{stroke:#18a874}.ovp-c3{stroke:#7a5cf0}.ovp-c4{stroke:#8a8794;stroke-width"
    ":1.8}.ovp-m{fill:#18a874;stroke:#8a8794;stroke-width:1}.ovp-mt{fill:#139060;font-size:15"
    "px;font-weight:700}.ovp-d{fill:#e0306f}.ovp-d2{fill:#18a874}.ovp-d3{fill:#7a5cf0}.ovp-d4"
    "{fill:#8a8794}.ovp-b{fill:#e0306f99}.ovp-b2{fill:#18a87499}.ovp-b3{fill:#7a5cf099}.ovp-b"
    "4{fill:#8a879440}.ovp-s{fill:#e0306f26}.ovp-s2{fill:#18a87426}.ovp-s3{fill:#7a5cf026}.ov"
    "p-s4{fill:#8a879426}.ovp-bt{fill:#7f7c8a;font-size:14px;font-weight:600}.ovp-lt{fill:#7f"
    "7c8a;font-size:14px;font-weight:600}.ovp-k{fill:none;stroke:#8a8794;stroke-width:2}.ovp-"
    "vt{fill:#139060;font-size:14px;font-weight:700}.ovp-hp{fill:#e0306f}.ovp-hn{fill:#7a5cf0"
    "}.ovp-ht{font-family:ui-monospace,Menlo,Consolas,monospace}.ovp-t:not(#_){fill:#76737f}."
    "ovp-l:not(#_),.ovp-bt:not(#_),.ovp-lt:not(#_){fill:#767380}.ovp-mt:not(#_),.ovp-vt:not(#"
    "_){fill:#128559}.ovp-t:not(#85828f){fill:#85828f}.ovp-l:not(#85828f),.ovp-bt:not(#85828f"
    "),.ovp-lt:not(#85828f){fill:#7f7c8a}.ovp-mt:not(#85828f),.ovp-vt:not(#85828f){fill:#18a8"
    "74}";


// Every attribute number is finite: a coordinate the drawing could not compute (NaN, an
// infinity, a value beyond any canvas) is written far outside the 520 x 340 canvas, where the
// frame's clip hides it, instead of as "nan" or "inf", which no SVG reader accepts.
constexpr double kOffCanvas = 1e6;

std::string fixed(double v, int digits) {
  if (std::isnan(v)) v = -kOffCanvas;
  v = std::clamp(v, -kOffCanvas, kOffCanvas);
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", digits, v);
  return buf;
}

// The placeholder where the drawing wrote it: id="CLIPID" and clip-path="url(#CLIPID)". Both
// contexts hold a double quote, which escaped user text never does, so a user who types
// "CLIPID" into an input sees it unchanged in the figure's labels.
std::string replace_clip_ids(std::string_view body, std::string_view clip_id) {
  std::string out;
  out.reserve(body.size() + 64);
  size_t pos = 0;
  while (true) {
    size_t at = body.find(CLIP_PLACEHOLDER, pos);
    if (at == std::string_view::npos) break;
    std::string_view before = body.substr(0, at);
    bool in_attribute = before.ends_with("id=\"") || before.ends_with("clip-path=\"url(#");
    out.append(body.substr(pos, at - pos));
    out += in_attribute ? clip_id : CLIP_PLACEHOLDER;
    pos = at + CLIP_PLACEHOLDER.size();
  }
  out.append(body.substr(pos));
  return out;
}

}  // namespace

Rgb tint(Rgb colour, double opacity) {
  const double a = std::clamp(opacity, 0.0, 1.0);
  return {colour.r * a + 255 * (1 - a), colour.g * a + 255 * (1 - a), colour.b * a + 255 * (1 - a)};
}

std::string hex_colour(Rgb colour) {
  auto byte = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0))); };
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", byte(colour.r), byte(colour.g), byte(colour.b));
  return buf;
}

namespace {

// WCAG 2 relative luminance of an sRGB colour of 0..255 channels.
double luminance(Rgb c) {
  auto lin = [](double v) {
    v = std::clamp(v, 0.0, 255.0) / 255;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

// Whether a text shows a number that left the doubles: "inf" or "nan" standing as a word
// (as the number writers spell an infinity or NaN), not inside one ("infinite").
bool shows_non_finite(std::string_view text) {
  auto word_char = [](char c) { return is_ascii_letter(c) || (c >= '0' && c <= '9') || c == '_'; };
  for (std::string_view word : {"inf", "nan"}) {
    for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
      const bool starts = at == 0 || !word_char(text[at - 1]);
      const bool ends = at + word.size() == text.size() || !word_char(text[at + word.size()]);
      if (starts && ends) return true;
    }
  }
  return false;
}

// Whether the drawing's own texts (its title, caption and the text between its elements)
// show a number beyond the doubles: values that large give axis labels and captions that
// read "inf" or "nan", and such a figure is not drawn.
bool leaves_the_doubles(const FigureBody& body) {
  if (shows_non_finite(body.title) || shows_non_finite(body.caption)) return true;
  const std::string_view svg = body.body;
  for (size_t open = svg.find('>'); open != std::string_view::npos; open = svg.find('>', open + 1)) {
    const size_t close = svg.find('<', open + 1);
    if (shows_non_finite(svg.substr(open + 1, close == std::string_view::npos ? close : close - open - 1))) return true;
    if (close == std::string_view::npos) break;
    open = close;
  }
  return false;
}

}  // namespace

double contrast_ratio(Rgb a, Rgb b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string text_colour_on(Rgb fill) {
  // Against black the ratio is (L + 0.05) / 0.05, against white 1.05 / (L + 0.05); they meet
  // at L = 0.179, where both are 4.58.
  return luminance(fill) > 0.179 ? "#000000" : "#ffffff";
}

std::string f0(double v) { return fixed(v, 0); }
std::string f1(double v) { return fixed(v, 1); }
std::string f2(double v) { return fixed(v, 2); }

std::string xml_escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    unsigned char c = static_cast<unsigned char>(ch);
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default:
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') break;
        if (c == 0x7F) break;
        out += ch;
    }
  }
  return out;
}

std::string figure_stem(std::string_view key) {
  std::string stem(key);
  for (char& c : stem)
    if (!is_ascii_letter(c) && !(c >= '0' && c <= '9')) c = '-';
  return stem;
}

bool svg_document(std::string_view input_summary, std::string_view stem, std::vector<Figure>& list,
                  const MaybeBody& body) {
  if (!body || list.size() >= MAX_FIGURES) return false;
  if (leaves_the_doubles(*body)) return true;
  const std::string n = std::to_string(list.size() + 1);
  const std::string figure_id = "ovr-" + std::string(stem) + "-" + n;
  const std::string clip_id = figure_id + "-k";
  Figure fig;
  fig.slug = std::string(stem) + "-live-" + n;
  fig.title = body->title;
  fig.caption = body->caption + std::string(input_summary);
  std::string& svg = fig.svg;
  svg.reserve(body->body.size() + 2048);
  svg += "<svg class=\"ovp\" viewBox=\"0 0 520 340\" role=\"img\" aria-labelledby=\"";
  svg += figure_id;
  svg += "-t\" aria-describedby=\"";
  svg += figure_id;
  svg += "-d\" xmlns=\"http://www.w3.org/2000/svg\" font-family=\"system-ui, sans-serif\" "
         "font-size=\"12\" width=\"520\" height=\"340\">";
  svg += "<style>";
  svg += kStyle;
  svg += "</style>";
  svg += "<title id=\"" + figure_id + "-t\">" + xml_escape(fig.title) + "</title>";
  svg += "<desc id=\"" + figure_id + "-d\">" + xml_escape(fig.caption) + "</desc>";
  svg += replace_clip_ids(body->body, clip_id);
  svg += "</svg>";
  list.push_back(std::move(fig));
  return false;
}

}  // namespace ov::figures
