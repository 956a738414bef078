// A day's fields are judged first; a day that a run cannot convert is not
// judged further, since a run stops before it computes anything. The range
// checks look only at plain numbers, whose findings are not already given,
// except Tx below Tn, which stops a run whatever the fields held. Whether
// the day stops a run is known: the check computed it as a run does.
#include "check/day_check.h"

#include <optional>

#include "check/calendar_date.h"
#include "check/limits.h"
#include "check/messages.h"
#include "errors/run_error.h"
#include "files/station_records.h"

namespace check {
namespace {

enum DayField { kCalDate, kDOY, kRs, kTx, kTn, kU, kTd };

constexpr const char* kNames[kDayFields] = {"CalDate", "DOY", "Rs", "Tx",
                                            "Tn",      "U",   "Td"};

std::string_view TrimmedDate(std::string_view date) {
  while (!date.empty() && (date.front() == ' ' || date.front() == '\t')) {
    date.remove_prefix(1);
  }
  while (!date.empty() && (date.back() == ' ' || date.back() == '\t')) {
    date.remove_suffix(1);
  }
  return date;
}

// The fields that are not plain numbers (the date is text and only needs to
// convert); false when one of them stops a run.
bool CheckFieldTexts(const RecordReading& day, FindingSink& sink) {
  bool readable = true;
  for (int i = 0; i < day.count; ++i) {
    const FieldSlot& field = day.fields[i];
    switch (field.reading.kind) {
      case FieldKind::kNumber:
        break;
      case FieldKind::kEmpty:
        if (i != kCalDate) sink.Add(day.line, messages::FieldEmpty(kNames[i]));
        break;
      case FieldKind::kNotNumber:
        if (i != kCalDate) {
          sink.Add(day.line, messages::FieldNotNumber(kNames[i], field.text,
                                                      field.reading.value));
        }
        break;
      case FieldKind::kUnreadable:
        sink.Add(day.line, messages::FieldUnreadable(
                               kNames[i], i == kCalDate ? day.date : field.text,
                               field.reading.error));
        readable = false;
        break;
    }
  }
  return readable;
}

bool OutsideTemperatures(float value) {
  return value < kLowestTemperature || value > kHighestTemperature;
}

}  // namespace

const char* DayFieldName(int index) { return kNames[index]; }

bool CheckDay(const RecordReading& day, int error, bool in_line,
              SiteModel& site, DaySequence& sequence, FindingSink& sink) {
  if (!CheckFieldTexts(day, sink)) {
    sequence.Break();
    return true;
  }
  if (day.count < kDayFields) {
    sequence.Break();
    return false;
  }
  auto plain = [&](DayField field) {
    return day.fields[field].reading.kind == FieldKind::kNumber;
  };
  auto value = [&](DayField field) { return day.fields[field].reading.value; };

  const float doy = value(kDOY);
  int16_t day_number;
  try {
    day_number = files::RoundDayNumber(doy);
  } catch (const errors::RunError&) {
    sink.Add(day.line, messages::DayNumberOutOfRange(doy));
    sequence.Break();
    return true;
  }
  // A DOY that is no plain number, or not that of its date, is told once:
  // it is then left out of the sequence and of the clear-sky radiation.
  const std::optional<int> day_of_date =
      in_line && plain(kDOY) ? DayOfYearOf(day.date) : std::nullopt;
  bool trusted_day = in_line && plain(kDOY);
  if (trusted_day && day_of_date && *day_of_date != day_number) {
    sink.Add(day.line, messages::DayNotDate(day_number, TrimmedDate(day.date),
                                            *day_of_date));
    trusted_day = false;
  }
  if (trusted_day) {
    sequence.Next(day.line, day_number, sink);
  } else {
    sequence.Break();
  }

  const float rs = value(kRs), tx = value(kTx), tn = value(kTn), u = value(kU),
              td = value(kTd);
  // Whether a finding told the day's error.
  bool told = false;
  auto stops = [&] {
    told = true;
    return error;
  };
  if (tx < tn) sink.Add(day.line, messages::TxBelowTn(tx, tn, stops()));
  if (plain(kTd) && plain(kTx) && td > tx) {
    sink.Add(day.line, messages::TdAboveTx(td, tx, stops()));
  }
  if (plain(kU) && u < 0)
    sink.Add(day.line, messages::WindNegative(u, stops()));
  if (plain(kU) && u > kHighestWind) {
    sink.Add(day.line, messages::WindTooHigh(u, stops()));
  }
  if (plain(kRs) && rs < 0) {
    sink.Add(day.line, messages::RadiationNegative(rs, stops()));
  } else if (plain(kRs) && trusted_day && site.plausible()) {
    const std::optional<float> rso = site.Rso(day_number);
    if (rso && *rso > 0 &&
        static_cast<double>(rs) > static_cast<double>(kClearSkyFactor) * *rso) {
      sink.Add(day.line, messages::RadiationAboveClearSky(rs, *rso, stops()));
    }
  }
  for (const DayField field : {kTx, kTn, kTd}) {
    if (plain(field) && OutsideTemperatures(value(field))) {
      sink.Add(day.line, messages::TemperatureOutOfRange(
                             kNames[field], value(field), stops()));
    }
  }
  return told && error != 0;
}

}  // namespace check
