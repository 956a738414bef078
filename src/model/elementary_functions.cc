// The sine, cosine, tangent, arctangent, exponential and general Power, from
// exactly rounded Float80 operations alone.
//
// Each function reduces its argument exactly or as a pair of extended
// numbers (double_extended.h), evaluates a short Taylor polynomial on the
// reduced argument and adds the small terms to the large ones last, so that
// its result is within about half a unit of the 64-bit significand (at least
// 63 correct bits):
// - e^x: x = k·ln 2/64 + r with |r| ≤ ln 2/128, 2^(k/64) from a table of
//   pairs and e^r − 1 of degree 7; 2^t for Power the same way, with
//   t = k/64 + r and e^(r ln 2);
// - log₂ b for Power: b = 2^e × m with m in [√½, √2], ln m = 2 atanh s with
//   s = (m − 1)/(m + 1), |s| ≤ 0.172, to s^27;
// - sine and cosine: x − n·π/2 with π/2 in four parts (the first three of
//   33 bits, so that n·part is exact for n < 2^31), then the series of sine
//   and cosine on |r| ≤ π/4 + a little, to r^23 and r^24; the tangent is
//   their quotient, taken as pairs;
// - arctangent on [0, 1]: arctan c + arctan((a − c)/(1 + a·c)) with c the
//   nearest multiple of 1/16 and arctan c from a table of pairs, to u^15.
// The edges and domains are the program's own and are decided first.
#include "model/elementary_functions.h"

#include <bit>
#include <cstdint>

#include "model/double_extended.h"
#include "model/float80_constants.h"

