// Tests of the start-up constants and of the site's pressure and latitude in
// radians, with the fault of an elevation beyond 293/0.0065 m.
#include "model/site_quantities.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/elementary_functions.h"
#include "testing/as_shown.h"
#include "testing/error_of.h"

namespace model {
namespace {

using test_support::AsShown;
using test_support::ErrorOf;

TEST(ConstantsTest, StoredInSinglePrecision) {
  const Constants& c = StartupConstants();
  EXPECT_EQ(c.Pi, 3.14159274f);
  EXPECT_EQ(c.Pi, static_cast<float>(3.14159265358979323846L));
  EXPECT_EQ(c.SolarConstant, 0.082f);
  EXPECT_EQ(c.Lambda, 2.45f);
  EXPECT_EQ(c.StefanBoltzmann, Store(Power(10, -9) * 4.9f));
  EXPECT_NEAR(c.StefanBoltzmann, 4.9e-9, 1e-15);
}

struct SiteCase {
  float Latitude;
  float Elevation;
  const char* Pressure;  // to the digits shown
  const char* LatitudeRad;
};

TEST(SiteQuantitiesTest, PressureAndLatitudeInRadians) {
  const SiteCase cases[] = {
      {40, 1000, "90.0246", "0.6981317"},
      {-40, 0, "101.3000", "-0.6981317"},
      {0, -37500, "2446.171", "0.0000000"},
      {33.069f, 361, "97.1049", "0.577163"},
  };
  for (const SiteCase& c : cases) {
    SCOPED_TRACE(c.Elevation);
    SiteQuantities site{c.Latitude, c.Elevation};
    ComputeSiteQuantities(&site);
    EXPECT_EQ(AsShown(site.Pressure, c.Pressure), c.Pressure);
    EXPECT_EQ(AsShown(site.LatitudeRad, c.LatitudeRad), c.LatitudeRad);
  }
}

TEST(SiteQuantitiesTest, ExactValues) {
  SiteQuantities sea{90, 0};
  ComputeSiteQuantities(&sea);
  EXPECT_EQ(sea.Pressure, 101.3f);  // the base is exactly 1
  EXPECT_EQ(sea.LatitudeRad, StartupConstants().Pi / 2);
  EXPECT_GT(sea.LatitudeRad, 1.57079632679489661923L);
  SiteQuantities south{-90, 0};
  ComputeSiteQuantities(&south);
  EXPECT_EQ(south.LatitudeRad, -StartupConstants().Pi / 2);
}

TEST(SiteQuantitiesTest, ElevationAboveTheLimitIsAnIllegalFunctionCall) {
  // 293/0.0065 m is 45076.92 m: below it the base of Power is positive.
  SiteQuantities below{40, 45076};
  ComputeSiteQuantities(&below);
  EXPECT_GE(below.Pressure, 0);
  EXPECT_LT(below.Pressure, 1e-10f);

  SiteQuantities above{40, 45077, -1, -1};
  EXPECT_EQ(ErrorOf([&] { ComputeSiteQuantities(&above); }), 5);
  EXPECT_EQ(above.Pressure, -1);  // nothing stored
  EXPECT_EQ(above.LatitudeRad, -1);
}

}  // namespace
}  // namespace model
