// The dates of a network's file and the date a station file is given.
//
// Forms of one date field: ymd (2021-06-29, 2021/06/29), mdy (6/29/2021,
// 6/29/21), dmy (29.06.2021, 29/06/2021, 29-06-2021), yyyymmdd (20210629)
// and yyyy-ddd (2021-180). A two-digit year is 2000 to 2069 for 00 to 69
// and 1970 to 1999 for 70 to 99, as the check reads M/D/YY. A date that
// does not exist (2/30) is no date.
#ifndef QELN_IMPORT_INPUT_DATE_H_
#define QELN_IMPORT_INPUT_DATE_H_

#include <optional>
#include <string>
#include <string_view>

#include "import/units.h"

namespace importing {

struct Date {
  int year = 0;
  int month = 0;
  int day = 0;
  int day_of_year = 0;
  friend bool operator==(const Date&, const Date&) = default;
};

/// The date of one field in the form `form` (a calendar unit).
std::optional<Date> ParseDate(std::string_view text, Unit form);

/// The date of a year and a day of the year (1 to 365 or 366).
std::optional<Date> DateOfYearDay(int year, int day_of_year);

/// The date of a year, month and day.
std::optional<Date> DateOfParts(int year, int month, int day);

/// A whole number of up to nine digits, with blanks around it; nothing for
/// anything else.
std::optional<int> ParseWholeNumber(std::string_view text);

/// Appends the station file's date, M/D/YY, or M/D/YYYY for a year that two
/// digits would not give back.
void AppendDateText(const Date& date, std::string* out);

/// Days from a fixed origin, for comparing dates.
long DaySerial(const Date& date);

}  // namespace importing

#endif  // QELN_IMPORT_INPUT_DATE_H_
