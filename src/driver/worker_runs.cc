// The runs and the checks of --jobs, each file's work done in a worker and
// its output given out by the parent in FILE order.
#include "driver/worker_runs.h"

#include <errno.h>
#include <stdio.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "check/messages.h"
#include "check/run_check.h"
#include "console/printable_text.h"
#include "driver/day_file_chains.h"
#include "driver/file_runs.h"
#include "driver/signals.h"
#include "driver/strict_runs.h"
#include "driver/worker_pool.h"
#include "errors/errno_tables.h"
#include "errors/escaped_text.h"
#include "files/day_file_copy.h"
#include "model/day_model.h"

namespace driver {
namespace {

int WorkersFor(int jobs) { return jobs == 0 ? ProcessorCount() : jobs; }

std::string LostLine(const std::string& file, int status) {
  return "qeln: " + errors::EscapedText(file) +
         ": its worker process ended without a report (" +
         std::to_string(status) + ")\n";
}

// The error of a standard output that failed while the parent gave out,
// and its line on standard error.
int ReportOutputFailure(int reason) {
  const int number =
      errors::ErrorNumberOf(errors::kStandardOutputErrors, reason);
  const std::string line =
      check::messages::FileFailure("standard output", number) + "\n";
  (void)!write(STDERR_FILENO, line.data(), line.size());
  return number;
}

// What `write` puts on a stream, appended to *text, and the status it
// returns; `failed` when no stream can be had.
template <typename Write>
int WithTextStream(std::string* text, int failed, Write&& write) {
  char* bytes = nullptr;
  size_t size = 0;
  FILE* stream = open_memstream(&bytes, &size);
  if (stream == nullptr) return failed;
  const int status = write(stream);
  fclose(stream);
  if (bytes != nullptr) text->append(bytes, size);
  std::free(bytes);
  return status;
}

}  // namespace

int RunStationFilesInWorkers(const std::vector<std::string>& files, bool print,
                             int jobs, bool strict) {
  // Made before the workers: each writes only its own copy of the pages.
  model::DayTables day_tables;
  // The copy is shown as on a terminal when the parent's output is one.
  const files::DayFileCopy::TextForm transform =
      isatty(STDOUT_FILENO) == 1 ? &console::AppendPrintableText : nullptr;
  const PoolResult result = RunInWorkers(
      DayFileChainsOf(files), files.size(), WorkersFor(jobs), print,
      [] { InstallEndSignalHandlers(); },
      [&](size_t i, int out_fd, std::string* err) {
        std::optional<files::DayFileCopy> copy;
        if (print) copy.emplace(out_fd, transform);
        if (!strict) {
          return RunStationFile(files[i], copy ? &*copy : nullptr, &day_tables,
                                err);
        }
        // The findings come first on standard error, as in a strict run in
        // order; then the run's line, if it ran.
        std::string ending_line;
        const int status = WithTextStream(err, 255, [&](FILE* findings) {
          return RunStrictFile(files[i], copy ? &*copy : nullptr, &day_tables,
                               findings, &ending_line);
        });
        *err += ending_line;
        return status;
      },
      [&](size_t i, int status) { return LostLine(files[i], status); });
  if (result.not_started) {
    return strict ? RunStrictFiles(files, print, 1)
                  : RunStationFiles(files, print, 1);
  }
  if (result.signal_number != 0) return 128 + result.signal_number;
  int first_status = 0;
  for (const int status : result.statuses) {
    if (first_status == 0) first_status = status;
  }
  if (result.output_failed) {
    const int number = ReportOutputFailure(result.output_errno);
    if (first_status == 0) first_status = number;
  }
  return first_status;
}

int CheckFilesInWorkers(const std::vector<std::string>& files, int jobs) {
  // Made before the workers: each writes only its own copy of the pages.
  model::DayTables day_tables;
  std::vector<std::vector<size_t>> chains(files.size());
  for (size_t i = 0; i < files.size(); ++i) chains[i] = {i};
  const PoolResult result = RunInWorkers(
      chains, files.size(), WorkersFor(jobs), true, [] {},
      [&](size_t i, int out_fd, std::string* err) {
        FILE* out = fdopen(dup(out_fd), "w");
        if (out == nullptr) return check::kCheckFailed;
        const int status =
            WithTextStream(err, check::kCheckFailed, [&](FILE* err_stream) {
              return check::RunCheck({files[i]}, out, err_stream, &day_tables);
            });
        fclose(out);
        return status;
      },
      [&](size_t i, int status) { return LostLine(files[i], status); });
  if (result.not_started) return check::RunCheck(files, stdout, stderr);
  if (result.signal_number != 0) return 128 + result.signal_number;
  int status = 0;
  for (const int s : result.statuses) status = s > status ? s : status;
  if (result.output_failed) {
    ReportOutputFailure(result.output_errno);
    status = 2;
  }
  return status;
}

}  // namespace driver
