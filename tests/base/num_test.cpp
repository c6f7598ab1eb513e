#include "base/num.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace ov {
namespace {

// num_cases.txt was generated once with CPython 3.12 by gen_num.py (beside it): repr(x) and
// format(x, '.{n}g') for a few hundred doubles, written as float.hex so inputs are exact.
TEST(NumText, MatchesCPythonTable) {
  std::ifstream in(std::string(OV_TEST_DATA_DIR) + "/num_cases.txt");
  ASSERT_TRUE(in) << "missing num_cases.txt";
  std::string line;
  int checked = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string op, hex, expected;
    fields >> op >> hex;
    double x = std::strtod(hex.c_str(), nullptr);  // reads "0x1.8p+1", "inf", "nan", "-0x0.0p+0"
    if (op == "repr") {
      fields >> expected;
      EXPECT_EQ(num_repr(x), expected) << line;
    } else {
      unsigned n = 0;
      fields >> n >> expected;
      EXPECT_EQ(num_format_g(x, n), expected) << line;
    }
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

TEST(NumText, ReprLayoutBorders) {
  struct Case { double x; const char* text; };
  const Case cases[] = {
      {0.0001, "0.0001"}, {0.00001, "1e-05"}, {1e15, "1000000000000000.0"}, {1e16, "1e+16"},
      {0.1, "0.1"}, {2.5e-300, "2.5e-300"}, {1e100, "1e+100"}, {-0.0, "-0.0"},
      {5e-324, "5e-324"}, {-std::nan(""), "nan"}, {-INFINITY, "-inf"},
  };
  for (const Case& c : cases) EXPECT_EQ(num_repr(c.x), c.text) << c.text;
}

TEST(NumText, FormatGRoundingAndLayout) {
  struct Case { double x; unsigned n; const char* text; };
  const Case cases[] = {
      {100.0, 6, "100"}, {1.23456789e8, 6, "1.23457e+08"}, {0.0001, 6, "0.0001"},
      {0.00001, 6, "1e-05"}, {1.234567e6, 6, "1.23457e+06"}, {2.5, 6, "2.5"},
      {0.5, 1, "0.5"}, {2.5, 1, "2"}, {3.5, 1, "4"}, {9.9999996, 6, "10"},
      {1234.0, 0, "1e+03"}, {-0.0, 6, "-0"}, {0.0, 3, "0"}, {1e100, 6, "1e+100"},
  };
  for (const Case& c : cases) EXPECT_EQ(num_format_g(c.x, c.n), c.text) << c.text;
}

TEST(NumText, HugePrecisionStaysExactAndBounded) {
  // 0.1's exact value has 55 significant digits; any longer precision writes the same text.
  const std::string exact = "0.1000000000000000055511151231257827021181583404541015625";
  EXPECT_EQ(num_format_g(0.1, 60), exact);
  EXPECT_EQ(num_format_g(0.1, 65536), exact);
  EXPECT_EQ(num_format_g(0.1, 4000000000u), exact);
  EXPECT_EQ(num_format_g(1e300, 4000000000u).size(), 301u);  // positional, no point
}

}  // namespace
}  // namespace ov
