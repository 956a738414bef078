// Opening the station file: the checks of the typed name (64), the lookup of
// a file whose name differs only in letter case, and the mapping of the
// system's failures to the program's error numbers.
#include "files/station_file.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include "errors/errno_tables.h"
#include "errors/error_numbers.h"
#include "errors/run_error.h"

namespace files {
namespace {

// A station file may pass 2 GiB: the build asks for 64-bit file offsets on
// the 32-bit machines too.
static_assert(sizeof(off_t) == 8, "station files need 64-bit file offsets");

constexpr std::string_view kExtension = ".csv";
constexpr std::string_view kRefusedCharacters = "\"+,:;<=>[]|*?";

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string_view NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return std::string_view(path).substr(slash == std::string::npos ? 0
                                                                  : slash + 1);
}

bool IsFolder(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The one entry of the folder whose name equals `name` but for letter case;
// empty when there is none or more than one.
std::string FindCaseVariant(const std::string& folder, std::string_view name) {
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return "";
  std::string found;
  int matches = 0;
  while (const dirent* entry = readdir(dir)) {
    if (std::string_view(entry->d_name).size() == name.size() &&
        strncasecmp(entry->d_name, name.data(), name.size()) == 0) {
      found = entry->d_name;
      ++matches;
    }
  }
  closedir(dir);
  if (matches != 1) return "";
  return folder == "/" ? "/" + found : folder + "/" + found;
}

[[noreturn]] void RaiseOpenError(int error, const std::string& path) {
  errors::RaiseError(
      errors::ErrorNumberOf(errors::kStationOpenErrors, error,
                            [&] { return !IsFolder(FolderOf(path)); }));
}

// Opens `path` for reading; -1 with errno set on failure. A folder of that
// name counts as access denied.
int OpenForReading(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info;
  if (fd >= 0 && fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    close(fd);
    errno = EISDIR;
    return -1;
  }
  return fd;
}

}  // namespace

std::string_view BaseNameOfFile(std::string_view file) {
  if (file.size() >= kExtension.size() &&
      strncasecmp(file.data() + file.size() - kExtension.size(),
                  kExtension.data(), kExtension.size()) == 0) {
    file.remove_suffix(kExtension.size());
  }
  return file;
}

void CheckBaseName(std::string_view base_name) {
  if (base_name.empty()) errors::RaiseError(errors::kBadFileName);
  for (const char c : base_name) {
    if (static_cast<unsigned char>(c) < 32 ||
        kRefusedCharacters.find(c) != std::string_view::npos) {
      errors::RaiseError(errors::kBadFileName);
    }
  }
}

int OpenStationFile(std::string_view base_name) {
  CheckBaseName(base_name);
  const std::string path = std::string(base_name) + std::string(kExtension);
  const int fd = OpenForReading(path);
  if (fd >= 0) return fd;
  const std::string folder = FolderOf(path);
  if (errno != ENOENT || !IsFolder(folder)) RaiseOpenError(errno, path);
  const std::string variant = FindCaseVariant(folder, NameOf(path));
  if (variant.empty()) errors::RaiseError(errors::kFileNotFound);
  const int variant_fd = OpenForReading(variant);
  if (variant_fd < 0) RaiseOpenError(errno, variant);
  return variant_fd;
}

}  // namespace files
