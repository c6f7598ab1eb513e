// The procedure protocol: binding from the inputs in row order, round12, the finisher's cases and
// residual rules, the OV_DEBUG lines, rel_diff / max_rel_diff, engine inputs as runtime
// values, and `run`'s dispatch over the procedure rows.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/json.h"
#include "geometry/internal/helpers.h"
#include "geometry/geometry_model.h"
#include "geometry/internal/model_cell.h"
#include "geometry/internal/procedure_rows.h"
#include "geometry/internal/protocol.h"
#include "geometry/internal/run.h"

namespace ov {
namespace {

// Builds the runtime dict that bind_and_compute takes, turning the C-string keys into runtime
// strings. Tests that go through bind_procedure or run use ProcInputs instead.
PyValue kw(std::initializer_list<std::pair<const char*, PyValue>> pairs) {
  std::vector<std::pair<PyValue, PyValue>> v;
  for (const auto& [k, x] : pairs) v.emplace_back(py_str_from(k), x);
  return py_dict_from_pairs(std::move(v));
}
PyValue tuple(std::vector<PyValue> xs) { return py_tuple_from_vec(std::move(xs)); }
PyValue fl(double x) { return py_float(x); }

// Sets OV_DEBUG for one scope, and removes it again.
struct DebugOn {
  // The environment belongs to the whole process, so a value set outside the test is overwritten
  // here, and the destructor removes the variable rather than restoring that value.
  explicit DebugOn(const char* value = "") { setenv("OV_DEBUG", value, 1); }
  ~DebugOn() { unsetenv("OV_DEBUG"); }
};

// ---- Binding ----

// Engine inputs by symbol, in the order given.
ProcInputs inputs(std::initializer_list<std::pair<const char*, ProcInput>> entries) {
  ProcInputs in;
  for (const auto& [name, value] : entries) in.set(name, value);
  return in;
}
ProcInput num(double x) { return ProcInput::of_number(x); }

// One bind that must fail. The kind matters as much as the text, since the finisher turns a Value
// error into a refusal shown in words and a Type error into an internal failure.
struct BinderCase {
  const char* what;
  const char* id;
  ProcInputs in;
  PyErrorKind kind;
  const char* message;
};

// The error names the first parameter missing in the row's order: with no inputs it is cx, and
// with only r left out it is r although px and py are given. In the last case everything binds,
// and the refusal comes from the body, because the point (1, 0) lies at distance 1 inside radius
// 3.
TEST(Binder, MissingInputsAndRefusals) {
  const BinderCase cases[] = {
      {"tangent without r", "tangent_from_point",
       inputs({{"cx", num(0)}, {"cy", num(0)}, {"px", num(5)}, {"py", num(0)}}), PyErrorKind::Type,
       "fn() missing argument r"},
      {"tangent without anything", "tangent_from_point", inputs({}), PyErrorKind::Type,
       "fn() missing argument cx"},
      {"orthocenter with colour only", "triangle_orthocenter", inputs({{"colour", num(1)}}), PyErrorKind::Type,
       "fn() missing argument points"},
      {"refusal comes back unchanged", "tangent_from_point",
       inputs({{"cx", num(0)}, {"cy", num(0)}, {"r", num(3)}, {"px", num(1)}, {"py", num(0)}}), PyErrorKind::Value,
       "the point is inside the circle: no tangent passes through it"},
  };
  for (const BinderCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Calling the binder without the finisher keeps the error's kind visible; through run only the
    // outcome would be left.
    PyResult r = bind_procedure(c.id, c.in);
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error().kind, c.kind);
    EXPECT_EQ(r.error().msg, c.message);
  }
}

// The row's order binds, whatever order the inputs came in; inputs that are no parameter are
// never read.
TEST(Binder, RowOrderNotSuppliedOrder) {
  PyResult a = bind_procedure("tangent_from_point",
                              inputs({{"cx", num(0)}, {"cy", num(0)}, {"r", num(3)}, {"px", num(5)}, {"py", num(0)}}));
  // The same five values in another order, with a text input in between that would be no use as a
  // coordinate if binding went by position.
  PyResult b = bind_procedure("tangent_from_point", inputs({{"py", num(0)}, {"colour", ProcInput::of_text("red")},
                                                            {"px", num(5)}, {"r", num(3)}, {"cy", num(0)}, {"cx", num(0)}}));
  ASSERT_TRUE(a.has_value() && b.has_value());
  // Comparing the JSON texts covers the order of the output keys as well as their values.
  EXPECT_EQ(json_write(py_to_json(*a)), json_write(py_to_json(*b)));
  // Worked by hand: the point is 5 from the centre and the radius is 3, so the length is sqrt(25 -
  // 9) = 4. The tangent points have x = 9 / 5 = 1.8 and y = -+3 * 4 / 5 = -+2.4.
  EXPECT_EQ(json_write(py_to_json(*a)), R"({"length":4.0,"x1":1.8,"y1":-2.4,"x2":1.8,"y2":2.4})");
}

// The test supplies lat and leaves radius out, so the 6371.0 it sees echoed can only have come
// from this default.
constexpr ParamSpec WITH_DEFAULT[] = {{"lat", {}}, {"radius", 6371.0}};

TEST(Binder, DefaultsRoundingAndKeyOrder) {
  // The body echoes what it was bound to, keys in its own order, unrounded.
  auto echo = [](std::span<const PyValue> v) -> PyResult {
    // The values arrive by position in the parameter list, lat at 0 and radius at 1. Writing
    // radius first shows that the result keeps the body's key order, not the parameters'.
    return result_dict({{"radius", v[1]}, {"lat", v[0]}, {"third", fl(2.0 / 3)}, {"flag", py_bool(true)}});
  };
  // 0.1 + 0.2 is 0.30000000000000004 as a double, which twelve significant digits bring back to
  // 0.3; 2/3 becomes 0.666666666667. The bool has to come through as a bool.
  auto r = bind_and_compute(kw({{"lat", fl(0.1 + 0.2)}}), WITH_DEFAULT, echo);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(json_write(py_to_json(r->rounded)), R"({"radius":6371.0,"lat":0.3,"third":0.666666666667,"flag":true})");
  // The unrounded values are kept beside the rounded ones, so both forms of the same result must
  // be present with the same keys.
  EXPECT_EQ(json_write(py_to_json(r->computed)),
            R"({"radius":6371.0,"lat":0.30000000000000004,"third":0.6666666666666666,"flag":true})");

  // A body must return a dict. Any float will do here, as it is the type of the result that is
  // rejected and not its value.
  auto not_a_dict = [](std::span<const PyValue>) -> PyResult { return fl(1.0); };
  auto bad = bind_and_compute(kw({{"lat", fl(1)}}), WITH_DEFAULT, not_a_dict);
  ASSERT_FALSE(bad.has_value());
  EXPECT_EQ(bad.error().kind, PyErrorKind::Unsupported);
}

// ---- round12 ----

// The rows "x | f(x)" of a table in data/, each double as CPython wrote it.
std::vector<std::pair<double, double>> value_pairs(const std::string& name) {
  // A file that cannot be opened yields no rows instead of an error, so callers must check the row
  // count or their loops would pass without testing anything.
  std::ifstream f(std::string(OV_TEST_DATA_DIR) + "/" + name);
  std::vector<std::pair<double, double>> rows;
  std::string line;
  while (std::getline(f, line)) {
    if (line.empty() || line[0] == '#') continue;
    // Every row that is not blank or a comment must contain this three-character separator; the +
    // 3 below steps over it to the second number.
    size_t bar = line.find(" | ");
    rows.emplace_back(std::strtod(line.substr(0, bar).c_str(), nullptr), std::strtod(line.substr(bar + 3).c_str(), nullptr));
  }
  return rows;
}

TEST(Round12, TwelveSignificantDigitsAsCPython) {
  // data/round12_cases.txt: float(format(x, ".12g")) + 0.0 by CPython 3.12.
  const auto rows = value_pairs("round12_cases.txt");
  for (const auto& [x, want] : rows) {
    PyResult r = round12(fl(x));
    ASSERT_TRUE(r.has_value() && r->is_float()) << x;
    EXPECT_EQ(r->float_value(), want) << x;
    // -0.0 == 0.0 holds, so the sign needs a test of its own. The + 0.0 in the reference formula
    // turns a negative zero into a positive one, and round12 must do the same.
    EXPECT_EQ(std::signbit(r->float_value()), std::signbit(want)) << x;
  }
  // Guards against a missing or truncated table, with which the loop above would check little or
  // nothing.
  EXPECT_GT(rows.size(), 20u);
}

// round(x, 9) on both sides of 2^23 (where doubles grow further apart than 1e-9), at
// shortest texts of 9 and 10 decimals, at ties of the written decimals and at -0.0.
TEST(Round9, NineDecimalsAsCPython) {
  // data/round9_cases.txt: round(x, 9) by CPython 3.12.
  const auto rows = value_pairs("round9_cases.txt");
  ASSERT_FALSE(rows.empty());
  for (const auto& [x, want] : rows) {
    EXPECT_EQ(round9(x), want) << x;
    // Python's round keeps the sign of a zero, unlike the round12 formula: round(-1e-10, 9) is
    // -0.0. The equality above cannot see that difference.
    EXPECT_EQ(std::signbit(round9(x)), std::signbit(want)) << x;
  }
  EXPECT_GT(rows.size(), 20u);
}

TEST(Round12, OtherValuesUnchanged) {
  // Only finite floats are rounded. The list holds 0.30000000000000004 and must keep it, which
  // shows that round12 does not descend into containers.
  const PyValue same[] = {fl(NAN), fl(INFINITY), py_bool(true), py_int(7),
                          py_fraction_from(Rational(1, 3)), py_list_from_vec({fl(0.1 + 0.2)}), py_none()};
  for (const PyValue& v : same) {
    PyResult r = round12(v);
    ASSERT_TRUE(r.has_value());
    // The tag is compared as well as the text, so that a value cannot change its type on the way
    // through.
    EXPECT_EQ(r->tag(), v.tag());
    if (v.is_float() && std::isnan(v.float_value())) {
      EXPECT_TRUE(std::isnan(r->float_value()));
    } else {
      EXPECT_EQ(py_repr(*r), py_repr(v));
    }
  }
}

// ---- Finisher ----

PyValue ok_result() { return result_dict({{"v", fl(1.5)}, {"missing", py_none()}}); }

// The check is a template argument, so finish<c_true> and its like can be called from lambdas that
// capture nothing, as the table of debug lines requires.
template <PyResult (*Check)(const PyValue&, const PyValue&)>
ProcResult finish(PyResult bound) {
  ProcResult out;
  // The finisher fills in the result it is handed. The inputs passed to the check are an empty
  // dict, which c_empty_inputs confirms.
  finish_with_check(out, std::move(bound), inputs_dict(ProcInputs{}), Check);
  return out;
}

// The checks from here to c_15e10 ignore their arguments and give one fixed answer or error, so a
// test can pick the check's outcome independently of the bound result.
PyResult c_true(const PyValue&, const PyValue&) { return py_bool(true); }
PyResult c_false(const PyValue&, const PyValue&) { return py_bool(false); }
PyResult c_none(const PyValue&, const PyValue&) { return py_none(); }
PyResult c_nan(const PyValue&, const PyValue&) { return fl(NAN); }
PyResult c_int0(const PyValue&, const PyValue&) { return py_int(0); }
PyResult c_neg(const PyValue&, const PyValue&) { return fl(-0.5); }
PyResult c_zero_div(const PyValue&, const PyValue&) { return unexpected(py_zero_division()); }
PyResult c_key(const PyValue&, const PyValue&) { return unexpected(py_key_error("'x'")); }
PyResult c_work(const PyValue&, const PyValue&) { return unexpected(py_unsupported("work limit")); }
PyResult c_text(const PyValue&, const PyValue&) { return py_str_from("abc"); }
// Exactly the largest residual that still passes; c_15e10 gives 1.5e-9, just beyond it.
PyResult c_1e9(const PyValue&, const PyValue&) { return fl(1e-9); }
PyResult c_15e10(const PyValue&, const PyValue&) { return fl(1.5e-9); }
PyResult c_empty_inputs(const PyValue& in, const PyValue&) {
  return py_bool(in.is_dict() && in.dict_items().empty());
}

// How a check's answer becomes a residual: True is 0, while False, None and NaN are 1. A number is
// taken as it is, even a negative one. A division by zero or a key error inside the check also
// counts as 1.
TEST(Finisher, ResidualRules) {
  struct Row {
    const char* what;
    ProcResult r;
    double residual;
  };
  const Row rows[] = {
      {"True", finish<c_true>(ok_result()), 0.0},
      {"False", finish<c_false>(ok_result()), 1.0},
      {"None", finish<c_none>(ok_result()), 1.0},
      {"NaN", finish<c_nan>(ok_result()), 1.0},
      {"int 0", finish<c_int0>(ok_result()), 0.0},
      {"negative passes through", finish<c_neg>(ok_result()), -0.5},
      {"ZeroDivision", finish<c_zero_div>(ok_result()), 1.0},
      {"Key error", finish<c_key>(ok_result()), 1.0},
      {"empty inputs map gives an empty dict", finish<c_empty_inputs>(ok_result()), 0.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // A failed check does not change the kind of the result: the outputs stay, and only the
    // residual tells that they did not pass.
    ASSERT_EQ(row.r.kind, ProcResult::Kind::Outputs);
    EXPECT_EQ(row.r.residual, row.residual);
  }
  // A check stopped by the work limit, or one that answers with text, gives no verdict, so its
  // residual is NaN rather than 1. NaN fails the test residual <= 1e-9 as well. These two stand
  // outside the table because NaN never compares equal to itself.
  ProcResult w = finish<c_work>(ok_result());
  EXPECT_TRUE(std::isnan(w.residual));
  ProcResult t = finish<c_text>(ok_result());
  EXPECT_TRUE(std::isnan(t.residual));
}

// A Value error becomes a refusal with its text unchanged; a Type error, or a bound result that is
// not a dict, becomes NotComputed. Only a dict reaches the outputs, in its own key order.
TEST(Finisher, OutcomesOfTheBinderResult) {
  ProcResult refused = finish<c_true>(unexpected(py_value_error("the point is inside the circle: no tangent passes through it")));
  ASSERT_EQ(refused.kind, ProcResult::Kind::Refused);
  EXPECT_EQ(refused.refusal, "the point is inside the circle: no tangent passes through it");
  EXPECT_EQ(finish<c_true>(unexpected(py_type_error("fn() missing argument r"))).kind, ProcResult::Kind::NotComputed);
  EXPECT_EQ(finish<c_true>(fl(2.0)).kind, ProcResult::Kind::NotComputed);
  ProcResult ok = finish<c_true>(ok_result());
  ASSERT_EQ(ok.outputs.size(), 2u);
  EXPECT_EQ(ok.outputs[0].first, "v");
  EXPECT_EQ(json_write(ok.outputs[0].second), "1.5");
  EXPECT_TRUE(ok.outputs[1].second.is_null());  // None: no value, not a failed one
}

// Valid inputs whose magnitudes overflow the arithmetic, or underflow it into a division by
// zero, are refused in words, never shown and never called a defect; so is an output that came
// out infinite or NaN, even when its check would pass it.
TEST(Finisher, NumbersBeyondDoublesAreRefused) {
  // The first two fail in the body; the others return a dict with a value that is not finite. In
  // the last one the NaN sits inside a list next to a good 90.0, so the search must look into
  // lists too. A division by zero is a refusal here, but in a check it only sets the residual to
  // 1.
  const PyResult bound[] = {
      unexpected(py_overflow()),
      unexpected(py_zero_division()),
      result_dict({{"v", fl(1.5)}, {"w", fl(INFINITY)}}),
      result_dict({{"v", fl(NAN)}}),
      result_dict({{"angles", py_list_from_floats(std::vector<double>{90.0, NAN})}}),
  };
  for (const PyResult& b : bound) {
    // c_true would accept anything, so the refusal cannot be the check's doing.
    ProcResult r = finish<c_true>(b);
    ASSERT_EQ(r.kind, ProcResult::Kind::Refused);
    EXPECT_EQ(r.refusal, NUMBERS_OUT_OF_RANGE);
  }
}

TEST(Finisher, DebugLines) {
  struct Row {
    const char* what;
    // A function rather than a finished result, because the lines are printed while the finisher
    // runs: the call has to happen inside the capture, once with OV_DEBUG set and once without.
    ProcResult (*run)();
    const char* stderr_text;
  };
  // Refusals, overflow included, print nothing, since they are answers to the user and not
  // defects. A check that hits the work limit prints two lines, the error and then the NaN
  // residual. A residual of exactly 1e-9 is silent and 1.5e-9 is reported, so the limit itself
  // passes.
  const Row rows[] = {
      {"index error in the body", [] { return finish<c_true>(unexpected(py_index_error())); },
       "internal error: Index\n"},
      {"overflow in the body is a refusal", [] { return finish<c_true>(unexpected(py_overflow())); }, ""},
      {"binding error", [] { return finish<c_true>(unexpected(py_type_error("fn() missing argument points"))); },
       "internal error: Type(\"fn() missing argument points\")\n"},
      {"refusal prints nothing", [] { return finish<c_true>(unexpected(py_value_error("no"))); }, ""},
      {"not a dict prints nothing", [] { return finish<c_true>(fl(1)); }, ""},
      {"check raised ZeroDivision", [] { return finish<c_zero_div>(ok_result()); }, "check failed: residual 1\n"},
      {"work limit in the check", [] { return finish<c_work>(ok_result()); },
       "check error: Unsupported(\"work limit\")\ncheck failed: residual NaN\n"},
      {"exactly at the limit", [] { return finish<c_1e9>(ok_result()); }, ""},
      {"just above the limit", [] { return finish<c_15e10>(ok_result()); }, "check failed: residual 0.0000000015\n"},
      {"passing check", [] { return finish<c_true>(ok_result()); }, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    {
      // The inner braces end this object's life before the second run, which must find the
      // variable unset.
      DebugOn on("");  // the empty value counts as set
      testing::internal::CaptureStderr();
      row.run();
      // Reading the text also ends the capture; gtest allows one stderr capture at a time, so this
      // must come before the next one starts.
      EXPECT_EQ(testing::internal::GetCapturedStderr(), row.stderr_text);
    }
    testing::internal::CaptureStderr();
    row.run();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  }
}

TEST(Finisher, ResidualText) {
  // Plain decimals without an exponent, using the shortest digits that give the double back:
  // 1.5e-9 is written out with its zeros, 1e21 with all 22 digits, and a whole number has no ".0".
  const std::pair<double, const char*> rows[] = {
      {1.0, "1"}, {1.5e-9, "0.0000000015"}, {2.5, "2.5"}, {NAN, "NaN"}, {INFINITY, "inf"},
      {1e21, "1000000000000000000000"}, {0.1, "0.1"}, {1.0000000000000002, "1.0000000000000002"}, {123.0, "123"}};
  for (const auto& [x, text] : rows) EXPECT_EQ(residual_text(x), text) << x;
}

// ---- Check comparisons ----

TEST(CheckComparisons, RelDiff) {
  // These cases fit |a - b| divided by the larger magnitude, but by no less than 1: 2 against 3
  // gives 1/3, 0.5 against 0.25 gives 0.25 and not 0.5, and 1e-12 against 0 stays 1e-12. Two Nones
  // agree with 0, and None against a number differs by 1.
  auto rd = [](PyValue a, PyValue b) { return *rel_diff(a, b); };
  EXPECT_EQ(rd(py_none(), py_none()).float_value(), 0.0);
  EXPECT_EQ(rd(py_none(), py_int(3)).float_value(), 1.0);
  EXPECT_EQ(rd(py_int(2), py_int(3)).float_value(), 1.0 / 3);
  EXPECT_EQ(rd(fl(0.5), fl(0.25)).float_value(), 0.25);
  EXPECT_EQ(rd(fl(1e-12), py_int(0)).float_value(), 1e-12);
  PyResult bad = rel_diff(py_str_from("a"), fl(1));
  ASSERT_FALSE(bad.has_value());
  EXPECT_EQ(bad.error().kind, PyErrorKind::Type);
}

TEST(CheckComparisons, MaxRelDiffAndTheNaNMend) {
  auto pair = [](PyValue a, PyValue b) { return tuple({a, b}); };
  EXPECT_EQ(max_rel_diff(py_list_from_vec({}))->float_value(), 0.0);
  // The first pair contributes 0 and the second |2 - 3| / 3, so the maximum is 1/3; with no pairs
  // it is 0.
  EXPECT_EQ(max_rel_diff(py_list_from_vec({pair(py_int(1), py_int(1)), pair(py_int(2), py_int(3))}))->float_value(), 1.0 / 3);
  // Python's max would pass over a NaN after the first place and answer 0.1; a check that
  // met a NaN must not pass, so the NaN wins wherever it stands.
  PyValue nan_pair = pair(fl(NAN), fl(1.0)), tenth = pair(fl(1.1), fl(1.0));
  EXPECT_TRUE(std::isnan(max_rel_diff(py_list_from_vec({nan_pair, tenth}))->float_value()));
  EXPECT_TRUE(std::isnan(max_rel_diff(py_list_from_vec({tenth, nan_pair}))->float_value()));
  // The overload on plain doubles and max_or_nan must follow the same NaN rule as the version on
  // runtime lists.
  EXPECT_TRUE(std::isnan(max_rel_diff({{1.1, 1.0}, {NAN, 1.0}})));
  EXPECT_TRUE(std::isnan(max_or_nan({0.0, NAN, 0.5})));
  // A tuple of three cannot be read as a pair. The result is an error, not a comparison of its
  // first two items.
  PyResult unpack = max_rel_diff(py_list_from_vec({tuple({fl(1), fl(2), fl(3)})}));
  ASSERT_FALSE(unpack.has_value());
  EXPECT_EQ(unpack.error().msg, "unpack");
}

// A NaN met by a check body is never shown as SOLVED: through the whole finisher.
PyResult c_nan_second(const PyValue&, const PyValue&) {
  // The first pair agrees exactly, so a maximum that skipped a later NaN would answer 0 and the
  // check would pass.
  return max_rel_diff(py_list_from_vec({tuple({fl(1.0), fl(1.0)}), tuple({fl(NAN), fl(2.0)})}));
}

TEST(CheckComparisons, NaNLaterInTheChecksMaximumFailsTheAnswer) {
  ProcResult r = finish<c_nan_second>(ok_result());
  // Written as a negated <= because every ordered comparison with NaN is false: this holds for a
  // residual of 1 and for NaN alike, while EXPECT_GT would fail on NaN.
  EXPECT_FALSE(r.residual <= 1e-9);
}

// ---- Inputs ----

TEST(PyCall, ProcedureInputsBecomeValues) {
  // A number becomes a float even when it is whole, so 2.0 keeps its ".0"; only of_integer gives
  // an int.
  EXPECT_EQ(py_repr(py_from_input(ProcInput::of_number(2.0))), "2.0");
  EXPECT_EQ(py_repr(py_from_input(ProcInput::of_integer(-3))), "-3");
  // As in Python's repr, a text holding an apostrophe is put in double quotes.
  EXPECT_EQ(py_repr(py_from_input(ProcInput::of_text("it's"))), "\"it's\"");
  EXPECT_EQ(py_repr(py_from_input(ProcInput::of_bool(true))), "True");
  EXPECT_EQ(py_repr(py_from_input(ProcInput::of_vector({1.0, 2.5}))), "[1.0, 2.5]");
  EXPECT_EQ(py_repr(py_from_input(ProcInput::of_matrix({{1.0, 2.0}, {3.0, 4.0}}))), "[[1.0, 2.0], [3.0, 4.0]]");
  EXPECT_EQ(py_repr(py_from_input(ProcInput::of_edges({{"a", "b", 2.0}, {"b", "c", 0.5}}))),
            "[('a', 'b', 2.0), ('b', 'c', 0.5)]");
  // An edge without a weight becomes a tuple of two, not one of three ending in None, so a body
  // can tell the forms apart by length.
  EXPECT_EQ(py_repr(py_from_input(ProcInput::of_edges({{"a", "b", std::nullopt}}))), "[('a', 'b')]");
}

// ---- Dispatch ----

TEST(Run, UnknownIdsHaveNoProcedure) {
  ProcInputs in;
  in.set("points", ProcInput::of_vector({0, 0, 1, 0, 0, 1}));
  // Ids match exactly: another case, a trailing space or newline, a missing last letter, an empty
  // id and an overlong one must all find nothing.
  for (const char* id : {"", "Triangle_incircle", "triangle_incircle ", "triangle_incircl", "triangle_incircle\n",
                         "a_very_long_procedure_id_beyond_any"}) {
    EXPECT_EQ(run(id, in).kind, ProcResult::Kind::NoProcedure) << id;
  }
  // The same inputs under the exact id give outputs, so the failures above are due to the ids
  // alone.
  EXPECT_EQ(run("triangle_incircle", in).kind, ProcResult::Kind::Outputs);
}

// Topics are written apart: an id that a second topic declares again
// would be shadowed without a word, and a computed row that is not a pack procedure is dead.
TEST(Run, EveryIdIsDeclaredOnce) {
  // insert reports false in its second member when the id is already there, which is how a
  // repeated declaration shows.
  std::set<std::string_view> seen;
  for (const ProcedureRow* row : procedure_rows()) {
    EXPECT_TRUE(seen.insert(row->id).second) << "declared twice: " << row->id;
    // This covers one direction, from row to pack; the model test below walks the pack and checks
    // that each of its procedures is dispatched.
    bool in_pack = false;
    for (const Procedure& p : geometry_model().pack.procedures) in_pack = in_pack || p.key == row->id;
    EXPECT_TRUE(in_pack) << row->id;
  }
}

TEST(Run, KeywordOrderIsTheParameterOrderAndExtraKeysAreIgnored) {
  ProcInputs forward, backward;
  const std::pair<const char*, double> vals[] = {{"cx", 1}, {"cy", 2}, {"r", 1}, {"px", 4}, {"py", 6}};
  for (const auto& [k, v] : vals) forward.set(k, ProcInput::of_number(v));
  // Runs from the last of the five entries to the first, so the start index must follow if vals
  // changes length. The added colour must be ignored.
  for (int i = 4; i >= 0; i--) backward.set(vals[i].first, ProcInput::of_number(vals[i].second));
  backward.set("colour", ProcInput::of_text("red"));
  ProcResult a = run("tangent_from_point", forward), b = run("tangent_from_point", backward);
  ASSERT_EQ(a.kind, ProcResult::Kind::Outputs);
  ASSERT_EQ(b.kind, ProcResult::Kind::Outputs);
  ASSERT_EQ(a.outputs.size(), b.outputs.size());
  // Compared by position, so the outputs must match in order as well as in value.
  for (size_t i = 0; i < a.outputs.size(); i++) EXPECT_EQ(json_write(a.outputs[i].second), json_write(b.outputs[i].second));
}

TEST(Run, MissingRequiredInputIsAnInternalFailureWithItsDebugLine) {
  ProcInputs in;
  in.set("cx", ProcInput::of_number(0));
  DebugOn on("1");
  testing::internal::CaptureStderr();
  // r, px and py are missing too, but the message expected below names only cy, the first gap in
  // parameter order.
  EXPECT_EQ(run("tangent_from_point", in).kind, ProcResult::Kind::NotComputed);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "internal error: Type(\"fn() missing argument cy\")\n");
}

// A work budget that runs out inside a procedure (the figure sweep sets one) ends it as an
// internal failure; one that runs out in its check withholds the answer (residual NaN).
// polyline_length's body takes three steps: n - 1 in the path, len - 1, and round12's + 0.0.
TEST(Run, WorkLimitEndsTheProcedureOrItsCheck) {
  ProcInputs in;
  in.set("points", ProcInput::of_vector({0, 0, 3, 4, 3, 10, 7, 7, 1, 1}));
  DebugOn on;
  // The step count keeps running from earlier work, so a budget has to be set relative to it. With
  // two steps left, the body fails at its third.
  set_work_limit(work_steps() + 2);
  testing::internal::CaptureStderr();
  EXPECT_EQ(run("polyline_length", in).kind, ProcResult::Kind::NotComputed);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "internal error: Unsupported(\"work limit\")\n");

  // The record of a hit outlives the run, so it is cleared before a new budget is set.
  clear_work_limit_hit();
  // Three of these five steps go to the body, which leaves two for the check; that is too few, so
  // it is the check that runs out this time.
  set_work_limit(work_steps() + 5);
  testing::internal::CaptureStderr();
  ProcResult r = run("polyline_length", in);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "check error: Unsupported(\"work limit\")\ncheck failed: residual NaN\n");
  // The body had finished, so its outputs are still returned; the NaN residual is what keeps them
  // from passing.
  ASSERT_EQ(r.kind, ProcResult::Kind::Outputs);
  EXPECT_TRUE(std::isnan(r.residual));

