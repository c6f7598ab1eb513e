// The side panel and the central page: search box and topic tree, the home and model pages,
// the capability page's cards, the result block, the figures and the About window.
#include <GLFW/glfw3.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cfloat>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "base/text.h"
#include "desktop/internal/app.h"
#include "desktop/internal/app_draw.h"
#include "desktop/internal/focus.h"
#include "desktop/internal/keys.h"
#include "desktop/internal/names.h"
#include "desktop/internal/ui_fonts.h"
#include "desktop/internal/ui_layout.h"
#include "reader/ask.h"

namespace ov {
namespace {

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

ImU32 col(Rgba c) { return to_u32(c); }

// The accent at a fraction of its strength, as the toolkit blends it (straight alpha).
ImU32 accent_fill(const Palette& p, bool dark) {
  Rgba a = p.accent;
  a.a = scaled(Rgba{0, 0, 0, a.a}, dark ? 0.22 : 0.10).a;
  return to_u32(a);
}

const IndexModel* geometry_catalog_model() { return find_catalog_model(load_catalog(), GEOMETRY_ID); }

size_t capability_count(const IndexModel& m) {
  size_t n = 0;
  for (const IndexTopic& t : m.topics) n += t.caps.size();
  return n;
}

bool same_capability(const SearchItem& item, std::string_view model_id, std::string_view key) {
  return item.model_id == model_id && item.key == key;
}

constexpr std::string_view INPUTS_CHANGED = "Inputs changed: press Compute";

// Text that sits beside buttons in a row starts where their labels do.
void align_to_buttons() { ImGui::AlignTextToFramePadding(); }

}  // namespace

void draw_section_label(std::string_view text, Rgba color) {
  ui::text(upper(text), FontFamily::Bold, 11.5f, col(color));
}

// ---- Side panel ---------------------------------------------------------------------------------

namespace {

// A refusal may quote what was typed, however long: a message shows at most this many
// characters (a few lines), its start and its end.
constexpr size_t MESSAGE_CHARS = 600;

// How long a Copy button says "Copied" after a click (seconds).
constexpr double COPIED_SECONDS = 1.5;

// A small button that puts `text` on the clipboard. The clipboard shows nothing, so for a
// moment after a click the button reads "Copied" (same identity, so it can be clicked again).
// The moment is kept in the toolkit's storage of the window, under the button's identity, like
// the open state of a tree node. With `top_right` the button ends at that point.
void copy_button(std::string_view label, std::string_view hover, const std::string& text,
                 std::optional<ImVec2> top_right = std::nullopt, const std::string& focus_name = "copy") {
  const ImGuiID id = ImGui::GetID(std::string(label).c_str());
  ImGuiStorage* storage = ImGui::GetStateStorage();
  const double now = ImGui::GetTime();
  const float clicked_at = storage->GetFloat(id, -1.0f);
  const bool copied = clicked_at >= 0.0f && now - clicked_at < COPIED_SECONDS;
  const std::string shown = copied ? "Copied" : std::string(label);
  if (top_right) {
    const float w = ImGui::CalcTextSize(shown.c_str()).x + ImGui::GetStyle().FramePadding.x * 2;
    ImGui::SetCursorScreenPos(ImVec2(top_right->x - w, top_right->y));
  }
  ImGui::PushID(static_cast<int>(id));
  bool click = ImGui::SmallButton((shown + "###copy").c_str());
  ImGui::PopID();
  // Tab reaches every Copy button; Enter or Space on it copies as a click does.
  click = focus::after_button(focus_name, FocusArea::Page) || click;
  ui::capture(shown);
  // A Copy button of a result row stands over the next row's: its hover text goes beside it.
  ui::hover_text(hover, top_right ? ui::HoverPlace::LeftOfItem : ui::HoverPlace::Pointer);
  if (copied) ui::repaint_after(COPIED_SECONDS - (now - clicked_at));
  if (!click) return;
  ImGui::SetClipboardText(text.c_str());
  storage->SetFloat(id, static_cast<float>(now));
  ui::repaint_after(0);  // this frame drew "Copy": the next one says "Copied" at once
}

// A message as a card shows it: cut to MESSAGE_CHARS, and then with a button that copies it
// whole (a refusal may quote a long input the user wants to look at elsewhere).
void draw_message(const std::string& message, ImU32 colour) {
  const std::string shown = ui::shorten_text(message, MESSAGE_CHARS);
  ui::text(shown, BODY_TEXT, colour);
  if (shown == message) return;
  ImGui::PushID("whole message");
  ImGui::PushFont(font_for(BODY_TEXT));
  copy_button("Copy the whole message", std::to_string(code_point_count(message)) + " characters", message,
              std::nullopt, "copy:message");
  ImGui::PopFont();
  ImGui::PopID();
}

// Draws the tree; returns the key of a clicked capability.
std::optional<std::string> draw_topic_tree(const IndexModel& model, const Palette& palette,
                                           const std::optional<CapabilityRef>& reveal,
                                           const std::optional<CapabilityRef>& current,
                                           bool* overview_clicked) {
  std::optional<std::string> clicked;
  if (ui::link("Overview \u00b7 " + std::to_string(capability_count(model)) + " capabilities", SMALL_TEXT,
               col(palette.accent)))
    *overview_clicked = true;
  if (focus::after_button("overview", FocusArea::SidePanel)) *overview_clicked = true;
  ImGui::PushFont(font_for(FontFamily::Proportional, 13.5f));
  // Capability rows start under their topic's name, past the arrow.
  ImGui::PushStyleVar(ImGuiStyleVar_IndentSpacing,
                      ImGui::GetFontSize() + ImGui::GetStyle().FramePadding.x * 2.0f);
  for (const IndexTopic& topic : model.topics) {
    bool forced = false;
    if (reveal && reveal->model_id == model.id)
      for (const IndexCap& c : topic.caps)
        if (c.id == reveal->key) forced = true;
    const std::string label = topic.name + "##" + model.id + "/" + topic.name;
    const std::string place = "topic-head:" + topic.name;
    // Enter or Space on a topic opens or closes it as a click does, in this frame.
    const bool toggled = focus::take_press(place);
    if (forced)
      ImGui::SetNextItemOpen(true);
    else if (toggled)
      ImGui::SetNextItemOpen(!ImGui::TreeNodeBehaviorIsOpen(ImGui::GetID(label.c_str())));
    ImGui::PushStyleColor(ImGuiCol_Text, to_vec4(palette.muted));
    const bool open = ImGui::TreeNodeEx(label.c_str(), ImGuiTreeNodeFlags_SpanAvailWidth);
    ImGui::PopStyleColor();
    ui::capture(topic.name);
    focus::after_button(place, FocusArea::SidePanel);
    if (!open) continue;
    for (const IndexCap& c : topic.caps) {
      const bool selected = current && current->model_id == model.id && current->key == c.id;
      // A title too long for the panel ends in an ellipsis and shows whole on hover.
      const std::string shown = ui::fit_text(c.title, ImGui::GetContentRegionAvail().x);
      const std::string item = shown + "##" + c.id;
      if (ImGui::Selectable(item.c_str(), selected)) clicked = c.id;
      if (focus::after_button("tree:" + topic.name + "/" + c.id, FocusArea::SidePanel)) clicked = c.id;
      if (shown != c.title) ui::hover_text(c.title);
      ui::capture(c.title);
      if (selected && reveal) ImGui::SetScrollHereY(0.5f);
    }
    ImGui::TreePop();
  }
  ImGui::PopStyleVar();
  ImGui::PopFont();
  return clicked;
}

}  // namespace

void draw_side_list(App& app, UiContext& ctx, const Palette& palette, const std::vector<SearchItem>& results) {
  const std::string_view query = trim_white_space(app.search_text);
  // A highlight moved by a key or a new query is brought into view once; in the frames after,
  // the list scrolls as the wheel or the scrollbar scrolls it. What was scrolled to is forgotten
  // whenever no list is drawn: the tree shares the list's scroll, so a list drawn again scrolls
  // to its highlight even for the query it showed before.
  const std::optional<std::pair<std::string, size_t>> scrolled_to =
      std::exchange(app.search_scrolled_to, std::nullopt);
  if (!query.empty() && app.search) {
    if (results.empty()) {
      ui::text("Nothing matches. Try fewer or shorter words.", BODY_TEXT, col(palette.muted));
      return;
    }
    std::optional<size_t> clicked;
    app.search_scrolled_to = std::pair<std::string, size_t>{app.search_text, app.search_selection};
    const bool scroll_to_highlight = scrolled_to != app.search_scrolled_to;
    for (size_t i = 0; i < results.size(); ++i) {
      const SearchItem& r = results[i];
      ui::FrameStyle fs;
      fs.rounding = 6;
      fs.margin_left = fs.margin_right = 8;
      fs.margin_top = fs.margin_bottom = 5;
      fs.fill = (i == app.search_selection) ? accent_fill(palette, app.dark) : 0;
      ImGui::PushID(static_cast<int>(i));
      {
        ui::Frame frame(fs);
        ui::text(r.title, BODY_TEXT, col(palette.text));
        ui::text(r.model_display + " \u00b7 " + r.topic, SMALL_TEXT, col(palette.muted));
      }
      ImGui::PopID();
      if (ImGui::IsItemHovered()) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
      if (ImGui::IsItemClicked()) clicked = i;
      if (focus::after_button("result:" + r.key, FocusArea::SidePanel)) clicked = i;
      if (scroll_to_highlight && i == app.search_selection && results.size() > 1)
        ImGui::ScrollToBringRectIntoView(ImGui::GetCurrentWindow(), GImGui->LastItemData.Rect);
    }
    if (clicked) open_capability(app, ctx, results[*clicked].model_id, results[*clicked].key, true);
    return;
  }
  std::optional<CapabilityRef> reveal = std::move(app.reveal_capability);
  app.reveal_capability.reset();
  std::optional<CapabilityRef> current;
  if (const CapabilityPage* page = capability_page(app)) current = CapabilityRef{GEOMETRY_ID, page->key};
  const IndexModel* model = geometry_catalog_model();
  if (!model) return;
  bool overview = false;
  std::optional<std::string> clicked = draw_topic_tree(*model, palette, reveal, current, &overview);
  if (clicked) {
    open_capability(app, ctx, GEOMETRY_ID, *clicked, true);
    app.reveal_capability.reset();  // what was clicked in the tree is in view already
  }
  if (overview) open_overview(app, ModelPage{GEOMETRY_ID});
}

void draw_side_panel(App& app, UiContext& ctx, const Palette& palette) {
  KeyInput& keys = ctx.keys();
  // A window's first frame drops focus requests: the request waits for the next frame.
  if (app.focus_search && !ImGui::IsWindowAppearing()) {
    // Named, so that a Tab typed right behind Ctrl+K counts from the box.
    focus::request_keyboard("search");
    app.focus_search = false;
  }
  focus::before_field("search", FocusArea::SidePanel);
  const bool changed = text_field("##search", "Search this model  (Ctrl+K)", &app.search_text,
                                  ui::width_left(), 8, 5);
  focus::after_field();
  const bool deactivated = ImGui::IsItemDeactivated();
  const bool had_focus = ImGui::IsItemActive() || deactivated;
  app.search_active = ImGui::IsItemActive();
  if (changed) app.search_selection = 0;

  std::vector<SearchItem> results;
  if (app.search) results = app.search(app.search_text, SEARCH_ROWS);

  if (had_focus) {
    // With no row highlighted (the page shown is not listed), Down starts at the first.
    if (keys.has_press(GLFW_KEY_DOWN) && app.search_selection >= results.size())
      app.search_selection = 0;
    else if (keys.has_press(GLFW_KEY_DOWN) && app.search_selection + 1 < results.size())
      ++app.search_selection;
    if (keys.has_press(GLFW_KEY_UP) && app.search_selection > 0) --app.search_selection;
    if (keys.has_press(GLFW_KEY_ESCAPE)) app.search_text.clear();
  }
  if (deactivated && keys.has_press(GLFW_KEY_ENTER) && app.search_selection < results.size()) {
    const SearchItem item = results[app.search_selection];
    open_capability(app, ctx, item.model_id, item.key, true);
  }

  ui::space(6);
  ImGui::BeginChild("side-list", ImVec2(0, 0), false, ImGuiWindowFlags_NoSavedSettings);
  draw_side_list(app, ctx, palette, results);
  ImGui::EndChild();
}

// ---- Model overview --------------------------------------------------------------------------------

void draw_model_overview(App& app, UiContext& ctx, const Palette& palette, std::string_view model_id) {
  const IndexModel* model = find_catalog_model(load_catalog(), model_id);
  if (!model) return;
  {
    ui::Frame card(ui::card_style(palette));
    ui::text(upper(model->field), FontFamily::Bold, 11.5f, col(palette.muted));
    ui::text(model->display, FontFamily::Bold, 26.0f, col(palette.text));
    ui::text(model->summary, BODY_TEXT, col(palette.muted));
    ui::text(std::to_string(capability_count(*model)) + " capabilities in " +
                 std::to_string(model->topics.size()) + " topics \u00b7 version " + model->version,
             SMALL_TEXT, col(palette.accent));
  }
  ui::space(10);
  std::optional<std::string> clicked;
  const int n = ui::grid_columns(ui::width_left(), 360, 3);
  ui::grid(model->topics.size(), n, 6, [&](size_t i) {
    const IndexTopic& topic = model->topics[i];
    ui::Frame card(ui::card_style(palette));
    ui::text(topic.name, FontFamily::Bold, 15.0f, col(palette.text));
    ui::space(2);
    for (const IndexCap& c : topic.caps) {
      ImGui::PushID(c.id.c_str());
      // A title too long for the card ends in an ellipsis and shows whole on hover.
      const std::string shown = ui::fit_text(c.title, ImGui::GetContentRegionAvail().x, BODY_TEXT);
      if (ui::link(shown, BODY_TEXT, col(palette.accent))) clicked = c.id;
      // Tab reaches every capability of the cards; Enter or Space opens it as a click does.
      if (focus::after_button("topic:" + c.id, FocusArea::Page)) clicked = c.id;
      if (shown != c.title) ui::hover_text(c.title);
      ImGui::PopID();
    }
  });
  if (clicked) open_capability(app, ctx, model->id, *clicked, true);
}

// ---- Capability page -------------------------------------------------------------------------------

namespace {

// The picks a card reports back to the page body.
struct PageActions {
  bool compute = false;
  bool reset = false;
  std::optional<InputFieldRef> active_field;  // the input field active in this frame
  std::optional<std::pair<std::string_view, std::string>> other_reading;
};

// The question the card is about, as it was asked: what is typed in the ask box since is not
// asked yet, and must not be read as the question this card answers. Whole, wrapped to the
// card, as far as the reader reads a question: a longer one (a pasted page of text), which is
// told it was not read, is echoed to that length.
void draw_your_question(std::string_view question, const Palette& palette) {
  ui::text("Your question: " + quoted_prefix(trim_ascii_space(question), MAX_QUESTION_CHARS), BODY_TEXT,
           col(palette.muted), true);
}

// Returns the closest capability that was clicked.
std::optional<SearchItem> draw_not_read_card(const NotRead& nr, const Palette& palette) {
  std::optional<SearchItem> clicked;
  ui::Frame card(ui::card_style(palette));
  ui::text("Not read", FontFamily::Bold, BODY_TEXT.size, col(palette.text));
  draw_your_question(nr.question, palette);
  draw_message(nr.message, col(palette.bad));
  if (!nr.closest.empty()) {
    ui::Flow flow;
    const std::string head = "Closest capabilities:";
    flow.next(ui::measure(head, SMALL_TEXT.family, SMALL_TEXT.size).x);
    ui::text(head, SMALL_TEXT, col(palette.muted));
    for (size_t i = 0; i < nr.closest.size(); ++i) {
      const SearchItem& item = nr.closest[i];
      const std::string label = item.title + " (" + item.model_display + ")";
      flow.next(ui::measure(label, SMALL_TEXT.family, SMALL_TEXT.size).x);
      ImGui::PushID(static_cast<int>(i));
      if (ui::link(label, SMALL_TEXT, col(palette.accent))) clicked = item;
      if (focus::after_button("closest:" + item.key, FocusArea::Page)) clicked = item;
      ImGui::PopID();
    }
  }
  return clicked;
}

// The values the question stated that no field could take, each with why ("radius: not read
// (radius must be a finite number)."), and while a field of theirs is empty, what to do.
void draw_values_not_taken(const InputForm& form, const std::vector<AskReadInput>& inputs, const Palette& palette) {
  std::string line;
  size_t empty = 0;
  for (const AskReadInput& in : inputs) {
    if (in.refused.empty()) continue;
    if (!line.empty()) line += " ";
    line += in.name + ": not read (" + in.refused + ").";
    const auto row = std::ranges::find(form.rows, in.name, &InputRow::symbol);
    if (row != form.rows.end() && trim_ascii_space(row->value).empty()) ++empty;
  }
  if (line.empty()) return;
  if (empty) line += std::string(" Fill ") + (empty == 1 ? "it" : "them") + " in, then press Compute.";
  draw_message(line, col(palette.bad));
}

// Whether the reading's message only refuses values that the card names one by one as not read.
bool only_refuses_values(const AskReading& r) {
  return r.outcome == Outcome::InvalidInput && !r.answered &&
         std::ranges::any_of(r.inputs, [](const AskReadInput& in) { return !in.refused.empty(); });
}

// On a page picked over the reader's reading: the required values the form still lacks. Where
// the question stated values this capability left out, it says which and why, never that the
// question does not give them.
void draw_picked_reading_gaps(const CapabilityPage& page, const Palette& palette) {
  const AskReadAs* picked = page.picked_reading ? &*page.picked_reading : nullptr;
  // A value refused is named with its reason below, not as missing.
  const auto refused = [&](const std::string& symbol) {
    return picked && std::ranges::any_of(picked->inputs, [&](const AskReadInput& in) {
             return in.name == symbol && !in.refused.empty();
           });
  };
  std::vector<std::string> missing;
  for (const InputRow* row : missing_rows(page.form))
    if (!refused(row->symbol)) missing.push_back(row->symbol);
  if (picked && !picked->left_out.empty()) {
    // Said also of a form the question filled: a value it states is never left out unsaid.
    std::string line =
        "The question could not be read completely as this capability (" + join(picked->left_out, "; ") + ").";
    if (!missing.empty()) line += " Fill in " + join(missing, ", ") + ", then press Compute.";
    draw_message(line, col(palette.bad));
  } else if (!missing.empty()) {
    draw_message("The question does not give " + join(missing, ", ") + ". Fill " + (missing.size() == 1 ? "it" : "them") +
                     " in, then press Compute.",
                 col(palette.bad));
  }
}

void draw_reading_card(const CapabilityPage& page, const AskReading& r, bool same, const Palette& palette,
                       PageActions* actions) {
  ui::Frame card(ui::card_style(palette));
  {
    std::vector<ui::Run> head = {{"Read as: ", FontFamily::Bold, BODY_TEXT.size, col(palette.text)},
                                 {page.title, FontFamily::Bold, BODY_TEXT.size, col(palette.accent)}};
    if (!same) head.push_back({"  (your choice)", FontFamily::Proportional, SMALL_TEXT.size, col(palette.muted)});
    ui::rich_text(head);
  }
  draw_your_question(r.question, palette);
  if (same && !r.answered && !r.message.empty() && !only_refuses_values(r))
    draw_message(r.message, col(palette.bad));
  if (!same) draw_picked_reading_gaps(page, palette);
  if (same) draw_values_not_taken(page.form, r.inputs, palette);
  if (!same && page.picked_reading) draw_values_not_taken(page.form, page.picked_reading->inputs, palette);
  // What filled the form: the reading's values, or those the question gave the reading picked.
  const std::vector<AskReadInput>* read = same ? &r.inputs : page.picked_reading ? &page.picked_reading->inputs : nullptr;
  std::vector<const AskReadInput*> taken;
  if (read)
    for (const AskReadInput& in : *read)
      if (in.refused.empty()) taken.push_back(&in);
  if (!taken.empty()) {
    std::string line = "Read from the question: ";
    for (size_t i = 0; i < taken.size(); ++i) {
      const AskReadInput& in = *taken[i];
      if (i) line += ", ";
      line += in.name + " = " + in.value;
      if (!in.unit.empty()) line += " " + in.unit;
    }
    line += ".";
    // The line stays what the question gave; once the form holds something else for an input,
    // it says so, as the answer of other inputs says "Inputs changed".
    const std::vector<std::string> changed = changed_since_read(page.form, *read);
    if (!changed.empty()) line += " Changed since: " + join(changed, ", ") + ".";
    ui::text(line, SMALL_TEXT, col(palette.muted));
  }
  std::vector<const SearchItem*> others;
  if (!same_capability(r.capability, GEOMETRY_ID, page.key)) others.push_back(&r.capability);
  for (const SearchItem& a : r.alternatives)
    if (!same_capability(a, GEOMETRY_ID, page.key)) others.push_back(&a);
  if (others.empty()) return;
  ui::Flow flow;
  const std::string head = "Or read as:";
  flow.next(ui::measure(head, SMALL_TEXT.family, SMALL_TEXT.size).x);
  ui::text(head, SMALL_TEXT, col(palette.muted));
  for (size_t i = 0; i < others.size(); ++i) {
    const SearchItem& item = *others[i];
    const std::string label =
        item.model_id == GEOMETRY_ID ? item.title : item.title + " (" + item.model_display + ")";
    flow.next(ui::measure(label, SMALL_TEXT.family, SMALL_TEXT.size).x);
    ImGui::PushID(static_cast<int>(i));
    bool picked = ui::link(label, SMALL_TEXT, col(palette.accent));
    picked = focus::after_button("read-as:" + item.key, FocusArea::Page) || picked;
    if (picked) actions->other_reading = std::make_pair(item.model_id, item.key);
    ImGui::PopID();
  }
}

void draw_formula_card(const CapabilityPage& page, const Palette& palette) {
  ui::Frame card(ui::card_style(palette));
  const IndexModel* model = geometry_catalog_model();
  const std::string display = model ? model->display : std::string(GEOMETRY_ID);
  ui::text(upper(display + " \u00b7 " + page.topic), FontFamily::Bold, 11.5f, col(palette.muted));
  ui::text(page.title, FontFamily::Bold, 24.0f, col(palette.text));
  const CapData* cap = page.cap_data;
  if (!cap) return;
  if (!cap->eq.empty() || cap->math) {
    ui::space(4);
    ui::FrameStyle box;
    box.fill = col(palette.inset);
    box.stroke = col(palette.border);
    box.rounding = 8;
    box.margin_left = box.margin_right = 14;
    box.margin_top = box.margin_bottom = 10;
    ui::Frame f(box);
    draw_formula(*cap, palette);
  }
  if (!cap->purpose.empty()) {
    ui::space(4);
    ui::text(cap->purpose, BODY_TEXT, col(palette.text));
  }
  if (!cap->conditions.empty()) {
    ui::space(4);
    draw_section_label("Holds when", palette.muted);
    for (size_t i = 0; i < cap->conditions.size(); ++i)
      draw_condition(palette.text, palette.accent, cap->condition_tree(i), cap->conditions[i]);
  }
}

// A row's menu of `choices`, a place of the Tab order like a value field.
void draw_combo(const char* id, float width, InputRow& row, const std::vector<std::string>& choices) {
  std::string preview = !row.value.empty() ? row.value : (row.required ? "\u2014 choose \u2014" : "\u2014 default \u2014");
  // An optional row's list starts with "— default —", which empties the value.
  std::vector<std::string> entries;
  if (!row.required) entries.push_back("\u2014 default \u2014");
  const size_t first_choice = entries.size();
  entries.insert(entries.end(), choices.begin(), choices.end());
  std::optional<size_t> selected;
  if (!row.required && row.value.empty()) selected = 0;
  for (size_t i = 0; i < choices.size() && !selected; ++i)
    if (row.value == choices[i]) selected = first_choice + i;
  const float pad_y = std::max(ImGui::GetStyle().FramePadding.y, (px(MIN_INTERACT_HEIGHT) - ImGui::GetFontSize()) * 0.5f);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(px(6), pad_y));
  ImGui::SetNextItemWidth(width);
  const std::optional<size_t> picked =
      focus::menu("value:" + row.symbol, FocusArea::Page, id, preview, entries, selected);
  ImGui::PopStyleVar();
  ui::capture(preview);
  if (!picked) return;
  if (*picked < first_choice)
    row.value.clear();
  else
    row.value = choices[*picked - first_choice];
}

}  // namespace

