// The line on standard error at the end of a run.
#include "driver/standard_error.h"

#include <errno.h>
#include <unistd.h>

namespace driver {

void WriteToStandardError(std::string_view line) {
  // The terminal given back has its cursor on a fresh row below the screen.
  if (line.empty()) return;
  while (!line.empty()) {
    const ssize_t n = write(STDERR_FILENO, line.data(), line.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    line.remove_prefix(static_cast<size_t>(n));
  }
}

}  // namespace driver
