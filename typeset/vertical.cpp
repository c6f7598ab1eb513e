// The constructions that stack vertically: fractions, scripts (with primes, and limits of a
// large operator written as scripts), radicals and accents.
//
// [SECTION] Fractions
// [SECTION] Scripts
// [SECTION] Radicals
// [SECTION] Accents
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "typeset/internal/constructions.h"
#include "typeset/math_tree.h"
#include "typeset/typeset.h"

namespace ov {

// [SECTION] Fractions -------------------------------------------------------------------------

FormulaBox typeset_fraction(const TypesetContext& ctx, const Json& numerator, const Json& denominator, bool bar,
                            const TypesetStyle& style) {
  // y grows downward from the baseline at 0. With F = 20 in display style, t = 1.1, k = 3.2 and a
  // = 6, so the bar covers y = -6.55 to -5.45. A numerator of depth 4 gets its baseline at -13.75
  // and ends at -9.75, exactly k above the bar.
  const float F = style.size;
  // In display style the parts keep the full size but lose the display flag, so a fraction nested
  // inside one of them sets its own parts at script size.
  const TypesetStyle part{style.display ? F : script_size(style), style.base_size, false};
  FormulaBox N = typeset_token(ctx, numerator, part);
  FormulaBox D = typeset_token(ctx, denominator, part);
  const float t = std::max(0.055f * F, 1.0f);     // rule thickness
  const float k = (style.display ? 0.16f : 0.1f) * F;  // gap between a part and the bar
  const float p = 0.12f * F;                      // side margin
  const float a = 0.3f * F;                       // axis: the bar's centre line is at y = -a
  const float W = std::max(N.width, D.width) + 2 * p;
  FormulaBox box;
  // The measures are read before the boxes are moved into `box`; the coordinates passed next to
  // each std::move rely on these copies.
  const float nw = N.width, nd = N.depth, dw = D.width, dh = D.height;
  append_box(box, std::move(N), (W - nw) / 2, -(a + t / 2 + k + nd));
  append_box(box, std::move(D), (W - dw) / 2, k + t / 2 - a + dh);
  // The bar overhangs the wider part by p / 2 on each side. Without a bar the parts keep the same
  // distance, since t is still counted in their offsets.
  if (bar) box.shapes.emplace_back(FilledRect{{p / 2, -a - t / 2}, {W - p / 2, t / 2 - a}});
  box.width = W;
  box.single_char = false;
  return box;
}

// [SECTION] Scripts ---------------------------------------------------------------------------

Json make_group_node(JsonArray elements) { return Json(JsonArray{Json("g"), Json(std::move(elements))}); }

namespace {

// The text must be exactly one of these three characters; a string of two primes does not match
// and is set as an ordinary superscript.
bool is_prime_node(const Json& node) {
  if (!is_math_node(node) || node.items()[0].as_string() != "r") return false;
  const std::string& p = math_arg_text(node, 1);
  return math_arg(node, 1).is_string() && (p == "′" || p == "″" || p == "‴");
}

}  // namespace

FormulaBox typeset_scripts(const TypesetContext& ctx, const Json& base, const Json* sub, const Json* sup,
                           const TypesetStyle& style) {
  const float F = style.size;
  // Scripts on a large operator are its limits.
  if (is_math_node(base) && base.items()[0].as_string() == "L")
    return typeset_large_operator(ctx, math_arg_text(base, 1), sub, sup, style);

  FormulaBox B = typeset_token(ctx, base, style);
  // Remembered apart from B because it picks the kern of whatever is attached next, and a prime
  // clears it.
  bool single = B.single_char;

  // A leading prime sits close to the base at 0.92 F; what follows it is the superscript.
  std::optional<Json> rest;
  // Points into the caller's tree, so it stays valid when `sup` is redirected below.
  const Json* prime = nullptr;
  if (sup && is_prime_node(*sup)) {
    prime = sup;
    sup = nullptr;
  } else if (sup && is_math_node(*sup) && sup->items()[0].as_string() == "g" && math_arg(*sup, 1).is_array() &&
             !math_arg(*sup, 1).items().empty() && is_prime_node(math_arg(*sup, 1).items()[0])) {
    const JsonArray& elements = math_arg(*sup, 1).items();
    prime = &elements[0];
    // `rest` owns the group that `sup` then points to, so it must live until the superscript has
    // been typeset. A group of ′ and 2 leaves a group holding only 2; a group of ′ alone leaves no
    // superscript.
    if (elements.size() > 1) rest = make_group_node(JsonArray(elements.begin() + 1, elements.end()));
    sup = rest ? &*rest : nullptr;
  }
  if (prime) {
    FormulaBox P = typeset_glyphs(ctx, math_arg_text(*prime, 1), MathFamily::Math, 0.92f * F, ctx.ink);
    // A prime needs more room after a single character: 3.4 against 0.8 at F = 20.
    const float kern = (single ? 0.17f : 0.04f) * F;
    const float pw = P.width;
    append_box(B, std::move(P), B.width + kern, -0.06f * F);
    B.width += kern + pw;
    single = false;
    if (!sup && !sub) {
      B.single_char = false;
      return B;
    }
  }

  const TypesetStyle script{script_size(style), style.base_size, false};
  std::optional<FormulaBox> Sub, Sup;
  if (sub) Sub = typeset_token(ctx, *sub, script);
  if (sup) Sup = typeset_token(ctx, *sup, script);
  // The superscript's rise: at least 0.42 F, growing with a tall base, and enough to keep its
  // lowest point 0.25 F above the baseline. At F = 20, a base of height 30 gives 24.
  float u = std::max({0.42f * F, B.height - 0.3f * F, Sup ? Sup->depth + 0.25f * F : 0.0f});
  // The subscript's drop: the last term keeps its top no higher than 0.55 F above the baseline.
  float v = std::max({0.18f * F, B.depth + 0.06f * F, Sub ? Sub->height - 0.55f * F : 0.0f});
  if (Sub && Sup) {
    // Only the subscript moves to keep the two apart.
    v = std::max(v, 0.25f * F);
    // Distance from the superscript's bottom to the subscript's top. At F = 20 with u = 8.4,
    // superscript depth 3, v = 5 and subscript height 10 it is 0.4, so v grows by 2 to reach the
    // required 2.4.
    const float gap = (u - Sup->depth) - (Sub->height - v);
    if (gap < 0.12f * F) v += 0.12f * F - gap;
  }
  float e = 0;
  // Both scripts start from this width, so they stand one above the other, and the wider one
  // decides the final width through `e`.
  const float bw = B.width;
  if (Sup) {
    const float ks = (single ? 0.06f : 0.02f) * F;
    e = std::max(ks + Sup->width, 0.0f);
    append_box(B, std::move(*Sup), bw + ks, -u);
  }
  if (Sub) {
    e = std::max(e, 0.02f * F + Sub->width);
    append_box(B, std::move(*Sub), bw + 0.02f * F, v);
  }
  B.width = bw + e + 0.04f * F;
  B.single_char = false;
  return B;
}

// [SECTION] Radicals --------------------------------------------------------------------------

FormulaBox typeset_radical(const TypesetContext& ctx, const Json& body, const Json* index,
                           const TypesetStyle& style) {
  const float F = style.size;
  FormulaBox B = typeset_token(ctx, body, style);
  const float v = 0.62f * F;              // width of the sign
  const float E = B.height + 0.16f * F;   // height of the overbar
  const float w = B.depth + 0.04f * F;    // lowest point of the sign
  FormulaBox box;
  float h = 0;
  if (index) {
    // The index shrinks below script size but not under half the base size: a script size of 14
    // with base 20 gives 9.94, raised to 10.
    const TypesetStyle index_style{std::max(0.71f * script_size(style), 0.5f * style.base_size), style.base_size,
                                   false};
    FormulaBox I = typeset_token(ctx, *index, index_style);
    // The index may overlap the first 0.35 v of the sign; only the excess pushes the sign right.
    // At F = 20 a width of 10 gives h = 5.66, a width of 4 gives 0.
    h = std::max(I.width - 0.35f * v, 0.0f);
    const float id = I.depth;
    append_box(box, std::move(I), 0, -(0.1f * F + 0.15f * E + id));
  }
  const float stroke = std::max(0.06f * F, 1.0f);
  // From the short hook down to the lowest point, up to the overbar and along it. The bar reaches
  // 0.05 F past the body, which itself starts 0.05 F after the sign.
  box.shapes.emplace_back(Polyline{{{h, -0.3f * E},
                                    {h + 0.18f * v, -0.4f * E},
                                    {h + 0.48f * v, w},
                                    {h + v, -E},
                                    {h + v + B.width + 0.1f * F, -E}},
                                   stroke});
  const float bw = B.width;
  append_box(box, std::move(B), h + v + 0.05f * F, 0);
  // Shapes added directly do not enlarge the box, so its extents are raised by hand; the maximum
  // keeps an index that stands higher than the bar.
  box.height = std::max(box.height, E + stroke);
  box.depth = std::max(box.depth, w);
  box.width = h + v + bw + 0.16f * F;
  box.single_char = false;
  return box;
}

// [SECTION] Accents ---------------------------------------------------------------------------

FormulaBox typeset_accent(const TypesetContext& ctx, std::string_view accent, const Json& body,
                          const TypesetStyle& style) {
  const float F = style.size;
  FormulaBox B = typeset_token(ctx, body, style);
  const float s = B.single_char ? 0.08f * F : 0.0f;  // follows an italic letter's slant
  // Half the accent's width: 90% of the body is covered, but no less than 0.36 F and no more than
  // 4 F in total. At F = 20, body widths 4, 10 and 200 give 3.6, 4.5 and 40.
  const float hw = std::min(std::max(0.45f * B.width, 0.18f * F), 2 * F);
  const float y0 = B.height + 0.1f * F;
  const float t = std::max(0.05f * F, 1.0f);
  const float cx = B.width / 2 + s;
  if (accent == "hat") {
    B.shapes.emplace_back(Polyline{{{cx - hw, -y0}, {cx, -y0 - 0.16f * F}, {cx + hw, -y0}}, t});
  } else if (accent == "bar") {
    B.shapes.emplace_back(FilledRect{{cx - hw, -y0 - t}, {cx + hw, -y0}});
  } else if (accent == "vec") {
    // Raised so that the arrowhead's lower barb ends level with y0.
    const float y1 = -(y0 + 0.08f * F);
    B.shapes.emplace_back(Polyline{{{cx - hw, y1}, {cx + hw, y1}}, t});
    B.shapes.emplace_back(
        Polyline{{{cx + hw - 0.12f * F, y1 - 0.08f * F}, {cx + hw, y1}, {cx + hw - 0.12f * F, y1 + 0.08f * F}}, t});
  } else if (accent == "dot") {
    B.shapes.emplace_back(FilledCircle{{cx, -(y0 + 0.06f * F)}, 0.055f * F});
  } else if (accent == "ddot") {
    B.shapes.emplace_back(FilledCircle{{cx - 0.12f * F, -(y0 + 0.06f * F)}, 0.055f * F});
    B.shapes.emplace_back(FilledCircle{{cx + 0.12f * F, -(y0 + 0.06f * F)}, 0.055f * F});
  } else if (accent == "ring") {
    B.shapes.emplace_back(CircleOutline{{cx, -(y0 + 0.09f * F)}, 0.08f * F, 0.8f * t});
  } else {
    // Any other name, the empty one included, is a tilde.
    Polyline wave{{}, t};
    // Thirteen points trace one full sine period, crest first: k = 3 lies 0.14 F above y0, k = 9
    // only 0.02 F above it.
    for (int k = 0; k <= 12; ++k)
      wave.points.push_back({cx - hw + 2 * hw * static_cast<float>(k) / 12,
                             -(y0 + 0.08f * F) - 0.06f * F * static_cast<float>(std::sin(k * std::numbers::pi / 6))});
    B.shapes.emplace_back(std::move(wave));
  }
  // One allowance serves every accent, so the height does not depend on which is drawn. The width
  // stays the body's, even where the accent is wider.
  B.height = std::max(B.height, y0 + 0.22f * F);
  // Cleared so that an outer accent or script does not add the slant correction again.
  B.single_char = false;
  return B;
}

}  // namespace ov
