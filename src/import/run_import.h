// qeln --import: a network's daily file made into a station file, written
// whole or not at all.
//
// The input is read once, line by line; the station file is written to a
// temporary file as it goes by a second thread, and read with the check's
// rules by a third at the same time. Nothing reaches the output unless the
// whole input was read without an error, without a refused missing value and
// with at least one day: only then is the temporary file renamed to the
// -o FILE, or copied to standard output, and the check's findings listed
// on standard error after the import's own notes.
#ifndef QELN_IMPORT_RUN_IMPORT_H_
#define QELN_IMPORT_RUN_IMPORT_H_

#include <string>

#include "import/import_settings.h"

namespace importing {

struct ImportRequest {
  ImportSettings settings;
  std::string input;   // a file, or "-" for standard input
  std::string output;  // empty: standard output
};

inline constexpr int kImportClean = 0;    // written, nothing listed
inline constexpr int kImportListed = 1;   // written, with notes or findings
inline constexpr int kImportNothing = 2;  // nothing written

/// Runs the import; every note, finding and failure goes to standard
/// error. Returns the exit status.
int RunImport(ImportRequest request);

}  // namespace importing

#endif  // QELN_IMPORT_RUN_IMPORT_H_
