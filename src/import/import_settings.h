// What an import is asked to do: the site, the columns and their units,
// the delimiter if one is forced, the missing-value markers and what to do
// with a day that lacks a value it needs.
#ifndef QELN_IMPORT_IMPORT_SETTINGS_H_
#define QELN_IMPORT_IMPORT_SETTINGS_H_

#include <optional>
#include <string>

#include "import/column_map.h"
#include "import/field_split.h"
#include "import/fill_estimates.h"
#include "import/missing_values.h"

namespace importing {

/// A day with a missing value: by default nothing is written at all;
/// --skip leaves the day out, --fill estimates the value.
enum class MissingTreatment { kRefuse, kSkip, kFill };

struct Site {
  double latitude = 0;   // decimal degrees, north positive
  double longitude = 0;  // decimal degrees, east positive
  double elevation = 0;  // m above sea level
  std::string name;      // empty: the input's base name
};

struct ImportSettings {
  Site site;
  ColumnMap map;
  std::optional<Delimiter> delimiter;  // --delimiter, else found
  MissingValues missing;
  MissingTreatment treatment = MissingTreatment::kRefuse;
  double kRs = kInlandKRs;
  double k0 = 0;
};

/// Reads --site LAT,LON,ELEVATION[,NAME]; false with the reason.
bool ParseSite(std::string_view text, Site* site, std::string* complaint);

}  // namespace importing

#endif  // QELN_IMPORT_IMPORT_SETTINGS_H_
