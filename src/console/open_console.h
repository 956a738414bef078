// Chooses the console of a run: the terminal form when standard output is a
// terminal, the stream form otherwise; the keyboard is the terminal when
// standard input is one, else standard input is read byte by byte.
#ifndef QELN_CONSOLE_OPEN_CONSOLE_H_
#define QELN_CONSOLE_OPEN_CONSOLE_H_

#include <memory>

#include "console/console.h"

namespace console {

std::unique_ptr<Console> OpenConsole();

}  // namespace console

#endif  // QELN_CONSOLE_OPEN_CONSOLE_H_
