// The one console of the tests, fuzzers and benchmarks: the grid's rules
// without a terminal, a transcript of the text written as a stream writes it,
// and input given in advance.
//
// Keys are given in advance and count as typed just when they are awaited,
// so emptying the keyboard buffer discards none of them; when they are used
// up, a key wait raises error 62 as an exhausted standard input does.
// Entries are typed through the line editor from those keys, unless entries
// are scripted with AddEntry: then each entry is taken whole from the script
// (written to the transcript as a stream echoes it, with CR LF), an entry
// asked for after the script has run out raises error 62, and an entry
// scripted as kBreakEntry throws BreakRequest, as Ctrl-C at the prompt does.
#ifndef QELN_TESTING_FAKE_CONSOLE_H_
#define QELN_TESTING_FAKE_CONSOLE_H_

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/entry.h"
#include "console/keys.h"
#include "console/screen_grid.h"

namespace test_support {

class FakeConsole : public console::Console, private console::KeySource {
 public:
  static constexpr std::string_view kBreakEntry = "\x03";

  explicit FakeConsole(std::vector<console::Key> keys = {},
                       bool interactive = false);
  /// The keys a terminal's bytes make (an Esc at the end is Esc alone).
  static std::vector<console::Key> KeysOfBytes(std::string_view bytes);

  void SetTextColour(int foreground, int background) override;
  void ClearScreen() override;
  void MoveCursor(int row, int column) override;
  void WriteText(std::string_view text) override;
  void WriteLineEnd() override;
  std::string ReadEntry(std::string_view prompt) override;
  char ReadKey() override;
  void EmptyKeyboardBuffer() override { ++buffer_emptied_; }
  bool IsInteractive() const override { return interactive_; }
  void Present() override {}
  void Restore() override;

  /// From now on entries come whole from the script.
  void AddEntry(std::string entry);
  /// `count` more keys, each a space.
  void AddSpaces(int count);
  void set_interactive(bool interactive) { interactive_ = interactive; }

  const console::ScreenGrid& grid() const { return grid_; }
  /// Everything written, line ends as CR LF, with scripted entries echoed.
  const std::string& text() const { return text_; }
  /// Bells sounded so far.
  int bells();
  bool key_row_on() const { return key_row_on_; }
  int restored() const { return restored_; }
  int buffer_emptied() const { return buffer_emptied_; }
  /// ReadKey calls, those that found no key included.
  int keys_read() const { return keys_read_; }
  size_t keys_left() const { return keys_.size(); }
  /// The cursor of every key wait: hidden for ReadKey, the entry's shape.
  const std::vector<console::CursorShape>& waits() const { return waits_; }

 private:
  console::Key WaitForKey(console::CursorShape cursor) override;

  console::ScreenGrid grid_;
  std::string text_;
  std::deque<console::Key> keys_;
  std::deque<std::string> entries_;
  bool scripted_entries_ = false;
  bool interactive_;
  bool key_row_on_ = false;
  int restored_ = 0;
  int bells_ = 0;
  int buffer_emptied_ = 0;
  int keys_read_ = 0;
  std::vector<console::CursorShape> waits_;
};

}  // namespace test_support

#endif  // QELN_TESTING_FAKE_CONSOLE_H_
