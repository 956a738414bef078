// The sunset angle and the geometry term in double precision, taken only
// when the single each rounds to is certain.
//
// The bounds, with u = 2^−52:
// - The sunset angle. The extended form's Pi/2 − arctan(s/√(1 − s²)), Pi
//   the single 3.14159274, is within 2^−60 of Pi/2 − arcsin s (each of its
//   roundings and the arctangent are within about 2^−63 of their values,
//   and the arctangent of the quotient moves by at most half the quotient's
//   relative error). The library's arcsin of s (exact in double) is within
//   u·π/2, Pi/2 is exact and the difference rounds within u·π/2: the two are
//   within 2^−50 of each other; the interval is ±2^−44.
// - The geometry term. Each of the four terms is cut to 53 bits (within u),
//   each of the four products and the sum rounds once (within u/2), and the
//   library's sine is within u: each product is within 4.1u of the extended
//   one and the sum within 4.2u (|left| + |right|) + 2^−53 |sum|, below
//   2^−49 (|left| + |right|); the interval is ±2^−40 (|left| + |right|).
// Each interval's ends are computed with one rounding more, 2^−53 of them,
// which is far inside what the interval leaves over the bound.
#include "model/quick_geometry_term.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "model/site_quantities.h"

namespace model {
inline namespace QELN_FLOAT80_BACKEND {
namespace {

// x cut to the 53 leading bits of its significand (within 2^−52 of it), for
// a zero or a normal x within the range of double; false for any other.
bool CutToDouble(Float80 x, double* out) {
  const uint64_t significand = x.significand();
  const uint64_t sign = uint64_t{x.sign_exponent()} >> 15 << 63;
  const int biased = x.sign_exponent() & 0x7fff;
  if (significand == 0 && biased == 0) {
    *out = std::bit_cast<double>(sign);
    return true;
  }
  const int exponent = biased - 16383;
  if (!(significand >> 63) || exponent < -1022 || exponent > 1023) {
    return false;
  }
  const uint64_t fraction = (significand >> 11) & ((uint64_t{1} << 52) - 1);
  *out = std::bit_cast<double>(
      sign | (static_cast<uint64_t>(exponent + 1023) << 52) | fraction);
  return true;
}

// The single that every value within margin of x rounds to, if there is one.
bool CertainSingle(double x, double margin, float* out) {
  const float low = static_cast<float>(x - margin);
  const float high = static_cast<float>(x + margin);
  if (std::bit_cast<uint32_t>(low) != std::bit_cast<uint32_t>(high)) {
    return false;
  }
  *out = low;
  return true;
}

}  // namespace

bool QuickGeometryTerm(const DayNumberTerms& day, const SiteTerms& at,
                       DayValues* out) {
  const double s = out->SunsetTerm;
  if (!(std::fabs(s) < 1)) return false;
  double sin_declination, sin_latitude, cos_declination, cos_latitude;
  if (!CutToDouble(day.sin_declination, &sin_declination) ||
      !CutToDouble(at.sin_latitude, &sin_latitude) ||
      !CutToDouble(day.cos_declination, &cos_declination) ||
      !CutToDouble(at.cos_latitude, &cos_latitude)) {
    return false;
  }
  float sunset_angle, geometry_term;
  const double half_pi = double{StartupConstants().Pi} / 2;
  if (!CertainSingle(half_pi - std::asin(s), 0x1p-44, &sunset_angle)) {
    return false;
  }
  const double angle = sunset_angle;
  const double left = (sin_declination * sin_latitude) * angle;
  const double right = (cos_declination * cos_latitude) * std::sin(angle);
  const double margin = (std::fabs(left) + std::fabs(right)) * 0x1p-40;
  if (!CertainSingle(left + right, margin, &geometry_term)) return false;
  out->SunsetAngle = sunset_angle;
  out->GeometryTerm = geometry_term;
  return true;
}

}  // namespace QELN_FLOAT80_BACKEND
}  // namespace model
