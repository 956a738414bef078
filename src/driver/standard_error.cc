// The line on standard error at the end of a run.
#include "driver/standard_error.h"

#include <errno.h>
#include <unistd.h>

#include "console/terminal.h"

namespace driver {

void WriteToStandardError(std::string_view line) {
  if (line.empty()) return;
  if (isatty(STDERR_FILENO) == 1) console::MoveBelowScreen();
  while (!line.empty()) {
    const ssize_t n = write(STDERR_FILENO, line.data(), line.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    line.remove_prefix(static_cast<size_t>(n));
  }
}

}  // namespace driver
