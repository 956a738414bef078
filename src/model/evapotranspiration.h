// The second half of the day's computation: Gamma, the wind factors, Delta,
// the two reference surfaces and HS, assignment by assignment.
//
// Gamma depends on the site alone and Delta on the stored Tmean alone (its
// EsTmean is a function of Tmean), so the assignments take both stored
// values from a source given by the caller: computed each time, or kept.
#ifndef QELN_MODEL_EVAPOTRANSPIRATION_H_
#define QELN_MODEL_EVAPOTRANSPIRATION_H_

#include "model/day_values.h"
#include "model/elementary_functions.h"
#include "model/number_model.h"
#include "model/site_quantities.h"

namespace model {
inline namespace QELN_FLOAT80_BACKEND {

/// (Pressure ÷ Lambda) × 0.00163, not yet stored.
template <FaultChecks kChecks = FaultChecks::kEachOperation>
inline ExtendedOf<kChecks> GammaOf(float Pressure) {
  using E = ExtendedOf<kChecks>;
  return (E(Pressure) / StartupConstants().Lambda) * 0.00163f;
}

/// (EsTmean ÷ Power(Tmean + 237.3, 2)) × 4099, not yet stored.
template <FaultChecks kChecks = FaultChecks::kEachOperation>
inline ExtendedOf<kChecks> DeltaOf(float Tmean, float EsTmean) {
  using E = ExtendedOf<kChecks>;
  return (E(EsTmean) / Power(E(Tmean) + 237.3f, 2)) * 4099;
}

/// The steps after SoilHeat: both reference surfaces and HS, from the
/// values already in `out`. On either form of the arithmetic.
template <FaultChecks kChecks = FaultChecks::kEachOperation>
void ComputeSurfacesAndHS(const DayInputs& in, DayValues* out);

/// The second half of the day, Gamma to HS, from the first half's values in
/// `out`; `terms` gives the
/// stored Gamma (GammaOf) and Delta (DeltaOf) exactly as storing
/// model::GammaOf and model::DeltaOf would, faults included.
template <FaultChecks kChecks = FaultChecks::kEachOperation,
          class ReferenceTerms>
void ComputeEvapotranspiration(const SiteQuantities& site, const DayInputs& in,
                               ReferenceTerms&& terms, DayValues* out) {
  using E = ExtendedOf<kChecks>;
  const E U = in.U;
  const E Gamma = out->Gamma = terms.GammaOf(site);
  Assign(out->WindFactorO, ((U * 0.34f) + 1) * Gamma);
  Assign(out->WindFactorR, ((U * 0.38f) + 1) * Gamma);
  out->Delta = terms.DeltaOf(out->Tmean, out->EsTmean);
  Assign(out->SoilHeat, E(0));
  ComputeSurfacesAndHS<kChecks>(in, out);
}

}  // namespace QELN_FLOAT80_BACKEND
}  // namespace model

#endif  // QELN_MODEL_EVAPOTRANSPIRATION_H_
