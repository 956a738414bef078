// The run-time error numbers of the day file's failures.
//
// The reasons the file system gives when the day file cannot be opened or a
// block of it cannot be written are sorted into the program's error numbers
// by the day file's errno tables: a full disk at a write is always 61 "Disk
// full", an existing file that may not be written always 75 "Path/File
// access error".
#ifndef QELN_FILES_DAY_FILE_ERRORS_H_
#define QELN_FILES_DAY_FILE_ERRORS_H_

#include "errors/error_numbers.h"

namespace files {

/// The error number for an opening of `path` that failed with `reason`
/// (an errno value).
int DayFileOpenError(int reason, const char* path);

/// The error number for a write or close that failed with `reason`.
int DayFileWriteError(int reason);

}  // namespace files

#endif  // QELN_FILES_DAY_FILE_ERRORS_H_
