// The real terminal: raw mode on entry, one write per frame, 60 frames a
// second at most, and the terminal given back on every way out.
//
// Raw mode is set with TCSANOW (TCSAFLUSH would drop keys typed before the
// run began). The mode saved at entry comes back through one idempotent
// path: Restore, the destructor, atexit, std::terminate, the error
// handling's signal handlers (RestoreTerminalForSignal) and a stop (SIGTSTP;
// Ctrl+Z itself reaches the program as code 26, since ISIG is off).
// Signal handlers here only set flags or do async-signal-safe work (write,
// tcsetattr); frames are never drawn from a handler.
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

#include "console/write_now.h"

namespace console {
namespace {

constexpr int64_t kFrameInterval = 1'000'000'000 / 60;  // nanoseconds
constexpr char kExitColoursAndCursor[] = "\x1b[0m\x1b[?25h\x1b[0 q";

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
  // The last frame's cursor stood after text on its row (a run stopped by a
  // signal between frames): the shell's prompt then belongs on a new row.
  volatile sig_atomic_t exit_mid_line[2] = {0, 0};
  // The terminal row of the screen's last row in the last frame, 0 before
  // any frame.
  volatile sig_atomic_t exit_last_row[2] = {0, 0};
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

void GiveBack() noexcept {
  if (!state.raw_on) return;
  const int current = state.exit_current;
  WriteAll(state.exit_bytes[current],
           static_cast<size_t>(state.exit_length[current]));
  tcsetattr(state.mode_fd, TCSANOW, &state.saved);
  state.raw_on = 0;
}

void RestoreAtExit() { GiveBack(); }

void RestoreOnTerminate() {
  GiveBack();
  if (previous_terminate != nullptr) previous_terminate();
  std::abort();
}

void EnterRawMode(int fd) {
  if (state.raw_on) return;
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

// SIGTSTP: the terminal is given back, the process stops; OnContinue takes
// it again when the shell resumes the run.
void OnStop(int) {
  const int saved_errno = errno;
  const bool was_raw = state.raw_on;
  GiveBack();
  state.stopped_raw = was_raw;
  signal(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(SIGTSTP);
  struct sigaction again = {};
  again.sa_handler = OnStop;
  sigaction(SIGTSTP, &again, nullptr);
  errno = saved_errno;
}

void OnContinue(int) {
  const int saved_errno = errno;
  if (state.stopped_raw || state.raw_on) {
    tcsetattr(state.mode_fd, TCSANOW, &state.raw);
    state.raw_on = 1;
    state.stopped_raw = 0;
  }
  repaint_wanted = 1;
  errno = saved_errno;
}

// No SA_RESTART: a key wait returns with EINTR so that the repaint after a
// resize or a continue need not wait for the next key.
void InstallHandlers() {
  void (*const handlers[3])(int) = {OnResize, OnStop, OnContinue};
  for (int i = 0; i < 3; ++i) {
    struct sigaction action = {};
    action.sa_handler = handlers[i];
    sigemptyset(&action.sa_mask);
    sigaction(kOwnSignals[i], nullptr, &previous_actions[i]);
    // A run started with a signal ignored (SIGTSTP without job control) keeps
    // it ignored.
    if (previous_actions[i].sa_handler == SIG_IGN) continue;
    sigaction(kOwnSignals[i], &action, nullptr);
  }
}

void RemoveHandlers() {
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
  InstallHandlers();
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

// The exit bytes leave the terminal's cursor where the grid's cursor stood
// in the last frame, in the terminal's own rows and columns.
void Terminal::SetExitCursor() const {
  const int row =
      std::clamp(shown_.cursor_row - view_.first_row + 1, 1, view_.rows);
  const int column = std::min({shown_.cursor_column, view_.columns,
                               static_cast<int>(ScreenGrid::kColumns)});
  std::string bytes = kExitColoursAndCursor;
  bytes += "\x1b[" + std::to_string(row) + ';' + std::to_string(column) + 'H';
  const int spare = 1 - state.exit_current;
  bytes.copy(state.exit_bytes[spare], sizeof state.exit_bytes[spare]);
  state.exit_length[spare] = static_cast<sig_atomic_t>(bytes.size());
  state.exit_mid_line[spare] = shown_.cursor_column != 1;
  state.exit_last_row[spare] = std::min(
      static_cast<int>(ScreenGrid::kRows) - view_.first_row + 1, view_.rows);
  state.exit_current = spare;
}

void RestoreTerminalForSignal() noexcept {
  const bool mid_line = state.raw_on && state.exit_mid_line[state.exit_current];
  GiveBack();
  if (mid_line) WriteAll("\r\n", 2);
}

void MoveBelowScreen() noexcept {
  const int row = state.exit_last_row[state.exit_current];
  if (row <= 0) return;
  // ESC [ row ; 1 H, then a line end from that row.
  char bytes[24] = "\x1b[";
  size_t length = 2;
  char digits[8];
  size_t count = 0;
  for (int rest = row; rest > 0 && count < sizeof digits; rest /= 10) {
    digits[count++] = static_cast<char>('0' + rest % 10);
  }
  while (count > 0) bytes[length++] = digits[--count];
  for (const char c : {';', '1', 'H', '\r', '\n'}) bytes[length++] = c;
  WriteNow(STDOUT_FILENO, bytes, length);
}

void EnterKeyboardRawMode() { EnterRawMode(STDIN_FILENO); }

void RestoreKeyboard() { GiveBack(); }

}  // namespace console
