// The temporary folder of one test.
#include "testing/temp_folder.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>
#include <system_error>

namespace test_support {

// The constructor creates the folder on disk, PathOf and Write work directly below it, and the
// destructor deletes the tree. MakeCurrent changes the current folder of the whole process, which
// the destructor undoes before it deletes.
TempFolder::TempFolder() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "qeln_test_XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("no temporary folder: " + pattern);
  }
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // File system errors are dropped here because a destructor must not throw.
  if (!previous_.empty()) std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::PathOf(const std::string& name) const {
  return path_ + "/" + name;
}

void TempFolder::Write(const std::string& name,
                       const std::string& bytes) const {
  std::ofstream(PathOf(name), std::ios::binary | std::ios::trunc) << bytes;
}

void TempFolder::MakeCurrent() {
  // Only the first call saves; a second would otherwise record the temporary folder itself.
  if (previous_.empty()) previous_ = std::filesystem::current_path();
  std::filesystem::current_path(path_);
}

}  // namespace test_support
