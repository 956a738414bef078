// The estimates of --fill, by FAO-56 chapter 3, for a day that lacks a
// value: Rs from the temperature range, Rs = kRs √(Tx − Tn) Ra (eq. 50,
// kRs 0.16 inland, 0.19 for coastal sites), with the Ra a run computes for
// the day; the dew point from the minimum temperature, Td = Tn − K0
// (eq. 48, K0 an aridity offset, 0 by default); and the wind, 2 m s⁻¹ (the
// interim value for a missing wind). Tx and Tn are never estimated.
#ifndef QELN_IMPORT_FILL_ESTIMATES_H_
#define QELN_IMPORT_FILL_ESTIMATES_H_

#include <optional>

#include "model/site_quantities.h"

namespace importing {

inline constexpr double kInlandKRs = 0.16;
inline constexpr double kInterimWind = 2;

/// Rs of a day, MJ m⁻² d⁻¹; nothing when Tx is below Tn or a run's Ra
/// fails for the site and day.
std::optional<double> EstimateRs(const model::SiteQuantities& site,
                                 int day_of_year, float Tx, float Tn,
                                 double kRs);

/// Td of a day, °C.
double EstimateTd(float Tn, double k0);

}  // namespace importing

#endif  // QELN_IMPORT_FILL_ESTIMATES_H_
