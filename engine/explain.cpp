// Explanation templates and the display text of values.
#include "engine/explain.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "base/decimal.h"
#include "base/num.h"
#include "engine/records.h"

namespace ov {
namespace {

// Fills placeholders such as {in:x} in a template from the "inputs" and "outputs" objects of a
// JSON context, and turns JSON values into short display text. render_explanation walks the
// template brace by brace, lets parse_placeholder decide whether a brace opens a placeholder, then
// looks the name up and appends its value_text and unit. A brace that opens no placeholder is
// copied as it stands, but a placeholder that cannot be filled makes the whole result nullopt, so
// a partly filled text is never returned.
std::string number_text(const Json& n) {
  const std::string& text = n.number_text();
  if (text.find_first_of(".eE") == std::string::npos) {
    // Integers are never shortened, whatever their length.
    return text == "-0" ? "0" : text;
  }
  // A point or exponent sends even a whole value this way: 1234567.0 is rounded to six significant
  // digits, while 1234567 keeps all its digits.
  return num_format_g(number_text_to_double(text), 6);
}

bool is_name_start(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool is_name_char(char c) { return is_name_start(c) || (c >= '0' && c <= '9'); }

// A missing or non-object section reads as empty, so the failure shows up later, as a name not
// found. The empty object is static because a reference to it is returned.
const Json& section(const Json& context, std::string_view key) {
  static const Json empty = Json::object();
  const Json* s = context.is_object() ? context.find(key) : nullptr;
  return s && s->is_object() ? *s : empty;
}

// The unit of an entry as text: absent or null gives none, a string itself, anything else its
// compact JSON; "1" is the unit of a pure number and counts as none.
std::string unit_text(const Json& entry) {
  const Json* u = entry.find("unit");
  if (u == nullptr || u->is_null()) return {};
  std::string text = u->is_string() ? u->as_string() : json_write(*u);
  return is_no_unit(text) ? std::string() : text;
}

}  // namespace

// Recursive, and nullopt spreads outwards: one null at any depth leaves the whole array or object
// without text.
std::optional<std::string> value_text(const Json& v) {
  switch (v.kind()) {
    case Json::Kind::Null:
      return std::nullopt;
    case Json::Kind::Bool:
      return std::string(v.as_bool() ? "yes" : "no");
    case Json::Kind::Number:
      return number_text(v);
    case Json::Kind::String:
      return v.as_string();
    case Json::Kind::Array: {
      std::string out = "[";
      bool first = true;
      for (const Json& item : v.items()) {
        auto t = value_text(item);
        if (!t) return std::nullopt;
        if (!first) out += ", ";
        out += *t;
        first = false;
      }
      return out + "]";
    }
    case Json::Kind::Object: {
      const JsonObject& members = v.members();
      const Json* re = v.find("re");
      const Json* im = v.find("im");
      // Exactly "re" and "im", in either order, read as a complex number; a third member makes it
      // an ordinary object.
      if (members.size() == 2 && re && im && members[0].first != members[1].first) {
        if (!re->is_number() || !im->is_number()) return std::nullopt;
        const double r = number_text_to_double(re->number_text());
        const double i = number_text_to_double(im->number_text());
        // The sign is written apart from the magnitude, so re 1 and im -2 give "1 - 2i". signbit
        // also catches -0.0, which i < 0 would miss.
        const bool negative = !std::isnan(i) && std::signbit(i);
        return num_format_g(r, 6) + (negative ? " - " : " + ") + num_format_g(std::fabs(i), 6) + "i";
      }
      std::string out = "{";
      bool first = true;
      for (const JsonMember& m : members) {
        auto t = value_text(m.second);
        if (!t) return std::nullopt;
        if (!first) out += ", ";
        out += m.first;
        out += ": ";
        out += *t;
        first = false;
      }
      return out + "}";
    }
  }
  return std::nullopt;
}

// `rest` starts just after the "{", and the returned length includes the "}": "in:a} b" gives 5.
std::optional<Placeholder> parse_placeholder(std::string_view rest) {
  // The first ":" anywhere decides the namespace, even past a "}": "{x} and {in:a}" has the
  // namespace "x} and {in" at its first brace, so that brace is no placeholder.
  const size_t colon = rest.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view ns = rest.substr(0, colon);
  if (ns != "in" && ns != "out" && ns != "val" && ns != "unit") return std::nullopt;
  const size_t close = rest.find('}', colon + 1);
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view name = rest.substr(colon + 1, close - colon - 1);
  if (name.empty() || !is_name_start(name[0])) return std::nullopt;
  for (char c : name) {
    if (!is_name_char(c)) return std::nullopt;
  }
  return Placeholder{std::string(ns), std::string(name), close + 1};
}

std::optional<std::string> render_explanation(std::string_view tmpl, const Json& context) {
  const Json& inputs = section(context, "inputs");
  const Json& outputs = section(context, "outputs");
  std::string out;
  bool ok = true;
  size_t pos = 0;
  while (pos < tmpl.size()) {
    const size_t brace = tmpl.find('{', pos);
    if (brace == std::string_view::npos) break;
    out.append(tmpl, pos, brace - pos);
    auto ph = parse_placeholder(tmpl.substr(brace + 1));
    if (!ph) {
      // Only the brace is consumed, so a placeholder may start right behind it: "{{in:a}" gives
      // "{" and then the value of a.
      out += '{';
      pos = brace + 1;
      continue;
    }
    pos = brace + 1 + ph->length;

    const Json* entry = nullptr;
    if (ph->ns == "in") {
      entry = inputs.find(ph->name);
    } else if (ph->ns == "out") {
      entry = outputs.find(ph->name);
    } else {
      entry = outputs.find(ph->name);
      // For val and unit an output hides an input of the same name, even when the output's entry
      // then proves unusable.
      if (entry == nullptr) entry = inputs.find(ph->name);
    }
    if (entry == nullptr || !entry->is_object()) {
      ok = false;
      continue;
    }
    const std::string unit = unit_text(*entry);
    if (ph->ns == "unit") {
      // Asking for the unit of a pure number fails the template, whereas its value is simply
      // written without one.
      if (unit.empty()) {
        ok = false;
        continue;
      }
      out += unit;
      continue;
    }
    const Json* value = entry->find("value");
    std::optional<std::string> text = value ? value_text(*value) : std::nullopt;
    if (!text) {
      ok = false;
      continue;
    }
    out += *text;
    if (!unit.empty()) {
      out += ' ';
      out += unit;
    }
  }
  // The text after the last placeholder or literal brace.
  if (pos < tmpl.size()) out.append(tmpl, pos, std::string_view::npos);
  if (!ok) return std::nullopt;
  return out;
}

}  // namespace ov
