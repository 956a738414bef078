// The days of a run set against the lines of the file, with the findings
// of each day held until the day is read.
#include "check/day_records.h"

#include <algorithm>
#include <utility>

#include "check/day_check.h"
#include "check/messages.h"
#include "errors/error_numbers.h"

namespace check {

// Holds the findings of the day under way, each with a head of its own (the
// day, when it is no line) or none.
class DayRecords::HoldingSink : public FindingSink {
 public:
  HoldingSink(DayRecords& records, std::string head)
      : records_(records), head_(std::move(head)) {}
  void Add(int64_t line, const std::string& text) override {
    records_.Hold(line, head_.empty() ? text : head_ + text);
  }

 private:
  DayRecords& records_;
  std::string head_;
};

void DayRecords::BeginDay(int64_t day, int64_t line) {
  day_ = day;
  day_line_ = line;
  day_field_ = fields_on_line_ + 1;
  day_lines_ended_ = 0;
  last_ended_line_ = false;
  day_fields_ = 0;
  day_blank_ = true;
}

void DayRecords::EndLine() {
  ++day_lines_ended_;
  if (fields_on_line_ == 1 && line_blank_) {
    Hold(line_start_, messages::BlankLine());
  } else if (fields_on_line_ != kDayFields) {
    Hold(line_start_, messages::LineFields(fields_on_line_));
  }
  fields_on_line_ = 0;
}

bool DayRecords::InLine() {
  const int64_t inner = day_lines_ended_ - (last_ended_line_ ? 1 : 0);
  const bool in_line = day_field_ == 1 && inner == 0;
  if (!in_line && !apart_) {
    Hold(day_line_, messages::DaysPartFromLines(day_, day_field_));
    apart_ = true;
  }
  return in_line;
}

// In line order; the findings of one line in the order they were made.
void DayRecords::Hold(int64_t line, std::string text) {
  const auto after = std::upper_bound(
      held_.begin(), held_.end(), line,
      [](int64_t at, const Held& held) { return at < held.line; });
  held_.insert(after, {line, std::move(text)});
}

void DayRecords::Flush() {
  for (const Held& held : held_) sink_.Add(held.line, held.text);
  held_.clear();
}

void DayRecords::Day(const RecordReading& day, int error) {
  const bool in_line = InLine();
  if (in_line && apart_ && last_ended_line_) {
    Hold(day_line_, messages::DaysMeetLinesAgain(day_));
    apart_ = false;
  }
  // The usual day, a line of its own with nothing held before it, tells
  // its findings as they come: they are all at its line.
  if (in_line && held_.empty()) {
    if (!CheckDay(day, error, true, site_, sequence_, sink_) && error != 0) {
      sink_.Add(day_line_, messages::DayComputationFails(error));
    }
    return;
  }
  HoldingSink held(*this, in_line ? "" : messages::DayAsRead(day_));
  if (!CheckDay(day, error, in_line, site_, sequence_, held) && error != 0) {
    held.Add(day_line_, messages::DayComputationFails(error));
  }
  Flush();
}

void DayRecords::Stop(const RecordReading& day, int error) {
  // Blank lines or spaces after the last day, one field to a line: nothing
  // else to tell.
  if (error == errors::kInputPastEndOfFile && day_blank_ &&
      day_fields_ <= day_lines_ended_ + 1) {
    held_.clear();
    sink_.Add(day_line_, messages::BlanksAfterLastDay());
    return;
  }
  const bool in_line = InLine();
  HoldingSink held(*this, in_line ? "" : messages::DayAsRead(day_));
  CheckDay(day, 0, in_line, site_, sequence_, held);
  if (error == errors::kInputPastEndOfFile) {
    Hold(day_line_, messages::DataEndsInsideDay());
  } else if (error == errors::kIllegalFunctionCall ||
             error == errors::kOutOfStringSpace) {
    Hold(day_line_, messages::TextTooLong(error));
  }
  Flush();
}

void DayRecords::End(int64_t day, int64_t line) {
  if (day == 1) sink_.Add(line, messages::NoDay());
}

}  // namespace check
