#include "check/day_lines.h"

#include <string>

#include "check/day_check.h"
#include "check/messages.h"

namespace check {

// A run's day begins at every seventh field: at this line when the day
// before was complete, and inside it when a seventh field falls on it. A day
// that begins inside a line holds nothing but blanks only when its one field
// is the one that the end of the data cut short.
void DayLines::CountFields(const LineReading& line) {
  const int fields = line.count + (line.hit_end ? 1 : 0);
  if (fields == 0) return;
  const bool blank = line.blank || (line.count == 0 && line.hit_end);
  if (fields_ == 0) {
    run_day_line_ = line.line;
    run_day_blank_ = blank;
  } else {
    run_day_blank_ = run_day_blank_ && blank;
  }
  const int first_new_day = kDayFields - fields_;  // its field index here
  if (first_new_day < fields) {
    const int last_new_day =
        first_new_day +
        kDayFields * ((fields - 1 - first_new_day) / kDayFields);
    run_day_line_ = line.line;
    run_day_blank_ = line.hit_end && last_new_day == line.count;
  }
  fields_ = (fields_ + fields) % kDayFields;
  if (line.hit_end) ended_in_field_ = true;
}

void DayLines::ReportBlankLines(FindingSink& sink) {
  for (int64_t i = 0; i < blank_lines_; ++i) {
    sink.Add(first_blank_line_ + i, messages::BlankLine());
  }
  blank_lines_ = 0;
}

// A field that stops a run, on a line that is no day.
void DayLines::ReportFieldErrors(const LineReading& line, FindingSink& sink) {
  const int read = line.count < kDayFields ? line.count : kDayFields;
  for (int i = 0; i < read; ++i) {
    const FieldSlot& field = line.fields[i];
    if (field.reading.kind != FieldKind::kUnreadable) continue;
    sink.Add(line.line,
             messages::FieldUnreadable("field " + std::to_string(i + 1),
                                       i == 0 ? line.date : field.text,
                                       field.reading.error));
  }
  if (line.unreadable_extra != 0) {
    sink.Add(line.line, messages::FieldUnreadable(
                            "field " + std::to_string(line.unreadable_extra),
                            line.extra.text, line.extra.reading.error));
  }
}

void DayLines::Take(const LineReading& line, FindingSink& sink) {
  any_line_ = true;
  CountFields(line);
  if (line.too_long_error != 0) {
    ReportBlankLines(sink);
    sink.Add(line.line, messages::TextTooLong(line.too_long_error));
    return;
  }
  if (line.count == 0 || line.blank) {
    // Told once the next line shows whether it comes after the last day.
    if (!line.hit_end) {
      // Kept as a run of lines; one whose quoted text held a line end
      // breaks the run, and the lines before are told as they stand.
      if (blank_lines_ > 0 && line.line != first_blank_line_ + blank_lines_) {
        ReportBlankLines(sink);
      }
      if (blank_lines_++ == 0) first_blank_line_ = line.line;
    }
    return;
  }
  ReportBlankLines(sink);
  ++days_;
  if (line.count == kDayFields) {
    CheckDay(line, site_, sequence_, sink);
    return;
  }
  sequence_.Break();
  sink.Add(line.line, messages::LineFields(line.count));
  ReportFieldErrors(line, sink);
}

void DayLines::End(int64_t end_line, FindingSink& sink) {
  if (!any_line_) {
    sink.Add(end_line, messages::NoDay());
    return;
  }
  if (fields_ == 0 && !ended_in_field_) {
    ReportBlankLines(sink);
    return;
  }
  if (!run_day_blank_) {
    ReportBlankLines(sink);
    sink.Add(run_day_line_, messages::DataEndsInsideDay());
    return;
  }
  // The blank lines from the one that begins a run's last day on are that
  // day; those before it are shifts like any other.
  if (blank_lines_ > run_day_line_ - first_blank_line_) {
    blank_lines_ = run_day_line_ - first_blank_line_;
  }
  if (blank_lines_ < 0) blank_lines_ = 0;
  ReportBlankLines(sink);
  sink.Add(run_day_line_, messages::BlanksAfterLastDay());
}

}  // namespace check
