// The cloudiness, the vapour pressures and the net radiation of one day: the
// assignments that follow the solar geometry.
//
// The saturation vapour pressure of a stored temperature is the one result
// here that costs an exponential, so the assignments take it from a source
// given by the caller: computed each time, or looked up where it has been
// computed before for the same temperature.
#ifndef QELN_MODEL_NET_RADIATION_H_
#define QELN_MODEL_NET_RADIATION_H_

#include "model/day_values.h"
#include "model/elementary_functions.h"
#include "model/number_model.h"
#include "model/site_quantities.h"

namespace model {
inline namespace QELN_FLOAT80_BACKEND {

/// exp((T ÷ (T + 237.3)) × 17.27) × 0.6108 in kPa, not yet stored. A T of
/// −237.3 divides by zero (error 11). On either form of the arithmetic.
template <FaultChecks kChecks = FaultChecks::kEachOperation>
ExtendedOf<kChecks> SatVapourPressure(float T);

/// 0.34 − Ea^0.5 × 0.14, not yet stored; it cannot fault for an Ea that is
/// a stored saturation vapour pressure (never negative).
template <FaultChecks kChecks = FaultChecks::kEachOperation>
inline ExtendedOf<kChecks> EmissivityTermOf(float Ea) {
  using E = ExtendedOf<kChecks>;
  return 0.34f - (Power(E(Ea), 0.5f) * 0.14f);
}

/// (Tx + Tn) ÷ 2, not yet stored.
template <FaultChecks kChecks = FaultChecks::kEachOperation>
inline ExtendedOf<kChecks> MeanTemperatureOf(float Tx, float Tn) {
  using E = ExtendedOf<kChecks>;
  return (E(Tx) + Tn) / 2;
}

/// The stored Ea and EmissivityTerm of one dew point.
struct DewPointTerms {
  float Ea;
  float EmissivityTerm;
};

/// Sets Fcd, Tmean, the vapour pressures, EmissivityTerm, Rns, Rnl and Rn in
/// order, from the inputs and the Rso already in `out`. `sat_vapour` gives
/// the stored saturation vapour pressure of Tmean (OfMean) and of Tx, Tn and
/// Td (OfInput), exactly as Store(SatVapourPressure(T)) would, faults included
/// (a source for a deferred pass computes on DeferredExtended). A source that
/// keeps EmissivityTerm by Td gives Ea and EmissivityTerm together
/// (OfDewPoint), exactly as storing EmissivityTermOf(Ea) would.
template <FaultChecks kChecks = FaultChecks::kEachOperation, class SatVapour>
void ComputeNetRadiation(const DayInputs& in, SatVapour&& sat_vapour,
                         DayValues* out) {
  // Fcd is held across the source's lookups. A source for a deferred pass
  // makes them all before the day's arithmetic, so that no call is left
  // here and the extended values stay in the registers of the x87 unit
  // (across a call one would go to memory and back in all its ten bytes).
  using E = ExtendedOf<kChecks>;
  const float StefanBoltzmann = StartupConstants().StefanBoltzmann;
  E Fcd = Assign(out->Fcd, ((E(in.Rs) / out->Rso) * 1.35f) - 0.35f);
  if (Fcd > 1) Fcd = Assign(out->Fcd, E(1));
  Assign(out->Tmean, MeanTemperatureOf<kChecks>(in.Tx, in.Tn));
  out->EsTmean = sat_vapour.OfMean(out->Tmean);
  const E EsTx = out->EsTx = sat_vapour.OfInput(in.Tx);
  const E EsTn = out->EsTn = sat_vapour.OfInput(in.Tn);
  Assign(out->Es, (EsTx + EsTn) / 2);
  if constexpr (requires { sat_vapour.OfDewPoint(in.Td); }) {
    const DewPointTerms d = sat_vapour.OfDewPoint(in.Td);
    out->Ea = d.Ea;
    out->EmissivityTerm = d.EmissivityTerm;
  } else {
    out->Ea = sat_vapour.OfInput(in.Td);
    out->EmissivityTerm = Store(EmissivityTermOf<kChecks>(out->Ea));
  }
  const E EmissivityTerm = out->EmissivityTerm;
  const E Rs = in.Rs;
  const E Rns = Assign(out->Rns, Rs * 0.77f);

  const E minus_fcd = -Fcd;
  const E fourth_x = Power(E(in.Tx) + 273.15f, 4);
  const E fourth_n = Power(E(in.Tn) + 273.15f, 4);
  const E Rnl =
      Assign(out->Rnl, (((minus_fcd * (fourth_x + fourth_n)) * EmissivityTerm) *
                        StefanBoltzmann) /
                           2);
  Assign(out->Rn, Rns + Rnl);
}

}  // namespace QELN_FLOAT80_BACKEND
}  // namespace model

#endif  // QELN_MODEL_NET_RADIATION_H_
