// The day of the year of a station file's date text.
#ifndef QELN_CHECK_CALENDAR_DATE_H_
#define QELN_CHECK_CALENDAR_DATE_H_

#include <optional>
#include <string_view>

namespace check {

/// The day of the year (1 to 366) of a date written as M/D/YY, M/D/YYYY or
/// YYYY-MM-DD, with blanks around it allowed; month and day may have one or
/// two digits. Two-digit years 00 to 69 are 2000 to 2069, 70 to 99 are 1970
/// to 1999. Nothing for any other text, and for a date that does not exist
/// (2/30/15, 13/1/15).
std::optional<int> DayOfYearOf(std::string_view date);

/// The day of the year of a day of a month (1 to 12); nothing for a day
/// that the month does not have.
std::optional<int> DayOfYear(int year, int month, int day);

/// The Gregorian rule: every fourth year, but not the centuries that 400
/// does not divide.
bool IsLeapYear(int year);

}  // namespace check

#endif  // QELN_CHECK_CALENDAR_DATE_H_
