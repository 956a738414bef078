// Each text is built in one string: a finding may be made for every day of
// a long file, so the pieces are appended, not joined in temporaries.
#include "check/messages.h"

#include <charconv>

#include "check/limits.h"
#include "errors/error_messages.h"
#include "errors/error_numbers.h"
#include "errors/escaped_text.h"

namespace check::messages {

void AppendPlacedLine(std::string* lines, std::string_view name, int64_t line,
                      std::string_view text) {
  char digits[24];
  char* const end = std::to_chars(digits, digits + sizeof digits, line).ptr;
  *lines += name;
  *lines += ':';
  lines->append(digits, end);
  *lines += ": ";
  *lines += text;
  *lines += '\n';
}
namespace {

// Counted in bytes of the field, not in characters shown. An escaped byte counts as one but fills
// four, so a text of 40 such bytes that is cut takes 165 characters with its dots and quotes.
constexpr std::size_t kShownTextLength = 40;
// Only a reservation: a longer text still fits, at the cost of a further allocation.
constexpr std::size_t kUsualLength = 160;
constexpr std::string_view kAsRead = "a run uses it as read";

// Appends text, whole numbers and stored values.
class Text {
 public:
  Text() { text_.reserve(kUsualLength); }
  Text& operator<<(std::string_view piece) {
    text_.append(piece);
    return *this;
  }
  // Without this overload a literal would convert equally well to std::string_view and to
  // std::string, and the call would be ambiguous.
  Text& operator<<(const char* piece) {
    return *this << std::string_view(piece);
  }
  Text& operator<<(const std::string& piece) {
    return *this << std::string_view(piece);
  }
  // The longest int64_t, -9223372036854775808, takes 20 characters, so the conversion cannot run
  // out of room and its error code is not looked at.
  Text& operator<<(int64_t number) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    text_.append(digits, end);
    return *this;
  }
  // An int converts equally well to int64_t and to float, so without this overload the call would
  // be ambiguous.
  Text& operator<<(int number) { return *this << static_cast<int64_t>(number); }
  // Plain to_chars gives the shortest digits that read back as the same float, in fixed or
  // scientific form, whichever is shorter: 0.1f gives 0.1 and 1e12f gives 1e+12.
  Text& operator<<(float value) {
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text_.append(digits, end);
    return *this;
  }
  // Works only on an rvalue, since it empties the buffer. A chain of pieces yields a Text&, an
  // lvalue, which is why each builder ends in Done.
  operator std::string() && { return std::move(text_); }

 private:
  std::string text_;
};

// "2 days are", "1 day is".
struct Count {
  int64_t count;
  std::string_view one;
  std::string_view many;
};

// Only a count of exactly 1 takes the singular; 0 gives "0 fields". The words may carry the verb
// too, so that it agrees with the number.
Text& operator<<(Text& text, const Count& c) {
  return text << c.count << " " << (c.count == 1 ? c.one : c.many);
}

// Wraps the number so that overloading picks the form with the error's text; a bare int would
// print its digits alone.
struct ErrorOf {
  int error;
};

Text& operator<<(Text& text, const ErrorOf& e) {
  return text << "error " << e.error << ", " << errors::ErrorMessage(e.error);
}

// "a run stops here with error 5, Illegal function call" and the like.
struct Stops {
  std::string_view where;
  int error;
};

// The place stands between "stops" and "with", so it must be an adverb or a phrase such as "at the
// first day".
Text& operator<<(Text& text, const Stops& s) {
  return text << "a run stops " << s.where << " with " << ErrorOf{s.error};
}

// What a run does with a suspect value: uses it, or stops at the day.
struct UsesOrStops {
  std::string_view uses;
  int error;
};

// Error 0 means that the computation completes, so the suspect value is used; any other number
// means a stop at the day itself.
Text& operator<<(Text& text, const UsesOrStops& u) {
  if (u.error == 0) return text << u.uses;
  return text << Stops{"here", u.error};
}

struct Shift {
  int places;
};

// Expects a distance without sign; the caller works out the difference.
Text& operator<<(Text& text, const Shift& s) {
  return text << "shifts every later field by "
              << Count{s.places, "place", "places"};
}

struct Range {
  float low;
  float high;
};

Text& operator<<(Text& text, const Range& r) {
  return text << r.low << "..." << r.high;
}

// The Text << piece chains above return Text&, which converts by moving.
std::string Done(Text& text) { return std::move(text); }

}  // namespace

