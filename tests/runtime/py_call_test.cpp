// Calls, map_call_next, the self-reference cell of recursive inner functions,
// and values as JSON.
#include <gtest/gtest.h>

#include <cmath>

#include "base/json.h"
#include "runtime/py.h"

namespace ov {
namespace {

// Exercises function values built from C++ lambdas, and the JSON text of runtime values. Callables
// receive their arguments as a span and return a value or an error, which the tests follow through
// a direct call, a lazy map and a recursive function that reaches itself through a cell. The JSON
// cases go through json_text, which converts a value and writes it out.
PyValue D(double v) { return py_float(v); }

PyValue dict(std::vector<std::pair<PyValue, PyValue>> pairs) { return py_dict_from_pairs(std::move(pairs)); }

std::string json_text(const PyValue& v) { return json_write(py_to_json(v)); }

TEST(PyCall, CallsFunctionsAndRefusesOtherValues) {
  PyValue add = py_function([](std::span<const PyValue> args) -> PyResult { return py_add(args[0], args[1]); });
  PyValue args[] = {py_int(2), py_int(3)};
  EXPECT_EQ(py_repr(*py_call(add, args)), "5");
  EXPECT_EQ(py_call(py_int(1), args).error().diagnostic(), "Type(\"object is not callable\")");
}

TEST(PyCall, MapCallStopsAtTheFirstError) {
  PyValue inv = py_function([](std::span<const PyValue> a) -> PyResult { return py_truediv(py_int(1), a[0]); });
  MapCallState st;
  st.fn = inv;
  st.items = {py_int(2), py_int(0), py_int(4)};
  // An empty result ends the loop both at the end of the items and on an error, so st.error has to
  // be read afterwards. Here 1/2 is delivered, 1/0 stops the walk, and 1/4 is never delivered.
  std::vector<std::string> out;
  while (auto v = map_call_next(st)) out.push_back(py_repr(*v));
  EXPECT_EQ(out, (std::vector<std::string>{"0.5"}));
  ASSERT_TRUE(st.error);
  EXPECT_EQ(st.error->kind, PyErrorKind::ZeroDivision);
  MapCallState bad;
  bad.fn = py_int(1);
  bad.items = {py_int(2)};
  // The callable is checked when an item is pulled, and the error lands in the state.
  EXPECT_FALSE(map_call_next(bad));
  EXPECT_EQ(bad.error->diagnostic(), "Type(\"object is not callable\")");
}

TEST(PyCall, SelfRefIsWeak) {
  // A new cell refers to nothing, so reading it gives the same kind of failure as reading it after
  // the function has died.
  SelfRef cell = new_self_cell();
  EXPECT_EQ(self_ref_get(cell).error().diagnostic(),
            "Unsupported(\"a recursive inner function called after its scope ended\")");
  {
    // factorial through its own cell: no reference cycle, freed when the scope ends.
    PyValue fact = py_function([cell](std::span<const PyValue> a) -> PyResult {
      // The base case ends the recursion; each level above looks itself up in the cell again and
      // passes errors on unchanged.
      if (a[0].int_value() <= 1) return py_int(1);
      auto self = self_ref_get(cell);
      if (!self) return self;
      PyValue n1[] = {py_int(a[0].int_value() - 1)};
      auto r = py_call(*self, n1);
      if (!r) return r;
      return py_mul(a[0], *r);
    });
    set_self_ref(cell, fact);
    set_self_ref(cell, py_int(3));  // not a function: the cell keeps what it has
    PyValue five[] = {py_int(5)};
    EXPECT_EQ(py_repr(*py_call(fact, five)), "120");
    // Only the variable fact counts as an owner. Were the cell to hold a counted reference, the
    // closure and its cell would keep each other alive and this would be 2.
    EXPECT_EQ(fact.obj()->refs, 1u);
  }
  EXPECT_FALSE(self_ref_get(cell));  // the function is gone
}

TEST(PyCall, ValuesBecomeJson) {
  EXPECT_EQ(json_text(D(-0.0)), "0.0");
  EXPECT_EQ(json_text(D(NAN)), "null");
  EXPECT_EQ(json_text(D(INFINITY)), "null");
  EXPECT_EQ(json_text(D(1e16)), "1e+16");
  // Small numbers switch to an exponent here: 1e-6 has one, while 0.00001 is written out.
  EXPECT_EQ(json_text(D(1e-6)), "1e-6");
  EXPECT_EQ(json_text(D(0.00001)), "0.00001");
  EXPECT_EQ(json_text(D(100.0)), "100.0");
  EXPECT_EQ(json_text(D(2.5e300)), "2.5e+300");
  EXPECT_EQ(json_text(py_complex(1, NAN)), "{\"re\":1.0,\"im\":null}");
  EXPECT_EQ(json_text(py_fraction_from(rational_make(1, 3))), "0.3333333333333333");
  // The int 1 and the string "1" become the same JSON key, so one member remains, with the later
  // value.
  EXPECT_EQ(json_text(dict({{py_int(1), py_str_from("x")}, {py_str_from("1"), py_str_from("y")}})), "{\"1\":\"y\"}");
  EXPECT_EQ(json_text(py_tuple_from_vec({py_none(), py_bool(false), py_int(-4)})), "[null,false,-4]");
  EXPECT_EQ(json_text(py_set_from_vec({py_str_from("a")})), "[\"a\"]");
  EXPECT_EQ(json_text(py_function([](std::span<const PyValue>) -> PyResult { return py_none(); })), "null");
  mpz_class big;
  mpz_ui_pow_ui(big.get_mpz_t(), 10, 30);
  EXPECT_EQ(json_text(py_int_from_bigint(big)), "1000000000000000000000000000000");
  mpz_ui_pow_ui(big.get_mpz_t(), 10, 4300);
  // 10^4300 has 4301 digits and becomes null, while the 31 digits of 10^30 above are written in
  // full.
  EXPECT_EQ(json_text(py_int_from_bigint(big)), "null");
}

}  // namespace
}  // namespace ov
