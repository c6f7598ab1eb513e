// The runtime's operators, equality, ordering, truthiness, text, round() and Fraction
// literals against the CPython 3.12 table data/py_ops_cases.jsonl (made by
// data/gen_py_ops.py; the cases where the runtime departs from Python on purpose are left
// out there and checked in py_departures_test.cpp).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "base/json.h"
#include "runtime/py.h"
#include "runtime/pyfrac.h"

namespace ov {
namespace {

// Replays a table of recorded operator results, one JSON object per line. Each line names an
// operation, its operands and the expected text; decode builds the operands, run picks the runtime
// function, and outcome turns the result into text for comparison. Failures are compared by kind
// only, without their message. Numbers with a fractional part arrive as strings and are read by
// strtod, which also takes hexadecimal notation.
double hex_double(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

// Null, booleans and strings stand for themselves. Any other operand is an object whose first key
// is a type tag and whose value is the payload, nested for containers: {"l":[{"i":"1"}]} becomes
// the list [1].
PyValue decode(const Json& j) {
  if (j.is_null()) return py_none();
  if (j.is_bool()) return py_bool(j.as_bool());
  if (j.is_string()) return py_str_from(j.text());
  const auto& m = j.members();
  const std::string& k = m.at(0).first;
  const Json& v = m.at(0).second;
  auto seq = [&] {
    std::vector<PyValue> items;
    for (const auto& x : v.items()) items.push_back(decode(x));
    return items;
  };
  // Integers travel as text, so their size is not bound by what a JSON number can carry.
  if (k == "i") return py_int_from_bigint(mpz_class(v.text()));
  if (k == "f") return py_float(hex_double(v.text()));
  if (k == "c") return py_complex(hex_double(v.items()[0].text()), hex_double(v.items()[1].text()));
  if (k == "q") return py_fraction_from(rational_make(mpz_class(v.items()[0].text()), mpz_class(v.items()[1].text())));
  if (k == "l") return py_list_from_vec(seq());
  if (k == "t") return py_tuple_from_vec(seq());
  if (k == "s") return py_set_from_vec(seq());
  // Pairs come as two-item arrays because a JSON object could hold only string keys.
  if (k == "d") {
    std::vector<std::pair<PyValue, PyValue>> pairs;
    for (const auto& p : v.items()) pairs.emplace_back(decode(p.items()[0]), decode(p.items()[1]));
    return py_dict_from_pairs(std::move(pairs));
  }
  // An unknown tag fails the test but still yields a value, so the remaining lines are run.
  ADD_FAILURE() << "unknown operand " << k;
  return py_none();
}

std::string error_text(const PyError& e) {
  // Indexed by the numeric value of the error kind, so the order must follow the PyErrorKind
  // enumeration; a new kind needs its entry at the same position.
  static const char* names[] = {"Value", "ZeroDivision", "Overflow", "Type", "Key", "Index", "Unsupported", "Other"};
  return std::string("error ") + names[static_cast<int>(e.kind)];
}

std::string outcome(const PyResult& r) {
  if (!r) return error_text(r.error());
  return std::string(py_type_name(*r)) + " " + py_repr(*r);
}
// Comparisons yield a plain bool or an error; the prefix gives them the same "type repr" form as
// the other overload.
std::string outcome(const Expected<bool, PyError>& r) {
  if (!r) return error_text(r.error());
  return std::string("bool ") + (*r ? "True" : "False");
}

std::string run(const std::string& op, const std::vector<PyValue>& a) {
  if (op == "add") return outcome(py_add(a[0], a[1]));
  if (op == "sub") return outcome(py_sub(a[0], a[1]));
  if (op == "mul") return outcome(py_mul(a[0], a[1]));
  if (op == "truediv") return outcome(py_truediv(a[0], a[1]));
  if (op == "floordiv") return outcome(py_floordiv(a[0], a[1]));
  if (op == "mod") return outcome(py_mod(a[0], a[1]));
  if (op == "pow") return outcome(py_pow(a[0], a[1]));
  // Wrapped by hand so that the bool overload of outcome writes it.
  if (op == "eq") return outcome(Expected<bool, PyError>(py_eq(a[0], a[1])));
  if (op == "lt") return outcome(py_lt(a[0], a[1]));
  if (op == "le") return outcome(py_le(a[0], a[1]));
  if (op == "neg") return outcome(py_neg(a[0]));
  if (op == "abs") return outcome(py_abs(a[0]));
  if (op == "truthy") return outcome(Expected<bool, PyError>(py_truthy(a[0])));
  // The text becomes a str value and is then quoted by outcome: the repr of 1 reads "str '1'".
  if (op == "repr") return outcome(PyResult(py_str_from(py_repr(a[0]))));
  if (op == "str") return outcome(PyResult(py_str_from(py_str(a[0]))));
  if (op == "sorted") return outcome(py_sorted(a[0], false));
  if (op == "sorted_rev") return outcome(py_sorted(a[0], true));
  // The whole operand list is passed on, so the operands themselves are the candidates.
  if (op == "min") return outcome(py_min_max(a, false));
  if (op == "max") return outcome(py_min_max(a, true));
  // The number of digits must be an operand that converts to a 64-bit integer.
  if (op == "round") return outcome(py_round(a[0], *py_as_i64(a[1])));
  if (op == "frac_parse") {
    auto q = pyfrac_parse(a[0].str());
    if (!q) return error_text(q.error());
    return outcome(PyResult(py_fraction_from(*q)));
  }
  ADD_FAILURE() << "unknown op " << op;
  return "";
}

TEST(PyOps, MatchesCPythonTable) {
  std::ifstream in(std::string(OV_TEST_DATA_DIR) + "/py_ops_cases.jsonl");
  ASSERT_TRUE(in) << "missing py_ops_cases.jsonl";
  std::string line;
  std::map<std::string, int> failures_by_op;
  int cases = 0, failures = 0;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    auto j = json_parse(line);
    // An unreadable line ends the test at once, whereas a wrong result is counted and the walk
    // goes on.
    ASSERT_TRUE(j.has_value()) << line;
    const std::string op = j->find("op")->text();
    std::vector<PyValue> args;
    for (const auto& x : j->find("args")->items()) args.push_back(decode(x));
    std::string want = j->find("want")->text();
    std::string got = run(op, args);
    ++cases;
    if (got != want) {
      ++failures;
      ++failures_by_op[op];
      // Only the first 60 mismatches are printed in full; later ones still count in the total and
      // in the summary per operation.
      if (failures <= 60) ADD_FAILURE() << line << "\n  got:  " << got;
    }
  }
  // Without this check a table with no cases would pass, having no failures either.
  EXPECT_GT(cases, 0) << "empty table";
  EXPECT_EQ(failures, 0);
  for (const auto& [op, n] : failures_by_op) ADD_FAILURE() << op << ": " << n << " mismatches";
}

}  // namespace
}  // namespace ov
