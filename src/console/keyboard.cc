// The keyboard's reading: read() into a buffer, poll() for the Esc silence.
//
// For a terminal whose screen is not the program's (standard output sent
// elsewhere), the terminal's keyboard raw mode is taken for the input alone
// (no echo, no line buffering, Ctrl-C as a key, Enter as 13) and given back
// by Restore and on every ending.
#include "console/keyboard.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "console/terminal.h"
#include "errors/error_numbers.h"
#include "errors/run_error.h"

namespace console {

Keyboard::Keyboard(int fd, Source source) : fd_(fd), source_(source) {
  if (source_ == Source::kTerminal) {
    EnterKeyboardRawMode();
    took_input_mode_ = true;
  }
}

Keyboard::~Keyboard() { Restore(); }

void Keyboard::Restore() {
  if (took_input_mode_) RestoreKeyboard();
  took_input_mode_ = false;
}

void Keyboard::Interrupted() {
  if (on_interrupt_) on_interrupt_();
}

Key Keyboard::ReadKey() {
  if (source_ == Source::kStream) return ReadByteKey();
  while (keys_.empty()) {
    if (decoder_.Pending() && !WaitForInput(kEscapeTimeoutMs)) {
      Take(decoder_.Expire());
    } else {
      ReadTerminalBytes();
    }
  }
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

Key Keyboard::ReadByteKey() {
  for (;;) {
    unsigned char byte;
    const ssize_t n = read(fd_, &byte, 1);
    if (n == 1) return Key::Char(byte);
    if (n == 0) errors::RaiseError(errors::kInputPastEndOfFile);
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      WaitForInput(-1);  // an input left non-blocking: wait for its bytes
    } else if (errno != EINTR) {
      errors::RaiseError(errors::kDeviceIoError);
    }
  }
}

void Keyboard::ReadTerminalBytes() {
  unsigned char bytes[256];
  const ssize_t n = read(fd_, bytes, sizeof bytes);
  // The terminal has gone.
  if (n == 0) errors::RaiseError(errors::kInputPastEndOfFile);
  if (n < 0) {
    if (errno == EINTR) return Interrupted();
    if (errno == EAGAIN) {
      WaitForInput(-1);
      return;
    }
    errors::RaiseError(errors::kDeviceIoError);
  }
  for (ssize_t i = 0; i < n; ++i) Take(decoder_.Feed(bytes[i]));
}

bool Keyboard::WaitForInput(int timeout_ms) {
  struct pollfd p = {fd_, POLLIN, 0};
  for (;;) {
    const int ready = poll(&p, 1, timeout_ms);
    if (ready >= 0) return ready > 0;
    if (errno != EINTR) return true;  // let read() report the failure
    Interrupted();
  }
}

void Keyboard::Take(const std::vector<Key>& keys) {
  keys_.insert(keys_.end(), keys.begin(), keys.end());
}

void Keyboard::EmptyBuffer() {
  if (source_ == Source::kStream) return;  // bytes of a file are not typed
  keys_.clear();
  decoder_.Reset();
  tcflush(fd_, TCIFLUSH);
}

}  // namespace console
