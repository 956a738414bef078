// The qeln program: one run in the current folder, no arguments.
//
// The signal path is installed after the console is open, so that on the
// ending signals (SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGTERM) it is this run's
// handler that writes the day file out.
#include "console/open_console.h"
#include "driver/run.h"
#include "driver/signals.h"

int main() {
  driver::RunState state(console::OpenConsole());
  driver::InstallEndSignalHandlers();
  return driver::Run(state);
}
