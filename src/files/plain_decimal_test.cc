// Tests that the single-precision value of a plain decimal, made by a
// product where it can be, is the correctly rounded double rounded again,
// for every mantissa up to 2^20 at each number of decimals, around 2^24
// where the product gives way to the quotient, for random mantissas, and
// where the double is a point halfway between two singles.
#include "files/plain_decimal.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

namespace files {
namespace {

int SingleValueMismatches(uint64_t mantissa, std::ptrdiff_t decimals) {
  int mismatches = 0;
  for (const bool negative : {false, true}) {
    const PlainDecimal number{nullptr, mantissa, decimals, negative};
    const float want = static_cast<float>(number.Value());
    const float got = number.SingleValue();
    if (std::bit_cast<uint32_t>(got) != std::bit_cast<uint32_t>(want)) {
      if (mismatches++ == 0) {
        ADD_FAILURE() << (negative ? "-" : "") << mantissa << " / 10^"
                      << decimals << ": " << got << " instead of " << want;
      }
    }
  }
  return mismatches;
}

TEST(PlainDecimalTest, SingleValueIsTheDoubleRoundedAgain) {
  int mismatches = 0;
  for (std::ptrdiff_t decimals = 0; decimals <= 7; ++decimals) {
    for (uint64_t m = 0; m < (uint64_t{1} << 20); ++m) {
      mismatches += SingleValueMismatches(m, decimals);
    }
    for (uint64_t m = (uint64_t{1} << 24) - 4096;
         m < (uint64_t{1} << 24) + 4096; ++m) {
      mismatches += SingleValueMismatches(m, decimals);
    }
  }
  std::mt19937_64 random(16);
  for (int i = 0; i < 1000000; ++i) {
    const uint64_t m = random() >> (11 + random() % 40);  // below 2^53
    mismatches +=
        SingleValueMismatches(m, static_cast<std::ptrdiff_t>(random() % 23));
  }
  EXPECT_EQ(mismatches, 0);
}

// 8.249999523162841 lies below the point halfway between the singles
// 8.25 − 2^-20 and 8.25 by less than half a unit of the double: its double is
// that halfway point, whose tie goes to 8.25; the quotient rounded to single
// at once, or through the x87 unit's 64 bits, gives the single below.
TEST(PlainDecimalTest, TheDoubleOnAHalfwayPointDecidesTheSingle) {
  const struct {
    uint64_t mantissa;
    float want;
  } cases[] = {{8249999523162841, 8.25f}, {8749999523162841, 8.75f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mantissa);
    const PlainDecimal number{nullptr, c.mantissa, 15, false};
    EXPECT_EQ(number.SingleValue(), c.want);
  }
}

TEST(PlainDecimalTest, MinusZeroIsPlusZero) {
  const PlainDecimal zero{nullptr, 0, 3, true};
  EXPECT_EQ(std::bit_cast<uint32_t>(zero.SingleValue()), 0u);
}

}  // namespace
}  // namespace files