std::vector<InputFieldRef> tab_order(const InputForm& form) {
  std::vector<InputFieldRef> order;
  for (const InputRow& row : form.rows) {
    if (form.target && row.symbol == *form.target) continue;
    order.push_back({row.symbol, false});
    if (row.has_unit_box()) order.push_back({row.symbol, true});
  }
  return order;
}

namespace {

// The digit a symbol ends in ("a1" gives '1'), or 0 when it ends in none or in two digits.
char object_digit(std::string_view symbol) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (symbol.size() < 2 || !digit(symbol.back()) || digit(symbol[symbol.size() - 2])) return 0;
  return symbol.back();
}

}  // namespace

std::vector<InputGridRow> input_grid(const InputForm& form, int columns, int object_columns) {
  columns = std::max(columns, 1);
  std::vector<size_t> shown;
  for (size_t i = 0; i < form.rows.size(); ++i)
    if (!(form.target && form.rows[i].symbol == *form.target)) shown.push_back(i);
  // Runs of consecutive shown inputs by their final digit; a run of two or three is an object.
  // So are a circle or its centre, a point, a direction, a plane and a line named by their
  // usual letters, in that order (a longer name first).
  static constexpr std::string_view kCircle[] = {"cx", "cy", "r"}, kCentre[] = {"cx", "cy"},
                                    kPoint3[] = {"px", "py", "pz"}, kPoint[] = {"px", "py"},
                                    kDirection[] = {"dx", "dy", "dz"}, kPlane[] = {"a", "b", "c", "d"},
                                    kLine[] = {"a", "b", "c"};
  static constexpr std::span<const std::string_view> kNamed[] = {kCircle, kCentre, kPoint3, kPoint,
                                                                 kDirection, kPlane, kLine};
  // The length of the named object starting at shown input `i`, or 0.
  auto named_object = [&](size_t i) -> size_t {
    for (std::span<const std::string_view> names : kNamed) {
      size_t n = 0;
      while (n < names.size() && i + n < shown.size() && form.rows[shown[i + n]].symbol == names[n]) ++n;
      if (n == names.size()) return n;
    }
    return 0;
  };
  struct Run {
    size_t begin, end;
    bool object;
  };
  std::vector<Run> runs;
  for (size_t i = 0; i < shown.size();) {
    if (const size_t n = named_object(i)) {
      runs.push_back(Run{i, i + n, true});
      i += n;
      continue;
    }
    const char d = object_digit(form.rows[shown[i]].symbol);
    size_t j = i + 1;
    while (d && j < shown.size() && object_digit(form.rows[shown[j]].symbol) == d) ++j;
    const bool object = d && j - i >= 2 && j - i <= 3;
    runs.push_back(Run{i, j, object});
    i = j;
  }
  std::vector<InputGridRow> grid;
  std::vector<size_t> loose;  // inputs outside objects, waiting to fill rows
  auto flush = [&grid](std::vector<size_t>& cells, int n) {
    for (size_t start = 0; start < cells.size(); start += static_cast<size_t>(n)) {
      InputGridRow row;
      row.columns = n;
      for (size_t k = start; k < cells.size() && k < start + static_cast<size_t>(n); ++k) row.cells.push_back(cells[k]);
      grid.push_back(std::move(row));
    }
    cells.clear();
  };
  for (const Run& run : runs) {
    std::vector<size_t> cells(shown.begin() + static_cast<std::ptrdiff_t>(run.begin),
                              shown.begin() + static_cast<std::ptrdiff_t>(run.end));
    if (!run.object) {
      loose.insert(loose.end(), cells.begin(), cells.end());
      continue;
    }
    flush(loose, columns);
    flush(cells, std::max(columns, std::min(static_cast<int>(cells.size()), object_columns)));
  }
  flush(loose, columns);
  return grid;
}

