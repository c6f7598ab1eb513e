// Keyboard focus across the window's areas, in reading order, in front of the toolkit.
//
// Dear ImGui 1.86 moves the focus with Tab only between the text fields of one window, and a
// button takes the keyboard only in the toolkit's navigation mode, which would also take the
// arrows, Space and Escape from every area. The top bar, the side panel and the page are
// separate windows, so Tab went nowhere. This layer keeps its own order instead: each place
// that can hold the focus (a text field, a button, a link or a menu) is named as it is drawn,
// with the area it belongs to; Tab and Shift+Tab move along the order the previous frame
// drew, round from the last to the first; the place holding the focus is ringed; a button or
// a link holding it is pressed by Enter or Space. A menu (a combo box) holding it opens its
// list on Enter or Space; in an open list the arrows move a ring along the entries, Enter or
// Space picks the ringed one, Escape closes the list and Tab closes it and moves on. A click
// anywhere takes the focus off a button, a link or a menu.
//
// A modal dialog (a window whose places are drawn in the area `Dialog`) owns the keyboard while
// it is drawn: the order is its places alone, so Tab and Shift+Tab go round inside it and Enter
// or Space press only its buttons; the focus moves to its first place when it opens and goes
// back to where it was when it closes. A dialog opened by a click goes back to where the focus
// was before that click (a click lets go of the focus). A click outside the dialog reaches
// nothing behind it (`take_click_outside_dialog`): its owner closes the dialog.
//
// The frame names its places between `begin_frame` and `end_frame`; the state lives in the
// App and is touched on the UI thread only.
#pragma once

#ifndef OV_INSIDE_DESKTOP
#error "desktop/internal/ is the desktop layer's own: include the layer's public headers"
#endif

#include <imgui.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ov {

class KeyInput;

// The areas in reading order (the top bar, the side panel, the page); within an area, places
// keep the order they are drawn in.
// A dialog's places come last, and while any is drawn they are the only ones.
enum class FocusArea { TopBar = 0, SidePanel = 1, Page = 2, Dialog = 3 };

struct FocusState {
  std::vector<std::string> order;      // the places the last frame drew, in reading order
  std::optional<std::string> field;    // the text field that held the keyboard in the last frame
  std::optional<std::string> button;   // the button, link or menu holding the focus
  std::optional<std::string> request;  // where Tab sends the focus; taken when it is drawn
  bool press = false;                  // this frame's Enter or Space presses the focused button
  std::optional<std::string> list;     // the menu whose list the last frame drew open
  size_t list_entry = 0;               // the entry of that list the arrows have reached
  bool close_list = false;             // Tab left the open list: it closes in this frame
  // Frames left for a focus request to land in its field; typed characters wait meanwhile,
  // and a second Tab counts from where the first one is going.
  int settling = 0;
  std::optional<std::string> moving_to;
  // A page has opened and nothing holds the focus: the focus belongs to that page, so the next
  // Tab goes to its first place (Shift+Tab to the place before it), not to the window's first.
  bool page_start = false;
  // The place that held the focus last: a Tab after the focus was let go by a key (Escape or
  // Enter in a text field) goes on from there. A click forgets it.
  std::optional<std::string> last;
  size_t page_first = 0;  // the first place of the page in `order`; its size when none
  // The most the scroll area may scroll to bring the field a keyboard request is landing in into
  // view (so that what is above the field and must stay readable does); none for no limit.
  std::optional<float> landing_scroll_limit;
  // The last frame drew a modal dialog: `order` holds its places only. `return_to` is the place
  // that held the focus when it opened; `dialog_window` is the toolkit's id of its window, so
  // that a click outside it is told from a click inside.
  bool dialog = false;
  std::optional<std::string> return_to;
  ImGuiID dialog_window = 0;
  // Where the focus was before the last click, for a dialog that click opens; and whether the
  // focus belonged to the page just opened (`page_start`) when the dialog opened with nothing
  // to go back to.
  std::optional<std::string> before_click;
  bool return_to_page_start = false;

  struct Drawn {
    FocusArea area;
    std::string name;
  };
  std::vector<Drawn> drawn;  // this frame's places, as drawn
  std::optional<std::string> drawn_field;
  std::optional<std::string> drawn_list;
  std::string next_field;  // the name given to the text field about to be drawn
};

namespace focus {

// Before the areas are drawn: Tab and Shift+Tab move the focus (their presses are taken), and
// Enter or Space on a focused button are taken for it. `ring` is the ring's colour.
void begin_frame(FocusState& state, KeyInput& keys, ImGuiIO& io, ImU32 ring);
// After the areas: this frame's places become the order the next Tab walks.
void end_frame();

// Asks the toolkit to give the next item the keyboard focus, as ImGui::SetKeyboardFocusHere,
// and holds what is typed until it has landed there (in the field named `target` when given).
void request_keyboard(std::optional<std::string> target = std::nullopt);

// For the keyboard request made next: bringing its field into view scrolls the current window
// no further than keeps the point `top_y` (on the screen, as now) in view. A page opened with
// a card above its form shows the card's top, while the field below it takes the keyboard.
void keep_in_view_while_landing(float top_y);

// Around a text field: `before_field` asks the toolkit for the keyboard focus when Tab sent it
// here; `after_field` notes the field (the last item) and rings it while it has the keyboard.
void before_field(std::string_view name, FocusArea area);
void after_field();

// After a button (the last item): notes it and rings it while it holds the focus. True when
// Enter or Space pressed it in this frame. A link is a button here.
bool after_button(std::string_view name, FocusArea area);

// A place the toolkit draws by itself, such as a window's close button in its title bar,
// covering `min`..`max` on the screen: as after_button, for that rectangle.
bool after_place(std::string_view name, FocusArea area, ImVec2 min, ImVec2 max);

// Before a place is drawn: true when Enter or Space presses `name`, which holds the focus, in
// this frame (the press is then taken, and after_button reports none). For a place whose press
// changes what the same frame draws after it, such as a topic that opens: the places inside it
// join this frame's order, so a Tab typed right behind the press reaches them.
bool take_press(std::string_view name);

// A menu: a combo box `id` as wide as the next item width, showing `preview`, whose list holds
// `entries` with `selected` marked. A place of the order named `name`. The entry picked in
// this frame, by a click or by the keyboard; nothing when none was.
std::optional<size_t> menu(std::string_view name, FocusArea area, const char* id, const std::string& preview,
                           const std::vector<std::string>& entries, std::optional<size_t> selected);

// The place holding the focus now: a text field with the keyboard, or a focused button.
std::optional<std::string> current();

// Before `begin_frame`: whether this frame's input holds a press of a mouse button outside the
// modal dialog the last frame drew. Such presses are taken out of the frame's input, so that
// nothing behind the dialog acts on them (the dialog's owner closes it), and the focus goes
// back where it was as the dialog closes.
bool take_click_outside_dialog(const FocusState& state, ImGuiIO& io);

// Whether a modal dialog owns the keyboard (the last frame drew one): keys that act on the
// window behind it (compute, search) wait until it closes.
bool dialog_open(const FocusState& state);

}  // namespace focus

}  // namespace ov
