// Tests of the message table: the message of some error numbers, and the
// text that every number without an entry gets.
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
      {53, "File not found"},
      {55, "File already open"},
      {62, "Input past end of file"},
      {64, "Bad file name"},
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
