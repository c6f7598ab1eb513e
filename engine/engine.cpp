// The procedure path: match the supplied inputs against the declared ones, convert numbers to
// SI and coerce everything else, check required inputs, whole numbers and conditions, run the
// procedure (compiled, or its closed forms), and judge the result by its check residual.
#include "engine/engine.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <unordered_set>
#include <utility>

#include "base/num.h"
#include "base/text.h"
#include "base/typed_decimal.h"
#include "base/typed_number.h"
#include "engine/coerce.h"
#include "engine/internal/formula.h"
#include "engine/internal/formula_model.h"
#include "engine/internal/relation_solver.h"
#include "engine/units.h"
#include "runtime/py.h"

namespace ov {

namespace {

constexpr double kResidualLimit = 1e-9;
constexpr std::string_view kInternalErrorMessage =
    "Internal error: this is a defect in the engine, not a property of your question. Please "
    "report it with the question.";
constexpr std::string_view kCheckFailedMessage =
    "I computed a value but it did not pass the checks, so I am not showing it.";

// A procedure its pack declares computed by a program's own code, asked of a program that has
// none for it (a pack given to a tool that does not carry that model's procedures): a plain
// refusal, not a defect.
Answer cannot_run_answer(const Procedure& proc) {
  return error_answer(INVALID_INPUT, "'" + proc.key + "' cannot be computed by this program: its pack describes it, "
                                     "but the program has no computation for it.");
}

Answer unknown_capability(std::string_view key) {
  return error_answer(INVALID_INPUT, "unknown capability '" + quoted_prefix(key) + "'");
}

// "{symbol}={repr} is not a number", and why when the text says more than that.
Answer not_a_number_answer(std::string_view symbol, const InputValue& value, NumberFault fault) {
  const std::string_view hint = number_fault_hint(fault);
  return error_answer(INVALID_INPUT, std::string(symbol) + "=" + input_repr(value) + " is not a number" +
                                         (hint.empty() ? "" : ": " + std::string(hint)) + ".");
}

// A typed text whose number overflows or names one that is not finite ("1e400", "inf") is
// refused here, as every list refuses it; a JSON number passes as it is, for the procedure.
Answer not_finite_answer(std::string_view symbol, const InputValue& value) {
  return error_answer(INVALID_INPUT, std::string(symbol) + "=" + input_repr(value) + " is not a finite number.");
}

// A number for an input without a unit: a typed number or a JSON number.
Expected<double, Answer> read_plain_number(std::string_view symbol, const InputValue& value) {
  switch (value.kind) {
    case InputValue::Kind::Float: return value.number;
    case InputValue::Kind::Integer: return static_cast<double>(value.integer);
    case InputValue::Kind::Text: {
      auto x = read_typed_number(value.text);
      if (!x) return unexpected(not_a_number_answer(symbol, value, x.error()));
      if (!std::isfinite(x->value)) return unexpected(not_finite_answer(symbol, value));
      return x->value;
    }
    case InputValue::Kind::Json:
      // A boolean is no number, as whole numbers and list entries refuse it: true is not
      // taken for 1.
      if (value.json.is_bool())
        return unexpected(error_answer(INVALID_INPUT, std::string(symbol) + ": expected a number, got " +
                                                          json_repr(value.json) + "."));
      break;
  }
  return unexpected(not_a_number_answer(symbol, value, NumberFault::NotANumber));
}

// A complex value from a formula, as a real number when its imaginary part is negligible.
double real_part_or_nan(const Expected<Cx, std::string>& v) {
  if (!v) return std::nan("");
  if (std::fabs(v->im) <= std::max(1.0, std::fabs(v->re)) * 1e-12) return v->re;
  return std::nan("");
}

bool condition_holds(CompareOp op, double d) {
  switch (op) {
    case CompareOp::Greater: return d > 0;
    case CompareOp::Less: return d < 0;
    case CompareOp::GreaterOrEqual: return d >= 0;
    case CompareOp::LessOrEqual: return d <= 0;
    case CompareOp::NotEqual: return std::fabs(d) > 1e-12;
    case CompareOp::Unknown: return false;
  }
  return false;
}

// "r (radius), h (height)": the symbols of inputs or outputs, each with its meaning.
template <class Spec>
std::string symbols_with_meanings(const std::vector<Spec>& specs) {
  std::string out;
  for (size_t i = 0; i < specs.size(); ++i) {
    if (i) out += ", ";
    out += specs[i].symbol + " (" + specs[i].meaning + ")";
  }
  return out;
}

const InputSpec* find_input(const Procedure& p, std::string_view symbol) {
  for (const InputSpec& in : p.inputs)
    if (in.symbol == symbol) return &in;
  return nullptr;
}

// NEEDS_INPUT naming every input in `missing`, each with its meaning, and the procedure's
// worked example.
Answer needs_inputs_answer(const Procedure& proc, const std::vector<const InputSpec*>& missing) {
  std::string symbols, meanings;
  for (size_t i = 0; i < missing.size(); ++i) {
    if (i) {
      symbols += ", ";
      meanings += "; ";
    }
    symbols += missing[i]->symbol;
    meanings += missing[i]->meaning;
  }
  return error_answer(NEEDS_INPUT, proc.key + " needs " + symbols + " (" + meanings + "). Example: " +
                                       proc.structured_example + ".");
}

// The answer when the compiled procedure itself finds `symbol` missing: an input its pack
// calls optional is asked for as a required one is. One the pack does not declare at all has
// no meaning to show.
Answer needs_input_answer(const Procedure& proc, const std::string& symbol) {
  if (const InputSpec* spec = find_input(proc, symbol)) return needs_inputs_answer(proc, {spec});
  return error_answer(NEEDS_INPUT, proc.key + " needs " + symbol + ". Example: " + proc.structured_example + ".");
}

const OutputSpec* find_output(const Procedure& p, std::string_view symbol) {
  for (const OutputSpec& out : p.outputs)
    if (out.symbol == symbol) return &out;
  return nullptr;
}

// The outputs of a procedure that is not native, from its closed forms; either the outputs
// or the answer that ends the request.
struct FormulaOutputs {
  std::vector<OutputValue> values;
  std::optional<Answer> failure;
};

// The first symbol of a formula whose value is not finite (a JSON number beyond the doubles
// passes as it is), or null.
const std::string* non_finite_symbol(const Formula& f, const ValueMap& values) {
  if (f.kind == Formula::Kind::Sym) {
    auto it = values.find(f.name);
    return it != values.end() && !std::isfinite(it->second) ? &f.name : nullptr;
  }
  for (const Formula& item : f.items)
    if (const std::string* name = non_finite_symbol(item, values)) return name;
  return nullptr;
}

// Why an output's closed form gives no finite value: an input that is none, a division by
// zero, or a value beyond the largest double (its size named); else a step of the formula
// lies beyond it.
std::string not_finite_reason(const OutputSpec& out, const ProcedureState& state, const Model& model) {
  if (const std::string* input = non_finite_symbol(*out.expr, state.si_numbers))
    return out.symbol + " cannot be computed for these inputs: " + *input + " is not a finite number";
  if (expr_divides_by_zero(*out.expr, state.si_numbers))
    return out.symbol + " has no value for these inputs: its formula divides by zero";
  std::optional<double> magnitude = expr_log10_magnitude(*out.expr, state.si_numbers);
  if (!magnitude || !std::isfinite(*magnitude)) magnitude = expr_log10_wide(*out.expr, state.si_numbers);
  if (magnitude && std::isfinite(*magnitude) && *magnitude > 307) {
    const std::string unit = model.pack.answer_unit_of_kind(out.kind);
    return out_of_range_sentence(out.symbol, *magnitude, is_no_unit(unit) ? std::string() : " " + unit);
  }
  return out.symbol + " cannot be computed for these inputs: a step of its formula lies beyond the largest number "
                      "this program can represent (about 1e308)";
}

FormulaOutputs evaluate_closed_forms(const Procedure& p, const ProcedureState& state,
                                     const Model& model) {
  FormulaOutputs r;
  for (const OutputSpec& out : p.outputs) {
    if (!out.expr) {
      r.failure = internal_error_answer();
      return r;
    }
    auto v = expr_eval(*out.expr, state.si_numbers);
    if (!v) {
      r.failure = expr_error_is_not_real(v.error())
                      ? procedure_error_answer(p, state.si, out.symbol + " has no real value for these inputs")
                      : internal_error_answer();
      return r;
    }
    if (!std::isfinite(v->re) || !std::isfinite(v->im)) {
      r.failure = procedure_error_answer(p, state.si, not_finite_reason(out, state, model));
      return r;
    }
    if (std::fabs(v->im) > std::max(1.0, std::fabs(v->re)) * 1e-12) {
      r.failure = procedure_error_answer(p, state.si, out.symbol + " has no real value for these inputs");
      return r;
    }
    if (std::fpclassify(v->re) == FP_ZERO || std::fpclassify(v->re) == FP_SUBNORMAL) {
      auto estimate = expr_log10_magnitude(*out.expr, state.si_numbers);
      if (estimate && std::isfinite(*estimate) && *estimate < -307) {
        r.failure = procedure_error_answer(p, state.si, out_of_range_sentence(out.symbol, *estimate, ""));
        return r;
      }
    }
    r.values.push_back(OutputValue{out.symbol, answer_number_json(v->re + 0.0), model.pack.answer_unit_of_kind(out.kind)});
  }
  return r;
}

// The largest relative residual of the check equations over inputs and outputs (0 without
// equations); an equation that cannot be evaluated counts as infinitely wrong.
double check_residual(const Procedure& p, const ProcedureState& state,
                      const std::vector<OutputValue>& outputs) {
  ValueMap values = state.si_numbers;
  for (const OutputValue& out : outputs) {
    double x = std::nan("");
    if (out.value.is_number()) {
      x = out.value.as_double();
      if (!std::isfinite(x)) x = std::nan("");
    }
    values[out.symbol] = x;
  }
  double residual = 0.0;
  for (const Equation& eq : p.equations) {
    auto lhs = expr_eval(eq.lhs, values);
    auto rhs = expr_eval(eq.rhs, values);
    double r = HUGE_VAL;
    if (lhs && rhs) {
      double diff = ov::hypot(lhs->re - rhs->re, lhs->im - rhs->im);
      double scale = std::max(1.0, ov::hypot(lhs->re, lhs->im) + ov::hypot(rhs->re, rhs->im));
      r = diff / scale;
    }
    if (!std::isnan(r)) residual = std::max(residual, r);
  }
  return residual;
}

}  // namespace

// ---- Answers ----------------------------------------------------------------------------

Answer internal_error_answer() { return error_answer(INTERNAL_ERROR, kInternalErrorMessage); }

Answer out_of_memory_answer() {
  return error_answer(INVALID_INPUT,
                      "This request needs more memory than the program can have, so it was not answered: "
                      "give fewer or shorter values.");
}

Answer procedure_error_answer(const Procedure& procedure,
                              const std::vector<std::pair<std::string, double>>& si,
                              std::string_view message) {
  Answer a = error_answer(INVALID_INPUT, procedure.name + ": " + std::string(message) + ".");
  a.si = si;
  a.solved_for = procedure.primary;
  return a;
}

Answer unit_error_answer(std::string_view symbol, const InputValue& value, const Kind& kind) {
  return error_answer(INVALID_INPUT, "cannot read " + std::string(symbol) + "=" + input_repr(value) +
                                         ": give a number and a unit of " +
                                         underscores_to_spaces(kind.name) + " (e.g. '3 " + kind.unit +
                                         "').");
}

std::string underscores_to_spaces(std::string_view s) {
  std::string out(s);
  std::replace(out.begin(), out.end(), '_', ' ');
  return out;
}

double to_si(double number, const Unit& unit, const Kind& kind) {
  // Two separately rounded operations; a difference (of temperatures) takes no offset.
  double scaled = number * unit.factor;
  return kind.difference ? scaled : scaled + unit.offset;
}

Expected<Quantity, Answer> read_quantity(std::string_view symbol, const InputValue& value, const Kind& kind) {
  auto quantity = split_quantity(value, kind.unit);
  if (!quantity) {
    const std::string_view hint = number_fault_hint(quantity.error());
    if (hint.empty()) return unexpected(unit_error_answer(symbol, value, kind));
    return unexpected(error_answer(INVALID_INPUT, "cannot read " + std::string(symbol) + "=" + input_repr(value) +
                                                      ": " + std::string(hint) + "."));
  }
  if (value.kind == InputValue::Kind::Text && !std::isfinite(quantity->first))
    return unexpected(not_finite_answer(symbol, value));
  auto unit = units_parse(quantity->second);
  if (!unit) return unexpected(unit_error_answer(symbol, value, kind));
  if (unit->dim != kind.dim)
    return unexpected(error_answer(INVALID_INPUT, std::string(symbol) + " is a " + underscores_to_spaces(kind.name) +
                                                      ": its unit must be like " + kind.unit + ", not '" +
                                                      quoted_prefix(quantity->second) + "'."));
  const double si = to_si(quantity->first, *unit, kind);
  // A number within the doubles whose SI value is not ('1e308 km'): every formula over it
  // would read an infinity, and its answer blame the formula or the engine.
  if (std::isfinite(quantity->first) && !std::isfinite(si))
    return unexpected(error_answer(INVALID_INPUT, std::string(symbol) + "=" + input_repr(value) +
                                                      " is beyond the largest number this program can represent "
                                                      "(about 1e308) once converted to SI units."));
  return Quantity{quantity->first, quantity->second, si};
}

Answer finish_answer(const Procedure& procedure, std::vector<OutputValue> outputs, double residual,
                     const ProcedureState& state, const Model& model) {
  bool solved = residual <= kResidualLimit;  // false for NaN
  Answer a = error_answer(solved ? SOLVED : INTERNAL_ERROR, solved ? std::string_view() : kCheckFailedMessage);
  if (solved) {
    for (const OutputValue& out : outputs) {
      if (out.symbol != procedure.primary || !out.value.is_number()) continue;
      double v = out.value.as_double();
      if (std::isfinite(v)) a.value = v;
      break;
    }
    a.values = std::move(outputs);
  }
  const OutputSpec* primary = find_output(procedure, procedure.primary);
  a.unit = primary ? model.pack.answer_unit_of_kind(primary->kind) : std::string();
  a.solved_for = procedure.primary;
  a.target = procedure.primary;
  a.si = state.si;
  a.phrase = procedure.outputs.empty() ? std::string() : procedure.outputs.front().meaning;
  a.name = procedure.name;
  a.equation = procedure.method;
  a.assumptions = procedure.assumptions;
  a.read_inputs.reserve(state.si.size() + state.text_inputs.size());
  // state.si holds the numbers in first-seen order with their SI values.
  for (const auto& [symbol, si] : state.si) {
    const InputSpec* in = find_input(procedure, symbol);
    a.read_inputs.push_back(ReadInput{symbol, in ? model.pack.answer_unit_of_kind(in->kind) : std::string(), si, std::string()});
  }
  for (const auto& [symbol, text] : state.text_inputs)
    a.read_inputs.push_back(ReadInput{symbol, std::string(), std::nan(""), text});
  return a;
}

// ---- The procedure path -----------------------------------------------------------------

namespace {

// Whether a number input's value is the word its hint offers ("Earth", " earth "), typed as
// text. The word is matched whole, so "Earth2" or "Earth km" stay refused as numbers.
bool names_value(const InputValue& value, const NamedValue& named) {
  std::string_view text;
  if (value.kind == InputValue::Kind::Text) text = value.text_view();
  else if (value.kind == InputValue::Kind::Json && value.json.is_string()) text = value.json.as_string();
  else return false;
  return equals_ascii_lowercase(trim_white_space(text), named.word);
}

// The procedure's answer, showing its primary output. A target must name one of its outputs;
// which one is shown is left to the caller.
Answer solve_procedure_primary(const Model& model, std::string_view key, const InputList& inputs,
                               const std::optional<std::string>& target) {
  const Pack& pack = model.pack;
  const Procedure* found = pack.find_procedure(key);
  if (!found) return unknown_capability(key);
  const Procedure& proc = *found;

  // The exact routes of this solve read each input as the decimal typed, every digit.
  const TypedDecimalScope typed_decimals;
  ProcedureState state;
  ProcInputs proc_inputs;
  // One allocation each for the inputs' lists, not a chain of growing ones.
  proc_inputs.reserve(inputs.size());
  state.number_order.reserve(inputs.size());
  state.si.reserve(inputs.size());
  auto put_number = [&](const std::string& symbol, double si) {
    auto [at, first] = state.si_numbers.try_emplace(symbol, si);
    if (first) state.number_order.push_back(symbol);
    else at->second = si;
    proc_inputs.set(symbol, ProcInput::of_number(si));
  };
  auto put_text = [&](const std::string& symbol, const std::string& text) {
    for (auto& entry : state.text_inputs) {
      if (entry.first == symbol) {
        entry.second = text;
        return;
      }
    }
    state.text_inputs.emplace_back(symbol, text);
  };

  for (const auto& [symbol, given] : inputs) {
    const InputSpec* spec = find_input(proc, symbol);
    if (!spec)
      return error_answer(INVALID_INPUT, "'" + quoted_prefix(symbol) + "' is not an input of " + std::string(key) +
                                             ". It takes: " + symbols_with_meanings(proc.inputs) + ".");
    // A long text borrowed from the request is read where it lies by a list's coercion
    // alone (a list far too long is then refused without a copy of it); any other reading
    // gets a text of its own.
    std::optional<InputValue> owned;
    if (given.borrows_text() && spec->type != InputType::Vector) owned = given.with_own_text();
    const InputValue& value = owned ? *owned : given;

    if (spec->type == InputType::Number) {
      if (spec->named_value && names_value(value, *spec->named_value)) {
        put_number(symbol, spec->named_value->value);
        continue;
      }
      const Kind* kind = spec->kind == "number" ? nullptr : pack.find_kind(spec->kind);
      if (!kind) {
        auto x = read_plain_number(symbol, value);
        if (!x) return std::move(x).error();
        note_typed_input(value, *x);
        put_number(symbol, *x);
        continue;
      }
      auto quantity = read_quantity(symbol, value, *kind);
      if (!quantity) return std::move(quantity).error();
      // A converted value is no longer the decimal typed; the base unit's is.
      if (quantity->si == quantity->number) note_typed_input(value, quantity->si);
      put_number(symbol, quantity->si);
      continue;
    }

    if (spec->type != InputType::Choice && !proc.native)
      return error_answer(INVALID_INPUT, symbol + ": a " + spec->type_word + " input is not supported by this build.");
    auto coerced = coerce_input(*spec, value);
    if (!coerced) {
      const CoerceFailure& f = coerced.error();
      if (f.message) return error_answer(INVALID_INPUT, *f.message + ".");
      return error_answer(INVALID_INPUT, symbol + ": expected a " + spec->type_word + ", got " + input_repr(value) + ".");
    }
    if (coerced->kind == ProcInput::Kind::Text) put_text(symbol, coerced->text);
    proc_inputs.set(symbol, std::move(*coerced));
  }

  // As for a relation: after the inputs are read and before any is found missing.
  if (target && !find_output(proc, *target))
    return error_answer(INVALID_INPUT, "target '" + quoted_prefix(*target) + "' is not a quantity of " + std::string(key) +
                                           ". It has: " + symbols_with_meanings(proc.outputs) + ".");

  std::vector<const InputSpec*> missing;
  for (const InputSpec& in : proc.inputs)
    if (in.required && !proc_inputs.contains(in.symbol)) missing.push_back(&in);
  if (!missing.empty()) return needs_inputs_answer(proc, missing);

  for (const std::string& symbol : state.number_order)
    state.si.emplace_back(symbol, state.si_numbers.at(symbol));

  for (const InputSpec& in : proc.inputs) {
    if (in.kind != "integer") continue;
    auto it = state.si_numbers.find(in.symbol);
    if (it == state.si_numbers.end()) continue;
    double x = it->second;
    if (std::isnan(x) || (std::isfinite(x) && x != std::trunc(x)))
      return procedure_error_answer(proc, state.si, in.symbol + " must be a whole number");
  }

  for (const Condition& c : proc.conditions) {
    double d = real_part_or_nan(expr_eval(c.diff, state.si_numbers));
    if (!condition_holds(c.op, d))
      return procedure_error_answer(proc, state.si, "the condition " + c.text + " does not hold for these inputs");
  }

  if (proc.native) {
    if (!model.run) return cannot_run_answer(proc);
    ProcResult result = model.run(key, proc_inputs);
    switch (result.kind) {
      case ProcResult::Kind::Refused:
        return procedure_error_answer(proc, state.si, result.refusal);
      case ProcResult::Kind::NoProcedure:
        return cannot_run_answer(proc);
      case ProcResult::Kind::NotComputed:
        return internal_error_answer();
      case ProcResult::Kind::NeedsInput:
        return needs_input_answer(proc, result.missing);
      case ProcResult::Kind::Outputs:
        break;
    }
    std::vector<OutputValue> outputs;
    outputs.reserve(result.outputs.size());
    for (auto& [symbol, value] : result.outputs) {
      const OutputSpec* spec = find_output(proc, symbol);
      std::string unit = spec ? model.pack.answer_unit_of_kind(spec->kind) : std::string();
      outputs.push_back(OutputValue{symbol, std::move(value), std::move(unit)});
    }
    return finish_answer(proc, std::move(outputs), result.residual, state, model);
  }

  FormulaOutputs closed = evaluate_closed_forms(proc, state, model);
  if (closed.failure) return std::move(*closed.failure);
  double residual = check_residual(proc, state, closed.values);
  return finish_answer(proc, std::move(closed.values), residual, state, model);
}

}  // namespace

void show_output(Answer& answer, std::string_view symbol) {
  if (answer.outcome != SOLVED || (answer.solved_for && *answer.solved_for == symbol)) return;
  for (const OutputValue& out : answer.values) {
    if (out.symbol != symbol) continue;
    answer.solved_for = out.symbol;
    answer.target = out.symbol;
    answer.unit = out.unit;
    answer.value.reset();
    if (out.value.is_number() && std::isfinite(out.value.as_double())) answer.value = out.value.as_double();
    return;
  }
}

Answer solve_procedure(const Model& model, std::string_view key, const InputList& inputs,
                       const std::optional<std::string>& target) {
  Answer answer = solve_procedure_primary(model, key, inputs, target);
  if (target) show_output(answer, *target);
  return answer;
}

// ---- Dispatch and the request text ------------------------------------------------------

Answer solve(const Model& model, std::string_view key, const InputList& inputs,
             const std::optional<std::string>& target) {
  if (model.pack.find_procedure(key)) return solve_procedure(model, key, inputs, target);
  if (const Relation* relation = model.pack.find_relation(key)) {
    if (std::none_of(inputs.begin(), inputs.end(), [](const auto& in) { return in.second.borrows_text(); }))
      return solve_formula_model(model, *relation, inputs, target);
    InputList owned;
    owned.reserve(inputs.size());
    for (const auto& [symbol, value] : inputs) owned.emplace_back(symbol, value.with_own_text());
    return solve_formula_model(model, *relation, owned, target);
  }
  return unknown_capability(key);
}

namespace {

std::string answer_request(const Model& model, std::string_view text) {
  // The request's values and answer live within this call, inside the text's lifetime.
  auto parsed = json_parse(text, JsonText::Borrowed);
  if (!parsed) {
    Json out = Json::object();
    out.set("outcome", Json(outcome_code(UNRECOGNIZED_FORMAT)));
    out.set("message", Json("not a JSON request: " + parsed.error().description()));
    return json_write(out);
  }
  if (auto fault = request_fault(*parsed)) return answer_to_json(*fault);
  const Request request = read_request(std::move(*parsed));
  return answer_to_json(solve(model, request));
}

}  // namespace

namespace {

constexpr std::string_view kRequestFields[] = {"key", "inputs", "target"};

// The symbol of an entry of "inputs" (an object's member, or a [name, value] pair).
std::string_view input_symbol(const Json& item) {
  if (!item.is_array() || item.items().empty() || !item.items()[0].is_string()) return {};
  return item.items()[0].as_string();
}

// Whether "inputs" reads as inputs: an object of names and values, or a list of
// [name, value] pairs each led by its name.
bool inputs_shape_ok(const Json& in) {
  if (in.is_object()) return true;
  if (!in.is_array()) return false;
  return std::all_of(in.items().begin(), in.items().end(), [](const Json& item) {
    return item.is_array() && !item.items().empty() && item.items()[0].is_string();
  });
}

}  // namespace

std::optional<Answer> request_fault(const Json& request, std::span<const std::string_view> more_fields) {
  // A line that is JSON but no request object (a list, a number, null) has no key to name.
  if (!request.is_object())
    return error_answer(INVALID_INPUT, "a request is a JSON object with \"key\", \"inputs\" and \"target\", not " +
                                           json_repr(request) + ".");
  // A field misspelt ("targt") would otherwise be passed over, and the default answered as
  // if it were what was asked; a field given twice would be read one way of two.
  std::unordered_set<std::string_view> seen;
  for (const auto& [name, value] : request.members()) {
    const bool known = std::find(std::begin(kRequestFields), std::end(kRequestFields), name) != std::end(kRequestFields) ||
                       std::find(more_fields.begin(), more_fields.end(), name) != more_fields.end();
    if (!known)
      return error_answer(INVALID_INPUT, "'" + quoted_prefix(name) +
                                             "' is not a field of a request: it has \"key\", \"inputs\" and \"target\".");
    if (!seen.insert(name).second)
      return error_answer(INVALID_INPUT, "the field '" + name + "' is given twice: give each field once.");
  }
  const Json* key = request.find("key");
  if (!key)
    return error_answer(INVALID_INPUT, "the request has no \"key\": give the key of the capability to compute.");
  if (!key->is_string())
    return error_answer(INVALID_INPUT, "the key must be a capability's key as text, not " + json_repr(*key) + ".");
  if (const Json* in = request.find("inputs"); in && !inputs_shape_ok(*in))
    return error_answer(INVALID_INPUT, "the inputs must be an object of names and values, such as {\"radius\": 2}, not " +
                                           json_repr(*in) + ".");
  if (const Json* t = request.find("target"); t && !t->is_string() && !t->is_null())
    return error_answer(INVALID_INPUT, "the target must be the name of an output, not " + json_repr(*t) + ".");
  // The same input twice is refused, whatever its values: neither is taken over the other.
  if (const Json* in = request.find("inputs")) {
    seen.clear();
    // A nameless entry is left to `solve`, which says it is no input.
    auto repeated = [&](std::string_view symbol) {
      return symbol.empty() || seen.insert(symbol).second ? std::nullopt
                                        : std::optional<Answer>(error_answer(
                                              INVALID_INPUT, "the input '" + quoted_prefix(symbol) +
                                                                 "' is given twice: give each input once."));
    };
    if (in->is_object()) {
      for (const auto& [name, value] : in->members())
        if (auto fault = repeated(name)) return fault;
    } else if (in->is_array()) {
      for (const Json& item : in->items())
        if (auto fault = repeated(input_symbol(item))) return fault;
    }
  }
  return std::nullopt;
}

InputList request_inputs(const Json& request, size_t limit) {
  InputList inputs;
  const Json* in = request.find("inputs");
  if (!in) return inputs;
  if (in->is_array()) {
    inputs.reserve(std::min(limit, in->items().size()));
    for (const Json& item : in->items()) {
      if (inputs.size() >= limit) break;
      std::string symbol;
      Json value;
      if (item.is_array()) {
        const JsonArray& parts = item.items();
        if (!parts.empty() && parts[0].is_string()) symbol = parts[0].as_string();
        if (parts.size() >= 2) value = parts[1];
      }
      inputs.emplace_back(std::move(symbol), input_value_from_json(value));
    }
  } else if (in->is_object()) {
    inputs.reserve(std::min(limit, in->members().size()));
    for (const auto& [name, value] : in->members()) {
      if (inputs.size() >= limit) break;
      inputs.emplace_back(name, input_value_from_json(value));
    }
  }
  return inputs;
}

Request read_request(Json&& request) {
  Request r;
  if (const Json* k = request.find("key"); k && k->is_string()) r.key = k->as_string();
  if (const Json* t = request.find("target"); t && t->is_string()) r.target = t->as_string();
  Json* in = request.find("inputs");
  if (!in || !in->is_object()) {
    r.inputs = request_inputs(request);
    return r;
  }
  r.inputs.reserve(in->members().size());
  for (auto& [name, value] : in->members())
    r.inputs.emplace_back(name, value.is_borrowed()  ? InputValue::of_borrowed_text(std::move(value))
                                : value.is_string() ? InputValue::of_text(value.release_text())
                                                    : input_value_from_json(value));
  return r;
}

Answer solve(const Model& model, const Request& request) {
  try {
    return solve(model, request.key, request.inputs, request.target);
  } catch (const std::bad_alloc&) {
    // Memory ran out within this request: the request gets the out-of-memory refusal, the
    // program and its other requests go on.
    return out_of_memory_answer();
  }
}

MeteredAnswer solve_metered(const Model& model, const Request& request, uint64_t step_limit) {
  const uint64_t before = work_steps();
  clear_work_limit_hit();
  // Saturating: an unlimited solve leaves the limit where nothing reaches it.
  const WorkLimitScope bounded(before > UINT64_MAX - step_limit ? UINT64_MAX : before + step_limit);
  Answer answer = solve(model, request);
  const bool hit = take_work_limit_hit();
  return MeteredAnswer{std::move(answer), work_steps() - before, hit};
}

std::string solve_request(const Model& model, std::string_view request) {
  try {
    return answer_request(model, request);
  } catch (const std::bad_alloc&) {
    // Memory ran out within this request: the request gets the out-of-memory refusal, the
    // program and its other requests go on.
    return answer_to_json(out_of_memory_answer());
  }
}

}  // namespace ov
