// Tests of the number model: literals, storing to single precision, and the
// faults of the four operations with their run-time errors.
#include "model/number_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "testing/error_of.h"
#include "testing/float80_values.h"

namespace model {
namespace {

using test_support::ErrorOf;

constexpr float kFloatMax = std::numeric_limits<float>::max();

TEST(NumberModelTest, LiteralsAreTheirNearestSingles) {
  // Singles near 273 lie 2^-15 apart, so 273.15f is already this neighbour of 273.15 before it is
  // widened, and widening adds no error.
  EXPECT_EQ(ValueOf(Extended(273.15f)), 273.149993896484375L);
  EXPECT_EQ(ValueOf(Extended(0.0065f)), static_cast<long double>(0.0065f));
  EXPECT_NE(ValueOf(Extended(0.0065f)), 0.0065L);
}

TEST(NumberModelTest, StoreRoundsToNearestTiesToEven) {
  const Extended one = 1;
  // Singles just above 1 are 2^-23 apart, so 2^-24 is a tie and goes down to the even 1. The next
  // tie, 3 × 2^-24, goes up to the even 1 + 2^-22, and anything past a tie goes to the nearer
  // single.
  EXPECT_EQ(Store(one + X(0x1p-24L)), 1.0f);
  EXPECT_EQ(Store(one + X(0x3p-24L)), 1.0f + 0x1p-22f);
  EXPECT_EQ(Store(one + X(0x1.000002p-24L)), 1.0f + 0x1p-23f);
}

TEST(NumberModelTest, IntermediatesKeepTheExtendedPrecision) {
  // (1 + 2^-30) − 1 is lost in single precision but not in extended.
  const Extended tiny = X(0x1p-30L);
  EXPECT_EQ(Store((Extended(1) + tiny) - 1), 0x1p-30f);
}

struct FaultCase {
  const char* what;
  std::function<void()> run;
  // The expected error number, 0 where the run must raise nothing.
  int error;
};

TEST(NumberModelTest, FaultsRaiseTheirRunTimeErrors) {
  const Extended big = TwoTo(16000);
  // The largest single is 2^128 − 2^104, so 2^128 − 2^103 is a tie that rounds up out of range,
  // while 2^64 less, still exact in 64 bits, rounds back down to it.
  const FaultCase cases[] = {
      {"5 / 0", [] { Store(Extended(5) / 0); }, 11},
      {"-5 / -0", [] { Store(Extended(-5) / Extended(-0.0f)); }, 11},
      {"0 / 0", [] { Store(Extended(0) / 0); }, 6},
      {"-0 / 0", [] { Store(Extended(-0.0f) / 0); }, 6},
      {"first fault decides: (5 / 0) * 0", [] { Store((Extended(5) / 0) * 0); },
       11},
      {"stored beyond single", [] { Store(Extended(kFloatMax) * 2); }, 6},
      {"stored negative beyond single", [] { Store(Extended(-kFloatMax) * 2); },
       6},
      {"stored halfway above the largest single",
       [] { Store(X(0x1p128L - 0x1p103L)); }, 6},
      {"product beyond extended", [&] { Store(big * big * 0); }, 6},
      {"sum beyond extended",
       [] {
         // An all-ones significand under the highest finite exponent; doubling it overflows, so
         // the sum raises before the division runs.
         const Extended m = Extended::Exactly(
             Float80::FromBits(~uint64_t{0}, 0x7ffe));  // the largest
         Store((m + m) / 4);
       },
       6},
      {"quotient beyond extended", [&] { Store(big / X(0x1p-1000L)); }, 6},
      {"just below the halfway point",
       [] { Store(TwoTo(128) - TwoTo(103) - TwoTo(64)); }, 0},
      {"underflow is no fault", [] { Store(Extended(1e-30f) * 1e-30f); }, 0},
      {"subnormal result", [] { Store(Extended(1e-30f) * 1e-10f); }, 0},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ErrorOf(c.run), c.error);
  }
}

TEST(NumberModelTest, AFaultingAssignmentStoresNothing) {
  float quantity = 7;
  // Four times the largest single still fits the extended format, so the fault comes from Store,
  // before the assignment writes.
  EXPECT_EQ(ErrorOf([&] { Assign(quantity, Extended(kFloatMax) * 4); }), 6);
  EXPECT_EQ(quantity, 7);
  EXPECT_EQ(ValueOf(Assign(quantity, Extended(kFloatMax) * 0.5f)),
            kFloatMax * 0.5f);
  EXPECT_EQ(quantity, kFloatMax * 0.5f);
}

TEST(NumberModelTest, SubnormalAndNegativeZeroResultsAreKept) {
  EXPECT_EQ(Store(Extended(1e-30f) * 1e-10f), 1e-30f * 1e-10f);
  // The sign bit is tested because −0 and 0 compare equal.
  EXPECT_TRUE(std::signbit(Store(Extended(-0.0f) - 0)));
  EXPECT_FALSE(std::signbit(Store(Extended(5.5f) - 5.5f)));
}

}  // namespace
}  // namespace model
