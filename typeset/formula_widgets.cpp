// The formula and condition widgets.
//
// [SECTION] Lines and shrinking
// [SECTION] Painting
// [SECTION] Widgets
#include "typeset/formula_widgets.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "typeset/math_fonts.h"
#include "typeset/math_tree.h"
#include "typeset/typeset.h"

namespace ov {

// [SECTION] Lines and shrinking ----------------------------------------------------------------

namespace {

// A space wide enough to break a line at (the 1-em spaces between a formula's parts).
bool is_break_space(const Json& node) {
  // The node check comes first because the rest reads items()[0] and the node's argument. The 0.99
  // bound leaves room for rounding in a 1-em space, while a 0.5-em space never breaks a line.
  if (!is_math_node(node) || node.items()[0].as_string() != "s") return false;
  const Json& em = math_arg(node, 1);
  return em.is_number() && em.as_double() >= 0.99;
}

Json group_of(JsonArray elements) { return Json(JsonArray{Json("g"), Json(std::move(elements))}); }

// Cuts only at the top level of a group: a space nested deeper is not seen, and a tree that is not
// a group comes back whole as its single chunk. With S for a break space, the elements a S b S S c
// give the chunks [a], [b] and [S c].
std::vector<Json> chunks_of(const Json& math) {
  const bool group = is_math_node(math) && math.items()[0].as_string() == "g" && math_arg(math, 1).is_array();
  if (!group) return {math};
  std::vector<Json> chunks;
  JsonArray chunk;
  for (const Json& element : math_arg(math, 1).items()) {
    // A break space ends a chunk and is dropped; one that would start a chunk stays in it.
    if (is_break_space(element) && !chunk.empty()) {
      chunks.push_back(group_of(std::move(chunk)));
      // The moved-from array has no guaranteed content, so it is cleared before it collects the
      // next chunk.
      chunk.clear();
      continue;
    }
    chunk.push_back(element);
  }
  if (!chunk.empty()) chunks.push_back(group_of(std::move(chunk)));
  return chunks;
}

}  // namespace

// Keeps the tree as it is when it fits; otherwise fills lines greedily with chunks, each measured
// on its own, then typesets every line again as one group.
std::vector<FormulaBox> formula_lines(const TypesetContext& ctx, const Json& math, float size, float avail) {
  std::vector<FormulaBox> lines;
  FormulaBox whole = typeset_formula(ctx, math, size, true);
  if (whole.width <= avail) {
    lines.push_back(std::move(whole));
    return lines;
  }
  std::vector<JsonArray> filled;
  JsonArray line;
  float acc = 0;
  for (Json& chunk : chunks_of(math)) {
    const float w = typeset_formula(ctx, chunk, size, true).width;
    // The `size` term is the 1-em space that would join the chunk to the line. At size 20 and
    // avail 300, a line of 180 takes a chunk of 100 (exactly 300) but not one of 110. An empty
    // line takes its chunk however wide, so no empty line is stored.
    if (!line.empty() && avail < size + acc + w) {
      filled.push_back(std::move(line));
      line.clear();
      acc = 0;
    }
    if (!line.empty()) {
      // Puts back the space chunks_of dropped, as 1 em even where the original was wider.
      line.push_back(Json(JsonArray{Json("s"), Json::number_text("1.0")}));
      acc += size;
    }
    line.push_back(std::move(chunk));
    acc += w;
  }
  if (!line.empty()) filled.push_back(std::move(line));
  for (JsonArray& elements : filled) {
    const Json node = group_of(std::move(elements));
    FormulaBox box = typeset_formula(ctx, node, size, true);
    // Shrinks a line that is still too wide, to no less than 0.7 of the size: 400 wide in 300
    // gives 0.75, but 600 in 300 stops at 0.7 and may stay wider than avail.
    if (box.width > avail) box = typeset_formula(ctx, node, size * std::max(avail / box.width, 0.7f), true);
    lines.push_back(std::move(box));
  }
  return lines;
}

// A condition is never broken, only shrunk, down to three quarters: at size 16, a box 200 wide in
// 180 is set at 14.4, and none goes below 12.
FormulaBox condition_box(const TypesetContext& ctx, const Json& tree, float size, float avail) {
  FormulaBox box = typeset_formula(ctx, tree, size, false);
  if (box.width > avail) {
    const float z = std::max(size * avail / box.width, 0.75f * size);
    box = typeset_formula(ctx, tree, z, false);
  }
  return box;
}

// [SECTION] Painting --------------------------------------------------------------------------

void paint_shapes(ImDrawList& painter, float x, float y, const std::vector<BoxShape>& shapes, Colour colour) {
  // Shapes are relative to the box's origin, so (x, y) must be the left end of the baseline on
  // screen, not the box's top-left corner.
  auto at = [&](Point p) { return ImVec2(p.x + x, p.y + y); };
  for (const BoxShape& shape : shapes) {
    if (const auto* t = std::get_if<TextShape>(&shape)) {
      ImFont* font = math_font(t->family, t->size);
      if (!font || t->text.empty()) continue;
      // A text colour of 0 means none of its own and takes `colour`; the other shapes carry no
      // colour and always use it.
      painter.AddText(font, t->size, at(t->top_left), t->colour ? t->colour : colour, t->text.data(),
                      t->text.data() + t->text.size());
    } else if (const auto* r = std::get_if<FilledRect>(&shape)) {
      painter.AddRectFilled(at(r->min), at(r->max), colour);
    } else if (const auto* p = std::get_if<Polyline>(&shape)) {
      std::vector<ImVec2> points;
      points.reserve(p->points.size());
      for (Point q : p->points) points.push_back(at(q));
      painter.AddPolyline(points.data(), static_cast<int>(points.size()), colour, ImDrawFlags_None, p->stroke);
    } else if (const auto* c = std::get_if<FilledCircle>(&shape)) {
      painter.AddCircleFilled(at(c->centre), c->radius, colour);
    } else if (const auto* o = std::get_if<CircleOutline>(&shape)) {
      // Zero segments lets ImGui choose the count from the radius.
      painter.AddCircle(at(o->centre), o->radius, colour, 0, o->stroke);
    }
  }
}

// [SECTION] Widgets ---------------------------------------------------------------------------

namespace {

float points_to_pixels(float points) { return points * math_font_scale(); }

float available_width() {
  // The floor keeps a very narrow or used-up region from driving the line breaking and shrinking;
  // the formula is then laid out wider than the region.
  return std::max(ImGui::GetContentRegionAvail().x, points_to_pixels(MIN_FORMULA_AVAIL));
}

// One box as an item of its own: `pad` above and below, painted clipped to its rectangle
// grown by 2 (strokes and slanted glyphs may reach past the box) within the area's clip.
void draw_box_item(const FormulaBox& box, float avail, float pad, Colour colour) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const ImVec2 pos = window->DC.CursorPos;
  const ImVec2 size(std::min(box.width, avail), box.height + box.depth + 2 * pad);
  const ImRect rect(pos, ImVec2(pos.x + size.x, pos.y + size.y));
  // The layout advances before the visibility test, so a box scrolled out of view still takes its
  // space and the scroll height stays the same.
  ImGui::ItemSize(size, 0.0f);
  if (!ImGui::ItemAdd(rect, 0)) return;
  ImDrawList& painter = *window->DrawList;
  painter.PushClipRect(ImVec2(rect.Min.x - 2, rect.Min.y - 2), ImVec2(rect.Max.x + 2, rect.Max.y + 2), true);
  // Shapes hang from the baseline, which lies the padding plus the box's height below the item's
  // top.
  paint_shapes(painter, rect.Min.x, rect.Min.y + pad + box.height, box.shapes, colour);
  painter.PopClipRect();
}

}  // namespace

// False means there is no valid tree and nothing was drawn, so the caller can show something else.
// A skipped window still returns true, since the tree itself is valid.
bool draw_formula_tree(const Json* math, Colour colour) {
  if (!math || math->is_null() || !check_math_node(*math)) return false;
  if (ImGui::GetCurrentWindow()->SkipItems) return true;
  const TypesetContext ctx{toolkit_formula_fonts(), colour, colour};
  const float avail = available_width();
  for (const FormulaBox& line : formula_lines(ctx, *math, points_to_pixels(FORMULA_SIZE), avail))
    draw_box_item(line, avail, 2, colour);
  return true;
}

void draw_condition_formula(const Json& tree, Colour colour) {
  if (ImGui::GetCurrentWindow()->SkipItems) return;
  const TypesetContext ctx{toolkit_formula_fonts(), colour, colour};
  const float avail = available_width();
  draw_box_item(condition_box(ctx, tree, points_to_pixels(CONDITION_SIZE), avail), avail, 1, colour);
}

}  // namespace ov
