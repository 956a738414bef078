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

namespace evapotranspiration_internal {

// The stored values that both reference surfaces read. They stay singles
// until an operation reads them: nine extended values would not fit the
// eight registers of the x87 unit.
struct SurfaceInputs {
  float Rn, SoilHeat, Delta, Lambda, Es, Ea, Tmean, Gamma, U;
};

// The quantities of one reference surface, in the order they are set.
struct SurfaceResults {
  float& RadTerm;
  float& AeroTerm;
  float& ET;
  float& LE;
  float& H;
};

// RadTerm and AeroTerm of one surface, not yet stored.
template <class E>
[[gnu::always_inline]] inline E RadTermOf(const SurfaceInputs& s,
                                          float WindFactor) {
  const E net = E(s.Rn) - s.SoilHeat;
  const E Delta = s.Delta;
  return (net / ((Delta + WindFactor) * s.Lambda)) * s.Delta;
}
template <class E>
[[gnu::always_inline]] inline E AeroTermOf(const SurfaceInputs& s,
                                           float WindFactor, int aero_factor) {
  const E deficit = E(s.Es) - s.Ea;
  const E kelvin_slope = (E(s.Tmean) + 273) * (E(s.Delta) + WindFactor);
  return (((deficit / kelvin_slope) * s.Gamma) * s.U) * aero_factor;
}

// ET, LE and H of one surface from its two terms.
template <class E>
[[gnu::always_inline]] inline void ComputeFluxes(const SurfaceInputs& s,
                                                 E RadTerm, E AeroTerm,
                                                 SurfaceResults r) {
  const E ET = Assign(r.ET, RadTerm + AeroTerm);
  const E LE = Assign(r.LE, ET * s.Lambda);
  Assign(r.H, E(s.Rn) - LE);
}

// Inline in its one caller, so that the instructions of the two surfaces,
// which share no result, can be interleaved; every operation and its check
// stay as written.
template <class E>
[[gnu::always_inline]] inline void ComputeReferenceSurface(
    const SurfaceInputs& s, float WindFactor, int aero_factor,
    SurfaceResults r) {
  const E RadTerm = Assign(r.RadTerm, RadTermOf<E>(s, WindFactor));
  const E AeroTerm =
      Assign(r.AeroTerm, AeroTermOf<E>(s, WindFactor, aero_factor));
  ComputeFluxes<E>(s, RadTerm, AeroTerm, r);
}

// HS, not yet stored.
template <class E>
[[gnu::always_inline]] inline E HSOf(const DayInputs& in, float Tmean, float Ra,
                                     float Lambda) {
  const E root = Power(E(in.Tx) - in.Tn, 0.5f);
  return (((root * (E(Tmean) + 17.8f)) * E(Ra)) * 0.0023f) / Lambda;
}

}  // namespace evapotranspiration_internal

/// The steps after SoilHeat: both reference surfaces and HS, from the
/// values already in `out`. On either form of the arithmetic; the checked
/// form is compiled once, in evapotranspiration.cc, the deferred one inline
/// in the deferred pass.
///
/// A deferred pass, which looks for faults only at its end, computes HS and
/// the aerodynamic terms first: they do not wait for Rn, so their square
/// root and divisions can take the x87 unit's divider while Rn is still
/// being computed, and the divisions of the radiation terms, which wait for
/// it, find the divider free.
template <FaultChecks kChecks = FaultChecks::kEachOperation>
inline void ComputeSurfacesAndHS(const DayInputs& in, DayValues* out) {
  using E = ExtendedOf<kChecks>;
  using namespace evapotranspiration_internal;
  const float Lambda = StartupConstants().Lambda;
  const SurfaceInputs s{out->Rn, out->SoilHeat, out->Delta, Lambda, out->Es,
                        out->Ea, out->Tmean,    out->Gamma, in.U};
  const SurfaceResults o{out->RadTermO, out->AeroTermO, out->ETo, out->LEo,
                         out->Ho};
  const SurfaceResults r{out->RadTermR, out->AeroTermR, out->ETr, out->LEr,
                         out->Hr};
  if constexpr (kChecks == FaultChecks::kEndOfPass) {
    Assign(out->HS, HSOf<E>(in, out->Tmean, out->Ra, Lambda));
    const E AeroTermO =
        Assign(o.AeroTerm, AeroTermOf<E>(s, out->WindFactorO, 900));
    const E AeroTermR =
        Assign(r.AeroTerm, AeroTermOf<E>(s, out->WindFactorR, 1600));
    const E RadTermO = Assign(o.RadTerm, RadTermOf<E>(s, out->WindFactorO));
    const E RadTermR = Assign(r.RadTerm, RadTermOf<E>(s, out->WindFactorR));
    ComputeFluxes<E>(s, RadTermO, AeroTermO, o);
    ComputeFluxes<E>(s, RadTermR, AeroTermR, r);
  } else {
    ComputeReferenceSurface<E>(s, out->WindFactorO, 900, o);
    ComputeReferenceSurface<E>(s, out->WindFactorR, 1600, r);
    Assign(out->HS, HSOf<E>(in, out->Tmean, out->Ra, Lambda));
  }
}

extern template void ComputeSurfacesAndHS<FaultChecks::kEachOperation>(
    const DayInputs&, DayValues*);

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
