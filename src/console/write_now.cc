// Poll with no timeout, then write what fits, until done or refused.
#include "console/write_now.h"

#include <errno.h>
#include <poll.h>
#include <unistd.h>

namespace console {

void WriteNow(int fd, const char* bytes, size_t size) noexcept {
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

}  // namespace console
