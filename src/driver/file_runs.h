// The runs of the station files named on the command line (qeln FILE...).
//
// Each FILE is run as if its name had been typed at the prompt and every
// key pressed at once: the same day file, byte for byte, as that run, but no
// screen, no listing, no prompt and no key wait, and nothing on standard
// output unless --print copies the day files there (on a terminal with
// control bytes shown as the screen shows them). A run that ends early
// names its reason on standard error and the next FILE still runs. The
// files run in order; the exit status is that of the first run that did not
// end normally, 0 when all did.
#ifndef QELN_DRIVER_FILE_RUNS_H_
#define QELN_DRIVER_FILE_RUNS_H_

#include <string>
#include <string_view>
#include <vector>

namespace driver {

/// The BaseName of a FILE: the name as given, folder included, less a final
/// ".csv" in any letter case.
std::string BaseNameOf(std::string_view file);

/// Runs every FILE; returns the exit status.
int RunStationFiles(const std::vector<std::string>& files, bool print);

}  // namespace driver

#endif  // QELN_DRIVER_FILE_RUNS_H_
