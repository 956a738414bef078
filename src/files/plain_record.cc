// The plain record: masks of the window's stops, commas, points and
// disallowed bytes, made sixteen bytes at a time; the field ends taken from
// the stop mask, lowest first; every number's bytes checked against the
// masks at once; then each number converted on its own.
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

// Bit n of each mask stands for byte n of the window.
struct Masks {
  uint64_t stops;   // a comma or a control byte (below 32)
  uint64_t commas;  // a comma
  uint64_t points;  // .
  uint64_t minus;   // -
  uint64_t others;  // none of these and no digit
};

uint64_t Load8(const unsigned char* at) {
  uint64_t word;
  std::memcpy(&word, at, 8);
  if constexpr (std::endian::native == std::endian::big) {
    word = __builtin_bswap64(word);  // the first byte in the lowest bits
  }
  return word;
}

#if defined(__SSE2__)

uint64_t MaskOf(__m128i bytes) {
  return static_cast<uint16_t>(_mm_movemask_epi8(bytes));
}

Masks MasksOf(const unsigned char* at) {
  Masks m{};
  uint64_t allowed = 0;
  for (int i = 0; i < 4; ++i) {
    const __m128i v =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * i));
    const __m128i control =
        _mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(31)), v);
    const __m128i comma = _mm_cmpeq_epi8(v, _mm_set1_epi8(','));
    const __m128i offset = _mm_sub_epi8(v, _mm_set1_epi8('0'));
    const __m128i digit =
        _mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8(9)), offset);
    const __m128i point = _mm_cmpeq_epi8(v, _mm_set1_epi8('.'));
    const __m128i minus = _mm_cmpeq_epi8(v, _mm_set1_epi8('-'));
    const __m128i stop = _mm_or_si128(control, comma);
    const __m128i known =
        _mm_or_si128(_mm_or_si128(stop, digit), _mm_or_si128(point, minus));
    const int shift = 16 * i;
    m.stops |= MaskOf(stop) << shift;
    m.commas |= MaskOf(comma) << shift;
    m.points |= MaskOf(point) << shift;
    m.minus |= MaskOf(minus) << shift;
    allowed |= MaskOf(known) << shift;
  }
  m.others = ~allowed;
  return m;
}

#else

constexpr uint64_t kHighBits = 0x8080808080808080;

// The high bit of each byte of `v` that is zero, exactly (no sum carries
// into the next byte).
uint64_t ZeroBytes(uint64_t v) {
  return ~((((v & ~kHighBits) + ~kHighBits) | v)) & kHighBits;
}

// The eight high bits of a word's bytes, gathered into eight bits.
uint64_t Gather(uint64_t high_bits) {
  return ((high_bits >> 7) * 0x0102040810204080) >> 56;
}

Masks MasksOf(const unsigned char* at) {
  Masks m{};
  uint64_t allowed = 0;
  for (int i = 0; i < 8; ++i) {
    const uint64_t w = Load8(at + 8 * i);
    const uint64_t comma = ZeroBytes(w ^ (kOnes * ','));
    const uint64_t stop = ZeroBytes(w & (kOnes * 0xe0)) | comma;
    // A digit: high half 3, and low half at most 9 (adding 6 leaves the
    // high half 0).
    const uint64_t digit =
        ZeroBytes(((w & (kOnes * 0xf0)) ^ (kOnes * 0x30)) |
                  (((w & (kOnes * 0x0f)) + kOnes * 0x06) & (kOnes * 0xf0)));
    const uint64_t point = ZeroBytes(w ^ (kOnes * '.'));
    const uint64_t minus = ZeroBytes(w ^ (kOnes * '-'));
    const int shift = 8 * i;
    m.stops |= Gather(stop) << shift;
    m.commas |= Gather(comma) << shift;
    m.points |= Gather(point) << shift;
    m.minus |= Gather(minus) << shift;
    allowed |= Gather(stop | digit | point | minus) << shift;
  }
  m.others = ~allowed;
  return m;
}

#endif

// The n lowest bits set, for n from 0 to 64.
uint64_t LowBits(std::size_t n) {
  return n >= 64 ? ~uint64_t{0} : (uint64_t{1} << n) - 1;
}

// The bytes taken up to and with the stop at `end`: a comma, or a line end
// with the byte that pairs with it, which must be in the data; 0 for any
// other stop.
std::size_t PastStop(const unsigned char* at, std::size_t end, std::size_t size,
                     bool lf_ends) {
  const unsigned char stop = at[end];
  if (stop == ',') return end + 1;
  if (!(stop == '\r' || (stop == '\n' && lf_ends)) || end + 1 >= size) {
    return 0;
  }
  const unsigned char partner = stop == '\r' ? '\n' : '\r';
  return end + (at[end + 1] == partner ? 2 : 1);
}

