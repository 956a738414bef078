// The console of the tests: the grid's rules and a transcript, no terminal.
#include "testing/fake_console.h"

#include <utility>

#include "console/key_decoder.h"
#include "errors/error_numbers.h"
#include "errors/run_error.h"

namespace test_support {

using console::Key;

// Output goes to the grid, and text and line ends are also appended to the transcript. Input comes
// from two separate queues: keys, which ReadKey draws through WaitForKey, and whole entries, which
// ReadEntry takes once AddEntry has switched it over. Running out of either raises an error, so a
// test never blocks.
FakeConsole::FakeConsole(std::vector<Key> keys, bool interactive)
    : keys_(keys.begin(), keys.end()), interactive_(interactive) {}

std::vector<Key> FakeConsole::KeysOfBytes(std::string_view bytes) {
  console::KeyDecoder decoder;
  std::vector<Key> keys;
  for (unsigned char b : bytes) {
    for (Key k : decoder.Feed(b)) keys.push_back(k);
  }
  // The decoder holds a final 0x1b as the possible start of a sequence, so without this call it
  // would be lost.
  for (Key k : decoder.Expire()) keys.push_back(k);
  return keys;
}

void FakeConsole::SetTextColour(int foreground, int background) {
  grid_.SetTextColour(foreground, background);
}
void FakeConsole::ClearScreen() { grid_.ClearScreen(); }
void FakeConsole::MoveCursor(int row, int column) {
  grid_.MoveCursor(row, column);
}
void FakeConsole::WriteText(std::string_view text) {
  grid_.WriteText(text);
  text_.append(text);
}
void FakeConsole::WriteLineEnd() {
  grid_.WriteLineEnd();
  text_ += "\r\n";
}

std::string FakeConsole::ReadEntry(std::string_view prompt) {
  if (!scripted_entries_) {
    return console::ReadEntry(grid_, *this, prompt, key_row_on_);
  }
  WriteText(prompt);
  if (entries_.empty()) errors::RaiseError(errors::kInputPastEndOfFile);
  std::string entry = std::move(entries_.front());
  entries_.pop_front();
  // Thrown before the echo, so the transcript ends with the prompt alone.
  if (entry == kBreakEntry) throw errors::BreakRequest{};
  WriteText(entry);
  WriteLineEnd();
  return entry;
}

char FakeConsole::ReadKey() {
  ++keys_read_;
  return static_cast<char>(WaitForKey(console::CursorShape::kHidden).Code());
}

Key FakeConsole::WaitForKey(console::CursorShape cursor) {
  // Recorded before the queue is checked, so a wait that fails is listed too: five keys and six
  // reads leave six cursors.
  waits_.push_back(cursor);
  if (keys_.empty()) errors::RaiseError(errors::kInputPastEndOfFile);
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

void FakeConsole::AddEntry(std::string entry) {
  scripted_entries_ = true;
  entries_.push_back(std::move(entry));
}

void FakeConsole::AddSpaces(int count) {
  for (int i = 0; i < count; ++i) keys_.push_back(Key::Char(' '));
}

int FakeConsole::bells() {
  bells_ += grid_.TakeBells();
  return bells_;
}

void FakeConsole::Restore() {
  if (key_row_on_) console::WriteKeyRow(grid_, false);
  key_row_on_ = false;
  // Set after the key row is erased, so 7 on 0 stands whatever colours that used.
  grid_.SetTextColour(7, 0);
  ++restored_;
}

}  // namespace test_support
