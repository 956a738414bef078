// The 80-bit extended format in software, on integers alone.
//
// SoftFloat80 gives the same bits as the x87 unit with 64-bit precision and
// rounding to nearest, ties to even, for every operation the model uses: the
// four operations and the square root (exactly rounded, subnormal results
// included), conversions from single and integer and back to single,
// comparison, negation, scaling by a power of two, and the NaN rules of the
// x87 (an invalid operation gives the negative quiet NaN with significand
// 0xC000000000000000; a NaN operand is passed on quieted, of two the one with
// the larger significand). Like the x87 status word it keeps sticky flags
// for invalid operations, division by zero and overflow.
//
// A value is the x87 register image: a 64-bit significand with its explicit
// integer bit and a 16-bit sign and biased exponent. Encodings that the x87
// calls unsupported (an integer bit that disagrees with the exponent) are
// never made here and are not handled.
//
// The wide intermediate values are unsigned 128-bit integers: the
// compiler's own where it has them, PortableUInt128 elsewhere (the 32-bit
// machines). Both give every bit the same, which the tests hold.
#ifndef QELN_MODEL_SOFT_FLOAT80_H_
#define QELN_MODEL_SOFT_FLOAT80_H_

#include <bit>
#include <cstdint>
#include <utility>

#include "model/float80_flags.h"
#include "model/portable_uint128.h"

namespace model {

template <class Wide>
class BasicSoftFloat80 {
 public:
  constexpr BasicSoftFloat80() = default;
  constexpr BasicSoftFloat80(float f)
      : BasicSoftFloat80(FromFloat(f)) {}                              // NOLINT
  constexpr BasicSoftFloat80(int i) : BasicSoftFloat80(FromInt(i)) {}  // NOLINT

  static constexpr BasicSoftFloat80 FromBits(uint64_t significand,
                                             uint16_t sign_exponent) {
    BasicSoftFloat80 x;
    x.sig_ = significand;
    x.se_ = sign_exponent;
    return x;
  }
  constexpr uint64_t significand() const { return sig_; }
  constexpr uint16_t sign_exponent() const { return se_; }

  friend BasicSoftFloat80 operator+(BasicSoftFloat80 a, BasicSoftFloat80 b) {
    return AddSigned(a, b, false);
  }
  friend BasicSoftFloat80 operator-(BasicSoftFloat80 a, BasicSoftFloat80 b) {
    return AddSigned(a, b, true);
  }
  friend constexpr BasicSoftFloat80 operator-(BasicSoftFloat80 a) {
    return FromBits(a.sig_, a.se_ ^ 0x8000);
  }
  // Also, as friends below: operator*, operator/, Sqrt, Scale (a × 2^n with
  // one rounding) and ToFloat (rounded to single precision; beyond its range
  // infinite, with the overflow flag raised).

  // Comparisons as the IEEE ones: false when either side is a NaN, and
  // −0 equal to +0.
  friend bool operator==(BasicSoftFloat80 a, BasicSoftFloat80 b) {
    return Compare(a, b) == 0;
  }
  friend bool operator<(BasicSoftFloat80 a, BasicSoftFloat80 b) {
    return Compare(a, b) == -1;
  }
  friend bool operator<=(BasicSoftFloat80 a, BasicSoftFloat80 b) {
    const int c = Compare(a, b);
    return c == -1 || c == 0;
  }
  friend bool operator>(BasicSoftFloat80 a, BasicSoftFloat80 b) {
    return b < a;
  }
  friend constexpr bool SignBit(BasicSoftFloat80 a) { return a.sign(); }
  friend constexpr BasicSoftFloat80 Abs(BasicSoftFloat80 a) {
    return FromBits(a.sig_, a.se_ & 0x7fff);
  }
  /// Neither infinite nor a NaN.
  constexpr bool IsFinite() const { return biased() != 0x7fff; }
  friend bool operator>=(BasicSoftFloat80 a, BasicSoftFloat80 b) {
    return b <= a;
  }

  /// The raised fault flags among kFaultFlags.
  static unsigned FaultFlags() { return Flags(); }
  /// The same: every operation is this arithmetic's own.
  static unsigned ExtendedFaultFlags() { return Flags(); }
  static void ClearFaultFlags() { Flags() = 0; }

  static unsigned& Flags() {
    static thread_local unsigned flags = 0;
    return flags;
  }

 private:
  using u128 = Wide;
  static constexpr int kBias = 16383;
  static constexpr int kMinExponent = 1 - kBias;  // of the smallest normal
  static constexpr uint64_t kIntegerBit = uint64_t{1} << 63;
  static constexpr uint64_t kQuietBit = uint64_t{1} << 62;

