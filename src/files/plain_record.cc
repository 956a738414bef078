// The plain record: masks of the window's stops, number bytes, points and
// minus signs, made sixteen bytes at a time; the field ends taken from the
// stop mask, lowest first; every byte of the numbers checked against the
// masks at once; then all numbers converted side by side, with no branch on
// their digits, points or signs.
//
// A number's conversion: its eight bytes from the first digit (or point)
// on, the digits after a point taken one byte down over it, everything from
// the first byte that is then no digit on cleared. These eight digits make
// M, the number's mantissa times 10^(8 − its digits), and with p the digits
// before the point (all of them without one) the value is M / 10^(8 − p):
// the same quotient as the mantissa divided by 10^decimals, so that the
// product of M with the double nearest to 10^(p − 8) rounds to the single
// that PlainDecimal::SingleValue makes wherever its product serves (see
// plain_decimal.h: the mantissa below 2^24 and at most six decimals, which
// holds for seven bytes or fewer). Numbers of eight bytes go by
// PlainDecimal::SingleValue itself.
#include "files/plain_record.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "files/plain_decimal.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace files {
namespace {

constexpr std::size_t kWindow = 64;
constexpr uint64_t kOnes = 0x0101010101010101;

// ±10^(p − 8) for p from 0 to 8, then the same negative, at p + 9.
constexpr double kScales[] = {1e-8,  1e-7,  1e-6,  1e-5,  1e-4,  1e-3,
                              1e-2,  1e-1,  1,     -1e-8, -1e-7, -1e-6,
                              -1e-5, -1e-4, -1e-3, -1e-2, -1e-1, -1};

// Bit n of each mask stands for byte n of the window.
struct Masks {
  uint64_t stops;    // a comma or a control byte (below 32)
  uint64_t numeric;  // a comma, minus, point or digit
  uint64_t points;   // .
  uint64_t minus;    // -
};

uint64_t Load8(const unsigned char* at) {
  uint64_t word;
  std::memcpy(&word, at, 8);
  if constexpr (std::endian::native == std::endian::big) {
    word = __builtin_bswap64(word);  // the first byte in the lowest bits
  }
  return word;
}

// The value of the eight digits in the low halves of the bytes of `digits`,
// the first digit lowest: summed in pairs, fours and eights.
uint64_t EightDigitsValue(uint64_t digits) {
  digits = (digits * (10 * 256 + 1)) >> 8;
  digits = ((digits & 0x00ff00ff00ff00ff) * (100 * 65536 + 1)) >> 16;
  return (((digits & 0x0000ffff0000ffff) * (10000 * (uint64_t{1} << 32) + 1)) >>
          32) &
         0xffffffff;
}

#if defined(__SSE2__)

uint64_t MaskOf(__m128i bytes) {
  return static_cast<uint16_t>(_mm_movemask_epi8(bytes));
}

[[gnu::always_inline]] inline Masks MasksOf(const unsigned char* at) {
  Masks m{};
  for (int i = 0; i < 4; ++i) {
    const __m128i v =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * i));
    const __m128i control =
        _mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(31)), v);
    const __m128i comma = _mm_cmpeq_epi8(v, _mm_set1_epi8(','));
    // ',' to '9' (0x2c to 0x39), but for the '/' among them.
    const __m128i offset = _mm_sub_epi8(v, _mm_set1_epi8(','));
    const __m128i range =
        _mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8('9' - ',')), offset);
    const __m128i slash = _mm_cmpeq_epi8(v, _mm_set1_epi8('/'));
    const int shift = 16 * i;
    m.stops |= MaskOf(_mm_or_si128(control, comma)) << shift;
    m.numeric |= MaskOf(_mm_andnot_si128(slash, range)) << shift;
    m.points |= MaskOf(_mm_cmpeq_epi8(v, _mm_set1_epi8('.'))) << shift;
    m.minus |= MaskOf(_mm_cmpeq_epi8(v, _mm_set1_epi8('-'))) << shift;
  }
  return m;
}

// In each 64-bit lane, the bytes below its lowest byte of 0xff (all of them
// where it has none).
__m128i BelowFirst(__m128i marks) {
  const __m128i lowest =
      _mm_and_si128(marks, _mm_sub_epi64(_mm_setzero_si128(), marks));
  return _mm_sub_epi64(lowest, _mm_set1_epi64x(1));
}

