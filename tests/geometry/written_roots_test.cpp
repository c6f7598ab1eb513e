// Values typed as square roots in the exact routes: taken by their squares where they enter
// squared, decided on the bounds of their doubles where those settle it, and otherwise never
// read as a fraction: the procedure is refused with the root named. Signs by hand from
// squares with the signs kept (sqrt 2 + sqrt 8 = sqrt 18).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <optional>
#include <string>

#include "base/json.h"
#include "base/typed_decimal.h"
#include "engine/model.h"
#include "geometry/internal/ball.h"
#include "geometry/internal/bounded.h"
#include "geometry/internal/helpers.h"
#include "geometry/internal/run.h"

namespace ov {
namespace {

TEST(WrittenRoots, SignOfASumOfRoots) {
  struct Case {
    const char *x, *y, *z;  // the squares
    int sign;               // of sqrt x + sqrt y - sqrt z
  };
  for (const Case& c : {
           Case{"2", "8", "18", 0},        Case{"2", "8", "17999/1000", 1}, Case{"2", "8", "18001/1000", -1},
           Case{"1/4", "1/4", "1", 0},     Case{"0", "9", "9", 0},           Case{"0", "0", "1", -1},
           Case{"0", "0", "0", 0},         Case{"3", "3", "12", 0},          Case{"2", "3", "10", -1},
           Case{"2", "3", "9", 1},
       }) {
    SCOPED_TRACE(std::string(c.x) + " " + c.y + " " + c.z);
    EXPECT_EQ(root_sum_sign(Rational(c.x), Rational(c.y), Rational(c.z)), c.sign);
  }
}

// A product with an exact 0, and exact operands whose result the double holds, stay exact: an
// exact 0 is decided; a value within its bound of 0 is left undecided.
TEST(WrittenRoots, BoundedValuesDecideOnlyWhatTheirBoundsSettle) {
  const BoundedDouble root2(rounded_once(std::sqrt(2.0)));
  bounded_undecided() = false;
  EXPECT_EQ(sgn(BoundedDouble(0.0) * root2 + BoundedDouble(3.0) * BoundedDouble(4.0) - BoundedDouble(12.0)), 0);
  EXPECT_EQ(sgn(root2 - BoundedDouble(1.0)), 1);
  EXPECT_FALSE(bounded_undecided());
  sgn(root2 * root2 - BoundedDouble(2.0));
  EXPECT_TRUE(bounded_undecided());
  bounded_undecided() = false;
  double q = 1.0;
  EXPECT_TRUE(nearest_quotient(BoundedDouble(0.0), root2, q));
  EXPECT_EQ(q, 0.0);
  EXPECT_FALSE(nearest_quotient(BoundedDouble(1.0), root2 * root2 - BoundedDouble(2.0), q));
  bounded_undecided() = false;
}

TEST(WrittenRoots, AnExactReadingOfARootIsNotedAndACheckReadsItNear) {
  const TypedDecimalScope scope;
  const double x = std::sqrt(2.0);
  note_typed_decimal("\u221a2", x);
  forget_roots_met();
  EXPECT_EQ(written_square(x), Rational(2));
  EXPECT_FALSE(root_met().has_value());
  {
    const RootsNearInCheck near;
    const Rational q = to_fraction(x);
    EXPECT_LT(abs(Rational(q * q - 2)), Rational(1, 1000000) * Rational(1, 1000000) * Rational(1, 1000000));
    EXPECT_FALSE(root_met().has_value());
  }
  to_fraction(x);
  EXPECT_EQ(root_met().value_or(""), "\u221a2");
  forget_roots_met();
}

// A root read as a Ball holds the root within a bound far below any digit shown; the bound
// decides a sign away from 0 and leaves one at 0 open, noting the root so that the answer is
// refused, except inside a check, which compares within its tolerance.
TEST(WrittenRoots, BallsHoldTheRootAndDecideOnlyWhatTheirBoundSettles) {
  const TypedDecimalScope scope;
  const double x = std::sqrt(2.0);
  note_typed_decimal("\u221a2", x);
  forget_roots_met();
  ball_undecided() = false;
  const Ball r = ball_written(x);
  const Rational low = r.mid - r.rad, high = r.mid + r.rad;
  EXPECT_LE(low * low, Rational(2));
  EXPECT_GE(high * high, Rational(2));
  EXPECT_GT(r.rad, Rational(0));
  EXPECT_LT(r.rad, Rational(mpz_class(1), mpz_class(1) << 300));
  // A decimal is its fraction, bound 0, and decides even at 0.
  const Ball tenth = ball_written(0.1);
  EXPECT_EQ(tenth.mid, Rational(1, 10));
  EXPECT_EQ(sgn(tenth.rad), 0);
  EXPECT_EQ(sgn(tenth * 10 - 1), 0);
  // Below the double of sqrt 2, as the root is.
  EXPECT_EQ(sgn(r - Rational("14142135623730951/10000000000000000")), -1);
  EXPECT_FALSE(ball_undecided());
  sgn(r * r * r - r - r);  // sqrt 8 - 2 sqrt 2: the bound holds 0
  EXPECT_TRUE(ball_undecided());
  EXPECT_EQ(root_met().value_or(""), "\u221a2");
  forget_roots_met();
  ball_undecided() = false;
  // Outputs: sqrt 2 squared is settled (2 to 2^-80 of itself); its difference from 2 is not,
  // nor a quotient by it.
  EXPECT_LT(abs(Rational(settled(r * r) - 2)), Rational(mpz_class(1), mpz_class(1) << 300));
  EXPECT_FALSE(ball_undecided());
  settled(r * r - 2);
  EXPECT_TRUE(ball_undecided());
  ball_undecided() = false;
  Ball(1) / (r * r - 2);
  EXPECT_TRUE(ball_undecided());
  ball_undecided() = false;
  forget_roots_met();
  {
    const RootsNearInCheck near;
    sgn(r * r - 2);
    EXPECT_FALSE(root_met().has_value());
  }
  ball_undecided() = false;
  const Ball scaled = ldexp(r, -3);
  EXPECT_EQ(scaled.mid * 8, r.mid);
  EXPECT_EQ(scaled.rad * 8, r.rad);
}

// The procedure whose exact route needs a root's value is refused, with the root named; where
// the root enters squared, or the bounds settle the decision, it is answered.
TEST(WrittenRoots, AProcedureThatCannotDecideOnARootIsRefused) {
  auto run_with = [](const char* id, std::initializer_list<std::pair<const char*, const char*>> texts) {
    const TypedDecimalScope scope;
    ProcInputs inputs;
    for (const auto& [name, text] : texts) {
      const double x = std::string_view(text) == "\u221a2"   ? std::sqrt(2.0)
                       : std::string_view(text) == "\u221a8" ? std::sqrt(8.0)
                                                             : std::strtod(text, nullptr);
      note_typed_decimal(text, x);
      inputs.set(name, ProcInput::of_number(x));
    }
    return run(id, inputs);
  };
  // The lines sqrt 2 x + sqrt 8 y = 1 and x + 2y = 3 are parallel: sqrt 2 * 2 - sqrt 8 = 0.
  const ProcResult parallel = run_with("line_intersection", {{"a1", "\u221a2"}, {"b1", "\u221a8"}, {"c1", "-1"},
                                                              {"a2", "1"}, {"b2", "2"}, {"c2", "-3"}});
  ASSERT_EQ(parallel.kind, ProcResult::Kind::Refused);
  EXPECT_NE(parallel.refusal.find("more digits of \u221a"), std::string::npos) << parallel.refusal;
  const ProcResult crossing = run_with("line_intersection", {{"a1", "\u221a2"}, {"b1", "\u221a8"}, {"c1", "-1"},
                                                              {"a2", "1"}, {"b2", "3"}, {"c2", "-3"}});
  EXPECT_EQ(crossing.kind, ProcResult::Kind::Outputs) << crossing.refusal;
  // x^2 + y^2 = 2 and x + y = 2 touch: the radius enters squared.
  const ProcResult touching = run_with("circle_line_intersection", {{"cx", "0"}, {"cy", "0"}, {"r", "\u221a2"},
                                                                    {"a", "1"}, {"b", "1"}, {"c", "-2"}});
  ASSERT_EQ(touching.kind, ProcResult::Kind::Outputs) << touching.refusal;
  EXPECT_EQ(json_write(touching.outputs[0].second), "1");
}

}  // namespace
}  // namespace ov
