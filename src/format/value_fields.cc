// Sixteen value fields side by side.
//
// The steps are those of ValueFieldWord, lane by lane: |value|·10 rounded
// half up in double arithmetic, where it is exact (four values per step in
// two registers of two); the integer part as n·0.1 truncated in single
// arithmetic, which is exact for every n below 100000 because 0.1 rounded to
// single lies above 0.1 by less than the product's rounding can undo; the
// four integer digits by multiplications in 16-bit lanes (x / 10 as
// x·6554 >> 16, exact in the range used); then
// spaces and the minus in byte lanes, and the bytes interleaved into words.
#include "format/value_fields.h"

#include <cstring>

#include "format/four_place_field.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace format {

bool MakeValueFieldWordsOneByOne(const float (&values)[kValueLanes],
                                 uint64_t (&words)[kValueLanes]) {
  bool misfit = false;
  for (int i = 0; i < kValueLanes; ++i) {
    words[i] = ValueFieldWord(values[i], &misfit);
  }
  return !misfit;
}

#if defined(__SSE2__)

namespace {

// One group of four values: the scaled magnitudes below 100000 (as
// int32), their integer parts and decimals, and the lanes that need a minus.
struct ScaledGroup {
  __m128i integer_part, decimal, minus, too_wide;
};

ScaledGroup ScaleGroup(const float* values) {
  const __m128 v = _mm_loadu_ps(values);
  const __m128i bits = _mm_castps_si128(v);
  ScaledGroup g;
  // Unsigned bits above 0x80000000: negative, and not a zero.
  g.minus = _mm_cmpgt_epi32(_mm_xor_si128(bits, _mm_set1_epi32(INT32_MIN)),
                            _mm_setzero_si128());
  const __m128 magnitude =
      _mm_and_ps(v, _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF)));
  const __m128d ten = _mm_set1_pd(10.0), half = _mm_set1_pd(0.5);
  const __m128d limit = _mm_set1_pd(100000.0);
  __m128d low = _mm_cvtps_pd(magnitude);
  __m128d high = _mm_cvtps_pd(_mm_movehl_ps(magnitude, magnitude));
  low = _mm_min_pd(_mm_add_pd(_mm_mul_pd(low, ten), half), limit);
  high = _mm_min_pd(_mm_add_pd(_mm_mul_pd(high, ten), half), limit);
  const __m128i scaled =
      _mm_unpacklo_epi64(_mm_cvttpd_epi32(low), _mm_cvttpd_epi32(high));
  g.too_wide = _mm_cmpgt_epi32(scaled, _mm_set1_epi32(99999));
  g.integer_part =
      _mm_cvttps_epi32(_mm_mul_ps(_mm_cvtepi32_ps(scaled), _mm_set1_ps(0.1f)));
  // integer_part < 2^15: the multiply-add of 16-bit halves is integer·10.
  g.decimal =
      _mm_sub_epi32(scaled, _mm_madd_epi16(g.integer_part, _mm_set1_epi32(10)));
  return g;
}

// x / 10 and x % 10 for x < 10000 in 16-bit lanes: x·6554 is
// (x / 10)·65536 + 4·(x / 10) + 6554·(x % 10), so its high half is x / 10 and
// its low half, taken ten times, has x % 10 in its high half.
void DivideByTen(__m128i x, __m128i* tenths, __m128i* ones) {
  const __m128i factor = _mm_set1_epi16(6554);
  *tenths = _mm_mulhi_epu16(x, factor);
  *ones = _mm_mulhi_epu16(_mm_mullo_epi16(x, factor), _mm_set1_epi16(10));
}

// The four digits of integer parts below 10000 in 16-bit lanes, first digit
// (thousands) in digits[0].
void SplitDigits(__m128i n, __m128i (&digits)[4]) {
  __m128i tens, hundreds;
  DivideByTen(n, &tens, &digits[3]);
  DivideByTen(tens, &hundreds, &digits[2]);
  DivideByTen(hundreds, &digits[0], &digits[1]);
}

}  // namespace

