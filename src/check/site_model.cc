#include "check/site_model.h"

#include "check/limits.h"
#include "errors/run_error.h"
#include "model/solar_geometry.h"

namespace check {
namespace {

// The error of the site quantities, then of the first day's geometry.
int SiteError(float latitude, float elevation) {
  model::SiteQuantities site;
  site.Latitude = latitude;
  site.Elevation = elevation;
  try {
    model::ComputeSiteQuantities(&site);
    model::DayValues values;
    model::ComputeSolarGeometry(site, 1, &values);
  } catch (const errors::RunError& error) {
    return error.number;
  }
  return 0;
}

// Whether the day's values lie where no step of a day's computation can
// fault: every base of a fractional power is at least 0, every divisor is
// bounded away from 0 (Rso by at least 1, T + 237.3 and T + 273 by far more,
// Delta + Gamma (1 + 0.34 U) by Delta) and no value comes near the single
// range.
bool CannotFault(const model::DayInputs& in, float rso) {
  return rso >= 1 && in.Rs >= -100 && in.Rs <= 100 && in.Tn >= -60 &&
         in.Tx <= 60 && in.Tx >= in.Tn && in.Td >= -60 && in.Td <= 60 &&
         in.U >= 0 && in.U <= 30;
}

}  // namespace

SiteModel::SiteModel(float latitude, float elevation)
    : plausible_(
          latitude >= -kHighestLatitude && latitude <= kHighestLatitude &&
          elevation >= kLowestElevation && elevation <= kHighestElevation) {
  site_.Latitude = latitude;
  site_.Elevation = elevation;
  try {
    model::ComputeSiteQuantities(&site_);
  } catch (const errors::RunError& error) {
    site_error_ = error.number;
  }
}

SiteModel::~SiteModel() = default;

std::optional<float> SiteModel::ComputeRso(int16_t day) const {
  if (site_error_ != 0) return std::nullopt;
  model::DayValues values;
  try {
    model::ComputeSolarGeometry(site_, day, &values);
  } catch (const errors::RunError&) {
    return std::nullopt;
  }
  return values.Rso;
}

std::optional<float> SiteModel::Rso(int16_t day) {
  if (day < 0 || day >= kCachedDays) return ComputeRso(day);
  if (!rso_known_[day]) {
    rso_[day] = ComputeRso(day);
    rso_known_[day] = true;
  }
  return rso_[day];
}

int SiteModel::DayError(const model::DayInputs& inputs) {
  if (site_error_ != 0) return site_error_;
  const std::optional<float> rso = Rso(inputs.DayNumber);
  if (rso && CannotFault(inputs, *rso)) return 0;
  if (!day_model_) day_model_ = std::make_unique<model::DayModel>(site_);
  model::DayValues values;
  try {
    day_model_->ComputeDay(inputs, &values);
  } catch (const errors::RunError& error) {
    return error.number;
  }
  return 0;
}

int LatitudeError(float latitude) { return SiteError(latitude, 0); }
int ElevationError(float elevation) { return SiteError(0, elevation); }

}  // namespace check
