// The lines of days, from the line after the heading to the end of the
// data: each should hold the seven fields of one day.
//
// A run does not follow lines: it reads seven fields at a time. So a blank
// line, or a line of six or eight fields, shifts every later field, and a
// blank line or spaces after the last day start a day that the end of the
// data cuts short (error 62). The check judges each line as the day it was
// meant to be, and keeps count of the fields as a run reads them, so that
// it can tell where a run's last day begins and whether the data ends
// inside it.
#ifndef QELN_CHECK_DAY_LINES_H_
#define QELN_CHECK_DAY_LINES_H_

#include <cstdint>

#include "check/day_sequence.h"
#include "check/finding.h"
#include "check/line_reading.h"
#include "check/site_model.h"

namespace check {

class DayLines {
 public:
  explicit DayLines(SiteModel& site) : site_(site) {}

  /// The next line. A line whose field outgrew the text storage ends the
  /// check of the file: a run stops there.
  void Take(const LineReading& line, FindingSink& sink);
  /// The end of the data, at line `end_line`.
  void End(int64_t end_line, FindingSink& sink);
  /// The lines taken as days: every line but the blank ones.
  int64_t days() const { return days_; }

 private:
  void CountFields(const LineReading& line);
  void ReportBlankLines(FindingSink& sink);
  void ReportFieldErrors(const LineReading& line, FindingSink& sink);

  SiteModel& site_;
  DaySequence sequence_;
  int64_t days_ = 0;
  bool any_line_ = false;
  // The blank lines not yet reported, which follow one another.
  int64_t first_blank_line_ = 0;
  int64_t blank_lines_ = 0;
  // The day a run is reading: its fields so far, the line it began on, and
  // whether it holds nothing but blanks so far.
  int fields_ = 0;
  int64_t run_day_line_ = 0;
  bool run_day_blank_ = true;
  bool ended_in_field_ = false;  // the data ended in a field a run began
};

}  // namespace check

#endif  // QELN_CHECK_DAY_LINES_H_
