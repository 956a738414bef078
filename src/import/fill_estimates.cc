// The estimates, with Ra from the model's own solar geometry.
#include "import/fill_estimates.h"

#include <cmath>

#include "errors/run_error.h"
#include "model/day_values.h"
#include "model/solar_geometry.h"

namespace importing {

std::optional<double> EstimateRs(const model::SiteQuantities& site,
                                 int day_of_year, float Tx, float Tn,
                                 double kRs) {
  // Written as a negated comparison so that a NaN gives nothing too; equal temperatures pass and
  // give an Rs of 0.
  if (!(Tx >= Tn)) return std::nullopt;
  model::DayValues values;
  try {
    model::ComputeSolarGeometry(site, static_cast<int16_t>(day_of_year),
                                &values);
  } catch (const errors::RunError&) {
    return std::nullopt;
  }
  // Tx is widened first, so the difference is taken in double. With Tx 25, Tn 9 and kRs 0.16, Rs
  // is 0.64 Ra.
  return kRs * std::sqrt(static_cast<double>(Tx) - Tn) * values.Ra;
}

double EstimateTd(float Tn, double k0) { return Tn - k0; }

}  // namespace importing
