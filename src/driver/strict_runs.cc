// The check and then, for a file it passes, the run of that file alone.
#include "driver/strict_runs.h"

#include <cstdio>

#include "check/run_check.h"
#include "driver/file_runs.h"

namespace driver {

int RunStrictFiles(const std::vector<std::string>& files, bool print) {
  int first_status = 0;
  for (const std::string& file : files) {
    int status;
    const check::CheckOutcome outcome =
        check::CheckNamedStationFile(file, stderr, false, nullptr);
    if (outcome == check::CheckOutcome::kFindings) {
      std::fflush(stderr);
      status = kNotRunStatus;
    } else {
      status = RunStationFiles({file}, print);
    }
    if (first_status == 0) first_status = status;
  }
  return first_status;
}

}  // namespace driver
