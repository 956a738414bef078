// The days of a run against the lines of the file, from the line after the
// heading to the end of the run.
//
// A run does not follow lines: it takes seven fields a day. Each day as a
// run reads it is judged (check/day_check.h); the lines of other than
// seven fields and the blank lines are told where they end, and where the
// days and the lines part (a day that begins inside a line, or runs across
// a line end) and where they meet again. The findings of a day that is no
// line of its own name the day. The findings of a day are held until its
// end: a day that a run begins after the last one, on nothing but blanks,
// is told as that alone.
#ifndef QELN_CHECK_DAY_RECORDS_H_
#define QELN_CHECK_DAY_RECORDS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "check/day_sequence.h"
#include "check/finding.h"
#include "check/record_reading.h"
#include "check/site_model.h"

namespace check {

class DayRecords {
 public:
  DayRecords(SiteModel& site, FindingSink& sink) : site_(site), sink_(sink) {}

  /// A run begins day `day` at line `line`.
  void BeginDay(int64_t day, int64_t line);
  /// A field of the day read whole, which began at `line`; `blank`: it
  /// holds nothing but blanks; `ends_line`: it ended its line.
  void Field(int64_t line, bool blank, bool ends_line) {
    if (fields_on_line_ == 0) {
      line_start_ = line;
      line_blank_ = blank;
    }
    ++fields_on_line_;
    ++day_fields_;
    day_blank_ = day_blank_ && blank;
    last_ended_line_ = ends_line;
    if (ends_line) EndLine();
  }
  /// The day read whole and converted; `error` is the run-time error with
  /// which a run's computation of it stops, 0 when it completes.
  void Day(const RecordReading& day, int error);
  /// The day at which the reading stops with `error`: the data ended (62),
  /// a field outgrew the text storage (5, 14), or the conversion of its
  /// last field failed (6, 13).
  void Stop(const RecordReading& day, int error);
  /// The data ended where a run begins day `day`, at line `line`.
  void End(int64_t day, int64_t line);

 private:
  struct Held {
    int64_t line;
    std::string text;
  };
  class HoldingSink;

  void EndLine();
  // Whether the day read so far is the start of a line, with no line end
  // inside; the finding where the days and the lines part.
  bool InLine();
  void Hold(int64_t line, std::string text);
  void Flush();

  SiteModel& site_;
  FindingSink& sink_;
  DaySequence sequence_;
  std::vector<Held> held_;
  // The line under way: its fields so far, where it began, whether its
  // first field was blank.
  int fields_on_line_ = 0;
  int64_t line_start_ = 0;
  bool line_blank_ = false;
  // The day under way.
  int64_t day_ = 0;
  int64_t day_line_ = 0;
  int day_field_ = 0;             // its first field's place on its line, from 1
  int64_t day_lines_ended_ = 0;   // the lines that ended in it so far
  bool last_ended_line_ = false;  // its last field so far ended a line
  int day_fields_ = 0;
  bool day_blank_ = true;
  bool apart_ = false;  // the days and the lines have parted
};

}  // namespace check

#endif  // QELN_CHECK_DAY_RECORDS_H_
