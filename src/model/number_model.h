// The number model of the evapotranspiration computation.
//
// Every named quantity is a single-precision number. The expression of one
// assignment is evaluated in the 80-bit extended format (on Float80), one
// operation at a time, and Store rounds its value to single precision.
//
// The arithmetic comes in two forms with the same operations and the same
// bits. Extended checks every operation's result, so that the first fault of
// an assignment raises its run-time error at once and the assignment stores
// nothing: 11 for a non-zero value divided by zero, 6 for overflow and for
// invalid operations, 5 outside a function's domain. DeferredExtended checks
// nothing on the way: a fault leaves its trace in the sticky fault flags
// (overflow, invalid, divide-by-zero), and a domain test that fails without
// raising any flag marks the pass instead (MarkDeferredFault). A pass that
// ends with a flag or the mark is run again on Extended, which finds the
// first fault and its number; one that ends without them has computed
// exactly what Extended would have.
#ifndef QELN_MODEL_NUMBER_MODEL_H_
#define QELN_MODEL_NUMBER_MODEL_H_

#include <bit>
#include <cstdint>
#include <type_traits>

#include "model/float80.h"

namespace model {

/// When faults are found: at each operation, or from the flags and the mark
/// once a pass has ended.
enum class FaultChecks { kEachOperation, kEndOfPass };

inline namespace QELN_FLOAT80_BACKEND {

/// Run-time error 6 "Overflow": overflow or an invalid operation.
[[noreturn, gnu::cold]] void RaiseOverflow();
/// Run-time error 11 "Division by zero".
[[noreturn, gnu::cold]] void RaiseDivisionByZero();
/// Run-time error 5 "Illegal function call": outside a function's domain.
[[noreturn, gnu::cold]] void RaiseIllegalFunctionCall();

/// The mark of a deferred pass: set by a domain test that failed where no
/// fault flag would show it.
inline bool& DeferredFaultMark() {
  static thread_local bool marked = false;
  return marked;
}
inline void MarkDeferredFault() { DeferredFaultMark() = true; }

/// Lowers the fault flags and the mark. Lowering the flags waits for the
/// arithmetic units (about 60 ns on the x87 unit), so a caller lowers them
/// where they are raised rather than before every pass.
inline void ClearDeferredFaults() {
  ClearFaultFlags();
  DeferredFaultMark() = false;
}

/// Whether any operation since ClearDeferredFaults() raised a fault flag, or
/// a domain test marked the pass. Every fault of an operation leaves a flag,
/// whichever quantity it reaches: on the x87 unit, its own for the
/// operations whose results were stored or compared before this is called,
/// and the SSE unit's, where the compiler may carry out an operation on two
/// singles whose result is stored at once (the same bits).
inline bool DeferredFaultsRaised() {
  return FaultFlagsRaised() || DeferredFaultMark();
}

/// A value inside one assignment, held in extended precision. It is made
/// from a stored single (or a literal, which is taken as its nearest single
/// value) or from an integer, both exactly; a double never converts, so a
/// literal without its `f` does not compile. The two forms do not mix.
template <FaultChecks kChecks>
class ExtendedOf {
 public:
  static constexpr bool kChecksEachOperation =
      kChecks == FaultChecks::kEachOperation;

  constexpr ExtendedOf(float v) : v_(v) {}  // NOLINT: implicit by design
  constexpr ExtendedOf(int v) : v_(v) {}    // NOLINT: integers are exact
  ExtendedOf(double) = delete;
  ExtendedOf(long double) = delete;

  /// A value that is already a result of extended arithmetic.
  static constexpr ExtendedOf Exactly(Float80 v) {
    ExtendedOf e(0);
    e.v_ = v;
    return e;
  }
  constexpr Float80 value() const { return v_; }

  /// The result of an operation: overflow (and the not-a-number of an
  /// invalid operation) raise error 6; a tiny or subnormal result is no
  /// fault. Unchecked in a deferred pass, where the flags keep the fault.
  static ExtendedOf Checked(Float80 r) {
    if constexpr (kChecksEachOperation) {
      if (!r.IsFinite()) RaiseOverflow();
    }
    return Exactly(r);
  }

  /// A domain test that failed: error 6 or 5 at once, or the pass marked
  /// (the caller then goes on with a value of its choice).
  static void Overflow() {
    if constexpr (kChecksEachOperation) {
      RaiseOverflow();
    } else {
      MarkDeferredFault();
    }
  }
  static void IllegalFunctionCall() {
    if constexpr (kChecksEachOperation) {
      RaiseIllegalFunctionCall();
    } else {
      MarkDeferredFault();
    }
  }

  friend ExtendedOf operator+(ExtendedOf a, ExtendedOf b) {
    return Checked(a.v_ + b.v_);
  }
  friend ExtendedOf operator-(ExtendedOf a, ExtendedOf b) {
    return Checked(a.v_ - b.v_);
  }
  friend ExtendedOf operator*(ExtendedOf a, ExtendedOf b) {
    return Checked(a.v_ * b.v_);
  }
  /// Zero by zero is an invalid operation (6); anything else by zero is 11.
  /// In a deferred pass they raise the invalid and divide-by-zero flags.
  friend ExtendedOf operator/(ExtendedOf a, ExtendedOf b) {
    if constexpr (kChecksEachOperation) {
      if (b.v_ == Float80(0)) {
        if (a.v_ == Float80(0)) RaiseOverflow();
        RaiseDivisionByZero();
      }
    }
    return Checked(a.v_ / b.v_);
  }
  friend ExtendedOf operator-(ExtendedOf a) { return Exactly(-a.v_); }

  // Comparisons are made on the extended values, exactly.
  friend bool operator<(ExtendedOf a, ExtendedOf b) { return a.v_ < b.v_; }
  friend bool operator<=(ExtendedOf a, ExtendedOf b) { return a.v_ <= b.v_; }
  friend bool operator>(ExtendedOf a, ExtendedOf b) { return a.v_ > b.v_; }
  friend bool operator>=(ExtendedOf a, ExtendedOf b) { return a.v_ >= b.v_; }
  friend bool operator==(ExtendedOf a, ExtendedOf b) { return a.v_ == b.v_; }

 private:
  Float80 v_;
};

using Extended = ExtendedOf<FaultChecks::kEachOperation>;
using DeferredExtended = ExtendedOf<FaultChecks::kEndOfPass>;

/// Rounds to single precision, ties to even; a value beyond the single
/// range raises error 6 although it fitted the extended format (in a
/// deferred pass, the overflow flag).
template <FaultChecks kChecks>
inline float Store(ExtendedOf<kChecks> v) {
  const float f = ToFloat(v.value());
  if constexpr (kChecks == FaultChecks::kEachOperation) {
    if ((std::bit_cast<uint32_t>(f) & 0x7f800000u) == 0x7f800000u) {
      RaiseOverflow();
    }
  }
  return f;
}
inline float Store(Extended v) { return Store<FaultChecks::kEachOperation>(v); }

/// One assignment: stores the value in `quantity` and gives the stored value
/// back, exactly, for the assignments that read it.
template <FaultChecks kChecks>
inline ExtendedOf<kChecks> Assign(float& quantity, ExtendedOf<kChecks> v) {
  quantity = Store(v);
  return quantity;
}
inline Extended Assign(float& quantity, Extended v) {
  return Assign<FaultChecks::kEachOperation>(quantity, v);
}

}  // namespace QELN_FLOAT80_BACKEND
}  // namespace model

#endif  // QELN_MODEL_NUMBER_MODEL_H_
