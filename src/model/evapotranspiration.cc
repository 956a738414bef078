// The second half of the day's computation: ETo and ETr with their latent and
// sensible heat fluxes, and the Hargreaves–Samani ET.
//
// The slope of the vapour pressure curve uses 4099 and Power(·, 2); the soil
// heat flux is 0; the aerodynamic terms add 273 to Tmean. The two reference
// surfaces differ only in the wind coefficient and the aerodynamic factor.
// HS fails (error 5) when Tx − Tn is negative, a negative zero included.
#include "model/evapotranspiration.h"

#include "model/day_model.h"
#include "model/elementary_functions.h"
#include "model/number_model.h"

namespace model {
inline namespace QELN_FLOAT80_BACKEND {
namespace {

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

// Inline in its one caller, so that the instructions of the two surfaces,
// which share no result, can be interleaved; every operation and its check
// stay as written.
template <class E>
[[gnu::always_inline]] inline void ComputeReferenceSurface(
    const SurfaceInputs& s, float WindFactor, int aero_factor,
    SurfaceResults r) {
  const E net = E(s.Rn) - s.SoilHeat;
  const E Delta = s.Delta;
  const E RadTerm =
      Assign(r.RadTerm, (net / ((Delta + WindFactor) * s.Lambda)) * s.Delta);
  const E deficit = E(s.Es) - s.Ea;
  const E kelvin_slope = (E(s.Tmean) + 273) * (Delta + WindFactor);
  const E AeroTerm = Assign(
      r.AeroTerm, (((deficit / kelvin_slope) * s.Gamma) * s.U) * aero_factor);
  const E ET = Assign(r.ET, RadTerm + AeroTerm);
  const E LE = Assign(r.LE, ET * s.Lambda);
  Assign(r.H, E(s.Rn) - LE);
}

}  // namespace

template <FaultChecks kChecks>
void ComputeSurfacesAndHS(const DayInputs& in, DayValues* out) {
  using E = ExtendedOf<kChecks>;
  const float Lambda = StartupConstants().Lambda;
  const SurfaceInputs s{out->Rn, out->SoilHeat, out->Delta, Lambda, out->Es,
                        out->Ea, out->Tmean,    out->Gamma, in.U};
  ComputeReferenceSurface<E>(
      s, out->WindFactorO, 900,
      {out->RadTermO, out->AeroTermO, out->ETo, out->LEo, out->Ho});
  ComputeReferenceSurface<E>(
      s, out->WindFactorR, 1600,
      {out->RadTermR, out->AeroTermR, out->ETr, out->LEr, out->Hr});

  const E root = Power(E(in.Tx) - in.Tn, 0.5f);
  Assign(out->HS,
         (((root * (E(out->Tmean) + 17.8f)) * E(out->Ra)) * 0.0023f) / Lambda);
}

template void ComputeSurfacesAndHS<FaultChecks::kEachOperation>(
    const DayInputs&, DayValues*);
template void ComputeSurfacesAndHS<FaultChecks::kEndOfPass>(const DayInputs&,
                                                            DayValues*);

}  // namespace QELN_FLOAT80_BACKEND
}  // namespace model
