// What the model makes of a site and a day, as a run computes it: the day's
// clear-sky radiation Rso, and whether a day's computation stops with a
// run-time error. The days are computed by the run's own DayModel, made for
// the site as a run makes it, one after the other in file order.
#ifndef QELN_CHECK_SITE_MODEL_H_
#define QELN_CHECK_SITE_MODEL_H_

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "model/day_model.h"
#include "model/day_values.h"
#include "model/site_quantities.h"

namespace check {

class SiteModel {
 public:
  /// With `tables`, the model keeps what repeats in them (they must outlive
  /// it, and serve one model at a time); else in tables of its own.
  SiteModel(float latitude, float elevation,
            model::DayTables* tables = nullptr);
  ~SiteModel();
  SiteModel(const SiteModel&) = delete;
  SiteModel& operator=(const SiteModel&) = delete;

  /// The run-time error that the site quantities raise, 0 when they are
  /// computed: a run stops with it before the first day.
  int site_error() const { return site_error_; }
  /// Whether the latitude and elevation lie within their bounds, so that
  /// Rso is worth comparing with Rs.
  bool plausible() const { return plausible_; }
  /// Rso of day `day`; nothing when a run's computation of it fails.
  std::optional<float> Rso(int16_t day);
  /// The run-time error with which a run's computation of the day stops, 0
  /// when it completes; the site's error when the site quantities failed.
  int DayError(const model::DayInputs& inputs);

 private:
  static constexpr int kCachedDays = 367;  // day numbers 0 to 366

  std::optional<float> ComputeRso(int16_t day);

  model::SiteQuantities site_;
  int site_error_ = 0;
  bool plausible_ = false;
  std::unique_ptr<model::DayModel> day_model_;  // made with the site
  model::DayValues values_;
  std::array<std::optional<float>, kCachedDays> rso_;
  std::array<bool, kCachedDays> rso_known_{};
};

/// The run-time error that a run raises from the site quantities or the
/// first day's solar geometry of a site with only this latitude (at
/// elevation 0), or only this elevation (at latitude 0); 0 when none.
int LatitudeError(float latitude);
int ElevationError(float elevation);

}  // namespace check

#endif  // QELN_CHECK_SITE_MODEL_H_
