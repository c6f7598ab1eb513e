// Unit texts, exact exponents and quantity splitting.
#include "base/text.h"
#include "engine/units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace ov {
namespace {

// Exponents written compactly: {mass, length, time, current, temperature, amount, luminous,
// angle}, each as "n" or "n/d".
Dimensions dims(std::initializer_list<const char*> parts) {
  Dimensions d{};
  size_t k = 0;
  for (const char* p : parts) {
    auto e = parse_rational(p);
    EXPECT_TRUE(e.has_value()) << p;
    d[k++] = e.value_or(Exponent{});
  }
  return d;
}

std::string dims_text(const Dimensions& d) {
  std::string s;
  for (const Exponent& e : d) {
    if (!s.empty()) s += ' ';
    s += std::to_string(e.num);
    if (e.den != 1) s += "/" + std::to_string(e.den);
  }
  return s;
}

struct UnitCase {
  const char* text;
  Dimensions dim;
  double factor;
  double offset;
};

TEST(UnitsParse, ReadsUnits) {
  const Dimensions none{};
  const std::vector<UnitCase> cases = {
      {"m", dims({"0", "1"}), 1, 0},
      {" m ", dims({"0", "1"}), 1, 0},
      {"1", none, 1, 0},
      {"(1)", none, 1, 0},
      {"1/1", none, 1, 0},
      {"1^2", none, 1, 0},
      {"km/h", dims({"0", "1", "-1"}), 1000.0 / 3600.0, 0},
      {"m\u00B2", dims({"0", "2"}), 1, 0},
      {"m^2", dims({"0", "2"}), 1, 0},
      {"m**2", dims({"0", "2"}), 1, 0},
      {"m ^2", dims({"0", "2"}), 1, 0},
      {"m\u00B3", dims({"0", "3"}), 1, 0},
      {"m^-2", dims({"0", "-2"}), 1, 0},
      {"m^(-2)", dims({"0", "-2"}), 1, 0},
      {"m^( -1 / 3 )", dims({"0", "-1/3"}), 1, 0},
      {"m^0.5", dims({"0", "1/2"}), 1, 0},
      {"m^1.25", dims({"0", "5/4"}), 1, 0},
      {"m^(2/4)", dims({"0", "1/2"}), 1, 0},
      {"m^(-4/2)", dims({"0", "-2"}), 1, 0},
      {"m^\u22122", dims({"0", "-2"}), 1, 0},
      {"(m/s)^2", dims({"0", "2", "-2"}), 1, 0},
      {"J/kg*K", dims({"0", "2", "-2", "0", "1"}), 1, 0},
      {"m/s/s", dims({"0", "1", "-2"}), 1, 0},
      {"kg*m/s^2", dims({"1", "1", "-2"}), 1, 0},
      {"N\u00B7m", dims({"1", "2", "-2"}), 1, 0},
      {"N\u22C5m", dims({"1", "2", "-2"}), 1, 0},
      {"degC", dims({"0", "0", "0", "0", "1"}), 1, 273.15},
      {"\u00B0C", dims({"0", "0", "0", "0", "1"}), 1, 273.15},
      {"(degC)", dims({"0", "0", "0", "0", "1"}), 1, 273.15},
      {"deg", dims({"0", "0", "0", "0", "0", "0", "0", "1"}), 0.017453292519943295, 0},
      {"\u00B0", dims({"0", "0", "0", "0", "0", "0", "0", "1"}), 0.017453292519943295, 0},
      {"rev", dims({"0", "0", "0", "0", "0", "0", "0", "1"}), 6.283185307179586, 0},
      {"rpm", dims({"0", "0", "-1", "0", "0", "0", "0", "1"}), 0.10471975511965977, 0},
      {"kg", dims({"1"}), 1, 0},
      {"g", dims({"1"}), 0.001, 0},
      {"mg", dims({"1"}), 1e-6, 0},
      {"\u00B5g", dims({"1"}), 1e-9, 0},
      {"\u03BCg", dims({"1"}), 1e-9, 0},
      {"ug", dims({"1"}), 1e-9, 0},
      {"Mg", dims({"1"}), 1000, 0},
      {"MeV", dims({"1", "2", "-2"}), 1.6021766339999998e-13, 0},
      {"kcal", dims({"1", "2", "-2"}), 4184, 0},
      {"%", none, 0.01, 0},
      {"%/s", dims({"0", "0", "-1"}), 0.01, 0},
      {"k\u03A9", dims({"1", "2", "-3", "-2"}), 1000, 0},
      {"min", dims({"0", "0", "1"}), 60, 0},
      {"mi", dims({"0", "1"}), 1609.344, 0},
      {"nm", dims({"0", "1"}), 1e-9, 0},
      {"Nm", dims({"1", "2", "-2"}), 1, 0},
      {"cm", dims({"0", "1"}), 0.01, 0},
      {"mmHg", dims({"1", "-1", "-2"}), 133.322387415, 0},
      {"\u00A0m\u3000", dims({"0", "1"}), 1, 0},
      {"m^9223372036854775807", dims({"0", "9223372036854775807"}), 1, 0},
      {"m^0.123456789012345678", dims({"0", "61728394506172839/500000000000000000"}),
       1, 0},
  };
  for (const UnitCase& c : cases) {
    SCOPED_TRACE(c.text);
    auto u = units_parse(c.text);
    ASSERT_TRUE(u.has_value()) << u.error();
    EXPECT_EQ(dims_text(u->dim), dims_text(c.dim));
    EXPECT_EQ(u->factor, c.factor);
    EXPECT_EQ(u->offset, c.offset);
  }
}

TEST(UnitsParse, RefusesWithItsMessages) {
  const std::string sixty_m(60, 'm');
  std::string squares;
  for (int i = 0; i < 30; ++i) squares += "m\u00B2";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "empty or oversized unit"},
      {" \t ", "empty or oversized unit"},
      {std::string(61, 'm'), "empty or oversized unit"},
      {squares, "empty or oversized unit"},
      {sixty_m, "unknown unit: " + sixty_m},
      {"m ** 2", "not a unit: m ** 2"},
      {"m^ 2", "not a unit: m^ 2"},
      {"m^1/2", "not a unit: m^1/2"},
      {"m^(1.5)", "not a unit: m^(1.5)"},
      {"m^+2", "not a unit: m^+2"},
      {"m^.5", "not a unit: m^.5"},
      {"m^2.", "not a unit: m^2."},
      {"m^1e2", "not a unit: m^1e2"},
      {"m^(- 2)", "not a unit: m^(- 2)"},
      {"m^(1/0)", "not a unit: m^(1/0)"},
      {"m^2^3", "not a unit: m^2^3"},
      {"m^99999999999999999999", "not a unit: m^99999999999999999999"},
      {"m^0.1234567890123456789", "not a unit: m^0.1234567890123456789"},
      {"m2", "not a unit: m2"},
      {"10", "not a unit: 10"},
      {"1m", "not a unit: 1m"},
      {"N.m", "not a unit: N.m"},
      {"m-1", "not a unit: m-1"},
      {"m_2", "not a unit: m_2"},
      {"N m", "not a unit: N m"},
      {"s\tm", "not a unit: s\tm"},
      {"m)", "not a unit: m)"},
      {")", "not a unit: )"},
      {"*m", "not a unit: *m"},
      {"m*", "not a unit: m*"},
      {"m//s", "not a unit: m//s"},
      {"(m)(s)", "not a unit: (m)(s)"},
      {"m%", "not a unit: m%"},
      {"\u00B0 C", "not a unit: \u00B0 C"},
      {"k\u2126", "not a unit: k\u2126"},
      {" m\u00B2*x", "unknown unit: x"},
      {" m\u00B2 x", "not a unit:  m\u00B2 x"},
      {"(m/s", "unbalanced parenthesis"},
      {"degC/s", "an offset unit cannot be combined with another unit"},
      {"1/degC", "an offset unit cannot be combined with another unit"},
      {"m*degC", "an offset unit cannot be combined with another unit"},
      {"degC^2", "an offset unit cannot be raised to a power"},
      {"(degC)^2", "an offset unit cannot be raised to a power"},
      {"\u00B0F", "unknown unit: \u00B0F"},
      {"mkg", "unknown unit: mkg"},
      {"kt", "unknown unit: kt"},
      {"kh", "unknown unit: kh"},
      {"mmin", "unknown unit: mmin"},
      {"krpm", "unknown unit: krpm"},
      {"kCal", "unknown unit: kCal"},
      {"mmm", "unknown unit: mmm"},
      {"Tm", "unknown unit: Tm"},
      {"hPa", "unknown unit: hPa"},
      {"dm", "unknown unit: dm"},
      {"G", "unknown unit: G"},
      {"M", "unknown unit: M"},
      {"kdeg", "unknown unit: kdeg"},
      {"m\xff", "not a unit: m\xff"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    auto u = units_parse(text);
    ASSERT_FALSE(u.has_value());
    EXPECT_EQ(u.error(), message);
  }
}