bool MakeValueFieldWords(const float (&values)[kValueLanes],
                         uint64_t (&words)[kValueLanes]) {
  ScaledGroup g[4];
  for (int i = 0; i < 4; ++i) g[i] = ScaleGroup(values + 4 * i);
  __m128i misfit = _mm_or_si128(_mm_or_si128(g[0].too_wide, g[1].too_wide),
                                _mm_or_si128(g[2].too_wide, g[3].too_wide));

  // Lanes 0 to 7 and 8 to 15 in 16 bits, then all sixteen in bytes.
  __m128i low_digits[4], high_digits[4];
  SplitDigits(_mm_packs_epi32(g[0].integer_part, g[1].integer_part),
              low_digits);
  SplitDigits(_mm_packs_epi32(g[2].integer_part, g[3].integer_part),
              high_digits);
  __m128i digit[4];
  for (int k = 0; k < 4; ++k) {
    digit[k] = _mm_packus_epi16(low_digits[k], high_digits[k]);
  }
  const __m128i decimal =
      _mm_packus_epi16(_mm_packs_epi32(g[0].decimal, g[1].decimal),
                       _mm_packs_epi32(g[2].decimal, g[3].decimal));
  const __m128i minus =
      _mm_packs_epi16(_mm_packs_epi32(g[0].minus, g[1].minus),
                      _mm_packs_epi32(g[2].minus, g[3].minus));

  // Leading zeros of the first three places, and the place of the minus:
  // the last leading zero.
  const __m128i zero = _mm_setzero_si128();
  __m128i lead[3];
  lead[0] = _mm_cmpeq_epi8(digit[0], zero);
  lead[1] = _mm_and_si128(lead[0], _mm_cmpeq_epi8(digit[1], zero));
  lead[2] = _mm_and_si128(lead[1], _mm_cmpeq_epi8(digit[2], zero));
  const __m128i sign_place[3] = {_mm_andnot_si128(lead[1], lead[0]),
                                 _mm_andnot_si128(lead[2], lead[1]), lead[2]};
  // A minus in front of four digits needs a fifth place.
  misfit = _mm_or_si128(misfit, _mm_andnot_si128(lead[0], minus));

  const __m128i zero_char = _mm_set1_epi8('0');
  __m128i place[4];
  for (int k = 0; k < 3; ++k) {
    const __m128i space = _mm_and_si128(lead[k], _mm_set1_epi8('0' - ' '));
    const __m128i sign = _mm_and_si128(_mm_and_si128(sign_place[k], minus),
                                       _mm_set1_epi8('-' - ' '));
    place[k] = _mm_add_epi8(
        _mm_sub_epi8(_mm_add_epi8(digit[k], zero_char), space), sign);
  }
  place[3] = _mm_add_epi8(digit[3], zero_char);

  // Each lane's word: the four places, then point, decimal, comma and zero.
  const __m128i point_decimal_low =
      _mm_unpacklo_epi8(_mm_set1_epi8('.'), _mm_add_epi8(decimal, zero_char));
  const __m128i point_decimal_high =
      _mm_unpackhi_epi8(_mm_set1_epi8('.'), _mm_add_epi8(decimal, zero_char));
  const __m128i comma = _mm_set1_epi16(',');
  const __m128i tail[4] = {_mm_unpacklo_epi16(point_decimal_low, comma),
                           _mm_unpackhi_epi16(point_decimal_low, comma),
                           _mm_unpacklo_epi16(point_decimal_high, comma),
                           _mm_unpackhi_epi16(point_decimal_high, comma)};
  const __m128i first_two_low = _mm_unpacklo_epi8(place[0], place[1]);
  const __m128i last_two_low = _mm_unpacklo_epi8(place[2], place[3]);
  const __m128i first_two_high = _mm_unpackhi_epi8(place[0], place[1]);
  const __m128i last_two_high = _mm_unpackhi_epi8(place[2], place[3]);
  const __m128i head[4] = {_mm_unpacklo_epi16(first_two_low, last_two_low),
                           _mm_unpackhi_epi16(first_two_low, last_two_low),
                           _mm_unpacklo_epi16(first_two_high, last_two_high),
                           _mm_unpackhi_epi16(first_two_high, last_two_high)};
  for (int i = 0; i < 4; ++i) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(words + 4 * i),
                     _mm_unpacklo_epi32(head[i], tail[i]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(words + 4 * i + 2),
                     _mm_unpackhi_epi32(head[i], tail[i]));
  }
  return _mm_movemask_epi8(misfit) == 0;
}

#else

bool MakeValueFieldWords(const float (&values)[kValueLanes],
                         uint64_t (&words)[kValueLanes]) {
  return MakeValueFieldWordsOneByOne(values, words);
}

#endif

}  // namespace format
