// Tests of the error trap (what it catches, and when) and of the trapped
// error's line on the screen.
#include "driver/error_trap.h"

#include <gtest/gtest.h>

#include "testing/fake_console.h"

namespace driver {
namespace {

TEST(ErrorTrapTest, ErrorLineIsTheLastLabelPassed) {
  ErrorTrap trap;
  trap.RecordError(53);
  EXPECT_EQ(trap.ErrorNumber(), 53);
  EXPECT_EQ(trap.ErrorLine(), 0);  // ahead of label 1000
  // ErrorLine changes only when an error is recorded, so each pass records a new one after its
  // label.
  for (int label :
       {kLoopLabel, kFinishLabel, kHandlerLabel, kHandlerEndLabel}) {
    SCOPED_TRACE(label);
    trap.PassLabel(label);
    trap.RecordError(62);
    EXPECT_EQ(trap.ErrorLine(), label);
  }
}

TEST(ErrorTrapTest, NothingIsCaughtBeforeTheTrapIsArmed) {
  ErrorTrap trap;
  trap.PassLabel(kLoopLabel);
  // Recording works without arming; only Catch looks at the handler label, and a refusal leaves
  // the in-handler flag clear.
  trap.RecordError(62);
  EXPECT_FALSE(trap.Catch());
  EXPECT_FALSE(trap.in_handler());
  EXPECT_EQ(trap.handler_label(), 0);
}

TEST(ErrorTrapTest, ArmedTrapCatchesOnlyOutsideTheHandler) {
  ErrorTrap trap;
  trap.Arm();
  trap.Arm();  // every pass arms it again; it stays at 5000
  EXPECT_EQ(trap.handler_label(), kHandlerLabel);
  trap.RecordError(6);
  EXPECT_TRUE(trap.Catch());
  EXPECT_TRUE(trap.in_handler());
  trap.RecordError(11);
  // The refusal leaves the flag set, so only ResumeHandler can make the trap catch again.
  EXPECT_FALSE(trap.Catch());  // an error while the handler holds one
  trap.ResumeHandler();
  EXPECT_FALSE(trap.in_handler());
  EXPECT_EQ(trap.handler_label(), kHandlerLabel);  // never disarmed
  // Catch looks at the label and the flag, not at the number, so error 11, refused above, is now
  // taken.
  EXPECT_TRUE(trap.Catch());
}

TEST(ShowTrappedErrorTest, SignPlaceDigitsSpaceAndLineEnd) {
  struct Case {
    int number;
    const char* want;
  } cases[] = {{62, " 62 \r\n"}, {5, " 5 \r\n"}, {255, " 255 \r\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    test_support::FakeConsole console;
    ShowTrappedError(console, c.number);
    EXPECT_EQ(console.text(), c.want);
  }
}

}  // namespace
}  // namespace driver
