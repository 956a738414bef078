// The day file's failures as run-time error numbers.
//
// Opening: a missing folder is 76, no file handle or no free folder entry 67,
// a file that exists but may not be written 75, a missing file on a
// write-protected disk 70, a device that is not there 71, anything else 75.
// Writing: a full disk (or a file that may grow no further) is 61, a
// write-protected disk or a lock 70, a device that is not there 71, a medium
// of the wrong kind 72, an input/output failure 57, anything else 75.
#include "files/day_file_errors.h"

#include <errno.h>
#include <sys/stat.h>

#include "errors/error_numbers.h"

namespace files {
namespace {

bool Exists(const char* path) {
  struct stat status;
  return stat(path, &status) == 0;
}

}  // namespace

int DayFileOpenError(int reason, const char* path) {
  switch (reason) {
    case ENOENT:
    case ENOTDIR:
      return errors::kPathNotFound;
    case EMFILE:
    case ENFILE:
    case ENOSPC:
    case EDQUOT:
      return errors::kTooManyFiles;
    case EROFS:
      return Exists(path) ? errors::kPathFileAccessError
                          : errors::kPermissionDenied;
    case ENXIO:
    case ENODEV:
#ifdef ENOMEDIUM  // Linux only, as EMEDIUMTYPE below
    case ENOMEDIUM:
#endif
      return errors::kDiskNotReady;
    default:  // EACCES, EPERM, EISDIR, ETXTBSY and the rest
      return errors::kPathFileAccessError;
  }
}

int DayFileWriteError(int reason) {
  switch (reason) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return errors::kDiskFull;
    case EROFS:
    case EPERM:
    case EAGAIN:
      return errors::kPermissionDenied;
    case ENXIO:
    case ENODEV:
#ifdef ENOMEDIUM
    case ENOMEDIUM:
#endif
      return errors::kDiskNotReady;
#ifdef EMEDIUMTYPE
    case EMEDIUMTYPE:
      return errors::kDiskMediaError;
#endif
    case EIO:
      return errors::kDeviceIoError;
    default:  // EACCES and other refusals
      return errors::kPathFileAccessError;
  }
}

}  // namespace files
