// A write that never waits, for the signal path and the last words of a run.
#ifndef QELN_CONSOLE_WRITE_NOW_H_
#define QELN_CONSOLE_WRITE_NOW_H_

#include <cstddef>

namespace console {

/// Writes as much of the bytes as `fd` takes without waiting: before each
/// write the descriptor is polled with no timeout, so a full pipe or a
/// terminal held by flow control gets the rest dropped. Async-signal-safe;
/// errno is kept.
void WriteNow(int fd, const char* bytes, size_t size) noexcept;

}  // namespace console

#endif  // QELN_CONSOLE_WRITE_NOW_H_
