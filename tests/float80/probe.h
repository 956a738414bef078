// The model seen through plain bits, once for each build of it: probe::x87
// is the model on the x87 unit, probe::soft the same sources built on the
// software arithmetic. The tests compare the two, and either against the
// committed x87 results; probe::native is the build the program itself uses.
#ifndef QELN_TESTS_FLOAT80_PROBE_H_
#define QELN_TESTS_FLOAT80_PROBE_H_

#include <cstddef>
#include <cstdint>

#include "model/day_values.h"
#include "model/float80.h"

namespace probe {

struct Bits {
  uint64_t significand = 0;
  uint16_t sign_exponent = 0;
  friend bool operator==(const Bits&, const Bits&) = default;
};

enum class Op { kAdd, kSubtract, kMultiply, kDivide, kSqrt };
inline constexpr Op kOps[] = {Op::kAdd, Op::kSubtract, Op::kMultiply,
                              Op::kDivide, Op::kSqrt};

enum class Function { kSin, kCos, kTan, kAtan, kExp, kPowerOf526, kTenTo };
inline constexpr Function kFunctions[] = {
    Function::kSin, Function::kCos,        Function::kTan,  Function::kAtan,
    Function::kExp, Function::kPowerOf526, Function::kTenTo};
inline constexpr const char* kFunctionNames[] = {
    "Sin", "Cos", "Tan", "Atan", "Exp", "Power(x, 5.26)", "Power(10, x)"};

/// A function's value, or the run-time error it raised (value then 0).
struct Outcome {
  Bits value;
  int error = 0;
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

#define QELN_PROBE_FUNCTIONS                                                  \
  /* The raw operation and the fault flags it raised. */                      \
  Bits Operate(Op op, Bits a, Bits b, unsigned* flags);                       \
  /* Rounding to single precision and the flags it raised. */                 \
  uint32_t StoreOf(Bits a, unsigned* flags);                                  \
  Outcome Evaluate(Function f, Bits x);                                       \
  /* Site and day from scratch; `out` keeps what was set before a */          \
  /* fault. The run-time error, or 0. */                                      \
  int ComputeDay(float latitude, float elevation, const model::DayInputs& in, \
                 model::DayValues* out);                                      \
  /* n days of one site, through DayModel or the plain functions, with */     \
  /* each day's run-time error (or 0) where `errors` is given; a day that */  \
  /* faults leaves its values as they were. */                                \
  void ComputeDays(float latitude, float elevation,                           \
                   const model::DayInputs* in, size_t n, bool day_model,      \
                   model::DayValues* out, int* errors = nullptr);

namespace x87 {
QELN_PROBE_FUNCTIONS
}
namespace soft {
QELN_PROBE_FUNCTIONS
}
namespace native = QELN_FLOAT80_BACKEND;

}  // namespace probe

#endif  // QELN_TESTS_FLOAT80_PROBE_H_
