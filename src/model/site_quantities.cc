// The start-up constants and the site's pressure and latitude in radians.
//
// Pi is 4 × arctan 1 and the Stefan–Boltzmann constant 10⁻⁹ × 4.9, with the
// power of ten computed, not written; both are stored in single precision. An
// Elevation above 293/0.0065 m makes the base of the pressure's Power
// negative, which is error 5.
#include "model/site_quantities.h"

#include "model/elementary_functions.h"
#include "model/number_model.h"

namespace model {
inline namespace QELN_FLOAT80_BACKEND {
namespace {

Constants MakeConstants() {
  Constants c;
  c.Pi = Store(Atan(1) * 4);
  c.SolarConstant = 0.082f;
  c.StefanBoltzmann = Store(Power(10, -9) * 4.9f);
  c.Lambda = 2.45f;
  return c;
}

}  // namespace

const Constants& StartupConstants() {
  static const Constants constants = MakeConstants();
  return constants;
}

void ComputeSiteQuantities(SiteQuantities* site) {
  const Extended Pi = StartupConstants().Pi;
  const Extended Latitude = site->Latitude;
  const Extended Elevation = site->Elevation;
  const Extended base = (293 - (Elevation * 0.0065f)) / 293;
  Assign(site->Pressure, Power(base, 5.26f) * 101.3f);
  Assign(site->LatitudeRad, (Latitude * Pi) / 180);
}

}  // namespace QELN_FLOAT80_BACKEND
}  // namespace model
