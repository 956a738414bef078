// Tests of the terminal form of a copied text: controls and stray bytes as
// the screen's glyphs, everything else as it is.
#include "console/printable_text.h"

#include <gtest/gtest.h>

#include <string>

namespace console {
namespace {

TEST(PrintableTextTest, ControlsAndStrayBytesAsTheScreenShowsThem) {
  const struct {
    std::string in;
    const char* want;
  } cases[] = {
      {"  6/29/98, 180", "  6/29/98, 180"},
      {"\033]0;DATE\a", "←]0;DATE•"},
      {"a\r\nb\tc", "a♪◙b○c"},
      {std::string("\0\x7f", 2), " ⌂"},
      {"a\\b", "a\\b"},
      {"Z\xc3\xbcrich \xe2\x82\xac", "Zürich €"},
      {"\xc2\x9b", "┬¢"},  // C1 CSI in UTF-8
      {"\x9b"
       "2J\xff",
       "¢2J\u00a0"},       // bytes of no valid sequence
      {"\xe2\x82", "Γé"},  // cut short
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    std::string out = "<";
    AppendPrintableText(c.in, out);
    EXPECT_EQ(out, std::string("<") + c.want);
  }
}

}  // namespace
}  // namespace console
