// The value field of the day line, "####.#" and its comma, at its nominal
// width, put together in one 64-bit word without a branch on the value: the
// rounding in double arithmetic, where it is exact, the four integer digits
// split in two lanes of one word, and leading zeros turned into spaces by
// bit arithmetic. The form of value_fields.h where AVX2 is missing; a value
// that does not fit is left to the numeric field rule. A word holds its
// first character in its lowest byte on any machine, and is stored byte by
// byte from there, which the compiler makes one store of the word
// (byte-reversed where big-endian).
#ifndef QELN_FORMAT_FOUR_PLACE_FIELD_H_
#define QELN_FORMAT_FOUR_PLACE_FIELD_H_

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace format {

/// Stores the eight bytes of `word` at `out`, the lowest first.
inline void StoreLowFirst(uint64_t word, char* out) {
  for (int i = 0; i < 8; ++i) out[i] = static_cast<char>(word >> (8 * i));
}

/// The word of the eight bytes at `at`, the first in the lowest.
inline uint64_t LoadLowFirst(const char* at) {
  uint64_t word = 0;
  for (int i = 0; i < 8; ++i) {
    word |= uint64_t{static_cast<unsigned char>(at[i])} << (8 * i);
  }
  return word;
}

namespace four_place {

// The four digits of n < 10000 as the values 0 to 9 in the low four bytes,
// the first digit in the lowest: n / 100 and n % 100 in two 16-bit lanes,
// each lane split into tens and ones (x·103 >> 10 is x / 10 for x < 100).
inline uint64_t DigitValues(uint32_t n) {
  const uint32_t high = n / 100;
  const uint64_t pairs = high | uint64_t{n - high * 100} << 16;
  const uint64_t tens = (pairs * 103) >> 10 & 0x000F000F;
  return tens | (pairs - tens * 10) << 8;
}

// The characters of the four integer places from their digit values and
// the sign: leading zeros, all but the last, become spaces, and a minus
// takes the place in front of the first digit. *zeros gets the count of
// leading zeros (0 to 3).
inline uint64_t IntegerPlaces(uint64_t digits, bool minus, int* zeros) {
  const int zero_bits = std::countr_zero(digits | uint64_t{1} << 24) & ~7;
  *zeros = zero_bits >> 3;
  const uint64_t lead = (uint64_t{1} << zero_bits) - 1;  // the zero bytes
  return digits + 0x30303030 - (0x10101010 & lead) +
         uint64_t{minus} * ((uint64_t{'-' - ' '} << zero_bits) >> 8);
}

// |value|·10^D rounded half up, at most `limit`: the product is exact in a
// double (28 bits at most), and so is the half added, unless the value lies
// below 2^-25, where the sum stays below 1 and the truncation is then the
// rounding. The bound keeps the conversion defined for any finite value.
inline uint32_t ScaledMagnitude(float value, double scale, double limit) {
  const double magnitude = std::fabs(double(value)) * scale + 0.5;
  return uint32_t(std::min(magnitude, limit));
}

// A minus for a negative value; a stored zero of either sign has none.
inline bool HasMinus(float value) {
  return std::bit_cast<uint32_t>(value) > 0x80000000u;
}

}  // namespace four_place

/// The field "####.#" followed by a comma: seven characters in the low seven
/// bytes of the word, the first in the lowest; the top byte is zero. Sets
/// *misfit when the value does not fit the field (the word then has no
/// meaning), and leaves it as it was otherwise.
inline uint64_t ValueFieldWord(float value, bool* misfit) {
  using namespace four_place;
  const uint32_t scaled = ScaledMagnitude(value, 10.0, 100000.0);
  const uint32_t n = scaled / 10;  // the integer part
  const bool minus = HasMinus(value);
  int zeros;
  const uint64_t places = IntegerPlaces(DigitValues(n), minus, &zeros);
  const uint64_t tail = uint64_t{'.'} | uint64_t{scaled - n * 10 + '0'} << 8 |
                        uint64_t{','} << 16;
  *misfit |= (scaled >= 100000) | (minus & (zeros == 0));
  return places | tail << 32;
}

}  // namespace format

#endif  // QELN_FORMAT_FOUR_PLACE_FIELD_H_
