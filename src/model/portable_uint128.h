// Unsigned 128-bit integers from two 64-bit halves, for machines whose
// compiler has no unsigned __int128 (the 32-bit ones).
//
// PortableUInt128 has the operations the software extended arithmetic uses,
// with the results of unsigned __int128: sums, differences and products
// modulo 2^128, shifts by 0 to 127 places, the bitwise operations,
// comparisons, and the quotient and remainder by a divisor below 2^64. The
// products are made of 32-bit halves and the quotients of 32-bit digits, so
// that a 32-bit machine does them with its own instructions.
#ifndef QELN_MODEL_PORTABLE_UINT128_H_
#define QELN_MODEL_PORTABLE_UINT128_H_

#include <bit>
#include <compare>
#include <cstdint>

namespace model {

class PortableUInt128 {
 public:
  constexpr PortableUInt128() = default;
  constexpr PortableUInt128(uint64_t low) : low_(low) {}  // NOLINT: exact
  static constexpr PortableUInt128 FromHalves(uint64_t high, uint64_t low) {
    PortableUInt128 x;
    x.high_ = high;
    x.low_ = low;
    return x;
  }
  /// The low 64 bits.
  constexpr explicit operator uint64_t() const { return low_; }
  constexpr explicit operator bool() const { return (high_ | low_) != 0; }

  friend constexpr bool operator==(PortableUInt128, PortableUInt128) = default;
  friend constexpr std::strong_ordering operator<=>(PortableUInt128 a,
                                                    PortableUInt128 b) {
    return a.high_ != b.high_ ? a.high_ <=> b.high_ : a.low_ <=> b.low_;
  }

  friend constexpr PortableUInt128 operator+(PortableUInt128 a,
                                             PortableUInt128 b) {
    const uint64_t low = a.low_ + b.low_;
    return FromHalves(a.high_ + b.high_ + (low < a.low_), low);
  }
  friend constexpr PortableUInt128 operator-(PortableUInt128 a,
                                             PortableUInt128 b) {
    return FromHalves(a.high_ - b.high_ - (a.low_ < b.low_), a.low_ - b.low_);
  }
  constexpr PortableUInt128& operator--() { return *this = *this - 1; }

  friend constexpr PortableUInt128 operator*(PortableUInt128 a,
                                             PortableUInt128 b) {
    PortableUInt128 p = FullProduct(a.low_, b.low_);
    p.high_ += a.high_ * b.low_ + a.low_ * b.high_;
    return p;
  }

  /// The quotient by d, which must be below 2^64 and not 0.
  friend constexpr PortableUInt128 operator/(PortableUInt128 n, uint64_t d) {
    uint64_t remainder;
    return Divide(n, d, &remainder);
  }
  friend constexpr PortableUInt128 operator%(PortableUInt128 n, uint64_t d) {
    uint64_t remainder;
    Divide(n, d, &remainder);
    return remainder;
  }

  friend constexpr PortableUInt128 operator<<(PortableUInt128 a, int n) {
    if (n == 0) return a;
    if (n >= 64) return FromHalves(a.low_ << (n - 64), 0);
    return FromHalves(a.high_ << n | a.low_ >> (64 - n), a.low_ << n);
  }
  friend constexpr PortableUInt128 operator>>(PortableUInt128 a, int n) {
    if (n == 0) return a;
    if (n >= 64) return a.high_ >> (n - 64);
    return FromHalves(a.high_ >> n, a.low_ >> n | a.high_ << (64 - n));
  }
  constexpr PortableUInt128& operator<<=(int n) { return *this = *this << n; }

  friend constexpr PortableUInt128 operator|(PortableUInt128 a,
                                             PortableUInt128 b) {
    return FromHalves(a.high_ | b.high_, a.low_ | b.low_);
  }
  friend constexpr PortableUInt128 operator&(PortableUInt128 a,
                                             PortableUInt128 b) {
    return FromHalves(a.high_ & b.high_, a.low_ & b.low_);
  }
  friend constexpr PortableUInt128 operator~(PortableUInt128 a) {
    return FromHalves(~a.high_, ~a.low_);
  }

  constexpr uint64_t high() const { return high_; }
  constexpr uint64_t low() const { return low_; }

 private:
  static constexpr uint64_t kLow32 = 0xffffffff;

  static constexpr PortableUInt128 FullProduct(uint64_t a, uint64_t b) {
    const uint64_t a0 = a & kLow32, a1 = a >> 32;
    const uint64_t b0 = b & kLow32, b1 = b >> 32;
    const uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0;
    const uint64_t middle = (p00 >> 32) + (p01 & kLow32) + (p10 & kLow32);
    return FromHalves(a1 * b1 + (p01 >> 32) + (p10 >> 32) + (middle >> 32),
                      middle << 32 | (p00 & kLow32));
  }

  // (high × 2^64 + low) ÷ d for high < d, whose quotient has 64 bits: two
  // steps of long division by 32-bit digits of the divisor shifted to its
  // top bit, each digit estimated from the divisor's top digit and put
  // right by at most two corrections (Knuth's algorithm D).
  static constexpr uint64_t DivideWide(uint64_t high, uint64_t low, uint64_t d,
                                       uint64_t* remainder) {
    const int shift = std::countl_zero(d);
    d <<= shift;
    const uint64_t d1 = d >> 32, d0 = d & kLow32;
    const uint64_t top =
        shift == 0 ? high : high << shift | low >> (64 - shift);
    low <<= shift;
    const uint64_t digits[2] = {low >> 32, low & kLow32};
    uint64_t partial = top, quotient = 0;
    for (const uint64_t next : digits) {
      uint64_t q = partial / d1, rest = partial - q * d1;
      while (q > kLow32 || q * d0 > (rest << 32 | next)) {
        --q;
        rest += d1;
        if (rest > kLow32) break;
      }
      partial = (partial << 32 | next) - q * d;
      quotient = quotient << 32 | q;
    }
    *remainder = partial >> shift;
    return quotient;
  }

  static constexpr PortableUInt128 Divide(PortableUInt128 n, uint64_t d,
                                          uint64_t* remainder) {
    const uint64_t high = n.high_ / d;
    const uint64_t low = DivideWide(n.high_ - high * d, n.low_, d, remainder);
    return FromHalves(high, low);
  }

  uint64_t high_ = 0;
  uint64_t low_ = 0;
};

}  // namespace model

#endif  // QELN_MODEL_PORTABLE_UINT128_H_
