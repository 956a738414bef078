// The one way a fuzzer reports a finding: a broken rule stops the process
// with the rule and the text it was found in, so libFuzzer saves the input.
// ErrorOf tells which run-time error a step raised.
#ifndef QELN_FUZZ_FUZZ_CHECK_H_
#define QELN_FUZZ_FUZZ_CHECK_H_

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "errors/run_error.h"
#include "testing/error_of.h"

namespace fuzz {

inline void Check(bool holds, const char* rule, std::string_view text = {}) {
  if (holds) return;
  std::fprintf(stderr, "broken rule: %s\n  text: \"%.*s\"\n", rule,
               int(text.size()), text.data());
  std::abort();
}

using test_support::ErrorOf;

}  // namespace fuzz

#endif  // QELN_FUZZ_FUZZ_CHECK_H_
