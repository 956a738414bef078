// The reasons the system gives for a failure (errno values) and the error
// numbers they are reported as, one table for each situation in which the
// program meets them. Every errno the program reports goes through one of
// these tables; a reason a table does not name gets the table's last number.
//
// Two answers depend on a path as well as the reason: a station file that
// does not exist is 53 "File not found" in a folder that exists and 76
// "Path not found" otherwise, and a read-only file system refuses an
// existing day file with 75 "Path/File access error" but a missing one with
// 70 "Permission denied". Such a row carries the number for a missing path,
// and the caller says what is missing only when such a row is met.
#ifndef QELN_ERRORS_ERRNO_TABLES_H_
#define QELN_ERRORS_ERRNO_TABLES_H_

#include <span>

namespace errors {

/// One reason and the error number it is reported as.
struct ErrnoRow {
  int reason;  // an errno value
  int number;
  int number_if_missing = 0;  // when not 0: the number if the path is missing
};

struct ErrnoTable {
  std::span<const ErrnoRow> rows;
  int otherwise;  // the number of every reason the rows do not name
};

/// The current folder's name, its entries and its free space.
extern const ErrnoTable kFolderListingErrors;
/// The station file opened for reading; "missing" is its folder.
extern const ErrnoTable kStationOpenErrors;
/// A block of the station file read.
extern const ErrnoTable kStationReadErrors;
/// The day file created or emptied for writing; "missing" is the file.
extern const ErrnoTable kDayFileOpenErrors;
/// A block of the day file written, or the file closed.
extern const ErrnoTable kDayFileWriteErrors;
/// The console's text written to standard output.
extern const ErrnoTable kStandardOutputErrors;

/// The number that `table` gives `reason`. `missing()` is called only for a
/// row that depends on a path, and tells whether that path is missing.
template <class Missing>
int ErrorNumberOf(const ErrnoTable& table, int reason, Missing&& missing) {
  for (const ErrnoRow& row : table.rows) {
    if (row.reason != reason) continue;
    if (row.number_if_missing != 0 && missing()) return row.number_if_missing;
    return row.number;
  }
  return table.otherwise;
}

/// The number that `table` gives `reason`, for a table whose rows do not
/// depend on a path.
inline int ErrorNumberOf(const ErrnoTable& table, int reason) {
  return ErrorNumberOf(table, reason, [] { return false; });
}

}  // namespace errors

#endif  // QELN_ERRORS_ERRNO_TABLES_H_
