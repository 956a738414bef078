// The saturation vapour pressure.
#include "model/net_radiation.h"

namespace model {
inline namespace QELN_FLOAT80_BACKEND {

template <FaultChecks kChecks>
ExtendedOf<kChecks> SatVapourPressure(float T) {
  const ExtendedOf<kChecks> t = T;
  // At T = 0 the quotient is 0 and the exponential 1, which leaves 0.6108 kPa.
  return Exp((t / (t + 237.3f)) * 17.27f) * 0.6108f;
}

// The template's body is visible only here, so both forms are instantiated for callers elsewhere.
template Extended SatVapourPressure<FaultChecks::kEachOperation>(float);
template DeferredExtended SatVapourPressure<FaultChecks::kEndOfPass>(float);

}  // namespace QELN_FLOAT80_BACKEND
}  // namespace model
