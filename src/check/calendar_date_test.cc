// Tests of the day of the year of each of the three date forms.
#include "check/calendar_date.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace check {
namespace {

struct DateCase {
  std::string date;
  std::optional<int> day;
};

TEST(CalendarDateTest, GivesTheDayOfTheYearOfTheThreeForms) {
  // The 3/1 rows show whether February 29 was counted: 31 + 28 + 1 = 60 without it, 31 + 29 + 1 =
  // 61 with it. So 61 for 3/1/00 also tells 2000 from 1900.
  const DateCase cases[] = {
      {"1/1/15", 1},
      {"6/29/98", 180},
      {"06/29/1998", 180},
      {"1998-06-29", 180},
      {"12/31/15", 365},
      {"12/31/20", 366},  // 2020 is a leap year
      {"3/1/00", 61},     // 00 is 2000, a leap year
      {"3/1/1900", 60},   // not a leap year
      {"3/1/69", 60},     // 2069
      {"3/1/72", 61},     // 1972
      {"2/29/16", 60},
      {"  7/4/2015 ", 185},
      {"2/29/15", std::nullopt},  // no such day
      {"2/30/16", std::nullopt},
      {"13/1/15", std::nullopt},
      {"0/1/15", std::nullopt},
      {"1/1/2015x", std::nullopt},
      {"1/1/201", std::nullopt},
      {"123/1/15", std::nullopt},
      {"15-01-01", std::nullopt},
      {"2015-1-1", 1},
      {"2015/01/01", std::nullopt},
      {"2015001", std::nullopt},
      {"", std::nullopt},
  };
  for (const DateCase& c : cases) {
    SCOPED_TRACE(c.date);
    EXPECT_EQ(DayOfYearOf(c.date), c.day);
  }
}

}  // namespace
}  // namespace check
