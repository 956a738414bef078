// The lines, built by appending to the caller's buffer.
#include "import/station_lines.h"

#include <charconv>

#include "import/number_output.h"

namespace importing {
namespace {

// Formats the site, heading and day lines of a station file, leaving what the buffer already
// holds. Numbers in both kinds of line go through AppendNumber, the site's after rounding to
// single precision.
constexpr std::string_view kLineEnd = "\r\n";

void AppendSiteNumber(double value, std::string* out) {
  // The result is dereferenced without a test, so the site's numbers must have a nearest single.
  AppendNumber(*NearestSingle(value), out);
}

bool NeedsQuotes(std::string_view name) {
  return name.find(',') != std::string_view::npos ||
         (!name.empty() &&
          (name.front() == ' ' || name.back() == ' ' || name.front() == '\t'));
}

}  // namespace

void AppendSiteLines(const Site& site, std::string* out) {
  if (NeedsQuotes(site.name)) {
    *out += '"';
    *out += site.name;
    *out += '"';
  } else {
    *out += site.name;
  }
  for (double value : {site.latitude, site.longitude, site.elevation}) {
    *out += ',';
    AppendSiteNumber(value, out);
  }
  *out += ",2,0,0,0";
  *out += kLineEnd;
  *out += "CalDate,DOY,Rs,Tx,Tn,U,Td";
  *out += kLineEnd;
}

void AppendDayLine(const StationDay& day, std::string* out) {
  AppendDateText(day.date, out);
  *out += ',';
  // Ample for a day of the year, at most 366. to_chars writes no terminating null, hence the
  // append up to its end pointer.
  char digits[8];
  const auto end =
      std::to_chars(digits, digits + sizeof digits, day.date.day_of_year).ptr;
  out->append(digits, end);
  for (const float value : {day.Rs, day.Tx, day.Tn, day.U, day.Td}) {
    *out += ',';
    AppendNumber(value, out);
  }
  *out += kLineEnd;
}

}  // namespace importing
