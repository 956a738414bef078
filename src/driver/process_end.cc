// Closing the files, the exit key wait, the console restored, the status.
#include "driver/process_end.h"

#include <time.h>

#include "driver/fatal_report.h"
#include "driver/signals.h"
#include "errors/error_messages.h"
#include "errors/run_error.h"

namespace driver {
namespace {

// Long enough for the keys of a panicked Ctrl-C to arrive and be emptied
// away before the key that ends the run is awaited.
constexpr long kExitPauseNanoseconds = 300'000'000;

void PauseBeforeExitKey() {
  timespec pause = {0, kExitPauseNanoseconds};
  while (nanosleep(&pause, &pause) != 0) {
  }
}

}  // namespace

void CloseRunFiles(files::StationReader* station, files::DayFile& day_file) {
  if (station != nullptr) {
    WatchStationFile(-1);  // the signal path must not close it again
    station->Close();
  }
  day_file.Close();
}

void PerformExitKeyWait(console::Console& console) {
  console.WriteLineEnd();
  console.WriteText(errors::kHitAnyKeyText);
  console.Present();
  PauseBeforeExitKey();
  console.EmptyKeyboardBuffer();
  try {
    console.ReadKey();
  } catch (const errors::RunError&) {
    // The keyboard has gone: the run ends as after the key.
  }
  console.EmptyKeyboardBuffer();
  console.WriteLineEnd();
}

int EndProcess(const ProcessEndContext& context, Ending ending) {
  try {
    CloseRunFiles(context.station, context.day_file);
  } catch (const errors::RunError& error) {
    context.trap.RecordError(error.number);
    WriteFatalReport(context.console, context.trap.ErrorNumber(),
                     context.trap.ErrorLine(), context.step);
    ending = Ending::kFatal;
  }
  const bool report_or_break =
      ending == Ending::kFatal || ending == Ending::kBreak;
  if (report_or_break && context.console.IsInteractive()) {
    PerformExitKeyWait(context.console);
  }
  context.console.Restore();
  if (context.final_ending != nullptr) *context.final_ending = ending;
  switch (ending) {
    case Ending::kFatal:
      return kFatalExitStatus;
    case Ending::kTrap:
      return context.trap.ErrorNumber();
    default:
      return 0;
  }
}

}  // namespace driver
