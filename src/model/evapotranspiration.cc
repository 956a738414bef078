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

// The values that both reference surfaces read.
struct SurfaceInputs {
  Extended Rn, SoilHeat, Delta, Lambda, Es, Ea, Tmean, Gamma, U;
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
[[gnu::always_inline]] inline void ComputeReferenceSurface(
    const SurfaceInputs& s, Extended WindFactor, int aero_factor,
    SurfaceResults r) {
  const Extended net = s.Rn - s.SoilHeat;
  const Extended RadTerm =
      Assign(r.RadTerm, (net / ((s.Delta + WindFactor) * s.Lambda)) * s.Delta);
  const Extended deficit = s.Es - s.Ea;
  const Extended kelvin_slope = (s.Tmean + 273) * (s.Delta + WindFactor);
  const Extended AeroTerm = Assign(
      r.AeroTerm, (((deficit / kelvin_slope) * s.Gamma) * s.U) * aero_factor);
  const Extended ET = Assign(r.ET, RadTerm + AeroTerm);
  const Extended LE = Assign(r.LE, ET * s.Lambda);
  Assign(r.H, s.Rn - LE);
}

}  // namespace

void ComputeSurfacesAndHS(const DayInputs& in, DayValues* out) {
  const Extended Lambda = StartupConstants().Lambda;
  const Extended Tmean = out->Tmean;
  const SurfaceInputs s{out->Rn, out->SoilHeat, out->Delta, Lambda, out->Es,
                        out->Ea, Tmean,         out->Gamma, in.U};
  ComputeReferenceSurface(
      s, out->WindFactorO, 900,
      {out->RadTermO, out->AeroTermO, out->ETo, out->LEo, out->Ho});
  ComputeReferenceSurface(
      s, out->WindFactorR, 1600,
      {out->RadTermR, out->AeroTermR, out->ETr, out->LEr, out->Hr});

  const Extended Tx = in.Tx;
  const Extended Tn = in.Tn;
  const Extended root = Power(Tx - Tn, 0.5f);
  Assign(out->HS,
         (((root * (Tmean + 17.8f)) * Extended(out->Ra)) * 0.0023f) / Lambda);
}

}  // namespace QELN_FLOAT80_BACKEND
}  // namespace model
