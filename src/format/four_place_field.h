// The numeric fields of the day line, "####.#" and "####", written without a
// branch on the value: the rounding in double arithmetic, where it is exact,
// and the text put together from digit pairs in one 64-bit word. Inline, so
// that the day line builds its fields with the shape fixed; every other value,
// and every other field, is written by WriteFastNumericField.
#ifndef QELN_FORMAT_FOUR_PLACE_FIELD_H_
#define QELN_FORMAT_FOUR_PLACE_FIELD_H_

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace format {

static_assert(std::endian::native == std::endian::little,
              "the field's bytes are put together in a little-endian word");

/// Two decimal digits at a time, "00" to "99".
inline constexpr char kDigitPairs[] =
    "0001020304050607080910111213141516171819202122232425262728293031323334"
    "3536373839404142434445464748495051525354555657585960616263646566676869"
    "707172737475767778798081828384858687888990919293949596979899";

/// The field of four integer places, with the point and one decimal when
/// `point`, at its nominal width of 6 or 4 characters. Eight bytes are
/// stored at `out` whatever the width. False, with those bytes of no
/// meaning, when the value does not fit the field.
inline bool WriteFourPlaceField(float value, bool point, char* out) {
  // |value|·10^D rounded half up: the product is exact in a double (28
  // bits at most), and so is the half added, unless the value lies below
  // 2^-25, where the sum stays below 1. The truncation is then the rounding.
  const double magnitude =
      std::fabs(static_cast<double>(value)) * (point ? 10.0 : 1.0) + 0.5;
  const bool fits = magnitude < (point ? 100000.0 : 10000.0);
  const uint32_t scaled = fits ? static_cast<uint32_t>(magnitude) : 0;
  const bool minus = std::signbit(value) && value != 0;
  const uint32_t n = point ? scaled / 10 : scaled;  // the integer part
  // The four digits of n with leading zeros, from two digit pairs.
  uint16_t high, low;
  std::memcpy(&high, kDigitPairs + 2 * (n / 100), 2);
  std::memcpy(&low, kDigitPairs + 2 * (n % 100), 2);
  // The first character in the low byte; the bytes behind the field spaces.
  const uint64_t text = high | uint64_t{low} << 16;
  uint64_t word = text | uint64_t{0x20202020} << 32;
  if (point) {
    word ^= (uint64_t{'.' ^ ' '} | uint64_t{scaled - n * 10 + 0x10} << 8) << 32;
  }
  // Leading zeros become spaces (0x30 − 0x10), all but the last digit; a
  // minus takes the place in front of the first digit (0x20 + 0x0D).
  const uint64_t digits = text - 0x30303030;
  const int zeros = std::countr_zero(digits | uint64_t{1} << 24) >> 3;
  word -= 0x1010101010101010 & ((uint64_t{1} << (8 * zeros)) - 1);
  word += uint64_t{minus} * ((uint64_t{'-' - ' '} << (8 * zeros)) >> 8);
  std::memcpy(out, &word, sizeof word);
  return fits & !(minus & (zeros == 0));
}

}  // namespace format

#endif  // QELN_FORMAT_FOUR_PLACE_FIELD_H_
