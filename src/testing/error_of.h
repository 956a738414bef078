// ErrorOf: runs a statement and tells which run-time error it raised, for
// tests and fuzzers that hold the error numbers of the program's rules.
#ifndef QELN_TESTING_ERROR_OF_H_
#define QELN_TESTING_ERROR_OF_H_

#include "errors/run_error.h"

namespace test_support {

/// The number of the run-time error that `statement` raises, or 0 when it
/// completes.
template <typename Statement>
int ErrorOf(Statement&& statement) {
  try {
    statement();
  } catch (const errors::RunError& error) {
    return error.number;
  }
  return 0;
}

}  // namespace test_support

#endif  // QELN_TESTING_ERROR_OF_H_
