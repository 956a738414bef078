// Tests that this build's arithmetic, functions and days give, bit for bit,
// the committed results of the x87 build; on a machine without the x87 unit
// this holds the software arithmetic against the unit.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "reference_results.h"

namespace probe {
namespace {

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return bytes;
  uint8_t block[65536];
  size_t n;
  while ((n = std::fread(block, 1, sizeof block, file)) > 0) {
    bytes.insert(bytes.end(), block, block + n);
  }
  std::fclose(file);
  return bytes;
}

TEST(X87ReferenceTest, EveryResultEqualsTheCommittedOne) {
  const std::vector<uint8_t> want =
      ReadFile(std::string(QELN_TEST_DATA) + "/" + kReferenceFile);
  const std::vector<uint8_t> got = MakeResults();
  ASSERT_EQ(got.size(), want.size()) << "layout of the results changed";
  size_t offset = 0;
  for (const Section& section : ReferenceSections()) {
    size_t differing = 0, first = 0;
    for (size_t i = 0; i < section.count; ++i) {
      const size_t at = offset + i * section.size;
      if (std::memcmp(&got[at], &want[at], section.size) != 0 &&
          differing++ == 0) {
        first = i;
      }
    }
    EXPECT_EQ(differing, 0u)
        << section.name << ": " << differing << " of " << section.count
        << " records differ, the first is record " << first;
    offset += section.size * section.count;
  }
}

}  // namespace
}  // namespace probe
