// The runs of the station files named on the command line (qeln FILE...).
//
// Each FILE is run as if its name had been typed at the prompt and every
// key pressed at once: the same day file, byte for byte, as that run, but no
// screen, no listing, no prompt and no key wait, and nothing on standard
// output unless --print copies the day files there (on a terminal with
// control bytes shown as the screen shows them). A run that ends early
// names its reason on standard error and the next FILE still runs. The
// files run in order (or in worker processes with --jobs, as if in order);
// the exit status is that of the first run that did not end normally, 0
// when all did.
#ifndef QELN_DRIVER_FILE_RUNS_H_
#define QELN_DRIVER_FILE_RUNS_H_

#include <string>
#include <string_view>
#include <vector>

#include "files/day_file_copy.h"
#include "model/day_model.h"

namespace driver {

/// The BaseName of a FILE: the name as given, folder included, less a final
/// ".csv" in any letter case.
std::string BaseNameOf(std::string_view file);

/// Runs one FILE with the silent console: its lines also to `copy` (null
/// for none), its model on `day_tables` (null for tables of its own).
/// Returns its exit status and leaves its line for standard error.
int RunStationFile(const std::string& file, files::DayFileCopy* copy,
                   model::DayTables* day_tables, std::string* ending_line);

/// The run of one FILE as RunStationFile gives it, or another like it.
using FileRunner = int (*)(const std::string& file, files::DayFileCopy* copy,
                           model::DayTables* day_tables,
                           std::string* ending_line);

/// Every FILE by `run_one`, one after another, with one copy for --print
/// (shown as on the screen when standard output is a terminal) and one set
/// of the model's tables; each one's line goes to standard error after it.
/// Returns the status of the first that did not end normally, or 0.
int RunFilesInOrder(const std::vector<std::string>& files, bool print,
                    FileRunner run_one);

/// Runs every FILE, in `jobs` worker processes unless it is 1; returns the
/// exit status.
int RunStationFiles(const std::vector<std::string>& files, bool print,
                    int jobs = 1);

}  // namespace driver

#endif  // QELN_DRIVER_FILE_RUNS_H_
