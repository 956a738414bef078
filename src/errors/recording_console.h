// A console for tests: keeps what is written as stream text and answers key
// reads and entries from scripted input, with no terminal and no I/O.
//
// Line ends are recorded as CR LF, as the stream form writes them. An entry
// or a key asked for after the script has run out raises error 62, as an
// exhausted standard input does; an entry scripted as kBreakEntry throws
// BreakRequest, as Ctrl-C at the prompt does.
#ifndef QELN_ERRORS_RECORDING_CONSOLE_H_
#define QELN_ERRORS_RECORDING_CONSOLE_H_

#include <deque>
#include <string>
#include <string_view>

#include "console/console.h"
#include "errors/error_numbers.h"
#include "errors/run_error.h"

namespace errors {

class RecordingConsole : public console::Console {
 public:
  static constexpr std::string_view kBreakEntry = "\x03";

  void SetTextColour(int, int) override {}
  void ClearScreen() override {}
  void MoveCursor(int, int) override {}
  void WriteText(std::string_view text) override { text_.append(text); }
  void WriteLineEnd() override { text_ += "\r\n"; }
  std::string ReadEntry(std::string_view prompt) override {
    text_.append(prompt);
    if (entries_.empty()) RaiseError(errors::kInputPastEndOfFile);
    std::string entry = entries_.front();
    entries_.pop_front();
    if (entry == kBreakEntry) throw BreakRequest{};
    text_ += entry + "\r\n";
    return entry;
  }
  char ReadKey() override {
    ++keys_read_;
    if (keys_ == 0) RaiseError(errors::kInputPastEndOfFile);
    --keys_;
    return ' ';
  }
  void EmptyKeyboardBuffer() override { ++buffer_emptied_; }
  bool IsInteractive() const override { return interactive_; }
  void Present() override {}
  void Restore() override { ++restored_; }

  void AddEntry(std::string entry) { entries_.push_back(std::move(entry)); }
  void set_keys(int keys) { keys_ = keys; }
  void set_interactive(bool interactive) { interactive_ = interactive; }

  const std::string& text() const { return text_; }
  int keys_read() const { return keys_read_; }
  int buffer_emptied() const { return buffer_emptied_; }
  int restored() const { return restored_; }

 private:
  std::string text_;
  std::deque<std::string> entries_;
  int keys_ = 0;
  int keys_read_ = 0;
  int buffer_emptied_ = 0;
  int restored_ = 0;
  bool interactive_ = false;
};

}  // namespace errors

#endif  // QELN_ERRORS_RECORDING_CONSOLE_H_