// The values of `count` numbers whose digits start at at + firsts[i]; the
// scales' index is `signs[i]` (0 or 9) plus the digits before the point.
template <int kCount>
[[gnu::always_inline]] inline void NumberValues(const unsigned char* at,
                                                const std::size_t* firsts,
                                                const std::size_t* signs,
                                                float* values) {
  constexpr int kPairs = (kCount + 1) / 2;
  __m128i fours[kPairs];
  double scales[kPairs][2];
  for (int i = 0; i < kPairs; ++i) {
    const std::size_t a = firsts[2 * i];
    const std::size_t b = firsts[2 * i + 1 < kCount ? 2 * i + 1 : 2 * i];
    const __m128i raw = _mm_castpd_si128(_mm_loadh_pd(
        _mm_castsi128_pd(
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at + a))),
        reinterpret_cast<const double*>(at + b)));
    const __m128i before = BelowFirst(_mm_cmpeq_epi8(raw, _mm_set1_epi8('.')));
    const __m128i moved =
        _mm_or_si128(_mm_and_si128(raw, before),
                     _mm_andnot_si128(before, _mm_srli_epi64(raw, 8)));
    const __m128i offset = _mm_sub_epi8(moved, _mm_set1_epi8('0'));
    const __m128i digit =
        _mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8(9)), offset);
    const __m128i keep = BelowFirst(_mm_andnot_si128(digit, _mm_set1_epi8(-1)));
    const __m128i digits = _mm_and_si128(offset, keep);
    const __m128i whole = _mm_sad_epu8(
        _mm_and_si128(_mm_and_si128(before, keep), _mm_set1_epi8(1)),
        _mm_setzero_si128());
    // Pairs (the first digit times 10), then fours.
    const __m128i pairs = _mm_srli_epi16(
        _mm_mullo_epi16(digits, _mm_set1_epi16(10 * 256 + 1)), 8);
    fours[i] = _mm_madd_epi16(pairs, _mm_set1_epi32(100 + (1 << 16)));
    scales[i][0] =
        kScales[signs[2 * i] + static_cast<unsigned>(_mm_cvtsi128_si32(whole))];
    scales[i][1] = kScales[signs[2 * i + 1 < kCount ? 2 * i + 1 : 2 * i] +
                           static_cast<unsigned>(_mm_extract_epi16(whole, 4))];
  }
  // Eights, four numbers to a register; then the products, rounded to
  // single precision, with a minus zero made +0 by the sum with +0.
  for (int i = 0; i < kPairs; i += 2) {
    const __m128i eights = _mm_madd_epi16(
        _mm_packs_epi32(fours[i], i + 1 < kPairs ? fours[i + 1] : fours[i]),
        _mm_set1_epi32(10000 + (1 << 16)));
    const __m128 low = _mm_cvtpd_ps(
        _mm_mul_pd(_mm_cvtepi32_pd(eights), _mm_loadu_pd(scales[i])));
    __m128 both = low;
    if (i + 1 < kPairs) {
      const __m128 high = _mm_cvtpd_ps(
          _mm_mul_pd(_mm_cvtepi32_pd(_mm_shuffle_epi32(eights, 0xee)),
                     _mm_loadu_pd(scales[i + 1])));
      both = _mm_movelh_ps(low, high);
    }
    both = _mm_add_ps(both, _mm_setzero_ps());
    float four[4];
    _mm_storeu_ps(four, both);
    for (int j = 0; j < 4 && 2 * i + j < kCount; ++j)
      values[2 * i + j] = four[j];
  }
}

#else

constexpr uint64_t kHighBits = 0x8080808080808080;

// The high bit of each byte of `v` that is zero, exactly (no sum carries
// into the next byte).
uint64_t ZeroBytes(uint64_t v) {
  return ~((((v & ~kHighBits) + ~kHighBits) | v)) & kHighBits;
}

// The high bit of each byte of `w` that is a digit: high half 3, and low
// half at most 9 (adding 6 leaves the high half 0).
uint64_t DigitBytes(uint64_t w) {
  return ZeroBytes(((w & (kOnes * 0xf0)) ^ (kOnes * 0x30)) |
                   (((w & (kOnes * 0x0f)) + kOnes * 0x06) & (kOnes * 0xf0)));
}

