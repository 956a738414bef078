// The number model of the evapotranspiration computation.
//
// Every named quantity is a single-precision number. The expression of one
// assignment is evaluated in the 80-bit extended format (Extended, on Float80),
// one operation at a time, and Store rounds its value to single precision.
// Every operation checks its own result, so the first fault of an assignment
// raises its run-time error at once and the assignment stores nothing: 11 for a
// non-zero value divided by zero, 6 for overflow and for invalid operations.
#ifndef QELN_MODEL_NUMBER_MODEL_H_
#define QELN_MODEL_NUMBER_MODEL_H_

#include <bit>
#include <cstdint>

#include "model/float80.h"

namespace model {
inline namespace QELN_FLOAT80_BACKEND {

/// Run-time error 6 "Overflow": overflow or an invalid operation.
[[noreturn, gnu::cold]] void RaiseOverflow();
/// Run-time error 11 "Division by zero".
[[noreturn, gnu::cold]] void RaiseDivisionByZero();
/// Run-time error 5 "Illegal function call": outside a function's domain.
[[noreturn, gnu::cold]] void RaiseIllegalFunctionCall();

/// A value inside one assignment, held in extended precision. It is made
/// from a stored single (or a literal, which is taken as its nearest single
/// value) or from an integer, both exactly; a double never converts, so a
/// literal without its `f` does not compile.
class Extended {
 public:
  constexpr Extended(float v) : v_(v) {}  // NOLINT: implicit by design
  constexpr Extended(int v) : v_(v) {}    // NOLINT: integers are exact
  Extended(double) = delete;
  Extended(long double) = delete;

  /// A value that is already a result of extended arithmetic.
  static constexpr Extended Exactly(Float80 v) {
    Extended e(0);
    e.v_ = v;
    return e;
  }
  constexpr Float80 value() const { return v_; }

 private:
  Float80 v_;
};

/// The result of an operation: overflow (and the not-a-number of an invalid
/// operation) raise error 6; a tiny or subnormal result is no fault.
inline Extended Checked(Float80 r) {
  if (!r.IsFinite()) RaiseOverflow();
  return Extended::Exactly(r);
}

inline Extended operator+(Extended a, Extended b) {
  return Checked(a.value() + b.value());
}
inline Extended operator-(Extended a, Extended b) {
  return Checked(a.value() - b.value());
}
inline Extended operator*(Extended a, Extended b) {
  return Checked(a.value() * b.value());
}
/// Zero by zero is an invalid operation (6); anything else by zero is 11.
inline Extended operator/(Extended a, Extended b) {
  if (b.value() == Float80(0)) {
    if (a.value() == Float80(0)) RaiseOverflow();
    RaiseDivisionByZero();
  }
  return Checked(a.value() / b.value());
}
inline Extended operator-(Extended a) { return Extended::Exactly(-a.value()); }

// Comparisons are made on the extended values, exactly.
inline bool operator<(Extended a, Extended b) { return a.value() < b.value(); }
inline bool operator<=(Extended a, Extended b) {
  return a.value() <= b.value();
}
inline bool operator>(Extended a, Extended b) { return a.value() > b.value(); }
inline bool operator>=(Extended a, Extended b) {
  return a.value() >= b.value();
}
inline bool operator==(Extended a, Extended b) {
  return a.value() == b.value();
}

/// Rounds to single precision, ties to even; a value beyond the single
/// range raises error 6 although it fitted the extended format.
inline float Store(Extended v) {
  const float f = ToFloat(v.value());
  if ((std::bit_cast<uint32_t>(f) & 0x7f800000u) == 0x7f800000u) {
    RaiseOverflow();
  }
  return f;
}

/// One assignment: stores the value in `quantity` and gives the stored value
/// back, exactly, for the assignments that read it.
inline Extended Assign(float& quantity, Extended v) {
  quantity = Store(v);
  return quantity;
}

}  // namespace QELN_FLOAT80_BACKEND
}  // namespace model

#endif  // QELN_MODEL_NUMBER_MODEL_H_
