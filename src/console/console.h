// The console the run talks to: a 25×80 text screen and a keyboard.
//
// Three forms stand behind this interface: the terminal (a screen grid shown
// on a real terminal in raw mode), the stream (standard output that is not a
// terminal) and an in-memory form for tests. Failures are run-time errors
// raised with errors::RaiseError (5 for an argument out of range, 62 when the
// standard input has ended); Ctrl-C or Ctrl-Break at the entry throws
// errors::BreakRequest.
#ifndef QELN_CONSOLE_CONSOLE_H_
#define QELN_CONSOLE_CONSOLE_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace console {

class Console {
 public:
  virtual ~Console() = default;

  /// Foreground 0–31 (16–31 blink), background 0–15 (above 7: minus 8).
  virtual void SetTextColour(int foreground, int background) = 0;
  /// Every cell a space in the current colours; cursor to row 1, column 1.
  virtual void ClearScreen() = 0;
  /// Row 1–25, column 1–80.
  virtual void MoveCursor(int row, int column) = 0;
  /// Writes the characters at the cursor by the writing rule.
  virtual void WriteText(std::string_view text) = 0;
  /// One line end.
  virtual void WriteLineEnd() = 0;
  /// Room for the text of one line of at most `size` bytes, which the caller
  /// puts there itself and then hands to WriteLine.
  virtual char* LineRoom(size_t size) {
    line_room_.resize(size);
    return line_room_.data();
  }
  /// Writes the first `size` bytes of the room as WriteText does, then one
  /// line end, and returns them as they stand in the room; the view stays
  /// valid until the next call on the console. Only the first `foreign_size`
  /// bytes may hold a CR or an LF: the rest is known to hold neither.
  virtual std::string_view WriteLine(size_t size, size_t /*foreign_size*/) {
    const std::string_view text(line_room_.data(), size);
    WriteText(text);
    WriteLineEnd();
    return text;
  }
  /// Writes the prompt and returns the value of one edited entry.
  virtual std::string ReadEntry(std::string_view prompt) = 0;
  /// Waits for one key and returns its character (code 0 for a key that
  /// gives no character). Shows nothing.
  virtual char ReadKey() = 0;
  /// Discards every key typed but not yet read.
  virtual void EmptyKeyboardBuffer() = 0;
  /// True when both standard input and standard output are the terminal.
  virtual bool IsInteractive() const = 0;
  /// Brings the terminal up to date with everything written so far.
  virtual void Present() = 0;
  /// Gives the terminal back at the end of the run: colours 7 on 0, the
  /// function-key row off, the user's cursor shown, the screen kept.
  virtual void Restore() = 0;

 private:
  std::string line_room_;
};

}  // namespace console

#endif  // QELN_CONSOLE_CONSOLE_H_
