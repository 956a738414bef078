// A small table of the descriptors made non-blocking and their old flags;
// the writes that give up, at once or at a deadline.
#include "io/non_blocking_output.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

namespace io {
namespace {

// With four entries taken, MakeNonBlocking returns without touching the descriptor, so a fifth one
// keeps its flags and may still block.
constexpr int kMaxSaved = 4;

struct SavedFlags {
  int fd;
  int flags;
};

SavedFlags saved[kMaxSaved];
volatile sig_atomic_t saved_count = 0;

constexpr int64_t kNanosecondsPerMillisecond = 1'000'000;

int64_t Now() noexcept {
  struct timespec now = {};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

// Waits until `fd` takes bytes again or the deadline comes; false when it
// came first, or when the wait failed.
bool WaitForRoom(int fd, Deadline deadline) noexcept {
  for (;;) {
    const int64_t left = deadline.nanoseconds - Now();
    if (left <= 0) return false;
    // Rounded up, so that the wait does not end just before the deadline.
    const int milliseconds = static_cast<int>(
        (left + kNanosecondsPerMillisecond - 1) / kNanosecondsPerMillisecond);
    struct pollfd room = {fd, POLLOUT, 0};
    const int ready = poll(&room, 1, milliseconds);
    if (ready > 0) return true;  // room, or an error the write will meet
    if (ready < 0 && errno != EINTR) return false;
  }
}

}  // namespace

void MakeNonBlocking(int fd) noexcept {
  const int count = saved_count;
  if (count == kMaxSaved) return;
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0) return;
  // The old flags are stored before the count is raised and before the descriptor changes, so a
  // handler that interrupts here and restores finds complete entries only and misses no changed
  // descriptor.
  saved[count] = {fd, flags};
  saved_count = count + 1;
  if ((flags & O_NONBLOCK) == 0) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

int NonBlockingCount() noexcept { return saved_count; }

void RestoreDescriptorFlags(int keep) noexcept {
  for (int i = saved_count - 1; i >= keep; --i) {
    fcntl(saved[i].fd, F_SETFL, saved[i].flags);
    // The count drops only after the flags are back: an interruption in between restores the same
    // entry twice, which does no harm.
    saved_count = i;
  }
}

Deadline DeadlineIn(int milliseconds) noexcept {
  return {Now() + int64_t{milliseconds} * kNanosecondsPerMillisecond};
}

size_t WriteBefore(int fd, const char* bytes, size_t size,
                   Deadline deadline) noexcept {
  size_t done = 0;
  while (done < size) {
    const ssize_t written = write(fd, bytes + done, size - done);
    if (written > 0) {
      done += static_cast<size_t>(written);
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!WaitForRoom(fd, deadline)) break;
    } else {
      break;  // cannot be written
    }
  }
  return done;
}

size_t WriteWithoutBlocking(int fd, const char* bytes, size_t size) noexcept {
  return WriteBefore(fd, bytes, size, Deadline{0});
}

void WriteWhenReady(int fd, const char* bytes, size_t size) noexcept {
  // The code that a signal interrupted may be about to read errno, which poll and write can
  // overwrite.
  const int saved_errno = errno;
  while (size > 0) {
    struct pollfd room = {fd, POLLOUT, 0};
    const int ready = poll(&room, 1, 0);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || (room.revents & POLLOUT) == 0) break;
    const ssize_t written = write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) break;
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  errno = saved_errno;
}

}  // namespace io