namespace {

// Marks the item just drawn as the input the shown refusal is about: an outline in `bad`
// around it, and the refusal on hover, so the field is found without reading the message.
void mark_refused_field(const Palette& palette, const std::string& message) {
  const float thickness = px(2);
  const float grow = thickness * 0.5f;
  const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
  ImGui::GetWindowDrawList()->AddRect(ImVec2(min.x - grow, min.y - grow), ImVec2(max.x + grow, max.y + grow),
                                      col(palette.bad), ImGui::GetStyle().FrameRounding + grow, 0, thickness);
  ui::hover_text(ui::shorten_text(message, MESSAGE_CHARS));
}

// Enter in a field that has the keyboard computes (this frame's typing included, as the form is
// read after the cards) and leaves the field as it was: the toolkit's one-line field lets go of
// the keyboard on Enter, and the caret, the keys typed next and the next Tab's start went with
// it. So the press is taken before the field that has the keyboard is drawn. True when taken.
bool take_enter_in_field(const char* id, KeyInput& keys) {
  return ImGui::GetActiveID() == ImGui::GetID(id) && keys.take_press(ImGui::GetIO(), GLFW_KEY_ENTER, false);
}

void draw_input_cell(CapabilityPage& page, size_t index, const std::optional<InputFieldRef>& focus,
                     const std::optional<std::string>& refused, const Palette& palette, KeyInput& keys,
                     PageActions* actions) {
  InputRow& row = page.form.rows[index];
  // A required row left empty stays outlined until something is typed in it.
  const bool empty_marked =
      page.result && trim_ascii_space(row.value).empty() &&
      std::ranges::find(page.result->empty_inputs, row.symbol) != page.result->empty_inputs.end();
  const bool out_of_range = page.result && std::ranges::find(page.result->out_of_range_inputs, row.symbol) !=
                                              page.result->out_of_range_inputs.end();
  const bool marked = empty_marked || out_of_range || (refused && *refused == row.symbol);
  // A compute started since the last frame (Enter or Ctrl+Enter in a field, which keeps the
  // keyboard) read what this row's fields hold: Escape in them gives that back from now on, not
  // the text they held when they took the keyboard.
  const std::pair<std::string, std::string>* computed =
      page.computing_serial != page.fields_serial && index < page.computing_values.fields.size()
          ? &page.computing_values.fields[index]
          : nullptr;
  const std::string mark_message =
      !marked ? std::string() : empty_marked ? enter_message(page.form, {&row.symbol, 1}) : page.result->message;
  ImGui::PushID(static_cast<int>(index));
  ImGui::PushID(row.symbol.c_str());
  ui::rich_text({{row.symbol, MONO_TEXT.family, MONO_TEXT.size, col(palette.accent)},
                 {"  " + std::string(shown_meaning(row)) + (row.required ? "" : " (optional)"),
                  FontFamily::Proportional, SMALL_TEXT.size, col(palette.muted)}});
  const bool unit_box = row.has_unit_box();
  const float field_w = std::max(ui::width_left() - px(8) - (unit_box ? px(96) : 0.0f), px(60));
  if (row.type == InputType::Choice) {
    draw_combo("##choice", field_w, row, row.choices);
    if (marked) mark_refused_field(palette, mark_message);
  } else if (row.type == InputType::Boolean) {
    static const std::vector<std::string> kBool = {"true", "false"};
    draw_combo("##choice", field_w, row, kBool);
    if (marked) mark_refused_field(palette, mark_message);
  } else {
    const char* hint = nullptr;
    if (row.type == InputType::Vector)
      hint = "e.g. 1, 2, 3";
    else if (row.type == InputType::Matrix)
      hint = "e.g. [[1, 2], [3, 4]]";
    else if (!row.required)
      hint = "leave empty for the default";
    if (focus && *focus == InputFieldRef{row.symbol, false}) focus::request_keyboard("value:" + row.symbol);
    if (computed) set_field_revert_text("##value", computed->first);
    if (take_enter_in_field("##value", keys)) actions->compute = true;
    focus::before_field("value:" + row.symbol, FocusArea::Page);
    text_field("##value", hint, &row.value, field_w, 6, 4, field_max_chars(row), paste_field_of(row.type));
    focus::after_field();
    if (ImGui::IsItemActive()) actions->active_field = InputFieldRef{row.symbol, false};
    // A field that took the keyboard in the frame of the Enter saw it, and let go.
    if (ImGui::IsItemDeactivated() && keys.has_press(GLFW_KEY_ENTER)) actions->compute = true;
    ui::capture(row.value);
    if (marked) mark_refused_field(palette, mark_message);
  }
  if (unit_box) {
    ImGui::SameLine();
    if (focus && *focus == InputFieldRef{row.symbol, true}) focus::request_keyboard("unit:" + row.symbol);
    if (computed) set_field_revert_text("##unit", computed->second);
    if (take_enter_in_field("##unit", keys)) actions->compute = true;
    focus::before_field("unit:" + row.symbol, FocusArea::Page);
    text_field("##unit", nullptr, &row.unit, px(84), 6, 4);
    focus::after_field();
    if (ImGui::IsItemActive()) actions->active_field = InputFieldRef{row.symbol, true};
    ui::hover_text("Unit (any unit of the same kind, e.g. " + row.kind_unit + ")");
    if (ImGui::IsItemDeactivated() && keys.has_press(GLFW_KEY_ENTER)) actions->compute = true;
  }
  ImGui::PopID();
  ImGui::PopID();
}

void draw_target_chooser(CapabilityPage& page, const Palette& palette) {
  InputForm& form = page.form;
  ui::Flow flow;
  flow.next(ui::measure("Find", FontFamily::Bold, BODY_TEXT.size).x);
  align_to_buttons();
  ui::text("Find", FontFamily::Bold, BODY_TEXT.size, col(palette.text));
  std::string shown;
  if (form.target) {
    shown = *form.target;
    for (const InputRow& r : form.rows)
      if (r.symbol == *form.target) {
        shown = r.symbol + " \u2014 " + r.meaning;
        break;
      }
  }
  ImGui::SameLine();
  const float w = std::min(ui::width_left() - px(8), px(460));
  ImGui::SetNextItemWidth(std::max(w, px(60)));
  const std::string id = "##target-" + form.key;
  std::vector<std::string> entries;
  std::optional<size_t> selected;
  for (const InputRow& r : form.rows) {
    if (form.target && *form.target == r.symbol) selected = entries.size();
    entries.push_back(r.symbol + " \u2014 " + r.meaning);
  }
  const std::optional<size_t> picked = focus::menu("target", FocusArea::Page, id.c_str(), shown, entries, selected);
  ui::capture(shown);
  if (picked) form.target = form.rows[*picked].symbol;
}

// The narrowest column (points) an input of an object may take to keep the object on one row:
// room for its symbol and a number of several digits; its meaning wraps. Three such columns
// fit the inputs card of the smallest window; a plane's four need a wider one, and wrap there.
constexpr float OBJECT_CELL_WIDTH = 100;
constexpr int MAX_OBJECT_INPUTS = 4;

void draw_inputs_card(CapabilityPage& page, const std::optional<InputFieldRef>& focus, const Palette& palette,
                      KeyInput& keys, PageActions* actions) {
  ui::Frame card(ui::card_style(palette));
  ui::text("Compute", FontFamily::Bold, 17.0f, col(palette.text));
  ui::text(page.form.is_formula
               ? "Choose the quantity to find, fill in the others (any unit of the right kind), then press Compute."
               : "Fill in the inputs (prefilled with a worked example), then press Compute.",
           BODY_TEXT, col(palette.muted));
  ui::space(6);
  if (page.form.is_formula) {
    draw_target_chooser(page, palette);
    ui::space(4);
  }
  const int n = ui::grid_columns(ui::width_left(), 330, 3);
  const int object_n = ui::grid_columns(ui::width_left(), OBJECT_CELL_WIDTH, MAX_OBJECT_INPUTS);
  const std::optional<std::string> refused = page.result ? refused_input(*page.result, page.form) : std::nullopt;
  for (const InputGridRow& row : input_grid(page.form, n, object_n))
    ui::grid(row.cells.size(), row.columns, 4,
             [&](size_t i) { draw_input_cell(page, row.cells[i], focus, refused, palette, keys, actions); });
  page.fields_serial = page.computing_serial;
  ui::space(6);

  // The button row.
  ui::Flow flow;
  ImGui::PushFont(font_for(FontFamily::Bold, BUTTON_TEXT.size));
  const float compute_w = ui::button_width("Compute", px(110));
  ImGui::PopFont();
  flow.next(compute_w);
  ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(224 / 255.0f, 48 / 255.0f, 111 / 255.0f, 1.0f));
  ImGui::PushStyleColor(ImGuiCol_ButtonHovered, ImVec4(236 / 255.0f, 70 / 255.0f, 130 / 255.0f, 1.0f));
  ImGui::PushStyleColor(ImGuiCol_ButtonActive, ImVec4(200 / 255.0f, 36 / 255.0f, 96 / 255.0f, 1.0f));
  ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1, 1, 1, 1));
  ImGui::BeginDisabled(page.busy);
  if (button("Compute", TextStyle{BUTTON_TEXT.size, FontFamily::Bold}, 110, 30)) actions->compute = true;
  ImGui::EndDisabled();
  if (focus::after_button("compute", FocusArea::Page)) actions->compute = true;
  ImGui::PopStyleColor(4);
  ui::hover_text("Enter");
  flow.next(ui::button_width("Reset", px(80)));
  if (button("Reset", BUTTON_TEXT, 80, 30)) actions->reset = true;
  if (focus::after_button("reset", FocusArea::Page)) actions->reset = true;
  ui::hover_text("Back to the worked example");
  if (page.busy) {
    flow.next(px(MIN_INTERACT_HEIGHT));
    ui::spinner(MIN_INTERACT_HEIGHT, col(palette.accent));
  }
  const std::string note = "Runs on this computer, offline.";
  const ImVec2 note_size = ui::measure(note, SMALL_TEXT.family, SMALL_TEXT.size);
  const float row_top = ImGui::GetItemRectMin().y;
  flow.next(note_size.x);
  if (ImGui::GetCursorScreenPos().y <= row_top + 0.5f) {
    // Beside the 30-point buttons: centred on them.
    ImGui::SetCursorScreenPos(
        ImVec2(ImGui::GetCursorScreenPos().x, row_top + (px(30) - note_size.y) * 0.5f));
    ImGui::GetCurrentWindow()->DC.CurrLineTextBaseOffset = 0.0f;
  }
  ui::text(note, SMALL_TEXT, col(palette.muted));
}

}  // namespace

