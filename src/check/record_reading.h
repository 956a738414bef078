// The fields of one day of a run, as the reader cut them and as a run
// converts them: the seven fields that a run takes for the day, wherever
// the line ends fall.
#ifndef QELN_CHECK_RECORD_READING_H_
#define QELN_CHECK_RECORD_READING_H_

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

struct RecordReading {
  int64_t line = 0;  // where the day begins, counted as the reader counts
  int count = 0;     // the fields read, the one whose conversion failed too
  FieldSlot fields[kDayFields];
  std::string date;  // the first field's text (not kept in fields[0])
};

}  // namespace check

#endif  // QELN_CHECK_RECORD_READING_H_
