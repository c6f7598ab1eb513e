// The constructions that grow with their content: large operators with limits, a body between
// delimiters (glyphs while the body is short, strokes once it is tall), and matrices.
//
// [SECTION] Large operators
// [SECTION] Delimiters
// [SECTION] Matrices
#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/text.h"
#include "typeset/internal/constructions.h"
#include "typeset/typeset.h"

namespace ov {
namespace {

bool is_integral(std::string_view op) {
  return op == "∫" || op == "∬" || op == "∭" || op == "∮" || op == "∯";
}

}  // namespace

// [SECTION] Large operators -------------------------------------------------------------------

FormulaBox typeset_large_operator(const TypesetContext& ctx, std::string_view op, const Json* lower,
                                  const Json* upper, const TypesetStyle& style) {
  const float F = style.size;
  // Limits are set at script size and never in display style, but keep the base size so that
  // groups inside them can tell they are scripts.
  const TypesetStyle limit_style{script_size(style), style.base_size, false};
  std::optional<FormulaBox> lo, up;
  if (lower) lo = typeset_token(ctx, *lower, limit_style);
  if (upper) up = typeset_token(ctx, *upper, limit_style);

  FormulaBox op_box;
  bool stacked = true, integral = false;
  // Counts code points, not bytes: "∑" is three bytes in UTF-8 but one symbol, and must take the
  // enlarged branch.
  if (code_point_count(op) >= 2) {
    op_box = typeset_glyphs(ctx, op, MathFamily::Math, F, ctx.ink);  // "min", "max", "sup" …
  } else {
    integral = is_integral(op);
    // The enlargement over F: a display sum at F = 20 is set at 1.45 x 20 = 29, a display integral
    // at 35.
    const float m = style.display ? (integral ? 1.75f : 1.45f) : (integral ? 1.25f : 1.1f);
    FormulaBox glyph = typeset_glyphs(ctx, op, MathFamily::Math, m * F, ctx.ink);
    const float H = (integral ? 0.93f : 0.77f) * m * F;
    const float D = (integral ? 0.26f : 0.25f) * m * F;
    // Centred on the axis 0.3 F above the baseline; nominal extents, not the glyph's.
    const float shift = -0.3f * F + (H - D) / 2;
    op_box.width = glyph.width;
    append_box(op_box, std::move(glyph), 0, shift);
    // With F = 20 and a display sum, H = 22.33, D = 7.25 and shift = 1.54, so the box reaches
    // 20.79 up and 8.79 down, and its middle lies 6 = 0.3 F above the baseline. Set after the
    // append so that these nominal extents are the ones that stand.
    op_box.height = H - shift;
    op_box.depth = D + shift;
    // Integrals keep their limits at the side even in display style; names such as "max" stay
    // stacked in every style.
    stacked = style.display && !integral;
  }

  FormulaBox box;
  // Read before op_box is moved from; the limits below are placed from these numbers.
  const float ow = op_box.width, oh = op_box.height, od = op_box.depth;
  if (stacked) {
    // The widest of the three sets the width, and each part is centred in it.
    const float W = std::max({ow, lo ? lo->width : 0.0f, up ? up->width : 0.0f});
    append_box(box, std::move(op_box), (W - ow) / 2, 0);
    if (up) {
      const float uw = up->width, ud = up->depth;
      // y grows downwards, so the upper baseline is negative: the operator's height, a gap of 0.12
      // F, then the limit's own depth, which keeps its descenders clear of the operator.
      append_box(box, std::move(*up), (W - uw) / 2, -(oh + 0.12f * F + ud));
    }
    if (lo) {
      const float lw = lo->width, lh = lo->height;
      // The mirror case: here the limit's height is added, so its top starts 0.12 F under the
      // operator.
      append_box(box, std::move(*lo), (W - lw) / 2, od + 0.12f * F + lh);
    }
    box.width = W + 0.1f * F;
  } else {
    append_box(box, std::move(op_box), 0, 0);
    float e = 0;
    if (up) {
      const float k = integral ? 0.0f : 0.04f * F;
      e = std::max(e, up->width);
      const float ud = up->depth;
      // The upper limit's baseline sits 0.35 F below the operator's top, raised by its depth up to
      // 0.1 F. For a display integral at F = 20, oh = 26.8, and a limit 3 deep lands at -(26.8 - 7
      // + 2) = -21.8.
      append_box(box, std::move(*up), ow + k, -(oh - 0.35f * F + std::min(ud, 0.1f * F)));
    }
    if (lo) {
      // The lower limit of an integral is pulled left by 0.18 F, into the operator's own width,
      // while the upper one starts at its right edge.
      const float j = integral ? 0.18f * F : 0.0f;
      e = std::max(e, lo->width);
      const float lh = lo->height;
      append_box(box, std::move(*lo), ow - j, od - 0.1f * F + 0.5f * lh);
    }
    // The two limits share one column, so only the wider counts. The 0.12 F margin also covers the
    // 0.04 F offset of an upper limit.
    box.width = ow + e + 0.12f * F;
  }
  box.single_char = false;
  return box;
}

// [SECTION] Delimiters ------------------------------------------------------------------------

FormulaBox typeset_delimited(const TypesetContext& ctx, std::string_view left, std::string_view right,
                             FormulaBox&& body, float size) {
  const float F = size;
  // Decides glyphs or strokes for both sides together, so a pair never mixes the two. At F = 20
  // the limit is a total of 23.
  const bool tall = body.height + body.depth > 1.15f * F;
  // Floors for a body that is tall on one side of the baseline only: the strokes still reach at
  // least 0.74 F up and 0.22 F down.
  const float hh = std::max(body.height, 0.74f * F), dd = std::max(body.depth, 0.22f * F);
  auto delimiter = [&](std::string_view text) {
    // An empty delimiter leaves a sliver of space and draws nothing, which allows one-sided forms.
    if (text.empty()) return space_box(0.05f * F);
    if (!tall) return typeset_glyphs(ctx, text, MathFamily::Math, F, ctx.ink);
    // Strokes overshoot the body by 0.08 F at each end: at F = 20 a body 18 high and 10 deep gets
    // a delimiter of 19.6 and 11.6.
    return tall_delimiter(ctx, text, hh + 0.08f * F, dd + 0.08f * F, F);
  };
  const float gap = tall ? 0.1f * F : 0.04f * F;
  FormulaBox box;
  float x = 0;
  append_at(box, delimiter(left), x);
  append_space(box, gap, x);
  append_at(box, std::move(body), x);
  append_space(box, gap, x);
  append_at(box, delimiter(right), x);
  box.single_char = false;
  return box;
}

namespace {

// The 17 points of a stretched parenthesis between yT and yB, `w` wide.
std::vector<Point> paren_outline(float yT, float yB, float w, bool right) {
  std::vector<Point> points;
  points.reserve(17);
  for (int k = 0; k <= 16; ++k) {
    const float y = yT + (static_cast<float>(k) / 16) * (yB - yT);
    // Half a sine wave: 0 at both ends and 0.45 in the middle (k = 8). The left parenthesis thus
    // runs from 0.7 w at the ends to 0.25 w in the middle, and the right one from 0.3 w to 0.75 w.
    const float s = 0.45f * static_cast<float>(std::sin(k * std::numbers::pi / 16));
    points.push_back({w * (right ? 0.3f + s : 0.7f - s), y});
  }
  return points;
}

// A brace of 49 points: straight in the middle stretch, curling towards the ends and the tip.
std::vector<Point> brace_outline(float h, float d, float w, bool right) {
  // Goes from 0 to 1 with zero slope at both ends, so the curls join the straight stretch without
  // a kink.
  auto smooth = [](float u) { return u * u * (3 - 2 * u); };
  // The middle in downward coordinates: h = 20 and d = 10 span -20 to 10, so ym = -5.
  const float ym = (d - h) / 2;
  std::vector<Point> points;
  points.reserve(49);
  for (int k = 0; k <= 48; ++k) {
    const float y = (static_cast<float>(k) / 48) * (h + d) - h;
    // 0 at the tip and 1 at either end; the cap keeps rounding from pushing the curve's argument
    // past 1.
    const float r = std::min(std::fabs(y - ym) / ((h + d) / 2), 1.0f);
    float f = 0.45f;
    // A left brace is at 0.82 w at its ends, 0.45 w along the straight stretch and 0.08 w at the
    // tip. The right one takes 1 - f, its mirror image.
    if (r > 0.82f) f = 0.45f + 0.37f * smooth((r - 0.82f) / 0.18f);
    else if (r < 0.18f) f = 0.45f - 0.37f * smooth((0.18f - r) / 0.18f);
    points.push_back({(right ? 1 - f : f) * w, y});
  }
  return points;
}

}  // namespace

FormulaBox tall_delimiter(const TypesetContext& ctx, std::string_view text, float h, float d, float size) {
  // The width follows the font size, not the height, so a very tall delimiter stays narrow.
  const float F = size, w = 0.45f * F;
  // The 1.3 pixel floor takes over below a size of about 17.3, where 0.075 F would draw too faint
  // a line.
  const float stroke = std::max(0.075f * F, 1.3f);
  const float yT = -h, yB = d, ym = (d - h) / 2;
  // Points given as (fraction of the width, y).
  auto path = [&](std::initializer_list<std::pair<float, float>> pts) {
    Polyline line{{}, stroke};
    for (auto [fx, y] : pts) line.points.push_back({fx * w, y});
    return line;
  };
  std::vector<Polyline> strokes;
  if (text == "(" || text == ")") strokes.push_back({paren_outline(yT, yB, w, text == ")"), stroke});
  else if (text == "{" || text == "}") strokes.push_back({brace_outline(h, d, w, text == "}"), stroke});
  else if (text == "[") strokes.push_back(path({{0.8f, yT}, {0.35f, yT}, {0.35f, yB}, {0.8f, yB}}));
  else if (text == "]") strokes.push_back(path({{0.2f, yT}, {0.65f, yT}, {0.65f, yB}, {0.2f, yB}}));
  else if (text == "⌈") strokes.push_back(path({{0.8f, yT}, {0.35f, yT}, {0.35f, yB}}));
  else if (text == "⌊") strokes.push_back(path({{0.35f, yT}, {0.35f, yB}, {0.8f, yB}}));
  else if (text == "⌉") strokes.push_back(path({{0.2f, yT}, {0.65f, yT}, {0.65f, yB}}));
  else if (text == "⌋") strokes.push_back(path({{0.65f, yT}, {0.65f, yB}, {0.2f, yB}}));
  else if (text == "|") strokes.push_back(path({{0.5f, yT}, {0.5f, yB}}));
  else if (text == "‖") {
    // Two polylines, since a single path would join the bars with a diagonal.
    strokes.push_back(path({{0.35f, yT}, {0.35f, yB}}));
    strokes.push_back(path({{0.65f, yT}, {0.65f, yB}}));
  } else if (text == "⟨") strokes.push_back(path({{0.8f, yT}, {0.25f, ym}, {0.8f, yB}}));
  else if (text == "⟩") strokes.push_back(path({{0.2f, yT}, {0.75f, ym}, {0.2f, yB}}));
  else return typeset_glyphs(ctx, text, MathFamily::Math, F, ctx.ink);

  FormulaBox box;
  for (Polyline& p : strokes) box.shapes.emplace_back(std::move(p));
  // The box reports the requested extents, not the outline's; half the stroke width may fall
  // outside them.
  box.width = w;
  box.height = h;
  box.depth = d;
  return box;
}

// [SECTION] Matrices --------------------------------------------------------------------------

FormulaBox typeset_matrix(const TypesetContext& ctx, const Json& rows, std::string_view left,
                          std::string_view right, std::string_view alignment, float size, float base_size) {
  const float F = size;
  const TypesetStyle cell_style{F, base_size, false};
  std::vector<std::vector<FormulaBox>> cells;
  if (rows.is_array()) {
    for (const Json& row : rows.items()) {
      // Added before the array test, so a malformed row still takes up an empty line.
      std::vector<FormulaBox>& out = cells.emplace_back();
      if (!row.is_array()) continue;
      for (const Json& cell : row.items()) out.push_back(typeset_token(ctx, cell, cell_style));
    }
  }
  size_t columns = 0;
  // The longest row sets the column count; shorter rows leave their last columns blank.
  for (const auto& row : cells) columns = std::max(columns, row.size());
  std::vector<float> cw(columns, 0.0f), rh, rd;
  for (const auto& row : cells) {
    // The least height and depth of a row, so that an empty or very flat one keeps a text line's
    // room.
    float h = 0.7f * F, d = 0.2f * F;
    for (size_t j = 0; j < row.size(); ++j) {
      cw[j] = std::max(cw[j], row[j].width);
      h = std::max(h, row[j].height);
      d = std::max(d, row[j].depth);
    }
    rh.push_back(h);
    rd.push_back(d);
  }
  float T = 0;
  for (size_t i = 0; i < cells.size(); ++i) T += rh[i] + rd[i];
  if (!cells.empty()) T += 0.28f * F * static_cast<float>(cells.size() - 1);
  // Centres the matrix on the axis 0.3 F above the baseline. At F = 20, two minimal rows give T =
  // 2 x 18 + 5.6 = 41.6 and top = 26.8; their baselines fall at -12.8 and 10.8, and the depth is
  // 14.8.
  const float top = 0.3f * F + T / 2;

  // Column j's alignment (-1 left, 0 centre, 1 right) and the gap after it.
  const bool l = alignment == "l", rl = alignment == "rl";
  auto align_of = [&](size_t j) { return l ? -1 : rl ? (j % 2 == 0 ? 1 : -1) : 0; };
  auto gap_after = [&](size_t j) { return l ? F : rl ? (j % 2 == 0 ? F : 0.0f) : 0.8f * F; };
  std::vector<float> column_x(columns, 0.0f);
  float body_width = 0;
  for (size_t j = 0; j < columns; ++j) {
    column_x[j] = body_width;
    // No gap follows the last column, so the body ends at its cells' edge.
    body_width += cw[j] + (j + 1 < columns ? gap_after(j) : 0.0f);
  }

  FormulaBox body;
  float a = 0;
  for (size_t i = 0; i < cells.size(); ++i) {
    const float y = -top + a + rh[i];
    for (size_t j = 0; j < cells[i].size(); ++j) {
      // Taken before the cell is moved from below. It is what the column has left over, put wholly
      // on one side or halved by the alignment.
      const float slack = cw[j] - cells[i][j].width;
      const int align = align_of(j);
      const float offset = align < 0 ? 0.0f : align > 0 ? slack : slack / 2;
      append_box(body, std::move(cells[i][j]), column_x[j] + offset, y);
    }
    a += rh[i] + rd[i] + 0.28f * F;
  }
  body.width = body_width;
  // Empty or low cells may not reach the rows' nominal extents, so the body is widened to them;
  // taller content is kept.
  body.height = std::max(body.height, top);
  body.depth = std::max(body.depth, T - top);
  // Without delimiters the body goes back bare, with no side padding.
  if (left.empty() && right.empty()) return body;

  // Matrix delimiters always stretch, however short the matrix.
  const float h = body.height + 0.06f * F, d = body.depth + 0.06f * F;
  FormulaBox box;
  float x = 0;
  // A missing left delimiter adds no width, but the 0.18 F padding beside it stays.
  append_at(box, left.empty() ? FormulaBox{} : tall_delimiter(ctx, left, h, d, F), x);
  append_space(box, 0.18f * F, x);
  append_at(box, std::move(body), x);
  append_space(box, 0.18f * F, x);
  if (!right.empty()) append_at(box, tall_delimiter(ctx, right, h, d, F), x);
  box.single_char = false;
  return box;
}

}  // namespace ov
