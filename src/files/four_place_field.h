// The numeric fields of the day line, "####.#" and "####", written without a
// branch on the value: the rounding in double arithmetic, where it is exact,
// and the text put together in one 64-bit word. Inline, so that the day line
// builds its fields with the shape fixed; every other value, and every
// other field, is written by WriteFastNumericField.
#ifndef QELN_FILES_FOUR_PLACE_FIELD_H_
#define QELN_FILES_FOUR_PLACE_FIELD_H_

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace files {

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
  // Two lanes of 16 bits, n / 100 and n % 100; in each, the tens digit is
  // (lane × 103) >> 10, exact below 1024, and the ones digit the rest.
  const uint64_t lanes = (n / 100) | uint64_t{n % 100} << 16;
  const uint64_t tens = ((lanes * 103) >> 10) & 0x000F000F;
  const uint64_t digits = tens | (lanes - tens * 10) << 8;
  // The first character in the low byte; the bytes behind the field spaces.
  uint64_t word = (digits + 0x30303030) | uint64_t{0x20202020} << 32;
  if (point) {
    word ^= (uint64_t{'.' ^ ' '} | uint64_t{scaled - n * 10 + 0x10} << 8) << 32;
  }
  // Leading zeros become spaces (0x30 − 0x10), all but the last digit; a
  // minus takes the place in front of the first digit (0x20 + 0x0D).
  const int zeros = std::countr_zero(digits | uint64_t{1} << 24) >> 3;
  word -= 0x1010101010101010 & ((uint64_t{1} << (8 * zeros)) - 1);
  word += uint64_t{minus} * ((uint64_t{'-' - ' '} << (8 * zeros)) >> 8);
  std::memcpy(out, &word, sizeof word);
  return fits & !(minus & (zeros == 0));
}

}  // namespace files

#endif  // QELN_FILES_FOUR_PLACE_FIELD_H_
