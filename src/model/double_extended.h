// Sums and products carried in two extended numbers, a value and the error
// of its rounding, for the steps of the elementary functions that need more
// than 64 bits. Every step is an exactly rounded operation; there is no
// fused multiply-add.
#ifndef QELN_MODEL_DOUBLE_EXTENDED_H_
#define QELN_MODEL_DOUBLE_EXTENDED_H_

#include "model/float80.h"

namespace model {
inline namespace QELN_FLOAT80_BACKEND {

/// hi + lo, hi the rounded value and lo exactly what it leaves.
struct Pair {
  Float80 hi;
  Float80 lo;
};

/// a + b exactly as a pair, for any a and b (Knuth).
inline Pair TwoSum(Float80 a, Float80 b) {
  const Float80 s = a + b;
  const Float80 bb = s - a;
  const Float80 err = (a - (s - bb)) + (b - bb);
  return {s, err};
}

/// a + b exactly as a pair, where |a| ≥ |b| or a is 0 (Dekker).
inline Pair FastTwoSum(Float80 a, Float80 b) {
  const Float80 s = a + b;
  return {s, b - (s - a)};
}

/// x as two halves of at most 32 bits each, by the factor 2^32 + 1.
inline Pair Split(Float80 x) {
  static const Float80 kSplitter =
      Float80::FromBits(0x8000000080000000, 0x401f);
  const Float80 c = kSplitter * x;
  const Float80 hi = c - (c - x);
  return {hi, x - hi};
}

/// a × b exactly as a pair (Dekker), away from overflow and underflow.
inline Pair TwoProduct(Float80 a, Float80 b) {
  const Float80 p = a * b;
  const Pair x = Split(a), y = Split(b);
  const Float80 err =
      (((x.hi * y.hi - p) + x.hi * y.lo) + x.lo * y.hi) + x.lo * y.lo;
  return {p, err};
}

}  // namespace QELN_FLOAT80_BACKEND
}  // namespace model

#endif  // QELN_MODEL_DOUBLE_EXTENDED_H_
