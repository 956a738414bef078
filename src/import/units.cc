// The unit table: one row per unit, with its quantity's kind, its name and
// the steps to the station file's unit, ((value + offset) × factor) ÷
// divisor, written as the conversion is usually written, so that (°F − 32)
// × 5 ÷ 9 rounds as that formula does. The first row of a kind is its
// default.
#include "import/units.h"

#include <cmath>
#include <iterator>

#include "import/text_rules.h"

namespace importing {
namespace {

// Looks up quantities and units by value or by name and converts readings, all from two constant
// tables. Kind links them: a quantity accepts just the units whose rows carry its kind. The two
// RowOf functions index by enumerator value instead of searching, so the rows must stand in the
// order of their enumerations. The name lookups scan the tables and return nullopt when nothing
// fits.
enum class Kind {
  kCalendar,
  kDate,
  kRadiation,
  kTemperature,
  kPressure,
  kRelative,
  kWind
};

// A row that gives only a factor is a plain scaling, since the defaults add 0 and divide by 1.
struct UnitRow {
  Unit unit;
  Kind kind;
  std::string_view name;
  double factor;
  double offset = 0;
  double divisor = 1;
};

// Worked rows: 50 °F is (50 − 32) × 5 ÷ 9 = 10 °C, 200 W/m2 over a day of 86400 s is 17.28 MJ/m2,
// and 86.4 km/day is 1 m/s.
constexpr UnitRow kUnits[] = {
    {Unit::kNone, Kind::kCalendar, "", 1},
    {Unit::kYmd, Kind::kDate, "ymd", 1},
    {Unit::kMdy, Kind::kDate, "mdy", 1},
    {Unit::kDmy, Kind::kDate, "dmy", 1},
    {Unit::kYyyymmdd, Kind::kDate, "yyyymmdd", 1},
    {Unit::kYyyyDdd, Kind::kDate, "yyyy-ddd", 1},
    {Unit::kMJPerM2, Kind::kRadiation, "MJ/m2", 1},
    {Unit::kWPerM2, Kind::kRadiation, "W/m2", 0.0864},
    {Unit::kKWhPerM2, Kind::kRadiation, "kWh/m2", 3.6},
    // The International Table calorie, as AgriMet's users convert.
    {Unit::kLangley, Kind::kRadiation, "langley", 0.041868},
    {Unit::kJPerCm2, Kind::kRadiation, "J/cm2", 0.01},
    {Unit::kCelsius, Kind::kTemperature, "C", 1},
    {Unit::kFahrenheit, Kind::kTemperature, "F", 5, -32, 9},
    {Unit::kKelvin, Kind::kTemperature, "K", 1, -273.15},
    {Unit::kTenthCelsius, Kind::kTemperature, "0.1C", 0.1},
    {Unit::kKPa, Kind::kPressure, "kPa", 1},
    {Unit::kHPa, Kind::kPressure, "hPa", 0.1},
    {Unit::kPercent, Kind::kRelative, "%", 1},
    {Unit::kFraction, Kind::kRelative, "fraction", 100},
    {Unit::kMPerS, Kind::kWind, "m/s", 1},
    {Unit::kTenthMPerS, Kind::kWind, "0.1m/s", 0.1},
    {Unit::kKmPerH, Kind::kWind, "km/h", 1, 0, 3.6},
    {Unit::kMph, Kind::kWind, "mph", 0.44704},
    {Unit::kKnots, Kind::kWind, "knots", 1852, 0, 3600},
    {Unit::kKmPerDay, Kind::kWind, "km/day", 1000, 0, 86400},
    {Unit::kMilesPerDay, Kind::kWind, "miles/day", 1609.344, 0, 86400},
};

struct QuantityRow {
  Quantity quantity;
  std::string_view name;
  Kind kind;
  // Written out by hand, so a unit added to kUnits must be added here too, for the quantities of
  // its kind.
  std::string_view unit_names;
};

constexpr QuantityRow kQuantities[] = {
    {Quantity::kDate, "date", Kind::kDate, "ymd, mdy, dmy, yyyymmdd, yyyy-ddd"},
    {Quantity::kYear, "year", Kind::kCalendar, "none"},
    {Quantity::kMonth, "month", Kind::kCalendar, "none"},
    {Quantity::kDay, "day", Kind::kCalendar, "none"},
    {Quantity::kDoy, "doy", Kind::kCalendar, "none"},
    {Quantity::kRs, "Rs", Kind::kRadiation,
     "MJ/m2, W/m2, kWh/m2, langley, J/cm2"},
    {Quantity::kTx, "Tx", Kind::kTemperature, "C, F, K, 0.1C"},
    {Quantity::kTn, "Tn", Kind::kTemperature, "C, F, K, 0.1C"},
    {Quantity::kTd, "Td", Kind::kTemperature, "C, F, K, 0.1C"},
    {Quantity::kEa, "ea", Kind::kPressure, "kPa, hPa"},
    {Quantity::kRH, "RH", Kind::kRelative, "%, fraction"},
    {Quantity::kRHmax, "RHmax", Kind::kRelative, "%, fraction"},
    {Quantity::kRHmin, "RHmin", Kind::kRelative, "%, fraction"},
    {Quantity::kU, "U", Kind::kWind,
     "m/s, 0.1m/s, km/h, mph, knots, km/day, miles/day"},
};
// Proves the number of rows, not their order; a new quantity's row must go at its enumerator's
// place.
static_assert(std::size(kQuantities) == kQuantityCount);

const QuantityRow& RowOf(Quantity q) {
  return kQuantities[static_cast<int>(q)];
}

// The rows stand in the order of the units.
constexpr bool RowsInOrder() {
  // Makes a unit inserted in the enumeration without a row at the same place stop the build, where
  // RowOf would otherwise return a neighbour's factors.
  for (std::size_t i = 0; i < std::size(kUnits); ++i) {
    if (static_cast<std::size_t>(kUnits[i].unit) != i) return false;
  }
  return true;
}
static_assert(RowsInOrder());

const UnitRow& RowOf(Unit unit) { return kUnits[static_cast<int>(unit)]; }

}  // namespace

std::string_view QuantityName(Quantity q) { return RowOf(q).name; }

// Case is ignored, so "rhmax" finds RHmax.
std::optional<Quantity> QuantityOf(std::string_view name) {
  for (const QuantityRow& row : kQuantities) {
    if (SameLetters(row.name, name)) return row.quantity;
  }
  return std::nullopt;
}

// Depends on row order within a kind: moving kFahrenheit above kCelsius would change the default
// for Tx, Tn and Td.
Unit DefaultUnit(Quantity q) {
  for (const UnitRow& row : kUnits) {
    if (row.kind == RowOf(q).kind) return row.unit;
  }
  return Unit::kNone;
}

// The kind is compared as well as the name, so "F" is found for Tx but gives nullopt for U.
std::optional<Unit> UnitOf(Quantity q, std::string_view name) {
  for (const UnitRow& row : kUnits) {
    if (row.kind == RowOf(q).kind && SameLetters(row.name, name)) {
      return row.unit;
    }
  }
  return std::nullopt;
}

std::string_view UnitName(Unit unit) { return RowOf(unit).name; }

std::string_view UnitNames(Quantity q) { return RowOf(q).unit_names; }

double ToStationUnit(Unit unit, double value) {
  const UnitRow& row = RowOf(unit);
  // The offset is added in the source unit, before scaling: −40 °F becomes −72, then −360, then
  // −40 °C.
  return ((value + row.offset) * row.factor) / row.divisor;
}

// The logarithmic wind profile for short grass, giving the factor that brings a speed measured at
// height metres to 2 m. At 10 m it is 4.87 ÷ ln(672.58), about 0.748, so 4 m/s becomes about 2.99.
// The height must be above roughly 0.095 m, or the logarithm is not positive.
double WindFactorAt(double height) {
  // The formula gives about 1.0002 here, so the exact 1 keeps winds measured at 2 m unchanged.
  if (height == 2) return 1;
  return 4.87 / std::log(67.8 * height - 5.42);
}

}  // namespace importing
