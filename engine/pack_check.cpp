// The checks of a pack before anything answers with it (see internal/pack_check.h).
#include "engine/internal/pack_check.h"

#include <unordered_set>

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

// The first name that an object gives twice, or null. Most objects have a few members, each
// compared with those before it; a large one is looked up in a set.
const std::string* name_given_twice(const JsonObject& members) {
  constexpr size_t kCompared = 16;
  if (members.size() <= kCompared) {
    for (size_t i = 1; i < members.size(); ++i)
      for (size_t j = 0; j < i; ++j)
        if (members[i].first == members[j].first) return &members[i].first;
    return nullptr;
  }
  std::unordered_set<std::string_view> seen;
  for (const auto& [name, value] : members)
    if (!seen.insert(name).second) return &name;
  return nullptr;
}

// A field given twice and the way to its object from the record it was found in ("" for the
// record itself, else as "inputs[1]" or "outputs[0].expr").
struct TwiceGiven {
  std::string field;
  std::string path;
};

void prepend(std::string& path, const std::string& step) {
  if (path.empty() || path.front() == '[') path.insert(0, step);
  else path.insert(0, step + ".");
}

// The first field given twice in `v` or in anything it holds, every object a record.
std::optional<TwiceGiven> field_given_twice(const Json& v) {
  if (v.is_object()) {
    if (const std::string* name = name_given_twice(v.members())) return TwiceGiven{*name, ""};
    for (const auto& [name, value] : v.members()) {
      if (auto twice = field_given_twice(value)) {
        prepend(twice->path, name);
        return twice;
      }
    }
  } else if (v.is_array() && !v.number_run()) {
    for (size_t i = 0; i < v.items().size(); ++i) {
      if (auto twice = field_given_twice(v.items()[i])) {
        prepend(twice->path, "[" + std::to_string(i) + "]");
        return twice;
      }
    }
  }
  return std::nullopt;
}

// The same in a relation, whose "symbols" and "forms" are maps of names (their entries'
// values are records).
std::optional<TwiceGiven> field_given_twice_in_relation(const Json& r) {
  if (!r.is_object()) return std::nullopt;
  if (const std::string* name = name_given_twice(r.members())) return TwiceGiven{*name, ""};
  for (const auto& [name, value] : r.members()) {
    if ((name == "symbols" || name == "forms") && value.is_object()) {
      for (const auto& [entry, part] : value.members()) {
        if (auto twice = field_given_twice(part)) {
          prepend(twice->path, name + "." + entry);
          return twice;
        }
      }
    } else if (auto twice = field_given_twice(value)) {
      prepend(twice->path, name);
      return twice;
    }
  }
  return std::nullopt;
}

std::string twice_message(const std::string& where, const TwiceGiven& twice) {
  return where + "the field " + shown(twice.field) + " is given twice" + (twice.path.empty() ? "" : " in " + twice.path);
}

// The record named in a message by its key, or as one without a key.
std::string record_named(std::string_view what, const Json& record) {
  const Json* key = record.find("key");
  if (key && key->is_string() && !key->as_string().empty()) return std::string(what) + " " + shown(key->as_string()) + ": ";
  return "a " + std::string(what) + " without a key: ";
}

// Whether a capability key is new, joining the keys; otherwise why not.
std::optional<std::string> key_taken(std::string_view what, const std::string& key, CapabilityKeys& keys) {
  const auto [at, added] = keys.try_emplace(key, what);
  if (added) return std::nullopt;
  if (at->second == what) return "the " + std::string(what) + " key " + shown(key) + " is given twice";
  return "the " + std::string(what) + " key " + shown(key) + " is also the key of a " + std::string(at->second);
}

using Symbols = std::unordered_set<std::string_view>;

// The first symbol of a formula that `known` does not hold, or null.
const std::string* unknown_symbol(const Formula& f, const Symbols& known) {
  if (f.kind == Formula::Kind::Sym) return known.contains(f.name) ? nullptr : &f.name;
  for (const Formula& item : f.items)
    if (const std::string* name = unknown_symbol(item, known)) return name;
  return nullptr;
}

