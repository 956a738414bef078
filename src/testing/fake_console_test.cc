// Tests of the fake console: keys from terminal bytes, the key wait's
// codes, and what Restore gives back.
#include "testing/fake_console.h"

#include <gtest/gtest.h>

#include "errors/run_error.h"
#include "testing/error_of.h"

namespace test_support {
namespace {

using console::CursorShape;

TEST(FakeConsoleTest, KeyWaitGivesCodesAndZeroForKeysWithout) {
  FakeConsole console(FakeConsole::KeysOfBytes("a\x1b[A\x03\x7f\x1b"), true);
  EXPECT_EQ(console.ReadKey(), 'a');
  EXPECT_EQ(console.ReadKey(), 0);   // Up gives no character
  EXPECT_EQ(console.ReadKey(), 3);   // Ctrl-C is an ordinary key here
  EXPECT_EQ(console.ReadKey(), 8);   // Backspace
  EXPECT_EQ(console.ReadKey(), 27);  // Esc alone at the end
  EXPECT_THROW(console.ReadKey(), errors::RunError);  // no key left: 62
  EXPECT_EQ(console.waits(), std::vector<CursorShape>(6, CursorShape::kHidden));
}

TEST(FakeConsoleTest, RestoreSwitchesTheKeyRowOff) {
  FakeConsole console(FakeConsole::KeysOfBytes("ab\x14\r"), true);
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

// Scripted entries are echoed as a stream echoes them; the break entry
// throws, and an entry past the script's end is error 62.
TEST(FakeConsoleTest, ScriptedEntriesAndTheirEnd) {
  FakeConsole console;
  console.AddEntry("STN");
  console.AddEntry(std::string(FakeConsole::kBreakEntry));
  EXPECT_EQ(console.ReadEntry("Name: "), "STN");
  EXPECT_THROW(console.ReadEntry("Again: "), errors::BreakRequest);
  EXPECT_EQ(ErrorOf([&] { console.ReadEntry("Last: "); }), 62);
  EXPECT_EQ(console.text(), "Name: STN\r\nAgain: Last: ");
  EXPECT_TRUE(console.waits().empty());
}

}  // namespace
}  // namespace test_support
