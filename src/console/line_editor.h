// The line editor of the file-name entry, with no I/O.
//
// The entry holds 0 to 255 characters, an editing position from 0 to its
// length and a mode, overtype or insert; each entry starts empty, at 0, in
// overtype mode. Apply() carries out one key of the editor's key table and
// says what the screen must do besides showing the entry again: sound the
// bell, switch the function-key row, end the entry or break off the run.
// TakeEntryValue() applies the value rules to an ended entry.
#ifndef QELN_CONSOLE_LINE_EDITOR_H_
#define QELN_CONSOLE_LINE_EDITOR_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/keys.h"

namespace console {

struct EditOutcome {
  enum class End { kNone, kEnter, kBreak };
  bool bell = false;            // a refused key or a character beyond 255
  bool toggle_key_row = false;  // Ctrl+T
  End end = End::kNone;
  bool operator==(const EditOutcome&) const = default;
};

enum class EditAction : uint8_t;  // what a key does, private to the editor

class LineEditor {
 public:
  static constexpr size_t kMaxLength = 255;

  EditOutcome Apply(Key key);

  const std::string& text() const { return text_; }
  size_t position() const { return position_; }
  bool insert_mode() const { return insert_mode_; }

 private:
  /// Types one character by the mode; false when the entry is full.
  bool Type(uint8_t character);
  EditOutcome Perform(EditAction action, uint8_t character);
  EditOutcome PerformMove(EditAction action);
  void MoveWordLeft();
  void MoveWordRight();

  std::string text_;
  size_t position_ = 0;
  bool insert_mode_ = false;
};

/// The value of an ended entry: leading spaces and tabs skipped; a quoted
/// value runs to the next double quote (or the end) and may be followed only
/// by spaces and tabs; an unquoted value loses its trailing spaces (not its
/// tabs) and may hold no comma. Empty when the entry must be refused and
/// asked again ("Redo from start").
std::optional<std::string> TakeEntryValue(std::string_view entry);

}  // namespace console

#endif  // QELN_CONSOLE_LINE_EDITOR_H_
