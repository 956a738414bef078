// The check and then, for a file it passes, the run of that file alone.
#include "driver/strict_runs.h"

#include <cstdio>

#include "check/run_check.h"
#include "driver/file_runs.h"
#include "driver/worker_runs.h"

namespace driver {

// When the check has findings, this returns with `copy` and `ending_line` untouched, so the
// caller's ending line stays as it was passed in.
int RunStrictFile(const std::string& file, files::DayFileCopy* copy,
                  model::DayTables* day_tables, std::FILE* findings,
                  std::string* ending_line) {
  // The check is handed the same `day_tables` as the run below.
  const check::CheckOutcome outcome =
      check::CheckNamedStationFile(file, findings, false, nullptr, day_tables);
  if (outcome == check::CheckOutcome::kFindings) {
    std::fflush(findings);
    return kNotRunStatus;
  }
  return RunStationFile(file, copy, day_tables, ending_line);
}

int RunStrictFiles(const std::vector<std::string>& files, bool print,
                   int jobs) {
  // Every count but 1 goes to the workers, 0 and negative ones included.
  if (jobs != 1) return RunStationFilesInWorkers(files, print, jobs, true);
  return RunFilesInOrder(
      files, print,
      [](const std::string& file, files::DayFileCopy* copy,
         model::DayTables* day_tables, std::string* ending_line) {
        // The callback has no parameter for findings, so their stream is fixed here.
        return RunStrictFile(file, copy, day_tables, stderr, ending_line);
      });
}

}  // namespace driver
