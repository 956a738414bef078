// qeln --check FILE...: each station file read as a run would read it, with
// no day file written; one line per finding on standard output, then one
// summary line per file. The same check of one file serves --strict and
// the import, which read their findings on standard error.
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

enum class CheckOutcome { kClean, kFindings, kFailed };

/// Checks the station file open at `fd`, positioned at its start (and
/// closes it): each finding on `out` as "NAME:LINE: text", then, with
/// `summary`, the summary line. A file that cannot be read is kFailed, its
/// reason on `err` unless that is null.
CheckOutcome CheckOpenStationFile(int fd, std::string_view name, std::FILE* out,
                                  bool summary, std::FILE* err);

/// The same for a FILE named as a run names it (a final .csv may be left
/// out); one that cannot be opened is kFailed.
CheckOutcome CheckNamedStationFile(std::string_view file, std::FILE* out,
                                   bool summary, std::FILE* err);

}  // namespace check

#endif  // QELN_CHECK_RUN_CHECK_H_
