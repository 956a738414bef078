// Tests of the site block and the day records read from whole station files,
// of the date text and of the rounded day number.
#include "files/station_records.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "files/text_to_number.h"
#include "testing/error_of.h"
#include "testing/station_reader_over.h"
#include "testing/temp_folder.h"

namespace files {
namespace {

using test_support::ErrorOf;
using test_support::StationReaderOver;
using test_support::TempFolder;

const std::string kHeading = "CalDate,DOY,Rs,Tx,Tn,U,Td\r\n";
const std::string kDay1 = "6/29/98,180,25,30,15,2,10\r\n";
const std::string kDay2 = "6/30/98,181,26.3,31.2,14.6,1.8,9.4\r\n";
const std::string kStation = "Station,40,-105.08,1000,2,0,0,0\r\n";

class StationRecordsTest : public ::testing::Test {
 protected:
  // Opens `bytes`, reads the site block and skips the heading line.
  std::unique_ptr<StationReader> Open(const std::string& bytes) {
    auto reader = StationReaderOver(folder_, bytes);
    site_ = ReadSiteBlock(*reader);
    reader->SkipLine();
    return reader;
  }
  // Reads records until the data has ended.
  std::vector<DayRecord> ReadAll(StationReader& reader) {
    std::vector<DayRecord> days;
    while (!reader.AtEndOfData()) ReadDayRecord(reader, &days.emplace_back());
    return days;
  }

