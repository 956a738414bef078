// The terminal console: grid operations, then a frame when one is due.
#include "console/terminal_console.h"

#include <unistd.h>

namespace console {

// terminal_ is declared before keyboard_, so raw mode is asked for before the keyboard is built.
TerminalConsole::TerminalConsole(bool keys_from_terminal)
    : keyboard_(STDIN_FILENO, keys_from_terminal
                                  ? Keyboard::Source::kRawTerminal
                                  : Keyboard::Source::kStream),
      interactive_(keys_from_terminal) {
  // A resize or a stop and continue during a key wait: draw it all again.
  keyboard_.set_on_interrupt(
      [this] { terminal_.Present(grid_, waiting_cursor_, true); });
}

TerminalConsole::~TerminalConsole() { Restore(); }

void TerminalConsole::SetTextColour(int foreground, int background) {
  grid_.SetTextColour(foreground, background);
}

void TerminalConsole::ClearScreen() {
  grid_.ClearScreen();
  terminal_.Present(grid_, CursorShape::kHidden, false);
}

void TerminalConsole::MoveCursor(int row, int column) {
  grid_.MoveCursor(row, column);
}

// Inside WriteLine the grid changes but no frame goes out here; WriteLine presents once the whole
// line is in.
void TerminalConsole::WriteText(std::string_view text) {
  grid_.WriteText(text);
  if (!in_line_) terminal_.Present(grid_, CursorShape::kHidden, false);
}

void TerminalConsole::WriteLineEnd() {
  grid_.WriteLineEnd();
  if (!in_line_) terminal_.Present(grid_, CursorShape::kHidden, false);
}

// The base writes the text and the line end; the frame waits for both.
std::string_view TerminalConsole::WriteLine(size_t size, size_t foreign_size) {
  // The destructor clears the flag even when the base's WriteLine throws; left set, it would keep
  // later writes from presenting frames.
  struct InLine {
    explicit InLine(bool& flag) : flag(flag) { flag = true; }
    ~InLine() { flag = false; }
    bool& flag;
  };
  std::string_view line;
  {
    const InLine in_line(in_line_);
    line = Console::WriteLine(size, foreign_size);
  }
  terminal_.Present(grid_, CursorShape::kHidden, false);
  return line;
}

std::string TerminalConsole::ReadEntry(std::string_view prompt) {
  // The qualified name is needed, since a plain ReadEntry would find this member. *this serves as
  // the key source, so the entry's key waits come through WaitForKey.
  return console::ReadEntry(grid_, *this, prompt, key_row_on_);
}

char TerminalConsole::ReadKey() {
  return static_cast<char>(WaitForKey(CursorShape::kHidden).Code());
}

Key TerminalConsole::WaitForKey(CursorShape cursor) {
  // Set before the wait, so that a repaint from the interrupt callback draws the same cursor shape
  // as this frame.
  waiting_cursor_ = cursor;
  terminal_.Present(grid_, cursor, true);
  const Key key = keyboard_.ReadKey();
  waiting_cursor_ = CursorShape::kHidden;
  return key;
}

void TerminalConsole::Present() {
  terminal_.Present(grid_, CursorShape::kHidden, true);
}

void TerminalConsole::Restore() {
  // The destructor calls this again after an explicit Restore; the flag makes the second call do
  // nothing.
  if (restored_) return;
  restored_ = true;
  if (key_row_on_) WriteKeyRow(grid_, false);
  key_row_on_ = false;
  // The last frame must go out before the terminal is given back, because the exit bytes then move
  // the cursor below the screen.
  terminal_.Present(grid_, CursorShape::kHidden, true);
  terminal_.Restore();
  keyboard_.Restore();
}

}  // namespace console
