// The terms of the usual day numbers, 1 to 366, kept in the program as the
// bits DayNumberTermsOf gives them, so that no run computes them again: a
// one-year run would otherwise spend a sixth of its time on their five
// sines, cosines and tangents a day. Any other day number is computed.
//
// Examples:
//   TermsOfDayNumber(180)   the table's entry 180
//   TermsOfDayNumber(0)     DayNumberTermsOf(0), computed
//   TermsOfDayNumber(-7)    DayNumberTermsOf(-7), computed
#ifndef QELN_MODEL_DAY_NUMBER_TABLE_H_
#define QELN_MODEL_DAY_NUMBER_TABLE_H_

#include <cstdint>

#include "model/solar_geometry.h"

namespace model {
inline namespace QELN_FLOAT80_BACKEND {

/// DayNumberTermsOf(day_number), bit for bit.
DayNumberTerms TermsOfDayNumber(int16_t day_number);

}  // namespace QELN_FLOAT80_BACKEND
}  // namespace model

#endif  // QELN_MODEL_DAY_NUMBER_TABLE_H_
