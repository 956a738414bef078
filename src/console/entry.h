// The file-name entry on the screen grid: prompt, edited entry, value.
//
// The prompt is written by the writing rule and the entry follows it from
// the cursor on, shown again after every key (a long entry continues on the
// next row and may scroll the text area). Enter performs one line end from
// the cursor's row; a refused value gives an empty row, "Redo from start"
// and the prompt again. Ctrl-C empties the keyboard buffer and throws
// errors::BreakRequest with the cursor where it stood. The entry stands in
// the text area (rows 1–24), where the run asks for it.
#ifndef QELN_CONSOLE_ENTRY_H_
#define QELN_CONSOLE_ENTRY_H_

#include <string>
#include <string_view>

#include "console/keys.h"
#include "console/line_editor.h"
#include "console/renderer.h"
#include "console/screen_grid.h"

namespace console {

/// Where an entry's keys come from.
class KeySource {
 public:
  virtual ~KeySource() = default;
  /// Shows the grid with the cursor in `cursor`'s shape, waits for one key.
  virtual Key WaitForKey(CursorShape cursor) = 0;
  virtual void EmptyKeyboardBuffer() = 0;
};

/// Where an entry is shown: the grid, or a stream that gets only text.
class EntryScreen {
 public:
  virtual ~EntryScreen() = default;
  virtual void WriteText(std::string_view text) = 0;
  virtual void WriteLineEnd() = 0;
  /// After the prompt, before the first key.
  virtual void BeginEntry() = 0;
  /// After every key: the entry as it stands, and what else the key asks.
  virtual void ShowEntry(const LineEditor& editor,
                         const EditOutcome& outcome) = 0;
  /// Enter or Ctrl-C has ended the entry (before Enter's line end).
  virtual void EndEntry(const LineEditor& editor) = 0;
};

/// Writes the prompt, takes edited entries until one has a value, returns
/// it; Ctrl-C empties the keyboard buffer and throws errors::BreakRequest.
std::string ReadEntry(EntryScreen& screen, KeySource& keys,
                      std::string_view prompt);

/// The same on the grid. `key_row_on` is the state of Ctrl+T's
/// function-key row on row 25, kept by the console from entry to entry.
std::string ReadEntry(ScreenGrid& grid, KeySource& keys,
                      std::string_view prompt, bool& key_row_on);

/// Row 25 as the function-key row ("1", "2" … "10", each in 8 columns) or
/// blank, in the current colours; the cursor stays where it was.
void WriteKeyRow(ScreenGrid& grid, bool on);

}  // namespace console

#endif  // QELN_CONSOLE_ENTRY_H_
