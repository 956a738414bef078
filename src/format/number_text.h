// The plain text of a single value, as the site line shows its numbers.
//
// The value is rounded to 7 significant digits from its 16-digit form, and
// the text starts with its sign position (a space, or the minus). The fixed
// form has no trailing zeros, no point for whole numbers and no zero in front
// of the point: 43.5 gives " 43.5", -0.25 gives "-.25", 1250 gives " 1250".
// A value with more than 7 digits in front of the point, or a last digit
// beyond the 7th decimal, takes the exponent form: 10000000 gives " 1E+07",
// 0.01234567 gives " 1.234567E-02".
#ifndef QELN_FORMAT_NUMBER_TEXT_H_
#define QELN_FORMAT_NUMBER_TEXT_H_

#include <string>

namespace format {

std::string NumberText(float value);

}  // namespace format

#endif  // QELN_FORMAT_NUMBER_TEXT_H_
