// The saturation vapour pressure.
#include "model/net_radiation.h"

namespace model {
inline namespace QELN_FLOAT80_BACKEND {

Extended SatVapourPressure(float T) {
  const Extended t = T;
  return Exp((t / (t + 237.3f)) * 17.27f) * 0.6108f;
}

}  // namespace QELN_FLOAT80_BACKEND
}  // namespace model
