// A console held in memory, for tests of whole runs: a screen grid that can
// be read back, keys given in advance, and a record of the key waits.
//
// The keys count as typed just when they are awaited, so emptying the
// keyboard buffer discards none of them; when they are used up, a key wait
// raises error 62 as an exhausted standard input does.
#ifndef QELN_CONSOLE_MEMORY_CONSOLE_H_
#define QELN_CONSOLE_MEMORY_CONSOLE_H_

#include <deque>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/entry.h"
#include "console/keys.h"
#include "console/screen_grid.h"

namespace console {

class MemoryConsole : public Console, private KeySource {
 public:
  explicit MemoryConsole(std::vector<Key> keys = {}, bool interactive = true);
  /// The keys a terminal's bytes make (an Esc at the end is Esc alone).
  static std::vector<Key> KeysOfBytes(std::string_view bytes);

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

  const ScreenGrid& grid() const { return grid_; }
  /// Bells sounded so far.
  int bells();
  bool key_row_on() const { return key_row_on_; }
  bool restored() const { return restored_; }
  int buffer_emptied() const { return buffer_emptied_; }
  size_t keys_left() const { return keys_.size(); }
  /// The cursor of every key wait: hidden for ReadKey, the entry's shape.
  const std::vector<CursorShape>& waits() const { return waits_; }

 private:
  Key WaitForKey(CursorShape cursor) override;

  ScreenGrid grid_;
  std::deque<Key> keys_;
  bool interactive_;
  bool key_row_on_ = false;
  bool restored_ = false;
  int bells_ = 0;
  int buffer_emptied_ = 0;
  std::vector<CursorShape> waits_;
};

}  // namespace console

#endif  // QELN_CONSOLE_MEMORY_CONSOLE_H_
