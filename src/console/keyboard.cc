// The keyboard's reading: read() into a buffer, poll() for the Esc silence.
//
// For a terminal whose screen is not the program's (standard output sent
// elsewhere), the input side alone is put into raw mode here: no echo, no
// line buffering, Ctrl-C and Ctrl-S/Q arriving as keys, Enter as 13; the
// mode is given back on every ending, signals included.
#include "console/keyboard.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "errors/run_error.h"

namespace console {
namespace {

// The input mode to give back, kept where a signal handler can reach it.
struct termios saved_mode;
int saved_fd = -1;
volatile sig_atomic_t mode_taken = 0;

void GiveBackInputMode() {
  if (mode_taken) {
    tcsetattr(saved_fd, TCSANOW, &saved_mode);
    mode_taken = 0;
  }
}

void OnFatalSignal(int signal_number) {
  GiveBackInputMode();   // tcsetattr is async-signal-safe
  raise(signal_number);  // SA_RESETHAND: the default action follows
}

bool TakeInputMode(int fd) {
  if (tcgetattr(fd, &saved_mode) != 0) return false;
  struct termios raw = saved_mode;
  raw.c_iflag &=
      ~(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON | PARMRK);
  raw.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  saved_fd = fd;
  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    std::atexit(GiveBackInputMode);
    struct sigaction action = {};
    action.sa_handler = OnFatalSignal;
    action.sa_flags = SA_RESETHAND;
    for (int s : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGBUS, SIGILL,
                  SIGFPE, SIGABRT}) {
      sigaction(s, &action, nullptr);
    }
  }
  mode_taken = 1;
  return tcsetattr(fd, TCSANOW, &raw) == 0;
}

}  // namespace

Keyboard::Keyboard(int fd, Source source) : fd_(fd), source_(source) {
  if (source_ == Source::kTerminal) took_input_mode_ = TakeInputMode(fd_);
}

Keyboard::~Keyboard() { Restore(); }

void Keyboard::Restore() {
  if (took_input_mode_) GiveBackInputMode();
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
    if (n == 0) errors::RaiseError(62);
    if (errno != EINTR) errors::RaiseError(57);
  }
}

void Keyboard::ReadTerminalBytes() {
  unsigned char bytes[256];
  const ssize_t n = read(fd_, bytes, sizeof bytes);
  if (n == 0) errors::RaiseError(62);  // the terminal has gone
  if (n < 0) {
    if (errno == EINTR) return Interrupted();
    if (errno == EAGAIN) {
      WaitForInput(-1);
      return;
    }
    errors::RaiseError(57);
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
