/*
 * Adds wrapped text, links, tooltips, frames and simple grids on top of ImGui, with sizes mostly
 * given in points and turned into pixels by px. Text helpers lay out and measure first, then
 * register an item with the toolkit and draw it only if it is visible. Scope objects and the cell
 * pair change the current window's right edge or draw list and put it back when they close, so
 * they must close in reverse order. File-level state collects the shown text between capture_begin
 * and capture_end, and the soonest repaint asked for until the window loop takes it.
 */
#include "desktop/internal/ui_layout.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "base/text.h"
#include "desktop/internal/ui_fonts.h"

namespace ov::ui {
namespace {

bool g_capturing = false;
std::vector<CapturedText> g_captured;
// Seconds until the soonest repaint asked for; a negative value means no request.
double g_repaint_after = -1.0;

// A piece of text with its place in the layout. begin and end point into the run's own string, so
// the runs must stay unchanged until the pieces are drawn; x is counted from the left edge of the
// text.
struct Placed {
  ImFont* font;
  float size_px;
  ImU32 color;
  bool italic;
  const char* begin;
  const char* end;
  float x;
  size_t line;
};

// Font metrics belong to the baked size and are scaled to the drawn one: an ascent of 16 at size
// 20 is 8 when drawn at 10.
float ascent_of(ImFont* f, float size_px) { return f->Ascent * (size_px / f->FontSize); }
// The toolkit stores the descent as a negative number; the sign is turned so that line heights can
// add it.
float descent_of(ImFont* f, float size_px) { return -f->Descent * (size_px / f->FontSize); }

float text_width(ImFont* f, float size_px, const char* b, const char* e) {
  return f->CalcTextSizeA(size_px, FLT_MAX, 0.0f, b, e).x;
}

struct CellSave {
  float content;
  float work;
};
// A stack, so a cell may hold a grid of its own; the last entry belongs to the innermost open
// cell.
std::vector<CellSave> g_cells;

}  // namespace

void capture_begin() {
  g_capturing = true;
  g_captured.clear();
}

std::vector<CapturedText> capture_end() {
  g_capturing = false;
  std::vector<CapturedText> out = std::move(g_captured);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly.
  g_captured.clear();
  return out;
}

// Takes the rectangle of the last item, so it must follow that item's ItemAdd before another item
// is submitted.
void capture(std::string_view text) {
  if (!g_capturing) return;
  const ImRect& r = GImGui->LastItemData.Rect;
  g_captured.push_back(CapturedText{std::string(text), r.Min, r.Max});
}

void repaint_after(double seconds) {
  if (seconds < 0) seconds = 0;
  // The soonest request wins: 0.45 followed by 1/60 leaves 1/60, and a later 0.45 changes nothing.
  if (g_repaint_after < 0 || seconds < g_repaint_after) g_repaint_after = seconds;
}

// Taking the request also clears it, so anything animated has to ask again in each frame it draws.
double take_repaint_after() {
  double r = g_repaint_after;
  g_repaint_after = -1.0;
  return r;
}

// Works in three passes: split the runs into pieces with a line and an x, work out each line's
// height and baseline, then register one item for the whole block and draw the pieces.
void rich_text(const std::vector<Run>& runs, float wrap_width) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  if (window->SkipItems) return;
  float avail = std::max(1.0f, width_left());
  float wrap = wrap_width > 0 ? std::min(wrap_width, avail) : avail;
  // The floor of 20 points keeps a very narrow column from breaking nearly every word into
  // characters, even if the text then runs past the space left.
  wrap = std::max(wrap, px(20));

