// The site block and the day records of a station file.
#ifndef QELN_FILES_STATION_RECORDS_H_
#define QELN_FILES_STATION_RECORDS_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "files/station_reader.h"

namespace files {

/// Fields 2 to 5 of the site block; fields 1, 6, 7 and 8 are read and dropped.
struct SiteBlock {
  float Latitude = 0;
  float SiteValue2 = 0;  // in practice the longitude; shown, not used
  float Elevation = 0;
  float SiteValue4 = 0;  // in practice the anemometer height; shown, not used
};

/// One text field, then seven number fields, each by a read of its own.
SiteBlock ReadSiteBlock(StationReader& reader);

/// The seven fields of one day, each converted to single precision.
struct DayRecord {
  float CalDate = 0;  // converted like the others; never used
  float DOY = 0;
  float Rs = 0;
  float Tx = 0;
  float Tn = 0;
  float U = 0;
  float Td = 0;
  std::string DateText;   // at most 9 characters
  int16_t DayNumber = 0;  // DOY rounded, ties to even
};

/// Reads the next seven text fields and converts them. Fields are read in
/// order and a failure stops at the failing field.
void ReadDayRecord(StationReader& reader, DayRecord* record);

/// The date text of a record's first field into `text`: trailing spaces
/// removed, four spaces put in front, the last 9 characters.
void PutDateText(std::string_view date, std::string* text);

/// The nearest integer, ties to even; error 6 outside −32768..32767.
int16_t RoundDayNumber(float doy);

}  // namespace files

#endif  // QELN_FILES_STATION_RECORDS_H_
