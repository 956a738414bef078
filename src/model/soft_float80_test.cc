// Tests of the software extended arithmetic: worked edge cases with their
// exact bits and flags (on every machine), and, where the machine has an x87
// unit, every operation against the unit on generated operands that crowd
// the places where rounding, subnormals, overflow and NaNs decide, on the
// compiler's 128-bit integers and on PortableUInt128 both.
#include "model/soft_float80.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

#include "model/float80.h"
#include "model/x87_float80.h"

namespace model {
namespace {

using S = SoftFloat80;

// The 64-bit significand keeps its leading bit explicitly in bit 63. This one pattern is 1.0 with
// exponent field 16383, a power of two with other normal exponents, and infinity with 0x7fff.
constexpr uint64_t kOne = uint64_t{1} << 63;
// Bits 63 and 62 set: bit 62 tells a quiet NaN from a signalling one. With sign and exponent
// 0xffff this is the NaN that the invalid operations below are expected to give.
constexpr uint64_t kQuietNaN = 0xc000000000000000;

S B(uint64_t significand, uint16_t sign_exponent) {
  return S::FromBits(significand, sign_exponent);
}
// n must lie in −16382 to 16383 so that the exponent field stays that of a normal number.
// Pow2(-64) has the field 16319, for instance.
S Pow2(int n) { return B(kOne, static_cast<uint16_t>(16383 + n)); }

struct OpCase {
  const char* what;
  S (*op)(S, S);
  S a, b;
  uint64_t significand;
  uint16_t sign_exponent;
  // The complete set of flags expected, compared for equality, so an extra flag fails a case as
  // much as a missing one. Inexact results such as 1 ÷ 3 expect 0: rounding alone is not a fault.
  unsigned flags;
};

S Add(S a, S b) { return a + b; }
S Sub(S a, S b) { return a - b; }
S Mul(S a, S b) { return a * b; }
S Div(S a, S b) { return a / b; }
// Ignores its second operand, so that the square root fits the two-operand pointer in OpCase.
S Root(S a, S) { return Sqrt(a); }

TEST(SoftFloat80Test, EdgeCasesGiveTheBitsAndFlagsOfTheX87) {
  const S one = 1;
  const S max = B(~uint64_t{0}, 0x7ffe);
  // This is 2^-16445. Its root is √2 × 2^-8223, so the case below expects the significand of √2
  // with the exponent field 16383 − 8223 = 0x1fe0.
  const S min_subnormal = B(1, 0);
  // Bit 62 is clear, which makes it signalling. Quieting sets that bit and keeps the payload 5.
  const S signalling = B(kOne | 5, 0x7fff);
  // The two quiet NaNs differ in sign as well as payload, so the expected sign shows which operand
  // was passed on.
  const S quiet_small = B(kQuietNaN | 3, 0xffff);
  const S quiet_large = B(kQuietNaN | 9, 0x7fff);
  // One unit in the last place of 1 is 2^-63. Adding 2^-64 is half a unit and falls back to the
  // even kOne; adding 3·2^-64 is one and a half units, halfway between kOne | 1 and kOne | 2, and
  // goes to the even kOne | 2.
  const OpCase cases[] = {
      {"1 + 2^-64 is a tie, to even", Add, one, Pow2(-64), kOne, 0x3fff, 0},
      {"1 + 3·2^-64 rounds up", Add, one, Pow2(-64) * S(3), kOne | 2, 0x3fff,
       0},
      {"x − x is +0", Sub, S(5), S(5), 0, 0, 0},
      {"−0 + −0 is −0", Add, S(-0.0f), S(-0.0f), 0, 0x8000, 0},
      {"max + max overflows", Add, max, max, kOne, 0x7fff, kFlagOverflow},
      {"∞ − ∞ is invalid", Sub, B(kOne, 0x7fff), B(kOne, 0x7fff), kQuietNaN,
       0xffff, kFlagInvalid},
      {"a subnormal product", Mul, B(uint64_t{1} << 45, 0), S(0.75f),
       uint64_t{3} << 43, 0, 0},
      {"the smallest subnormal halved is a tie to 0", Mul, min_subnormal,
       S(0.5f), 0, 0, 0},
      {"three halves of it round to 2", Mul, min_subnormal, S(1.5f), 2, 0, 0},
      {"rounding up into the normal range", Mul, B(~uint64_t{0} >> 1, 0),
       S(1) + Pow2(-63), kOne, 1, 0},
      {"0 × ∞ is invalid", Mul, S(0), B(kOne, 0x7fff), kQuietNaN, 0xffff,
       kFlagInvalid},
      {"5 ÷ −0 divides by zero", Div, S(5), S(-0.0f), kOne, 0xffff,
       kFlagDivideByZero},
      {"0 ÷ 0 is invalid", Div, S(0), S(0), kQuietNaN, 0xffff, kFlagInvalid},
      {"1 ÷ 3", Div, one, S(3), 0xaaaaaaaaaaaaaaab, 0x3ffd, 0},
      {"2 ÷ 3", Div, S(2), S(3), 0xaaaaaaaaaaaaaaab, 0x3ffe, 0},
      {"√2", Root, S(2), S(0), 0xb504f333f9de6484, 0x3fff, 0},
      {"√−0 is −0", Root, S(-0.0f), S(0), 0, 0x8000, 0},
      {"√−1 is invalid", Root, S(-1), S(0), kQuietNaN, 0xffff, kFlagInvalid},
      {"√ of the smallest subnormal", Root, min_subnormal, S(0),
       0xb504f333f9de6484, 0x1fe0, 0},
      {"a signalling NaN is quieted", Add, signalling, one, kQuietNaN | 5,
       0x7fff, kFlagInvalid},
      {"of two quiet NaNs the larger significand", Mul, quiet_small,
       quiet_large, kQuietNaN | 9, 0x7fff, 0},
      {"a quiet NaN before a signalling one", Add, signalling, quiet_small,
       kQuietNaN | 3, 0xffff, kFlagInvalid},
  };
  for (const OpCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The flags are sticky, and building the operands may have raised some, so they are cleared
    // right before the operation.
    S::ClearFaultFlags();
    const S r = c.op(c.a, c.b);
    // Bits are compared rather than values, because == holds between +0 and −0 and fails for a NaN
    // against itself.
    EXPECT_EQ(r.significand(), c.significand);
    EXPECT_EQ(r.sign_exponent(), c.sign_exponent);
    EXPECT_EQ(S::FaultFlags(), c.flags);
  }
}

TEST(SoftFloat80Test, StoringToSingle) {
  struct Case {
    const char* what;
    S value;
    uint32_t bits;
    unsigned flags;
  };
  // The largest single is 2^128 − 2^104, so the tie with 2^128 lies at 2^128 − 2^103, and to even
  // means overflow. Taking off 2^64, one extended unit at that size, must already give the largest
  // single.
  const Case cases[] = {
      // (1 + 2^-24) + 2^-70 is 1 + 2^-24 in extended, a tie in single.
      {"the tie after an extended sum", (S(1) + Pow2(-24)) + Pow2(-70),
       0x3f800000, 0},
      {"above the tie", S(1) + Pow2(-24) + Pow2(-60), 0x3f800001, 0},
      {"273.15 back", S(273.15f), std::bit_cast<uint32_t>(273.15f), 0},
      {"just below the overflow point", Pow2(128) - Pow2(103) - Pow2(64),
       0x7f7fffff, 0},
      {"the overflow point", Pow2(128) - Pow2(103), 0x7f800000, kFlagOverflow},
      {"negative overflow", -Pow2(200), 0xff800000, kFlagOverflow},
      {"the smallest subnormal", Pow2(-149), 1, 0},
      {"half of it is a tie to 0", Pow2(-150), 0, 0},
      {"a little more rounds up", Pow2(-150) + Pow2(-170), 1, 0},
      {"far below", -Pow2(-16000), 0x80000000, 0},
      {"a quiet NaN keeps its top bits",
       B(kQuietNaN | (uint64_t{7} << 40), 0x7fff), 0x7fc00007, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    S::ClearFaultFlags();
    EXPECT_EQ(std::bit_cast<uint32_t>(ToFloat(c.value)), c.bits);
    EXPECT_EQ(S::FaultFlags(), c.flags);
  }
}

TEST(SoftFloat80Test, ConversionsComparisonsAndWholeNumbers) {
  // 1e-45f is the smallest single subnormal, 2^-149, which is a normal number in the wider
  // exponent range.
  EXPECT_EQ(S(1e-45f).sign_exponent(), 16383 - 149);
  // 7 is 1.75 × 2^2: its top bit moves from bit 2 to bit 63, and the exponent is 2 above the bias.
  EXPECT_EQ(S(-7).significand(), uint64_t{7} << 61);
  EXPECT_EQ(S(-7).sign_exponent(), 0x8000 | (16383 + 2));
  S::ClearFaultFlags();
  const S quieted = S(std::bit_cast<float>(0x7f800001u));
  // A single's fraction moves up 40 bits, so payload bit 0 lands on bit 40, and the conversion
  // also sets the quiet bit.
  EXPECT_EQ(quieted.significand(), kQuietNaN | (uint64_t{1} << 40));
  EXPECT_EQ(S::FaultFlags(), kFlagInvalid);

  const S nan = S(0) / S(0);
  EXPECT_FALSE(nan == nan);
  // Every ordered comparison with a NaN is false, so >= cannot be written as the negation of <.
  EXPECT_FALSE(nan < S(1) || nan >= S(1));
  EXPECT_TRUE(S(0) == S(-0.0f));
  EXPECT_TRUE(S(-3) < S(-2) && S(-2) < S(-0.0f) && S(0) < B(32, 0));
  EXPECT_TRUE(Scale(S(3), -16446) == B(2, 0));  // 1.5 × 2^-16445, to even
  EXPECT_TRUE(Scale(S(1), 20000) == B(kOne, 0x7fff));

  EXPECT_TRUE(IsWhole(S(-4)) && IsWhole(S(0)) && IsWhole(Pow2(70)));
  EXPECT_FALSE(IsWhole(S(2.5f)) || IsWhole(Pow2(-1)) || IsWhole(nan));
  // 2^63 + 1 needs all 64 bits, with its units digit in bit 0. From 2^64 on, neighbouring values
  // are at least 2 apart, so none is odd.
  EXPECT_TRUE(IsOdd(S(-3)) && IsOdd(Pow2(63) + S(1)));
  EXPECT_FALSE(IsOdd(S(4)) || IsOdd(Pow2(64)) || IsOdd(S(0)) || IsOdd(S(1.5f)));
}

#ifdef QELN_HAVE_X87

#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
constexpr int kPairs = 1000000;
#else
constexpr int kPairs = 50000;
#endif

// Operands that crowd the edges: significands with long runs of ones or
// zeros, exponents next to each other, at the ends of the range, subnormals,
// zeros, infinities and NaNs.
class OperandMaker {
 public:
  // Picks an exponent by weighted choice, adjusts the pair to a proper encoding and adds a random
  // sign. Six of the twenty choices place the operand near `other`, where sums cancel or round.
  S Next(S other) {
    uint64_t s = Significand();
    int e;
    switch (random_() % 20) {
      case 0:
      case 1:
      case 2:
      case 3:
      case 4:
      case 5:
        // Offsets run from −65 to 64, which covers every alignment of two 64-bit significands and
        // the step just past it.
        e = (other.sign_exponent() & 0x7fff) + int(random_() % 130) - 65;
        break;
      case 6:
      case 7:
      case 8:
      case 9:
        e = int(random_() % 0x7fff);
        break;
      case 10:
      case 11:
        e = 16383 + int(random_() % 200) - 100;
        break;
      case 12:
      case 13:
        e = int(random_() % 70);
        break;
      case 14:
      case 15:
        e = 0x7ffe - int(random_() % 70);
        break;
      case 16:
        e = 0;
        // Bit 63 is set before the shift of 1 to 63 places, so the subnormal has any length down
        // to one bit but is not zero.
        s >>= 1 + random_() % 63;
        break;
      case 17:
        e = 0x7fff;
        s = kOne | ((random_() & 1) ? random_() >> 1 : 0);
        // Sets the quiet bit in a third of the cases, which also turns an infinity into a quiet
        // NaN; the rest stay infinities or NaNs of either kind.
        if (random_() % 3 == 0) s |= uint64_t{1} << 62;
        break;
      case 18:
        e = 0;
        s = 0;
        break;
      default:
        e = 16383 + int(random_() % 40);
        s = kOne | ((random_() >> 20) << 20);
    }
    // An offset from a neighbour near either end can leave the 15-bit field, so it is brought back
    // to the nearest end.
    if (e < 0) e = 0;
    if (e > 0x7fff) e = 0x7fff;
    // With exponent 0 the leading bit must be clear for an ordinary subnormal, so a full
    // significand is moved down by one.
    if (e == 0 && (s >> 63)) s >>= 1;
    if (e != 0 && e != 0x7fff) s |= kOne;
    const uint16_t sign = (random_() & 1) ? 0x8000 : 0;
    return B(s, static_cast<uint16_t>(sign | e));
  }
  uint64_t Bits() { return random_(); }

 private:
  // Every branch returns bit 63 set. The shifted ones leave runs of zeros at the bottom, or zeros
  // and then ones after the leading bit.
  uint64_t Significand() {
    switch (random_() % 6) {
      case 0:
        return random_() | kOne;
      case 1:
        return kOne | (random_() % 4);
      case 2:
        return ~uint64_t{0} - random_() % 4;
      case 3:
        return kOne | (random_() << (random_() % 64));
      case 4:
        return kOne | (~uint64_t{0} >> (random_() % 64));
      default:
        return (random_() >> (random_() % 64)) | kOne;
    }
  }
  // The fixed seed makes each run draw the same operands, so a failure can be repeated.
  std::mt19937_64 random_{20260101};
};

// The same arithmetic on the integers of the 32-bit machines.
using P = BasicSoftFloat80<PortableUInt128>;

// Moves a number between implementations by its bits, so that NaN payloads and signalling NaNs
// arrive unchanged.
template <class F, class G>
F On(G x) {
  return F::FromBits(x.significand(), x.sign_exponent());
}
X87Float80 OnX87(S x) { return On<X87Float80>(x); }

// The same bits and the same flags.
testing::AssertionResult Same(const char* what, S a, S b, S soft,
                              X87Float80 x87, unsigned soft_flags,
                              unsigned x87_flags) {
  if (soft.significand() == x87.significand() &&
      soft.sign_exponent() == x87.sign_exponent() && soft_flags == x87_flags) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure()
         << what << std::hex << " of " << a.significand() << ":"
         << a.sign_exponent() << " and " << b.significand() << ":"
         << b.sign_exponent() << ": soft " << soft.significand() << ":"
         << soft.sign_exponent() << " flags " << soft_flags << ", x87 "
         << x87.significand() << ":" << x87.sign_exponent() << " flags "
         << x87_flags;
}

TEST(SoftFloat80Test, EveryOperationMatchesTheX87Unit) {
  OperandMaker make;
  S previous = 1;
  int failures = 0;
  // Stops after ten failed operations, so that one mistake does not print a message for every
  // pair.
  for (int i = 0; i < kPairs && failures < 10; ++i) {
    const S a = make.Next(previous), b = make.Next(a);
    previous = b;
    // Three pairs in four scale by −200 to 199, the fourth by −35000 to 34999. The wide range
    // passes the limits −16382 and 16383, beyond which X87Float80 scales with fscale.
    const int shift = (i & 3) ? int(make.Bits() % 400) - 200
                              : int(make.Bits() % 70000) - 35000;
    // Generic lambdas without captures convert to a plain function pointer for each number type,
    // so one definition drives all three implementations.
    constexpr auto kAdd = [](auto x, auto y, int) { return x + y; };
    constexpr auto kSubtract = [](auto x, auto y, int) { return x - y; };
    constexpr auto kMultiply = [](auto x, auto y, int) { return x * y; };
    constexpr auto kDivide = [](auto x, auto y, int) { return x / y; };
    constexpr auto kRoot = [](auto x, auto, int) { return Sqrt(x); };
    constexpr auto kScale = [](auto x, auto, int n) { return Scale(x, n); };
    struct {
      const char* what;
      S (*soft)(S, S, int);
      P (*portable)(P, P, int);
      X87Float80 (*x87)(X87Float80, X87Float80, int);
    } const ops[] = {
        {"+", kAdd, kAdd, kAdd},
        {"-", kSubtract, kSubtract, kSubtract},
        {"*", kMultiply, kMultiply, kMultiply},
        {"/", kDivide, kDivide, kDivide},
        {"sqrt", kRoot, kRoot, kRoot},
        {"scale", kScale, kScale, kScale},
    };
    for (const auto& op : ops) {
      S::ClearFaultFlags();
      P::ClearFaultFlags();
      X87Float80::ClearFaultFlags();
      const S soft = op.soft(a, b, shift);
      const P portable = op.portable(On<P>(a), On<P>(b), shift);
      X87Float80 x87 = op.x87(OnX87(a), OnX87(b), shift);
      // Forces the result into memory before the status is read; otherwise the compiler could
      // delay the operation past the reading of its flags.
      asm volatile("" : "+m"(x87));
      const unsigned x87_flags = X87Float80::FaultFlags();
      const testing::AssertionResult same =
          Same(op.what, a, b, soft, x87, S::FaultFlags(), x87_flags);
      const testing::AssertionResult same_portable =
          Same(op.what, a, b, On<S>(portable), x87, P::FaultFlags(), x87_flags);
      EXPECT_TRUE(same);
      EXPECT_TRUE(same_portable) << " (on PortableUInt128)";
      // Counts an operation once, even when both integer forms differ from the unit.
      failures += !same || !same_portable;
    }
    S::ClearFaultFlags();
    X87Float80::ClearFaultFlags();
    const float soft_single = ToFloat(a);
    float x87_single = ToFloat(OnX87(a));
    asm volatile("" : "+m"(x87_single));
    EXPECT_EQ(std::bit_cast<uint32_t>(soft_single),
              std::bit_cast<uint32_t>(x87_single));
    EXPECT_EQ(S::FaultFlags(), X87Float80::FaultFlags());

    const float single =
        std::bit_cast<float>(static_cast<uint32_t>(make.Bits()));
    // Any 32 random bits are a single, so this conversion also meets subnormals, infinities and
    // signalling NaNs.
    S::ClearFaultFlags();
    X87Float80::ClearFaultFlags();
    const S soft_wide = single;
    X87Float80 x87_wide = single;
    asm volatile("" : "+m"(x87_wide));
    EXPECT_TRUE(Same("from single", S(0), S(0), soft_wide, x87_wide,
                     S::FaultFlags(), X87Float80::FaultFlags()));
    // An int fits in the 64-bit significand exactly, so there is no flag to compare and zeros are
    // passed.
    const int integer = static_cast<int>(make.Bits());
    EXPECT_TRUE(Same("from integer", S(0), S(0), S(integer),
                     X87Float80(integer), 0, 0));
    // Operands may be NaNs, for which all three must be false. Only the truth values are compared;
    // flags left behind are cleared before the next operation.
    EXPECT_EQ(a < b, OnX87(a) < OnX87(b));
    EXPECT_EQ(a <= b, OnX87(a) <= OnX87(b));
    EXPECT_EQ(a == b, OnX87(a) == OnX87(b));
  }
  EXPECT_EQ(failures, 0);
}

#endif  // QELN_HAVE_X87

}  // namespace
}  // namespace model
