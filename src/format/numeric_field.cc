// The numeric field rule, written twice: from the DigitString (every value,
// every field) and from the stored bits of a single value with integer
// arithmetic (the values of a day line). For D ≤ 8 decimals the two agree:
// a stored single value is never closer to a rounding tie than 2^k·10^-D,
// far more than the half unit of the 16th digit, so rounding the exact value
// once gives what the 16-digit form rounded again gives.
#include "format/numeric_field.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "format/four_place_field.h"

namespace format {
namespace {

constexpr int kFastMaxDecimals = 8;
constexpr uint64_t kPowersOfTen[kFastMaxDecimals + 1] = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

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

// |value|·10^D rounded half up, exactly, for a stored value below 2^31; false
// for a larger one. With value = m·2^k the product is m·10^D·2^k.
bool ScaleAndRound(const SingleParts& parts, int decimals, uint64_t* scaled) {
  const uint64_t m = parts.m;
  const int k = parts.k;
  if (k > 7) return false;
  if (k >= 0) {
    *scaled = (m << k) * kPowersOfTen[decimals];
    return true;
  }
  const int shift = -k;  // m·10^D < 2^51, so a shift of 52 leaves nothing
  const uint64_t product = m * kPowersOfTen[decimals];
  *scaled = shift >= 52 ? 0 : (product + (uint64_t{1} << (shift - 1))) >> shift;
  return true;
}

// Writes the decimal digits of `value`, at least `min_digits` of them with
// leading zeros, and returns their count; *significant is the count without
// those zeros (none for zero).
int WriteIntegerDigits(uint64_t value, int min_digits, char* out,
                       int* significant) {
  char reversed[24];
  int count = 0;
  for (; value != 0; value /= 10) reversed[count++] = char('0' + value % 10);
  *significant = count;
  while (count < min_digits) reversed[count++] = '0';
  for (int i = 0; i < count; ++i) out[i] = reversed[count - 1 - i];
  return count;
}

int NominalWidth(const NumericField& field) {
  return field.integer_places +
         (field.has_point ? 1 + field.decimal_places : 0);
}

// The field of the rounded number |value|·10^D = `scaled` at its nominal
// width, written from its right end back to `out`; false when the number
// does not fit (or has no room for the 0 in front of the point). The values
// of a day are far below 2^32, where 32-bit steps are quicker.
bool WriteRightJustified(uint64_t scaled, bool minus, const NumericField& field,
                         char* out, char* end) {
  if (scaled > UINT32_MAX) return false;
  uint32_t v = uint32_t(scaled);
  char* p = end;
  for (int j = 0; j < DecimalPlaces(field); ++j, v /= 10) {
    *--p = char('0' + v % 10);
  }
  if (field.has_point) *--p = '.';
  char* const first = out + (minus ? 1 : 0);  // leftmost place for a digit
  for (; v >= 100 && p - first >= 2; v /= 100) {
    p -= 2;
    std::memcpy(p, kDigitPairs + 2 * (v % 100), 2);
  }
  do {
    if (p == first) return false;
    *--p = char('0' + v % 10);
    v /= 10;
  } while (v != 0);
  if (minus) *--p = '-';
  while (p != out) *--p = ' ';
  return true;
}

// The field of `scaled` in any width that needs no exponent form (nullptr
// for one that does), from the digits written left to right.
char* WriteScaled(uint64_t scaled, bool minus, const NumericField& field,
                  char* out) {
  const int decimals = DecimalPlaces(field);
  char digits[24];  // the rounded number, at least one integer digit
  int significant = 0;
  const int length =
      WriteIntegerDigits(scaled, decimals + 1, digits, &significant);
  const int integer_digits = scaled == 0 ? 0 : significant - decimals;
  const int needed = std::max(integer_digits, 0) + (minus ? 1 : 0);
  const int width = field.integer_places;
  if (needed > width + 4 || (integer_digits <= 0 && needed == width)) {
    return nullptr;
  }
  if (needed > width) {
    *out++ = '%';
  } else {
    out = WriteSpaces(width - (length - decimals) - (minus ? 1 : 0), out);
  }
  if (minus) *out++ = '-';
  std::memcpy(out, digits, size_t(length - decimals));
  out += length - decimals;
  if (!field.has_point) return out;
  *out++ = '.';
  std::memcpy(out, digits + length - decimals, size_t(decimals));
  return out + decimals;
}

// Every field but those that WriteFourPlaceField writes, and the values
// that do not fit those: from the rounded number where no exponent form is
// needed (right-justified when it fits), else from the digit string. Kept
// out of line so that the common path stays short.
[[gnu::noinline]] char* WriteOtherField(float value, const NumericField& field,
                                        char* out) {
  const int decimals = DecimalPlaces(field);
  const SingleParts parts = SplitSingle(value);
  uint64_t scaled = 0;
  if (decimals <= kFastMaxDecimals && ScaleAndRound(parts, decimals, &scaled)) {
    const bool minus = parts.negative && parts.m != 0;
    char* const end = out + NominalWidth(field);
    if (WriteRightJustified(scaled, minus, field, out, end)) return end;
    if (char* wide_end = WriteScaled(scaled, minus, field, out)) {
      return wide_end;
    }
  }
  return WriteNumericField(ToDigitString(value), field, out);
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

char* WriteFastNumericField(float value, const NumericField& field, char* out) {
  const bool four_places = field.integer_places == 4 &&
                           field.decimal_places == (field.has_point ? 1 : 0);
  if (four_places && WriteFourPlaceField(value, field.has_point, out)) {
    return out + NominalWidth(field);
  }
  return WriteOtherField(value, field, out);
}

std::string FormatNumericField(float value, const NumericField& field) {
  return FormatDigits(ToDigitString(value), field);
}

std::string FormatNumericField(int16_t value, const NumericField& field) {
  return FormatDigits(ToDigitString(value), field);
}

}  // namespace format
