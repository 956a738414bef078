// The listing of the current folder: its path from getcwd (or, for a path
// longer than the system's limit, from $PWD when that names this folder),
// its entries from
// readdir (unsorted, in the folder's own order; a link counts as what it
// points to, and anything but an ordinary file or folder is left out), and
// the free bytes from statvfs (blocks available to the user times the
// fragment size, as a 64-bit count).
#include "console/listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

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

// Whether the absolute `path` leads to the current folder (the same device
// and inode). It is followed one name at a time, since the whole may be
// longer than a path the system takes in one piece.
bool NamesCurrentFolder(const std::string& path) {
  struct stat here;
  if (path.empty() || path[0] != '/' || stat(".", &here) != 0) return false;
  int folder = open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
  for (size_t begin = 1; folder >= 0 && begin < path.size();) {
    size_t end = path.find('/', begin);
    if (end == std::string::npos) end = path.size();
    if (end > begin) {
      const std::string name = path.substr(begin, end - begin);
      const int next =
          openat(folder, name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
      close(folder);
      folder = next;
    }
    begin = end + 1;
  }
  if (folder < 0) return false;
  struct stat there;
  const bool same = fstat(folder, &there) == 0 && there.st_dev == here.st_dev &&
                    there.st_ino == here.st_ino;
  close(folder);
  return same;
}

class CurrentFolder : public Folder {
 public:
  std::string Path() override {
    char path[PATH_MAX];
    if (getcwd(path, sizeof path) != nullptr) return path;
    if (errno != ERANGE && errno != ENAMETOOLONG) RaiseFolderError(errno);
    const char* shell_path = std::getenv("PWD");
    if (shell_path != nullptr && NamesCurrentFolder(shell_path)) {
      return shell_path;
    }
    errors::RaiseError(errors::kPathNotFound);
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
