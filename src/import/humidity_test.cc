// Tests of the humidity forms: the dew point whose ea under the model's
// curve is nearest, its cache, and the relative humidity forms.
#include "import/humidity.h"

#include <gtest/gtest.h>

#include <cmath>

namespace importing {
namespace {

double Ea(float Td) { return *StoredSaturation(Td); }

// No single near the answer has a stored Ea nearer the given ea.
void ExpectNearest(double ea) {
  const auto Td = DewPointOf(ea);
  ASSERT_TRUE(Td) << ea;
  const double best = std::fabs(Ea(*Td) - ea);
  float below = *Td, above = *Td;
  for (int i = 0; i < 64; ++i) {
    below = std::nextafter(below, -1e9f);
    above = std::nextafter(above, 1e9f);
    if (below > -237.3f) {
      EXPECT_GE(std::fabs(Ea(below) - ea), best) << ea;
    }
    EXPECT_GE(std::fabs(Ea(above) - ea), best) << ea;
  }
}

TEST(HumidityTest, TheDewPointIsTheSingleWhoseEaIsNearest) {
  for (double ea = 0.01; ea < 8; ea *= 1.013) ExpectNearest(ea);
  // Very cold and very hot dew points: the steps of Ea are coarser there
  // than those of ea, so nearest is not equal.
  for (const double ea : {1e-30, 1e-12, 1e-6, 1e-3, 20.0, 60.0, 500.0}) {
    ExpectNearest(ea);
  }
}

TEST(HumidityTest, AnEaThatARunStoresGivesItsOwnDewPointsEa) {
  for (const float Td : {-40.0f, -17.72f, 0.0f, 10.0f, 26.4f}) {
    EXPECT_EQ(Ea(*DewPointOf(Ea(Td))), Ea(Td)) << Td;
  }
  // Where neighbouring singles share the Ea, the one nearest the exact
  // inverse of the curve is taken.
  const float Td = *DewPointOf(Ea(10.0f));
  EXPECT_LE(std::fabs(Td - 10.0f), 2e-6f);
}

TEST(HumidityTest, NoDewPointForNoVapour) {
  EXPECT_FALSE(DewPointOf(0));
  EXPECT_FALSE(DewPointOf(-1));
  EXPECT_FALSE(DewPointOf(1e9));
  EXPECT_FALSE(StoredSaturation(-237.3f));  // a run divides by zero
}

TEST(HumidityTest, TheCacheGivesTheValuesItKeeps) {
  SaturationCache cache;
  for (int round = 0; round < 2; ++round) {
    for (float T = -300; T < 80; T += 0.37f) {
      const auto direct = StoredSaturation(T);
      const auto kept = cache.Of(T);
      ASSERT_EQ(direct.has_value(), kept.has_value()) << T;
      if (direct) {
        EXPECT_EQ(*direct, *kept) << T;
      }
    }
  }
  EXPECT_FALSE(cache.Of(-237.3f));
}

TEST(HumidityTest, TheRelativeHumidityForms) {
  // FAO-56 eqs. 17, 18 and 19 with e°(Tn) 1.705 and e°(Tx) 4.243 kPa.
  EXPECT_DOUBLE_EQ(VapourPressureOfRHMaxMin(90, 40, 1.705, 4.243),
                   (1.705 * 0.9 + 4.243 * 0.4) / 2);
  EXPECT_DOUBLE_EQ(VapourPressureOfRHMax(90, 1.705), 1.705 * 0.9);
  EXPECT_DOUBLE_EQ(VapourPressureOfRHMean(60, 1.705, 4.243),
                   0.6 * (1.705 + 4.243) / 2);
}

}  // namespace
}  // namespace importing
