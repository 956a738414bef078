// The hold: one descriptor under way, one signal held for it.
#include "io/accounted_write.h"

#include <signal.h>
#include <unistd.h>

#include "io/non_blocking_output.h"

namespace io {
namespace {

static_assert(std::atomic<int64_t>::is_always_lock_free,
              "the signal path needs lock-free counters");

SignalEnding signal_ending = nullptr;

}  // namespace

namespace hold {

volatile sig_atomic_t writing_fd = -1;
volatile sig_atomic_t held_signal = 0;

void EndForHeldSignal(int signal_number) noexcept {
  if (signal_ending != nullptr) signal_ending(signal_number);
}

}  // namespace hold

void SetSignalEnding(SignalEnding ending) { signal_ending = ending; }

bool HoldSignalForWrite(int signal_number) noexcept {
  using hold::held_signal;
  const int fd = hold::writing_fd;
  // No accounted write is under way, so nothing is noted and ending the run is left to the
  // handler.
  if (fd < 0) return false;
  // The signal may land after write has failed but before its caller reads errno, so the value is
  // put back below.
  const int saved_errno = errno;
  // A second signal during the same write replaces the first.
  held_signal = signal_number;
  MakeNonBlocking(fd);
  errno = saved_errno;
  return true;
}

}  // namespace io
