// Tests the accuracy of the model's functions against MPFR, which rounds
// each true value once: within one unit of the 64-bit significand (at least
// 63 correct bits) on the model's arguments, and for most of them correctly
// rounded. The arctangent of |x| ≥ 1 is π/2 − arctan(1/|x|) with 1/|x|
// rounded first, as the program defines it, and is checked as that. Power's
// error grows with t = exponent × log₂ base, as log₂ base is carried to
// about 2^-76: within a unit for |t| up to a few hundred (every use in the
// model), and at least 53 correct bits up to the limit 2^14.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>

#include "inputs.h"
#include "probe.h"
#include "testing/float80_values.h"

namespace probe {
namespace {

class Mpfr {
 public:
  Mpfr() { mpfr_init2(v_, 256); }
  ~Mpfr() { mpfr_clear(v_); }
  Mpfr(const Mpfr&) = delete;
  Mpfr& operator=(const Mpfr&) = delete;
  mpfr_ptr get() { return v_; }

 private:
  mpfr_t v_;
};

long double ValueOf(Bits b) {
  return model::LongDoubleOf(
      model::Float80::FromBits(b.significand, b.sign_exponent));
}

// |got − exact| in units of the last place of the exact value's binade.
double UnitsOff(long double got, mpfr_ptr exact) {
  Mpfr difference;
  mpfr_set_ld(difference.get(), got, MPFR_RNDN);
  mpfr_sub(difference.get(), difference.get(), exact, MPFR_RNDN);
  long e;
  mpfr_get_d_2exp(&e, exact, MPFR_RNDN);  // exact = m × 2^e, m in [½, 1)
  mpfr_mul_2si(difference.get(), difference.get(), 64 - e, MPFR_RNDN);
  return std::fabs(mpfr_get_d(difference.get(), MPFR_RNDN));
}

void Exact(Function f, long double x, mpfr_ptr out) {
  Mpfr a, b;
  mpfr_set_ld(a.get(), x, MPFR_RNDN);
  switch (f) {
    case Function::kSin:
      mpfr_sin(out, a.get(), MPFR_RNDN);
      break;
    case Function::kCos:
      mpfr_cos(out, a.get(), MPFR_RNDN);
      break;
    case Function::kTan:
      mpfr_tan(out, a.get(), MPFR_RNDN);
      break;
    case Function::kAtan: {
      const long double m = std::fabs(x);
      if (m < 1) {
        mpfr_atan(out, a.get(), MPFR_RNDN);
        break;
      }
      // π/2 rounded to 64 bits, minus the arctangent of the rounded 1/|x|.
      mpfr_set_ld(a.get(), 1 / m, MPFR_RNDN);
      mpfr_atan(a.get(), a.get(), MPFR_RNDN);
      mpfr_const_pi(b.get(), MPFR_RNDN);
      mpfr_div_2ui(b.get(), b.get(), 1, MPFR_RNDN);
      mpfr_set_ld(b.get(), mpfr_get_ld(b.get(), MPFR_RNDN), MPFR_RNDN);
      mpfr_sub(out, b.get(), a.get(), MPFR_RNDN);
      if (x < 0) mpfr_neg(out, out, MPFR_RNDN);
      break;
    }
    case Function::kExp:
      mpfr_exp(out, a.get(), MPFR_RNDN);
      break;
    case Function::kPowerOf526:
      mpfr_set_flt(b.get(), 5.26f, MPFR_RNDN);
      mpfr_pow(out, a.get(), b.get(), MPFR_RNDN);
      break;
    case Function::kTenTo:
      mpfr_set_ui(b.get(), 10, MPFR_RNDN);
      mpfr_pow(out, b.get(), a.get(), MPFR_RNDN);
      break;
  }
}

TEST(Float80AccuracyTest, WithinOneUnitOfTheLastPlace) {
  for (const Function f : kFunctions) {
    SCOPED_TRACE(kFunctionNames[static_cast<int>(f)]);
    Sequence s(3000 + static_cast<int>(f));
    double worst = 0, worst_far = 0;
    int checked = 0, not_nearest = 0;
    for (int i = 0; i < 20000; ++i) {
      const Bits x = ArgumentOf(s, f);
      const Outcome o = native::Evaluate(f, x);
      const long double v = ValueOf(o.value);
      if (o.error != 0 || v == 0 || !std::isnormal(v)) continue;
      Mpfr exact;
      Exact(f, ValueOf(x), exact.get());
      const double off = UnitsOff(v, exact.get());
      if (f == Function::kTenTo && std::fabs(ValueOf(x)) >= 64) {
        worst_far = std::fmax(worst_far, off);
        continue;
      }
      worst = std::fmax(worst, off);
      not_nearest += off > 0.5;
      ++checked;
    }
    // The reduced arctangent adds up to a unit of its own rounding.
    EXPECT_LT(worst, f == Function::kAtan ? 1.5 : 1.0);
    EXPECT_LT(worst_far, 1024);  // 2^-53 of the value
    EXPECT_GT(checked, 10000);
    EXPECT_LT(not_nearest, checked / (f == Function::kAtan ? 4 : 20));
  }
}

}  // namespace
}  // namespace probe
