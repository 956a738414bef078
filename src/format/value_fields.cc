// Sixteen value fields side by side.
//
// The steps are those of ValueFieldWord, lane by lane: |value|·10 rounded
// half up in double arithmetic, where it is exact (four values per step in
// two registers of two); the integer part as n·0.1 truncated in single
// arithmetic, which is exact for every n below 100000 because 0.1 rounded to
// single lies above 0.1 by less than the product's rounding can undo; the
// four integer digits by multiplications in 16-bit lanes (x / 10 as
// x·6554 >> 16, exact in the range used); then spaces and the minus in byte
// lanes, the point, decimal and comma in 32-bit lanes, and the two halves
// interleaved into words, which are stored from the registers. No step
// raises a floating-point flag but the inexact one: the model tests the
// others after its next day.
#include "format/value_fields.h"

#include <atomic>

#include "format/four_place_field.h"
#include "format/value_fields_x86.h"

#if defined(QELN_VALUE_FIELDS_X86)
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

bool WriteValueFieldWordsOneByOne(const float (&values)[kValueLanes], char* out,
                                  size_t stride) {
  bool misfit = false;
  for (int i = 0; i < kValueLanes; ++i) {
    StoreLowFirst(ValueFieldWord(values[i], &misfit), out + size_t(i) * stride);
  }
  return !misfit;
}

bool MakeValueFieldWords(const float (&values)[kValueLanes],
                         uint64_t (&words)[kValueLanes]) {
  char bytes[kValueLanes * sizeof(uint64_t)];
  const bool fits = WriteValueFieldWords(values, bytes, sizeof(uint64_t));
  for (int i = 0; i < kValueLanes; ++i) {
    words[i] = LoadLowFirst(bytes + size_t(i) * sizeof(uint64_t));
  }
  return fits;
}

#if defined(QELN_VALUE_FIELDS_X86)

namespace x86 {
namespace {

// Two values as doubles, taken in one 8-byte load: it is served by the
// store that wrote them however the caller stored them (a 16-byte load
// over two 8-byte stores would wait for them to reach the cache).
__m128d LoadPair(const float* values) {
  return _mm_cvtps_pd(_mm_castsi128_ps(
      _mm_loadl_epi64(reinterpret_cast<const __m128i*>(values))));
}

// One group of four values in 32-bit lanes: their integer parts (at most
// 10000), the point, decimal, comma and zero of their words, and the lanes
// that need a minus.
struct ScaledGroup {
  __m128i integer_part, tail, minus;
};

ScaledGroup ScaleGroup(const float* values) {
  const __m128d low = LoadPair(values), high = LoadPair(values + 2);
  ScaledGroup g;
  // The doubles' upper halves hold sign and exponent: unsigned above
  // 0x80000000 is negative and not a zero.
  const __m128i upper = _mm_castps_si128(_mm_shuffle_ps(
      _mm_castpd_ps(low), _mm_castpd_ps(high), _MM_SHUFFLE(3, 1, 3, 1)));
  g.minus = _mm_cmpgt_epi32(_mm_xor_si128(upper, _mm_set1_epi32(INT32_MIN)),
                            _mm_setzero_si128());
  const __m128d sign = _mm_set1_pd(-0.0);
  const __m128d ten = _mm_set1_pd(10.0), half = _mm_set1_pd(0.5);
  // The bound keeps the conversion in range, where it raises no flag.
  const __m128d limit = _mm_set1_pd(100000.0);
  const __m128d scaled_low = _mm_min_pd(
      _mm_add_pd(_mm_mul_pd(_mm_andnot_pd(sign, low), ten), half), limit);
  const __m128d scaled_high = _mm_min_pd(
      _mm_add_pd(_mm_mul_pd(_mm_andnot_pd(sign, high), ten), half), limit);
  const __m128i scaled = _mm_unpacklo_epi64(_mm_cvttpd_epi32(scaled_low),
                                            _mm_cvttpd_epi32(scaled_high));
  g.integer_part =
      _mm_cvttps_epi32(_mm_mul_ps(_mm_cvtepi32_ps(scaled), _mm_set1_ps(0.1f)));
  // integer_part < 2^15: the multiply-add of 16-bit halves is integer·10.
  const __m128i decimal =
      _mm_sub_epi32(scaled, _mm_madd_epi16(g.integer_part, _mm_set1_epi32(10)));
  // '.', '0' + decimal, ',' and a zero, the first in the lowest byte.
  g.tail = _mm_add_epi32(_mm_slli_epi32(decimal, 8), _mm_set1_epi32(0x2C302E));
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

// The eight bytes of a register's lower and upper halves at `out` and
// `out + stride`, in that order.
void StoreWords(__m128i words, char* out, size_t stride) {
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), words);
  _mm_storeh_pi(reinterpret_cast<__m64*>(out + stride),
                _mm_castsi128_ps(words));
}

}  // namespace

