// The qeln program: one run in the current folder, no arguments.
//
// The extended arithmetic is set up first, so that no system default of the
// x87 unit can change a result. The signal path is installed after the
// console is open, so that on the ending signals (SIGHUP, SIGINT, SIGQUIT,
// SIGPIPE, SIGTERM) it is this run's handler that writes the day file out.
#include <cstdio>

#include "console/open_console.h"
#include "driver/run.h"
#include "driver/signals.h"
#include "model/float80_setup.h"

int main() {
  if (!model::PrepareFloat80Arithmetic()) {
    std::fputs("qeln: the x87 unit does not keep 64-bit precision\n", stderr);
    return 255;
  }
  driver::RunState state(console::OpenConsole());
  driver::InstallEndSignalHandlers();
  return driver::Run(state);
}
