// The table of the day numbers' terms against DayNumberTermsOf, computed
// again on the machine at hand: every entry, both forms of the arithmetic,
// and the day numbers beside the table.
#include "model/day_number_table.h"

#include <gtest/gtest.h>

#include <cstring>

namespace model {
namespace {

bool SameBits(const DayNumberTerms& a, const DayNumberTerms& b) {
  return std::memcmp(&a.InverseDistance, &b.InverseDistance, 4) == 0 &&
         std::memcmp(&a.Declination, &b.Declination, 4) == 0 &&
         a.tan_declination.significand() == b.tan_declination.significand() &&
         a.tan_declination.sign_exponent() ==
             b.tan_declination.sign_exponent() &&
         a.sin_declination.significand() == b.sin_declination.significand() &&
         a.sin_declination.sign_exponent() ==
             b.sin_declination.sign_exponent() &&
         a.cos_declination.significand() == b.cos_declination.significand() &&
         a.cos_declination.sign_exponent() == b.cos_declination.sign_exponent();
}

TEST(DayNumberTableTest, EveryDayNumberAsComputed) {
  for (int n = -400; n <= 800; ++n) {
    const auto day_number = static_cast<int16_t>(n);
    const DayNumberTerms kept = TermsOfDayNumber(day_number);
    EXPECT_TRUE(
        SameBits(kept, DayNumberTermsOf<FaultChecks::kEndOfPass>(day_number)))
        << "day number " << n;
    EXPECT_TRUE(SameBits(
        kept, DayNumberTermsOf<FaultChecks::kEachOperation>(day_number)))
        << "day number " << n;
  }
  ClearFaultFlags();
}

}  // namespace
}  // namespace model
