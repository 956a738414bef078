// The fatal report of an error that the trap does not catch.
//
// One report line between two line ends: the message, " in ", "line " with
// the ErrorLine and " of " (or "No line number in " when it is 0), "module "
// with the 8-character module name, " at address " and the address of the
// failing step, two groups of four upper-case hexadecimal digits.
#ifndef QELN_DRIVER_FATAL_REPORT_H_
#define QELN_DRIVER_FATAL_REPORT_H_

#include <string>
#include <string_view>

#include "console/console.h"
#include "driver/step.h"

namespace driver {

inline constexpr std::string_view kModuleName = "QELN    ";

/// "SSSS:OOOO": where the run's code is loaded, and the position just after
/// the failing step within it.
std::string FailureAddress(Step step);

/// The report line without its line ends.
std::string FatalReportLine(int error_number, int error_line, Step step);

/// A line end, the report line, a line end.
void WriteFatalReport(console::Console& console, int error_number,
                      int error_line, Step step);

}  // namespace driver

#endif  // QELN_DRIVER_FATAL_REPORT_H_
