// The sine, cosine, tangent, arctangent, exponential and general Power.
//
// The values come from the C library's extended-precision functions and from
// ExponentialOf, all correct to a few units of the 64-bit significand; the
// edges and domains are this program's own and are decided here first.
#include "model/elementary_functions.h"

#include "model/exponential.h"

namespace model {
namespace {

constexpr long double kHalfPi = 1.57079632679489661923132169163975144L;
constexpr long double kLog2E = 1.44269504088896340735992468100189214L;
constexpr long double kTrigLimit = 0x1p31L;
constexpr long double kExponentLimit = 0x1p14L;

long double TrigArgument(Extended x) {
  if (!(std::fabs(x.value()) < kTrigLimit)) RaiseIllegalFunctionCall();
  return x.value();
}

// 2^t by the limits on t; `value` is 2^t itself, for a t within them.
Extended TwoToThe(long double t, long double value) {
  if (t == 0) return Extended(1);
  if (std::fabs(t) >= kExponentLimit) {
    if (t > 0) RaiseOverflow();
    return Extended(0);
  }
  return Checked(value);
}

// |base|^exponent for a base of +0 or more.
Extended PowerOfMagnitude(long double base, long double exponent) {
  if (base == 0) {
    if (exponent == 0) return Extended(1);
    if (exponent < 0) RaiseIllegalFunctionCall();
    return Extended(0);
  }
  const long double t = exponent * std::log2(base);
  if (t == 0 || std::fabs(t) >= kExponentLimit) return TwoToThe(t, 0);
  return TwoToThe(t, std::pow(base, exponent));
}

}  // namespace

Extended Sin(Extended x) {
  return Extended::Exactly(std::sin(TrigArgument(x)));
}

Extended Cos(Extended x) {
  return Extended::Exactly(std::cos(TrigArgument(x)));
}

Extended Tan(Extended x) { return Checked(std::tan(TrigArgument(x))); }

Extended Atan(Extended x) {
  const long double a = std::fabs(x.value());
  const long double r = a < 1 ? std::atan(a) : kHalfPi - std::atan(1 / a);
  return Extended::Exactly(std::copysign(r, x.value()));
}

Extended Exp(Extended x) {
  const long double t = x.value() * kLog2E;
  if (t == 0 || std::fabs(t) >= kExponentLimit) return TwoToThe(t, 0);
  return TwoToThe(t, ExponentialOf(x.value()));
}

Extended PowerOfAnyExponent(Extended base, Extended exponent) {
  const long double b = base.value();
  const long double y = exponent.value();
  if (!std::signbit(b)) return PowerOfMagnitude(b, y);
  if (y == 0) return Extended(1);
  if (y != std::trunc(y) || std::fabs(y) >= 0x1p64L) {
    RaiseIllegalFunctionCall();
  }
  const Extended magnitude = PowerOfMagnitude(-b, y);
  return std::fmod(y, 2.0L) != 0 ? -magnitude : magnitude;
}

}  // namespace model
