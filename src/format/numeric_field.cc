// The numeric field rule, from the DigitString of the value: rounded at the
// field's last decimal, then laid out in the field, behind "%" in full or
// in the exponent form when it does not fit.
#include "format/numeric_field.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace format {
namespace {

int DecimalPlaces(const NumericField& field) {
  return field.has_point ? field.decimal_places : 0;
}

char* WriteSpaces(int count, char* out) {
  std::memset(out, ' ', size_t(std::max(count, 0)));
  return out + std::max(count, 0);
}

// The digit of `value` at index `i` from its first digit, zero beyond its
// digits (and in front of them for a negative index).
char DigitAt(const DigitString& value, int i) {
  return i >= 0 && i < value.count ? value.digits[i] : '0';
}

// The number after its sign: the integer digits (or the single 0 when
// `lead_zero`), then the point and the decimals. `integer_digits` ≤ 0 counts
// the zeros between the point and the first digit, negated.
char* WriteUnsigned(const DigitString& rounded, int integer_digits,
                    bool lead_zero, const NumericField& field, char* out) {
  for (int i = 0; i < integer_digits; ++i) *out++ = DigitAt(rounded, i);
  if (lead_zero) *out++ = '0';
  if (!field.has_point) return out;
  *out++ = '.';
  for (int j = 0; j < field.decimal_places; ++j) {
    *out++ = DigitAt(rounded, integer_digits + j);
  }
  return out;
}

// "%", then a space or the minus, I − 1 digits, the decimals, E and the
// exponent as a sign and two digits.
char* WriteExponentForm(const DigitString& value, const NumericField& field,
                        char* out) {
  const int shown = field.integer_places - 1;
  const DigitString rounded = RoundDigits(value, shown + DecimalPlaces(field));
  const int exponent = rounded.Magnitude() - shown;
  *out++ = '%';
  *out++ = value.negative ? '-' : ' ';
  out = WriteUnsigned(rounded, shown, false, field, out);
  *out++ = 'E';
  *out++ = exponent < 0 ? '-' : '+';
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude >= 100) *out++ = char('0' + magnitude / 100);
  *out++ = char('0' + magnitude / 10 % 10);
  *out++ = char('0' + magnitude % 10);
  return out;
}

std::string FormatDigits(const DigitString& value, const NumericField& field) {
  std::string text(size_t(field.MaxLength()), ' ');
  char* end = WriteNumericField(value, field, text.data());
  text.resize(size_t(end - text.data()));
  return text;
}

}  // namespace

char* WriteNumericField(const DigitString& value, const NumericField& field,
                        char* out) {
  const int width = field.integer_places;
  const int n = value.Magnitude() + DecimalPlaces(field);
  DigitString rounded;  // zero, for a value below half a unit of the field
  if (n >= 0) rounded = RoundDigits(value, n);
  const int integer_digits = rounded.IsZero() ? 0 : rounded.Magnitude();
  const bool minus = value.negative;
  const int needed = std::max(integer_digits, 0) + (minus ? 1 : 0);
  if (needed > width + 4) return WriteExponentForm(value, field, out);
  bool lead_zero = false;
  if (needed > width) {
    *out++ = '%';
  } else {
    lead_zero = integer_digits <= 0 && needed < width;
    out = WriteSpaces(width - needed - (lead_zero ? 1 : 0), out);
  }
  if (minus) *out++ = '-';
  return WriteUnsigned(rounded, integer_digits, lead_zero, field, out);
}

std::string FormatNumericField(float value, const NumericField& field) {
  return FormatDigits(ToDigitString(value), field);
}

std::string FormatNumericField(int16_t value, const NumericField& field) {
  return FormatDigits(ToDigitString(value), field);
}

}  // namespace format
