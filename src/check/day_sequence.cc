// A step back is read as the smaller of two mistakes: days repeated, or a
// year that ended early (its last days missing, or the next year's first).
#include "check/day_sequence.h"

#include "check/messages.h"

namespace check {
namespace {

constexpr int kDaysInYear = 365;

}  // namespace

void DaySequence::Next(int64_t line, int day, FindingSink& sink) {
  const bool had_previous = has_previous_;
  const int previous = previous_;
  has_previous_ = true;
  previous_ = day;
  if (!had_previous || day == previous + 1) return;
  if (day == 1 && (previous == kDaysInYear || previous == kDaysInYear + 1)) {
    return;
  }
  if (day > previous) {
    sink.Add(line, messages::DaysMissing(previous, day));
  } else if (day == previous) {
    sink.Add(line, messages::DayRepeated(day));
  } else if (day >= 1 && previous <= kDaysInYear + 1 &&
             (kDaysInYear - previous) + (day - 1) < previous - day + 1) {
    sink.Add(line, messages::DaysMissingAtNewYear(previous, day));
  } else {
    sink.Add(line, messages::DaysGoBack(previous, day));
  }
}

}  // namespace check
