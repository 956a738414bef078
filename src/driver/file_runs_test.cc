// Tests of the BaseName that a FILE on the command line gives.
#include "driver/file_runs.h"

#include <gtest/gtest.h>

namespace driver {
namespace {

// Only one ending goes, so x.csv.csv keeps x.csv; a space after .csv keeps the whole name.
TEST(FileRunsTest, BaseNameDropsOneFinalCsvInAnyCase) {
  const struct {
    const char* file;
    const char* base_name;
  } cases[] = {
      {"STN", "STN"},
      {"STN.csv", "STN"},
      {"STN.CSV", "STN"},
      {"dir/sub/b.CsV", "dir/sub/b"},
      {"../STN.csv", "../STN"},
      {"x.csv.csv", "x.csv"},
      {".csv", ""},
      {"csv", "csv"},
      {"STN.cs", "STN.cs"},
      {"STN.csv ", "STN.csv "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BaseNameOf(c.file), c.base_name) << c.file;
  }
}

}  // namespace
}  // namespace driver
