// The real terminal: raw mode, frames of escape sequences, and restoring.
//
// Only this file's implementation calls tcsetattr, ioctl and write on the
// terminal. The grid is shown cell for cell at the top left; only cells that
// changed since the last frame are sent, each frame in one write.
#ifndef QELN_CONSOLE_TERMINAL_H_
#define QELN_CONSOLE_TERMINAL_H_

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
  /// end, so the last frame is always exact.
  void Present(ScreenGrid& grid, CursorShape cursor, bool force);
  /// Colours 7 on 0, the cursor shown in the user's shape and left where
  /// the grid's cursor stands, the normal terminal mode. Idempotent.
  void Restore();
};

/// Async-signal-safe: gives the terminal back (precomputed bytes and the
/// saved terminal mode). Does nothing when raw mode was never entered.
void RestoreTerminalForSignal() noexcept;

}  // namespace console

#endif  // QELN_CONSOLE_TERMINAL_H_
