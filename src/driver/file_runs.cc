// One run per FILE with the silent console, then its line on standard error.
#include "driver/file_runs.h"

#include <unistd.h>

#include <memory>
#include <optional>

#include "console/printable_text.h"
#include "console/silent_console.h"
#include "driver/run.h"
#include "driver/standard_error.h"
#include "driver/worker_runs.h"
#include "files/day_file_copy.h"
#include "files/station_file.h"

namespace driver {

std::string BaseNameOf(std::string_view file) {
  return std::string(files::BaseNameOfFile(file));
}

int RunStationFile(const std::string& file, files::DayFileCopy* copy,
                   model::DayTables* day_tables, std::string* ending_line) {
  RunState state(std::make_unique<console::SilentConsole>());
  state.given_name = BaseNameOf(file);
  state.day_tables = day_tables;
  state.day_file_copy = copy;
  const int status = Run(state);
  *ending_line = std::move(state.ending_line);
  return status;
}

int RunFilesInOrder(const std::vector<std::string>& files, bool print,
                    FileRunner run_one) {
  int first_status = 0;
  std::optional<files::DayFileCopy> copy;
  // On a terminal the copy shows control bytes as the screen would; into a
  // pipe or a file it is the day file byte for byte.
  if (print) {
    copy.emplace(STDOUT_FILENO, isatty(STDOUT_FILENO) == 1
                                    ? &console::AppendPrintableText
                                    : nullptr);
  }
  // Made once for the batch: each run's model starts its own site on them.
  model::DayTables day_tables;
  for (const std::string& file : files) {
    std::string ending_line;
    const int status =
        run_one(file, copy ? &*copy : nullptr, &day_tables, &ending_line);
    WriteToStandardError(ending_line);
    if (first_status == 0) first_status = status;
  }
  return first_status;
}

int RunStationFiles(const std::vector<std::string>& files, bool print,
                    int jobs) {
  if (jobs != 1) return RunStationFilesInWorkers(files, print, jobs);
  return RunFilesInOrder(files, print, RunStationFile);
}

}  // namespace driver
