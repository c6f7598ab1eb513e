// Small layout pieces that Dear ImGui 1.86 lacks and the pages need, each written once:
//
// - rich text: one paragraph of runs in different fonts, sizes and colours, wrapped at a
//   width (ImGui wraps one font at a time), with a synthetic slant for italic runs;
// - regions: a content column narrower than the window, so wrapping, "available width" and
//   full-width widgets stop at the column's right edge;
// - frames: boxes whose height follows their content, filled and stroked behind it after
//   the content is laid out (ImGui children need their height up front);
// - flows: rows that wrap to the next line when the next item does not fit;
// - links, hover texts with a short delay, a spinner;
// - a capture of every text drawn through this layer, for tests that read the window.
//
// Sizes given to this layer are logical points unless a name says pixels.
#pragma once

#ifndef OV_INSIDE_DESKTOP
#error "desktop/internal/ is the desktop layer's own: include the layer's public headers"
#endif

#include <imgui.h>

#include <string>
#include <string_view>
#include <vector>

#include "desktop/internal/theme.h"

namespace ov::ui {

// ---- Text capture ----------------------------------------------------------------------

// While a capture runs, every text drawn through this layer (labels, rich text, links,
// buttons, field contents) is appended to it, one entry per item, with the item's screen
// rectangle (where a test would click it).
struct CapturedText {
  std::string text;
  ImVec2 min, max;
};
void capture_begin();
std::vector<CapturedText> capture_end();
// Records `text` for the item just added.
void capture(std::string_view text);

// ---- Repaint requests ----------------------------------------------------------------------

// Asks the window to draw another frame within `seconds` even without input (spinners,
// delayed hover texts, the text cursor). The window layer reads and resets it every frame.
void repaint_after(double seconds);
double take_repaint_after();  // negative: nothing asked

// ---- Text --------------------------------------------------------------------------------

struct Run {
  std::string text;
  FontFamily family = FontFamily::Proportional;
  float size = BODY_TEXT.size;
  ImU32 color = 0;
  bool italic = false;
};

// Lays the runs out as one paragraph wrapped at `wrap_width` pixels (at most the width
// left in the region; 0 or less: the width left) and draws it as one item at the cursor.
// Words are broken between characters only when a word alone is wider than a line.
void rich_text(const std::vector<Run>& runs, float wrap_width = 0.0f);

// One run of text, wrapped at the width left.
void text(std::string_view s, TextStyle style, ImU32 color, bool italic = false);
void text(std::string_view s, FontFamily family, float size, ImU32 color, bool italic = false);

// Width and height in pixels of one line of text.
ImVec2 measure(std::string_view s, FontFamily family, float size);

// The whole part of an item's text, when it is longer than `max_chars` Unicode scalar
// values: its first `max_chars` and " …"; else the text itself.
std::string cut_text(std::string_view s, size_t max_chars);

// A text of more than `max_chars` characters as its start, " … ", its end and its length
// ("… (1048576 characters)"), at most `max_chars` characters of it kept; else the text
// itself. A message quoting a huge input stays a few lines long.
std::string shorten_text(std::string_view s, size_t max_chars);

// `s` when it fits in `width_px` pixels in the current font; else its longest start of whole
// characters that fits with "…" after it.
std::string fit_text(std::string_view s, float width_px);
// The same in the given style's face and size, as a link or label of that style draws it.
std::string fit_text(std::string_view s, float width_px, TextStyle style);

// A link: text that underlines when hovered and reports a click.
bool link(std::string_view s, TextStyle style, ImU32 color);

// Where a hover text shows: under the pointer (the toolkit's place), or left of the item with
// its top at the item's top, for an item in a column of its like (the result rows' Copy
// buttons), which a text under the pointer would cover the next of.
enum class HoverPlace { Pointer, LeftOfItem };

// A hover text for the last item, shown after the pointer rested on it for a moment.
void hover_text(std::string_view s, HoverPlace place = HoverPlace::Pointer);

// A turning arc, `size` points square.
void spinner(float size, ImU32 color);

// Vertical space.
void space(float points);

// ---- Regions ---------------------------------------------------------------------------

// Restricts the content of the current window to end at `right` (screen pixels): wrapping,
// the width left and full-width items stop there. Restored when the scope ends.
class Region {
 public:
  explicit Region(float right);
  ~Region();
  Region(const Region&) = delete;
  Region& operator=(const Region&) = delete;

