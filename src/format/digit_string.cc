// The exact decimal digits of a stored value.
//
// A single-precision value is m·2^k with an integer m below 2^24. For k ≥ 0
// that is m doubled k times, for k < 0 it is m·5^-k units of 10^k; either
// product is built exactly in base 10^9 limbs (at most 112 decimal digits),
// and its leading 17 digits give the 16-digit form.
#include "format/digit_string.h"

#include <algorithm>
#include <cstring>

namespace format {
namespace {

constexpr uint32_t kLimbBase = 1000000000;
constexpr int kLimbDigits = 9;
constexpr int kMaxLimbs = 14;  // 2^24·5^149 < 10^112, 2^24·2^105 < 10^39

// An exact non-negative integer in base 10^9, least significant limb first.
class DecimalInteger {
 public:
  explicit DecimalInteger(uint32_t value) {
    limbs_[0] = value % kLimbBase;
    limbs_[1] = value / kLimbBase;
    size_ = limbs_[1] != 0 ? 2 : 1;
  }

  // factor·kLimbBase must stay below 2^64: factors up to 2^31 are safe.
  void Multiply(uint32_t factor) {
    uint64_t carry = 0;
    for (int i = 0; i < size_; ++i) {
      uint64_t product = uint64_t(limbs_[i]) * factor + carry;
      limbs_[i] = uint32_t(product % kLimbBase);
      carry = product / kLimbBase;
    }
    while (carry != 0) {
      limbs_[size_++] = uint32_t(carry % kLimbBase);
      carry /= kLimbBase;
    }
  }

  void MultiplyByPower(uint32_t base, int power, int step) {
    uint32_t step_factor = 1;
    for (int i = 0; i < step; ++i) step_factor *= base;
    for (; power >= step; power -= step) Multiply(step_factor);
    uint32_t rest = 1;
    for (; power > 0; --power) rest *= base;
    Multiply(rest);
  }

  // Writes all decimal digits, most significant first; returns their count.
  int WriteDigits(char* out) const {
    // Told to the compiler, which cannot see the bound of Multiply's carries
    // everywhere (GCC for s390x warns of a store past the digits).
    if (size_ > kMaxLimbs) __builtin_unreachable();
    int length = 0;
    char top[kLimbDigits + 1];
    for (uint32_t v = limbs_[size_ - 1]; v != 0 || length == 0; v /= 10) {
      top[length++] = char('0' + v % 10);
    }
    for (int i = 0; i < length; ++i) out[i] = top[length - 1 - i];
    for (int limb = size_ - 2; limb >= 0; --limb) {
      uint32_t v = limbs_[limb];
      for (int i = kLimbDigits - 1; i >= 0; --i, v /= 10) {
        out[length + i] = char('0' + v % 10);
      }
      length += kLimbDigits;
    }
    return length;
  }

 private:
  uint32_t limbs_[kMaxLimbs] = {};
  int size_ = 1;
};

void RemoveTrailingZeros(DigitString* value) {
  while (value->count > 1 && value->digits[value->count - 1] == '0') {
    --value->count;
    ++value->exponent;
  }
  if (value->IsZero()) value->exponent = 0;
}

// Keeps the first n digits of `digits` (length > n) and rounds on the digit
// after them alone; every kept digit a 9 gives the single digit 1.
void KeepRounded(const char* digits, int n, DigitString* out) {
  std::memcpy(out->digits, digits, size_t(n));
  out->count = n;
  if (digits[n] < '5') return;
  int i = n - 1;
  while (i >= 0 && out->digits[i] == '9') out->digits[i--] = '0';
  if (i >= 0) {
    ++out->digits[i];
    return;
  }
  out->digits[0] = '1';  // 99…9 plus one is 1 followed by n zeros
  out->count = 1;
  out->exponent += n;
}

// Makes the digit string from an exact digit sequence times 10^exponent.
DigitString FromExactDigits(bool negative, const char* digits, int length,
                            int exponent) {
  DigitString out;
  out.negative = negative;
  out.exponent = exponent;
  if (length <= DigitString::kMaxDigits) {
    std::memcpy(out.digits, digits, size_t(length));
    out.count = length;
  } else {
    out.exponent += length - DigitString::kMaxDigits;
    KeepRounded(digits, DigitString::kMaxDigits, &out);
  }
  RemoveTrailingZeros(&out);
  return out;
}

}  // namespace

DigitString ToDigitString(float value) {
  const SingleParts parts = SplitSingle(value);
  if (parts.m == 0) return DigitString{};
  DecimalInteger exact(parts.m);
  if (parts.k >= 0) {
    exact.MultiplyByPower(2, parts.k, 29);
  } else {
    exact.MultiplyByPower(5, -parts.k, 13);
  }
  char digits[kMaxLimbs * kLimbDigits];
  const int length = exact.WriteDigits(digits);
  return FromExactDigits(parts.negative, digits, length, std::min(parts.k, 0));
}

// At most five digits: they go straight into the digit string, with no
// rounding to do.
DigitString ToDigitString(int16_t value) {
  DigitString out;
  out.negative = value < 0;
  int magnitude = value < 0 ? -int(value) : int(value);
  out.count = 0;
  do {
    out.digits[out.count++] = char('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  std::reverse(out.digits, out.digits + out.count);
  RemoveTrailingZeros(&out);
  return out;
}

DigitString RoundDigits(const DigitString& value, int n) {
  if (n >= value.count) return value;
  DigitString out;
  out.negative = value.negative;
  out.exponent = value.exponent + (value.count - n);
  if (n == 0) {
    if (value.digits[0] >= '5') {
      out.digits[0] = '1';
    } else {
      out.exponent = 0;
    }
    return out;
  }
  KeepRounded(value.digits, n, &out);
  RemoveTrailingZeros(&out);
  return out;
}

}  // namespace format
