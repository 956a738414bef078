// The usual record of a station file, taken from the reader's buffer in one
// step: a text field, then number fields, each ended by a comma or a line
// end, all within one window of 64 bytes.
//
// The field ends are found for the whole window at once (a mask of its
// commas and control bytes, sixteen bytes at a time where SSE2 is there,
// eight elsewhere), so that the numbers, read eight bytes at a time, do not
// wait for each other. What is taken is exactly what the field rules would
// take: a text with nothing to drop or trim (no control byte, no leading
// space, tab or quote, no trailing space), and numbers that are plain
// decimals of at most eight characters after the sign, converted as
// ToSingle(TextToNumber(field)) converts them. A line end is a CR, or in a
// Linux text file also an LF, with the byte that pairs with it, which must
// be in the data. Anything else is left to the field rules.
#ifndef QELN_FILES_PLAIN_RECORD_H_
#define QELN_FILES_PLAIN_RECORD_H_

#include <cstddef>
#include <string_view>

namespace files {

/// The bytes from the start of a record that ScanPlainRecord may read,
/// beyond the end of the data too (their values then do not matter).
inline constexpr std::size_t kPlainRecordReach = 64 + 16;

/// The most number fields a record may have.
inline constexpr int kPlainRecordMaxNumbers = 8;

struct PlainRecord {
  std::string_view text;   // the first field, in the scanned bytes, whose
                           // kPlainRecordReach bytes are readable
  std::size_t length = 0;  // the bytes taken, the last line end included
  // ToSingle(TextToNumber(text)), where the text is a whole number of up to
  // eight digits ended by "/", "-" or the text's end (a date such as
  // 6/29/98 or 2015-01-01); other texts are left to TextToNumber.
  bool text_value_known = false;
  float text_value = 0;
};

/// Takes a text field and kCount (1 to 8) number fields from the `size`
/// bytes of data at `at`, whose kPlainRecordReach bytes must be readable
/// (`lf_ends` for a Linux text file). The fields but the last end at
/// commas. False, with nothing set, for any other record and for one that
/// does not end within 64 bytes.
template <int kCount>
bool ScanPlainRecordOf(const unsigned char* at, std::size_t size, bool lf_ends,
                       PlainRecord* record, float* numbers);

/// The two ways ScanPlainRecordOf takes a record, for the tests that hold
/// them against each other: the quick one, for numbers of at most seven
/// bytes after their minus, which refuses whatever it is not sure of (and
/// everything where SSE2 is missing), and the general one, which the quick
/// one's refusals go to.
template <int kCount>
bool ScanPlainRecordQuickOf(const unsigned char* at, std::size_t size,
                            bool lf_ends, PlainRecord* record, float* numbers);
template <int kCount>
bool ScanPlainRecordGeneralOf(const unsigned char* at, std::size_t size,
                              bool lf_ends, PlainRecord* record,
                              float* numbers);

/// ScanPlainRecordOf for `count` number fields; false for a count outside
/// 1 to 8.
inline bool ScanPlainRecord(const unsigned char* at, std::size_t size,
                            bool lf_ends, int count, PlainRecord* record,
                            float* numbers) {
  switch (count) {
    case 1:
      return ScanPlainRecordOf<1>(at, size, lf_ends, record, numbers);
    case 2:
      return ScanPlainRecordOf<2>(at, size, lf_ends, record, numbers);
    case 3:
      return ScanPlainRecordOf<3>(at, size, lf_ends, record, numbers);
    case 4:
      return ScanPlainRecordOf<4>(at, size, lf_ends, record, numbers);
    case 5:
      return ScanPlainRecordOf<5>(at, size, lf_ends, record, numbers);
    case 6:
      return ScanPlainRecordOf<6>(at, size, lf_ends, record, numbers);
    case 7:
      return ScanPlainRecordOf<7>(at, size, lf_ends, record, numbers);
    case 8:
      return ScanPlainRecordOf<8>(at, size, lf_ends, record, numbers);
    default:
      return false;
  }
}

}  // namespace files

#endif  // QELN_FILES_PLAIN_RECORD_H_
