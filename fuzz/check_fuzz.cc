// Fuzzer of qeln --check over arbitrary bytes, held against a whole run of
// the same bytes. The check reads a memory file; the run is the real one
// (driver::Run with the silent console and the name STN given, as for
// `qeln STN`), in a folder of the fuzzer's own in shared memory. The check
// meets no error of its own, every finding names a line of the file, and
// the ending it foretells is the run's: its summary names the ending in the
// words of the run's line on standard error, and the days written are the
// day file's day lines. A run that stops is told by a finding.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "check/messages.h"
#include "check/run_ending.h"
#include "check/station_check.h"
#include "check/whole_file_scan.h"
#include "console/silent_console.h"
#include "driver/run.h"
#include "driver/run_state.h"
#include "files/station_reader.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/memory_file.h"
#include "testing/finding_list.h"

namespace {

using fuzz::Check;
using fuzz::ErrorOf;
using fuzz::MemoryFile;

// In shared memory where the system has it.
char folder[] = "/dev/shm/qeln-check-fuzz-XXXXXX";
char other_folder[] = "/tmp/qeln-check-fuzz-XXXXXX";
const char* made = nullptr;

void RemoveFolder() {
  unlink("STN.csv");
  unlink("STN.day");
  rmdir(made);
}

// The line a run of the bytes leaves for standard error ("" for a normal
// end), and its days written.
struct RunOutcome {
  std::string ending_line;
  int64_t days_written = 0;
};

RunOutcome RunOf(const uint8_t* bytes, size_t size) {
  {
    std::ofstream station("STN.csv", std::ios::binary | std::ios::trunc);
    station.write(reinterpret_cast<const char*>(bytes), std::streamsize(size));
  }
  driver::RunState state(std::make_unique<console::SilentConsole>());
  state.given_name = "STN";
  driver::Run(state);
  const int64_t lines = state.day_file.WholeLines();
  return {state.ending_line, lines > 2 ? lines - 2 : 0};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  made = mkdtemp(folder);
  if (made == nullptr) made = mkdtemp(other_folder);
  Check(made != nullptr && chdir(made) == 0, "a folder of its own");
  std::atexit(RemoveFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  int64_t line_ends = 0;
  for (size_t i = 0; i < size; ++i) {
    line_ends += bytes[i] == '\r' || bytes[i] == '\n';
  }
  test_support::FindingList list;
  check::WholeFileScan scan;
  scan.Feed(bytes, size);
  scan.Report(list);
  check::RunEnding ending;
  {
    files::StationReader reader(MemoryFile(bytes, size));
    const int error =
        ErrorOf([&] { ending = check::CheckStationFile(reader, list); });
    Check(error == 0, "the check meets no error of its own");
  }
  for (const test_support::Finding& finding : list.findings) {
    Check(finding.line >= 1 && finding.line <= line_ends + 1,
          "a finding names a line of the file", finding.text);
    Check(!finding.text.empty(), "a finding says what it found");
  }
  const bool stops = ending.place != check::RunEnding::Place::kNone;
  if (stops) {
    const std::string with =
        "with error " + std::to_string(ending.error) + ", ";
    bool told = false;
    for (const test_support::Finding& finding : list.findings) {
      told |= finding.text.find(with) != std::string::npos;
    }
    Check(told, "a stop is told by a finding");
  }

  const RunOutcome run = RunOf(bytes, size);
  const std::string summary = check::messages::Summary("STN.csv", ending);
  if (stops) {
    // "STN.csv: a run stops at line ..." against "qeln: STN.csv line ...".
    const std::string foretold = summary.substr(summary.find("line "));
    const std::string told = run.ending_line.substr(
        std::min(run.ending_line.size(), sizeof "qeln: STN.csv"));
    Check(told == foretold + "\n", "the check foretells the run's stop",
          summary + " | " + run.ending_line);
  } else {
    Check(run.ending_line.empty(), "the check foretells a normal end",
          run.ending_line);
  }
  Check(ending.days_written == run.days_written,
        "the check foretells the days written", summary);
  return 0;
}