std::string ValueText(float value) {
  Text text;
  text << value;
  return Done(text);
}

std::string QuotedText(std::string_view text) {
  std::string quoted = "\"";
  std::size_t shown = 0;
  while (!text.empty()) {
    if (shown == kShownTextLength) {
      quoted += "...";
      break;
    }
    const errors::TextCharacter character = errors::FirstCharacter(text);
    errors::AppendEscapedCharacter(text, character, quoted);
    text.remove_prefix(character.length);
    ++shown;
  }
  return quoted + "\"";
}

// The finding stands at one line, but the count is that of the whole file. The flag tells which
// line end the first line had.
std::string LoneLineFeeds(bool first_end_has_lf, int64_t count) {
  Text text;
  text << "this line ends in LF alone, the file's first line in "
       << (first_end_has_lf ? "CR LF" : "CR")
       << "; a run ends no line at a lone LF and joins this line to the next ("
       << Count{count, "such line end", "such line ends"} << " in the file)";
  return Done(text);
}

std::string BytesAfterCtrlZ(uint64_t count) {
  Text text;
  text << "Ctrl-Z ends the data here, and "
       << Count{static_cast<int64_t>(count), "more byte follows",
                "more bytes follow"}
       << "; a run reads nothing after the Ctrl-Z";
  return Done(text);
}

std::string SiteLineFields(int count) {
  Text text;
  text << "the site line holds " << Count{count, "field", "fields"}
       << ", not 8; a run takes site field";
  if (count < 7) text << "s " << count + 1 << " to";
  text << " 8 from the heading line";
  return Done(text);
}

std::string SiteLineMoreFields() {
  return "the site line holds more than 8 fields; a run skips only the rest "
         "of this line and reads the heading line as a day";
}

std::string SiteQuantitiesFail(int error) {
  Text text;
  text << "the pressure and the latitude in radians cannot be computed from "
          "this site block; "
       << Stops{"before the first day", error};
  return Done(text);
}

std::string DayFileIsThisFile(std::string_view day_file) {
  Text text;
  text << "the day file " << errors::EscapedText(day_file)
       << " is this same file; "
       << Stops{"before it reads a line", errors::kFileAlreadyOpen}
       << ", and changes neither";
  return Done(text);
}

std::string SiteBlockCutShort() {
  Text text;
  text << "the data ends inside the site block; "
       << Stops{"there", errors::kInputPastEndOfFile};
  return Done(text);
}

std::string NoHeadingLine() {
  Text text;
  text << "no heading line after the site line; "
       << Stops{"there", errors::kInputPastEndOfFile};
  return Done(text);
}

// An error here shows only at the first day, whereas a bad elevation is reported as stopping the
// run before it; the two texts differ in that place.
std::string LatitudeOutOfRange(float latitude, int error) {
  Text text;
  text << "latitude " << latitude << " is outside "
       << Range{-kHighestLatitude, kHighestLatitude} << "; ";
  if (error == 0) {
    text << kAsRead;
  } else {
    text << Stops{"at the first day", error};
  }
  return Done(text);
}

std::string ElevationOutOfRange(float elevation, int error) {
  Text text;
  text << "elevation " << elevation << " m is outside "
       << Range{kLowestElevation, kHighestElevation} << " m; ";
  if (error == 0) {
    text << kAsRead;
  } else {
    text << Stops{"before the first day", error};
  }
  return Done(text);
}

std::string WindHeightNotTwo(float height) {
  Text text;
  text << "wind height (site field 5) is " << height << ", not " << kWindHeight
       << "; a run does not correct the wind to 2 m: it uses U as read";
  return Done(text);
}