void draw_value_line(const ResultRow& row, const Palette& palette) {
  const float left_x = ImGui::GetCursorScreenPos().x;
  const float top_y = ImGui::GetCursorScreenPos().y;
  const float right_x = left_x + ui::width_left();
  std::vector<ui::Run> runs = {
      {row.name, FontFamily::Mono, 17.0f, col(palette.accent)},
      {" = ", FontFamily::Mono, 17.0f, col(palette.muted)},
      {ui::cut_text(row.text, 1500), FontFamily::Bold, 19.0f, col(palette.text)},
  };
  if (!row.unit.empty()) runs.push_back({" " + row.unit, FontFamily::Proportional, 16.0f, col(palette.text)});
  ui::rich_text(runs, ui::width_left() - px(60));
  ui::hover_text(row.full_text);
  const float text_bottom = ImGui::GetItemRectMax().y;
  ImGui::PushFont(font_for(BODY_TEXT));
  copy_button("Copy", "Copy every digit", copy_text(row), ImVec2(right_x, top_y), "copy:" + row.name);
  ImGui::PopFont();
  const float bottom = std::max(text_bottom, ImGui::GetItemRectMax().y);
  ImGui::SetCursorScreenPos(ImVec2(left_x, top_y));
  ImGui::Dummy(ImVec2(right_x - left_x, bottom - top_y));
  if (!row.meaning.empty()) ui::text(row.meaning, SMALL_TEXT, col(palette.muted));
}

