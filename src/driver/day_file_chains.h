// The FILEs of one command that write one day file, in chains.
//
// A and A.csv, or dir/A and ./dir/../dir/A.CSV where the folder is the same,
// write the same day file; so do two spellings of one folder through a link.
// Files that share a day file must run one after another, in FILE order,
// even when other files run at the same time (--jobs): each chain holds the
// indices of such files in order, and the chains stand in the order of
// their first files.
//
//   {"A", "B", "A.csv", "x/../B"}  ->  {{0, 2}, {1, 3}}
#ifndef QELN_DRIVER_DAY_FILE_CHAINS_H_
#define QELN_DRIVER_DAY_FILE_CHAINS_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace driver {

/// The day file of a FILE as one path for all its spellings: the real path
/// of its folder, "/", and its BaseName's last part with ".day". Where the
/// folder cannot be resolved (it does not exist), the name as given.
std::string DayFileKeyOf(std::string_view file);

/// The chains of the files (indices into `files`).
std::vector<std::vector<size_t>> DayFileChainsOf(
    const std::vector<std::string>& files);

}  // namespace driver

#endif  // QELN_DRIVER_DAY_FILE_CHAINS_H_
