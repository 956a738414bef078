// The site's model for the check: the site quantities, the clear-sky
// radiation of a day and the run's own DayModel for each day in turn.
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
    // Must come first: the geometry below works from the quantities filled in here. Only whether
    // either call throws matters; the values are dropped.
    model::ComputeSiteQuantities(&site);
    model::DayValues values;
    model::ComputeSolarGeometry(site, 1, &values);
  } catch (const errors::RunError& error) {
    return error.number;
  }
  return 0;
}

}  // namespace

SiteModel::SiteModel(float latitude, float elevation, model::DayTables* tables)
    : plausible_(
          latitude >= -kHighestLatitude && latitude <= kHighestLatitude &&
          elevation >= kLowestElevation && elevation <= kHighestElevation) {
  site_.Latitude = latitude;
  site_.Elevation = elevation;
  try {
    model::ComputeSiteQuantities(&site_);
  } catch (const errors::RunError& error) {
    site_error_ = error.number;
    // Leaves day_model_ null, which is why ComputeRso and DayError test site_error_ before using
    // it.
    return;
  }
  day_model_ = tables ? std::make_unique<model::DayModel>(site_, *tables)
                      : std::make_unique<model::DayModel>(site_);
}

SiteModel::~SiteModel() = default;

std::optional<float> SiteModel::ComputeRso(int16_t day) {
  if (site_error_ != 0) return std::nullopt;
  model::DayValues values;
  try {
    day_model_->ComputeSolarGeometry(day, &values);
  } catch (const errors::RunError&) {
    return std::nullopt;
  }
  return values.Rso;
}

std::optional<float> SiteModel::Rso(int16_t day) {
  // Keeps the index within the arrays: days such as -5 or 400 are computed afresh at each call.
  if (day < 0 || day >= kCachedDays) return ComputeRso(day);
  if (!rso_known_[day]) {
    rso_[day] = ComputeRso(day);
    // A separate flag is needed because an empty rso_ entry may also be a computed failure, which
    // is then remembered and not tried again.
    rso_known_[day] = true;
  }
  return rso_[day];
}

int SiteModel::DayError(const model::DayInputs& inputs) {
  if (site_error_ != 0) return site_error_;
  try {
    // values_ is overwritten by each day; the caller learns only the error number.
    day_model_->ComputeDay(inputs, &values_);
  } catch (const errors::RunError& error) {
    return error.number;
  }
  return 0;
}

// The other coordinate is held at 0, so the error belongs to the one given. A value out of bounds
// need not raise one: latitude 95 gives 0, 1e12 gives 5.
int LatitudeError(float latitude) { return SiteError(latitude, 0); }
int ElevationError(float elevation) { return SiteError(0, elevation); }

}  // namespace check
