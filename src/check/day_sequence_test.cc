// Tests of the DOY sequence: the days that are missing, repeated or go
// back.
#include "check/day_sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/finding_list.h"

namespace check {
namespace {

using test_support::Finding;
using test_support::FindingList;

constexpr int kBreak = -99999;  // a day whose DOY is not compared

struct SequenceCase {
  const char* name;
  std::vector<int> days;  // from line 1 on
  std::vector<Finding> findings;
};

TEST(DaySequenceTest, TellsMissingRepeatedAndBackwardDays) {
  // A step back counts as a new year when the days missing around it are fewer than the days
  // repeated. From 365 to 3 that is 0 + 2 = 2 against 363, a new year; from 200 to 100 it is 165 +
  // 99 = 264 against 101, so the days go back.
  const SequenceCase cases[] = {
      {"one after another", {364, 365, 1, 2}, {}},
      {"leap year", {365, 366, 1}, {}},
      {"gap",
       {10, 11, 14},
       {{3,
         "DOY 14 follows DOY 11: 2 days are missing; a run writes no line "
         "for them"}}},
      {"one missing",
       {10, 12},
       {{2,
         "DOY 12 follows DOY 10: 1 day is missing; "
         "a run writes no line for them"}}},
      {"repeated",
       {10, 10, 11},
       {{2,
         "DOY 10 follows DOY 10: the day is repeated; a run computes it "
         "twice"}}},
      {"back",
       {40, 37, 38},
       {{2,
         "DOY 37 follows DOY 40: the days go back; a run computes them in "
         "file order"}}},
      {"a year that ends early",
       {359, 360, 1},
       {{3,
         "DOY 1 follows DOY 360: days are missing at the turn of the year; "
         "a run writes no line for them"}}},
      {"a year that begins late",
       {365, 3},
       {{2,
         "DOY 3 follows DOY 365: days are missing at the turn of the year; "
         "a run writes no line for them"}}},
      {"far back is not a new year",
       {200, 100},
       {{2,
         "DOY 100 follows DOY 200: the days go back; a run computes them in "
         "file order"}}},
      {"365 to 1 only",
       {364, 1},
       {{2,
         "DOY 1 follows DOY 364: days are missing "
         "at the turn of the year; a run writes no "
         "line for them"}}},
      {"a break on either side", {10, kBreak, 50, 51}, {}},
  };
  for (const SequenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new sequence for each case, or its first day would be compared with the last day of the
    // case before.
    DaySequence sequence;
    FindingList list;
    int64_t line = 0;
    for (const int day : c.days) {
      // A break takes up a line too, so a finding's line is the position of its day in the list,
      // from 1.
      ++line;
      if (day == kBreak) {
        sequence.Break();
      } else {
        sequence.Next(line, day, list);
      }
    }
    // The whole list is compared, so a second finding fails too: after 40, 37 the day 38 must be
    // silent, since it follows 37.
    EXPECT_EQ(list.findings, c.findings);
  }
}

}  // namespace
}  // namespace check
