// The plain record: a mask of the window's stops, made sixteen bytes at a
// time, gives every field end at once; then the six numbers are judged and
// converted side by side, two to an SSE2 register, with no branch on their
// digits, points or signs. Without SSE2 nothing is taken here, and every
// record goes to the field rules.
//
// For each number its eight bytes after the minus are taken (a DEL byte,
// neither a digit nor a stop, in the place of the ninth), with the bytes
// after the first point moved one down over it and a DEL moved into the top
// byte. The number is a plain decimal of at most seven bytes exactly when
// the first byte of these that is no digit is the first that may end the
// field (a comma; for the record's last number a control byte too), and it
// is neither the first byte nor the last. Its digits before the point are
// then the bytes both before the first point and before that end.
//
// The digits, with everything from that end on cleared, make M, the
// mantissa m times 10^(8 − digits); with p the digits before the point the
// value is M / 10^(8 − p), the same quotient as m / 10^d for d decimals. The
// product of M with the double nearest to 10^(p − 8) lies within 2^-52 of
// that quotient, relatively. With at most seven digits, m is below 2^24 and
// d at most 6, and then the quotient is never halfway between two singles
// (it would be M'/2^k with M' odd and of 25 bits, but it has at most 24
// where it is a binary fraction at all) nor within 2^-45 of such a point,
// relatively (m·2^k − M'·10^d is a whole number, not 0, and k ≥ 1 below
// 2^24). So the product rounds to the single that the field rule makes,
// ToSingle of the correctly rounded quotient.
#include "files/plain_record.h"

#if defined(__SSE2__)

#include <emmintrin.h>

#include <bit>
#include <cstdint>

namespace files {
namespace {

constexpr std::size_t kWindow = 64;

// ±10^(p − 8) for p from 0 to 8, then the same negative, at p + 9.
constexpr double kScales[] = {1e-8,  1e-7,  1e-6,  1e-5,  1e-4,  1e-3,
                              1e-2,  1e-1,  1,     -1e-8, -1e-7, -1e-6,
                              -1e-5, -1e-4, -1e-3, -1e-2, -1e-1, -1};
constexpr std::size_t kMinusScales = 9;

uint64_t MaskOf(__m128i bytes) {
  return static_cast<uint32_t>(_mm_movemask_epi8(bytes));
}

// Bit n for byte n of the window: a comma or a control byte (below 32).
[[gnu::always_inline]] inline uint64_t StopsOf(const unsigned char* at) {
  uint64_t stops = 0;
  for (int i = 0; i < 4; ++i) {
    const __m128i v =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * i));
    const __m128i control =
        _mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(31)), v);
    const __m128i comma = _mm_cmpeq_epi8(v, _mm_set1_epi8(','));
    stops |= MaskOf(_mm_or_si128(control, comma)) << (16 * i);
  }
  return stops;
}

// In each 64-bit lane, the bytes below its lowest byte of 0xff (all of them
// where it has none).
__m128i BelowFirst(__m128i marks) {
  const __m128i lowest =
      _mm_and_si128(marks, _mm_sub_epi64(_mm_setzero_si128(), marks));
  return _mm_sub_epi64(lowest, _mm_set1_epi64x(1));
}

// The n lowest bits set, for n from 0 to 64.
uint64_t LowBits(std::size_t n) {
  return n >= 64 ? ~uint64_t{0} : (uint64_t{1} << n) - 1;
}

}  // namespace

