// The findings of the site block: its eight fields and the line they stand
// on.
#ifndef QELN_CHECK_SITE_CHECK_H_
#define QELN_CHECK_SITE_CHECK_H_

#include <cstdint>

#include "check/finding.h"
#include "check/record_reading.h"

namespace check {

inline constexpr int kSiteFields = 8;

/// The site block as a run reads it: field 1 by the text-field rule, fields
/// 2 to 8 by the number-field rule, in reading order whatever the lines.
struct SiteReading {
  int read = 0;  // the fields read, the one whose conversion failed too
  int on_first_line = 0;            // of the fields read, those on line 1
  bool more_on_first_line = false;  // the eighth field did not end line 1
  int64_t lines[kSiteFields] = {};  // where each field began
  FieldSlot fields[kSiteFields];    // [0], the site name, is not used
};

/// Fields 2 to 5 that are not plain numbers, fields 6 to 8 that stop a
/// run, a first line of other than eight fields, a latitude or elevation
/// out of range and a wind height other than 2: of a site block read
/// whole, or of its fields up to the one at which a run stops. Returns the
/// error told for the site quantities (a run stops before the first day),
/// 0 for none.
int CheckSite(const SiteReading& site, FindingSink& sink);

}  // namespace check

#endif  // QELN_CHECK_SITE_CHECK_H_
