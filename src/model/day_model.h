// One day's computation for a fixed site: radiation, then evapotranspiration.
//
// ComputeDayRadiation and ComputeDayEvapotranspiration carry out the
// assignments one by one. DayModel gives bit-identical results faster, by
// keeping what depends only on the site, the day number or a single stored
// input. A fault raises a run-time error (5, 6 or 11) at the failing
// assignment; that assignment stores nothing and the later ones do not run.
#ifndef QELN_MODEL_DAY_MODEL_H_
#define QELN_MODEL_DAY_MODEL_H_

#include "model/day_values.h"
#include "model/float80.h"
#include "model/site_quantities.h"

namespace model {
inline namespace QELN_FLOAT80_BACKEND {

/// Steps 1–20: solar geometry, vapour pressures and net radiation.
void ComputeDayRadiation(const SiteQuantities& site, const DayInputs& in,
                         DayValues* out);
/// Steps 21–36: ETo, ETr, the heat fluxes and HS.
void ComputeDayEvapotranspiration(const SiteQuantities& site,
                                  const DayInputs& in, DayValues* out);

class DayModel {
 public:
  explicit DayModel(const SiteQuantities& site);
  ~DayModel();
  DayModel(const DayModel&) = delete;
  DayModel& operator=(const DayModel&) = delete;

  /// Both halves of the day, as the two functions above would give them.
  void ComputeDay(const DayInputs& in, DayValues* out);

 private:
  struct Caches;
  SiteQuantities site_;
  Caches* caches_;
};

}  // namespace QELN_FLOAT80_BACKEND
}  // namespace model

#endif  // QELN_MODEL_DAY_MODEL_H_
