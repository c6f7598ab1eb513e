// Truth table and Karnaugh map drawings (see truth_layouts.h).
#include "figures/truth_layouts.h"

#include <algorithm>
#include <cmath>

#include "figures/axes.h"
#include "figures/labels.h"
#include "figures/logic_text.h"
#include "figures/readers.h"
#include "figures/svg.h"

namespace ov::figures {

namespace {

// Both layouts address rows by shifting 1 left by the variable count: beyond the readers' six
// variables there is nothing to draw.
bool drawable(size_t n) { return n >= 1 && n <= MAX_LOGIC_VARIABLES; }

RowValue value_at(const std::vector<RowValue>& values, uint64_t r) { return r < values.size() ? values[r] : std::nullopt; }

// A centred text; the style sheet's class rules decide the size the renderer uses, the
// attribute stays as the document format writes it.
void centred_text(std::string& out, std::string_view css_class, double x, double y, double size, std::string_view text) {
  out += "<text class=\"" + std::string(css_class) + "\" x=\"" + f1(x) + "\" y=\"" + f1(y) +
         "\" text-anchor=\"middle\" font-size=\"" + f0(size) + "\">" + xml_escape(text) + "</text>";
}

void rect(std::string& out, std::string_view css_class, double x, double y, double w, double h) {
  out += "<rect class=\"" + std::string(css_class) + "\" x=\"" + f1(x) + "\" y=\"" + f1(y) + "\" width=\"" + f1(w) +
         "\" height=\"" + f1(h) + "\"/>";
}

// A present value: a filled box (grey for 0, -0.0 included) and the value over it. A value
// other than 0 stands on an opaque pink in black, which reads the same on either theme's
// card; the faint grey of 0 lets the card's own text grey through.
void value_cell(std::string& out, double v, double x, double y, double w, double h, double tx, double ty, double size) {
  if (v == 0) {
    rect(out, "ovp-b4", x, y, w, h);
    centred_text(out, "ovp-bt", tx, ty, size, g4(v));
    return;
  }
  const Rgb fill = tint(SERIES_PINK, 0.6);
  out += "<rect class=\"ovp-b\" x=\"" + f1(x) + "\" y=\"" + f1(y) + "\" width=\"" + f1(w) + "\" height=\"" + f1(h) +
         "\" style=\"fill:" + hex_colour(fill) + "\"/>";
  out += "<text class=\"ovp-bt\" x=\"" + f1(tx) + "\" y=\"" + f1(ty) + "\" text-anchor=\"middle\" font-size=\"" + f0(size) +
         "\" style=\"fill:" + text_colour_on(fill) + "\">" + xml_escape(g4(v)) + "</text>";
}

std::string joined_names(const std::vector<std::string>& names, size_t from, size_t to) {
  return join(std::vector<std::string>(names.begin() + static_cast<ptrdiff_t>(from),
                                       names.begin() + static_cast<ptrdiff_t>(to)),
              " ");
}

}  // namespace

std::string truth_table_layout(const std::vector<std::string>& variables, const std::vector<TruthColumn>& columns,
                               Ring ring, std::string_view note) {
  std::string out;
  const size_t n = variables.size();
  if (!drawable(n)) return out;
  const uint64_t m = uint64_t{1} << n;
  const double md = static_cast<double>(m);
  const double c = static_cast<double>(n + columns.size());
  const double h = std::min(300 / (md + 1), 24.0);
  const double y0 = (300 - h * (md + 1)) / 2 + 34;
  const double w = std::min(440 / c, 72.0);
  const double width = c * w;
  const double x0 = (520 - width) / 2;
  const double f = std::min(std::max(0.72 * h, 8.0), 14.0);
  const double b = 0.72 * h;
  note_line(out, note);

  const double fit = std::floor(w / 6.8);
  const size_t header_chars = fit >= 4 ? static_cast<size_t>(fit) : 3;
  std::vector<std::string> headers = variables;
  for (const TruthColumn& col : columns) headers.push_back(col.label);
  for (size_t k = 0; k < headers.size(); ++k)
    centred_text(out, "ovp-bt", x0 + (static_cast<double>(k) + 0.5) * w, y0 + b, f,
                 shorten_label(headers[k], header_chars));

  const double divider = x0 + static_cast<double>(n) * w;
  const double bottom = y0 + (md + 1) * h;
  out += "<line class=\"ovp-g\" x1=\"" + f1(divider) + "\" y1=\"" + f1(y0) + "\" x2=\"" + f1(divider) + "\" y2=\"" +
         f1(bottom) + "\"/><line class=\"ovp-g\" x1=\"" + f1(x0) + "\" y1=\"" + f1(y0 + h) + "\" x2=\"" +
         f1(x0 + width) + "\" y2=\"" + f1(y0 + h) + "\"/>";

  for (uint64_t r = 0; r < m; ++r) {
    const double t = y0 + static_cast<double>(r + 1) * h;
    const std::vector<uint8_t> bits = row_bits(n, r);
    for (size_t i = 0; i < n; ++i)
      centred_text(out, "ovp-t", x0 + (static_cast<double>(i) + 0.5) * w, t + b, f, bits[i] ? "1" : "0");
    for (size_t k = 0; k < columns.size(); ++k) {
      const double xk = x0 + static_cast<double>(n + k) * w;
      if (RowValue v = value_at(columns[k].values, r))
        value_cell(out, *v, xk + 3, t + 1, w - 6, h - 2, xk + w / 2, t + b, f);
      else
        centred_text(out, "ovp-t", xk + w / 2, t + b, f, "-");
    }
    if (ring.on && ring.row == r) rect(out, "ovp-k", x0 - 2, t, width + 4, h);
  }
  return out;
}

std::string karnaugh_layout(const std::vector<std::string>& variables, const std::vector<RowValue>& values, Ring ring,
                            std::string_view note) {
  std::string out;
  const size_t n = variables.size();
  if (!drawable(n)) return out;
  const size_t rv = n / 2, cv = n - rv;
  const uint64_t rows = uint64_t{1} << rv, cols = uint64_t{1} << cv;
  const double kd = static_cast<double>(cols);
  const double s = std::min({380 / kd, 240 / static_cast<double>(rows), 48.0});
  const double f = std::min(std::max(0.4 * s, 8.0), 14.0);
  const double u = (380 - kd * s) / 2 + 120;
  constexpr double top = 74;
  note_line(out, note);

  out += "<text class=\"ovp-l\" x=\"" + f1(u + kd * s / 2) + "\" y=\"48\" text-anchor=\"middle\">" +
         xml_escape(joined_names(variables, rv, n)) + "</text><text class=\"ovp-l\" x=\"" + f1(u - 40) + "\" y=\"" +
         f1(68) + "\" text-anchor=\"end\">" + xml_escape(joined_names(variables, 0, rv)) + "</text>";
  for (uint64_t j = 0; j < cols; ++j)
    out += "<text class=\"ovp-lt\" x=\"" + f1(u + (static_cast<double>(j) + 0.5) * s) + "\" y=\"" + f1(68) +
           "\" text-anchor=\"middle\">" + gray_label(j ^ (j >> 1), cv) + "</text>";

  for (uint64_t i = 0; i < rows; ++i) {
    const double y = top + static_cast<double>(i) * s;
    const double yc = y + s / 2;
    const uint64_t gi = i ^ (i >> 1);
    out += "<text class=\"ovp-lt\" x=\"" + f1(u - 6) + "\" y=\"" + f1(yc + 4) + "\" text-anchor=\"end\">" +
           gray_label(gi, rv) + "</text>";
    for (uint64_t j = 0; j < cols; ++j) {
      const double x = u + static_cast<double>(j) * s;
      const uint64_t index = (gi << cv) | (j ^ (j >> 1));
      if (RowValue v = value_at(values, index))
        value_cell(out, *v, x, y, s - 2, s - 2, x + s / 2 - 1, yc + 0.35 * f, f);
      else
        rect(out, "ovp-f", x, y, s - 2, s - 2);
      if (ring.on && ring.row == index) rect(out, "ovp-k", x - 2, y - 2, s + 2, s + 2);
    }
  }
  return out;
}

}  // namespace ov::figures
