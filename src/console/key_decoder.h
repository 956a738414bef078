// Turns the bytes a terminal sends into key presses, with no I/O.
//
// Knows the CSI (ESC [) and SS3 (ESC O) sequences of the usual terminals in
// both cursor-key modes, their modifier parameter, the rxvt, old-xterm and
// Linux-console variants, 127 and 8 as Backspace, and UTF-8 characters,
// whose bytes are taken as they are (codes 128–255, one key each) so that a
// name typed in UTF-8 matches the file system's name byte for byte. A lone Esc
// cannot be told from the start of a sequence until the next byte or a short
// silence: the caller waits about 50 ms while Pending() and then calls
// Expire().
#ifndef QELN_CONSOLE_KEY_DECODER_H_
#define QELN_CONSOLE_KEY_DECODER_H_

#include <cstdint>
#include <string>
#include <vector>

#include "console/keys.h"

namespace console {

class KeyDecoder {
 public:
  /// Takes one byte; returns the keys it completes (often none, at most a
  /// few when a broken sequence is given back as separate keys).
  std::vector<Key> Feed(uint8_t byte);
  /// The silence after a partial sequence: Esc alone and the stray bytes, or
  /// a no-character key for a cut UTF-8 character.
  std::vector<Key> Expire();
  /// True while bytes are held back waiting for the rest of a sequence.
  bool Pending() const { return state_ != State::kGround; }
  /// Forgets any partial sequence (the keyboard buffer is emptied).
  void Reset();

 private:
  enum class State { kGround, kEscape, kCsi, kLinuxFunction, kSs3, kUtf8 };

  std::vector<Key> FeedGround(uint8_t byte);
  std::vector<Key> FeedCsi(uint8_t byte);
  std::vector<Key> FeedUtf8(uint8_t byte);
  /// Ends a sequence that cannot go on: Esc and the held bytes as keys of
  /// their own, then `byte` decoded afresh.
  std::vector<Key> GiveBack(uint8_t byte);
  Key Finish(Key key);

  State state_ = State::kGround;
  std::string held_;  // bytes after the Esc, or of the UTF-8 character
  bool overlong_ = false;
  int continuation_left_ = 0;
};

}  // namespace console

#endif  // QELN_CONSOLE_KEY_DECODER_H_
