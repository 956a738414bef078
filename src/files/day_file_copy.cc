// One line, its CR LF, written whole; an output left non-blocking by whoever
// started the run is waited for.
#include "files/day_file_copy.h"

#include <errno.h>
#include <poll.h>
#include <unistd.h>

#include "errors/errno_tables.h"
#include "errors/run_error.h"

namespace files {

void DayFileCopy::WriteDayLine(std::string_view text) {
  if (form_ != nullptr) {
    line_.clear();
    form_(text, line_);
  } else {
    line_.assign(text);
  }
  line_ += "\r\n";
  size_t sent = 0;
  while (sent < line_.size()) {
    const ssize_t n = write(fd_, line_.data() + sent, line_.size() - sent);
    if (n > 0) {
      sent += static_cast<size_t>(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      struct pollfd room = {fd_, POLLOUT, 0};
      while (poll(&room, 1, -1) < 0 && errno == EINTR) {
      }
    } else if (n == 0 || errno != EINTR) {
      // A write that took nothing gives no reason: the table's last number.
      errors::RaiseError(errors::ErrorNumberOf(errors::kStandardOutputErrors,
                                               n < 0 ? errno : 0));
    }
  }
}

}  // namespace files
