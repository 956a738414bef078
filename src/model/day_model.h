// One day's computation for a fixed site: radiation, then evapotranspiration.
//
// The plain computation (plain_day.h) carries out the assignments one by
// one. DayModel gives bit-identical results faster, by keeping what
// depends only on the site, the day number or a single stored input, and by
// looking for faults once at the end of a day rather than after every
// operation. A fault raises a run-time error (5, 6 or 11) at the failing
// assignment, the first one of the day as in the plain computation; that
// assignment stores nothing and the later ones do not run.
#ifndef QELN_MODEL_DAY_MODEL_H_
#define QELN_MODEL_DAY_MODEL_H_

#include <cstdint>
#include <memory>

#include "model/day_values.h"
#include "model/float80.h"
#include "model/site_quantities.h"

namespace model {
inline namespace QELN_FLOAT80_BACKEND {

/// The tables that DayModel keeps what repeats in. Made once, they may
/// serve one model after another (never two at once): each new model starts
/// a new site on them, and the values that hold for every site stay.
class DayTables {
 public:
  DayTables();
  ~DayTables();
  DayTables(const DayTables&) = delete;
  DayTables& operator=(const DayTables&) = delete;

 private:
  friend class DayModel;
  struct Caches;
  std::unique_ptr<Caches> caches_;
};

class DayModel {
 public:
  /// A model with tables of its own.
  explicit DayModel(const SiteQuantities& site);
  /// A model on `tables`, which must outlive it.
  DayModel(const SiteQuantities& site, DayTables& tables);
  ~DayModel();
  DayModel(const DayModel&) = delete;
  DayModel& operator=(const DayModel&) = delete;

  /// Both halves of the day, as the plain computation gives them.
  void ComputeDay(const DayInputs& in, DayValues* out);

  /// The solar geometry of the day number alone, InverseDistance to Rso, as
  /// ComputeSolarGeometry gives it (a fault raises its error); the rest of
  /// *out is left as it was.
  void ComputeSolarGeometry(int16_t day_number, DayValues* out);

 private:
  DayModel(const SiteQuantities& site, DayTables* lent);

  SiteQuantities site_;
  std::unique_ptr<DayTables> own_tables_;  // null when the tables are lent
  DayTables::Caches* caches_;
  bool deferred_;  // the site's values are finite: days may defer checks
};

}  // namespace QELN_FLOAT80_BACKEND
}  // namespace model

#endif  // QELN_MODEL_DAY_MODEL_H_
