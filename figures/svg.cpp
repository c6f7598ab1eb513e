// The SVG document of one figure (see svg.h).
#include "figures/svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ov::figures {

namespace {

constexpr std::string_view kStyle =
    ".ovp-g{stroke:#8a879455;stroke-width:1}.ovp-f{fill:none;stroke:#8a8794}.ovp-t{fill:#85828f;"
    "font-family:ui-monospace,Menlo,Consolas,monospace;font-size:14px}.ovp-l{fill:#7f7c8a;"
    "font-size:15px;font-weight:600}.ovp-c{fill:none;stroke:#e0306f;stroke-width:2.6;"
    "stroke-linejoin:round;stroke-linecap:round}.ovp-c2,.ovp-c3,.ovp-c4{fill:none;"
    "stroke-width:2.4;stroke-linejoin:round;stroke-linecap:round}.ovp-c2{stroke:#18a874}"
    ".ovp-c3{stroke:#7a5cf0}.ovp-c4{stroke:#8a8794;stroke-width:1.8}.ovp-m{fill:#18a874;"
    "stroke:#8a8794;stroke-width:1}.ovp-mt{fill:#18a874;font-family:ui-monospace,Menlo,Consolas,"
    "monospace;font-size:15px;font-weight:600}.ovp-d{fill:#e0306f}.ovp-d2{fill:#18a874}"
    ".ovp-d3{fill:#7a5cf0}.ovp-d4{fill:#8a8794}.ovp-b{fill:#e0306f99}.ovp-b2{fill:#18a87499}"
    ".ovp-b3{fill:#7a5cf099}.ovp-b4{fill:#8a879473}.ovp-s{fill:#e0306f40}.ovp-s2{fill:#18a87440}"
    ".ovp-s3{fill:#7a5cf040}.ovp-s4{fill:#8a879440}.ovp-bt{fill:#7f7c8a;font-size:13px;"
    "font-weight:600}.ovp-lt{fill:#7f7c8a;font-size:13px}.ovp-k{fill:none;stroke:#8a8794;"
    "stroke-width:2}.ovp-vt{fill:#18a874;font-family:ui-monospace,Menlo,Consolas,monospace;"
    "font-size:13px}.ovp-hp{fill:#e0306f}.ovp-hn{fill:#7a5cf0}.ovp-ht{fill:#7f7c8a;"
    "font-family:ui-monospace,Menlo,Consolas,monospace}";
static_assert(kStyle.size() == 1230);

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

void svg_document(std::string_view input_summary, std::string_view stem, std::vector<Figure>& list,
                  const MaybeBody& body) {
  if (!body || list.size() >= MAX_FIGURES) return;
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
}

}  // namespace ov::figures
