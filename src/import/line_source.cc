// The buffer holds whole reads; a line cut by a read's end is moved to the
// buffer's front before the next read, and the buffer grows only for a
// line longer than it.
#include "import/line_source.h"

#include <errno.h>
#include <unistd.h>

#include <cstring>

namespace importing {
namespace {

constexpr std::size_t kReadSize = 1 << 16;

}  // namespace

LineSource::LineSource(int fd) : fd_(fd), buffer_(2 * kReadSize, '\0') {}

// Reads more behind the bytes not yet given; false at the end or a failure.
bool LineSource::Fill() {
  if (at_end_) return false;
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (buffer_.size() - end_ < kReadSize) buffer_.resize(end_ + kReadSize);
  for (;;) {
    const ssize_t got = read(fd_, buffer_.data() + end_, kReadSize);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      failure_ = errno;
      at_end_ = true;
      return false;
    }
    if (got == 0) {
      at_end_ = true;
      return false;
    }
    if (skip_line_feed_) {
      skip_line_feed_ = false;
      if (buffer_[end_] == '\n') {
        std::memmove(buffer_.data() + end_, buffer_.data() + end_ + 1,
                     static_cast<std::size_t>(got) - 1);
        if (got == 1) continue;
        end_ += static_cast<std::size_t>(got) - 1;
        return true;
      }
    }
    end_ += static_cast<std::size_t>(got);
    return true;
  }
}

bool LineSource::Next(std::string_view* line) {
  if (failure_ != 0 || too_long_) return false;
  std::size_t searched = begin_;
  for (;;) {
    const char* const start = buffer_.data() + searched;
    const std::size_t length = end_ - searched;
    const char* stop = nullptr;
    for (std::size_t i = 0; i < length; ++i) {
      if (start[i] == '\n' || start[i] == '\r') {
        stop = start + i;
        break;
      }
    }
    if (stop != nullptr) {
      const std::size_t at = static_cast<std::size_t>(stop - buffer_.data());
      *line = std::string_view(buffer_.data() + begin_, at - begin_);
      begin_ = at + 1;
      if (*stop == '\r') {
        if (begin_ < end_) {
          if (buffer_[begin_] == '\n') ++begin_;
        } else {
          skip_line_feed_ = true;
        }
      }
      ++line_number_;
      return true;
    }
    const std::size_t pending = end_ - begin_;
    if (pending > kLongestLine) {
      too_long_ = true;
      return false;
    }
    if (!Fill()) {
      if (failure_ != 0 || end_ == begin_) return false;
      *line = std::string_view(buffer_.data() + begin_, end_ - begin_);
      begin_ = end_;
      ++line_number_;
      return true;
    }
    searched = begin_ + pending;
  }
}

}  // namespace importing
