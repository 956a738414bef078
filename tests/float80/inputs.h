// The generated inputs of the equivalence and reference tests, the same on
// every machine and standard library: a SplitMix64 sequence, and values made
// from it by integer steps and exactly rounded single-precision operations.
#ifndef QELN_TESTS_FLOAT80_INPUTS_H_
#define QELN_TESTS_FLOAT80_INPUTS_H_

#include <bit>
#include <cstdint>

#include "model/day_values.h"
#include "probe.h"

namespace probe {

class Sequence {
 public:
  explicit Sequence(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
  }
  uint64_t Below(uint64_t n) { return Next() % n; }
  /// A single in [lo, hi) with all 24 bits of its significand in use.
  float Uniform(float lo, float hi) {
    const float unit = static_cast<float>(Next() >> 40) * 0x1p-24f;
    return lo + (hi - lo) * unit;
  }

 private:
  uint64_t state_;
};

constexpr uint64_t kOne = uint64_t{1} << 63;

/// An 80-bit operand that crowds the edges: significands with long runs of
/// ones or zeros, exponents near `other`'s, at the ends of the range,
/// subnormals, zeros, infinities and NaNs.
inline Bits OperandOf(Sequence& s, Bits other) {
  // Each draw is a statement of its own, so that every compiler takes them
  // in the same order.
  const uint64_t form = s.Below(6);
  const uint64_t bits = s.Next();
  const uint64_t shift = s.Below(64);
  uint64_t m;
  switch (form) {
    case 0:
      m = bits | kOne;
      break;
    case 1:
      m = kOne | (bits & 3);
      break;
    case 2:
      m = ~uint64_t{0} - (bits & 3);
      break;
    case 3:
      m = kOne | (bits << shift);
      break;
    case 4:
      m = kOne | (~uint64_t{0} >> shift);
      break;
    default:
      m = (bits >> shift) | kOne;
      break;
  }
  int e;
  const int near = other.sign_exponent & 0x7fff;
  switch (s.Below(20)) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
      e = near + static_cast<int>(s.Below(130)) - 65;
      break;
    case 6:
    case 7:
    case 8:
    case 9:
      e = static_cast<int>(s.Below(0x7fff));
      break;
    case 10:
    case 11:
      e = 16383 + static_cast<int>(s.Below(200)) - 100;
      break;
    case 12:
    case 13:
      e = static_cast<int>(s.Below(70));
      break;
    case 14:
    case 15:
      e = 0x7ffe - static_cast<int>(s.Below(70));
      break;
    case 16:
      e = 0;
      m >>= 1 + s.Below(63);
      break;
    case 17:
      e = 0x7fff;
      m = kOne | ((bits & 1) ? bits >> 2 : 0);
      if (s.Below(3) == 0) m |= uint64_t{1} << 62;
      break;
    case 18:
      e = 0;
      m = 0;
      break;
    default:
      e = 16383 + static_cast<int>(s.Below(40));
      m = kOne | ((bits >> 20) << 20);
      break;
  }
  if (e < 0) e = 0;
  if (e > 0x7fff) e = 0x7fff;
  if (e == 0 && (m >> 63)) m >>= 1;
  if (e != 0 && e != 0x7fff) m |= kOne;
  const uint16_t sign = s.Below(2) ? 0x8000 : 0;
  return {m, static_cast<uint16_t>(sign | e)};
}

/// A finite extended value of magnitude below 2^scale, all 64 bits used.
inline Bits FiniteBelow(Sequence& s, int scale) {
  const int e = scale - 1 - static_cast<int>(s.Below(8));
  const uint64_t m = s.Next() | kOne;
  const uint16_t sign = s.Below(2) ? 0x8000 : 0;
  return {m, static_cast<uint16_t>(sign | (16383 + e))};
}

/// An argument for `f`: mostly in the ranges the model meets, some beyond
/// and at the edges of each function's domain.
inline Bits ArgumentOf(Sequence& s, Function f) {
  const uint64_t kind = s.Below(8);
  if (kind == 0) return OperandOf(s, {kOne, 16383});
  switch (f) {
    case Function::kSin:
    case Function::kCos:
    case Function::kTan:
      // Day angles to a few hundred radians, latitudes up to the 2^31 limit.
      return FiniteBelow(s, kind < 4 ? 2 : kind < 6 ? 10 : kind < 7 ? 32 : 1);
    case Function::kAtan:
      return FiniteBelow(s, kind < 4 ? 1 : kind < 6 ? 3 : 70);
    case Function::kExp:
      return FiniteBelow(s, kind < 4 ? 5 : kind < 6 ? 9 : 14);
    case Function::kPowerOf526: {
      Bits b = FiniteBelow(s, kind < 5 ? 1 : 12);
      b.sign_exponent &= kind == 7 ? 0xffff : 0x7fff;
      return b;
    }
    case Function::kTenTo:
      return FiniteBelow(s, kind < 5 ? 6 : 13);
  }
  return {};
}

struct Day {
  float latitude, elevation;
  model::DayInputs in;
};

/// A day of any weather, mostly in the ranges of real stations, with some
/// values beyond them that reach the faults.
inline Day DayOf(Sequence& s) {
  Day d;
  d.latitude = s.Below(50) ? s.Uniform(-90, 90) : s.Uniform(-400, 400);
  d.elevation = s.Below(50) ? s.Uniform(-400, 4500) : s.Uniform(-1e5f, 6e4f);
  d.in.DayNumber =
      static_cast<int16_t>(s.Below(20) ? 1 + s.Below(366) : s.Next() & 0xffff);
  const float Tx = s.Uniform(-40, 50);
  d.in.Tx = Tx;
  d.in.Tn = s.Below(40) ? Tx - s.Uniform(0, 30) : Tx + s.Uniform(0, 3);
  d.in.Rs = s.Uniform(0, 35);
  d.in.U = s.Below(40) ? s.Uniform(0, 10) : s.Uniform(-3, 40);
  d.in.Td = Tx - s.Uniform(-2, 45);
  if (s.Below(200) == 0) d.in.Td = -237.3f;
  if (s.Below(200) == 0) d.in.Tx = s.Uniform(-300, -237);
  return d;
}

}  // namespace probe

#endif  // QELN_TESTS_FLOAT80_INPUTS_H_
