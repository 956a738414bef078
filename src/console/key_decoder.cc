// The key decoder: terminal bytes to key presses.
//
// CSI is ESC [ with parameter bytes 0x30–0x3F, intermediate bytes 0x20–0x2F
// and a final byte 0x40–0x7E; SS3 is ESC O and one byte. A modifier
// parameter m carries m−1 as bits: 1 Shift, 2 Alt, 4 Ctrl, 8 Meta. Shift
// leaves a cursor or editing key as it is (the PC keyboard gives the same
// codes), Ctrl makes the word moves and Ctrl+Home/End/PgUp/PgDn; every
// other combination, and every sequence not known here, is a key that gives
// no character, never text.
#include "console/key_decoder.h"

#include <array>
#include <optional>
#include <string_view>

namespace console {
namespace {

constexpr uint8_t kEsc = 27;
constexpr size_t kMaxHeld = 16;  // longer sequences are kept only as kOther
constexpr int kShift = 1, kAlt = 2, kCtrl = 4, kMeta = 8;

Key Other() { return Key::Named(KeyName::kOther); }

// Applies the bits of a modifier parameter to a cursor or editing key.
Key WithModifier(KeyName name, int modifier) {
  const int bits = modifier > 0 ? modifier - 1 : 0;
  if (bits & (kAlt | kMeta)) return Other();
  if (!(bits & kCtrl)) return Key::Named(name);
  switch (name) {
    case KeyName::kLeft:
      return Key::Named(KeyName::kCtrlLeft);
    case KeyName::kRight:
      return Key::Named(KeyName::kCtrlRight);
    case KeyName::kHome:
      return Key::Named(KeyName::kCtrlHome);
    case KeyName::kEnd:
      return Key::Named(KeyName::kCtrlEnd);
    case KeyName::kPageUp:
      return Key::Named(KeyName::kCtrlPageUp);
    case KeyName::kPageDown:
      return Key::Named(KeyName::kCtrlPageDown);
    default:
      return Other();
  }
}

// A function key takes no modifier: Shift+F1 and the like are other keys.
Key FunctionKey(int number, int modifier) {
  return modifier > 1 ? Other() : Key::Function(number);
}

// The key of ESC [ n ~ (also rxvt's n ^ for Ctrl and n $ for Shift).
Key TildeKey(int number, int modifier) {
  switch (number) {
    case 1:
    case 7:
      return WithModifier(KeyName::kHome, modifier);
    case 4:
    case 8:
      return WithModifier(KeyName::kEnd, modifier);
    case 2:
      return WithModifier(KeyName::kInsert, modifier);
    case 3:
      return WithModifier(KeyName::kDelete, modifier);
    case 5:
      return WithModifier(KeyName::kPageUp, modifier);
    case 6:
      return WithModifier(KeyName::kPageDown, modifier);
    case 23:
    case 24:
      return FunctionKey(number - 12, modifier);
  }
  if (number >= 11 && number <= 15) return FunctionKey(number - 10, modifier);
  if (number >= 17 && number <= 21) return FunctionKey(number - 11, modifier);
  return Other();
}

// The cursor keys and F1–F4 by their final letter, shared by CSI and SS3.
std::optional<Key> LetterKey(uint8_t final, int modifier) {
  switch (final) {
    case 'A':
      return WithModifier(KeyName::kUp, modifier);
    case 'B':
      return WithModifier(KeyName::kDown, modifier);
    case 'C':
      return WithModifier(KeyName::kRight, modifier);
    case 'D':
      return WithModifier(KeyName::kLeft, modifier);
    case 'H':
      return WithModifier(KeyName::kHome, modifier);
    case 'F':
      return WithModifier(KeyName::kEnd, modifier);
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return FunctionKey(final - 'P' + 1, modifier);
  }
  return std::nullopt;
}

// Splits "n;m" into numbers; false for anything but digits and semicolons.
bool ParseParameters(std::string_view text, std::array<int, 2>& numbers,
                     int& count) {
  numbers = {0, 0};
  count = text.empty() ? 0 : 1;
  for (char c : text) {
    if (c == ';') {
      if (++count > 2) return false;
    } else if (c >= '0' && c <= '9') {
      int& n = numbers[count - 1];
      n = n > 1000 ? n : n * 10 + (c - '0');
    } else {
      return false;
    }
  }
  return true;
}

// The key of a complete CSI sequence: `parameters` before the final byte.
Key CsiKey(std::string_view parameters, uint8_t final) {
  std::array<int, 2> p;
  int count;
  if (!ParseParameters(parameters, p, count)) return Other();
  const int modifier = count == 2 ? p[1] : 1;
  if (final == '~') return TildeKey(p[0], modifier);
  if (count <= 1 && final == '^') return TildeKey(p[0], kCtrl + 1);
  if (count <= 1 && final == '$') return TildeKey(p[0], kShift + 1);
  if (count == 1 && p[0] != 1) return Other();
  return LetterKey(final, modifier).value_or(Other());
}

Key Ss3Key(uint8_t final) {
  if (final == 'd') return Key::Named(KeyName::kCtrlLeft);   // rxvt
  if (final == 'c') return Key::Named(KeyName::kCtrlRight);  // rxvt
  return LetterKey(final, 1).value_or(Other());
}

bool IsCsiFinal(uint8_t b) { return b >= 0x40 && b <= 0x7E; }
bool IsCsiMiddle(uint8_t b) { return b >= 0x20 && b <= 0x3F; }

}  // namespace

void KeyDecoder::Reset() {
  state_ = State::kGround;
  held_.clear();
  overlong_ = false;
  continuation_left_ = 0;
}

Key KeyDecoder::Finish(Key key) {
  Reset();
  return key;
}

std::vector<Key> KeyDecoder::Feed(uint8_t byte) {
  switch (state_) {
    case State::kGround:
      return FeedGround(byte);
    case State::kEscape:
      if (byte == '[') {
        state_ = State::kCsi;
      } else if (byte == 'O') {
        state_ = State::kSs3;
      } else {
        return GiveBack(byte);
      }
      held_.push_back(static_cast<char>(byte));
      return {};
    case State::kCsi:
      return FeedCsi(byte);
    case State::kLinuxFunction:  // ESC [ [ A … ESC [ [ E are F1–F5
      if (byte >= 'A' && byte <= 'E')
        return {Finish(Key::Function(byte - 'A' + 1))};
      if (IsCsiFinal(byte)) return {Finish(Other())};
      return GiveBack(byte);
    case State::kSs3:
      if (byte >= 0x20 && byte <= 0x7E) return {Finish(Ss3Key(byte))};
      return GiveBack(byte);
    case State::kUtf8:
      return FeedUtf8(byte);
  }
  return {};
}

std::vector<Key> KeyDecoder::FeedGround(uint8_t byte) {
  if (byte == kEsc) {
    state_ = State::kEscape;
    return {};
  }
  if (byte == 127) return {Key::Char(8)};  // Backspace
  if (byte < 0x80) return {Key::Char(byte)};
  const int length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
  if (byte < 0xC2 || byte > 0xF4) return {Other()};  // not a UTF-8 lead
  state_ = State::kUtf8;
  continuation_left_ = length - 1;
  held_.assign(1, static_cast<char>(byte));
  return {};
}

std::vector<Key> KeyDecoder::FeedCsi(uint8_t byte) {
  if (held_ == "[" && byte == '[') {
    state_ = State::kLinuxFunction;
    held_.push_back('[');
    return {};
  }
  if (IsCsiFinal(byte)) {
    const std::string parameters = held_.substr(1);
    return {Finish(overlong_ ? Other() : CsiKey(parameters, byte))};
  }
  if (!IsCsiMiddle(byte)) return GiveBack(byte);
  if (held_.size() < kMaxHeld) {
    held_.push_back(static_cast<char>(byte));
  } else {
    overlong_ = true;
  }
  return {};
}

std::vector<Key> KeyDecoder::FeedUtf8(uint8_t byte) {
  if ((byte & 0xC0) != 0x80) {
    Reset();
    std::vector<Key> keys = {Other()};
    for (Key k : Feed(byte)) keys.push_back(k);
    return keys;
  }
  held_.push_back(static_cast<char>(byte));
  if (--continuation_left_ > 0) return {};
  // The character's bytes are taken as they are, one key each, so that a
  // name typed in UTF-8 is the name the file system holds.
  std::vector<Key> keys;
  for (char c : held_) keys.push_back(Key::Char(static_cast<uint8_t>(c)));
  Reset();
  return keys;
}

std::vector<Key> KeyDecoder::GiveBack(uint8_t byte) {
  std::vector<Key> keys = Expire();
  for (Key k : Feed(byte)) keys.push_back(k);
  return keys;
}

std::vector<Key> KeyDecoder::Expire() {
  if (state_ == State::kGround) return {};
  if (state_ == State::kUtf8) return {Finish(Other())};
  std::vector<Key> keys = {Key::Char(kEsc)};
  for (char c : held_) keys.push_back(Key::Char(static_cast<uint8_t>(c)));
  Reset();
  return keys;
}

}  // namespace console
