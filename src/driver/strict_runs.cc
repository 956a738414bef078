// The check and then, for a file it passes, the run of that file alone.
#include "driver/strict_runs.h"

#include <unistd.h>

#include <cstdio>
#include <optional>

#include "check/run_check.h"
#include "console/printable_text.h"
#include "driver/file_runs.h"
#include "driver/standard_error.h"
#include "driver/worker_runs.h"

namespace driver {

int RunStrictFile(const std::string& file, files::DayFileCopy* copy,
                  model::DayTables* day_tables, std::FILE* findings,
                  std::string* ending_line) {
  const check::CheckOutcome outcome =
      check::CheckNamedStationFile(file, findings, false, nullptr);
  if (outcome == check::CheckOutcome::kFindings) {
    std::fflush(findings);
    return kNotRunStatus;
  }
  return RunStationFile(file, copy, day_tables, ending_line);
}

int RunStrictFiles(const std::vector<std::string>& files, bool print,
                   int jobs) {
  if (jobs != 1) return RunStationFilesInWorkers(files, print, jobs, true);
  int first_status = 0;
  std::optional<files::DayFileCopy> copy;
  if (print) {
    copy.emplace(STDOUT_FILENO, isatty(STDOUT_FILENO) == 1
                                    ? &console::AppendPrintableText
                                    : nullptr);
  }
  model::DayTables day_tables;
  for (const std::string& file : files) {
    std::string ending_line;
    const int status = RunStrictFile(file, copy ? &*copy : nullptr, &day_tables,
                                     stderr, &ending_line);
    WriteToStandardError(ending_line);
    if (first_status == 0) first_status = status;
  }
  return first_status;
}

}  // namespace driver