  std::vector<Placed> placed;
  float x = 0;
  size_t line = 0;
  std::string all;
  // Pieces of one run that follow each other on a line are drawn as one text: the toolkit
  // snaps every text's start to a whole pixel, which would make word gaps uneven.
  auto place = [&placed](const Placed& pc) {
    if (!placed.empty()) {
      Placed& last = placed.back();
      if (last.end == pc.begin && last.line == pc.line && last.font == pc.font && last.size_px == pc.size_px &&
          last.color == pc.color && last.italic == pc.italic) {
        last.end = pc.end;
        return;
      }
    }
    placed.push_back(pc);
  };
  for (const Run& run : runs) {
    all += run.text;
    ImFont* font = font_for(run.family, run.size);
    // The run's text is already in `all`, so it is still captured although nothing of it is drawn.
    if (!font) continue;
    const float size_px = px(run.size);
    const char* p = run.text.data();
    const char* end = p + run.text.size();
    while (p < end) {
      if (*p == '\n') {
        ++line;
        x = 0;
        ++p;
        continue;
      }
      const bool blank = (*p == ' ' || *p == '\t');
      const char* q = p;
      while (q < end && *q != '\n' && ((*q == ' ' || *q == '\t') == blank)) ++q;
      float w = text_width(font, size_px, p, q);
      if (blank) {
        // Blanks at the start of a line are dropped. Elsewhere they may pass the wrap width, and
        // the next word then moves to a new line.
        if (x > 0) {
          place({font, size_px, run.color, run.italic, p, q, x, line});
          x += w;
        }
      } else if (x + w <= wrap || (x == 0 && w <= wrap)) {
        place({font, size_px, run.color, run.italic, p, q, x, line});
        x += w;
      } else if (w <= wrap) {
        // With a wrap of 100 and x at 80, a word 30 wide lands here: it starts the next line and
        // leaves x at 30.
        ++line;
        place({font, size_px, run.color, run.italic, p, q, 0, line});
        x = w;
      } else {
        // A word wider than a line: break it between characters.
        const char* c = p;
        while (c < q) {
          // Limited to the bytes left in the word, so a character cut short at its end isn't read
          // past q.
          const char* n = c + std::min<size_t>(utf8_sequence_length(static_cast<unsigned char>(*c)),
                                               static_cast<size_t>(q - c));
          float cw = text_width(font, size_px, c, n);
          // The x > 0 test lets a character wider than the whole line stand alone instead of
          // starting empty lines before it.
          if (x > 0 && x + cw > wrap) {
            ++line;
            x = 0;
          }
          place({font, size_px, run.color, run.italic, c, n, x, line});
          x += cw;
          c = n;
        }
      }
      p = q;
    }
  }
  // Line metrics: every piece of a line sits on the line's common baseline.
  const size_t lines = line + 1;
  std::vector<float> asc(lines, 0.0f), desc(lines, 0.0f), right(lines, 0.0f);
  // Each line starts with the metrics of the first run, so an empty line, as in the middle of
  // "a\n\nb", still has a height.
  ImFont* first_font = runs.empty() ? nullptr : font_for(runs.front().family, runs.front().size);
  if (first_font) {
    float s = px(runs.front().size);
    for (size_t i = 0; i < lines; ++i) {
      asc[i] = ascent_of(first_font, s);
      desc[i] = descent_of(first_font, s);
    }
  }
  for (const Placed& pc : placed) {
    // Ascent and descent are maximised separately: pieces of 12 + 4 and 18 + 3 make a line of 18 +
    // 4 = 22.
    asc[pc.line] = std::max(asc[pc.line], ascent_of(pc.font, pc.size_px));
    desc[pc.line] = std::max(desc[pc.line], descent_of(pc.font, pc.size_px));
    const char* e = pc.end;
    while (e > pc.begin && (e[-1] == ' ' || e[-1] == '\t')) --e;  // trailing blanks take no room
    if (e > pc.begin) right[pc.line] = std::max(right[pc.line], pc.x + text_width(pc.font, pc.size_px, pc.begin, e));
  }
  std::vector<float> top(lines, 0.0f);
  float height = 0, width = 0;
  for (size_t i = 0; i < lines; ++i) {
    // Each top is the sum of the heights before it: lines of 22 and 18 start at 0 and 22, and the
    // block is 40 high.
    top[i] = height;
    height += asc[i] + desc[i];
    width = std::max(width, right[i]);
  }

