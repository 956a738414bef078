// A small table of the descriptors made non-blocking and their old flags.
#include "io/non_blocking_output.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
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

size_t WriteWithoutBlocking(int fd, const char* bytes, size_t size) noexcept {
  size_t done = 0;
  while (done < size) {
    const ssize_t written = write(fd, bytes + done, size - done);
    if (written > 0) {
      done += static_cast<size_t>(written);
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // would block, or cannot be written: given up
    }
  }
  return done;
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
