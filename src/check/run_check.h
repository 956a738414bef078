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

#include "model/day_model.h"

namespace check {

/// The exit statuses of the check.
inline constexpr int kCheckClean = 0;   // no file has a finding
inline constexpr int kCheckFound = 1;   // a file has one
inline constexpr int kCheckFailed = 2;  // a file could not be checked

/// Checks the files in order and returns the exit status: kCheckFailed when
/// a file cannot be opened or read (its reason on `err`, as a run gives it;
/// storage exhausted is error 14 there too) or `out` cannot be written. The
/// model's tables serve every file: `tables`, or tables made for the call
/// (where there is no storage for them, each file makes its own).
int RunCheck(const std::vector<std::string>& files, std::FILE* out,
             std::FILE* err, model::DayTables* tables = nullptr);

/// The line on `err` of error 14 for the FILE `file`, written without
/// taking storage: there may be none left.
void PrintOutOfStorage(std::FILE* err, std::string_view file);

enum class CheckOutcome { kClean, kFindings, kFailed };

/// Checks the station file open at `fd`, positioned at its start (and
/// closes it): each finding on `out` as "NAME:LINE: text", then, with
/// `summary`, the summary line. A file that cannot be read is kFailed, its
/// reason on `err` unless that is null. A file whose run would not end
/// normally has a finding. With `base_name`, the day file that a run of it
/// writes is looked at too (a link to the station file is a finding). With
/// `tables`, the model keeps what repeats in them.
CheckOutcome CheckOpenStationFile(int fd, std::string_view name, std::FILE* out,
                                  bool summary, std::FILE* err,
                                  std::string_view base_name = {},
                                  model::DayTables* tables = nullptr);

/// The same for a FILE named as a run names it (a final .csv may be left
/// out); one that cannot be opened is kFailed.
CheckOutcome CheckNamedStationFile(std::string_view file, std::FILE* out,
                                   bool summary, std::FILE* err,
                                   model::DayTables* tables = nullptr);

}  // namespace check

#endif  // QELN_CHECK_RUN_CHECK_H_
