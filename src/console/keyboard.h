// The keyboard: key presses from a terminal, or bytes from standard input.
//
// From a terminal the bytes go through the key decoder; a partial sequence
// waits 50 ms for its rest and is then taken as Esc alone and its bytes.
// When standard input is not a terminal, every byte is one key with the
// meaning of its code, and the end of the input raises error 62 "Input past
// end of file". Emptying the buffer discards what was typed but not read.
#ifndef QELN_CONSOLE_KEYBOARD_H_
#define QELN_CONSOLE_KEYBOARD_H_

#include <deque>
#include <functional>

#include "console/key_decoder.h"
#include "console/keys.h"

namespace console {

class Keyboard {
 public:
  enum class Source {
    kRawTerminal,  // a terminal that the screen has put into raw mode
    kTerminal,     // a terminal whose screen is elsewhere: raw input here
    kStream,       // not a terminal: one byte is one key
  };
  static constexpr int kEscapeTimeoutMs = 50;

  Keyboard(int fd, Source source);
  ~Keyboard();  // gives back the terminal's input mode if it took it
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;

  /// Waits for one key. Raises 62 at the end of the input, 57 on a failure.
  Key ReadKey();
  void EmptyBuffer();
  /// Gives back the keyboard raw mode taken for kTerminal; idempotent.
  void Restore();
  /// Called when a wait is cut short by a signal (a resize, a stop and
  /// continue), so that the screen can be drawn again.
  void set_on_interrupt(std::function<void()> on_interrupt) {
    on_interrupt_ = std::move(on_interrupt);
  }

 private:
  Key ReadByteKey();
  void ReadTerminalBytes();
  bool WaitForInput(int timeout_ms);
  void Take(const std::vector<Key>& keys);
  void Interrupted();

  int fd_;
  Source source_;
  KeyDecoder decoder_;
  std::deque<Key> keys_;
  std::function<void()> on_interrupt_;
  bool took_input_mode_ = false;
};

}  // namespace console

#endif  // QELN_CONSOLE_KEYBOARD_H_
