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

template <class E>
E DayAngle(E DayNumber, E Pi) {
  return ((DayNumber * Pi) * 2) / 365;
}

}  // namespace

template <FaultChecks kChecks>
void ComputeSunsetAngle(DayValues* out) {
  using E = ExtendedOf<kChecks>;
  const E Pi = StartupConstants().Pi;
  const E SunsetTerm = out->SunsetTerm;
  if (SunsetTerm * SunsetTerm >= 1) Assign(out->SunsetAngle, Pi / 2);
  if (SunsetTerm * SunsetTerm < 1) {
    const E half_pi = Pi / 2;
    const E root = Sqrt(1 - (SunsetTerm * SunsetTerm));
    Assign(out->SunsetAngle, half_pi - Atan(SunsetTerm / root));
  }
}

template <FaultChecks kChecks>
void ComputeSolarGeometry(const SiteQuantities& site, int16_t day_number,
                          DayValues* out) {
  using E = ExtendedOf<kChecks>;
  const Constants& c = StartupConstants();
  const E Pi = c.Pi;
  const E phi = site.LatitudeRad;
  const E DayNumber = day_number;

  const E InverseDistance =
      Assign(out->InverseDistance, (Cos(DayAngle(DayNumber, Pi)) * 0.033f) + 1);
  const E Declination =
      Assign(out->Declination, Sin(DayAngle(DayNumber, Pi) - 1.39f) * 0.409f);
  const E minus_tan_phi = -Tan(phi);
  Assign(out->SunsetTerm, minus_tan_phi * Tan(Declination));
  ComputeSunsetAngle<kChecks>(out);
  const E SunsetAngle = out->SunsetAngle;

  const E left = (Sin(Declination) * Sin(phi)) * SunsetAngle;
  const E right = (Cos(Declination) * Cos(phi)) * Sin(SunsetAngle);
  const E GeometryTerm = Assign(out->GeometryTerm, left + right);
  const E Ra = Assign(
      out->Ra,
      (((E(c.SolarConstant) * InverseDistance) * GeometryTerm) / Pi) * 1440);
  const E ten_to_minus_five = E::Exactly(TenToMinusFive().value());
  const E clear_sky = ((ten_to_minus_five * site.Elevation) * 2) + 0.75f;
  Assign(out->Rso, clear_sky * Ra);
}

template void ComputeSunsetAngle<FaultChecks::kEachOperation>(DayValues*);
template void ComputeSunsetAngle<FaultChecks::kEndOfPass>(DayValues*);
template void ComputeSolarGeometry<FaultChecks::kEachOperation>(
    const SiteQuantities&, int16_t, DayValues*);
template void ComputeSolarGeometry<FaultChecks::kEndOfPass>(
    const SiteQuantities&, int16_t, DayValues*);

}  // namespace QELN_FLOAT80_BACKEND
}  // namespace model
