// The check of one station file, read with the run's own reader and
// computed with the run's own model, step by step as a run takes it: the
// site block, the site quantities, the heading line, then the days until
// the data ends or a run-time error stops the run.
#ifndef QELN_CHECK_STATION_CHECK_H_
#define QELN_CHECK_STATION_CHECK_H_

#include "check/finding.h"
#include "check/run_ending.h"
#include "files/station_reader.h"
#include "model/day_model.h"

namespace check {

/// Reads the file as a run would, gives every finding up to the run's end
/// to `sink`, and returns how the run ends: the error that stops it (5, 6,
/// 11, 13, 14, 62, always told by a finding too) with its line and day, and
/// the days written. A failure of the device to read the file is raised as
/// the run-time error a run would raise. With `tables`, the model keeps what
/// repeats in them, for the files that follow.
RunEnding CheckStationFile(files::StationReader& reader, FindingSink& sink,
                           model::DayTables* tables = nullptr);

}  // namespace check

#endif  // QELN_CHECK_STATION_CHECK_H_