  clear_work_limit_hit();
  // Lifts the limit so that later tests are not cut short, and the run after it shows that the
  // same points pass their check with enough steps.
  set_work_limit(UINT64_MAX);
  EXPECT_LE(run("polyline_length", in).residual, 1e-9);
}

// ---- The model object ----

TEST(Model, BuiltOnceAndSharedByThreads) {
  // Each thread writes only its own slot, and both are joined before the slots are read, so the
  // array needs no lock. Equal addresses show that one object is shared.
  const Model* seen[2] = {nullptr, nullptr};
  std::thread t1([&] { seen[0] = &geometry_model(); });
  std::thread t2([&] { seen[1] = &geometry_model(); });
  t1.join();
  t2.join();
  EXPECT_EQ(seen[0], seen[1]);
  EXPECT_EQ(seen[0], &geometry_model());
  ASSERT_TRUE(static_cast<bool>(geometry_model().run));
  EXPECT_EQ(geometry_model().pack.model, "geometry");
  // Every pack procedure is dispatched, with its declared inputs as the parameters in order.
  for (const Procedure& p : geometry_model().pack.procedures) {
    EXPECT_TRUE(is_procedure_id(p.key)) << p.key;
    EXPECT_TRUE(p.native) << p.key;
    std::vector<std::string_view> declared;
    for (const InputSpec& in : p.inputs) declared.push_back(in.symbol);
    // Vector equality makes the order count: inputs are bound in the row's order, so it has to
    // agree with the order the pack declares.
    EXPECT_EQ(declared, procedure_params(p.key)) << p.key;
  }
  EXPECT_EQ(procedure_params("dilate_point"), (std::vector<std::string_view>{"px", "py", "k", "cx", "cy"}));
  EXPECT_TRUE(procedure_params("no_such_procedure").empty());
}

