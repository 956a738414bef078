// The line on standard error at the end of a run.
//
// A reader of standard error that has gone away must not end the run by
// SIGPIPE: the line is lost, and the status stays the run's own. SIGPIPE is
// held while the line is written, and the one that the write raised is
// taken before it is let through again.
#include "driver/standard_error.h"

#include <errno.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

namespace driver {

void WriteToStandardError(std::string_view line) {
  // The terminal given back has its cursor on a fresh row below the screen.
  if (line.empty()) return;
  sigset_t pipe_signal;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  sigset_t before;
  sigprocmask(SIG_BLOCK, &pipe_signal, &before);
  bool broken = false;
  while (!line.empty()) {
    const ssize_t n = write(STDERR_FILENO, line.data(), line.size());
    if (n < 0 && errno == EINTR) continue;
    broken = n < 0 && errno == EPIPE;
    if (n <= 0) break;
    line.remove_prefix(static_cast<size_t>(n));
  }
  if (broken && !sigismember(&before, SIGPIPE)) {
    const struct timespec now = {0, 0};
    while (sigtimedwait(&pipe_signal, nullptr, &now) < 0 && errno == EINTR) {
    }
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace driver