void draw_result_card(const ComputeResult& result, const Palette& palette) {
  ui::Frame card(ui::card_style(palette));
  ui::text(outcome_heading(result.outcome), FontFamily::Bold, 17.0f,
           col(result.solved ? palette.good : palette.bad));
  if (!result.solved) {
    draw_message(result.message, col(palette.text));
    return;
  }
  for (size_t i = 0; i < result.rows.size(); ++i) {
    ui::FrameStyle fs;
    fs.fill = col(palette.inset);
    fs.rounding = 8;
    fs.margin_left = fs.margin_right = 12;
    fs.margin_top = fs.margin_bottom = 8;
    ImGui::PushID(static_cast<int>(i));
    {
      ui::Frame f(fs);
      draw_value_line(result.rows[i], palette);
    }
    ImGui::PopID();
  }
  if (!result.name_line.empty()) ui::text(result.name_line, SMALL_TEXT, col(palette.muted));
  if (!result.assumptions.empty()) {
    std::string line = "Assumes: ";
    for (size_t i = 0; i < result.assumptions.size(); ++i) {
      if (i) line += "; ";
      line += result.assumptions[i];
    }
    ui::text(line, SMALL_TEXT, col(palette.muted));
  }
  ui::text("Computed in " + elapsed_text(result.elapsed_ms) + " on this computer.", SMALL_TEXT,
           col(palette.muted));
}

