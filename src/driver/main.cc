// The qeln program: the command line, then one interactive run in the
// current folder or the runs of the station files named.
//
// The extended arithmetic is set up before any run, so that no system default
// of the x87 unit can change a result. The signal path is installed after the
// console is open, so that on the ending signals (SIGHUP, SIGINT, SIGQUIT,
// SIGPIPE, SIGTERM) it is this run's handler that writes the day file out.
#include <cstdio>

#include "console/open_console.h"
#include "driver/command_line.h"
#include "driver/file_runs.h"
#include "driver/run.h"
#include "driver/signals.h"
#include "driver/standard_error.h"
#include "model/float80_setup.h"

namespace {

constexpr int kNoArithmeticStatus = 255;

// The extended arithmetic for the runs; false (with a line on standard
// error) when the x87 unit does not keep its precision.
bool PrepareArithmetic() {
  if (model::PrepareFloat80Arithmetic()) return true;
  std::fputs("qeln: the x87 unit does not keep 64-bit precision\n", stderr);
  return false;
}

int RunInteractively() {
  driver::RunState state(console::OpenConsole());
  driver::InstallEndSignalHandlers();
  const int status = driver::Run(state);
  driver::WriteToStandardError(state.ending_line);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const driver::CommandLine command = driver::ParseCommandLine(argc, argv);
  switch (command.action) {
    case driver::Action::kInteractive:
      if (!PrepareArithmetic()) return kNoArithmeticStatus;
      return RunInteractively();
    case driver::Action::kRunFiles:
      if (!PrepareArithmetic()) return kNoArithmeticStatus;
      driver::InstallEndSignalHandlers();
      return driver::RunStationFiles(command.files, command.print);
    case driver::Action::kHelp:
      std::fputs(driver::UsageText().c_str(), stdout);
      return std::fflush(stdout) == 0 ? 0 : 1;
    case driver::Action::kVersion:
      std::fputs(driver::VersionText().c_str(), stdout);
      return std::fflush(stdout) == 0 ? 0 : 1;
    case driver::Action::kUsageError:
      std::fprintf(stderr, "qeln: %s\n%s", command.complaint.c_str(),
                   driver::UsageText().c_str());
      return driver::kUsageErrorStatus;
  }
  return driver::kUsageErrorStatus;
}
