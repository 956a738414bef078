// The console in memory: the grid's rules without a terminal.
#include "console/memory_console.h"

#include "console/key_decoder.h"
#include "errors/error_numbers.h"
#include "errors/run_error.h"

namespace console {

// Screen calls go straight to the grid, while keys come from a queue filled at construction.
// ReadEntry passes this object on as the key source, so entries and ReadKey both drain that queue
// through WaitForKey, which records the cursor of each wait.
MemoryConsole::MemoryConsole(std::vector<Key> keys, bool interactive)
    : keys_(keys.begin(), keys.end()), interactive_(interactive) {}

std::vector<Key> MemoryConsole::KeysOfBytes(std::string_view bytes) {
  KeyDecoder decoder;
  std::vector<Key> keys;
  for (unsigned char b : bytes) {
    for (Key k : decoder.Feed(b)) keys.push_back(k);
  }
  // Bytes still held by the decoder come out only here: the Esc ending "a\x1b" would otherwise be
  // missing.
  for (Key k : decoder.Expire()) keys.push_back(k);
  return keys;
}

void MemoryConsole::SetTextColour(int foreground, int background) {
  grid_.SetTextColour(foreground, background);
}
void MemoryConsole::ClearScreen() { grid_.ClearScreen(); }
void MemoryConsole::MoveCursor(int row, int column) {
  grid_.MoveCursor(row, column);
}
void MemoryConsole::WriteText(std::string_view text) { grid_.WriteText(text); }
void MemoryConsole::WriteLineEnd() { grid_.WriteLineEnd(); }

std::string MemoryConsole::ReadEntry(std::string_view prompt) {
  return console::ReadEntry(grid_, *this, prompt, key_row_on_);
}

char MemoryConsole::ReadKey() {
  return static_cast<char>(WaitForKey(CursorShape::kHidden).Code());
}

Key MemoryConsole::WaitForKey(CursorShape cursor) {
  // Recorded before the queue is checked, so a wait that raises counts too: five keys and six
  // reads leave six entries.
  waits_.push_back(cursor);
  if (keys_.empty()) errors::RaiseError(errors::kInputPastEndOfFile);
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

int MemoryConsole::bells() {
  // TakeBells zeroes the grid's count, so the total is kept here and repeated calls return the
  // same number.
  bells_ += grid_.TakeBells();
  return bells_;
}

void MemoryConsole::Restore() {
  if (key_row_on_) WriteKeyRow(grid_, false);
  key_row_on_ = false;
  grid_.SetTextColour(7, 0);
  restored_ = true;
}

}  // namespace console
