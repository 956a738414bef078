// One day's findings at the edges of each bound, and which findings keep
// others from being made.
#include "check/day_check.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "files/station_records.h"
#include "testing/error_of.h"
#include "testing/finding_list.h"

namespace check {
namespace {

using test_support::Finding;
using test_support::FindingList;

// A day at line 7 of Fort Collins (latitude 40, 1000 m) from its fields as
// the reader gives them, read up to the first that a run cannot convert, and
// computed as a run computes it.
std::vector<std::string> CheckOneDay(const std::array<std::string, 7>& fields,
                                     DaySequence* sequence = nullptr) {
  RecordReading day;
  day.line = 7;
  day.date = fields[0];
  for (int i = 0; i < kDayFields && day.count == i; ++i) {
    day.fields[i].reading = ReadField(fields[i]);
    day.fields[i].text = fields[i];
    if (day.fields[i].reading.kind != FieldKind::kUnreadable) ++day.count;
  }
  SiteModel site(40, 1000);
  int error = 0;
  if (day.count == kDayFields) {
    auto value = [&](int i) { return day.fields[i].reading.value; };
    int16_t day_number = 0;
    error = test_support::ErrorOf(
        [&] { day_number = files::RoundDayNumber(value(1)); });
    if (error == 0) {
      error = site.DayError(
          {day_number, value(2), value(3), value(4), value(5), value(6)});
    }
  } else {
    ++day.count;  // the field that stops a run
  }
  DaySequence own;
  FindingList list;
  CheckDay(day, error, true, site, sequence ? *sequence : own, list);
  std::vector<std::string> texts;
  for (const Finding& finding : list.findings) {
    EXPECT_EQ(finding.line, 7);
    texts.push_back(finding.text);
  }
  return texts;
}

struct DayCase {
  std::array<std::string, 7> fields;
  std::vector<std::string> findings;
};

TEST(DayCheckTest, FlagsOnlyBeyondEachBound) {
  // Rso of day 180 at the site is 32.1315; 1.2 times that is 38.56.
  const DayCase cases[] = {
      {{"6/29/98", "180", "25", "30", "15", "2", "10"}, {}},
      {{"6/29/98", "180", "38.55", "60", "-60", "30", "60"}, {}},
      {{"6/29/98", "180", "0", "30", "30", "0", "30"}, {}},
      {{"6/29/98", "180", "38.6", "30", "15", "30.01", "10"},
       {"U 30.01 is above 30 m/s; a run uses it as read",
        "Rs 38.6 is more than 20% above the day's clear-sky radiation 32.13; a "
        "run uses it as read"}},
      {{"6/29/98", "180", "-0.01", "60.5", "-60.5", "-0.1", "60.6"},
       {"Td 60.6 is above Tx 60.5; a run uses both as read",
        "U -0.1 is negative; a run uses it as read",
        "Rs -0.01 is negative; a run uses it as read",
        "Tx 60.5 is outside -60...60 C; a run uses it as read",
        "Tn -60.5 is outside -60...60 C; a run uses it as read",
        "Td 60.6 is outside -60...60 C; a run uses it as read"}},
      {{"6/29/98", "180", "25", "14.9", "15", "2", "10"},
       {"Tx 14.9 is below Tn 15; a run stops here with error 5, Illegal "
        "function call"}},
      // A suspect value that makes the day's computation fail.
      {{"6/29/98", "180", "25", "30", "15", "2", "-250"},
       {"Td -250 is outside -60...60 C; a run stops here with error 6, "
        "Overflow"}},
      // Fields that are not plain numbers are told once, not judged again.
      {{"6/29/98", "180", "NO RECORD", "", "15", "-3x", "99 9"},
       {"Rs \"NO RECORD\" is not a number; a run reads it as 0",
        "Tx is empty; a run reads it as 0",
        "U \"-3x\" is not wholly a number; a run reads it as -3",
        "Td \"99 9\" is not wholly a number; a run reads it as 999",
        "Tx 0 is below Tn 15; a run stops here with error 5, Illegal function "
        "call"}},
      // A field that a run cannot convert stops it before anything else.
      {{"12E45", "180", "25", "1.5%", "15", "200", "10"},
       {"CalDate \"12E45\" cannot be read as a number; a run stops here with "
        "error 6, Overflow"}},
      {{"6/29/98", "", "25", "1.5%", "15", "200", "10"},
       {"DOY is empty; a run reads it as 0",
        "Tx \"1.5%\" cannot be read as a number; a run stops here with error "
        "13, Type mismatch"}},
      {{"6/29/98", "40000", "25", "30", "15", "2", "10"},
       {"DOY 40000 is outside -32768...32767; a run stops here with error 6, "
        "Overflow"}},
      {{"2015-06-29", "181", "25", "30", "15", "2", "10"},
       {"DOY 181 is not the day of the year of 2015-06-29, which is 180; a run "
        "computes the sun of day 181"}},
      // The date is only compared when it is one of the three forms.
      {{"29.6.98", "181", "25", "30", "15", "2", "10"}, {}},
      {{"6/29/98", "180.4", "25", "30", "15", "2", "10"}, {}},
  };
  for (const DayCase& c : cases) {
    SCOPED_TRACE(c.fields[1] + " " + c.fields[2] + " " + c.fields[3]);
    EXPECT_EQ(CheckOneDay(c.fields), c.findings);
  }
}

TEST(DayCheckTest, LeavesDoubtfulDaysOutOfTheSequence) {
  DaySequence sequence;
  CheckOneDay({"6/28/98", "179", "25", "30", "15", "2", "10"}, &sequence);
  // A DOY typed wrong is one finding, not a gap and a repeat as well.
  EXPECT_EQ(
      CheckOneDay({"6/29/98", "181", "25", "30", "15", "2", "10"}, &sequence)
          .size(),
      1u);
  EXPECT_EQ(
      CheckOneDay({"6/30/98", "181", "25", "30", "15", "2", "10"}, &sequence),
      std::vector<std::string>{});
  EXPECT_EQ(
      CheckOneDay({"x", "", "5", "30", "15", "2", "10"}, &sequence).size(), 1u);
  EXPECT_EQ(CheckOneDay({"x", "183", "25", "30", "15", "2", "10"}, &sequence),
            std::vector<std::string>{});
  EXPECT_EQ(CheckOneDay({"x", "185", "25", "30", "15", "2", "10"}, &sequence),
            std::vector<std::string>{"DOY 185 follows DOY 183: 1 day is "
                                     "missing; a run writes no line for them"});
}

}  // namespace
}  // namespace check
