// The extended-precision number of the model, on the machine's x87 unit or
// in software.
//
// Float80 is the 80-bit extended format with exactly rounded operations,
// the same bits on every machine: X87Float80 where long double is that
// format, SoftFloat80 everywhere else (or when QELN_SOFT_FLOAT80 is defined,
// so that the tests can hold the two against each other). The model's code
// lives in the inline namespace QELN_FLOAT80_BACKEND (x87 or soft), so that
// both builds of it can be linked into one test program.
//
// The fault flags are sticky: ClearFaultFlags() lowers them, and
// FaultFlagsRaised() tells whether any operation since then was invalid,
// divided a non-zero value by zero or overflowed (storing to single
// precision included). On the x87 unit they are the unit's status flags
// and the same flags of the SSE unit (which the compiler may use for an
// operation on two singles that is stored at once), so they show the
// operations the machine has carried out when they are read:
// a result stored to memory (or compared) before FaultFlagsRaised() is
// counted, while an operation on constants that the compiler folded raises
// nothing, and one whose result is still unused may be moved past the read.
#ifndef QELN_MODEL_FLOAT80_H_
#define QELN_MODEL_FLOAT80_H_

#include <cstdint>

#include "model/float80_flags.h"
#include "model/soft_float80.h"
#include "model/x87_float80.h"

#if defined(QELN_HAVE_X87) && !defined(QELN_SOFT_FLOAT80)
#define QELN_FLOAT80_BACKEND x87
#define QELN_FLOAT80_IS_X87 1
#else
#define QELN_FLOAT80_BACKEND soft
#endif

namespace model {

/// A whole number (±0 included); every finite value of 2^63 or more is one.
template <class F>
constexpr bool IsWhole(F x) {
  const int exponent = (x.sign_exponent() & 0x7fff) - 16383;
  if (x.significand() == 0) return (x.sign_exponent() & 0x7fff) != 0x7fff;
  if (exponent >= 63) return exponent != 0x7fff - 16383;
  if (exponent < 0) return false;
  return (x.significand() << (exponent + 1)) == 0;
}

/// A whole number that is odd; 2^64 and above are all even.
template <class F>
constexpr bool IsOdd(F x) {
  const int exponent = (x.sign_exponent() & 0x7fff) - 16383;
  if (!IsWhole(x) || x.significand() == 0 || exponent >= 64) return false;
  return (x.significand() >> (63 - exponent)) & 1;
}

/// e with x = m × 2^e and m in [1, 2), for a finite non-zero x.
template <class F>
int BinaryExponent(F x) {
  const int biased = x.sign_exponent() & 0x7fff;
  if (biased != 0) return biased - 16383;
  int shift = 0;
  for (uint64_t s = x.significand(); !(s >> 63); s <<= 1) ++shift;
  return -16382 - shift;
}

inline namespace QELN_FLOAT80_BACKEND {

#ifdef QELN_FLOAT80_IS_X87
using Float80 = X87Float80;
#else
using Float80 = SoftFloat80;
#endif

inline void ClearFaultFlags() { Float80::ClearFaultFlags(); }
inline bool FaultFlagsRaised() { return Float80::FaultFlags() != 0; }
/// The raised flags, among kFlagInvalid, kFlagDivideByZero, kFlagOverflow.
inline unsigned RaisedFaultFlags() { return Float80::FaultFlags(); }

}  // namespace QELN_FLOAT80_BACKEND
}  // namespace model

#endif  // QELN_MODEL_FLOAT80_H_
