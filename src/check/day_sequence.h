// The DOYs of successive days: each should be one more than the one before,
// or 1 after 365 or 366, where a new year begins.
#ifndef QELN_CHECK_DAY_SEQUENCE_H_
#define QELN_CHECK_DAY_SEQUENCE_H_

#include <cstdint>

#include "check/finding.h"

namespace check {

class DaySequence {
 public:
  /// The next day, at `line`, with the day number a run computes it for:
  /// a finding when it does not follow the day before.
  void Next(int64_t line, int day, FindingSink& sink);
  /// A day whose DOY cannot be trusted (unreadable, or not that of its
  /// date), or a line that is no day: the days on either side of it are not
  /// compared.
  void Break() { has_previous_ = false; }

 private:
  bool has_previous_ = false;
  int previous_ = 0;
};

}  // namespace check

#endif  // QELN_CHECK_DAY_SEQUENCE_H_
