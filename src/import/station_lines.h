// The lines of the station file an import writes, each with CR LF:
//
//   NAME,LAT,LON,ELEVATION,2,0,0,0
//   CalDate,DOY,Rs,Tx,Tn,U,Td
//   M/D/YY,DOY,Rs,Tx,Tn,U,Td          one a day
//
// The name is put in double quotes when it holds a comma or blanks at its
// ends, which a run would split or trim. The wind height is 2: U is
// written at 2 m.
#ifndef QELN_IMPORT_STATION_LINES_H_
#define QELN_IMPORT_STATION_LINES_H_

#include <string>

#include "import/day_conversion.h"
#include "import/import_settings.h"

namespace importing {

/// Appends the site line and the heading line.
void AppendSiteLines(const Site& site, std::string* out);

/// Appends the line of one day.
void AppendDayLine(const StationDay& day, std::string* out);

}  // namespace importing

#endif  // QELN_IMPORT_STATION_LINES_H_
