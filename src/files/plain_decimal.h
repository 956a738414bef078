// The plain decimal: an optional minus and at most 19 digits with at most
// one point, the usual form of a station file's numbers. Its value is the
// digits as an integer divided once by the power of ten of the decimals,
// the correctly rounded double. The text-to-number rule reads it here.
#ifndef QELN_FILES_PLAIN_DECIMAL_H_
#define QELN_FILES_PLAIN_DECIMAL_H_

#include <cfloat>
#include <cstddef>
#include <cstdint>

namespace files {

// Every operation on doubles and floats rounds once, to its own type (on
// 32-bit x86 the build puts them on SSE2 for this).
static_assert(FLT_EVAL_METHOD == 0,
              "float and double operations must round to their own type");

inline constexpr double kExactPowersOfTen[] = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
inline constexpr uint64_t kLargestExactMantissa = uint64_t{1} << 53;

/// The digits of a plain decimal as one integer, and where it ends.
struct PlainDecimal {
  const char* end = nullptr;  // the place after the number
  uint64_t mantissa = 0;
  std::ptrdiff_t decimals = 0;
  bool negative = false;

  /// The correctly rounded value; +0 for a minus zero.
  double Value() const {
    const double magnitude =
        static_cast<double>(mantissa) / kExactPowersOfTen[decimals];
    return negative && magnitude != 0 ? -magnitude : magnitude;
  }
};

/// Reads a plain decimal from the front of [at, end). False when the text
/// does not start with one whose digits are an exact double (no digit, more
/// than 19, or above 2^53). The caller judges the character that follows.
inline bool ReadPlainDecimal(const char* at, const char* end,
                             PlainDecimal* number) {
  const bool negative = at != end && *at == '-';
  at += negative;
  uint64_t mantissa = 0;  // wraps beyond 19 digits, but is then refused
  auto take_digits = [&] {
    const char* const first = at;
    for (; at != end && *at >= '0' && *at <= '9'; ++at) {
      mantissa = mantissa * 10 + static_cast<uint64_t>(*at - '0');
    }
    return at - first;
  };
  std::ptrdiff_t digits = take_digits(), decimals = 0;
  if (at != end && *at == '.') {
    ++at;
    decimals = take_digits();
    digits += decimals;
  }
  *number = {at, mantissa, decimals, negative};
  return digits != 0 && digits <= 19 && mantissa <= kLargestExactMantissa;
}

}  // namespace files

#endif  // QELN_FILES_PLAIN_DECIMAL_H_