  // Read before ItemSize moves the cursor. The base offset lines the text up with framed widgets
  // on the same row.
  ImVec2 pos(window->DC.CursorPos.x, window->DC.CursorPos.y + window->DC.CurrLineTextBaseOffset);
  ImRect bb(pos, ImVec2(pos.x + width, pos.y + height));
  ImGui::ItemSize(ImVec2(width, height), 0.0f);
  const bool visible = ImGui::ItemAdd(bb, 0);
  // Captured before the visibility test, so text scrolled out of view is recorded too.
  capture(all);
  if (!visible) return;

  ImDrawList* dl = window->DrawList;
  for (const Placed& pc : placed) {
    float baseline = pos.y + top[pc.line] + asc[pc.line];
    // AddText wants the top left corner, so a smaller font starts lower: with the line's ascent at
    // 18 and its own at 12, it begins 6 below the line's top.
    ImVec2 at(pos.x + pc.x, baseline - ascent_of(pc.font, pc.size_px));
    // Marks where this text's vertices begin, so the slant moves no others; a point 10 pixels
    // above the baseline shifts right by 2.
    int first_vtx = dl->VtxBuffer.Size;
    dl->AddText(pc.font, pc.size_px, at, pc.color, pc.begin, pc.end);
    if (pc.italic) {
      // A slant of about 11 degrees around the baseline.
      for (int v = first_vtx; v < dl->VtxBuffer.Size; ++v)
        dl->VtxBuffer[v].pos.x += (baseline - dl->VtxBuffer[v].pos.y) * 0.2f;
    }
  }
}

void text(std::string_view s, TextStyle style, ImU32 color, bool italic) {
  text(s, style.family, style.size, color, italic);
}

void text(std::string_view s, FontFamily family, float size, ImU32 color, bool italic) {
  rich_text({Run{std::string(s), family, size, color, italic}});
}

ImVec2 measure(std::string_view s, FontFamily family, float size) {
  ImFont* f = font_for(family, size);
  if (!f) return ImVec2(0, 0);
  return f->CalcTextSizeA(px(size), FLT_MAX, 0.0f, s.data(), s.data() + s.size());
}

std::string cut_text(std::string_view s, size_t max_chars) {
  size_t chars = 0;
  size_t i = 0;
  while (i < s.size()) {
    // Tested before another character is taken, so a text of exactly max_chars comes back whole;
    // "abcdef" cut at 3 gives "abc …".
    if (chars == max_chars) return std::string(s.substr(0, i)) + " \u2026";
    i += std::min(utf8_sequence_length(static_cast<unsigned char>(s[i])), s.size() - i);
    ++chars;
  }
  return std::string(s);
}

std::string shorten_text(std::string_view s, size_t max_chars) {
  std::vector<size_t> starts;  // byte offset of every character
  for (size_t i = 0; i < s.size(); i += std::min(utf8_sequence_length(static_cast<unsigned char>(s[i])), s.size() - i))
    starts.push_back(i);
  if (starts.size() <= max_chars) return std::string(s);
  // Two thirds of the limit go to the start and the rest to the end: for 100 characters and a
  // limit of 30, the first 20 and the last 10 stay. The ellipsis and the count come on top of the
  // limit.
  const size_t head = max_chars * 2 / 3, tail = max_chars - head;
  return std::string(s.substr(0, starts[head])) + " \u2026 " + std::string(s.substr(starts[starts.size() - tail])) +
         " (" + std::to_string(starts.size()) + " characters)";
}

namespace {

// Tries ever longer starts until one is too wide and returns the last that fitted. If none fits,
// the result is the bare ellipsis, even where that is wider than width_px.
template <typename WidthOf>
std::string fit_text_by(std::string_view s, float width_px, WidthOf width_of) {
  if (width_of(s) <= width_px) return std::string(s);
  // The longest start of whole characters that fits with the ellipsis after it.
  std::string best = "\u2026";
  size_t i = 0;
  while (i < s.size()) {
    i += std::min(utf8_sequence_length(static_cast<unsigned char>(s[i])), s.size() - i);
    if (i < s.size() && s[i - 1] == ' ') continue;  // never "word …"
    std::string candidate = std::string(s.substr(0, i)) + "\u2026";
    if (width_of(candidate) > width_px) break;
    best = std::move(candidate);
  }
  return best;
}

}  // namespace

