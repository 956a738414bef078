// A write whose count the signal path can trust.
//
// The signal path finishes the day file and the stream from what they have
// written so far. A write() that completes as a signal lands returns its
// count to code that never runs again, and a pipe has no file position to
// ask instead. So while an accounted write is under way an ending signal is
// held: the handler only notes it and makes the descriptor non-blocking (a
// write about to begin then cannot wait for a reader), the write returns
// (an interrupted one early, with its partial count), its count is added to
// the caller's progress, and only then does the ending run, from here.
#ifndef QELN_IO_ACCOUNTED_WRITE_H_
#define QELN_IO_ACCOUNTED_WRITE_H_

#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace io {

/// The end of the run for a signal: async-signal-safe, does not return.
using SignalEnding = void (*)(int signal_number);

/// The ending that a held signal runs; set once, before any signal can come.
void SetSignalEnding(SignalEnding ending);

/// One write(2); a positive count is added to `progress` before a signal
/// held meanwhile is acted on. Returns what write returned, with its errno.
/// Async-signal-safe. Inline, so that the write returns straight into its
/// caller: the first returns after a system call are not predicted, and
/// each costs a few nanoseconds.
inline ssize_t AccountedWrite(int fd, const char* bytes, size_t size,
                              std::atomic<int64_t>& progress) noexcept;

/// For an ending signal's handler: true when an accounted write is under
/// way, which then ends the run once its count is known. Async-signal-safe.
bool HoldSignalForWrite(int signal_number) noexcept;

namespace hold {

// The descriptor of the write under way (-1 for none) and the signal held
// for it (0 for none); only this header's write and the handler use them.
extern volatile sig_atomic_t writing_fd;
extern volatile sig_atomic_t held_signal;

// Runs the ending of the held signal; does not return when one is set.
[[gnu::noinline, gnu::cold]] void EndForHeldSignal(int signal_number) noexcept;

// No access of this thread moves across it: the handler, which interrupts
// this thread, sees the stores before it and none after it.
inline void Fence() { std::atomic_signal_fence(std::memory_order_seq_cst); }

}  // namespace hold

inline ssize_t AccountedWrite(int fd, const char* bytes, size_t size,
                              std::atomic<int64_t>& progress) noexcept {
  hold::writing_fd = fd;
  hold::Fence();
  // Nothing here sets errno, and the ending does not return: the caller
  // finds write's own.
  const ssize_t written = write(fd, bytes, size);
  hold::Fence();
  if (written > 0) {
    progress.store(progress.load(std::memory_order_relaxed) + written,
                   std::memory_order_relaxed);
  }
  hold::Fence();
  hold::writing_fd = -1;
  hold::Fence();
  const int held = hold::held_signal;
  if (held != 0) hold::EndForHeldSignal(held);
  return written;
}

}  // namespace io

#endif  // QELN_IO_ACCOUNTED_WRITE_H_