// The number of `k` digits and points (1 to 8 bytes, at most one point) at
// `at`, `points` marking its point, as ToSingle(TextToNumber) converts it.
float NumberOf(const unsigned char* at, std::size_t k, uint64_t points,
               bool negative) {
  uint64_t digits = Load8(at) & (kOnes * 0x0f);
  std::ptrdiff_t decimals = 0;
  if (points != 0) {
    // The digits before the point move up into its byte, a leading zero
    // taking their place.
    const unsigned point = std::countr_zero(points);
    const uint64_t before = (uint64_t{1} << (8 * point)) - 1;
    digits = ((digits & before) << 8) | (digits & ~((before << 8) | 0xff));
    decimals = static_cast<std::ptrdiff_t>(k - 1 - point);
  }
  // The k digits behind leading zeros in a word of eight, the first one
  // lowest; then summed in pairs, fours and eights.
  uint64_t packed = digits << (8 * (8 - k));
  packed = (packed * (10 * 256 + 1)) >> 8;
  packed = ((packed & 0x00ff00ff00ff00ff) * (100 * 65536 + 1)) >> 16;
  const uint64_t mantissa =
      (((packed & 0x0000ffff0000ffff) * (10000 * (uint64_t{1} << 32) + 1)) >>
       32) &
      0xffffffff;
  return PlainDecimal{nullptr, mantissa, decimals, negative}.SingleValue();
}

// The text's value where it is a whole number of one to eight digits ended
// by a slash, a minus or the text's end (a date): no point, exponent, blank
// or type mark can follow, so TextToNumber gives these digits.
bool WholeNumberOf(const unsigned char* at, std::size_t size, uint64_t others,
                   uint64_t points, uint64_t minus, float* value) {
  const std::size_t n = std::countr_zero(
      ((others | points | minus) & LowBits(size)) | (uint64_t{1} << size));
  if (n == 0 || n > 8 || (n < size && at[n] != '/' && at[n] != '-')) {
    return false;
  }
  *value = NumberOf(at, n, 0, false);
  return true;
}

}  // namespace

bool ScanPlainRecord(const unsigned char* at, std::size_t size, bool lf_ends,
                     int count, PlainRecord* record, float* numbers) {
  if (count < 1 || count > kPlainRecordMaxNumbers) return false;
  const Masks m = MasksOf(at);
  const uint64_t stops = m.stops & LowBits(size < kWindow ? size : kWindow);
  // The first `count` stops end the text and all numbers but the last, and
  // must be commas; the next one ends the record.
  std::size_t ends[kPlainRecordMaxNumbers + 1];
  uint64_t later = stops;
  for (int i = 0; i <= count; ++i) {
    ends[i] = std::countr_zero(later);
    later &= later - 1;
  }
  const std::size_t last = ends[count];
  if (last >= kWindow) return false;
  const uint64_t commas = stops & ~later & ~(uint64_t{1} << last);
  if ((commas & ~m.commas) != 0) return false;
  const std::size_t length = PastStop(at, last, size, lf_ends);
  // The text: not empty, no leading space or quote (a tab or other control
  // byte is a stop), no trailing space.
  const std::size_t text_end = ends[0];
  if (length == 0 || text_end == 0 || at[0] == ' ' || at[0] == '"' ||
      at[text_end - 1] == ' ') {
    return false;
  }
  // The numbers: digits and points only, and a minus where one starts.
  const uint64_t starts = commas << 1;
  const uint64_t region = LowBits(last) & ~LowBits(text_end + 1);
  if (((m.others | (m.minus & ~starts)) & region) != 0) return false;
  float values[kPlainRecordMaxNumbers];
  for (int i = 1; i <= count; ++i) {
    const std::size_t start = ends[i - 1] + 1;
    const bool negative = (m.minus >> start) & 1;
    const std::size_t first = start + negative;
    const std::size_t k = ends[i] - first;  // digits and points
    const uint64_t points =
        (m.points >> first) & ((uint64_t{1} << (k & 15)) - 1);
    // One to eight bytes, at most one point, at least one digit.
    if (k - 1 >= 8 || (points & (points - 1)) != 0 || (k == 1 && points != 0)) {
      return false;
    }
    values[i - 1] = NumberOf(at + first, k, points, negative);
  }
  record->text = {reinterpret_cast<const char*>(at), text_end};
  record->text_value_known = WholeNumberOf(at, text_end, m.others, m.points,
                                           m.minus, &record->text_value);
  record->length = length;
  for (int i = 0; i < count; ++i) numbers[i] = values[i];
  return true;
}

}  // namespace files