  constexpr int biased() const { return se_ & 0x7fff; }
  constexpr bool sign() const { return (se_ >> 15) != 0; }
  constexpr bool IsNaN() const { return biased() == 0x7fff && (sig_ << 1); }
  constexpr bool IsInf() const { return biased() == 0x7fff && !(sig_ << 1); }
  constexpr bool IsZero() const { return sig_ == 0 && biased() != 0x7fff; }

  static constexpr BasicSoftFloat80 Zero(bool sign) {
    return FromBits(0, sign ? 0x8000 : 0);
  }
  static constexpr BasicSoftFloat80 Inf(bool sign) {
    return FromBits(kIntegerBit, sign ? 0xffff : 0x7fff);
  }
  static BasicSoftFloat80 DefaultNaN() {
    Flags() |= kFlagInvalid;
    return FromBits(kIntegerBit | kQuietBit, 0xffff);
  }

  // The x87 choice among NaN operands, quieted; a signalling one raises the
  // invalid flag.
  static BasicSoftFloat80 PropagateNaN(BasicSoftFloat80 a, BasicSoftFloat80 b) {
    const bool a_nan = a.IsNaN(), b_nan = b.IsNaN();
    const bool a_signals = a_nan && !(a.sig_ & kQuietBit);
    const bool b_signals = b_nan && !(b.sig_ & kQuietBit);
    if (a_signals || b_signals) Flags() |= kFlagInvalid;
    BasicSoftFloat80 r;
    if (a_nan && b_nan) {
      if (a_signals != b_signals) {
        r = a_signals ? b : a;
      } else if (a.sig_ != b.sig_) {
        r = (a.sig_ & ~kQuietBit) > (b.sig_ & ~kQuietBit) ? a : b;
      } else {
        r = a.sign() ? b : a;
      }
    } else {
      r = a_nan ? a : b;
    }
    r.sig_ |= kQuietBit;
    return r;
  }
  static BasicSoftFloat80 PropagateNaN(BasicSoftFloat80 a) {
    return PropagateNaN(a, a);
  }

  // A finite non-zero value as m × 2^(e − 63), m with its top bit set.
  struct Unpacked {
    bool sign;
    int e;
    uint64_t m;
  };
  static constexpr Unpacked Unpack(BasicSoftFloat80 a) {
    if (a.biased() != 0) return {a.sign(), a.biased() - kBias, a.sig_};
    const int shift = std::countl_zero(a.sig_);
    return {a.sign(), kMinExponent - shift, a.sig_ << shift};
  }

  // The value m × 2^(e − 127), m with its top bit set and any bits lost
  // before folded into its lowest bit, rounded to nearest even.
  static BasicSoftFloat80 RoundPack(bool sign, int e, u128 m) {
    if (e < kMinExponent) {
      const int shift = kMinExponent - e;
      if (shift >= 128) {
        m = m != 0;
      } else {
        m = (m >> shift) | ((m & ((u128{1} << shift) - 1)) != 0);
      }
      e = kMinExponent;
    }
    uint64_t high = static_cast<uint64_t>(m >> 64);
    const uint64_t low = static_cast<uint64_t>(m);
    if (low > kIntegerBit || (low == kIntegerBit && (high & 1))) {
      if (++high == 0) {
        high = kIntegerBit;
        ++e;
      }
    }
    if (high == 0) return Zero(sign);
    const int biased_exponent = (high & kIntegerBit) ? e + kBias : 0;
    if (biased_exponent >= 0x7fff) {
      Flags() |= kFlagOverflow;
      return Inf(sign);
    }
    return FromBits(
        high, static_cast<uint16_t>((sign ? 0x8000 : 0) | biased_exponent));
  }

  static int HighestBit(u128 m) {
    const uint64_t high = static_cast<uint64_t>(m >> 64);
    return high != 0 ? 127 - std::countl_zero(high)
                     : 63 - std::countl_zero(static_cast<uint64_t>(m));
  }

  static BasicSoftFloat80 AddSigned(BasicSoftFloat80 a, BasicSoftFloat80 b,
                                    bool subtract) {
    if (a.IsNaN() || b.IsNaN()) return PropagateNaN(a, b);
    const bool sb = b.sign() != subtract;
    if (a.IsInf() || b.IsInf()) {
      if (a.IsInf() && b.IsInf() && a.sign() != sb) return DefaultNaN();
      return a.IsInf() ? a : Inf(sb);
    }
    if (b.IsZero()) {
      if (a.IsZero()) return Zero(a.sign() && sb);
      return a;
    }
    if (a.IsZero()) {
      return FromBits(
          b.sig_, static_cast<uint16_t>((b.se_ & 0x7fff) | (sb ? 0x8000 : 0)));
    }
    Unpacked x = Unpack(a), y = Unpack(b);
    y.sign = sb;
    if (x.e < y.e || (x.e == y.e && x.m < y.m)) std::swap(x, y);
    // Both as M × 2^(e − 126): the top bit at 126 leaves room for a carry.
    const u128 mx = u128{x.m} << 63;
    u128 my = u128{y.m} << 63;
    const int d = x.e - y.e;
    if (d >= 127) {
      my = 1;
    } else if (d > 0) {
      my = (my >> d) | ((my & ((u128{1} << d) - 1)) != 0);
    }
    const u128 m = x.sign == y.sign ? mx + my : mx - my;
    if (m == 0) return Zero(false);
    const int top = HighestBit(m);
    return RoundPack(x.sign, x.e - 126 + top, m << (127 - top));
  }

