#include "check/messages.h"

#include <charconv>
#include <cstdio>

#include "check/limits.h"
#include "errors/error_messages.h"
#include "errors/error_numbers.h"

namespace check::messages {
namespace {

constexpr std::size_t kShownTextLength = 40;
constexpr std::string_view kAsRead = "a run uses it as read";

std::string Count(int64_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

std::string ErrorText(int error) {
  return "error " + std::to_string(error) + ", " +
         std::string(errors::ErrorMessage(error));
}

// "a run stops here with error 5, Illegal function call" and the like.
std::string Stops(std::string_view where, int error) {
  return "a run stops " + std::string(where) + " with " + ErrorText(error);
}

// What a run does with a suspect value: uses it, or stops at the day.
std::string UsesOrStops(std::string_view uses, int error) {
  return error == 0 ? std::string(uses) : Stops("here", error);
}

std::string Shift(int places) {
  return "shifts every later field by " + Count(places, "place", "places");
}

std::string Range(float low, float high) {
  return ValueText(low) + "..." + ValueText(high);
}

}  // namespace

std::string ValueText(float value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::string QuotedText(std::string_view text) {
  std::string quoted = "\"";
  std::size_t shown = 0;
  for (const char c : text) {
    if (shown == kShownTextLength) {
      quoted += "...";
      break;
    }
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte < 127 && byte != '\\') {
      quoted += c;
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      quoted += escaped;
    }
    ++shown;
  }
  return quoted + "\"";
}

std::string LoneLineFeeds(bool first_end_has_lf, int64_t count) {
  return std::string("this line ends in LF alone, the file's first line in ") +
         (first_end_has_lf ? "CR LF" : "CR") +
         "; a run ends no line at a lone LF and joins this line to the next (" +
         Count(count, "such line end", "such line ends") + " in the file)";
}

std::string BytesAfterCtrlZ(uint64_t count) {
  return "Ctrl-Z ends the data here, and " +
         Count(static_cast<int64_t>(count), "more byte follows",
               "more bytes follow") +
         "; a run reads nothing after the Ctrl-Z";
}

std::string SiteLineFields(int count) {
  const std::string holds =
      "the site line holds " + Count(count, "field", "fields") + ", not 8; ";
  if (count > 8) {
    return holds +
           "a run skips only the rest of this line and reads the heading line "
           "as a day";
  }
  return holds + "a run takes the other " +
         Count(8 - count, "site field", "site fields") +
         " from the heading line";
}

std::string SiteBlockCutShort() {
  return "the data ends inside the site block; " +
         Stops("there", errors::kInputPastEndOfFile);
}

std::string NoHeadingLine() {
  return "no heading line after the site line; " +
         Stops("there", errors::kInputPastEndOfFile);
}

std::string LatitudeOutOfRange(float latitude, int error) {
  return "latitude " + ValueText(latitude) + " is outside " +
         Range(-kHighestLatitude, kHighestLatitude) + "; " +
         (error == 0 ? std::string(kAsRead) : Stops("at the first day", error));
}

std::string ElevationOutOfRange(float elevation, int error) {
  return "elevation " + ValueText(elevation) + " m is outside " +
         Range(kLowestElevation, kHighestElevation) + " m; " +
         (error == 0 ? std::string(kAsRead)
                     : Stops("before the first day", error));
}

std::string WindHeightNotTwo(float height) {
  return "wind height (site field 5) is " + ValueText(height) + ", not " +
         ValueText(kWindHeight) +
         "; a run does not correct the wind to 2 m: it uses U as read";
}

std::string FieldEmpty(std::string_view name) {
  return std::string(name) + " is empty; a run reads it as 0";
}

std::string FieldNotNumber(std::string_view name, std::string_view text,
                           float value) {
  return std::string(name) + " " + QuotedText(text) +
         (value == 0 ? " is not a number" : " is not wholly a number") +
         "; a run reads it as " + ValueText(value);
}

std::string FieldUnreadable(std::string_view name, std::string_view text,
                            int error) {
  return std::string(name) + " " + QuotedText(text) +
         " cannot be read as a number; " + Stops("here", error);
}

std::string TextTooLong(int error) {
  return "a field or line too long to read; " + Stops("here", error);
}

std::string NoDay() {
  return "no day after the heading line; a run writes a day file without "
         "days";
}

std::string BlankLine() {
  return "blank line; a run reads it as one empty field and " + Shift(1);
}

std::string LineFields(int count) {
  return "line holds " + Count(count, "field", "fields") + ", not 7; a run " +
         Shift(count < 7 ? 7 - count : count - 7);
}

std::string BlanksAfterLastDay() {
  return "blank line or spaces after the last day; a run starts a day there "
         "and stops with " +
         ErrorText(errors::kInputPastEndOfFile);
}

std::string DataEndsInsideDay() {
  return "the data ends inside the day that a run begins on this line; " +
         Stops("there", errors::kInputPastEndOfFile);
}

std::string DayNumberOutOfRange(float doy) {
  return "DOY " + ValueText(doy) + " is outside -32768...32767; " +
         Stops("here", errors::kOverflow);
}

std::string TxBelowTn(float tx, float tn, int error) {
  return "Tx " + ValueText(tx) + " is below Tn " + ValueText(tn) + "; " +
         UsesOrStops("a run uses both as read", error);
}

std::string TdAboveTx(float td, float tx, int error) {
  return "Td " + ValueText(td) + " is above Tx " + ValueText(tx) + "; " +
         UsesOrStops("a run uses both as read", error);
}

std::string WindNegative(float u, int error) {
  return "U " + ValueText(u) + " is negative; " + UsesOrStops(kAsRead, error);
}

std::string WindTooHigh(float u, int error) {
  return "U " + ValueText(u) + " is above " + ValueText(kHighestWind) +
         " m/s; " + UsesOrStops(kAsRead, error);
}

std::string RadiationNegative(float rs, int error) {
  return "Rs " + ValueText(rs) + " is negative; " + UsesOrStops(kAsRead, error);
}

std::string RadiationAboveClearSky(float rs, float rso, int error) {
  char clear_sky[32];
  std::snprintf(clear_sky, sizeof clear_sky, "%.2f", rso);
  return "Rs " + ValueText(rs) + " is more than " +
         std::to_string(kClearSkyPercent) +
         "% above the day's clear-sky radiation " + clear_sky + "; " +
         UsesOrStops(kAsRead, error);
}

std::string TemperatureOutOfRange(std::string_view name, float value,
                                  int error) {
  return std::string(name) + " " + ValueText(value) + " is outside " +
         Range(kLowestTemperature, kHighestTemperature) + " C; " +
         UsesOrStops(kAsRead, error);
}

std::string DayNotDate(int day, std::string_view date, int day_of_date) {
  return "DOY " + std::to_string(day) + " is not the day of the year of " +
         std::string(date) + ", which is " + std::to_string(day_of_date) +
         "; a run computes the sun of day " + std::to_string(day);
}

std::string DaysMissing(int previous, int day) {
  return "DOY " + std::to_string(day) + " follows DOY " +
         std::to_string(previous) + ": " +
         Count(day - previous - 1, "day is", "days are") +
         " missing; a run writes no line for them";
}

std::string DaysMissingAtNewYear(int previous, int day) {
  return "DOY " + std::to_string(day) + " follows DOY " +
         std::to_string(previous) +
         ": days are missing at the turn of the year; a run writes no line "
         "for them";
}

std::string DayRepeated(int day) {
  return "DOY " + std::to_string(day) + " follows DOY " + std::to_string(day) +
         ": the day is repeated; a run computes it twice";
}

std::string DaysGoBack(int previous, int day) {
  return "DOY " + std::to_string(day) + " follows DOY " +
         std::to_string(previous) +
         ": the days go back; a run computes them in file order";
}

std::string Summary(std::string_view name, int64_t days, int64_t findings) {
  return std::string(name) + ": " + Count(days, "day", "days") + " read, " +
         (findings == 0 ? std::string("no finding")
                        : Count(findings, "finding", "findings"));
}

std::string FileFailure(std::string_view name, int error) {
  return "qeln: " + std::string(name) + ": " + ErrorText(error);
}

std::string ReadFailure(std::string_view name, int64_t line, int error) {
  return "qeln: " + std::string(name) + " line " + std::to_string(line) + ": " +
         ErrorText(error);
}

}  // namespace check::messages
