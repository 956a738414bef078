// The console when standard output is not a terminal: a plain stream.
//
// Text goes out unchanged, without wrapping or scrolling, except that each
// line end, and each code 10 or 13 in a text, is a carriage return and a
// line feed. Colours, clearing and cursor moves put nothing into the stream
// (out-of-range arguments still raise error 5). The entry is edited as on
// the screen, unseen; the stream gets the prompt, then the entry's text as
// it stands when Enter (or Ctrl-C) ends it, then Enter's line end. Output
// is buffered and sent before every key wait, on Present and at the end,
// and whenever 64 KiB have gathered. A line put in place by LineRoom is
// written where it stands in the buffer, and stays there for the caller to
// copy until the next call, even when the buffer has been sent.
#ifndef QELN_CONSOLE_STREAM_CONSOLE_H_
#define QELN_CONSOLE_STREAM_CONSOLE_H_

#include <cstddef>
#include <memory>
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
  char* LineRoom(size_t size) override;
  std::string_view WriteLine(size_t size, size_t foreign_size) override;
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
  /// Makes room for `size` more bytes behind the buffered ones.
  void Reserve(size_t size);
  void Append(std::string_view bytes);

  int output_fd_;
  Keyboard keyboard_;
  std::unique_ptr<char[]> buffer_;
  size_t capacity_ = 0;
  size_t fill_ = 0;              // bytes not yet sent
  bool room_in_buffer_ = false;  // the last LineRoom is behind the bytes
  std::string line_copy_;        // a line that held CR or LF, as it was
};

}  // namespace console

#endif  // QELN_CONSOLE_STREAM_CONSOLE_H_
