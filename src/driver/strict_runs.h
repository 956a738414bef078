// qeln --strict FILE...: each FILE checked first with the check's rules. A
// file with a finding is not run: its findings go to standard error and its
// status is 1. A clean file runs as `qeln FILE` runs it, and so does one
// that the check cannot open or read, which then ends as its run ends.
// The exit status is that of the first file that did not end normally.
#ifndef QELN_DRIVER_STRICT_RUNS_H_
#define QELN_DRIVER_STRICT_RUNS_H_

#include <cstdio>
#include <string>
#include <vector>

#include "files/day_file_copy.h"
#include "model/day_model.h"

namespace driver {

inline constexpr int kNotRunStatus = 1;

/// One FILE: its findings on `findings` and kNotRunStatus, or its run as
/// RunStationFile gives it.
int RunStrictFile(const std::string& file, files::DayFileCopy* copy,
                  model::DayTables* day_tables, std::FILE* findings,
                  std::string* ending_line);

/// Every FILE, in `jobs` worker processes unless it is 1.
int RunStrictFiles(const std::vector<std::string>& files, bool print,
                   int jobs = 1);

}  // namespace driver

#endif  // QELN_DRIVER_STRICT_RUNS_H_
