// The day file's failures as run-time error numbers, by the day file's two
// errno tables (errors/errno_tables.cc).
#include "files/day_file_errors.h"

#include <sys/stat.h>

#include "errors/errno_tables.h"

namespace files {
namespace {

bool Exists(const char* path) {
  struct stat status;
  return stat(path, &status) == 0;
}

}  // namespace

int DayFileOpenError(int reason, const char* path) {
  return errors::ErrorNumberOf(errors::kDayFileOpenErrors, reason,
                               [path] { return !Exists(path); });
}

int DayFileWriteError(int reason) {
  return errors::ErrorNumberOf(errors::kDayFileWriteErrors, reason);
}

}  // namespace files
