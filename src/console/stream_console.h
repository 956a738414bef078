// The console when standard output is not a terminal: a plain stream.
//
// Text goes out unchanged, without wrapping or scrolling, except that each
// line end, and each code 10 or 13 in a text, is a carriage return and a
// line feed. Colours, clearing and cursor moves put nothing into the stream
// (out-of-range arguments still raise error 5). The entry is edited as on
// the screen, unseen; the stream gets the prompt, then the entry's text as
// it stands when Enter (or Ctrl-C) ends it, then Enter's line end. Output
// is buffered and sent before every key wait, on Present and at the end.
#ifndef QELN_CONSOLE_STREAM_CONSOLE_H_
#define QELN_CONSOLE_STREAM_CONSOLE_H_

#include <string>
#include <string_view>

#include "console/console.h"
#include "console/entry.h"
#include "console/keyboard.h"

namespace console {

class StreamConsole : public Console, private KeySource, private EntryScreen {
 public:
  StreamConsole(int output_fd, int input_fd, Keyboard::Source input);
  ~StreamConsole() override;

  void SetTextColour(int foreground, int background) override;
  void ClearScreen() override {}
  void MoveCursor(int row, int column) override;
  void WriteText(std::string_view text) override;
  void WriteLineEnd() override;
  std::string ReadEntry(std::string_view prompt) override;
  char ReadKey() override;
  void EmptyKeyboardBuffer() override { keyboard_.EmptyBuffer(); }
  bool IsInteractive() const override { return false; }
  void Present() override { Flush(); }
  void Restore() override;

 private:
  Key WaitForKey(CursorShape cursor) override;
  void BeginEntry() override {}
  void ShowEntry(const LineEditor&, const EditOutcome&) override {}
  void EndEntry(const LineEditor& editor) override;
  /// Sends the buffer; raises 61 on a full disk, 57 on another failure.
  void Flush();
  void WaitForRoom();

  int output_fd_;
  Keyboard keyboard_;
  std::string buffer_;
};

}  // namespace console

#endif  // QELN_CONSOLE_STREAM_CONSOLE_H_
