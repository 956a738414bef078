// The plain number text of the site line.
#include "format/number_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace format {
namespace {

// Runs one table of values through NumberText and compares the whole text, with cases on both
// sides of each switch between fixed and exponent form, both signs of zero and the extremes of the
// float range.
TEST(NumberTextTest, FixedAndExponentForms) {
  struct Case {
    float value;
    // Includes the sign position, so a text without a minus starts with a space.
    const char* want;
  } const cases[] = {
      {43.5f, " 43.5"},
      {40.41f, " 40.41"},
      {-0.25f, "-.25"},
      {1250.0f, " 1250"},
      {0.0f, " 0"},
      {-0.0f, " 0"},
      {2.0f, " 2"},
      {0.5f, " .5"},
      {0.0065f, " .0065"},
      {0.0000001f, " .0000001"},
      {0.000015f, " .000015"},
      {1000000.0f, " 1000000"},
      {9999999.0f, " 9999999"},
      {10000000.0f, " 1E+07"},
      {12345678.0f, " 1.234568E+07"},
      {0.00000001f, " 1E-08"},
      {0.01234567f, " 1.234567E-02"},
      {0.1234567f, " .1234567"},
      {-105.08f, "-105.08"},
      {9999999.5f, " 1E+07"},  // stored 10000000: one digit, exponent 7
      {0.35f, " .35"},         // 0.3499999940…: seven digits round up
      {std::numeric_limits<float>::max(), " 3.402823E+38"},
      {-std::numeric_limits<float>::denorm_min(), "-1.401298E-45"},
  };
  for (const Case& c : cases) {
    // Names the failing row by its expected text; EXPECT_EQ lets the remaining rows run.
    SCOPED_TRACE(c.want);
    EXPECT_EQ(NumberText(c.value), c.want);
  }
}

}  // namespace
}  // namespace format