bool ScanPlainRecord(const unsigned char* at, std::size_t size, bool lf_ends,
                     PlainRecord* record, float* numbers) {
  constexpr int kCount = kPlainRecordNumbers;
  constexpr int kRegisters = kCount / 2;
  constexpr uint64_t kLastByte = uint64_t{1} << (kWindow - 1);
  const uint64_t stops = StopsOf(at) & LowBits(size < kWindow ? size : kWindow);
  std::size_t ends[kCount + 1];
  uint64_t later = stops;
  for (int i = 0; i < kCount; ++i) {
    ends[i] = static_cast<unsigned>(std::countr_zero(later | kLastByte));
    later &= later - 1;
  }
  // The record's last stop must be in the window: every field then ends at
  // the stop found for it.
  ends[kCount] = static_cast<unsigned>(std::countr_zero(later | kLastByte));
  const std::size_t last = ends[kCount];
  const std::size_t text_end = ends[0];
  bool bad = (later == 0) | (text_end == 0) | (at[0] == ' ') | (at[0] == '"') |
             (at[(text_end - 1) & (kWindow - 1)] == ' ') |
             (at[text_end] != ',');
  const unsigned char stop = at[last];
  const bool line_end = (stop == '\r') | ((stop == '\n') & lf_ends);
  bad |= (last >= size) | ((stop != ',') & (!line_end | (last + 1 >= size)));
  const std::size_t length =
      last + 1 + (line_end & (at[last + 1] == (stop ^ ('\r' ^ '\n'))));

  // Each number from the byte after its field's start, two to a register.
  const unsigned char* const numbers_at = at + 1;
  const __m128i ones = _mm_set1_epi8(-1);
  const __m128i first_and_top = _mm_set1_epi64x(0xff000000000000ff);
  const __m128i first_byte = _mm_set1_epi64x(0xff);
  // The top byte of each lane, and the lane of the record's last number.
  const __m128i del = _mm_set1_epi64x(int64_t{0x7f} << 56);
  const __m128i last_lane = _mm_set_epi64x(-1, 0);
  __m128i good = ones;
  __m128i fours[kRegisters];
  std::size_t scale[kCount];
  for (int r = 0; r < kRegisters; ++r) {
    const __m128i loaded = _mm_castpd_si128(_mm_loadh_pd(
        _mm_castsi128_pd(_mm_loadl_epi64(
            reinterpret_cast<const __m128i*>(numbers_at + ends[2 * r]))),
        reinterpret_cast<const double*>(numbers_at + ends[2 * r + 1])));
    // The lanes of negative numbers, and their bytes after the minus.
    const __m128i minus =
        _mm_sub_epi64(_mm_setzero_si128(),
                      _mm_and_si128(_mm_cmpeq_epi8(loaded, _mm_set1_epi8('-')),
                                    _mm_set1_epi64x(1)));
    const __m128i raw = _mm_or_si128(
        _mm_and_si128(minus, _mm_or_si128(_mm_srli_epi64(loaded, 8), del)),
        _mm_andnot_si128(minus, loaded));
    const __m128i before = BelowFirst(_mm_cmpeq_epi8(raw, _mm_set1_epi8('.')));
    const __m128i moved = _mm_or_si128(
        _mm_and_si128(raw, before),
        _mm_andnot_si128(before, _mm_or_si128(_mm_srli_epi64(raw, 8), del)));
    const __m128i offset = _mm_sub_epi8(moved, _mm_set1_epi8('0'));
    const __m128i digit =
        _mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8(9)), offset);
    const __m128i keep = BelowFirst(_mm_andnot_si128(digit, ones));
    __m128i field_end = _mm_cmpeq_epi8(moved, _mm_set1_epi8(','));
    if (r == kRegisters - 1) {
      const __m128i control =
          _mm_cmpeq_epi8(_mm_min_epu8(moved, _mm_set1_epi8(31)), moved);
      field_end = _mm_or_si128(field_end, _mm_and_si128(control, last_lane));
    }
    good = _mm_and_si128(good, _mm_cmpeq_epi8(keep, BelowFirst(field_end)));
    good = _mm_and_si128(
        good, _mm_cmpeq_epi8(_mm_and_si128(keep, first_and_top), first_byte));
    const __m128i counts = _mm_add_epi64(
        _mm_sad_epu8(
            _mm_and_si128(_mm_and_si128(before, keep), _mm_set1_epi8(1)),
            _mm_setzero_si128()),
        _mm_and_si128(minus, _mm_set1_epi64x(kMinusScales)));
    scale[2 * r] = static_cast<uint32_t>(_mm_cvtsi128_si32(counts));
    scale[2 * r + 1] = static_cast<uint32_t>(_mm_extract_epi16(counts, 4));
    // Pairs (the first digit times 10) and fours.
    const __m128i pairs =
        _mm_srli_epi16(_mm_mullo_epi16(_mm_and_si128(offset, keep),
                                       _mm_set1_epi16(10 * 256 + 1)),
                       8);
    fours[r] = _mm_madd_epi16(pairs, _mm_set1_epi32(100 + (1 << 16)));
  }
  if (bad | (_mm_movemask_epi8(good) != 0xffff)) return false;

  float values[kCount + 2];
  for (int r = 0; r < kRegisters; r += 2) {
    const __m128i eights = _mm_madd_epi16(
        _mm_packs_epi32(fours[r], fours[r + 1 < kRegisters ? r + 1 : r]),
        _mm_set1_epi32(10000 + (1 << 16)));
    const int i = 2 * r;
    const __m128 low = _mm_cvtpd_ps(_mm_mul_pd(
        _mm_cvtepi32_pd(eights),
        _mm_loadh_pd(_mm_load_sd(&kScales[scale[i]]), &kScales[scale[i + 1]])));
    __m128 four = low;
    if (r + 1 < kRegisters) {
      const __m128 high = _mm_cvtpd_ps(
          _mm_mul_pd(_mm_cvtepi32_pd(_mm_unpackhi_epi64(eights, eights)),
                     _mm_loadh_pd(_mm_load_sd(&kScales[scale[i + 2]]),
                                  &kScales[scale[i + 3]])));
      four = _mm_movelh_ps(low, high);
    }
    // A minus zero made +0.
    _mm_storeu_ps(values + i, _mm_add_ps(four, _mm_setzero_ps()));
  }
  record->text = {reinterpret_cast<const char*>(at), text_end};
  record->length = length;
  for (int i = 0; i < kCount; ++i) numbers[i] = values[i];
  return true;
}

}  // namespace files

#else

namespace files {

bool ScanPlainRecord(const unsigned char*, std::size_t, bool, PlainRecord*,
                     float*) {
  return false;
}

}  // namespace files

#endif