TEST(Model, FailedBuildIsTriedAgainAndConcurrentAsksBuildOnce) {
  // A cell of its own, since the shared model may already be built by the time this test runs and
  // could not show a failed build.
  BuildOnceCell<int> cell;
  std::atomic<int> builds{0};
  auto failing = [&]() -> int* {
    builds++;
    throw std::runtime_error("the bundled model data is valid: \"no kinds\"");
  };
  // The builder's exception passes through get to the caller and leaves the cell Failed, not stuck
  // in the middle of a build. The second call runs the builder again, hence two builds so far.
  EXPECT_THROW(cell.get(failing), std::runtime_error);
  EXPECT_EQ(cell.state(), BuildOnceCell<int>::State::Failed);
  EXPECT_THROW(cell.get(failing), std::runtime_error);
  EXPECT_EQ(builds.load(), 2);

  auto slow = [&]() -> int* {
    builds++;
    // Keeps the first build going long enough for the other threads to ask while it is still
    // unfinished.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    static int answer = 42;  // the cell never frees what it holds
    return &answer;
  };
  const int* seen[4] = {};
  std::vector<std::thread> threads;
  // i is captured by value because the loop goes on changing it; by reference, a thread could
  // write to another's slot.
  for (int i = 0; i < 4; i++) threads.emplace_back([&, i] { seen[i] = &cell.get(slow); });
  for (auto& t : threads) t.join();
  // Two failed builds and one successful one. The count is the real proof that the threads shared
  // a build, because the builder returns the address of a static and the pointers would be equal
  // even if it had run four times.
  EXPECT_EQ(builds.load(), 3);
  for (const int* p : seen) EXPECT_EQ(p, seen[0]);
  EXPECT_EQ(*seen[0], 42);
  EXPECT_EQ(cell.state(), BuildOnceCell<int>::State::Built);
}

}  // namespace
}  // namespace ov
