// A temporary folder for the station-file tests: files are written into it
// byte for byte and read back through the real reader; it is removed with
// everything in it when the test ends.
#ifndef QELN_FILES_STATION_TEST_FOLDER_H_
#define QELN_FILES_STATION_TEST_FOLDER_H_

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "errors/error_of.h"
#include "errors/run_error.h"
#include "files/station_reader.h"

namespace files {

class StationTestFolder {
 public:
  StationTestFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "qeln-station-XXXXXX")
            .string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temp folder";
    path_ = pattern;
  }
  ~StationTestFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  const std::string& path() const { return path_; }
  std::string PathOf(const std::string& name) const {
    return path_ + "/" + name;
  }

  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(PathOf(name), std::ios::binary) << bytes;
  }

  // A reader over a file holding `bytes`.
  std::unique_ptr<StationReader> Reader(const std::string& bytes) const {
    Write("data.csv", bytes);
    return std::make_unique<StationReader>(
        open(PathOf("data.csv").c_str(), O_RDONLY));
  }

 private:
  std::string path_;
};

using errors::ErrorOf;

}  // namespace files

#endif  // QELN_FILES_STATION_TEST_FOLDER_H_
