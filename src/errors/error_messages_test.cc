#include "errors/error_messages.h"

#include <gtest/gtest.h>

namespace errors {
namespace {

TEST(ErrorMessageTest, NumbersAndTheirMessages) {
  struct Case {
    int number;
    const char* want;
  } cases[] = {
      {5, "Illegal function call"},
      {6, "Overflow"},
      {11, "Division by zero"},
      {13, "Type mismatch"},
      {14, "Out of string space"},
      {25, "Device fault"},
      {53, "File not found"},
      {57, "Device I/O error"},
      {61, "Disk full"},
      {62, "Input past end of file"},
      {64, "Bad file name"},
      {67, "Too many files"},
      {68, "Device unavailable"},
      {70, "Permission denied"},
      {71, "Disk not ready"},
      {72, "Disk-media error"},
      {75, "Path/File access error"},
      {76, "Path not found"},
      // Numbers without an entry.
      {0, "Unprintable error"},
      {1, "Unprintable error"},
      {63, "Unprintable error"},
      {255, "Unprintable error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(ErrorMessage(c.number), c.want);
  }
}

}  // namespace
}  // namespace errors
