// Writing the line that tells why a run ended early to standard error.
#ifndef QELN_DRIVER_STANDARD_ERROR_H_
#define QELN_DRIVER_STANDARD_ERROR_H_

#include <string_view>

namespace driver {

/// Writes `line` (nothing when it is empty) to standard error, after the
/// terminal is given back; on the terminal it goes on a fresh row below the
/// screen. Failures are ignored: there is nowhere left to report them, and
/// a closed pipe (SIGPIPE) does not end the process.
void WriteToStandardError(std::string_view line);

}  // namespace driver

#endif  // QELN_DRIVER_STANDARD_ERROR_H_