void draw_explanation_card(std::string_view explanation, const Palette& palette) {
  ui::Frame card(ui::card_style(palette));
  ui::text("What this means", FontFamily::Bold, 17.0f, col(palette.text));
  ui::text(explanation, BODY_TEXT, col(palette.text));
}

void draw_figure_card(const ShownFigure& shown, const Palette& palette) {
  ui::Frame card(ui::card_style(palette));
  ui::text(shown.figure.title, FontFamily::Bold, 15.0f, col(palette.text));
  if (!shown.texture) {
    ui::text("This figure could not be drawn.", BODY_TEXT, col(palette.bad));
  } else {
    const Texture& t = *shown.texture;
    const float avail = ui::width_left();
    const float w = std::min(avail, static_cast<float>(t.width) * 0.5f * 1.6f * ui_scale());
    const float h = t.width > 0 ? w * static_cast<float>(t.height) / static_cast<float>(t.width) : 0.0f;
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max(0.0f, (avail - w) * 0.5f));
    ImGui::Image(reinterpret_cast<ImTextureID>(t.id), ImVec2(w, h));
  }
  if (!shown.figure.caption.empty()) ui::text(shown.figure.caption, SMALL_TEXT, col(palette.muted));
}

void draw_capability_page(App& app, UiContext& ctx, const Palette& palette) {
  CapabilityPage& page = *capability_page(app);
  std::optional<InputFieldRef> focus;
  // A click made since the page asked for the keyboard says where the keyboard goes: the
  // request is dropped, or the field would take the keyboard from the place just clicked (the
  // ask box clicked right after another reading was picked).
  const ImGuiIO& io = ImGui::GetIO();
  if (app.focus_input && (io.MouseClicked[0] || io.MouseClicked[1])) {
    app.focus_input.reset();
    app.focus_input_unit = false;
  }
  // A window's first frame drops focus requests: the request waits for the next frame. So
  // does a request made by a click (another reading picked): the toolkit takes the keyboard
  // focus back when that mouse button goes up.
  if (!ImGui::IsWindowAppearing() && app.focus_input && !ImGui::IsMouseDown(ImGuiMouseButton_Left)) {
    focus = InputFieldRef{std::move(*app.focus_input), app.focus_input_unit};
    app.focus_input.reset();
    app.focus_input_unit = false;
  }

  bool show_reading = false, same = false;
  if (app.reading && app.reading_capability &&
      *app.reading_capability == CapabilityRef{GEOMETRY_ID, page.key}) {
    same = same_capability(app.reading->capability, GEOMETRY_ID, page.key);
    bool in_alternatives = false;
    for (const SearchItem& a : app.reading->alternatives)
      if (same_capability(a, GEOMETRY_ID, page.key)) in_alternatives = true;
    show_reading = same || in_alternatives;
  }

  PageActions actions;
  // The field a reading sends the keyboard to comes into view only as far as the reading card's
  // top stays in view: in a low window the card, which says what the question still needs,
  // comes first.
  if (show_reading && focus) focus::keep_in_view_while_landing(ImGui::GetCursorScreenPos().y);
  if (show_reading) draw_reading_card(page, *app.reading, same, palette, &actions);
  draw_formula_card(page, palette);
  draw_inputs_card(page, focus, palette, ctx.keys(), &actions);
  app.active_field = actions.active_field;

  // An answer of other inputs than the form's stays readable, but dimmed under a note, until
  // the next compute brings the answer of what the form holds.
  const bool out_of_date = result_out_of_date(page);
  if (out_of_date) ui::text(INPUTS_CHANGED, FontFamily::Bold, BODY_TEXT.size, col(palette.bad));
  {
    std::optional<ui::Dimmed> dimmed;
    if (out_of_date) dimmed.emplace(0.4f);
    if (page.result) draw_result_card(*page.result, palette);
    if (page.result && page.result->solved && page.result->explanation)
      draw_explanation_card(*page.result->explanation, palette);
    if (!page.figures.empty()) {
      draw_section_label("Figures for these inputs", palette.muted);
      const int n = ui::width_left() >= px(900) ? 2 : 1;
      ui::grid(page.figures.size(), n, 8, [&](size_t i) {
        ImGui::PushID(static_cast<int>(i));
        draw_figure_card(page.figures[i], palette);
        ImGui::PopID();
      });
    } else if (page.result && page.result->solved && !page.busy) {
      ui::text("No figure is drawn for these inputs.", SMALL_TEXT, col(palette.muted));
    }
    if (page.result && page.result->solved && !page.figures_note.empty())
      ui::text(page.figures_note + ".", SMALL_TEXT, col(palette.muted));
  }

  if (actions.reset) {
    for (InputRow& row : page.form.rows) {
      row.value = row.example_value;
      row.unit = row.example_unit;
    }
    page.form.target = page.form.example_target;
    // The worked example is no reading of the question: the reading card, which would go on
    // quoting the values read ("height = 5.0" over a form holding the example's 4), goes.
    app.reading_capability.reset();
  }
  if (actions.reset || actions.compute) start_compute(app, ctx);
  if (actions.other_reading) open_reading(app, ctx, actions.other_reading->first, actions.other_reading->second);
}

