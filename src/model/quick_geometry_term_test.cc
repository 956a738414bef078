// The quick sunset angle and geometry term against the extended form: every
// latitude in steps of 0.01° on every day of the year, dense samples of the
// whole range of the sunset term and of the sunset angle, and the C
// library's arccos and sine against the bound the quick form relies on.
#include "model/quick_geometry_term.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "model/elementary_functions.h"
#include "model/site_quantities.h"
#include "model/solar_geometry.h"

namespace model {
namespace {

constexpr FaultChecks kDeferred = FaultChecks::kEndOfPass;

std::vector<DayNumberTerms> TermsOfEveryDayNumber() {
  std::vector<DayNumberTerms> days;
  for (int16_t n = 1; n <= 366; ++n)
    days.push_back(DayNumberTermsOf<kDeferred>(n));
  return days;
}

SiteQuantities SiteAt(float latitude, float elevation) {
  SiteQuantities site{latitude, elevation};
  ComputeSiteQuantities(&site);
  return site;
}

bool SameBits(const DayValues& a, const DayValues& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The values of double x as an extended number.
Float80 ExtendedOfDouble(double x) {
  const uint64_t bits = std::bit_cast<uint64_t>(x);
  const int biased = static_cast<int>(bits >> 52 & 0x7ff);
  if (biased == 0) return Float80(0);  // no sample is subnormal
  const uint64_t significand = (uint64_t{1} << 63) | (bits << 11);
  const uint16_t sign = bits >> 63 ? 0x8000 : 0;
  return Float80::FromBits(
      significand, static_cast<uint16_t>(sign | (biased - 1023 + 16383)));
}

// |a − b| ≤ 2^−50 × scale, in extended arithmetic.
bool Within(double a, Float80 b, Float80 scale) {
  const Float80 bound =
      scale * Float80::FromBits(uint64_t{1} << 63, 16383 - 50);
  return Abs(ExtendedOfDouble(a) - b) <= bound;
}

// Each of the seven values of the geometry, the quick form against the
// extended one, for every latitude of a band of 10° in steps of 0.01° on
// every day of the year (a band a test, so that the bands run side by side
// where the tests are spread over processors); the quick form must also
// decline rarely where the sunset term is below 1 in magnitude, or it is no
// use.
class EveryLatitudeTest : public testing::TestWithParam<int> {};

TEST_P(EveryLatitudeTest, OnEveryDayOfTheYear) {
  const std::vector<DayNumberTerms> days = TermsOfEveryDayNumber();
  const int first = GetParam();
  const int last = first + 1000 >= 9000 ? 9000 : first + 999;
  long taken = 0, declined = 0, failures = 0;
  for (int hundredths = first; hundredths <= last && failures < 10;
       ++hundredths) {
    const SiteQuantities site = SiteAt(hundredths / 100.0f, 18);
    const SiteTerms at = SiteTermsOf<kDeferred>(site);
    for (const DayNumberTerms& day : days) {
      DayValues plain, quick;
      plain.InverseDistance = quick.InverseDistance = day.InverseDistance;
      plain.Declination = quick.Declination = day.Declination;
      ClearFaultFlags();
      ComputeSolarGeometry<kDeferred>(site, day, at, &plain);
      const bool plain_faulted = FaultFlagsRaised();
      ClearFaultFlags();
      ComputeSolarGeometryQuickly(site, day, at, &quick);
      EXPECT_EQ(FaultFlagsRaised(), plain_faulted);
      if (!SameBits(plain, quick)) {
        ADD_FAILURE() << "latitude " << hundredths / 100.0 << "°, day angle "
                      << day.Declination << ": sunset angle "
                      << quick.SunsetAngle << " for " << plain.SunsetAngle
                      << ", geometry term " << quick.GeometryTerm << " for "
                      << plain.GeometryTerm;
        ++failures;
      }
      if (std::fabs(plain.SunsetTerm) >= 1) continue;  // declined by rule
      quick.SunsetTerm = plain.SunsetTerm;
      (QuickGeometryTerm(day, at, &quick) ? taken : declined) += 1;
    }
  }
  ClearFaultFlags();
  EXPECT_LT(declined * 1000, taken) << declined << " declined";
}
INSTANTIATE_TEST_SUITE_P(QuickGeometryTermTest, EveryLatitudeTest,
                         testing::Range(-9000, 9000, 1000));

// The sunset term over its whole range (every 997th single below 1 in
// magnitude, and all of the last 2^16 before ±1), each with the terms of
// another latitude and day: the function of its four arguments, whatever
// site they come from.
TEST(QuickGeometryTermTest, DenseSunsetTerms) {
  const std::vector<DayNumberTerms> days = TermsOfEveryDayNumber();
  std::vector<SiteTerms> sites;
  for (int degrees = -89; degrees <= 89; degrees += 7) {
    sites.push_back(SiteTermsOf<kDeferred>(SiteAt(degrees, 0)));
  }
  const uint32_t one = std::bit_cast<uint32_t>(1.0f);
  std::vector<uint32_t> samples;
  for (uint32_t bits = 0; bits < one; bits += 997) samples.push_back(bits);
  for (uint32_t bits = one - (1 << 16); bits < one; ++bits) {
    samples.push_back(bits);
  }
  long failures = 0, taken = 0;
  for (size_t i = 0; i < samples.size() && failures < 10; ++i) {
    for (const uint32_t sign : {0u, 0x80000000u}) {
      const DayNumberTerms& day = days[i % days.size()];
      const SiteTerms& at = sites[i % sites.size()];
      DayValues plain, quick;
      plain.SunsetTerm = quick.SunsetTerm =
          std::bit_cast<float>(samples[i] | sign);
      ComputeGeometryTerm<kDeferred>(day, at, &plain);
      if (!QuickGeometryTerm(day, at, &quick)) continue;
      ++taken;
      if (!SameBits(plain, quick)) {
        ADD_FAILURE() << "sunset term " << plain.SunsetTerm << ": "
                      << quick.SunsetAngle << " for " << plain.SunsetAngle
                      << ", " << quick.GeometryTerm << " for "
                      << plain.GeometryTerm;
        ++failures;
      }
    }
  }
  ClearFaultFlags();
  EXPECT_GT(taken, static_cast<long>(samples.size()));
}

TEST(QuickGeometryTermTest, DeclinesAtAndBeyondOne) {
  const DayNumberTerms day = DayNumberTermsOf<kDeferred>(172);
  const SiteTerms at = SiteTermsOf<kDeferred>(SiteAt(80, 0));
  for (const float s : {1.0f, -1.0f, 3.5f, -1e30f, INFINITY}) {
    DayValues v;
    v.SunsetTerm = s;
    const DayValues before = v;
    EXPECT_FALSE(QuickGeometryTerm(day, at, &v)) << s;
    EXPECT_TRUE(SameBits(v, before)) << s;
  }
}

// The library's arcsin within 2^−50 of arctan(s/√(1 − s²)), and its sine
// within 2^−50 of the model's sine, relative to the sine: the bounds the
// quick form's intervals are made for, held on this machine's library.
TEST(QuickGeometryTermTest, LibraryFunctionsWithinTheirBound) {
  long failures = 0;
  for (uint32_t bits = 0; bits < std::bit_cast<uint32_t>(1.0f) && failures < 10;
       bits += 977) {
    for (const uint32_t sign : {0u, 0x80000000u}) {
      const float s = std::bit_cast<float>(bits | sign);
      const Extended S = s;
      const Extended arcsin = Atan(S / Sqrt(1 - S * S));
      if (!Within(std::asin(double{s}), arcsin.value(), Float80(1))) {
        ADD_FAILURE() << "arcsin " << s;
        ++failures;
      }
    }
  }
  const uint32_t pi_bits = std::bit_cast<uint32_t>(3.14159274f);
  for (uint32_t bits = std::bit_cast<uint32_t>(0x1p-12f);
       bits <= pi_bits && failures < 10; bits += 97) {
    const float w = std::bit_cast<float>(bits);
    const Float80 sine = Sin(Extended(w)).value();
    if (!Within(std::sin(double{w}), sine, Abs(sine))) {
      ADD_FAILURE() << "sine " << w;
      ++failures;
    }
  }
}

}  // namespace
}  // namespace model
