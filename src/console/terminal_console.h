// The console on a real terminal: the screen grid shown through Terminal,
// keys from the keyboard.
//
// Writing only marks the grid; frames go out at most 60 times a second, and
// always, exact, before every key wait, on Present and at the end. The
// cursor is hidden except while the entry waits for a key: an underline in
// overtype mode, a block in insert mode.
#ifndef QELN_CONSOLE_TERMINAL_CONSOLE_H_
#define QELN_CONSOLE_TERMINAL_CONSOLE_H_

#include "console/console.h"
#include "console/entry.h"
#include "console/keyboard.h"
#include "console/screen_grid.h"
#include "console/terminal.h"

namespace console {

class TerminalConsole : public Console, private KeySource {
 public:
  /// `keys_from_terminal`: standard input is the terminal too (else it is
  /// read byte by byte).
  explicit TerminalConsole(bool keys_from_terminal);
  ~TerminalConsole() override;

  void SetTextColour(int foreground, int background) override;
  void ClearScreen() override;
  void MoveCursor(int row, int column) override;
  void WriteText(std::string_view text) override;
  void WriteLineEnd() override;
  /// The line and its line end into the grid, then one frame if one is due.
  std::string_view WriteLine(size_t size, size_t foreign_size) override;
  std::string ReadEntry(std::string_view prompt) override;
  char ReadKey() override;
  void EmptyKeyboardBuffer() override { keyboard_.EmptyBuffer(); }
  bool IsInteractive() const override { return interactive_; }
  void Present() override;
  void Restore() override;

 private:
  Key WaitForKey(CursorShape cursor) override;

  ScreenGrid grid_;
  Terminal terminal_;
  Keyboard keyboard_;
  bool interactive_;
  bool key_row_on_ = false;
  bool restored_ = false;
  bool in_line_ = false;  // inside WriteLine: one frame at its end
  CursorShape waiting_cursor_ = CursorShape::kHidden;
};

}  // namespace console

#endif  // QELN_CONSOLE_TERMINAL_CONSOLE_H_
