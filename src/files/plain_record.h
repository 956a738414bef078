// The usual day record of a station file, taken from the reader's buffer in
// one step: a text field, then six number fields, each ended by a comma or a
// line end, all within one window of 64 bytes.
//
// What is taken is exactly what the field rules would take, which read every
// other record: a text with nothing to drop or trim (no control byte, no
// leading space, tab or quote, no trailing space), and numbers that are
// plain decimals of at most seven bytes, a minus included, converted as
// ToSingle(TextToNumber(field)) converts them. A line end is a CR, or in a
// Linux text file also an LF, with the byte that pairs with it, which must
// be in the data.
#ifndef QELN_FILES_PLAIN_RECORD_H_
#define QELN_FILES_PLAIN_RECORD_H_

#include <cstddef>
#include <string_view>

namespace files {

/// The bytes from the start of a record that ScanPlainRecord may read,
/// beyond the end of the data too (their values then do not matter).
inline constexpr std::size_t kPlainRecordReach = 64 + 16;

/// The number fields of the record.
inline constexpr int kPlainRecordNumbers = 6;

struct PlainRecord {
  std::string_view text;   // the first field, in the scanned bytes
  std::size_t length = 0;  // the bytes taken, the last line end included
};

/// Takes a text field and kPlainRecordNumbers number fields from the `size`
/// bytes of data at `at`, whose kPlainRecordReach bytes must be readable
/// (`lf_ends` for a Linux text file). The fields but the last end at
/// commas. False, with nothing set, for any other record, for one that does
/// not end within 64 bytes, and always where SSE2 is missing.
bool ScanPlainRecord(const unsigned char* at, std::size_t size, bool lf_ends,
                     PlainRecord* record, float* numbers);

}  // namespace files

#endif  // QELN_FILES_PLAIN_RECORD_H_
