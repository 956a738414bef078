// Tests that DayModel gives, day after day, exactly the results of the plain
// computation: the same bits in every quantity and the same error number for
// every fault, on real station records, on random full-precision values, on
// values that crowd the kept tables, and on raw bit patterns.
#include "model/day_model.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "testing/error_of.h"
#include "testing/plain_day.h"

namespace model {
namespace {

using test_support::ComputeDayEvapotranspiration;
using test_support::ComputeDayRadiation;
using test_support::ErrorOf;

struct Record {
  SiteQuantities site;
  std::vector<DayInputs> days;
};

std::vector<float> Fields(const std::string& line) {
  std::vector<float> fields;
  std::stringstream text(line);
  std::string field;
  while (std::getline(text, field, ',')) {
    fields.push_back(static_cast<float>(std::strtod(field.c_str(), nullptr)));
  }
  return fields;
}

// A station file: the site line, the column headings, then one day a line.
Record ReadRecord(const std::string& name) {
  std::ifstream file(std::string(QELN_TEST_DATA) + "/" + name);
  Record r;
  std::string line;
  std::getline(file, line);
  const std::vector<float> site = Fields(line);
  r.site.Latitude = site.at(1);
  r.site.Elevation = site.at(3);
  std::getline(file, line);
  while (std::getline(file, line)) {
    const std::vector<float> f = Fields(line);
    if (f.size() < 7) continue;
    r.days.push_back(
        {static_cast<int16_t>(std::lrint(f[1])), f[2], f[3], f[4], f[5], f[6]});
  }
  return r;
}

// Runs every day both ways and counts the days that differ.
class SameResultsTest : public testing::Test {
 protected:
  void ExpectSame(SiteQuantities site, const std::vector<DayInputs>& days) {
    if (ErrorOf([&] { ComputeSiteQuantities(&site); }) != 0) return;
    DayModel kept(site);
    int differing = 0;
    int faults = 0;
    for (const DayInputs& in : days) {
      DayValues plain, fast;
      const int plain_error = ErrorOf([&] {
        ComputeDayRadiation(site, in, &plain);
        ComputeDayEvapotranspiration(site, in, &plain);
      });
      const int fast_error = ErrorOf([&] { kept.ComputeDay(in, &fast); });
      faults += plain_error != 0;
      const bool same =
          plain_error == fast_error &&
          (plain_error != 0 || std::memcmp(&plain, &fast, sizeof plain) == 0);
      if (!same && differing++ == 0) {
        ADD_FAILURE() << "first difference: day " << in.DayNumber << " Rs "
                      << in.Rs << " Tx " << in.Tx << " Tn " << in.Tn << " U "
                      << in.U << " Td " << in.Td << ", errors " << plain_error
                      << " and " << fast_error;
      }
    }
    EXPECT_EQ(differing, 0);
    faults_ += faults;
  }
  int faults_ = 0;
};

TEST_F(SameResultsTest, RealStationRecords) {
  for (const char* name : {"azmet-maricopa.csv", "agrimet-fallon-2015.csv"}) {
    SCOPED_TRACE(name);
    Record r = ReadRecord(name);
    ASSERT_GT(r.days.size(), 300u);
    const size_t first_pass = r.days.size();
    for (size_t i = 0; i < first_pass; ++i) r.days.push_back(r.days[i]);
    ExpectSame(r.site, r.days);
  }
  EXPECT_EQ(faults_, 0);
}

TEST_F(SameResultsTest, RandomFullPrecisionValues) {
  std::mt19937 random(2024);
  auto uniform = [&](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random);
  };
  for (int site_number = 0; site_number < 8; ++site_number) {
    std::vector<DayInputs> days;
    for (int i = 0; i < 15000; ++i) {
      const float Tx = uniform(-60, 60);
      const int16_t day = i % 10 == 0
                              ? static_cast<int16_t>(random())
                              : static_cast<int16_t>(1 + random() % 366);
      days.push_back({day, uniform(-5, 45), Tx, Tx - uniform(-2, 30),
                      uniform(0, 15), uniform(-70, 40)});
    }
    ExpectSame({uniform(-90, 90), uniform(-500, 5000)}, days);
  }
  EXPECT_GT(faults_, 0);  // some days have Tn above Tx
}

TEST_F(SameResultsTest, ValuesThatShareTableSlots) {
  // Tenths over 640 °C, many times the span of the tables, so that three or
  // more temperatures (and means next to them) contend for one set.
  std::mt19937 random(7);
  auto tenths = [&](int lo, int hi) {
    return static_cast<float>(static_cast<int>(lo + random() % (hi - lo)) /
                              10.0);
  };
  std::vector<DayInputs> days;
  for (int i = 0; i < 100000; ++i) {
    const float Tx = tenths(-2400, 4000);
    days.push_back({static_cast<int16_t>(1 + random() % 366), tenths(0, 400),
                    Tx, Tx - tenths(0, 300), tenths(0, 100),
                    tenths(-2400, 400)});
  }
  ExpectSame({40, 1000}, days);
}

TEST_F(SameResultsTest, RawBitPatternsAndEdgeSites) {
  std::mt19937 random(99);
  auto bits = [&] {
    return std::bit_cast<float>(static_cast<uint32_t>(random()));
  };
  std::vector<DayInputs> days;
  for (int i = 0; i < 20000; ++i) {
    days.push_back({static_cast<int16_t>(random()), bits(), bits(), bits(),
                    bits(), bits()});
  }
  days.push_back({180, 25, -237.3f, 15, 2, 10});
  days.push_back({180, 25, -0.0f, 0, 2, 10});
  for (const SiteQuantities site :
       {SiteQuantities{40, 1000}, SiteQuantities{90, 0},
        SiteQuantities{-90, -37500}, SiteQuantities{1.3e11f, 0}}) {
    SCOPED_TRACE(site.Latitude);
    ExpectSame(site, days);
  }
  EXPECT_GT(faults_, 0);
}

}  // namespace
}  // namespace model
