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

/// The exit statuses of the check.
inline constexpr int kCheckClean = 0;   // no file has a finding
inline constexpr int kCheckFound = 1;   // a file has one
inline constexpr int kCheckFailed = 2;  // a file could not be checked

/// Checks the files in order and returns the exit status: kCheckFailed when
/// a file cannot be opened or read (its reason on `err`, as a run gives it;
/// storage exhausted is error 14 there too) or `out` cannot be written.
int RunCheck(const std::vector<std::string>& files, std::FILE* out,
             std::FILE* err);

/// The line on `err` of error 14 for the FILE `file`, written without
/// taking storage: there may be none left.
void PrintOutOfStorage(std::FILE* err, std::string_view file);

}  // namespace check

#endif  // QELN_CHECK_RUN_CHECK_H_
