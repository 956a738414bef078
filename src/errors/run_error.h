// Run-time errors: every failure of a run is a number from 1 to 255.
//
// RaiseError abandons the statement in progress by throwing RunError; only the
// error handling of the run (the trap, the fatal report) catches it. Nothing
// in the program returns an error code instead.
#ifndef QELN_ERRORS_RUN_ERROR_H_
#define QELN_ERRORS_RUN_ERROR_H_

namespace errors {

/// The one exception type of the program: a run-time error and its number.
struct RunError {
  int number;
};

/// Thrown when Ctrl-C or Ctrl-Break is typed while the file name is entered.
struct BreakRequest {};

/// Abandons the statement in progress with run-time error `number`.
[[noreturn]] void RaiseError(int number);

}  // namespace errors

#endif  // QELN_ERRORS_RUN_ERROR_H_
