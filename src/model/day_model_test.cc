// Tests that DayModel gives, day after day, exactly the results of the plain
// computation: the same bits in every quantity and the same error number for
// every fault, on real station records, on random full-precision values, on
// values that crowd the kept tables, and on raw bit patterns, with one site
// after another on the same tables; that each kind
// of fault, alone or after or before another, is found by the end-of-day
// check with the number of the first one; and that a day with a fault leaves
// nothing in the tables for the next days.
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

#include "model/float80.h"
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

// Runs every day both ways and counts the days that differ. The sites of
// one test take turns on one set of tables, as the files of a batch do, so
// that nothing kept for one site may show in another's days.
class SameResultsTest : public testing::Test {
 protected:
  void ExpectSame(SiteQuantities site, const std::vector<DayInputs>& days) {
    if (ErrorOf([&] { ComputeSiteQuantities(&site); }) != 0) return;
    DayModel kept(site, tables_);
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
  DayTables tables_;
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

// The plain computation's error for one day, or -1 where the site faults.
int PlainError(SiteQuantities site, const DayInputs& in) {
  if (ErrorOf([&] { ComputeSiteQuantities(&site); }) != 0) return -1;
  DayValues v;
  return ErrorOf([&] {
    ComputeDayRadiation(site, in, &v);
    ComputeDayEvapotranspiration(site, in, &v);
  });
}

// Raises the overflow flag by an operation the compiler cannot fold.
void RaiseAFlag() {
  Float80 max = Float80::FromBits(~uint64_t{0}, 0x7ffe);
  asm volatile("" : "+m"(max));
  Float80 r = max + max;
  asm volatile("" : "+m"(r));
}

struct FaultCase {
  const char* what;
  SiteQuantities site;
  DayInputs in;
  int error;  // of the first fault, as the plain computation raises it
};

constexpr float kInf = __builtin_inff();
constexpr float kNaN = __builtin_nanf("");
const SiteQuantities kSite{40, 1000};
const SiteQuantities kNoClearSky{40, -37500};  // Rso is 0 on every day
const SiteQuantities kTrigLimit{1.3e11f, 0};   // LatitudeRad beyond 2^31

// One case for each way the day can fail, some that only the domain tests
// (no flag) can show, and pairs of faults where the first must decide.
const FaultCase kFaultCases[] = {
    {"a day that computes", kSite, {180, 25, 30, 15, 2, 10}, 0},
    {"Rs ÷ Rso with Rso 0", kNoClearSky, {180, 5, 30, 15, 2, 10}, 11},
    {"0 ÷ 0 in Fcd", kNoClearSky, {180, 0, 30, 15, 2, 10}, 6},
    {"T + 237.3 is 0 in Ea", kSite, {180, 25, 30, 15, 2, -237.3f}, 11},
    {"Rnl beyond the single range", kSite, {180, 25, 3e38f, -3e38f, 2, 10}, 6},
    {"Rn, a sum of two singles, beyond the single range",
     {90, 0},
     {-26670, 2.9887834e38f, 6.5659653e-18f, -1.3962912e-16f, -1.0466844e-12f,
      2.8400921e-06f},
     6},
    {"LEo, a product of two singles, beyond the single range",
     kSite,
     {180, 3.1357019e+38f, 21.7000008f, 17.4000015f, -5.45726109f, 29.4000015f},
     6},
    {"LEr, a product of two singles, beyond the single range",
     kSite,
     {180, 3.22077261e+38f, 21.7000008f, 20.4000015f, -4.7133503f, 26.2000008f},
     6},
    {"Tx below Tn: HS of a negative base", kSite, {180, 25, 15, 30, 2, 10}, 5},
    // These raise no flag at all: the domain tests mark the day.
    {"HS of −0", kSite, {180, 25, -0.0f, 0, 2, 10}, 5},
    {"exponential beyond 2^(2^14) in Ea",
     kSite,
     {180, 25, 30, 15, 2, -237.66f},
     6},
    {"tangent of a latitude beyond 2^31",
     kTrigLimit,
     {180, 25, 30, 15, 2, 10},
     5},
    // Inputs that are not numbers raise nothing on their way.
    {"Rs infinite", kSite, {180, kInf, 30, 15, 2, 10}, 6},
    {"Tx not a number", kSite, {180, 25, kNaN, 15, 2, 10}, 6},
    {"U infinite", kSite, {180, 25, 30, 15, -kInf, 10}, 6},
    // Two faults: the first one's number.
    {"division by zero, then HS of a negative base",
     kNoClearSky,
     {180, 5, 15, 30, 2, 10},
     11},
    {"exponential limit in EsTx, then HS of a negative base",
     kSite,
     {180, 25, -237.66f, 0, 2, 10},
     6},
    {"tangent limit, then Rnl beyond the single range",
     kTrigLimit,
     {180, 25, 3e38f, -3e38f, 2, 10},
     5},
};

TEST(DeferredChecksTest, EachFaultIsFoundWithTheFirstNumber) {
  for (const FaultCase& c : kFaultCases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(PlainError(c.site, c.in), c.error);
    SiteQuantities site = c.site;
    ComputeSiteQuantities(&site);
    DayModel model(site);
    DayValues plain, kept;
    if (c.error == 0) {
      ComputeDayRadiation(site, c.in, &plain);
      ComputeDayEvapotranspiration(site, c.in, &plain);
    }
    // Twice, the second time from the tables of the first; then once with a
    // flag raised before the day by other code.
    for (int round = 0; round < 3; ++round) {
      SCOPED_TRACE(round);
      if (round == 2) RaiseAFlag();
      EXPECT_EQ(ErrorOf([&] { model.ComputeDay(c.in, &kept); }), c.error);
      if (c.error == 0) {
        EXPECT_EQ(std::memcmp(&plain, &kept, sizeof plain), 0);
      }
    }
  }
}

// Days in order through one DayModel, each with its error; a value of a day
// with a fault kept in a table would let a later day compute.
struct Sequence {
  const char* what;
  SiteQuantities site;
  std::vector<std::pair<DayInputs, int>> days;
};

TEST(DeferredChecksTest, ADayWithAFaultLeavesNothingKept) {
  const Sequence sequences[] = {
      {"saturation vapour pressures of Tx, Tn and Td",
       kSite,
       {{{180, 25, 30, 15, 2, -237.3f}, 11},
        {{181, 25, 30, 15, 2, -237.3f}, 11},
        {{182, 25, 30, -237.3f, 2, 10}, 11},
        {{183, 25, 30, 15, 2, -237.66f}, 6},
        {{184, 25, -237.66f, -300, 2, 10}, 6},
        {{185, 25, 30, 15, 2, 10}, 0}}},
      {"saturation vapour pressure of Tmean",
       kSite,
       {{{180, 25, -200, -275.32f, 2, 10}, 6},
        {{180, 25, -200, -275.32f, 2, 10}, 6},
        {{181, 25, -275.32f, -200, 2, 10}, 6}}},
      {"geometry of a day number",
       kTrigLimit,
       {{{180, 25, 30, 15, 2, 10}, 5}, {{180, 25, 30, 15, 2, 10}, 5}}},
      {"a fault after the tables are filled",
       kSite,
       {{{200, 25, 30, 15, 2, 10}, 0},
        {{201, 25, 14, 15, 2, 11}, 5},
        {{201, 25, 16, 14, 2, 11}, 0},
        {{200, 25, 30, 15, 2, 10}, 0}}},
  };
  for (const Sequence& sequence : sequences) {
    SCOPED_TRACE(sequence.what);
    SiteQuantities site = sequence.site;
    ComputeSiteQuantities(&site);
    DayModel model(site);
    for (size_t i = 0; i < sequence.days.size(); ++i) {
      SCOPED_TRACE(i);
      // Named, not bound: a lambda below takes them, which clang 14 cannot
      // do with structured bindings.
      const DayInputs& in = sequence.days[i].first;
      const int error = sequence.days[i].second;
      ASSERT_EQ(PlainError(sequence.site, in), error);
      DayValues plain, kept;
      EXPECT_EQ(ErrorOf([&] { model.ComputeDay(in, &kept); }), error);
      if (error == 0) {
        ComputeDayRadiation(site, in, &plain);
        ComputeDayEvapotranspiration(site, in, &plain);
        EXPECT_EQ(std::memcmp(&plain, &kept, sizeof plain), 0);
      }
    }
  }
}

}  // namespace
}  // namespace model
