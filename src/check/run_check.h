// qeln --check FILE...: each station file read as a run would read it, with
// no day file written; one line per finding on standard output, then one
// summary line per file.
#ifndef QELN_CHECK_RUN_CHECK_H_
#define QELN_CHECK_RUN_CHECK_H_

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace check {

/// Checks the files in order and returns the exit status: 0 when no file
/// has a finding, 1 when one has, 2 when a file cannot be opened or read
/// (its reason on `err`, as a run gives it) or `out` cannot be written.
int RunCheck(const std::vector<std::string>& files, std::FILE* out,
             std::FILE* err);

}  // namespace check

#endif  // QELN_CHECK_RUN_CHECK_H_
