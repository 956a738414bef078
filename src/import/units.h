// The quantities an import reads and the units each may come in, with the
// factors that bring a value to the unit of the station file: MJ m⁻² d⁻¹,
// °C, kPa, percent and m s⁻¹ (the wind then brought to 2 m by the log
// profile u2 = uz × 4.87 / ln(67.8 z − 5.42)). Calendar units name the
// form of a date. Every conversion is made in double precision.
#ifndef QELN_IMPORT_UNITS_H_
#define QELN_IMPORT_UNITS_H_

#include <optional>
#include <string_view>

namespace importing {

enum class Quantity {
  kDate,
  kYear,
  kMonth,
  kDay,
  kDoy,
  kRs,
  kTx,
  kTn,
  kTd,
  kEa,
  kRH,
  kRHmax,
  kRHmin,
  kU,
};
inline constexpr int kQuantityCount = 14;

enum class Unit {
  kNone,  // year, month, day and doy: whole numbers
  kYmd,
  kMdy,
  kDmy,
  kYyyymmdd,
  kYyyyDdd,
  kMJPerM2,
  kWPerM2,
  kKWhPerM2,
  kLangley,
  kJPerCm2,
  kCelsius,
  kFahrenheit,
  kKelvin,
  kTenthCelsius,
  kKPa,
  kHPa,
  kPercent,
  kFraction,
  kMPerS,
  kTenthMPerS,
  kKmPerH,
  kMph,
  kKnots,
  kKmPerDay,
  kMilesPerDay,
};

/// The quantity's name as a map writes it ("Rs", "RHmax").
std::string_view QuantityName(Quantity q);
/// The quantity of a name, ignoring letter case.
std::optional<Quantity> QuantityOf(std::string_view name);

/// The first unit of the quantity's list, taken when the map names none.
Unit DefaultUnit(Quantity q);
/// A unit of the quantity's list by its name, ignoring letter case.
std::optional<Unit> UnitOf(Quantity q, std::string_view name);
/// The unit's name as a map writes it ("J/cm2", "yyyy-ddd").
std::string_view UnitName(Unit unit);
/// The names of the quantity's units, for a complaint ("C, F, K, 0.1C").
std::string_view UnitNames(Quantity q);

/// The value in the station file's unit (dates and calendar numbers are
/// returned as they are).
double ToStationUnit(Unit unit, double value);

/// The factor that brings a wind at `height` m to 2 m; 1 at 2 m.
double WindFactorAt(double height);
/// The lowest height the log profile takes (it needs 67.8 z − 5.42 > 1).
inline constexpr double kLowestWindHeight = 6.42 / 67.8;

}  // namespace importing

#endif  // QELN_IMPORT_UNITS_H_