  static int Compare(BasicSoftFloat80 a, BasicSoftFloat80 b) {
    if (a.IsNaN() || b.IsNaN()) return 2;
    if (a.IsZero() && b.IsZero()) return 0;
    if (a.sign() != b.sign()) return a.sign() ? -1 : 1;
    // Same sign: the encodings order as the magnitudes do.
    const int magnitude = a.biased() != b.biased()
                              ? (a.biased() < b.biased() ? -1 : 1)
                          : a.sig_ != b.sig_ ? (a.sig_ < b.sig_ ? -1 : 1)
                                             : 0;
    return a.sign() ? -magnitude : magnitude;
  }

  static constexpr BasicSoftFloat80 FromFloat(float f) {
    const uint32_t bits = std::bit_cast<uint32_t>(f);
    const uint16_t sign = (bits >> 31) ? 0x8000 : 0;
    const int exponent = (bits >> 23) & 0xff;
    const uint32_t fraction = bits & 0x7fffff;
    if (exponent == 0xff) {
      if (fraction == 0) return FromBits(kIntegerBit, sign | 0x7fff);
      if (!(fraction & 0x400000) && !std::is_constant_evaluated()) {
        Flags() |= kFlagInvalid;
      }
      return FromBits(kIntegerBit | kQuietBit | (uint64_t{fraction} << 40),
                      sign | 0x7fff);
    }
    if (exponent == 0) {
      if (fraction == 0) return FromBits(0, sign);
      const int shift = std::countl_zero(fraction) - 8;  // to bit 23
      return FromBits(uint64_t{fraction} << (40 + shift),
                      static_cast<uint16_t>(sign | (kBias - 126 - shift)));
    }
    return FromBits(kIntegerBit | (uint64_t{fraction} << 40),
                    static_cast<uint16_t>(sign | (exponent - 127 + kBias)));
  }

  static constexpr BasicSoftFloat80 FromInt(int i) {
    if (i == 0) return Zero(false);
    const uint64_t magnitude =
        i < 0 ? uint64_t{0} - static_cast<uint64_t>(i) : uint64_t(i);
    const int shift = std::countl_zero(magnitude);
    return FromBits(
        magnitude << shift,
        static_cast<uint16_t>((i < 0 ? 0x8000 : 0) | (kBias + 63 - shift)));
  }

  friend BasicSoftFloat80 operator*(BasicSoftFloat80 a, BasicSoftFloat80 b) {
    if (a.IsNaN() || b.IsNaN()) return PropagateNaN(a, b);
    const bool sign = a.sign() != b.sign();
    if (a.IsInf() || b.IsInf()) {
      if (a.IsZero() || b.IsZero()) return DefaultNaN();
      return Inf(sign);
    }
    if (a.IsZero() || b.IsZero()) return Zero(sign);
    const Unpacked x = Unpack(a), y = Unpack(b);
    // m in [2^126, 2^128), the value m × 2^(x.e + y.e − 126).
    u128 m = u128{x.m} * y.m;
    int e = x.e + y.e;
    if (m >> 127) {
      ++e;
    } else {
      m <<= 1;
    }
    return RoundPack(sign, e, m);
  }

  friend BasicSoftFloat80 operator/(BasicSoftFloat80 a, BasicSoftFloat80 b) {
    if (a.IsNaN() || b.IsNaN()) return PropagateNaN(a, b);
    const bool sign = a.sign() != b.sign();
    if (a.IsInf()) return b.IsInf() ? DefaultNaN() : Inf(sign);
    if (b.IsInf()) return Zero(sign);
    if (b.IsZero()) {
      if (a.IsZero()) return DefaultNaN();
      Flags() |= kFlagDivideByZero;
      return Inf(sign);
    }
    if (a.IsZero()) return Zero(sign);
    const Unpacked x = Unpack(a), y = Unpack(b);
    // (x.m × 2^64) ÷ y.m lies in (2^63, 2^65).
    const u128 n = u128{x.m} << 64;
    const u128 q = n / y.m;
    const uint64_t r = static_cast<uint64_t>(n % y.m);
    if (q >> 64) {
      return RoundPack(sign, x.e - y.e, (q << 63) | (r != 0));
    }
    // A quotient of 64 bits: one more bit from the remainder.
    const u128 twice = u128{r} << 1;
    const bool guard = twice >= y.m;
    const bool sticky = (guard ? twice - y.m : twice) != 0;
    return RoundPack(sign, x.e - y.e - 1,
                     (q << 64) | (u128{guard} << 63) | sticky);
  }

