// The records of a station file: the site block (one text field, seven
// number fields) and the day record (seven text fields, each converted to a
// number), with the date text and the rounded day number of a record.
#include "files/station_records.h"

#include <algorithm>
#include <cmath>

#include "errors/run_error.h"
#include "files/text_to_number.h"

namespace files {
namespace {

constexpr int kErrorOverflow = 6;
constexpr std::size_t kDateTextLength = 9;
constexpr std::string_view kDatePrefix = "    ";

}  // namespace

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
  float* const values[] = {&record->CalDate, &record->DOY, &record->Rs,
                           &record->Tx,      &record->Tn,  &record->U,
                           &record->Td};
  // The date text needs only the end of the first field, so it is formed
  // at once and kept in short text that needs no storage of its own.
  std::string date_text;
  for (float* value : values) {
    const std::string& text = reader.ReadTextField();
    if (value == &record->CalDate) date_text = MakeDateText(text);
    *value = ToSingle(TextToNumber(text));
  }
  record->DateText = date_text;
  record->DayNumber = RoundDayNumber(record->DOY);
}

std::string MakeDateText(std::string_view date) {
  while (!date.empty() && date.back() == ' ') date.remove_suffix(1);
  if (date.size() > kDateTextLength) {
    date.remove_prefix(date.size() - kDateTextLength);
  }
  std::string text(kDatePrefix);
  text += date;
  text.erase(0, text.size() - std::min(text.size(), kDateTextLength));
  return text;
}

int16_t RoundDayNumber(float doy) {
  const double rounded = std::nearbyint(static_cast<double>(doy));
  if (!(rounded >= INT16_MIN && rounded <= INT16_MAX)) {
    errors::RaiseError(kErrorOverflow);
  }
  return static_cast<int16_t>(rounded);
}

}  // namespace files
