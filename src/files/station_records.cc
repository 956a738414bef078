// The records of a station file: the site block (one text field, seven
// number fields) and the day record (seven text fields, each converted to a
// number), with the date text and the rounded day number of a record.
#include "files/station_records.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "errors/error_numbers.h"
#include "errors/run_error.h"
#include "files/text_to_number.h"

namespace files {
namespace {

constexpr std::size_t kDateTextLength = 9;
constexpr std::string_view kDatePrefix = "    ";

// ReadDayRecord field by field. The date text needs only the end of the
// first field, so it is formed at once, in short text that needs no storage
// of its own; the record takes it once all seven fields are read.
[[gnu::noinline]] void ReadDayRecordByFields(StationReader& reader,
                                             DayRecord* record) {
  float* const values[] = {&record->DOY, &record->Rs, &record->Tx,
                           &record->Tn,  &record->U,  &record->Td};
  std::string date_text;
  const std::string_view date = reader.ReadTextFieldView();
  PutDateText(date, &date_text);
  record->CalDate = ToSingle(TextToNumber(date));
  for (float* value : values) *value = reader.ReadTextFieldNumber();
  record->DateText = date_text;
  record->DayNumber = RoundDayNumber(record->DOY);
}

}  // namespace

void PutDateText(std::string_view date, std::string* text) {
  while (!date.empty() && date.back() == ' ') date.remove_suffix(1);
  if (date.size() > kDateTextLength) {
    date.remove_prefix(date.size() - kDateTextLength);
  }
  const std::size_t spaces =
      std::min(kDatePrefix.size(), kDateTextLength - date.size());
  text->assign(spaces, ' ');
  text->append(date);
}

SiteBlock ReadSiteBlock(StationReader& reader) {
  SiteBlock site;
  reader.ReadTextField();  // the site name is not used
  site.Latitude = reader.ReadNumberField();
  site.SiteValue2 = reader.ReadNumberField();
  site.Elevation = reader.ReadNumberField();
  site.SiteValue4 = reader.ReadNumberField();
  for (int unused = 6; unused <= 8; ++unused) reader.ReadNumberField();
  return site;
}

void ReadDayRecord(StationReader& reader, DayRecord* record) {
  // The usual record in one step: its six numbers cannot fail, so the
  // date's conversion is the first that can, as in the field by field read.
  PlainRecord plain;
  float numbers[kPlainRecordNumbers];
  if (reader.TakePlainRecord(&plain, numbers, kPlainRecordNumbers)) {
    record->CalDate = ToSingle(TextToNumber(plain.text));
    PutDateText(plain.text, &record->DateText);
    record->DOY = numbers[0];
    record->Rs = numbers[1];
    record->Tx = numbers[2];
    record->Tn = numbers[3];
    record->U = numbers[4];
    record->Td = numbers[5];
    record->DayNumber = RoundDayNumber(record->DOY);
    return;
  }
  ReadDayRecordByFields(reader, record);
}

int16_t RoundDayNumber(float doy) {
  // Below 2^22 the sum with 1.5 × 2^23 rounds to a whole number, ties to
  // even, and the difference is exact: nearbyint without a call (where
  // single-precision sums are made in single precision).
  constexpr float kShift = 0x1.8p23f;
  const bool by_sum = FLT_EVAL_METHOD == 0 && std::fabs(doy) < 0x1p22f;
  const double rounded = by_sum ? static_cast<double>((doy + kShift) - kShift)
                                : std::nearbyint(static_cast<double>(doy));
  if (!(rounded >= INT16_MIN && rounded <= INT16_MAX)) {
    errors::RaiseError(errors::kOverflow);
  }
  return static_cast<int16_t>(rounded);
}

}  // namespace files
