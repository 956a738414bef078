// The findings of the site block: its eight fields and the line they stand
// on.
#ifndef QELN_CHECK_SITE_CHECK_H_
#define QELN_CHECK_SITE_CHECK_H_

#include <cstdint>

#include "check/finding.h"
#include "check/line_reading.h"

namespace check {

inline constexpr int kSiteFields = 8;

/// The site block as a run reads it: field 1 by the text-field rule, fields
/// 2 to 8 by the number-field rule, in reading order whatever the lines.
struct SiteReading {
  int on_first_line = 0;            // the fields that the first line holds
  int64_t lines[kSiteFields] = {};  // where each field began
  FieldSlot fields[kSiteFields];    // [0], the site name, is not used
};

/// Fields 2 to 5 that are not plain numbers, fields 6 to 8 that stop a
/// run, a first line of other than eight fields, a latitude or elevation
/// out of range and a wind height other than 2.
void CheckSite(const SiteReading& site, FindingSink& sink);

}  // namespace check

#endif  // QELN_CHECK_SITE_CHECK_H_
