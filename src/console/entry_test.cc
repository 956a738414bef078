// Tests of the entry on the screen grid: what the rows show while and after
// a name is typed, "Redo from start", the function-key row and the break.
#include "console/entry.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "errors/run_error.h"

namespace console {
namespace {

const std::string kPrompt = "Filename w/o ext. (.csv):    ";

class ScriptedKeys : public KeySource {
 public:
  explicit ScriptedKeys(std::vector<Key> keys)
      : keys_(keys.begin(), keys.end()) {}
  Key WaitForKey(CursorShape cursor) override {
    shapes.push_back(cursor);
    if (keys_.empty()) errors::RaiseError(62);
    const Key k = keys_.front();
    keys_.pop_front();
    return k;
  }
  void EmptyKeyboardBuffer() override {
    keys_.clear();
    ++emptied;
  }
  std::vector<CursorShape> shapes;
  int emptied = 0;

 private:
  std::deque<Key> keys_;
};

std::vector<Key> Typed(std::string_view text) {
  std::vector<Key> keys;
  for (char c : text) keys.push_back(Key::Char(static_cast<uint8_t>(c)));
  return keys;
}

std::vector<Key> operator+(std::vector<Key> a, const std::vector<Key>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
std::vector<Key> operator+(std::vector<Key> a, Key b) {
  a.push_back(b);
  return a;
}

std::string Trimmed(std::string row) {
  return row.erase(row.find_last_not_of(' ') + 1);
}

class EntryTest : public ::testing::Test {
 protected:
  std::string Read(std::vector<Key> keys) {
    ScriptedKeys source(std::move(keys));
    const std::string value = ReadEntry(grid_, source, kPrompt, key_row_);
    shapes_ = source.shapes;
    return value;
  }
  std::string Row(int row) const { return Trimmed(grid_.RowText(row)); }

  ScreenGrid grid_;
  bool key_row_ = false;
  std::vector<CursorShape> shapes_;
};

TEST_F(EntryTest, TypedNameAndOneLineEnd) {
  grid_.MoveCursor(5, 1);
  EXPECT_EQ(Read(Typed("  abc  \r")), "abc");
  EXPECT_EQ(Row(5), kPrompt + "  abc");
  EXPECT_EQ(grid_.row(), 6);
  EXPECT_EQ(grid_.column(), 1);
}

TEST_F(EntryTest, CorrectionsShowAtOnce) {
  const Key home = Key::Named(KeyName::kHome),
            ins = Key::Named(KeyName::kInsert),
            del = Key::Named(KeyName::kDelete),
            word_left = Key::Named(KeyName::kCtrlLeft);
  // "xtation  1": Home and "s" overtype the x; End, Ctrl+Left to the "1",
  // Backspace takes one space; Insert and "_" insert; Home sets overtype,
  // Insert again, "S" inserted at 0, Delete takes the "s" after it.
  const std::vector<Key> keys = Typed("xtation  1") + home + Typed("s") +
                                Key::Named(KeyName::kEnd) + word_left +
                                Key::Char(8) + ins + Typed("_") + home + ins +
                                Typed("S") + del;
  ScriptedKeys source(keys + Key::Char(13));
  grid_.MoveCursor(5, 1);
  EXPECT_EQ(ReadEntry(grid_, source, kPrompt, key_row_), "Station _1");
  EXPECT_EQ(Row(5), kPrompt + "Station _1");
  // The cursor showed the mode: underline, block after Insert, underline
  // again after Home.
  EXPECT_EQ(source.shapes[0], CursorShape::kUnderline);
  EXPECT_EQ(source.shapes[16], CursorShape::kBlock);
  EXPECT_EQ(source.shapes[18], CursorShape::kUnderline);
}

TEST_F(EntryTest, ShorterEntryBlanksWhatItNoLongerUses) {
  grid_.MoveCursor(5, 1);
  const Key esc = Key::Char(27);
  EXPECT_EQ(Read(Typed("abcdef") + esc + Typed("xy\r")), "xy");
  EXPECT_EQ(Row(5), kPrompt + "xy");
}

TEST_F(EntryTest, CommaIsRefusedAndAskedAgain) {
  grid_.MoveCursor(5, 1);
  EXPECT_EQ(Read(Typed("a,b\rok\r")), "ok");
  EXPECT_EQ(Row(5), kPrompt + "a,b");
  EXPECT_EQ(Row(6), "");
  EXPECT_EQ(Row(7), "Redo from start");
  EXPECT_EQ(Row(8), kPrompt + "ok");
  EXPECT_EQ(grid_.row(), 9);
}

TEST_F(EntryTest, LongEntryContinuesAndScrolls) {
  grid_.MoveCursor(24, 1);
  grid_.WriteText("above");
  grid_.WriteLineEnd();  // scrolls: "above" on row 23, prompt on row 24
  const std::string name(60, 'n');
  EXPECT_EQ(Read(Typed(name) + Key::Char(13)), name);
  // 29 + 60 characters: the entry wrapped, scrolling the text area once,
  // and Enter's line end from row 24 scrolled it again.
  EXPECT_EQ(Row(21), "above");
  EXPECT_EQ(Row(22), kPrompt + name.substr(0, 51));
  EXPECT_EQ(Row(23), name.substr(51));
  EXPECT_EQ(Row(24), "");
  EXPECT_EQ(grid_.row(), 24);
}

TEST_F(EntryTest, CursorAfterAFullRowTakesTheNextRow) {
  grid_.MoveCursor(24, 1);
  ScriptedKeys source(Typed(std::string(51, 'n')));
  EXPECT_THROW(ReadEntry(grid_, source, kPrompt, key_row_), errors::RunError);
  // The entry ends at column 80 of row 24: the row moved up to make room
  // for the cursor at the start of row 24.
  EXPECT_EQ(Row(23), kPrompt + std::string(51, 'n'));
  EXPECT_EQ(grid_.row(), 24);
  EXPECT_EQ(grid_.column(), 1);
}

TEST_F(EntryTest, CtrlTSwitchesTheKeyRow) {
  grid_.MoveCursor(25, 1);
  grid_.WriteText("header");
  grid_.MoveCursor(5, 1);
  const Key ctrl_t = Key::Char(20);
  ScriptedKeys on(Typed("ab") + ctrl_t + Typed("c\r"));
  EXPECT_EQ(ReadEntry(grid_, on, kPrompt, key_row_), "abc");
  EXPECT_TRUE(key_row_);
  EXPECT_EQ(grid_.RowText(25),
            "1       2       3       4       5       6       7       8       "
            "9       10      ");
  EXPECT_EQ(Read(Typed("x") + ctrl_t + Typed("\r")), "x");
  EXPECT_FALSE(key_row_);
  EXPECT_EQ(Row(25), "");
}

TEST_F(EntryTest, RefusedKeyRingsTheBell) {
  grid_.MoveCursor(5, 1);
  grid_.TakeBells();
  EXPECT_EQ(Read({Key::Named(KeyName::kUp), Key::Char('a'), Key::Char(13)}),
            "a");
  EXPECT_EQ(grid_.TakeBells(), 1);
}

TEST_F(EntryTest, CtrlCBreaksWithTheBufferEmptied) {
  grid_.MoveCursor(5, 1);
  ScriptedKeys source(Typed("ab\x03zz"));
  EXPECT_THROW(ReadEntry(grid_, source, kPrompt, key_row_),
               errors::BreakRequest);
  EXPECT_EQ(source.emptied, 1);
  EXPECT_EQ(grid_.row(), 5);
  EXPECT_EQ(grid_.column(), 32);  // after "ab": "*Break*" goes here
}

}  // namespace
}  // namespace console
