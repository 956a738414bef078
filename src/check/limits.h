// The bounds beyond which the check calls a value suspect. A run never
// tests a value against them; they only catch the mistakes that would
// otherwise go through the model without a word.
#ifndef QELN_CHECK_LIMITS_H_
#define QELN_CHECK_LIMITS_H_

namespace check {

// Air and dew-point temperatures, °C: wider than any daily value measured
// on Earth, narrow enough to catch a file written in °F on a warm day.
inline constexpr float kLowestTemperature = -60;
inline constexpr float kHighestTemperature = 60;

// Daily mean wind speed at 2 m, m s⁻¹: above hurricane force.
inline constexpr float kHighestWind = 30;

// The site, degrees and metres: the Dead Sea shore is at −430 m, the
// highest stations stand below 9000 m.
inline constexpr float kHighestLatitude = 90;
inline constexpr float kLowestElevation = -450;
inline constexpr float kHighestElevation = 9000;

// The wind height that a run assumes: it never corrects U to 2 m.
inline constexpr float kWindHeight = 2;

// Rs may exceed the day's clear-sky radiation Rso = (0.75 + 2·10⁻⁵ z) Ra,
// because that formula is a plain envelope: thin air, dry air and broken
// clouds that reflect light onto the sensor give more. The real records of
// the repository set the tolerance. AgriMet Fallon 2015 reaches 1.043 Rso
// (3/19/15, Rs 23.02 against Rso 22.07); AZMET Maricopa 2003-2020 exceeds
// Rso on 715 of its 6575 days, 1.05 Rso on 89, 1.10 Rso on 7 and at most
// reaches 1.118 Rso (10/12/08, Rs 22.40 against 20.03) in an autumn whose
// sensor read high. A day is flagged above 1.2 Rso: clear of every real day
// by 0.08 Rso, and still far below the factors of the usual mistakes (Rs in
// W m⁻² is 11.6 times its value in MJ m⁻² d⁻¹, in langleys 23.9 times) and
// below a summer day put into winter by a wrong DOY (Rso differs 2.4-fold
// between the solstices at 40° N).
inline constexpr int kClearSkyPercent = 20;
inline constexpr float kClearSkyFactor = 1 + kClearSkyPercent / 100.0f;

}  // namespace check

#endif  // QELN_CHECK_LIMITS_H_
