// Reading the date forms digit by digit, and the calendar from the check's
// own rules (check/calendar_date.h).
#include "import/input_date.h"

#include <charconv>

#include "check/calendar_date.h"
#include "import/text_rules.h"

namespace importing {
namespace {

// Turns the text of a date field into a checked calendar date, and a date back into the station
// file's text. ParseDate trims the field and picks a reader by its form; the readers take digits
// and separators off the front of a view and succeed only when nothing is left over. The numbers
// then pass through DateOfParts or DateOfYearDay, which ask check::DayOfYear whether the day
// exists, so the day of the year in the result agrees with its month and day.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// `min` to `max` digits at the front of `text`, taken off it; nothing when
// more digits follow.
std::optional<int> TakeDigits(std::string_view* text, std::size_t min,
                              std::size_t max) {
  std::size_t count = 0;
  int value = 0;
  while (count < text->size() && count < max && IsDigit((*text)[count])) {
    value = value * 10 + ((*text)[count] - '0');
    ++count;
  }
  // A longer run of digits is refused rather than cut: with a max of 2, "123" gives nothing, not
  // 12 with a 3 left behind. The view is then still whole.
  if (count < min || (count < text->size() && IsDigit((*text)[count]))) {
    return std::nullopt;
  }
  text->remove_prefix(count);
  return value;
}

// One of `separators` at the front, taken off; it must be `*same` when that
// is set, and sets it otherwise.
bool TakeSeparator(std::string_view* text, std::string_view separators,
                   char* same) {
  if (text->empty() || separators.find(text->front()) == std::string_view::npos)
    return false;
  // The first separator binds the second, so "2021-06/29" fails here.
  if (*same != 0 && text->front() != *same) return false;
  *same = text->front();
  text->remove_prefix(1);
  return true;
}

// Three numbers in the order of the form, between separators.
struct Triple {
  int first = 0, second = 0, third = 0;
  std::size_t third_digits = 0;
};

std::optional<Triple> TakeTriple(std::string_view text,
                                 std::string_view separators,
                                 std::size_t first_min, std::size_t first_max,
                                 bool third_is_year) {
  char separator = 0;
  Triple t;
  const auto first = TakeDigits(&text, first_min, first_max);
  if (!first || !TakeSeparator(&text, separators, &separator)) return {};
  const auto second = TakeDigits(&text, 1, 2);
  if (!second || !TakeSeparator(&text, separators, &separator)) return {};
  // Measured before the digits are taken, because FullYear must tell "21" from "0021". It counts
  // everything left, so "2x" passes as two characters but fails below, where the x remains.
  t.third_digits = text.size();
  if (third_is_year && t.third_digits != 2 && t.third_digits != 4) return {};
  const auto third = TakeDigits(&text, 1, third_is_year ? 4 : 2);
  if (!third || !text.empty()) return {};
  t.first = *first;
  t.second = *second;
  t.third = *third;
  return t;
}

int FullYear(int year, std::size_t digits) {
  if (digits != 2) return year;
  return year + (year < 70 ? 2000 : 1900);
}

std::optional<Date> YearDayForm(std::string_view text) {
  const auto year = TakeDigits(&text, 4, 4);
  if (!year || text.empty() || text.front() != '-') return std::nullopt;
  text.remove_prefix(1);
  const auto day = TakeDigits(&text, 1, 3);
  if (!day || !text.empty()) return std::nullopt;
  return DateOfYearDay(*year, *day);
}

std::optional<Date> EightDigitForm(std::string_view text) {
  if (text.size() != 8) return std::nullopt;
  // Cut into pieces first, since TakeDigits would refuse a year with more digits right behind it.
  std::string_view year_text = text.substr(0, 4);
  std::string_view month_text = text.substr(4, 2);
  std::string_view day_text = text.substr(6, 2);
  const auto year = TakeDigits(&year_text, 4, 4);
  const auto month = TakeDigits(&month_text, 2, 2);
  const auto day = TakeDigits(&day_text, 2, 2);
  if (!year || !month || !day) return std::nullopt;
  return DateOfParts(*year, *month, *day);
}

}  // namespace

std::optional<Date> ParseDate(std::string_view text, Unit form) {
  text = Trimmed(text);
  std::optional<Triple> t;
  switch (form) {
    case Unit::kYmd:
      t = TakeTriple(text, "-/", 4, 4, false);
      if (!t) return std::nullopt;
      return DateOfParts(t->first, t->second, t->third);
    case Unit::kMdy:
      t = TakeTriple(text, "/-", 1, 2, true);
      if (!t) return std::nullopt;
      return DateOfParts(FullYear(t->third, t->third_digits), t->first,
                         t->second);
    case Unit::kDmy:
      t = TakeTriple(text, "./-", 1, 2, true);
      if (!t) return std::nullopt;
      return DateOfParts(FullYear(t->third, t->third_digits), t->second,
                         t->first);
    case Unit::kYyyymmdd:
      return EightDigitForm(text);
    case Unit::kYyyyDdd:
      return YearDayForm(text);
    default:
      return std::nullopt;
  }
}

std::optional<Date> DateOfParts(int year, int month, int day) {
  const auto day_of_year = check::DayOfYear(year, month, day);
  if (!day_of_year) return std::nullopt;
  return Date{year, month, day, *day_of_year};
}

std::optional<Date> DateOfYearDay(int year, int day_of_year) {
  // Walks back from December to the last month that starts on or before the day. Day 60 of 2024
  // passes over March, which starts on day 61, and lands in February: 60 - 32 + 1 = 29. Day 366 of
  // 2023 becomes December 32, which the check refuses; day 0 comes before every month and falls
  // out of the loop.
  for (int month = 12; month >= 1; --month) {
    const int first = *check::DayOfYear(year, month, 1);
    if (day_of_year < first) continue;
    const int day = day_of_year - first + 1;
    if (!check::DayOfYear(year, month, day)) return std::nullopt;
    return Date{year, month, day, day_of_year};
  }
  return std::nullopt;
}

std::optional<int> ParseWholeNumber(std::string_view text) {
  text = Trimmed(text);
  // Nine digits at most keep the value within a 32-bit int.
  if (text.empty() || text.size() > 9) return std::nullopt;
  const auto value = TakeDigits(&text, 1, 9);
  if (!value || !text.empty()) return std::nullopt;
  return value;
}

void AppendDateText(const Date& date, std::string* out) {
  const bool two_digits = date.year >= 1970 && date.year <= 2069;
  char text[40];
  char* end = std::to_chars(text, text + 8, date.month).ptr;
  *end++ = '/';
  end = std::to_chars(end, end + 8, date.day).ptr;
  *end++ = '/';
  // Exactly the years FullYear restores from two digits; 2005 is written "05", with its zero kept,
  // while 1969 needs all four digits.
  if (two_digits) {
    *end++ = static_cast<char>('0' + date.year % 100 / 10);
    *end++ = static_cast<char>('0' + date.year % 10);
  } else {
    end = std::to_chars(end, end + 12, date.year).ptr;
  }
  out->append(text, end);
}

long DaySerial(const Date& date) {
  // Days before the year, by the Gregorian rule, then the day of the year.
  const long y = date.year - 1;
  // January 1, 2021 gives 737300 + 505 - 20 + 5 + 1 = 737791, one more than December 31, 2020.
  return y * 365 + y / 4 - y / 100 + y / 400 + date.day_of_year;
}

}  // namespace importing
