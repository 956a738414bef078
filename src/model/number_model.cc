// The run-time errors that the model's arithmetic raises.
//
// They are kept out of line so that the checks of every operation stay small
// where the day's formulas are evaluated.
#include "model/number_model.h"

#include "errors/run_error.h"

namespace model {

void RaiseOverflow() { errors::RaiseError(6); }

void RaiseDivisionByZero() { errors::RaiseError(11); }

void RaiseIllegalFunctionCall() { errors::RaiseError(5); }

}  // namespace model
