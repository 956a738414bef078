// The Earth–Sun geometry of one day, assignment by assignment.
//
// The day angle ((DayNumber × Pi) × 2) ÷ 365 is evaluated afresh in the
// inverse distance and in the declination; 10⁻⁵ of the clear-sky factor is
// Power(10, −5) in extended precision, so that the factor is exactly 0 at an
// Elevation of −37500 m.
#include "model/solar_geometry.h"

#include "model/elementary_functions.h"
#include "model/number_model.h"
#include "model/quick_geometry_term.h"

namespace model {
inline namespace QELN_FLOAT80_BACKEND {
namespace {

// The power is computed on the first call and kept, so later days pay only for a read.
Extended TenToMinusFive() {
  static const Extended value = Power(10, -5);
  return value;
}

// Each operation rounds, so the parentheses are part of the result: product with Pi, doubling,
// then division. Day 73 gives 0.4π, about 1.2566.
template <class E>
E DayAngle(E DayNumber, E Pi) {
  return ((DayNumber * Pi) * 2) / 365;
}

}  // namespace

template <FaultChecks kChecks>
void ComputeSunsetAngle(DayValues* out) {
  using E = ExtendedOf<kChecks>;
  const E Pi = StartupConstants().Pi;
  const E SunsetTerm = out->SunsetTerm;
  if (SunsetTerm * SunsetTerm >= 1) Assign(out->SunsetAngle, Pi / 2);
  if (SunsetTerm * SunsetTerm < 1) {
    const E half_pi = Pi / 2;
    // The square is below 1 here, so the root is above 0 and the division is defined. A SunsetTerm
    // of 0.5 gives the root 0.8660, the quotient 0.5774, its arctangent 0.5236 and the angle
    // 1.0472.
    const E root = Sqrt(1 - (SunsetTerm * SunsetTerm));
    Assign(out->SunsetAngle, half_pi - Atan(SunsetTerm / root));
  }
}

template <FaultChecks kChecks>
DayNumberTerms DayNumberTermsOf(int16_t day_number) {
  using E = ExtendedOf<kChecks>;
  const E Pi = StartupConstants().Pi;
  const E DayNumber = day_number;
  DayNumberTerms t;
  // Day 172 has the angle 2.9608, whose cosine −0.9837 gives an InverseDistance of about 0.9675.
  // The sine of 2.9608 − 1.39 is almost 1, so Declination is close to its peak of 0.409.
  Assign(t.InverseDistance, (Cos(DayAngle(DayNumber, Pi)) * 0.033f) + 1);
  const E Declination =
      Assign(t.Declination, Sin(DayAngle(DayNumber, Pi) - 1.39f) * 0.409f);
  // These stay in extended precision, unlike the two singles above; rounding them here would
  // change the later products.
  t.tan_declination = Tan(Declination).value();
  t.sin_declination = Sin(Declination).value();
  t.cos_declination = Cos(Declination).value();
  return t;
}

template <FaultChecks kChecks>
SiteTerms SiteTermsOf(const SiteQuantities& site) {
  using E = ExtendedOf<kChecks>;
  const E phi = site.LatitudeRad;
  SiteTerms t;
  // The minus sign is applied here, so SunsetTerm later needs a single product. The tangent comes
  // first because it is the step that can raise error 5.
  t.minus_tan_latitude = (-Tan(phi)).value();
  t.sin_latitude = Sin(phi).value();
  t.cos_latitude = Cos(phi).value();
  return t;
}

// The day number's terms are computed first: they cannot fault, so the
// first fault is still where it is in the order of the assignments.
template <FaultChecks kChecks>
void ComputeSolarGeometry(const SiteQuantities& site, int16_t day_number,
                          DayValues* out) {
  const DayNumberTerms day = DayNumberTermsOf<kChecks>(day_number);
  // The overload called below starts at SunsetTerm, so these two must be copied here.
  out->InverseDistance = day.InverseDistance;
  out->Declination = day.Declination;
  ComputeSolarGeometry<kChecks>(site, day, SiteTermsOf<kChecks>(site), out);
}

template <FaultChecks kChecks>
void ComputeGeometryTerm(const DayNumberTerms& day, const SiteTerms& at,
                         DayValues* out) {
  using E = ExtendedOf<kChecks>;
  // SunsetTerm must already be stored in `out`. The angle is then read back from there, so the
  // products use the stored value.
  ComputeSunsetAngle<kChecks>(out);
  const E SunsetAngle = out->SunsetAngle;
  const E left =
      (E::Exactly(day.sin_declination) * E::Exactly(at.sin_latitude)) *
      SunsetAngle;
  const E right =
      (E::Exactly(day.cos_declination) * E::Exactly(at.cos_latitude)) *
      Sin(SunsetAngle);
  // For a latitude of 0.7 and a declination of 0.409, SunsetAngle is about 1.9445; left is 0.498,
  // right 0.653 and the sum 1.151.
  Assign(out->GeometryTerm, left + right);
}

namespace {

// The assignments from SunsetTerm on; the quick form takes SunsetAngle and
// GeometryTerm from QuickGeometryTerm where it gives them.
template <FaultChecks kChecks, bool kQuick>
void GeometryFromTerms(const SiteQuantities& site, const DayNumberTerms& day,
                       const SiteTerms& at, DayValues* out) {
  using E = ExtendedOf<kChecks>;
  const Constants& c = StartupConstants();
  const E Pi = c.Pi;
  const E InverseDistance = day.InverseDistance;

  Assign(out->SunsetTerm,
         E::Exactly(at.minus_tan_latitude) * E::Exactly(day.tan_declination));
  // Without kQuick the test stops before QuickGeometryTerm is called. With it, a false return
  // sends the day through the full computation, which sets both SunsetAngle and GeometryTerm.
  if (!kQuick || !QuickGeometryTerm(day, at, out)) {
    ComputeGeometryTerm<kChecks>(day, at, out);
  }
  const E GeometryTerm = out->GeometryTerm;
  const E Ra = Assign(
      out->Ra,
      (((E(c.SolarConstant) * InverseDistance) * GeometryTerm) / Pi) * 1440);
  const E ten_to_minus_five = E::Exactly(TenToMinusFive().value());
  // An Elevation of 100 gives 0.001, doubled 0.002, and a factor of 0.752.
  const E clear_sky = ((ten_to_minus_five * site.Elevation) * 2) + 0.75f;
  Assign(out->Rso, clear_sky * Ra);
}

}  // namespace

template <FaultChecks kChecks>
void ComputeSolarGeometry(const SiteQuantities& site, const DayNumberTerms& day,
                          const SiteTerms& at, DayValues* out) {
  GeometryFromTerms<kChecks, false>(site, day, at, out);
}

void ComputeSolarGeometryQuickly(const SiteQuantities& site,
                                 const DayNumberTerms& day, const SiteTerms& at,
                                 DayValues* out) {
  GeometryFromTerms<FaultChecks::kEndOfPass, true>(site, day, at, out);
}

// The template bodies are in this file only, so other files link to the forms instantiated here. A
// caller that needs another combination needs a line for it.
template void ComputeSunsetAngle<FaultChecks::kEachOperation>(DayValues*);
template void ComputeSunsetAngle<FaultChecks::kEndOfPass>(DayValues*);
template void ComputeGeometryTerm<FaultChecks::kEachOperation>(
    const DayNumberTerms&, const SiteTerms&, DayValues*);
template void ComputeGeometryTerm<FaultChecks::kEndOfPass>(
    const DayNumberTerms&, const SiteTerms&, DayValues*);
template void ComputeSolarGeometry<FaultChecks::kEachOperation>(
    const SiteQuantities&, int16_t, DayValues*);
template void ComputeSolarGeometry<FaultChecks::kEndOfPass>(
    const SiteQuantities&, int16_t, DayValues*);
// The header's default is kEachOperation, so a caller of this overload names kEndOfPass to get the
// form made here.
template void ComputeSolarGeometry<FaultChecks::kEndOfPass>(
    const SiteQuantities&, const DayNumberTerms&, const SiteTerms&, DayValues*);
template DayNumberTerms DayNumberTermsOf<FaultChecks::kEachOperation>(int16_t);
template DayNumberTerms DayNumberTermsOf<FaultChecks::kEndOfPass>(int16_t);
template SiteTerms SiteTermsOf<FaultChecks::kEndOfPass>(const SiteQuantities&);

}  // namespace QELN_FLOAT80_BACKEND
}  // namespace model