// The eight high bits of a word's bytes, gathered into eight bits.
uint64_t Gather(uint64_t high_bits) {
  return ((high_bits >> 7) * 0x0102040810204080) >> 56;
}

[[gnu::always_inline]] inline Masks MasksOf(const unsigned char* at) {
  Masks m{};
  for (int i = 0; i < 8; ++i) {
    const uint64_t w = Load8(at + 8 * i);
    const uint64_t comma = ZeroBytes(w ^ (kOnes * ','));
    const uint64_t stop = ZeroBytes(w & (kOnes * 0xe0)) | comma;
    const uint64_t point = ZeroBytes(w ^ (kOnes * '.'));
    const uint64_t minus = ZeroBytes(w ^ (kOnes * '-'));
    const int shift = 8 * i;
    m.stops |= Gather(stop) << shift;
    m.numeric |= Gather(comma | DigitBytes(w) | point | minus) << shift;
    m.points |= Gather(point) << shift;
    m.minus |= Gather(minus) << shift;
  }
  return m;
}

// The bytes below the lowest byte of `high_bits` with its high bit set (all
// of them where there is none).
uint64_t BelowFirst(uint64_t high_bits) {
  return ((high_bits & -high_bits) >> 7) - 1;
}

template <int kCount>
void NumberValues(const unsigned char* at, const std::size_t* firsts,
                  const std::size_t* signs, float* values) {
  for (int i = 0; i < kCount; ++i) {
    const uint64_t raw = Load8(at + firsts[i]);
    const uint64_t point = ZeroBytes(raw ^ (kOnes * '.'));
    const uint64_t before = BelowFirst(point);
    const uint64_t moved = (raw & before) | ((raw >> 8) & ~before);
    const uint64_t other = ~DigitBytes(moved) & kHighBits;
    const uint64_t digits = moved & BelowFirst(other) & (kOnes * 0x0f);
    const std::size_t whole = std::countr_zero(point | other) / 8;
    const double product =
        static_cast<double>(static_cast<int64_t>(EightDigitsValue(digits))) *
        kScales[signs[i] + whole];
    values[i] = static_cast<float>(product) + 0.0f;
  }
}

#endif

// The n lowest bits set, for n from 0 to 64.
uint64_t LowBits(std::size_t n) {
  return n >= 64 ? ~uint64_t{0} : (uint64_t{1} << n) - 1;
}

// The number of `k` (1 to 8) digits and points (at most one) at `at`, by
// PlainDecimal::SingleValue.
float ExactNumberAt(const unsigned char* at, std::size_t k, bool negative) {
  uint64_t mantissa = 0;
  std::ptrdiff_t decimals = 0;
  for (std::size_t i = 0; i < k; ++i) {
    if (at[i] == '.') {
      decimals = static_cast<std::ptrdiff_t>(k - 1 - i);
    } else {
      mantissa = mantissa * 10 + (at[i] - '0');
    }
  }
  return PlainDecimal{nullptr, mantissa, decimals, negative}.SingleValue();
}

// The numbers of eight bytes after their minus, by ExactNumberAt, among the
// `count` that follow the window's first stop.
[[gnu::noinline]] void PutLongNumbers(const unsigned char* at, uint64_t stops,
                                      int count, float* values) {
  for (int i = 0; i < count; ++i) {
    const std::size_t start = std::countr_zero(stops) + 1;
    stops &= stops - 1;
    const std::size_t end = std::countr_zero(stops);
    const bool negative = at[start] == '-';
    if (end - start - negative == 8) {
      values[i] = ExactNumberAt(at + start + negative, 8, negative);
    }
  }
}

