// The errno tables of the program's situations.
#include "errors/errno_tables.h"

#include <errno.h>

#include "errors/error_numbers.h"

namespace errors {
namespace {

constexpr ErrnoRow kFolderListingRows[] = {
    {EACCES, kPathFileAccessError},
    {EPERM, kPathFileAccessError},
    {ENOENT, kPathNotFound},
    {ENOTDIR, kPathNotFound},
};

constexpr ErrnoRow kStationOpenRows[] = {
    {ENOENT, kFileNotFound, kPathNotFound},
    {ENOTDIR, kPathNotFound},
    {EACCES, kPathFileAccessError},
    {EPERM, kPathFileAccessError},
    {EISDIR, kPathFileAccessError},  // a folder named like the file
    {EMFILE, kTooManyFiles},
    {ENFILE, kTooManyFiles},
    {EIO, kDeviceIoError},
};

constexpr ErrnoRow kDayFileOpenRows[] = {
    {ENOENT, kPathNotFound},
    {ENOTDIR, kPathNotFound},
    {EMFILE, kTooManyFiles},
    {ENFILE, kTooManyFiles},
    {ENOSPC, kTooManyFiles},  // no free folder entry
    {EDQUOT, kTooManyFiles},
    {EROFS, kPathFileAccessError, kPermissionDenied},
    {ENXIO, kDiskNotReady},
    {ENODEV, kDiskNotReady},
#ifdef ENOMEDIUM  // Linux only, as EMEDIUMTYPE below
    {ENOMEDIUM, kDiskNotReady},
#endif
    // EACCES, EPERM, EISDIR, ETXTBSY and the rest: the table's last number.
};

constexpr ErrnoRow kDayFileWriteRows[] = {
    {ENOSPC, kDiskFull},
    {EDQUOT, kDiskFull},
    {EFBIG, kDiskFull},  // the file may grow no further
    {EROFS, kPermissionDenied},
    {EPERM, kPermissionDenied},
    {EAGAIN, kPermissionDenied},  // a lock
    {ENXIO, kDiskNotReady},
    {ENODEV, kDiskNotReady},
#ifdef ENOMEDIUM
    {ENOMEDIUM, kDiskNotReady},
#endif
#ifdef EMEDIUMTYPE
    {EMEDIUMTYPE, kDiskMediaError},
#endif
    {EIO, kDeviceIoError},
    // EACCES and other refusals: the table's last number.
};

constexpr ErrnoRow kStandardOutputRows[] = {
    {ENOSPC, kDiskFull},
    {EDQUOT, kDiskFull},
    {EFBIG, kDiskFull},  // a file-size limit (ulimit -f)
};

}  // namespace

const ErrnoTable kFolderListingErrors = {kFolderListingRows, kDeviceIoError};
const ErrnoTable kStationOpenErrors = {kStationOpenRows, kFileNotFound};
const ErrnoTable kStationReadErrors = {{}, kDeviceIoError};
const ErrnoTable kDayFileOpenErrors = {kDayFileOpenRows, kPathFileAccessError};
const ErrnoTable kDayFileWriteErrors = {kDayFileWriteRows,
                                        kPathFileAccessError};
const ErrnoTable kStandardOutputErrors = {kStandardOutputRows, kDeviceIoError};

}  // namespace errors
