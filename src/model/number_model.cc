// The run-time errors that the model's arithmetic raises.
//
// They are kept out of line so that the checks of every operation stay small
// where the day's formulas are evaluated.
#include "model/number_model.h"

#include "errors/error_numbers.h"
#include "errors/run_error.h"

namespace model {
inline namespace QELN_FLOAT80_BACKEND {

void RaiseOverflow() { errors::RaiseError(errors::kOverflow); }

void RaiseDivisionByZero() { errors::RaiseError(errors::kDivisionByZero); }

void RaiseIllegalFunctionCall() {
  errors::RaiseError(errors::kIllegalFunctionCall);
}

}  // namespace QELN_FLOAT80_BACKEND
}  // namespace model
