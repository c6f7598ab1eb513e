// The runner of the reference case tables (see case_table.h).
#include "case_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <algorithm>
#include <fstream>
#include <random>
#include <vector>

#include "base/json.h"
#include "geometry/internal/run.h"

namespace ov::testing {

namespace {

std::vector<std::string> split_fields(const std::string& line) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t bar; (bar = line.find(" | ", start)) != std::string::npos; start = bar + 3)
    out.push_back(line.substr(start, bar - start));
  out.push_back(line.substr(start));
  return out;
}

// NaN and the infinities have no JSON form: the tables write them as the strings "nan", "inf".
double number_of(const Json& j) {
  if (j.is_string()) return std::strtod(j.as_string().c_str(), nullptr);
  return j.as_double();
}

bool is_special_number(const Json& j) {
  return j.is_string() && (j.as_string() == "nan" || j.as_string() == "inf" || j.as_string() == "-inf");
}

// A list is a vector input, a JSON integer an integer input (the tables write every number
// input with a point or an exponent), any other string than "nan", "inf", "-inf" a text.
ProcInputs inputs_of(const Json& obj) {
  ProcInputs in;
  for (const auto& [name, v] : obj.members()) {
    if (v.is_array()) {
      std::vector<double> xs;
      for (const Json& x : v.items()) xs.push_back(number_of(x));
      in.set(name, ProcInput::of_vector(std::move(xs)));
    } else if (v.is_string() && !is_special_number(v)) {
      in.set(name, ProcInput::of_text(v.as_string()));
    } else if (v.is_number() && v.is_integer_text()) {
      in.set(name, ProcInput::of_integer(static_cast<int64_t>(v.as_double())));
    } else {
      in.set(name, ProcInput::of_number(number_of(v)));
    }
  }
  return in;
}

bool passes(double r) { return r <= 1e-9; }

void expect_outputs(const ProcResult& r, const std::string& payload, const std::string& residual,
                    Residuals residuals) {
  const double want_r = std::strtod(residual.c_str(), nullptr);
  // A withheld answer may also be withheld by refusing or failing outright (the framework's
  // own guards against results beyond the doubles' range): the user sees no answer either way.
  if (residuals == Residuals::Close && !passes(want_r) && r.kind != ProcResult::Kind::Outputs) return;
  ASSERT_EQ(r.kind, ProcResult::Kind::Outputs);
  auto want = json_parse(payload);
  ASSERT_TRUE(want.has_value());
  const JsonObject& w = want->members();
  ASSERT_EQ(r.outputs.size(), w.size());
  for (size_t i = 0; i < w.size(); i++) {
    SCOPED_TRACE(w[i].first);
    EXPECT_EQ(r.outputs[i].first, w[i].first);
    const Json& got = r.outputs[i].second;
    const Json& exp = w[i].second;
    ASSERT_EQ(got.kind(), exp.kind()) << json_write(got);
    if (exp.is_number()) {
      EXPECT_EQ(got.is_integer_text(), exp.is_integer_text()) << json_write(got);
      EXPECT_EQ(got.as_double(), exp.as_double()) << json_write(got);
    } else if (exp.is_array() && got.is_array() && got.items().size() == exp.items().size()) {
      // Item by item: Python writes a small float's exponent with two digits (1e-09), the
      // engine as short as it reads back (1e-9).
      for (size_t k = 0; k < exp.items().size(); k++) {
        const Json &g = got.items()[k], &e = exp.items()[k];
        if (e.is_number() && g.is_number()) {
          EXPECT_EQ(g.is_integer_text(), e.is_integer_text()) << json_write(got);
          EXPECT_EQ(g.as_double(), e.as_double()) << json_write(got);
        } else {
          EXPECT_EQ(json_write(g), json_write(e));
        }
      }
    } else {
      EXPECT_EQ(json_write(got), json_write(exp));
    }
  }
  if (residuals == Residuals::Exact) {
    EXPECT_TRUE((std::isnan(r.residual) && std::isnan(want_r)) || r.residual == want_r)
        << r.residual << " vs " << residual;
    return;
  }
  EXPECT_EQ(passes(r.residual), passes(want_r)) << r.residual << " vs " << residual;
  if (passes(want_r)) {
    EXPECT_LE(std::fabs(r.residual - want_r), 1e-15 + 1e-3 * want_r) << r.residual << " vs " << residual;
  }
}

}  // namespace

void expect_case_table(const std::string& file, Residuals residuals) {
  std::ifstream f(std::string(OV_TEST_DATA_DIR) + "/" + file);
  ASSERT_TRUE(f.good()) << file;
  std::string line;
  int cases = 0;
  while (std::getline(f, line)) {
    if (line.empty() || line[0] == '#') continue;
    auto p = split_fields(line);
    ASSERT_EQ(p.size(), 5u) << line;
    // A topic that lands in steps carries the cases of its later procedures already.
    if (!has_procedure(p[0])) continue;
    SCOPED_TRACE(p[0] + " " + p[1]);
    auto in = json_parse(p[1]);
    ASSERT_TRUE(in.has_value());
    ProcResult r = run(p[0], inputs_of(*in));
    if (p[2] == "REFUSED") {
      EXPECT_EQ(r.kind, ProcResult::Kind::Refused);
      EXPECT_EQ(r.refusal, p[3]);
    } else if (p[2] == "FAILED") {
      EXPECT_EQ(r.kind, ProcResult::Kind::NotComputed);
    } else {
      expect_outputs(r, p[3], p[4], residuals);
    }
    cases++;
  }
  EXPECT_GT(cases, 0) << file;
}

void expect_sound_on_extreme_inputs(const std::string& id, const std::vector<std::string>& numbers,
                                    const std::vector<std::pair<std::string, size_t>>& vectors,
                                    const std::vector<std::string>& nullable, int rounds) {
  const double pool[] = {0.0, -0.0, 1.0, -1.0, 0.1, 2.5, -3.0, 90.0, 180.0, 1e-300, -1e-300, 5e-324,
                         1e154, 1e300, -1e300, 1.7976931348623157e308, NAN, INFINITY, -INFINITY, 1e12};
  std::mt19937_64 rng(20261213);
  auto pick = [&] { return pool[rng() % std::size(pool)]; };
  for (int i = 0; i < rounds; i++) {
    ProcInputs in;
    for (const std::string& name : numbers) in.set(name, ProcInput::of_number(pick()));
    for (const auto& [name, len] : vectors) {
      std::vector<double> xs;
      for (size_t k = 0; k < len; k++) xs.push_back(pick());
      in.set(name, ProcInput::of_vector(std::move(xs)));
    }
    ProcResult r = run(id, in);
    if (r.kind != ProcResult::Kind::Outputs || !passes(r.residual)) continue;
    for (const auto& [k, v] : r.outputs) {
      if (std::find(nullable.begin(), nullable.end(), k) != nullable.end()) continue;
      EXPECT_FALSE(v.is_null()) << id << " shows " << k << " as null, residual " << r.residual;
    }
  }
}

}  // namespace ov::testing
