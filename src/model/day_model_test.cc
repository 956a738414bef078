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

#include <array>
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
#include "model/plain_day.h"
#include "testing/error_of.h"

namespace model {
namespace {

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
      const int plain_error =
          ErrorOf([&] { ComputePlainDay(site, in, &plain); });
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

// Each record twice in turn: the second model of a site finds what the
// first kept, and a model of the other site in between must not leave its
// own.
TEST_F(SameResultsTest, RealStationRecords) {
  for (const char* name : {"azmet-maricopa.csv", "agrimet-fallon-2015.csv",
                           "agrimet-fallon-2015.csv", "azmet-maricopa.csv"}) {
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
  return ErrorOf([&] { ComputePlainDay(site, in, &v); });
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
      ComputePlainDay(site, c.in, &plain);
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

// A fault in each quantity that can fault, with finite inputs and a finite
// site, where it is the day's first: the deferred pass must decline the day
// whatever quantity the fault reaches, so that the checked pass raises its
// error. The quantities that cannot fault there:
// - InverseDistance and Declination: cosines and sines of the day number's
//   angle, which is bounded;
// - SunsetAngle: π/2, or the arc cosine of a term of magnitude below 1;
// - GeometryTerm, Ra and Rso: products of these bounded terms, Rso with
//   0.75 + 2e-5 × an Elevation whose Pressure is finite;
// - Fcd's second assignment, 1; SoilHeat, 0;
// - Tmean and Es: halves of the sum of two singles, which the extended
//   format holds, so within the single range;
// - EmissivityTerm: 0.34 − √Ea × 0.14 of an Ea that is a stored saturation
//   vapour pressure, never negative;
// - Rns: Rs × 0.77, smaller in magnitude than Rs;
// - Gamma: Pressure ÷ Lambda × 0.00163, smaller in magnitude than Pressure.
struct QuantityFault {
  float DayValues::*quantity;
  const char* name;
  SiteQuantities site;
  float pressure;  // in place of the site's own, unless kOwn
  DayInputs in;
  int error;
};
#define AT(quantity) &DayValues::quantity, #quantity
constexpr float kOwn = kNaN;

const QuantityFault kQuantityFaults[] = {
    {AT(SunsetTerm), kTrigLimit, kOwn, {180, 25, 30, 15, 2, 10}, 5},
    {AT(Fcd), kNoClearSky, kOwn, {180, 5, 30, 15, 2, 10}, 11},
    {AT(EsTmean), kSite, kOwn, {180, 25, -200, -275.32f, 2, 10}, 6},
    {AT(EsTx), kSite, kOwn, {180, 25, -237.3f, 15, 2, 10}, 11},
    {AT(EsTn), kSite, kOwn, {180, 25, 30, -237.3f, 2, 10}, 11},
    {AT(Ea), kSite, kOwn, {180, 25, 30, 15, 2, -237.3f}, 11},
    {AT(Rnl), kSite, kOwn, {180, 25, 3e38f, -3e38f, 2, 10}, 6},
    {AT(Rn),
     {90, 0},
     kOwn,
     {-26670, 2.9887834e38f, 6.5659653e-18f, -1.3962912e-16f, -1.0466844e-12f,
      2.8400921e-06f},
     6},
    {AT(WindFactorO), kSite, 3e38f, {180, 25, 30, 15, 3e38f, 10}, 6},
    {AT(WindFactorR),
     {14.7711811f, 4634.43555f},
     -1.15017194e+22f,
     {144, -291.41687f, -36.8383598f, -298.719666f, 1.24470847e+20f,
      -49.5193443f},
     6},
    {AT(Delta),
     {15.3011312f, 1873.21228f},
     0,
     {11, -237.302917f, -294.312866f, -294.500336f, 0, -31.8985977f},
     6},
    {AT(RadTermO), kSite, 0, {180, 1000, 1000, -1474, 2, 10}, 11},
    {AT(AeroTermO),
     {17.7236443f, 2399.97095f},
     -2.70403034e+15f,
     {48, 22.707613f, 0, -295.459991f, 28.9999447f, -1.3041086e-27f},
     6},
    {AT(ETo),
     {-1.67619669f, 2486.61353f},
     kOwn,
     {238, 5.13616428e+37f, 21.5005074f, 18.2604542f, -11.9348202f,
      -299.778351f},
     6},
    {AT(LEo),
     kSite,
     kOwn,
     {180, 3.1357019e+38f, 21.7000008f, 17.4000015f, -5.45726109f, 29.4000015f},
     6},
    {AT(Ho),
     {-23.3830414f, -171.214554f},
     1.7024294e+37f,
     {353, -7.92581234e+36f, 36.6964951f, -296.86145f, -237.304001f, 0},
     6},
    {AT(RadTermR),
     {3.06172344e-33f, 1592.82397f},
     kOwn,
     {62, -1.40473092e+34f, 27.9276581f, 0, -7.4757843f, -508113.844f},
     6},
    {AT(AeroTermR),
     {46.1064873f, 91.4253693f},
     kOwn,
     {-28426, 6.49279553e-15f, 29.0805683f, 18.703434f, -8.55011463f,
      -298.017761f},
     6},
    {AT(ETr),
     kSite,
     kOwn,
     {180, 4.81369171e+37f, 30, 15, -9.2587204f, -298.919861f},
     6},
    {AT(LEr),
     kSite,
     kOwn,
     {180, 3.22077261e+38f, 21.7000008f, 20.4000015f, -4.7133503f, 26.2000008f},
     6},
    {AT(Hr),
     {-1.36638159e-31f, 3949.33521f},
     kOwn,
     {19, 1.93801324e+38f, -1.29035571e-21f, -298.820404f, -287.913452f,
      -298.075287f},
     6},
    {AT(HS), kSite, kOwn, {180, 25, 15, 30, 2, 10}, 5},
};
#undef AT

TEST(DeferredChecksTest, AFaultInAnyQuantityDeclinesTheDeferredPass) {
  constexpr float kUnset = -7777;  // no quantity is ever set to it
  for (const QuantityFault& c : kQuantityFaults) {
    SCOPED_TRACE(c.name);
    SiteQuantities site = c.site;
    ComputeSiteQuantities(&site);
    if (!std::isnan(c.pressure)) site.Pressure = c.pressure;
    // The plain computation stops at this quantity: it and every later one
    // are left as they were, every earlier one is set.
    std::array<float, sizeof(DayValues) / sizeof(float)> unset;
    unset.fill(kUnset);
    DayValues plain = std::bit_cast<DayValues>(unset);
    ASSERT_EQ(ErrorOf([&] { ComputePlainDay(site, c.in, &plain); }), c.error);
    const float* const values = &plain.InverseDistance;
    const size_t at = static_cast<size_t>(&(plain.*c.quantity) - values);
    for (size_t i = 0; i < unset.size(); ++i) {
      ASSERT_EQ(values[i] == kUnset, i >= at) << "quantity " << i;
    }
    DayModel model(site);
    DayValues kept;
    EXPECT_EQ(ErrorOf([&] { model.ComputeDay(c.in, &kept); }), c.error);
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
        ComputePlainDay(site, in, &plain);
        EXPECT_EQ(std::memcmp(&plain, &kept, sizeof plain), 0);
      }
    }
  }
}

}  // namespace
}  // namespace model
