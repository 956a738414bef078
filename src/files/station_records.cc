// The records of a station file: the site block (one text field, seven
// number fields) and the day record (seven text fields, each converted to a
// number), with the date text and the rounded day number of a record.
#include "files/station_records.h"

#include <algorithm>
#include <cmath>

#include "errors/error_numbers.h"
#include "errors/run_error.h"
#include "files/text_to_number.h"

namespace files {
namespace {

constexpr std::size_t kDateTextLength = 9;
constexpr std::string_view kDatePrefix = "    ";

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
  // The date text needs only the end of the first field, so it is formed
  // at once, in short text that needs no storage of its own; the record
  // takes it once all seven fields are read.
  std::string date_text;
  const std::string_view date = reader.ReadTextFieldView();
  PutDateText(date, &date_text);
  record->CalDate = ToSingle(TextToNumber(date));
  float* const values[] = {&record->DOY, &record->Rs, &record->Tx,
                           &record->Tn,  &record->U,  &record->Td};
  for (float* value : values) *value = reader.ReadTextFieldNumber();
  record->DateText = date_text;
  record->DayNumber = RoundDayNumber(record->DOY);
}

int16_t RoundDayNumber(float doy) {
  const double rounded = std::nearbyint(static_cast<double>(doy));
  if (!(rounded >= INT16_MIN && rounded <= INT16_MAX)) {
    errors::RaiseError(errors::kOverflow);
  }
  return static_cast<int16_t>(rounded);
}

}  // namespace files
