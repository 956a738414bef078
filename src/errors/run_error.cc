// RaiseError, out of line: the throw is the same at every place that fails,
// and a call to it is short where the failure is rare.
#include "errors/run_error.h"

namespace errors {

void RaiseError(int number) { throw RunError{number}; }

}  // namespace errors
