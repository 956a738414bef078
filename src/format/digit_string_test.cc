// The 16-digit form of stored values and the rounding to N digits.
#include "format/digit_string.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace format {
namespace {

std::string Show(const DigitString& d) {
  return std::string(d.negative ? "-" : "+") + std::string(d.Digits()) + "e" +
         std::to_string(d.exponent);
}

TEST(DigitStringTest, StoredSingleValues) {
  struct Case {
    float value;
    const char* want;
  } const cases[] = {
      {0.0f, "+0e0"},
      {-0.0f, "+0e0"},  // a stored negative zero shows no minus
      {0.25f, "+25e-2"},
      {-1.25f, "-125e-2"},
      {150.0f, "+15e1"},
      {0.05f, "+5000000074505806e-17"},  // 0.0500000007450580596…
      {0.35f, "+3499999940395355e-16"},  // 0.3499999940395355224…
      {2.45f, "+2450000047683716e-15"},  // 2.4500000476837158203…
      {123456789.0f, "+123456792e0"},
      {16777216.0f, "+16777216e0"},
      // 3.4028234663852885981e38: the 17th digit 9 carries into the 16th.
      {std::numeric_limits<float>::max(), "+3402823466385289e23"},
      // 1.4012984643248170709e-45, the smallest stored value.
      {std::numeric_limits<float>::denorm_min(), "+1401298464324817e-60"},
      // 2^-24 = 5.9604644775390625e-8: exactly 17 digits, the last a 5.
      {std::ldexp(1.0f, -24), "+5960464477539063e-23"},
      {1e10f, "+1e10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(Show(ToDigitString(c.value)), c.want);
  }
}

TEST(DigitStringTest, SixteenBitIntegers) {
  EXPECT_EQ(Show(ToDigitString(int16_t{0})), "+0e0");
  EXPECT_EQ(Show(ToDigitString(int16_t{150})), "+15e1");
  EXPECT_EQ(Show(ToDigitString(int16_t{-32768})), "-32768e0");
  EXPECT_EQ(Show(ToDigitString(int16_t{32767})), "+32767e0");
  EXPECT_EQ(Show(ToDigitString(int16_t{-1000})), "-1e3");
}

DigitString Make(bool negative, const std::string& digits, int exponent) {
  DigitString d;
  d.negative = negative;
  d.count = int(digits.size());
  digits.copy(d.digits, digits.size());
  d.exponent = exponent;
  return d;
}

TEST(DigitStringTest, RoundToNDigits) {
  struct Case {
    const char* digits;
    int exponent;
    int n;
    const char* want;
  } const cases[] = {
      {"1234", -2, 4, "+1234e-2"},  // n at the digit count: unchanged
      {"1234", -2, 9, "+1234e-2"},
      {"1234", -2, 2, "+12e0"},
      {"1250", 0, 2, "+13e2"},  // first dropped digit 5: up
      {"125", -2, 2, "+13e-1"},
      {"1249999", -6, 2, "+12e-1"},  // the digits after the first dropped one
      {"1250001", -6, 2, "+13e-1"},  // are not looked at
      {"9996", -2, 3, "+1e2"},       // carry through nines to a new digit
      {"1996", -2, 3, "+2e1"},       // trailing zeros removed after a carry
      {"5", -1, 0, "+1e0"},          // n = 0, first digit 5 or more
      {"4999", -4, 0, "+0e0"},       // n = 0, first digit below 5
      {"96", 0, 0, "+1e2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.digits) + " to " + std::to_string(c.n));
    EXPECT_EQ(Show(RoundDigits(Make(false, c.digits, c.exponent), c.n)),
              c.want);
  }
}

TEST(DigitStringTest, RoundingKeepsTheSign) {
  EXPECT_EQ(Show(RoundDigits(Make(true, "125", -2), 2)), "-13e-1");
  EXPECT_EQ(Show(RoundDigits(Make(true, "4", -2), 0)), "-0e0");
}

}  // namespace
}  // namespace format
