// The numeric field of a template: I integer positions, optionally a point
// and D decimals ("####.#" is I = 4, D = 1; "####" is I = 4 without a point).
//
// The value is rounded at its D-th decimal from its 16-digit form, ties away
// from zero; a negative value that rounds to zero keeps its minus (-0.04 in
// "####.#" gives "  -0.0"), a stored zero has none. A number is never cut:
// one that needs 1 to 4 positions more than I is written in full behind the
// marker "%" ("%12345.6"), a wider one in an exponent form behind it
// ("% 123.5E+06"). Either way the field grows and what follows it moves right.
#ifndef QELN_FORMAT_NUMERIC_FIELD_H_
#define QELN_FORMAT_NUMERIC_FIELD_H_

#include <cstdint>
#include <string>

#include "format/digit_string.h"

namespace format {

struct NumericField {
  int integer_places = 1;  // I ≥ 1
  int decimal_places = 0;  // D; 0 when there is no point
  bool has_point = false;

  /// No field text is longer than this (the widest overflow forms).
  constexpr int MaxLength() const {
    return integer_places + decimal_places + 7;
  }
};

/// Writes the field text at `out`, which has room for field.MaxLength()
/// characters, and returns the end of the text.
char* WriteNumericField(const DigitString& value, const NumericField& field,
                        char* out);

std::string FormatNumericField(float value, const NumericField& field);
std::string FormatNumericField(int16_t value, const NumericField& field);

}  // namespace format

#endif  // QELN_FORMAT_NUMERIC_FIELD_H_
