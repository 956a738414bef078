// The plain computation of one day: every assignment carried out in order on
// Extended, which checks each operation, and nothing kept from day to day.
// It is the reference of the day's computation. DayModel runs it for every
// day that its deferred pass declines, and the tests hold DayModel to it bit
// for bit, faults included: the first fault raises its error (5, 6 or 11) at
// the failing assignment, which stores nothing, and the later ones do not run.
#ifndef QELN_MODEL_PLAIN_DAY_H_
#define QELN_MODEL_PLAIN_DAY_H_

#include "model/day_values.h"
#include "model/float80.h"
#include "model/site_quantities.h"

namespace model {
inline namespace QELN_FLOAT80_BACKEND {

/// The solar geometry, the net radiation and the evapotranspiration, from
/// InverseDistance to HS, every saturation vapour pressure, Gamma and Delta
/// computed afresh.
void ComputePlainDay(const SiteQuantities& site, const DayInputs& in,
                     DayValues* out);

}  // namespace QELN_FLOAT80_BACKEND
}  // namespace model

#endif  // QELN_MODEL_PLAIN_DAY_H_
