// The decimal form of a value that every number text starts from.
//
// A single-precision value is taken exactly as stored and written with its
// first 16 significant digits, rounded at the 17th (a 5 there rounds up); a
// 16-bit integer gives its exact digits. Trailing zero digits are never kept:
// 0.25 is digits 25, exponent -2; 150 is digits 15, exponent 1; zero of
// either sign is the single digit 0 with a space for its sign.
#ifndef QELN_FORMAT_DIGIT_STRING_H_
#define QELN_FORMAT_DIGIT_STRING_H_

#include <bit>
#include <cstdint>
#include <string_view>

namespace format {

struct DigitString {
  static constexpr int kMaxDigits = 16;

  bool negative = false;            // a minus sign; a stored zero never has one
  int count = 1;                    // 1 to 16 significant digits
  char digits[kMaxDigits] = {'0'};  // '0' to '9', no trailing '0' but for 0
  int exponent = 0;  // magnitude = digits as an integer times 10^exponent

  /// The number of digits in front of the point (≤ 0 below 1).
  int Magnitude() const { return count + exponent; }
  bool IsZero() const { return count == 1 && digits[0] == '0'; }
  std::string_view Digits() const { return {digits, size_t(count)}; }
};

/// A stored single value as m·2^k: m below 2^24, zero only for a zero.
struct SingleParts {
  bool negative = false;
  uint32_t m = 0;
  int k = 0;
};

inline SingleParts SplitSingle(float value) {
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  const int biased = int(bits >> 23) & 0xFF;
  SingleParts parts{(bits >> 31) != 0, bits & 0x7FFFFF, -149};
  if (biased != 0) {
    parts.m |= 0x800000;
    parts.k = biased - 150;
  }
  return parts;
}

/// The exact stored value, 16 digits rounded at the 17th.
DigitString ToDigitString(float value);
/// The exact digits of a 16-bit integer.
DigitString ToDigitString(int16_t value);

/// Rounds to n ≥ 0 significant digits: the first dropped digit alone decides
/// (5 to 9 add one to the last kept digit, carrying through nines), so ties go
/// away from zero. With n = 0 the result is a 1 just above the first digit
/// when that digit is 5 or more, and zero otherwise. The sign is kept.
DigitString RoundDigits(const DigitString& value, int n);

}  // namespace format

#endif  // QELN_FORMAT_DIGIT_STRING_H_
