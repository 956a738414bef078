// The 80-bit extended format on the x87 unit, where long double is that
// format (x86-64 with GCC or Clang).
//
// X87Float80 has the interface of SoftFloat80 and gives the same bits; it
// expects the unit set to 64-bit precision and rounding to nearest (see
// PrepareFloat80Arithmetic). The square root and the scaling are the unit's
// own instructions, so no function of the C library is called. The fault
// flags are the unit's sticky status flags, together with the SSE unit's (an
// exactly rounded operation on two singles that is stored at once may be
// compiled to a single-precision instruction): they show the operations whose
// results have been used, stored or compared before they are read.
#ifndef QELN_MODEL_X87_FLOAT80_H_
#define QELN_MODEL_X87_FLOAT80_H_

#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstring>

#include "model/float80_flags.h"

#if defined(__x86_64__) && LDBL_MANT_DIG == 64
#define QELN_HAVE_X87 1

namespace model {

class X87Float80 {
 public:
  constexpr X87Float80() = default;
  constexpr X87Float80(float f) : v_(f) {}  // NOLINT: exact
  constexpr X87Float80(int i) : v_(i) {}    // NOLINT: exact

  static constexpr X87Float80 FromBits(uint64_t significand,
                                       uint16_t sign_exponent) {
    // The register image is the first ten bytes of the object.
    X87Float80 x;
    x.v_ = std::bit_cast<long double>(Image{significand, sign_exponent, {}});
    return x;
  }
  uint64_t significand() const {
    uint64_t s;
    std::memcpy(&s, &v_, 8);
    return s;
  }
  uint16_t sign_exponent() const {
    uint16_t e;
    std::memcpy(&e, reinterpret_cast<const unsigned char*>(&v_) + 8, 2);
    return e;
  }

  friend X87Float80 operator+(X87Float80 a, X87Float80 b) {
    return Of(a.v_ + b.v_);
  }
  friend X87Float80 operator-(X87Float80 a, X87Float80 b) {
    return Of(a.v_ - b.v_);
  }
  friend X87Float80 operator*(X87Float80 a, X87Float80 b) {
    return Of(a.v_ * b.v_);
  }
  friend X87Float80 operator/(X87Float80 a, X87Float80 b) {
    return Of(a.v_ / b.v_);
  }
  friend X87Float80 operator-(X87Float80 a) { return Of(-a.v_); }
  friend X87Float80 Sqrt(X87Float80 a) {
    long double v = a.v_;
    asm("fsqrt" : "+t"(v));
    return Of(v);
  }
  friend X87Float80 Scale(X87Float80 a, int n) {
    // By a product with 2^n where that is a normal number (one rounding, of
    // a subnormal result only); else by the slower fscale.
    if (n >= -16382 && n <= 16383) {
      return a * FromBits(uint64_t{1} << 63, static_cast<uint16_t>(n + 16383));
    }
    if (n > 40000) n = 40000;
    if (n < -40000) n = -40000;
    long double v;
    asm("fscale" : "=t"(v) : "0"(a.v_), "u"(static_cast<long double>(n)));
    return Of(v);
  }
  friend float ToFloat(X87Float80 a) { return static_cast<float>(a.v_); }

  friend bool operator==(X87Float80 a, X87Float80 b) { return a.v_ == b.v_; }
  friend bool operator<(X87Float80 a, X87Float80 b) { return a.v_ < b.v_; }
  friend bool operator<=(X87Float80 a, X87Float80 b) { return a.v_ <= b.v_; }
  friend bool operator>(X87Float80 a, X87Float80 b) { return a.v_ > b.v_; }
  friend bool SignBit(X87Float80 a) { return __builtin_signbitl(a.v_); }
  friend X87Float80 Abs(X87Float80 a) { return Of(__builtin_fabsl(a.v_)); }
  /// Neither infinite nor a NaN.
  bool IsFinite() const { return __builtin_fabsl(v_) <= LDBL_MAX; }
  friend bool operator>=(X87Float80 a, X87Float80 b) { return a.v_ >= b.v_; }

  /// The raised fault flags among kFaultFlags: the unit's, and the same
  /// flags of the SSE unit, where the compiler may carry out an operation
  /// on two singles whose result is stored at once (a single-precision
  /// instruction gives the same bits).
  static unsigned FaultFlags() {
    uint32_t sse_status;
    uint16_t status;
    asm volatile("stmxcsr %0\n\tfnstsw %1"
                 : "=m"(sse_status), "=am"(status)::"memory");
    return (status | sse_status) & kFaultFlags;
  }
  static void ClearFaultFlags() {
    uint32_t sse_status;
    asm volatile("fnclex\n\tstmxcsr %0" : "=m"(sse_status)::"memory");
    sse_status &= ~kSseStatusFlags;
    asm volatile("ldmxcsr %0" ::"m"(sse_status) : "memory");
  }

 private:
  // The bytes of a long double: the register image, then padding.
  struct Image {
    uint64_t significand;
    uint16_t sign_exponent;
    uint16_t padding[3];
  };
  static_assert(sizeof(Image) == sizeof(long double));

  // The six exception flags of MXCSR, below its masks.
  static constexpr uint32_t kSseStatusFlags = 0x3f;

  static X87Float80 Of(long double v) {
    X87Float80 x;
    x.v_ = v;
    return x;
  }

  long double v_ = 0;
};

}  // namespace model

#endif
#endif  // QELN_MODEL_X87_FLOAT80_H_
