/*
 * Runs a method call on a runtime value: py_call_method picks a handler by the receiver's tag, and
 * the handler finds the method by comparing its name with strings. Lists, dicts and sets are plain
 * vectors here, so a lookup is a linear scan with py_eq and results follow the stored order. The
 * handlers take references into the receiver's own storage, and mutating methods change it in
 * place even though the receiver is passed as const. Failures come back as an unexpected PyError,
 * and a name that a handler does not know becomes an unsupported error.
 */
#include "runtime/pymethod.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "runtime/pybuiltin.h"
#include "runtime/pyre.h"
#include "runtime/pystr.h"
#include "runtime/pysym.h"

namespace ov {

namespace {

using Args = std::span<const PyValue>;
using Items = std::vector<PyValue>;

PyError unknown(std::string_view before, std::string_view name, std::string_view after = "") {
  return py_unsupported(std::string(before) + std::string(name) + std::string(after));
}

// Membership rests on py_eq alone, with no hashing, so building a collection of n distinct items
// through this check takes on the order of n squared comparisons.
bool contains(const Items& seq, const PyValue& x) {
  for (const auto& it : seq)
    if (py_eq(it, x)) return true;
  return false;
}

// Position of the first item equal to x, or -1.
int64_t position(const Items& seq, const PyValue& x) {
  for (size_t i = 0; i < seq.size(); ++i)
    if (py_eq(seq[i], x)) return static_cast<int64_t>(i);
  return -1;
}

int64_t count_equal(const Items& seq, const PyValue& x) {
  int64_t n = 0;
  for (const auto& it : seq) n += py_eq(it, x) ? 1 : 0;
  return n;
}

// index and count, shared by list and tuple.
PyResult sequence_query(const Items& seq, std::string_view name, Args args) {
  auto x = method_arg(args, 0, name);
  if (!x) return x;
  // Any name other than count is treated as index from here on, so callers must let only those two
  // names through.
  if (name == "count") return py_int(count_equal(seq, *x));
  int64_t at = position(seq, *x);
  if (at < 0) return unexpected(py_value_error(py_repr(*x) + " is not in list"));
  return py_int(at);
}

PyResult list_method(const PyValue& r, std::string_view name, Args args) {
  // A reference to the list's own storage, while n is the size at entry and goes stale once an
  // item is added or erased. It is signed so that negative indexes can be adjusted by plain
  // arithmetic.
  Items& items = r.items();
  const int64_t n = static_cast<int64_t>(items.size());
  if (name == "append") {
    auto x = method_arg(args, 0, name);
    if (!x) return x;
    items.push_back(std::move(*x));
    return py_none();
  }
  if (name == "extend" || name == "update") {
    auto it = method_arg(args, 0, name);
    if (!it) return it;
    auto more = py_collect(*it);  // collected first: r.extend(r) doubles r
    if (!more) return unexpected(more.error());
    for (auto& x : *more) {
      // The check runs against the growing list, so repeats inside the argument are dropped too:
      // [1, 2] updated with [2, 3, 3] becomes [1, 2, 3]. extend skips the check and keeps repeats.
      if (name == "update" && contains(items, x)) continue;
      items.push_back(std::move(x));
    }
    return py_none();
  }
  if (name == "insert") {
    auto i = method_arg(args, 0, name);
    if (!i) return i;
    auto x = method_arg(args, 1, name);
    if (!x) return x;
    auto k = py_as_i64(*i);
    if (!k) return unexpected(k.error());
    int64_t at = *k;
    // An out-of-range position is clamped, not refused. With n = 3, -1 becomes 2, -5 becomes -2
    // and then 0, and 9 becomes 3, which appends.
    if (at < 0) at = std::max<int64_t>(at + n, 0);
    if (at > n) at = n;
    items.insert(items.begin() + at, std::move(*x));
    return py_none();
  }
  if (name == "pop") {
    if (items.empty()) return unexpected(py_index_error());  // before the argument is read
    int64_t at = n - 1;
    if (!args.empty()) {
      auto k = py_as_i64(args[0]);
      if (!k) return unexpected(k.error());
      // Unlike insert, pop refuses a position outside the list. With n = 3, -1 becomes 2, while -4
      // becomes -1 and fails, as does 3.
      at = *k < 0 ? *k + n : *k;
      if (at < 0 || at >= n) return unexpected(py_index_error());
    }
    // The item must be moved out before the erase, which shifts the later items down over its
    // slot.
    PyValue out = std::move(items[static_cast<size_t>(at)]);
    items.erase(items.begin() + at);
    return out;
  }
  if (name == "popleft") {
    if (items.empty()) return unexpected(py_index_error());
    PyValue out = std::move(items.front());
    // Erasing the front shifts all remaining items, so popleft takes time linear in the length.
    items.erase(items.begin());
    return out;
  }
  if (name == "remove" || name == "discard") {
    auto x = method_arg(args, 0, name);
    if (!x) return x;
    // Only the first equal item goes. When there is none, discard succeeds quietly and remove
    // fails with a value error.
    int64_t at = position(items, *x);
    if (at >= 0) {
      items.erase(items.begin() + at);
    } else if (name == "remove") {
      return unexpected(py_value_error("list.remove(x): x not in list"));
    }
    return py_none();
  }
  if (name == "reverse") {
    std::reverse(items.begin(), items.end());
    return py_none();
  }
  if (name == "index" || name == "count") return sequence_query(items, name, args);
  if (name == "add") {
    auto x = method_arg(args, 0, name);
    if (!x) return x;
    if (!contains(items, *x)) items.push_back(std::move(*x));
    return py_none();
  }
  if (name == "copy") return py_list_from_vec(items);
  if (name == "clear") {
    Items gone = std::move(items);  // released after the list is already empty
    items.clear();
    return py_none();
  }
  return unexpected(unknown("method .", name));
}

PyResult tuple_method(const PyValue& r, std::string_view name, Args args) {
  if (name == "index" || name == "count") {
    // The tuple's items are gathered into a temporary vector so that the query shared with lists
    // can run on it.
    auto items = py_collect(r);
    if (!items) return unexpected(items.error());
    return sequence_query(*items, name, args);
  }
  return unexpected(unknown("method .", name));
}

using Pairs = std::vector<std::pair<PyValue, PyValue>>;

int64_t key_position(const Pairs& pairs, const PyValue& key) {
  for (size_t i = 0; i < pairs.size(); ++i)
    if (py_eq(pairs[i].first, key)) return static_cast<int64_t>(i);
  return -1;
}

PyResult dict_method(const PyValue& r, std::string_view name, Args args) {
  Pairs& pairs = r.dict_items();
  if (name == "get" || name == "pop") {
    auto key = method_arg(args, 0, name);
    if (!key) return key;
    int64_t at = key_position(pairs, *key);
    // The second argument is the default and is used only when the key is absent. Without one, get
    // gives None and pop fails with a key error.
    if (at < 0) {
      if (args.size() > 1) return args[1];
      if (name == "get") return py_none();
      return unexpected(py_key_error(py_repr(*key)));
    }
    if (name == "get") return pairs[static_cast<size_t>(at)].second;
    PyValue out = std::move(pairs[static_cast<size_t>(at)].second);
    // Only the value was moved out; the erase drops the key with the emptied slot and keeps the
    // order of the other pairs.
    pairs.erase(pairs.begin() + at);
    return out;
  }
  if (name == "keys" || name == "values" || name == "items") {
    // The result is a separate list, not a live view, so later changes to the dict do not show in
    // it.
    Items out;
    out.reserve(pairs.size());
    for (const auto& [k, v] : pairs) {
      if (name == "keys") out.push_back(k);
      else if (name == "values") out.push_back(v);
      else out.push_back(py_tuple_from_vec({k, v}));
    }
    return py_list_from_vec(std::move(out));
  }
  if (name == "copy") return py_dict_from_pairs(pairs);
  if (name == "clear") {
    // The old pairs are held here until return, so they are destroyed when the dict is already
    // empty.
    Pairs gone = std::move(pairs);
    pairs.clear();
    return py_none();
  }
  if (name == "update") {
    auto other = method_arg(args, 0, name);
    if (!other) return other;
    if (!other->is_dict()) return unexpected(py_unsupported("dict.update with a non-dict"));
    // A snapshot of the other's pairs: d.update(d) then reads what d held at the call.
    Pairs incoming = other->dict_items();
    for (auto& [k, v] : incoming) {
      // Pairs are set one at a time with no rollback: if one fails, those before it stay in the
      // dict.
      auto st = py_setitem(r, k, std::move(v));
      if (!st) return unexpected(st.error());
    }
    return py_none();
  }
  return unexpected(unknown("method .", name));
}

PyResult set_method(const PyValue& r, std::string_view name, Args args) {
  Items& members = r.items();
  // These three come before the collecting loop below because their argument is a single member,
  // not an iterable to unpack.
  if (name == "add" || name == "remove" || name == "discard") {
    auto x = method_arg(args, 0, name);
    if (!x) return x;
    int64_t at = position(members, *x);
    if (name == "add") {
      if (at < 0) members.push_back(std::move(*x));
    } else if (at >= 0) {
      members.erase(members.begin() + at);
    } else if (name == "remove") {
      // A missing member is a key error here, where the list version gives a value error.
      return unexpected(py_key_error(py_repr(*x)));
    }
    return py_none();
  }
  // Names are checked before any argument is collected, so an unknown method is reported as such
  // even if its arguments are not iterable. A new method needs both an entry here and its own
  // branch below: a listed name without a branch would fall through and run as isdisjoint.
  static constexpr std::string_view kKnown[] = {
      "pop", "copy", "clear", "union", "update", "issubset", "isdisjoint", "difference", "issuperset",
      "intersection", "difference_update", "intersection_update", "symmetric_difference"};
  bool known = false;
  for (auto k : kKnown) known |= k == name;
  if (!known) return unexpected(unknown("method set.", name));

  // Every other method collects all of its arguments first, used or not.
  std::vector<Items> others;
  others.reserve(args.size());
  for (const auto& a : args) {
    auto c = py_collect(a);
    if (!c) return unexpected(c.error());
    others.push_back(std::move(*c));
  }
  // A copy of the members as they were at the call. Results are built from it in a separate
  // vector, and the updating forms replace the members in one move at the end.
  const Items snap = members;

  if (name == "pop") {
    if (members.empty()) return unexpected(py_key_error("'pop from an empty set'"));
    // The member removed is the first in stored order, so the choice is predictable.
    PyValue out = std::move(members.front());
    members.erase(members.begin());
    return out;
  }
  if (name == "copy") return py_set_from_vec(snap);
  if (name == "clear") {
    Items gone = std::move(members);
    members.clear();
    return py_none();
  }
  if (name == "union" || name == "update") {
    Items out = snap;
    // Checking against the growing result removes repeats within and between the arguments: {1, 2}
    // with [2, 3] and [3, 4] gives 1, 2, 3, 4.
    for (auto& o : others)
      for (auto& x : o)
        if (!contains(out, x)) out.push_back(std::move(x));
    if (name == "union") return py_set_from_vec(std::move(out));
    members = std::move(out);
    return py_none();
  }
  if (name == "intersection" || name == "intersection_update" || name == "difference" ||
      name == "difference_update") {
    bool inter = name.starts_with("intersection");
    Items out;
    for (const auto& m : snap) {
      bool keep = true;
      for (const auto& o : others) {
        bool in = contains(o, m);
        // Intersection drops a member missing from any argument; difference drops one found in
        // any. For {1, 2, 3} with [2, 3] and [3, 4], intersection keeps 3 and difference keeps 1.
        // With no arguments both keep all members.
        if (inter ? !in : in) {
          keep = false;
          break;
        }
      }
      if (keep) out.push_back(m);
    }
    if (name == "intersection" || name == "difference") return py_set_from_vec(std::move(out));
    members = std::move(out);
    return py_none();
  }
  // The rest read one argument.
  if (args.empty()) return method_arg(args, 0, name);
  const Items& other = others[0];
  if (name == "symmetric_difference") {
    // The argument may be a list with repeats, which would otherwise be pushed twice below. {1, 2}
    // with [2, 3, 3] reduces to [2, 3] and gives 1, 3.
    Items theirs = dedupe_by_eq(other);
    Items out;
    for (const auto& m : snap)
      if (!contains(theirs, m)) out.push_back(m);
    for (const auto& x : theirs)
      if (!contains(snap, x)) out.push_back(x);
    return py_set_from_vec(std::move(out));
  }
  if (name == "issubset") {
    // An empty set never enters the loop and so counts as a subset of anything.
    for (const auto& m : snap)
      if (!contains(other, m)) return py_bool(false);
    return py_bool(true);
  }
  if (name == "issuperset") {
    for (const auto& x : other)
      if (!contains(snap, x)) return py_bool(false);
    return py_bool(true);
  }
  // isdisjoint
  for (const auto& m : snap)
    if (contains(other, m)) return py_bool(false);
  return py_bool(true);
}

PyResult expr_method(const PyValue& r, std::string_view name, Args args) {
  const Expr& e = py_expr_obj(r).e;
  if (name == "has") {
    // One match among the arguments is enough. Arguments that are not expressions are skipped
    // without an error, and an empty list gives false.
    for (const auto& a : args)
      if (a.is_expr() && expr_has(e, py_expr_obj(a).e)) return py_bool(true);
    return py_bool(false);
  }
  if (name == "subs") {
    if (args.empty()) {
      std::string msg(1, '.');
      msg.append(name).append("() missing an argument");
      return unexpected(py_type_error(msg));
    }
    std::vector<std::pair<std::string, Expr>> pairs;
    // A single argument must be a dict of replacements; otherwise the first two are read as a
    // variable and its replacement. Both forms end as pairs handed to sym_subs in one call.
    if (args.size() == 1) {
      if (!args[0].is_dict()) return unexpected(py_type_error("subs() arguments"));
      auto p = subs_pairs_from_args(args[0].dict_items());
      if (!p) return unexpected(p.error());
      pairs = std::move(*p);
    } else {
      auto var = pysym_variable_name(args[0]);
      if (!var) return unexpected(var.error());
      auto repl = pysym_as_expr(args[1]);
      if (!repl) return unexpected(repl.error());
      pairs.emplace_back(std::move(*var), std::move(*repl));
    }
    return py_expr_from_sym(sym_subs(e, pairs));
  }
  if (name == "diff") {
    Items call;
    call.reserve(args.size() + 1);
    // The receiver becomes the first argument, so e.diff(x) runs as the function call diff(e, x).
    call.push_back(r);
    call.insert(call.end(), args.begin(), args.end());
    return sympy_call("diff", call);
  }
  if (name == "evalf") {
    Items call{r};
    return sympy_call("N", call);
  }
  if (name == "expand") return py_expr_from_sym(sym_expand(e));
  if (name == "as_expr") return r;
  return unexpected(unknown("expression method .", name));
}

PyValue minus_infinity() { return py_float(-std::numeric_limits<double>::infinity()); }

PyResult poly_eval(const Poly& p, Args args) {
  if (args.empty()) return unexpected(py_type_error("eval() needs a point"));
  const PyValue& x = args[0];
  const std::vector<Rational>& c = p->coeffs;
  // A non-float point that converts to a number is evaluated exactly with rationals. Floats, and
  // points that fail this conversion, go through doubles below.
  if (!x.is_float()) {
    auto ex = py_to_expr(x);
    if (ex && ex->kind() == ExprKind::Number)
      return py_expr_from_sym(Expr::number(rational_horner(c, ex->number_value())));
  }
  auto v = py_as_f64(x);
  if (!v) return unexpected(v.error());
  double acc = 0.0;
  // Horner's rule from the highest power down, with c[k] the coefficient of power k. Coefficients
  // 1, 2, 3 at 2.0 give 3, then 3 * 2 + 2 = 8, then 8 * 2 + 1 = 17. The test decrements k before
  // the body, so the unsigned index stops at 0 and an empty vector gives 0.0.
  for (size_t k = c.size(); k-- > 0;) {
    bool overflow = false;
    double ck = rational_to_f64(c[k], &overflow);
    if (overflow) ck = std::numeric_limits<double>::quiet_NaN();  // no double value
    double prod = acc * *v;  // two roundings: no fused multiply-add
    acc = prod + ck;
  }
  return py_float(acc);
}

PyResult poly_method(const PyValue& r, std::string_view name, Args args) {
  const Poly& p = py_poly_obj(r).p;
  // When exprs is set the coefficients are symbolic expressions, and only degree and as_expr are
  // answered; the other methods need the rational coefficients.
  if (p->exprs) {
    const std::vector<Expr>& d = p->exprs->items;
    if (name == "degree") {
      if (d.empty()) return minus_infinity();
      return py_int(static_cast<int64_t>(d.size()) - 1);
    }
    if (name == "as_expr") {
      Expr g = Expr::symbol(p->gen);
      std::vector<Expr> terms;
      terms.reserve(d.size());
      // The index is the power, so items a, b, c become a * g^0 + b * g^1 + c * g^2.
      for (size_t i = 0; i < d.size(); ++i)
        terms.push_back(sym_mul({d[i], sym_pow(g, Expr::number(rational_from_i64(static_cast<int64_t>(i))))}));
      return py_expr_from_sym(sym_add(std::move(terms)));
    }
    return unexpected(unknown("method .", name, " of a polynomial with irrational coefficients"));
  }
  if (name == "degree") {
    // No coefficients means the zero polynomial, whose degree is the float minus infinity.
    // Otherwise three coefficients give degree 2, which relies on the last one being nonzero.
    if (p->coeffs.empty()) return minus_infinity();
    return py_int(static_cast<int64_t>(p->coeffs.size()) - 1);
  }
  if (name == "diff") return py_poly_from_sym(poly_diff(p));
  if (name == "monic") return py_poly_from_sym(poly_monic(p));
  if (name == "as_expr") return py_expr_from_sym(poly_as_expr(p));
  if (name == "eval") return poly_eval(p, args);
  return unexpected(unknown("polynomial method .", name));
}

}  // namespace

PyResult method_arg(std::span<const PyValue> args, size_t i, std::string_view name) {
  if (args.size() <= i) return unexpected(py_type_error(std::string(name) + "() missing an argument"));
  // The value is copied out of the span, so callers may move from the result without disturbing
  // the arguments.
  return args[i];
}

bool expr_has(const Expr& e, const Expr& s) {
  // Only whole subexpressions match: in a sum with the terms x, y and z, the search finds y but
  // not x + y. Leaves need no case below, since this comparison has already settled them.
  if (expr_eq(e, s)) return true;
  switch (e.kind()) {
    case ExprKind::Add:
    case ExprKind::Mul:
      for (const auto& t : e.args())
        if (expr_has(t, s)) return true;
      return false;
    case ExprKind::Pow:
      return expr_has(e.base(), s) || expr_has(e.exponent(), s);
    case ExprKind::Func:
      return expr_has(e.func_arg(), s);
    default:
      return false;
  }
}

PyResult py_call_method(const PyValue& r, std::string_view name, std::span<const PyValue> args) {
  switch (r.tag()) {
    case PyTag::Str:
      return py_str_method(r.str(), name, args);
    case PyTag::List:
      return list_method(r, name, args);
    case PyTag::Tuple:
      return tuple_method(r, name, args);
    case PyTag::Dict:
      return dict_method(r, name, args);
    case PyTag::Set:
      return set_method(r, name, args);
    case PyTag::Pattern:
      return pyre_pattern_method(r, name, args);
    case PyTag::Match:
      return pyre_match_method(r, name, args);
    case PyTag::Expr:
      return expr_method(r, name, args);
    case PyTag::Poly:
      return poly_method(r, name, args);
    default:
      // Kinds without a handler end here, so a method call on them is an unsupported error
      // whatever the name.
      return unexpected(unknown("method .", name));
  }
}

}  // namespace ov
