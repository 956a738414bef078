// The table of the day numbers' terms, from its bit patterns.
#include "model/day_number_table.h"

#include <bit>

#include "model/float80_constants.h"

namespace model {
inline namespace QELN_FLOAT80_BACKEND {
namespace {

// Singles are kept as 32-bit patterns and extended values as significand with sign and exponent,
// so that reading an entry back rounds nothing.
struct DayNumberTermBits {
  uint32_t inverse_distance, declination;
  constants::Bits80 tan_declination, sin_declination, cos_declination;
};

constexpr DayNumberTermBits kTable[366] = {
#include "model/day_number_table.inc"
};

Float80 Of(constants::Bits80 b) {
  return Float80::FromBits(b.significand, b.sign_exponent);
}

}  // namespace

DayNumberTerms TermsOfDayNumber(int16_t day_number) {
  if (day_number < 1 || day_number > 366) {
    return DayNumberTermsOf<FaultChecks::kEndOfPass>(day_number);
  }
  // Entry 0 holds day 1 and entry 365 holds day 366. The range test above must come first, since
  // day number 0 would index −1.
  const DayNumberTermBits& b = kTable[day_number - 1];
  return {std::bit_cast<float>(b.inverse_distance),
          std::bit_cast<float>(b.declination), Of(b.tan_declination),
          Of(b.sin_declination), Of(b.cos_declination)};
}

}  // namespace QELN_FLOAT80_BACKEND
}  // namespace model
