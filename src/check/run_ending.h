// How a run of a station file ends, as far as the file's bytes decide it:
// normally, or stopped by a run-time error in the site block, the heading
// line or a day, with the line and the day that a run's line on standard
// error names and the days it writes to the day file before.
#ifndef QELN_CHECK_RUN_ENDING_H_
#define QELN_CHECK_RUN_ENDING_H_

#include <cstdint>

namespace check {

struct RunEnding {
  enum class Place {
    kNone,         // the run ends normally
    kSiteBlock,    // the site block or the site quantities, from `line`
    kHeadingLine,  // the skipped heading line, at `line`
    kDay,          // day `day`, which begins at `line`
    kDayFile,      // the day file, refused at its opening: nothing is read
  };
  Place place = Place::kNone;
  int error = 0;  // the run-time error that stops the run; 0 for none
  int64_t line = 0;
  int64_t day = 0;
  int64_t days_written = 0;  // the day lines in the day file
};

}  // namespace check

#endif  // QELN_CHECK_RUN_ENDING_H_
