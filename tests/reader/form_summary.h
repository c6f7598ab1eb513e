// A documented form as one line of text: the key, then per input "symbol@token:Link" (with
// "/int", "/unit" and "/element" when they apply) or "symbol=literal".
#pragma once

#include <string>

#include "base/json.h"
#include "reader/internal/forms.h"

namespace ov::test {

inline std::string form_summary(const DocumentedForm& f) {
  static const char* kinds[] = {"Plain", "Percent", "QuantityText", "UnitConverted", "Element", "WholeList", "ListText"};
  std::string out = f.key;
  for (const FormSlot& s : f.slots) {
    out += " " + s.symbol;
    if (!s.position) {
      out += "=" + json_write(s.literal);
      continue;
    }
    out += "@" + std::to_string(*s.position) + ":" + kinds[static_cast<int>(s.link.kind)];
    if (s.link.integer) out += "/int";
    if (!s.link.unit.empty()) out += "/" + s.link.unit;
    if (s.link.kind == FormLink::Kind::Element) out += "/" + std::to_string(s.link.element);
  }
  return out;
}

}  // namespace ov::test
