// The qeln program: one run in the current folder, no arguments; or
// qeln --check FILE..., which reads station files as a run would and
// reports their mistakes, with no console and no day file.
//
// The signal path is installed after the console is open, so that on the
// ending signals (SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGTERM) it is this run's
// handler that writes the day file out.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "check/run_check.h"
#include "console/open_console.h"
#include "driver/run.h"
#include "driver/signals.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "--check") {
    if (argc == 2) {
      std::fputs("usage: qeln --check FILE...\n", stderr);
      return 2;
    }
    return check::RunCheck(std::vector<std::string>(argv + 2, argv + argc),
                           stdout, stderr);
  }
  driver::RunState state(console::OpenConsole());
  driver::InstallEndSignalHandlers();
  return driver::Run(state);
}
