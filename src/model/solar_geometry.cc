// The Earth–Sun geometry of one day, assignment by assignment.
//
// The day angle ((DayNumber × Pi) × 2) ÷ 365 is evaluated afresh in the
// inverse distance and in the declination; 10⁻⁵ of the clear-sky factor is
// Power(10, −5) in extended precision, so that the factor is exactly 0 at an
// Elevation of −37500 m.
#include "model/solar_geometry.h"

#include "model/elementary_functions.h"
#include "model/number_model.h"

namespace model {
inline namespace QELN_FLOAT80_BACKEND {
namespace {

Extended TenToMinusFive() {
  static const Extended value = Power(10, -5);
  return value;
}

Extended DayAngle(Extended DayNumber, Extended Pi) {
  return ((DayNumber * Pi) * 2) / 365;
}

}  // namespace

void ComputeSunsetAngle(DayValues* out) {
  const Extended Pi = StartupConstants().Pi;
  const Extended SunsetTerm = out->SunsetTerm;
  if (SunsetTerm * SunsetTerm >= 1) Assign(out->SunsetAngle, Pi / 2);
  if (SunsetTerm * SunsetTerm < 1) {
    const Extended half_pi = Pi / 2;
    const Extended root = Sqrt(1 - (SunsetTerm * SunsetTerm));
    Assign(out->SunsetAngle, half_pi - Atan(SunsetTerm / root));
  }
}

void ComputeSolarGeometry(const SiteQuantities& site, int16_t day_number,
                          DayValues* out) {
  const Constants& c = StartupConstants();
  const Extended Pi = c.Pi;
  const Extended phi = site.LatitudeRad;
  const Extended DayNumber = day_number;

  const Extended InverseDistance =
      Assign(out->InverseDistance, (Cos(DayAngle(DayNumber, Pi)) * 0.033f) + 1);
  const Extended Declination =
      Assign(out->Declination, Sin(DayAngle(DayNumber, Pi) - 1.39f) * 0.409f);
  const Extended minus_tan_phi = -Tan(phi);
  Assign(out->SunsetTerm, minus_tan_phi * Tan(Declination));
  ComputeSunsetAngle(out);
  const Extended SunsetAngle = out->SunsetAngle;

  const Extended left = (Sin(Declination) * Sin(phi)) * SunsetAngle;
  const Extended right = (Cos(Declination) * Cos(phi)) * Sin(SunsetAngle);
  const Extended GeometryTerm = Assign(out->GeometryTerm, left + right);
  const Extended Ra = Assign(
      out->Ra,
      (((Extended(c.SolarConstant) * InverseDistance) * GeometryTerm) / Pi) *
          1440);
  const Extended clear_sky = ((TenToMinusFive() * site.Elevation) * 2) + 0.75f;
  Assign(out->Rso, clear_sky * Ra);
}

}  // namespace QELN_FLOAT80_BACKEND
}  // namespace model