namespace model {
inline namespace QELN_FLOAT80_BACKEND {
namespace {

// The significand of √2, rounded.
constexpr uint64_t kSqrtTwoSignificand = 0xb504f333f9de6484;

Float80 Of(constants::Bits80 b) {
  return Float80::FromBits(b.significand, b.sign_exponent);
}
Pair PairOf(const constants::Bits80 (&b)[2]) { return {Of(b[0]), Of(b[1])}; }

// The constants, made once from their bit patterns.
struct Tables {
  Float80 half_pi = Of(constants::kHalfPi);
  Float80 log2e = Of(constants::kLog2E);
  Float80 log2e_low = Of(constants::kLog2ELow);
  Float80 ln2 = Of(constants::kLn2);
  Float80 ln2_low = Of(constants::kLn2Low);
  Float80 two_over_pi = Of(constants::kTwoOverPi);
  Float80 sixty_four_over_ln2 = Of(constants::kSixtyFourOverLn2);
  Float80 ln2_over_64_high = Of(constants::kLn2Over64High);
  Float80 ln2_over_64_low = Of(constants::kLn2Over64Low);
  Float80 half_pi_part[4] = {
      Of(constants::kHalfPiPart1), Of(constants::kHalfPiPart2),
      Of(constants::kHalfPiPart3), Of(constants::kHalfPiPart4)};
  Float80 inverse_factorial[26];
  Float80 inverse[32];
  Pair two_to_the_j64[64];
  Pair arctan_j16[17];
  // 1.5 × 2^63: added to a value below 2^62 in magnitude, it rounds it to an
  // integer, which the significand then holds plus 2^63 + 2^62.
  Float80 rounding_shift = Float80::FromBits(0xc000000000000000, 0x403e);
  Float80 trig_limit = Float80::FromBits(uint64_t{1} << 63, 16383 + 31);
  Float80 exponent_limit = Float80::FromBits(uint64_t{1} << 63, 16383 + 14);
  Float80 tiny = Float80::FromBits(uint64_t{1} << 63, 16383 - 33);

  Tables() {
    for (int i = 0; i < 26; ++i) {
      inverse_factorial[i] = Of(constants::kInverseFactorial[i]);
    }
    for (int i = 0; i < 32; ++i) inverse[i] = Of(constants::kInverse[i]);
    for (int j = 0; j < 64; ++j) {
      two_to_the_j64[j] = PairOf(constants::kTwoToTheJ64[j]);
    }
    for (int j = 0; j < 17; ++j)
      arctan_j16[j] = PairOf(constants::kArctanJ16[j]);
  }
};

const Tables& T() {
  static const Tables tables;
  return tables;
}

// The integer nearest to x, |x| < 2^62, as a value and as an integer.
struct Rounded {
  Float80 value;
  int64_t integer;
};
Rounded NearestInteger(Float80 x) {
  const Float80 shifted = x + T().rounding_shift;
  return {shifted - T().rounding_shift,
          static_cast<int64_t>(shifted.significand() - 0xc000000000000000)};
}

// 2^(hi + lo) for 0 < |hi| < 2^14 and |lo| within a unit of hi's last place.
Float80 TwoToThe(Float80 hi, Float80 lo) {
  const Tables& t = T();
  const Rounded k = NearestInteger(hi * Float80(64));
  const Float80 r = hi - k.value / Float80(64);  // exact
  // z = (r + lo) × ln 2 as a pair; |z| ≤ ln 2/128 and a little.
  const Pair p = TwoProduct(r, t.ln2);
  const Pair zz = FastTwoSum(p.hi, p.lo + (r * t.ln2_low + lo * t.ln2));
  const Float80 z = zz.hi;
  const Float80 z_low = zz.lo;
  // e^z − 1 = z + z_low + z²(1/2 + z/6 + ... + z^5/7!); z_low is below half
  // a unit of z, so that z·z_low falls below the result's last place.
  Float80 q = t.inverse_factorial[7];
  for (int n = 6; n >= 2; --n) q = q * z + t.inverse_factorial[n];
  const Float80 expm1 = z + (z_low + (z * z) * q);
  const Pair& power = t.two_to_the_j64[k.integer & 63];
  const Float80 value = power.hi + (power.lo + power.hi * expm1);
  return Scale(value, static_cast<int>(k.integer >> 6));
}

// The limits on t, then 2^(t + t_low).
template <class E>
E TwoToTheChecked(Float80 t, Float80 t_low) {
  if (t == Float80(0)) return E(1);
  if (Abs(t) >= T().exponent_limit) {
    if (t > Float80(0)) E::Overflow();
    return E(0);
  }
  return E::Checked(TwoToThe(t, t_low));
}

// log₂ b as a pair, for a finite b > 0.
Pair Log2(Float80 b) {
  const Tables& t = T();
  int e = BinaryExponent(b);
  // m = b / 2^e in [1, 2), then in [√½, √2).
  const bool subnormal = (b.sign_exponent() & 0x7fff) == 0;
  Float80 m = Float80::FromBits(
      b.significand() << (subnormal ? std::countl_zero(b.significand()) : 0),
      16383);
  if (m.significand() > kSqrtTwoSignificand) {
    m = Float80::FromBits(m.significand(), 16382);
    ++e;
  }
  const Float80 u = m - Float80(1);  // exact
  const Pair v = TwoSum(m, Float80(1));
  // s = u / v as a pair.
  const Float80 s = u / v.hi;
  const Pair sv = TwoProduct(s, v.hi);
  const Float80 s_low = (((u - sv.hi) - sv.lo) - s * v.lo) / v.hi;
  // ln m = 2s + 2s³(1/3 + s²/5 + ... + s^24/27).
  const Float80 w = s * s;
  Float80 q = t.inverse[27];
  for (int n = 25; n >= 3; n -= 2) q = q * w + t.inverse[n];
  const Pair ln =
      FastTwoSum(s * Float80(2), (s_low + s * (w * q)) * Float80(2));
  // log₂ m = ln m × log₂ e, then e added.
  const Pair l = TwoProduct(ln.hi, t.log2e);
  const Float80 l_low = l.lo + (ln.hi * t.log2e_low + ln.lo * t.log2e);
  const Pair sum = TwoSum(Float80(e), l.hi);
  return FastTwoSum(sum.hi, sum.lo + l_low);
}

// |base|^exponent for a base of +0 or more.
template <class E>
E PowerOfMagnitude(Float80 base, Float80 exponent) {
  if (base == Float80(0)) {
    if (exponent == Float80(0)) return E(1);
    if (exponent < Float80(0)) E::IllegalFunctionCall();
    return E(0);
  }
  const Pair l = Log2(base);
  const Float80 t = exponent * l.hi;
  if (t == Float80(0) || !(Abs(t) < T().exponent_limit)) {
    return TwoToTheChecked<E>(t, Float80(0));
  }
  const Pair p = TwoProduct(exponent, l.hi);
  return TwoToTheChecked<E>(t, p.lo + exponent * l.lo);
}

// x − n·π/2 as a pair and n modulo 4, for |x| < 2^31.
struct Reduced {
  Pair r;
  int quadrant;
};
Reduced ReduceByHalfPi(Float80 x) {
  const Tables& t = T();
  if (Abs(x) <= t.half_pi_part[0] * t.inverse[2]) {
    return {{x, Float80(0)}, 0};
  }
  const Rounded n = NearestInteger(x * t.two_over_pi);
  const Float80 a = x - n.value * t.half_pi_part[0];  // exact
  const Pair s1 = TwoSum(a, -(n.value * t.half_pi_part[1]));
  const Pair s2 = TwoSum(s1.hi, -(n.value * t.half_pi_part[2]));
  const Float80 low = (s1.lo + s2.lo) - n.value * t.half_pi_part[3];
  return {TwoSum(s2.hi, low), static_cast<int>(n.integer & 3)};
}

// sin r as a pair, for |r| ≤ π/4 and a little.
Pair SinOfReduced(Pair r) {
  const Tables& t = T();
  const Float80 z = r.hi * r.hi;
  // sin r = r + r³(−1/3! + z/5! − ... − z^10/23!).
  Float80 q = -t.inverse_factorial[23];
  for (int n = 21; n >= 3; n -= 2) {
    q = q * z +
        (((n / 2) & 1) ? -t.inverse_factorial[n] : t.inverse_factorial[n]);
  }
  const Float80 low = r.lo - (r.lo * z) * t.inverse[2];
  return FastTwoSum(r.hi, low + (r.hi * z) * q);
}

// cos r as a pair, for |r| ≤ π/4 and a little.
Pair CosOfReduced(Pair r) {
  const Tables& t = T();
  const Pair z = TwoProduct(r.hi, r.hi);
  const Float80 half_hi = z.hi * t.inverse[2];
  const Float80 half_lo = z.lo * t.inverse[2];
  // cos r = 1 − r²/2 + r⁴(1/4! − z/6! + ... + z^10/24!).
  Float80 q = t.inverse_factorial[24];
  for (int n = 22; n >= 4; n -= 2) {
    q = q * z.hi +
        (((n / 2) & 1) ? -t.inverse_factorial[n] : t.inverse_factorial[n]);
  }
  const Pair one_less = FastTwoSum(Float80(1), -half_hi);
  const Float80 low =
      ((one_less.lo - half_lo) - r.hi * r.lo) + (z.hi * z.hi) * q;
  return FastTwoSum(one_less.hi, low);
}

// The argument of a sine, cosine or tangent, below 2^31 in magnitude; a
// deferred pass goes on from 0 past one that is not.
template <class E>
Float80 TrigArgument(E x) {
  if (!(Abs(x.value()) < T().trig_limit)) {
    E::IllegalFunctionCall();
    return Float80(0);
  }
  return x.value();
}

// a / b of two pairs, rounded once more.
Float80 Quotient(Pair a, Pair b) {
  const Float80 q = a.hi / b.hi;
  const Pair p = TwoProduct(q, b.hi);
  const Float80 rest = (((a.hi - p.hi) - p.lo) + a.lo) - q * b.lo;
  return q + rest / b.hi;
}

// arctan a for a in [0, 1].
Float80 ArctanOfUnit(Float80 a) {
  const Tables& t = T();
  const Rounded j = NearestInteger(a * Float80(16));
  const Float80 c = j.value * t.inverse[16];
  const Float80 numerator = a - c;  // exact
  const Pair ac = TwoProduct(a, c);
  const Pair denominator = FastTwoSum(Float80(1), ac.hi);
  const Float80 denominator_low = denominator.lo + ac.lo;
  const Float80 u = numerator / denominator.hi;
  const Pair ud = TwoProduct(u, denominator.hi);
  const Float80 u_low =
      (((numerator - ud.hi) - ud.lo) - u * denominator_low) / denominator.hi;
  // arctan u = u + u³(−1/3 + w/5 − ... − w^6/15), w = u².
  const Float80 w = u * u;
  Float80 q = -t.inverse[15];
  for (int n = 13; n >= 3; n -= 2) {
    q = q * w + (((n / 2) & 1) ? -t.inverse[n] : t.inverse[n]);
  }
  const Float80 tail = u_low + (u * w) * q;
  const Pair& base = t.arctan_j16[j.integer];
  const Pair sum = TwoSum(base.hi, u);
  return sum.hi + (((sum.lo + base.lo) + tail));
}

}  // namespace

template <FaultChecks kChecks>
ExtendedOf<kChecks> Sin(ExtendedOf<kChecks> x) {
  using E = ExtendedOf<kChecks>;
  const Float80 v = TrigArgument(x);
  if (Abs(v) < T().tiny) return E::Exactly(v);
  const Reduced red = ReduceByHalfPi(v);
  const Pair p = (red.quadrant & 1) ? CosOfReduced(red.r) : SinOfReduced(red.r);
  const Float80 s = p.hi + p.lo;
  return E::Exactly(red.quadrant & 2 ? -s : s);
}

template <FaultChecks kChecks>
ExtendedOf<kChecks> Cos(ExtendedOf<kChecks> x) {
  using E = ExtendedOf<kChecks>;
  const Float80 v = TrigArgument(x);
  if (Abs(v) < T().tiny) return E(1);
  const Reduced red = ReduceByHalfPi(v);
  const Pair p = (red.quadrant & 1) ? SinOfReduced(red.r) : CosOfReduced(red.r);
  const Float80 c = p.hi + p.lo;
  return E::Exactly(((red.quadrant + 1) & 2) ? -c : c);
}

template <FaultChecks kChecks>
ExtendedOf<kChecks> Tan(ExtendedOf<kChecks> x) {
  using E = ExtendedOf<kChecks>;
  const Float80 v = TrigArgument(x);
  if (Abs(v) < T().tiny) return E::Exactly(v);
  const Reduced red = ReduceByHalfPi(v);
  const Pair s = SinOfReduced(red.r);
  const Pair c = CosOfReduced(red.r);
  if (red.quadrant & 1) return E::Checked(-Quotient(c, s));
  return E::Checked(Quotient(s, c));
}

template <FaultChecks kChecks>
ExtendedOf<kChecks> Atan(ExtendedOf<kChecks> x) {
  using E = ExtendedOf<kChecks>;
  Float80 a = Abs(x.value());
  if (!(a == a)) {  // the model never passes a NaN
    E::Overflow();
    a = Float80(0);
  }
  const Float80 r = a < Float80(1) ? ArctanOfUnit(a)
                                   : T().half_pi - ArctanOfUnit(Float80(1) / a);
  return E::Exactly(SignBit(x.value()) ? -r : r);
}

template <FaultChecks kChecks>
ExtendedOf<kChecks> Exp(ExtendedOf<kChecks> x) {
  using E = ExtendedOf<kChecks>;
  const Tables& t = T();
  const Float80 v = x.value();
  const Float80 t_value = v * t.log2e;
  if (t_value == Float80(0) || !(Abs(t_value) < t.exponent_limit)) {
    return TwoToTheChecked<E>(t_value, Float80(0));
  }
  // e^v = 2^(k/64) × e^r, r = v − k·ln 2/64 as a pair: the product with the
  // 42-bit part and the difference are exact (|k| < 2^21).
  const Rounded k = NearestInteger(v * t.sixty_four_over_ln2);
  const Pair r =
      TwoSum(v - k.value * t.ln2_over_64_high, -(k.value * t.ln2_over_64_low));
  // e^r − 1 = r + r_low + r²(1/2 + r/6 + ... + r^5/7!).
  Float80 q = t.inverse_factorial[7];
  for (int n = 6; n >= 2; --n) q = q * r.hi + t.inverse_factorial[n];
  const Float80 expm1 = r.hi + (r.lo + (r.hi * r.hi) * q);
  const Pair& power = t.two_to_the_j64[k.integer & 63];
  const Float80 value = power.hi + (power.lo + power.hi * expm1);
  return E::Checked(Scale(value, static_cast<int>(k.integer >> 6)));
}

template <FaultChecks kChecks>
ExtendedOf<kChecks> PowerOfAnyExponent(ExtendedOf<kChecks> base,
                                       ExtendedOf<kChecks> exponent) {
  using E = ExtendedOf<kChecks>;
  const Float80 b = base.value();
  const Float80 y = exponent.value();
  if (!b.IsFinite()) {  // the model never passes one
    E::Overflow();
    return E(0);
  }
  if (!SignBit(b)) return PowerOfMagnitude<E>(b, y);
  if (y == Float80(0)) return E(1);
  if (!IsWhole(y) || BinaryExponent(y) >= 64) {
    E::IllegalFunctionCall();
    return E(0);
  }
  const E magnitude = PowerOfMagnitude<E>(-b, y);
  return IsOdd(y) ? -magnitude : magnitude;
}

#define QELN_DEFINE_FUNCTIONS_OF(kChecks)                          \
  template ExtendedOf<kChecks> Sin<kChecks>(ExtendedOf<kChecks>);  \
  template ExtendedOf<kChecks> Cos<kChecks>(ExtendedOf<kChecks>);  \
  template ExtendedOf<kChecks> Tan<kChecks>(ExtendedOf<kChecks>);  \
  template ExtendedOf<kChecks> Atan<kChecks>(ExtendedOf<kChecks>); \
  template ExtendedOf<kChecks> Exp<kChecks>(ExtendedOf<kChecks>);  \
  template ExtendedOf<kChecks> PowerOfAnyExponent<kChecks>(        \
      ExtendedOf<kChecks>, ExtendedOf<kChecks>);
QELN_DEFINE_FUNCTIONS_OF(FaultChecks::kEachOperation)
QELN_DEFINE_FUNCTIONS_OF(FaultChecks::kEndOfPass)
#undef QELN_DEFINE_FUNCTIONS_OF

}  // namespace QELN_FLOAT80_BACKEND
}  // namespace model
