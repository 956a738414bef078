// The real terminal: raw mode, frames of escape sequences, and restoring.
//
// Only this file's implementation calls tcsetattr, ioctl and write on the
// terminal. The grid is shown cell for cell at the top left; only cells that
// changed since the last frame are sent, each frame in one write. A terminal
// smaller than 25 rows by 80 columns shows the left columns that fit and the
// rows that fit, from the top, moved down just enough to keep the cursor's
// row in view. Sequences sent at the end (and on a stop, SIGTSTP), r being
// the terminal row that shows the screen's row 25:
//   ESC [ 0 m   ESC [ ? 25 h   ESC [ 0 SP q   ESC [ r ; 1 H   CR LF
#ifndef QELN_CONSOLE_TERMINAL_H_
#define QELN_CONSOLE_TERMINAL_H_

#include <cstdint>

#include "console/renderer.h"
#include "console/screen_grid.h"

namespace console {

class Terminal {
 public:
  /// Puts the terminal on standard input/output into raw mode.
  Terminal();
  ~Terminal();  // restores
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  /// Sends what changed in the grid (and pending bells), then the cursor.
  /// With `force` false, frames closer together than 1/60 s are skipped;
  /// the caller presents with `force` true before every key wait and at the
  /// end, so the last frame is always exact. After a change of the
  /// terminal's size (SIGWINCH) or a stop and continue (SIGTSTP, SIGCONT) the
  /// next frame repaints everything; a key wait interrupted by either (EINTR)
  /// should present with `force` true and wait again.
  void Present(ScreenGrid& grid, CursorShape cursor, bool force);
  /// Colours 7 on 0, the cursor shown in the user's shape at the start of
  /// a fresh line below the screen's row 25, the normal terminal mode.
  /// Idempotent.
  void Restore();

 private:
  void ReadSize();
  bool CursorAsShown(const ScreenGrid& grid, CursorShape cursor) const;
  void SetExitCursor() const;

  Frame shown_ = Frame::Unknown();
  Viewport view_;
  int rows_ = ScreenGrid::kRows;
  int columns_ = ScreenGrid::kColumns;
  int64_t last_frame_ = 0;  // nanoseconds, monotonic clock
  bool presented_ = false;
};

/// Async-signal-safe: gives the terminal back (precomputed bytes, as far as
/// the terminal takes them without waiting, and the saved terminal mode).
/// The caller makes standard output non-blocking. Does nothing when raw
/// mode was never entered.
void RestoreTerminalForSignal() noexcept;

/// Raw mode for the keyboard alone, when standard input is a terminal but
/// standard output is not. Given back by RestoreKeyboard, at exit, and by
/// RestoreTerminalForSignal.
void EnterKeyboardRawMode();
void RestoreKeyboard();

}  // namespace console

#endif  // QELN_CONSOLE_TERMINAL_H_
