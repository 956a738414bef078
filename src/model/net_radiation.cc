// The saturation vapour pressure.
#include "model/net_radiation.h"

namespace model {

Extended SatVapourPressure(float T) {
  const Extended t = T;
  return Exp((t / (t + 237.3f)) * 17.27f) * 0.6108f;
}

}  // namespace model
