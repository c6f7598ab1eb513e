// The drawing of the window's areas, each one function drawing from the App every frame.
// Internal to the desktop: update_app (desktop/internal/app.h) calls them in order.
#pragma once

#ifndef OV_INSIDE_DESKTOP
#error "desktop/internal/ is the desktop layer's own: include the layer's public headers"
#endif

#include <string_view>
#include <vector>

#include "desktop/internal/app.h"
#include "desktop/internal/paste.h"
#include "desktop/internal/theme.h"

namespace ov {

// Top bar: the brand, the ask box and its button, the theme switch and "About".
void draw_top_bar(App& app, UiContext& ctx, const Palette& palette);
// The two buttons at the right end of the top bar.
void draw_theme_switch(App& app, UiContext& ctx);

// Side panel: the search box and, below it, the results or the topic tree.
void draw_side_panel(App& app, UiContext& ctx, const Palette& palette);
void draw_side_list(App& app, UiContext& ctx, const Palette& palette,
                    const std::vector<SearchItem>& results);

// Central page: the scroll area and the centred column holding the page body.
void draw_central_page(App& app, UiContext& ctx, const Palette& palette);
void draw_page_body(App& app, UiContext& ctx, const Palette& palette);
void draw_model_overview(App& app, UiContext& ctx, const Palette& palette, std::string_view model_id);

// The capability page's cards.
void draw_capability_page(App& app, UiContext& ctx, const Palette& palette);
void draw_result_card(const ComputeResult& result, const Palette& palette);
void draw_value_line(const ResultRow& row, const Palette& palette);
void draw_explanation_card(std::string_view explanation, const Palette& palette);
void draw_figure_card(const ShownFigure& figure, const Palette& palette);

// The About window's content.
void draw_about(const Palette& palette);

// A short text turned to upper case in bold at 11.5.
void draw_section_label(std::string_view text, Rgba color);

// The formula of a capability, and one condition after its bullet: typeset from a tree that
// checks (a condition's `tree` may be null), else as plain text.
void draw_formula(const CapData& cap, const Palette& palette);
void draw_condition(Rgba text_color, Rgba bullet_color, const Json* tree, const Json& condition);

// A single-line text field with a hint and margins (logical points); the field is at least
// as high as interactive widgets. True when the text changed. A paste is read as a field of
// kind `paste` takes it (desktop/internal/paste.h); one that the field refuses, or that would
// make the text longer than `max_chars` characters, is not pasted and says why.
inline constexpr size_t FIELD_MAX_CHARS = 100000;
bool text_field(const char* id, const char* hint, std::string* text, float width_px,
                float margin_x, float margin_y, size_t max_chars = FIELD_MAX_CHARS,
                PasteField paste = PasteField::Text);

// While the text field `id` (in the current ID stack) holds the keyboard, Escape in it gives
// back `text` from now on: the toolkit gives back what the field held when it took the keyboard.
void set_field_revert_text(const char* id, std::string_view text);

// The characters a form row's field takes: a list input as many as the longest list a
// procedure takes needs (5000 points of two numbers, each written with up to 24 characters and
// a separator); any other input the plain field's limit.
size_t field_max_chars(const InputRow& row);

// A button in the given text style, at least `min_w` x `min_h` points.
bool button(std::string_view label, TextStyle style, float min_w = 0, float min_h = 0);

}  // namespace ov
