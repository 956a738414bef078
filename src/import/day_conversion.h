// One line of a network's file made into one day of a station file: the
// date, Rs, Tx, Tn, U at 2 m and Td, each the single nearest to the value
// converted to the station file's unit.
//
// A value is missing when its field is empty or a marker. What follows
// depends on the treatment: refused (the day is not written, the import
// writes nothing), skipped (the day is left out) or filled (an estimate,
// except for the date, Tx and Tn, whose lack leaves the day out). Every
// missing value gives a note. A field that is neither a number nor a marker,
// a date that does not exist and a value beyond the single range are errors.
#ifndef QELN_IMPORT_DAY_CONVERSION_H_
#define QELN_IMPORT_DAY_CONVERSION_H_

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "import/humidity.h"
#include "import/import_settings.h"
#include "import/input_date.h"
#include "model/site_quantities.h"

namespace importing {

enum class LineOutcome {
  kDay,      // a day to write (with notes for the values filled)
  kBlank,    // no field holds anything: not a day
  kLeftOut,  // skipped for a missing value (notes say which)
  kRefused,  // a missing value under the default treatment
  kError,    // a field that cannot be read (notes say which)
};

struct StationDay {
  Date date;
  float Rs = 0, Tx = 0, Tn = 0, U = 0, Td = 0;
};

struct ConvertedLine {
  LineOutcome outcome = LineOutcome::kDay;
  StationDay day;
  std::vector<std::string> notes;
};

class DayConversion {
 public:
  /// `settings.map` has every column's field index set.
  explicit DayConversion(const ImportSettings& settings);

  /// Converts one line's fields into `line` (its notes cleared first).
  void Convert(const std::vector<std::string_view>& fields,
               ConvertedLine* line) const;

 private:
  const ImportSettings& settings_;
  std::unique_ptr<SaturationCache> saturation_;  // filled as days need it
  double wind_factor_;
  model::SiteQuantities site_;
  bool site_computed_ = false;
};

}  // namespace importing

#endif  // QELN_IMPORT_DAY_CONVERSION_H_
