// The plain decimal: an optional minus and at most 19 digits with at most
// one point, the usual form of a station file's numbers. Its value is the
// digits as an integer divided once by the power of ten of the decimals,
// the correctly rounded double; both the text-to-number rule and the quick
// field path of the station reader read it here, and its single-precision
// value is made without a division where it can be.
#ifndef QELN_FILES_PLAIN_DECIMAL_H_
#define QELN_FILES_PLAIN_DECIMAL_H_

#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <iterator>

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

  /// static_cast<float>(Value()), the value rounded twice, made without a
  /// division for a mantissa below 2^24 with at most six decimals. The
  /// product of the mantissa with the double nearest to 10^-decimals lies
  /// within 2^-52 of the quotient m / 10^d, relatively; and that quotient is
  /// never a point halfway between two singles (it would be M / 2^k with M
  /// odd and of 25 bits, but it has at most 24 where it is a binary
  /// fraction at all), nor within 2^-45 of one, relatively (m·2^k − M·10^d
  /// is a whole number, not 0, and k ≥ 1 below 2^24). So the quotient, its
  /// rounded double and the product all round to the same single.
  ///
  /// The sign is the integer's before the conversion (rounding to nearest is
  /// symmetric), so that a minus zero, the integer 0, gives +0 with no test.
  float SingleValue() const {
    static constexpr double kInverse[] = {1,    1e-1, 1e-2, 1e-3,
                                          1e-4, 1e-5, 1e-6};
    const int64_t sign = -static_cast<int64_t>(negative);
    const double m =
        static_cast<double>((static_cast<int64_t>(mantissa) ^ sign) - sign);
    return mantissa < (uint64_t{1} << 24) &&
                   decimals < std::ptrdiff_t{std::size(kInverse)}
               ? static_cast<float>(m * kInverse[decimals])
               : static_cast<float>(m / kExactPowersOfTen[decimals]);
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
