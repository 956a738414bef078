// Where the findings of the check go: one station-file line and one text
// each, in the order the check makes them.
#ifndef QELN_CHECK_FINDING_H_
#define QELN_CHECK_FINDING_H_

#include <cstdint>
#include <string>

namespace check {

class FindingSink {
 public:
  virtual ~FindingSink() = default;
  /// One finding at station-file line `line` (from 1).
  virtual void Add(int64_t line, const std::string& text) = 0;
};

}  // namespace check

#endif  // QELN_CHECK_FINDING_H_
