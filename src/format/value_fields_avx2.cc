// Sixteen value fields in AVX2 registers, eight 32-bit lanes a register:
// |value|·10 rounded half up from the value's bits in integer arithmetic,
// with the per-lane shifts of AVX2; the integer part as n·0.1 truncated in
// single arithmetic, which is exact for every n below 100000 because 0.1
// rounded to single lies above 0.1 by less than the product's rounding can
// undo; the four integer digits by multiplications in 16-bit lanes (x / 10
// as x·6554 >> 16, exact in the range used); then the spaces and the minus.
// The digits, spaces and minus stay in 16-bit lanes, all sixteen in one
// register, in the order that the in-lane pack gives: 0-3, 8-11 in the low
// half, 4-7, 12-15 in the high half, which the in-lane unpacks of the words
// undo.
#include "format/value_fields_x86.h"

#if defined(QELN_VALUE_FIELDS_X86)

#include <immintrin.h>

#include <cstdint>

#define QELN_AVX2 __attribute__((target("avx2")))
// The steps of the one function, kept in it.
#define QELN_AVX2_STEP __attribute__((target("avx2"), always_inline)) inline

namespace format::x86 {
namespace {

// Four values, in two 8-byte loads: they are served by the stores that
// wrote them however the caller stored them (a 16-byte load over two 8-byte
// stores would wait for them to reach the cache).
QELN_AVX2_STEP __m128 LoadFour(const float* values) {
  const __m128 low = _mm_castsi128_ps(
      _mm_loadl_epi64(reinterpret_cast<const __m128i*>(values)));
  return _mm_loadh_pi(low, reinterpret_cast<const __m64*>(values + 2));
}

// Eight values in 32-bit lanes: their integer parts (more than 9999 where
// they do not fit), the tails of their words and the lanes that need a
// minus.
struct ScaledEight {
  __m256i integer_part, tail, minus;
};

// |value|·10 rounded half up in integer arithmetic, exactly: a value is
// m·2^(e - 150) with m = 2^23 + its stored mantissa and e its stored
// exponent, so |value|·10 is 5m / 2^s with s = 149 - e, and the rounding
// adds 2^(s - 1) before the shift. A value of exponent 140 or less lies
// below 16384, where s is at least 9 and 5m + 2^(s - 1) fits 32 bits; a
// shift of 32 or more gives 0, as values below 2^-6, zeros and subnormals
// need. Larger exponents are marked as not fitting.
QELN_AVX2_STEP ScaledEight ScaleEight(const float* values) {
  const __m128 low = LoadFour(values), high = LoadFour(values + 4);
  const __m256i bits = _mm256_castps_si256(_mm256_set_m128(high, low));
  ScaledEight g;
  g.minus =
      _mm256_cmpgt_epi32(_mm256_xor_si256(bits, _mm256_set1_epi32(INT32_MIN)),
                         _mm256_setzero_si256());
  const __m256i exponent =
      _mm256_and_si256(_mm256_srli_epi32(bits, 23), _mm256_set1_epi32(0xFF));
  const __m256i mantissa =
      _mm256_or_si256(_mm256_and_si256(bits, _mm256_set1_epi32(0x7FFFFF)),
                      _mm256_set1_epi32(0x800000));
  const __m256i shift = _mm256_sub_epi32(_mm256_set1_epi32(149), exponent);
  const __m256i half = _mm256_sllv_epi32(
      _mm256_set1_epi32(1), _mm256_sub_epi32(_mm256_set1_epi32(148), exponent));
  const __m256i five_m =
      _mm256_add_epi32(mantissa, _mm256_slli_epi32(mantissa, 2));
  const __m256i scaled =
      _mm256_srlv_epi32(_mm256_add_epi32(five_m, half), shift);
  // The integer part, from n·0.1 (see above); all bits set where too large.
  const __m256i too_large =
      _mm256_cmpgt_epi32(exponent, _mm256_set1_epi32(140));
  g.integer_part =
      _mm256_or_si256(_mm256_cvttps_epi32(_mm256_mul_ps(
                          _mm256_cvtepi32_ps(scaled), _mm256_set1_ps(0.1f))),
                      too_large);
  const __m256i decimal = _mm256_sub_epi32(
      scaled, _mm256_madd_epi16(g.integer_part, _mm256_set1_epi32(10)));
  g.tail = _mm256_add_epi32(_mm256_slli_epi32(decimal, 8),
                            _mm256_set1_epi32(0x2C302E));
  return g;
}

// x / 10 and x % 10 for x < 10000 in 16-bit lanes: x·6554 is
// (x / 10)·65536 + 4·(x / 10) + 6554·(x % 10), so its high half is x / 10 and
// its low half, taken ten times, has x % 10 in its high half.
QELN_AVX2_STEP void DivideByTen(__m256i x, __m256i* tenths, __m256i* ones) {
  const __m256i factor = _mm256_set1_epi16(6554);
  *tenths = _mm256_mulhi_epu16(x, factor);
  *ones =
      _mm256_mulhi_epu16(_mm256_mullo_epi16(x, factor), _mm256_set1_epi16(10));
}

QELN_AVX2_STEP void StoreWords(__m128i words, char* out, size_t stride) {
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), words);
  _mm_storeh_pi(reinterpret_cast<__m64*>(out + stride),
                _mm_castsi128_ps(words));
}

}  // namespace

