// Tests of the date forms of an input, the dates of their parts, and the
// date as the station file gets it.
#include "import/input_date.h"

#include <gtest/gtest.h>

namespace importing {
namespace {

// Pins down which texts are dates and which are not, then the calendar helpers, then the text
// written for a station file. The first and last tests run tables of cases and name the failing
// text or show both texts; the middle one calls the helpers directly. The cases gather at the
// edges: leap days, the turn from 69 to 70 in two-digit years, and the change of year.
TEST(InputDateTest, FormsAndTheDatesTheyGive) {
  const struct {
    const char* text;
    Unit form;
    int year, month, day, day_of_year;  // year 0: no date
  } cases[] = {
      {"2021-06-29", Unit::kYmd, 2021, 6, 29, 180},
      {"2021/6/9", Unit::kYmd, 2021, 6, 9, 160},
      {"2021-06/29", Unit::kYmd, 0, 0, 0, 0},  // two separators
      {"6/29/2021", Unit::kMdy, 2021, 6, 29, 180},
      {" 6/29/21 ", Unit::kMdy, 2021, 6, 29, 180},
      {"12/31/69", Unit::kMdy, 2069, 12, 31, 365},
      {"1/1/70", Unit::kMdy, 1970, 1, 1, 1},
      {"6/29/202", Unit::kMdy, 0, 0, 0, 0},
      {"29.06.2021", Unit::kDmy, 2021, 6, 29, 180},
      {"29/06/2021", Unit::kDmy, 2021, 6, 29, 180},
      {"29-06-21", Unit::kDmy, 2021, 6, 29, 180},
      {"20210629", Unit::kYyyymmdd, 2021, 6, 29, 180},
      {"2021069", Unit::kYyyymmdd, 0, 0, 0, 0},
      {"2021-180", Unit::kYyyyDdd, 2021, 6, 29, 180},
      {"2020-366", Unit::kYyyyDdd, 2020, 12, 31, 366},
      {"2021-366", Unit::kYyyyDdd, 0, 0, 0, 0},
      {"2021-02-29", Unit::kYmd, 0, 0, 0, 0},
      {"2/30/2020", Unit::kMdy, 0, 0, 0, 0},
      {"1900-02-29", Unit::kYmd, 0, 0, 0, 0},
      {"2000-02-29", Unit::kYmd, 2000, 2, 29, 60},
      {"2021-13-01", Unit::kYmd, 0, 0, 0, 0},
      {"x2021-06-29", Unit::kYmd, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const auto date = ParseDate(c.text, c.form);
    if (c.year == 0) {
      EXPECT_FALSE(date) << c.text;
      continue;
    }
    // An assertion that stops the test, because the next line reads the value of the optional.
    ASSERT_TRUE(date) << c.text;
    EXPECT_EQ(*date, (Date{c.year, c.month, c.day, c.day_of_year})) << c.text;
  }
}

// Day 60 is February 29 in a leap year and March 1 in a common one, so the pair shows that the
// year is taken into account. Days 0 and 366 of 2023 lie just outside the year at either end.
TEST(InputDateTest, DatesOfTheirParts) {
  EXPECT_EQ(*DateOfYearDay(2021, 1), (Date{2021, 1, 1, 1}));
  EXPECT_EQ(*DateOfYearDay(2024, 60), (Date{2024, 2, 29, 60}));
  EXPECT_EQ(*DateOfYearDay(2023, 60), (Date{2023, 3, 1, 60}));
  EXPECT_FALSE(DateOfYearDay(2023, 0));
  EXPECT_FALSE(DateOfYearDay(2023, 366));
  EXPECT_FALSE(DateOfParts(2023, 4, 31));
  EXPECT_EQ(ParseWholeNumber(" 07 "), 7);
  EXPECT_FALSE(ParseWholeNumber("7.0"));
  EXPECT_FALSE(ParseWholeNumber("-7"));
}

TEST(InputDateTest, TheStationFilesDate) {
  const struct {
    Date date;
    const char* text;
  } cases[] = {
      {{2015, 1, 1, 1}, "1/1/15"},       {{1998, 6, 29, 180}, "6/29/98"},
      {{2069, 12, 31, 365}, "12/31/69"}, {{1969, 12, 31, 365}, "12/31/1969"},
      {{2070, 1, 1, 1}, "1/1/2070"},
  };
  // The years 1969 and 2070 lie just outside the two-digit range and must keep four digits.
  for (const auto& c : cases) {
    std::string text;
    AppendDateText(c.date, &text);
    EXPECT_EQ(text, c.text);
  }
  // Consecutive days must differ by one even across the end of a leap year, where the day of the
  // year falls from 366 to 1.
  EXPECT_EQ(DaySerial({2021, 1, 1, 1}) - DaySerial({2020, 12, 31, 366}), 1);
}

}  // namespace
}  // namespace importing
