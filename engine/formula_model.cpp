// The formula-model path: a request for a relation, read into SI values, solved for one
// quantity by the relation solver, and judged before it is shown.
//
// [SECTION] Naming a symbol
// [SECTION] Texts of the relation
// [SECTION] The request
#include "engine/internal/formula_model.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "base/num.h"
#include "base/text.h"
#include "engine/engine.h"
#include "engine/internal/relation_solver.h"
#include "engine/units.h"
#include "runtime/py.h"
#include "runtime/pymath.h"
#include "runtime/pystr.h"

namespace ov {

namespace {

constexpr double kUnreliableRelativeError = 1e-5;

// The one symbol that `matches` picks out, or none when no symbol or several do.
template <class Pred>
std::optional<std::string> unique_symbol(const std::vector<RelationSymbol>& symbols, Pred matches) {
  const RelationSymbol* found = nullptr;
  for (const RelationSymbol& s : symbols) {
    if (!matches(s)) continue;
    if (found) return std::nullopt;
    found = &s;
  }
  if (!found) return std::nullopt;
  return found->name;
}

template <class Pred>
size_t count_symbols(const std::vector<RelationSymbol>& symbols, Pred matches) {
  size_t n = 0;
  for (const RelationSymbol& s : symbols) n += matches(s) ? 1 : 0;
  return n;
}

}  // namespace

// ---- [SECTION] Naming a symbol ----------------------------------------------------------

std::optional<std::string> resolve_symbol(const std::vector<RelationSymbol>& symbols, const Pack& pack,
                                          std::string_view text) {
  for (const RelationSymbol& s : symbols)
    if (s.name == text) return s.name;

  const std::string key = str_lower(trim_white_space(text));
  const std::string spaced = underscores_to_spaces(key);
  std::string underscored = spaced;
  std::replace(underscored.begin(), underscored.end(), ' ', '_');

  // "kind/role" names exactly one kind and role, or nothing: no other reading is tried.
  if (size_t slash = text.find('/'); slash != std::string_view::npos) {
    std::string_view kind = text.substr(0, slash);
    std::string_view role = text.substr(slash + 1);
    if (role.empty()) role = "plain";
    return unique_symbol(symbols, [&](const RelationSymbol& s) { return s.kind == kind && s.role == role; });
  }

  if (auto by_kind = unique_symbol(symbols, [&](const RelationSymbol& s) { return s.kind == underscored; }))
    return by_kind;

  if (const Label* label = pack.find_label(spaced)) {
    auto with_role = [&](const RelationSymbol& s) { return s.kind == label->kind && s.role == label->role; };
    if (count_symbols(symbols, with_role) == 0)
      return unique_symbol(symbols, [&](const RelationSymbol& s) { return s.kind == label->kind; });
    return unique_symbol(symbols, with_role);
  }

  return unique_symbol(symbols,
                       [&](const RelationSymbol& s) { return !s.desc.empty() && str_lower(s.desc) == spaced; });
}

namespace {

// ---- [SECTION] Texts of the relation ----------------------------------------------------

const RelationSymbol* find_symbol(const Relation& relation, std::string_view name) {
  for (const RelationSymbol& s : relation.symbols)
    if (s.name == name) return &s;
  return nullptr;
}

std::string unit_of(const Pack& pack, const RelationSymbol& symbol) {
  const Kind* kind = pack.find_kind(symbol.kind);
  return kind ? kind->unit : std::string();
}

// "v (speed/final, m/s), t (time, s)": every quantity of the relation with its kind and unit.
std::string symbol_list(const Relation& relation, const Pack& pack) {
  std::string out;
  for (const RelationSymbol& s : relation.symbols) {
    if (!out.empty()) out += ", ";
    out += s.name + " (" + underscores_to_spaces(s.kind) + (s.role == "plain" ? "" : "/" + s.role) + ", " +
           unit_of(pack, s) + ")";
  }
  return out;
}

// ---- [SECTION] The request --------------------------------------------------------------

// The working state of one request.
struct RelationState {
  ValueMap si;                      // every supplied or defaulted quantity, in SI
  ShownTexts shown;                 // how each of them is shown to the user
  std::vector<std::string> given;   // first-supplied order, then the defaults in declared order
  std::vector<std::string> assumptions;