QELN_AVX2 bool WriteValueFieldWordsAvx2(const float (&values)[kValueLanes],
                                        char* out, size_t stride) {
  const ScaledEight a = ScaleEight(values), b = ScaleEight(values + 8);
  const __m256i n = _mm256_packs_epi32(a.integer_part, b.integer_part);
  const __m256i too_wide = _mm256_subs_epu16(n, _mm256_set1_epi16(9999));
  __m256i digit[4], tens, hundreds;
  DivideByTen(n, &tens, &digit[3]);
  DivideByTen(tens, &hundreds, &digit[2]);
  DivideByTen(hundreds, &digit[0], &digit[1]);
  const __m256i minus = _mm256_packs_epi32(a.minus, b.minus);

  const __m256i zero = _mm256_setzero_si256();
  __m256i lead[3];
  lead[0] = _mm256_cmpeq_epi16(digit[0], zero);
  lead[1] = _mm256_and_si256(lead[0], _mm256_cmpeq_epi16(digit[1], zero));
  lead[2] = _mm256_and_si256(lead[1], _mm256_cmpeq_epi16(digit[2], zero));
  const __m256i sign_place[3] = {_mm256_andnot_si256(lead[1], lead[0]),
                                 _mm256_andnot_si256(lead[2], lead[1]),
                                 lead[2]};
  const __m256i minus_too_wide = _mm256_andnot_si256(lead[0], minus);

  const __m256i zero_char = _mm256_set1_epi16('0');
  const __m256i space = _mm256_set1_epi16('0' - ' ');
  const __m256i sign = _mm256_and_si256(minus, _mm256_set1_epi16('-' - ' '));
  __m256i place[4];
  for (int k = 0; k < 3; ++k) {
    place[k] =
        _mm256_add_epi16(_mm256_sub_epi16(_mm256_add_epi16(digit[k], zero_char),
                                          _mm256_and_si256(lead[k], space)),
                         _mm256_and_si256(sign_place[k], sign));
  }
  place[3] = _mm256_add_epi16(digit[3], zero_char);

  // Two places a 16-bit lane, four a 32-bit lane, then the words.
  const __m256i first_two =
      _mm256_or_si256(place[0], _mm256_slli_epi16(place[1], 8));
  const __m256i last_two =
      _mm256_or_si256(place[2], _mm256_slli_epi16(place[3], 8));
  const __m256i head_a = _mm256_unpacklo_epi16(first_two, last_two);
  const __m256i head_b = _mm256_unpackhi_epi16(first_two, last_two);
  // Lanes 0, 1 | 4, 5 and 2, 3 | 6, 7; then the same of 8 to 15.
  const __m256i words[4] = {_mm256_unpacklo_epi32(head_a, a.tail),
                            _mm256_unpackhi_epi32(head_a, a.tail),
                            _mm256_unpacklo_epi32(head_b, b.tail),
                            _mm256_unpackhi_epi32(head_b, b.tail)};
  for (int h = 0; h < 2; ++h) {
    const __m256i first = words[2 * h], second = words[2 * h + 1];
    char* const eight = out + size_t(8 * h) * stride;
    StoreWords(_mm256_castsi256_si128(first), eight, stride);
    StoreWords(_mm256_castsi256_si128(second), eight + 2 * stride, stride);
    StoreWords(_mm256_extracti128_si256(first, 1), eight + 4 * stride, stride);
    StoreWords(_mm256_extracti128_si256(second, 1), eight + 6 * stride, stride);
  }
  const unsigned fits =
      unsigned(_mm256_movemask_epi8(_mm256_cmpeq_epi16(too_wide, zero)));
  return fits == 0xFFFFFFFFu && _mm256_movemask_epi8(minus_too_wide) == 0;
}

// __builtin_cpu_supports needs __builtin_cpu_init before main.
const bool kHasAvx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));

}  // namespace format::x86

#endif