TEST(UnitsParse, VocabularyLookupIsExact) {
  auto kg = unit_lookup("kg");
  ASSERT_TRUE(kg.has_value());
  EXPECT_FALSE(kg->prefixable);
  EXPECT_EQ(kg->factor, 1.0);
  auto cal = unit_lookup("cal");
  ASSERT_TRUE(cal.has_value());
  EXPECT_TRUE(cal->prefixable);
  EXPECT_FALSE(unit_lookup("KG").has_value());
  EXPECT_FALSE(unit_lookup("km").has_value());  // prefixes are the parser's business
}

TEST(ParseRational, ReadsExactRationals) {
  const std::vector<std::tuple<const char*, int64_t, int64_t>> good = {
      {"0", 0, 1},          {" 1 / 2 ", 1, 2},     {"2/-4", -1, 2},  {"0/5", 0, 1},
      {"1.", 1, 1},         {".5", 1, 2},          {"--1.5", -3, 2}, {"1.25", 5, 4},
      {"-0.5", -1, 2},      {"+7", 7, 1},          {"-4/-6", 2, 3},
      {"9223372036854775807", INT64_MAX, 1},
  };
  for (const auto& [text, n, d] : good) {
    SCOPED_TRACE(text);
    auto e = parse_rational(text);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->num, n);
    EXPECT_EQ(e->den, d);
  }
  for (const char* bad : {"1/0", "1/2/3", "1_0", "9223372036854775808", "", " ", ".", "1/",
                          "/2", "1.2.3", "0.1234567890123456789", "x", "1e3"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(parse_rational(bad).has_value());
  }
}

