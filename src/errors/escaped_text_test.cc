// Tests of the escaped form of a text from outside: a table of the rule,
// the cut at a length, and random mixes that read back to their bytes.
#include "errors/escaped_text.h"

#include <gtest/gtest.h>

#include <random>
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

// The escaped text read back: each form to the bytes it stands for.
std::string ReadBack(std::string_view shown) {
  std::string bytes;
  auto digits = [&](std::size_t at, std::size_t count, int base) {
    return static_cast<char>(
        std::stoi(std::string(shown.substr(at, count)), nullptr, base));
  };
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (shown[i] != '\\') {
      bytes += shown[i];
      continue;
    }
    const char kind = shown[++i];
    if (kind == 'x') {
      bytes += digits(i + 1, 2, 16);
      i += 2;
    } else if (kind >= '0' && kind <= '7') {
      bytes += digits(i, 3, 8);
      i += 2;
    } else {
      bytes += kind == 'n'   ? '\n'
               : kind == 't' ? '\t'
               : kind == 'r' ? '\r'
                             : kind;
    }
  }
  return bytes;
}

// Random texts of controls, backslashes, stray bytes and UTF-8 pieces: the
// escaped form holds nothing but printable characters, and gives the text
// back.
TEST(EscapedTextTest, RandomTextsShowNoControlAndReadBack) {
  const char* const pieces[] = {"a",
                                "\\",
                                "\n",
                                "\t",
                                "\r",
                                "\033",
                                "\a",
                                "\x7f",
                                "\x80",
                                "\x9b",
                                "\xc2",
                                "\xff",
                                "\xc2\x9b",
                                "\xc3\xbc",
                                "\xe2\x82",
                                "\xe2\x82\xac",
                                "\xed\xa0\x80",
                                "\xf0\x9f\x98\x80",
                                "\xf4\x90\x80\x80"};
  std::mt19937 random(20);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    for (int n = round % 9; n > 0; --n) text += pieces[pick(random)];
    if (round % 7 == 0) text += '\0';
    SCOPED_TRACE(text);
    const std::string shown = EscapedText(text);
    for (std::string_view rest = shown; !rest.empty();) {
      const TextCharacter c = FirstCharacter(rest);
      ASSERT_EQ(c.kind, CharacterKind::kPrintable) << shown;
      rest.remove_prefix(c.length);
    }
    ASSERT_EQ(ReadBack(shown), text);
  }
}

}  // namespace
}  // namespace errors
