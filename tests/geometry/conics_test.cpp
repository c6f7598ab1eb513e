// The conic section procedures through `run`, against the reference table made by
// data/gen_curves_cases.py, and the ellipse perimeter against a series of its own.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "tests/geometry/case_table.h"
#include "base/json.h"
#include "geometry/internal/run.h"

namespace ov {
namespace {

TEST(Conics, TableFromReference) { testing::expect_case_table("conics_cases.txt", testing::Residuals::Close); }

// Near a circle the AGM must agree with the classical series in h = ((a - b)/(a + b))^2:
// P = pi (a + b) (1 + h/4 + h^2/64 + h^3/256 + 25 h^4/16384 + ...), which converges fast there.
TEST(Conics, EllipsePerimeterAgreesWithTheSeriesNearACircle) {
  for (double b : {1.0, 0.999999, 0.99, 0.9, 0.8}) {
    SCOPED_TRACE(b);
    ProcInputs in;
    in.set("a", ProcInput::of_number(1.0));
    in.set("b", ProcInput::of_number(b));
    ProcResult r = run("ellipse_perimeter", in);
    ASSERT_EQ(r.kind, ProcResult::Kind::Outputs);
    const double h = std::pow((1 - b) / (1 + b), 2);
    const double series = M_PI * (1 + b) * (1 + h / 4 + h * h / 64 + h * h * h / 256 + 25 * h * h * h * h / 16384);
    EXPECT_NEAR(r.outputs[0].second.as_double(), series, 1e-10);
    EXPECT_LE(r.residual, 1e-9);
  }
}

// Small whole coefficients are classified in integers, larger ones as fractions: a conic and
// the same conic with every coefficient times 2^21 (beyond the integers' range) are of one
// type, whichever route each takes, in the body and in its check.
TEST(Conics, ClassifyAgreesOnSmallAndScaledCoefficients) {
  struct Case {
    std::array<double, 6> c;
    const char* type;
  };
  const Case cases[] = {
      {{1, 0, 1, 0, 0, -4}, "circle"},      {{1, 0, 4, 0, 0, -4}, "ellipse"},
      {{1, 0, 1, 0, 0, 4}, "empty"},        {{1, 0, 0, 0, -1, 0}, "parabola"},
      {{1, 0, -1, 0, 0, -1}, "hyperbola"},  {{1, 0, -1, 0, 0, 0}, "degenerate"},
      {{1, 2, 1, 2, 2, 1}, "degenerate"},   {{0, 1, 0, 3, -2, -6}, "degenerate"},
      {{-3, 2, -5, 7, 1, -40}, "empty"},    {{4, 4, 1, 3, -5, 2}, "parabola"},
  };
  const char* names[] = {"A", "B", "C", "D", "E", "F"};
  for (const Case& c : cases) {
    for (double scale : {1.0, 0x1p21}) {
      SCOPED_TRACE(std::string(c.type) + " times " + std::to_string(scale));
      ProcInputs in;
      for (size_t i = 0; i < 6; i++) in.set(names[i], ProcInput::of_number(c.c[i] * scale));
      ProcResult r = run("conic_classify", in);
      ASSERT_EQ(r.kind, ProcResult::Kind::Outputs);
      EXPECT_EQ(json_write(r.outputs[0].second), std::string("\"") + c.type + "\"");
      EXPECT_EQ(r.residual, 0.0);
    }
  }
}

TEST(Conics, ExtremeInputsNeverShowANonFiniteAnswer) {
  testing::expect_sound_on_extreme_inputs("conic_classify", {"A", "B", "C", "D", "E", "F"}, {});
  testing::expect_sound_on_extreme_inputs("ellipse_perimeter", {"a", "b"}, {});
}

}  // namespace
}  // namespace ov
