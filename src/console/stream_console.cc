// The stream form of the console: bytes to standard output in one buffer.
#include "console/stream_console.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "errors/errno_tables.h"
#include "errors/error_numbers.h"
#include "errors/run_error.h"

namespace console {
namespace {

constexpr size_t kFlushSize = 1 << 16;
constexpr std::string_view kLineEnd = "\r\n";
// The longest line put in place in the buffer; a longer one is made in the
// console's own room. A line that sends the buffer ends at 64 KiB or more,
// so it starts behind the line end that the emptied buffer takes first.
constexpr size_t kLargestLineInPlace = 4096;
static_assert(kFlushSize - kLargestLineInPlace >= kLineEnd.size());

// Whether the few bytes at `text` (a date's) hold a CR or an LF: every byte
// looked at, without a branch or a call.
bool HoldsLineBreak(const char* text, size_t size) {
  bool found = false;
  for (size_t i = 0; i < size; ++i) found |= text[i] == '\r' || text[i] == '\n';
  return found;
}

}  // namespace

// An output left non-blocking by whoever started the run, with a slow
// reader: wait until it takes bytes again.
void StreamConsole::WaitForRoom() {
  struct pollfd p = {output_fd_, POLLOUT, 0};
  while (poll(&p, 1, -1) < 0 && errno == EINTR) {
  }
}

StreamConsole::StreamConsole(int output_fd, int input_fd,
                             Keyboard::Source input)
    : output_fd_(output_fd), keyboard_(input_fd, input) {
  Reserve(kFlushSize + kLargestLineInPlace);
}

StreamConsole::~StreamConsole() { Restore(); }

void StreamConsole::SetTextColour(int foreground, int background) {
  if (foreground < 0 || foreground > 31 || background < 0 || background > 15) {
    errors::RaiseError(errors::kIllegalFunctionCall);
  }
}

void StreamConsole::MoveCursor(int row, int column) {
  if (row < 1 || row > 25 || column < 1 || column > 80) {
    errors::RaiseError(errors::kIllegalFunctionCall);
  }
}

void StreamConsole::Reserve(size_t size) {
  if (fill_ + size <= capacity_) return;
  const size_t capacity = std::max(2 * capacity_, fill_ + size);
  auto bigger = std::make_unique<char[]>(capacity);
  if (fill_ > 0) std::memcpy(bigger.get(), buffer_.get(), fill_);
  buffer_ = std::move(bigger);
  capacity_ = capacity;
}

void StreamConsole::Append(std::string_view bytes) {
  Reserve(bytes.size());
  std::memcpy(buffer_.get() + fill_, bytes.data(), bytes.size());
  fill_ += bytes.size();
}

void StreamConsole::WriteText(std::string_view text) {
  // Runs of ordinary bytes are copied whole; CR and LF each become a line end.
  // Most texts (every day line but one with a quoted date) hold neither.
  const bool plain = std::memchr(text.data(), '\r', text.size()) == nullptr &&
                     std::memchr(text.data(), '\n', text.size()) == nullptr;
  size_t run = 0;
  for (size_t i = 0; !plain && i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    Append(text.substr(run, i - run));
    Append(kLineEnd);
    run = i + 1;
  }
  Append(text.substr(run));
  if (fill_ >= kFlushSize) Flush();
}

void StreamConsole::WriteLineEnd() {
  Append(kLineEnd);
  if (fill_ >= kFlushSize) Flush();
}

char* StreamConsole::LineRoom(size_t size) {
  room_in_buffer_ = size <= kLargestLineInPlace;
  if (!room_in_buffer_) return Console::LineRoom(size);
  Reserve(size + kLineEnd.size());  // the line end moves nothing
  return buffer_.get() + fill_;
}

// The line is taken where it stands, and written out and followed by its
// line end as WriteText and WriteLineEnd would do it; only one that holds a
// CR or an LF in its foreign bytes is kept aside and written by WriteText.
std::string_view StreamConsole::WriteLine(size_t size, size_t foreign_size) {
  if (!room_in_buffer_) return Console::WriteLine(size, foreign_size);
  room_in_buffer_ = false;
  const char* const line = buffer_.get() + fill_;
  const size_t foreign = std::min(foreign_size, size);
  if (HoldsLineBreak(line, foreign)) {
    line_copy_.assign(line, size);
    WriteText(line_copy_);
    WriteLineEnd();
    return line_copy_;
  }
  fill_ += size;
  if (fill_ >= kFlushSize) Flush();
  WriteLineEnd();
  return {line, size};
}

std::string StreamConsole::ReadEntry(std::string_view prompt) {
  return console::ReadEntry(static_cast<EntryScreen&>(*this), *this, prompt);
}

void StreamConsole::EndEntry(const LineEditor& editor) {
  WriteText(editor.text());
}

Key StreamConsole::WaitForKey(CursorShape) {
  Flush();
  return keyboard_.ReadKey();
}

char StreamConsole::ReadKey() {
  return static_cast<char>(WaitForKey(CursorShape::kHidden).Code());
}

void StreamConsole::Flush() {
  size_t sent = 0;
  while (sent < fill_) {
    const ssize_t n = write(output_fd_, buffer_.get() + sent, fill_ - sent);
    if (n > 0) {
      sent += static_cast<size_t>(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      WaitForRoom();
    } else if (n == 0 || errno != EINTR) {
      const int number =
          n < 0 ? errors::ErrorNumberOf(errors::kStandardOutputErrors, errno)
                : errors::kDeviceIoError;
      fill_ = 0;
      errors::RaiseError(number);
    }
  }
  fill_ = 0;  // the bytes stay where they are until overwritten
}

void StreamConsole::Restore() {
  try {
    Flush();
  } catch (const errors::RunError&) {
    // Too late to report: the report would go to the same stream.
  }
  keyboard_.Restore();
}

}  // namespace console
