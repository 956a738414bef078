// The console of a station file named on the command line: nothing is shown
// and every key has been pressed already.
//
// Text, colours and the cursor go nowhere; a key wait returns Enter at once;
// the run is not interactive, so no exit key wait follows a report. The name
// comes from the command line, so ReadEntry is never asked for; it returns
// an empty name.
#ifndef QELN_CONSOLE_SILENT_CONSOLE_H_
#define QELN_CONSOLE_SILENT_CONSOLE_H_

#include "console/console.h"

namespace console {

class SilentConsole : public Console {
 public:
  void SetTextColour(int, int) override {}
  void ClearScreen() override {}
  void MoveCursor(int, int) override {}
  void WriteText(std::string_view) override {}
  void WriteLineEnd() override {}
  std::string ReadEntry(std::string_view) override { return ""; }
  char ReadKey() override { return '\r'; }
  void EmptyKeyboardBuffer() override {}
  bool IsInteractive() const override { return false; }
  void Present() override {}
  void Restore() override {}
};

}  // namespace console

#endif  // QELN_CONSOLE_SILENT_CONSOLE_H_
