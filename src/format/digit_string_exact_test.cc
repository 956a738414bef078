// The number texts against an independent exact decimal expansion.
//
// The oracle here shares nothing with the program's conversion: it splits
// the value with frexp, writes the significand in decimal and halves or
// doubles that decimal text digit by digit, then rounds and lays out fields
// and plain number texts with text operations alone. Every binary exponent
// is covered, each with its edge significands and a random sample.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "format/digit_string.h"
#include "format/number_text.h"
#include "format/numeric_field.h"

namespace format {
namespace {

// A decimal 0.d1d2d3… × 10^point, no leading zero digit (empty for zero).
struct Decimal {
  bool negative = false;
  std::string digits;
  int point = 0;
};

// Text joined by appending (GCC 12 warns falsely on "x" + std::string).
template <typename... Parts>
std::string Cat(const Parts&... parts) {
  std::string out;
  ((out += parts), ...);
  return out;
}

// Adds one to a decimal text in place; true when it grew by a digit.
bool Increment(std::string* text) {
  for (size_t i = text->size(); i-- > 0;) {
    if ((*text)[i] != '9') {
      ++(*text)[i];
      return false;
    }
    (*text)[i] = '0';
  }
  text->insert(text->begin(), '1');
  return true;
}

std::string Doubled(const std::string& text) {
  std::string out(text.size(), '0');
  int carry = 0;
  for (size_t i = text.size(); i-- > 0;) {
    const int d = (text[i] - '0') * 2 + carry;
    out[i] = char('0' + d % 10);
    carry = d / 10;
  }
  return carry ? Cat("1", out) : out;
}

// Halves integer.fraction by long division, one more fraction digit if odd.
void Halve(std::string* integer, std::string* fraction) {
  std::string all = *integer + *fraction;
  if ((all.back() - '0') % 2 == 1) all += '0', *fraction += '0';
  int remainder = 0;
  for (char& c : all) {
    const int d = remainder * 10 + (c - '0');
    c = char('0' + d / 2);
    remainder = d % 2;
  }
  *integer = all.substr(0, integer->size());
  *fraction = all.substr(integer->size());
}

Decimal ExactDecimal(float value) {
  int e = 0;
  const double f = std::frexp(double(value), &e);  // |f| in [0.5, 1)
  Decimal out;
  out.negative = f < 0;
  const auto m = uint32_t(std::ldexp(std::fabs(f), 24));
  std::string integer = std::to_string(m), fraction;
  for (int k = e - 24; k > 0; --k) integer = Doubled(integer);
  for (int k = e - 24; k < 0; ++k) Halve(&integer, &fraction);
  const std::string all = integer + fraction;
  const size_t first = all.find_first_not_of('0');
  if (first == std::string::npos) return Decimal{};
  out.digits = all.substr(first);
  out.point = int(integer.size()) - int(first);
  out.digits.erase(out.digits.find_last_not_of('0') + 1);
  return out;
}

// Significant digits rounded at digit n + 1, the digit there alone deciding.
Decimal RoundSignificant(Decimal d, size_t n) {
  if (d.digits.size() <= n) return d;
  const bool up = d.digits[n] >= '5';
  d.digits.resize(n);
  if (up && Increment(&d.digits)) ++d.point;
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
  if (d.digits.empty()) d.point = 0;
  return d;
}

// The digits of d in front of the point and the first `decimals` behind it.
void FixedParts(const Decimal& d, int decimals, std::string* integer,
                std::string* fraction) {
  std::string all = d.digits;
  int point = d.point;
  if (point < 0) all.insert(0, size_t(-point), '0'), point = 0;
  if (int(all.size()) < point + decimals + 1) {
    all.resize(size_t(point + decimals + 1), '0');
  }
  const bool up = all[size_t(point + decimals)] >= '5';
  all.resize(size_t(point + decimals));
  if (up && Increment(&all)) ++point;
  *integer = all.substr(0, size_t(point));
  *fraction = all.substr(size_t(point));
  integer->erase(0, integer->find_first_not_of('0') == std::string::npos
                        ? integer->size()
                        : integer->find_first_not_of('0'));
}

std::string TwoDigitExponent(int e) {
  std::string text = std::to_string(std::abs(e));
  return Cat(e < 0 ? "-" : "+", text.size() < 2 ? "0" : "", text);
}

std::string OracleField(const Decimal& d16, const NumericField& f) {
  const int decimals = f.has_point ? f.decimal_places : 0;
  std::string integer, fraction;
  FixedParts(d16, decimals, &integer, &fraction);
  const std::string sign = d16.negative ? "-" : "";
  const std::string tail = f.has_point ? Cat(".", fraction) : "";
  const int needed = int(integer.size() + sign.size());
  const int width = f.integer_places + int(tail.size());
  if (needed <= f.integer_places) {
    const bool zero = integer.empty() && needed < f.integer_places;
    const std::string text = Cat(sign, zero ? "0" : integer, tail);
    return Cat(std::string(size_t(width) - text.size(), ' '), text);
  }
  if (needed <= f.integer_places + 4) return Cat("%", sign, integer, tail);
  const int shown = f.integer_places - 1;
  Decimal r = RoundSignificant(d16, size_t(shown + decimals));
  std::string digits = r.digits;
  digits.resize(size_t(shown + decimals), '0');
  return Cat("%", d16.negative ? "-" : " ", digits.substr(0, size_t(shown)),
             f.has_point ? Cat(".", digits.substr(size_t(shown))) : "", "E",
             TwoDigitExponent(r.point - shown));
}

std::string OracleNumberText(const Decimal& d16) {
  const Decimal r = RoundSignificant(d16, 7);
  const std::string sign = r.negative && !r.digits.empty() ? "-" : " ";
  std::string integer, fraction;
  FixedParts(r, 60, &integer, &fraction);
  fraction.erase(fraction.find_last_not_of('0') + 1);
  if (integer.size() <= 7 && fraction.size() <= 7) {
    if (integer.empty() && fraction.empty()) return Cat(sign, "0");
    return Cat(sign, integer, fraction.empty() ? "" : Cat(".", fraction));
  }
  return Cat(sign, r.digits.substr(0, 1),
             r.digits.size() > 1 ? Cat(".", r.digits.substr(1)) : "", "E",
             TwoDigitExponent(r.point - 1));
}

std::string Shown(const DigitString& d) {
  return std::string(d.negative ? "-" : "+") + std::string(d.Digits()) + "e" +
         std::to_string(d.exponent);
}

std::string OracleShown(const Decimal& d16) {
  if (d16.digits.empty()) return "+0e0";
  return std::string(d16.negative ? "-" : "+") + d16.digits + "e" +
         std::to_string(d16.point - int(d16.digits.size()));
}

void CheckValue(float value) {
  // Not "#": its exponent form would show no digit at all.
  static const NumericField kFields[] = {
      {4, 1, true}, {4, 0, false}, {2, 3, true},  {6, 2, true},
      {1, 1, true}, {3, 0, true},  {2, 0, false}, {2, 9, true}};
  const Decimal d16 = RoundSignificant(ExactDecimal(value), 16);
  SCOPED_TRACE(testing::Message() << "value " << double(value));
  ASSERT_EQ(Shown(ToDigitString(value)), OracleShown(d16));
  for (const NumericField& field : kFields) {
    const std::string want = OracleField(d16, field);
    ASSERT_EQ(FormatNumericField(value, field), want);
  }
  ASSERT_EQ(NumberText(value), OracleNumberText(d16));
}

class ExactExpansionTest : public testing::TestWithParam<int> {};

TEST_P(ExactExpansionTest, EveryBinaryExponent) {
  const uint32_t exponent = uint32_t(GetParam()) << 23;
  std::mt19937 random{uint32_t(GetParam())};
  const uint32_t edges[] = {0, 1, 2, 0x400000, 0x7FFFFE, 0x7FFFFF};
  for (uint32_t significand : edges) {
    for (uint32_t sign : {0u, 0x80000000u}) {
      CheckValue(std::bit_cast<float>(sign | exponent | significand));
    }
  }
  for (int i = 0; i < 1000; ++i) {
    const uint32_t bits = (random() & 0x807FFFFF) | exponent;
    ASSERT_NO_FATAL_FAILURE(CheckValue(std::bit_cast<float>(bits)));
  }
}

INSTANTIATE_TEST_SUITE_P(AllFinite, ExactExpansionTest, testing::Range(0, 255));

// The oracle itself, on values whose expansions are known.
TEST(ExactExpansionOracleTest, KnownExpansions) {
  EXPECT_EQ(ExactDecimal(0.05f).digits, "500000007450580596923828125");
  EXPECT_EQ(ExactDecimal(0.05f).point, -1);
  EXPECT_EQ(ExactDecimal(-1.25f).digits, "125");
  EXPECT_TRUE(ExactDecimal(-1.25f).negative);
  EXPECT_EQ(ExactDecimal(3e38f).point, 39);
  EXPECT_EQ(ExactDecimal(std::ldexp(1.0f, -149)).digits.size(), 105u);
  EXPECT_EQ(OracleField(ExactDecimal(-0.04f), {4, 1, true}), "  -0.0");
}

}  // namespace
}  // namespace format
