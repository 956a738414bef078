// The listing of the start screen, laid out from what the folder holds.
//
// The path row, then the matching entries in cells of 18 characters, four to
// a row, then the free-space row " N Bytes free". A name of at most 8
// characters before its last dot and 3 after it is shown as name, dot and
// extension in columns of 8 and 4; a longer name is shown whole in a cell
// widened by 18 characters at a time, which starts a new row when it would
// not fit the rest of the row. Nothing matching: error 53 after the path row.
#ifndef QELN_CONSOLE_LISTING_LAYOUT_H_
#define QELN_CONSOLE_LISTING_LAYOUT_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace console {

struct ListedEntry {
  std::string name;
  bool is_directory = false;
};

/// What the listing reads from the file system; tests give their own.
class Folder {
 public:
  virtual ~Folder() = default;
  /// The full path of the folder as the system reports it.
  virtual std::string Path() = 0;
  /// The matching ordinary files and folders, hidden ones left out, in the
  /// order the folder delivers them.
  virtual std::vector<ListedEntry> MatchingEntries(
      std::string_view pattern) = 0;
  /// The bytes free for the user on the folder's file system.
  virtual uint64_t FreeBytes() = 0;
};

/// Writes the whole listing; raises 53 after the path row if nothing matches.
void WriteListing(Console& console, Folder& folder, std::string_view pattern);

/// One entry's cells: 18 characters, or a multiple of 18 for a long name.
std::string EntryCells(const ListedEntry& entry);
/// The rows of entries, each to be followed by a line end; a last row of
/// four cells is followed by an empty row.
std::vector<std::string> EntryRows(const std::vector<ListedEntry>& entries);
std::string FreeSpaceRow(uint64_t free_bytes);

/// True when `name` matches a pattern of literal characters, '*' and '?',
/// letters compared without regard to case; names with a leading dot are
/// hidden and never match.
bool IsListed(std::string_view name, std::string_view pattern);

}  // namespace console

#endif  // QELN_CONSOLE_LISTING_LAYOUT_H_
