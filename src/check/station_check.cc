// The reader cuts the fields exactly as in a run; the check only watches
// where each field ends. A field ends its line when the reader's line count
// moves on by more than the line ends inside the field's own text (a quoted
// field may hold some), or when the data ends after it.
#include "check/station_check.h"

#include <string_view>

#include "check/day_lines.h"
#include "check/field_reading.h"
#include "check/line_reading.h"
#include "check/messages.h"
#include "check/site_check.h"
#include "check/site_model.h"
#include "errors/error_numbers.h"
#include "errors/run_error.h"
#include "files/plain_record.h"
#include "files/station_reader.h"

namespace check {
namespace {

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

bool StopsReading(int error) {
  return error == errors::kIllegalFunctionCall ||
         error == errors::kOutOfStringSpace;
}

void Keep(std::string_view text, FieldSlot* slot) {
  slot->reading = ReadField(text);
  if (slot->reading.kind != FieldKind::kNumber) slot->text.assign(text);
}

// The site block, field by field as a run reads it, then the rest of its
// line; false when the data ends inside it or a field outgrows the text
// storage.
bool ReadSite(files::StationReader& reader, SiteReading* site,
              FindingSink& sink) {
  bool line_open = true;
  int64_t line = reader.LineNumber();
  for (int i = 0; i < kSiteFields; ++i) {
    const int64_t before = line;
    site->lines[i] = before;
    std::string_view text;
    try {
      text = i == 0 ? std::string_view(reader.ReadTextField())
                    : reader.ReadNumberFieldText();
    } catch (const errors::RunError& error) {
      if (error.number == errors::kInputPastEndOfFile) {
        sink.Add(before, messages::SiteBlockCutShort());
      } else if (StopsReading(error.number)) {
        sink.Add(before, messages::TextTooLong(error.number));
      } else {
        throw;
      }
      return false;
    }
    if (i > 0) Keep(text, &site->fields[i]);
    const bool ends_line = EndsLine(reader, text, &line);
    if (line_open) {
      ++site->on_first_line;
      line_open = !ends_line;
    }
  }
  // The fields after the eighth, counted: a run skips them as the rest of
  // the line, and the check then stands where a run does.
  try {
    while (line_open) {
      const std::string_view text = reader.ReadNumberFieldText();
      ++site->on_first_line;
      line_open = !EndsLine(reader, text, &line);
    }
  } catch (const errors::RunError& error) {
    if (StopsReading(error.number)) {
      sink.Add(line, messages::TextTooLong(error.number));
      return false;
    }
    if (error.number != errors::kInputPastEndOfFile) throw;
  }
  return true;
}

// Skips one line as a run does; false when the data has ended or the line
// outgrows the text storage.
bool SkipLine(files::StationReader& reader, FindingSink& sink) {
  const int64_t line = reader.LineNumber();
  try {
    reader.SkipLine();
  } catch (const errors::RunError& error) {
    if (error.number == errors::kInputPastEndOfFile) {
      sink.Add(line, messages::NoHeadingLine());
    } else if (StopsReading(error.number)) {
      sink.Add(line, messages::TextTooLong(error.number));
    } else {
      throw;
    }
    return false;
  }
  return true;
}

// The usual record taken whole, as a run takes it: a date and six plain
// decimals, none with a line end inside, so the fields are what the field
// by field read gives. False, with nothing read, for any other record.
bool TakePlainFields(files::StationReader& reader, LineReading* line) {
  files::PlainRecord plain;
  float numbers[kDayFields - 1];
  if (!reader.TakePlainRecord(&plain, numbers, kDayFields - 1)) return false;
  line->date.assign(plain.text);
  line->fields[0].reading = ReadDateField(plain.text);
  for (int i = 1; i < kDayFields; ++i) {
    line->fields[i].reading = FieldReading{FieldKind::kNumber, numbers[i - 1]};
  }
  line->count = kDayFields;
  return true;
}

// One line of days: its fields up to the one that ends it.
void ReadLine(files::StationReader& reader, LineReading* line) {
  line->line = reader.LineNumber();
  line->count = 0;
  line->blank = false;
  line->hit_end = false;
  line->too_long_error = 0;
  line->unreadable_extra = 0;
  int64_t before = line->line;
  bool first_blank = false;
  // A plain record's last field ends the line unless a comma ends it; then
  // the fields after the seventh are read one by one.
  if (TakePlainFields(reader, line) &&
      EndsLine(reader, std::string_view(), &before)) {
    return;
  }
  try {
    for (;;) {
      const std::string_view text = reader.ReadTextFieldView();
      const int index = line->count++;
      if (index == 0) {
        line->date.assign(text);  // the date text is the field's text
        line->fields[0].reading = ReadDateField(text);
        first_blank = line->fields[0].reading.kind == FieldKind::kEmpty;
      } else if (index < kDayFields) {
        Keep(text, &line->fields[index]);
      } else if (line->unreadable_extra == 0) {
        const FieldReading reading = ReadField(text);
        if (reading.kind == FieldKind::kUnreadable) {
          line->unreadable_extra = index + 1;
          line->extra.reading = reading;
          line->extra.text.assign(text);
        }
      }
      if (EndsLine(reader, text, &before)) break;
    }
  } catch (const errors::RunError& error) {
    if (error.number == errors::kInputPastEndOfFile) {
      line->hit_end = true;
    } else if (StopsReading(error.number)) {
      line->too_long_error = error.number;
    } else {
      throw;
    }
  }
  line->blank = line->count == 1 && first_blank;
}

}  // namespace

int64_t CheckStationFile(files::StationReader& reader, FindingSink& sink) {
  SiteReading site;
  if (!ReadSite(reader, &site, sink)) return 0;
  CheckSite(site, sink);
  // After a site line of more than eight fields a run reads the heading
  // line as a day; the check skips it, to judge the days as they stand.
  const bool only_site_line =
      site.on_first_line > kSiteFields && reader.AtEndOfData();
  if (!only_site_line && !SkipLine(reader, sink)) return 0;
  SiteModel model(site.fields[1].reading.value, site.fields[3].reading.value);
  DayLines days(model);
  LineReading line;
  while (!reader.AtEndOfData()) {
    ReadLine(reader, &line);
    days.Take(line, sink);
    if (line.too_long_error != 0) return days.days();
    if (line.hit_end) break;
  }
  days.End(reader.LineNumber(), sink);
  return days.days();
}

}  // namespace check
