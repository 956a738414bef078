// The plain day: the solar geometry, then the net radiation and the
// evapotranspiration with a source that computes every stored value it is
// asked for.
#include "model/plain_day.h"

#include "model/evapotranspiration.h"
#include "model/net_radiation.h"
#include "model/number_model.h"
#include "model/solar_geometry.h"

namespace model {
inline namespace QELN_FLOAT80_BACKEND {
namespace {

struct Afresh {
  float OfMean(float T) const { return Store(SatVapourPressure(T)); }
  float OfInput(float T) const { return Store(SatVapourPressure(T)); }
  float GammaOf(const SiteQuantities& site) const {
    return Store(model::GammaOf(site.Pressure));
  }
  float DeltaOf(float Tmean, float EsTmean) const {
    return Store(model::DeltaOf(Tmean, EsTmean));
  }
};

}  // namespace

void ComputePlainDay(const SiteQuantities& site, const DayInputs& in,
                     DayValues* out) {
  ComputeSolarGeometry(site, in.DayNumber, out);
  ComputeNetRadiation(in, Afresh(), out);
  ComputeEvapotranspiration(site, in, Afresh(), out);
}

}  // namespace QELN_FLOAT80_BACKEND
}  // namespace model
