// The probe functions of one build of the model (see probe.h); this file is
// compiled once into each build.
#include "probe.h"

#include "errors/run_error.h"
#include "model/day_model.h"
#include "model/elementary_functions.h"
#include "model/evapotranspiration.h"
#include "model/net_radiation.h"
#include "model/number_model.h"
#include "model/plain_day.h"
#include "model/solar_geometry.h"

namespace probe::QELN_FLOAT80_BACKEND {
namespace {

using model::Extended;
using model::Float80;

// The 64-bit significand and the 16-bit sign and exponent pass through unchanged, so 1.0 is
// {0x8000000000000000, 0x3fff} in either direction.
Float80 Of(Bits b) { return Float80::FromBits(b.significand, b.sign_exponent); }
Bits BitsOf(Float80 x) { return {x.significand(), x.sign_exponent()}; }

}  // namespace

// Clearing the flags first means that those read at the end belong to this one operation. For
// kSqrt, `b` is ignored.
Bits Operate(Op op, Bits a, Bits b, unsigned* flags) {
  model::ClearFaultFlags();
  Float80 r;
  switch (op) {
    case Op::kAdd:
      r = Of(a) + Of(b);
      break;
    case Op::kSubtract:
      r = Of(a) - Of(b);
      break;
    case Op::kMultiply:
      r = Of(a) * Of(b);
      break;
    case Op::kDivide:
      r = Of(a) / Of(b);
      break;
    case Op::kSqrt:
      r = Sqrt(Of(a));
      break;
  }
  const Bits bits = BitsOf(r);  // the result is stored before the flags
  *flags = model::RaisedFaultFlags();
  return bits;
}

uint32_t StoreOf(Bits a, unsigned* flags) {
  model::ClearFaultFlags();
  // The volatile store makes the rounding to single happen before the flags are read; without it
  // the compiler could move or merge the conversion. For 1.0 the returned bits are 0x3f800000.
  volatile float f = ToFloat(Of(a));
  *flags = model::RaisedFaultFlags();
  return std::bit_cast<uint32_t>(static_cast<float>(f));
}

Outcome Evaluate(Function f, Bits x) {
  const Extended e = Extended::Exactly(Of(x));
  try {
    Extended r = 0;
    switch (f) {
      case Function::kSin:
        r = model::Sin(e);
        break;
      case Function::kCos:
        r = model::Cos(e);
        break;
      case Function::kTan:
        r = model::Tan(e);
        break;
      case Function::kAtan:
        r = model::Atan(e);
        break;
      case Function::kExp:
        r = model::Exp(e);
        break;
      case Function::kPowerOf526:
        // The exponent is the single nearest to 5.26; a double literal would be a different number
        // and could change the result bits.
        r = model::Power(e, 5.26f);
        break;
      case Function::kTenTo:
        r = model::Power(10, e);
        break;
    }
    return {BitsOf(r.value()), 0};
  } catch (const errors::RunError& error) {
    // The value stays all zero bits, so two faulting outcomes compare equal exactly when their
    // error numbers match.
    return {{}, error.number};
  }
}

int ComputeDay(float latitude, float elevation, const model::DayInputs& in,
               model::DayValues* out) {
  try {
    // The site is computed inside the try, so a fault there is also returned as a number, before
    // the day is started.
    model::SiteQuantities site{latitude, elevation};
    model::ComputeSiteQuantities(&site);
    model::ComputePlainDay(site, in, out);
    return 0;
  } catch (const errors::RunError& error) {
    return error.number;
  }
}

void ComputeDays(float latitude, float elevation, const model::DayInputs* in,
                 size_t n, bool day_model, model::DayValues* out, int* errors) {
  // The site is computed once, outside the try below: a RunError raised here reaches the caller,
  // with `out` and `errors` still untouched.
  model::SiteQuantities site{latitude, elevation};
  model::ComputeSiteQuantities(&site);
  // One DayModel serves the whole run, so the days pass through the same object in input order.
  model::DayModel cached(site);
  for (size_t i = 0; i < n; ++i) {
    int error = 0;
    // Catching per day lets the days after a faulting one still be computed.
    try {
      if (day_model) {
        cached.ComputeDay(in[i], &out[i]);
      } else {
        model::ComputePlainDay(site, in[i], &out[i]);
      }
    } catch (const errors::RunError& e) {
      error = e.number;
    }
    // Without `errors`, a day's fault is dropped and the caller gets no sign of it.
    if (errors != nullptr) errors[i] = error;
  }
}

}  // namespace probe::QELN_FLOAT80_BACKEND
