/*
 * Turns an error number into a thrown RunError, its range unchecked.
 */
#include "errors/run_error.h"

namespace errors {

void RaiseError(int number) { throw RunError{number}; }

}  // namespace errors
