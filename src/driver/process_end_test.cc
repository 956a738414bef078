// Tests of the end of the process: the exit status of each ending, and the
// exit key wait after a report or a break.
#include "driver/process_end.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "driver/fatal_report.h"
#include "testing/fake_console.h"
#include "testing/temp_folder.h"

namespace driver {
namespace {

// The kTrap row expects 0 because its trap has recorded no error, and the status is the recorded
// number. Each row with a key wait really sleeps for the 0.3 second pause.
TEST(EndProcessTest, ExitKeyWaitOnlyAfterReportOrBreakOnTheConsole) {
  struct Case {
    Ending ending;
    bool interactive;
    int want_status;
    bool want_key_wait;
  } cases[] = {
      {Ending::kNormal, true, 0, false},   {Ending::kTrap, true, 0, false},
      {Ending::kFatal, true, 255, true},   {Ending::kBreak, true, 0, true},
      {Ending::kFatal, false, 255, false}, {Ending::kBreak, false, 0, false},
  };
  for (const Case& c : cases) {
    // Gives every row its own number: kFatal is 2, so 5 on the console and 4 when redirected.
    SCOPED_TRACE(static_cast<int>(c.ending) * 2 + c.interactive);
    test_support::FakeConsole console;
    console.set_interactive(c.interactive);
    console.AddSpaces(1);
    files::DayFile day_file;
    ErrorTrap trap;
    EXPECT_EQ(
        EndProcess({console, nullptr, day_file, trap, Step::kFinish}, c.ending),
        c.want_status);
    EXPECT_EQ(console.restored(), 1);
    if (c.want_key_wait) {
      EXPECT_EQ(console.text(), "\r\nHit any key to return to system\r\n");
      EXPECT_EQ(console.keys_read(), 1);
      EXPECT_EQ(console.buffer_emptied(), 2);
    } else {
      EXPECT_EQ(console.text(), "");
      EXPECT_EQ(console.keys_read(), 0);
    }
  }
}

// After the trap the status is the trapped error's number; the end of the
// keys at the final key counts as a normal end.
TEST(EndProcessTest, TrapEndsWithTheErrorNumber) {
  for (const int number : {5, 62, 76}) {
    test_support::FakeConsole console;
    files::DayFile day_file;
    ErrorTrap trap;
    trap.Arm();
    trap.RecordError(number);
    Ending final_ending = Ending::kNormal;
    EXPECT_EQ(EndProcess({console, nullptr, day_file, trap, Step::kWriteDay,
                          &final_ending},
                         Ending::kTrap),
              number);
    EXPECT_EQ(final_ending, Ending::kTrap);
    // The trap still holds the error here, so the 0 comes from the ending and not from an empty
    // trap.
    EXPECT_EQ(EndProcess({console, nullptr, day_file, trap, Step::kFinish},
                         Ending::kNoFinalKey),
              0);
    EXPECT_EQ(console.text(), "");
  }
}

// No key is put in. PerformExitKeyWait catches the RunError of the failed read and goes on, so the
// last line end is still written and the console still restored.
TEST(EndProcessTest, ExitKeyWaitOnAnExhaustedKeyboardStillEnds) {
  test_support::FakeConsole console;
  console.set_interactive(true);
  files::DayFile day_file;
  ErrorTrap trap;
  EXPECT_EQ(EndProcess({console, nullptr, day_file, trap, Step::kEnterName},
                       Ending::kBreak),
            0);
  EXPECT_EQ(console.text(), "\r\nHit any key to return to system\r\n");
  EXPECT_EQ(console.restored(), 1);
}

// A day file whose close fails: its buffered line goes to /dev/full.
class FullDiskCloseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Opening /dev/full succeeds and writing to it fails for lack of space, so the error waits
    // until bytes leave the buffer. Without the link F.day would be an ordinary file and the close
    // would succeed, hence the ASSERT.
    ASSERT_EQ(symlink("/dev/full", folder_.PathOf("F.day").c_str()), 0);
  }
  test_support::TempFolder folder_;
};

// After the handler the close is never caught: the fatal report names
// label 5010, the exit key wait follows on the console, and the status is
// 255 instead of 0.
TEST_F(FullDiskCloseTest, AfterTheHandlerGivesTheFatalReportNaming5010) {
  const std::string report =
      "\r\n" + FatalReportLine(61, 5010, Step::kHandlerEnd) + "\r\n";
  for (bool interactive : {false, true}) {
    SCOPED_TRACE(interactive);
    files::DayFile day_file;
    day_file.Open(folder_.PathOf("F"));
    // The line must be short enough to stay buffered, or the error would be raised here and not
    // inside EndProcess.
    day_file.WriteDayLine("a line that stays in the buffer");
    test_support::FakeConsole console;
    console.set_interactive(interactive);
    console.AddSpaces(1);
    ErrorTrap trap;
    trap.Arm();
    // RecordError takes the last label passed as the ErrorLine, which is how 5010 gets into the
    // report.
    trap.PassLabel(kHandlerEndLabel);
    Ending final_ending = Ending::kTrap;
    EXPECT_EQ(EndProcess({console, nullptr, day_file, trap, Step::kHandlerEnd,
                          &final_ending},
                         Ending::kTrap),
              255);
    EXPECT_EQ(final_ending, Ending::kFatal);
    // The report ends with a line end and the key wait begins with one, so an empty line stands
    // between them.
    EXPECT_EQ(console.text(),
              interactive ? report + "\r\nHit any key to return to system\r\n"
                          : report);
    EXPECT_FALSE(day_file.IsOpen());
    EXPECT_EQ(console.restored(), 1);
  }
}

}  // namespace
}  // namespace driver
