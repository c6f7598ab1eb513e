// The box model's operations: appending a box into another and setting a run of text.
#include "typeset/formula_box.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cmath>

#include "base/text.h"

namespace ov {
namespace {

// Characters that make a run reach cap height, and that make it reach below the baseline.
// The extents are fixed fractions of the size, not the font's ink: rows of formulas then line
// up the same in every font and at every size.
constexpr std::u32string_view TALL_CHARS = U"bdfhklt()[]{}|/∑∏∫√‖⌊⌋⌈⌉ℓ∂";
constexpr std::u32string_view DEEP_CHARS = U"gjpqyβγζημξρφχψ()[]{}|/,;∫⌊⌋";

bool is_tall(char32_t c) {
  if (c >= U'0' && c <= U'9') return true;
  if (u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_UPPERCASE)) return true;
  return TALL_CHARS.find(c) != std::u32string_view::npos;
}

bool is_deep(char32_t c) { return DEEP_CHARS.find(c) != std::u32string_view::npos; }

Point moved(Point p, float dx, float dy) { return {p.x + dx, p.y + dy}; }

}  // namespace

const char* math_family_name(MathFamily family) {
  switch (family) {
    case MathFamily::Math: return "math";
    case MathFamily::MathIt: return "math-it";
    case MathFamily::MathBf: return "math-bf";
    case MathFamily::Prose: return "prose";
  }
  return "math";
}

void append_box(FormulaBox& parent, FormulaBox&& child, float dx, float dy) {
  // A NaN extent of the child leaves the parent's as it was (max would take either side).
  const float h = child.height - dy, d = child.depth + dy;
  if (!std::isnan(h)) parent.height = std::max(parent.height, h);
  if (!std::isnan(d)) parent.depth = std::max(parent.depth, d);
  parent.shapes.reserve(parent.shapes.size() + child.shapes.size());
  for (BoxShape& shape : child.shapes) {
    std::visit(
        [&](auto& s) {
          using S = std::decay_t<decltype(s)>;
          if constexpr (std::is_same_v<S, TextShape>) {
            s.top_left = moved(s.top_left, dx, dy);
          } else if constexpr (std::is_same_v<S, FilledRect>) {
            s.min = moved(s.min, dx, dy);
            s.max = moved(s.max, dx, dy);
          } else if constexpr (std::is_same_v<S, Polyline>) {
            for (Point& p : s.points) p = moved(p, dx, dy);
          } else {
            s.centre = moved(s.centre, dx, dy);
          }
        },
        shape);
    parent.shapes.push_back(std::move(shape));
  }
}

void append_at(FormulaBox& parent, FormulaBox&& child, float& x) {
  const float w = child.width;
  append_box(parent, std::move(child), x, 0);
  x += w;
  parent.width = x;
}

void append_space(FormulaBox& parent, float width, float& x) {
  x += width;
  parent.width = x;
}

float script_size(const TypesetStyle& style) {
  const float half = 0.5f * style.base_size;
  if (std::isnan(half)) return 0.71f * style.size;
  return std::max(0.71f * style.size, half);
}

FormulaBox typeset_glyphs(const TypesetContext& ctx, std::string_view text, MathFamily family, float size,
                          Colour colour) {
  const TextMetrics m = ctx.fonts.measure(text, family, size);
  bool tall = false, deep = false;
  for (size_t i = 0; i < text.size();) {
    const char32_t c = next_code_point(text, i);
    tall = tall || is_tall(c);
    deep = deep || is_deep(c);
  }
  FormulaBox box;
  // A run with no glyph has no first baseline: it sits where a line of text would.
  const float ascent = !text.empty() && m.ascent > 0 ? m.ascent : 0.93f * size;
  box.shapes.push_back(TextShape{std::string(text), family, size, colour, Point{0, -ascent}});
  box.width = m.width;
  box.height = (tall ? 0.74f : 0.54f) * size;
  box.depth = (deep ? 0.22f : 0.02f) * size;
  return box;
}

}  // namespace ov
