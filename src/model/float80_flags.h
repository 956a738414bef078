// The sticky fault flags of the extended arithmetic, as the x87 status word
// numbers them: an invalid operation, a division of a non-zero value by zero,
// and a result too large for its format (the extended one, or single
// precision when a value is stored).
#ifndef QELN_MODEL_FLOAT80_FLAGS_H_
#define QELN_MODEL_FLOAT80_FLAGS_H_

namespace model {

inline constexpr unsigned kFlagInvalid = 1;
inline constexpr unsigned kFlagDivideByZero = 4;
inline constexpr unsigned kFlagOverflow = 8;
inline constexpr unsigned kFaultFlags =
    kFlagInvalid | kFlagDivideByZero | kFlagOverflow;

}  // namespace model

#endif  // QELN_MODEL_FLOAT80_FLAGS_H_
