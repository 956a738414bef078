// Chooses the console of a run from what standard input and output are.
#include "console/open_console.h"

#include <unistd.h>

#include "console/stream_console.h"
#include "console/terminal_console.h"

namespace console {

std::unique_ptr<Console> OpenConsole() {
  const bool keys_from_terminal = isatty(STDIN_FILENO) == 1;
  if (isatty(STDOUT_FILENO) == 1) {
    return std::make_unique<TerminalConsole>(keys_from_terminal);
  }
  return std::make_unique<StreamConsole>(STDOUT_FILENO, STDIN_FILENO,
                                         keys_from_terminal
                                             ? Keyboard::Source::kTerminal
                                             : Keyboard::Source::kStream);
}

}  // namespace console
