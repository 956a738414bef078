// The listing of the start screen: the current folder, the matching entries
// in 18-character cells, and the free-space row.
#ifndef QELN_CONSOLE_LISTING_H_
#define QELN_CONSOLE_LISTING_H_

#include <string_view>

#include "console/console.h"

namespace console {

/// Writes the listing for a pattern such as "*.csv"; raises 53 "File not
/// found" after the path row when nothing matches.
void ListFiles(Console& console, std::string_view pattern);

}  // namespace console

#endif  // QELN_CONSOLE_LISTING_H_
