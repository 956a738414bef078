// Tests of the sticky fault flags as a day's computation meets them: none is
// raised by a day that computes (the functions' inner steps included), each
// fault raises its own, and they stay raised until cleared.
#include <gtest/gtest.h>

#include <random>

#include "model/day_model.h"
#include "model/float80.h"
#include "model/number_model.h"
#include "model/plain_day.h"
#include "testing/error_of.h"

namespace model {
namespace {

using test_support::ErrorOf;

TEST(FaultFlagsTest, DaysThatComputeRaiseNone) {
  SiteQuantities site{40, 1000};
  ComputeSiteQuantities(&site);
  std::mt19937 random(8);
  auto uniform = [&](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random);
  };
  for (int i = 0; i < 20000; ++i) {
    const float Tx = uniform(-40, 50);
    DayInputs in{static_cast<int16_t>(random() % 800),
                 uniform(0, 35),
                 Tx,
                 Tx - uniform(0, 30),
                 uniform(0, 10),
                 Tx - uniform(0, 40)};
    if (i == 0) in = {180, 25, 30, 15, 2, 10};  // the worked day
    DayValues v;
    ClearFaultFlags();
    ASSERT_EQ(ErrorOf([&] { ComputePlainDay(site, in, &v); }), 0);
    volatile float kept = v.HS;  // every result used before the flags
    (void)kept;
    ASSERT_FALSE(FaultFlagsRaised())
        << "day " << i << ": flags " << RaisedFaultFlags();
  }
}

// A value the compiler cannot see, so that no operation on it is folded.
Float80 Opaque(Float80 x) {
  asm volatile("" : "+m"(x));
  return x;
}

TEST(FaultFlagsTest, EachFaultRaisesItsFlagUntilCleared) {
  const Float80 max = Opaque(Float80::FromBits(~uint64_t{0}, 0x7ffe));
  struct Case {
    const char* what;
    Float80 (*run)(Float80 max);
    unsigned flag;
  };
  const Case cases[] = {
      {"0 / 0", [](Float80) { return Opaque(0) / Opaque(0); }, kFlagInvalid},
      {"5 / 0", [](Float80) { return Opaque(5) / Opaque(0); },
       kFlagDivideByZero},
      {"max + max", [](Float80 m) { return m + m; }, kFlagOverflow},
      {"max × 2 then 0 × that",
       [](Float80 m) { return (m * Opaque(2)) * Opaque(0); },
       kFlagOverflow | kFlagInvalid},
      {"√−1", [](Float80) { return Sqrt(Opaque(-1)); }, kFlagInvalid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearFaultFlags();
    Float80 r = c.run(max);
    asm volatile("" : "+m"(r));
    EXPECT_EQ(RaisedFaultFlags(), c.flag);
    Float80 ordinary = Opaque(3) * Opaque(7);
    asm volatile("" : "+m"(ordinary));
    EXPECT_EQ(RaisedFaultFlags(), c.flag);  // sticky
    ClearFaultFlags();
    EXPECT_FALSE(FaultFlagsRaised());
  }
  // Storing beyond the single range overflows although the value fitted.
  ClearFaultFlags();
  volatile float stored = ToFloat(Opaque(3e38f) * Opaque(2));
  (void)stored;
  EXPECT_EQ(RaisedFaultFlags(), kFlagOverflow);
}

}  // namespace
}  // namespace model
