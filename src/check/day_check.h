// The findings of one day: a line of seven fields.
#ifndef QELN_CHECK_DAY_CHECK_H_
#define QELN_CHECK_DAY_CHECK_H_

#include "check/day_sequence.h"
#include "check/finding.h"
#include "check/line_reading.h"
#include "check/site_model.h"

namespace check {

/// The fields that are not plain numbers, the DOY against the date and the
/// day before, and the values a run takes without a word: Tx below Tn, Td
/// above Tx, a negative or too strong wind, a negative Rs or one above the
/// clear-sky radiation, temperatures out of range.
void CheckDay(const LineReading& day, SiteModel& site, DaySequence& sequence,
              FindingSink& sink);

/// The name of field `index` (from 0) of a day.
const char* DayFieldName(int index);

}  // namespace check

#endif  // QELN_CHECK_DAY_CHECK_H_