  TempFolder folder_;
  SiteBlock site_;
};

TEST_F(StationRecordsTest, ReadsTheExampleStationFile) {
  auto reader = Open(kStation + kHeading + kDay1 + kDay2);
  EXPECT_EQ(site_.Latitude, 40);
  EXPECT_EQ(site_.SiteValue2, -105.08f);
  EXPECT_EQ(site_.Elevation, 1000);
  EXPECT_EQ(site_.SiteValue4, 2);
  const std::vector<DayRecord> days = ReadAll(*reader);
  ASSERT_EQ(days.size(), 2u);
  EXPECT_EQ(days[0].DateText, "  6/29/98");
  EXPECT_EQ(days[0].CalDate, 6);
  EXPECT_EQ(days[0].DayNumber, 180);
  EXPECT_EQ(days[0].Rs, 25);
  EXPECT_EQ(days[0].Tx, 30);
  EXPECT_EQ(days[0].Tn, 15);
  EXPECT_EQ(days[0].U, 2);
  EXPECT_EQ(days[0].Td, 10);
  EXPECT_EQ(days[1].DateText, "  6/30/98");
  EXPECT_EQ(days[1].DOY, 181);
  EXPECT_EQ(days[1].Rs, 26.3f);
  EXPECT_EQ(days[1].Tx, 31.2f);
  EXPECT_EQ(days[1].Tn, 14.6f);
  EXPECT_EQ(days[1].U, 1.8f);
  EXPECT_EQ(days[1].Td, 9.4f);
}

struct SiteCase {
  const char* name;
  std::string first_line;
  SiteBlock want;
  float first_doy;  // of the first record after the skipped line
};

TEST_F(StationRecordsTest, ReadsSiteBlocksOfEveryShape) {
  const SiteCase cases[] = {
      {"eight fields", kStation, {40, -105.08f, 1000, 2}, 180},
      {"quoted name with comma",
       "\"Fort Collins, CO\",40.6,-105,1500,2,0,0,0\r\n",
       {40.6f, -105, 1500, 2},
       180},
      {"unquoted name with comma",
       "Fort Collins, CO,40.6,-105,1500,2,0,0\r\n",
       {0, 40.6f, -105, 1500},
       180},
      {"two numbers in one field",
       "Station,41 3,-105,1000,2,0,0\r\n",
       {41, 3, -105, 1000},
       180},
      {"quoted number",
       "Station,\"40\",-105,1000,2,0,0,0\r\n",
       {0, -105, 1000, 2},
       180},
      // Missing site fields come from the heading line.
      {"five fields",
       "Station,40,-105.08,1000,2\r\n",
       {40, -105.08f, 1000, 2},
       180},
      {"two fields", "Station,40\r\n", {40, 0, 0, 0}, 180},
      // The skipped line is the rest of the first line, so the heading line
      // becomes the first record, with DOY 0.
      {"nine fields",
       "Station,40,-105.08,1000,2,0,0,0,9\r\n",
       {40, -105.08f, 1000, 2},
       0},
  };
  for (const SiteCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto reader = Open(c.first_line + kHeading + kDay1);
    EXPECT_EQ(site_.Latitude, c.want.Latitude);
    EXPECT_EQ(site_.SiteValue2, c.want.SiteValue2);
    EXPECT_EQ(site_.Elevation, c.want.Elevation);
    EXPECT_EQ(site_.SiteValue4, c.want.SiteValue4);
    DayRecord day;
    ReadDayRecord(*reader, &day);
    EXPECT_EQ(day.DOY, c.first_doy);
  }
}

TEST_F(StationRecordsTest, DataEndingInsideTheSiteBlockIsPastEnd) {
  for (const std::string bytes :
       {"", "Station,40,-105.08", "Station,40,-105.08,1000,2,0,0,0"}) {
    SCOPED_TRACE(bytes);
    EXPECT_EQ(ErrorOf([&] { Open(bytes); }), 62);
  }
}

struct RecordCase {
  const char* name;
  std::string records;  // after the site block and the heading line
  std::vector<std::vector<float>> days;  // CalDate .. Td of each day
  int error;                             // of the read after those days
};

TEST_F(StationRecordsTest, ReadsRecordsByFieldCount) {
  const RecordCase cases[] = {
      {"space inside a field",
       "1,41 3,1,2,3,4,5\r\n",
       {{1, 413, 1, 2, 3, 4, 5}},
       0},
      {"quoted numbers",
       "\"6/29/98\",\"180\",1,2,3,4,5\r\n",
       {{6, 180, 1, 2, 3, 4, 5}},
       0},
      {"blank line shifts",
       "1,2,3,4,5,6,7\r\n\r\n1,2,3,4,5,6,7\r\n",
       {{1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5, 6}},
       62},
      {"two records on a line",
       "1,2,3,4,5,6,7,8,9,10,11,12,13,14\r\n",
       {{1, 2, 3, 4, 5, 6, 7}, {8, 9, 10, 11, 12, 13, 14}},
       0},
      {"record over lines", "1,2,3\r\n4,5,6,7\r\n", {{1, 2, 3, 4, 5, 6, 7}}, 0},
      {"no line end at the end", "1,2,3,4,5,6,7", {{1, 2, 3, 4, 5, 6, 7}}, 0},
      {"Ctrl-Z after the last line",
       "1,2,3,4,5,6,7\r\n\x1a\r\n9,9",
       {{1, 2, 3, 4, 5, 6, 7}},
       0},
      {"CR only",
       "1,2,3,4,5,6,7\r8,9,10,11,12,13,14\r",
       {{1, 2, 3, 4, 5, 6, 7}, {8, 9, 10, 11, 12, 13, 14}},
       0},
      {"tab separated", "1\t2,3,4,5,6,7,8\r\n", {{12, 3, 4, 5, 6, 7, 8}}, 0},
      {"trailing blank line",
       "1,2,3,4,5,6,7\r\n\r\n",
       {{1, 2, 3, 4, 5, 6, 7}},
       62},
      {"trailing spaces", "1,2,3,4,5,6,7\r\n  ", {{1, 2, 3, 4, 5, 6, 7}}, 62},
      {"cut short", "1,2,3,4,5,6,7\r\n1,2,3\r\n", {{1, 2, 3, 4, 5, 6, 7}}, 62},
      {"date overflows single", "12E45,2,3,4,5,6,7\r\n", {}, 6},
      {"date with a bad type mark", "1.5%,2,3,4,5,6,7\r\n", {}, 13},
      {"day number overflows", "1,32768,3,4,5,6,7\r\n", {}, 6},
  };
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto reader = Open(kStation + kHeading + c.records);
    int error = 0;
    for (std::size_t i = 0; i <= c.days.size() && !reader->AtEndOfData(); ++i) {
      DayRecord day;
      error = ErrorOf([&] { ReadDayRecord(*reader, &day); });
      if (error != 0) break;
      ASSERT_LT(i, c.days.size());
      EXPECT_EQ((std::vector<float>{day.CalDate, day.DOY, day.Rs, day.Tx,
                                    day.Tn, day.U, day.Td}),
                c.days[i]);
    }
    EXPECT_EQ(error, c.error);
  }
}

// Records read as one step where they are plain give what seven field reads
// give, wherever the end of a 64 KiB read falls inside or between them, in
// both kinds of file; the one-step read leaves the others to the fields.
TEST_F(StationRecordsTest, RecordsReadAsSevenFieldsWhereverReadsEnd) {
  const std::string lines[] = {"1/1/03,1,12.48,17.5,-0.5,0.92,-0.1",
                               "2015-01-02,2,9.33,3.00,-15.98,.41,-16",
                               "x,3,1 000,4,5,6,7",
                               "\"q\",4,5.,-0,0.000001,12345678,9"};
  for (const bool lf_ends : {false, true}) {
    std::string body;
    for (int i = 0; i < 40; ++i) {
      body += lines[i % std::size(lines)] + (lf_ends ? "\n" : "\r\n");
    }
    const std::string head =
        std::string(kStation).replace(kStation.size() - 2, 2,
                                      lf_ends ? "\n" : "\r\n") +
        "CalDate,DOY,Rs,Tx,Tn,U,Td" + (lf_ends ? "\n" : "\r\n");
    for (std::size_t pad = 64 * 1024 - head.size() - body.size();
         pad <= 64 * 1024 - head.size(); pad += 7) {
      SCOPED_TRACE(pad);
      const std::string bytes = head + std::string(pad, ' ') + body;
      auto reader = Open(bytes);
      auto fields = Open(bytes);
      while (!reader->AtEndOfData()) {
        DayRecord day;
        ReadDayRecord(*reader, &day);
        std::string date_text;
        const std::string date = fields->ReadTextField();
        PutDateText(date, &date_text);
        EXPECT_EQ(day.DateText, date_text);
        EXPECT_EQ(day.CalDate, ToSingle(TextToNumber(date)));
        for (const float value :
             {day.DOY, day.Rs, day.Tx, day.Tn, day.U, day.Td}) {
          EXPECT_EQ(std::bit_cast<uint32_t>(value),
                    std::bit_cast<uint32_t>(
                        ToSingle(TextToNumber(fields->ReadTextField()))));
        }
        ASSERT_FALSE(HasFailure()) << date;
      }
      EXPECT_TRUE(fields->AtEndOfData());
    }
  }
}

// One record read after another into the same place: its date text is the
// field's whatever the length of the date before it.
TEST_F(StationRecordsTest, DateTextFollowsDatesOfEveryLength) {
  const std::string dates[] = {"6/29/98",    "12/31/2015", "1/1/80",    "a",
                               "12345",      "1234",       "123456789", "x y",
                               "2015-01-01", "1/2/3456"};
  std::string body;
  for (int i = 0; i < 100; ++i) {
    body += dates[(i * 7 + i / 10) % std::size(dates)] + ",1,2,3,4,5,6\r\n";
  }
  auto reader = Open(kStation + kHeading + body);
  auto fields = Open(kStation + kHeading + body);
  DayRecord day;
  while (!reader->AtEndOfData()) {
    ReadDayRecord(*reader, &day);
    std::string want;
    PutDateText(fields->ReadTextField(), &want);
    EXPECT_EQ(day.DateText, want);
    for (int i = 0; i < 6; ++i) fields->ReadTextField();
  }
}

// A file whose first line ends in CR LF is read by the CR rules all through:
// later lines ended by LF alone run into the skipped line, and no day is left.
TEST_F(StationRecordsTest, CrFileWithLfLinesHasNoDay) {
  auto reader = Open("Station,40,-105.08,1000,2,0,0,0\r\nCalDate,DOY\n" +
                     std::string("6/29/98,180,25,30,15,2,10\n"));
  EXPECT_EQ(site_.Latitude, 40);
  EXPECT_TRUE(reader->AtEndOfData());
}

// A file whose first line end is an LF is a Linux text file: its lines end
// at LF and its records are those of the same file with CR LF line ends.
TEST_F(StationRecordsTest, LinuxTextFileReadsItsDays) {
  auto reader = Open("Station,40,-105.08,1000,2,0,0,0\nCalDate,DOY\n" +
                     std::string("6/29/98,180,25,30,15,2,10\n"));
  EXPECT_EQ(site_.Latitude, 40);
  ASSERT_FALSE(reader->AtEndOfData());
  DayRecord day;
  ReadDayRecord(*reader, &day);
  EXPECT_EQ(
      (std::vector<float>{day.DOY, day.Rs, day.Tx, day.Tn, day.U, day.Td}),
      (std::vector<float>{180, 25, 30, 15, 2, 10}));
  EXPECT_EQ(day.DateText, "  6/29/98");
  EXPECT_TRUE(reader->AtEndOfData());
}

// The quotes keep the trailing spaces in the field; the date text drops them.
TEST_F(StationRecordsTest, QuotedDateLosesTrailingSpacesInTheDateText) {
  auto reader = StationReaderOver(folder_, "\"6/29/98  \",180,1,2,3,4,5");
  DayRecord day;
  ReadDayRecord(*reader, &day);
  EXPECT_EQ(day.DateText, "  6/29/98");
}

TEST(PutDateTextTest, KeepsTheLastNineCharacters) {
  const struct {
    const char* date;
    const char* want;
  } cases[] = {
      {"6/29/98", "  6/29/98"},    {"1/1/2000", " 1/1/2000"},
      {"2000-01-01", "000-01-01"}, {"12345", "    12345"},
      {"1/1", "    1/1"},          {"", "    "},
      {"6/29/98   ", "  6/29/98"}, {"  ", "    "},
      {"\t7", "    \t7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date);
    std::string text = "left over";
    PutDateText(c.date, &text);
    EXPECT_EQ(text, c.want);
  }
}

TEST(RoundDayNumberTest, RoundsTiesToEven) {
  const struct {
    float doy;
    int want;
  } cases[] = {
      {1.5f, 2},      {2.5f, 2},        {3.5f, 4},
      {-0.5f, 0},     {180.49f, 180},   {180.51f, 181},
      {32767, 32767}, {-32768, -32768}, {-32768.5f, -32768},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.doy);
    EXPECT_EQ(RoundDayNumber(c.doy), c.want);
  }
  for (const float doy : {32768.0f, 32767.5f, -32768.6f, -32769.0f, 1e9f}) {
    SCOPED_TRACE(doy);
    EXPECT_EQ(ErrorOf([&] { RoundDayNumber(doy); }), 6);
  }
  // Every quarter and the singles next to every half, against nearbyint.
  int differing = 0;
  for (int quarters = -4 * 32768; quarters <= 4 * 32767 + 1; ++quarters) {
    const float q = static_cast<float>(quarters) / 4;
    for (const float doy :
         {q, std::nextafter(q, -1e9f), std::nextafter(q, 1e9f)}) {
      differing += RoundDayNumber(doy) != std::nearbyint(doy);
    }
  }
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace files
