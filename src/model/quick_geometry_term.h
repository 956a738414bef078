// The sunset angle and the geometry term of one site and day in double
// precision, where that gives the singles the extended arithmetic gives.
//
// Both are stored as singles, so only their rounding to single precision
// counts. In extended precision the sunset angle is Pi/2 − arctan(s/√(1 −
// s²)) of the sunset term s (Pi the single 3.14159274), which is Pi/2 −
// arcsin s to within 2^−60, and the geometry term is the rounded sum of two
// products. In double precision arcsin s and the sine of the sunset angle
// come from the C library (within an ulp, 2^−52 of the value, in every
// library this program is built with; quick_geometry_term_test.cc holds the
// library to 2^−50), and the terms of the day and the site are their
// extended values cut to 53 bits. Each value so found is within 2^−50 of
// the extended one (the geometry term 2^−49 of the sizes of its two
// products); around each an interval 2^6 times wider (2^9 for the geometry
// term) is taken, and when both of its ends round to the same single, that
// single is the one the extended arithmetic stores. Otherwise, and for a
// sunset term of magnitude 1 or more, the quick form declines and the
// extended form computes the day.
//
// Examples (s the sunset term):
//   s = 0.25        Pi/2 − arcsin s = 1.318116115364208; within ±2^−44 it
//                   rounds to the single 1.31811607 and nothing else
//   s = −0.359846   1.938899197419474: the single 1.93889916, as the
//                   worked day of the model gives (1.938899)
//   |s| ≥ 1         declined: the sunset angle is Pi/2 by the rule of the
//                   model, which the extended form applies
#ifndef QELN_MODEL_QUICK_GEOMETRY_TERM_H_
#define QELN_MODEL_QUICK_GEOMETRY_TERM_H_

#include "model/day_values.h"
#include "model/float80.h"
#include "model/solar_geometry.h"

namespace model {
inline namespace QELN_FLOAT80_BACKEND {

/// From out->SunsetTerm, sets SunsetAngle and GeometryTerm to the singles
/// that ComputeSolarGeometry stores, and gives true; or gives false and
/// leaves *out as it was. Raises no fault flag.
bool QuickGeometryTerm(const DayNumberTerms& day, const SiteTerms& at,
                       DayValues* out);

}  // namespace QELN_FLOAT80_BACKEND
}  // namespace model

#endif  // QELN_MODEL_QUICK_GEOMETRY_TERM_H_