// Whether a procedure's formulas can read the values they name: the outputs' closed forms and
// the conditions are evaluated over its number inputs, the check equations over those and its
// outputs. A symbol of neither makes every request answer a defect, or a condition fail.
std::optional<std::string> formula_fault(const Procedure& p) {
  Symbols numbers;
  for (const InputSpec& in : p.inputs)
    if (in.type == InputType::Number) numbers.insert(in.symbol);
  const std::string none = "which is none of its number inputs";
  for (const OutputSpec& out : p.outputs)
    if (const std::string* name = out.expr ? unknown_symbol(*out.expr, numbers) : nullptr)
      return "the formula of the output " + shown(out.symbol) + " uses " + shown(*name) + ", " + none;
  for (const Condition& c : p.conditions)
    if (const std::string* name = unknown_symbol(c.diff, numbers))
      return "the condition " + shown(c.text) + " uses " + shown(*name) + ", " + none;
  Symbols numbers_and_outputs = numbers;
  for (const OutputSpec& out : p.outputs) numbers_and_outputs.insert(out.symbol);
  for (const Equation& eq : p.equations)
    for (const Formula* side : {&eq.lhs, &eq.rhs})
      if (const std::string* name = unknown_symbol(*side, numbers_and_outputs))
        return "a check equation uses " + shown(*name) + ", " + none + " or outputs";
  return std::nullopt;
}

// A tree the reader takes but that means nothing: a ratio without both its numbers, or a
// function called without an argument (its value would be a number made up, or no answer but
// a defect). The reader does not keep the ratio's JSON, so the formula is walked beside the
// node it was read from.
std::optional<std::string> tree_defect(const Formula& f, const Json& node) {
  std::string_view list_key;
  switch (f.kind) {
    case Formula::Kind::Ratio:
      if (const Json* q = node.find("q"); q && q->size() < 2) return std::string("a ratio with fewer than two numbers");
      return std::nullopt;
    case Formula::Kind::Call:
      if (f.items.empty()) {
        const Json* name = node.find("f");
        return "a call of " + shown(name && name->is_string() ? name->as_string() : std::string()) +
               " without an argument";
      }
      list_key = "a";
      break;
    case Formula::Kind::Sum: list_key = "+"; break;
    case Formula::Kind::Product: list_key = "*"; break;
    case Formula::Kind::Power: list_key = "^"; break;
    default: return std::nullopt;
  }
  const Json* list = node.find(list_key);
  if (!list || list->size() != f.items.size()) return std::nullopt;
  for (size_t i = 0; i < f.items.size(); ++i)
    if (auto defect = tree_defect(f.items[i], list->items()[i])) return defect;
  return std::nullopt;
}

const Json kNoNode;

// The member `key` of element i of the array `list_key` of `record`; null when absent.
const Json& element_member(const Json& record, std::string_view list_key, size_t i, std::string_view key) {
  const Json* list = record.find(list_key);
  if (!list || i >= list->size()) return kNoNode;
  const Json* member = list->items()[i].find(key);
  return member ? *member : kNoNode;
}

const Json& member_or_none(const Json& record, std::string_view key) {
  const Json* member = record.find(key);
  return member ? *member : kNoNode;
}

// The first tree defect among a procedure's formulas, with the formula it is in.
std::optional<std::string> procedure_tree_defect(const Json& item, const Procedure& p) {
  for (size_t i = 0; i < p.outputs.size(); ++i)
    if (p.outputs[i].expr)
      if (auto defect = tree_defect(*p.outputs[i].expr, element_member(item, "outputs", i, "expr")))
        return "the formula of the output " + shown(p.outputs[i].symbol) + " has " + *defect;
  for (size_t i = 0; i < p.conditions.size(); ++i)
    if (auto defect = tree_defect(p.conditions[i].diff, element_member(item, "conditions", i, "diff")))
      return "the condition " + shown(p.conditions[i].text) + " has " + *defect;
  for (size_t i = 0; i < p.equations.size(); ++i) {
    auto defect = tree_defect(p.equations[i].lhs, element_member(item, "equations", i, "lhs"));
    if (!defect) defect = tree_defect(p.equations[i].rhs, element_member(item, "equations", i, "rhs"));
    if (defect) return "a check equation has " + *defect;
  }
  return std::nullopt;
}

