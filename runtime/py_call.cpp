// Calling function values, mapping a function over items, the weak self-reference cell of
// recursive inner functions, and the two conversions at the runtime's edge: procedure inputs
// in, JSON values out.
#include <cmath>

#include "base/json.h"
#include "base/num.h"
#include "runtime/py.h"
#include "runtime/pympf.h"
#include "runtime/pysym.h"

namespace ov {

// ---- Calls ------------------------------------------------------------------------------

PyResult py_call(const PyValue& callee, std::span<const PyValue> args) {
  if (!callee.is_function()) return unexpected(py_type_error(pymsg::NOT_CALLABLE));
  // Hold a reference for the call: the callee may drop the last other one while running.
  PyValue keep = callee;
  return keep.function()(args);
}

// No value means either the end of the items or a failure, so the caller must look at st.error to
// tell them apart. An error stays set and stops later calls too.
std::optional<PyValue> map_call_next(MapCallState& st) {
  if (st.error || st.pos >= st.items.size()) return std::nullopt;
  if (!st.fn.is_function()) {
    st.error = py_type_error(pymsg::NOT_CALLABLE);
    return std::nullopt;
  }
  // The position moves on before the call, so an item whose call fails is not tried again.
  const PyValue& item = st.items[st.pos++];
  auto r = py_call(st.fn, std::span<const PyValue>(&item, 1));
  if (!r) {
    st.error = std::move(r).error();
    return std::nullopt;
  }
  return std::move(*r);
}

// ---- Self references --------------------------------------------------------------------

// Shared by a function object and the cells pointing at it; fn goes null when the function
// is freed, so a cell never keeps it alive.
struct FnLife {
  // One reference belongs to the function object and one to each cell bound to it. The counts are
  // plain integers, so they must not be changed from several threads at once.
  uint64_t refs = 1;
  PyFunctionObj* fn = nullptr;
};
// Copies of a SelfRef share one cell, so binding it through one copy is seen by the others. This
// lets a function capture the cell before it is bound.
struct SelfRefCell {
  uint64_t refs = 1;
  FnLife* life = nullptr;
};

namespace {
void drop_life(FnLife* l) {
  if (l && --l->refs == 0) delete l;
}
}  // namespace

PyFunctionObj::~PyFunctionObj() {
  if (life) {
    // Cleared before the reference is dropped: cells may still hold this record, and self_ref_get
    // tests fn for null.
    life->fn = nullptr;
    drop_life(life);
  }
}

SelfRef::SelfRef() : cell_(new SelfRefCell) {}
SelfRef::SelfRef(const SelfRef& o) : cell_(o.cell_) { ++cell_->refs; }
SelfRef& SelfRef::operator=(const SelfRef& o) {
  // Copying first and swapping makes self-assignment harmless; t releases the old cell as it goes
  // out of scope.
  SelfRef t(o);
  std::swap(cell_, t.cell_);
  return *this;
}
SelfRef::~SelfRef() {
  if (--cell_->refs == 0) {
    drop_life(cell_->life);
    delete cell_;
  }
}

SelfRef new_self_cell() { return SelfRef(); }

void set_self_ref(SelfRef& cell, const PyValue& fn) {
  if (!fn.is_function()) return;
  auto* obj = static_cast<PyFunctionObj*>(fn.obj());
  // The record is made on the first binding, and its initial count of 1 is the function object's
  // own reference.
  if (!obj->life) {
    obj->life = new FnLife;
    obj->life->fn = obj;
  }
  // Counts the new binding before dropping the old one, so binding a cell again to the same
  // function leaves the count unchanged.
  ++obj->life->refs;
  drop_life(cell.cell()->life);
  cell.cell()->life = obj->life;
}

PyResult self_ref_get(const SelfRef& cell) {
  FnLife* l = cell.cell()->life;
  if (!l || !l->fn) return unexpected(py_unsupported(pymsg::SCOPE_ENDED));
  // The count is raised for the new PyValue, which holds the function alive while the caller uses
  // it.
  ++l->fn->refs;
  return PyValue::make_obj(PyTag::Function, l->fn);
}

// ---- JSON -------------------------------------------------------------------------------

namespace {

Json float_json(double d) {
  if (!std::isfinite(d)) return Json();
  return Json::number_text(answer_number_text(d + 0.0));  // -0.0 is written 0.0
}

thread_local int json_depth = 0;
constexpr int JSON_DEPTH_LIMIT = 1000;

Json to_json(const PyValue& v);

Json seq_json(const std::vector<PyValue>& items) {
  JsonArray arr;
  arr.reserve(items.size());
  // Items go through py_to_json rather than to_json, so that the nesting depth is counted.
  for (const auto& it : items) arr.push_back(py_to_json(it));
  return Json(std::move(arr));
}

Json to_json(const PyValue& v) {
  switch (v.tag()) {
    case PyTag::None: return Json();
    case PyTag::Bool: return Json(v.bool_value());
    case PyTag::Int: return Json::integer(v.int_value());
    case PyTag::BigInt: {
      auto t = bigint_to_decimal(v.bigint());
      if (!t) return Json();
      return Json::number_text(std::move(*t));
    }
    case PyTag::Float: return float_json(v.float_value());
    case PyTag::Complex: {
      PyComplex c = v.complex_value();
      JsonObject o;
      o.emplace_back("re", float_json(c.re));
      o.emplace_back("im", float_json(c.im));
      return Json(std::move(o));
    }
    case PyTag::Fraction: {
      // Correctly rounded; a value past the double range has no JSON number.
      bool ovf = false;
      double d = rational_to_f64(v.fraction(), &ovf);
      return float_json(d);
    }
    case PyTag::Str: return Json(v.str());
    case PyTag::List:
    case PyTag::Tuple:
    case PyTag::Set: return seq_json(v.items());
    case PyTag::Dict: {
      JsonObject o;
      for (const auto& [k, val] : v.dict_items()) {
        // Keys become text, so different keys may collide. The later value then replaces the
        // earlier one in its place: {1: "a", "1": "b"} gives a single "1" with "b".
        std::string key = py_str(k);
        Json j = py_to_json(val);
        bool replaced = false;
        for (auto& m : o) {
          if (m.first == key) {
            m.second = std::move(j);
            replaced = true;
            break;
          }
        }
        if (!replaced) o.emplace_back(std::move(key), std::move(j));
      }
      return Json(std::move(o));
    }
    case PyTag::Expr: {
      const Expr& e = py_expr_obj(v).e;
      // The lookup supplies no symbol values, so only a constant expression becomes a number; one
      // with free symbols is written as text.
      auto d = sym_eval_f64(e, [](std::string_view) { return std::optional<double>(); });
      if (d && sym_free_symbols(e).empty()) return float_json(*d);
      return Json(sym_to_string(e));
    }
    case PyTag::Poly: return Json(sym_to_string(poly_as_expr(py_poly_obj(v).p)));
    case PyTag::Mpf: return float_json(mpf_to_f64(py_mpf_obj(v)));
    case PyTag::Function:
    case PyTag::Pattern:
    case PyTag::Match: return Json();
  }
  return Json();
}

}  // namespace

Json py_to_json(const PyValue& v) {
  // Beyond the limit a value becomes null. This also ends the descent into a list that contains
  // itself, which x += [x] can build.
  if (json_depth >= JSON_DEPTH_LIMIT) return Json();
  ++json_depth;
  Json j = to_json(v);
  --json_depth;
  return j;
}

}  // namespace ov
