// Float80 values written as long double in the tests, and powers of two
// written by their exponent. Where long double is the x87 format itself or
// binary128 it holds every Float80 value exactly; where it is a double
// (armhf) or a pair of doubles (ppc64el) it holds those within the double's
// range and precision only, and QELN_LONG_DOUBLE_HOLDS_FLOAT80 is unset.
#ifndef QELN_TESTING_FLOAT80_VALUES_H_
#define QELN_TESTING_FLOAT80_VALUES_H_

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "model/float80.h"
#include "model/number_model.h"

#if LDBL_MANT_DIG >= 64 && LDBL_MAX_EXP >= 16384
#define QELN_LONG_DOUBLE_HOLDS_FLOAT80 1
#endif

namespace model {
inline namespace QELN_FLOAT80_BACKEND {

/// The Float80 of a long double that fits 64 bits of significand and the
/// extended range (subnormals included); further bits are cut off.
template <class F = Float80>
F Float80Of(long double v) {
  const uint16_t sign = std::signbit(v) ? 0x8000 : 0;
  if (v == 0) return F::FromBits(0, sign);
  if (std::isinf(v)) return F::FromBits(uint64_t{1} << 63, sign | 0x7fff);
  int e;
  const long double m = std::frexp(std::fabs(v), &e);  // in [0.5, 1)
  int biased = e - 1 + 16383;
  int shift = 64;
  if (biased <= 0) {  // subnormal: fewer significant bits
    shift += biased - 1;
    biased = 0;
  }
  const auto significand = static_cast<uint64_t>(std::ldexp(m, shift));
  return F::FromBits(significand, static_cast<uint16_t>(sign | biased));
}

/// The value of a Float80, exactly.
template <class F>
long double LongDoubleOf(F x) {
  const int biased = x.sign_exponent() & 0x7fff;
  const long double sign = (x.sign_exponent() & 0x8000) ? -1 : 1;
  if (biased == 0x7fff) {
    return (x.significand() << 1) ? std::nanl("") : sign * HUGE_VALL;
  }
  const long double m = static_cast<long double>(x.significand());
  return sign * std::ldexp(m, (biased == 0 ? 1 : biased) - 16383 - 63);
}

/// An Extended value given as a long double (see Float80Of).
inline Extended X(long double v) { return Extended::Exactly(Float80Of(v)); }
/// The value of an Extended, exactly where long double holds it.
inline long double ValueOf(Extended x) { return LongDoubleOf(x.value()); }
/// 2^n exactly, for n from -16445 (the smallest subnormal) to 16383.
inline Extended TwoTo(int n) {
  const Float80 v = n >= -16382
                        ? Float80::FromBits(uint64_t{1} << 63,
                                            static_cast<uint16_t>(n + 16383))
                        : Float80::FromBits(uint64_t{1} << (n + 16445), 0);
  return Extended::Exactly(v);
}

}  // namespace QELN_FLOAT80_BACKEND
}  // namespace model

#endif  // QELN_TESTING_FLOAT80_VALUES_H_
