// Opening the station file BaseName + ".csv".
//
// On Linux the name is used as typed: it is not upper-cased, and no
// 8-character or second-dot rule applies. Refused names raise 64 "Bad file
// name": an empty BaseName, a character below 32, one of "+,:;<=>[]| or a
// wildcard * or ?. When no file has the exact name, the one file of the same
// folder whose name differs from it only in letter case is opened, if there
// is exactly one. Other failures: 53 (no such file), 76 (a folder of the path
// missing), 75 (access denied, or a folder of that name), 67 (no file handle
// left), 57 (device failure).
#ifndef QELN_FILES_STATION_FILE_H_
#define QELN_FILES_STATION_FILE_H_

#include <string>
#include <string_view>

namespace files {

/// The BaseName of a station file named on the command line: the name as
/// given, folder included, less a final ".csv" in any letter case.
std::string_view BaseNameOfFile(std::string_view file);

/// Checks BaseName and raises 64 "Bad file name" if it breaks the rules.
void CheckBaseName(std::string_view base_name);

/// Opens BaseName + ".csv" for reading and returns its file descriptor.
int OpenStationFile(std::string_view base_name);

}  // namespace files

#endif  // QELN_FILES_STATION_FILE_H_
