// The saturation vapour pressure and the first half of the day's computation.
//
// ComputeDayRadiation is the solar geometry followed by the net radiation,
// with every saturation vapour pressure computed afresh.
#include "model/net_radiation.h"

#include "model/day_model.h"
#include "model/solar_geometry.h"

namespace model {
inline namespace QELN_FLOAT80_BACKEND {

Extended SatVapourPressure(float T) {
  const Extended t = T;
  return Exp((t / (t + 237.3f)) * 17.27f) * 0.6108f;
}

void ComputeDayRadiation(const SiteQuantities& site, const DayInputs& in,
                         DayValues* out) {
  ComputeSolarGeometry(site, in.DayNumber, out);
  ComputeNetRadiation(in, SatVapourAlways(), out);
}

}  // namespace QELN_FLOAT80_BACKEND
}  // namespace model
