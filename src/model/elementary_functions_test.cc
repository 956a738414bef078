// Tests of the model's functions: Power's rules for every kind of base, the
// limits of the binary exponent t, the domains of the square root and the
// trigonometric functions, and the accuracy of the product-based powers.
// The exact results are compared bit for bit on every machine; the
// accuracy against long double needs one that holds every extended value.
#include "model/elementary_functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>

#include "errors/run_error.h"
#include "testing/error_of.h"
#include "testing/float80_values.h"

namespace model {
namespace {

using test_support::ErrorOf;

// Fills the want of a case that expects an error. CheckCases compares it only when the run raises
// nothing, and then it fails the case beside the wrong error number.
const Extended kNoValue = -12345;

struct Case {
  const char* what;
  std::function<Extended()> run;
  Extended want;  // kNoValue where an error is expected
  int error;
};

// The same bits: the same value and, for a zero, the same sign.
void CheckCases(const Case* begin, const Case* end) {
  for (const Case* c = begin; c != end; ++c) {
    SCOPED_TRACE(c->what);
    Float80 got = 0;
    const int error = ErrorOf([&] { got = c->run().value(); });
    EXPECT_EQ(error, c->error) << "got " << LongDoubleOf(got);
    if (error == 0) {
      // Bits are compared because == takes −0 and +0 as equal, and some cases turn on that sign
      // alone.
      EXPECT_EQ(got.significand(), c->want.value().significand());
      EXPECT_EQ(got.sign_exponent(), c->want.value().sign_exponent());
    }
  }
}

// The exponent picks the path, so a base of −0 meets three rules: −0^0.5 is error 5 by its sign
// bit, −0^2 is +0 because the magnitude is taken first, and −0^3 is −0 because an odd exponent
// negates the magnitude. With a negative base, the exponent 2^63 is still accepted and counts as
// even, while 2^64 is refused.
TEST(PowerTest, BasesAndExponents) {
  const Case cases[] = {
      {"0^0.5", [] { return Power(0, 0.5f); }, 0, 0},
      {"0^0", [] { return Power(0, 0); }, 1, 0},
      {"0^5.26", [] { return Power(0, 5.26f); }, 0, 0},
      {"0^-1", [] { return Power(0, -1); }, kNoValue, 5},
      {"0^-0.5", [] { return Power(0, -0.5f); }, kNoValue, 5},
      {"1^5.26", [] { return Power(1, 5.26f); }, 1, 0},
      {"2^10", [] { return Power(2, 10); }, 1024, 0},
      {"9^0.5", [] { return Power(9, 0.5f); }, 3, 0},
      {"-3^2", [] { return Power(-3, 2); }, 9, 0},
      {"-2^4", [] { return Power(-2, 4); }, 16, 0},
      {"-2^3", [] { return Power(-2, 3); }, -8, 0},
      {"-2^-1", [] { return Power(-2, -1); }, -0.5f, 0},
      {"-2^0", [] { return Power(-2, 0); }, 1, 0},
      {"-2^0.5", [] { return Power(-2, 0.5f); }, kNoValue, 5},
      {"-2^2.5", [] { return Power(-2, 2.5f); }, kNoValue, 5},
      {"-2^-0.25", [] { return Power(-2, -0.25f); }, kNoValue, 5},
      {"-2^2^64", [] { return Power(-2, TwoTo(64)); }, kNoValue, 5},
      {"-1^2^63", [] { return Power(-1, TwoTo(63)); }, 1, 0},
      {"-0^0.5", [] { return Power(-0.0f, 0.5f); }, kNoValue, 5},
      {"-0^5.26", [] { return Power(-0.0f, 5.26f); }, kNoValue, 5},
      {"-0^0", [] { return Power(-0.0f, 0); }, 1, 0},
      {"-0^2", [] { return Power(-0.0f, 2); }, 0, 0},
      {"-0^3", [] { return Power(-0.0f, 3); }, -0.0f, 0},
      {"-0^-2", [] { return Power(-0.0f, -2); }, kNoValue, 5},
  };
  CheckCases(std::begin(cases), std::end(cases));
}

// Both limits on t are inclusive. The product paths test the base instead: for a square, 2^8192 is
// already error 6 and 2^−8192 already 0, while 2^8191 gives 2^16382. The result 2^−16383 lies
// below the smallest normal extended value, 2^−16382, so that case covers a subnormal result too.
TEST(PowerTest, LimitsOfTheBinaryExponent) {
  const Case cases[] = {
      {"t = 2^14 - 1", [] { return Power(2, 16383); }, TwoTo(16383), 0},
      {"t = 2^14", [] { return Power(2, 16384); }, kNoValue, 6},
      {"t = -2^14 + 1", [] { return Power(2, -16383); }, TwoTo(-16383), 0},
      {"t = -2^14", [] { return Power(2, -16384); }, 0, 0},
      {"t = -2^14 by a tiny base", [] { return Power(TwoTo(-8192), 2); }, 0, 0},
      {"square, t = 2^14", [] { return Power(TwoTo(8192), 2); }, kNoValue, 6},
      {"square, t below 2^14", [] { return Power(TwoTo(8191), 2); },
       TwoTo(16382), 0},
      {"square, t above -2^14", [] { return Power(TwoTo(-8191), 2); },
       TwoTo(-16382), 0},
      {"fourth, t = 2^14", [] { return Power(TwoTo(4096), 4); }, kNoValue, 6},
      {"fourth, t below 2^14", [] { return Power(-TwoTo(4095), 4); },
       TwoTo(16380), 0},
      {"fourth, t = -2^14", [] { return Power(TwoTo(-4096), 4); }, 0, 0},
      {"fourth, t above -2^14", [] { return Power(TwoTo(-4095), 4); },
       TwoTo(-16380), 0},
      {"large exponent", [] { return Power(10, TwoTo(70)); }, kNoValue, 6},
      {"large negative exponent", [] { return Power(10, -TwoTo(70)); }, 0, 0},
      {"negative base, t = 2^14", [] { return Power(-2, 16384); }, kNoValue, 6},
  };
  CheckCases(std::begin(cases), std::end(cases));
}

TEST(PowerTest, PowersOfTenForTheConstants) {
  // 10^-5 and 10^-9 within the rounding of the extended format, and 10^-5 so
  // close that (10^-5 × −37500) × 2 + 0.75 is exactly 0.
#ifdef QELN_LONG_DOUBLE_HOLDS_FLOAT80
  EXPECT_NEAR(ValueOf(Power(10, -5)), 1e-5L, 1e-5L * 0x1p-63L);
  EXPECT_NEAR(ValueOf(Power(10, -9)), 1e-9L, 1e-9L * 0x1p-63L);
#endif
  // 10^−5 is not exact in binary, but its product with −37500 must round to exactly −0.375;
  // doubled that is −0.75, and the sum leaves 0.
  EXPECT_EQ(ValueOf(((Power(10, -5) * -37500) * 2) + 0.75f), 0);
}

#ifdef QELN_LONG_DOUBLE_HOLDS_FLOAT80

// Products of two 64-bit significands are exact in 113 bits.
#if defined(__x86_64__) || defined(__i386__)
using Wide = __float128;
#else
using Wide = long double;
#endif

TEST(PowerTest, ProductPowersAreAsAccurateAsRequired) {
  // Against 113-bit products: at least 62 of the 64 bits are right.
  std::mt19937_64 random(42);
  std::uniform_real_distribution<long double> base(-600, 600);
  for (int i = 0; i < 10000; ++i) {
    const long double b = ValueOf(X(base(random)));  // to 64 bits
    // The cast comes before the product, so that it is formed in Wide; b * b alone would be
    // rounded to long double first.
    const Wide b2 = static_cast<Wide>(b) * b;
    const long double got2 = ValueOf(Power(X(b), 2));
    const long double got4 = ValueOf(Power(X(b), 4));
    EXPECT_LE(std::fabs(static_cast<long double>((got2 - b2) / b2)), 0x1p-64L);
    // The square is rounded once, by at most 2^−64 relative. Squaring it doubles that error and
    // the last product adds another 2^−64, about 3 × 2^−64 in all and under the 2^−62 allowed.
    EXPECT_LE(std::fabs(static_cast<long double>((got4 - b2 * b2) / (b2 * b2))),
              0x1p-62L);
  }
}

#endif  // QELN_LONG_DOUBLE_HOLDS_FLOAT80

// 2^14 × ln 2 is about 11356.52, so ±11357 gives t near ±16384.69, past the limit, while −11355
// gives t near −16381.80, a value between 2^−16382 and 2^−16380.
TEST(ExpTest, ZeroLimitsAndRange) {
  const Case cases[] = {
      {"exp 0", [] { return Exp(0); }, 1, 0},
      {"exp -0", [] { return Exp(-0.0f); }, 1, 0},
      {"below -2^14 ln 2", [] { return Exp(-11357); }, 0, 0},
      {"far below", [] { return Exp(-3e38f); }, 0, 0},
      {"t = 2^14 reached", [] { return Exp(11357); }, kNoValue, 6},
      {"far above", [] { return Exp(3e38f); }, kNoValue, 6},
  };
  CheckCases(std::begin(cases), std::end(cases));
  // Just above the lower limit the value is tiny but not zero, and no fault.
  EXPECT_TRUE(Exp(-11355).value() > Float80(0));
  EXPECT_TRUE(Exp(-11355).value() < TwoTo(-16380).value());
#ifdef QELN_LONG_DOUBLE_HOLDS_FLOAT80
  EXPECT_NEAR(ValueOf(Exp(1)), 2.71828182845904523536L, 0x1p-62L);
#endif
}

// The largest single is about 3.4 × 10^38. e^100, about 2.7 × 10^43, has t near 144 and fits an
// extended value easily, so its error 6 comes from Store and not from Exp.
TEST(ExpTest, BelowTheLimitOnlyTheStoreOverflows) {
  EXPECT_FLOAT_EQ(Store(Exp(88)), 1.6516363e38f);
  EXPECT_EQ(ErrorOf([] { Store(Exp(100)); }), 6);
}

// Sqrt lets −0 through because −0 < 0 is false, whereas Power(−0, 0.5) reads the sign bit and
// raises error 5.
TEST(TrigonometryTest, DomainsAndEdges) {
  const Case cases[] = {
      {"sin 2^31", [] { return Sin(TwoTo(31)); }, kNoValue, 5},
      {"sin -2^31", [] { return Sin(-TwoTo(31)); }, kNoValue, 5},
      {"cos 2^31", [] { return Cos(TwoTo(31)); }, kNoValue, 5},
      {"tan 2^31", [] { return Tan(TwoTo(31)); }, kNoValue, 5},
      {"tan -3e38", [] { return Tan(-3e38f); }, kNoValue, 5},
      {"sin -0", [] { return Sin(-0.0f); }, -0.0f, 0},
      {"cos 0", [] { return Cos(0); }, 1, 0},
      {"atan 0", [] { return Atan(0); }, 0, 0},
      {"atan -0", [] { return Atan(-0.0f); }, -0.0f, 0},
      {"sqrt 4", [] { return Sqrt(Extended(4)); }, 2, 0},
      {"sqrt -0", [] { return Sqrt(-0.0f); }, -0.0f, 0},
      {"sqrt -1", [] { return Sqrt(-1); }, kNoValue, 5},
      {"sqrt of a tiny negative", [] { return Sqrt(-1e-45f); }, kNoValue, 5},
  };
  CheckCases(std::begin(cases), std::end(cases));
}

// The reduction takes off about 1.37 × 10^9 quarter turns here, still below the 2^31 up to which
// its products are exact.
TEST(TrigonometryTest, JustBelowTheLimitIsNoFault) {
  const Extended below = TwoTo(31) - TwoTo(-32);  // the last value below
  EXPECT_EQ(ErrorOf([&] { Sin(below), Cos(-below); }), 0);
#ifdef QELN_LONG_DOUBLE_HOLDS_FLOAT80
  EXPECT_NEAR(ValueOf(Sin(below)), std::sin(ValueOf(below)), 1e-15L);
  EXPECT_NEAR(ValueOf(Cos(-below)), std::cos(ValueOf(below)), 1e-15L);
#endif
}

TEST(TrigonometryTest, TangentNextToHalfPiIsLargeAndFinite) {
  const float half_pi = 3.14159274f / 2;  // above π/2
  // The argument exceeds π/2 by about 4.37 × 10^−8. The reduction gives n = 1 and that remainder
  // r, and in an odd quadrant Tan returns −cos r / sin r, here about −1/r = −2.29 × 10^7.
  const long double t = ValueOf(Tan(half_pi));
  EXPECT_LT(t, -2.2e7L);
  EXPECT_GT(t, -2.4e7L);
}

#ifdef QELN_LONG_DOUBLE_HOLDS_FLOAT80

TEST(TrigonometryTest, ArctangentOnBothSidesOfOne) {
  const long double kPi = 3.14159265358979323846L;
  EXPECT_NEAR(ValueOf(Atan(1)), kPi / 4, 0x1p-63L);
  // The two values next to 1 fall on either side of the branch in Atan: 0.99999994 is evaluated
  // directly, 1.0000001 as π/2 − arctan(1/x).
  for (const float x : {0.5f, 0.99999994f, 1.0000001f, 3.0f, 1e30f}) {
    SCOPED_TRACE(x);
    EXPECT_NEAR(ValueOf(Atan(x)), std::atan(static_cast<long double>(x)),
                0x1p-62L);
    // Exact equality holds because Atan works on |x| and applies the sign last.
    EXPECT_EQ(ValueOf(Atan(-x)), -ValueOf(Atan(x)));
  }
}

#endif  // QELN_LONG_DOUBLE_HOLDS_FLOAT80

}  // namespace
}  // namespace model
