// The one decimal grammar: float()'s reading of a text is the plain decimal reading plus
// trimming and digit-separating underscores, and "-nan" is one answer for every reader.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>

#include "base/decimal.h"

namespace ov {
namespace {

bool same_bits(std::optional<double> a, std::optional<double> b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || std::memcmp(&*a, &*b, sizeof(double)) == 0;
}

TEST(Decimal, FloatTextAndPlainDecimalAgreeWithoutTrimOrUnderscores) {
  for (std::string_view t : {"0", "-0", "+1.5", ".5", "5.", "1e5", "1E-5", "-1e400", "1e-400", "inf", "-Infinity",
                             "nan", "-nan", "+NaN", "", "+", "-", ".", "e5", "1e", "1e+", "--1", "+-1", "1.2.3",
                             "0x10", "1,5", "in", "nan0", "١"}) {
    EXPECT_TRUE(same_bits(parse_float_text(t), read_decimal_double(t))) << t;
  }
}

TEST(Decimal, MinusNanIsAPositiveNaNForEveryReader) {
  for (std::string_view t : {"-nan", "-NaN", "+nan", "nan"}) {
    for (std::optional<double> v : {parse_float_text(t), read_decimal_double(t)}) {
      ASSERT_TRUE(v.has_value()) << t;
      EXPECT_TRUE(std::isnan(*v)) << t;
      EXPECT_FALSE(std::signbit(*v)) << t;
    }
  }
}

}  // namespace
}  // namespace ov
