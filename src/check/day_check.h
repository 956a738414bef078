// The findings of one day of a run: its seven fields.
#ifndef QELN_CHECK_DAY_CHECK_H_
#define QELN_CHECK_DAY_CHECK_H_

#include "check/day_sequence.h"
#include "check/finding.h"
#include "check/record_reading.h"
#include "check/site_model.h"

namespace check {

/// The fields that are not plain numbers, the DOY against the date and the
/// day before, and the values a run takes without a word: Tx below Tn, Td
/// above Tx, a negative or too strong wind, a negative Rs or one above the
/// clear-sky radiation, temperatures out of range. `error` is the run-time
/// error with which a run's computation of the day stops, 0 when it
/// completes. A day that is not one line of the file (`in_line` false) has
/// no date of its own: its DOY is compared with nothing. A day of fewer
/// than seven fields, or one whose field a run cannot convert, has only its
/// fields judged. True when a finding tells that a run stops at this day.
bool CheckDay(const RecordReading& day, int error, bool in_line,
              SiteModel& site, DaySequence& sequence, FindingSink& sink);

/// The name of field `index` (from 0) of a day.
const char* DayFieldName(int index);

}  // namespace check

#endif  // QELN_CHECK_DAY_CHECK_H_
