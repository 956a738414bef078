#include "errors/escaped_text.h"

#include <gtest/gtest.h>

#include <string>

namespace errors {
namespace {

struct Case {
  std::string in;
  const char* want;
};

TEST(EscapedTextTest, EachKindOfCharacter) {
  const Case cases[] = {
      {"STN.csv", "STN.csv"},
      {" !~", " !~"},
      {"a\\b", "a\\\\b"},
      {"x\033]0;PWNED\a.csv", "x\\033]0;PWNED\\007.csv"},
      {"a\nb\tc\rd", "a\\nb\\tc\\rd"},
      {std::string("\0\x1f\x7f", 3), "\\000\\037\\177"},
      // Valid UTF-8 from U+00A0 on passes, in 2, 3 and 4 bytes.
      {"Z\xc3\xbcrich.csv", "Z\xc3\xbcrich.csv"},
      {"\xc2\xa0", "\xc2\xa0"},
      {"\xe2\x82\xac", "\xe2\x82\xac"},
      {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
      {"\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},  // U+10FFFF
      // C1 controls in UTF-8 are controls: their bytes in octal.
      {"\xc2\x80\xc2\x9b", "\\302\\200\\302\\233"},
      // Bytes of no valid sequence, one by one.
      {"\xff\xfe", "\\xff\\xfe"},
      {"\x9b[31m", "\\x9b[31m"},
      {"\xc3(", "\\xc3("},                           // continuation missing
      {"\xe2\x82", "\\xe2\\x82"},                    // cut short at the end
      {"\xc0\xaf", "\\xc0\\xaf"},                    // overlong /
      {"\xe0\x80\xaf", "\\xe0\\x80\\xaf"},           // overlong in 3 bytes
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},           // a surrogate
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // beyond U+10FFFF
      {"\xf8\x88\x80\x80\x80", "\\xf8\\x88\\x80\\x80\\x80"},
      {"\xe9t\xe9.csv", "\\xe9t\\xe9.csv"},  // Latin-1
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(EscapedText(c.in), c.want);
  }
}

TEST(EscapedTextTest, RoomTakesWholeFormsOnly) {
  const struct {
    const char* in;
    std::size_t room;
    const char* want;
  } cases[] = {
      {"ab\033c", 2, "ab"},
      {"ab\033c", 5, "ab"},
      {"ab\033c", 6, "ab\\033"},
      {"ab\033c", 7, "ab\\033c"},
      {"Z\xc3\xbc", 2, "Z"},
      {"Z\xc3\xbc", 3, "Z\xc3\xbc"},
      {"a\\", 2, "a"},
      {"\xff", 3, ""},
      {"abc", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in << " in " << c.room);
    EXPECT_EQ(EscapedText(c.in, c.room), c.want);
  }
}

}  // namespace
}  // namespace errors