// The first tree defect in formulas read one for one from the JSON array `list`.
std::optional<std::string> list_tree_defect(const std::vector<Formula>& formulas, const Json& list) {
  if (list.size() != formulas.size()) return std::nullopt;
  for (size_t i = 0; i < formulas.size(); ++i)
    if (auto defect = tree_defect(formulas[i], list.items()[i])) return defect;
  return std::nullopt;
}

// The first tree defect among a relation's formulas, with the formula it is in.
std::optional<std::string> relation_tree_defect(const Json& item, const Relation& r) {
  const Json& forms = member_or_none(item, "forms");
  for (const auto& [target, list] : r.forms) {
    // Of a target given twice, the last entry is the one read.
    const Json& json_list = member_or_none(forms, target);
    if (json_list.size() != list.size()) continue;
    for (size_t i = 0; i < list.size(); ++i) {
      const Json& form = json_list.items()[i];
      const RelationForm& f = list[i];
      std::optional<std::string> defect = tree_defect(f.form, member_or_none(form, "form"));
      if (!defect && f.alt) defect = tree_defect(*f.alt, member_or_none(form, "alt"));
      if (!defect) defect = list_tree_defect(f.variants, member_or_none(form, "variants"));
      if (!defect) defect = list_tree_defect(f.terms, member_or_none(form, "terms"));
      if (!defect) defect = list_tree_defect(f.bounded_terms, member_or_none(form, "bounded_terms"));
      if (defect) return "a form for " + shown(target) + " has " + *defect;
    }
  }
  auto defect = list_tree_defect(r.residual_terms, member_or_none(item, "residual_terms"));
  if (!defect) defect = list_tree_defect(r.residual_bounded, member_or_none(item, "residual_bounded"));
  if (defect) return "a residual term has " + *defect;
  return std::nullopt;
}

// A symbol declared twice: a request's value for it would be read by one declaration of two.
template <class Spec>
std::optional<std::string> declared_twice(std::string_view what, const std::vector<Spec>& specs) {
  Symbols seen;
  for (const Spec& spec : specs)
    if (!seen.insert(spec.symbol).second) return "the " + std::string(what) + " " + shown(spec.symbol) + " is declared twice";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> field_given_twice_fault(const Json& root) {
  if (!root.is_object()) return std::nullopt;
  if (const std::string* name = name_given_twice(root.members())) return twice_message("", TwiceGiven{*name, ""});
  if (const Json* kinds = root.find("kinds"); kinds && kinds->is_object())
    for (const auto& [name, kind] : kinds->members())
      if (auto twice = field_given_twice(kind)) return twice_message("kind " + shown(name) + ": ", *twice);
  if (const Json* relations = root.find("relations"))
    for (const Json& r : relations->items())
      if (auto twice = field_given_twice_in_relation(r)) return twice_message(record_named("relation", r), *twice);
  if (const Json* procedures = root.find("procedures"))
    for (const Json& p : procedures->items())
      if (auto twice = field_given_twice(p)) return twice_message(record_named("procedure", p), *twice);
  return std::nullopt;
}

std::optional<std::string> relation_fault(const Json& item, const Relation& r, CapabilityKeys& keys) {
  if (r.key.empty()) return std::string("a relation has no key");
  if (auto fault = key_taken("relation", r.key, keys)) return fault;
  if (auto defect = relation_tree_defect(item, r)) return "relation " + shown(r.key) + ": " + *defect;
  return std::nullopt;
}

std::optional<std::string> procedure_fault(const Json& item, const Procedure& p, const Pack& pack, CapabilityKeys& keys) {
  if (p.key.empty()) return std::string("a procedure has no key");
  if (auto fault = key_taken("procedure", p.key, keys)) return fault;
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
  if (auto fault = declared_twice("input", p.inputs)) return where + *fault;
  if (auto fault = declared_twice("output", p.outputs)) return where + *fault;
  if (auto fault = formula_fault(p)) return where + *fault;
  if (auto defect = procedure_tree_defect(item, p)) return where + *defect;
  return std::nullopt;
}

}  // namespace ov
