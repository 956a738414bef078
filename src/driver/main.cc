// The qeln program: one run in the current folder, no arguments.
//
// The extended arithmetic is set up first, so that no system default of the
// x87 unit can change a result. The signal path is installed after the
// console is open, so that on the ending signals it is this run's handler
// that writes the day file out. Storage exhausted inside the run is error 14
// like any other error; where the run cannot even report it (no room for
// the console or the report), the console is given back and the message
// stands alone on a new line.
#include <unistd.h>

#include <cstdio>
#include <new>
#include <string_view>

#include "console/open_console.h"
#include "driver/process_end.h"
#include "driver/run.h"
#include "driver/signals.h"
#include "errors/error_messages.h"
#include "errors/error_numbers.h"
#include "model/float80_setup.h"

int main() {
  if (!model::PrepareFloat80Arithmetic()) {
    std::fputs("qeln: the x87 unit does not keep 64-bit precision\n", stderr);
    return driver::kFatalExitStatus;
  }
  try {
    driver::RunState state(console::OpenConsole());
    driver::InstallEndSignalHandlers();
    return driver::Run(state);
  } catch (const std::bad_alloc&) {
    const std::string_view message =
        errors::ErrorMessage(errors::kOutOfStringSpace);
    const bool said =
        write(STDOUT_FILENO, "\r\n", 2) == 2 &&
        write(STDOUT_FILENO, message.data(), message.size()) >= 0 &&
        write(STDOUT_FILENO, "\r\n", 2) == 2;
    (void)said;  // nowhere else to say it
    return driver::kFatalExitStatus;
  }
}
