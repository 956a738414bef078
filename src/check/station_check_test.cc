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
// Each day has the full seven fields and its own CR LF, so days can be joined in any number
// without shifting the fields of the next. The dates and day numbers run on without a gap, 180 to
// 182.
const std::string kDay1 = "6/29/98,180,25,30,15,2,10\r\n";
const std::string kDay2 = "6/30/98,181,26.3,31.2,14.6,1.8,9.4\r\n";
const std::string kDay3 = "7/1/98,182,25,30,15,2,10\r\n";

// The findings are compared as a whole list, so their order and number matter as well as their
// lines and texts.
struct FileCase {
  const char* name;
  std::string bytes;
  int64_t days;
  std::vector<Finding> findings;
};

// Dropping each CR turns CR LF into a bare LF, which makes LF the first line end the reader meets.
// A CR standing alone would vanish and join two lines, so the input must use CR LF throughout.
std::string WithLf(std::string bytes) {
  std::string lf;
  for (const char c : bytes) {
    if (c != '\r') lf += c;
  }
  return lf;
}

TEST(StationCheckTest, NamesTheLinesAsTheReaderCountsThem) {
  const std::string long_name(700, 'S');
  // Days are made of seven fields in a row, whatever the lines, and a blank line counts as one
  // field. Three days and two blank lines give 7+1+7+1+7 = 23 fields, two over three days, so the
  // data ends inside a day. Lines of six, eight and seven fields give 21, which comes out even. In
  // the site line, the space in "40 N" ends a field, so N becomes site field 3 and 1000 lands in
  // the wind height.
  const FileCase cases[] = {
      {"a clean file", kSite + kDay1 + kDay2 + kDay3, 3, {}},
      {"a clean Linux file", WithLf(kSite + kDay1 + kDay2 + kDay3), 3, {}},
      {"a last line without its end",
       kSite + kDay1 + kDay2 + "7/1/98,182,25,30,15,2,10",
       3,
       {}},
      {"a trailing comma at the very end",
       kSite + kDay1 + "6/30/98,181,26.3,31.2,14.6,1.8,9.4,",
       2,
       {}},
      {"a quoted date holding a line end",
       kSite + "\"6/29\r\n/98\",180,25,30,15,2,10\r\n" + kDay2,
       2,
       {}},
      {"a first line longer than a block",
       "\"" + long_name + "\",40,-105.08,1000,2,0,0,0\r\nCalDate\r\n" + kDay1 +
           kDay2 + "6/30/98,,26.3,31.2,14.6,1.8,9.4\r\n",
       3,
       {{5, m::FieldEmpty("DOY")}}},
      {"a blank line among the days",
       kSite + kDay1 + "\r\n" + kDay2 + "\r\n" + kDay3,
       3,
       {{4, m::BlankLine()}, {6, m::BlankLine()}, {7, m::DataEndsInsideDay()}}},
      {"a blank line in a Linux file",
       WithLf(kSite + kDay1 + "  \r\n" + kDay2),
       2,
       {{4, m::BlankLine()}, {5, m::DataEndsInsideDay()}}},
      {"six fields, then eight: the shift ends",
       kSite +
           "6/29/98,180,25,30,15,2\r\n6/30/98,181,26.3,31.2,14.6,1.8,9.4,"
           "7\r\n" +
           kDay3,
       3,
       {{3, m::LineFields(6)}, {4, m::LineFields(8)}}},
      {"a blank line after the last day",
       kSite + kDay1 + kDay2 + "\r\n",
       2,
       {{5, m::BlanksAfterLastDay()}}},
      {"two blank lines after the last day",
       kSite + kDay1 + "\r\n\r\n",
       1,
       {{4, m::BlanksAfterLastDay()}}},
      {"spaces after the last day",
       kSite + kDay1 + kDay2 + "   ",
       2,
       {{5, m::BlanksAfterLastDay()}}},
      {"a comma and spaces after the last day's fields",
       kSite + kDay1 + "6/30/98,181,26.3,31.2,14.6,1.8,9.4,  ",
       2,
       {{4, m::BlanksAfterLastDay()}}},
      {"a day cut short",
       kSite + kDay1 + "6/30/98,181,26.3\r\n",
       2,
       {{4, m::LineFields(3)}, {4, m::DataEndsInsideDay()}}},
      {"a blank line that completes a shifted day",
       kSite + "6/29/98,180,25,30,15,2\r\n" + kDay2 + "\r\n",
       2,
       {{3, m::LineFields(6)}, {5, m::BlankLine()}}},
      {"a field that stops a run on a line that is no day",
       kSite + "6/29/98,180,25,30,15,2,10,1e40\r\n",
       1,
       {{3, m::LineFields(8)},
        {3, m::FieldUnreadable("field 8", "1e40", 6)},
        {3, m::DataEndsInsideDay()}}},
      {"a field too long to read",
       kSite + kDay1 + "6/30/98," + std::string(40000, '1') + "\r\n" + kDay3,
       1,
       {{4, m::TextTooLong(5)}}},
      {"no day", kSite, 0, {{3, m::NoDay()}}},
      {"no heading line",
       "Station,40,-105.08,1000,2,0,0,0\r\n",
       0,
       {{2, m::NoHeadingLine()}}},
      {"the data ends in the site block",
       "Station,40,-105.08\r\n1000,2\r\n",
       0,
       {{3, m::SiteBlockCutShort()}}},
      {"a site line of seven fields",
       "Station,40,-105.08,1000,2,0,0\r\nCalDate,DOY,Rs,Tx,Tn,U,Td\r\n" + kDay1,
       1,
       {{1, m::SiteLineFields(7)}}},
      {"a site line of ten fields: the heading is no day",
       "Station,40 N,-105.08,1000,2,0,0,0,0\r\nCalDate,DOY,Rs,Tx,Tn,U,Td\r\n" +
           kDay1,
       1,
       {{1, m::SiteLineFields(10)},
        {1, m::FieldNotNumber("longitude (site field 3)", "N", 0)},
        {1, m::WindHeightNotTwo(1000)}}},
      {"a site line of ten fields and nothing more",
       "Station,40,-105.08,1000,2,0,0,0,0,0",
       0,
       {{1, m::SiteLineFields(10)}, {1, m::NoDay()}}},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The folder is declared before the reader, so it is destroyed after it and the file outlives
    // its reader.
    TempFolder folder;
    auto reader = StationReaderOver(folder, c.bytes);
    FindingList list;
    // The check must run before the list is compared, since this call fills it. A wrong count does
    // not stop the case, so the findings are still shown.
    EXPECT_EQ(CheckStationFile(*reader, list), c.days);
    EXPECT_EQ(list.findings, c.findings);
  }
}

}  // namespace
}  // namespace check