std::string FieldEmpty(std::string_view name) {
  Text text;
  text << name << " is empty; a run reads it as 0";
  return Done(text);
}

// The value picks the wording: a field that came out as 0 "is not a number", one that came out as
// 12 "is not wholly a number". The test sees only the value, so a text that begins with a zero
// also gets the first wording.
std::string FieldNotNumber(std::string_view name, std::string_view field,
                           float value) {
  Text text;
  text << name << " " << QuotedText(field)
       << (value == 0 ? " is not a number" : " is not wholly a number")
       << "; a run reads it as " << value;
  return Done(text);
}

std::string FieldUnreadable(std::string_view name, std::string_view field,
                            int error) {
  Text text;
  text << name << " " << QuotedText(field) << " cannot be read as a number; "
       << Stops{"here", error};
  return Done(text);
}

std::string TextTooLong(int error) {
  Text text;
  text << "a field or line too long to read; " << Stops{"here", error};
  return Done(text);
}

std::string NoDay() {
  return "no day after the heading line; a run writes a day file without "
         "days";
}

std::string BlankLine() {
  Text text;
  text << "blank line; a run reads it as one empty field and " << Shift{1};
  return Done(text);
}

// The shift is the distance from 7 either way: 5 fields and 9 fields both give "2 places", 6 and 8
// give "1 place".
std::string LineFields(int count) {
  Text text;
  text << "line holds " << Count{count, "field", "fields"} << ", not 7; a run "
       << Shift{count < 7 ? 7 - count : count - 7};
  return Done(text);
}

// Uses ErrorOf and not Stops, because the run is already the subject of the sentence and "a run
// stops" would repeat it.
std::string BlanksAfterLastDay() {
  Text text;
  text << "blank line or spaces after the last day; a run starts a day there "
          "and stops with "
       << ErrorOf{errors::kInputPastEndOfFile};
  return Done(text);
}

// The stop is said to be "there", not "here": it comes where the data ends, which may be lines
// after the one the finding names.
std::string DataEndsInsideDay() {
  Text text;
  text << "the data ends inside the day that a run begins on this line; "
       << Stops{"there", errors::kInputPastEndOfFile};
  return Done(text);
}

std::string DaysPartFromLines(int64_t day, int field) {
  Text text;
  text << "a run's days and the lines part here: day " << day << " begins ";
  if (field == 1) {
    text << "at this line but does not end with it";
  } else {
    text << "at field " << field << " of this line";
  }
  return Done(text);
}

std::string DaysMeetLinesAgain(int64_t day) {
  Text text;
  text << "a run's days and the lines meet again: day " << day
       << " is this line";
  return Done(text);
}

std::string DayAsRead(int64_t day) {
  Text text;
  text << "day " << day << " as a run reads it: ";
  return Done(text);
}

std::string DayComputationFails(int error) {
  Text text;
  text << "the day's computation fails; " << Stops{"here", error};
  return Done(text);
}

// Takes the float as read, since the value does not fit the 16-bit day number that the other day
// texts start from.
std::string DayNumberOutOfRange(float doy) {
  Text text;
  text << "DOY " << doy << " is outside -32768...32767; "
       << Stops{"here", errors::kOverflow};
  return Done(text);
}

// With Tx 10 and Tn 15 and error 5 the text ends in the stop; with error 0 it says that both
// values are used.
std::string TxBelowTn(float tx, float tn, int error) {
  Text text;
  text << "Tx " << tx << " is below Tn " << tn << "; "
       << UsesOrStops{"a run uses both as read", error};
  return Done(text);
}

std::string TdAboveTx(float td, float tx, int error) {
  Text text;
  text << "Td " << td << " is above Tx " << tx << "; "
       << UsesOrStops{"a run uses both as read", error};
  return Done(text);
}

std::string WindNegative(float u, int error) {
  Text text;
  text << "U " << u << " is negative; " << UsesOrStops{kAsRead, error};
  return Done(text);
}

std::string WindTooHigh(float u, int error) {
  Text text;
  text << "U " << u << " is above " << kHighestWind << " m/s; "
       << UsesOrStops{kAsRead, error};
  return Done(text);
}