std::string fit_text(std::string_view s, float width_px) {
  return fit_text_by(s, width_px,
                     [](std::string_view t) { return ImGui::CalcTextSize(t.data(), t.data() + t.size()).x; });
}

std::string fit_text(std::string_view s, float width_px, TextStyle style) {
  ImFont* f = font_for(style);
  if (!f) return fit_text(s, width_px);
  const float size_px = px(style.size);
  return fit_text_by(s, width_px, [&](std::string_view t) {
    return f->CalcTextSizeA(size_px, FLT_MAX, 0.0f, t.data(), t.data() + t.size()).x;
  });
}

bool link(std::string_view s, TextStyle style, ImU32 color) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  if (window->SkipItems) return false;
  ImFont* f = font_for(style);
  if (!f) return false;
  const float size_px = px(style.size);
  ImVec2 ts = f->CalcTextSizeA(size_px, FLT_MAX, 0.0f, s.data(), s.data() + s.size());
  // The ID comes from the text, so equal links in one window need different IDs pushed around
  // them.
  ImGuiID id = window->GetID(s.data(), s.data() + s.size());
  ImVec2 pos(window->DC.CursorPos.x, window->DC.CursorPos.y + window->DC.CurrLineTextBaseOffset);
  ImRect bb(pos, ImVec2(pos.x + ts.x, pos.y + ts.y));
  ImGui::ItemSize(ts, 0.0f);
  const bool visible = ImGui::ItemAdd(bb, id);
  capture(s);
  if (!visible) return false;
  bool hovered = false, held = false;
  bool pressed = ImGui::ButtonBehavior(bb, id, &hovered, &held);
  window->DrawList->AddText(f, size_px, pos, color, s.data(), s.data() + s.size());
  if (hovered) {
    // The underline sits 1.5 points below the baseline, and at least one pixel.
    float y = pos.y + ascent_of(f, size_px) + std::max(1.0f, px(1.5f));
    window->DrawList->AddLine(ImVec2(pos.x, y), ImVec2(pos.x + ts.x, y), color, std::max(1.0f, px(1)));
    ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
  }
  return pressed;
}

// Call right after the item it describes. One set of statics serves all callers, as it follows
// only the item hovered last.
void hover_text(std::string_view s, HoverPlace place) {
  static ImGuiID last_id = 0;
  static ImVec2 last_min;
  static int last_frame = -10;
  static double since = 0;
  if (!ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) return;
  ImGuiContext& g = *GImGui;
  ImGuiID id = g.LastItemData.ID;
  ImVec2 min = g.LastItemData.Rect.Min;
  double now = ImGui::GetTime();
  // Position is compared as well as ID because plain text items all have ID 0. A gap of more than
  // one frame means the pointer had left, so the delay starts over.
  if (id != last_id || min.x != last_min.x || min.y != last_min.y || g.FrameCount - last_frame > 1) {
    last_id = id;
    last_min = min;
    since = now;
  }
  last_frame = g.FrameCount;
  constexpr double DELAY = 0.45;
  if (now - since < DELAY) {
    // The window may sleep while the pointer rests, so the remaining time is asked for: 0.2
    // seconds in, a repaint is due in 0.25.
    repaint_after(DELAY - (now - since));
    return;
  }
  if (place == HoverPlace::LeftOfItem)
    ImGui::SetNextWindowPos(ImVec2(min.x - ImGui::GetStyle().ItemSpacing.x, min.y), ImGuiCond_Always,
                            ImVec2(1.0f, 0.0f));
  ImGui::BeginTooltip();
  ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + px(420));
  ImGui::TextUnformatted(s.data(), s.data() + s.size());
  ImGui::PopTextWrapPos();
  ImGui::EndTooltip();
}

