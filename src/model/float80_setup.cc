// The x87 control word: precision control (bits 8–9) 11 for the 64-bit
// significand, rounding control (bits 10–11) 00 for nearest, the six
// exception masks (bits 0–5) set.
#include "model/float80_setup.h"

#include <cstdint>

namespace model {
inline namespace QELN_FLOAT80_BACKEND {

#ifdef QELN_FLOAT80_IS_X87

namespace {

constexpr uint16_t kControlBits = 0x0f3f;
constexpr uint16_t kWanted = 0x033f;

uint16_t ControlWord() {
  uint16_t word;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

}  // namespace

bool PrepareFloat80Arithmetic() {
  const uint16_t word = (ControlWord() & ~kControlBits) | kWanted;
  asm volatile("fldcw %0" ::"m"(word));
  return (ControlWord() & kControlBits) == kWanted;
}

#else

bool PrepareFloat80Arithmetic() { return true; }

#endif

}  // namespace QELN_FLOAT80_BACKEND
}  // namespace model
