// The plain record: a mask of the window's stops, made sixteen bytes at a
// time, gives every field end at once; then all numbers are read side by
// side, two to an SSE2 register where there is one, with no branch on their
// digits, points or signs, and judged together at the end. Where SSE2 is
// there, a quick scan first takes the usual record, whose numbers have at
// most seven bytes: their checks are made in the registers too, and their
// digits are summed four numbers at a time. What it refuses goes to the
// general scan, which alone decides what is refused.
//
// A number's bytes after its minus are read as a word of eight from its
// first byte on: the bytes after its first point (if any) taken one byte
// down over the point, then everything from the first byte that is no digit
// cleared. Its field of k bytes is a plain decimal exactly when these
// leading digits number k, or k − 1 with the point among the k bytes, and
// at least one. The eight digits make M, the mantissa times 10^(8 − digits);
// with p the digits before the point (all of them without one) the value is
// M / 10^(8 − p), the same quotient as the mantissa divided by 10^decimals.
// So the product of M with the double nearest to 10^(p − 8) rounds to the
// single that PlainDecimal::SingleValue makes wherever its product serves
// (see plain_decimal.h: a mantissa below 2^24 and at most six decimals,
// which holds for seven bytes or fewer). Numbers of eight bytes go by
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
constexpr std::size_t kMinusScales = 9;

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

// Bit n for byte n of the first eight: a digit.
uint64_t LeadingDigitsOf(const unsigned char* at) {
  const __m128i offset =
      _mm_sub_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)),
                   _mm_set1_epi8('0'));
  return MaskOf(
             _mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8(9)), offset)) &
         0xff;
}

// In each 64-bit lane, the bytes below its lowest byte of 0xff (all of them
// where it has none).
__m128i BelowFirst(__m128i marks) {
  const __m128i lowest =
      _mm_and_si128(marks, _mm_sub_epi64(_mm_setzero_si128(), marks));
  return _mm_sub_epi64(lowest, _mm_set1_epi64x(1));
}

// A number field: its bytes after the minus.
struct Field {
  std::size_t first;
  std::size_t k;
  bool negative;
};

// The scale of a number whose leading digits, once its first point is taken
// out, are `counts` >> 4, and whose bytes before that point are `counts` & 15
// (8 without one); `bad` set unless it is a plain decimal.
std::size_t ScaleOf(const Field& f, std::size_t counts, bool* bad) {
  const std::size_t before_point = counts & 15;
  const std::size_t leading_digits = counts >> 4;
  const bool point = before_point < f.k;
  *bad |= (leading_digits + point != f.k) | (leading_digits == 0);
  return (point ? before_point : f.k) + (f.negative ? kMinusScales : 0);
}

// The values of two numbers in the low half, as floats (see above); `bad`
// set unless both are plain decimals of one to eight bytes.
[[gnu::always_inline]] inline __m128 PairValues(const unsigned char* at,
                                                const Field& a, const Field& b,
                                                bool* bad) {
  const __m128i raw = _mm_castpd_si128(_mm_loadh_pd(
      _mm_castsi128_pd(
          _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at + a.first))),
      reinterpret_cast<const double*>(at + b.first)));
  const __m128i before = BelowFirst(_mm_cmpeq_epi8(raw, _mm_set1_epi8('.')));
  const __m128i moved =
      _mm_or_si128(_mm_and_si128(raw, before),
                   _mm_andnot_si128(before, _mm_srli_epi64(raw, 8)));
  const __m128i offset = _mm_sub_epi8(moved, _mm_set1_epi8('0'));
  const __m128i digit =
      _mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8(9)), offset);
  const __m128i keep = BelowFirst(_mm_andnot_si128(digit, _mm_set1_epi8(-1)));
  const __m128i counts =
      _mm_sad_epu8(_mm_or_si128(_mm_and_si128(before, _mm_set1_epi8(1)),
                                _mm_and_si128(keep, _mm_set1_epi8(16))),
                   _mm_setzero_si128());
  const std::size_t scale_a =
      ScaleOf(a, static_cast<uint32_t>(_mm_cvtsi128_si32(counts)), bad);
  const std::size_t scale_b =
      ScaleOf(b, static_cast<uint32_t>(_mm_extract_epi16(counts, 4)), bad);
  // Pairs (the first digit times 10), fours and eights.
  const __m128i pairs =
      _mm_srli_epi16(_mm_mullo_epi16(_mm_and_si128(offset, keep),
                                     _mm_set1_epi16(10 * 256 + 1)),
                     8);
  const __m128i fours = _mm_madd_epi16(pairs, _mm_set1_epi32(100 + (1 << 16)));
  const __m128i eights = _mm_madd_epi16(_mm_packs_epi32(fours, fours),
                                        _mm_set1_epi32(10000 + (1 << 16)));
  const __m128d scales =
      _mm_loadh_pd(_mm_load_sd(&kScales[scale_a]), &kScales[scale_b]);
  return _mm_cvtpd_ps(_mm_mul_pd(_mm_cvtepi32_pd(eights), scales));
}

