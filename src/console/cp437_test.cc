// Tests of the code page 437 glyphs: the known pictures, and that no byte of
// a cell can reach the terminal as a control byte.
#include "console/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace console {
namespace {

TEST(Cp437Test, KnownGlyphs) {
  struct Case {
    int code;
    const char* glyph;
  };
  const Case cases[] = {
      {0, " "},   {1, "☺"},   {7, "•"},        {9, "○"},   {10, "◙"},
      {13, "♪"},  {27, "←"},  {31, "▼"},       {32, " "},  {65, "A"},
      {126, "~"}, {127, "⌂"}, {128, "Ç"},      {155, "¢"}, {176, "░"},
      {196, "─"}, {219, "█"}, {224, "α"},      {227, "π"}, {249, "∙"},
      {250, "·"}, {253, "²"}, {255, "\u00a0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(Cp437Glyph(static_cast<uint8_t>(c.code)), c.glyph);
  }
}

// Every glyph is one well-formed UTF-8 character outside the C0 and C1
// control ranges and DEL, and codes 1–255 have glyphs of their own.
TEST(Cp437Test, EveryGlyphIsOnePrintableCharacter) {
  std::set<char32_t> seen;
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE(code);
    const std::string_view glyph = Cp437Glyph(static_cast<uint8_t>(code));
    ASSERT_FALSE(glyph.empty());
    const auto lead = static_cast<unsigned char>(glyph[0]);
    const size_t length = lead < 0x80   ? 1
                          : lead < 0xe0 ? 2
                          : lead < 0xf0 ? 3
                                        : 4;
    ASSERT_EQ(glyph.size(), length);
    char32_t point = length == 1 ? lead : lead & (0x7f >> length);
    for (size_t i = 1; i < length; ++i) {
      const auto byte = static_cast<unsigned char>(glyph[i]);
      ASSERT_EQ(byte & 0xc0, 0x80);
      point = (point << 6) | (byte & 0x3f);
    }
    EXPECT_TRUE(point >= 0x20 && point != 0x7f &&
                (point < 0x80 || point > 0x9f));
    if (code > 0) {
      EXPECT_TRUE(seen.insert(point).second);
    }
  }
}

}  // namespace
}  // namespace console
