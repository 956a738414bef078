// The signal path's output: written without waiting, flags given back.
//
// A handler that writes to a terminal or a pipe that no longer reads must
// not wait for it. The descriptors it writes to are made non-blocking for
// the handler, what would block is given up, and their flags, which they
// share with the shell and the other programs of the pipeline, are restored
// before the process ends. Everything here is async-signal-safe.
#ifndef QELN_IO_NON_BLOCKING_OUTPUT_H_
#define QELN_IO_NON_BLOCKING_OUTPUT_H_

#include <cstddef>

namespace io {

/// Makes `fd` non-blocking and remembers the flags it had (a few at most).
void MakeNonBlocking(int fd) noexcept;

/// How many descriptors have been made non-blocking and not yet restored.
int NonBlockingCount() noexcept;

/// Gives the descriptors made non-blocking after the first `keep` their
/// flags back, the last first, so that two descriptors of one open file end
/// with the first one's flags.
void RestoreDescriptorFlags(int keep = 0) noexcept;

/// Writes what `fd` takes without waiting, going on after interruptions and
/// partial writes; returns the count written. For a descriptor made
/// non-blocking.
size_t WriteWithoutBlocking(int fd, const char* bytes, size_t size) noexcept;

/// Writes as much of the bytes as `fd` takes without waiting and without
/// touching its flags: before each write the descriptor is polled with no
/// timeout, so a full pipe or a terminal held by flow control gets the rest
/// dropped. For standard error's last words; errno is kept.
void WriteWhenReady(int fd, const char* bytes, size_t size) noexcept;

}  // namespace io

#endif  // QELN_IO_NON_BLOCKING_OUTPUT_H_
