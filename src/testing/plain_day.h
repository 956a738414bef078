// The plain computation of one day, every assignment carried out afresh with
// nothing kept from day to day: the oracle that DayModel's caches must match
// bit for bit, faults included.
#ifndef QELN_TESTING_PLAIN_DAY_H_
#define QELN_TESTING_PLAIN_DAY_H_

#include "model/day_values.h"
#include "model/evapotranspiration.h"
#include "model/net_radiation.h"
#include "model/number_model.h"
#include "model/site_quantities.h"

namespace test_support {

/// The stored saturation vapour pressure, computed each time.
struct SatVapourAlways {
  float OfMean(float T) const {
    return model::Store(model::SatVapourPressure(T));
  }
  float OfInput(float T) const {
    return model::Store(model::SatVapourPressure(T));
  }
};

/// The stored Gamma and Delta, computed each time.
struct ReferenceTermsAlways {
  float GammaOf(const model::SiteQuantities& site) const {
    return model::Store(model::GammaOf(site.Pressure));
  }
  float DeltaOf(float Tmean, float EsTmean) const {
    return model::Store(model::DeltaOf(Tmean, EsTmean));
  }
};

/// The first half of the day: solar geometry, vapour pressures and net
/// radiation, from InverseDistance to Rn.
void ComputeDayRadiation(const model::SiteQuantities& site,
                         const model::DayInputs& in, model::DayValues* out);
/// The second half: from Gamma to ETo, ETr, the heat fluxes and HS.
void ComputeDayEvapotranspiration(const model::SiteQuantities& site,
                                  const model::DayInputs& in,
                                  model::DayValues* out);

}  // namespace test_support

#endif  // QELN_TESTING_PLAIN_DAY_H_
