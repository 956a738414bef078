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

#include <sys/types.h>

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
/// Async-signal-safe.
ssize_t AccountedWrite(int fd, const char* bytes, size_t size,
                       std::atomic<int64_t>& progress) noexcept;

/// For an ending signal's handler: true when an accounted write is under
/// way, which then ends the run once its count is known. Async-signal-safe.
bool HoldSignalForWrite(int signal_number) noexcept;

}  // namespace io

#endif  // QELN_IO_ACCOUNTED_WRITE_H_
