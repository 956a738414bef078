// The site block's findings: each field judged as the run reads it, and the
// site quantities and the first day's geometry computed as a run does.
#include "check/site_check.h"

#include <cmath>
#include <string>

#include "check/limits.h"
#include "check/messages.h"
#include "check/site_model.h"

namespace check {
namespace {

// Indexes into the fields and lines of SiteReading, one less than the field number in the
// messages: latitude is index 1 but "site field 2".
enum SiteField {
  kLatitudeField = 1,
  kLongitudeField,
  kElevationField,
  kWindHeightField
};

// The names of fields 2 to 8, from index 1.
constexpr const char* kNames[kSiteFields] = {"",
                                             "latitude (site field 2)",
                                             "longitude (site field 3)",
                                             "elevation (site field 4)",
                                             "wind height (site field 5)",
                                             "site field 6",
                                             "site field 7",
                                             "site field 8"};

}  // namespace

int CheckSite(const SiteReading& site, FindingSink& sink) {
  const bool whole = site.read == kSiteFields;
  if (whole && site.more_on_first_line) {
    sink.Add(site.lines[0], messages::SiteLineMoreFields());
  } else if (whole && site.on_first_line != kSiteFields) {
    sink.Add(site.lines[0], messages::SiteLineFields(site.on_first_line));
  }
  // Index 0 is skipped because ReadSite never fills fields[0]. The bound takes in a field whose
  // conversion failed, since ReadSite counts a field before converting it.
  for (int i = 1; i < site.read; ++i) {
    const FieldSlot& field = site.fields[i];
    const bool shown = i <= kWindHeightField;  // fields 6 to 8 are dropped
    switch (field.reading.kind) {
      case FieldKind::kNumber:
        break;
      case FieldKind::kEmpty:
        if (shown) sink.Add(site.lines[i], messages::FieldEmpty(kNames[i]));
        break;
      case FieldKind::kNotNumber:
        if (shown) {
          sink.Add(site.lines[i],
                   messages::FieldNotNumber(kNames[i], field.text,
                                            field.reading.value));
        }
        break;
      // Told for fields 6 to 8 as well: ReadSite stops at an unreadable field whatever its index,
      // so this is the last one read.
      case FieldKind::kUnreadable:
        sink.Add(site.lines[i], messages::FieldUnreadable(kNames[i], field.text,
                                                          field.reading.error));
        break;
    }
  }
  // Goes on only with five or more fields read. A run stopped at the wind height itself (read ==
  // 5) still has its latitude and elevation judged.
  if (site.read <= kWindHeightField) return 0;
  const float latitude = site.fields[kLatitudeField].reading.value;
  if (std::fabs(latitude) > kHighestLatitude) {
    sink.Add(site.lines[kLatitudeField],
             messages::LatitudeOutOfRange(latitude, LatitudeError(latitude)));
  }
  const float elevation = site.fields[kElevationField].reading.value;
  // Stays 0 unless the elevation is out of bounds. CheckStationFile compares it with the model's
  // site error so as not to report one error twice: elevation 50000 gives 5 in both places.
  int told = 0;
  if (elevation < kLowestElevation || elevation > kHighestElevation) {
    told = ElevationError(elevation);
    sink.Add(site.lines[kElevationField],
             messages::ElevationOutOfRange(elevation, told));
  }
  const FieldSlot& height = site.fields[kWindHeightField];
  // An empty or non-numeric height already has its finding from the loop above.
  if (height.reading.kind == FieldKind::kNumber &&
      height.reading.value != kWindHeight) {
    sink.Add(site.lines[kWindHeightField],
             messages::WindHeightNotTwo(height.reading.value));
  }
  return told;
}

}  // namespace check
