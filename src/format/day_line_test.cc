// The day line, the site line and the two header lines, byte for byte.
#include "format/day_line.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "testing/template.h"

namespace format {
namespace {

using test_support::ApplyTemplate;
using test_support::TemplateItem;

// The worked day: 6/29/98, day 180, with its computed values.
DayLineItems WorkedDay() {
  DayLineItems d;
  d.DateText = "  6/29/98";
  d.DayNumber = 180;
  d.Rs = 25, d.Tx = 30, d.Tn = 15, d.U = 2, d.Td = 10;
  d.ETo = 6.045181f, d.ETr = 7.767173f, d.HS = 6.114377f;
  d.Rn = 14.38418f, d.Ho = -0.4265146f, d.LEo = 14.81069f;
  d.Hr = -4.645393f, d.LEr = 19.02957f;
  return d;
}

// The day line by the general template path, piece by piece.
std::string LineByTemplates(const DayLineItems& d) {
  const std::vector<TemplateItem> date{d.DateText}, day{d.DayNumber};
  const std::vector<TemplateItem> first{d.Rs, d.Tx,  d.Tn,  d.U,
                                        d.Td, d.ETo, d.ETr, d.HS};
  const std::vector<TemplateItem> second{d.Rn, d.Ho, d.LEo, d.Hr};
  const std::vector<TemplateItem> last{d.LEr};
  return ApplyTemplate("\\       \\,", date) + ApplyTemplate("####", day) +
         "," + ApplyTemplate("####.#,", first) +
         ApplyTemplate("####.#,", second) + ApplyTemplate("####.#", last);
}

TEST(DayLineTest, WorkedDay) {
  std::string line;
  BuildDayLine(WorkedDay(), &line);
  EXPECT_EQ(line,
            "  6/29/98, 180,  25.0,  30.0,  15.0,   2.0,  10.0,   6.0,   7.8,"
            "   6.1,  14.4,  -0.4,  14.8,  -4.6,  19.0");
  EXPECT_EQ(line.size(), 105u);
}

TEST(DayLineTest, OverflowingValueShiftsTheRest) {
  DayLineItems d = WorkedDay();
  d.Rs = 12345.6f;
  std::string normal, line;
  BuildDayLine(WorkedDay(), &normal);
  BuildDayLine(d, &line);
  ASSERT_EQ(line.size(), 107u);
  EXPECT_EQ(line.substr(15, 9), "%12345.6,");
  EXPECT_EQ(line.substr(24), normal.substr(22));
}

TEST(DayLineTest, HeaderLines) {
  EXPECT_EQ(kScreenHeaderLine,
            "  CalDate, DOY,    Rs,    Tx,    Tn,     U,    Td,   ETo,   ETr,"
            "    HS,    Rn,    Ho,   LEo,    Hr,   LEr");
  EXPECT_EQ(kScreenHeaderLine.size(), 105u);
  EXPECT_EQ(kFileHeaderLine,
            "  CalDate, DOY,   Rs,    Tx,    Tn,    U2,    Td,   ETo,   ETr,"
            "    HS,    Rn,    Ho,   LEo,    Hr,   LEr");
  EXPECT_EQ(kFileHeaderLine.size(), 104u);
}

TEST(DayLineTest, SiteLine) {
  const std::string line = MakeSiteLine("STN", 40, -105.08f, 1000, 2);
  EXPECT_EQ(line, " STN,  40, -105.08,  1000,  2");
  EXPECT_EQ(line.size(), 29u);
  EXPECT_EQ(MakeSiteLine("STN", 43.5f, -105.08f, 1250, 2),
            " STN,  43.5, -105.08,  1250,  2");
  EXPECT_EQ(MakeSiteLine("", 0, 0, 0, 0), " ,  0,  0,  0,  0");
}

// A value for a day line: mostly ordinary, often near a rounding tie, and
// now and then wide enough to overflow its field or any bit pattern at all.
float RandomValue(std::mt19937& random) {
  switch (random() % 5) {
    case 0:
      return float(int(random() % 20001) - 10000) / 100;
    case 1:
      return (float(int(random() % 200001) - 100000) + 0.5f) / 10;
    case 2:
      return std::uniform_real_distribution<float>(-60, 60)(random);
    case 3:
      return std::uniform_real_distribution<float>(-2e9f, 2e9f)(random);
    default:
      const uint32_t bits = random();
      const float any = std::bit_cast<float>(bits);
      return std::isfinite(any) ? any : 0;
  }
}

// A value that fits its field, as nearly every value of a real day does:
// one of the kinds above within the field's range, or any bit pattern of a
// magnitude below 2^13.
float FittingValue(std::mt19937& random) {
  for (;;) {
    const float value =
        random() % 4 == 0
            ? std::bit_cast<float>((uint32_t(random()) & 0x807FFFFF) |
                                   uint32_t(random() % 140) << 23)
            : RandomValue(random);
    if (value > -999.9f && value < 9999.9f) return value;
  }
}

// Days of fitting values, which take the fixed columns, and days of any
// values, which mostly do not.
TEST(DayLineTest, SameAsTheTemplatePath) {
  std::mt19937 random(42);
  const char* const dates[] = {"  6/29/98", "    1/1", "12/31/1999", "",
                               "  1/1/80"};
  std::string line;
  for (int i = 0; i < 200000; ++i) {
    const bool fitting = i % 2 == 0;
    DayLineItems d;
    d.DateText = dates[i / 2 % std::size(dates)];
    d.DayNumber =
        fitting ? int16_t(int(random() % 10999) - 999) : int16_t(random());
    float* values[] = {&d.Rs, &d.Tx, &d.Tn, &d.U,   &d.Td, &d.ETo, &d.ETr,
                       &d.HS, &d.Rn, &d.Ho, &d.LEo, &d.Hr, &d.LEr};
    for (float* v : values) {
      *v = fitting ? FittingValue(random) : RandomValue(random);
    }
    BuildDayLine(d, &line);
    ASSERT_EQ(line, LineByTemplates(d));
  }
}

TEST(DayLineTest, LineKeepsItsRoomFromDayToDay) {
  std::string line;
  BuildDayLine(WorkedDay(), &line);
  const char* const room = line.data();
  DayLineItems wide = WorkedDay();
  wide.Rs = wide.Tx = wide.Tn = wide.U = wide.Td = -1e30f;
  wide.ETo = wide.ETr = wide.HS = wide.Rn = wide.Ho = -99999999.0f;
  wide.LEo = wide.Hr = wide.LEr = -1e30f;
  wide.DayNumber = -32768;
  for (const DayLineItems& d : {wide, WorkedDay(), wide}) {
    BuildDayLine(d, &line);
    EXPECT_EQ(line.data(), room);
  }
}

}  // namespace
}  // namespace format
