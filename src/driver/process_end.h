// The end of the process, the same for every ending of a run.
//
// All files are closed (the day file's buffered lines are written first);
// after a fatal report or a break, and only when neither standard input nor
// standard output is redirected, the exit key wait follows; the console is
// given back. The exit status is 255 after a fatal report, the error number
// after the trap, else 0. An error while the files are closed is never
// caught: it gives the fatal report.
#ifndef QELN_DRIVER_PROCESS_END_H_
#define QELN_DRIVER_PROCESS_END_H_

#include "console/console.h"
#include "driver/error_trap.h"
#include "driver/step.h"
#include "files/day_file.h"
#include "files/station_reader.h"

namespace driver {

enum class Ending {
  kNormal,
  kTrap,
  kFatal,
  kBreak,
  // The trap took the end of standard input at the final key (label 4000):
  // every day was written, so the run counts as a normal end (status 0).
  kNoFinalKey,
};

inline constexpr int kFatalExitStatus = 255;

/// What the process end works on; `station` is null before it is opened.
struct ProcessEndContext {
  console::Console& console;
  files::StationReader* station;
  files::DayFile& day_file;
  ErrorTrap& trap;
  Step step;  // the step in progress, for the address of a fatal report
  // When given: the ending as it turned out (kFatal after a failed close).
  Ending* final_ending = nullptr;
};

/// Closes the station file, then the day file (its buffered bytes written
/// first); a failure of the day file raises its error. Either may already be
/// closed.
void CloseRunFiles(files::StationReader* station, files::DayFile& day_file);

/// A line end, "Hit any key to return to system", a short pause, the
/// keyboard emptied, one key, the keyboard emptied again, a line end.
void PerformExitKeyWait(console::Console& console);

/// Carries out the process end and returns the exit status.
int EndProcess(const ProcessEndContext& context, Ending ending);

}  // namespace driver

#endif  // QELN_DRIVER_PROCESS_END_H_