// The values of kCount fields, a minus zero made +0 by the sum with +0.
template <int kCount>
[[gnu::always_inline]] inline void PutValues(const unsigned char* at,
                                             const Field* fields, bool* bad,
                                             float* values) {
  __m128 pairs[(kCount + 1) / 2];
  for (int i = 0; i < kCount; i += 2) {
    pairs[i / 2] =
        PairValues(at, fields[i], fields[i + 1 < kCount ? i + 1 : i], bad);
  }
  for (int i = 0; i < kCount; i += 4) {
    __m128 four = pairs[i / 2];
    if (i + 2 < kCount) four = _mm_movelh_ps(four, pairs[i / 2 + 1]);
    four = _mm_add_ps(four, _mm_setzero_ps());
    if (i + 4 <= kCount) {
      _mm_storeu_ps(values + i, four);
    } else {
      float put[4];
      _mm_storeu_ps(put, four);
      for (int j = 0; i + j < kCount; ++j) values[i + j] = put[j];
    }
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

uint64_t StopsOf(const unsigned char* at) {
  uint64_t stops = 0;
  for (int i = 0; i < 8; ++i) {
    const uint64_t w = Load8(at + 8 * i);
    const uint64_t stop =
        ZeroBytes(w & (kOnes * 0xe0)) | ZeroBytes(w ^ (kOnes * ','));
    stops |= Gather(stop) << (8 * i);
  }
  return stops;
}

uint64_t LeadingDigitsOf(const unsigned char* at) {
  return Gather(DigitBytes(Load8(at)));
}

// The bytes below the lowest byte of `high_bits` with its high bit set (all
// of them where there is none).
uint64_t BelowFirst(uint64_t high_bits) {
  return ((high_bits & -high_bits) >> 7) - 1;
}

struct Field {
  std::size_t first;
  std::size_t k;
  bool negative;
};

template <int kCount>
void PutValues(const unsigned char* at, const Field* fields, bool* bad,
               float* values) {
  for (int i = 0; i < kCount; ++i) {
    const Field& f = fields[i];
    const uint64_t raw = Load8(at + f.first);
    const uint64_t before = BelowFirst(ZeroBytes(raw ^ (kOnes * '.')));
    const uint64_t moved = (raw & before) | ((raw >> 8) & ~before);
    const uint64_t keep = BelowFirst(~DigitBytes(moved) & kHighBits);
    const std::size_t before_point = std::countr_one(before) / 8;
    const std::size_t leading_digits = std::countr_one(keep) / 8;
    const bool point = before_point < f.k;
    *bad |= (leading_digits + point != f.k) | (leading_digits == 0);
    const std::size_t scale =
        (point ? before_point : f.k) + (f.negative ? kMinusScales : 0);
    const double product =
        static_cast<double>(static_cast<int64_t>(
            EightDigitsValue(moved & keep & (kOnes * 0x0f)))) *
        kScales[scale];
    values[i] = static_cast<float>(product) + 0.0f;
  }
}

#endif

// The n lowest bits set, for n from 0 to 64.
uint64_t LowBits(std::size_t n) {
  return n >= 64 ? ~uint64_t{0} : (uint64_t{1} << n) - 1;
}

// The number of eight digits and points (at most one) at `at`, by
// PlainDecimal::SingleValue.
float ExactNumberAt(const unsigned char* at, bool negative) {
  uint64_t mantissa = 0;
  std::ptrdiff_t decimals = 0;
  for (std::ptrdiff_t i = 0; i < 8; ++i) {
    if (at[i] == '.') {
      decimals = 7 - i;
    } else {
      mantissa = mantissa * 10 + static_cast<uint64_t>(at[i] - '0');
    }
  }
  return PlainDecimal{nullptr, mantissa, decimals, negative}.SingleValue();
}

// The numbers of eight bytes after their minus, by ExactNumberAt, among the
// `count` that follow the first of `ends`.
[[gnu::noinline]] void PutLongNumbers(const unsigned char* at, uint64_t ends,
                                      int count, float* values) {
  for (int i = 0; i < count; ++i) {
    const std::size_t start = std::countr_zero(ends) + 1;
    ends &= ends - 1;
    const bool negative = at[start] == '-';
    if (std::countr_zero(ends) - start - negative == 8) {
      values[i] = ExactNumberAt(at + start + negative, negative);
    }
  }
}

// The record's text, its value where it is a whole number of one to eight
// digits ended by a slash, a minus or the text's end (a date: no point,
// exponent, blank or type mark can follow, so TextToNumber gives these
// digits), and the record's length.
[[gnu::always_inline]] inline void PutText(const unsigned char* at,
                                           std::size_t text_end,
                                           std::size_t length,
                                           PlainRecord* record) {
  std::size_t n = std::countr_one(LeadingDigitsOf(at));
  n = n < text_end ? n : text_end;
  record->text_value_known =
      (n != 0) & ((n == text_end) | (at[n] == '/') | (at[n] == '-'));
  const uint64_t date_digits = (Load8(at) & (kOnes * 0x0f))
                               << ((8 * (8 - n)) & 63);
  record->text_value =
      static_cast<float>(static_cast<int64_t>(EightDigitsValue(date_digits)));
  record->text = {reinterpret_cast<const char*>(at), text_end};
  record->length = length;
}

#if defined(__SSE2__)

// The quick scan of a record whose numbers have at most seven bytes, a
// minus among them, four numbers judged and converted in two registers. For
// each number its eight bytes after the minus are taken (a DEL byte, neither
// a digit nor a stop, in the place of the ninth), with the bytes after the
// first point moved one down over it and a DEL moved into the top byte. The
// number is a plain decimal of at most seven bytes exactly when the first byte
// of these that is no digit is the first that may end the field (a comma; for
// the record's last number a control byte too), and it is neither the first
// byte nor the last. Its digits before the point are then the bytes both before
// the first point and before that end. Anything else, a number of eight bytes
// too, is refused and left to the general scan.
template <int kCount>
[[gnu::always_inline]] inline bool ScanQuick(const unsigned char* at,
                                             std::size_t size, bool lf_ends,
                                             PlainRecord* record,
                                             float* numbers) {
  constexpr int kRegisters = (kCount + 1) / 2;
  constexpr int kLanes = 2 * kRegisters;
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

  // Each number from the byte after its field's start; a missing fourth
  // lane repeats the last number.
  const unsigned char* const numbers_at = at + 1;
  auto lane = [](int i) { return i < kCount ? i : kCount - 1; };
  const __m128i ones = _mm_set1_epi8(-1);
  const __m128i first_and_top = _mm_set1_epi64x(0xff000000000000ff);
  const __m128i first_byte = _mm_set1_epi64x(0xff);
  // The top byte of each lane, and the lane of the record's last number.
  const __m128i del = _mm_set1_epi64x(int64_t{0x7f} << 56);
  const __m128i last_lane = kCount % 2 == 0 ? _mm_set_epi64x(-1, 0) : ones;
  __m128i good = ones;
  __m128i fours[kRegisters];
  std::size_t scale[kLanes];
  for (int r = 0; r < kRegisters; ++r) {
    const __m128i loaded = _mm_castpd_si128(_mm_loadh_pd(
        _mm_castsi128_pd(_mm_loadl_epi64(
            reinterpret_cast<const __m128i*>(numbers_at + ends[lane(2 * r)]))),
        reinterpret_cast<const double*>(numbers_at + ends[lane(2 * r + 1)])));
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

  float values[2 * kLanes];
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
  PutText(at, text_end, length, record);
  for (int i = 0; i < kCount; ++i) numbers[i] = values[i];
  return true;
}

#endif

}  // namespace

template <int kCount>
[[gnu::noinline]] bool ScanPlainRecordGeneralOf(const unsigned char* at,
                                                std::size_t size, bool lf_ends,
                                                PlainRecord* record,
                                                float* numbers) {
  // The first kCount stops end the text and all numbers but the last; the
  // next one ends the record. Where the window holds fewer, its last byte
  // stands in for the missing ones, which the checks then refuse.
  constexpr uint64_t kLastByte = uint64_t{1} << (kWindow - 1);
  const uint64_t stops = StopsOf(at) & LowBits(size < kWindow ? size : kWindow);
  std::size_t ends[kCount + 1];
  uint64_t later = stops;
  for (int i = 0; i <= kCount; ++i) {
    ends[i] = static_cast<unsigned>(std::countr_zero(later | kLastByte));
    later &= later - 1;
  }
  const std::size_t last = ends[kCount];
  const std::size_t text_end = ends[0];
  // The text: not empty, no leading space or quote (a tab or other control
  // byte is a stop), no trailing space.
  bool bad = (text_end == 0) | (at[0] == ' ') | (at[0] == '"') |
             (at[(text_end - 1) & (kWindow - 1)] == ' ');
  // The record's end: a comma, or a line end with the byte that pairs with
  // it, which must be in the data; the stops before it commas.
  const unsigned char stop = at[last];
  const bool line_end = (stop == '\r') | ((stop == '\n') & lf_ends);
  bad |= (last >= size) | ((stop != ',') & (!line_end | (last + 1 >= size)));
  const std::size_t length =
      last + 1 + (line_end & (at[last + 1] == (stop ^ ('\r' ^ '\n'))));

  // Each number: one to eight bytes after its minus; eight go the exact way.
  Field fields[kCount];
  std::size_t lengths = 0;
  std::size_t long_ones = 0;
  for (int i = 0; i < kCount; ++i) {
    const std::size_t start = ends[i] + 1;
    bad |= at[ends[i]] != ',';
    fields[i].negative = at[start] == '-';
    fields[i].first = start + fields[i].negative;
    fields[i].k = ends[i + 1] - fields[i].first;
    lengths |= fields[i].k - 1;
    long_ones |= fields[i].k;
  }
  float values[kCount];
  PutValues<kCount>(at, fields, &bad, values);
  if (bad | (lengths >= 8)) return false;
  if (long_ones & 8) PutLongNumbers(at, stops & ~later, kCount, values);

  PutText(at, text_end, length, record);
  for (int i = 0; i < kCount; ++i) numbers[i] = values[i];
  return true;
}

template <int kCount>
bool ScanPlainRecordQuickOf(const unsigned char* at, std::size_t size,
                            bool lf_ends, PlainRecord* record, float* numbers) {
#if defined(__SSE2__)
  return ScanQuick<kCount>(at, size, lf_ends, record, numbers);
#else
  (void)at, (void)size, (void)lf_ends, (void)record, (void)numbers;
  return false;
#endif
}

template <int kCount>
bool ScanPlainRecordOf(const unsigned char* at, std::size_t size, bool lf_ends,
                       PlainRecord* record, float* numbers) {
#if defined(__SSE2__)
  if (ScanQuick<kCount>(at, size, lf_ends, record, numbers)) return true;
#endif
  return ScanPlainRecordGeneralOf<kCount>(at, size, lf_ends, record, numbers);
}

#define QELN_DEFINE_SCANS_OF(kCount)                                         \
  template bool ScanPlainRecordOf<kCount>(const unsigned char*, std::size_t, \
                                          bool, PlainRecord*, float*);       \
  template bool ScanPlainRecordQuickOf<kCount>(                              \
      const unsigned char*, std::size_t, bool, PlainRecord*, float*);        \
  template bool ScanPlainRecordGeneralOf<kCount>(                            \
      const unsigned char*, std::size_t, bool, PlainRecord*, float*);
QELN_DEFINE_SCANS_OF(1)
QELN_DEFINE_SCANS_OF(2)
QELN_DEFINE_SCANS_OF(3)
QELN_DEFINE_SCANS_OF(4)
QELN_DEFINE_SCANS_OF(5)
QELN_DEFINE_SCANS_OF(6)
QELN_DEFINE_SCANS_OF(7)
QELN_DEFINE_SCANS_OF(8)
#undef QELN_DEFINE_SCANS_OF

}  // namespace files
