// The dew point is searched among the singles, in the order of their
// values: the stored Ea never falls as Td rises, so a bisection finds the
// first Td whose Ea reaches the given ea, and the nearest is that one or
// the one below. The exact inverse of the curve only starts the search.
#include "import/humidity.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "errors/run_error.h"
#include "model/net_radiation.h"
#include "model/number_model.h"

namespace importing {
namespace {

// The singles in the order of their values, as integers: -0 and +0 meet.
int64_t OrderOf(float value) {
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  const int64_t magnitude = bits & 0x7fffffffu;
  return (bits >> 31) ? -magnitude : magnitude;
}

float SingleAt(int64_t order) {
  const uint32_t magnitude = static_cast<uint32_t>(order < 0 ? -order : order);
  return std::bit_cast<float>(order < 0 ? magnitude | 0x80000000u : magnitude);
}

// Every single above -237.3 has an Ea that a run computes without a fault.
const int64_t kLowestOrder = OrderOf(-237.3f) + 1;
const int64_t kHighestOrder = OrderOf(std::numeric_limits<float>::max());

double EaAt(int64_t order) { return *StoredSaturation(SingleAt(order)); }

}  // namespace

std::optional<float> StoredSaturation(float T) {
  try {
    return model::Store(model::SatVapourPressure(T));
  } catch (const errors::RunError&) {
    return std::nullopt;
  }
}

std::optional<float> SaturationCache::Of(float T) {
  const uint32_t bits = std::bit_cast<uint32_t>(T);
  Entry& entry = entries_[(bits ^ (bits >> 12)) % kEntries];
  if (!entry.filled || entry.bits != bits) {
    entry = {bits, true, StoredSaturation(T)};
  }
  return entry.es;
}

std::optional<float> DewPointOf(double ea) {
  if (!(ea > 0) || ea > EaAt(kHighestOrder)) return std::nullopt;
  const double x = std::log(ea / 0.6108);
  const double exact = 237.3 * x / (17.27 - x);
  int64_t guess = kLowestOrder;
  if (std::isfinite(exact) && exact > -237.3 && exact < 1e30) {
    guess = std::max(kLowestOrder, OrderOf(static_cast<float>(exact)));
  }
  // Bracket the first order whose Ea reaches ea, from the guess outwards
  // in steps that double: low below it (or the lowest order), high at it.
  // The exact inverse is mostly within a step of the answer.
  const double at_guess = EaAt(guess);
  int64_t low = guess, high = guess;
  double Ea_low = at_guess, Ea_high = at_guess;
  for (int64_t step = 1; Ea_low >= ea && low > kLowestOrder; step *= 2) {
    high = low;
    Ea_high = Ea_low;
    low = std::max(kLowestOrder, guess - step);
    Ea_low = EaAt(low);
  }
  for (int64_t step = 1; Ea_high < ea && high < kHighestOrder; step *= 2) {
    low = high;
    Ea_low = Ea_high;
    high = std::min(kHighestOrder, guess + step);
    Ea_high = EaAt(high);
  }
  if (Ea_low >= ea) return SingleAt(low);  // the lowest order
  while (high - low > 1) {
    const int64_t middle = low + (high - low) / 2;
    const double Ea_middle = EaAt(middle);
    if (Ea_middle >= ea) {
      high = middle;
      Ea_high = Ea_middle;
    } else {
      low = middle;
      Ea_low = Ea_middle;
    }
  }
  const double above = Ea_high - ea, below = ea - Ea_low;
  const int64_t nearest =
      above != below ? (above < below ? high : low)
      : std::fabs(SingleAt(high) - exact) < std::fabs(SingleAt(low) - exact)
          ? high
          : low;
  // Where several singles share that Ea, the guess if it is one of them.
  return SingleAt(at_guess == EaAt(nearest) ? guess : nearest);
}

double VapourPressureOfRHMaxMin(double RHmax, double RHmin, double es_Tn,
                                double es_Tx) {
  return (es_Tn * RHmax / 100 + es_Tx * RHmin / 100) / 2;
}

double VapourPressureOfRHMax(double RHmax, double es_Tn) {
  return es_Tn * RHmax / 100;
}

double VapourPressureOfRHMean(double RH, double es_Tn, double es_Tx) {
  return RH / 100 * (es_Tx + es_Tn) / 2;
}

}  // namespace importing
