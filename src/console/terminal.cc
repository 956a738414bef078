// The real terminal: raw mode on entry, one write per frame, 60 frames a
// second at most, and the terminal given back on every way out.
//
// Raw mode is set with TCSANOW (TCSAFLUSH would drop keys typed before the
// run began). The mode saved at entry comes back through one idempotent
// path: Restore, the destructor, atexit, std::terminate, the error
// handling's signal handlers (RestoreTerminalForSignal) and a stop (SIGTSTP;
// Ctrl+Z itself reaches the program as code 26, since ISIG is off).
// Signal handlers here only set flags or do async-signal-safe work (write,
// tcsetattr); frames are never drawn from a handler, and a handler's bytes
// never wait for a terminal that does not read.
#include "console/terminal.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <exception>
#include <string>

#include "io/non_blocking_output.h"

namespace console {
namespace {

constexpr int64_t kFrameInterval = 1'000'000'000 / 60;  // nanoseconds
constexpr char kExitColoursAndCursor[] = "\x1b[0m\x1b[?25h\x1b[0 q";
// A handler may break into a frame in the middle of an escape sequence: CAN
// ends the sequence, so that the exit bytes are read as themselves.
constexpr char kCancelSequence[] = "\x18";

// Everything a signal handler may need, set up before raw mode is entered.
// The exit bytes are kept twice so that a handler always finds a complete
// copy while the other one is being rewritten.
struct TerminalState {
  int mode_fd = -1;
  termios saved{};
  termios raw{};
  bool saved_taken = false;
  volatile sig_atomic_t raw_on = 0;
  volatile sig_atomic_t stopped_raw = 0;  // given back for a stop
  char exit_bytes[2][64] = {};
  volatile sig_atomic_t exit_length[2] = {0, 0};
  volatile sig_atomic_t exit_current = 0;
  bool handlers_installed = false;
};

TerminalState state;
volatile sig_atomic_t repaint_wanted = 0;
std::terminate_handler previous_terminate = nullptr;
struct sigaction previous_actions[3];
constexpr int kOwnSignals[3] = {SIGWINCH, SIGTSTP, SIGCONT};

// Writes all bytes, going on after signals and partial writes, and waiting
// for room on a terminal left non-blocking (poll is async-signal-safe). A
// terminal that refuses bytes is past helping, so errors end the attempt
// quietly.
void WriteAll(const char* bytes, size_t length) noexcept {
  while (length > 0) {
    const ssize_t written = write(STDOUT_FILENO, bytes, length);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      struct pollfd room = {STDOUT_FILENO, POLLOUT, 0};
      if (poll(&room, 1, -1) >= 0 || errno == EINTR) continue;
    }
    if (written <= 0) return;
    bytes += written;
    length -= static_cast<size_t>(written);
  }
}

// The flags of raw mode, each for a reason of its own: Enter stays 13 apart
// from Ctrl+J 10 (ICRNL), Ctrl+S/Q/C/V/O reach the program (IXON, ISIG,
// IEXTEN), nothing is echoed, and keys come one at a time (VMIN 1, VTIME 0).
// Output processing is off: every frame places its cells with positions.
termios MakeRaw(termios mode) {
  mode.c_iflag &=
      ~(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON | PARMRK);
  mode.c_oflag &= ~OPOST;
  mode.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  mode.c_cflag |= CS8;
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  return mode;
}

// The exit bytes (once a frame has been shown), then the saved mode. From
// a handler the bytes go out as far as the terminal takes them without
// waiting: the caller has made the output non-blocking.
void GiveBack(bool from_handler) noexcept {
  if (!state.raw_on) return;
  const int current = state.exit_current;
  const size_t length = static_cast<size_t>(state.exit_length[current]);
  if (from_handler && length > 0) {
    io::WriteWithoutBlocking(STDOUT_FILENO, kCancelSequence,
                             sizeof kCancelSequence - 1);
    io::WriteWithoutBlocking(STDOUT_FILENO, state.exit_bytes[current], length);
  } else {
    WriteAll(state.exit_bytes[current], length);
  }
  tcsetattr(state.mode_fd, TCSANOW, &state.saved);
  state.raw_on = 0;
}

void GiveBack() noexcept { GiveBack(false); }

void RestoreAtExit() { GiveBack(); }

void RestoreOnTerminate() {
  GiveBack();
  if (previous_terminate != nullptr) previous_terminate();
  std::abort();
}

void InstallHandlers();

void EnterRawMode(int fd) {
  if (state.raw_on) return;
  InstallHandlers();
  if (!state.saved_taken) {
    if (tcgetattr(fd, &state.saved) != 0) return;  // not a terminal
    state.mode_fd = fd;
    state.raw = MakeRaw(state.saved);
    state.saved_taken = true;
    std::atexit(RestoreAtExit);
    previous_terminate = std::set_terminate(RestoreOnTerminate);
  }
  if (tcsetattr(state.mode_fd, TCSANOW, &state.raw) == 0) state.raw_on = 1;
}

void OnResize(int) { repaint_wanted = 1; }

// Only in the foreground: a run continued in the background (bg) must not
// take the shell's terminal; it takes it when it is brought back (fg).
void TakeRawModeAgain() {
  const bool foreground = tcgetpgrp(state.mode_fd) == getpgrp();
  if ((state.stopped_raw || state.raw_on) && foreground) {
    tcsetattr(state.mode_fd, TCSANOW, &state.raw);
    state.raw_on = 1;
    state.stopped_raw = 0;
  }
  repaint_wanted = 1;
}

// SIGTSTP: the terminal is given back and the process stops; when it goes on
// (or when the stop was discarded, as for a process group without a shell
// to resume it), raw mode is taken again and the screen drawn again.
// Every other signal waits meanwhile (the handler's mask).
void OnStop(int) {
  const int saved_errno = errno;
  const bool was_raw = state.raw_on;
  const int flags_mark = io::NonBlockingCount();
  io::MakeNonBlocking(STDOUT_FILENO);
  GiveBack(true);
  io::RestoreDescriptorFlags(flags_mark);
  state.stopped_raw = was_raw;
  signal(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(SIGTSTP);
  sigprocmask(SIG_BLOCK, &stop, nullptr);
  struct sigaction again = {};
  again.sa_handler = OnStop;
  sigfillset(&again.sa_mask);
  sigaction(SIGTSTP, &again, nullptr);
  TakeRawModeAgain();
  errno = saved_errno;
}

// Also after a stop that the program could not see (SIGSTOP), in which the
// shell may have set its own mode.
void OnContinue(int) {
  const int saved_errno = errno;
  TakeRawModeAgain();
  errno = saved_errno;
}

// No SA_RESTART: a key wait returns with EINTR so that the repaint after a
// resize or a continue need not wait for the next key.
void InstallHandlers() {
  if (state.handlers_installed) return;
  state.handlers_installed = true;
  void (*const handlers[3])(int) = {OnResize, OnStop, OnContinue};
  for (int i = 0; i < 3; ++i) {
    struct sigaction action = {};
    action.sa_handler = handlers[i];
    sigemptyset(&action.sa_mask);
    if (handlers[i] == OnStop) sigfillset(&action.sa_mask);
    sigaction(kOwnSignals[i], nullptr, &previous_actions[i]);
    // A run started with a signal ignored (SIGTSTP without job control) keeps
    // it ignored.
    if (previous_actions[i].sa_handler == SIG_IGN) continue;
    sigaction(kOwnSignals[i], &action, nullptr);
  }
}

void RemoveHandlers() {
  if (!state.handlers_installed) return;
  state.handlers_installed = false;
  for (int i = 0; i < 3; ++i) {
    sigaction(kOwnSignals[i], &previous_actions[i], nullptr);
  }
}

int64_t Now() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

}  // namespace

Terminal::Terminal() {
  EnterRawMode(isatty(STDIN_FILENO) ? STDIN_FILENO : STDOUT_FILENO);
  ReadSize();
}

Terminal::~Terminal() {
  Restore();
  RemoveHandlers();
}

void Terminal::Present(ScreenGrid& grid, CursorShape cursor, bool force) {
  const int64_t now = Now();
  if (!force && presented_ && now - last_frame_ < kFrameInterval) return;
  if (repaint_wanted) {
    repaint_wanted = 0;
    ReadSize();
    shown_ = Frame::Unknown();
  }
  const Viewport view = ChooseViewport(rows_, columns_, grid.row());
  if (!(view == view_)) shown_ = Frame::Unknown();
  view_ = view;
  const bool changed = grid.TakeChanged();
  const int bells = grid.TakeBells();
  if (!changed && bells == 0 && shown_.known && CursorAsShown(grid, cursor)) {
    return;
  }
  const Frame next = Frame::Of(grid, cursor);
  const std::string bytes = RenderDiff(shown_, next, view_, bells > 0);
  WriteAll(bytes.data(), bytes.size());
  shown_ = next;
  last_frame_ = now;
  presented_ = true;
  SetExitCursor();
}

void Terminal::Restore() { GiveBack(); }

// A terminal that cannot tell its size is taken to be 25 by 80.
void Terminal::ReadSize() {
  winsize size = {};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 &&
      size.ws_col > 0) {
    rows_ = size.ws_row;
    columns_ = size.ws_col;
  } else {
    rows_ = ScreenGrid::kRows;
    columns_ = ScreenGrid::kColumns;
  }
}

bool Terminal::CursorAsShown(const ScreenGrid& grid, CursorShape cursor) const {
  return cursor == shown_.cursor && grid.row() == shown_.cursor_row &&
         grid.column() == shown_.cursor_column;
}

// The exit bytes leave the terminal's cursor at the start of a fresh line
// below the screen's row 25 (on the terminal's own rows: the last row shown
// when the terminal is smaller), so that the shell's prompt and any message
// never land on the screen.
void Terminal::SetExitCursor() const {
  const int row =
      std::clamp(ScreenGrid::kRows - view_.first_row + 1, 1, view_.rows);
  std::string bytes = kExitColoursAndCursor;
  bytes += "\x1b[" + std::to_string(row) + ";1H\r\n";
  const int spare = 1 - state.exit_current;
  bytes.copy(state.exit_bytes[spare], sizeof state.exit_bytes[spare]);
  state.exit_length[spare] = static_cast<sig_atomic_t>(bytes.size());
  state.exit_current = spare;
}

void RestoreTerminalForSignal() noexcept { GiveBack(true); }

void EnterKeyboardRawMode() { EnterRawMode(STDIN_FILENO); }

void RestoreKeyboard() { GiveBack(); }

}  // namespace console
