// The functions of the model's arithmetic, on extended values.
//
// Each takes and gives an Extended value, with the domain rules of the
// program: a square root of a negative number, a sine, cosine or tangent of
// an argument of magnitude 2^31 or more, and a Power that has no real result
// raise error 5; an exponential or Power whose binary exponent t reaches
// 2^14 raises error 6, and one whose t reaches −2^14 gives exactly 0. The
// values are this program's own (elementary_functions.cc), computed with
// Float80 operations alone, so they are the same bits on every machine.
#ifndef QELN_MODEL_ELEMENTARY_FUNCTIONS_H_
#define QELN_MODEL_ELEMENTARY_FUNCTIONS_H_

#include <type_traits>

#include "model/float80.h"
#include "model/number_model.h"

namespace model {
inline namespace QELN_FLOAT80_BACKEND {

// Each function is a template over the two forms of the arithmetic (see
// number_model.h): on Extended a domain fault raises its error, on
// DeferredExtended it marks the pass and the function goes on with a value
// of its own; the definitions of those out of line are made for both. The
// Extended forms also take plain numbers (Atan(1), Power(10, -5)).

template <FaultChecks kChecks>
ExtendedOf<kChecks> Sin(ExtendedOf<kChecks> x);
template <FaultChecks kChecks>
ExtendedOf<kChecks> Cos(ExtendedOf<kChecks> x);
/// Next to an odd multiple of π/2 the tangent is a large finite number.
template <FaultChecks kChecks>
ExtendedOf<kChecks> Tan(ExtendedOf<kChecks> x);
/// arctan |x| below 1, else π/2 − arctan(1/|x|); then the sign of x.
template <FaultChecks kChecks>
ExtendedOf<kChecks> Atan(ExtendedOf<kChecks> x);
/// 2^t with t = x × log₂ e; t = 0 gives exactly 1.
template <FaultChecks kChecks>
ExtendedOf<kChecks> Exp(ExtendedOf<kChecks> x);

/// Power with any exponent: 2^(exponent × log₂ base) for a positive base;
/// +0 gives 1, 0 or error 5 by the sign of the exponent; a negative base
/// (a negative zero included) needs a whole exponent below 2^64 in magnitude
/// and gives |base|^exponent, negated when the exponent is odd.
template <FaultChecks kChecks>
ExtendedOf<kChecks> PowerOfAnyExponent(ExtendedOf<kChecks> base,
                                       ExtendedOf<kChecks> exponent);

inline Extended Sin(Extended x) { return Sin<FaultChecks::kEachOperation>(x); }
inline Extended Cos(Extended x) { return Cos<FaultChecks::kEachOperation>(x); }
inline Extended Tan(Extended x) { return Tan<FaultChecks::kEachOperation>(x); }
inline Extended Atan(Extended x) {
  return Atan<FaultChecks::kEachOperation>(x);
}
inline Extended Exp(Extended x) { return Exp<FaultChecks::kEachOperation>(x); }
inline Extended PowerOfAnyExponent(Extended base, Extended exponent) {
  return PowerOfAnyExponent<FaultChecks::kEachOperation>(base, exponent);
}

/// The square root; a negative argument is error 5 (in a deferred pass the
/// invalid flag that the root of a negative number raises).
template <FaultChecks kChecks>
inline ExtendedOf<kChecks> Sqrt(ExtendedOf<kChecks> x) {
  if constexpr (kChecks == FaultChecks::kEachOperation) {
    if (x.value() < Float80(0)) RaiseIllegalFunctionCall();
  }
  return ExtendedOf<kChecks>::Exactly(Sqrt(x.value()));
}
inline Extended Sqrt(Extended x) {
  return Sqrt<FaultChecks::kEachOperation>(x);
}

/// base^0.5, the exact square root: 2^(½ log₂ base) is √base, and its t can
/// never reach ±2^14. Every negative base, −0 too, is error 5.
template <FaultChecks kChecks>
inline ExtendedOf<kChecks> PowerOfHalf(ExtendedOf<kChecks> base) {
  // The sign bit is read (a slow test) only for a base that is not above 0.
  if (!(base.value() > Float80(0)) && SignBit(base.value())) {
    ExtendedOf<kChecks>::IllegalFunctionCall();
  }
  return ExtendedOf<kChecks>::Exactly(Sqrt(base.value()));
}

/// |base|^n for the whole exponents 2 and 4, by products: x·x is exactly
/// rounded and (x·x)·(x·x) is within 1.5 units of the last place. t = n·log₂
/// |base| reaches 2^14 exactly when |base| reaches 2^(2^14/n), so the limits
/// are compared on the base itself. In a deferred pass the upper limit needs
/// no test: from there on the last product overflows and raises its flag.
template <int n, FaultChecks kChecks>
inline ExtendedOf<kChecks> PowerOfWhole(ExtendedOf<kChecks> base) {
  static_assert(n == 2 || n == 4);
  static constexpr Float80 kHigh =
      Float80::FromBits(uint64_t{1} << 63, 16383 + 16384 / n);
  static constexpr Float80 kLow =
      Float80::FromBits(uint64_t{1} << 63, 16383 - 16384 / n);
  const Float80 b = Abs(base.value());
  if constexpr (kChecks == FaultChecks::kEachOperation) {
    if (b >= kHigh) RaiseOverflow();
  }
  if (b <= kLow) return ExtendedOf<kChecks>(0);
  const Float80 square = b * b;
  return ExtendedOf<kChecks>::Exactly(n == 2 ? square : square * square);
}

/// Power as the formulas use it; the exponent is a literal in every use, so
/// the dispatch folds away where Power is inlined.
template <FaultChecks kChecks>
inline ExtendedOf<kChecks> Power(
    ExtendedOf<kChecks> base,
    std::type_identity_t<ExtendedOf<kChecks>> exponent) {
  using E = ExtendedOf<kChecks>;
  if (exponent == E(0.5f)) return PowerOfHalf(base);
  if (exponent == E(2)) return PowerOfWhole<2>(base);
  if (exponent == E(4)) return PowerOfWhole<4>(base);
  return PowerOfAnyExponent(base, exponent);
}
inline Extended Power(Extended base, Extended exponent) {
  return Power<FaultChecks::kEachOperation>(base, exponent);
}

}  // namespace QELN_FLOAT80_BACKEND
}  // namespace model

#endif  // QELN_MODEL_ELEMENTARY_FUNCTIONS_H_
