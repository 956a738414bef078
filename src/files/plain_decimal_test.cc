// Tests that a plain decimal's value is the correctly rounded double and
// that a double on a point halfway between two singles gives the single
// that its tie gives, as the field rule reads the text (not the quotient
// rounded to single at once, nor through the x87 unit's 64 bits).
#include "files/plain_decimal.h"

#include <gtest/gtest.h>

#include <string>

#include "files/text_to_number.h"

namespace files {
namespace {

// 8.249999523162841 lies below the point halfway between the singles
// 8.25 − 2^-20 and 8.25 by less than half a unit of the double: its double
// is that halfway point, whose tie goes to 8.25.
TEST(PlainDecimalTest, TheDoubleOnAHalfwayPointDecidesTheSingle) {
  const struct {
    const char* text;
    float want;
  } cases[] = {{"8.249999523162841", 8.25f}, {"8.749999523162841", 8.75f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string text = c.text;
    PlainDecimal number;
    ASSERT_TRUE(
        ReadPlainDecimal(text.data(), text.data() + text.size(), &number));
    EXPECT_EQ(ToSingle(number.Value()), c.want);
    EXPECT_EQ(ToSingle(TextToNumber(text)), c.want);
  }
}

}  // namespace
}  // namespace files
