// Dates to days of the year: the month tables and the leap-year rule of
// the Gregorian calendar, applied to the three forms a station file uses.
#include "check/calendar_date.h"

namespace check {
namespace {

// Date text is trimmed of blanks, sent to one of two parsers by the separator it contains, and
// then checked against the calendar. The parsers take numbers and separators off the front of
// their own view of the text, and a failure at any step comes back as nullopt. Both tables
// describe a common year and are indexed by month - 1; DayOfYear adds the leap day.
constexpr int kDaysBeforeMonth[] = {0,   31,  59,  90,  120, 151,
                                    181, 212, 243, 273, 304, 334};
constexpr int kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// A number of `min` to `max` digits at the front of `text`, taken off it.
std::optional<int> TakeNumber(std::string_view* text, std::size_t min,
                              std::size_t max) {
  std::size_t count = 0;
  int value = 0;
  while (count < text->size() && count < max && (*text)[count] >= '0' &&
         (*text)[count] <= '9') {
    value = value * 10 + ((*text)[count] - '0');
    ++count;
  }
  // One digit too many fails the number instead of being left over: with `max` 2, "123" gives
  // nothing, not 12 and a rest of "3".
  if (count < min || (count < text->size() && (*text)[count] >= '0' &&
                      (*text)[count] <= '9')) {
    return std::nullopt;
  }
  text->remove_prefix(count);
  return value;
}

bool TakeSeparator(std::string_view* text, char separator) {
  if (text->empty() || text->front() != separator) return false;
  text->remove_prefix(1);
  return true;
}

bool IsBlankByte(char c) { return c == ' ' || c == '\t'; }

// M/D/YY or M/D/YYYY.
std::optional<int> MonthFirst(std::string_view text) {
  const auto month = TakeNumber(&text, 1, 2);
  if (!month || !TakeSeparator(&text, '/')) return std::nullopt;
  const auto day = TakeNumber(&text, 1, 2);
  if (!day || !TakeSeparator(&text, '/')) return std::nullopt;
  // The year must be all that is left, so "1/1/2015x" fails here with five characters.
  const std::size_t year_digits = text.size();
  if (year_digits != 2 && year_digits != 4) return std::nullopt;
  auto year = TakeNumber(&text, year_digits, year_digits);
  if (!year) return std::nullopt;
  if (year_digits == 2) *year += *year < 70 ? 2000 : 1900;
  return DayOfYear(*year, *month, *day);
}

// YYYY-MM-DD.
std::optional<int> YearFirst(std::string_view text) {
  const auto year = TakeNumber(&text, 4, 4);
  if (!year || !TakeSeparator(&text, '-')) return std::nullopt;
  const auto month = TakeNumber(&text, 1, 2);
  if (!month || !TakeSeparator(&text, '-')) return std::nullopt;
  const auto day = TakeNumber(&text, 1, 2);
  if (!day || !text.empty()) return std::nullopt;
  return DayOfYear(*year, *month, *day);
}

}  // namespace

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

std::optional<int> DayOfYear(int year, int month, int day) {
  // Must come before the lookups below, which month 0 or 13 would take outside the tables.
  if (month < 1 || month > 12 || day < 1) return std::nullopt;
  const bool leap = IsLeapYear(year);
  const int days_in_month = kDaysInMonth[month - 1] + (month == 2 && leap);
  if (day > days_in_month) return std::nullopt;
  // March 1 is 59 + 1 + 1 = 61 in 2000, but 59 + 0 + 1 = 60 in 1900.
  return kDaysBeforeMonth[month - 1] + (month > 2 && leap) + day;
}

std::optional<int> DayOfYearOf(std::string_view date) {
  while (!date.empty() && IsBlankByte(date.front())) date.remove_prefix(1);
  while (!date.empty() && IsBlankByte(date.back())) date.remove_suffix(1);
  // A slash anywhere decides: "2015/01/01" goes to MonthFirst and fails there, as a month has at
  // most two digits.
  if (date.find('/') != std::string_view::npos) return MonthFirst(date);
  if (date.find('-') != std::string_view::npos) return YearFirst(date);
  return std::nullopt;
}

}  // namespace check
