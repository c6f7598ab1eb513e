// Text pasted into a one-line field, read as the user meant it.
//
// The toolkit's one-line field drops the line breaks and tabs of a paste, so a column of points
// copied from a text file or a spreadsheet, "0 0⏎4 0⏎4 4", arrived as "0 04 04 4" and was read
// as other numbers. Every paste goes through `read_paste` before the field sees it: line breaks
// (LF, CRLF, CR) and tabs become the separators the field reads, and a field of one number
// refuses a paste of several lines or columns rather than running their digits together.
#pragma once

#ifndef OV_INSIDE_DESKTOP
#error "desktop/internal/ is the desktop layer's own: include the layer's public headers"
#endif

#include <string>
#include <string_view>

#include "engine/pack.h"

namespace ov {

// What a field takes, as far as a paste is concerned.
enum class PasteField {
  Text,    // words (the ask box, the search box, a unit): lines and tabs are blanks between them
  Number,  // one value: a paste of several lines or columns is refused
  List,    // numbers or points: one point a line, lines joined by ", "
  Matrix,  // rows of numbers: one row a line, lines joined by "; "
};

// The paste field of a form row's value field by the row's input type.
PasteField paste_field_of(InputType type);

// A paste as the field takes it: the text to insert, or, when `refusal` is not empty, nothing
// and why.
struct Paste {
  std::string text;
  std::string refusal;
  bool entries = false;  // several lines of a list: kept apart from the text around them
};

// The clipboard's text rewritten for a field of kind `field`:
// - surrounding white space and blank lines go;
// - Text: each line break and tab is one blank;
// - Number: one line of one value is taken as it stands; more lines, or values between tabs,
//   are refused;
// - List: each line is one entry of the list, joined to the next by ", " (none after a line
//   ending in an opening bracket or before one starting with a closing one, as in a list
//   written over several lines); a line of two or three numbers, between blanks, tabs, commas
//   or semicolons, is one point "x y" ("x y z"); tabs within other lines are blanks;
// - Matrix: the same with "; " between rows, unless the lines hold brackets.
// A paste of one line keeps its text but for tabs, which become blanks.
Paste read_paste(std::string_view clipboard, PasteField field);

// A paste of several entries (`Paste::entries`) inserted between the characters `before` and
// `after` (0 at an end of the field's text): with ", " on a side where its first or last number
// would otherwise run into a number already there ("0 0, 4 0|" and "4 4⏎2 6" give
// "0 0, 4 0, 4 4, 2 6", not "4 04 4").
std::string set_apart(std::string text, char32_t before, char32_t after);

}  // namespace ov