 private:
  float saved_content_ = 0, saved_work_ = 0;
};

// The width left from the cursor to the region's right edge, in pixels.
float width_left();

// ---- Frames ------------------------------------------------------------------------------

struct FrameStyle {
  ImU32 fill = 0;         // 0: no fill
  ImU32 stroke = 0;       // 0: no stroke
  float stroke_width = 1.0f;
  float rounding = 0.0f;
  float margin_left = 0, margin_right = 0, margin_top = 0, margin_bottom = 0;
};

// The page card: fill `card`, stroke 1 in `border`, corners 10, margin 16.
FrameStyle card_style(const Palette& p);

// A frame as wide as `width` pixels (0 or less: the width left) whose height follows its
// content. Content is drawn between construction and destruction; the fill and stroke go
// behind it when the frame closes, and the frame then counts as one item.
class Frame {
 public:
  explicit Frame(const FrameStyle& style, float width = 0.0f);
  ~Frame();
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;

  // Screen rectangle of the frame, valid after it closed (see last_frame_rect).
 private:
  FrameStyle style_;
  ImVec2 origin_;
  float width_ = 0;
  ImDrawListSplitter splitter_;
  Region* region_ = nullptr;
};

// Everything drawn into the current window while it lives (text, frames, images, widgets) is
// shown at `alpha` of its own opacity: a part of the page that no longer holds.
class Dimmed {
 public:
  explicit Dimmed(float alpha);
  ~Dimmed();
  Dimmed(const Dimmed&) = delete;
  Dimmed& operator=(const Dimmed&) = delete;

 private:
  ImDrawList* list_;
  int first_vertex_;
  float alpha_;
};

// ---- Flows -------------------------------------------------------------------------------

// A row that wraps: call `next` with the width in pixels of each item before drawing it;
// the item goes on the same line when it fits before the region's right edge.
class Flow {
 public:
  Flow();
  void next(float item_width);

 private:
  bool first_ = true;
  float spacing_;
};

// Width of a button with `label` in the current font (pixels), at least `min_width`.
float button_width(std::string_view label, float min_width = 0.0f);

// ---- Grids -------------------------------------------------------------------------------

// Columns for a grid of cells at least `cell` points wide: the whole part of the width left
// divided by `cell`, between 1 and `max_columns`.
int grid_columns(float width_pixels, float cell_points, int max_columns);

// Lays `count` cells out in rows of `columns` equal columns separated by the item spacing;
// `draw(i)` draws cell i into its column. `row_gap` points of space follow each row.
template <class DrawCell>
void grid(size_t count, int columns, float row_gap, DrawCell&& draw);

// Internal to grid(): the column's left edge and width for one cell.
void begin_cell(float left, float width);
void end_cell(float* bottom);

template <class DrawCell>
void grid(size_t count, int columns, float row_gap, DrawCell&& draw) {
  if (columns < 1) columns = 1;
  const float gap = ImGui::GetStyle().ItemSpacing.x;
  const float left = ImGui::GetCursorScreenPos().x;
  const float total = width_left();
  const float col_w = (total - gap * static_cast<float>(columns - 1)) / static_cast<float>(columns);
  for (size_t start = 0; start < count; start += static_cast<size_t>(columns)) {
    const float top = ImGui::GetCursorScreenPos().y;
    float bottom = top;
    for (int c = 0; c < columns && start + static_cast<size_t>(c) < count; ++c) {
      ImGui::SetCursorScreenPos(ImVec2(left + static_cast<float>(c) * (col_w + gap), top));
      begin_cell(left + static_cast<float>(c) * (col_w + gap), col_w);
      draw(start + static_cast<size_t>(c));
      end_cell(&bottom);
    }
    ImGui::SetCursorScreenPos(ImVec2(left, top));
    ImGui::Dummy(ImVec2(total, bottom - top));
    space(row_gap);
  }
}

}  // namespace ov::ui
