// The start-up constants and the quantities of the site, fixed for a run.
//
// Pressure and LatitudeRad are computed once from the Latitude and Elevation
// of the site block, by the number model of number_model.h: each assignment
// evaluated in extended precision and stored in single precision.
#ifndef QELN_MODEL_SITE_QUANTITIES_H_
#define QELN_MODEL_SITE_QUANTITIES_H_

#include "model/float80.h"

namespace model {

/// Values fixed before anything else happens in a run.
struct Constants {
  float Pi;               // 4 × arctan 1, stored: 3.14159274
  float SolarConstant;    // 0.082 MJ m⁻² min⁻¹
  float StefanBoltzmann;  // 10⁻⁹ × 4.9 MJ K⁻⁴ m⁻² d⁻¹
  float Lambda;           // 2.45 MJ kg⁻¹
};

struct SiteQuantities {
  float Latitude = 0;     // degrees, north positive (input)
  float Elevation = 0;    // m above sea level (input)
  float Pressure = 0;     // kPa (computed)
  float LatitudeRad = 0;  // rad (computed)
};

inline namespace QELN_FLOAT80_BACKEND {

const Constants& StartupConstants();

/// Sets site->Pressure and site->LatitudeRad from Latitude and Elevation.
/// Raises run-time error 5 for an Elevation above 293/0.0065 m.
void ComputeSiteQuantities(SiteQuantities* site);

}  // namespace QELN_FLOAT80_BACKEND
}  // namespace model

#endif  // QELN_MODEL_SITE_QUANTITIES_H_
