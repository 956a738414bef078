// Tests of the column map: its entries, the complaints at its mistakes,
// and the heading names it matches.
#include "import/column_map.h"

#include <gtest/gtest.h>

namespace importing {
namespace {

// Checks ParseColumnMap from both sides: one accepted map that mixes names, a field number, units
// and a height, and a table of refused maps, each with the start of its complaint. SameName is
// then tried on its own. The constant completes a map after its date entry, hence the leading
// comma, so that a row spells out only what is wrong with it.
constexpr const char* kRest = ",Rs=R,Tx=X,Tn=N,U=U,Td=T";

TEST(ColumnMapTest, EntriesAndWhatTheyGive) {
  ColumnMap map;
  std::string complaint;
  // A failed parse must end the test here, since Of would index the columns with the -1 of an
  // unmapped quantity.
  ASSERT_TRUE(
      ParseColumnMap("date=# YYYYMMDD :yyyymmdd, Rs=Q:J/cm2,Tx=#3:F,Tn=TN:0.1c,"
                     "U=FG:0.1m/s@10,RHmax=UX,RHmin=UN:fraction",
                     &map, &complaint))
      << complaint;
  EXPECT_EQ(map.Of(Quantity::kDate).name, "YYYYMMDD");
  EXPECT_EQ(map.Of(Quantity::kDate).unit, Unit::kYyyymmdd);
  EXPECT_EQ(map.Of(Quantity::kRs).unit, Unit::kJPerCm2);
  // #3 counts from 1, the index from 0.
  EXPECT_EQ(map.Of(Quantity::kTx).index, 2);
  EXPECT_TRUE(map.Of(Quantity::kTx).name.empty());
  EXPECT_EQ(map.Of(Quantity::kTn).unit, Unit::kTenthCelsius);
  EXPECT_EQ(map.Of(Quantity::kU).height, 10);
  // The map writes no unit for RHmax, so this is the quantity's default.
  EXPECT_EQ(map.Of(Quantity::kRHmax).unit, Unit::kPercent);
  EXPECT_EQ(map.Of(Quantity::kRHmin).unit, Unit::kFraction);
  EXPECT_FALSE(map.Has(Quantity::kTd));
  EXPECT_FALSE(map.ByNumberOnly());
}

TEST(ColumnMapTest, MistakesAndTheirComplaints) {
  // A row with a faulty entry need not be a complete map: parsing stops at that entry, before the
  // whole map is checked.
  const struct {
    std::string map;
    const char* complaint;
  } cases[] = {
      {"date=D,Rs=R:lux,Tx=X,Tn=N,U=U,Td=T",
       "unknown unit \"lux\" for Rs (MJ/m2, W/m2, kWh/m2, langley, J/cm2)"},
      {"date=D,Rs", "\"Rs\" is not QUANTITY=COLUMN"},
      {"date=D,Rn=R", "unknown quantity \"Rn\""},
      {std::string("date=D") + kRest + ",Tx=Y", "Tx is mapped twice"},
      {std::string("date=D@2") + kRest, "only U has a height (date=D@2)"},
      {"date=D,Rs=R,Tx=X,Tn=N,U=U@0.05,Td=T",
       "the wind height \"0.05\" is not a number of metres above 0.1"},
      {std::string("date=#0") + kRest, "field numbers count from #1 (date=#0)"},
      {std::string("date=") + kRest, "no column given for date"},
      {std::string("year=Y") + kRest,
       "the map needs date, or year with doy, or year, month and day"},
      {std::string("date=D,doy=J") + kRest,
       "the map needs date, or year with doy, or year, month and day"},
      {"date=D,Rs=R,Tx=X,Tn=N,Td=T", "the map needs U"},
      {"date=D,Rs=R,Tx=X,Tn=N,U=U",
       "the map needs a humidity: Td, ea, RHmax, RHmin or RH"},
      {"date=D,Rs=R,Tx=X,Tn=N,U=U,RHmin=L", "RHmin is used with RHmax only"},
      {"date=D:ydm" + std::string(kRest),
       "unknown unit \"ydm\" for date (ymd, mdy, dmy, yyyymmdd, yyyy-ddd)"},
      {"year=Y:C,doy=J" + std::string(kRest),
       "unknown unit \"C\" for year (none)"},
  };
  for (const auto& c : cases) {
    ColumnMap map;
    std::string complaint;
    EXPECT_FALSE(ParseColumnMap(c.map, &map, &complaint)) << c.map;
    // Only as many characters as the row gives are compared, so the list of names after "Rn" can
    // be left out of it; a complaint shorter than the row still fails.
    EXPECT_EQ(complaint.substr(0, std::string(c.complaint).size()), c.complaint)
        << c.map;
  }
}

TEST(ColumnMapTest, HeadingNames) {
  EXPECT_TRUE(SameName("# STN", "stn"));
  EXPECT_TRUE(SameName("  YYYYMMDD ", "yyyymmdd"));
  // The whole name must match, not just its start.
  EXPECT_FALSE(SameName("STN2", "STN"));
}

}  // namespace
}  // namespace importing