  void put(const std::string& symbol, double value, std::string text) {
    if (!si.count(symbol)) given.push_back(symbol);
    si[symbol] = value;
    shown[symbol] = std::move(text);
  }
  std::vector<std::pair<std::string, double>> si_pairs() const {
    std::vector<std::pair<std::string, double>> out;
    for (const std::string& symbol : given) out.emplace_back(symbol, si.at(symbol));
    return out;
  }
};

// A failure answer of the solved request: the outcome, the relation's name before the
// sentence, and the quantity it was solving for.
Answer relation_error_answer(Outcome outcome, const Relation& relation, const std::string& target,
                             const RelationState& state, const std::string& sentence) {
  Answer a = error_answer(outcome, relation.name + ": " + sentence);
  a.solved_for = target;
  a.si = state.si_pairs();
  return a;
}

Outcome failure_outcome(RelationFailure::Kind kind) {
  switch (kind) {
    case RelationFailure::Kind::Several: return AMBIGUOUS;
    case RelationFailure::Kind::OutOfRange:
    case RelationFailure::Kind::Unreliable:
    case RelationFailure::Kind::BeyondRange: return OUT_OF_SCOPE;
    default: return INVALID_INPUT;
  }
}

// Nearly equal inputs cancel: say how many digits survive, or that none can be trusted.
std::string cancellation_message(const Relation& relation, const RelationSymbol& target, const Pack& pack,
                                 double value, double rel) {
  const std::string phrase = symbol_phrase(target);
  const std::string unit = unit_of(pack, target);
  const std::string suffix = is_no_unit(unit) ? std::string() : " " + unit;
  double lost = std::floor(-math_log10(rel));
  unsigned digits = std::isfinite(lost) && lost > 0 ? static_cast<unsigned>(lost) : 0;
  constexpr std::string_view advice =
      " Give the inputs with more significant digits, or check that they are not almost equal by mistake.";
  if (digits <= 1)
    return relation.name + ": with these inputs " + phrase + " (" + target.name +
           ") cannot be computed reliably: nearly equal quantities cancel in the formula." + std::string(advice);
  return relation.name + ": with these inputs only about " + std::to_string(digits) + " significant digits of " +
         phrase + " (" + target.name + ") are certain (nearly equal quantities cancel in the formula): " + phrase +
         " ≈ " + num_format_g(value, digits) + suffix + "." + std::string(advice);
}

}  // namespace

Answer solve_formula_model(const Model& model, const Relation& relation, const InputList& inputs,
                           const std::optional<std::string>& requested_target) {
  const Pack& pack = model.pack;
  // The pack promises a kind for every symbol; without one no value can be converted, and
  // that is a defect of the pack, not of the question.
  for (const RelationSymbol& s : relation.symbols)
    if (!pack.find_kind(s.kind)) return internal_error_answer();

  RelationState state;
  for (const auto& [text, value] : inputs) {
    auto name = resolve_symbol(relation.symbols, pack, text);
    if (!name)
      return error_answer(INVALID_INPUT, "'" + quoted_prefix(text) + "' is not an input of " + relation.key +
                                             ". It takes: " + symbol_list(relation, pack) + ".");
    const Kind& kind = *pack.find_kind(find_symbol(relation, *name)->kind);
    auto quantity = read_quantity(text, value, kind);
    if (!quantity) return std::move(quantity).error();
    // A pure number shows alone: "2", not "2 1".
    std::string_view unit = is_no_unit(quantity->unit) ? std::string_view() : std::string_view(quantity->unit);
    std::string shown(trim_white_space(num_format_g(quantity->number, 6) + " " + std::string(unit)));
    state.put(*name, quantity->si, std::move(shown));
  }

  std::optional<std::string> target;
  if (requested_target) {
    target = resolve_symbol(relation.symbols, pack, *requested_target);
    if (!target)
      return error_answer(INVALID_INPUT, "target '" + quoted_prefix(*requested_target) + "' is not a quantity of " + relation.key +
                                             ". It has: " + symbol_list(relation, pack) + ".");
    if (state.si.count(*target))
      return error_answer(INVALID_INPUT, *target + " is given as an input and asked for as the target.");
  }

  state.assumptions = relation.assumptions;
  for (const RelationSymbol& s : relation.symbols) {
    if (state.si.count(s.name) || s.name == target || !s.default_value) continue;
    const SymbolDefault& d = *s.default_value;
    auto unit = units_parse(d.unit);
    if (!unit) continue;  // a default the pack cannot express is not used
    state.put(s.name, to_si(d.value, *unit, *pack.find_kind(s.kind)), "default: " + d.assumption.value_or(""));
    state.assumptions.push_back(d.assumption ? *d.assumption : "default " + s.name);
  }

  std::vector<const RelationSymbol*> unknowns;
  for (const RelationSymbol& s : relation.symbols)
    if (!state.si.count(s.name)) unknowns.push_back(&s);
  if (!target) {
    if (unknowns.size() == 1) {
      target = unknowns.front()->name;
    } else {
      for (const RelationSymbol* s : unknowns)
        if (s->name == relation.lhs) target = s->name;
    }
  }
  if (unknowns.empty())
    return error_answer(INVALID_INPUT, "every quantity of " + relation.key +
                                           " is given; leave out the one to compute (or pass target=).");

  std::vector<const RelationSymbol*> missing;
  for (const RelationSymbol* s : unknowns)
    if (s->name != target) missing.push_back(s);
  if (!target || !missing.empty()) {
    std::string needs, example;
    for (const RelationSymbol* s : missing) {
      if (!needs.empty()) needs += ", ";
      needs += s->name + " (" + (s->desc.empty() ? s->kind : s->desc) + ", " + unit_of(pack, *s) + ")";
    }
    const std::string& left_out = target ? *target : relation.lhs;
    for (const RelationSymbol& s : relation.symbols) {
      if (s.name == left_out) continue;
      example += ", " + s.name + "='... " + unit_of(pack, s) + "'";
    }
    return error_answer(NEEDS_INPUT, relation.key + " needs " + needs + ". Example: solve(" +
                                         py_str_repr(relation.key) + example + ").");
  }

  const RelationSymbol& symbol = *find_symbol(relation, *target);
  auto solved = solve_relation(relation, *target, state.si);
  if (!solved) {
    const RelationFailure& f = solved.error();
    return relation_error_answer(failure_outcome(f.kind), relation, *target, state,
                                 relation_failure_message(relation.symbols, pack, f, state.shown));
  }
  const double value = solved->value;

  ValueMap at = state.si;
  at[*target] = value;
  auto residual = relation_residual(relation, at);
  if (!residual) {
    RelationFailure none;
    none.kind = RelationFailure::Kind::NoRealValue;
    none.symbol = *target;
    return relation_error_answer(INVALID_INPUT, relation, *target, state,
                                 relation_failure_message(relation.symbols, pack, none, state.shown));
  }
  const bool holds = residual_holds(*residual);  // false for a NaN residual
  const double rel = value != 0 ? solved->error / std::fabs(value) : 0.0;
  if (holds && rel > kUnreliableRelativeError && relation.dimensions_consistent) {
    Answer a = relation_error_answer(OUT_OF_SCOPE, relation, *target, state, "");
    a.message = cancellation_message(relation, symbol, pack, value, rel);
    return a;
  }

  // A value that fails its own relation, or a relation whose units do not balance, is a
  // defect of the engine or the pack: never shown, and said in the engine's standard words.
  const bool solved_ok = holds && relation.dimensions_consistent;
  Answer a = solved_ok ? error_answer(SOLVED, "") : internal_error_answer();
  if (solved_ok) a.value = value;
  a.unit = unit_of(pack, symbol);
  a.solved_for = *target;
  a.si = state.si_pairs();
  a.target = *target;
  a.phrase = symbol_phrase(symbol);
  a.assumptions = state.assumptions;
  if (!relation.requires_.empty()) {
    std::string situation;
    for (const std::string& tag : relation.requires_) {
      if (!situation.empty()) situation += ", ";
      situation += underscores_to_spaces(tag);
    }
    a.assumptions.push_back("the situation is: " + situation);
  }
  a.name = relation.name;
  a.equation = relation.equation;
  for (const std::string& name : state.given) {
    const RelationSymbol* s = find_symbol(relation, name);
    a.read_inputs.push_back(ReadInput{name, s ? unit_of(pack, *s) : std::string(), state.si.at(name),
                                      state.shown.at(name)});
  }
  return a;
}

}  // namespace ov
