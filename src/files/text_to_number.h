// The one conversion from text to number used for every field.
//
// Text that is not a number gives 0. Only a magnitude at or above the largest
// double (error 6 "Overflow") and a misplaced type mark "%" or "&" (error 13
// "Type mismatch") raise run-time errors.
#ifndef QELN_FILES_TEXT_TO_NUMBER_H_
#define QELN_FILES_TEXT_TO_NUMBER_H_

#include <string_view>

namespace files {

double TextToNumber(std::string_view text);

/// The nearest single-precision value; error 6 when beyond its range.
float ToSingle(double value);

}  // namespace files

#endif  // QELN_FILES_TEXT_TO_NUMBER_H_
