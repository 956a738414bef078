// The hold: one descriptor under way, one signal held for it.
#include "io/accounted_write.h"

#include <signal.h>
#include <unistd.h>

#include "io/non_blocking_output.h"

namespace io {
namespace {

static_assert(std::atomic<int64_t>::is_always_lock_free,
              "the signal path needs lock-free counters");

volatile sig_atomic_t writing_fd = -1;
volatile sig_atomic_t held_signal = 0;
SignalEnding signal_ending = nullptr;

// No access of this thread moves across it: the handler, which interrupts
// this thread, sees the stores before it and none after it.
void Fence() { std::atomic_signal_fence(std::memory_order_seq_cst); }

}  // namespace

void SetSignalEnding(SignalEnding ending) { signal_ending = ending; }

ssize_t AccountedWrite(int fd, const char* bytes, size_t size,
                       std::atomic<int64_t>& progress) noexcept {
  writing_fd = fd;
  Fence();
  // Nothing here sets errno, and the ending does not return: the caller
  // finds write's own.
  const ssize_t written = write(fd, bytes, size);
  Fence();
  if (written > 0) {
    progress.store(progress.load(std::memory_order_relaxed) + written,
                   std::memory_order_relaxed);
  }
  Fence();
  writing_fd = -1;
  Fence();
  const int held = held_signal;
  if (held != 0 && signal_ending != nullptr) signal_ending(held);
  return written;
}

bool HoldSignalForWrite(int signal_number) noexcept {
  const int fd = writing_fd;
  if (fd < 0) return false;
  const int saved_errno = errno;
  held_signal = signal_number;
  MakeNonBlocking(fd);
  errno = saved_errno;
  return true;
}

}  // namespace io
