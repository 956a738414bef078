// The stream form of the console: bytes to standard output in one buffer.
#include "console/stream_console.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "errors/errno_tables.h"
#include "errors/error_numbers.h"
#include "errors/run_error.h"

namespace console {
namespace {

constexpr size_t kFlushSize = 1 << 16;
constexpr std::string_view kLineEnd = "\r\n";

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
    : output_fd_(output_fd), keyboard_(input_fd, input) {}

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

void StreamConsole::WriteText(std::string_view text) {
  // Runs of ordinary bytes are copied whole; CR and LF each become a line end.
  // Most texts (every day line but one with a quoted date) hold neither.
  const bool plain = std::memchr(text.data(), '\r', text.size()) == nullptr &&
                     std::memchr(text.data(), '\n', text.size()) == nullptr;
  size_t run = 0;
  for (size_t i = 0; !plain && i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    buffer_.append(text.substr(run, i - run));
    buffer_ += kLineEnd;
    run = i + 1;
  }
  buffer_.append(text.substr(run));
  if (buffer_.size() >= kFlushSize) Flush();
}

void StreamConsole::WriteLineEnd() {
  buffer_ += kLineEnd;
  if (buffer_.size() >= kFlushSize) Flush();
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
  while (sent < buffer_.size()) {
    const ssize_t n =
        write(output_fd_, buffer_.data() + sent, buffer_.size() - sent);
    if (n > 0) {
      sent += static_cast<size_t>(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      WaitForRoom();
    } else if (n == 0 || errno != EINTR) {
      const int number =
          n < 0 ? errors::ErrorNumberOf(errors::kStandardOutputErrors, errno)
                : errors::kDeviceIoError;
      buffer_.clear();
      errors::RaiseError(number);
    }
  }
  buffer_.clear();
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
