// Tests that the start-up step undoes a control word of 53-bit precision or
// another rounding, as some systems load it, before the model computes.
#include "model/float80_setup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "model/day_model.h"
#include "model/number_model.h"
#include "model/plain_day.h"

namespace model {
namespace {

#ifdef QELN_FLOAT80_IS_X87

// Changes the thread's x87 arithmetic until the next load, so a test that uses it must put the
// starting word back.
void LoadControlWord(uint16_t word) { asm volatile("fldcw %0" ::"m"(word)); }

uint16_t ControlWord() {
  uint16_t word;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

// 1 + 2^-60 − 1 is 2^-60 with 64-bit precision and 0 with 53-bit.
float Residue() {
  // Volatile keeps the compiler from working out the sum beforehand, where the control word would
  // have no say.
  volatile float tiny = 0x1p-60f;
  return Store((Extended(1) + Extended(tiny)) - 1);
}

TEST(Float80SetupTest, SetsSixtyFourBitsAndRoundingToNearest) {
  const uint16_t start = ControlWord();
  // 0x027f is 53-bit precision to nearest, 0x0e7f 53-bit toward zero and 0x0c7f 24-bit toward
  // zero; 0x037f already has the wanted settings and must keep them.
  for (const uint16_t loaded : {uint16_t{0x027f}, uint16_t{0x0e7f},
                                uint16_t{0x037f}, uint16_t{0x0c7f}}) {
    SCOPED_TRACE(loaded);
    LoadControlWord(loaded);
    ASSERT_TRUE(PrepareFloat80Arithmetic());
    EXPECT_EQ(ControlWord() & 0x0f3f, 0x033f);
    EXPECT_EQ(Residue(), 0x1p-60f);
  }
  LoadControlWord(start);
}

TEST(Float80SetupTest, FiftyThreeBitsWouldChangeTheWorkedDay) {
  SiteQuantities site{40, 1000};
  ComputeSiteQuantities(&site);
  const DayInputs day{180, 25, 30, 15, 2, 10};
  DayValues right, wrong;
  ComputePlainDay(site, day, &right);
  const uint16_t start = ControlWord();
  LoadControlWord(0x027f);
  ComputePlainDay(site, day, &wrong);
  EXPECT_EQ(Residue(), 0);
  ASSERT_TRUE(PrepareFloat80Arithmetic());
  LoadControlWord(start);
  EXPECT_NE(std::memcmp(&right, &wrong, sizeof right), 0);
}

#else

TEST(Float80SetupTest, SoftwareArithmeticNeedsNothing) {
  EXPECT_TRUE(PrepareFloat80Arithmetic());
}

#endif

}  // namespace
}  // namespace model
