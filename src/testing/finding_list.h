// The findings of the check kept in a list, for tests of its pieces.
#ifndef QELN_TESTING_FINDING_LIST_H_
#define QELN_TESTING_FINDING_LIST_H_

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "check/finding.h"

namespace test_support {

struct Finding {
  int64_t line;
  std::string text;
  bool operator==(const Finding&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Finding& finding) {
  return out << finding.line << ": " << finding.text;
}

class FindingList : public check::FindingSink {
 public:
  void Add(int64_t line, const std::string& text) override {
    findings.push_back({line, text});
  }
  std::vector<Finding> findings;
};

}  // namespace test_support

#endif  // QELN_TESTING_FINDING_LIST_H_
