// The check takes the run's steps in the run's order, with the run's reader
// (the same field reads, the usual record in one step) and its model (the
// site quantities and one DayModel fed every day), so that the ending it
// finds is the run's own. It only watches where each field ends: a field
// ends its line when the reader's line count moves on by more than the line
// ends inside the field's own text (a quoted field may hold some), or when
// the data ends after it.
#include "check/station_check.h"

#include <new>
#include <string_view>

#include "check/day_records.h"
#include "check/field_reading.h"
#include "check/messages.h"
#include "check/record_reading.h"
#include "check/site_check.h"
#include "check/site_model.h"
#include "errors/error_numbers.h"
#include "errors/run_error.h"
#include "files/plain_record.h"
#include "files/station_reader.h"
#include "files/station_records.h"

namespace check {
namespace {

using Place = RunEnding::Place;

// The line ends in a field's text, counted as the reader counts them.
int64_t LineEndsIn(std::string_view text, bool lf_ends) {
  bool any = false;
  for (const char c : text) any |= c == '\r' || c == '\n';
  if (!any) return 0;
  int64_t count = 0;
  char pending = 0;
  for (const char c : text) {
    if (c == '\r' && !lf_ends) {
      ++count;
    } else if ((c == '\r' || c == '\n') && lf_ends) {
      if (pending == (c == '\r' ? '\n' : '\r')) {
        pending = 0;
      } else {
        ++count;
        pending = c;
      }
    } else {
      pending = 0;
    }
  }
  return count;
}

// Whether the field just read, which began on line `*line`, ended its line;
// `*line` becomes the line of the read position.
bool EndsLine(files::StationReader& reader, std::string_view text,
              int64_t* line) {
  const int64_t inside = LineEndsIn(text, reader.HasLinuxLineEnds());
  const int64_t before = *line;
  *line = reader.LineNumber();
  return *line > before + inside || reader.AtEndOfData();
}

// The errors of the reading itself that stop a run; any other (a device
// failure) is no fact of the file's bytes.
bool StopsReading(int error) {
  return error == errors::kInputPastEndOfFile ||
         error == errors::kIllegalFunctionCall ||
         error == errors::kOutOfStringSpace;
}

// The run-time error of a read (storage exhausted is 14, as in a run); a
// device failure is raised again.
int ReadError(const errors::RunError& error) {
  if (!StopsReading(error.number)) throw error;
  return error.number;
}

void Keep(std::string_view text, FieldSlot* slot) {
  slot->reading = ReadField(text);
  if (slot->reading.kind != FieldKind::kNumber) slot->text.assign(text);
}

// The site block, field by field as files::ReadSiteBlock reads it, each
// number converted as it is read; the error that stops a run, or 0.
// `*read_error` tells an error of the reading from one of a conversion.
int ReadSite(files::StationReader& reader, SiteReading* site,
             bool* read_error) {
  bool line_open = true;
  int64_t line = reader.LineNumber();
  for (int i = 0; i < kSiteFields; ++i) {
    site->lines[i] = line;
    std::string_view text;
    try {
      text = i == 0 ? std::string_view(reader.ReadTextField())
                    : reader.ReadNumberFieldText();
    } catch (const errors::RunError& error) {
      *read_error = true;
      return ReadError(error);
    } catch (const std::bad_alloc&) {
      *read_error = true;
      return errors::kOutOfStringSpace;
    }
    ++site->read;
    const bool ends_line = EndsLine(reader, text, &line);
    if (line_open) {
      ++site->on_first_line;
      line_open = !ends_line;
    }
    if (i == 0) continue;
    Keep(text, &site->fields[i]);
    if (site->fields[i].reading.kind == FieldKind::kUnreadable) {
      return site->fields[i].reading.error;
    }
  }
  site->more_on_first_line = line_open;
  return 0;
}

// Day `day` field by field, as files::ReadDayRecord reads it: the usual
// record in one step, any other by fields, each converted as it is read.
// The error of a conversion, or 0; an error of the reading is raised.
int ReadDay(files::StationReader& reader, RecordReading* day,
            DayRecords& records, int64_t* line) {
  day->count = 0;
  files::PlainRecord plain;
  float numbers[kDayFields - 1];
  if (reader.TakePlainRecord(&plain, numbers, kDayFields - 1)) {
    day->date.assign(plain.text);
    day->fields[0].reading = ReadDateField(plain.text);
    const bool ends_line = EndsLine(reader, std::string_view(), line);
    for (int i = 0; i < kDayFields; ++i) {
      records.Field(day->line, false, ends_line && i == kDayFields - 1);
    }
    if (day->fields[0].reading.kind == FieldKind::kUnreadable) {
      day->count = 1;
      return day->fields[0].reading.error;
    }
    for (int i = 1; i < kDayFields; ++i) {
      day->fields[i].reading = FieldReading{FieldKind::kNumber, numbers[i - 1]};
    }
    day->count = kDayFields;
    return 0;
  }
  for (int i = 0; i < kDayFields; ++i) {
    const int64_t begins = *line;
    const std::string_view text = reader.ReadTextFieldView();
    FieldSlot& field = day->fields[i];
    if (i == 0) {
      day->date.assign(text);  // the date text is the field's text
      field.reading = ReadDateField(text);
    } else {
      Keep(text, &field);
    }
    ++day->count;
    records.Field(begins, field.reading.kind == FieldKind::kEmpty,
                  EndsLine(reader, text, line));
    if (field.reading.kind == FieldKind::kUnreadable) {
      return field.reading.error;
    }
  }
  return 0;
}

// The day number, then the day's computation, as a run takes them; the
// error that stops it, or 0.
int ComputeDay(const RecordReading& day, SiteModel& site) {
  auto value = [&](int field) { return day.fields[field].reading.value; };
  int16_t day_number;
  try {
    day_number = files::RoundDayNumber(value(1));
  } catch (const errors::RunError& failure) {
    return failure.number;
  }
  return site.DayError(
      {day_number, value(2), value(3), value(4), value(5), value(6)});
}

RunEnding Stopped(Place place, int error, int64_t line) {
  RunEnding ending;
  ending.place = place;
  ending.error = error;
  ending.line = line;
  return ending;
}

// The daily loop: one pass per day until the data ends or a day stops it.
RunEnding CheckDays(files::StationReader& reader, SiteModel& site,
                    FindingSink& sink) {
  DayRecords records(site, sink);
  RecordReading day;
  for (int64_t number = 1;; ++number) {
    reader.MarkPosition();
    day.line = reader.MarkedLineNumber();
    if (reader.AtEndOfData()) {
      records.End(number, reader.LineNumber());
      RunEnding ending;
      ending.days_written = number - 1;
      return ending;
    }
    records.BeginDay(number, day.line);
    int64_t line = day.line;
    int error;
    try {
      error = ReadDay(reader, &day, records, &line);
    } catch (const errors::RunError& failure) {
      error = ReadError(failure);
    } catch (const std::bad_alloc&) {
      error = errors::kOutOfStringSpace;
    }
    if (error == 0) {
      error = ComputeDay(day, site);
      records.Day(day, error);
    } else {
      records.Stop(day, error);
    }
    if (error != 0) {
      RunEnding ending = Stopped(Place::kDay, error, day.line);
      ending.day = number;
      ending.days_written = number - 1;
      return ending;
    }
  }
}

}  // namespace

RunEnding CheckStationFile(files::StationReader& reader, FindingSink& sink,
                           model::DayTables* tables) {
  reader.MarkPosition();
  const int64_t site_line = reader.MarkedLineNumber();
  SiteReading site;
  bool read_error = false;
  if (const int error = ReadSite(reader, &site, &read_error); error != 0) {
    CheckSite(site, sink);
    if (read_error && error == errors::kInputPastEndOfFile) {
      sink.Add(site.lines[site.read], messages::SiteBlockCutShort());
    } else if (read_error) {
      sink.Add(site.lines[site.read], messages::TextTooLong(error));
    }
    return Stopped(Place::kSiteBlock, error, site_line);
  }
  const int told = CheckSite(site, sink);
  SiteModel model(site.fields[1].reading.value, site.fields[3].reading.value,
                  tables);
  if (model.site_error() != 0) {
    if (told != model.site_error()) {
      sink.Add(site_line, messages::SiteQuantitiesFail(model.site_error()));
    }
    return Stopped(Place::kSiteBlock, model.site_error(), site_line);
  }
  reader.MarkPosition();
  const int64_t heading_line = reader.MarkedLineNumber();
  try {
    reader.SkipLine();
  } catch (const errors::RunError& failure) {
    const int error = ReadError(failure);
    sink.Add(heading_line, error == errors::kInputPastEndOfFile
                               ? messages::NoHeadingLine()
                               : messages::TextTooLong(error));
    return Stopped(Place::kHeadingLine, error, heading_line);
  }
  return CheckDays(reader, model, sink);
}

}  // namespace check