void spinner(float size, ImU32 color) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  if (window->SkipItems) return;
  const float side = px(size);
  ImVec2 pos = window->DC.CursorPos;
  ImRect bb(pos, ImVec2(pos.x + side, pos.y + side));
  ImGui::ItemSize(bb.GetSize(), 0.0f);
  if (!ImGui::ItemAdd(bb, 0)) return;
  const float t = static_cast<float>(ImGui::GetTime());
  // The 2 points taken off leave room for half the stroke's width, which lies outside the path.
  const float radius = side * 0.5f - px(2);
  const ImVec2 c(pos.x + side * 0.5f, pos.y + side * 0.5f);
  // Five radians a second is a full turn in about 1.26 seconds.
  const float start = t * 5.0f;
  window->DrawList->PathArcTo(c, radius, start, start + 4.2f, 24);
  window->DrawList->PathStroke(color, 0, std::max(1.5f, px(2.5f)));
  repaint_after(1.0 / 60.0);
}

void space(float points) {
  // The gap between two items grows by `points`: the item spacing stays as it is.
  const float h = px(points);
  const float spacing = ImGui::GetStyle().ItemSpacing.y;
  // The dummy brings its own item spacing: with a spacing of 7 and h of 15 it is 8 high and moves
  // the cursor by 15. A smaller h can't be made that way, so the cursor is moved directly.
  if (h >= spacing)
    ImGui::Dummy(ImVec2(0.0f, h - spacing));
  else if (h > 0)
    ImGui::SetCursorPosY(ImGui::GetCursorPosY() + h);
}

// Takes a screen x in pixels. Both rectangles are changed because width_left and the toolkit's
// widgets don't all read the same one.
Region::Region(float right) {
  ImGuiWindow* w = ImGui::GetCurrentWindow();
  saved_content_ = w->ContentRegionRect.Max.x;
  saved_work_ = w->WorkRect.Max.x;
  w->ContentRegionRect.Max.x = right;
  w->WorkRect.Max.x = right;
}

Region::~Region() {
  ImGuiWindow* w = ImGui::GetCurrentWindow();
  w->ContentRegionRect.Max.x = saved_content_;
  w->WorkRect.Max.x = saved_work_;
}

float width_left() { return ImGui::GetContentRegionAvail().x; }

FrameStyle card_style(const Palette& p) {
  FrameStyle s;
  s.fill = to_u32(p.card);
  s.stroke = to_u32(p.border);
  s.stroke_width = 1.0f;
  s.rounding = 10.0f;
  s.margin_left = s.margin_right = s.margin_top = s.margin_bottom = 16.0f;
  return s;
}

// The height is known only once the content is drawn, so content goes to channel 1 and the
// destructor puts the background into channel 0. The width is in pixels, unlike the margins, which
// are in points.
Frame::Frame(const FrameStyle& style, float width) : style_(style) {
  width_ = width > 0 ? width : width_left();
  origin_ = ImGui::GetCursorScreenPos();
  ImDrawList* dl = ImGui::GetWindowDrawList();
  splitter_.Split(dl, 2);
  splitter_.SetCurrentChannel(dl, 1);
  ImGui::SetCursorScreenPos(ImVec2(origin_.x + px(style.margin_left), origin_.y + px(style.margin_top)));
  ImGui::BeginGroup();
  region_ = new Region(origin_.x + width_ - px(style.margin_right));
}