std::string RadiationNegative(float rs, int error) {
  Text text;
  text << "Rs " << rs << " is negative; " << UsesOrStops{kAsRead, error};
  return Done(text);
}

// Rso is computed, not read, so it is rounded to two decimals: 32.1315 shows as 32.13, while Rs
// keeps the digits that give it back. The buffer holds even the largest float in fixed form, 39
// digits before the point.
std::string RadiationAboveClearSky(float rs, float rso, int error) {
  char clear_sky[64];
  const char* const end = std::to_chars(clear_sky, clear_sky + sizeof clear_sky,
                                        rso, std::chars_format::fixed, 2)
                              .ptr;
  Text text;
  text << "Rs " << rs << " is more than " << kClearSkyPercent
       << "% above the day's clear-sky radiation "
       << std::string_view(clear_sky, static_cast<std::size_t>(end - clear_sky))
       << "; " << UsesOrStops{kAsRead, error};
  return Done(text);
}

std::string TemperatureOutOfRange(std::string_view name, float value,
                                  int error) {
  Text text;
  text << name << " " << value << " is outside "
       << Range{kLowestTemperature, kHighestTemperature} << " C; "
       << UsesOrStops{kAsRead, error};
  return Done(text);
}

std::string DayNotDate(int day, std::string_view date, int day_of_date) {
  Text text;
  text << "DOY " << day << " is not the day of the year of "
       << errors::EscapedText(date) << ", which is " << day_of_date
       << "; a run computes the sun of day " << day;
  return Done(text);
}

// Counts the days strictly between the two: DOY 103 after 100 gives 103 - 100 - 1 = 2, "2 days are
// missing". The day must lie at least 2 past the previous one.
std::string DaysMissing(int previous, int day) {
  Text text;
  text << "DOY " << day << " follows DOY " << previous << ": "
       << Count{day - previous - 1, "day is", "days are"}
       << " missing; a run writes no line for them";
  return Done(text);
}

// Gives no count, as the subtraction in DaysMissing does not hold across a new year: DOY 3 after
// DOY 360 would give -358.
std::string DaysMissingAtNewYear(int previous, int day) {
  Text text;
  text << "DOY " << day << " follows DOY " << previous
       << ": days are missing at the turn of the year; a run writes no line "
          "for them";
  return Done(text);
}

std::string DayRepeated(int day) {
  Text text;
  text << "DOY " << day << " follows DOY " << day
       << ": the day is repeated; a run computes it twice";
  return Done(text);
}

std::string DaysGoBack(int previous, int day) {
  Text text;
  text << "DOY " << day << " follows DOY " << previous
       << ": the days go back; a run computes them in file order";
  return Done(text);
}

std::string Summary(std::string_view name, const RunEnding& ending) {
  using Place = RunEnding::Place;
  Text text;
  text << name << ": a run ";
  if (ending.place == Place::kDayFile) {
    text << "stops as it opens the day file: " << ErrorOf{ending.error};
    return Done(text);
  }
  if (ending.place == Place::kNone) {
    text << "ends normally, ";
  } else {
    text << "stops at line " << ending.line;
    if (ending.place == Place::kSiteBlock) text << " (site block)";
    if (ending.place == Place::kHeadingLine) text << " (heading line)";
    if (ending.place == Place::kDay) text << " (day " << ending.day << ")";
    text << ": " << ErrorOf{ending.error} << "; ";
  }
  text << Count{ending.days_written, "day", "days"} << " written";
  return Done(text);
}

// Also serves for a failed write, with "standard output" in place of the file name.
std::string FileFailure(std::string_view name, int error) {
  Text text;
  text << "qeln: " << name << ": " << ErrorOf{error};
  return Done(text);
}

// Differs from FileFailure by the line, which is known only once the reader has started on the
// file.
std::string ReadFailure(std::string_view name, int64_t line, int error) {
  Text text;
  text << "qeln: " << name << " line " << line << ": " << ErrorOf{error};
  return Done(text);
}

}  // namespace check::messages
