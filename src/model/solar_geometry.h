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

/// What the geometry takes from the day number alone: InverseDistance and
/// Declination as stored, and the tangent, sine and cosine of Declination.
/// None of it can fault for any 16-bit day number (the day angle stays
/// within ±565, the declination within ±0.409).
struct DayNumberTerms {
  float InverseDistance, Declination;
  Float80 tan_declination, sin_declination, cos_declination;
};

/// What the geometry takes from the site alone: −tan, sin and cos of
/// LatitudeRad. The tangent of a LatitudeRad of magnitude 2^31 or more is
/// error 5.
struct SiteTerms {
  Float80 minus_tan_latitude, sin_latitude, cos_latitude;
};

template <FaultChecks kChecks = FaultChecks::kEachOperation>
DayNumberTerms DayNumberTermsOf(int16_t day_number);

template <FaultChecks kChecks = FaultChecks::kEachOperation>
SiteTerms SiteTermsOf(const SiteQuantities& site);

/// Sets InverseDistance, Declination, SunsetTerm, SunsetAngle, GeometryTerm,
/// Ra and Rso, in that order. A LatitudeRad of magnitude 2^31 or more is
/// error 5 at the sunset term. On either form of the arithmetic (made for
/// both in solar_geometry.cc).
template <FaultChecks kChecks = FaultChecks::kEachOperation>
void ComputeSolarGeometry(const SiteQuantities& site, int16_t day_number,
                          DayValues* out);

/// The same from the two kinds of terms, which are the same numbers whether
/// computed for this day or kept from an earlier one: sets SunsetTerm to
/// Rso (InverseDistance and Declination are the caller's to set).
template <FaultChecks kChecks = FaultChecks::kEachOperation>
void ComputeSolarGeometry(const SiteQuantities& site, const DayNumberTerms& day,
                          const SiteTerms& at, DayValues* out);

/// The same in the deferred form, with SunsetAngle and GeometryTerm from
/// QuickGeometryTerm where it gives them: the same singles, faster.
void ComputeSolarGeometryQuickly(const SiteQuantities& site,
                                 const DayNumberTerms& day, const SiteTerms& at,
                                 DayValues* out);

/// Sets SunsetAngle and GeometryTerm from SunsetTerm and the terms.
template <FaultChecks kChecks = FaultChecks::kEachOperation>
void ComputeGeometryTerm(const DayNumberTerms& day, const SiteTerms& at,
                         DayValues* out);

/// Sets SunsetAngle from SunsetTerm: π/2 when the term's square is 1 or
/// more, else its arc cosine as π/2 − arctan(s/√(1 − s²)).
template <FaultChecks kChecks = FaultChecks::kEachOperation>
void ComputeSunsetAngle(DayValues* out);

}  // namespace QELN_FLOAT80_BACKEND
}  // namespace model

#endif  // QELN_MODEL_SOLAR_GEOMETRY_H_
