// Tests of the line on standard error for each way a run can end.
#include "driver/ending_line.h"

#include <gtest/gtest.h>

namespace driver {
namespace {

// Each row pairs the facts of one ending with the exact line expected, and a single loop passes
// the facts through EndingLine and compares. Together the rows reach every value of Where, so each
// suffix, obstacle and place in the file is checked in its full sentence. They also cover the
// singular day, an escaped name and an error number without a message of its own.
TEST(EndingLineTest, NamesTheFileThePlaceTheErrorAndTheDays) {
  struct Case {
    // The rows fill EndingFacts by position, so reordering its fields changes what they mean.
    // Fields left off take their defaults: {"STN.csv", 53, Where::kUnnamed} has day_file_open
    // false, and its line therefore ends without a count of days. Rows for a refused day file must
    // spell out the zeros to reach day_file, the last field.
    EndingFacts facts;
    const char* line;
  } cases[] = {
      {{"STN.csv", 5, Where::kDay, 100, 98, true, 97},
       "qeln: STN.csv line 100 (day 98): error 5, Illegal function call; 97 "
       "days written\n"},
      {{"STN.csv", 53, Where::kUnnamed},
       "qeln: STN.csv: error 53, File not found\n"},
      {{"STN.csv", 61, Where::kClose, 0, 0, true, 365},
       "qeln: STN.csv: error 61, Disk full, at the close; 365 days written\n"},
      {{"", 53, Where::kNoStationFiles},
       "qeln: error 53, File not found: no .csv file in this folder\n"},
      {{"", 62, Where::kNamePrompt},
       "qeln: error 62, Input past end of file, at the name prompt\n"},
      {{"STN.csv", 75, Where::kDayFileOpen},
       "qeln: STN.csv: error 75, Path/File access error, opening the day "
       "file\n"},
      {{"S2.csv", 55, Where::kDayFileIsStation, 0, 0, false, 0, "S2.day"},
       "qeln: S2.csv: error 55, File already open: the day file S2.day is the "
       "station file\n"},
      {{"S2.csv", 55, Where::kDayFileIsInput, 0, 0, false, 0, "S2.day"},
       "qeln: S2.csv: error 55, File already open: the day file S2.day is "
       "standard input\n"},
      {{"d/BIG.csv", 70, Where::kDayFileInUse, 0, 0, false, 0, "d/BIG.day"},
       "qeln: d/BIG.csv: error 70, Permission denied: the day file d/BIG.day "
       "is in use by another run\n"},
      {{"STN.csv", 62, Where::kSiteBlock, 1, 0, true, 0},
       "qeln: STN.csv line 1 (site block): error 62, Input past end of file; "
       "0 days written\n"},
      {{"STN.csv", 62, Where::kHeadingLine, 2, 0, true, 0},
       "qeln: STN.csv line 2 (heading line): error 62, Input past end of "
       "file; 0 days written\n"},
      {{"STN.csv", 62, Where::kFinalKey, 0, 0, true, 0},
       "qeln: STN.csv: error 62, Input past end of file, at the final key; 0 "
       "days written\n"},
      {{"dir/A b.csv", 11, Where::kDay, 3, 1, true, 1},
       "qeln: dir/A b.csv line 3 (day 1): error 11, Division by zero; 1 day "
       "written\n"},
      {{"x\033]0;T\a\n.csv", 53, Where::kUnnamed},
       "qeln: x\\033]0;T\\007\\n.csv: error 53, File not found\n"},
      {{"STN.csv", 200, Where::kUnnamed},
       "qeln: STN.csv: error 200, Unprintable error\n"},
  };
  // EXPECT_EQ does not stop the test, so one wrong line does not hide the rows after it.
  for (const Case& c : cases) {
    EXPECT_EQ(EndingLine(c.facts), c.line);
  }
}

}  // namespace
}  // namespace driver
