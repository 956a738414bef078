// The check of one station file, read field by field with the run's own
// reader: the site block, the heading line and the lines of days.
#ifndef QELN_CHECK_STATION_CHECK_H_
#define QELN_CHECK_STATION_CHECK_H_

#include <cstdint>

#include "check/finding.h"
#include "files/station_reader.h"

namespace check {

/// Reads the file as a run would and gives every finding to `sink`; returns
/// the days read. The errors a run would meet in the bytes (5, 6, 13, 14,
/// 62) are findings; a failure of the device to read the file is raised as
/// the run-time error a run would raise.
int64_t CheckStationFile(files::StationReader& reader, FindingSink& sink);

}  // namespace check

#endif  // QELN_CHECK_STATION_CHECK_H_