void draw_page_body(App& app, UiContext& ctx, const Palette& palette) {
  if (app.ask_unavailable) {
    ui::Frame card(ui::card_style(palette));
    ui::text("Questions in words are not read in this build yet. Pick a capability on the left or below.",
             BODY_TEXT, col(palette.muted));
  }
  if (app.not_read) {
    std::optional<SearchItem> clicked = draw_not_read_card(*app.not_read, palette);
    if (clicked) {
      app.not_read.reset();
      open_capability(app, ctx, clicked->model_id, clicked->key, true);
    }
  }
  if (std::holds_alternative<HomePage>(app.page)) {
    draw_model_overview(app, ctx, palette, GEOMETRY_ID);
  } else if (const ModelPage* m = std::get_if<ModelPage>(&app.page)) {
    const std::string_view id = m->model_id;
    draw_model_overview(app, ctx, palette, id);
  } else {
    draw_capability_page(app, ctx, palette);
  }
  ui::space(24);
}

// ---- About ----------------------------------------------------------------------------------------

void draw_about(const Palette& palette) {
  ui::text(make_window_title(), FontFamily::Bold, 24.0f, col(palette.accent));
  ui::text("Version " + std::string(PROGRAM_VERSION), BODY_TEXT, col(palette.text));
  const Catalog& catalog = load_catalog();
  size_t caps = 0;
  for (const IndexModel& m : catalog) caps += capability_count(m);
  if (catalog.size() == 1) {
    const IndexModel& m = catalog.front();
    ui::text(group_digits(caps) + " capabilities in " + std::to_string(m.topics.size()) + " topics (model version " +
                 m.version + "). More ORVANE models, for other fields, are listed at orvane.example/models.",
             BODY_TEXT, col(palette.text));
  } else {
    ui::text(std::to_string(catalog.size()) + " models, " + group_digits(caps) + " capabilities.", BODY_TEXT,
             col(palette.text));
  }
  ui::space(6);
  ui::text("Everything is computed on this computer. The app makes no network connection.", BODY_TEXT,
           col(palette.text));
  ui::space(6);
  ui::text("Keyboard: Ctrl+K search \u00b7 Tab / Shift+Tab next / previous field or button \u00b7 Enter or Space "
           "press the button \u00b7 Enter compute \u00b7 \u2191 \u2193 choose a search result \u00b7 Esc clear the "
           "search or close this window",
           SMALL_TEXT, col(palette.text));
  ui::space(6);
  ui::text("orvane.example \u00b7 support: support@orvane.example", SMALL_TEXT, col(palette.text));
  ui::text("\u00a9 ORVANE. All rights reserved. Fonts: DejaVu, under the Bitstream Vera and DejaVu licences.",
           SMALL_TEXT, col(palette.muted));
}

}  // namespace ov