  friend BasicSoftFloat80 Sqrt(BasicSoftFloat80 a) {
    if (a.IsNaN()) return PropagateNaN(a);
    if (a.IsZero()) return a;
    if (a.sign()) return DefaultNaN();
    if (a.IsInf()) return a;
    const Unpacked x = Unpack(a);
    // a = n × 2^(x.e − 63 − k) with the exponent even and n in [2^126, 2^128);
    // its root is s × 2^((x.e − 63 − k) / 2) with s in [2^63, 2^64).
    const int k = ((x.e - 63) & 1) ? 63 : 64;
    const u128 n = u128{x.m} << k;
    // Newton's steps from above on the integer root: s0 ≥ √n by the mean of
    // √n and a fixed 0.75 × 2^64, plus a margin for the cut bits.
    const u128 top = n >> 64;
    u128 s = ((top + (u128{9} << 60)) * 2) / 3 + 2;
    if (s >> 64) s = ~uint64_t{0};
    for (;;) {
      const u128 next = (s + n / static_cast<uint64_t>(s)) >> 1;
      if (next >= s) break;
      s = next;
    }
    while (s * s > n) --s;
    const u128 remainder = n - s * s;
    // √n ≥ s + ½ exactly when n − s² > s; a tie cannot happen.
    uint64_t root = static_cast<uint64_t>(s);
    int e = (x.e - 63 - k) / 2 + 63;
    if (remainder > s && ++root == 0) {
      root = kIntegerBit;
      ++e;
    }
    return FromBits(root, static_cast<uint16_t>(e + kBias));
  }

  friend BasicSoftFloat80 Scale(BasicSoftFloat80 a, int n) {
    if (a.IsNaN()) return PropagateNaN(a);
    if (a.IsInf() || a.IsZero()) return a;
    if (n > 40000) n = 40000;
    if (n < -40000) n = -40000;
    const Unpacked x = Unpack(a);
    return RoundPack(x.sign, x.e + n, u128{x.m} << 64);
  }

  friend float ToFloat(BasicSoftFloat80 a) {
    const uint32_t sign = a.sign() ? 0x80000000u : 0;
    if (a.IsNaN()) {
      if (!(a.sig_ & kQuietBit)) Flags() |= kFlagInvalid;
      return std::bit_cast<float>(
          sign | 0x7fc00000u |
          static_cast<uint32_t>((a.sig_ >> 40) & 0x3fffff));
    }
    if (a.IsInf()) return std::bit_cast<float>(sign | 0x7f800000u);
    if (a.IsZero()) return std::bit_cast<float>(sign);
    const Unpacked x = Unpack(a);
    // Keep 24 bits (fewer below the normal range); the rest decides.
    int e = x.e;
    int drop = 40;
    if (e < -126) drop += -126 - e;
    uint64_t kept;
    bool half, sticky;
    if (drop >= 64) {
      kept = 0;
      half = drop == 64 && (x.m >> 63);
      sticky = drop == 64 ? (x.m << 1) != 0 : true;
    } else {
      kept = x.m >> drop;
      half = (x.m >> (drop - 1)) & 1;
      sticky = (x.m & ((uint64_t{1} << (drop - 1)) - 1)) != 0;
    }
    if (half && (sticky || (kept & 1))) ++kept;
    if (e < -126) {
      // Subnormal: the kept bits are the fraction; a carry into bit 23 makes
      // the smallest normal number, which the same encoding gives.
      return std::bit_cast<float>(sign | static_cast<uint32_t>(kept));
    }
    if (kept >> 24) {
      kept >>= 1;
      ++e;
    }
    if (e > 127) {
      Flags() |= kFlagOverflow;
      return std::bit_cast<float>(sign | 0x7f800000u);
    }
    return std::bit_cast<float>(sign | (static_cast<uint32_t>(e + 127) << 23) |
                                (static_cast<uint32_t>(kept) & 0x7fffff));
  }

  uint64_t sig_ = 0;
  uint16_t se_ = 0;
};

#if defined(__SIZEOF_INT128__)
using SoftFloat80 = BasicSoftFloat80<unsigned __int128>;
#else
using SoftFloat80 = BasicSoftFloat80<PortableUInt128>;
#endif

}  // namespace model

#endif  // QELN_MODEL_SOFT_FLOAT80_H_
