// Tests of the chains of FILEs that write one day file, under several
// spellings of a name and of its folder.
#include "driver/day_file_chains.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testing/temp_folder.h"

namespace driver {
namespace {

TEST(DayFileChainsTest, FilesOfOneDayFileShareAChain) {
  test_support::TempFolder folder;
  folder.MakeCurrent();
  std::filesystem::create_directory("d");
  std::filesystem::create_directory("e");
  std::filesystem::create_directory_symlink("d", "link");
  struct Case {
    const char* name;
    std::vector<std::string> files;
    std::vector<std::vector<size_t>> chains;
  };
  const Case cases[] = {
      {"distinct files", {"A", "B", "C"}, {{0}, {1}, {2}}},
      {"with and without .csv",
       {"A", "B", "A.csv", "a.CSV"},
       {{0, 2}, {1}, {3}}},
      {"a final .CSV in capitals", {"A.CSV", "A"}, {{0, 1}}},
      {"the folder spelled two ways",
       {"d/A", "./d/../d/A.csv", "e/A", "link/A"},
       {{0, 1, 3}, {2}}},
      {"a folder that does not exist, spelled the same",
       {"none/A", "none/A.csv", "none/./A"},
       {{0, 1}, {2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DayFileChainsOf(c.files), c.chains);
  }
}

}  // namespace
}  // namespace driver
