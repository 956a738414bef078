// A temporary folder for one test: made fresh and empty under the system's
// temporary folder, removed with everything in it when it goes out of scope.
// A test that works in the current folder, as the program does, makes it
// current; the previous current folder comes back with the removal.
#ifndef QELN_TESTING_TEMP_FOLDER_H_
#define QELN_TESTING_TEMP_FOLDER_H_

#include <filesystem>
#include <string>

namespace test_support {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string PathOf(const std::string& name) const;
  /// Writes a file of exactly `bytes` (replacing one of that name).
  void Write(const std::string& name, const std::string& bytes) const;
  /// Makes the folder the current folder until it is removed.
  void MakeCurrent();

 private:
  std::string path_;
  std::filesystem::path previous_;  // empty unless made current
};

}  // namespace test_support

#endif  // QELN_TESTING_TEMP_FOLDER_H_
