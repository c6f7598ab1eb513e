// Sorting: sorted() and list.sort(), with and without a key, against CPython's orders for
// lists that exercise the decorated comparison (int and float columns, -0.0 beside 0.0,
// ties left to later tuple items, ragged tuples) and lists it must leave to the general
// comparison (ints beyond 2^53 beside floats); the key's calls, its errors, and a key that
// changes the list under its sort.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "runtime/py.h"

namespace ov {
namespace {

std::string show(const PyResult& r) {
  if (!r) return "error " + r.error().diagnostic();
  return std::string(py_type_name(*r)) + " " + py_repr(*r);
}

PyValue L(std::vector<PyValue> xs) { return py_list_from_vec(std::move(xs)); }
PyValue T(std::vector<PyValue> xs) { return py_tuple_from_vec(std::move(xs)); }
PyValue I(int64_t i) { return py_int(i); }
PyValue D(double d) { return py_float(d); }

// The same formulas as tests/runtime/data/gen_sort_cases.py.
std::vector<PyValue> tuples_with_tail() {
  const PyValue b[] = {D(0.5), D(-0.0), D(0.0), I(1), I(0), D(2.0), I(-1)};
  std::vector<PyValue> out;
  for (int64_t i = 0; i < 40; ++i) out.push_back(T({I(i % 3), b[(i * 5) % 7], I(40 - i)}));
  return out;
}
std::vector<PyValue> ragged_tuples() {
  std::vector<PyValue> out;
  for (int64_t i = 0; i < 30; ++i) {
    std::vector<PyValue> t = {I((i * 7) % 3), I(i % 2), I(i % 5)};
    t.resize(static_cast<size_t>(1 + i % 3));
    out.push_back(T(std::move(t)));
  }
  return out;
}
std::vector<PyValue> mixed_scalars() {
  const int64_t p60 = int64_t{1} << 60;
  const PyValue pool[] = {I(p60), I(p60 + 1), D(1.5),  I(3),        D(-0.0),    I(0),
                          D(0.0), py_bool(true), py_bool(false), I(int64_t{1} << 53), I(-p60), D(-7.25)};
  std::vector<PyValue> out;
  for (int i = 0; i < 24; ++i) out.push_back(pool[(i * 5) % 12]);
  return out;
}
std::vector<PyValue> wide_ints() {
  const int64_t p53 = int64_t{1} << 53;
  const PyValue pool[] = {I(INT64_MIN), I(INT64_MAX), I(p53 + 1), I(p53), py_bool(true), I(-3), I(0), py_bool(false)};
  std::vector<PyValue> out;
  for (int i = 0; i < 24; ++i) out.push_back(pool[(i * 3) % 8]);
  return out;
}
std::vector<PyValue> floats_and_small_ints() {
  std::vector<PyValue> out;
  for (int64_t i = 0; i < 25; ++i)
    out.push_back(i % 2 ? I((i * 37) % 11 - 5) : D(static_cast<double>((i * 13) % 7) / 4 - 0.75));
  return out;
}

// The permutation a sorted list makes of xs, read through object identity for shared
// values and through position in a keyed sort of indices.
std::vector<int64_t> keyed_permutation(const std::vector<PyValue>& xs) {
  PyValue at = py_function([xs](std::span<const PyValue> a) -> PyResult { return xs[a[0].int_value()]; });
  std::vector<PyValue> idx;
  for (size_t i = 0; i < xs.size(); ++i) idx.push_back(I(static_cast<int64_t>(i)));
  auto r = py_sorted_key(L(idx), at, false);
  std::vector<int64_t> out;
  if (r)
    for (const PyValue& v : r->items()) out.push_back(v.int_value());
  return out;
}

TEST(PySort, OrdersAsCPythonDoes) {
  struct Case {
    const char* name;
    std::vector<PyValue> xs;
    std::vector<int64_t> want;
  };
  const Case cases[] = {
      {"tuples_with_tail", tuples_with_tail(),
       {39, 18, 33, 27, 24, 12, 6, 3, 21, 0, 30, 9, 36, 15, 25, 4, 34, 31, 19, 13,
        10, 28, 7, 37, 16, 22, 1, 32, 11, 38, 26, 20, 17, 5, 35, 14, 23, 2, 29, 8}},
      {"ragged_tuples", ragged_tuples(),
       {0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 4, 10, 16, 22, 28, 1, 7, 13, 19, 25, 20, 26, 2, 8, 14, 5, 11, 17, 23, 29}},
      {"mixed_scalars", mixed_scalars(), {2, 14, 7, 19, 1, 4, 6, 8, 13, 16, 18, 20, 11, 23, 10, 22, 3, 15, 9, 21, 0, 12, 5, 17}},
      {"wide_ints", wide_ints(), {0, 8, 16, 7, 15, 23, 2, 5, 10, 13, 18, 21, 4, 12, 20, 1, 9, 17, 6, 14, 22, 3, 11, 19}},
      {"floats_and_small_ints", floats_and_small_ints(),
       {11, 3, 17, 9, 1, 23, 0, 14, 6, 20, 12, 4, 15, 18, 10, 24, 2, 16, 8, 22, 7, 21, 13, 5, 19}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(keyed_permutation(c.xs), c.want);
    // sorted() gives the items in that order: the same objects for tuples, equal kinds
    // and values (so -0.0 and 0.0 stay where they were) for numbers.
    auto r = py_sorted(L(c.xs), false);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->items().size(), c.want.size());
    for (size_t i = 0; i < c.want.size(); ++i) {
      const PyValue& got = r->items()[i];
      const PyValue& want = c.xs[static_cast<size_t>(c.want[i])];
      if (want.is_tuple()) {
        EXPECT_TRUE(got.same_object(want)) << i;
      } else {
        EXPECT_EQ(py_type_name(got), py_type_name(want)) << i;
        EXPECT_EQ(py_repr(got), py_repr(want)) << i;
      }
    }
  }
}

// Keys read through their words (numbers, tuples of numbers) order as the general
// comparison orders the same keys wrapped in lists, which it never reads that way: many
// ties, -0.0 beside 0.0, ints beyond 2^53, mixed int and float columns, 1 and 2 words.
TEST(PySort, WordOrderAgreesWithTheGeneralComparison) {
  std::mt19937_64 rng(7);
  auto number = [&rng](int shape) -> PyValue {
    switch (shape) {
      case 0: return D(static_cast<double>(static_cast<int64_t>(rng() % 13) - 6) * 0.5 * (rng() % 2 ? 1 : -1));
      case 1: {
        const int64_t edges[] = {INT64_MIN, INT64_MAX, -(int64_t{1} << 60), int64_t{1} << 54, -1, 0, 1};
        return rng() % 3 ? I(edges[rng() % 7]) : I(static_cast<int64_t>(rng()));
      }
      default: return rng() % 2 ? I(static_cast<int64_t>(rng() % 9) - 4) : D(static_cast<double>(rng() % 17) / 4 - 2);
    }
  };
  PyValue wrapped = py_function([](std::span<const PyValue> a) -> PyResult {
    return L(a[0].is_tuple() ? a[0].items() : std::vector<PyValue>{a[0]});
  });
  PyValue as_is = py_function([](std::span<const PyValue> a) -> PyResult { return a[0]; });
  for (int shape = 0; shape < 3; ++shape) {
    for (bool pairs : {false, true}) {
      SCOPED_TRACE(std::to_string(shape) + (pairs ? " pairs" : " numbers"));
      std::vector<PyValue> keys;
      for (int i = 0; i < 3000; ++i) keys.push_back(pairs ? T({number(shape), number(2 - shape)}) : number(shape));
      // Positions sorted by their keys, once read as words and once through lists.
      PyValue ks = L(keys);
      auto by = [&ks](const PyValue& wrap) {
        return py_function([ks, wrap](std::span<const PyValue> a) -> PyResult {
          return py_call(wrap, std::span<const PyValue>(&ks.items()[static_cast<size_t>(a[0].int_value())], 1));
        });
      };
      std::vector<PyValue> idx;
      for (int64_t i = 0; i < 3000; ++i) idx.push_back(I(i));
      auto fast = py_sorted_key(L(idx), by(as_is), false);
      auto general = py_sorted_key(L(idx), by(wrapped), false);
      ASSERT_TRUE(fast);
      ASSERT_TRUE(general);
      EXPECT_EQ(py_repr(*fast), py_repr(*general));
    }
  }
}

TEST(PySort, KeyIsCalledOncePerItemInOrder) {
  std::vector<int64_t> seen;
  PyValue neg = py_function([&seen](std::span<const PyValue> a) -> PyResult {
    seen.push_back(a[0].int_value());
    return py_neg(a[0]);
  });
  std::vector<PyValue> xs;
  for (int64_t i = 0; i < 30; ++i) xs.push_back(I((i * 7) % 10));
  auto r = py_sorted_key(L(xs), neg, false);
  ASSERT_TRUE(r);
  EXPECT_EQ(seen.size(), xs.size());
  for (size_t i = 0; i < xs.size(); ++i) EXPECT_EQ(seen[i], xs[i].int_value());
  EXPECT_EQ(py_repr(r->items()[0]), "9");
  EXPECT_EQ(py_repr(r->items()[29]), "0");
  // Ties keep their given order; reverse turns the whole ascending result around.
  PyValue zero = py_function([](std::span<const PyValue>) -> PyResult { return I(0); });
  EXPECT_EQ(show(py_sorted_key(L({I(3), I(1), I(2)}), zero, false)), "list [3, 1, 2]");
  EXPECT_EQ(show(py_sorted_key(L({I(3), I(1), I(2)}), zero, true)), "list [2, 1, 3]");
}

TEST(PySort, KeyAndComparisonErrors) {
  int calls = 0;
  PyValue fails_on_2 = py_function([&calls](std::span<const PyValue> a) -> PyResult {
    ++calls;
    if (a[0].int_value() == 2) return unexpected(py_value_error("bad key"));
    return a[0];
  });
  EXPECT_EQ(show(py_sorted_key(L({I(5), I(2), I(7)}), fails_on_2, false)), "error Value(\"bad key\")");
  EXPECT_EQ(calls, 2);  // the first error ends the walk
  EXPECT_EQ(show(py_sorted_key(L({I(1), I(2)}), I(5), false)), "error Type(\"object is not callable\")");
  EXPECT_EQ(show(py_sorted_key(L({}), I(5), false)), "list []");  // no item, no call
  PyValue as_text_if_odd = py_function([](std::span<const PyValue> a) -> PyResult {
    return a[0].int_value() % 2 ? py_str_from("x") : a[0];
  });
  std::vector<PyValue> xs;
  for (int64_t i = 0; i < 25; ++i) xs.push_back(I(i));
  EXPECT_EQ(show(py_sorted_key(L(xs), as_text_if_odd, false)), "error Type(\"'<' not supported\")");
  EXPECT_EQ(show(py_sorted_key(I(3), as_text_if_odd, false)), "error Type(\"object is not iterable\")");
}

TEST(PySort, ListSortWithKey) {
  PyValue id = py_function([](std::span<const PyValue> a) -> PyResult { return a[0]; });
  PyValue xs = L({I(3), I(1), I(2)});
  PyValue alias = xs;
  EXPECT_EQ(show(py_list_sort_key(xs, id)), "NoneType None");
  EXPECT_EQ(py_repr(alias), "[1, 2, 3]");
  EXPECT_EQ(show(py_list_sort_key(py_tuple_from_vec({I(1)}), id)), "error Type(\"sort of a non-list\")");

  // The list reads as empty while its keys are made.
  PyValue ys = L({I(2), I(1)});
  std::vector<size_t> lengths;
  PyValue look = py_function([&lengths, ys](std::span<const PyValue> a) -> PyResult {
    lengths.push_back(ys.items().size());
    return a[0];
  });
  ASSERT_TRUE(py_list_sort_key(ys, look));
  EXPECT_EQ(lengths, (std::vector<size_t>{0, 0}));
  EXPECT_EQ(py_repr(ys), "[1, 2]");

  // A key that appends to the list: the sort completes, the append is dropped.
  PyValue zs = L({I(3), I(1), I(2)});
  PyValue grow = py_function([zs](std::span<const PyValue> a) -> PyResult {
    if (!py_iadd(zs, L({I(99)}))) return unexpected(py_other_error("+= failed"));  // zs += [99]
    return a[0];
  });
  EXPECT_EQ(show(py_list_sort_key(zs, grow)), "error Value(\"list modified during sort\")");
  EXPECT_EQ(py_repr(zs), "[1, 2, 3]");

  // A failing key or comparison leaves the list as it was.
  PyValue ws = L({I(3), I(1), py_str_from("a")});
  EXPECT_EQ(show(py_list_sort_key(ws, id)), "error Type(\"'<' not supported\")");
  EXPECT_EQ(py_repr(ws), "[3, 1, 'a']");
  PyValue refuse = py_function([](std::span<const PyValue> a) -> PyResult {
    if (a[0].is_str()) return unexpected(py_key_error("k"));
    return a[0];
  });
  EXPECT_EQ(show(py_list_sort_key(ws, refuse)), "error Key(\"k\")");
  EXPECT_EQ(py_repr(ws), "[3, 1, 'a']");
}

}  // namespace
}  // namespace ov
