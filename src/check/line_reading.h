// The fields of one station-file line, as the reader cut them and as a run
// converts them.
#ifndef QELN_CHECK_LINE_READING_H_
#define QELN_CHECK_LINE_READING_H_

#include <cstdint>
#include <string>

#include "check/field_reading.h"

namespace check {

/// One field: how a run reads it, and its text where a finding shows it.
struct FieldSlot {
  FieldReading reading;
  std::string text;  // kept when the field is not a plain number
};

inline constexpr int kDayFields = 7;  // CalDate, DOY, Rs, Tx, Tn, U, Td

struct LineReading {
  int64_t line = 0;      // where the line begins, counted as the reader counts
  int count = 0;         // the fields read whole
  bool blank = false;    // one field of nothing but blanks
  bool hit_end = false;  // a further field met the end of the data (62)
  int too_long_error = 0;        // 5 or 14: a field outgrew the text storage
  FieldSlot fields[kDayFields];  // the first seven fields
  std::string date;          // the first field's text (not kept in fields[0])
  int unreadable_extra = 0;  // the first field past seven that raises an
                             // error when converted (its number from 1)
  FieldSlot extra;           // that field
};

}  // namespace check

#endif  // QELN_CHECK_LINE_READING_H_