bool WriteValueFieldWordsSse2(const float (&values)[kValueLanes], char* out,
                              size_t stride) {
  ScaledGroup g[4];
  for (int i = 0; i < 4; ++i) g[i] = ScaleGroup(values + 4 * i);

  // Lanes 0 to 7 and 8 to 15 in 16 bits, then all sixteen in bytes. An
  // integer part above 9999 does not fit.
  const __m128i low_n = _mm_packs_epi32(g[0].integer_part, g[1].integer_part);
  const __m128i high_n = _mm_packs_epi32(g[2].integer_part, g[3].integer_part);
  const __m128i largest = _mm_set1_epi16(9999);
  const __m128i too_wide = _mm_or_si128(_mm_subs_epu16(low_n, largest),
                                        _mm_subs_epu16(high_n, largest));
  __m128i low_digits[4], high_digits[4];
  SplitDigits(low_n, low_digits);
  SplitDigits(high_n, high_digits);
  __m128i digit[4];
  for (int k = 0; k < 4; ++k) {
    digit[k] = _mm_packus_epi16(low_digits[k], high_digits[k]);
  }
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
  const __m128i minus_too_wide = _mm_andnot_si128(lead[0], minus);

  // A digit d is '0' + d; a leading zero is '0' - 16, a space, or, in the
  // minus's place, a space + 13.
  const __m128i zero_char = _mm_set1_epi8('0');
  const __m128i space = _mm_set1_epi8('0' - ' ');
  const __m128i sign = _mm_and_si128(minus, _mm_set1_epi8('-' - ' '));
  __m128i place[4];
  for (int k = 0; k < 3; ++k) {
    place[k] = _mm_add_epi8(_mm_sub_epi8(_mm_add_epi8(digit[k], zero_char),
                                         _mm_and_si128(lead[k], space)),
                            _mm_and_si128(sign_place[k], sign));
  }
  place[3] = _mm_add_epi8(digit[3], zero_char);

  // The four places of each lane in 32 bits, groups of four lanes, then
  // each lane's word: the places below its tail.
  const __m128i first_two_low = _mm_unpacklo_epi8(place[0], place[1]);
  const __m128i last_two_low = _mm_unpacklo_epi8(place[2], place[3]);
  const __m128i first_two_high = _mm_unpackhi_epi8(place[0], place[1]);
  const __m128i last_two_high = _mm_unpackhi_epi8(place[2], place[3]);
  const __m128i head[4] = {_mm_unpacklo_epi16(first_two_low, last_two_low),
                           _mm_unpackhi_epi16(first_two_low, last_two_low),
                           _mm_unpacklo_epi16(first_two_high, last_two_high),
                           _mm_unpackhi_epi16(first_two_high, last_two_high)};
  for (int i = 0; i < 4; ++i) {
    char* const group = out + size_t(4 * i) * stride;
    StoreWords(_mm_unpacklo_epi32(head[i], g[i].tail), group, stride);
    StoreWords(_mm_unpackhi_epi32(head[i], g[i].tail), group + 2 * stride,
               stride);
  }
  const int wide = _mm_movemask_epi8(_mm_cmpeq_epi16(too_wide, zero)) ^ 0xFFFF;
  return (wide | _mm_movemask_epi8(minus_too_wide)) == 0;
}

}  // namespace x86

namespace {

using WriteForm = bool (*)(const float (&)[kValueLanes], char*, size_t);

bool ChooseForm(const float (&values)[kValueLanes], char* out, size_t stride);

// The form is chosen at the first call, which then puts it here: each later
// call is one load and a jump, without the guard of a local static.
std::atomic<WriteForm> chosen_form{ChooseForm};

bool ChooseForm(const float (&values)[kValueLanes], char* out, size_t stride) {
  const WriteForm form = x86::HasAvx2() ? x86::WriteValueFieldWordsAvx2
                                        : x86::WriteValueFieldWordsSse2;
  chosen_form.store(form, std::memory_order_relaxed);
  return form(values, out, stride);
}

}  // namespace

bool WriteValueFieldWords(const float (&values)[kValueLanes], char* out,
                          size_t stride) {
  return chosen_form.load(std::memory_order_relaxed)(values, out, stride);
}

#else

bool WriteValueFieldWords(const float (&values)[kValueLanes], char* out,
                          size_t stride) {
  return WriteValueFieldWordsOneByOne(values, out, stride);
}

#endif

}  // namespace format
