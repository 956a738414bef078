// The signal path's output: written without waiting, flags given back.
//
// A handler that writes to a terminal or a pipe that no longer reads must
// not wait for it. The descriptors it writes to are made non-blocking for
// the handler, what would block is given up (or waited for until a deadline
// that the whole ending shares), and their flags, which they share with the
// shell and the other programs of the pipeline, are restored before the
// process ends. Everything here is async-signal-safe.
#ifndef QELN_IO_NON_BLOCKING_OUTPUT_H_
#define QELN_IO_NON_BLOCKING_OUTPUT_H_

#include <cstddef>
#include <cstdint>

namespace io {

/// Makes `fd` non-blocking and remembers the flags it had (a few at most).
void MakeNonBlocking(int fd) noexcept;

/// How many descriptors have been made non-blocking and not yet restored.
int NonBlockingCount() noexcept;

/// Gives the descriptors made non-blocking after the first `keep` their
/// flags back, the last first, so that two descriptors of one open file end
/// with the first one's flags.
void RestoreDescriptorFlags(int keep = 0) noexcept;

/// A moment of the monotonic clock, in nanoseconds.
struct Deadline {
  int64_t nanoseconds;
};

/// The moment `milliseconds` from now.
Deadline DeadlineIn(int milliseconds) noexcept;

/// Writes the bytes to `fd`, a non-blocking descriptor, going on after
/// interruptions and partial writes, and waiting for room until `deadline`;
/// returns the count written: all of `size` unless a write failed or the
/// deadline came first. errno is not kept.
size_t WriteBefore(int fd, const char* bytes, size_t size,
                   Deadline deadline) noexcept;

/// Writes what `fd` takes without waiting: WriteBefore with a deadline
/// already past. For a descriptor made non-blocking.
size_t WriteWithoutBlocking(int fd, const char* bytes, size_t size) noexcept;

/// Writes as much of the bytes as `fd` takes without waiting and without
/// touching its flags: before each write the descriptor is polled with no
/// timeout, so a full pipe or a terminal held by flow control gets the rest
/// dropped. For standard error's last words; errno is kept.
void WriteWhenReady(int fd, const char* bytes, size_t size) noexcept;

}  // namespace io

#endif  // QELN_IO_NON_BLOCKING_OUTPUT_H_
