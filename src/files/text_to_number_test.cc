// Tests of the text-to-number rule: the table of forms, the type marks, the
// error cases, and a differential check of the decimal form against the C
// library's correctly rounded conversion.
#include "files/text_to_number.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

#include "testing/error_of.h"

namespace files {
namespace {

using test_support::ErrorOf;

struct ValueCase {
  std::string text;
  double want;
};

TEST(TextToNumberTest, ConvertsEveryForm) {
  const ValueCase cases[] = {
      // Plain decimals and what ends them.
      {"1.2.3", 1.2},
      {"12abc", 12},
      {"abc", 0},
      {"", 0},
      {".5", 0.5},
      {"+5", 5},
      {"25.31", 25.31},
      {"-105.08", -105.08},
      {"0.000123", 0.000123},
      {"6/29/98", 6},
      // Blanks: leading spaces, tabs and LFs; inside, CR too.
      {" \t\n42", 42},
      {"1 000", 1000},
      {"- 3", -3},
      {"1\t2", 12},
      {"1\r\n2", 12},
      {"\r7", 7},
      {"1 2 E 3", 12000},
      // Exponents.
      {"1E3", 1000},
      {"1e3", 1000},
      {"1D3", 1000},
      {"1d3", 1000},
      {"1e+3", 1000},
      {"25D-1", 2.5},
      {"5E", 5},
      {"5E-", 5},
      {"1e3.5", 1000},
      {"1E-400", 0},
      {"4.9E-324", 4.9E-324},
      {"1E0000000000000000005", 1e5},
      // The mantissa is cut after 19 significant digits, then rounded once:
      // 9007199254740993 lies halfway between two doubles, so the cut
      // digit decides the direction.
      {"9007199254740993.000001", 9007199254740992.0},
      {"9007199254740993000001", 9007199254740993e6},
      {"00000000000000000000000001.5", 1.5},
      // Only 255 characters from the first non-blank one are examined.
      {"  1" + std::string(300, '0'), 1e254},
      {"1" + std::string(400, '0'), 1e254},
      // Integers in other bases.
      {"&H1F", 31},
      {"&h1f", 31},
      {"&17", 15},
      {"&O17", 15},
      {"&o17", 15},
      {"&HFFFF", -1},
      {"&H8000", -32768},
      {"&H10000", 65536},
      {"&HFFFFFFFF", -1},
      {"&H-1F", -31},
      {"&H 1F", 0},
      {"&18", 1},
      {"&", 0},
      {" &H10", 16},
      // Type marks that fit, and characters that are not marks.
      {"12%", 12},
      {"-32768%", -32768},
      {"12 %", 12},
      {"2147483647&", 2147483647},
      {"1.5!", 1.5},
      {"1E2#", 100},
      {"&HFFFF%", -1},
      {"&H10000&", 65536},
      {"12@", 12},
      {"abc%", 0},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TextToNumber(c.text), c.want);
  }
}

TEST(TextToNumberTest, ZeroIsAlwaysPositive) {
  for (const std::string text : {"-", "-0", "-0.000", "-1E-400", "&H-0"}) {
    SCOPED_TRACE(text);
    const double value = TextToNumber(text);
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(std::signbit(value));
  }
}

struct ErrorCase {
  std::string text;
  int error;
};

TEST(TextToNumberTest, RaisesOverflowAndTypeMismatch) {
  const ErrorCase cases[] = {
      {"9E999", 6},
      {"-9E999", 6},
      {"2E308", 6},
      // At the largest double itself.
      {"1.7976931348623157E308", 6},
      {"9E999%", 6},
      {"32768%", 13},
      {"-32769%", 13},
      {"1.0%", 13},
      {"1E2%", 13},
      {"5E%", 13},
      {"40000 %", 13},
      {"2147483648&", 13},
      {"1.5&", 13},
      {"&H10000%", 13},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ErrorOf([&] { TextToNumber(c.text); }), c.error);
  }
  EXPECT_EQ(TextToNumber("1.7976931348623156E308"), 1.7976931348623155e308);
}

TEST(ToSingleTest, RoundsToNearestAndRaisesOverflow) {
  EXPECT_EQ(ToSingle(0.1), 0.1f);
  EXPECT_EQ(ToSingle(3.4028235e38), FLT_MAX);
  EXPECT_EQ(ToSingle(1e-50), 0.0f);
  EXPECT_EQ(ErrorOf([] { ToSingle(3.5e38); }), 6);
  EXPECT_EQ(ErrorOf([] { ToSingle(-1.2e45); }), 6);
}

// Decimal text of up to 19 significant digits with a point somewhere, an
// exponent or none, and the same text spelled with blanks, D exponents and
// lower case, which the C library does not read.
struct DecimalPair {
  std::string plain;
  std::string spelled;
};

DecimalPair RandomDecimal(std::mt19937_64& random) {
  auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  DecimalPair pair;
  auto put = [&](char c) {
    pair.plain += c;
    pair.spelled += c;
    if (pick(0, 9) == 0) pair.spelled += " \t"[pick(0, 1)];
  };
  if (pick(0, 2) == 0) put("+-"[pick(0, 1)]);
  const int digits = pick(1, 19);
  const int point = pick(-1, digits);
  if (pick(0, 3) == 0) put('0');
  for (int i = 0; i < digits; ++i) {
    if (i == point) put('.');
    put(static_cast<char>('0' + (i == 0 ? pick(1, 9) : pick(0, 9))));
  }
  if (point == digits) put('.');
  if (pick(0, 1) == 0) {
    const std::string exponent = std::to_string(pick(-345, 280));
    pair.plain += 'e' + exponent;
    pair.spelled += "EeDd"[pick(0, 3)] + exponent;
  }
  return pair;
}

TEST(TextToNumberTest, AgreesWithCorrectlyRoundedConversion) {
  std::mt19937_64 random(20260101);
  for (int i = 0; i < 200000; ++i) {
    const DecimalPair pair = RandomDecimal(random);
    const double want = std::strtod(pair.plain.c_str(), nullptr);
    if (want == 0) continue;  // the sign of zero differs on purpose
    SCOPED_TRACE(pair.spelled);
    ASSERT_EQ(TextToNumber(pair.plain), want);
    ASSERT_EQ(TextToNumber(pair.spelled), want);
  }
}

}  // namespace
}  // namespace files
