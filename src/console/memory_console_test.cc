// Tests of the in-memory console: keys from terminal bytes, the key wait's
// codes, and what Restore gives back.
#include "console/memory_console.h"

#include <gtest/gtest.h>

#include "errors/run_error.h"

namespace console {
namespace {

TEST(MemoryConsoleTest, KeyWaitGivesCodesAndZeroForKeysWithout) {
  MemoryConsole console(MemoryConsole::KeysOfBytes("a\x1b[A\x03\x7f\x1b"));
  EXPECT_EQ(console.ReadKey(), 'a');
  EXPECT_EQ(console.ReadKey(), 0);   // Up gives no character
  EXPECT_EQ(console.ReadKey(), 3);   // Ctrl-C is an ordinary key here
  EXPECT_EQ(console.ReadKey(), 8);   // Backspace
  EXPECT_EQ(console.ReadKey(), 27);  // Esc alone at the end
  EXPECT_THROW(console.ReadKey(), errors::RunError);  // no key left: 62
  EXPECT_EQ(console.waits(), std::vector<CursorShape>(6, CursorShape::kHidden));
}

TEST(MemoryConsoleTest, RestoreSwitchesTheKeyRowOff) {
  MemoryConsole console(MemoryConsole::KeysOfBytes("ab\x14\r"));
  console.MoveCursor(25, 1);
  console.WriteText("header");
  console.MoveCursor(5, 1);
  EXPECT_EQ(console.ReadEntry("? "), "ab");
  EXPECT_TRUE(console.key_row_on());
  EXPECT_EQ(console.grid().RowText(25).substr(0, 10), "1       2 ");
  console.Restore();
  EXPECT_TRUE(console.restored());
  EXPECT_FALSE(console.key_row_on());
  EXPECT_EQ(console.grid().RowText(25), std::string(80, ' '));
  EXPECT_EQ(console.grid().foreground(), 7);
  EXPECT_EQ(console.grid().row(), 6);  // the cursor stays below the entry
}

}  // namespace
}  // namespace console
