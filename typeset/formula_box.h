// The formula typesetter's box model: the box every token-tree node becomes, the drawing items
// it carries, the style passed down a tree, and the fonts text is measured with.
//
// Lengths are single-precision logical pixels. A box's origin is the left end of its
// baseline; x grows to the right and y downward, so a point h above the baseline has y = -h.
// Layout needs only text metrics (FormulaFonts), never a toolkit frame, so it runs headless.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ov {

// The font families formulas are set in. Prose is the window's proportional family.
enum class MathFamily : uint8_t { Math, MathIt, MathBf, Prose };
const char* math_family_name(MathFamily family);  // "math", "math-it", "math-bf", "prose"

// Colours are packed as the toolkit packs them (ImU32: R in the low byte, A in the high).
using Colour = uint32_t;

struct TextMetrics {
  float width = 0;   // advance width of the run, no wrapping
  float ascent = 0;  // from the top of the laid-out run to the baseline of its first glyph
};

// Where text metrics come from: the toolkit's fonts in the window, a fixed table in tests.
class FormulaFonts {
 public:
  virtual ~FormulaFonts() = default;
  // Lays out `text` (valid UTF-8) on one line in `family` at `size` pixels. An empty text
  // measures 0 wide; its ascent is whatever the family's line puts above the baseline.
  virtual TextMetrics measure(std::string_view text, MathFamily family, float size) const = 0;
  // True when one of the family's own fonts draws `c` (not the toolkit's fallback box).
  virtual bool has_glyph(MathFamily family, char32_t c) const = 0;
};

struct Point {
  float x = 0, y = 0;
};

struct TextShape {
  std::string text;
  MathFamily family = MathFamily::Math;
  float size = 0;
  Colour colour = 0;
  Point top_left;  // the laid-out run's top-left corner
};
struct FilledRect {
  Point min, max;
};
struct Polyline {
  std::vector<Point> points;  // open path
  float stroke = 1;
};
struct FilledCircle {
  Point centre;
  float radius = 0;
};
struct CircleOutline {
  Point centre;
  float radius = 0;
  float stroke = 1;
};
using BoxShape = std::variant<TextShape, FilledRect, Polyline, FilledCircle, CircleOutline>;

struct FormulaBox {
  std::vector<BoxShape> shapes;  // drawn in order
  float width = 0;               // advance; set by the builder, never by append_box
  float height = 0;              // above the baseline
  float depth = 0;               // below the baseline
  bool single_char = false;      // only an identifier of exactly one character
};

struct TypesetStyle {
  float size = 0;
  float base_size = 0;   // the whole formula's size: scripts never fall below half of it
  bool display = false;  // display style: set for a whole formula, cleared in every part
};

struct TypesetContext {
  const FormulaFonts& fonts;
  Colour ink = 0xFFFFFFFF;   // every glyph but prose
  Colour text = 0xFFFFFFFF;  // prose ("t" nodes)
};

// An empty box `width` wide: a space.
inline FormulaBox space_box(float width) {
  FormulaBox b;
  b.width = width;
  return b;
}

// Moves the child's shapes into the parent shifted by (dx, dy) and widens the parent's
// height and depth to cover them. The parent's width is the caller's to advance.
void append_box(FormulaBox& parent, FormulaBox&& child, float dx, float dy);

// Appends `child` at the pen position x on the baseline and advances x and the width.
void append_at(FormulaBox& parent, FormulaBox&& child, float& x);
void append_space(FormulaBox& parent, float width, float& x);

// The size of scripts, limits, indices and text-style fraction parts.
float script_size(const TypesetStyle& style);

// One run of text in a family as a box: the run's baseline on y = 0, its width measured, its
// height and depth fixed fractions of the size chosen by the characters it holds.
FormulaBox typeset_glyphs(const TypesetContext& ctx, std::string_view text, MathFamily family, float size,
                          Colour colour);

}  // namespace ov
