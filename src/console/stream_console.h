// The console when standard output is not a terminal: a plain stream.
//
// Text goes out unchanged, without wrapping or scrolling, except that each
// line end, and each code 10 or 13 in a text, is a carriage return and a
// line feed. Colours, clearing and cursor moves put nothing into the stream
// (out-of-range arguments still raise error 5). The entry is edited as on
// the screen, unseen; the stream gets the prompt, then the entry's text as
// it stands when Enter (or Ctrl-C) ends it, then Enter's line end. Output
// is buffered and sent before every key wait, on Present and at the end,
// and whenever 64 KiB have gathered, then up to the last line end only, so
// that the stream stops at a line end while the run goes on; the signal
// path sends the buffered whole lines, without waiting for a reader that
// does not read. A line put in place by LineRoom is written where it stands
// in the buffer, and stays there for the caller to copy until the next
// call, even when the buffer has been sent.
#ifndef QELN_CONSOLE_STREAM_CONSOLE_H_
#define QELN_CONSOLE_STREAM_CONSOLE_H_

#include <atomic>
#include <cstddef>
#include <cstdint>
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

  /// Async-signal-safe: writes the whole lines still in the buffer of the
  /// stream console in use, as far as the output takes them without
  /// waiting (the caller makes it non-blocking). A write under way holds
  /// ending signals (io::AccountedWrite), so none is sent twice.
  static void FlushForSignal() noexcept;

 private:
  static constexpr size_t kSendSize = 1 << 16;
  // The longest line put in place in the buffer; a longer one is made in
  // the console's own room.
  static constexpr size_t kLargestLineInPlace = 4096;
  static constexpr size_t kBufferSize = kSendSize + kLargestLineInPlace + 2;

  Key WaitForKey(CursorShape cursor) override;
  void BeginEntry() override {}
  void ShowEntry(const LineEditor&, const EditOutcome&) override {}
  void EndEntry(const LineEditor& editor) override;
  void Append(const char* bytes, size_t size);
  void AppendInPieces(const char* bytes, size_t size);
  size_t Used() const;
  // The uncommon ends of LineRoom and WriteLine, kept out of their way.
  [[gnu::noinline]] char* LineRoomElsewhere(size_t size);
  [[gnu::noinline]] std::string_view WriteLineFromRoom(size_t size,
                                                       size_t foreign_size);
  [[gnu::noinline]] std::string_view WriteLineWithBreaks(size_t size);
  [[gnu::noinline]] std::string_view SendLine(size_t size);
  void SendWhenDue();
  void AppendLineEnd();
  /// Sends the buffer; raises 61 on a full disk, 57 on another failure.
  void Flush();
  void SendWholeLines();
  void Send(int64_t end);
  void WaitForRoom();
  void FlushThisStreamForSignal() noexcept;

  int output_fd_;
  Keyboard keyboard_;
  // Offsets count the bytes sent to the stream since the start; each store
  // leaves a state the signal path can finish.
  char buffer_[kBufferSize];
  std::atomic<int64_t> buffer_start_{0};  // the offset of buffer_[0]
  std::atomic<int64_t> taken_{0};         // bytes taken into the buffer
  std::atomic<int64_t> written_{0};       // bytes the output has received
  std::atomic<int64_t> whole_{0};         // the end of the last line end
  bool room_in_buffer_ = false;  // the last LineRoom is behind the bytes
  std::string line_copy_;        // a line that held CR or LF, as it was

  static std::atomic<StreamConsole*> in_use_;
};

}  // namespace console

#endif  // QELN_CONSOLE_STREAM_CONSOLE_H_
