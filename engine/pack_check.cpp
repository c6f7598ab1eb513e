// The checks of a pack's procedures (see internal/pack_check.h).
#include "engine/internal/pack_check.h"

#include "base/text.h"
#include "engine/coerce.h"

namespace ov {

namespace {

// The kind words every pack knows: a plain number, and a value that is no quantity. Every
// other kind must be one of the pack's; a kind not given reads as a plain number.
constexpr std::string_view kPlainNumber = "number", kNoQuantity = "text";

bool has_control_character(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const char32_t c = next_code_point(text, i);
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;
  }
  return false;
}

// A pack's word as a message shows it: quoted as Python quotes a text, its control characters
// escaped (the C1 ones too, which that quoting passes through).
std::string shown(std::string_view word) {
  const std::string quoted = json_repr(Json(std::string(word)));
  std::string out;
  for (size_t i = 0; i < quoted.size();) {
    const size_t start = i;
    const char32_t c = next_code_point(quoted, i);
    if (c >= 0x80 && c <= 0x9F) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else {
      out.append(quoted, start, i - start);
    }
  }
  return out;
}

std::optional<std::string> symbol_fault(std::string_view what, std::string_view symbol) {
  if (has_control_character(symbol))
    return "the " + std::string(what) + " " + shown(symbol) + " has a control character in its symbol";
  return std::nullopt;
}

std::optional<std::string> kind_fault(std::string_view what, std::string_view symbol, std::string_view kind,
                                      const Pack& pack) {
  if (kind.empty() || kind == kPlainNumber || kind == kNoQuantity || pack.find_kind(kind)) return std::nullopt;
  return "the " + std::string(what) + " " + shown(symbol) + " has the kind " + shown(kind) +
         ", which the pack's kinds do not define";
}

}  // namespace

std::optional<std::string> procedure_fault(const Json& item, const Procedure& p, const Pack& pack,
                                           std::unordered_set<std::string>& keys) {
  if (p.key.empty()) return std::string("a procedure has no key");
  if (!keys.insert(p.key).second) return "the procedure key " + shown(p.key) + " is given twice";
  const std::string where = "procedure " + shown(p.key) + ": ";
  if (const Json* name = item.is_object() ? item.find("name") : nullptr; name && !name->is_string())
    return where + "its name is not text but " + json_repr(*name);
  for (const InputSpec& in : p.inputs) {
    if (auto fault = symbol_fault("input", in.symbol)) return where + *fault;
    if (in.type == InputType::Other)
      return where + "the input " + shown(in.symbol) + " has the type " + shown(in.type_word) +
             ", which is not a type of input (number, integer, text, choice, boolean, vector, matrix, edges)";
    if (auto fault = kind_fault("input", in.symbol, in.kind, pack)) return where + *fault;
  }
  bool primary_found = false;
  for (const OutputSpec& out : p.outputs) {
    if (auto fault = symbol_fault("output", out.symbol)) return where + *fault;
    if (auto fault = kind_fault("output", out.symbol, out.kind, pack)) return where + *fault;
    primary_found |= out.symbol == p.primary;
  }
  if (!p.primary.empty() && !primary_found) return where + "its primary output " + shown(p.primary) + " is none of its outputs";
  return std::nullopt;
}

}  // namespace ov
