// qeln --import from the command line: the values of its options read into
// the import's settings, and the import run.
#ifndef QELN_DRIVER_IMPORT_COMMAND_H_
#define QELN_DRIVER_IMPORT_COMMAND_H_

#include <string>

#include "driver/command_line.h"
#include "import/run_import.h"

namespace driver {

/// The request of the command line; false with the complaint for a value
/// that cannot be read (a usage error).
bool MakeImportRequest(const CommandLine& command,
                       importing::ImportRequest* request,
                       std::string* complaint);

}  // namespace driver

#endif  // QELN_DRIVER_IMPORT_COMMAND_H_
