// The qeln program: the command line, then one interactive run in the
// current folder, the runs of the station files named, their check, their
// strict runs, or the import of a network's file.
//
// The extended arithmetic is set up first, so that no system default of the
// x87 unit can change a result (the check computes with the model too). The
// signal path is installed after the console is open, so that on the ending
// signals it is this run's handler that writes the day file out. Storage
// exhausted inside a run is error 14 like any other error; where a run cannot
// even report it (no room for the console or the report), the console is
// given back as the run's state goes, and the reason stands alone on
// standard error. A block of storage is put aside first, so that even then
// there is room to throw the failure (driver/storage_reserve.h). The check
// ends with its own status 2 there, naming the file it could not check.
#include <cstdio>
#include <new>
#include <string_view>

#include "check/run_check.h"
#include "console/open_console.h"
#include "driver/command_line.h"
#include "driver/file_runs.h"
#include "driver/import_command.h"
#include "driver/import_signals.h"
#include "driver/process_end.h"
#include "driver/run.h"
#include "driver/signals.h"
#include "driver/standard_error.h"
#include "driver/storage_reserve.h"
#include "driver/strict_runs.h"
#include "driver/worker_runs.h"
#include "errors/error_messages.h"
#include "errors/error_numbers.h"
#include "model/float80_setup.h"

namespace {

int RunInteractively() {
  driver::RunState state(console::OpenConsole());
  driver::InstallEndSignalHandlers();
  const int status = driver::Run(state);
  driver::WriteToStandardError(state.ending_line);
  return status;
}

int Import(const driver::CommandLine& command) {
  importing::ImportRequest request;
  std::string complaint;
  if (!driver::MakeImportRequest(command, &request, &complaint)) {
    std::fprintf(stderr, "qeln: %s\n%s", complaint.c_str(),
                 driver::UsageText().c_str());
    return driver::kUsageErrorStatus;
  }
  driver::InstallImportSignalHandlers();
  return importing::RunImport(std::move(request));
}

int RunCommand(const driver::CommandLine& command) {
  switch (command.action) {
    case driver::Action::kInteractive:
      return RunInteractively();
    case driver::Action::kRunFiles:
      driver::InstallEndSignalHandlers();
      return driver::RunStationFiles(command.files, command.print,
                                     command.jobs);
    case driver::Action::kCheckFiles:
      driver::IgnoreFileSizeSignal();
      if (command.jobs != 1) {
        return driver::CheckFilesInWorkers(command.files, command.jobs);
      }
      return check::RunCheck(command.files, stdout, stderr);
    case driver::Action::kStrictFiles:
      driver::InstallEndSignalHandlers();
      return driver::RunStrictFiles(command.files, command.print, command.jobs);
    case driver::Action::kImport:
      return Import(command);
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

// The reason alone on standard error, for a run that cannot report it.
int OutOfStorage() {
  const std::string_view message =
      errors::ErrorMessage(errors::kOutOfStringSpace);
  std::fprintf(stderr, "qeln: error %d, %.*s\n", errors::kOutOfStringSpace,
               static_cast<int>(message.size()), message.data());
  return driver::kFatalExitStatus;
}

// No room even for the reserve, so that nothing may be built: the check
// names each file it cannot check, as it does when storage runs out on the
// way; anything else gives the reason alone.
int NoRoomToStart(int argc, const char* const* argv) {
  const auto cannot_check = [](std::string_view file) {
    check::PrintOutOfStorage(stderr, file);
  };
  if (driver::ForEachFileToCheck(argc, argv, cannot_check)) {
    return check::kCheckFailed;
  }
  return OutOfStorage();
}

}  // namespace

int main(int argc, char** argv) {
  if (!model::PrepareFloat80Arithmetic()) {
    std::fputs("qeln: the x87 unit does not keep 64-bit precision\n", stderr);
    return 255;
  }
  if (!driver::ReserveStorageForErrors()) return NoRoomToStart(argc, argv);
  try {
    const driver::CommandLine command = driver::ParseCommandLine(argc, argv);
    return RunCommand(command);
  } catch (const std::bad_alloc&) {
    return OutOfStorage();
  }
}
