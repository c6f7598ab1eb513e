// Pasted text rewritten for the one-line field it goes into (see desktop/internal/paste.h).
#include "desktop/internal/paste.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/text.h"

namespace ov {
namespace {

bool is_line_break(char32_t c) {
  return c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// The clipboard's lines, each trimmed of white space, blank ones left out.
std::vector<std::string> pasted_lines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  auto end_line = [&](size_t end) {
    const std::string_view line = trim_white_space(text.substr(start, end - start));
    if (!line.empty()) lines.emplace_back(line);
  };
  for (size_t pos = 0; pos < text.size();) {
    const size_t at = pos;
    if (is_line_break(next_code_point(text, pos))) {
      end_line(at);
      start = pos;
    }
  }
  end_line(text.size());
  return lines;
}

std::string tabs_to_blanks(std::string line) {
  for (char& c : line)
    if (c == '\t') c = ' ';
  return line;
}

// How many of a line's pieces between tabs hold something.
size_t tab_columns(std::string_view line) {
  size_t columns = 0;
  for (size_t begin = 0; begin <= line.size();) {
    size_t end = line.find('\t', begin);
    if (end == std::string_view::npos) end = line.size();
    columns += !trim_white_space(line.substr(begin, end - begin)).empty();
    begin = end + 1;
  }
  return columns;
}

bool separates_entries(char32_t c) { return c == ',' || c == ';' || is_white_space(c); }

// The entries of a line split at blanks, tabs, commas and semicolons.
std::vector<std::string_view> line_entries(std::string_view line) {
  std::vector<std::string_view> entries;
  size_t begin = std::string_view::npos;
  for (size_t pos = 0; pos < line.size();) {
    const size_t at = pos;
    if (separates_entries(next_code_point(line, pos))) {
      if (begin != std::string_view::npos) entries.push_back(line.substr(begin, at - begin));
      begin = std::string_view::npos;
    } else if (begin == std::string_view::npos) {
      begin = at;
    }
  }
  if (begin != std::string_view::npos) entries.push_back(line.substr(begin));
  return entries;
}

bool has_brackets(std::string_view line) { return line.find_first_of("[]()") != std::string_view::npos; }

// One line of a list: a point of two or three coordinates as "x y" ("x y z"), whatever separated
// them; any other line as typed, with blanks for its tabs. A comma or semicolon ending the line
// goes: the lines are joined with one.
std::string list_line(std::string line) {
  while (!line.empty() && (line.back() == ',' || line.back() == ';')) {
    line.pop_back();
    line = std::string(trim_white_space(line));
  }
  if (!has_brackets(line)) {
    const std::vector<std::string_view> entries = line_entries(line);
    if (entries.size() == 2 || entries.size() == 3) {
      std::string point;
      for (std::string_view e : entries) (point += point.empty() ? "" : " ") += e;
      return point;
    }
  }
  return tabs_to_blanks(std::move(line));
}

// A list's lines joined with `separator`; none where a line opens a bracket the next ones
// fill, or closes one the lines before filled.
std::string join_list_lines(const std::vector<std::string>& lines, std::string_view separator) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string line = list_line(lines[i]);
    if (line.empty()) continue;
    const bool opens = !out.empty() && (out.back() == '[' || out.back() == '(');
    const bool closes = line.front() == ']' || line.front() == ')';
    if (!out.empty() && !opens && !closes) out += separator;
    out += line;
  }
  return out;
}

}  // namespace

PasteField paste_field_of(InputType type) {
  switch (type) {
    case InputType::Number:
    case InputType::Integer: return PasteField::Number;
    case InputType::Vector:
    case InputType::Edges: return PasteField::List;
    case InputType::Matrix: return PasteField::Matrix;
    default: return PasteField::Text;
  }
}

Paste read_paste(std::string_view clipboard, PasteField field) {
  const std::vector<std::string> lines = pasted_lines(clipboard);
  Paste paste;
  if (lines.empty()) return paste;
  if (lines.size() == 1 && field != PasteField::Number) {
    paste.text = tabs_to_blanks(lines[0]);
    return paste;
  }
  switch (field) {
    case PasteField::Text:
      paste.text = tabs_to_blanks(join(lines, " "));
      break;
    case PasteField::Number: {
      const std::string prefix = "Not pasted: this field takes one number, and the clipboard holds ";
      if (lines.size() > 1) {
        paste.refusal = prefix + std::to_string(lines.size()) + " lines.";
      } else if (const size_t columns = tab_columns(lines[0]); columns > 1) {
        paste.refusal = prefix + std::to_string(columns) + " values separated by tabs.";
      } else {
        paste.text = tabs_to_blanks(lines[0]);
      }
      break;
    }
    case PasteField::List:
      paste.text = join_list_lines(lines, ", ");
      paste.entries = true;
      break;
    case PasteField::Matrix: {
      const bool brackets = std::ranges::any_of(lines, has_brackets);
      paste.text = join_list_lines(lines, brackets ? ", " : "; ");
      paste.entries = true;
      break;
    }
  }
  return paste;
}

std::string set_apart(std::string text, char32_t before, char32_t after) {
  if (text.empty()) return text;
  if (before != 0 && !separates_entries(before) && before != '[' && before != '(') text.insert(0, ", ");
  if (after != 0 && !separates_entries(after) && after != ']' && after != ')') text += ", ";
  return text;
}

}  // namespace ov
