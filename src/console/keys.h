// One key press as the program sees it.
//
// A key either gives a character (one byte, 0–255: letters, Enter 13, Esc 27,
// Backspace 8, the Ctrl combinations 0–31 and the PC text characters 128–255)
// or gives none: the cursor, editing and function keys below. Keys a terminal
// sends that the program does not know are kOther: they give no character.
#ifndef QELN_CONSOLE_KEYS_H_
#define QELN_CONSOLE_KEYS_H_

#include <cstdint>

namespace console {

enum class KeyName : uint8_t {
  kCharacter,  // the key gives `character`
  kUp,
  kDown,
  kLeft,
  kRight,
  kHome,
  kEnd,
  kInsert,
  kDelete,
  kPageUp,
  kPageDown,
  kCtrlLeft,
  kCtrlRight,
  kCtrlHome,
  kCtrlEnd,
  kCtrlPageUp,
  kCtrlPageDown,
  kF1,  // kF1 + n - 1 is Fn, up to F12
  kF12 = kF1 + 11,
  kOther,  // any other key that gives no character
};

struct Key {
  KeyName name = KeyName::kOther;
  uint8_t character = 0;  // meaningful for kCharacter only

  static constexpr Key Char(uint8_t c) { return {KeyName::kCharacter, c}; }
  static constexpr Key Named(KeyName n) { return {n, 0}; }
  static constexpr Key Function(int n) {
    return {static_cast<KeyName>(static_cast<int>(KeyName::kF1) + n - 1), 0};
  }
  bool IsCharacter() const { return name == KeyName::kCharacter; }
  /// What a key wait returns: the character, or code 0 for a key with none.
  uint8_t Code() const { return IsCharacter() ? character : 0; }
  bool operator==(const Key&) const = default;
};

}  // namespace console

#endif  // QELN_CONSOLE_KEYS_H_
