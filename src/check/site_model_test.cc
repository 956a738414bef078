// The site model gives the run's own Rso, and the bounds within which it is
// not asked whether a day faults are bounds within which no day does.
#include "check/site_model.h"

#include <gtest/gtest.h>

#include <utility>

#include "errors/run_error.h"
#include "model/day_model.h"
#include "model/solar_geometry.h"

namespace check {
namespace {

TEST(SiteModelTest, GivesTheRunsClearSkyRadiation) {
  SiteModel site(40, 1000);
  EXPECT_EQ(site.site_error(), 0);
  ASSERT_TRUE(site.Rso(180).has_value());
  EXPECT_NEAR(*site.Rso(180), 32.1315, 5e-5);  // the worked day
  model::SiteQuantities quantities{40, 1000};
  model::ComputeSiteQuantities(&quantities);
  for (const int16_t day : {-5, 0, 1, 200, 366, 400}) {
    model::DayValues values;
    model::ComputeSolarGeometry(quantities, day, &values);
    EXPECT_EQ(site.Rso(day), values.Rso) << day;
  }
}

// Sites one after the other on one set of tables, as a check of many files
// takes them: a site again after another, a polar one, a southern one.
TEST(SiteModelTest, SitesOnSharedTablesGiveTheirOwnRso) {
  model::DayTables tables;
  for (const auto& [latitude, elevation] :
       {std::pair{40.f, 1000.f}, {-33.9f, 10.f}, {40.f, 1000.f}, {89.9f, 0.f},
        {40.f, 1001.f}}) {
    SiteModel site(latitude, elevation, &tables);
    model::SiteQuantities quantities{latitude, elevation};
    model::ComputeSiteQuantities(&quantities);
    for (int16_t day = -2; day <= 368; ++day) {
      model::DayValues values;
      model::ComputeSolarGeometry(quantities, day, &values);
      EXPECT_EQ(site.Rso(day), values.Rso) << latitude << " " << day;
    }
  }
}

TEST(SiteModelTest, TellsTheErrorsARunMeets) {
  EXPECT_EQ(SiteModel(40, 50000).site_error(), 5);
  EXPECT_EQ(ElevationError(50000), 5);
  EXPECT_EQ(ElevationError(8000), 0);
  EXPECT_EQ(LatitudeError(1e12f), 5);
  EXPECT_FALSE(SiteModel(1e12f, 0).Rso(180).has_value());
  EXPECT_EQ(LatitudeError(95), 0);
  SiteModel site(40, 1000);
  EXPECT_EQ(site.DayError({180, 25, 10, 15, 2, 5}), 5);  // Tx below Tn
  EXPECT_EQ(site.DayError({180, 25, 30, 15, 2, -237.3f}), 11);
  EXPECT_EQ(site.DayError({180, 25, 30, 15, 2, 10}), 0);
}

// Every corner of the bounds, at sites from the equator to the polar
// circles, from the Dead Sea to 9000 m, and on days through the year: the
// model completes wherever Rso is at least 1.
TEST(SiteModelTest, NoDayWithinTheBoundsFaults) {
  int computed = 0;
  for (const float latitude : {-66.5f, -30.f, 0.f, 40.f, 66.5f, 89.9f}) {
    for (const float elevation : {-450.f, 0.f, 4000.f, 9000.f}) {
      model::SiteQuantities site{latitude, elevation};
      model::ComputeSiteQuantities(&site);
      model::DayModel day_model(site);
      for (const int16_t day : {1, 80, 172, 266, 355}) {
        model::DayValues geometry;
        model::ComputeSolarGeometry(site, day, &geometry);
        if (geometry.Rso < 1) continue;
        for (const float rs : {-100.f, 0.f, 100.f}) {
          for (const auto& [tn, tx] :
               {std::pair{-60.f, -60.f}, {-60.f, 60.f}, {60.f, 60.f}}) {
            for (const float td : {-60.f, 60.f}) {
              for (const float u : {0.f, 30.f}) {
                model::DayValues values;
                EXPECT_NO_THROW(
                    day_model.ComputeDay({day, rs, tx, tn, u, td}, &values))
                    << latitude << " " << elevation << " " << day << " " << rs
                    << " " << tn << " " << tx << " " << td << " " << u;
                ++computed;
              }
            }
          }
        }
      }
    }
  }
  EXPECT_GT(computed, 1000);
}

}  // namespace
}  // namespace check
