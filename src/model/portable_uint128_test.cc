// Tests of the two-halves 128-bit integer: worked products and quotients at
// the edges of the halves and of the digits (on every machine), and, where
// the compiler has unsigned __int128, every operation against it on
// generated values whose halves crowd the carries and the corrections of
// the long division.
#include "model/portable_uint128.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace model {
namespace {

using U = PortableUInt128;
constexpr uint64_t kAll = ~uint64_t{0};

testing::AssertionResult Is(U got, uint64_t high, uint64_t low) {
  if (got.high() == high && got.low() == low) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure()
         << std::hex << "got " << got.high() << ":" << got.low() << ", want "
         << high << ":" << low;
}

TEST(PortableUInt128Test, WorkedProductsQuotientsAndShifts) {
  // (2^64 − 1)^2 = 2^128 − 2^65 + 1.
  EXPECT_TRUE(Is(U(kAll) * kAll, kAll - 1, 1));
  EXPECT_TRUE(Is(U::FromHalves(1, 0) * U::FromHalves(1, 0), 0, 0));
  EXPECT_TRUE(Is(U(kAll) + 1, 1, 0));
  EXPECT_TRUE(Is(U(0) - 1, kAll, kAll));
  // 2^128 − 1 = 3 × 5 × 17 × 257 × 641 × 65537 × 274177 × 6700417 × ...
  EXPECT_TRUE(Is(U::FromHalves(kAll, kAll) / 3, 0x5555555555555555,
                 0x5555555555555555));
  EXPECT_TRUE(Is(U::FromHalves(kAll, kAll) % 641, 0, 0));
  // A divisor with its top bit set (no normalising shift), and one whose
  // top digit is small against the rest.
  EXPECT_TRUE(Is(U::FromHalves(kAll - 1, 1) / kAll, 0, kAll));
  EXPECT_TRUE(
      Is(U::FromHalves(0x7fffffff, 0) / 0x800000000001, 0, 0xfffffffdfffe));
  EXPECT_TRUE(Is(U::FromHalves(0x7fffffff, 0) % 0x800000000001, 0, 0x20002));
  EXPECT_TRUE(Is(U(1) << 127, uint64_t{1} << 63, 0));
  EXPECT_TRUE(Is(U::FromHalves(1, 0) >> 1, 0, uint64_t{1} << 63));
  EXPECT_TRUE(Is(U::FromHalves(5, 7) << 0, 5, 7));
  EXPECT_TRUE(Is(U::FromHalves(5, 7) >> 64, 0, 5));
  EXPECT_TRUE(U::FromHalves(1, 0) > U(kAll) && U(3) == 3 && !U(0));
}

#if defined(__SIZEOF_INT128__)

using Native = unsigned __int128;

U Of(Native x) {
  return U::FromHalves(static_cast<uint64_t>(x >> 64),
                       static_cast<uint64_t>(x));
}

testing::AssertionResult Same(const char* what, U got, Native want) {
  testing::AssertionResult same =
      Is(got, static_cast<uint64_t>(want >> 64), static_cast<uint64_t>(want));
  if (!same) same << " for " << what;
  return same;
}

// Halves with long runs of ones or zeros, small ones and random ones.
uint64_t Half(std::mt19937_64& random) {
  switch (random() % 5) {
    case 0:
      return random() >> (random() % 64);
    case 1:
      return kAll >> (random() % 64);
    case 2:
      return kAll << (random() % 64);
    case 3:
      return random() % 4;
    default:
      return random();
  }
}

TEST(PortableUInt128Test, EveryOperationMatchesTheCompilersOwn) {
  std::mt19937_64 random(128);
  for (int i = 0; i < 100000; ++i) {
    const Native a = Native{Half(random)} << 64 | Half(random);
    const Native b = Native{Half(random)} << 64 | Half(random);
    const int n = static_cast<int>(random() % 128);
    uint64_t d = Half(random);
    if (d == 0) d = 1;
    ASSERT_TRUE(Same("+", Of(a) + Of(b), a + b));
    ASSERT_TRUE(Same("-", Of(a) - Of(b), a - b));
    ASSERT_TRUE(Same("*", Of(a) * Of(b), a * b));
    ASSERT_TRUE(Same("/", Of(a) / d, a / d));
    ASSERT_TRUE(Same("%", Of(a) % d, a % d));
    ASSERT_TRUE(Same("<<", Of(a) << n, a << n));
    ASSERT_TRUE(Same(">>", Of(a) >> n, a >> n));
    ASSERT_TRUE(Same("|", Of(a) | Of(b), a | b));
    ASSERT_TRUE(Same("&", Of(a) & Of(b), a & b));
    ASSERT_EQ(Of(a) < Of(b), a < b);
    ASSERT_EQ(Of(a) == Of(b), a == b);
  }
}

#endif  // __SIZEOF_INT128__

}  // namespace
}  // namespace model
