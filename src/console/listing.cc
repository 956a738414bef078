// The listing of the current folder: its path from getcwd, its entries from
// readdir (unsorted, in the folder's own order; a link counts as what it
// points to, and anything but an ordinary file or folder is left out), and
// the free bytes from statvfs (blocks available to the user times the
// fragment size, as a 64-bit count).
#include "console/listing.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "console/listing_layout.h"
#include "errors/errno_tables.h"
#include "errors/error_numbers.h"
#include "errors/run_error.h"

namespace console {
namespace {

[[noreturn]] void RaiseFolderError(int error) {
  errors::RaiseError(
      errors::ErrorNumberOf(errors::kFolderListingErrors, error));
}

class CurrentFolder : public Folder {
 public:
  std::string Path() override {
    char path[PATH_MAX];
    if (getcwd(path, sizeof path) == nullptr) RaiseFolderError(errno);
    return path;
  }

  std::vector<ListedEntry> MatchingEntries(std::string_view pattern) override {
    DIR* folder = opendir(".");
    if (folder == nullptr) RaiseFolderError(errno);
    std::vector<ListedEntry> entries;
    while (const dirent* e = readdir(folder)) {
      if (!IsListed(e->d_name, pattern)) continue;
      struct stat s;
      if (stat(e->d_name, &s) != 0) continue;  // a dangling link
      if (S_ISREG(s.st_mode) || S_ISDIR(s.st_mode)) {
        entries.push_back({e->d_name, S_ISDIR(s.st_mode)});
      }
    }
    closedir(folder);
    return entries;
  }

  uint64_t FreeBytes() override {
    struct statvfs s;
    if (statvfs(".", &s) != 0) RaiseFolderError(errno);
    return static_cast<uint64_t>(s.f_bavail) * s.f_frsize;
  }
};

}  // namespace

void ListFiles(Console& console, std::string_view pattern) {
  CurrentFolder folder;
  WriteListing(console, folder, pattern);
}

}  // namespace console
