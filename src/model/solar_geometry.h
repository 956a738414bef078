// The Earth–Sun geometry of one day at the site, down to the clear-sky
// radiation: the assignments that depend on the site and the day number only.
//
// The sunset hour angle is π/2 whenever the sunset term has a magnitude of 1
// or more, so polar day and polar night compute like any other day.
#ifndef QELN_MODEL_SOLAR_GEOMETRY_H_
#define QELN_MODEL_SOLAR_GEOMETRY_H_

#include <cstdint>

#include "model/day_values.h"
#include "model/float80.h"
#include "model/number_model.h"
#include "model/site_quantities.h"

namespace model {
inline namespace QELN_FLOAT80_BACKEND {

/// Sets InverseDistance, Declination, SunsetTerm, SunsetAngle, GeometryTerm,
/// Ra and Rso, in that order. A LatitudeRad of magnitude 2^31 or more is
/// error 5 at the sunset term. On either form of the arithmetic (made for
/// both in solar_geometry.cc).
template <FaultChecks kChecks = FaultChecks::kEachOperation>
void ComputeSolarGeometry(const SiteQuantities& site, int16_t day_number,
                          DayValues* out);

/// Sets SunsetAngle from SunsetTerm: π/2 when the term's square is 1 or
/// more, else its arc cosine as π/2 − arctan(s/√(1 − s²)).
template <FaultChecks kChecks = FaultChecks::kEachOperation>
void ComputeSunsetAngle(DayValues* out);

}  // namespace QELN_FLOAT80_BACKEND
}  // namespace model

#endif  // QELN_MODEL_SOLAR_GEOMETRY_H_