template <int kCount>
bool ScanRecord(const unsigned char* at, std::size_t size, bool lf_ends,
                PlainRecord* record, float* numbers) {
  const Masks m = MasksOf(at);
  // The first kCount stops end the text and all numbers but the last; the
  // next one ends the record. Where the window holds fewer, its last byte
  // stands in for the missing ones, which the checks then refuse.
  constexpr uint64_t kLastByte = uint64_t{1} << (kWindow - 1);
  const uint64_t stops = m.stops & LowBits(size < kWindow ? size : kWindow);
  std::size_t ends[kCount + 1];
  uint64_t later = stops;
  for (int i = 0; i <= kCount; ++i) {
    ends[i] = static_cast<unsigned>(std::countr_zero(later | kLastByte));
    later &= later - 1;
  }
  const std::size_t last = ends[kCount];
  const std::size_t text_end = ends[0];
  // From the text's end to the last stop only commas (as the stops there),
  // digits, points, and a minus where a number starts; no number with two
  // points (the borrow of the subtraction finds each point's next point or
  // end), none with a point and no digit.
  const uint64_t ends_mask = stops & ~later;
  const uint64_t starts = (ends_mask & LowBits(last)) << 1;
  const uint64_t numbers_region = LowBits(last) & ~LowBits(text_end);
  const uint64_t points = m.points & numbers_region;
  const uint64_t marks = points | ends_mask;
  const uint64_t next_marks = marks & ~(marks - (points << 1));
  const uint64_t lone_points =
      points & ((starts | (m.minus & starts) << 1)) & (ends_mask >> 1);
  const uint64_t bad_bytes =
      ((~m.numeric | (m.minus & ~starts)) & numbers_region) |
      (next_marks & points) | lone_points;
  // The text: not empty, no leading space or quote (a tab or other control
  // byte is a stop), no trailing space.
  bool bad = (bad_bytes != 0) | (text_end == 0) | (at[0] == ' ') |
             (at[0] == '"') | (at[(text_end - 1) & (kWindow - 1)] == ' ');
  // The record's end: a comma, or a line end with the byte that pairs with
  // it, which must be in the data.
  const unsigned char stop = at[last];
  const bool line_end = (stop == '\r') | ((stop == '\n') & lf_ends);
  bad |= (last >= size) | ((stop != ',') & (!line_end | (last + 1 >= size)));
  const std::size_t length =
      last + 1 + (line_end & (at[last + 1] == (stop ^ ('\r' ^ '\n'))));

  // Each number: one to eight bytes after its minus; eight go the exact way.
  std::size_t firsts[kCount];
  std::size_t signs[kCount];
  std::size_t lengths = 0;
  std::size_t long_ones = 0;
  for (int i = 0; i < kCount; ++i) {
    const std::size_t start = ends[i] + 1;
    const bool negative = at[start] == '-';
    firsts[i] = start + negative;
    signs[i] = 9 * negative;
    const std::size_t k = ends[i + 1] - firsts[i];
    lengths |= k - 1;
    long_ones |= k;
  }
  if (bad | (lengths >= 8)) return false;
  float values[kCount];
  NumberValues<kCount>(at, firsts, signs, values);
  if (long_ones & 8) PutLongNumbers(at, ends_mask, kCount, values);

  // The text's value where it is a whole number of one to eight digits ended
  // by a slash, a minus or the text's end (a date): no point, exponent, blank
  // or type mark can follow, so TextToNumber gives these digits.
  const uint64_t non_digits = ~m.numeric | m.points | m.minus;
  const std::size_t n = static_cast<unsigned>(std::countr_zero(
      (non_digits & LowBits(text_end)) | (uint64_t{1} << text_end)));
  record->text_value_known =
      (n - 1 < 8) & ((n == text_end) | (at[n] == '/') | (at[n] == '-'));
  const uint64_t date_digits = (Load8(at) & (kOnes * 0x0f))
                               << ((8 * (8 - n)) & 63);
  record->text_value =
      static_cast<float>(static_cast<int64_t>(EightDigitsValue(date_digits)));
  record->text = {reinterpret_cast<const char*>(at), text_end};
  record->length = length;
  for (int i = 0; i < kCount; ++i) numbers[i] = values[i];
  return true;
}

}  // namespace

bool ScanPlainRecord(const unsigned char* at, std::size_t size, bool lf_ends,
                     int count, PlainRecord* record, float* numbers) {
  switch (count) {
    case 1:
      return ScanRecord<1>(at, size, lf_ends, record, numbers);
    case 2:
      return ScanRecord<2>(at, size, lf_ends, record, numbers);
    case 3:
      return ScanRecord<3>(at, size, lf_ends, record, numbers);
    case 4:
      return ScanRecord<4>(at, size, lf_ends, record, numbers);
    case 5:
      return ScanRecord<5>(at, size, lf_ends, record, numbers);
    case 6:
      return ScanRecord<6>(at, size, lf_ends, record, numbers);
    case 7:
      return ScanRecord<7>(at, size, lf_ends, record, numbers);
    case 8:
      return ScanRecord<8>(at, size, lf_ends, record, numbers);
    default:
      return false;
  }
}

}  // namespace files
