// The check through the run's own reader: where fields end their lines,
// the line each finding names, and what a run makes of the end of the data.
#include "check/station_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/messages.h"
#include "testing/finding_list.h"
#include "testing/station_reader_over.h"
#include "testing/temp_folder.h"

namespace check {
namespace {

using test_support::Finding;
using test_support::FindingList;
using test_support::StationReaderOver;
using test_support::TempFolder;

namespace m = messages;

const std::string kSite =
    "Station,40,-105.08,1000,2,0,0,0\r\nCalDate,DOY,Rs,Tx,Tn,U,Td\r\n";
// A day is seven fields, in the order of the headings above. Tx (30) lies above Tn (15), so the
// day by itself gives no finding.
const std::string kDay1 = "6/29/98,180,25,30,15,2,10\r\n";
// The values matter when the fields are shifted. After a blank line, which is read as an empty
// CalDate, "6/30/98" falls to DOY, 181 to Rs, 26.3 to Tx and 31.2 to Tn. Tx is then below Tn and
// the run stops with error 5. The expected findings repeat these numbers, so a change here must be
// made there too.
const std::string kDay2 = "6/30/98,181,26.3,31.2,14.6,1.8,9.4\r\n";
const std::string kDay3 = "7/1/98,182,25,30,15,2,10\r\n";

// One file and all that the check must say of it: the ending and the complete list of findings.
struct FileCase {
  const char* name;
  std::string bytes;
  std::string ending;  // the summary of the ending, less "STN.csv: a run "
  // Line and message of each finding, in the order the check gives them. An empty list means that
  // the check must find nothing.
  std::vector<Finding> findings;
};

// Cuts the summary after its first "a run ", so that "a run ends normally, 3 days written" leaves
// "ends normally, 3 days written". The summary must hold these words, and 6 is their length.
std::string EndingOf(const RunEnding& ending) {
  const std::string summary = m::Summary("", ending);
  return summary.substr(summary.find("a run ") + 6);
}

// Drops each CR, so CR LF becomes LF and a line of two spaces stays a line. It suits only text
// whose CRs all stand before an LF: a lone CR would vanish and join two lines.
std::string WithLf(std::string bytes) {
  std::string lf;
  for (const char c : bytes) {
    if (c != '\r') lf += c;
  }
  return lf;
}

TEST(StationCheckTest, NamesTheLinesAsTheReaderCountsThem) {
  // Must stay longer than one block of the reader, or the case that uses it no longer tests a
  // first line that runs past a block.
  const std::string long_name(700, 'S');
  const FileCase cases[] = {
      {"a clean file",
       kSite + kDay1 + kDay2 + kDay3,
       "ends normally, 3 days written",
       {}},
      {"a clean Linux file",
       WithLf(kSite + kDay1 + kDay2 + kDay3),
       "ends normally, 3 days written",
       {}},
      {"a last line without its end",
       kSite + kDay1 + kDay2 + "7/1/98,182,25,30,15,2,10",
       "ends normally, 3 days written",
       {}},
      {"a trailing comma at the very end",
       kSite + kDay1 + "6/30/98,181,26.3,31.2,14.6,1.8,9.4,",
       "ends normally, 2 days written",
       {}},
      {"a quoted date holding a line end",
       kSite + "\"6/29\r\n/98\",180,25,30,15,2,10\r\n" + kDay2,
       "ends normally, 2 days written",
       {}},
      {"a first line longer than a block",
       "\"" + long_name + "\",40,-105.08,1000,2,0,0,0\r\nCalDate\r\n" + kDay1 +
           kDay2 + "6/30/98,,26.3,31.2,14.6,1.8,9.4\r\n",
       "ends normally, 3 days written",
       {{5, m::FieldEmpty("DOY")}}},
      {"a blank line among the days",
       kSite + kDay1 + "\r\n" + kDay2 + "\r\n" + kDay3,
       "stops at line 4 (day 2): error 5, Illegal function call; 1 day written",
       {{4, m::BlankLine()},
        {4, m::DaysPartFromLines(2, 1)},
        {4, m::DayAsRead(2) + m::FieldNotNumber("DOY", "6/30/98", 6)},
        {4, m::DayAsRead(2) + m::TxBelowTn(26.3f, 31.2f, 5)}}},
      {"a blank line in a Linux file",
       WithLf(kSite + kDay1 + "  \r\n" + kDay2),
       "stops at line 4 (day 2): error 5, Illegal function call; 1 day written",
       {{4, m::BlankLine()},
        {4, m::DaysPartFromLines(2, 1)},
        {4, m::DayAsRead(2) + m::FieldNotNumber("DOY", "6/30/98", 6)},
        {4, m::DayAsRead(2) + m::TxBelowTn(26.3f, 31.2f, 5)}}},
      {"six fields, then eight: the shift ends",
       kSite +
           "6/29/98,180,25,30,15,2\r\n6/30/98,181,26.3,31.2,14.6,1.8,9.4,"
           "7\r\n" +
           kDay3,
       "ends normally, 3 days written",
       {{3, m::LineFields(6)},
        {3, m::DaysPartFromLines(1, 1)},
        {3, m::DayAsRead(1) + m::FieldNotNumber("Td", "6/30/98", 6)},
        {4, m::LineFields(8)},
        {5, m::DaysMeetLinesAgain(3)}}},
      {"a blank line after the last day",
       kSite + kDay1 + kDay2 + "\r\n",
       "stops at line 5 (day 3): error 62, Input past end of file; 2 days "
       "written",
       {{5, m::BlanksAfterLastDay()}}},
      {"two blank lines after the last day",
       kSite + kDay1 + "\r\n\r\n",
       "stops at line 4 (day 2): error 62, Input past end of file; 1 day "
       "written",
       {{4, m::BlanksAfterLastDay()}}},
      {"spaces after the last day",
       kSite + kDay1 + kDay2 + "   ",
       "stops at line 5 (day 3): error 62, Input past end of file; 2 days "
       "written",
       {{5, m::BlanksAfterLastDay()}}},
      {"a comma and spaces after the last day's fields",
       kSite + kDay1 + "6/30/98,181,26.3,31.2,14.6,1.8,9.4,  ",
       "stops at line 4 (day 3): error 62, Input past end of file; 2 days "
       "written",
       {{4, m::BlanksAfterLastDay()}}},
      {"empty fields after the last day",
       kSite + kDay1 + ",,,\r\n",
       "stops at line 4 (day 2): error 62, Input past end of file; 1 day "
       "written",
       {{4, m::LineFields(4)},
        {4, m::FieldEmpty("DOY")},
        {4, m::FieldEmpty("Rs")},
        {4, m::FieldEmpty("Tx")},
        {4, m::DataEndsInsideDay()}}},
      {"a day cut short",
       kSite + kDay1 + "6/30/98,181,26.3\r\n",
       "stops at line 4 (day 2): error 62, Input past end of file; 1 day "
       "written",
       {{4, m::LineFields(3)}, {4, m::DataEndsInsideDay()}}},
      {"a blank line that completes a shifted day",
       kSite + "6/29/98,180,25,30,15,2\r\n" + kDay2 + "\r\n",
       "ends normally, 2 days written",
       {{3, m::LineFields(6)},
        {3, m::DaysPartFromLines(1, 1)},
        {3, m::DayAsRead(1) + m::FieldNotNumber("Td", "6/30/98", 6)},
        {4, m::DayAsRead(2) + m::FieldEmpty("Td")},
        {5, m::BlankLine()}}},
      {"a field that stops a run on a line that is no day",
       kSite + "6/29/98,180,25,30,15,2,10,1e40\r\n",
       "stops at line 3 (day 2): error 6, Overflow; 1 day written",
       {{3, m::LineFields(8)},
        {3, m::DaysPartFromLines(2, 8)},
        {3, m::DayAsRead(2) + m::FieldUnreadable("CalDate", "1e40", 6)}}},
      {"a field too long to read",
       kSite + kDay1 + "6/30/98," + std::string(40000, '1') + "\r\n" + kDay3,
       "stops at line 4 (day 2): error 5, Illegal function call; 1 day written",
       {{4, m::TextTooLong(5)}}},
      {"no day", kSite, "ends normally, 0 days written", {{3, m::NoDay()}}},
      {"no heading line",
       "Station,40,-105.08,1000,2,0,0,0\r\n",
       "stops at line 2 (heading line): error 62, Input past end of file; 0 "
       "days written",
       {{2, m::NoHeadingLine()}}},
      {"the data ends in the site block",
       "Station,40,-105.08\r\n1000,2\r\n",
       "stops at line 1 (site block): error 62, Input past end of file; 0 days "
       "written",
       {{3, m::SiteBlockCutShort()}}},
      {"a site line of seven fields",
       "Station,40,-105.08,1000,2,0,0\r\nCalDate,DOY,Rs,Tx,Tn,U,Td\r\n" + kDay1,
       "ends normally, 1 day written",
       {{1, m::SiteLineFields(7)}}},
      {"a site line of ten fields: the heading is read as a day",
       "Station,40 N,-105.08,1000,2,0,0,0,0\r\nCalDate,DOY,Rs,Tx,Tn,U,Td\r\n" +
           kDay1,
       "ends normally, 2 days written",
       {{1, m::SiteLineMoreFields()},
        {1, m::FieldNotNumber("longitude (site field 3)", "N", 0)},
        {1, m::WindHeightNotTwo(1000)},
        {2, m::FieldNotNumber("DOY", "DOY", 0)},
        {2, m::FieldNotNumber("Rs", "Rs", 0)},
        {2, m::FieldNotNumber("Tx", "Tx", 0)},
        {2, m::FieldNotNumber("Tn", "Tn", 0)},
        {2, m::FieldNotNumber("U", "U", 0)},
        {2, m::FieldNotNumber("Td", "Td", 0)}}},
      {"a site line of ten fields and nothing more",
       "Station,40,-105.08,1000,2,0,0,0,0,0",
       "ends normally, 0 days written",
       {{1, m::SiteLineMoreFields()}, {1, m::NoDay()}}},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case and declared before the reader, so it is destroyed after it.
    TempFolder folder;
    auto reader = StationReaderOver(folder, c.bytes);
    FindingList list;
    // This call also fills the list, so it must come before the findings are compared. Both
    // comparisons are EXPECT, so a wrong ending still lets the findings be shown and the remaining
    // cases run.
    EXPECT_EQ(EndingOf(CheckStationFile(*reader, list)), c.ending);
    // Compares the whole list: a missing, additional or misplaced finding fails the case, even
    // when the ending is right.
    EXPECT_EQ(list.findings, c.findings);
  }
}

}  // namespace
}  // namespace check
