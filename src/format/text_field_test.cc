// The text field: exact width, left-justified, cut or padded.
#include "format/text_field.h"

#include <gtest/gtest.h>

#include <string>

namespace format {
namespace {

TEST(TextFieldTest, WidthNine) {
  struct Case {
    std::string_view text;
    const char* want;
  } const cases[] = {
      {"  6/29/98", "  6/29/98"},   // fills the field exactly
      {"    1/1", "    1/1  "},     // followed by spaces
      {" 12/31/199", " 12/31/19"},  // loses its last character
      {"", "         "},
      {std::string_view("a\0\x1b\"b", 5), "a\0\x1b\"b    "},  // no byte read
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(FormatTextField(c.text, 9), std::string(c.want, 9));
  }
}

}  // namespace
}  // namespace format
