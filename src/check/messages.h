// The texts of the check's findings: each says what is wrong and what a run
// does with it. The README and the manual page list the same texts with
// their cures; the end-to-end table of broken files shows each once (the
// day file that is the station file, with the runs it stops, in the test of
// refused day files).
#ifndef QELN_CHECK_MESSAGES_H_
#define QELN_CHECK_MESSAGES_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "check/run_ending.h"

namespace check::messages {

/// Appends "NAME:LINE: text" and a line feed to `lines`: the form of every
/// finding and of every note of the import ("S.csv:12: Rs ...").
void AppendPlacedLine(std::string* lines, std::string_view name, int64_t line,
                      std::string_view text);

/// A value as a run stores it, in the fewest digits that give it back.
std::string ValueText(float value);
/// A field's text in double quotes, escaped as on standard error
/// (errors/escaped_text.h: "12\033[2J", "\xff") and cut after 40 of its
/// characters with "...".
std::string QuotedText(std::string_view text);

// Whole-file facts.
std::string LoneLineFeeds(bool first_end_has_lf, int64_t count);
std::string BytesAfterCtrlZ(uint64_t count);

// The day file of a run.
std::string DayFileIsThisFile(std::string_view day_file);

// The site block and the heading line.
std::string SiteLineFields(int count);  // fewer than 8
std::string SiteLineMoreFields();
std::string SiteQuantitiesFail(int error);
std::string SiteBlockCutShort();
std::string NoHeadingLine();
std::string LatitudeOutOfRange(float latitude, int error);
std::string ElevationOutOfRange(float elevation, int error);
std::string WindHeightNotTwo(float height);

// Any field.
std::string FieldEmpty(std::string_view name);
std::string FieldNotNumber(std::string_view name, std::string_view text,
                           float value);
std::string FieldUnreadable(std::string_view name, std::string_view text,
                            int error);
std::string TextTooLong(int error);

// The lines of days.
std::string NoDay();
std::string BlankLine();
std::string LineFields(int count);
std::string BlanksAfterLastDay();
std::string DataEndsInsideDay();
// Where a run's days and the lines part: day `day` begins at field `field`
// (from 1) of this line, and does not end with it; and where they meet
// again.
std::string DaysPartFromLines(int64_t day, int field);
std::string DaysMeetLinesAgain(int64_t day);
// The head of a finding of a day that is no line of its own.
std::string DayAsRead(int64_t day);
std::string DayComputationFails(int error);

// One day. `error` is the run-time error with which a run's computation
// of the day stops, 0 when it completes.
std::string DayNumberOutOfRange(float doy);
std::string TxBelowTn(float tx, float tn, int error);
std::string TdAboveTx(float td, float tx, int error);
std::string WindNegative(float u, int error);
std::string WindTooHigh(float u, int error);
std::string RadiationNegative(float rs, int error);
std::string RadiationAboveClearSky(float rs, float rso, int error);
std::string TemperatureOutOfRange(std::string_view name, float value,
                                  int error);
std::string DayNotDate(int day, std::string_view date, int day_of_date);

// The sequence of days.
std::string DaysMissing(int previous, int day);
std::string DaysMissingAtNewYear(int previous, int day);
std::string DayRepeated(int day);
std::string DaysGoBack(int previous, int day);

// The end of each file, on standard output: how a run of it ends, in the
// words of the run's line on standard error; and a file that could not be
// checked, on standard error. `name` is the file's name as shown: escaped
// (errors/escaped_text.h) by the caller.
std::string Summary(std::string_view name, const RunEnding& ending);
std::string FileFailure(std::string_view name, int error);
std::string ReadFailure(std::string_view name, int64_t line, int error);

}  // namespace check::messages

#endif  // QELN_CHECK_MESSAGES_H_
