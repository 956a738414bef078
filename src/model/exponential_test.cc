// Tests that ExponentialOf agrees with the C library's expl to within a few
// units of the 64-bit significand, across the model's arguments and the whole
// range of normal results.
#include "model/exponential.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace model {
namespace {

long double RelativeDifference(long double x) {
  const long double want = std::exp(x);
  return std::fabs((ExponentialOf(x) - want) / want);
}

TEST(ExponentialTest, AgreesWithTheLibrary) {
  std::mt19937_64 random(5);
  for (const long double range : {0.01L, 1.0L, 100.0L, 11000.0L}) {
    SCOPED_TRACE(range);
    std::uniform_real_distribution<long double> x(-range, range);
    long double worst = 0;
    for (int i = 0; i < 200000; ++i) {
      worst = std::fmax(worst, RelativeDifference(x(random)));
    }
    EXPECT_LE(worst, 0x1p-61L);
  }
}

TEST(ExponentialTest, ExactAndEdgeArguments) {
  EXPECT_EQ(ExponentialOf(0), 1);
  EXPECT_EQ(ExponentialOf(-0.0L), 1);
  for (const long double x :
       {1.0L, -1.0L, 0x1p-70L, -0x1p-70L, 10999.99L, -10999.99L,
        std::log(2.0L) / 128, 11000.0L, -11000.0L, -11380.0L}) {
    SCOPED_TRACE(x);
    EXPECT_LE(RelativeDifference(x), 0x1p-61L);
  }
  EXPECT_EQ(ExponentialOf(-12000), 0);
  EXPECT_TRUE(std::isinf(ExponentialOf(12000)));
}

}  // namespace
}  // namespace model