Frame::~Frame() {
  delete region_;
  ImGui::EndGroup();
  // After EndGroup the last item is the whole group, so this is the bottom of all the content.
  const float content_bottom = ImGui::GetItemRectMax().y;
  const float height = std::max(content_bottom - origin_.y, px(style_.margin_top)) + px(style_.margin_bottom);
  ImDrawList* dl = ImGui::GetWindowDrawList();
  splitter_.SetCurrentChannel(dl, 0);
  const ImVec2 max(origin_.x + width_, origin_.y + height);
  const float rounding = px(style_.rounding);
  if (style_.fill) dl->AddRectFilled(origin_, max, style_.fill, rounding);
  if (style_.stroke) {
    float w = std::max(1.0f, px(style_.stroke_width));
    dl->AddRect(ImVec2(origin_.x + 0.5f, origin_.y + 0.5f), ImVec2(max.x - 0.5f, max.y - 0.5f),
                style_.stroke, rounding, 0, w);
  }
  splitter_.Merge(dl);
  // The frame is submitted again as one item from its origin, so what follows is laid out below
  // its margins too.
  ImGui::SetCursorScreenPos(origin_);
  ImGui::Dummy(ImVec2(width_, height));
}

Dimmed::Dimmed(float alpha)
    : list_(ImGui::GetWindowDrawList()), first_vertex_(list_->VtxBuffer.Size), alpha_(std::clamp(alpha, 0.0f, 1.0f)) {}

Dimmed::~Dimmed() {
  // Vertices are only appended while the scope runs (a frame inside merges its channels before
  // it closes), so the scope's own are the ones from the first to the last.
  for (int i = first_vertex_; i < list_->VtxBuffer.Size; ++i) {
    ImU32& c = list_->VtxBuffer[i].col;
    const ImU32 a = (c >> IM_COL32_A_SHIFT) & 0xFF;
    // Rounds to nearest: 255 at an alpha of 0.5 becomes 128. Only this draw list is dimmed; child
    // windows have lists of their own.
    const ImU32 scaled = static_cast<ImU32>(static_cast<float>(a) * alpha_ + 0.5f);
    c = (c & ~IM_COL32_A_MASK) | (scaled << IM_COL32_A_SHIFT);
  }
}

Flow::Flow() : spacing_(ImGui::GetStyle().ItemSpacing.x) {}

// Call just before each item. The cursor is already on a new row, and SameLine brings it back if
// the item fits: after one ending at 200 with spacing 8, a width of 60 needs the right edge at
// 268, give or take half a pixel.
void Flow::next(float item_width) {
  if (!first_) {
    const float x = ImGui::GetItemRectMax().x + spacing_;
    const float right = ImGui::GetCurrentWindow()->ContentRegionRect.Max.x;
    if (x + item_width <= right + 0.5f) ImGui::SameLine(0.0f, spacing_);
  }
  first_ = false;
}

float button_width(std::string_view label, float min_width) {
  // The last argument leaves out anything after "##", which isn't drawn.
  ImVec2 ts = ImGui::CalcTextSize(label.data(), label.data() + label.size(), true);
  return std::max(ts.x + ImGui::GetStyle().FramePadding.x * 2.0f, min_width);
}

int grid_columns(float width_pixels, float cell_points, int max_columns) {
  // At scale 1, 700 pixels and cells of 200 points give 3 columns; less than one cell still gives
  // 1.
  int n = static_cast<int>(std::floor(width_pixels / px(cell_points)));
  return std::clamp(n, 1, max_columns);
}

void begin_cell(float left, float width) {
  ImGuiWindow* w = ImGui::GetCurrentWindow();
  g_cells.push_back({w->ContentRegionRect.Max.x, w->WorkRect.Max.x});
  ImGui::BeginGroup();
  w->ContentRegionRect.Max.x = left + width;
  w->WorkRect.Max.x = left + width;
}

// Must pair with begin_cell. `bottom` only ever grows, so passing the same variable for each cell
// of a row yields the lowest edge.
void end_cell(float* bottom) {
  ImGuiWindow* w = ImGui::GetCurrentWindow();
  w->ContentRegionRect.Max.x = g_cells.back().content;
  w->WorkRect.Max.x = g_cells.back().work;
  g_cells.pop_back();
  ImGui::EndGroup();
  *bottom = std::max(*bottom, ImGui::GetItemRectMax().y);
}

}  // namespace ov::ui
