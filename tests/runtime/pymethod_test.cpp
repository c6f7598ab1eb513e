#include "runtime/pymethod.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "runtime/pyre.h"
#include "runtime/pysym.h"

namespace ov {
namespace {

PyValue I(int64_t v) { return py_int(v); }
PyValue S(const char* s) { return py_str_from(s); }
PyValue L(std::vector<PyValue> v) { return py_list_from_vec(std::move(v)); }
PyValue T(std::vector<PyValue> v) { return py_tuple_from_vec(std::move(v)); }
PyValue D(std::vector<std::pair<PyValue, PyValue>> v) { return py_dict_from_pairs(std::move(v)); }
PyValue Set(std::vector<PyValue> v) { return py_set_from_vec(std::move(v)); }

PyResult call(const PyValue& r, const char* name, std::vector<PyValue> args = {}) {
  return py_call_method(r, name, args);
}

// repr of the result, or the error's diagnostic form.
std::string show(const PyResult& r) { return r ? py_repr(*r) : r.error().diagnostic(); }

// One method call on a fresh receiver: the result and the receiver afterwards (as reprs).
struct Row {
  PyValue recv;
  const char* name;
  std::vector<PyValue> args;
  std::string result;
  std::string after;  // empty: the receiver is not looked at
};

void run_rows(const std::vector<Row>& rows) {
  for (const auto& r : rows) {
    std::string before = py_repr(r.recv);
    EXPECT_EQ(show(call(r.recv, r.name, r.args)), r.result) << before << "." << r.name;
    if (!r.after.empty()) {
      EXPECT_EQ(py_repr(r.recv), r.after) << before << "." << r.name;
    }
  }
}

TEST(MethodDispatch, ListMethods) {
  PyValue big = py_int_from_bigint(mpz_class(1) << 70);
  run_rows({
      {L({I(1), I(2), I(3)}), "pop", {I(-1)}, "3", "[1, 2]"},
      {L({I(1), I(2), I(3)}), "pop", {}, "3", "[1, 2]"},
      {L({I(1), I(2), I(3)}), "pop", {I(0)}, "1", "[2, 3]"},
      {L({I(1), I(2), I(3)}), "pop", {I(3)}, "Index", "[1, 2, 3]"},
      {L({I(1), I(2), I(3)}), "pop", {I(-4)}, "Index", "[1, 2, 3]"},
      {L({}), "pop", {}, "Index", "[]"},
      {L({}), "pop", {S("a")}, "Index", "[]"},  // empty before the argument is looked at
      {L({I(1)}), "pop", {S("a")}, "Type(\"an integer is required\")", "[1]"},
      {L({I(1)}), "pop", {big}, "Unsupported(\"an integer beyond 64 bits\")", "[1]"},
      {L({I(1), I(2)}), "insert", {I(-5), I(0)}, "None", "[0, 1, 2]"},
      {L({I(1), I(2)}), "insert", {I(-1), I(0)}, "None", "[1, 0, 2]"},
      {L({I(1), I(2)}), "insert", {I(9), I(0)}, "None", "[1, 2, 0]"},
      {L({I(1), I(2)}), "insert", {py_bool(true), I(0)}, "None", "[1, 0, 2]"},
      {L({I(1), I(2)}), "insert", {I(0)}, "Type(\"insert() missing an argument\")", "[1, 2]"},
      {L({I(1), I(2)}), "insert", {py_float(0.0), I(0)}, "Type(\"an integer is required\")", "[1, 2]"},
      {L({I(1), I(2)}), "index", {I(3)}, "Value(\"3 is not in list\")", ""},
      {L({I(1), I(2)}), "index", {py_float(2.0)}, "1", ""},
      {L({I(1), I(2), I(1)}), "index", {I(1), I(1)}, "0", ""},  // start is ignored
      {L({I(1), I(2)}), "index", {}, "Type(\"index() missing an argument\")", ""},
      {L({I(1), py_float(1.0), py_bool(true), I(2)}), "count", {I(1)}, "3", ""},
      {L({I(1)}), "append", {S("a"), S("ignored")}, "None", "[1, 'a']"},
      {L({I(1)}), "append", {}, "Type(\"append() missing an argument\")", "[1]"},
      {L({I(1)}), "extend", {S("ab")}, "None", "[1, 'a', 'b']"},
      {L({I(1)}), "extend", {I(5)}, "Type(\"object is not iterable\")", "[1]"},
      {L({I(1), I(2), I(1)}), "remove", {py_float(1.0)}, "None", "[2, 1]"},
      {L({I(1), I(2)}), "remove", {I(3)}, "Value(\"list.remove(x): x not in list\")", "[1, 2]"},
      {L({I(1), I(2)}), "popleft", {}, "1", "[2]"},
      {L({}), "popleft", {}, "Index", "[]"},
      {L({I(1), I(2), I(3)}), "reverse", {}, "None", "[3, 2, 1]"},
      {L({I(1)}), "add", {I(1)}, "None", "[1]"},
      {L({I(1)}), "add", {I(2)}, "None", "[1, 2]"},
      {L({I(1), I(2), I(1)}), "discard", {I(1)}, "None", "[2, 1]"},
      {L({I(1)}), "discard", {I(5)}, "None", "[1]"},
      {L({I(1), I(2)}), "clear", {}, "None", "[]"},
      {L({}), "sort", {}, "Unsupported(\"method .sort\")", "[]"},
      {L({}), "items", {}, "Unsupported(\"method .items\")", "[]"},
  });
  // l = [1]; l.extend(l) gives [1, 1]; l.add(1) leaves it; l.update([2, 2, 3]) gives [1, 1, 2, 3].
  PyValue l = L({I(1)});
  EXPECT_EQ(show(call(l, "extend", {l})), "None");
  EXPECT_EQ(py_repr(l), "[1, 1]");
  EXPECT_EQ(show(call(l, "add", {I(1)})), "None");
  EXPECT_EQ(show(call(l, "update", {L({I(2), I(2), I(3)})})), "None");
  EXPECT_EQ(py_repr(l), "[1, 1, 2, 3]");
  EXPECT_EQ(show(call(l, "update", {I(7)})), "Type(\"object is not iterable\")");
  // copy is a new list holding the same items.
  PyValue inner = L({});
  PyValue outer = L({inner});
  auto c = call(outer, "copy");
  ASSERT_TRUE(c.has_value());
  EXPECT_FALSE(c->same_object(outer));
  EXPECT_TRUE(c->items()[0].same_object(inner));
  call(*c, "append", {I(9)}).value();
  EXPECT_EQ(py_repr(outer), "[[]]");
}

TEST(MethodDispatch, TupleMethods) {
  run_rows({
      {T({S("a")}), "index", {S("b")}, "Value(\"'b' is not in list\")", ""},
      {T({S("a"), S("b")}), "index", {S("b")}, "1", ""},
      {T({I(1), py_float(1.0), I(2)}), "count", {I(1)}, "2", ""},
      {T({}), "count", {}, "Type(\"count() missing an argument\")", ""},
      {T({I(1)}), "append", {I(2)}, "Unsupported(\"method .append\")", "(1,)"},
  });
}

TEST(MethodDispatch, DictMethods) {
  auto d12 = [] { return D({{I(1), I(2)}}); };
  run_rows({
      {d12(), "get", {I(3)}, "None", ""},
      {d12(), "get", {I(3), S("d")}, "'d'", ""},
      {d12(), "get", {py_float(1.0)}, "2", ""},
      {d12(), "get", {}, "Type(\"get() missing an argument\")", ""},
      {d12(), "pop", {I(3)}, "Key(\"3\")", "{1: 2}"},
      {D({{S("a"), I(1)}}), "pop", {S("b")}, "Key(\"'b'\")", "{'a': 1}"},
      {d12(), "pop", {I(3), I(0)}, "0", "{1: 2}"},
      {d12(), "pop", {I(1)}, "2", "{}"},
      {d12(), "update", {L({T({I(1), I(3)})})}, "Unsupported(\"dict.update with a non-dict\")", "{1: 2}"},
      {d12(), "update", {}, "Type(\"update() missing an argument\")", "{1: 2}"},
      {D({{I(1), I(2)}, {I(3), I(4)}}), "update", {D({{I(1), I(5)}, {I(2), I(6)}})}, "None", "{1: 5, 3: 4, 2: 6}"},
      {D({{I(1), I(2)}, {I(3), I(4)}}), "keys", {}, "[1, 3]", ""},
      {D({{I(1), I(2)}, {I(3), I(4)}}), "values", {}, "[2, 4]", ""},
      {D({{I(1), I(2)}, {I(3), I(4)}}), "items", {}, "[(1, 2), (3, 4)]", ""},
      {d12(), "clear", {}, "None", "{}"},
      {d12(), "index", {I(1)}, "Unsupported(\"method .index\")", ""},
  });
  // keys/values/items are lists, not views; copy is a new dict.
  PyValue d = d12();
  PyValue keys = *call(d, "keys");
  call(keys, "append", {I(7)}).value();
  EXPECT_EQ(py_repr(d), "{1: 2}");
  PyValue c = *call(d, "copy");
  EXPECT_FALSE(c.same_object(d));
  call(c, "clear").value();
  EXPECT_EQ(py_repr(d), "{1: 2}");
  // Updating a dict from itself reads what it held at the call.
  EXPECT_EQ(show(call(d, "update", {d})), "None");
  EXPECT_EQ(py_repr(d), "{1: 2}");
}

TEST(MethodDispatch, SetMethods) {
  auto s123 = [] { return Set({I(1), I(2), I(3)}); };
  run_rows({
      {Set({I(3), I(1), I(2)}), "pop", {}, "3", "{1, 2}"},
      {Set({}), "pop", {}, "Key(\"'pop from an empty set'\")", "set()"},
      {Set({I(1)}), "remove", {I(2)}, "Key(\"2\")", "{1}"},
      {Set({I(1)}), "remove", {py_float(1.0)}, "None", "set()"},
      {Set({I(1)}), "discard", {I(2)}, "None", "{1}"},
      {Set({I(1)}), "add", {py_float(1.0)}, "None", "{1}"},
      {Set({I(1)}), "add", {I(2)}, "None", "{1, 2}"},
      {Set({I(1)}), "add", {}, "Type(\"add() missing an argument\")", "{1}"},
      {Set({I(1), I(2)}), "union", {L({I(2), I(3)}), T({I(4)})}, "{1, 2, 3, 4}", "{1, 2}"},
      {Set({I(1), I(2)}), "update", {L({I(2), I(3)}), T({I(4)})}, "None", "{1, 2, 3, 4}"},
      {s123(), "difference", {}, "{1, 2, 3}", "{1, 2, 3}"},
      {s123(), "difference", {L({I(2)}), S("x")}, "{1, 3}", "{1, 2, 3}"},
      {s123(), "difference_update", {L({I(2)})}, "None", "{1, 3}"},
      {s123(), "intersection", {L({I(3), I(2)}), L({I(2), I(3), I(4)})}, "{2, 3}", "{1, 2, 3}"},
      {s123(), "intersection", {}, "{1, 2, 3}", ""},
      {s123(), "intersection_update", {L({I(3), I(1)})}, "None", "{1, 3}"},
      {s123(), "symmetric_difference", {L({I(4), I(3), I(4), I(5)})}, "{1, 2, 4, 5}", "{1, 2, 3}"},
      {s123(), "symmetric_difference", {}, "Type(\"symmetric_difference() missing an argument\")", ""},
      {Set({I(1), I(2)}), "issubset", {L({})}, "False", ""},
      {Set({}), "issubset", {L({})}, "True", ""},
      {Set({I(1), I(2)}), "issubset", {L({I(2), I(1), I(0)})}, "True", ""},
      {Set({I(1)}), "issubset", {}, "Type(\"issubset() missing an argument\")", ""},
      {s123(), "issuperset", {L({I(1), I(3)})}, "True", ""},
      {s123(), "issuperset", {L({I(4)})}, "False", ""},
      {s123(), "isdisjoint", {L({I(4), I(5)})}, "True", ""},
      {s123(), "isdisjoint", {L({I(5), I(3)})}, "False", ""},
      {Set({I(1)}), "clear", {I(5)}, "Type(\"object is not iterable\")", "{1}"},
      {Set({I(1)}), "clear", {}, "None", "set()"},
      {Set({I(1)}), "copy", {L({})}, "{1}", ""},
      {Set({I(1)}), "sort", {}, "Unsupported(\"method set.sort\")", ""},
      {Set({I(1)}), "append", {I(2)}, "Unsupported(\"method set.append\")", "{1}"},
  });
  PyValue s = Set({I(1)});
  PyValue c = *call(s, "copy");
  EXPECT_FALSE(c.same_object(s));
}

TEST(MethodDispatch, KindsWithoutMethods) {
  run_rows({
      {I(1), "bit_length", {}, "Unsupported(\"method .bit_length\")", ""},
      {py_bool(true), "real", {}, "Unsupported(\"method .real\")", ""},
      {py_none(), "x", {}, "Unsupported(\"method .x\")", ""},
      {py_float(1.5), "is_integer", {}, "Unsupported(\"method .is_integer\")", ""},
      {py_complex(1, 2), "conjugate", {}, "Unsupported(\"method .conjugate\")", ""},
      {py_fraction_from(rational_make(1, 3)), "limit_denominator", {}, "Unsupported(\"method .limit_denominator\")", ""},
      {py_int_from_bigint(mpz_class(1) << 80), "bit_length", {}, "Unsupported(\"method .bit_length\")", ""},
      {py_function([](std::span<const PyValue>) -> PyResult { return py_none(); }), "x", {},
       "Unsupported(\"method .x\")", ""},
  });
}

TEST(MethodDispatch, StrPatternAndMatchAreRouted) {
  run_rows({
      {S("a,b"), "split", {S(",")}, "['a', 'b']", ""},
      {S("\xc3\xa1" "bc"), "index", {S("c")}, "2", ""},
      {S("aaaa"), "count", {S("aa")}, "2", ""},
      {S("abc"), "capitalize", {}, "Unsupported(\"str.capitalize\")", ""},
  });
  auto pat = pyre_compile("a(b)", 0);
  ASSERT_TRUE(pat.has_value()) << pat.error().diagnostic();
  auto m = call(*pat, "search", {S("xab")});
  ASSERT_TRUE(m.has_value()) << m.error().diagnostic();
  EXPECT_EQ(show(call(*m, "group", {I(1)})), "'b'");
  EXPECT_EQ(show(call(*m, "span", {})), "(1, 3)");
  EXPECT_EQ(show(call(*pat, "findall", {S("abab")})), "['b', 'b']");
  EXPECT_EQ(show(call(*pat, "split", {S("xaby")})), "['x', 'b', 'y']");
  EXPECT_EQ(show(call(*pat, "sub", {S("-"), S("xaby")})), "'x-y'");
  EXPECT_EQ(show(call(*pat, "match", {S("xab")})), "None");
  EXPECT_EQ(show(call(*m, "groups", {})), "('b',)");
  EXPECT_EQ(show(call(*pat, "fullmatch", {S("ab")})), "Unsupported(\"re.fullmatch\")");
}

Expr sym(const char* n) { return Expr::symbol(n); }
Expr num(int64_t v) { return Expr::number(rational_from_i64(v)); }
PyValue X(Expr e) { return py_expr_from_sym(std::move(e)); }

PyValue make_poly(std::vector<Rational> coeffs, std::vector<Expr> exprs = {}) {
  auto* node = new PolyNode;
  node->coeffs = std::move(coeffs);
  node->gen = "x";
  if (!exprs.empty()) {
    auto* list = new ExprList;
    list->items = std::move(exprs);
    node->exprs = Rc<ExprList>::adopt(list);
  }
  return py_poly_from_sym(Poly::adopt(node));
}

TEST(MethodDispatch, ExprMethods) {
  Expr xy = Expr::raw(ExprKind::Mul, {sym("x"), sym("y")});
  PyValue e = X(xy);
  run_rows({
      {e, "has", {X(sym("x"))}, "True", ""},
      {e, "has", {X(sym("z"))}, "False", ""},
      {e, "has", {I(2)}, "False", ""},  // not an Expr: skipped
      {e, "has", {}, "False", ""},
      {e, "has", {I(2), X(sym("y"))}, "True", ""},
      {e, "subs", {}, "Type(\".subs() missing an argument\")", ""},
      {e, "subs", {X(sym("x"))}, "Type(\"subs() arguments\")", ""},
      {e, "simplify", {}, "Unsupported(\"expression method .simplify\")", ""},
  });
  EXPECT_TRUE(call(e, "as_expr")->same_object(e));
  // A power is searched in its base, then its exponent; a function in its argument.
  Expr pw = Expr::raw(ExprKind::Pow, {sym("x"), num(3)});
  Expr fn = Expr::raw(ExprKind::Func, {Expr::raw(ExprKind::Add, {num(1), pw})}, FuncKind::Sin);
  EXPECT_TRUE(expr_has(fn, num(3)));
  EXPECT_TRUE(expr_has(fn, sym("x")));
  EXPECT_TRUE(expr_has(fn, fn));
  EXPECT_FALSE(expr_has(fn, sym("y")));
  EXPECT_FALSE(expr_has(sym("x"), num(3)));
  // subs with a dict, or with old and new, reaches the algebra's substitution.
  for (auto args : {std::vector<PyValue>{D({{S("x"), I(2)}})}, std::vector<PyValue>{S("x"), I(2), I(9)}}) {
    auto r = call(e, "subs", args);
    if (r) {
      EXPECT_TRUE(r->is_expr());
    } else {
      EXPECT_NE(r.error().msg, "subs() arguments");
    }
  }
  // diff, evalf and expand reach the algebra (whatever it answers, not an unknown method).
  for (const char* m : {"diff", "evalf", "expand"}) {
    auto r = call(e, m, {X(sym("x"))});
    if (!r) {
      EXPECT_EQ(r.error().msg.find("expression method"), std::string::npos) << m;
    }
  }
}

TEST(MethodDispatch, PolyMethods) {
  PyValue zero = make_poly({});
  auto deg = call(zero, "degree");
  ASSERT_TRUE(deg.has_value());
  ASSERT_TRUE(deg->is_float());
  EXPECT_TRUE(std::isinf(deg->float_value()) && deg->float_value() < 0);
  EXPECT_EQ(show(call(zero, "eval", {I(3)})), show(X(num(0))));
  EXPECT_EQ(show(call(zero, "eval", {py_float(0.5)})), "0.0");
  EXPECT_EQ(show(call(zero, "eval", {})), "Type(\"eval() needs a point\")");

  PyValue p = make_poly({rational_from_i64(1), rational_from_i64(2), rational_from_i64(3)});  // 1 + 2x + 3x^2
  auto exact = call(p, "eval", {I(2)});
  ASSERT_TRUE(exact.has_value());
  ASSERT_TRUE(exact->is_expr());
  EXPECT_EQ(py_expr_obj(*exact).e.number_value(), rational_from_i64(17));
  auto half = call(p, "eval", {py_fraction_from(rational_make(1, 2))});
  ASSERT_TRUE(half.has_value() && half->is_expr());
  EXPECT_EQ(py_expr_obj(*half).e.number_value(), rational_make(11, 4));
  auto t = call(p, "eval", {py_bool(true)});
  ASSERT_TRUE(t.has_value() && t->is_expr());
  EXPECT_EQ(py_expr_obj(*t).e.number_value(), rational_from_i64(6));
  EXPECT_EQ(show(call(p, "eval", {py_float(0.5)})), "2.75");
  EXPECT_EQ(show(call(p, "eval", {S("a")})), "Type(\"a number is required\")");
  EXPECT_EQ(show(call(p, "degree")), "2");
  EXPECT_EQ(show(call(p, "roots")), "Unsupported(\"polynomial method .roots\")");
  // A coefficient past the double range counts as NaN on the float path.
  PyValue wide = make_poly({rational_from_i64(1), Rational(mpz_class(1) << 2000)});
  auto w = call(wide, "eval", {py_float(0.0)});
  ASSERT_TRUE(w.has_value() && w->is_float());
  EXPECT_TRUE(std::isnan(w->float_value()));
  for (const char* m : {"diff", "monic", "as_expr"}) {
    auto r = call(p, m);
    if (!r) {
      EXPECT_EQ(r.error().msg.find("polynomial method"), std::string::npos) << m;
    }
  }

  PyValue irr = make_poly({}, {Expr::pi(), num(1), num(2)});
  EXPECT_EQ(show(call(irr, "degree")), "2");
  EXPECT_EQ(show(call(irr, "eval", {I(1)})),
            "Unsupported(\"method .eval of a polynomial with irrational coefficients\")");
  auto ae = call(irr, "as_expr");
  if (ae) {
    EXPECT_TRUE(ae->is_expr());
  }
}

}  // namespace
}  // namespace ov