TEST(SplitQuantity, CutsNumberAndUnit) {
  struct Case {
    const char* text;
    double number;
    const char* unit;
  };
  const std::vector<Case> good = {
      {"3 m", 3, "m"},       {"3m", 3, "m"},         {" 3 m ", 3, "m"},
      {"3", 3, "kg"},        {"1e3 m", 1000, "m"},   {"1e m", 1, "e m"},
      {"3.5.5 m", 3.5, ".5 m"}, {"-.5", -0.5, "kg"}, {"\u22123 m", -3, "m"},
      {"+2.", 2, "kg"},      {"2E-1 s", 0.2, "s"},
  };
  for (const Case& c : good) {
    SCOPED_TRACE(c.text);
    auto q = split_quantity(InputValue::of_text(c.text), "kg");
    ASSERT_TRUE(q.has_value());
    EXPECT_EQ(q->first, c.number);
    EXPECT_EQ(q->second, c.unit);
  }
  auto huge = split_quantity(InputValue::of_text("1e999 m"), "kg");
  ASSERT_TRUE(huge.has_value());
  EXPECT_EQ(huge->first, HUGE_VAL);
  auto tiny = split_quantity(InputValue::of_text("-12e-400"), "kg");
  ASSERT_TRUE(tiny.has_value());
  EXPECT_EQ(tiny->first, 0.0);
  EXPECT_TRUE(std::signbit(tiny->first));

  for (const char* bad : {".", "-", "m 3", "", "   ", "3,5 m", "e5"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(split_quantity(InputValue::of_text(bad), "kg").has_value());
  }

  auto i = split_quantity(InputValue::of_integer(-7), "m");
  ASSERT_TRUE(i.has_value());
  EXPECT_EQ(i->first, -7.0);
  EXPECT_EQ(i->second, "m");
  auto f = split_quantity(InputValue::of_float(2.5), "m");
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(f->first, 2.5);
  EXPECT_FALSE(split_quantity(InputValue::of_json(Json(true)), "m").has_value());
}

TEST(TextHelpers, WhiteSpaceAndMalformedUtf8) {
  EXPECT_EQ(trim_white_space("\u00A0 a b\u3000\t"), "a b");
  EXPECT_EQ(trim_white_space("\u2028"), "");
  EXPECT_EQ(code_point_count("a\u00B2\u3000\xff"), 4u);
  EXPECT_TRUE(is_alphabetic(U'\u00E9'));
  EXPECT_FALSE(is_alphabetic(U'1'));
  EXPECT_TRUE(is_numeric(U'\u00B2'));
}

}  // namespace
}  // namespace ov
