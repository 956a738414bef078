// Tests of one day's computation, radiation then evapotranspiration: the
// worked days to the digits shown, the exact edge values, and every fault of
// the day with its error number and the step at which it stops.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "model/day_model.h"
#include "model/plain_day.h"
#include "model/solar_geometry.h"
#include "testing/as_shown.h"
#include "testing/error_of.h"

namespace model {
namespace {

using test_support::AsShown;
using test_support::ErrorOf;

// One test day: the two inputs of the site and the inputs of the day. The braces fill `in` by
// position, in the order DayNumber, Rs, Tx, Tn, U, Td, so a new or moved input field shifts the
// numbers of the cases below.
struct Day {
  float Latitude;
  float Elevation;
  DayInputs in;
};

// The worked day: 40° N, 1000 m, day 180.
constexpr Day kWorkedDay{40, 1000, {180, 25, 30, 15, 2, 10}};

// Changes a copy, so a case cannot leak into the next. The plain function pointer takes lambdas
// without captures only.
Day WorkedDayWith(void (*change)(DayInputs&)) {
  Day d = kWorkedDay;
  change(d.in);
  return d;
}

// Latitude and elevation go in first, then ComputeSiteQuantities derives the rest in place. A test
// that wants an impossible derived value, such as a pressure of 0, must overwrite it after this
// call.
SiteQuantities SiteOf(const Day& d) {
  SiteQuantities site{d.Latitude, d.Elevation};
  ComputeSiteQuantities(&site);
  return site;
}

// A value that no step computes: a field still holding it was not set.
constexpr float kUnset = -7777;

// Fills the whole struct through its float image, so a new float field is marked unset without a
// change here. The size check catches padding, but not a field of another type that has the size
// of a float.
DayValues Unset() {
  std::array<float, sizeof(DayValues) / sizeof(float)> fields;
  static_assert(sizeof fields == sizeof(DayValues));
  fields.fill(kUnset);
  return std::bit_cast<DayValues>(fields);
}

// Both halves of the day; the error number, or 0 when the day completes.
int ComputeBoth(const SiteQuantities& site, const DayInputs& in, DayValues* v) {
  // `v` keeps the fields computed before a fault, which is how the fault tests find the step that
  // stopped.
  return ErrorOf([&] { ComputePlainDay(site, in, v); });
}

DayValues ComputeWhole(const Day& d) {
  DayValues v = Unset();
  // An EXPECT, since gtest's ASSERT macros need a function that returns void. After a fault the
  // caller still gets the values, with kUnset in the steps not reached.
  EXPECT_EQ(ComputeBoth(SiteOf(d), d.in, &v), 0);
  return v;
}

// An expected field, as a member pointer so that one loop can check them all. The number of digits
// in `value` sets the precision of the comparison, so one field may appear twice, as ETo does with
// "6.045181" and "6.0".
struct Shown {
  float DayValues::*field;
  const char* name;
  const char* value;  // to the digits shown
};
// Makes the member pointer and the label of a failure from one name, so the two cannot disagree.
#define SHOWN(field, value) \
  { &DayValues::field, #field, value }

struct WorkedCase {
  const char* what;
  Day day;
  std::vector<Shown> shown;
};

TEST(DayComputationTest, WorkedDaysToTheDigitsShown) {
  // The worked day can be followed by hand: Tmean = (30 + 15) / 2 = 22.5, Rns = 0.77 × 25 = 19.25,
  // Rn = 19.25 − 4.86582 = 14.3842 and ETo = 3.651404 + 2.393777 = 6.045181. In the polar night Ra
  // stays negative, which makes Rso and Fcd negative and turns the sign of Rnl.
  const WorkedCase cases[] = {
      {"worked day",
       kWorkedDay,
       {SHOWN(InverseDistance, "0.967031"), SHOWN(Declination, "0.405125"),
        SHOWN(SunsetTerm, "-0.359846"), SHOWN(SunsetAngle, "1.938899"),
        SHOWN(GeometryTerm, "1.148082"), SHOWN(Ra, "41.7292"),
        SHOWN(Rso, "32.1315"), SHOWN(Fcd, "0.700372"), SHOWN(Tmean, "22.5"),
        SHOWN(EsTmean, "2.725588"), SHOWN(EsTx, "4.243065"),
        SHOWN(EsTn, "1.705346"), SHOWN(Es, "2.974206"), SHOWN(Ea, "1.227963"),
        SHOWN(EmissivityTerm, "0.184861"), SHOWN(Rns, "19.25"),
        SHOWN(Rnl, "-4.86582"), SHOWN(Rn, "14.3842"),
        SHOWN(Gamma, "0.05989393"), SHOWN(WindFactorO, "0.1006218"),
        SHOWN(WindFactorR, "0.1054133"), SHOWN(Delta, "0.1655236"),
        SHOWN(SoilHeat, "0"), SHOWN(RadTermO, "3.651404"),
        SHOWN(AeroTermO, "2.393777"), SHOWN(ETo, "6.045181"),
        SHOWN(LEo, "14.81069"), SHOWN(Ho, "-0.4265146"),
        SHOWN(RadTermR, "3.586829"), SHOWN(AeroTermR, "4.180343"),
        SHOWN(ETr, "7.767173"), SHOWN(LEr, "19.02957"), SHOWN(Hr, "-4.645393"),
        SHOWN(HS, "6.114377"),
        // as the day line prints them
        SHOWN(ETo, "6.0"), SHOWN(ETr, "7.8"), SHOWN(HS, "6.1"),
        SHOWN(Rn, "14.4"), SHOWN(Ho, "-0.4"), SHOWN(LEo, "14.8"),
        SHOWN(Hr, "-4.6"), SHOWN(LEr, "19.0")}},
      {"no wind",
       WorkedDayWith([](DayInputs& in) { in.U = 0; }),
       {SHOWN(ETo, "4.311131"), SHOWN(ETr, "4.311131"), SHOWN(HS, "6.114377")}},
      {"Tx = Tn = 20",
       WorkedDayWith([](DayInputs& in) { in.Tx = in.Tn = 20; }),
       {SHOWN(ETo, "5.172034"), SHOWN(ETr, "6.343038")}},
      {"polar night",
       {70, 0, {355, 5, 10, 2, 2, 0}},
       {SHOWN(SunsetTerm, "1.1908"), SHOWN(GeometryTerm, "-0.2732"),
        SHOWN(Ra, "-10.60"), SHOWN(Rso, "-7.951"), SHOWN(Fcd, "-1.199"),
        SHOWN(Rnl, "8.236")}},
      {"polar day",
       {-70, 0, {355, 5, 10, 2, 2, 0}},
       {SHOWN(SunsetTerm, "-1.1908"), SHOWN(Ra, "34.96")}},
  };
  for (const WorkedCase& c : cases) {
    SCOPED_TRACE(c.what);
    const DayValues v = ComputeWhole(c.day);
    for (const Shown& s : c.shown) {
      EXPECT_EQ(AsShown(v.*s.field, s.value), s.value) << s.name;
    }
  }
}

TEST(DayComputationTest, ExactEdgeValues) {
  // Taken from the model's own Pi, so that the angles can be compared exactly.
  const float half_pi = StartupConstants().Pi / 2;
  const DayValues no_wind =
      ComputeWhole(WorkedDayWith([](DayInputs& in) { in.U = 0; }));
  // Without wind the aerodynamic terms vanish and the wind factor shrinks to Gamma, which leaves
  // both evapotranspirations with the same radiation term.
  EXPECT_EQ(no_wind.AeroTermO, 0);
  EXPECT_EQ(no_wind.AeroTermR, 0);
  EXPECT_EQ(no_wind.WindFactorO, no_wind.Gamma);
  EXPECT_EQ(no_wind.ETo, no_wind.ETr);

  const DayValues same =
      ComputeWhole(WorkedDayWith([](DayInputs& in) { in.Tx = in.Tn = 20; }));
  EXPECT_EQ(same.HS, 0);

  const DayValues freezing = ComputeWhole(WorkedDayWith([](DayInputs& in) {
    in.Tx = 5;
    in.Tn = -5;
  }));
  EXPECT_EQ(freezing.Tmean, 0);
  // At 0 °C the exponent is 0 and its exponential 1, so just the leading constant of the formula
  // remains.
  EXPECT_EQ(freezing.EsTmean, 0.6108f);

  // The sunset terms are 1.1908 and −1.1908 here, outside the arc cosine's range. Polar night and
  // polar day both take half π, not 0 and π.
  EXPECT_EQ(ComputeWhole({70, 0, {355, 5, 10, 2, 2, 0}}).SunsetAngle, half_pi);
  EXPECT_EQ(ComputeWhole({-70, 0, {355, 5, 10, 2, 2, 0}}).SunsetAngle, half_pi);

  // Rs = 40 exceeds the Rso of about 32.13, so 1.35 × 40 / 32.13 − 0.35 ≈ 1.33 is cut to 1. There
  // is no lower cut: Rs = 0 leaves −0.35.
  const DayValues bright =
      ComputeWhole(WorkedDayWith([](DayInputs& in) { in.Rs = 40; }));
  EXPECT_EQ(bright.Fcd, 1);
  const DayValues dark =
      ComputeWhole(WorkedDayWith([](DayInputs& in) { in.Rs = 0; }));
  EXPECT_EQ(dark.Fcd, -0.35f);
  EXPECT_EQ(dark.Rns, 0);
}

TEST(DayComputationTest, SunsetTermOfMagnitudeOneTakesHalfPi) {
  const float half_pi = StartupConstants().Pi / 2;
  // ±1 belong to the half π branch, although their arc cosines would be 0 and π. A term of 0
  // reaches the same angle by the ordinary arc cosine.
  struct {
    float term;
    float angle;
  } cases[] = {{1, half_pi},
               {-1, half_pi},
               {1.5f, half_pi},
               {-3e38f, half_pi},
               {0, half_pi}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.term);
    DayValues v;
    v.SunsetTerm = c.term;
    ComputeSunsetAngle(&v);
    EXPECT_EQ(v.SunsetAngle, c.angle);
  }
  // Just inside ±1 the angle is the arc cosine: near 0 and near π.
  DayValues v;
  // The largest float below 1, about 1 − 6e-8, whose arc cosine is about 3.5e-4. The tolerance of
  // 1e-6 is far smaller, so an angle rounded to 0 would fail.
  v.SunsetTerm = std::nextafter(1.0f, 0.0f);
  ComputeSunsetAngle(&v);
  EXPECT_NEAR(v.SunsetAngle, std::acos(static_cast<double>(v.SunsetTerm)),
              1e-6);
  EXPECT_GT(v.SunsetAngle, 0);
  v.SunsetTerm = -v.SunsetTerm;
  ComputeSunsetAngle(&v);
  EXPECT_NEAR(v.SunsetAngle, std::acos(static_cast<double>(v.SunsetTerm)),
              1e-6);
}

TEST(DayComputationTest, PolesAndAnyDayNumberComputeWithoutFault) {
  const float half_pi = StartupConstants().Pi / 2;
  // At a pole the tangent of the latitude is huge but finite in floating point, so the sunset term
  // is a large number instead of a fault, and its magnitude selects half π.
  for (const float latitude : {90.0f, -90.0f}) {
    const SiteQuantities site = SiteOf({latitude, 0, {}});
    for (int day = -400; day <= 800; day += 7) {
      SCOPED_TRACE(testing::Message() << latitude << " day " << day);
      DayInputs in = kWorkedDay.in;
      in.DayNumber = static_cast<int16_t>(day);
      DayValues v;
      ASSERT_EQ(ComputeBoth(site, in, &v), 0);
      EXPECT_EQ(v.SunsetAngle, half_pi);
      EXPECT_GT(std::fabs(v.SunsetTerm), 1e5f);
    }
  }
  const SiteQuantities site = SiteOf(kWorkedDay);
  // Day numbers outside a year, up to both ends of int16_t, are computed like others, so
  // completion is what counts here.
  for (const int16_t day : {int16_t{0}, int16_t{-1}, int16_t{367},
                            int16_t{-32768}, int16_t{32767}}) {
    SCOPED_TRACE(day);
    DayInputs in = kWorkedDay.in;
    in.DayNumber = day;
    DayValues v;
    EXPECT_EQ(ComputeBoth(site, in, &v), 0);
  }
}

TEST(DayComputationTest, NothingIsClamped) {
  // A dew point above Tx: the vapour deficit and the aerodynamic terms are
  // negative.
  const DayValues humid =
      ComputeWhole(WorkedDayWith([](DayInputs& in) { in.Td = 35; }));
  EXPECT_LT(humid.Es, humid.Ea);
  EXPECT_LT(humid.AeroTermO, 0);
  EXPECT_LT(humid.AeroTermR, 0);

  // No air pressure: no psychrometric constant and no aerodynamic terms.
  SiteQuantities site = SiteOf(kWorkedDay);
  // Set after SiteOf, which would otherwise derive the pressure again. Gamma is proportional to
  // it, and the wind factors are multiples of Gamma.
  site.Pressure = 0;
  DayValues v;
  ASSERT_EQ(ComputeBoth(site, kWorkedDay.in, &v), 0);
  EXPECT_EQ(v.Gamma, 0);
  EXPECT_EQ(v.WindFactorO, 0);
  EXPECT_EQ(v.WindFactorR, 0);
  EXPECT_EQ(v.AeroTermO, 0);
  EXPECT_EQ(v.AeroTermR, 0);
}

TEST(DayComputationTest, ATemperatureJustAboveTheLimitGivesNoVapour) {
  // One float above −237.3 the divisor is tiny and positive, so the exponent is hugely negative
  // and the exponential underflows to 0. With Ea = 0 the emissivity term keeps only its constant
  // 0.34.
  const DayValues v = ComputeWhole(WorkedDayWith(
      [](DayInputs& in) { in.Td = std::nextafter(-237.3f, 0.0f); }));
  EXPECT_EQ(v.Ea, 0);
  EXPECT_EQ(v.EmissivityTerm, 0.34f);
}

// A fault: its error, the last field that is set and the first that is not.
struct FaultCase {
  const char* what;
  Day day;
  // In these cases 11 goes with a non-zero number divided by zero, 6 with 0 / 0 or a result beyond
  // single, and 5 with an argument out of a function's domain.
  int error;
  // This field and the next are neighbours in the order of computation, so a case pins the exact
  // step. Reordering the steps of the model means revising these pairs.
  float DayValues::*last_set;
  float DayValues::*failing;
};

TEST(DayComputationTest, FaultsStopTheDayAtTheirStep) {
  // An elevation of −37500 m makes the clear-sky factor 0.75 + 0.00002 × z exactly 0, hence Rso =
  // 0. For Tx = −273.15 the exponent is 17.27 × 273.15 / 35.85 ≈ 132, far beyond single. The last
  // case differs from the valid Tx = Tn = 20, whose difference is +0: here −0 − 0 gives −0, which
  // is refused.
  const FaultCase cases[] = {
      {"latitude beyond 2^31 rad",
       {1.3e11f, 1000, {180, 25, 30, 15, 2, 10}},
       5,
       &DayValues::Declination,
       &DayValues::SunsetTerm},
      {"Rso = 0 with Rs > 0",
       {40, -37500, {180, 25, 30, 15, 2, 10}},
       11,
       &DayValues::Rso,
       &DayValues::Fcd},
      {"Rso = 0 with Rs = 0",
       {40, -37500, {180, 0, 30, 15, 2, 10}},
       6,
       &DayValues::Rso,
       &DayValues::Fcd},
      {"Tmean of -237.3",
       {40, 1000, {180, 25, -237.3f, -237.3f, 2, 10}},
       11,
       &DayValues::Tmean,
       &DayValues::EsTmean},
      {"Tx of -237.3",
       {40, 1000, {180, 25, -237.3f, 15, 2, 10}},
       11,
       &DayValues::EsTmean,
       &DayValues::EsTx},
      {"Tn of -237.3",
       {40, 1000, {180, 25, 30, -237.3f, 2, 10}},
       11,
       &DayValues::EsTx,
       &DayValues::EsTn},
      {"Td of -237.3",
       {40, 1000, {180, 25, 30, 15, 2, -237.3f}},
       11,
       &DayValues::Es,
       &DayValues::Ea},
      {"Tx of -273.15",
       {40, 1000, {180, 25, -273.15f, 15, 2, 10}},
       6,
       &DayValues::EsTmean,
       &DayValues::EsTx},
      {"Td of -260: vapour pressure beyond single",
       {40, 1000, {180, 25, 30, 15, 2, -260}},
       6,
       &DayValues::Es,
       &DayValues::Ea},
      {"Tx of 1e30: Rnl beyond single",
       {40, 1000, {180, 25, 1e30f, 15, 2, 10}},
       6,
       &DayValues::Rns,
       &DayValues::Rnl},
      {"Tn above Tx",
       {40, 1000, {180, 25, 15, 15.1f, 2, 10}},
       5,
       &DayValues::Hr,
       &DayValues::HS},
      {"Tx - Tn = -0",
       {40, 1000, {180, 25, -0.0f, 0, 2, 10}},
       5,
       &DayValues::Hr,
       &DayValues::HS},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts from kUnset so that the failing field can be told from one that was computed.
    DayValues v = Unset();
    EXPECT_EQ(ComputeBoth(SiteOf(c.day), c.day.in, &v), c.error);
    EXPECT_NE(v.*c.last_set, kUnset);
    EXPECT_EQ(v.*c.failing, kUnset);
  }
}

// A day whose slope plus wind factor is 0: no air pressure and a Tmean whose
// saturation vapour pressure is 0.
class ZeroDenominatorTest : public testing::Test {
 protected:
  ZeroDenominatorTest() : site_(SiteOf(kWorkedDay)) {
    site_.Pressure = 0;
    // Tmean = (1000 − 1474) / 2 = −237 leaves a divisor of 0.3 and an exponent near −13600, which
    // underflows to a vapour pressure, and so a slope, of 0. The zero pressure removes the wind
    // factor too.
    in_ = {180, 1000, 1000, -1474, 2, 10};  // Tmean -237, Fcd limited to 1
  }
  SiteQuantities site_;
  DayInputs in_;
};

TEST_F(ZeroDenominatorTest, NonZeroNetRadiationDividesByZero) {
  DayValues v = Unset();
  EXPECT_EQ(ComputeBoth(site_, in_, &v), 11);
  EXPECT_EQ(v.Delta, 0);
  EXPECT_NE(v.Rn, 0);
  EXPECT_EQ(v.RadTermO, kUnset);
}

TEST_F(ZeroDenominatorTest, ZeroNetRadiationIsInvalid) {
  // With Fcd limited to 1, Rnl does not depend on Rs: choose the Rs whose
  // Rns is exactly −Rnl.
  // The first half of the day computes; only its values are read.
  DayValues v;
  ComputeBoth(site_, in_, &v);
  ASSERT_EQ(v.Fcd, 1);
  const float target = -v.Rnl;
  // Rns = 0.77 × Rs, so this lands next to the wanted value, but rounding can miss it by a few
  // floats.
  float Rs = target / 0.77f;
  for (int i = 0; i < 64 && v.Rn != 0; ++i) {
    // Moves Rs by one float towards the target, up when Rns was too small and down otherwise,
    // until the sum Rn is exactly 0.
    Rs = v.Rns < target ? std::nextafter(Rs, 1e30f) : std::nextafter(Rs, 0.0f);
    in_.Rs = Rs;
    ComputeBoth(site_, in_, &v);
  }
  ASSERT_EQ(v.Rn, 0);
  // Cleared again, since the search left values of earlier runs that would hide where this run
  // stops.
  v = Unset();
  EXPECT_EQ(ComputeBoth(site_, in_, &v), 6);
  EXPECT_EQ(v.RadTermO, kUnset);
}

TEST(DayComputationTest, StoredWindFactorBeyondSingleOverflows) {
  SiteQuantities site = SiteOf(kWorkedDay);
  // Gamma is about 0.000665 × 3e38 = 2e35 and still fits a float. Multiplied by a wind term near
  // 1e38 it does not, so the fault comes at WindFactorO and not before.
  site.Pressure = 3e38f;
  DayInputs in = kWorkedDay.in;
  in.U = 3e38f;
  DayValues v = Unset();
  EXPECT_EQ(ComputeBoth(site, in, &v), 6);
  EXPECT_NE(v.Gamma, kUnset);
  EXPECT_EQ(v.WindFactorO, kUnset);
}

}  // namespace
}  // namespace model
