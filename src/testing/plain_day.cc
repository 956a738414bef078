// The plain day: the solar geometry, then the net radiation with every
// saturation vapour pressure computed afresh, then the second half with
// Gamma and Delta computed afresh.
#include "testing/plain_day.h"

#include "model/solar_geometry.h"

namespace test_support {

void ComputeDayRadiation(const model::SiteQuantities& site,
                         const model::DayInputs& in, model::DayValues* out) {
  model::ComputeSolarGeometry(site, in.DayNumber, out);
  model::ComputeNetRadiation(in, SatVapourAlways(), out);
}

void ComputeDayEvapotranspiration(const model::SiteQuantities& site,
                                  const model::DayInputs& in,
                                  model::DayValues* out) {
  model::ComputeEvapotranspiration(site, in, ReferenceTermsAlways(), out);
}

}  // namespace test_support
